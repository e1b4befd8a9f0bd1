/*
 * Checks how a typed reference number becomes a printed report: which layout is chosen, which
 * parameters reach it, and what text and totals come out on paper. The first test calls the
 * choosing and quoting functions directly; the others drive the windows. Those follow one order: a
 * ShowRecorder is set up, a handler for the window is registered on modals, and run opens the
 * window by its menu command, during which the handler types and clicks. The recorded shows and
 * the sent SQL are examined after run returns.
 */
#include "PostingToolsFixture.h"

#include "platform/report/ShowRecorder.h"
#include "posting/Verification.h"
#include "posting/frmReprintSlip.h"
#include "posting/frmVerification.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString Folder()
{
    // The result is compared as plain text with the recorded layout path, so the mix of one
    // forward slash and backslashes has to match exactly. With AR_SOURCE_DIR unset the path starts
    // at "/reports".
    return qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO\\";
}

// The text pdftotext reads from the report shown, rendered on paper.
QString PrintedText(const report::ShowRecord& shown)
{
    return support::PrintedReportText(shown.report);
}

} // namespace

TEST(VerificationReport, ChoosesTheLayoutByReportTypeAndPhicOption)
{
    // The type is matched without regard to case, as the lower-case second row shows. The last
    // column is the number of parameters the layout takes: 3 for reference, address and user, 2
    // without the user, 1 for the reference alone.
    const struct {
        const char* type;
        bool phic, doctorPhic;
        const char* file;
        int parameters;
    } cases[] = {
        {"OR Verification", true, true, "Verification.rpt", 3}, // the PHIC options are not consulted
        {"allocation verification", false, false, "AllocationVerification.rpt", 2},
        {"Allocation Verification", true, false, "MedicarePaymentReportDetails.rpt", 1},
        {"Allocation Verification", false, true, "MedicareDoctorPayment.rpt", 1},
    };
    for (const auto& c : cases) {
        const auto choice = posting::VerificationReport(c.type, c.phic, c.doctorPhic, "C1", "Addr", "ANA");
        // An assertion rather than an expectation, because the lines below dereference the choice.
        ASSERT_TRUE(choice) << c.type;
        EXPECT_EQ(choice->file, c.file);
        EXPECT_EQ(choice->parameters.size(), c.parameters);
        EXPECT_EQ(choice->parameters[0].toString(), "C1");
    }
    // An unknown type yields an empty choice instead of a default layout.
    EXPECT_FALSE(posting::VerificationReport("Other", false, false, "C1", "Addr", "ANA"));
    // The apostrophe is doubled, so A'B stays one SQL text.
    EXPECT_EQ(posting::SearchRefNumStatement("A'B"), "Billing..sp_TOLV_SearchRefNum 'A''B'");
}

TEST_F(PostingToolsTest, VerificationLooksTheDocumentUpAndPrintsItsLines)
{
    report::ShowRecorder shows;
    modals.On<frmVerification>([this](frmVerification& w) {
        // The PHIC option belongs to allocation verification only, so the same window opened for
        // charge slips hides it.
        EXPECT_FALSE(w.optPHIC->isVisibleTo(&w));
        // Typed lower case and with an apostrophe: upper-cased, the apostrophe dropped.
        w.txtRefNum->setFocus();
        QTest::keyClicks(w.txtRefNum, "x'9");
        EXPECT_EQ(w.txtRefNum->text(), "X9");
        // Expected before the click, because the dialog comes up while the click is still being
        // handled.
        dialogs.Expect("Document does not exist.").WithTitle("Notification").WithStyle(ui::vbInformation);
        w.cmdOK->click();
        // setText bypasses the key handling, so the lower case survives here. The surrounding
        // spaces are trimmed before the look-up, which is why the statement below carries
        // 'c000010ar'.
        w.txtRefNum->setText("  c000010ar ");
        QTest::keyClick(w.txtRefNum, Qt::Key_Return); // Enter runs OK
        EXPECT_TRUE(w.IsLoaded());                    // and the window stays for the next number
    });
    run("mnuVerification");
    EXPECT_EQ(sent().filter("sp_TOLV_SearchRefNum"),
              (QStringList{"Billing..sp_TOLV_SearchRefNum 'X9'", "Billing..sp_TOLV_SearchRefNum 'c000010ar'"}));
    // Two look-ups but one report: the number that was not found shows nothing.
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_EQ(shown.layoutPath, Folder() + "Verification.rpt");
    EXPECT_EQ(shown.parameters, (QVariantList{"c000010ar", "1 Main St.", "CLERK, ANA"}));
    EXPECT_EQ(shown.caption, "Charge Slip Verification");
    EXPECT_FALSE(shown.showGroupTree);
    EXPECT_TRUE(shown.modalViewer);
    // On paper: both lines of the slip with the patient, not the receipt.
    const QString printed = PrintedText(shown);
    EXPECT_TRUE(printed.contains("CHARGE SLIP VERIFICATION")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("CRUZ, JUAN P")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1,000.00")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1,500.00")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("400.00")) << printed.toStdString();
}

TEST_F(PostingToolsTest, AllocationVerificationPrintsThePaymentLayoutOfTheChosenOption)
{
    report::ShowRecorder shows;
    // The window stays open after a report, so one typed reference serves both clicks and only the
    // option changes in between.
    modals.On<frmVerification>([](frmVerification& w) {
        EXPECT_TRUE(w.optPHIC->isVisibleTo(&w));
        w.txtRefNum->setText("OR000001");
        w.cmdOK->click();
        w.optPHIC->setChecked(true);
        w.cmdOK->click();
    });
    run("mnuPaymentAllocationVerification");
    // The records stand in the order of the clicks: first the layout without an option, then the
    // PHIC one, which takes the reference alone.
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[0].layoutPath, Folder() + "AllocationVerification.rpt");
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"OR000001", "1 Main St."}));
    EXPECT_EQ(shows.Records()[0].caption, "Payment Allocation Verification");
    EXPECT_EQ(shows.Records()[1].layoutPath, Folder() + "MedicarePaymentReportDetails.rpt");
    EXPECT_EQ(shows.Records()[1].parameters, (QVariantList{"OR000001"}));
}

TEST_F(PostingToolsTest, VerificationTotalsAreWhatTheLinesNetTo)
{
    // A slip of a 180.00 charge and a 50.00 discount; a receipt of 25,252.00 allocated to stay 100, with the
    // paired line on the paying account.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('100', 'C000030AR', 'LB', 1, 180, '2026-03-02 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('100', 'C000030AR', 'DS', 1, 50, '2026-03-02 09:00:00', 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('100', 'LS000009', 'CP', 1, 25252, '2026-03-04 09:00:00', 'C')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('C001', 'LS000009', 'AI', 1, 25252, '2026-03-04 09:00:00', 'C')"});
    // The total nets debits against credits: 180 - 50 = 130, where adding both would give 230. For
    // the receipt only the line on the stay counts, a credit printed in parentheses; counting its
    // paired line too would give 25,252 + 25,252 = 50,504.
    const struct {
        const char* command;
        const char* reference;
        const char* total;
        const char* wrong;
    } cases[] = {
        {"mnuVerification", "C000030AR", "Total 130.00", "230.00"},
        {"mnuPaymentAllocationVerification", "LS000009", "Total (25,252.00)", "50,504.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // A new recorder for each case, so that the count of one below covers this case alone.
        report::ShowRecorder shows;
        modals.On<frmVerification>([&c](frmVerification& w) {
            support::Type(w.txtRefNum, c.reference);
            support::Click(w.cmdOK);
        });
        run(c.command);
        ASSERT_EQ(shows.Records().size(), 1);
        // Runs of spaces and line breaks are collapsed to one space, so that the label and its
        // amount match as "Total 130.00" however far apart they are printed.
        const QString printed = PrintedText(shows.Records()[0]).simplified();
        EXPECT_TRUE(printed.contains(c.total)) << printed.toStdString();
        EXPECT_FALSE(printed.contains(c.wrong)) << printed.toStdString();
    }
}

TEST_F(PostingToolsTest, ReprintPrintsTheReferenceAsTypedWithoutALookUp)
{
    report::ShowRecorder shows;
    modals.On<frmReprintSlip>([](frmReprintSlip& w) {
        w.txtRefNum->setText(" C000010AR");
        // Choosing the option prints at once; this window needs no OK click.
        w.optOptions[0]->click();
        EXPECT_TRUE(w.IsLoaded());
    });
    run("mnuReprintSlip");
    EXPECT_TRUE(sent().filter("sp_TOLV_SearchRefNum").isEmpty());
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].layoutPath, Folder() + "ChargeSlip.rpt");
    // The leading space is passed on untrimmed, unlike in the verification window, and the page
    // still prints its LABORATORY text.
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{" C000010AR", "1 Main St.", "CLERK, ANA"}));
    EXPECT_EQ(shows.Records()[0].caption, "Charge Slip");
    const QString printed = PrintedText(shows.Records()[0]);
    EXPECT_TRUE(printed.contains("CHARGE SLIP")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("LABORATORY")) << printed.toStdString();
}

// Each document of a stay carrying every kind of line prints the total its lines add to what the stay owes by the one
// definition of a line's meaning: the charge slip of a charge and its return's credit, the receipt allocated to the
// bill and to a doctor's fee with the tax withheld, the refund voucher with a doctor's payment and its tax.
TEST_F(PostingToolsTest, EveryDocumentPrintsWhatItsLinesOweByTheDefinition)
{
    support::PostEveryKindOfLine(*connection_, "100", "00001234", "C001");
    const struct {
        const char* command;
        QString reference;
        const char* total;
    } cases[] = {
        {"mnuReprintSlip", support::kChargeSlipOfEveryKind, "400"},
        {"mnuVerification", support::kChargeSlipOfEveryKind, "400"},
        {"mnuVerification", "00000124R", "200"},
        {"mnuPaymentAllocationVerification", support::kReceiptOfEveryKind, "-6100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.reference.toStdString());
        // The amount owed is computed from the posted lines and first held against the literal
        // total. The printed total is then compared with it, so a wrong definition and a wrong
        // layout fail at different lines. The receipt comes out negative because it lowers what
        // the stay owes.
        const lang::Currency owed = support::OwedByDefinition(*connection_, "100", {}, c.reference);
        EXPECT_EQ(owed.ToString(), c.total);
        report::ShowRecorder shows;
        // Handlers for both windows are registered since the command of the case decides which one
        // opens: mnuReprintSlip the reprint window, the other commands the verification window.
        modals.On<frmVerification>([&c](frmVerification& w) {
            support::Type(w.txtRefNum, c.reference);
            support::Click(w.cmdOK);
        });
        modals.On<frmReprintSlip>([&c](frmReprintSlip& w) {
            support::Type(w.txtRefNum, c.reference);
            support::Click(w.optOptions[0]);
        });
        run(c.command);
        ASSERT_EQ(shows.Records().size(), 1);
        // Only numbers in the report footer are read, and the last number of its last line is
        // taken as the total. The assertion comes first because last() on an empty list is
        // undefined.
        const auto totals = support::PrintedNumbers(shows.Records()[0].report, report::LineKind::ReportFooter);
        ASSERT_FALSE(totals.isEmpty());
        EXPECT_EQ(totals.last().last().ToString(), owed.ToString());
    }
}
