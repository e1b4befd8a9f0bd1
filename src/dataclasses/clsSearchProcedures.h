/*
 * Declares the read side of the billing system as one class whose members differ mainly in the
 * statement they send and the keys they take. Members returning RS& all hand back the same shared
 * object, so two results cannot be read side by side: a later search works on the set that an
 * earlier reference still points to. Take what is needed from the rows and close the set before
 * calling the next member. Members returning text, Currency or double give a value that outlives
 * the set and leave nothing to close.
 */
#pragma once

#include "core/SharedRecordsets.h"
#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

// The searches of the billing, patient and build-file databases. Each member sends one statement and
// returns the shared SearchRecordset open on its rows (the caller reads and closes it), or reads one value
// from the first row and closes it again. A member whose type argument matches none of its cases returns
// the set as it was. Stay numbers choose between the in-patient, out-patient and consolidated procedures
// (ChooseStay). Nothing is trapped: data-access and server errors reach the caller.
class clsSearchProcedures {
public:
    using RS = shared::SharedRecordset;

    // Makes the shared search result set client-side.
    clsSearchProcedures();

    RS& Auction_Letter(const QString& AdmissionNumber);
    // The amount comes back by value, so the caller must not look for rows in the shared set
    // afterwards. SearchType is text here, whereas the commission and charge searches take an int.
    lang::Currency Medicare_UnderPayment_Total(const QString& AdmissionNumber, const QString& SearchType);
    RS& Third_Notice(const QString& AdmissionNumber);
    RS& Second_Notice(const QString& AdmissionNumber);
    RS& Transactions_For_SOA(const QString& AdmissionNumber, const QString& RevenueID, int SortType);
    // In this and the other members with a parameter called HospitalNumber or UserId, the
    // parameter hides the member function of the same name, so inside the body the bare name means
    // the argument.
    RS& Barangay_Captain(const QString& HospitalNumber);
    RS& Admission_Last_Number();
    // Advancing this counter is a separate call, clsUpdateProcedures::Charge_Slip_Last_Number,
    // which gives no number back.
    RS& Charge_Slip_Last_Number();
    RS& Company_Last_Number();
    // Both dates are plain texts side by side, so the compiler does not notice when they are
    // passed in the wrong order.
    RS& Commission_Covered_By_Date_Range(const QString& StartDate, const QString& EndingDate, int SearchType);
    RS& Commission_Last_Number();
    RS& Commission(const QString& CommissionNumber);
    RS& Doctor_Transactions(const QString& AdmissionNumber);
    // The four Charges_Under_ members share one shape: stay, filter text, type number. Only the
    // member name says what the filter means, so a revenue code given to the reference-number
    // search compiles without complaint.
    RS& Charges_Under_Encoder(const QString& AdmissionNumber, const QString& Encoder, int SearchType);
    RS& Charges_Under_Reference_Number(const QString& AdmissionNumber, const QString& ReferenceNumber, int SearchType);
    RS& Charges_Under_Transaction_Date(const QString& AdmissionNumber, const QString& TransactionDate, int SearchType);
    RS& Charges_Under_Revenue_Center(const QString& AdmissionNumber, const QString& RevenueID, int SearchType);
    RS& Endorsement_Numbers(const QString& AdmissionNumber);
    RS& Hospital_Officials();
    RS& Chattel(const QString& AdmissionNumber);
    RS& Mortgage(const QString& AdmissionNumber);
    RS& Promissory_Note(const QString& AdmissionNumber);
    RS& Other_Receivable_Accounts(const QString& AdmissionNumber, const QString& CurrentAccount);
    lang::Currency Receivable_Total(const QString& AdmissionNumber);
    RS& Refund_Vouchers_All(const QString& AdmissionNumber);
    RS& First_Notice(const QString& AdmissionNumber);
    RS& Demand_Letter(const QString& AdmissionNumber);
    RS& Absconded_Letter(const QString& AdmissionNumber);
    RS& Refund_Voucher(const QString& RefundVoucherNumber);
    RS& Last_Refund_Voucher_Number();
    RS& Stations();
    RS& Rates(int TableType, const QString& RevenueCenter);
    RS& Rates_AR(const QString& RevenueCenter);
    RS& Server_Date();
    RS& Master_File(const QString& SearchCriterion1, const QString& SearchCriterion2, int TableType);
    RS& Billing_User(const QString& UserId, const QString& Password);
    RS& Transactions_Minimum_Data(const QString& AdmissionNumber);
    // The result set, as the variant form of the search hands it over.
    RS& Outpatient_Admitted_On(const QString& DischargeDate);
    // Gives the number itself, while the other last-number members of this class return the set
    // for the caller to read and close.
    double Last_Endorsement_Number();
    // TableType is text here and in the receivable searches but an int in Rates, Master_File and
    // the item searches, so a type value cannot simply be carried from one member to another.
    RS& Endorsement(const QString& ReferenceNumber, const QString& AccountNumber, const QString& StartDate,
                    const QString& EndingDate, const QString& TableType);
    // The dates are variants, so a date value can be passed without first being turned into text,
    // unlike the text dates of Endorsement.
    RS& Receivables_Specific_Account_Number(const QString& AccountNumber, const QVariant& StartDate,
                                            const QVariant& EndingDate, const QString& TableType);
    RS& Admission_Receivable(const QString& SearchCriterion1, const QString& SearchCriterion2,
                             const QString& SearchCriterion3, const QString& SearchType);
    RS& Outpatients_Discharged_At_Date(const QVariant& DischargeDate);
    RS& Inpatients_Discharged_At_Date(const QVariant& DischargeDate);
    RS& Automatic_Outpatient_Receivable_Log(const QVariant& LastLog);
    RS& Business_Class(const QString& SearchCriterion, const QString& SearchType);
    RS& Receivable_Summary(const QString& AdmissionNumber, const QString& HospitalNumber, const QString& AccountNumber,
                           const QString& TableType);
    RS& Receivable_Details(const QString& AdmissionNumber, const QString& AccountCode, const QString& TableType);
    RS& Inpatients_Account_Status();
    RS& Room_Transfer(const QString& AdmissionNumber);
    RS& Transactions_Specific_Department(const QString& AdmissionNumber, const QString& RevenueID);
    RS& Transaction_Given_Reference_Number(const QString& ReferenceNumber);
    // The answer is a set of rows and not a bool, so the caller has to inspect the set and then
    // close it.
    RS& Duplicate_Department_Posting(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                     const QString& RevenueID);
    RS& Revenue_Center_Items(const QString& RevenueID, const QString& Itemid, int TableType);
    RS& Transactions_Order_By_Department(const QString& AdmissionNumber);
    RS& Revenue_Centers();
    RS& Revenue_Centers_Active();
    RS& Item_Status(const QString& RevenueID, const QString& Itemid, int TableType);
    RS& Billing_Admissions(const QString& SearchCriterion1, const QString& SearchCriterion2, const QString& TableType);
    RS& Receivable_Admissions(const QString& SearchCriterion1, const QString& SearchCriterion2,
                              const QString& TableType);
    RS& List_of_AR_Confinements(const QString& HospitalNumber);
    RS& List_of_Billing_Confinements(const QString& HospitalNumber);
    QString Billing_Clerk(const QString& AdmissionNumber);
    // Each of the five Password_ readers sends its own statement, so asking for all five details
    // of a user costs five lookups.
    QString Password_Last_Name(const QString& UserId);
    QString Password_First_Name(const QString& UserId);
    QString Password_Middle_Name(const QString& UserId);
    QString Password_Position(const QString& UserId);
    QString Password_Department(const QString& UserId);
    RS& UserID_Details(const QString& UserId);
    RS& Accounts(const QString& SearchCriterion, int SearchType);
    // SearchType is sent bare, so it must read as a number.
    RS& HospitalNumber(const QString& SearchCriterion1, const QString& SearchCriterion2,
                       const QString& SearchCriterion3, const QString& SearchType);
    RS& CivilStatus(const QString& SearchCriterion, const QString& SearchType);
    // The type is an int here and in Religion, but text in CivilStatus, although the three
    // searches otherwise look alike.
    RS& Nationality(const QString& SearchCriterion, int SearchType);
    RS& Religion(const QString& SearchCriterion, int SearchType);
    RS& ZipCode(const QString& SearchCriterion1, const QString& SearchCriterion2, int SearchType);
    RS& Pending_Request(const QString& AdmissionNumber);
    QString Receivable_Date(const QString& AdmissionNumber);
    QString Last_Updated_AR(const QString& AdmissionNumber);
    RS& Discharge_Notice_Details(const QString& AdmissionNumber);
    RS& Discharge_Notices();
    RS& UserId(const QString& UserName, const QString& Password);
    RS& Room_And_Board_Logs(const QString& SearchDate);
    RS& Patients_With_No_Room_Accomodation_Charges(const QString& SearchDate);
    RS& Doctors();
    RS& Doctor(const QString& SearchCriterion1, const QString& SearchCriterion2, int SearchType);
    RS& Bill_Footer(const QString& AdmissionNumber);
    RS& Rooms_Varying_Sort(int SearchType);
    // Takes the out-patient number and gives the ID number, the reverse of the next member. Both
    // directions use plain text, so a mix-up of the two compiles.
    QString Matching_IDNumber_In_Inpatient_Table(const QString& OPDNumber);
    // Closes the search set first when it is open and leaves it closed.
    QString Matching_OPDNumber_In_Inpatient_Table(const QString& IDNumber);
    RS& Transactions_Varying_Sort(const QString& AdmissionNumber, int SortingType);

private:
    // The column is chosen by its name at run time, so a misspelt field name is not caught by the
    // compiler.
    QString passwordField(const QString& UserId, const QString& field);
};
