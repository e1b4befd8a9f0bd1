/*
 * Runs read queries, stored procedures and some direct selects, over the billing, patient, build
 * and password databases. A typical member names a pattern with placeholders, Build fills it from
 * named values, and OpenSearch opens it on the one shared search result set, which is handed back
 * by reference. A second group reads one column of the first row through FirstRowField and returns
 * a text or a number instead. Because the set is shared, a caller reads what it needs and closes
 * the set before the next search. The look-up of a merged out-patient visit runs before the main
 * search, since it closes the set.
 */
#include "dataclasses/clsSearchProcedures.h"

#include "core/ModCompany.h"
#include "core/ModFunctionsBasic.h"
#include "core/ModTOLV.h"
#include "dataclasses/DataClass.h"
#include "dataclasses/Instances.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

using dataclasses::Build;
using dataclasses::OpenSearch;
using dataclasses::Value;
using RS = clsSearchProcedures::RS;

namespace {

// The returned reference is the shared set and not a copy, so the next search replaces the rows a
// caller still holds. Statements without placeholders use the empty default list.
RS& search(const QString& pattern, std::initializer_list<Value> values = {})
{
    return OpenSearch(Build(pattern, values));
}

// Used where a type code has no statement. Nothing is opened or closed, so the set keeps the state
// its last user left it in, and a caller with a variable type code has to test IsOpen before
// reading.
RS& untouched()
{
    return shared::SearchRecordset();
}

// The out-patient visit merged into an admission, or an empty text.
QString mergedVisit(const QString& stayNumber)
{
    // The look-up closes the shared search set on its way, so call it before opening the rows to
    // be returned, never while rows of an earlier search are still being read.
    return dataclasses::SearchProcedures().Matching_OPDNumber_In_Inpatient_Table(stayNumber);
}

// A field's text, upper-trimmed; an empty text for no row or NULL.
QString upperText(const std::optional<db::Field>& field)
{
    return field ? ModCompany::UpperTrim(field->Text()) : QString();
}

// A stay's date as month first and a 24-hour clock; an empty text for no row or NULL.
QString dateTimeText(const std::optional<db::Field>& field)
{
    // The missing-row test must come first, since an empty optional may not be dereferenced. In
    // the format below, mm is the month before the slash and the minutes after hh: 5 March 2020 at
    // 2:07 in the afternoon becomes 03/05/2020 14:07:00.
    if (!field || field->IsNull())
        return QString();
    return lang::Format(field->Value(), QStringLiteral("mm/dd/yyyy hh:mm:ss"));
}

// An amount read through the two-decimal form of the program.
lang::Currency amountValue(const std::optional<db::Field>& field)
{
    // No row counts as zero. A NULL column has no test of its own here and passes through
    // FormatAmount as the field's text, unlike in Receivable_Total, which tests for it.
    if (!field)
        return lang::Currency();
    return lang::ValCurrency(ModTOLV::FormatAmount(field->Text(), 1));
}

// Ends in a blank and without a where or order by, so Doctors and Doctor can append their own
// clauses. In T-SQL a NULL in a + chain makes the whole text NULL, hence an isnull around each
// part: last name X, first name Y and no middle name give 'X, Y ' with a closing blank.
const QString kDoctorList = QStringLiteral(
    "select '' as dumm, isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as "
    "doctorname, doctorid from build_file..tbcodoctor tbcodoctor ");

// A whole statement that ends inside its where clause, so a further And condition can be appended.
// The stored id is trimmed and upper-cased on the server to meet the value in the same form. The
// middle name is cut to its first letter, and a NULL one becomes an empty text.
const QString kPasswordSelect = QStringLiteral(
    "select employeeid, ltrim(rtrim(isnull(lastname,''))) + ', ' + ltrim(rtrim(isnull(firstname,''))) + ' ' + "
    "ltrim(rtrim(isnull(middlename,''))) as patientname, ltrim(rtrim(isnull(lastname,''))) as lastname, "
    "ltrim(rtrim(isnull(firstname,''))) as firstname, ltrim(rtrim(left(isnull(middlename,''),1))) as middlename "
    "from password..tbpasswordmain where upper(ltrim(rtrim(employeeid))) = '{UserId:U}'");
// Begins with a blank and And, so it can only follow an existing where condition. The brackets
// around the two departments are needed: And binds tighter than or, and without them every row of
// department 00 would match whatever the id and password.
const QString kPasswordCheck = QStringLiteral(
    " And upper(ltriM(rtrim(Password))) = '{Password:U}' and (departmentid = '2' or departmentid = '00') ");

} // namespace

clsSearchProcedures::clsSearchProcedures()
{
    shared::SearchRecordset().SetCursorLocation(db::CursorLocation::Client);
}

// ---- Letters, notices, securities and vouchers ----

RS& clsSearchProcedures::Auction_Letter(const QString& AdmissionNumber)
{
    // This is the shape of the single-statement searches below. The name in braces is the key of
    // the value list, so both are renamed together; the letter after the colon tells Build how to
    // write the value. T-SQL matches unnamed procedure arguments by position, so their order in
    // the pattern must stay that of the procedure's parameters.
    return search(QStringLiteral("Billing..sp_tolv_search_auction_letter '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Third_Notice(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_ProNote_Third_Notice '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Second_Notice(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_tolv_search_pronote_second_notice '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Barangay_Captain(const QString& HospitalNumber)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Barangay_Captain '{HospitalNumber:U}'"),
                  {{"HospitalNumber", HospitalNumber}});
}

RS& clsSearchProcedures::Endorsement_Numbers(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Patient_Endorsement '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Hospital_Officials()
{
    return search(QStringLiteral("Billing..sp_Billing_Search_Hospital_Officials"));
}

RS& clsSearchProcedures::Chattel(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Chattel '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Mortgage(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Mortgage '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Promissory_Note(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_tolv_search_promissory_note '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Refund_Vouchers_All(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_billing_search_refund_voucher_all '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::First_Notice(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_tolv_search_pronote_first_notice '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Demand_Letter(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_tolv_search_demand_letter '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Absconded_Letter(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_tolv_search_Absconded_letter '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Refund_Voucher(const QString& RefundVoucherNumber)
{
    return search(QStringLiteral("Billing..sp_billing_search_refund_voucher '{RefundVoucherNumber:U}'"),
                  {{"RefundVoucherNumber", RefundVoucherNumber}});
}

RS& clsSearchProcedures::Endorsement(const QString& ReferenceNumber, const QString& AccountNumber,
                                     const QString& StartDate, const QString& EndingDate, const QString& TableType)
{
    return search(QStringLiteral("Billing..sp_tolv_search_endorsement '{ReferenceNumber:U}', '{AccountNumber:U}', "
                                 "'{StartDate:D}', '{EndingDate:D}', '{TableType}'"),
                  {{"ReferenceNumber", ReferenceNumber},
                   {"AccountNumber", AccountNumber},
                   {"StartDate", StartDate},
                   {"EndingDate", EndingDate},
                   {"TableType", TableType}});
}

// ---- Counters and the server's date ----

RS& clsSearchProcedures::Admission_Last_Number()
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Admission_Last_Number"));
}

RS& clsSearchProcedures::Charge_Slip_Last_Number()
{
    return search(QStringLiteral("Billing..sp_Billing_Get_LastChargeSlipNumber"));
}

RS& clsSearchProcedures::Company_Last_Number()
{
    // Two dots leave out the schema, so the server uses the default one in the named database;
    // this counter is asked of Build_File, its neighbours of Billing.
    return search(QStringLiteral("Build_File..sp_Bui_Find_Company_Last_Number "));
}

RS& clsSearchProcedures::Last_Refund_Voucher_Number()
{
    return search(QStringLiteral("select * from Billing..tbbillrefundvouchernumber"));
}

RS& clsSearchProcedures::Server_Date()
{
    // Takes the time from the database server's clock, not the workstation's; the alias serverdate
    // is the column name to read.
    return search(QStringLiteral("select getdate() as serverdate"));
}

// Returns a number and gives the caller no result set to read or close. A stored counter of 125 is
// read as 125.00 and returned as 125; an empty table gives 0, because amountValue turns a missing
// row into a zero amount.
double clsSearchProcedures::Last_Endorsement_Number()
{
    // The counter is read as the program reads amounts, two decimals and all.
    return amountValue(dataclasses::FirstRowField(
                           Build(QStringLiteral("select lastinvoicenum from billing..tbtolvlastendorsementnumber")),
                           QStringLiteral("lastinvoicenum")))
        .ToDouble();
}

// ---- Commission ----

RS& clsSearchProcedures::Commission_Covered_By_Date_Range(const QString& StartDate, const QString& EndingDate,
                                                          int SearchType)
{
    return search(QStringLiteral("Billing..sp_Tolv_Commission_Covered_By_Date_Range '{StartDate:D}', "
                                 "'{EndingDate:D}', {SearchType:I}"),
                  {{"StartDate", StartDate}, {"EndingDate", EndingDate}, {"SearchType", SearchType}});
}

RS& clsSearchProcedures::Commission_Last_Number()
{
    return search(QStringLiteral("Billing..sp_tolv_search_lastcommissionnum"));
}

RS& clsSearchProcedures::Commission(const QString& CommissionNumber)
{
    return search(QStringLiteral("Billing..sp_tolv_search_commission_information '{CommissionNumber}'"),
                  {{"CommissionNumber", CommissionNumber}});
}

// ---- Transactions and charges ----

RS& clsSearchProcedures::Transactions_For_SOA(const QString& AdmissionNumber, const QString& RevenueID, int SortType)
{
    // Ends in a comma: the last argument is appended below and combines sort type and stay kind.
    // Type 1 sends 1 for an admission and 2 for an out-patient, type 5 sends 3 and 4.
    const QString leastPriority = QStringLiteral(
        "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_With_Room_And_Doctor_As_Least_Priority "
        "'{AdmissionNumber:U}',");
    const bool outPatient = ModFunctionsBasic::IsOutPatientNumber(ModCompany::UpperTrim(AdmissionNumber));
    if (SortType == 1 || SortType == 5) {
        if (outPatient)
            return search(leastPriority + (SortType == 1 ? "2" : "4"), {{"AdmissionNumber", AdmissionNumber}});
        const QString matching = mergedVisit(AdmissionNumber);
        // With a merged visit one procedure takes both numbers, and types 1 and 5 then run the
        // same statement; the sort type no longer counts.
        if (!ModCompany::IsBlank(matching))
            return search(QStringLiteral("Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Detailed_"
                                         "Consolidated '{AdmissionNumber}','{Matching}'"),
                          {{"AdmissionNumber", AdmissionNumber}, {"Matching", matching}});
        return search(leastPriority + (SortType == 1 ? "1" : "3"), {{"AdmissionNumber", AdmissionNumber}});
    }
    // The only sort type that uses RevenueID. The selector is 2 for an out-patient and 1
    // otherwise, with no look-up of a merged visit as in Transactions_Specific_Department.
    if (SortType == 4)
        return search(QStringLiteral("Billing..sp_Search_For_Patient_Transactions_Specific_Department "
                                     "'{AdmissionNumber:U}','{RevenueID:U}',") +
                          (outPatient ? "2" : "1"),
                      {{"AdmissionNumber", AdmissionNumber}, {"RevenueID", RevenueID}});
    return untouched();
}

RS& clsSearchProcedures::Doctor_Transactions(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Doctor_Transactions '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

namespace {

// The charge lists by search type: -1 and 0 (and for the revenue centre 1 to 4 and 100) name a procedure;
// any other type opens nothing.
RS& chargeList(const QString& procedure, int SearchType, const QString& AdmissionNumber, const char* secondName,
               const QString& second, const QString& secondMark)
{
    if (SearchType != -1 && SearchType != 0)
        return untouched();
    // The pattern is built in two steps: arg fills %1 to %4 and leaves the braces alone, then
    // Build puts in the values. For type 0 the encoder list becomes
    // Billing..sp_Tolv_List_All_Charges_Under_Encoder_All '{AdmissionNumber:U}', '{Encoder}'.
    // secondName serves both as placeholder and as key of the value, so the two cannot drift
    // apart.
    return search(QStringLiteral("Billing..%1%2 '{AdmissionNumber:U}', '{%3%4}'")
                      .arg(procedure, SearchType == 0 ? QStringLiteral("_All") : QString(), QLatin1String(secondName),
                           secondMark),
                  {{"AdmissionNumber", AdmissionNumber}, {secondName, second}});
}

} // namespace

RS& clsSearchProcedures::Charges_Under_Encoder(const QString& AdmissionNumber, const QString& Encoder, int SearchType)
{
    return chargeList(QStringLiteral("sp_Tolv_List_All_Charges_Under_Encoder"), SearchType, AdmissionNumber, "Encoder",
                      Encoder, QString());
}

RS& clsSearchProcedures::Charges_Under_Reference_Number(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                                        int SearchType)
{
    return chargeList(QStringLiteral("sp_Tolv_List_All_Charges_Under_Reference_Number"), SearchType, AdmissionNumber,
                      "ReferenceNumber", ReferenceNumber, QString());
}

RS& clsSearchProcedures::Charges_Under_Transaction_Date(const QString& AdmissionNumber, const QString& TransactionDate,
                                                        int SearchType)
{
    // The mark makes the second placeholder '{TransactionDate:D}', a formatted date; the encoder
    // and reference number lists pass an empty mark and send their text as given.
    return chargeList(QStringLiteral("sp_Tolv_List_All_Charges_Under_Transaction_Date"), SearchType, AdmissionNumber,
                      "TransactionDate", TransactionDate, QStringLiteral(":D"));
}

RS& clsSearchProcedures::Charges_Under_Revenue_Center(const QString& AdmissionNumber, const QString& RevenueID,
                                                      int SearchType)
{
    // One list serves the two statements below. It is a named local so that its elements live
    // until the function returns; type -1 takes the stay number alone and leaves the RevenueID
    // entry unused.
    const std::initializer_list<Value> values = {{"AdmissionNumber", AdmissionNumber}, {"RevenueID", RevenueID}};
    QString procedure;
    switch (SearchType) {
    case -1:
        return search(QStringLiteral("Billing..sp_Tolv_List_All_Charges_Revenue_Center '{AdmissionNumber:U}'"), values);
    case 0:
        procedure = QStringLiteral("_All");
        break;
    case 1:
        procedure = QStringLiteral("_Charges");
        break;
    case 2:
        procedure = QStringLiteral("_Credit");
        break;
    case 3:
        procedure = QStringLiteral("_Medicare");
        break;
    case 4:
        procedure = QStringLiteral("_ProfFee");
        break;
    // Leaves the suffix empty, so type 100 runs the plain procedure, where type 2 runs the one
    // ending in _Credit.
    case 100:
        break;
    default:
        return untouched();
    }
    return search(QStringLiteral("Billing..sp_Tolv_List_All_Charges_Under_Revenue_Center%1 '{AdmissionNumber:U}', "
                                 "'{RevenueID:U}'")
                      .arg(procedure),
                  values);
}

RS& clsSearchProcedures::Transactions_Minimum_Data(const QString& AdmissionNumber)
{
    // The stay number has no mark here, and the out-patient test below gets it untouched as well,
    // so blanks and letter case are the caller's to settle. The text ends in a comma for the
    // selector, 2 or 1.
    const QString plain = QStringLiteral("Billing..sp_transactions_with_doctor_related_entries '{AdmissionNumber}',");
    if (ModFunctionsBasic::IsOutPatientNumber(AdmissionNumber))
        return search(plain + "2", {{"AdmissionNumber", AdmissionNumber}});
    // Looked up only for an admission. A match sends both numbers to the consolidated procedure,
    // which takes no selector; no match falls through to the plain one with 1.
    const QString matching = mergedVisit(AdmissionNumber);
    if (!ModCompany::IsBlank(matching))
        return search(QStringLiteral("Billing..sp_Transactions_With_Doctor_Related_Entries_Consolidated "
                                     "'{AdmissionNumber:U}', '{Matching:U}'"),
                      {{"AdmissionNumber", AdmissionNumber}, {"Matching", matching}});
    return search(plain + "1", {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Transactions_Specific_Department(const QString& AdmissionNumber, const QString& RevenueID)
{
    QString selector = QStringLiteral("2");
    // Three cases, one digit: 2 for an out-patient, 1 for an admission without a merged visit, 3
    // for one with it. Only the digit is sent, not the visit's number. The look-up is finished
    // before search opens the set, because it closes that set.
    if (!ModFunctionsBasic::IsOutPatientNumber(AdmissionNumber))
        selector = ModCompany::IsBlank(mergedVisit(AdmissionNumber)) ? QStringLiteral("1") : QStringLiteral("3");
    return search(QStringLiteral("Billing..sp_Search_For_Patient_Transactions_Specific_Department "
                                 "'{AdmissionNumber:U}','{RevenueID:U}',") +
                      selector,
                  {{"AdmissionNumber", AdmissionNumber}, {"RevenueID", RevenueID}});
}

RS& clsSearchProcedures::Transaction_Given_Reference_Number(const QString& ReferenceNumber)
{
    return search(QStringLiteral("Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Specific_RefNum "
                                 "'{ReferenceNumber:U}'"),
                  {{"ReferenceNumber", ReferenceNumber}});
}

RS& clsSearchProcedures::Duplicate_Department_Posting(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                                      const QString& RevenueID)
{
    // The procedure's name is spelt as the database has it.
    return search(
        QStringLiteral("Billing..sp_Search_For_Duplicate_Deparment_Posting_In_Billing_Tables "
                       "'{AdmissionNumber:U}','{ReferenceNumber:U}','{RevenueID:U}',") +
            (ModFunctionsBasic::IsOutPatientNumber(ModCompany::UpperTrim(AdmissionNumber)) ? "2" : "1"),
        {{"AdmissionNumber", AdmissionNumber}, {"ReferenceNumber", ReferenceNumber}, {"RevenueID", RevenueID}});
}

RS& clsSearchProcedures::Transactions_Order_By_Department(const QString& AdmissionNumber)
{
    // The brackets around the choice are needed, as + binds tighter than ?: and would otherwise
    // draw the whole pattern into the condition. The number is upper-trimmed just for the test;
    // the placeholder has its own mark.
    return search(QStringLiteral("Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Order_By_Department "
                                 "'{AdmissionNumber:U}',") +
                      (ModFunctionsBasic::IsOutPatientNumber(ModCompany::UpperTrim(AdmissionNumber)) ? "2" : "1"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Transactions_Varying_Sort(const QString& AdmissionNumber, int SortingType)
{
    // No out-patient test comes first, so the look-up runs for every number passed; one without a
    // match takes the second statement. The sorting type goes into both statements.
    const QString matching = mergedVisit(AdmissionNumber);
    if (!ModCompany::IsBlank(matching))
        return search(QStringLiteral("Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Varying_Sort_"
                                     "Consolidated '{AdmissionNumber:U}', '{Matching:U}',{SortingType:I}"),
                      {{"AdmissionNumber", AdmissionNumber}, {"Matching", matching}, {"SortingType", SortingType}});
    return search(QStringLiteral("Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables "
                                 "'{AdmissionNumber:U}',{SortingType:I}"),
                  {{"AdmissionNumber", AdmissionNumber}, {"SortingType", SortingType}});
}

QString clsSearchProcedures::Matching_IDNumber_In_Inpatient_Table(const QString& OPDNumber)
{
    // Goes from the visit to the admission, the reverse of the look-up below. One field of the
    // first row is read, so further matches are ignored, and an empty text stands for no match as
    // well as for a NULL IDNUM.
    return upperText(dataclasses::FirstRowField(
        Build(QStringLiteral("Billing..sp_Billing_Search_Matching_IDNumber_At_TbPatient '{OPDNumber:U}'"),
              {{"OPDNumber", OPDNumber}}),
        QStringLiteral("IDNUM")));
}

QString clsSearchProcedures::Matching_OPDNumber_In_Inpatient_Table(const QString& IDNumber)
{
    // The set is closed before its cursor location is changed, the order ADO asks for, where an
    // open recordset does not take a new location. Rows of an earlier search are lost at this
    // point, which is why Transactions_For_SOA and the others call this before they open their
    // own.
    shared::SharedRecordset& set = shared::SearchRecordset();
    if (set.IsOpen())
        set.Close();
    set.SetCursorLocation(db::CursorLocation::Client);
    return upperText(dataclasses::FirstRowField(
        Build(QStringLiteral("Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '{IDNumber:U}'"),
              {{"IDNumber", IDNumber}}),
        QStringLiteral("OPDIdnum")));
}

// ---- Receivables and admissions ----

lang::Currency clsSearchProcedures::Medicare_UnderPayment_Total(const QString& AdmissionNumber,
                                                                const QString& SearchType)
{
    return amountValue(dataclasses::FirstRowField(
        Build(QStringLiteral("Billing..sp_tolv_compute_medicare_underpayment '{AdmissionNumber:U}', '{SearchType}'"),
              {{"AdmissionNumber", AdmissionNumber}, {"SearchType", SearchType}}),
        QStringLiteral("medicareunderpayment")));
}

RS& clsSearchProcedures::Other_Receivable_Accounts(const QString& AdmissionNumber, const QString& CurrentAccount)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Other_Receivable_Accounts '{AdmissionNumber:U}', "
                                 "'{CurrentAccount:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}, {"CurrentAccount", CurrentAccount}});
}

lang::Currency clsSearchProcedures::Receivable_Total(const QString& AdmissionNumber)
{
    const std::optional<db::Field> total = dataclasses::FirstRowField(
        Build(QStringLiteral("Billing..sp_Tolv_Search_Admission_Receivable_Total '{AdmissionNumber:U}'"),
              {{"AdmissionNumber", AdmissionNumber}}),
        QStringLiteral("receivabletotal"));
    // A NULL total is 0, as the PhilHealth underpayment total reads it.
    if (!total || total->IsNull())
        return lang::Currency();
    // The format is applied to the raw value. Each # shows a digit only where there is one, and
    // the zeros are always written: 1234.5 becomes 1234.50 and 0.5 becomes 0.50, with no thousands
    // separator in the text that ValCurrency reads.
    return lang::ValCurrency(lang::Format(total->Value(), QStringLiteral("##########0.00")));
}

RS& clsSearchProcedures::Receivables_Specific_Account_Number(const QString& AccountNumber, const QVariant& StartDate,
                                                             const QVariant& EndingDate, const QString& TableType)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Receivables_Specific_Company '{AccountNumber:U}', "
                                 "'{StartDate:D}', '{EndingDate:D}', '{TableType}'"),
                  {{"AccountNumber", AccountNumber},
                   {"StartDate", StartDate},
                   {"EndingDate", EndingDate},
                   {"TableType", TableType}});
}

RS& clsSearchProcedures::Admission_Receivable(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                              const QString& SearchCriterion3, const QString& SearchType)
{
    // clsRetrieveCountProcedures::Receivable counts through this same procedure, with the hospital
    // number first, the stay number second and search type 99, so a change to the procedure's
    // arguments touches both classes.
    return search(QStringLiteral("Billing..sp_Tolv_Search_Admission_Receivables '{SearchCriterion1:U}', "
                                 "'{SearchCriterion2:U}','{SearchCriterion3:U}', '{SearchType}'"),
                  {{"SearchCriterion1", SearchCriterion1},
                   {"SearchCriterion2", SearchCriterion2},
                   {"SearchCriterion3", SearchCriterion3},
                   {"SearchType", SearchType}});
}

RS& clsSearchProcedures::Receivable_Summary(const QString& AdmissionNumber, const QString& HospitalNumber,
                                            const QString& AccountNumber, const QString& TableType)
{
    // TableType has the T mark here, U in Receivable_Details and none in
    // Receivables_Specific_Account_Number; the mark belongs to the statement and is not to be
    // copied from a neighbour.
    return search(QStringLiteral("Billing..sp_Tolv_Search_tbTolvReceivable '{AdmissionNumber:U}', "
                                 "'{HospitalNumber:U}', '{AccountNumber:U}', '{TableType:T}'"),
                  {{"AdmissionNumber", AdmissionNumber},
                   {"HospitalNumber", HospitalNumber},
                   {"AccountNumber", AccountNumber},
                   {"TableType", TableType}});
}

RS& clsSearchProcedures::Receivable_Details(const QString& AdmissionNumber, const QString& AccountCode,
                                            const QString& TableType)
{
    return search(QStringLiteral("Billing..sp_Tolv_Search_Receivable_Details '{AdmissionNumber:U}', "
                                 "'{AccountCode:U}', '{TableType:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}, {"AccountCode", AccountCode}, {"TableType", TableType}});
}

RS& clsSearchProcedures::Inpatients_Account_Status()
{
    return search(QStringLiteral("Billing..sp_Billing_Show_Inpatient_Account_Status"));
}

RS& clsSearchProcedures::Billing_Admissions(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                            const QString& TableType)
{
    return search(
        QStringLiteral("Billing..sp_Billing_SearchAllAdmissions '{SearchCriterion1:U}', "
                       "'{SearchCriterion2:U}', '{TableType}'"),
        {{"SearchCriterion1", SearchCriterion1}, {"SearchCriterion2", SearchCriterion2}, {"TableType", TableType}});
}

RS& clsSearchProcedures::Receivable_Admissions(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                               const QString& TableType)
{
    return search(
        QStringLiteral("Billing..sp_Tolv_SearchAllAdmissions '{SearchCriterion1:U}', "
                       "'{SearchCriterion2:U}', '{TableType}'"),
        {{"SearchCriterion1", SearchCriterion1}, {"SearchCriterion2", SearchCriterion2}, {"TableType", TableType}});
}

RS& clsSearchProcedures::List_of_AR_Confinements(const QString& HospitalNumber)
{
    return search(QStringLiteral("Billing..sp_tolv_show_list_of_confinements '{HospitalNumber:U}'"),
                  {{"HospitalNumber", HospitalNumber}});
}

RS& clsSearchProcedures::List_of_Billing_Confinements(const QString& HospitalNumber)
{
    return search(QStringLiteral("Billing..sp_billing_show_list_of_confinements '{HospitalNumber:U}'"),
                  {{"HospitalNumber", HospitalNumber}});
}

QString clsSearchProcedures::Billing_Clerk(const QString& AdmissionNumber)
{
    // Looks in tbpatient alone, where Receivable_Date also looks in tboutpatient; a number held
    // just in tboutpatient therefore gives an empty text.
    return upperText(dataclasses::FirstRowField(
        Build(QStringLiteral("Select billingclerk from Patient_Data..tbpatient where idnum = '{AdmissionNumber:U}'"),
              {{"AdmissionNumber", AdmissionNumber}}),
        QStringLiteral("BillingClerk")));
}

RS& clsSearchProcedures::Pending_Request(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_billing_searchpendingrequests_screen_only '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

QString clsSearchProcedures::Receivable_Date(const QString& AdmissionNumber)
{
    // One value fills both halves of the union, so the stay is found whichever table holds it.
    // Only the first row is read, and union all without an order by promises no order, so the code
    // counts on a number being in one table, not both.
    return dateTimeText(dataclasses::FirstRowField(
        Build(QStringLiteral("select ardate from patient_data..tbpatient where idnum = '{AdmissionNumber:U}' union all "
                             "Select ardate from patient_data..tboutpatient where idnum = '{AdmissionNumber:U}'"),
              {{"AdmissionNumber", AdmissionNumber}}),
        QStringLiteral("ardate")));
}

QString clsSearchProcedures::Last_Updated_AR(const QString& AdmissionNumber)
{
    return dateTimeText(dataclasses::FirstRowField(
        Build(QStringLiteral("select lastupdatedar from patient_data..tbpatient where idnum = '{AdmissionNumber:U}' "
                             "union all Select lastupdatedar from patient_data..tboutpatient where idnum = "
                             "'{AdmissionNumber:U}'"),
              {{"AdmissionNumber", AdmissionNumber}}),
        QStringLiteral("LastUpdatedAR")));
}

RS& clsSearchProcedures::Bill_Footer(const QString& AdmissionNumber)
{
    return search(ModFunctionsBasic::IsOutPatientNumber(AdmissionNumber)
                      ? QStringLiteral("Billing..sp_billing_search_outpatient_bill_footer '{AdmissionNumber:U}'")
                      : QStringLiteral("Billing..sp_billing_search_inpatient_bill_footer '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

// ---- Discharges, rooms and daily logs ----

RS& clsSearchProcedures::Outpatient_Admitted_On(const QString& DischargeDate)
{
    // This date is a text without the D mark, so the caller writes it in the form the procedure
    // expects; the two searches below let Build format theirs.
    return search(QStringLiteral("Billing..sp_Tolv_Load_Outpatients_Specific_Date '{DischargeDate}'"),
                  {{"DischargeDate", DischargeDate}});
}

RS& clsSearchProcedures::Outpatients_Discharged_At_Date(const QVariant& DischargeDate)
{
    // Covers one whole day: the date is sent twice and the server adds ' 23:59:59' to the second,
    // so a date written as 03/05/2020 ends at 03/05/2020 23:59:59. Without it the range would stop
    // at midnight and miss the day's later discharges. Style 105 makes T-SQL read a text dcrdate
    // as day, month, year; it does nothing to a datetime column. roomid is an empty constant, so
    // that column can be read although no room is looked up.
    return search(QStringLiteral("Select hospnum, idnum, admdate, dcrdate, billingdate, '' as roomid, accountnum from "
                                 "Patient_Data..tboutpatient tbOutpatient where convert(datetime, dcrdate, 105) "
                                 "between '{DischargeDate:D}' and '{DischargeDate:D}' + ' 23:59:59'"),
                  {{"DischargeDate", DischargeDate}});
}

RS& clsSearchProcedures::Inpatients_Discharged_At_Date(const QVariant& DischargeDate)
{
    // The same one-day range as above, but the rows carry the stay number alone. A caller that
    // runs another search for each stay must collect the numbers first, as that search takes over
    // the shared set.
    return search(QStringLiteral("Select idnum from Patient_Data..tbpatient tbpatient where convert(datetime, dcrdate, "
                                 "105) between '{DischargeDate:D}' and '{DischargeDate:D}' + ' 23:59:59'"),
                  {{"DischargeDate", DischargeDate}});
}

RS& clsSearchProcedures::Automatic_Outpatient_Receivable_Log(const QVariant& LastLog)
{
    // An exact match, not a one-day range: a row is found when lastlog equals the date as the D
    // mark writes it. Room_And_Board_Logs compares its own log table in the same way.
    return search(QStringLiteral("select * from billing..tbtolvautoreceivablelog where lastlog = '{LastLog:D}'"),
                  {{"LastLog", LastLog}});
}

RS& clsSearchProcedures::Room_Transfer(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_billing_searchroomtransfer '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Discharge_Notice_Details(const QString& AdmissionNumber)
{
    return search(QStringLiteral("Billing..sp_billing_searchinpatientdischargenotice '{AdmissionNumber:U}'"),
                  {{"AdmissionNumber", AdmissionNumber}});
}

RS& clsSearchProcedures::Discharge_Notices()
{
    return search(QStringLiteral("Billing..sp_billing_load_discharge_notices"));
}

RS& clsSearchProcedures::Room_And_Board_Logs(const QString& SearchDate)
{
    return search(QStringLiteral("select * from billing..tbbillautoroomlog where lastlog = '{SearchDate:D}'"),
                  {{"SearchDate", SearchDate}});
}

RS& clsSearchProcedures::Patients_With_No_Room_Accomodation_Charges(const QString& SearchDate)
{
    return search(QStringLiteral("Billing..sp_Billing_Find_No_Room_and_Board '{SearchDate:D}'"),
                  {{"SearchDate", SearchDate}});
}

// ---- Users and passwords ----

RS& clsSearchProcedures::Billing_User(const QString& UserId, const QString& Password)
{
    // Joins the two halves into one statement that has a UserId and a Password placeholder. The
    // password is wrapped by dataclasses::Secret instead of being listed as a plain pair; keep
    // that in any new statement. A wrong password, an unknown id and another department look
    // alike: no rows.
    return search(kPasswordSelect + kPasswordCheck, {{"UserId", UserId}, dataclasses::Secret("Password", Password)});
}

RS& clsSearchProcedures::UserId(const QString& UserName, const QString& Password)
{
    // Applies the same conditions as Billing_User but returns the id alone. The parameter is
    // called UserName, yet it is matched with employeeid and fills the UserId placeholder.
    return search(
        QStringLiteral("select employeeid from password..tbpasswordmain where upper(ltrim(rtrim(employeeid))) "
                       "= '{UserId:U}'") +
            kPasswordCheck,
        {{"UserId", UserName}, dataclasses::Secret("Password", Password)});
}

QString clsSearchProcedures::passwordField(const QString& UserId, const QString& field)
{
    // Each call runs the procedure again and keeps one column. Reading the three names, position
    // and department costs five queries, whereas UserID_Details opens the same result once for a
    // caller that needs several fields. An unknown user gives an empty text.
    return upperText(dataclasses::FirstRowField(
        Build(QStringLiteral("Billing..sp_tolv_search_password '{UserId:U}'"), {{"UserId", UserId}}), field));
}

QString clsSearchProcedures::Password_Last_Name(const QString& UserId)
{
    return passwordField(UserId, QStringLiteral("LastName"));
}

QString clsSearchProcedures::Password_First_Name(const QString& UserId)
{
    return passwordField(UserId, QStringLiteral("FirstName"));
}

QString clsSearchProcedures::Password_Middle_Name(const QString& UserId)
{
    return passwordField(UserId, QStringLiteral("MiddleName"));
}

QString clsSearchProcedures::Password_Position(const QString& UserId)
{
    return passwordField(UserId, QStringLiteral("Position"));
}

QString clsSearchProcedures::Password_Department(const QString& UserId)
{
    return passwordField(UserId, QStringLiteral("Department"));
}

RS& clsSearchProcedures::UserID_Details(const QString& UserId)
{
    return search(QStringLiteral("Billing..sp_tolv_search_password '{UserId:U}'"), {{"UserId", UserId}});
}

// ---- Look-up lists ----

RS& clsSearchProcedures::Stations()
{
    return search(QStringLiteral("Billing..sp_billing_load_stations "));
}

RS& clsSearchProcedures::Rates(int TableType, const QString& RevenueCenter)
{
    return search(QStringLiteral("Billing..sp_Load_Rates {TableType:I},'{RevenueCenter:U}'"),
                  {{"TableType", TableType}, {"RevenueCenter", RevenueCenter}});
}

RS& clsSearchProcedures::Rates_AR(const QString& RevenueCenter)
{
    return search(QStringLiteral("Billing..sp_Tolv_Load_Rates '{RevenueCenter:U}'"),
                  {{"RevenueCenter", RevenueCenter}});
}

RS& clsSearchProcedures::Revenue_Center_Items(const QString& RevenueID, const QString& Itemid, int TableType)
{
    return search(QStringLiteral("Billing..sp_display_revenue_center_item '{RevenueID:U}','{Itemid:U}', {TableType:I}"),
                  {{"RevenueID", RevenueID}, {"Itemid", Itemid}, {"TableType", TableType}});
}

RS& clsSearchProcedures::Revenue_Centers()
{
    return search(QStringLiteral("Billing..sp_billing_load_tbcorevenuecode"));
}

RS& clsSearchProcedures::Revenue_Centers_Active()
{
    return search(QStringLiteral("Billing..sp_Billing_Load_Active_Revenue_Centers"));
}

RS& clsSearchProcedures::Item_Status(const QString& RevenueID, const QString& Itemid, int TableType)
{
    return search(QStringLiteral("Billing..sp_billing_see_exam_status '{RevenueID:U}','{Itemid:U}',{TableType:I}"),
                  {{"RevenueID", RevenueID}, {"Itemid", Itemid}, {"TableType", TableType}});
}

RS& clsSearchProcedures::CivilStatus(const QString& SearchCriterion, const QString& SearchType)
{
    // The search type is a text in quotes here, while Nationality and Religion take an int and
    // send it bare.
    return search(QStringLiteral("Billing..sp_tolv_searchcivilstatus '{SearchCriterion:U}', '{SearchType}'"),
                  {{"SearchCriterion", SearchCriterion}, {"SearchType", SearchType}});
}

RS& clsSearchProcedures::Nationality(const QString& SearchCriterion, int SearchType)
{
    return search(QStringLiteral("Billing..sp_tolv_searchnationality '{SearchCriterion:U}', {SearchType:I}"),
                  {{"SearchCriterion", SearchCriterion}, {"SearchType", SearchType}});
}

RS& clsSearchProcedures::Religion(const QString& SearchCriterion, int SearchType)
{
    return search(QStringLiteral("Billing..sp_tolv_searchreligion '{SearchCriterion:U}', {SearchType:I}"),
                  {{"SearchCriterion", SearchCriterion}, {"SearchType", SearchType}});
}

RS& clsSearchProcedures::Doctors()
{
    return search(kDoctorList + QStringLiteral("order by lastname, firstname "));
}

RS& clsSearchProcedures::Doctor(const QString& SearchCriterion1, const QString& SearchCriterion2, int SearchType)
{
    // Shared by the three statements; types 1 and 2 use the first criterion alone. As a named
    // local the list keeps its elements alive through the switch.
    const std::initializer_list<Value> values = {{"SearchCriterion1", SearchCriterion1},
                                                 {"SearchCriterion2", SearchCriterion2}};
    switch (SearchType) {
    // Matches one id exactly and returns the three name parts in columns of their own, with no
    // doctorname and no doctorid, so code reading the set has to know which type was asked for.
    case 1:
        return search(QStringLiteral("select isnull(lastname,'') as lastname, isnull(firstname,'') as firstname, "
                                     "isnull(middlename,'') as middlename from build_file..tbcodoctor tbcodoctor "
                                     "where doctorid = '{SearchCriterion1:U}'"),
                      values);
    // Prefix search: SMI becomes like 'SMI' + '%'. An empty criterion leaves '%' alone, which
    // lists the doctors whose last name is not NULL.
    case 2:
        return search(kDoctorList + QStringLiteral("where lastname like '{SearchCriterion1:T}' + '%' "
                                                   "order by lastname, firstname "),
                      values);
    // Both prefixes must match. Even with an empty second criterion a doctor with a NULL first
    // name drops out, because like is not true for NULL.
    case 3:
        return search(kDoctorList + QStringLiteral("where lastname like '{SearchCriterion1:T}' + '%' and firstname "
                                                   "like '{SearchCriterion2:U}' + '%' order by lastname, firstname "),
                      values);
    default:
        return untouched();
    }
}

RS& clsSearchProcedures::Rooms_Varying_Sort(int SearchType)
{
    return search(QStringLiteral("Billing..sp_billing_load_rooms {SearchType:I}"), {{"SearchType", SearchType}});
}

// ---- Searches of the report option windows and the patient master ----

RS& clsSearchProcedures::Master_File(const QString& SearchCriterion1, const QString& SearchCriterion2, int TableType)
{
    // clsMaster::OpenMasterFile calls this with a hospital number, an empty second criterion and
    // type 1, then reads the columns by name, so a column renamed in the procedure's result has to
    // be renamed there too.
    return search(
        QStringLiteral("Billing..sp_Tolv_SearchTbMaster '{SearchCriterion1:U}','{SearchCriterion2:U}',"
                       "{TableType:I}"),
        {{"SearchCriterion1", SearchCriterion1}, {"SearchCriterion2", SearchCriterion2}, {"TableType", TableType}});
}

RS& clsSearchProcedures::Business_Class(const QString& SearchCriterion, const QString& SearchType)
{
    return search(QStringLiteral("Build_File..sp_Bui_Search_BusinessClass '{SearchCriterion:U}', '{SearchType:T}'"),
                  {{"SearchCriterion", SearchCriterion}, {"SearchType", SearchType}});
}

RS& clsSearchProcedures::Accounts(const QString& SearchCriterion, int SearchType)
{
    return search(QStringLiteral("Billing..sp_billing_searchcompany '{SearchCriterion:U}', {SearchType:I}"),
                  {{"SearchCriterion", SearchCriterion}, {"SearchType", SearchType}});
}

RS& clsSearchProcedures::HospitalNumber(const QString& SearchCriterion1, const QString& SearchCriterion2,
                                        const QString& SearchCriterion3, const QString& SearchType)
{
    // An unused criterion still goes as an empty quoted text, because leaving it out would shift
    // the later arguments one place to the left.
    return search(QStringLiteral("Billing..sp_billing_searchhospnum '{SearchCriterion1:U}', '{SearchCriterion2:U}', "
                                 "'{SearchCriterion3:U}',{SearchType}"),
                  {{"SearchCriterion1", SearchCriterion1},
                   {"SearchCriterion2", SearchCriterion2},
                   {"SearchCriterion3", SearchCriterion3},
                   {"SearchType", SearchType}});
}

RS& clsSearchProcedures::ZipCode(const QString& SearchCriterion1, const QString& SearchCriterion2, int SearchType)
{
    return search(
        QStringLiteral("Billing..sp_billing_searchzipcode '{SearchCriterion1:U}', '{SearchCriterion2:U}', "
                       "{SearchType:I}"),
        {{"SearchCriterion1", SearchCriterion1}, {"SearchCriterion2", SearchCriterion2}, {"SearchType", SearchType}});
}
