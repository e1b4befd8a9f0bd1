#include "OwnedFacts.h"

#include <QDir>

#include <gtest/gtest.h>

namespace ownedfacts {

QString sourceTree()
{
    return qEnvironmentVariable("AR_SOURCE_DIR");
}

QStringList findings(const QList<house::OwnershipFinding>& found)
{
    QStringList lines;
    for (const house::OwnershipFinding& f : found)
        lines << f.where + ": " + f.what;
    return lines;
}

const QString kInvoiceCancelled = QStringLiteral("an invoice's cancellation");
const QString kPersonalAccount = QStringLiteral("the personal account's code");
const QString kReceiptCancelled = QStringLiteral("a receipt's cancellation");
const QString kReferralPosted = QStringLiteral("a referral posting's standing");
const QString kFeeTaxAndNet = QStringLiteral("a fee's tax and net");
const QString kPeriodEnd = QStringLiteral("a period's end");
const QString kLineSide = QStringLiteral("a line's side");
const QString kPartitionShare = QStringLiteral("a partition's share");
const QString kStayKind = QStringLiteral("a stay's kind");
const QString kLineAccount = QStringLiteral("a line's account");
const QString kDiscountStands = QStringLiteral("a discount's standing");
const QString kFeeDisbursed = QStringLiteral("a posting's hold of a fee");

// A rule of a line's side of its own: its class compared with a class (=, <>, IN, LIKE, either way round, bare or seen
// through text functions, cased on, searched for in a text of classes), the absolute value of an amount (which counts a
// reversal as what it reverses), or its revenue code compared with a code the definition gives a meaning (a doctor's
// fee, a payment, a discount or deduction, medicare).
const QString kSideRule = QStringLiteral(
    R"(\bDrCr\b(?:\s*(?:,|\+|\|\|)\s*(?:N?'[^']*'|[0-9]+))*\s*\)*\s*(?:COLLATE\s+\w+\s*)?)"
    R"((?:=|<>|!=|<=?|>=?|(?:NOT\s+)?(?:IN|LIKE|BETWEEN)\b)\s*\(?\s*(?:N?'[A-Za-z%_]*'|[0-9]+\b))"
    R"(|(?:N?'[A-Za-z%_]*'|\b[0-9]+)\s*(?:=|<>|!=|<=?|>=?)\s*(?:\w+\s*\(\s*)*(?:[@\w]+\.)?DrCr\b)"
    R"(|\bCASE\s+(?:\w+\s*\(\s*)*(?:\w+\.)?DrCr\b)"
    R"(|\b(?:CHARINDEX|PATINDEX|instr)\s*\([^()]*\bDrCr\b)"
    R"(|\bABS\s*\(\s*(?:\w+\.)?Amount\b)"
    R"(|\bRevenueID\b(?:\s*,\s*(?:N?'[^']*'|[0-9]+))*\s*\)*\s*(?:=|<>|!=|(?:NOT\s+)?(?:IN|LIKE)\b)\s*\(?\s*)"
    R"((?:N?'[A-Za-z0-9]*'\s*,\s*)*N?'(?:MD|FP|FD|EP|MC|SD|SF|WD|66|RD|VT)')"
    R"(|N?'(?:MD|FP|FD|EP|MC|SD|SF|WD|66|RD|VT)'\s*(?:=|<>|!=)\s*(?:\w+\s*\(\s*)*(?:[@\w]+\.)?RevenueID\b)");

// The facts decided in one place each, their owners and the columns that express them.
QList<house::OwnedFact> ownedFacts()
{
    return {
        {kInvoiceCancelled,
         {QStringLiteral("src/platform/receivable/InvoiceState.cpp")},
         {{QStringLiteral("tbTolvInvoiceMaster"), {QStringLiteral("Status")}},
          {QStringLiteral("tbTolvInvoiceCancel"), {QStringLiteral("CancelDate")}},
          {QStringLiteral("TOLV_CheckInvoiceNumber"), {QStringLiteral("Status")}},
          {QStringLiteral("CheckInvoiceStatement"), {QStringLiteral("Status")}}}},
        // A code whose first six characters read as a number is a hospital number: any test of a number over six
        // characters of a text, in code or in SQL.
        {kPersonalAccount,
         {QStringLiteral("src/platform/receivable/PersonalAccount.cpp")},
         {{QStringLiteral("IsNumeric"), {QStringLiteral("6")}, true},
          // six digits matched by a pattern (a regular expression's class or a LIKE's), in code or in SQL
          {QStringLiteral("6|9|d"),
           {},
           false,
           QStringLiteral(
               R"((?:\[0-9\]|(?:\\|\s)d|\[\[:digit:\]\])\s*\{\s*6\s*(?:,\s*[0-9]*\s*)?\}|(?:\[0-9\]\s*){6}|(?:(?:\\|\s)+d){6})")},
          // a code's first six taken in SQL, whatever tests them
          {QStringLiteral("6"),
           {},
           false,
           QStringLiteral(R"(\b(?:LEFT|SUBSTRING|SUBSTR)\s*\(\s*[^(),]*,\s*(?:1\s*,\s*)?6\s*\))")},
          // a code's first six taken in code
          {QStringLiteral("6"),
           {},
           true,
           QStringLiteral(
               R"(\b(?:left|first|sliced)\s*\(\s*(?:0\s*,\s*)?6\s*\)|\bmid\s*\(\s*0\s*,\s*6\s*\)|\bbegin\s*\(\s*\)\s*\+\s*6\b)"
               // (the six as a bound of the count: at most six of a shorter code)
               R"(|\b(?:left|first|sliced)\s*\(\s*(?:0\s*,\s*)?(?:std::)?(?:min|qMin)\b[^;]*?\(\s*6\s*,)"
               R"(|\b(?:left|first|sliced)\s*\(\s*(?:0\s*,\s*)?(?:std::)?(?:min|qMin)\b[^;]*?,\s*6\s*\))")}}},
        {kReceiptCancelled,
         {QStringLiteral("src/platform/documents/CashierDocuments.cpp")},
         {{QStringLiteral("tbCashLumpSum"), {QStringLiteral("Status")}},
          {QStringLiteral("tbTolvLumpSumCancel"), {QStringLiteral("CancelDate")}}}},
        // the posting's standing now, and the record of the states a header had (a period's print reads it as of its
        // end)
        {kReferralPosted,
         {QStringLiteral("src/platform/documents/CashierDocuments.cpp"),
          QStringLiteral("src/platform/documents/DocumentsAsOf.cpp")},
         {{QStringLiteral("TbDoctorsReferralHeader"), {QStringLiteral("Status")}}}},
        // the rate withheld, the doctor's of today or the one fixed on the line when it was disbursed: the tax and the
        // net are computed from it
        {kFeeTaxAndNet,
         {QStringLiteral("src/platform/fees/DoctorsFees.cpp")},
         {{QStringLiteral("tbCoDoctor"), {QStringLiteral("WithholdingTax")}},
          {QStringLiteral("tbTolvFeeLine"), {QStringLiteral("WTaxRate")}},
          // a tax's rate applied in code: a name of a tax or a withholding beside a percentage's hundred
          {QStringLiteral("100|01"),
           {},
           true,
           QStringLiteral(
               R"(\b\w*(?:tax|withh)\w*\b[^;]*(?:\b100\b|\b0?\.01\b)|(?:\b100\b|\b0?\.01\b)[^;]*\b\w*(?:tax|withh)\w*\b)")}}},
        // the last instant of a period's last day, written as the day's text and a time of day: the windows' (to the
        // hundredth) and the embedded server's (to the thousandth); any text that holds 23 and 59 as numbers (not code:
        // a clock's bounds, hour > 23, are no period's end)
        {kPeriodEnd,
         {QStringLiteral("src/platform/lang/Clock.cpp"),
          QStringLiteral("src/platform/localserver/procedures/Billing/CloseWork.cpp")},
         {{QStringLiteral("23"), {QStringLiteral("59")}},
          // the clock's last second written in code
          {QStringLiteral("QTime"), {QStringLiteral("59")}, true},
          // a day's end made in code: a moment taken off the next day's start, a day's last instant, its last second
          {QStringLiteral("addMSecs|addSecs|endOfDay|setHMS|toMSecsSinceEpoch|toSecsSinceEpoch|86399|86399999|86399997|"
                          "86399990"),
           {},
           true,
           QStringLiteral(
               R"(\.\s*add(?:M)?Secs\s*\((?:[^;()]|\([^()]*\))*-\s*[0-9]|\.\s*endOfDay\s*\(|\bsetHMS\s*\(\s*23\b|\b86399[0-9]{0,3}\b)"
               R"(|\btoM?SecsSinceEpoch\s*\(\s*\)\s*-\s*[0-9])")},
          // the day after, less a moment
          {QStringLiteral("DATEADD|second|seconds|millisecond|milliseconds"),
           {},
           false,
           QStringLiteral(R"(\bDATEADD\s*\(\s*(?:ms|millisecond|ss|s|second|mi|n|minute)\s*,\s*-\s*[0-9])"
                          R"(|\bDATEADD\s*\(\s*(?:ms|millisecond|ss|s|second)\s*,\s*86399[0-9]{0,3}\b)"
                          R"(|'-\s*[0-9.]+\s*(?:second|seconds|millisecond|milliseconds)')")}}},
        // what each account of a stay was given by its partition, as it stands today and as it stood (the partition's
        // own rows and their record)
        // (the partition's module: the definition, its window and its save, load, reset and recompute)
        {kPartitionShare,
         {QStringLiteral("src/platform/receivable/PartitionShares.cpp"),
          QStringLiteral("src/partition/frmTransferAccount.cpp"),
          QStringLiteral("src/platform/localserver/procedures/Billing/sp_TOLV_MultipleCompany.cpp"),
          QStringLiteral("src/platform/localserver/procedures/Billing/sp_TOLV_LoadMultipleCompanies.cpp"),
          QStringLiteral("sql/procedures/Billing/sp_tolv_ResetPartation.sql"),
          QStringLiteral("sql/procedures/Billing/spTolv_ShareStay.sql"),
          QStringLiteral("src/platform/localserver/procedures/Billing/sp_TOLV_Recompute.cpp")},
         {{QStringLiteral("tbTolvPartition"),
           {QStringLiteral("Amount"), QStringLiteral("HospBill"), QStringLiteral("ProfFee")}}}},
        // whether a discount stands, and the details of those that do (the details of one taken back are kept): the
        // definition, and the discount window's saves that write the details
        {kDiscountStands,
         {QStringLiteral("src/platform/documents/StandingDiscounts.cpp"),
          QStringLiteral("src/discounts/DiscountRules.cpp"),
          QStringLiteral("src/platform/localserver/procedures/Billing/sp_BILLING_SaveDiscountDetails_New.cpp"),
          QStringLiteral("src/platform/localserver/procedures/Billing/sp_BILLING_DeleteExistingDiscountDetails.cpp"),
          QStringLiteral("src/platform/localserver/procedures/Billing/sp_Billing_SaveDiscountPerRevenue.cpp"),
          QStringLiteral("src/platform/localserver/procedures/Billing/sp_Billing_SaveDiscountedItems.cpp")},
         {{QStringLiteral("tbBillingDiscountDetails"),
           {QStringLiteral("ControlNum"), QStringLiteral("Amount"), QStringLiteral("Gross")}}}},
        // which account owes a line: its own, else the stay's remainder account, never a fallback of the reader's own
        // (the stay's record, its header, the partition) written beside the line's
        {kLineAccount,
         {QStringLiteral("src/platform/receivable/LineAccount.cpp")},
         {{QStringLiteral("AccountNum"),
           {},
           false,
           QStringLiteral(R"(\b(?:ISNULL|IFNULL|COALESCE)\s*\(\s*(?:NULLIF\s*\(\s*)?(?:\w+\.)?AccountNum\s*)"
                          R"((?:,\s*''\s*\))?\s*,\s*(?:(?:\w+\.)?\w*Account\w*|\(\s*SELECT\b))"
                          R"(|\bWHEN\s+(?:\w+\s*\(\s*)*(?:\w+\.)?AccountNum\b(?:\s*,\s*N?'[^']*')?\s*\)*\s*)"
                          R"((?:IS\s+NULL|=\s*N?'')\s*THEN\s+(?:(?:\w+\.)?\w*Account\w*|\(\s*SELECT\b))"
                          R"(|\bIIF\s*\(\s*(?:\w+\s*\(\s*)*(?:\w+\.)?AccountNum\b(?:\s*,\s*N?'[^']*')?\s*\)*\s*)"
                          R"((?:IS\s+NULL|=\s*N?'')\s*,\s*(?:(?:\w+\.)?\w*Account\w*|\(\s*SELECT\b))")}}},
        // whether a posting holds a fee line (what the doctor has been paid of it), by the posting's record and the
        // line's key, never by the line's document mark read as it stands
        {kFeeDisbursed,
         {QStringLiteral("src/platform/fees/DoctorsFees.cpp")},
         {{QStringLiteral("DisbDocNumber"),
           {},
           false,
           QStringLiteral(
               R"(\bDisbDocNumber\b(?:\s*,\s*N?'[^']*')?\s*\)*\s*IS\s+(?:NOT\s+)?NULL)"
               R"(|\b(?:ISNULL|IFNULL|COALESCE)\s*\(\s*(?:\w+\s*\(\s*)*(?:\w+\.)?DisbDocNumber\b[^()]*\)*\s*)"
               R"((?:=|<>|!=|>|(?:NOT\s+)?LIKE)\s*N?'[^']*')"
               R"(|\bDisbDocNumber\b\s*\)*\s*(?:=|<>|!=|>|(?:NOT\s+)?LIKE)\s*N?'')"
               R"(|\b(?:LEN|length|DATALENGTH)\s*\(\s*(?:\w+\s*\(\s*)*(?:\w+\.)?DisbDocNumber\b)")},
          // a fee line's document mark read from its row and tested in code
          {QStringLiteral("DisbDocNumber"),
           {},
           true,
           QStringLiteral(
               R"("DisbDocNumber"[^;]*\.\s*(?:isEmpty|isNull)\s*\(|"DisbDocNumber"[^;]*(?:==|!=)\s*(?:QString\s*\(\s*\)|u?""))")}}},
        // a stay's kind by its number alone, never by the register that holds its record, a function called on each
        // row or a test of its digits written out
        {kStayKind,
         {QStringLiteral("src/platform/receivable/StayKind.cpp"), QStringLiteral("src/core/StayKind.cpp")},
         {{QStringLiteral("tbPatient|tbOutPatient|fnTolvPatientType|ar_patienttype"),
           {},
           false,
           QStringLiteral(
               R"(\bIN\s*\(\s*SELECT\s+(?:DISTINCT\s+)?(?:\w+\.)?IDNum\s+FROM\s+[\w.]*\btb(?:Out)?Patient(?:\s+\w+)?\s*\))"
               R"(|\bEXISTS\s*\(\s*SELECT\s+\S+\s+FROM\s+[\w.]*\btb(?:Out)?Patient\b(?:\s+(?:AS\s+)?\w+)?\s+WHERE\s+)"
               R"((?:(?:\w+\.)?IDNum\s*=|[@?:]?[\w.]+\s*=\s*(?:\w+\.)?IDNum\b))"
               R"(|'[IO]'\s+(?:AS\s+)?\w+\s+FROM\s+[\w.]*\btb(?:Out)?Patient\b)"
               R"(|\bWHEN\s+(?:\w+\.)?IDNum\s+IS\s+(?:NOT\s+)?NULL\s+THEN\s+N?'[IO]')"
               R"(|\b(?:fnTolvPatientType|ar_patienttype)\s*\()")},
          // a register's row asked for in code and the kind given by what it returns
          {QStringLiteral("tbPatient|tbOutPatient"),
           {},
           true,
           QStringLiteral(
               R"(\btb(?:Out)?Patient\b[^;]*\?\s*(?:QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*|u)?"[IO]")")},
          // a stay's number tested for digits in SQL: converted to a number, asked whether it is one, or matched to a
          // class of digits
          {QStringLiteral("IDNum"),
           {},
           false,
           QStringLiteral(
               R"(\b(?:TRY_)?(?:CONVERT|PARSE)\s*\(\s*(?:big|small|tiny)?int(?:eger)?\b[^()]*\bIDNum\b)"
               R"(|\b(?:TRY_)?CAST\s*\(\s*(?:\w+\.)?IDNum\s+AS\s+(?:(?:big|small|tiny)?int(?:eger)?|numeric|decimal)\b)"
               R"(|\bISNUMERIC\s*\(\s*(?:\w+\.)?IDNum\b)"
               R"(|\bIDNum\s+(?:NOT\s+)?(?:LIKE|GLOB)\s+N?'[^']*\[\^?!?0-9\])")},
          // a stay's number tested for digits in code: each character's class, or the number it reads as
          // class, the number it reads as, or its characters walked by an algorithm (whatever the test it is given)
          {QStringLiteral("isDigit|isNumber|toULong|toLong|toInt|toUInt|toLongLong|toULongLong|stoi|stol|stoul|stoll|"
                          "all_of|none_of|any_of|count_if|find_if|find_if_not"),
           {},
           true,
           QStringLiteral(
               R"(\b\w*(?:stay|idnum)\w*\b[^;]*\b(?:isDigit|isNumber)\b)"
               R"(|\b\w*(?:stay|idnum)\w*\b(?:\s*\.\s*\w+\s*\(\s*\))*\s*\.\s*to(?:U?Int|U?Long|U?LongLong)\s*\()"
               R"(|\bsto(?:i|l|ul|ll)\s*\(\s*\w*(?:stay|idnum)\w*\b)"
               R"(|\b(?:all_of|none_of|any_of|count_if|find_if|find_if_not)\s*\(\s*(?:std::)?(?:c?begin\s*\(\s*)?)"
               R"(\w*(?:stay|idnum)(?:number|no|num)?\s*(?:\.\s*(?:c?begin|constBegin|trimmed\s*\(\s*\)\s*\.\s*c?begin)\b|[,)]))")}}},
        // what a line counts as, on which side of the bill and with which sign: the definition, and the hospital's
        // server's functions that write the same rule in T-SQL
        {kLineSide,
         {QStringLiteral("src/platform/receivable/LineMeaning.cpp"),
          QStringLiteral("src/platform/receivable/LineMeaning.h"),
          QStringLiteral("sql/procedures/Billing/fnTolvLineDoctorsSide.sql"),
          QStringLiteral("sql/procedures/Billing/fnTolvLineFactor.sql"),
          QStringLiteral("sql/procedures/Billing/fnTolvLineKind.sql")},
         {{QStringLiteral("DrCr|Amount|RevenueID"), {}, false, kSideRule},
          // the entry grid's class of a row, compared in the window's code
          {QStringLiteral("colDrCr"), {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("P")}},
          // the entry grid's class of a row taken apart or compared in the window's code, whatever the test (a row's
          // class is handed to the definition's functions whole)
          {QStringLiteral("colDrCr"),
           {},
           true,
           QStringLiteral(
               R"(\bcolDrCr\s*\)+\s*(?:==|!=|<|>|\[|\.\s*\w+\s*\()|(?:==|!=)\s*(?:[\w:]+\s*\(\s*)*Cell\s*\([^()]*\bcolDrCr\b)")},
          // a row's class read from its field and compared in code
          {QStringLiteral("DrCr"),
           {},
           true,
           QStringLiteral(R"("DrCr"[^;]*(?:==|!=|\bcompare\b)[^;]*"[CDPcdp]"|"[CDPcdp]"[^;]*(?:==|!=)[^;]*"DrCr")"
                          // (or taken apart: its first character, whatever it is compared with)
                          R"(|"DrCr"[^;]*\.\s*(?:startsWith|endsWith|front|back|at)\s*\(|"DrCr"[^;]*\[\s*0\s*\])")}}},
    };
}

// The passages kept naming a fact, each for the rule it rests on, quoted.
QList<house::KeptNaming> keptNamings()
{
    const QString cancelled = QStringLiteral("\"Status\" \"C\" marks a cancelled invoice or receipt");
    const QString revoked = QStringLiteral("the header row is marked cancelled ('C') and the detail rows are deleted");
    const QString doctorsRate = QStringLiteral("`WithholdingTax` | `txtWithTax` | Doctor Info. | \"With Holding Tax\", "
                                               "\"(%)\"");
    const QString listsRate = QStringLiteral("| 8 | \"WTax %\" | 500 | `WithholdingTax` |");
    const QString voucherTax =
        QStringLiteral("the payment box `RefundAmount` less `WithholdingTax` and the withholding-tax "
                       "box `WithholdingTax`");
    const QString serverJoins = QStringLiteral("so that the server joins the date and the time into the end of that "
                                               "day");
    const QString rentalCodes = QStringLiteral("a rental assessment's own codes, and the electric bill's that a charge "
                                               "made meanwhile is told by: lines of a rental, not of a stay's bill");
    return {
        {kLineSide, QStringLiteral("src/posting/TransactionRules.cpp"), QStringLiteral("RefNum"),
         QStringLiteral("\"and RevenueID in ('FP','WD','\", the RD code, \"')\": the payment and tax lines a refund "
                        "voucher finds under its reference")},
        {kLineSide, QStringLiteral("sql/procedures/Billing/spBilling_DeleteDoctorTransaction.sql"), QString(),
         QStringLiteral("\"has the database delete that doctor's fee entries\": the lines of one doctor of a stay, "
                        "whatever side they stand on")},
        // The procedures in T-SQL run on the hospital's server, where no program code runs: a fee a posting holds is
        // asked as the fees' definition writes it (fees::DisbursedSql), and the codes of an allocation line are those
        // of the line the window sends, not a posted line's side.
        {kFeeDisbursed, QStringLiteral("sql/procedures/Billing/spBilling_DeleteDoctorTransaction.sql"),
         QStringLiteral("DisbDocNumber"),
         QStringLiteral("\"checks that no payment has been made for the row's doctor\": a fee a disbursement paid him "
                        "is such a payment, asked as the fees' definition asks it")},
        {kLineSide, QStringLiteral("sql/procedures/Billing/sp_TOLV_SaveAllocatedCharges.sql"), QString(),
         QStringLiteral("\"each hospital-bill line (CP, CD, WT) and each fee payment line (FP) is followed by a paired "
                        "\"AI\" line\": the codes an allocation line may carry, refused otherwise")},
        {kLineSide, QStringLiteral("src/platform/localserver/procedures/Billing/sp_Billing_LoadPF.cpp"), QString(),
         QStringLiteral("\"only whether it returns a row is used\": the stay's doctors for a note, by their fee code")},
        {kLineSide, QStringLiteral("src/platform/localserver/procedures/Billing/PackageCharges.cpp"), QString(),
         QStringLiteral("the charges a package covers: its revenue codes' class, not a posted line's side")},
        {kLineSide,
         QStringLiteral("src/platform/localserver/procedures/Billing/sp_Tolv_Commission_Covered_By_Date_Range.cpp"),
         QString(), QStringLiteral("the lines a commission covers: the charges of its period, by the class posted")},
        {kLineSide,
         QStringLiteral(
             "src/platform/localserver/procedures/Billing/sp_Tolv_Tag_Transactions_To_Be_Given_Commission.cpp"),
         QString(), QStringLiteral("the lines a commission covers: the charges of its period, by the class posted")},
        {kLineSide, QStringLiteral("src/platform/localserver/procedures/Billing/RentalCharging.cpp"), QString(),
         rentalCodes},
        {kLineSide, QStringLiteral("src/rentals/ElectricBills.cpp"), QString(), rentalCodes},
        // The procedures written in T-SQL that tell a move from the lines' other kinds carry the receivable kind
        // written out whole as receivable::ReceivableKindSql writes it (the form the moves' check reads as the
        // definition).
        {kLineSide, QStringLiteral("sql/procedures/Billing/spTolv_ShareStay.sql"), QStringLiteral("FEEDEDUCTION"),
         QStringLiteral("a stay's shares moved on each side: what each account owes of the side, by the receivable "
                        "kind written out")},
        {kLineSide, QStringLiteral("sql/procedures/Billing/sp_TOLV_UpdateAccountNum.sql"),
         QStringLiteral("FEEDEDUCTION"),
         QStringLiteral("\"a move carries the lines\": what the old account owes of each side, by the receivable kind "
                        "written out")},
        {kLineSide, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("FEEDEDUCTION"),
         QStringLiteral("the lines written before the kind was kept learn it once, from the definition written out "
                        "as it stood: the hospital's server runs no program code")},
        {kPartitionShare, QStringLiteral("src/platform/localserver/LocalServer.cpp"),
         QStringLiteral("tbTolvPartitionHistory"),
         QStringLiteral("\"Every change of a stay's rows leaves a dated record of them\": the rows a folder of an "
                        "earlier release holds begin its record once")},
        {kStayKind, QStringLiteral("src/core/ModFunctionsBasic.cpp"), QStringLiteral("stayNumber"),
         QStringLiteral("\"the data classes decide with `IsOutPatientNumber` instead (out-patient when "
                        "the number starts with a digit and ends in \"B\", or is \"T\" followed by digits)\"")},
        {kPartitionShare, QStringLiteral("src/platform/localserver/demo/DemoData.cpp"), QString(),
         QStringLiteral("the demonstration's stays are given the partitions the partition window saves")},
        {kInvoiceCancelled, QStringLiteral("src/platform/localserver/demo/DemoData.cpp"),
         QStringLiteral("tbTolvInvoiceMaster"),
         cancelled + QStringLiteral(": the demonstration's invoices are written once, a cancelled one with that "
                                    "mark")},
        {kReceiptCancelled, QStringLiteral("src/platform/localserver/demo/DemoData.cpp"),
         QStringLiteral("tbCashLumpSum"),
         cancelled + QStringLiteral(": the demonstration's receipts are written once, each with the status the "
                                    "cashiering module leaves it")},
        {kReferralPosted, QStringLiteral("src/platform/localserver/demo/DemoData.cpp"),
         QStringLiteral("tbDoctorsReferralHeader"),
         revoked + QStringLiteral(": the demonstration's referral postings are written once, each with the status "
                                  "the posting leaves it")},
        {kStayKind, QStringLiteral("src/platform/localserver/demo/DemoData.cpp"), QStringLiteral("tbTolvLedger"),
         QStringLiteral("the demonstration's receivable lines are written once, each in its stay's own family")},
        {kPartitionShare, QStringLiteral("sql/procedures/Billing/sp_TOLV_UpdateAccountNum.sql"), QString(),
         QStringLiteral("\"a move carries the lines\": the account move asks whether the stay is partitioned and gives "
                        "the partition's primary row the new account; what it carries is the lines' own amounts")},
        {kPartitionShare, QStringLiteral("sql/Upgrade.sql"), QString(),
         QStringLiteral("\"written by the triggers of both servers whatever statement makes the change\": the "
                        "hospital's partition tables are given their columns, their record and its triggers")},
        {kLineAccount, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("tbTolvLedgerAccount"),
         QStringLiteral("\"a report of a period reads each line under the account that owed it at the period's end\": "
                        "the hospital's agings, written once in T-SQL, take the record of a line's accounts as "
                        "receivable::LedgerAsOfSql writes it")},
        {kFeeDisbursed, QStringLiteral("src/platform/localserver/LocalServer.cpp"), QString(),
         QStringLiteral("\"Whoever unposts, the record follows\": a folder of an earlier release has the postings its "
                        "lines' marks held recorded once, and the triggers that keep the record")},
        {kFeeDisbursed, QStringLiteral("sql/Upgrade.sql"), QString(),
         QStringLiteral("\"the hospital's server's trigger on the doctors' module's table\": the triggers that record "
                        "a posting and an unposting from the rows an update changed, and the record's first rows")},
        {kDiscountStands, QStringLiteral("reports/REPORTS_DEMO/DiscountForm.rpt"), QString(),
         QStringLiteral("\"prints the form of the discount just saved\" and \"prints the form of the discount type "
                        "selected in the list again\": the form is the save's own record, printed as it was saved")},
        {kDiscountStands, QStringLiteral("sql/Upgrade.sql"), QString(),
         QStringLiteral("the hospital's details table is given the columns the discount window's saves write")},
        {kPeriodEnd, QStringLiteral("src/dataclasses/clsSearchProcedures.cpp"), QStringLiteral("dcrdate"),
         QStringLiteral("\"(the time is added by the server from the two quoted texts)\": the statement's text, the "
                        "end of the day written into it, is the one given")},
        {kPeriodEnd, QStringLiteral("src/dataclasses/clsDeleteProcedures.cpp"), QStringLiteral("transdate"),
         serverJoins + QStringLiteral(": the statement's text, the end of the day written into it, is the one given")},
        {kPeriodEnd, QStringLiteral("reports/REPORTS_DEMO/ListOfPromisory.rpt"), QStringLiteral("PromisoryDate"),
         QStringLiteral("\"Which notes the list holds and how it sorts them is done by the report file from the values "
                        "that the window passes\", the end of the period \"in the same form\" as its start: the layout "
                        "makes the end of that day")},
        {kFeeTaxAndNet,
         QStringLiteral("src/platform/localserver/procedures/Billing/sp_Billing_Search_Refund_Voucher.cpp"),
         QStringLiteral("Recipient"),
         voucherTax +
             QStringLiteral(": the voucher's own amount withheld, beside the doctor's name, not a fee's rate")},
        {kFeeTaxAndNet, QStringLiteral("src/platform/localserver/demo/DemoData.cpp"), QStringLiteral("BankAccount"),
         doctorsRate + QStringLiteral(": the demonstration's doctors are given their rate as the build file's window "
                                      "gives it")},
        {kFeeTaxAndNet, QStringLiteral("src/platform/localserver/LocalServer.cpp"), QStringLiteral("carry"),
         listsRate + QStringLiteral(": the rate a disbursed line was withheld at, which earlier releases kept on the "
                                    "doctors' module's table, is carried into the lines' own table once")},
        {kFeeTaxAndNet, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("sp_executesql"),
         listsRate + QStringLiteral(": the rate a disbursed line was withheld at, which earlier releases kept on the "
                                    "doctors' module's table, is carried into the lines' own table once")},
        {kFeeTaxAndNet, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("ALTER"),
         doctorsRate + QStringLiteral(": the hospital's doctors are given the column where they lack it")},
        {kFeeTaxAndNet, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("CAST"),
         listsRate + QStringLiteral(": the lines' own table, which keeps the rate each was withheld at, is made")},
        {kFeeTaxAndNet, QStringLiteral("src/allocation/AllocationRules.cpp"), QStringLiteral("Withheld"),
         QStringLiteral("\"how a withholding-tax percent, optionally on a base net of 12% VAT, is applied to the "
                        "hospital bill and to every doctor's fee row\": the payer's rate typed on the allocation, not "
                        "the doctor's")},
        {kReferralPosted, QStringLiteral("src/doctors/frmReportDocNumRevoke.cpp"), QStringLiteral("SET"),
         revoked + QStringLiteral(": the revoking window sends the statement its rule writes out, UPDATE "
                                  "Billing..TbDoctorsReferralHeader SET Status = 'C'")},
        {kReferralPosted, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("trDoctorsReferralHeaderStatusSet"),
         revoked + QStringLiteral(": the hospital's server keeps each status the header had by its own trigger, "
                                  "which no program statement runs")},
        {kReceiptCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("ALTER"),
         cancelled + QStringLiteral(": the hospital's lump sums are given the column where they lack it")},
        {kReceiptCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("CAST"),
         cancelled + QStringLiteral(": the record of the instant each turned cancelled is made")},
        {kReceiptCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("trTolvLumpSumCancelDate"),
         cancelled + QStringLiteral(": the hospital's server keeps the instant by its own trigger, which no program "
                                    "statement runs")},
        {kReceiptCancelled, QStringLiteral("sql/procedures/Billing/sp_TOLV_UpdateLumpsum.sql"), QString(),
         cancelled + QStringLiteral(": the hospital's own allocation of a lump sum, written once in T-SQL, refuses a "
                                    "cancelled one in the statement that holds it")},
        // The embedded server's schema keeps the same records by the same triggers as the hospital's.
        {kInvoiceCancelled, QStringLiteral("src/platform/localserver/schema/Billing.sql"),
         QStringLiteral("trTolvInvoiceCancelDate"),
         cancelled + QStringLiteral(": the embedded server keeps the instant by its own trigger, as the hospital's "
                                    "does, which no program statement runs")},
        {kReceiptCancelled, QStringLiteral("src/platform/localserver/schema/Billing.sql"),
         QStringLiteral("trTolvLumpSumCancelDate"),
         cancelled + QStringLiteral(": the embedded server keeps the instant by its own trigger, as the hospital's "
                                    "does, which no program statement runs")},
        {kReferralPosted, QStringLiteral("src/platform/localserver/schema/Billing.sql"),
         QStringLiteral("trDoctorsReferralHeaderStatusSet"),
         revoked + QStringLiteral(": the embedded server keeps each status the header had by its own trigger, as the "
                                  "hospital's does")},
        {kPartitionShare, QStringLiteral("src/platform/localserver/schema/Billing.sql"),
         QStringLiteral("tbTolvPartitionHistory"),
         QStringLiteral("\"written by the triggers of both servers whatever statement makes the change\": the embedded "
                        "server's triggers write the record of a stay's rows")},
        {kFeeDisbursed, QStringLiteral("src/platform/localserver/schema/Billing.sql"),
         QStringLiteral("trTolvFeeUnposted"),
         QStringLiteral("\"Whoever unposts, the record follows\": the embedded server's trigger records an unposting "
                        "from the rows an update changed")},
        {kFeeDisbursed, QStringLiteral("src/platform/localserver/schema/Billing.sql"),
         QStringLiteral("trTolvFeePosted"),
         QStringLiteral("\"Whoever unposts, the record follows\": the embedded server's trigger records a posting "
                        "from the rows an update changed")},
        {kInvoiceCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("ALTER"),
         cancelled + QStringLiteral(": the hospital's invoices are given the column where they lack it")},
        {kInvoiceCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("CAST"),
         cancelled + QStringLiteral(": the record of the instant each turned cancelled is made")},
        {kInvoiceCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("trTolvInvoiceCancelDate"),
         cancelled + QStringLiteral(": the hospital's server keeps the instant by its own trigger, which no program "
                                    "statement runs")},
        {kReceiptCancelled, QStringLiteral("sql/procedures/Billing/sp_TOLV_SaveAllocatedCharges.sql"), QString(),
         cancelled + QStringLiteral(": the allocation save, written once in T-SQL, draws nothing of a cancelled "
                                    "receipt, read in the statement that holds its lump sum")},
        {kPartitionShare, QStringLiteral("sql/procedures/Billing/sp_TOLV_SaveAllocatedCharges.sql"), QString(),
         QStringLiteral("\"The hospital-bill balance is the sum of `HospBill`, the fee balance the sum of `ProfFee`, "
                        "over the rows whose `AccountNum` equals\" the account: the allocation save, written once in "
                        "T-SQL, lowers the paying account's share of the side its line pays")},
    };
}

} // namespace ownedfacts

using namespace ownedfacts;

// Each fact of the list is decided by its owner alone: no other window, procedure, layout or T-SQL file names the
// columns that express it.
TEST(OwnedFacts, EachFactIsNamedByItsOwnerAlone)
{
    const QStringList found =
        findings(house::FactsNamedOutsideTheirOwners(ownedfacts::sourceTree(), ownedFacts(), keptNamings()));
    EXPECT_TRUE(found.isEmpty()) << "ask the fact's owner:\n" << found.join(u'\n').toStdString();
}

TEST(OwnedFacts, TheOwnershipCheckNamesAFactReadInAnotherSyntaxAndAnExemptionThatExemptsNothing)
{
    const QString samples = QDir(ownedfacts::sourceTree()).filePath(QStringLiteral("tests/support/layers/ownedfacts"));
    const QList<house::KeptNaming> kept{
        {kInvoiceCancelled, QStringLiteral("src/invoicing/ThroughTheOwner.cpp"), QString(), QStringLiteral("none")}};
    const QStringList found = findings(house::FactsNamedOutsideTheirOwners(samples, ownedFacts(), kept));
    const QStringList expected{
        "src/allocation/frmReadsTheStatus.cpp:5: an invoice's cancellation: CheckInvoiceStatement.Status",
        "src/doctors/HeldByRow.cpp:4: a posting's hold of a fee: \"DisbDocNumber\")]).trimmed().isEmpty(",
        "src/doctors/NetByFormula.cpp:4: a fee's tax and net: withheld = lang::RoundHalfEven(taxRate / 100",
        "src/doctors/NetByFormula.cpp:10: a fee's tax and net: withholdingPercent * 0.01",
        "src/doctors/RateThroughArg.cpp:7: a fee's tax and net: tbCoDoctor.WithholdingTax",
        "src/invoicing/CancelledByConstant.cpp:7: an invoice's cancellation: tbTolvInvoiceMaster.Status",
        "src/invoicing/SideOfTheRow.cpp:4: a line's side: \"DrCr\")]).trimmed() == QLatin1String(\"C\"",
        "src/invoicing/SideOfTheRow.cpp:10: a line's side: colDrCr).startsWith(",
        "src/invoicing/SideOfTheRow.cpp:16: a line's side: \"DrCr\")]).startsWith(",
        "src/invoicing/SignByItself.cpp:3: a line's side: DrCr = 'C'",
        "src/invoicing/SignByItself.cpp:4: a line's side: abs(Amount",
        "src/invoicing/frmReadsTheInvoice.cpp:5: an invoice's cancellation: tbTolvInvoiceMaster.Status",
        "src/platform/localserver/procedures/Billing/KindByDigits.cpp:4: a stay's kind: none_of(stay.begin",
        "src/platform/localserver/procedures/Billing/KindByDigits.cpp:10: a stay's kind: stay.trimmed().toULong(",
        "src/platform/localserver/procedures/Billing/KindByExists.cpp:4: a stay's kind: EXISTS (SELECT 1 FROM "
        "Patient_Data.tbPatient P WHERE P.IDNum =",
        "src/platform/localserver/procedures/Billing/KindByJoin.cpp:4: a stay's kind: WHEN P.IDNum IS NULL THEN 'O'",
        "src/platform/localserver/procedures/Billing/KindByRow.cpp:4: a stay's kind: tbPatient WHERE IDNum = ?1\"), "
        "{stay}).isNull() ? QStringLiteral(\"O\"",
        "src/platform/localserver/procedures/Billing/ShareAsOwed.cpp:2: a partition's share: tbTolvPartition.HospBill",
        "src/platform/localserver/procedures/Billing/SharesByMacro.cpp:9: a partition's share: "
        "tbTolvPartition.HospBill",
        "src/platform/localserver/procedures/Billing/SharesByMacro.cpp:14: a partition's share: "
        "tbTolvPartition.ProfFee",
        "src/platform/localserver/procedures/Billing/SideByClass.cpp:2: a line's side: DrCr = 'C'",
        "src/platform/localserver/procedures/Billing/SideByClass.cpp:2: a line's side: RevenueID, '') IN ('LB', 'MD'",
        "src/posting/HospitalNumberByPattern.cpp:4: the personal account's code: d{6}",
        "src/posting/HospitalNumberByPattern.cpp:10: the personal account's code: left(6)",
        "src/posting/HospitalNumberByPattern.cpp:16: the personal account's code: LEFT(AccountNum, 6)",
        "src/posting/HospitalNumberByPattern.cpp:21: the personal account's code: d d d d d d",
        "src/posting/HospitalNumberByPattern.cpp:26: the personal account's code: begin() + 6",
        "src/posting/HospitalNumberByPattern.cpp:31: the personal account's code: first(std::min<qsizetype>(6,",
        "src/posting/HospitalNumberTyped.cpp:4: the personal account's code: first(std::min<qsizetype>(typed.size(), "
        "6)",
        "src/posting/HospitalNumberTyped.cpp:5: the personal account's code: IsNumeric.6",
        "src/reportwindows/PeriodEndByArithmetic.cpp:4: a period's end: .addMSecs(-3",
        "src/reportwindows/PeriodEndByArithmetic.cpp:9: a period's end: .endOfDay(",
        "src/reportwindows/PeriodEndByArithmetic.cpp:14: a period's end: 86399999",
        "src/reportwindows/PeriodEndByArithmetic.cpp:19: a period's end: .addMSecs(24 * 60 * 60 * 1000 - 3",
        "src/reportwindows/PeriodEndByArithmetic.cpp:24: a period's end: toMSecsSinceEpoch() - 1",
        "src/statements/DetailsWhole.cpp:4: a discount's standing: tbBillingDiscountDetails.Amount",
        "src/statements/ReceiptByArg.cpp:7: a receipt's cancellation: tbCashLumpSum.Status",
        "src/statements/SharesThroughConcat.cpp:7: a period's end: QTime.59",
        "src/statements/SharesThroughConcat.cpp:8: a partition's share: tbTolvPartition.HospBill",
        "src/statements/SharesThroughHeader.cpp:9: a partition's share: tbTolvPartition.HospBill",
        "src/statements/SharesThroughHeader.cpp:15: a partition's share: tbTolvPartition.ProfFee",
        "src/statements/SharesThroughList.cpp:5: a partition's share: tbTolvPartition.HospBill",
        "src/statements/SideThroughArg.cpp:5: a line's side: DrCr = 'C'",
        "reports/REPORTS_DEMO/AccountByIif.rpt:1: a line's account: IIF(L.AccountNum IS NULL, M.AccountNum",
        "reports/REPORTS_DEMO/AccountByIif.rpt:1: a line's account: WHEN ISNULL(L.AccountNum, '') = '' THEN "
        "M.AccountNum",
        "reports/REPORTS_DEMO/AccountOfItsOwn.rpt:1: a line's account: COALESCE(L.AccountNum, S.AccountNum",
        "reports/REPORTS_DEMO/AccountOfItsOwn.rpt:1: a posting's hold of a fee: ISNULL(F.DisbDocNumber, '') <> ''",
        "reports/REPORTS_DEMO/CancelledByFormula.rpt:1: an invoice's cancellation: tbTolvInvoiceMaster.Status",
        "reports/REPORTS_DEMO/KindByConversion.rpt:1: a stay's kind: TRY_CONVERT(bigint, B.IDNum",
        "reports/REPORTS_DEMO/PersonalByPrefix.rpt:1: the personal account's code: IsNumeric.6",
        "reports/REPORTS_DEMO/ReferralsByStatus.rpt:1: a referral posting's standing: TbDoctorsReferralHeader.Status",
        "reports/REPORTS_DEMO/SharesAsOwed.rpt:1: a partition's share: tbTolvPartition.Amount",
        "reports/REPORTS_DEMO/SharesByLike.rpt:1: a period's end: DATEADD(ms, -3",
        "reports/REPORTS_DEMO/SharesByLike.rpt:1: a partition's share: tbTolvPartition.Amount",
        "reports/REPORTS_DEMO/SharesByLike.rpt:1: a line's side: DrCr LIKE 'C'",
        "reports/REPORTS_DEMO/SharesThroughCte.rpt:1: a partition's share: tbTolvPartition.ProfFee",
        "reports/REPORTS_DEMO/SignByClass.rpt:1: a line's side: DrCr = 'C'",
        "reports/REPORTS_DEMO/SignByClass.rpt:1: a line's side: DrCr = 'D'",
        "reports/REPORTS_DEMO/SignByClass.rpt:1: a line's side: DrCr, 'D') IN ('P'",
        "reports/REPORTS_DEMO/SignByClass.rpt:1: a line's side: CASE T.DrCr",
        "reports/REPORTS_DEMO/SignByClass.rpt:1: a line's side: ABS(T.Amount",
        "reports/REPORTS_DEMO/SignByClass.rpt:1: a line's side: 'C' <> T.DrCr",
        "reports/REPORTS_DEMO/SignByClass.rpt:1: a line's side: DrCr) <> 67",
        "reports/REPORTS_DEMO/SignByClass.rpt:1: a line's side: DrCr + '' <> 'D'",
        "reports/REPORTS_DEMO/UnpaidByTheDayEnd.rpt:1: a period's end: 23.59",
        "sql/procedures/Billing/CancelledInvoices.sql:1: an invoice's cancellation: tbTolvInvoiceMaster.Status",
        "sql/procedures/Billing/DayEndBySeconds.sql:1: a period's end: DATEADD(ss, 86399",
        "sql/procedures/Billing/HeldByMark.sql:1: a posting's hold of a fee: DisbDocNumber, '') IS NOT NULL",
        "sql/procedures/Billing/HeldByMark.sql:1: a posting's hold of a fee: LEN(ISNULL(F.DisbDocNumber",
        "sql/procedures/Billing/HeldByMark.sql:1: a posting's hold of a fee: DisbDocNumber > ''",
        "sql/procedures/Billing/KindByRegister.sql:1: a stay's kind: IN (SELECT IDNum FROM Patient_Data..tbOutPatient)",
        "sql/procedures/Billing/KindByRegister.sql:1: a line's side: RevenueID IN ('FP', 'WD'",
        "sql/procedures/Billing/OpenLumpSums.sql:1: a receipt's cancellation: tbCashLumpSum.Status",
        "sql/procedures/Billing/PaidByLength.sql:1: a line's account: WHEN L.AccountNum IS NULL THEN (SELECT",
        "sql/procedures/Billing/PaidByLength.sql:1: a posting's hold of a fee: LEN(F.DisbDocNumber",
        "sql/procedures/Billing/SideBracketed.sql:1: a line's side: DrCr = 'C'",
        "sql/procedures/Billing/SideThroughFunctions.sql:1: a line's side: DrCr)) = 'C'",
        "sql/procedures/Billing/SideThroughFunctions.sql:1: a line's side: 'P' = UPPER(B.DrCr",
        "sql/procedures/Billing/SideThroughFunctions.sql:1: a line's side: CHARINDEX(B.DrCr",
        "sql/procedures/Billing/SideThroughFunctions.sql:1: a line's side: DrCr = 'D'",
        "src/platform/localserver/schema/Billing.sql:3: a line's side: DrCr = 'C'",
        "src/invoicing/ThroughTheOwner.cpp: exempts nothing (an invoice's cancellation)"};
    EXPECT_EQ(found.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}
