#include "Appends.h"
#include "DecisionCitations.h"
#include "FactSetters.h"
#include "FileWrites.h"
#include "FunctionStates.h"
#include "GrowingLists.h"
#include "HeaderPostings.h"
#include "KeptDocumentChanges.h"
#include "KeptLambdas.h"
#include "LayoutValues.h"
#include "LineRewrites.h"
#include "PaintedReads.h"
#include "ProcedureSources.h"
#include "ProcedureWrites.h"
#include "QuestionsInTransactions.h"
#include "ReversalAccounts.h"
#include "SourceScan.h"
#include "StayAccountSetters.h"
#include "TemporaryRows.h"
#include "TypedNames.h"
#include "UnsavedWrites.h"

#include "platform/localserver/Registry.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

QString sourceTree()
{
    return qEnvironmentVariable("AR_SOURCE_DIR");
}

QString sample(const QString& name)
{
    return QDir(sourceTree()).filePath(QStringLiteral("tests/support/layers/") + name);
}

QStringList listed(const QList<house::Finding>& found)
{
    QStringList lines;
    for (const house::Finding& f : found)
        lines << f.where + ": " + f.expression;
    return lines;
}

QStringList listed(const QList<house::LineRewrite>& found)
{
    QStringList lines;
    for (const house::LineRewrite& r : found)
        lines << r.where + ": " + r.statement + " (" + r.missing.join(", ") + ")";
    return lines;
}

QStringList listed(const QList<house::KeptLambda>& found)
{
    QStringList lines;
    for (const house::KeptLambda& k : found)
        lines << k.where + ": " + k.capture + " kept by " + k.keeper;
    return lines;
}

QStringList listed(const QList<house::Append>& found)
{
    QStringList lines;
    for (const house::Append& a : found)
        lines << a.where + ": " + a.column + ", " + a.how;
    return lines;
}

QStringList listed(const QList<house::WriteRoundTheContext>& found)
{
    QStringList lines;
    for (const house::WriteRoundTheContext& w : found)
        lines << w.where + ": " + w.how;
    return lines;
}

QStringList listed(const QList<house::PaintedRead>& found)
{
    QStringList lines;
    for (const house::PaintedRead& r : found)
        lines << r.where + ": " + r.how;
    return lines;
}

QStringList listed(const QList<house::KeptFunctionValue>& found)
{
    QStringList lines;
    for (const house::KeptFunctionValue& f : found)
        lines << f.where + ": " + f.name + " keeps " + f.value;
    return lines;
}

QStringList listed(const QList<house::GrowingListFinding>& found)
{
    QStringList lines;
    for (const house::GrowingListFinding& f : found)
        lines << f.where + ": " + f.what;
    return lines;
}

QStringList listed(const QList<house::LayoutFinding>& found)
{
    QStringList lines;
    for (const house::LayoutFinding& f : found)
        lines << f.where + ": " + f.how;
    return lines;
}

// The shipped layouts of the demo client, which every client's folder falls back on.
QString shippedLayouts()
{
    return QDir(sourceTree()).filePath(QStringLiteral("reports/REPORTS_DEMO"));
}

// The embedded server's schemas: the widths of the columns a layout reads.
QString schemaTexts()
{
    QString text;
    const QDir dir(QDir(sourceTree()).filePath(QStringLiteral("src/platform/localserver/schema")));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

QStringList listed(const QList<house::UnkeptChange>& found)
{
    QStringList lines;
    for (const house::UnkeptChange& c : found)
        lines << c.where + ": " + c.table + "." + c.column;
    return lines;
}

// The program's, the tests' and the benchmarks' sources, but the samples the house checks are shown.
QList<house::SourceFile> everySource()
{
    return house::SourcesUnder(sourceTree(), {QStringLiteral("src"), QStringLiteral("tests"), QStringLiteral("bench")},
                               {QStringLiteral("tests/support/layers")});
}

// The one place a text column is written by adding to it: the activity log, which keeps its remarks within their
// column by going on in a new row of the log-in.
const QString kAppendsKeptWithinTheirColumn = QStringLiteral("src/core/ActivityLog.cpp");

} // namespace

// A loop over the rows of a temporary result reads freed memory: the result is gone before the first row is read.
TEST(HouseChecks, NoLoopRunsOverWhatATemporaryHolds)
{
    const QList<house::SourceFile> sources = everySource();
    ASSERT_GT(sources.size(), 500);
    const QList<house::Finding> found = house::ReferencesIntoTemporaries(sources, house::ReferenceAccessors(sources));
    EXPECT_TRUE(found.isEmpty()) << "Keep the result in a variable of its own before the loop:\n"
                                 << listed(found).join('\n').toStdString();
}

TEST(HouseChecks, TheTemporaryCheckNamesALoopOverATemporarysRows)
{
    const QList<house::SourceFile> sources = house::SourcesUnder(sample("temporaryrows"), {QStringLiteral("src")});
    ASSERT_FALSE(sources.isEmpty());
    EXPECT_EQ(listed(house::ReferencesIntoTemporaries(sources, house::ReferenceAccessors(sources))),
              QStringList({"src/Report.cpp:14: connection->Execute(\" \").Data().rows",
                           "src/Report.cpp:23: Execute(\" \", \" \").Data()"}));
}

// The test programs leave the drawing of windows out: a test that reads what is drawn keeps it drawn while it reads,
// or reads a blank picture.
TEST(HouseChecks, EveryReadOfWhatIsDrawnKeepsItDrawn)
{
    // The tests' own sources: the program and the benchmarks draw their windows, and the one filter that leaves
    // the drawing out names what it drops.
    QList<house::SourceFile> sources;
    for (const house::SourceFile& source : everySource())
        if (source.path.startsWith("tests/") && !source.path.startsWith("tests/support/Painting."))
            sources << source;
    ASSERT_GT(sources.size(), 300);
    const QList<house::PaintedRead> found = house::ReadsOfWhatIsNotDrawn(sources);
    EXPECT_TRUE(found.isEmpty()) << "Keep a support::Painting before the read:\n"
                                 << listed(found).join('\n').toStdString();
}

TEST(HouseChecks, ThePaintedReadCheckNamesAPictureOfWhatIsNotDrawn)
{
    const QList<house::SourceFile> sources = house::SourcesUnder(sample("paintedreads"), {QStringLiteral("src")});
    ASSERT_FALSE(sources.isEmpty());
    EXPECT_EQ(listed(house::ReadsOfWhatIsNotDrawn(sources)),
              QStringList({"src/Pictures_test.cpp:19: grab", "src/Pictures_test.cpp:34: QEvent::Paint",
                           "src/Pictures_test.cpp:34: grabWindow"}));
}

// A hook, a dialog's answer, a connection, a queued call or a member's function that captures by reference reads
// freed memory when it runs after the call that made it has returned: it names what it keeps, by value.
TEST(HouseChecks, NoKeptLambdaCapturesByReference)
{
    const QList<house::KeptLambda> found = house::KeptLambdasCapturingByReference(everySource());
    EXPECT_TRUE(found.isEmpty()) << "Capture by value what a kept lambda reads, a QPointer or a shared result for what "
                                    "a raw pointer reaches (or "
                                    "mark it \"// "
                                 << house::kRunsWithinItsScope << " <why>\" where it cannot outlive its scope):\n"
                                 << listed(found).join('\n').toStdString();
}

TEST(HouseChecks, TheKeptLambdaCheckNamesAHookThatOutlivesItsCaptures)
{
    const QList<house::SourceFile> sources = house::SourcesUnder(sample("keptlambdas"), {QStringLiteral("tests")});
    ASSERT_EQ(sources.size(), 2);
    const QStringList expected{
        "tests/Fixture.h:9: [&] kept by On",
        "tests/Fixture.h:11: [&] kept by On (as save)",
        "tests/Fixture.h:20: [&list] kept by On",
        "tests/Fixture.h:23: [&] kept by WhileShown",
        "tests/Fixture.h:31: [&] kept by singleShot",
        "tests/Fixture.h:32: [&] kept by stored in onMessage",
        "tests/Fixture.h:33: [&] kept by added to restore_",
        "tests/Fixture.h:34: [&] kept by stored in EndProcess()",
        "tests/Fixture.h:51: [box, &shown] kept by stored in onMessage",
        "tests/Fixture.h:62: [&seen, &row] kept by On",
        "tests/Fixture.h:63: [&seen, &list] kept by On",
        "tests/Fixture.h:64: [&] kept by On",
        "tests/Fixture.h:78: [&] kept by openLedger",
        "tests/Fixture.h:85: [&] kept by On (as pick, read by a kept lambda)",
        "tests/Fixture.h:94: [=, this] (raw panelFee) kept by On",
        "tests/Fixture.h:96: [label] (raw label) kept by On",
        "tests/Fixture.h:117: [&] kept by batch",
        "tests/Menu.cpp:8: [this, &entry] kept by connect",
    };
    EXPECT_EQ(listed(house::KeptLambdasCapturingByReference(sources)).join('\n').toStdString(),
              expected.join('\n').toStdString());
}

// Every statement that writes a text column by adding to what it holds keeps the text within its column as the
// activity log does; the check lists those it finds.
TEST(HouseChecks, EveryAppendToATextColumnKeepsWithinTheColumn)
{
    const QList<house::Append> found = house::AppendsToTextColumns(sourceTree());
    std::cout << "Appends to a text column:\n  " << listed(found).join("\n  ").toStdString() << std::endl;
    EXPECT_FALSE(found.isEmpty()) << "the activity log's is one";
    for (const house::Append& a : found)
        EXPECT_TRUE(a.where.startsWith(kAppendsKeptWithinTheirColumn + ':'))
            << a.where.toStdString() << " writes " << a.column.toStdString() << " by adding to it ("
            << a.how.toStdString() << "): keep it within its column as " << kAppendsKeptWithinTheirColumn.toStdString()
            << " does, going on in a new row";
}

TEST(HouseChecks, TheAppendCheckNamesATextThatGrowsAndNotACounter)
{
    EXPECT_EQ(listed(house::AppendsToTextColumns(sample("appends"))),
              QStringList({"src/notes/Notes.cpp:8: Notes, set to itself and more in tbTolvNotes",
                           "src/notes/Notes.cpp:21: Memo, read, extended and written back through the procedure "
                           "sp_TOLV_UpdateMemo"}));
}

// A procedure writes its tables through its context alone, which types every value written into a typed column,
// and reads every date argument through the one reader that refuses text that is no date.
TEST(HouseChecks, EveryProcedureWritesThroughItsContextAndChecksItsDateArguments)
{
    const struct {
        const char* check;
        QList<house::WriteRoundTheContext> (*find)(const QString& root);
        const char* advice;
    } checks[] = {
        {"procedure writes", &house::WritesRoundTheContext,
         "Write through the procedure's context (Execute, Query), which gives every value through its column's type"},
        {"date arguments", &house::UncheckedDateArguments,
         "Read a date argument through StoredDateArgument, which refuses text that is no date"},
    };
    for (const auto& c : checks)
        EXPECT_EQ(listed(c.find(sourceTree())), QStringList()) << c.check << ": " << c.advice;
}

TEST(HouseChecks, TheDateArgumentCheckNamesAnUncheckedDate)
{
    EXPECT_EQ(listed(house::UncheckedDateArguments(sample("datearguments"))),
              QStringList({"src/platform/localserver/procedures/Billing/sp_Sample_SaveDated.cpp:14: unchecked date"}));
}

TEST(HouseChecks, EveryNumberArgumentAProcedureReadsIsChecked)
{
    QStringList found;
    for (const house::WriteRoundTheContext& w : house::UncheckedNumberArguments(sourceTree()))
        found << w.where + ": " + w.how;
    EXPECT_TRUE(found.isEmpty()) << "Read a number argument through IntArgument or NumberArgument, which refuse text "
                                    "that is no number:\n"
                                 << found.join('\n').toStdString();
}

TEST(HouseChecks, TheNumberArgumentCheckNamesAnUncheckedConversion)
{
    QStringList found;
    for (const house::WriteRoundTheContext& w : house::UncheckedNumberArguments(sample("numberarguments")))
        found << w.where + ": " + w.how;
    const QString file = QStringLiteral("src/platform/localserver/procedures/Billing/sp_Sample_SaveCounted.cpp");
    EXPECT_EQ(found, QStringList({file + ":16: args.value(0).toInt()", file + ":18: text(1).toLongLong(&ignored)",
                                  file + ":19: text(2).toDouble()",
                                  file + ":34: a \"lenient:\" mark on a line with no conversion to exempt"}));
}

TEST(HouseChecks, TheProcedureWriteCheckNamesAWriteRoundTheContext)
{
    const QString file = QStringLiteral("src/platform/localserver/procedures/Billing/sp_Sample_SaveCounter.cpp");
    EXPECT_EQ(listed(house::WritesRoundTheContext(sample("procedurewrites"))),
              QStringList({file + ":12: Connection()", file + ":12: RunNative", file + ":15: tsql_store by hand"}));
}

// A change of a cashier's document that a period's print reads leaves a dated copy of the row as it was, so that the
// print reads the same after the period. The changes that leave none, each for its reason.
TEST(HouseChecks, EveryChangeOfAKeptDocumentLeavesACopy)
{
    const QList<house::UnkeptChange> found = house::UnkeptDocumentChanges(sourceTree());
    std::cout << "Changes of a kept document that leave no copy:\n  " << listed(found).join("\n  ").toStdString()
              << std::endl;
    const QStringList allowed = {
        // Posting the referral discounts gives the period's lines their document: a line of none is read by no print.
        "src/platform/localserver/schema/Billing.sql: TbDoctorsReferral.DocNum",
        // The rentals' payment window writes a receipt on an assessment's line twice. The revocation marks it REVOKED
        // in the statement that revokes the line, whose copy keeps the line whole. A payment writes the receipt and
        // isPartial on a line that has no key for a copy to stand for (a copy would print beside the line of today):
        // no print of a period reads them from the line, the detailed rentals reading the receipt allocated last by
        // the period's end from the allocations, which a payment adds to and never changes (the period-state check
        // names a read of either column from the line).
        "src/rentals/frmPayment.cpp: tbCashassessment.ORNumber",
        "src/rentals/frmPayment.cpp: tbCashassessment.isPartial",
    };
    for (const house::UnkeptChange& c : found)
        EXPECT_TRUE(allowed.contains(c.where.section(u':', 0, 0) + ": " + c.table + "." + c.column))
            << c.where.toStdString() << " changes " << c.table.toStdString() << "." << c.column.toStdString()
            << ", which a period's print reads, and no trigger keeps a copy of the row before it: widen the table's "
               "copy trigger to the column on both servers";
}

TEST(HouseChecks, TheKeptDocumentCheckNamesAChangeNoTriggerWatches)
{
    EXPECT_EQ(listed(house::UnkeptDocumentChanges(sample("keptdocuments"))),
              QStringList({"src/payroll/Adjust.cpp:5: tbPayrollDeduct.Amortization",
                           "src/platform/localserver/schema/Billing.sql:12: tbCashAssessment.Amount"}));
}

// A receivable, bill or fee line other documents rest on is deleted or rewritten only where the change reads them first
// (the invoice on the line, the receipt that paid it, the partition that shared it, the salary deduction that took
// it, the disbursement of the fee). The statements that read one of them not, each for its reason; an exemption that
// exempts nothing any more goes.
TEST(HouseChecks, EveryLateChangeOfALineAsksForTheDocumentsOnIt)
{
    const QList<house::LineRewrite> found = house::UncheckedLineRewrites(sourceTree());
    std::cout << "Deletes and rewrites of lines that read not every document resting on them:\n  "
              << listed(found).join("\n  ").toStdString() << std::endl;
    const QStringList allowed = {
        // A doctor's line deleted by its reference, date, amount and user: a method of the billing component's data
        // class that no window of the program calls; a caller brings the documents' checks with it.
        "src/dataclasses/clsDeleteProcedures.cpp: DELETE tbBillDailyBill (invoice, receipt, partition, salary "
        "deduction)",
        // The transfer of old transactions moves lines into the history tables, every line kept: only the lines of
        // whole stays that owe nothing, which no document asks anything more of.
        "sql/procedures/Billing/sp_TOLV_TransferTransactions_InPatient.sql: DELETE tbBillDailyBill (invoice, receipt, "
        "partition, salary deduction)",
        "sql/procedures/Billing/sp_TOLV_TransferTransactions_OutPatient.sql: DELETE tbBillOPDailyOut (invoice, "
        "receipt, partition, salary deduction)",
        // An older folder's consolidated fee line split doctor by doctor on its carry-over, into parts that add up to
        // the line under its stay, account, reference and invoice: what a document read of the line stays whole.
        "src/platform/localserver/LocalServer.cpp: UPDATE tbTolvLedger.Amount (receipt, salary deduction)",
        // The receivable line mirrors its bill line (the bill lines' triggers): it changes with the bill line, whose
        // statement answers for the documents where it is written.
        "src/platform/localserver/procedures/Billing/ReceivableLines.cpp: DELETE tbTolvLedger (receipt, partition, "
        "salary deduction)",
        "src/platform/localserver/procedures/Billing/ReceivableLines.cpp: UPDATE tbTolvLedger.IDNum (receipt, "
        "partition, salary deduction)",
        "src/platform/localserver/procedures/Billing/ReceivableLines.cpp: UPDATE tbTolvLedger.RefNum (receipt, "
        "partition, salary deduction)",
        "src/platform/localserver/procedures/Billing/ReceivableLines.cpp: UPDATE tbTolvLedger.RevenueID (receipt, "
        "partition, salary deduction)",
        "src/platform/localserver/procedures/Billing/ReceivableLines.cpp: UPDATE tbTolvLedger.Amount (receipt, "
        "partition, salary deduction)",
        // The same mirror's account, kept while the bill line keeps its stay and account.
        "src/platform/localserver/procedures/Billing/ReceivableLines.cpp: UPDATE tbTolvLedger.AccountNum (receipt, "
        "partition, salary deduction)",
        // The carrying of a stay or a charge slip to another account, which carries no line an account paid (a
        // payment's or a salary deduction's line, by the line's meaning, stays with the account that paid) and
        // refuses an invoiced slip.
        "sql/procedures/Billing/TOLV_UpdateChargeslipAccount.sql: UPDATE tbBillDailyBill.AccountNum (receipt, salary "
        "deduction)",
        "sql/procedures/Billing/TOLV_UpdateChargeslipAccount.sql: UPDATE tbBillOPDailyOut.AccountNum (receipt, salary "
        "deduction)",
        "sql/procedures/Billing/TOLV_UpdateChargeslipAccount.sql: UPDATE tbTolvLedger.AccountNum (receipt, salary "
        "deduction)",
        "sql/procedures/Billing/sp_TOLV_UpdateAccountNum.sql: UPDATE tbBillDailyBill.AccountNum (receipt, salary "
        "deduction)",
        "sql/procedures/Billing/sp_TOLV_UpdateAccountNum.sql: UPDATE tbBillOPDailyOut.AccountNum (receipt, salary "
        "deduction)",
        "sql/procedures/Billing/sp_TOLV_UpdateAccountNum.sql: UPDATE tbTolvLedger.AccountNum (receipt, salary "
        "deduction)",
        // Delete Doctor's one caller, the transaction entry window, refuses first a fee a receipt or a salary
        // deduction paid, naming its document ("A payment has been made for this doctor with O.R.# ...",
        // DoctorPaymentStatement); the procedure refuses the invoice, the partition and the disbursement itself.
        "sql/procedures/Billing/spBilling_DeleteDoctorTransaction.sql: DELETE tbBillDailyBill (receipt, salary "
        "deduction)",
        "sql/procedures/Billing/spBilling_DeleteDoctorTransaction.sql: DELETE tbBillOPDailyOut (receipt, salary "
        "deduction)",
    };
    QStringList used;
    for (const house::LineRewrite& r : found) {
        const QString key = house::ExemptionKey(r);
        used << key;
        EXPECT_TRUE(allowed.contains(key))
            << r.where.toStdString() << ": " << r.statement.toStdString() << " changes a line without asking whether "
            << r.missing.join(", ").toStdString()
            << " rests on it: refuse the change naming the document, or post a reversing line";
    }
    for (const QString& exemption : allowed)
        EXPECT_TRUE(used.contains(exemption)) << exemption.toStdString() << " exempts nothing: take it out";
}

TEST(HouseChecks, TheLineRewriteCheckNamesAChangeThatAsksForNoDocument)
{
    const QString procedures = QStringLiteral("src/platform/localserver/procedures/Billing/");
    EXPECT_EQ(listed(house::UncheckedLineRewrites(sample("linerewrites"))).join("\n").toStdString(),
              QStringList({procedures + "sp_Sample_DeleteFee.cpp:8: DELETE tbBillDoctorsFee (disbursement)",
                           procedures + "sp_Sample_DeleteFee.cpp:10: DELETE tbBillDailyBill (receipt, partition, "
                                        "salary deduction)",
                           procedures + "sp_Sample_DeleteLines.cpp:9: DELETE tbBillDailyBill (invoice, receipt, "
                                        "partition, salary deduction)",
                           procedures + "sp_Sample_DeleteLines.cpp:13: UPDATE tbTolvLedger.Amount (invoice, receipt, "
                                        "partition, salary deduction)",
                           "sql/procedures/Billing/sp_Sample_Revoke.sql:7: DELETE tbBillDailyBill (salary deduction)"})
                  .join("\n")
                  .toStdString());
}

// A save that changes a stay's lines asks the partition's shares in its transaction (receivable::ShareGuard): a change
// after the partition that would leave an account charged less than nothing is refused. The saves that ask not, each
// for its reason; an exemption that exempts nothing any more goes.
TEST(HouseChecks, EveryChangeOfAStaysLinesAsksThePartitionsShares)
{
    const QList<house::UnguardedShareChange> found = house::ShareChangesWithoutTheGuard(sourceTree());
    QStringList named;
    for (const house::UnguardedShareChange& c : found)
        named << c.where.section(u':', 0, 0) + ": " + c.function + " (" + c.change + ")";
    std::cout << "Saves changing a stay's lines without asking the partition's shares:\n  "
              << named.join("\n  ").toStdString() << std::endl;
    const QStringList allowed = {
        // The stay given another account: refused for a stay shared among accounts inside the move's transaction
        // (accounts::MoveStayToAccount), and its lines go whole, each account keeping what it paid.
        "src/accounts/frmManualPosting.cpp: frmManualPosting::SaveManualPostingHeader (sp_TOLV_UpdateAccountNum)",
        "src/accounts/frmUpDateAccountNum.cpp: frmUpDateAccountNum::SaveAccountNumber (sp_TOLV_UpdateAccountNum)",
        // What an account paid or had deducted (a deposit applied to a fee, a salary deduction), which the shares
        // never counted, and a refund, which charges the account more.
        "src/allocation/frmApplyPF.cpp: frmApplyPF::Save (sp_TOLV_SaveCharges)",
        "src/allocation/frmRefundVoucher.cpp: frmRefundVoucher::SaveNewVoucher (sp_TOLV_SaveCharges)",
        "src/payroll/frmSalaryDeductionEntry.cpp: SalaryDeductionPosting::PostSalaryDeductionRows "
        "(sp_TOLV_SaveCharges)",
    };
    for (const QString& n : named)
        EXPECT_TRUE(allowed.contains(n)) << n.toStdString()
                                         << " changes a stay's lines without asking the partition's shares: open a "
                                            "receivable::ShareGuard in its transaction before the change and Refuse "
                                            "after it";
    for (const QString& exemption : allowed)
        EXPECT_TRUE(named.contains(exemption)) << exemption.toStdString() << " exempts nothing: take it out";
}

TEST(HouseChecks, TheShareGuardCheckNamesASaveThatAsksNot)
{
    QStringList named;
    for (const house::UnguardedShareChange& c : house::ShareChangesWithoutTheGuard(sample("shareguard")))
        named << c.where + ": " + c.function + " (" + c.change + ")";
    EXPECT_EQ(named, QStringList({"src/posting/Sample.cpp:15: frmSample::SaveReversal (sp_TOLV_SaveCharges)",
                                  "src/posting/Sample.cpp:20: frmSample::SaveDeletion (DELETE tbBillDailyBill)",
                                  "src/posting/Sample.cpp:25: frmSample::MoveSlip (TOLV_UpdateChargeslipAccount)"}));
}

// A reversal or cancellation is booked to the account that owes or holds the line it takes back
// (receivable::AccountNamedByLine). The places that post one and ask not, each for its reason; an exemption that
// exempts nothing any more goes.
TEST(HouseChecks, EveryReversalIsBookedToTheAccountThatOwesTheLine)
{
    const QList<house::ReversalPosting> found = house::ReversalsOfTheStaysAccount(sourceTree());
    QStringList named;
    for (const house::ReversalPosting& r : found)
        named << r.where.section(u':', 0, 0) + ": " + r.function;
    std::cout << "Reversals and cancellations posted without asking the line's account:\n  "
              << named.join("\n  ").toStdString() << std::endl;
    const QStringList allowed = {
        // The builder of the correction's reversing line sends the account it is given: its one caller,
        // frmTransactionEntry::ReverseLines, gives it the account the reversed line names (AccountNamedByLine).
        "src/posting/TransactionRules.cpp: ReversalLineStatement",
        // A package deal's reversal copies each line it takes back with the line's own account (ReversePackageDeal:
        // the reversed line's AccountNum): the account that line names, or, for a line naming none, the stay's
        // remainder account that holds the deal, as a discount's take-back below; the window's statement only calls
        // it.
        "src/discounts/PackageRules.cpp: ReversePackageDealStatement",
        "src/platform/localserver/procedures/Billing/PackageCharges.cpp: ReversePackageDeal",
        "src/platform/localserver/procedures/Billing/spPre_SavePDeal_Reverse.cpp: "
        "Register_Billing_spPre_SavePDeal_Reverse",
        "src/platform/localserver/procedures/Billing/spPre_SavePDealOut_Reverse.cpp: "
        "Register_Billing_spPre_SavePDealOut_Reverse",
        // A discount saved again takes back the one it replaces under no account, as the new one is posted: both are
        // the stay's remainder account's, so that a save of the same figures moves nothing; a stay given another
        // account since left the old discount's credit with the account that had it and gave the new one only what
        // was owed net of it, which the take-back and the new discount then change together.
        "src/discounts/DiscountSave.cpp: reverseDiscount",
    };
    for (const QString& n : named)
        EXPECT_TRUE(allowed.contains(n)) << n.toStdString()
                                         << " posts a reversal or cancellation without asking which account owes the "
                                            "line it takes back: book it to receivable::AccountNamedByLine";
    for (const QString& exemption : allowed)
        EXPECT_TRUE(named.contains(exemption)) << exemption.toStdString() << " exempts nothing: take it out";
}

TEST(HouseChecks, TheReversalAccountCheckNamesATakeBackFromTheStaysAccount)
{
    QStringList named;
    for (const house::ReversalPosting& r : house::ReversalsOfTheStaysAccount(sample("reversalaccounts")))
        named << r.where + ": " + r.function;
    EXPECT_EQ(named.join("\n").toStdString(),
              QStringList({"src/posting/Sample.cpp:10: TakeBackSlip", "src/posting/Sample.cpp:15: CancelFee",
                           "src/posting/Sample.cpp:32: UnPostSlip",
                           "sql/procedures/Billing/sp_Sample_UnPost.sql:3: sp_Sample_UnPost"})
                  .join("\n")
                  .toStdString());
}

// The functions made on the embedded server's handles that keep a value of their own, none of it read off a schema:
// the session's number, the transaction's, the server's clock, and the binding of the program's own functions to
// their connection.
TEST(HouseChecks, NoFunctionOfAHandleKeepsWhatItReadOfTheSchema)
{
    QList<house::SourceFile> sources;
    for (const house::SourceFile& source : everySource())
        if (source.path.startsWith("src/"))
            sources << source;
    ASSERT_GT(sources.size(), 300);
    const QStringList kept = listed(house::FunctionsKeepingAValue(sources));
    std::cout << "Functions keeping a value:\n  " << kept.join("\n  ").toStdString() << std::endl;
    const QStringList known{"\"tsql_spid\" keeps reinterpret_cast<void*>(static_cast<intptr_t>(++lastSession))",
                            "\"tsql_transaction\" keeps transaction", "\"tsql_getdate\" keeps clock",
                            "name.constData() keeps functions_.back().get()"};
    for (const QString& line : kept)
        EXPECT_TRUE(std::any_of(known.cbegin(), known.cend(), [&line](const QString& k) { return line.endsWith(k); }))
            << line.toStdString() << ": a function keeps a value no rollback takes back; pass what it needs of the "
            << "schema with each call, as tsql_text_fits takes its widths from the trigger";
    EXPECT_EQ(kept.size(), known.size());
}

TEST(HouseChecks, TheFunctionCheckNamesAFunctionKeepingTheWidthsItWasMadeFor)
{
    const QList<house::SourceFile> sources = house::SourcesUnder(sample("functionstates"), {QStringLiteral("src")});
    ASSERT_FALSE(sources.isEmpty());
    EXPECT_EQ(listed(house::FunctionsKeepingAValue(sources)),
              QStringList({"src/Widths.cpp:13: \"tsql_row_fits\" keeps new std::shared_ptr<const Checks>(checks)",
                           "src/Widths.cpp:19: \"tsql_widths\" keeps (void*)checks.get()"}));
}

namespace {

QString decisionsPage()
{
    QFile file(QDir(sourceTree()).filePath(QStringLiteral("docs/DECISIONS.md")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The program's own sources.
QList<house::SourceFile> programSources()
{
    QList<house::SourceFile> sources;
    for (const house::SourceFile& source : everySource())
        if (source.path.startsWith("src/"))
            sources << source;
    return sources;
}

// Whether a finding's file is one of `allowed` (a path, or a path and the code its line holds).
bool allowedFinding(const house::GrowingListFinding& f, const QStringList& allowed)
{
    const QString path = f.where.section(u':', 0, 0);
    return allowed.contains(path) || allowed.contains(path + ": " + f.what);
}

} // namespace

// A rule of the decisions page is pinned by the tests it cites, so each must exist; its index by subject links to
// every area and to nothing else.
TEST(HouseChecks, DecisionsCiteTestsThatExist)
{
    const QString page = decisionsPage();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(house::UndefinedCitations(page, house::DefinedTests(sourceTree())), QStringList())
        << "cite the test's name as its file defines it";
    EXPECT_EQ(house::IndexGaps(page), QStringList()) << "list each area under a subject of the index";
}

TEST(HouseChecks, TheCitationCheckNamesATestNoFileDefines)
{
    const QSet<QString> defined{"Ledger.ShowsItsLines", "Ledger.*"};
    const QString page = "- **A rule** — why — `Ledger.ShowsItsLines`, `Ledger.ShowsItsLine`,\n"
                         "  `Ledger.*`, `Posting.*`, `L.AccountNum`, `Aging.rpt`";
    EXPECT_EQ(house::UndefinedCitations(page, defined),
              QStringList({"line 1: Ledger.ShowsItsLine", "line 2: Posting.*"}));
    const QString unindexed =
        "## Index by subject\n\n| a | [Reports](#reports), [Gone](#gone) |\n\n## Reports\n\n## Discounts\n";
    EXPECT_EQ(house::IndexGaps(unindexed), QStringList({"no such area: #gone", "unlisted: Discounts"}));
}

// A stay is given another account by one rule, whose right and refusals every window that sets it shares: the windows
// that do are those the test of the rule drives, and none writes the account its own way.
TEST(HouseChecks, AStayIsGivenAnotherAccountByTheOneRule)
{
    QStringList found;
    for (const house::StayAccountSetter& s : house::StayAccountSetters(sourceTree()))
        found << s.where.section(':', 0, 0) + ": " + s.how;
    EXPECT_EQ(found, QStringList({"src/accounts/frmManualPosting.cpp: MoveStayToAccount",
                                  "src/accounts/frmUpDateAccountNum.cpp: MoveStayToAccount"}))
        << "Give a stay another account through accounts::MoveStayToAccount, and drive the window in "
           "StayAccountMoveTest.EveryWindowThatGivesAStayAnotherAccountRefusesAlike";
}

TEST(HouseChecks, TheStayAccountCheckNamesAWindowThatSetsTheAccountItsOwnWay)
{
    QStringList found;
    for (const house::StayAccountSetter& s : house::StayAccountSetters(sample("stayaccounts")))
        found << s.where + ": " + s.how;
    EXPECT_EQ(found, QStringList({"src/accounts/frmMoveSample.cpp:5: MoveStayToAccount",
                                  "src/posting/frmOwnWay.cpp:4: Update PATIENT_DATA..tbPatient set AccountNum = ",
                                  "src/posting/frmOwnWay.cpp:6: Billing..sp_TOLV_UpdateAccountNum "}));
}

namespace {

// The rules of a stay's money that one unit decides, each with the windows that set its fact by it, which the test
// named drives through every one of them.
struct RuleAndWindows {
    house::OneRule rule;
    QStringList windows; // "file: how" of each call or statement found, in the sources' order
    const char* drivenBy;
};

QList<RuleAndWindows> RulesOfOneFact()
{
    return {
        {{"a refund voucher and its lines",
          {"src/allocation/RefundVoucherRules.cpp"},
          {"SaveRefundVoucherSql", "RefundChargeSql"},
          {"sp_Billing_Save_Refund_Voucher", "\\b(INSERT\\s+INTO|UPDATE)\\s+[\\w.\\[\\]]*\\btbBillRefundVoucher\\b"}},
         {"src/allocation/frmRefundVoucher.cpp: SaveRefundVoucherSql",
          "src/allocation/frmRefundVoucher.cpp: SaveRefundVoucherSql",
          "src/allocation/frmRefundVoucher.cpp: RefundChargeSql"},
         "RefundVoucherTest.AnExcessMovedToADoctorsFeeMovesNoMoreThanTheCreditOrTheFeeStillOwed"},
        {{"a receipt spent on a stay",
          {"src/allocation/AllocationLine.cpp"},
          {"AllocationLineStatement"},
          {"sp_TOLV_SaveAllocatedCharges", "BatchAllocationSaveProf",
           "\\b(INSERT\\s+INTO|UPDATE)\\s+[\\w.\\[\\]]*\\btbCashLumpSum\\b"}},
         {"src/allocation/AllocationRules.cpp: AllocationLineStatement",
          "src/allocation/AllocationRules.cpp: AllocationLineStatement",
          "src/allocation/BatchStatements.cpp: Billing..sp_TOLV_SaveAllocatedCharges ",
          "src/allocation/BatchStatements.cpp: Billing..BatchAllocationSaveProf ",
          "src/allocation/BatchStatements.cpp: Billing..BatchAllocationSaveProf_Company "},
         "CashierDocuments.ACancelledReceiptIsNeitherOfferedNorSpent, "
         "BatchDesk.AReceiptCancelledOrMovedWhileItsBatchIsEnteredIsNotSpent, "
         "ReceiptLineCorrected.APaymentTypedUnderTheLumpSumsNumberIsRefusedAndTheReceiptKeepsItsMoney (transaction "
         "entry refuses it)"},
        {{"a period's interest on a stay",
          {"src/posting/InterestCharging.cpp"},
          {"ChargeInterestStatement"},
          {"TOLV_ChargeInterestUnpaid", "\\bINSERT\\s+INTO\\s+[\\w.\\[\\]]*\\btbTolvInterest\\w*\\b"}},
         {"src/posting/frmInterest.cpp: ChargeInterestStatement"},
         "InterestTest.AStayMovedToAnotherAccountIsChargedAPeriodsInterestOnce"},
        {{"a stay's discount, one statutory discount at most",
          {"src/discounts/DiscountSave.cpp", "src/discounts/DiscountRules.cpp"},
          {"SaveComputedDiscount", "DiscountLineStatement"},
          {"sp_TOLV_SaveCharges_Discount"}},
         {"src/discounts/frmDiscountComputation.cpp: SaveComputedDiscount"},
         "DiscountWindowTest.AStayTakesOnlyOneOfTheSeniorAndTheDisabledDiscounts"},
        {{"a stay's admission, discharge and status",
          {"src/core/ModAR.cpp"},
          {"SaveManualPosting", "ManualPostingStatement", "ManualPostingLeadingValues"},
          {"sp_Tolv_ManualPosting", "\\bUPDATE\\s+[\\w.\\[\\]]*\\b(tbPatient|tbOutPatient|tbTolvMaster)\\b.*\\b("
                                    "AdmDate|DcrDate|DischargeDate|AccountStatus)\\s*="}},
         {"src/accounts/frmARRegistration.cpp: SaveManualPosting",
          "src/accounts/frmManualPosting.cpp: ManualPostingLeadingValues"},
         "RegistrationTest.ADischargeBeforeTheAdmissionIsRefused, "
         "ManualPostingTest.ATypedDischargeKeepsTheAdmissionAndANewHeaderIsOk"},
        {{"what a salary deduction may take of a stay",
          {},
          {},
          {"fn_ComputeHospitalBillForDeduction", "TOLV_LoadProfSalaryDeduction", "sp_TOLV_ShowEmployeesUnpaidAccount",
           "sp_Tolv_SearchPatient"}},
         {"src/lookup/frmSearchPatient.cpp: Select 1 where Billing.dbo.fn_ComputeHospitalBillForDeductio",
          "src/payroll/PayrollStatements.cpp: billing..sp_Tolv_SearchPatient ",
          "src/payroll/PayrollStatements.cpp:  and Billing.dbo.fn_ComputeHospitalBillForDeduction(",
          "src/payroll/PayrollStatements.cpp: Billing..sp_TOLV_ShowEmployeesUnpaidAccount_Ver2 ",
          "src/payroll/PayrollStatements.cpp: Billing..TOLV_LoadProfSalaryDeduction "},
         "PayrollTest.EitherLayoutOffersWhatTheEmployeesAccountOwesNotTheHMOsSlip, "
         "UnpaidAccountsTest.TheListOffersWhatTheEmployeesAccountOwesAndNotAnotherAccountsSlip"},
    };
}

QStringList SettersOf(const QList<house::SourceFile>& sources, const house::OneRule& rule)
{
    QStringList found;
    for (const house::FactSetter& s : house::FactSetters(sources, rule))
        found << s.where.section(':', 0, 0) + ": " + s.how;
    return found;
}

} // namespace

// A fact one rule decides is set through the rule in every window that sets it, each window driven by the rule's test;
// a window that sends the rule's statement, or writes its table, its own way skips its refusals.
TEST(HouseChecks, EachFactOfOneRuleIsSetThroughItsRule)
{
    const QList<house::SourceFile> sources = house::ProgramSourcesOf(sourceTree());
    ASSERT_GT(sources.size(), 300);
    for (const RuleAndWindows& r : RulesOfOneFact())
        EXPECT_EQ(SettersOf(sources, r.rule).join('\n').toStdString(), r.windows.join('\n').toStdString())
            << r.rule.name.toStdString() << ": set it through the rule's functions, and drive the window in "
            << r.drivenBy;
}

TEST(HouseChecks, TheOneRuleCheckNamesAWindowThatSetsTheFactItsOwnWay)
{
    // Each fact of a stay's money, set through its rule and its own way by a sample window.
    const QMap<QString, QStringList> expected{
        {"a refund voucher and its lines",
         {"src/allocation/frmVoucherOwnWay.cpp:4: SaveRefundVoucherSql",
          "src/allocation/frmVoucherOwnWay.cpp:5: INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum)",
          "src/allocation/frmVoucherOwnWay.cpp:6: Billing..sp_Billing_Save_Refund_Voucher '3', '100'"}},
        {"a receipt spent on a stay",
         {"src/allocation/frmReceiptOwnWay.cpp:4: AllocationLineStatement",
          "src/allocation/frmReceiptOwnWay.cpp:5: UPDATE Billing..tbCashLumpSum SET Amount = Amount - 500 WHER",
          "src/allocation/frmReceiptOwnWay.cpp:6: Billing..sp_TOLV_SaveAllocatedCharges 'I', '100', 'OR1'"}},
        {"a period's interest on a stay",
         {"src/posting/frmInterestOwnWay.cpp:4: ChargeInterestStatement",
          "src/posting/frmInterestOwnWay.cpp:5: INSERT INTO Billing..tbTolvInterest (IDNum, Amount) VALUES ("}},
        {"a stay's discount, one statutory discount at most",
         {"src/discounts/frmDiscountOwnWay.cpp:4: SaveComputedDiscount",
          "src/discounts/frmDiscountOwnWay.cpp:5: Billing..sp_TOLV_SaveCharges_Discount 'I', '100', 'PW', 2650"}},
    };
    const QList<house::SourceFile> sources = house::ProgramSourcesOf(sample("factsetters"));
    for (const RuleAndWindows& r : RulesOfOneFact()) {
        QStringList found;
        for (const house::FactSetter& s : house::FactSetters(sources, r.rule))
            found << s.where + ": " + s.how;
        EXPECT_EQ(found.join('\n').toStdString(), expected.value(r.rule.name).join('\n').toStdString())
            << r.rule.name.toStdString();
    }
}

// A row, a count or an index held in 16 bits wraps past 32,767: a list of a hospital's size then shows empty and
// says nothing. Every integer of the program is an int or wider; the 16-bit ones left are no row, count nor index.
TEST(HouseChecks, NoRowOrCountIsHeldIn16Bits)
{
    const QList<house::SourceFile> sources = programSources();
    ASSERT_GT(sources.size(), 300);
    const QStringList allowed{
        // The language's Integer: CInt and its kin raise Overflow past 16 bits, as the program always did.
        "src/platform/lang/Conversions.h",
        "src/platform/lang/Conversions.cpp",
        // The type of a server's smallint column.
        "src/platform/db/OdbcConnection.cpp",
        // A key event's repeat count, in the type Qt declares it.
        "src/platform/ui/KeyFilter.cpp",
        // The rank of a UTF-16 unit among the units a list holds: no more of them than 16 bits count.
        "src/platform/ui/TextRowsModel.cpp",
        // A rich-text export writes a character as the signed 16-bit number the format reads.
        "src/platform/report/Exports.cpp",
        // The viewer's zoom setting, in the range the viewer always kept it.
        "src/core/frmReportViewervbModal.cpp",
    };
    const QList<house::GrowingListFinding> found = house::SixteenBitIntegers(sources);
    std::cout << "16-bit integers:\n  " << listed(found).join("\n  ").toStdString() << std::endl;
    QStringList left;
    for (const house::GrowingListFinding& f : found)
        if (!allowedFinding(f, allowed))
            left << f.where + ": " + f.what;
    EXPECT_TRUE(left.isEmpty()) << "Hold rows, counts and indexes in an int:\n" << left.join('\n').toStdString();
}

TEST(HouseChecks, TheSixteenBitCheckNamesARowCountedInShortAndACountInQuint16)
{
    const QList<house::SourceFile> sources = house::SourcesUnder(sample("growinglists"), {QStringLiteral("src")});
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(listed(house::SixteenBitIntegers(sources)),
              QStringList({"src/FeeList.cpp:7: short row = 0;", "src/FeeList.h:5: quint16 Count() const;",
                           "src/FeeList.h:9: qint16 shown_ = 0;"}));
}

// A statement that carries one term per row of a list (an OR of the listed lines, an IN of the listed stays, the
// rows of one VALUES) fails on a long list: the embedded engine refuses an expression past its depth, the
// hospital's server a VALUES list past a thousand rows. A list reaches the server through a work table, its rows
// written by db::InsertInBatches. The joins left are of lists bounded by the program itself, each for its reason.
TEST(HouseChecks, NoStatementGrowsWithTheListItCarries)
{
    const QList<house::SourceFile> sources = programSources();
    ASSERT_GT(sources.size(), 300);
    const QStringList allowed{
        // The columns of one table, the program's databases, the kinds of a bank file, the codes of a fixed rule.
        "src/platform/localserver/TextWidths.cpp",
        "src/platform/localserver/LocalConnection.cpp",
        "src/platform/localserver/LocalServer.cpp",
        "src/platform/fees/DoctorsFees.cpp",
        "src/platform/documents/CashierDocuments.cpp",
        // The postings of a bank file: one a class the file pays.
        "src/platform/localserver/procedures/Billing/DoctorsDisbursement.cpp",
        // The two tables of stays, and the accounts of one stay.
        "src/platform/localserver/procedures/Billing/Transmittals.cpp",
        // The ranges of a typed last name, one a letter of it: as many as the search box takes.
        "src/platform/localserver/procedures/Billing/PatientSearcherRows.cpp",
    };
    const QList<house::GrowingListFinding> found = house::TermListsJoinedIntoStatements(sources);
    std::cout << "Term lists joined into a statement:\n  " << listed(found).join("\n  ").toStdString() << std::endl;
    QStringList left;
    for (const house::GrowingListFinding& f : found)
        if (!allowedFinding(f, allowed))
            left << f.where + ": " + f.what;
    EXPECT_TRUE(left.isEmpty()) << "Write the list's rows into a work table (db::InsertInBatches) and join it:\n"
                                << left.join('\n').toStdString();
}

TEST(HouseChecks, TheStatementLengthCheckNamesAnOrOfListedLinesAndAnInOfListedStays)
{
    const QList<house::SourceFile> sources = house::SourcesUnder(sample("growinglists"), {QStringLiteral("src")});
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(listed(house::TermListsJoinedIntoStatements(sources)),
              QStringList({"src/FeeList.cpp:21: each joined by \" OR \"",
                           "src/FeeList.cpp:29: quoted joined by commas into an IN list"}));
}

// A file sent out carries what its source holds: a bank file's account or amount cut to its field pays another
// account or another sum.
TEST(HouseChecks, EveryBankFileFieldHoldsTheWholeAccountAndAmount)
{
    const QString schema = schemaTexts();
    ASSERT_TRUE(schema.contains("BankAccount varchar(20)"));
    EXPECT_EQ(listed(house::NarrowBankFields(shippedLayouts(), schema)), QStringList())
        << "Widen the field to the column's width (120 twips a character)";
}

TEST(HouseChecks, TheBankFieldCheckNamesAnAccountCutToItsField)
{
    EXPECT_EQ(listed(house::NarrowBankFields(sample("bankfields"), schemaTexts())),
              QStringList({"DiskStringSample.rpt:11: Account holds 16 characters of 20",
                           "DiskStringSample.rpt:11: Centavos holds 14 characters of 15"}));
}

// A print orders its days as days: a group or sort on a date turned to text puts January before December.
TEST(HouseChecks, NoLayoutGroupsOrSortsOnADateTurnedToText)
{
    const QStringList found = listed(house::DatesGroupedAsText(shippedLayouts()));
    EXPECT_TRUE(found.isEmpty()) << "Group on the day as a date (CONVERT(date, column)), shown with "
                                    "format=\"mm/dd/yyyy\":\n"
                                 << found.join('\n').toStdString();
}

TEST(HouseChecks, TheDateTextCheckNamesAGroupOnTheTextAPartMadeOfTheDay)
{
    EXPECT_EQ(listed(house::DatesGroupedAsText(sample("datetexts"))),
              QStringList({"ByDay.rpt:8: Group on LineDate", "ByDay.rpt:10: By on LineDate"}));
}

// A print shows what it prints: the patient's name in a heading wraps rather than being cut at the heading's width.
TEST(HouseChecks, EveryHeadingWrapsThePatientsName)
{
    const QStringList found = listed(house::UnwrappedPatientNames(shippedLayouts()));
    EXPECT_TRUE(found.isEmpty()) << "Give the text wrap=\"true\":\n" << found.join('\n').toStdString();
}

TEST(HouseChecks, TheNameCheckNamesAHeadingThatCutsTheName)
{
    EXPECT_EQ(listed(house::UnwrappedPatientNames(sample("datetexts"))),
              QStringList({"ByDay.rpt:6: <Text x=\"0\" w=\"6400\" bold=\"true\">",
                           "ByDay.rpt:6: <Field x=\"6400\" w=\"4000\" source=\"?PatientName\"/>"}));
}

// A year's or a period's report puts each moment on the side of its bound the day says: the afternoon of a period's
// last day is in the period. The comparisons left are sound: the aging's AsOfEnd carries the day's last instant
// (23:59:59.99), and a promissory note's date is a day without a time.
TEST(HouseChecks, NoPeriodBoundComparesAMomentWithADayAtMidnight)
{
    EXPECT_EQ(listed(house::DayBoundsOnMoments(shippedLayouts())),
              QStringList({"ListOfPromisory.rpt:20: N.PromisoryDate <= {?EndDate}",
                           "SummaryOfAccountsAgingDetails.rpt:22: S.DcrDate <= {?AsOfEnd}",
                           "SummaryOfAccountsAgingSummary.rpt:22: S.DcrDate <= {?AsOfEnd}"}))
        << "Compare with >= DATEADD(day, 1, bound) or < DATEADD(day, 1, bound)";
}

TEST(HouseChecks, TheDayBoundCheckNamesAYearThatBeginsAtMidnightOfItsFirstDaysEve)
{
    EXPECT_EQ(listed(house::DayBoundsOnMoments(sample("daybounds"))),
              QStringList({"Year.rpt:6: X.DcrDate > DATEADD(year, -1, {?EndDate})",
                           "Year.rpt:7: X.DcrDate <= DATEADD(year, -1, {?EndDate})",
                           "Year.rpt:8: L.TransDate <= {?EndDate}"}));
}

// A list of assessments generated on one workstation is charged once: every poster of a rental charge goes through
// electricbills::PostRows, which refuses an assessment charged or re-assessed elsewhere since; the individual
// assessment entry posts the one assessment its clerk is making, which no other workstation can have charged, and
// RentalRecords.h declares the statement builder both call.
TEST(HouseChecks, EveryListOfRentalChargesPostsThroughTheOneGuard)
{
    EXPECT_EQ(house::RentalChargePosters(everySource()),
              QStringList({"src/rentals/ElectricBills.cpp", "src/rentals/RentalRecords.h",
                           "src/rentals/frmIndividualAssess.cpp"}));
}

TEST(HouseChecks, TheRentalChargeCheckNamesAWindowPostingItsOwnWay)
{
    EXPECT_EQ(house::RentalChargePosters(house::SourcesUnder(sample("rentalcharges"), {QStringLiteral("src")})),
              QStringList({"src/rentals/frmOwnCharges.cpp"}));
}

// A receipt marks the lines it pays and never a revoked one: a revoked line stays revoked, owed by nobody.
TEST(HouseChecks, NoMarkOfAnAssessmentsLinesReachesARevokedLine)
{
    EXPECT_EQ(house::MarksReachingRevokedLines(everySource()), QStringList())
        << "Add \"and isnull(RecordStatus,'') <> 'R'\" to the statement's condition";
}

TEST(HouseChecks, TheRevokedLineCheckNamesAMarkByRevenueAlone)
{
    EXPECT_EQ(house::MarksReachingRevokedLines(house::SourcesUnder(sample("rentalcharges"), {QStringLiteral("src")})),
              QStringList({"src/rentals/frmOwnCharges.cpp:11"}));
}

// A doctor who left is charged for no month after: every procedure that charges doctors from the doctor file looks at
// whether the file still has him active.
TEST(HouseChecks, NoChargeOfADoctorWhoLeft)
{
    EXPECT_EQ(house::ChargesOfDoctorsWhoLeft(everySource()), QStringList())
        << "Leave out the doctors whose Status is 'I' (ifnull(D.Status, 'A') <> 'I')";
}

TEST(HouseChecks, TheLeftDoctorCheckNamesAChargeOfEveryDoctorWithTerms)
{
    EXPECT_EQ(house::ChargesOfDoctorsWhoLeft(house::SourcesUnder(sample("rentalcharges"), {QStringLiteral("src")})),
              QStringList({"src/platform/localserver/procedures/Billing/MonthlyDues.cpp"}));
}

namespace {

QString houseRules()
{
    QFile file(QDir(sourceTree()).filePath(QStringLiteral("docs/CONTRIBUTING.md")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Every procedure the program calls is listed with where it is written, and a rule of ours that a procedure carries
// is written once in T-SQL for both servers, or listed as still to port, its decision saying where it holds.
TEST(HouseChecks, EveryProcedureIsListedAndEveryRuleOfOursIsInTSqlOrToPort)
{
    QList<house::HeldProcedure> held;
    for (const localserver::Registry::NameEntry& entry : localserver::Registry::Names())
        held << house::HeldProcedure{entry.database, entry.name, entry.source};
    ASSERT_GT(held.size(), 100);
    EXPECT_EQ(house::ProcedureListProblems(held, houseRules(), decisionsPage()).join('\n').toStdString(), "")
        << "list each procedure in docs/CONTRIBUTING.md, \"Where each procedure is written\"";
}

TEST(HouseChecks, TheProcedureListCheckNamesARuleOfOursLeftInCpp)
{
    const QList<house::HeldProcedure> held{
        {"Billing", "sp_Move", "src/platform/localserver/procedures/Billing/sp_Move.cpp"},
        {"Billing", "sp_Correct", "sql/procedures/Billing/sp_Correct.sql"},
        {"Billing", "sp_Stamp", "src/platform/localserver/procedures/Billing/Stamps.cpp"},
        {"Billing", "sp_Load", "src/platform/localserver/procedures/Billing/sp_Load.cpp"},
        {"Billing", "sp_Search", "src/platform/localserver/procedures/Billing/sp_Search.cpp"},
        {"Billing", "sp_Unlisted", "src/platform/localserver/procedures/Billing/sp_Unlisted.cpp"}};
    const QString list = "## Where each procedure is written\n\n"
                         "| database | procedure | where | why |\n|---|---|---|---|\n"
                         "| Billing | `sp_Move` | hospital's | |\n"
                         "| Billing | `sp_Correct` | ours in T-SQL | |\n"
                         "| Billing | `sp_Stamp` | to port | the stamp's read-back |\n"
                         "| Billing | `sp_Load` | to port | |\n"
                         "| Billing | `sp_Search` | to port | a search |\n"
                         "| Billing | `sp_Gone` | hospital's | |\n"
                         "| Billing | `sp_Split` | client does the work | the window saves in its transaction |\n\n"
                         "## Formatting\n\n| Billing | `sp_Other` | hospital's | |\n";
    const QString decisions = "## Accounts\n\n"
                              "- **A move carries the lines** (`Billing..sp_Move`) — why — `A.B`\n"
                              "- **A correction corrects**: `sp_Correct` refuses\n"
                              "  what is allocated. — `A.C`\n"
                              "- **A stamp reads back** as the hospital's own `sp_Stamp` and `sp_Load` take it; it\n"
                              "  holds on the embedded server alone. — `A.D`\n"
                              "- **A load loads**: `sp_Load`. — `A.E`\n"
                              "- **A search searches** as the hospital's own\n  `sp_Search` does. — `A.F`\n";
    EXPECT_EQ(
        house::ProcedureListProblems(held, list, decisions).join('\n').toStdString(),
        QStringList({"Billing.sp_Move (src/platform/localserver/procedures/Billing/sp_Move.cpp) carries the rule of "
                     "decision line 3 and is not ours in T-SQL: write it in T-SQL, or list it as to port with "
                     "the reason",
                     "Billing.sp_Search (src/platform/localserver/procedures/Billing/sp_Search.cpp) is listed as "
                     "to port and exempts nothing: no decision names it",
                     "Billing.sp_Stamp (src/platform/localserver/procedures/Billing/Stamps.cpp) is listed as to "
                     "port and exempts nothing: no decision names it",
                     "Billing.sp_Unlisted (src/platform/localserver/procedures/Billing/sp_Unlisted.cpp) is not "
                     "listed",
                     "decision line 4 names Billing.sp_Correct, ours in T-SQL, and does not say \"both servers\"",
                     "decision line 8 names Billing.sp_Load, still to port, and does not say \"embedded server alone\"",
                     "list line 10: Billing.sp_Gone is listed but the server holds no such procedure",
                     "list line 8: Billing.sp_Load: to port without its reason"})
            .join('\n')
            .toStdString());
}

// What PhilHealth pays of a stay is no account's to pay: every procedure that lists a stay's lines with a PhilHealth
// column gives each line its part of the stay's PhilHealth shares and, for the hospital's charges, of what PhilHealth
// paid beyond them.
TEST(HouseChecks, EveryLineListedWithAPhilHealthColumnCarriesItsShare)
{
    EXPECT_EQ(house::LinesWithoutPhilHealth(everySource()), QStringList())
        << "Read Billing.tbBillingPHICShare and spread the code's share over its lines; over the hospital's charges, "
           "spread PhilHealthBeyondSharesSql too";
}

TEST(HouseChecks, ThePhilHealthCheckNamesALineListWhosePhilHealthIsAConstant)
{
    EXPECT_EQ(house::LinesWithoutPhilHealth(house::SourcesUnder(sample("philhealthlines"), {QStringLiteral("src")})),
              QStringList({"src/platform/localserver/procedures/Billing/LoadCharges.cpp",
                           "src/platform/localserver/procedures/Billing/LoadLines.cpp"}));
}

// A balance brought forward is owed once, by the assessments it repeats: every sum of assessment lines, in the sources
// and the shipped layouts, reads what a line owes.
TEST(HouseChecks, EverySumOfAssessmentLinesReadsWhatALineOwes)
{
    // The tests read the lines as stored, to see what was written.
    QList<house::SourceFile> files = programSources();
    files += house::FilesUnder(sourceTree(), QStringLiteral("reports"), QStringLiteral(".rpt"));
    files += house::FilesUnder(sourceTree(), QStringLiteral("reports"), QStringLiteral(".part"));
    EXPECT_EQ(house::AssessmentAmountsSummedAsStored(files), QStringList())
        << "Sum documents::AssessmentOwedSql, or read the lines through {DocumentsAsOf:...:tbCashAssessment}";
}

TEST(HouseChecks, TheAssessmentSumCheckNamesASumOfTheLinesAsStored)
{
    QList<house::SourceFile> files = house::SourcesUnder(sample("assessmentamounts"), {QStringLiteral("src")});
    files += house::FilesUnder(sample("assessmentamounts"), QStringLiteral("reports"), QStringLiteral(".rpt"));
    EXPECT_EQ(house::AssessmentAmountsSummedAsStored(files),
              QStringList({"src/rentals/Owed.cpp:4", "reports/Assessed.rpt:3"}));
}

// A month's rent is the month's rent line, whoever assessed it: no source, layout or T-SQL file tells it by the remark
// the monthly batch writes, which the clerk's own assessment of a month does not carry.
TEST(HouseChecks, NoReaderTellsAMonthsRentByTheBatchsRemark)
{
    QList<house::SourceFile> files = programSources();
    files += house::FilesUnder(sourceTree(), QStringLiteral("reports"), QStringLiteral(".rpt"));
    files += house::FilesUnder(sourceTree(), QStringLiteral("reports"), QStringLiteral(".part"));
    files += house::FilesUnder(sourceTree(), QStringLiteral("sql"), QStringLiteral(".sql"));
    EXPECT_EQ(house::RentToldByTheBatchsRemark(files), QStringList())
        << "Tell the month's rent by its revenue and date (a re-assessed balance aside), as the rental charging does";
}

TEST(HouseChecks, TheBatchRemarkCheckNamesAReaderOfTheRemark)
{
    QList<house::SourceFile> files = house::SourcesUnder(sample("batchremark"), {QStringLiteral("src")});
    files += house::FilesUnder(sample("batchremark"), QStringLiteral("reports"), QStringLiteral(".rpt"));
    EXPECT_EQ(house::RentToldByTheBatchsRemark(files),
              QStringList({"src/rentals/Charging.cpp:3", "reports/RentsOfTheMonth.rpt:4"}));
}

// Money paid back to an overpaid patient is no revenue: every print of revenue or income that takes the charges by
// their kind leaves out the lines a refund voucher posted.
TEST(HouseChecks, NoRevenuePrintCountsARefund)
{
    EXPECT_EQ(house::RevenueCountingRefunds(
                  house::FilesUnder(sourceTree(), QStringLiteral("reports"), QStringLiteral(".rpt"))),
              QStringList())
        << "Add AND NOT {Refunded:B.} beside the kinds of the charges";
}

TEST(HouseChecks, TheRefundCheckNamesARevenuePrintTakingEveryCharge)
{
    EXPECT_EQ(house::RevenueCountingRefunds(
                  house::FilesUnder(sample("revenuerefunds"), QStringLiteral("."), QStringLiteral(".rpt"))),
              QStringList({"DailyRevenueOfTheDay.rpt: 1 of 1", "RevenueOfTheDay.rpt: 1 of 1"}));
}

// A file sent out is written as its reader reads it: every plain-text file offered for the bank ends its lines with
// CR LF.
TEST(HouseChecks, EveryPlainTextFileForTheBankEndsItsLinesAsTheBankReadsThem)
{
    EXPECT_EQ(house::PlainTextFilesWithoutTheBanksLineEnds(everySource()), QStringList())
        << "Set the offer's afterWrite to rewrite the file through diskexports::CleanExportFile";
}

TEST(HouseChecks, TheBankLineCheckNamesACopyKeptAsTheEngineWroteIt)
{
    EXPECT_EQ(house::PlainTextFilesWithoutTheBanksLineEnds(house::SourcesUnder(sample("banklines"), {"src"})),
              QStringList({"src/BankCopies.cpp:12"}));
}

// A bank file that would pay a doctor without an account is refused naming him, never written and told exported.
TEST(HouseChecks, EveryBankFileIsRefusedForADoctorWithoutAnAccount)
{
    EXPECT_EQ(house::BankFilesWrittenWithoutAnAccount(everySource()), QStringList())
        << "Refuse the prepared file through refusedUnbanked before it is offered";
}

TEST(HouseChecks, TheUnbankedCheckNamesAFileOfferedWithoutTheRefusal)
{
    EXPECT_EQ(house::BankFilesWrittenWithoutAnAccount(house::SourcesUnder(sample("banklines"), {"src"})),
              QStringList({"src/BankCopies.cpp:26"}));
}

// A shared stay's income is each account's share: every print of revenue or income by company reads the shares its
// partition gave the other accounts.
TEST(HouseChecks, EveryIncomeByCompanyReadsTheSharesOfASharedStay)
{
    EXPECT_EQ(house::IncomeByCompanyWithoutShares(
                  house::FilesUnder(sourceTree(), QStringLiteral("reports"), QStringLiteral(".rpt"))),
              QStringList())
        << "Take the charges under {StayAccountAsOf:EndDate:...} and add the partition's lines of {LedgerAsOf:EndDate} "
           "({ShareLine:P.}) under their accounts";
}

TEST(HouseChecks, TheSharedIncomeCheckNamesAnIncomeByTheStaysOneAccount)
{
    EXPECT_EQ(house::IncomeByCompanyWithoutShares(
                  house::FilesUnder(sample("sharedincome"), QStringLiteral("."), QStringLiteral(".rpt"))),
              QStringList({"IncomeByCompany.rpt"}));
}

// A list of a stay's charges holds its charges alone, each as it adds to the bill: every procedure that copies a stay's
// bill lines into a work list reads each line's kind and what it owes through the one definition.
TEST(HouseChecks, EveryWorkListOfAStaysLinesReadsWhatEachLineIs)
{
    EXPECT_EQ(house::WorkListsOfLinesAsStored(everySource()), QStringList())
        << "Select the lines by receivable::KindSql and copy receivable::OwedSql as their amount";
}

TEST(HouseChecks, TheWorkListCheckNamesAListOfTheBillsSideAsStored)
{
    EXPECT_EQ(house::WorkListsOfLinesAsStored(house::SourcesUnder(sample("chargelists"), {QStringLiteral("src")})),
              QStringList({"src/platform/localserver/procedures/Billing/ChargesForAList.cpp"}));
}

// A print of an account's movement in a period adds up: last period's balance, plus the charges, less the credits, is
// the balance at the end, whatever moved between accounts in the period.
TEST(HouseChecks, EveryMovementOfAPeriodReadsItsOpening)
{
    EXPECT_EQ(house::MovementsWithoutTheirOpening(
                  house::FilesUnder(sourceTree(), QStringLiteral("reports"), QStringLiteral(".rpt"))),
              QStringList())
        << "Count what the lines dated before the period moved since its start ({LedgerAsOfStart:StartDate}) "
           "among its charges";
}

TEST(HouseChecks, TheOpeningCheckNamesAMovementReadAsOfTheEndAlone)
{
    EXPECT_EQ(house::MovementsWithoutTheirOpening(
                  house::FilesUnder(sample("periodmovements"), QStringLiteral("."), QStringLiteral(".rpt"))),
              QStringList({"MovementOfTheMonth.rpt"}));
}

// One occupant's rental print holds every line of his assessments, those the electric bill wrote without his code.
TEST(HouseChecks, EveryOccupantsPrintTakesTheLinesOfHisAssessments)
{
    EXPECT_EQ(house::OccupantsLinesTakenByTheirOwnCode(
                  house::FilesUnder(sourceTree(), QStringLiteral("reports"), QStringLiteral(".rpt"))),
              QStringList())
        << "Take the lines by their assessment: A.RefNum IN (SELECT RefNum ... WHERE DoctorID = {?Occupant} ...)";
}

TEST(HouseChecks, TheOccupantCheckNamesAPrintTakingTheLinesNamingHim)
{
    EXPECT_EQ(house::OccupantsLinesTakenByTheirOwnCode(
                  house::FilesUnder(sample("occupantlines"), QStringLiteral("."), QStringLiteral(".rpt"))),
              QStringList({"RentalsOfTheDoctor.rpt"}));
}

// A box that searches by name drops the apostrophe: every procedure that searches a name by what a box types compares
// the name without it (and a whole name by its parts without their blanks), so that O'BRIEN is found by what the box
// lets the clerk type.
TEST(HouseChecks, EveryTypedNameIsComparedWithoutTheMarksABoxDrops)
{
    QStringList left;
    for (const QString& found : house::NamesComparedAsStored(everySource()))
        // The company value a transmittal sends back as its row holds it (stored, never typed) names the account
        // bearing that name as stored.
        if (!(found.startsWith(QStringLiteral("src/platform/localserver/procedures/Billing/Transmittals.cpp:")) &&
              found.contains(QStringLiteral("FROM Build_File.tbCoCompany WHERE Company = ?"))))
            left << found;
    EXPECT_EQ(left.join(u'\n').toStdString(), "")
        << "Compare through TypedNameCondition, TypedNameEqualsCondition, TypableNameSql or TypableFullNameSql "
           "(PatientSearcherRows.h)";
}

TEST(HouseChecks, TheTypedNameCheckNamesAComparisonOfTheStoredName)
{
    const QString file = QStringLiteral("src/platform/localserver/procedures/Billing/NamesAsStored.cpp:");
    EXPECT_EQ(
        house::NamesComparedAsStored(house::SourcesUnder(sample("typednames"), {QStringLiteral("src")})),
        QStringList(
            {file + "5: const char* const asStored = \"SELECT IDNum FROM Patient_Data.tbMaster p WHERE p.LastName LIKE "
                    "?1 || '%'\";",
             file + "7: const char* const companyAsStored = \"SELECT AccountNum FROM Build_File.tbCoCompany WHERE "
                    "Company = ?1\";",
             file + "9: const char* const wholeNameAsStored = \"AND (T.IDNum LIKE ?2 || '%' OR N.Name LIKE ?2 || "
                    "'%')\";"}));
}

// A file the clerk names is written over only when he says so: every file the program writes passes through the one
// question, or is named here with why the clerk has nothing to be asked.
TEST(HouseChecks, EveryFileWrittenForTheClerkAsksBeforeReplacingOne)
{
    const QList<house::WriteExemption> exempt = {
        {"src/platform/report/Exports.cpp", "writeFile",
         "the report engine writes where the window that named the file told it (its DiskFileName, checked there)"},
        {"src/platform/report/Exports.cpp", "ExportExcel",
         "the report engine writes where the window that named the file told it (its DiskFileName, checked there)"},
        {"src/core/ReportOutput.cpp", "OfferExport",
         "the program names the file, the clerk types none: a name stamped with the moment under his profile, or the "
         "bank's file on the diskette, which the bank reads under its one name"},
        {"src/doctors/DiskExports.cpp", "CleanExportFile",
         "rewrites for the bank the file the export has just written"},
        {"src/platform/db/Connection.cpp", "StatementLog::Append",
         "appends to the statement log a developer names; nothing is replaced"},
        {"src/platform/localserver/LocalServer.cpp", "LocalServer::CreateDatabases",
         "the embedded server's own mark beside a database it creates on a folder that holds none"},
    };
    EXPECT_EQ(house::FilesWrittenWithoutAsking(everySource(), exempt), QStringList())
        << "Ask through ReplaceConfirmed before the file is written, or exempt the function saying why";
}

TEST(HouseChecks, TheReplaceCheckNamesAFileWrittenOverWithoutAskingAndAnExemptionOfNothing)
{
    EXPECT_EQ(house::FilesWrittenWithoutAsking(
                  house::SourcesUnder(sample("replacements"), {"src"}),
                  {{"src/Writers.cpp", "traceLog", "appends"}, {"src/Writers.cpp", "oldWriter", "gone"}}),
              QStringList({"src/Writers.cpp:19 keepCopy", "src/Writers.cpp:20 keepCopy",
                           "src/Writers.cpp oldWriter exempts nothing"}));
}

// A workbook's date cell is the day the print shows, never the moment behind it.
TEST(HouseChecks, EveryWorkbookWritesItsDatesThroughTheOneDateCellWriter)
{
    EXPECT_EQ(house::DateCellsWrittenTheirOwnWay(everySource()), QStringList())
        << "Write the date through writeDateCell";
}

TEST(HouseChecks, TheDateCellCheckNamesAWorkbookWritingTheMoment)
{
    EXPECT_EQ(house::DateCellsWrittenTheirOwnWay(house::SourcesUnder(sample("datecells"), {"src"})),
              QStringList({"src/Sheets.cpp:18", "src/Sheets.cpp:19"}));
}

// A save of more than one writing statement, or of one in a loop, runs in one transaction of the session; the saves
// are found by the statements that write (through session::Connection(), directly or through a procedure that
// writes), whatever calls the session: a name bound to the connection, a lambda, a function or a macro that sends
// what it is given, or a helper's connection its caller gives the session's. A transaction opened by hand, or in a
// statement's text, is left open by an error. The check is shown a window that writes twice, and once in a loop (a for,
// an algorithm's lambda), outside one, and twice in one text; twice through each way of sending; and a transaction
// opened by a macro and one in a statement's text.
TEST(HouseChecks, EverySaveOfMoreThanOneStatementRunsInATransaction)
{
    // The functions that write more than once outside a transaction on purpose, each for its reason.
    const QStringList exempt = {
        // Each day of the period fills the work rows of that day's proof list, which the day's print reads next;
        // a day printed stays printed when a later day fails, as the clerk sees each print as it comes.
        "src/reportwindows/frmReportPeriod.cpp: printProofList",
    };
    QStringList found;
    QStringList used;
    for (const house::UnsavedWrite& w : house::WritesOutsideATransaction(sourceTree())) {
        const QString unit = w.where.section(u':', 0, 0) + ": " + w.function;
        if (exempt.contains(unit))
            used << unit;
        else
            found << w.where + ": " + w.function + " " + w.why;
    }
    for (const QString& e : exempt)
        EXPECT_TRUE(used.contains(e)) << "The exemption exempts nothing: " << e.toStdString();
    EXPECT_TRUE(found.isEmpty()) << "Send the save's statements through session::SaveInTransaction:\n"
                                 << found.join('\n').toStdString();
}

TEST(HouseChecks, TheTransactionCheckNamesAWindowWritingOutsideOne)
{
    QStringList found;
    for (const house::UnsavedWrite& w : house::WritesOutsideATransaction(sample("unsavedwrites")))
        found << w.where + ": " + w.function + " " + w.why;
    EXPECT_EQ(found, QStringList({"src/notes/frmNoteSaves.cpp:15: cmdSaveLoose_Click with 2 writing statements",
                                  "src/notes/frmNoteSaves.cpp:24: cmdStamp_Click in a loop",
                                  "src/notes/frmNoteSaves.cpp:56: cmdSaveJoined_Click with 2 writing statements",
                                  "src/notes/frmNoteSaves.cpp:63: cmdSaveOneText_Click with 2 writing statements",
                                  "src/notes/frmNoteSaves.cpp:70: cmdStampEach_Click in a loop",
                                  "src/notes/frmNoteSends.cpp:21: cmdByLambda_Click with 2 writing statements",
                                  "src/notes/frmNoteSends.cpp:27: cmdByFunction_Click with 2 writing statements",
                                  "src/notes/frmNoteSends.cpp:33: cmdByMacro_Click with 2 writing statements",
                                  "src/notes/frmNoteSends.cpp:41: cmdByHand_Click opens a transaction of its own, "
                                  "which an error leaves open",
                                  "src/notes/frmNoteSends.cpp:42: cmdByHand_Click with 2 writing statements",
                                  "src/notes/frmNoteSends.cpp:49: cmdInText_Click opens a transaction in its "
                                  "statement's text",
                                  "src/notes/frmNoteSends.cpp:60: stampBoth with 2 writing statements"}));
}

// A box declared as written by no save (ui::NoColumn) is read by no function of its window that writes: such a box
// goes into a column its declaration does not hold it to, and a long entry fails the save at the server.
TEST(HouseChecks, NoBoxDeclaredAsSavingNothingIsWrittenByItsSave)
{
    // The boxes whose text a writing function reads as the key of what it changes, not as a value it writes.
    const QStringList exempt = {
        // The document number to revoke: the revocation matches the referral's header and lines by it.
        "src/doctors/frmReportDocNumRevoke.cpp: cmdOK_Click: txtDocNum",
        // The class of employees to list: the work table's rows are chosen by it, the class itself is not kept.
        "src/payroll/frmSalaryDeduction.cpp: LoadList: txtClass[0]",
        // The batch allocation's invoice and receipt are looked up by what is typed (the box is locked once found):
        // the load and the search select by the boxes, the post writes the numbers found stored.
        "src/allocation/frmBatchAllocation.cpp: LoadInvoice: txtInvoiceNumber",
        "src/allocation/frmBatchAllocation.cpp: SearchPatient: txtAccount",
        "src/allocation/frmBatchAllocation.cpp: SearchPatient: txtIDNum",
        "src/allocation/frmBatchAllocation.cpp: PostBatch: txtInvoiceNumber",
        "src/allocation/frmBatchAllocation.cpp: PostBatch: txtORNumber",
        // The receipt corrected: the save checks the box is still the receipt it loaded.
        "src/allocation/frmORDataCorrection.cpp: Save: txtORNum",
        // The deduction revoked: the name and the upload mark are checked, the sequence is its key.
        "src/payroll/frmPayrollDeductionCancel.cpp: cmdDel_Click: txtPatName",
        "src/payroll/frmPayrollDeductionCancel.cpp: cmdDel_Click: txtSequenceNum",
        "src/payroll/frmPayrollDeductionCancel.cpp: cmdDel_Click: txtIsUploaded",
    };
    QStringList found;
    QStringList used;
    for (const house::UnsavedWrite& w : house::NoColumnBoxesSaved(sourceTree())) {
        const QString entry = w.where.section(u':', 0, 0) + ": " + w.function + ": " + w.why;
        if (exempt.contains(entry))
            used << entry;
        else
            found << w.where + ": " + w.function + " writes " + w.why;
    }
    for (const QString& e : exempt)
        EXPECT_TRUE(used.contains(e)) << "The exemption exempts nothing: " << e.toStdString();
    EXPECT_TRUE(found.isEmpty()) << "Declare the box's column with ui::FitToColumn:\n"
                                 << found.join('\n').toStdString();
}

TEST(HouseChecks, TheBoxCheckNamesABoxDeclaredAsSavingNothingThatItsSaveWrites)
{
    QStringList found;
    for (const house::UnsavedWrite& w : house::NoColumnBoxesSaved(sample("unsavedwrites")))
        found << w.where + ": " + w.function + " writes " + w.why;
    EXPECT_EQ(found.join('\n').toStdString(),
              QStringList({"src/notes/frmNoteBoxes.cpp:19: cmdSave_Click writes txtRemarks",
                           "src/notes/frmNoteBoxes.cpp:32: cmdSaveMemo_Click writes txtMemo",
                           "src/notes/frmNoteBoxes.cpp:37: cmdSaveNote_Click writes txtNote",
                           "src/notes/frmNoteBoxes.cpp:52: cmdSaveLines_Click writes txtLine[1]",
                           "src/notes/frmNoteBoxes.cpp:59: cmdSaveShown_Click writes txtShownStay"})
                  .join('\n')
                  .toStdString());
}

// The partition's lines are read through their one definition ({ShareLine:P.}): a print that takes the shares
// (LineTable 'P') by hand leaves out what an account that left the partition kept of what it paid.
TEST(HouseChecks, TheSharedIncomeCheckNamesAnIncomeReadingTheSharesAlone)
{
    EXPECT_EQ(house::IncomeByCompanyWithoutShares(
                  house::FilesUnder(sample("sharelines"), QStringLiteral("."), QStringLiteral(".rpt"))),
              QStringList({"IncomeByTheSharesAlone.rpt"}));
}

// A window the ledger opens only for a stay with a receivable header posts to the stay only while the header stands:
// its save asks again inside its transaction, so that a purge on another workstation since the window opened leaves
// no line owed by a stay without a header. The promissory note writes a note and posts no line to the stay.
TEST(HouseChecks, EveryPostingWindowOpenedOnAHeaderAsksForItInItsSave)
{
    ASSERT_EQ(
        house::WindowsOpenedOnAHeader(everySource()),
        QStringList({"frmDiscountComputation", "frmPromisory", "frmSalaryDeductionEntry", "frmTransactionEntry"}));
    EXPECT_EQ(house::PostingsOnAHeaderReadBefore(everySource(), {QStringLiteral("frmPromisory")}), QStringList())
        << "Call receivableheader::RefuseGoneSince inside the save's transaction";
}

TEST(HouseChecks, TheHeaderCheckNamesAGatedWindowWhoseSaveTrustsTheHeader)
{
    EXPECT_EQ(
        house::PostingsOnAHeaderReadBefore(house::SourcesUnder(sample("headerpostings"), {QStringLiteral("src")})),
        QStringList({"frmNote", "src/posting/frmTrusts.cpp"}));
}

// A save's transaction holds its locks against every other workstation until it ends: no window asks its clerk
// anything inside it, so that no lock waits on a clerk looking at a question. Transactions begin and end in the
// session alone (the transactions_through_the_session layer check), so none outlives the handler that began it.
TEST(HouseChecks, NoSaveAsksTheClerkInsideItsTransaction)
{
    EXPECT_EQ(house::QuestionsInsideATransaction(everySource()), QStringList())
        << "Ask before the transaction begins, or tell after it ended";
}

TEST(HouseChecks, TheQuestionCheckNamesAQuestionAndAModalWindowInsideATransaction)
{
    EXPECT_EQ(house::QuestionsInsideATransaction(
                  house::SourcesUnder(sample("transactionquestions"), {QStringLiteral("src")})),
              QStringList({"src/ledger/Asks.cpp:6", "src/ledger/Asks.cpp:22"}));
}
