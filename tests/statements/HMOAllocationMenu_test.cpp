/*
 * Drives the HMO entries of the statement window from menu or option, through an allocation
 * window, to the report that is previewed. Each test opens stay 100 from the ledger and registers
 * a script for the allocation window before triggering the command, because that window opens and
 * closes inside the call. The script picks an account, types an allocation or cancels, and
 * ShowRecorder then holds what would have been shown. Which allocation window appears depends on
 * the command and on settings in ModTOLV, so those are set before the statement window opens.
 */
#include "StatementsFixture.h"

#include "breakdown/BreakdownAccount.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "lookup/ctlGrid.h"
#include "platform/components/Billing.h"
#include "platform/report/ShowRecorder.h"
#include "support/db/PrintedReport.h"

#include <QAction>
#include <QRegularExpression>
#include <QTest>

TEST_F(StatementsTest, DepartmentalPreviewsTheSummaryOfTheAccountTheAllocationWindowPrintsFor)
{
    ModTOLV::IsHMOTabular = true;
    // The billing component works over the fixture's own connection, so it reads and writes the
    // same rows the test prepares.
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection_);
    openFromLedger("100", [&](frmStatementOfAccountOptions& w) {
        // The allocation window asks for the statement of the patient's own account.
        modals.On<frmSOABreakDownPartition>([](frmSOABreakDownPartition& b) {
            EXPECT_EQ(b.AdmissionNumber, "100");
            EXPECT_EQ(b.AccountNum, "C001");
            EXPECT_EQ(b.AccountName, "ACME HEALTH");
            // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
            // signal is sent by hand to run the window's own handling. Entry 1 is the patient,
            // CRUZ, JUAN P; the window opened on the HMO, C001.
            b.cboAccount->setCurrentIndex(1);
            emit b.cboAccount->activated(1);
            b.cmdPrint->click();
        });
        report::ShowRecorder shows;
        w.mnuDepartmental->trigger();
        EXPECT_TRUE(w.BreakdownPrintSOA);
        // The choice made in the allocation window has to carry over to the statement window,
        // which was not touched directly.
        EXPECT_EQ(w.cboAccount->currentText(), "CRUZ, JUAN P");
        // Comparing with a list of one also proves that the statement was loaded just once.
        EXPECT_EQ(sentStarting({"BILLING..sp_TOLV_LoadSOA "}),
                  QStringList{"BILLING..sp_TOLV_LoadSOA '100','00001234','Y','00123'"});
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& r = shows.Records()[0];
        EXPECT_EQ(r.layoutPath, ModTOLV::ReportsFolder + "\\SOA_Summarized_Columns_HMO.rpt");
        EXPECT_EQ(r.caption, "Statement Of Account Patients Ledger");
        EXPECT_TRUE(r.modalViewer);
        EXPECT_FALSE(r.directPrint);
        ASSERT_EQ(r.parameters.size(), 38);
        EXPECT_EQ(r.parameters[4], "00001234");
        EXPECT_EQ(r.parameters[5], "CRUZ, JUAN P");
        EXPECT_EQ(r.parameters[15], "00001234");
        // The print command has not run: the preparer and the remarks are the stay's own.
        EXPECT_EQ(r.parameters[14], "ANA REYES");
        EXPECT_EQ(r.parameters[16], "0");
        EXPECT_EQ(r.parameters[20], "follow up");
        // The patient's account is charged 6000 and the second amount stays 0.
        EXPECT_EQ(r.parameters[31].toDouble(), 6000);
        EXPECT_EQ(r.parameters[32].toDouble(), 0);
        EXPECT_EQ(r.subreports.last().first, "ReportFooter");

        // Closed without a print request: nothing runs and nothing is shown.
        modals.On<frmSOABreakDownPartition>([](frmSOABreakDownPartition& b) { b.optOptionsCancel->click(); });
        w.mnuDepartmental->trigger();
        EXPECT_FALSE(w.BreakdownPrintSOA);
        EXPECT_EQ(shows.Records().size(), 1);
        w.cmdSelect->click();
    });
}

TEST_F(StatementsTest, HMODetailedLetsTheItemizedWindowAllocateThenPreviewsTheDetailedStatement)
{
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection_);
    openFromLedger("100", [&](frmStatementOfAccountOptions& w) {
        // This script stays registered until another On replaces it, so it also answers the window
        // opened by the second SetOption(17) below, choosing the patient again.
        modals.On<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& b) {
            EXPECT_EQ(b.windowTitle(), "Statement of Account per Item");
            EXPECT_EQ(b.AccountNum, "C001");
            b.cboAccount->setCurrentIndex(1);
            emit b.cboAccount->activated(1);
            b.cmdPrint->click();
        });
        report::ShowRecorder shows;
        // Option 17 runs the whole path inside this call: the itemized window opens, the script
        // prints, and the preview is recorded before the call returns.
        w.SetOption(17);
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& r = shows.Records()[0];
        EXPECT_EQ(r.layoutPath, ModTOLV::ReportsFolder + "\\SOA_Detailed_HMO_TEMP.rpt");
        EXPECT_TRUE(r.modalViewer);
        ASSERT_EQ(r.parameters.size(), 31);
        EXPECT_EQ(r.parameters[1], "00001234");
        EXPECT_EQ(r.parameters[5], ""); // several accounts
        EXPECT_EQ(r.parameters[13], "ANA REYES");
        EXPECT_EQ(r.parameters[18], "CRUZ, JUAN P");
        EXPECT_EQ(r.parameters[19], "ACME HEALTH");
        // Parameters 25 and 26 carry the amounts. For the patient they are 6000 and 0 here; the
        // added HMO charge below turns the 6000 into 0, and with ACME HEALTH chosen they become 0
        // and 4000.
        EXPECT_EQ(r.parameters[25].toDouble(), 6000);
        EXPECT_EQ(r.parameters[26].toDouble(), 0);
        EXPECT_TRUE(r.subreports.isEmpty());

        // A stay with a two-HMO allocation gives the primary no share; a window closed without a print
        // request shows nothing.
        exec({"INSERT INTO Billing..tbBillHMOCharges (IDNum, Amount) VALUES ('100', 900)"});
        w.SetOption(17);
        ASSERT_EQ(shows.Records().size(), 2);
        EXPECT_EQ(shows.Records()[1].parameters[25].toDouble(), 0);
        // Replaces the printing script with one that cancels; the count staying at 2 shows that no
        // preview followed.
        modals.On<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& b) { b.optOptionsCancel->click(); });
        w.SetOption(17);
        EXPECT_EQ(shows.Records().size(), 2);
        // The menu's "Itemized" previews the same statement outside the print command, consulting no
        // two-HMO allocation: the primary allocated here gets 0 as the account chosen.
        modals.On<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& b) { b.cmdPrint->click(); });
        // The script for this run prints without choosing an account, so the window's initial one,
        // ACME HEALTH, is what the statement window ends up with.
        w.mnuItemized->trigger();
        ASSERT_EQ(shows.Records().size(), 3);
        EXPECT_EQ(w.cboAccount->currentText(), "ACME HEALTH");
        EXPECT_EQ(shows.Records()[2].parameters[25].toDouble(), 0);
        EXPECT_EQ(shows.Records()[2].parameters[26].toDouble(), 4000);
        w.cmdSelect->click();
    });
}

TEST_F(StatementsTest, DepartmentalOfClientYuteAllocatesBetweenTwoHMOsThenPreviewsTheSummaryHoweverClosed)
{
    // This client code brings up the Ver2 window, which allocates between two HMOs, in place of
    // the one the first test answers.
    ModTOLV::ClientCode = "YUTE";
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection_);
    openFromLedger("100", [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartitionVer2>([](frmSOABreakDownPartitionVer2& b) {
            EXPECT_EQ(b.AccountNum, "C001");
            // The script makes no print request, yet a preview is still expected: on this path the
            // summary follows however the window is closed.
            b.optOptions[1]->click();
        });
        report::ShowRecorder shows;
        w.mnuDepartmental->trigger();
        EXPECT_EQ(modals.Shown<frmSOABreakDownPartitionVer2>(), 1);
        // The control number is read back from the statement window after the allocation window
        // has closed.
        EXPECT_EQ(w.ControlNum, "CN-7");
        // At least one report is required, not exactly one; only the first is examined.
        ASSERT_GE(shows.Records().size(), 1);
        EXPECT_EQ(shows.Records()[0].caption, "Summarized Statement Of Accounts");
        EXPECT_TRUE(shows.Records()[0].modalViewer);
        w.cmdSelect->click();
    });
}

// The detailed HMO statement prints what the chosen account owes as it was allocated item by item, and the
// share the other account carries; never the whole stay as the chosen account's.
TEST_F(StatementsTest, TheDetailedHMOStatementPrintsTheAccountsAllocationNotTheWholeStay)
{
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection_);
    openFromLedger("100", [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakdownPerItem>([=, this](frmSOABreakdownPerItem& b) {
            ctlGrid& grid = *b.grdHospCharges;
            // The typing below goes to a fixed cell, so the row is checked first; if it is not RB,
            // the script returns before it changes another item's allocation.
            ASSERT_EQ(grid.GetText(2, 0), "RB");
            grid.SetRow(2);
            grid.SetCol(7);
            // The cell has to be set before the entry box is opened on it. Selecting all the text
            // makes the typed 6000 replace the old value instead of joining it.
            grid.ShowEntry();
            grid.txtEntry->selectAll();
            QTest::keyClicks(grid.txtEntry, "6000");
            QTest::keyClick(grid.txtEntry, Qt::Key_Return);
            // One Return may leave the entry box open on the same cell; only then is a second one
            // sent, as otherwise it would act on the cell the grid has moved to.
            if (grid.txtEntry->isVisible() && grid.Row() == 2 && grid.Col() == 7)
                QTest::keyClick(grid.txtEntry, Qt::Key_Return);
            // The message appears during the click on the next line, so it has to be expected
            // beforehand. Saving is enough here: cmdPrint is not clicked and the statement is
            // still previewed.
            dialogs.Expect("Data successfully saved!");
            b.optOptions->click();
        });
        report::ShowRecorder shows;
        w.SetOption(17);
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& r = shows.Records()[0];
        // The other tests read parameters; this one reads the text of the printed report, since
        // the split per item shows only there.
        const QString printed = support::PrintedReportText(r.report);
        EXPECT_TRUE(printed.contains("ALLOCATED TO ACME HEALTH")) << printed.toStdString();
        // RB was allocated in full to ACME HEALTH: of its 6,000.00, the fourth figure, the chosen
        // account's, takes everything and the last, the other account's, is 0.00.
        EXPECT_TRUE(printed.contains(QRegularExpression("RB\\s+6,000.00\\s+0.00\\s+0.00\\s+6,000.00\\s+0.00")))
            << printed.toStdString();
        // LB was left alone in the grid, so its 4,000.00 falls to the other account and the chosen
        // one gets 0.00.
        EXPECT_TRUE(printed.contains(QRegularExpression("LB\\s+4,000.00\\s+0.00\\s+0.00\\s+0.00\\s+4,000.00")))
            << printed.toStdString();
        // Only RB counts for the chosen account, so the total is 6,000.00; the patient's 4,000.00
        // is listed apart. Together they make the 10,000.00 of the whole stay, which must not be
        // printed anywhere.
        EXPECT_TRUE(printed.contains(QRegularExpression("Total\\s+6,000.00")));
        EXPECT_TRUE(printed.contains("SHARES OF THE OTHER ACCOUNTS"));
        EXPECT_TRUE(printed.contains(QRegularExpression("CRUZ, JUAN P\\s+4,000.00")));
        EXPECT_FALSE(printed.contains("10,000.00")) << "the whole stay is no account's share";
        w.cmdSelect->click();
    });
}
