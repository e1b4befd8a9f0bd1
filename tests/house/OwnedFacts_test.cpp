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
         {{QStringLiteral("IsNumeric"), {QStringLiteral("6")}, true}}},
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
          {QStringLiteral("tbTolvFeeLine"), {QStringLiteral("WTaxRate")}}}},
        // the last instant of a period's last day, written as the day's text and a time of day: the windows' (to the
        // hundredth) and the embedded server's (to the thousandth); any text that holds 23 and 59 as numbers (not code:
        // a clock's bounds, hour > 23, are no period's end)
        {kPeriodEnd,
         {QStringLiteral("src/platform/lang/Clock.cpp"),
          QStringLiteral("src/platform/localserver/procedures/Billing/CloseWork.cpp")},
         {{QStringLiteral("23"), {QStringLiteral("59")}}}},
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
    return {
        {kPeriodEnd, QStringLiteral("src/dataclasses/clsSearchProcedures.cpp"), QStringLiteral("dcrdate"),
         QStringLiteral("\"(the time is added by the server from the two quoted texts)\": the statement's text, the "
                        "end of the day written into it, is the one given")},
        {kPeriodEnd, QStringLiteral("src/dataclasses/clsDeleteProcedures.cpp"), QStringLiteral("transdate"),
         serverJoins + QStringLiteral(": the statement's text, the end of the day written into it, is the one given")},
        {kPeriodEnd, QStringLiteral("reports/REPORTS_DEMO/ListOfPromisory.rpt"), QStringLiteral("PromisoryDate"),
         QStringLiteral("\"Which notes the list holds and how it sorts them is done by the report file from the values "
                        "that the window passes\", the end of the period \"in the same form\" as its start: the layout "
                        "makes the end of that day")},
        {kFeeTaxAndNet, QStringLiteral("src/platform/localserver/procedures/Billing/DoctorsDisbursement.cpp"),
         QStringLiteral("WTax"),
         listsRate + QStringLiteral(": the card and check lists' procedure names the column its result gives the rate "
                                    "the owner read")},
        {kFeeTaxAndNet,
         QStringLiteral("src/platform/localserver/procedures/Billing/sp_Billing_Search_Refund_Voucher.cpp"),
         QStringLiteral("Recipient"),
         voucherTax +
             QStringLiteral(": the voucher's own amount withheld, beside the doctor's name, not a fee's rate")},
        {kFeeTaxAndNet, QStringLiteral("reports/REPORTS_DEMO/RefundVoucher.rpt"), QStringLiteral("Recipient"),
         voucherTax +
             QStringLiteral(": the voucher's own amount withheld, beside the doctor's name, not a fee's rate")},
        {kFeeTaxAndNet, QStringLiteral("src/platform/localserver/demo/DemoData.cpp"), QStringLiteral("BankAccount"),
         doctorsRate + QStringLiteral(": the demonstration's doctors are given their rate as the build file's window "
                                      "gives it")},
        {kFeeTaxAndNet, QStringLiteral("src/platform/localserver/LocalServer.cpp"), QStringLiteral("GROUP"),
         listsRate + QStringLiteral(": the rate a disbursed line was withheld at, which earlier releases kept on the "
                                    "doctors' module's table, is carried into the lines' own table once")},
        {kFeeTaxAndNet, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("sp_executesql"),
         listsRate + QStringLiteral(": the rate a disbursed line was withheld at, which earlier releases kept on the "
                                    "doctors' module's table, is carried into the lines' own table once")},
        {kFeeTaxAndNet, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("ALTER"),
         doctorsRate + QStringLiteral(": the hospital's doctors are given the column where they lack it")},
        {kFeeTaxAndNet, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("CAST"),
         listsRate + QStringLiteral(": the lines' own table, which keeps the rate each was withheld at, is made")},
        {kReferralPosted, QStringLiteral("src/doctors/frmReportDocNumRevoke.cpp"), QString(),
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
        {kInvoiceCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("ALTER"),
         cancelled + QStringLiteral(": the hospital's invoices are given the column where they lack it")},
        {kInvoiceCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("CAST"),
         cancelled + QStringLiteral(": the record of the instant each turned cancelled is made")},
        {kInvoiceCancelled, QStringLiteral("sql/Upgrade.sql"), QStringLiteral("trTolvInvoiceCancelDate"),
         cancelled + QStringLiteral(": the hospital's server keeps the instant by its own trigger, which no program "
                                    "statement runs")},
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
        "src/doctors/RateThroughArg.cpp:7: a fee's tax and net: tbCoDoctor.WithholdingTax",
        "src/invoicing/CancelledByConstant.cpp:7: an invoice's cancellation: tbTolvInvoiceMaster.Status",
        "src/posting/HospitalNumberTyped.cpp:5: the personal account's code: IsNumeric.6",
        "reports/REPORTS_DEMO/CancelledByFormula.rpt:1: an invoice's cancellation: tbTolvInvoiceMaster.Status",
        "reports/REPORTS_DEMO/PersonalByPrefix.rpt:1: the personal account's code: IsNumeric.6",
        "reports/REPORTS_DEMO/UnpaidByTheDayEnd.rpt:1: a period's end: 23.59",
        "sql/procedures/Billing/CancelledInvoices.sql:1: an invoice's cancellation: tbTolvInvoiceMaster.Status",
        "sql/procedures/Billing/OpenLumpSums.sql:1: a receipt's cancellation: tbCashLumpSum.Status",
        "src/invoicing/ThroughTheOwner.cpp: exempts nothing (an invoice's cancellation)"};
    EXPECT_EQ(found.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}
