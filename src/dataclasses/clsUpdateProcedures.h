#pragma once

#include "dataclasses/SharedRecordMembers.h"
#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

// The updates of the billing database: letters and notices, securities, counters, stays, discharges,
// accounts and master records, and an employee's password. Each member sends one statement through the
// shared ActionRecordset and reads nothing back, but for the four receivable members that do nothing.
// Values that go bare must read as numbers, or the member raises an error and sends nothing.
class clsUpdateProcedures : private dataclasses::SharedRecordMembers {
public:
    // Makes the shared action result set client-side.
    clsUpdateProcedures();

    void Auction_Letter(const QString& AdmissionNumber, const QString& PayeeName, const QString& Address1,
                        const QString& Address2, const QString& AuctionDate, const QString& AuctionTime);
    using SharedRecordMembers::Barangay_Captain;
    using SharedRecordMembers::Promissory_Note;
    using SharedRecordMembers::Second_Notice;
    using SharedRecordMembers::Third_Notice;
    // Stores the last hospital number and out-patient number (whole numbers) with a kind of update.
    void Admission_Last_Number(double HospitalNumber, double OPDNumber, const QString& UpdateType);
    void Charge_Slip_Last_Number();
    void Company_Details(const QString& AccountNumber, const QString& Company, const QString& Street,
                         const QString& Barangay, const QString& ZipCode, const QString& Status,
                         const QString& BusinessClass, const QString& Phone, const QString& TIN, const QString& VAT,
                         const QString& Fax);
    // Stores the number of the last commission run, as given.
    void Commission_Last_Number(const QString& CommissionNumber);
    // Tags the period's commission transactions of the stays in the commission work table with the run's
    // number; SearchType 1 X-ray, 2 ultrasound.
    void Transactions_To_Be_Given_Commission(const QString& StartDate, const QString& EndingDate,
                                             const QString& CommissionNumber, int SearchType);
    using SharedRecordMembers::Chattel;
    using SharedRecordMembers::Hospital_Officials;
    // The stay number goes as given.
    void Billing_Date(const QString& AdmissionNumber, const QString& BillingDate);
    using SharedRecordMembers::Mortgage;
    void All_Account_Number_Of_Admission_Receivable(const QString& AdmissionNumber, const QString& AccountNumber);
    using SharedRecordMembers::Demand_Letter;
    using SharedRecordMembers::First_Notice;
    void Demand_Letter_Pelsor(const QString& AdmissionNumber, const QString& PayeeName, const QString& Address1,
                              const QString& Address2);
    void Absconded_Letter(const QString& AdmissionNumber, const QString& PayeeName, const QString& Address1,
                          const QString& Address2, int PayWithin);
    // Each call raises the refund-voucher counter by one.
    void Last_Refund_Voucher_Number();
    void Billing_Charge_Slip_Number();
    void Watcher_Rate(const QString& AdmissionNumber, lang::Currency WatcherRate);
    void Invoice_Status(const QString& AdmissionNumber, const QString& AccountNumber, int Invoiced);
    // Each call raises the endorsement counter by one.
    void Last_Endorsement_Number();
    // Discharges the out-patient visits of the date.
    void Outpatients_Discharge_Date(const QString& AdmissionDate);
    void Outpatient_Discharge_Date(const QString& AdmissionNumber);
    // Sends nothing; always an empty value.
    QVariant Recompute_Receivable_Summary(const QString& AdmissionNumber);
    // Discharges the out-patient visits of the date and closes their accounts.
    void Discharge_And_Close_Account_Outpatients(const QVariant& AdmissionDate);
    // Has no effect.
    void Total_Professional(const QString& AdmissionNumber);
    // Has no effect.
    void Total_Medicare(const QString& AdmissionNumber);
    // Every member uses the logged-in session's connection; this one connects nothing.
    bool EstablishedConnection(const QString& ServerName, const QString& Databasename);
    using SharedRecordMembers::Bill_Footer;
    void BlockList_Status(const QString& HospitalNumber, const QString& Status);
    using SharedRecordMembers::Contacts;
    void Credit_Limit(const QString& AdmissionNumber, lang::Currency CreditLimit);
    // Code '1' marks the receivable date, '2' does not.
    void Discharge_OutPatient(const QString& AdmissionNumber, bool MarkARDate);
    void Discharge_InPatient(const QString& AdmissionNumber, bool MarkARDate);
    // Code '2' for an out-patient number as given, '1' otherwise.
    void Account(const QString& AdmissionNumber, const QString& AccountNumber);
    // Code '3' clears the mark; otherwise '2' for an out-patient number as given, '1' for any other.
    void LastUpdatedAR(const QString& AdmissionNumber, bool Clear);
    // OkeyPH and OkeyCS go bare, so they must read as numbers.
    void Make_Cash_Basis(const QString& AdmissionNumber, int OkeyLab, int OkeyXray, int OkeyUltra, int OkeyPT,
                         int OkeyCT, int OkeyHS, int okeyNU, int okeyAU, int okeyRTS, const QString& Remark,
                         const QString& OkeyPH, const QString& OkeyCS);
    void Master_File(const QString& HospitalNumber, const QString& Street, const QString& Barangay,
                     const QString& ZipCode, const QString& Sex, const QString& BirthDate, const QString& CivilStatus,
                     const QString& Occupation, const QString& TelephoneNumber, const QString& SSSGSISNumber,
                     int SeniorCitizen);
    using SharedRecordMembers::Master_File2;
    // The billing clerk goes only when the bill is closed; the stay number is trimmed, its case kept.
    void Nurse_Discharge_Notice(const QString& AdmissionNumber, const QString& BillingClerk, bool CloseBill);
    void Outpatient_Number(const QString& AdmissionNumber, const QString& OPDNumber);
    // Stores the password as given for the employee; the statement log and error texts show *** for it.
    void Password(const QString& UserName, const QString& Password);
    void Recall_InPatient_At_AR(const QString& AdmissionNumber);
    void Recall_InPatient_At_Billing(const QString& AdmissionNumber);
    void Recall_OutPatient(const QString& AdmissionNumber);
    // Has no effect.
    void Receivable_Summary(const QString& AdmissionNumber, lang::Currency Amount, const QString& StartDate,
                            lang::Currency TotalHospital, lang::Currency TotalMedicare,
                            lang::Currency TotalProfessional, const QString& HospitalNumber,
                            const QString& AccountNumber, int PatientRcvNum);
    void RoomRate(const QString& AdmissionNumber, lang::Currency RoomRate);
};
