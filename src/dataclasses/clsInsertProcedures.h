#pragma once

#include "dataclasses/SharedRecordMembers.h"
#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

// The inserts of the billing database: letters and notices, securities, master records, transactions,
// receivables, bills and summaries. Each member sends one statement through the shared ActionRecordset and
// reads nothing back; Receivable_Summary sends nothing. Values that go bare must read as numbers, or the
// member raises an error and sends nothing.
class clsInsertProcedures : private dataclasses::SharedRecordMembers {
public:
    // Makes the shared action result set client-side.
    clsInsertProcedures();

    void Auction_Letter(const QString& AdmissionNumber, const QString& PayeeName, const QString& Address1,
                        const QString& Address2, const QString& AuctionDate, const QString& AuctionTime,
                        const QString& IssueDate);
    using SharedRecordMembers::Barangay_Captain;
    using SharedRecordMembers::Promissory_Note;
    using SharedRecordMembers::Second_Notice;
    using SharedRecordMembers::Third_Notice;
    // The company's own identifier goes as given; the zip code is trimmed only.
    void Company(const QString& AccountNumber, const QString& Company, const QString& Street, const QString& Barangay,
                 const QString& ZipCode, const QString& Status, const QString& BusinessClass, const QString& Phone,
                 const QString& TIN, const QString& VAT, const QString& Fax, const QString& CompanyID);
    // Adds one fully paid stay to the commission run's work table.
    void TbTolvReceivableMorvik(const QString& AdmissionNumber);
    // Records a commission run: its number, the period it covers, when it was saved and its revenue centre.
    // Only the two period dates are re-formatted; the other values go as given.
    void Commission(const QString& CommissionNumber, const QString& StartDate, const QString& EndingDate,
                    const QString& CurrentDate, const QString& CurrentTime, const QString& RevenueID);
    void Medicare_Payment(const QString& AdmissionNumber, lang::Currency Amount, const QString& ReferenceNumber);
    using SharedRecordMembers::Chattel;
    using SharedRecordMembers::Demand_Letter;
    using SharedRecordMembers::First_Notice;
    using SharedRecordMembers::Hospital_Officials;
    using SharedRecordMembers::Mortgage;
    void Demand_Letter_Pelsor(const QString& AdmissionNumber, const QString& PayeeName, const QString& Address1,
                              const QString& Address2, const QString& IssueDate);
    void Absconded_Letter(const QString& AdmissionNumber, const QString& PayeeName, const QString& Address1,
                          const QString& Address2, const QString& IssueDate, int PayWithin);
    // An apostrophe of the line is sent as a backtick.
    void SOA_Line(const QString& SOALine, int SOALineNumber, const QString& UserId);
    // The birth date, telephone number and age go as given.
    void Manual_Registration_To_TbMaster(const QString& HospitalNumber, const QString& LastName,
                                         const QString& FirstName, const QString& MiddleName,
                                         const QString& Housestreet, const QString& Barangay, const QString& ZipCode,
                                         const QString& Sex, const QString& BirthDate, const QString& TelephoneNumber,
                                         const QString& Age, const QString& CivilStatus, const QString& SSSGSISNumber);
    void Manual_Registration_To_TbOutpatient(const QString& HospitalNumber, const QString& AdmissionNumber,
                                             const QString& AccountNumber, const QString& AdmissionDate,
                                             const QString& DischargeDate);
    void Summary_of_OPD_Services(const QString& PatientName, const QString& HospitalNumber,
                                 const QString& AccountNumber, lang::Currency Room, lang::Currency Nursery,
                                 lang::Currency Operating, lang::Currency Delivery, lang::Currency Recovery,
                                 lang::Currency Xray, lang::Currency Central, lang::Currency Laboratory,
                                 lang::Currency Pharmacy, lang::Currency Rehab, lang::Currency Ultra,
                                 lang::Currency Others, lang::Currency Medicare, lang::Currency Discount,
                                 lang::Currency Payment, lang::Currency ProfFee, const QString& UserId);
    // The bill part goes as A for the hospital bill, B otherwise; dates and times go as given.
    void Discharges_Summary(const QString& AdmissionNumber, const QString& HospitalNumber, const QString& PatientName,
                            const QString& AccountNumber, const QString& Company, const QString& ReferenceNumber,
                            const QString& Description, lang::Currency HospitalBill, lang::Currency MedicalFee,
                            const QString& Remarks, const QString& AdmissionDate, const QString& AdmissionTime,
                            const QString& DischargeDate, const QString& DischargeTime, bool HospitalBillPart,
                            const QString& UserId);
    // Dated with the workstation's date; the date range follows it as given.
    void Endorsement(const QString& InvoiceNumber, const QString& PatientName, const QString& AdmissionNumber,
                     const QString& AccountNumber, lang::Currency Amount, const QString& UserId,
                     const QString& DateRange);
    void Automatic_Outpatient_Receivable_Posting_Log(const QVariant& LogDate);
    // Every member uses the logged-in session's connection; this one connects nothing.
    bool EstablishedConnection(const QString& ServerName, const QString& Databasename);
    void Receivable_Detail(const QString& AdmissionNumber, const QString& Description, const QString& AccountNumber,
                           double Quantity, lang::Currency Amount, const QString& TransactionDate,
                           const QString& HospitalNumber, const QString& ReferenceNumber);
    // Posts a charge through the out-patient procedure when the stay number, upper-trimmed, is an
    // out-patient number (no room then), through the in-patient one otherwise.
    void Patient_Transaction(const QString& AdmissionNumber, const QString& ReferenceNumber, const QString& RevenueCode,
                             const QString& ItemCode, double Quantity, lang::Currency Amount,
                             const QString& AccountingSide, const QString& RoomId, const QString& UserId);
    void Patient_Transaction_Specific_Date(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                           const QString& RevenueCode, const QString& ItemCode, double Quantity,
                                           lang::Currency Amount, const QString& AccountingSide, const QString& RoomId,
                                           const QString& UserId, const QString& TransactionDate);
    void Patient_Transaction_To_Stockcard(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                          const QString& RevenueCode, const QString& ItemCode, double Quantity,
                                          lang::Currency Amount, const QString& AccountingSide, const QString& RoomId,
                                          const QString& UserId);
    // Has no effect.
    void Receivable_Summary(const QString& HospitalNumber, const QString& AdmissionNumber, const QString& AdmissionDate,
                            const QString& DischargeDate, const QString& BillingDate, const QString& RoomId,
                            const QString& AccountNumber, const QString& UserId);
    using SharedRecordMembers::Contacts;
    using SharedRecordMembers::Master_File2;
    // The stay number and the user go as given.
    void Room_And_Board(const QString& AdmissionNumber, const QString& UserId, lang::Currency Amount,
                        const QString& RoomId, const QString& Rundate);
    void Room_Charging_Log(const QString& LogDate);
    using SharedRecordMembers::Bill_Footer;
    void Inpatient_Total_Bill_To_Table(const QString& AdmissionNumber, const QString& PatientName, const QString& Room,
                                       const QString& AttendingDoctor, lang::Currency Creditline,
                                       lang::Currency balance, const QString& AccountNumber,
                                       lang::Currency TotalDeposit, lang::Currency TotalPayment, const QString& Station,
                                       lang::Currency CreditMemoAndDeposit, const QString& Remarks,
                                       const QString& AdmDate, const QString& HospitalNumber, const QString& UserId);
    void Within_Confinement_Transactions_At_Receivable_Details(const QString& AdmissionNumber,
                                                               const QString& AccountNumber,
                                                               const QString& HospitalNumber,
                                                               const QString& DischargeDate, const QString& TableType);
    // The table type goes as given.
    void Late_Transactions_At_Receivable_Details(const QString& AdmissionNumber, const QString& AccountNumber,
                                                 const QString& HospitalNumber, const QString& DischargeDate,
                                                 const QString& TableType);
};
