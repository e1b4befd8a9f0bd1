/*
 * Writes billing changes by turning each request into one Transact-SQL statement, mostly a stored
 * procedure call, and handing it to RunAction. The text is made by Build from a pattern with named
 * placeholders or by BuildFields from a list of fields; two small helpers cover the frequent case
 * of a stay number plus one code or value. Procedure arguments are positional, so their order in
 * the text must stay that of the procedure. The letters, notices and footers shared with another
 * class come from the base class, which receives the procedure names from here. These methods
 * return no new counter values or row counts to the caller.
 */
#include "dataclasses/clsUpdateProcedures.h"

#include "core/ModFunctionsBasic.h"
#include "dataclasses/DataClass.h"

using dataclasses::Bare;
using dataclasses::Build;
using dataclasses::BuildFields;
using dataclasses::Quoted;
using dataclasses::RunAction;

namespace {

// Shared by Charge_Slip_Last_Number and Billing_Charge_Slip_Number, so both advance the same
// counter and one charge slip should call just one of them. As there is no EXEC before the name,
// the call must remain the first statement of its batch.
const QString kIncrementChargeSlip = QStringLiteral("Billing..sp_billing_increment_lastchargeslipnumber ");
// The recall's code: '1' an in-patient stay at the receivable, '2' an out-patient visit, '3' an in-patient stay
// at the billing.
const QString kRecall = QStringLiteral("Billing..sp_billing_recall_patient '{AdmissionNumber:U}','%1'");

// Designated initialisers must follow the order in which Procedures declares its members, so a new
// entry goes where its member stands and not simply at the end. A member left out is not reported
// as an error by the language; it just gets its default value.
const dataclasses::SharedRecordMembers::Procedures kUpdateProcedures = {
    .thirdNotice = "Billing..sp_Tolv_Update_ProNote_Third_Notice",
    .secondNotice = "BILLING..sp_tolv_update_pronote_second_notice",
    .barangayCaptain = "Billing..sp_Tolv_Update_Barangay_Captain",
    .promissoryNote = "Billing..sp_Tolv_Update_Promissory_Note",
    .hospitalOfficials = "Billing..sp_Billing_Update_Hospital_Officials",
    .chattel = "Billing..sp_tolv_Update_Chattel",
    .mortgage = "Billing..sp_Tolv_Update_Mortgage",
    .firstNotice = "Billing..sp_tolv_update_pronote_first_notice",
    .demandLetter = "Billing..sp_tolv_update_demand_letter",
    .masterFile2 = "Billing..sp_tolv_update_TbMaster2",
    .contacts = "Billing..sp_Tolv_Update_Contacts_At_TbMaster2",
    .inpatientBillFooter = "Billing..sp_billing_update_inpatient_bill_footer_new",
    .outpatientBillFooter = "Billing..sp_billing_update_outpatient_bill_footer_new",
};

// A statement of one stay and a fixed code, the stay number upper-trimmed.
void sendStayCode(const QString& pattern, const QString& AdmissionNumber, const char* code)
{
    // The code replaces %1 before Build puts the stay number in. In the opposite order, a "%1"
    // inside a value would be replaced as well. With kRecall and "3", the pattern handed to Build
    // ends in ",'3'".
    RunAction(Build(pattern.arg(QLatin1String(code)), {{"AdmissionNumber", AdmissionNumber}}));
}

// A statement of one stay and one other value.
void sendStayValue(const QString& pattern, const QString& AdmissionNumber, const char* name,
                   const dataclasses::Argument& value)
{
    // The name must be spelt exactly like the placeholder in the pattern, since that is what ties
    // the value to its place. How the value is written, quoted or bare and with which format
    // letter, is decided by the pattern alone.
    RunAction(Build(pattern, {{"AdmissionNumber", AdmissionNumber}, {name, value}}));
}

// The stay kind's code of the account statements: '2' for an out-patient number as given, '1' otherwise.
const char* stayKindCode(const QString& AdmissionNumber)
{
    return ModFunctionsBasic::IsOutPatientNumber(AdmissionNumber) ? "2" : "1";
}

} // namespace

// The base class gets the update procedure names, so its shared members act as updates when called
// on this class. The cursor location is set on the shared action set, which is separate from the
// search set.
clsUpdateProcedures::clsUpdateProcedures() : SharedRecordMembers(kUpdateProcedures)
{
    shared::ActionRecordset().SetCursorLocation(db::CursorLocation::Client);
}

void clsUpdateProcedures::Auction_Letter(const QString& AdmissionNumber, const QString& PayeeName,
                                         const QString& Address1, const QString& Address2, const QString& AuctionDate,
                                         const QString& AuctionTime)
{
    RunAction(Build(QStringLiteral("Billing..sp_tolv_update_Auction_Letter '{AdmissionNumber:U}', '{PayeeName}', "
                                   "'{Address1}', '{Address2}', '{AuctionDate:D}', '{AuctionTime:H}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"PayeeName", PayeeName},
                     {"Address1", Address1},
                     {"Address2", Address2},
                     {"AuctionDate", AuctionDate},
                     {"AuctionTime", AuctionTime}}));
}

// The second number is bound as OPDID although the parameter is OPDNumber; the name in the pattern
// and the one in the list must agree, not the C++ name. Both numbers are sent whatever UpdateType
// says, so the caller must supply both each time.
void clsUpdateProcedures::Admission_Last_Number(double HospitalNumber, double OPDNumber, const QString& UpdateType)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Update_Admission_Last_Number {HospitalNumber:W}, {OPDID:W}, "
                                   "'{UpdateType}'"),
                    {{"HospitalNumber", HospitalNumber}, {"OPDID", OPDNumber}, {"UpdateType", UpdateType}}));
}

void clsUpdateProcedures::Charge_Slip_Last_Number()
{
    RunAction(Build(kIncrementChargeSlip));
}

// All eleven values are texts passed on by position, so exchanging two of them compiles and stores
// them under the wrong heading. The pattern holds the procedure name and the formats, and
// CompanyStatement supplies the values for its placeholders.
void clsUpdateProcedures::Company_Details(const QString& AccountNumber, const QString& Company, const QString& Street,
                                          const QString& Barangay, const QString& ZipCode, const QString& Status,
                                          const QString& BusinessClass, const QString& Phone, const QString& TIN,
                                          const QString& VAT, const QString& Fax)
{
    RunAction(CompanyStatement(
        QStringLiteral("Billing..sp_Bui_Update_Company_Details '{AccountNumber:U}', '{Company:U}', "
                       "'{Street:U}', '{Barangay:U}', '{ZipCode:U}', '{Status:U}', '{BusinessClass:U}', "
                       "'{Phone:U}', '{TIN:U}', '{VAT:U}', '{Fax:U}'"),
        AccountNumber, Company, Street, Barangay, ZipCode, Status, BusinessClass, Phone, TIN, VAT, Fax));
}

void clsUpdateProcedures::Commission_Last_Number(const QString& CommissionNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Update_LastCommissionNum '{CommissionNumber}'"),
                    {{"CommissionNumber", CommissionNumber}}));
}

// SearchType stands bare as a number, while the dates and the commission number are quoted. The
// commission number has no format letter, so no upper-trimming is asked for.
void clsUpdateProcedures::Transactions_To_Be_Given_Commission(const QString& StartDate, const QString& EndingDate,
                                                              const QString& CommissionNumber, int SearchType)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Tag_Transactions_To_Be_Given_Commission '{StartDate:D}', "
                                   "'{EndingDate:D}', '{CommissionNumber}', {SearchType:I}"),
                    {{"StartDate", StartDate},
                     {"EndingDate", EndingDate},
                     {"CommissionNumber", CommissionNumber},
                     {"SearchType", SearchType}}));
}

void clsUpdateProcedures::Billing_Date(const QString& AdmissionNumber, const QString& BillingDate)
{
    // The stay number has no U format here, unlike in most statements of this class, so the caller
    // should pass it in the form in which it is stored.
    sendStayValue(QStringLiteral("Billing..sp_Tolv_Update_Billing_Date '{AdmissionNumber}', '{BillingDate:D}'"),
                  AdmissionNumber, "BillingDate", BillingDate);
}

void clsUpdateProcedures::All_Account_Number_Of_Admission_Receivable(const QString& AdmissionNumber,
                                                                     const QString& AccountNumber)
{
    sendStayValue(
        QStringLiteral("Billing..sp_Tolv_Update_All_Receivable_Accounts '{AdmissionNumber:U}', '{AccountNumber:U}'"),
        AdmissionNumber, "AccountNumber", AccountNumber);
}

// Calls a procedure of its own, separate from the demandLetter entry in kUpdateProcedures. Only
// the stay number is upper-trimmed; payee and address have no format letter, so that they can keep
// their mixed case on the printed letter.
void clsUpdateProcedures::Demand_Letter_Pelsor(const QString& AdmissionNumber, const QString& PayeeName,
                                               const QString& Address1, const QString& Address2)
{
    RunAction(Build(QStringLiteral("Billing..sp_tolv_update_demand_letter_Pelsor '{AdmissionNumber:U}', "
                                   "'{PayeeName}', '{Address1}', '{Address2}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"PayeeName", PayeeName},
                     {"Address1", Address1},
                     {"Address2", Address2}}));
}

// PayWithin is an int but is written between quotes, so the server receives it as text and
// converts it to the type of the procedure's parameter.
void clsUpdateProcedures::Absconded_Letter(const QString& AdmissionNumber, const QString& PayeeName,
                                           const QString& Address1, const QString& Address2, int PayWithin)
{
    RunAction(Build(QStringLiteral("Billing..sp_tolv_update_absconded_letter '{AdmissionNumber:U}', '{PayeeName}', "
                                   "'{Address1}', '{Address2}', '{PayWithin:I}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"PayeeName", PayeeName},
                     {"Address1", Address1},
                     {"Address2", Address2},
                     {"PayWithin", PayWithin}}));
}

// The addition happens inside the one UPDATE, so the old value is not fetched to the client first.
// There is no WHERE clause: every row of the table is incremented, which suits a table holding a
// single counter row. The new number has to be read with a separate search.
void clsUpdateProcedures::Last_Refund_Voucher_Number()
{
    RunAction(Build(QStringLiteral("update billing..tbbillrefundvouchernumber set lastrvnum = lastrvnum + 1")));
}

void clsUpdateProcedures::Billing_Charge_Slip_Number()
{
    RunAction(Build(kIncrementChargeSlip));
}

void clsUpdateProcedures::Watcher_Rate(const QString& AdmissionNumber, lang::Currency WatcherRate)
{
    // The amount is written in the N format between quotes, as in RoomRate; Credit_Limit uses
    // another format without quotes, so the two pattern styles should not be mixed.
    sendStayValue(QStringLiteral("Billing..sp_Billing_Update_WatcherRate '{AdmissionNumber:U}', '{WatcherRate:N}'"),
                  AdmissionNumber, "WatcherRate", WatcherRate);
}

// The stay and the account number together select what is marked, and Invoiced is passed on
// unchecked as a bare number, so its allowed values are those the procedure accepts.
void clsUpdateProcedures::Invoice_Status(const QString& AdmissionNumber, const QString& AccountNumber, int Invoiced)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Update_Invoice_Status '{AdmissionNumber:U}', "
                                   "'{AccountNumber:U}', {Invoiced:I}"),
                    {{"AdmissionNumber", AdmissionNumber}, {"AccountNumber", AccountNumber}, {"Invoiced", Invoiced}}));
}

// Increments the counter in place, in the same way as Last_Refund_Voucher_Number, and likewise
// touches every row of its table. Note that the column is called lastinvoicenum although the table
// is the one for endorsement numbers.
void clsUpdateProcedures::Last_Endorsement_Number()
{
    RunAction(
        Build(QStringLiteral("update billing..tbtolvlastendorsementnumber set lastinvoicenum = lastinvoicenum + 1")));
}

// Takes a date and no stay number, so it is not limited to one patient. The next method differs by
// a single letter in its name and takes one stay; both accept a plain text, so calling the wrong
// one compiles.
void clsUpdateProcedures::Outpatients_Discharge_Date(const QString& AdmissionDate)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Discharge_OutPatients '{AdmissionDate:D}'"),
                    {{"AdmissionDate", AdmissionDate}}));
}

void clsUpdateProcedures::Outpatient_Discharge_Date(const QString& AdmissionNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Discharge_OutPatient '{AdmissionNumber:U}'"),
                    {{"AdmissionNumber", AdmissionNumber}}));
}

QVariant clsUpdateProcedures::Recompute_Receivable_Summary(const QString&)
{
    return QVariant();
}

// The date arrives as a variant but goes through the same D format as the text date of
// Outpatients_Discharge_Date. This is a different procedure, chosen when the accounts are to be
// closed as well.
void clsUpdateProcedures::Discharge_And_Close_Account_Outpatients(const QVariant& AdmissionDate)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Discharge_and_Close_Account_Outpatients '{AdmissionDate:D}'"),
                    {{"AdmissionDate", AdmissionDate}}));
}

void clsUpdateProcedures::Total_Professional(const QString&)
{
}

void clsUpdateProcedures::Total_Medicare(const QString&)
{
}

bool clsUpdateProcedures::EstablishedConnection(const QString&, const QString&)
{
    return false;
}

void clsUpdateProcedures::BlockList_Status(const QString& HospitalNumber, const QString& Status)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_BlockList_Status '{HospitalNumber:U}', '{Status:U}'"),
                    {{"HospitalNumber", HospitalNumber}, {"Status", Status}}));
}

// The amount stands bare in the statement, so its written form must be a valid SQL number by
// itself. The watcher and room rates are quoted and use a different format letter.
void clsUpdateProcedures::Credit_Limit(const QString& AdmissionNumber, lang::Currency CreditLimit)
{
    sendStayValue(QStringLiteral("Billing..sp_billing_update_creditlimit '{AdmissionNumber:U}', {CreditLimit:V}"),
                  AdmissionNumber, "CreditLimit", CreditLimit);
}

// The flag is sent as a code and not as 0 or 1: true gives '1' and false gives '2'.
// Discharge_InPatient uses the same pair, so both must change together if the codes ever do.
void clsUpdateProcedures::Discharge_OutPatient(const QString& AdmissionNumber, bool MarkARDate)
{
    sendStayCode(QStringLiteral("Billing..sp_billing_discharge_outpatient '{AdmissionNumber:U}','%1'"), AdmissionNumber,
                 MarkARDate ? "1" : "2");
}

// Does not check that the number belongs to an in-patient; the caller picks the method that fits
// the stay.
void clsUpdateProcedures::Discharge_InPatient(const QString& AdmissionNumber, bool MarkARDate)
{
    sendStayCode(QStringLiteral("Billing..sp_billing_discharge_Inpatient '{AdmissionNumber:U}','%1'"), AdmissionNumber,
                 MarkARDate ? "1" : "2");
}

// Two values besides the code are needed, so sendStayCode does not fit and the same steps are
// written out. The kind code goes into %1 first and Build then fills in the two numbers; an
// out-patient stay therefore ends in '2' and any other in '1'.
void clsUpdateProcedures::Account(const QString& AdmissionNumber, const QString& AccountNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_billing_update_account '{AdmissionNumber:U}', '{AccountNumber:U}', "
                                   "'%1'")
                        .arg(QLatin1String(stayKindCode(AdmissionNumber))),
                    {{"AdmissionNumber", AdmissionNumber}, {"AccountNumber", AccountNumber}}));
}

// Clear takes precedence over the kind of stay: true sends '3' for in-patients and out-patients
// alike. With Clear false, the code is '2' for an out-patient number and '1' otherwise.
void clsUpdateProcedures::LastUpdatedAR(const QString& AdmissionNumber, bool Clear)
{
    sendStayCode(QStringLiteral("Billing..sp_Tolv_Update_LastUpdatedAR '{AdmissionNumber:U}', '%1'"), AdmissionNumber,
                 Clear ? "3" : stayKindCode(AdmissionNumber));
}

// Each entry gives the separator before it, the name, the value, the format letter and the
// quoting. The first separator is empty because the procedure name already ends in a blank. The
// order of the entries is the order of the procedure's parameters, so a new field cannot be
// slipped in at will. OkeyPH and OkeyCS are texts but are written bare after the quoted remark, so
// each must read as a number.
void clsUpdateProcedures::Make_Cash_Basis(const QString& AdmissionNumber, int OkeyLab, int OkeyXray, int OkeyUltra,
                                          int OkeyPT, int OkeyCT, int OkeyHS, int okeyNU, int okeyAU, int okeyRTS,
                                          const QString& Remark, const QString& OkeyPH, const QString& OkeyCS)
{
    RunAction(BuildFields(QStringLiteral("Billing..sp_Billing_Make_Cash_Basis "),
                          {{"", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                           {", ", "OkeyLab", OkeyLab, "I", Bare},
                           {",  ", "OkeyXray", OkeyXray, "I", Bare},
                           {", ", "OkeyUltra", OkeyUltra, "I", Bare},
                           {", ", "OkeyPT", OkeyPT, "I", Bare},
                           {", ", "OkeyCT", OkeyCT, "I", Bare},
                           {", ", "OkeyHS", OkeyHS, "I", Bare},
                           {", ", "okeyNU", okeyNU, "I", Bare},
                           {", ", "okeyAU", okeyAU, "I", Bare},
                           {",", "okeyRTS", okeyRTS, "I", Bare},
                           {", ", "Remark", Remark, "", Quoted},
                           {",  ", "OkeyPH", OkeyPH, "", Bare},
                           {", ", "OkeyCS", OkeyCS, "", Bare}}));
}

// BirthDate is handled as upper-trimmed text and not with the D format used for other dates, so
// the caller decides in which form the server sees it. SeniorCitizen is the one bare number. All
// the fields are sent on each call, so unchanged ones must be passed with their current values.
void clsUpdateProcedures::Master_File(const QString& HospitalNumber, const QString& Street, const QString& Barangay,
                                      const QString& ZipCode, const QString& Sex, const QString& BirthDate,
                                      const QString& CivilStatus, const QString& Occupation,
                                      const QString& TelephoneNumber, const QString& SSSGSISNumber, int SeniorCitizen)
{
    RunAction(BuildFields(QStringLiteral("Billing..sp_tolv_update_tbmaster "),
                          {{"", "HospitalNumber", HospitalNumber, "U", Quoted},
                           {", ", "Street", Street, "U", Quoted},
                           {", ", "Barangay", Barangay, "U", Quoted},
                           {", ", "ZipCode", ZipCode, "U", Quoted},
                           {", ", "Sex", Sex, "U", Quoted},
                           {", ", "BirthDate", BirthDate, "U", Quoted},
                           {", ", "CivilStatus", CivilStatus, "U", Quoted},
                           {", ", "Occupation", Occupation, "U", Quoted},
                           {", ", "TelephoneNumber", TelephoneNumber, "U", Quoted},
                           {", ", "SSSGSISNumber", SSSGSISNumber, "U", Quoted},
                           {", ", "SeniorCitizen", SeniorCitizen, "I", Bare}}));
}

// CloseBill is not sent as a value of its own: the procedure learns of it only through the clerk
// field, which is filled when the bill is closed. The final '1' is the same in both cases. The
// stay number uses the T format here instead of U.
void clsUpdateProcedures::Nurse_Discharge_Notice(const QString& AdmissionNumber, const QString& BillingClerk,
                                                 bool CloseBill)
{
    // With the bill still open no clerk is named, whatever the caller gave.
    sendStayValue(QStringLiteral("Billing..sp_Billing_Update_Nurse_Discharge_Notice '{AdmissionNumber:T}',"
                                 "'{BillingClerk:U}','1'"),
                  AdmissionNumber, "BillingClerk", CloseBill ? BillingClerk : QString());
}

// Both numbers are texts and are upper-trimmed; the stay comes first and the out-patient number to
// be recorded for it second.
void clsUpdateProcedures::Outpatient_Number(const QString& AdmissionNumber, const QString& OPDNumber)
{
    sendStayValue(QStringLiteral("Billing..sp_Billing_Update_Outpatient_Number '{AdmissionNumber:U}', '{OPDNumber:U}'"),
                  AdmissionNumber, "OPDNumber", OPDNumber);
}

void clsUpdateProcedures::Password(const QString& UserName, const QString& Password)
{
    RunAction(Build(QStringLiteral("update password..tbpasswordmain set password = '{Password}'where employeeid = "
                                   "'{UserName:U}'"),
                    {dataclasses::Secret("Password", Password), {"UserName", UserName}}));
}

// The three recall methods send the same procedure and differ only in the code, so choosing the
// method is what tells it where the stay is recalled from. The number itself is not examined to
// confirm that choice.
void clsUpdateProcedures::Recall_InPatient_At_AR(const QString& AdmissionNumber)
{
    sendStayCode(kRecall, AdmissionNumber, "1");
}

void clsUpdateProcedures::Recall_InPatient_At_Billing(const QString& AdmissionNumber)
{
    sendStayCode(kRecall, AdmissionNumber, "3");
}

void clsUpdateProcedures::Recall_OutPatient(const QString& AdmissionNumber)
{
    sendStayCode(kRecall, AdmissionNumber, "2");
}

void clsUpdateProcedures::Receivable_Summary(const QString&, lang::Currency, const QString&, lang::Currency,
                                             lang::Currency, lang::Currency, const QString&, const QString&, int)
{
}

// The rate belongs to the one stay given and goes out quoted in the N format, just like the
// watcher rate.
void clsUpdateProcedures::RoomRate(const QString& AdmissionNumber, lang::Currency RoomRate)
{
    sendStayValue(QStringLiteral("Billing..sp_Billing_Update_RoomRate '{AdmissionNumber:U}', '{RoomRate:N}'"),
                  AdmissionNumber, "RoomRate", RoomRate);
}
