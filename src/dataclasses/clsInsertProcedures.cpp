/*
 * Turns billing values into one SQL Server statement per call and runs it as an action whose
 * result is not returned. Two builders are used: Build fills named placeholders in a written-out
 * pattern, while BuildFields strings together a list of separator, name, value, format and
 * quoting. Arguments reach the stored procedures by position, so the order in the pattern or field
 * list is the contract with the database. Members with a counterpart elsewhere are inherited from
 * SharedRecordMembers and differ here only by the procedure names handed over at construction.
 * Charge postings also choose their procedure by the kind of stay.
 */
#include "dataclasses/clsInsertProcedures.h"

#include "core/ModCompany.h"
#include "core/ModFunctionsBasic.h"
#include "dataclasses/DataClass.h"
#include "platform/lang/Clock.h"

using dataclasses::Bare;
using dataclasses::Build;
using dataclasses::BuildFields;
using dataclasses::Quoted;
using dataclasses::RunAction;

namespace {

// Procedure names for the inherited members, which this class only re-exports with using
// declarations. Designated initializers have to follow the order in which Procedures declares its
// fields, so a new entry goes at the matching place and not simply at the end. A field left out
// here would compile and take its default value. The table has static storage, so it lasts as long
// as any object built from it at run time.
const dataclasses::SharedRecordMembers::Procedures kInsertProcedures = {
    .thirdNotice = "Billing..sp_Tolv_Insert_ProNote_Third_Notice",
    .secondNotice = "Billing..sp_tolv_insert_pronote_second_notice",
    .barangayCaptain = "Billing..sp_Tolv_Insert_Barangay_Captain",
    .promissoryNote = "Billing..sp_Tolv_Insert_Promissory_Note",
    .hospitalOfficials = "Billing..sp_Billing_Insert_Hospital_Officials",
    .chattel = "Billing..sp_tolv_Insert_Chattel",
    .mortgage = "Billing..sp_Tolv_Insert_Mortgage",
    .firstNotice = "Billing..sp_tolv_insert_pronote_first_notice",
    .demandLetter = "Billing..sp_tolv_insert_demand_letter",
    .masterFile2 = "Billing..sp_tolv_insert_TbMaster2",
    .contacts = "Billing..sp_Tolv_Insert_Contacts_At_TbMaster2",
    .inpatientBillFooter = "Billing..sp_billing_insert_inpatient_bill_footer_new",
    .outpatientBillFooter = "Billing..sp_billing_insert_outpatient_bill_footer_new",
};

// The charge of an in-patient stay names the room and sends the amount between apostrophes.
const QString kInpatientCharge =
    QStringLiteral(" '{AdmissionNumber:U}', '{ReferenceNumber:U}' , '{RevenueCode:U}','{ItemCode:U}', {Quantity:N}, "
                   "'{Amount:N}','{AccountingSide:U}', '{RoomId:U}','{UserId:U}'");

// A charge statement of any of the posting procedures; the pattern takes what it needs of the values.
dataclasses::Statement charge(const QString& pattern, const QString& AdmissionNumber, const QString& ReferenceNumber,
                              const QString& RevenueCode, const QString& ItemCode, double Quantity,
                              lang::Currency Amount, const QString& AccountingSide, const QString& RoomId,
                              const QString& UserId, const QString& TransactionDate = QString())
{
    // Values are matched to placeholders by name, so the order of this list does not matter, but
    // each name must be spelled exactly as in the patterns. All ten values are offered every time:
    // an out-patient pattern has no RoomId placeholder and so drops the room, and an undated
    // pattern never uses the empty default of TransactionDate.
    return Build(pattern, {{"AdmissionNumber", AdmissionNumber},
                           {"ReferenceNumber", ReferenceNumber},
                           {"RevenueCode", RevenueCode},
                           {"ItemCode", ItemCode},
                           {"Quantity", Quantity},
                           {"Amount", Amount},
                           {"AccountingSide", AccountingSide},
                           {"RoomId", RoomId},
                           {"UserId", UserId},
                           {"TransactionDate", TransactionDate}});
}

// The posting procedures tell the stay's kind from its number upper-trimmed.
bool isOutPatientStay(const QString& AdmissionNumber)
{
    // Upper-trimming first makes the test see the same form of the number that the
    // {AdmissionNumber:U} placeholder sends. A number typed in lower case or with blanks around it
    // is therefore classified just as its clean form would be.
    return ModFunctionsBasic::IsOutPatientNumber(ModCompany::UpperTrim(AdmissionNumber));
}

// A receivable's transactions at its details: the stay, its account and patient, the discharge date and
// the table type in the form the procedure's member gives it.
dataclasses::Statement receivableTransactions(const QString& pattern, const QString& AdmissionNumber,
                                              const QString& AccountNumber, const QString& HospitalNumber,
                                              const QString& DischargeDate, const QString& TableType)
{
    // The table type has no fixed treatment here because the two callers format it differently in
    // their patterns. Keep both patterns to these five names when changing either one.
    return Build(pattern, {{"AdmissionNumber", AdmissionNumber},
                           {"AccountNumber", AccountNumber},
                           {"HospitalNumber", HospitalNumber},
                           {"DischargeDate", DischargeDate},
                           {"TableType", TableType}});
}

} // namespace

// Handing the table to the base is what points members such as Promissory_Note or Bill_Footer at
// the insert procedures; without it they would have no procedure to name.
clsInsertProcedures::clsInsertProcedures() : SharedRecordMembers(kInsertProcedures)
{
    // This changes shared state and not a member of the object: the cursor location stays set on
    // the common result set after this object is gone, until other code sets it again.
    shared::ActionRecordset().SetCursorLocation(db::CursorLocation::Client);
}

// The stay number is upper-trimmed, while the payee and both address lines keep the case they were
// typed in, as suits text that is printed on a letter.
void clsInsertProcedures::Auction_Letter(const QString& AdmissionNumber, const QString& PayeeName,
                                         const QString& Address1, const QString& Address2, const QString& AuctionDate,
                                         const QString& AuctionTime, const QString& IssueDate)
{
    // Auction date and issue date share the D format, but the time has its own format, H, so the
    // two kinds of value can't be swapped without changing the placeholder as well. The value list
    // is built completely before RunAction is entered, so a value that cannot be formatted stops
    // the call before anything is sent.
    RunAction(Build(QStringLiteral("Billing..sp_tolv_insert_Auction_Letter '{AdmissionNumber:U}', '{PayeeName}', "
                                   "'{Address1}', '{Address2}', '{AuctionDate:D}', '{AuctionTime:H}', '{IssueDate:D}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"PayeeName", PayeeName},
                     {"Address1", Address1},
                     {"Address2", Address2},
                     {"AuctionDate", AuctionDate},
                     {"AuctionTime", AuctionTime},
                     {"IssueDate", IssueDate}}));
}

// The parameter Company hides the method's own name inside the body, so Company there means the
// text and not this function.
void clsInsertProcedures::Company(const QString& AccountNumber, const QString& Company, const QString& Street,
                                  const QString& Barangay, const QString& ZipCode, const QString& Status,
                                  const QString& BusinessClass, const QString& Phone, const QString& TIN,
                                  const QString& VAT, const QString& Fax, const QString& CompanyID)
{
    // The twelve values are handed over by position and are all of type QString, so two swapped
    // arguments would compile and file a value under the wrong column. Their order here has to
    // stay that of CompanyStatement, whatever the order of the placeholders in the pattern.
    RunAction(CompanyStatement(
        QStringLiteral("Billing..sp_Bui_Insert_Company '{AccountNumber:U}',  '{Company:U}', '{Street:U}', "
                       "'{Barangay:U}', '{ZipCode:T}', '{Status:U}', '{BusinessClass:U}','{Phone:U}', "
                       "'{TIN:U}', '{VAT:U}', '{Fax:U}', '{CompanyID}'"),
        AccountNumber, Company, Street, Barangay, ZipCode, Status, BusinessClass, Phone, TIN, VAT, Fax, CompanyID));
}

// The stay number is the only value sent, so whatever else the row holds is for the procedure to
// find by that number.
void clsInsertProcedures::TbTolvReceivableMorvik(const QString& AdmissionNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_tolv_insert_to_tbtolvReceivableMorvik '{AdmissionNumber:U}'"),
                    {{"AdmissionNumber", AdmissionNumber}}));
}

void clsInsertProcedures::Commission(const QString& CommissionNumber, const QString& StartDate,
                                     const QString& EndingDate, const QString& CurrentDate, const QString& CurrentTime,
                                     const QString& RevenueID)
{
    // CurrentDate and CurrentTime come from the caller and are not read from the clock here, so
    // the saved moment is whatever the caller took it to be. They also have no format, which means
    // the caller must already supply text that the server can read as a date and a time.
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Insert_Commission '{CommissionNumber}', '{StartDate:D}', "
                                   "'{EndingDate:D}', '{CurrentDate}', '{CurrentTime}','{RevenueID}'"),
                    {{"CommissionNumber", CommissionNumber},
                     {"StartDate", StartDate},
                     {"EndingDate", EndingDate},
                     {"CurrentDate", CurrentDate},
                     {"CurrentTime", CurrentTime},
                     {"RevenueID", RevenueID}}));
}

// Unlike the amounts of Receivable_Detail and Endorsement, this one goes between apostrophes and
// reaches the server as a text literal. Removing the apostrophes would change the form of the
// argument, not just its looks.
void clsInsertProcedures::Medicare_Payment(const QString& AdmissionNumber, lang::Currency Amount,
                                           const QString& ReferenceNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_Billing_Insert_Medicare_Payment '{AdmissionNumber:U}', '{Amount:M}', "
                                   "'{ReferenceNumber:U}'"),
                    {{"AdmissionNumber", AdmissionNumber}, {"Amount", Amount}, {"ReferenceNumber", ReferenceNumber}}));
}

// A separate procedure from the one behind the inherited Demand_Letter, which takes its name from
// the table at the top. Changing demandLetter there has no influence on this member.
void clsInsertProcedures::Demand_Letter_Pelsor(const QString& AdmissionNumber, const QString& PayeeName,
                                               const QString& Address1, const QString& Address2,
                                               const QString& IssueDate)
{
    RunAction(Build(QStringLiteral("Billing..sp_tolv_insert_demand_letter_pelsor '{AdmissionNumber:U}', "
                                   "'{PayeeName}', '{Address1}', '{Address2}', '{IssueDate:D}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"PayeeName", PayeeName},
                     {"Address1", Address1},
                     {"Address2", Address2},
                     {"IssueDate", IssueDate}}));
}

// PayWithin is a whole number but is sent quoted, so 15 arrives as '15'. It is the last argument,
// after the issue date.
void clsInsertProcedures::Absconded_Letter(const QString& AdmissionNumber, const QString& PayeeName,
                                           const QString& Address1, const QString& Address2, const QString& IssueDate,
                                           int PayWithin)
{
    RunAction(Build(QStringLiteral("Billing..sp_tolv_insert_absconded_letter '{AdmissionNumber:U}', '{PayeeName}', "
                                   "'{Address1}', '{Address2}', '{IssueDate:D}', '{PayWithin:I}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"PayeeName", PayeeName},
                     {"Address1", Address1},
                     {"Address2", Address2},
                     {"IssueDate", IssueDate},
                     {"PayWithin", PayWithin}}));
}

// The line number is sent bare and the user is sent exactly as given, without the upper-trimming
// that many other members apply to it.
void clsInsertProcedures::SOA_Line(const QString& SOALine, int SOALineNumber, const QString& UserId)
{
    // The B format matters because an apostrophe inside the text would end the SQL literal early.
    // For example, the line "Doctor's fee" goes out as 'Doctor`s fee' and remains one argument.
    RunAction(Build(QStringLiteral("Billing..sp_billing_soa_add_line '{SOALine:B}', {SOALineNumber:I}, '{UserId}'"),
                    {{"SOALine", SOALine}, {"SOALineNumber", SOALineNumber}, {"UserId", UserId}}));
}

// Names, address, sex and civil status are upper-trimmed, so the same person typed in a different
// case gives the same stored text.
void clsInsertProcedures::Manual_Registration_To_TbMaster(const QString& HospitalNumber, const QString& LastName,
                                                          const QString& FirstName, const QString& MiddleName,
                                                          const QString& Housestreet, const QString& Barangay,
                                                          const QString& ZipCode, const QString& Sex,
                                                          const QString& BirthDate, const QString& TelephoneNumber,
                                                          const QString& Age, const QString& CivilStatus,
                                                          const QString& SSSGSISNumber)
{
    // BirthDate carries no D format, unlike the dates of the out-patient registration below, so it
    // must arrive in a form the server can read. Age is sent as text of its own and is not worked
    // out from the birth date, so the caller has to keep the two in agreement.
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Manual_Register_To_TbMaster '{HospitalNumber:U}','{LastName:U}',  "
                                   "'{FirstName:U}', '{MiddleName:U}', '{Housestreet:U}', '{Barangay:U}', "
                                   "'{ZipCode:U}', '{Sex:U}' ,'{BirthDate}', '{TelephoneNumber}', '{Age}', "
                                   "'{CivilStatus:U}', '{SSSGSISNumber:U}'"),
                    {{"HospitalNumber", HospitalNumber},
                     {"LastName", LastName},
                     {"FirstName", FirstName},
                     {"MiddleName", MiddleName},
                     {"Housestreet", Housestreet},
                     {"Barangay", Barangay},
                     {"ZipCode", ZipCode},
                     {"Sex", Sex},
                     {"BirthDate", BirthDate},
                     {"TelephoneNumber", TelephoneNumber},
                     {"Age", Age},
                     {"CivilStatus", CivilStatus},
                     {"SSSGSISNumber", SSSGSISNumber}}));
}

// The hospital number is upper-trimmed just as in Manual_Registration_To_TbMaster, so both
// registrations of a patient carry the same key even when the callers' spelling differs in case.
// Neither member calls the other; a caller that needs both rows makes both calls.
void clsInsertProcedures::Manual_Registration_To_TbOutpatient(const QString& HospitalNumber,
                                                              const QString& AdmissionNumber,
                                                              const QString& AccountNumber,
                                                              const QString& AdmissionDate,
                                                              const QString& DischargeDate)
{
    // Both dates pass through the D format, so they leave in one common form.
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Manual_Register_To_tbOutpatient '{HospitalNumber:U}', "
                                   "'{AdmissionNumber:U}', '{AccountNumber:U}', '{AdmissionDate:D}', "
                                   "'{DischargeDate:D}'"),
                    {{"HospitalNumber", HospitalNumber},
                     {"AdmissionNumber", AdmissionNumber},
                     {"AccountNumber", AccountNumber},
                     {"AdmissionDate", AdmissionDate},
                     {"DischargeDate", DischargeDate}}));
}

// Sixteen amounts of the same type stand side by side in the signature, so the compiler cannot
// notice two of them changing places. Compare a call with the parameter list name by name when
// editing it.
void clsInsertProcedures::Summary_of_OPD_Services(
    const QString& PatientName, const QString& HospitalNumber, const QString& AccountNumber, lang::Currency Room,
    lang::Currency Nursery, lang::Currency Operating, lang::Currency Delivery, lang::Currency Recovery,
    lang::Currency Xray, lang::Currency Central, lang::Currency Laboratory, lang::Currency Pharmacy,
    lang::Currency Rehab, lang::Currency Ultra, lang::Currency Others, lang::Currency Medicare, lang::Currency Discount,
    lang::Currency Payment, lang::Currency ProfFee, const QString& UserId)
{
    // The list order is the argument order: three quoted identifiers, sixteen bare amounts and the
    // quoted user, twenty in all. The first separator is empty because the procedure text already
    // ends in a blank. With the patient "abc" and the hospital number "h12" the statement starts
    // with the procedure name followed by 'ABC', 'H12'. The varying blanks around the commas mean
    // nothing to the server.
    RunAction(BuildFields(QStringLiteral("Billing..sp_Tolv_Insert_Summary_of_OPD_Services "),
                          {{"", "PatientName", PatientName, "U", Quoted},
                           {", ", "HospitalNumber", HospitalNumber, "U", Quoted},
                           {" , ", "AccountNumber", AccountNumber, "U", Quoted},
                           {" , ", "Room", Room, "N", Bare},
                           {", ", "Nursery", Nursery, "N", Bare},
                           {", ", "Operating", Operating, "N", Bare},
                           {", ", "Delivery", Delivery, "N", Bare},
                           {", ", "Recovery", Recovery, "N", Bare},
                           {", ", "Xray", Xray, "N", Bare},
                           {", ", "Central", Central, "N", Bare},
                           {", ", "Laboratory", Laboratory, "N", Bare},
                           {", ", "Pharmacy", Pharmacy, "N", Bare},
                           {", ", "Rehab", Rehab, "N", Bare},
                           {", ", "Ultra", Ultra, "N", Bare},
                           {", ", "Others", Others, "N", Bare},
                           {", ", "Medicare", Medicare, "N", Bare},
                           {", ", "Discount", Discount, "N", Bare},
                           {", ", "Payment", Payment, "N", Bare},
                           {", ", "ProfFee", ProfFee, "N", Bare},
                           {", ", "UserId", UserId, "U", Quoted}}));
}

// One call describes one part of a discharge: HospitalBillPart labels the row, yet both the
// hospital bill and the medical fee are sent whichever part it is.
void clsInsertProcedures::Discharges_Summary(const QString& AdmissionNumber, const QString& HospitalNumber,
                                             const QString& PatientName, const QString& AccountNumber,
                                             const QString& Company, const QString& ReferenceNumber,
                                             const QString& Description, lang::Currency HospitalBill,
                                             lang::Currency MedicalFee, const QString& Remarks,
                                             const QString& AdmissionDate, const QString& AdmissionTime,
                                             const QString& DischargeDate, const QString& DischargeTime,
                                             bool HospitalBillPart, const QString& UserId)
{
    // The "A/B" format turns the flag into a letter, so true is sent as 'A' and false as 'B'. An
    // empty format, as on the four admission and discharge dates and times, leaves the text
    // untouched. The two amounts go bare in the M format, unlike the N format in the out-patient
    // summary above.
    RunAction(BuildFields(QStringLiteral("Billing..sp_Tolv_Insert_Discharges_Summary "),
                          {{"", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                           {", ", "HospitalNumber", HospitalNumber, "U", Quoted},
                           {", ", "PatientName", PatientName, "U", Quoted},
                           {", ", "AccountNumber", AccountNumber, "U", Quoted},
                           {", ", "Company", Company, "U", Quoted},
                           {", ", "ReferenceNumber", ReferenceNumber, "U", Quoted},
                           {", ", "Description", Description, "U", Quoted},
                           {", ", "HospitalBill", HospitalBill, "M", Bare},
                           {", ", "MedicalFee", MedicalFee, "M", Bare},
                           {", ", "Remarks", Remarks, "U", Quoted},
                           {", ", "AdmissionDate", AdmissionDate, "", Quoted},
                           {" ,", "AdmissionTime", AdmissionTime, "", Quoted},
                           {", ", "DischargeDate", DischargeDate, "", Quoted},
                           {", ", "DischargeTime", DischargeTime, "", Quoted},
                           {", ", "HospitalBillPart", HospitalBillPart, "A/B", Quoted},
                           {", ", "UserId", UserId, "U", Quoted}}));
}

void clsInsertProcedures::Endorsement(const QString& InvoiceNumber, const QString& PatientName,
                                      const QString& AdmissionNumber, const QString& AccountNumber,
                                      lang::Currency Amount, const QString& UserId, const QString& DateRange)
{
    // Today is the one value that is not a parameter. It is read while the statement is being
    // built, so calls made on either side of midnight carry different dates. DateRange is free
    // text and gets no format, because a range is not a single date that D could format.
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Insert_Endorsement '{InvoiceNumber:U}','{PatientName:U}',  "
                                   "'{AdmissionNumber:U}','{AccountNumber:U}',  {Amount:M}, '{UserId:U}','{Today:D}', "
                                   "'{DateRange}'"),
                    {{"InvoiceNumber", InvoiceNumber},
                     {"PatientName", PatientName},
                     {"AdmissionNumber", AdmissionNumber},
                     {"AccountNumber", AccountNumber},
                     {"Amount", Amount},
                     {"UserId", UserId},
                     {"Today", lang::Date()},
                     {"DateRange", DateRange}}));
}

// Writes the log row with a plain insert and no procedure, so the table and column names are fixed
// in this text and must follow any change to that table.
void clsInsertProcedures::Automatic_Outpatient_Receivable_Posting_Log(const QVariant& LogDate)
{
    // The QVariant lets callers pass either a date or a text; the D format brings it to the form
    // the log uses.
    RunAction(Build(QStringLiteral("insert into billing..tbtolvautoreceivablelog(lastlog) values ('{LogDate:D}')"),
                    {{"LogDate", LogDate}}));
}

bool clsInsertProcedures::EstablishedConnection(const QString&, const QString&)
{
    return false;
}

// Quantity and amount go bare, each with its own number format: N for the quantity and M for the
// amount. The transaction date is the caller's, so a detail can be dated other than today.
void clsInsertProcedures::Receivable_Detail(const QString& AdmissionNumber, const QString& Description,
                                            const QString& AccountNumber, double Quantity, lang::Currency Amount,
                                            const QString& TransactionDate, const QString& HospitalNumber,
                                            const QString& ReferenceNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Insert_Receivable_Detail '{AdmissionNumber:U}', "
                                   "'{Description:U}', '{AccountNumber:U}', {Quantity:N}, {Amount:M}, "
                                   "'{TransactionDate:D}', '{HospitalNumber:U}', '{ReferenceNumber:U}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"Description", Description},
                     {"AccountNumber", AccountNumber},
                     {"Quantity", Quantity},
                     {"Amount", Amount},
                     {"TransactionDate", TransactionDate},
                     {"HospitalNumber", HospitalNumber},
                     {"ReferenceNumber", ReferenceNumber}}));
}

void clsInsertProcedures::Patient_Transaction(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                              const QString& RevenueCode, const QString& ItemCode, double Quantity,
                                              lang::Currency Amount, const QString& AccountingSide,
                                              const QString& RoomId, const QString& UserId)
{
    // The two procedures take different argument lists, which is why the whole pattern is chosen
    // and not just the name. The out-patient one gets eight arguments, with a bare amount and with
    // the accounting side and the user as given. The in-patient one gets nine, adding the room,
    // quoting the amount and upper-trimming side and user. kInpatientCharge begins with a blank,
    // so it can be joined directly to a procedure name.
    const QString pattern =
        isOutPatientStay(AdmissionNumber)
            ? QStringLiteral("Billing..sp_Billing_Post_Outpatient_Charges '{AdmissionNumber:U}', "
                             "'{ReferenceNumber:U}','{RevenueCode:U}', '{ItemCode:U}', {Quantity:N}, {Amount:N}, "
                             "'{AccountingSide}', '{UserId}'")
            : QStringLiteral("Billing..sp_Billing_Post_Charges") + kInpatientCharge;
    // The room is passed for both kinds of stay, and charge leaves it unused when the out-patient
    // pattern is chosen. No date is passed, since neither pattern has a place for one.
    RunAction(charge(pattern, AdmissionNumber, ReferenceNumber, RevenueCode, ItemCode, Quantity, Amount, AccountingSide,
                     RoomId, UserId));
}

// The dated twin of Patient_Transaction, with the same choice by stay number but its own pair of
// procedures. A change to the charge arguments usually concerns both members.
void clsInsertProcedures::Patient_Transaction_Specific_Date(const QString& AdmissionNumber,
                                                            const QString& ReferenceNumber, const QString& RevenueCode,
                                                            const QString& ItemCode, double Quantity,
                                                            lang::Currency Amount, const QString& AccountingSide,
                                                            const QString& RoomId, const QString& UserId,
                                                            const QString& TransactionDate)
{
    // The date comes last in both patterns: as ninth argument for an out-patient and as tenth for
    // an in-patient, where it is appended to the shared nine. Here the out-patient side and user
    // are upper-trimmed too, unlike in the undated out-patient pattern.
    const QString pattern =
        isOutPatientStay(AdmissionNumber)
            ? QStringLiteral("Billing..sp_Billing_Post_Outpatient_Charges_Specific_Date '{AdmissionNumber:U}', "
                             "'{ReferenceNumber:U}','{RevenueCode:U}', '{ItemCode:U}', {Quantity:N}, {Amount:N}, "
                             "'{AccountingSide:U}', '{UserId:U}', '{TransactionDate:D}'")
            : QStringLiteral("Billing..sp_Billing_Post_Charges_Specific_Date") + kInpatientCharge +
                  QStringLiteral(", '{TransactionDate:D}'");
    // TransactionDate must be passed explicitly; because charge has an empty default for it,
    // leaving it out would still compile and send the date placeholder an empty value.
    RunAction(charge(pattern, AdmissionNumber, ReferenceNumber, RevenueCode, ItemCode, Quantity, Amount, AccountingSide,
                     RoomId, UserId, TransactionDate));
}

// There is no choice by stay number here: every stay goes to the same procedure in the in-patient
// form, room included. It posts nothing through the other charge procedures, so it does not stand
// in for Patient_Transaction.
void clsInsertProcedures::Patient_Transaction_To_Stockcard(const QString& AdmissionNumber,
                                                           const QString& ReferenceNumber, const QString& RevenueCode,
                                                           const QString& ItemCode, double Quantity,
                                                           lang::Currency Amount, const QString& AccountingSide,
                                                           const QString& RoomId, const QString& UserId)
{
    // Reusing kInpatientCharge ties this procedure to the same nine arguments as the in-patient
    // postings. Adding or moving one there changes all three statements at once.
    RunAction(charge(QStringLiteral("Billing..sp_Billing_Post_Charges_To_Stockcard") + kInpatientCharge,
                     AdmissionNumber, ReferenceNumber, RevenueCode, ItemCode, Quantity, Amount, AccountingSide, RoomId,
                     UserId));
}

void clsInsertProcedures::Receivable_Summary(const QString&, const QString&, const QString&, const QString&,
                                             const QString&, const QString&, const QString&, const QString&)
{
}

// Sends the charge only. The run is logged by Room_Charging_Log, which the caller has to call
// separately.
void clsInsertProcedures::Room_And_Board(const QString& AdmissionNumber, const QString& UserId, lang::Currency Amount,
                                         const QString& RoomId, const QString& Rundate)
{
    // Only the room is upper-trimmed and only the run date is re-formatted. The amount goes bare
    // in the N format, unlike the quoted amount of the in-patient charges.
    RunAction(Build(QStringLiteral("Billing..sp_Billing_Post_Room_And_Board_Auto '{AdmissionNumber}', '{UserId}', "
                                   "{Amount:N}, '{RoomId:U}', '{Rundate:D}'"),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"UserId", UserId},
                     {"Amount", Amount},
                     {"RoomId", RoomId},
                     {"Rundate", Rundate}}));
}

// A direct insert like the out-patient posting log, but into a table of its own, so the two
// automatic runs keep separate records.
void clsInsertProcedures::Room_Charging_Log(const QString& LogDate)
{
    // The T format only trims, where the other log uses D. The caller's date text is therefore
    // stored as the server reads it, and the caller decides whether it includes a time.
    RunAction(Build(QStringLiteral("insert into billing..tbbillautoroomlog(lastlog) values ('{LogDate:T}')"),
                    {{"LogDate", LogDate}}));
}

// Despite the insert role of the class, the procedure behind this member is named as an update.
// The totals come ready-made from the caller; nothing is added up or checked against the balance
// here.
void clsInsertProcedures::Inpatient_Total_Bill_To_Table(
    const QString& AdmissionNumber, const QString& PatientName, const QString& Room, const QString& AttendingDoctor,
    lang::Currency Creditline, lang::Currency balance, const QString& AccountNumber, lang::Currency TotalDeposit,
    lang::Currency TotalPayment, const QString& Station, lang::Currency CreditMemoAndDeposit, const QString& Remarks,
    const QString& AdmDate, const QString& HospitalNumber, const QString& UserId)
{
    // The money values are sent in two forms: Creditline and CreditMemoAndDeposit quoted in the M
    // format, and balance, TotalDeposit and TotalPayment bare in the N format. Keep each field's
    // format and quoting together when moving a line, and remember that moving it also moves the
    // argument. The doctor's name keeps the case it was given in, while the patient's is
    // upper-trimmed.
    RunAction(BuildFields(QStringLiteral("Billing..sp_Billing_Update_Inpatient_Total_Bill "),
                          {{"", "AdmissionNumber", AdmissionNumber, "U", Quoted},
                           {", ", "PatientName", PatientName, "U", Quoted},
                           {", ", "Room", Room, "U", Quoted},
                           {", ", "AttendingDoctor", AttendingDoctor, "", Quoted},
                           {", ", "Creditline", Creditline, "M", Quoted},
                           {",  ", "balance", balance, "N", Bare},
                           {", ", "AccountNumber", AccountNumber, "U", Quoted},
                           {",  ", "TotalDeposit", TotalDeposit, "N", Bare},
                           {", ", "TotalPayment", TotalPayment, "N", Bare},
                           {", ", "Station", Station, "U", Quoted},
                           {", ", "CreditMemoAndDeposit", CreditMemoAndDeposit, "M", Quoted},
                           {", ", "Remarks", Remarks, "U", Quoted},
                           {", ", "AdmDate", AdmDate, "D", Quoted},
                           {", ", "HospitalNumber", HospitalNumber, "U", Quoted},
                           {", ", "UserId", UserId, "U", Quoted}}));
}

// Shares its value list with Late_Transactions_At_Receivable_Details. The discharge date is passed
// on to the procedure, and no comparison of dates is made here.
void clsInsertProcedures::Within_Confinement_Transactions_At_Receivable_Details(const QString& AdmissionNumber,
                                                                                const QString& AccountNumber,
                                                                                const QString& HospitalNumber,
                                                                                const QString& DischargeDate,
                                                                                const QString& TableType)
{
    // TableType is trimmed here, so " a " is sent as 'a'.
    RunAction(receivableTransactions(
        QStringLiteral("Billing..sp_Tolv_Save_Within_Confinement_Transactions_At_Receivable_Details "
                       "'{AdmissionNumber:U}', '{AccountNumber:U}', '{HospitalNumber:U}', '{DischargeDate:D}', "
                       "'{TableType:T}'"),
        AdmissionNumber, AccountNumber, HospitalNumber, DischargeDate, TableType));
}

// Takes the same five arguments in the same order as the within-confinement member, so which
// procedure runs depends only on which member the caller picks.
void clsInsertProcedures::Late_Transactions_At_Receivable_Details(const QString& AdmissionNumber,
                                                                  const QString& AccountNumber,
                                                                  const QString& HospitalNumber,
                                                                  const QString& DischargeDate,
                                                                  const QString& TableType)
{
    // TableType has no format in this pattern, so " a " keeps its blanks and is sent as ' a '.
    // Callers that use both members should pass it already trimmed if the two are to agree.
    RunAction(receivableTransactions(
        QStringLiteral("Billing..sp_Tolv_Save_Late_Transactions_At_Receivable_Details '{AdmissionNumber:U}', "
                       "'{AccountNumber:U}', '{HospitalNumber:U}', '{DischargeDate:D}', '{TableType}'"),
        AdmissionNumber, AccountNumber, HospitalNumber, DischargeDate, TableType));
}
