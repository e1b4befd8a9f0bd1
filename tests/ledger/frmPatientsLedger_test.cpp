/*
 * Drives both layouts of the patient's ledger window as a clerk would, against a test database. A
 * test sets the shared ModTOLV values and the rows it needs, opens the ledger, and works its
 * controls inside the callback while the window is loaded; it then checks the statements sent, the
 * messages, the stored rows, the windows opened and the reports shown. The order matters: the
 * layout switch, the searcher's stay and the rights must be set before the opening, and an
 * expected message or window script must be registered before the click that brings it up.
 */
#include "LedgerFixture.h"

#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "core/frmStandBy.h"
#include "ledger/ReceivableRefresh.h"
#include "ledger/frmCertification.h"
#include "platform/lang/Currency.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "support/Painting.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Reads one named column as text through the connection handed in.
QString Field(const QString& sql, const QString& column, std::shared_ptr<db::Connection>& c)
{
    return c->Execute(sql).Fields(column).Text();
}

} // namespace

// Follows one opening from the statements it sends to the boxes it fills, then closes the window
// and looks at what the opening left behind.
TEST_F(LedgerTest, LoadSendsItsStatementsInOrderAndFillsTheCurrentLayout)
{
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        const QStringList expected{
            "Select RoomID from Patient_Data..tbpatient Where IDNum = '100'",
            "Billing..sp_TOLV_LoadConfinementBill '100'",
            "Billing..sp_TOLV_LoadMultipleCompanies_Ver3 '100'",
            "Select Billing.dbo.fn_GetInvoiceNumber('100') as InvoiceNumber",
            "BILLING..spTolv_SearchReceivableInfo '100'",
            "Select isnull(isPHIC,0) as isPHIC, isnull(BadDebt,0) as BadDebt from Patient_Data..tbPatient where IDNum "
            "= '100'",
            "Select * From BILLING..tbFinancialUserSettings WHERE UserID = '00123' and FormType = '3'",
            "Select CollectorID as CollectorID,Name as Name from Billing..tbCashCollector where status='Y'",
        };
        qsizetype at = 0;
        for (const QString& statement : expected) {
            // Each search starts at the previous hit, so the list fixes the order but lets other
            // statements stand in between. A miss sets the position to -1, which Qt counts from
            // the end of the list, so later entries can fail too: read the first failure.
            at = sent_.indexOf(statement, at);
            EXPECT_GE(at, 0) << statement.toStdString();
        }
        // Other windows reach the open ledger through this view, so it must be the very window
        // just opened; after the closing it is null.
        ledger::LedgerView* view = ledger::OpenLedger();
        ASSERT_EQ(view, &w);
        EXPECT_EQ(view->Bill(ledger::BillBox::TotalHospBill), "10,000.00");
        EXPECT_EQ(view->Bill(ledger::BillBox::TotalBill), "10,000.00"); // 3,000 + 10,000 - 2,000 - 1,000
        EXPECT_EQ(view->AccountTransfer(13), "C001");
        EXPECT_EQ(view->Company(13), "ACME HEALTH");
        // The two partition rows, 6,000.00 here and 4,000.00 in row 0, add up to the total bill of
        // 10,000.00.
        EXPECT_EQ(view->TransferAmount(13), "6,000.00");
        EXPECT_EQ(view->AccountTransfer(0), "00001234");
        EXPECT_EQ(view->TransferAmount(0), "4,000.00");
        EXPECT_EQ(view->AccountTransfer(10), ""); // this layout has no index 10
        EXPECT_EQ(view->BillingDate(), "03/05/2026");
        EXPECT_EQ(w.txtDcrDate->text(), "03/05/2026");
        EXPECT_EQ(w.txtAdmTime->text(), "08:05 AM");
        // Dates and times are shown whole at the window's opening size: "2/17/2026" reads as February.
        for (QLineEdit* box : {w.txtAdmDate.data(), w.txtDcrDate.data(), w.txtAdmTime.data()})
            EXPECT_GE(box->contentsRect().width(), box->fontMetrics().horizontalAdvance(box->text()) + 4)
                << box->objectName().toStdString();
        EXPECT_EQ(w.txtRoom->text(), "W101");
        EXPECT_EQ(w.SalutationName, "Mr. JUAN CRUZ");
        EXPECT_EQ(w.FullAddress, "12 Rizal St. Brgy. 4 Makati, Metro Manila ");
        EXPECT_EQ(w.PatientTelNumber, "09171234567");
        EXPECT_EQ(w.cmbStatus->currentText(), "D.A.");
        // The box shows the status text while LoadedAccountStatus keeps its code: "D.A." is "1".
        EXPECT_EQ(w.LoadedAccountStatus, "1");
        EXPECT_EQ(w.txtRemarks->text(), "follow up");
        // The box joins code and name, whereas txtcollectorID holds the code alone, which is what
        // a save writes.
        EXPECT_EQ(w.cboCollector->currentText(), "C02 - BAUTISTA");
        EXPECT_EQ(w.txtcollectorID->text(), "C02");
        EXPECT_EQ(w.txtAge->text(), "120 Days & Over");
        // Button 16 belongs to client code QWT, as the rights test below shows, so it is hidden in
        // this opening.
        EXPECT_FALSE(w.cmdOptions[16]->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdOptions[15]->isVisibleTo(&w));
        EXPECT_TRUE(w.vkResetPartation->isVisibleTo(&w));
        // Loading only shows the flags: nothing is written.
        for (const QString& s : sent_)
            EXPECT_FALSE((s.startsWith("Update", Qt::CaseInsensitive) && !s.contains("tbBilling_UserLogin")) ||
                         s.contains("LateChargesLog"))
                << s.toStdString();
    });
    EXPECT_EQ(ledger::OpenLedger(), nullptr);
    // The opening does write its own entry to the activity log, which is why the loop above lets
    // updates of tbBilling_UserLogin pass.
    EXPECT_EQ(scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin").toString(), "Open Patient Info 100;");
}

// The older layout loads its partition through another procedure and has its primary row at 3
// instead of 13.
TEST_F(LedgerTest, OlderLayoutKeepsItsOwnPlanAndClearsThePrimaryRow)
{
    ModTOLV::ActivatePartitionV2 = 0;
    // Without partition rows and these ledger lines no account amount is left to load, so the
    // primary row has to fall back to the total bill.
    exec({"DELETE FROM Billing..tbTolvPartition", "DELETE FROM Billing..tbTolvLedger WHERE LineTable = 'P'"});
    open<frmPatientsLedgerV1>("100", [this](frmPatientsLedgerV1& w) {
        EXPECT_TRUE(sent_.contains("Billing..sp_TOLV_LoadMultipleCompanies_Ver2 '100'"));
        ledger::LedgerView* view = ledger::OpenLedger();
        ASSERT_EQ(view, &w);
        EXPECT_EQ(view->PrimaryIndex(), 3);
        // No partition: the primary row's amount is the total bill; its account was cleared.
        EXPECT_EQ(view->TransferAmount(3), "10,000.00");
        EXPECT_EQ(view->AccountTransfer(3), "");
        // Index 13 is the current layout's primary row; asked of this layout, it gives an empty
        // text instead of failing.
        EXPECT_EQ(view->AccountTransfer(13), "");
    });
}

// Compares icon cache keys: copies of one icon share a key, while a picture decoded again would
// get a new one.
TEST_F(LedgerTest, EveryOpeningShowsTheToolbarPicturesDecodedOnce)
{
    QList<qint64> first;
    open<frmPatientsLedger>("100", [&](frmPatientsLedger& w) {
        for (int i = 0; i < 20; ++i) {
            EXPECT_FALSE(w.cmdOptions[i]->icon().isNull()) << i;
            first << w.cmdOptions[i]->icon().cacheKey();
        }
    });
    // The first window is closed by now, so equal keys show that the pictures outlive a window and
    // are shared by both layouts.
    ModTOLV::ActivatePartitionV2 = 0;
    open<frmPatientsLedgerV1>("100", [&](frmPatientsLedgerV1& w) {
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(w.cmdOptions[i]->icon().cacheKey(), first[i]) << i;
    });
}

// A button whose target window has no registered opener must be a quiet no-op: the ledger stays
// open and the server hears nothing.
TEST_F(LedgerTest, ButtonsWhoseWindowsAreNotRegisteredOpenNothing)
{
    // Only the ledger itself is registered: no window of a later subsystem, no check of the stay's header.
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        for (int button : {0, 3, 5, 8, 11, 12, 19}) {
            SCOPED_TRACE(button);
            // Counting the statements before the click also catches a header query sent ahead of
            // the look for the opener.
            const qsizetype before = sent().size();
            w.cmdOptions[button]->click();
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_EQ(sent().size(), before);
        }
    });
}

// Runs one check over four combinations of rights, layout, discharge and client code, since the
// toolbar's state depends on all of them together.
TEST_F(LedgerTest, RightsAndTheDischargeRuleSetTheToolbarPerLayout)
{
    const struct {
        const char* name;
        short layoutSwitch;
        const char* rights;   // the ledger's own rights; "0": a row that grants only the opening of the ledger
        const char* selected; // the searcher's stay
        bool selectedDischarged;
        const char* stay;
        const char* client;
        // Only the buttons listed here are checked. One that stands in neither list, such as 13 in
        // the second case, may be in either state.
        QList<int> enabled, disabled;
        // What is expected of the reset button's visibility, and of the remarks and status boxes,
        // which are enabled or disabled together.
        bool reset, remarks;
    } cases[] = {
        {"none of the ledger's rights",
         1,
         "0",
         "100",
         true,
         "100",
         "",
         {1, 2, 5, 6, 7, 9, 12, 13},
         {0, 3, 4, 8, 10, 11, 14},
         false,
         true},
        {"not discharged, current layout",
         1,
         "1",
         "101",
         false,
         "101",
         "QWT",
         {0, 4, 9, 10, 11, 12, 14, 16, 17},
         {1, 2, 3, 5, 6, 7, 8},
         true,
         false},
        {"not discharged, older layout",
         0,
         "1",
         "101",
         false,
         "101",
         "QWT",
         {0, 4, 9},
         {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16, 17, 19},
         true,
         false},
        {"reopened for a discharged stay", 1, "1", "101", false, "100", "", {1, 2, 3, 5, 6, 7, 8, 10}, {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old row goes first, so that the rights of the previous case cannot answer for this
        // one.
        exec({"DELETE FROM Billing..tbFinancialUserSettings"});
        exec({rightsRow(c.rights)});
        ModTOLV::ActivatePartitionV2 = c.layoutSwitch;
        // In the last case the searcher points at 101, not discharged, while the ledger opens 100.
        // Buttons 1, 2 and 3 must then be enabled, because the stay opened counts and not the
        // searcher's row.
        ModTOLV::SelectedAdmissionNumber = c.selected;
        ModTOLV::SelectedIsDischarged = c.selectedDischarged;
        ModTOLV::ClientCode = c.client;
        // Takes the base class, so both layouts go through the same expectations.
        auto check = [&](PatientsLedgerBase& w) {
            for (int i : c.enabled)
                EXPECT_TRUE(w.cmdOptions[i]->isEnabled()) << "button " << i;
            for (int i : c.disabled)
                EXPECT_FALSE(w.cmdOptions[i]->isEnabled()) << "button " << i;
            EXPECT_EQ(w.vkResetPartation->isVisibleTo(&w), c.reset);
            // The bad debt box follows the user's right alone: it stays enabled for the
            // undischarged stays, whose remarks are disabled.
            EXPECT_EQ(w.chkBadDebt->isEnabled(), QString(c.rights) == "1");
            EXPECT_EQ(w.txtRemarks->isEnabled(), c.remarks);
            EXPECT_EQ(w.cmbStatus->isEnabled(), c.remarks);
            EXPECT_EQ(w.cmdOptions[16]->isVisibleTo(&w), QString(c.client) == "QWT");
        };
        // The window type has to match the switch set above; only the value 1 stands for the
        // current layout.
        if (c.layoutSwitch == 1)
            open<frmPatientsLedger>(c.stay, [&](frmPatientsLedger& w) { check(w); });
        else
            open<frmPatientsLedgerV1>(c.stay, [&](frmPatientsLedgerV1& w) { check(w); });
    }
}

// Loading sets the two boxes from stored flags without writing; a click by the user stores the new
// state at once, with no save button.
TEST_F(LedgerTest, CheckBoxesWriteOnlyOnTheUsersChange)
{
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        w.chkBadDebt->click();
        // Two clicks set the box and clear it again, so both the OPEN and the CLOSE entry are
        // expected, each followed by its flag.
        w.chkLateCharges->click();
        w.chkLateCharges->click();
        QStringList flags; // the activity log's own statements aside
        // sent_ holds what the opening sent, so skipping that many statements leaves those of the
        // clicks.
        for (const QString& statement : sent().mid(sent_.size()))
            if (!statement.contains("UserLogin", Qt::CaseInsensitive) && !statement.contains("LogRemarks") &&
                !statement.endsWith("TRANSACTION"))
                flags << statement;
        // Each click reads the user's right afresh before it stores the flag.
        const QString right = ModTOLV::UserRightsStatement("00123", "3");
        // Three clicks, three readings of the right. They are counted and then removed, so that
        // the comparison below shows only the writes.
        EXPECT_EQ(flags.count(right), 3);
        flags.removeAll(right);
        // The order within a late charges click is fixed: the log entry comes before the flag.
        EXPECT_EQ(flags, (QStringList{"Update Patient_Data..tbPatient set BadDebt = '1' where IDNum = '100'",
                                      "Billing..Tolv_Save_LateChargesLog '100', '00123', 'OPEN'",
                                      "Billing..sp_Tolv_UpdateReceivableOtherInfo '100','1'",
                                      "Billing..Tolv_Save_LateChargesLog '100', '00123', 'CLOSE'",
                                      "Billing..sp_Tolv_UpdateReceivableOtherInfo '100','0'"}));
    });
    EXPECT_EQ(Field("Select BadDebt From Patient_Data..tbPatient Where IDNum = '100'", "BadDebt", connection_), "1");
    // Clearing the box adds a second log row rather than removing the first.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvLateChargesLog").toInt(), 2);
    // The next load shows what was saved.
    open<frmPatientsLedger>("100", [](frmPatientsLedger& w) {
        EXPECT_TRUE(w.chkBadDebt->isChecked());
        EXPECT_FALSE(w.chkLateCharges->isChecked());
    });
}

// An outpatient visit billed together with a stay may not be opened for late charges; the refusal
// has to come before anything is written.
TEST_F(LedgerTest, LateChargesAreRefusedForAVisitConsolidatedWithAStay)
{
    ModTOLV::SelectedAdmissionNumber = "P500";
    open<frmPatientsLedger>("P500", [this](frmPatientsLedger& w) {
        EXPECT_EQ(w.txtRoom->text(), "OPD");
        // Must be queued before the click, because the message comes up while the click is still
        // running.
        dialogs
            .Expect("Patient is currently consolidated with In-Patient Bill.\nPlease unconsolidate first to proceed.")
            .WithStyle(ui::vbInformation)
            .WithTitle("Information!");
        w.chkLateCharges->click();
        // The click had already ticked the box, so the refusal has to take the tick back;
        // otherwise the screen would show a flag that is not stored.
        EXPECT_FALSE(w.chkLateCharges->isChecked());
        EXPECT_FALSE(sent().last().contains("LateChargesLog"));
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvLateChargesLog").toInt(), 0);
}

// Saves three changed fields through the button and proves them by a second opening, which reads
// them from the database again.
TEST_F(LedgerTest, SaveSendsStatusRemarksAndCollectorAndShowsThemOnTheNextLoad)
{
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        // The list text "B.D." is sent as code 2.
        w.cmbStatus->setEditText("B.D.");
        w.txtRemarks->setText("son's promise");
        w.cboCollector->setCurrentIndex(0); // the blank entry clears the collector
        // setCurrentIndex does not emit activated, the signal of a user's choice. Stepping down to
        // a name and back up to the blank entry makes the choice as a user would.
        QTest::keyClick(w.cboCollector, Qt::Key_Down);
        QTest::keyClick(w.cboCollector, Qt::Key_Up);
        dialogs.Expect("Receivable Status and Remarks info were updated.")
            .WithStyle(ui::vbOKOnly)
            .WithTitle("Notification");
        w.cmdOptions[13]->click();
        // The last four statements are compared as a block: status, remarks and collector go out
        // in this order and one commit closes them. The apostrophe in the remarks is doubled for
        // SQL.
        EXPECT_EQ(sent().mid(sent().size() - 4),
                  (QStringList{"Billing..spTolv_UpdateReceivableInfo '100','2','00123'",
                               "Update Patient_Data..tbPatient2 Set Remarks ='son''s promise' WHERE Idnum = '100'",
                               "Update Billing..tbTolvmaster Set ARCollectorID ='' WHERE Idnum = '100'",
                               "COMMIT TRANSACTION"}));
    });
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        // A new window instance of the same stay: these values can only come from what was stored.
        EXPECT_EQ(w.cmbStatus->currentText(), "B.D.");
        EXPECT_EQ(w.txtRemarks->text(), "son's promise");
        EXPECT_EQ(w.cboCollector->currentText(), "");
        // A typed status not in the list saves the loaded one; any other key locks the collector.
        w.cmbStatus->setEditText("X");
        QTest::keyClick(w.cboCollector, Qt::Key_A);
        QTest::keyClick(w.cboCollector, Qt::Key_Down);
        EXPECT_EQ(w.cboCollector->currentIndex(), 0);
        // Called directly and not through button 13, so no confirmation is queued; the return
        // value alone tells the success.
        EXPECT_TRUE(w.SaveReceivableInfo());
        // The fallback for the unknown "X" is the status this opening loaded, "2", which the first
        // half of the test saved.
        EXPECT_EQ(sent().filter("spTolv_UpdateReceivableInfo").last(),
                  "Billing..spTolv_UpdateReceivableInfo '100','2','00123'");
    });
}

// The status goes first in a save. When the server refuses it, its own text is shown and the
// remarks that would follow are not sent.
TEST_F(LedgerTest, ARefusedSaveStopsWithTheServersTextAndNoConfirmation)
{
    // Makes the server answer any statement holding this text with the given error, until the
    // matching entry in restore_ is run.
    refuse("spTolv_UpdateReceivableInfo", "The receivable is locked by another user.");
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        w.txtRemarks->setText("changed");
        QTest::keyClick(w.cmbStatus, Qt::Key_Down);
        ASSERT_EQ(w.cmbStatus->currentText(), "B.D.");
        dialogs.Expect("The receivable is locked by another user.").WithStyle(ui::vbCritical);
        w.cmdOptions[13]->click();
        // The window must stay open, so that the clerk keeps what he typed.
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_FALSE(sent().join('\n').contains("tbPatient2 Set Remarks")) << sent().join('\n').toStdString();
    });
    // The status the server refused is not the one the next posting sends: it keeps the stored one.
    restore_.back()();
    ledger::RefreshReceivable("100");
    // NULL in the status place shows that the refused "2" was not remembered for later postings.
    EXPECT_EQ(sent().last(), "Billing..spTolv_UpdateReceivableInfo '100', NULL ,'00123'");
}

// A stay may still carry a collector who is no longer active. He must be shown and kept by a save,
// yet not be offered for other stays.
TEST_F(LedgerTest, AnInactiveCollectorIsShownWithoutJoiningTheList)
{
    // Status 'N' keeps C03 out of the list, which the ledger loads with status='Y'.
    exec({"INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('C03', 'CASTRO', 'N')",
          "UPDATE Billing..tbTolvMaster SET ARCollectorID = 'C03' WHERE IDNum = '100'"});
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        // ShownCollector gives the text the box displays, even when it is no entry of the list.
        EXPECT_EQ(w.ShownCollector(), "C03 - CASTRO");
        EXPECT_EQ(w.txtcollectorID->text(), "C03");
        // The blank entry and the two active collectors.
        EXPECT_EQ(w.cboCollector->count(), 3);
        EXPECT_EQ(w.cboCollector->findText("C03 - CASTRO"), -1);
        {
            // The box reads as if the collector were chosen from the list, not as a grey hint.
            const support::Painting painting;
            // A plain box with C03 really chosen serves as the model. It has the same parent and
            // size, so the two pictures can be compared pixel by pixel.
            QComboBox chosen(w.cboCollector->parentWidget());
            chosen.addItem("C03 - CASTRO");
            chosen.resize(w.cboCollector->size());
            EXPECT_EQ(w.cboCollector->grab().toImage(), chosen.grab().toImage());
        }
        // Saving untouched keeps the stay's collector.
        dialogs.Expect("Receivable Status and Remarks info were updated.");
        w.cmdOptions[13]->click();
        // No entry of the list is selected here, so the code has to come from the stay's own
        // collector and not from the list.
        EXPECT_EQ(sent().filter("ARCollectorID =").last(),
                  "Update Billing..tbTolvmaster Set ARCollectorID ='C03' WHERE Idnum = '100'");
        // Up and Down move through the active collectors only.
        QTest::keyClick(w.cboCollector, Qt::Key_Down);
        // From outside the list the first Down lands on the blank entry, and Up from there stays
        // on it.
        EXPECT_EQ(w.ShownCollector(), "");
        QTest::keyClick(w.cboCollector, Qt::Key_Up);
        EXPECT_EQ(w.ShownCollector(), "");
        // Two steps lead from the blank entry to the last name; the third must stop there and not
        // wrap round.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w.cboCollector, Qt::Key_Down);
        EXPECT_EQ(w.ShownCollector(), "C02 - BAUTISTA");
        EXPECT_EQ(w.txtcollectorID->text(), "C02");
    });
    // A stay without a collector shows the blank entry.
    ModTOLV::SelectedAdmissionNumber = "P500";
    // An empty collector selects the blank entry, index 0, and not the state used for a name
    // outside the list.
    open<frmPatientsLedger>("P500", [](frmPatientsLedger& w) {
        EXPECT_EQ(w.cboCollector->currentIndex(), 0);
        EXPECT_EQ(w.ShownCollector(), "");
    });
}

// The box shows "code - name", so cutting at the first hyphen would turn "C-01 - PEDRO" into "C".
// The whole code has to reach the text box and the database.
TEST_F(LedgerTest, ACollectorCodeHoldingAHyphenIsSavedWhole)
{
    // One active and one inactive collector, because a name in the list and a name shown outside
    // it are both at risk.
    exec({"INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('C-01', 'PEDRO', 'Y')",
          "INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('C-03', 'CASTRO', 'N')"});
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        const int pedro = w.cboCollector->findText("C-01 - PEDRO");
        // Index 0 is the blank entry, so a real name has to be found above it.
        ASSERT_GT(pedro, 0);
        w.cboCollector->setCurrentIndex(pedro);
        // Emitted by hand, since setting the index from code does not count as the user's choice
        // and the code box follows that signal.
        emit w.cboCollector->activated(pedro);
        EXPECT_EQ(w.txtcollectorID->text(), "C-01");
        dialogs.Expect("Receivable Status and Remarks info were updated.");
        w.cmdOptions[13]->click();
    });
    EXPECT_EQ(scalar("SELECT ARCollectorID FROM Billing..tbTolvMaster WHERE IDNum = '100'").toString(), "C-01");

    // An inactive collector shown outside the list keeps his whole code too.
    exec({"UPDATE Billing..tbTolvMaster SET ARCollectorID = 'C-03' WHERE IDNum = '100'"});
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        // C-03 is not in the list, so his code cannot be looked up through an entry.
        EXPECT_EQ(w.ShownCollector(), "C-03 - CASTRO");
        EXPECT_EQ(w.txtcollectorID->text(), "C-03");
        dialogs.Expect("Receivable Status and Remarks info were updated.");
        w.cmdOptions[13]->click();
        EXPECT_EQ(scalar("SELECT ARCollectorID FROM Billing..tbTolvMaster WHERE IDNum = '100'").toString(), "C-03");
        // The blank entry chosen afterwards clears him.
        w.cboCollector->setCurrentIndex(0);
        emit w.cboCollector->activated(0);
        // Choosing the blank entry must also drop the inactive collector kept aside, or the next
        // save would write him back.
        EXPECT_EQ(w.txtcollectorID->text(), "");
        dialogs.Expect("Receivable Status and Remarks info were updated.");
        w.cmdOptions[13]->click();
    });
    // Clearing stores an empty text in the header.
    EXPECT_EQ(scalar("SELECT ARCollectorID FROM Billing..tbTolvMaster WHERE IDNum = '100'").toString(), "");
}

// Covers an inpatient recompute that succeeds and an outpatient one the server refuses. The bill
// is loaded again in both; the confirmation belongs to the first only.
TEST_F(LedgerTest, RecomputeReloadsAndTellsOnlyASuccess)
{
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        dialogs.Expect("Patient's confinement bill has been recomputed").WithStyle(ui::vbOKOnly);
        w.cmdOptions[10]->click();
        // Leaves out the statements of the opening, so the bill loaded again below cannot be
        // mistaken for the first loading.
        const QStringList after = sent().mid(sent_.size());
        ASSERT_GE(after.size(), 2);
        EXPECT_EQ(after.first(), ModTOLV::UserRightsStatement("00123", "3")); // the right, read afresh
        EXPECT_EQ(after[1], "Billing..sp_TOLV_RecomputeInPatient '100'");
        EXPECT_TRUE(after.contains("Billing..sp_TOLV_LoadConfinementBill '100'"));
    });
    // Outpatient stays are recomputed by a procedure of their own, so the refusal has to name that
    // one.
    refuse("sp_TOLV_RecomputeOutPatient", "Recompute failed: the visit is closed.");
    ModTOLV::SelectedAdmissionNumber = "P500";
    open<frmPatientsLedger>("P500", [this](frmPatientsLedger& w) {
        dialogs.Expect("Recompute failed: the visit is closed.").WithStyle(ui::vbCritical);
        w.cmdOptions[10]->click();
        EXPECT_TRUE(w.IsLoaded());
        // Even after the refusal the bill is read again, so the screen shows what is stored. The
        // text is matched exactly, with no blank before the quoted number.
        EXPECT_TRUE(sent().mid(sent_.size()).contains("Billing..sp_TOLV_LoadConfinementBill_QERN'P500'"));
    });
}

// Walks through four presses of one button in one window: answered No, blocked by an invoice
// number, refused by the server, and done.
TEST_F(LedgerTest, PartitionResetAsksSendsOnceAndClosesOnlyOnSuccess)
{
    // The user's code is sent with the stay, so the server can tell who reset it.
    const QString reset = "Billing..sp_tolv_ResetPartation '100', '00123'";
    open<frmPatientsLedger>("100", [&](frmPatientsLedger& w) {
        dialogs.Expect("Are you sure you want to Reset Partation Account? ").WithStyle(ui::vbYesNo).Answer(ui::vbNo);
        w.vkResetPartation->click();
        // Nothing may reach the server before the user has said Yes.
        EXPECT_FALSE(sent().contains(reset));
        // With an invoice number the question is not asked at all; the block comes first.
        w.txtInvoiceNumber->setText("TI-000001");
        dialogs.Expect(" You are not allowed to Reset Partition with invoice number !!").WithTitle("Message");
        w.vkResetPartation->click();
        EXPECT_FALSE(sent().contains(reset));
        // The block looks at the box as it stands, so emptying it lets the next press go on to the
        // question.
        w.txtInvoiceNumber->clear();
        refuse("sp_tolv_ResetPartation", "Partition is in use.");
        dialogs.Expect("Are you sure you want to Reset Partation Account? ").Answer(ui::vbYes);
        dialogs.Expect("Partition is in use.").WithStyle(ui::vbCritical);
        w.vkResetPartation->click();
        // A refused reset changed nothing, so the ledger stays open.
        EXPECT_TRUE(w.IsLoaded());
        // Lifts the refusal, so the last press reaches the real procedure.
        restore_.back()();
        dialogs.Expect("Are you sure you want to Reset Partation Account? ").Answer(ui::vbYes);
        dialogs.Expect("Reset Partition  successfully done").WithStyle(ui::vbInformation);
        w.vkResetPartation->click();
        // After a reset the boxes would still show the old partition, hence the window closes.
        EXPECT_FALSE(w.IsLoaded());
        EXPECT_TRUE(sent().contains(reset));
    });
    // One partition row is left for the stay after the reset.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '100'").toInt(), 1);
}

// Two guards stand before actions that need a receivable header. One refuses and closes the
// ledger, the other offers manual posting; both return true only when the action may go on.
TEST_F(LedgerTest, ReceivableHeaderCheckRefusesNonArStaysAndReportsAFailingQuery)
{
    ModTOLV::SelectedAdmissionNumber = "101";
    open<frmPatientsLedger>("101", [this](frmPatientsLedger& w) {
        dialogs
            .Expect("Sorry you are not allowed to use this option to non-AR patients!\n"
                    "To post charges to this patient you have to recompute bill.")
            .WithStyle(ui::vbInformation)
            .WithTitle("Information!");
        // Besides returning false, this guard closes the ledger: the caller must not touch the
        // window as if it were still loaded.
        EXPECT_FALSE(w.RequireReceivableHeader());
        EXPECT_FALSE(w.IsLoaded());
    });
    bool manual = false;
    // Stands in for the menu command, so the test can see that Yes really leads to manual posting.
    openers::RegisterCommand("mnuManualPostingSelect", [&] { manual = true; });
    const char* question = "Sorry you are not allowed to use this option to non-AR patients!\n"
                           "To post charges to this patient you have to manually post it.\n"
                           "Do you want to proceed with manual posting?";
    open<frmPatientsLedger>("101", [&](frmPatientsLedger& w) {
        dialogs.Expect(question).WithStyle(ui::vbQuestion | ui::vbYesNo).WithTitle("Notification").Answer(ui::vbNo);
        // No stops the action but leaves the ledger open.
        EXPECT_FALSE(w.HeaderOrManualPosting());
        EXPECT_TRUE(w.IsLoaded());
        dialogs.Expect(question).Answer(ui::vbYes);
        // Yes returns false as well: the posting goes on elsewhere, and the action that asked must
        // still stop.
        EXPECT_FALSE(w.HeaderOrManualPosting());
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_TRUE(manual);
    // The registered function refers to the local variable manual, so it is taken out before this
    // test ends.
    openers::RegisterCommand("mnuManualPostingSelect", {});
    // A header query that fails is an error, never a stay without a header.
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        EXPECT_TRUE(w.RequireReceivableHeader());
        // Kept aside because CurrentUser is shared; it is put back before the callback returns.
        const auto user = ModTOLV::CurrentUser;
        ModTOLV::CurrentUser.reset(); // the connection is gone
        // Answering false here would treat a broken connection as a non-AR stay and close the
        // ledger over it, so the error has to come through.
        EXPECT_THROW(w.RequireReceivableHeader(), db::Error);
        EXPECT_TRUE(w.IsLoaded());
        ModTOLV::CurrentUser = user;
    });
}

// Opens the ledger through the registered commands, as menus and other windows do, and counts
// which layout came up.
TEST_F(LedgerTest, OpenersShowTheSwitchsLayout)
{
    // With no searcher row only the searcher's message.
    dialogs.Expect("Please select patient's record from the grid!\nNote: Be sure you have searched records");
    openers::FindCommand("mnuPatientsLedger")();
    // Without a selected patient neither layout may appear, not even empty.
    EXPECT_EQ(modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>(), 0);

    // Only 1 leads to the current layout. 0 and 2 both lead to the older one, hence the counts of
    // one and two at the end.
    for (short layoutSwitch : {0, 1, 2}) {
        ModTOLV::ActivatePartitionV2 = layoutSwitch;
        const QString layout = ModTOLV::LedgerLayout(layoutSwitch);
        // Both layouts get a script, so whichever comes up has its stay number checked.
        modals.On<frmPatientsLedger>([](frmPatientsLedger& w) { EXPECT_EQ(w.txtIDNum->text(), "100"); });
        modals.On<frmPatientsLedgerV1>([](frmPatientsLedgerV1& w) { EXPECT_EQ(w.txtIDNum->text(), "100"); });
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = "00001234", .admissionNumber = "100", .accountNum = "C001", .layout = layout});
    }
    EXPECT_EQ(modals.Shown<frmPatientsLedger>(), 1);
    EXPECT_EQ(modals.Shown<frmPatientsLedgerV1>(), 2);
}

// Button 7 closes the ledger and shows the look-up, whose choice opens the same ledger again while
// the first click has not yet returned. The click must not go on working on the window as if it
// still held the first stay.
TEST_F(LedgerTest, NextPatientReopensTheLedgerWhileItsClickIsPending)
{
    modals.On<frmLookUp>([](frmLookUp& l) {
        EXPECT_EQ(l.SearchCriteria, "00001234");
        // The first ledger has to be unloaded by the time the look-up shows, so that the same
        // window can be loaded for another stay.
        EXPECT_FALSE(frmPatientsLedger::Default().IsLoaded());
        // The look-up's Select opens the same ledger for the other stay.
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = "00001234", .admissionNumber = "101", .layout = "frmPatientsLedger"});
    });
    int shown = 0;
    modals.On<frmPatientsLedger>([&](frmPatientsLedger& w) {
        // The script runs at each showing. The first one clicks and returns at once, because by
        // then the window has been used for stay 101.
        if (++shown == 1) {
            w.cmdOptions[7]->click();
            return;
        }
        EXPECT_EQ(w.AdmissionNumber, "101");
        // Stay 101 is not discharged, whatever the searcher's row said.
        EXPECT_FALSE(w.cmdOptions[1]->isEnabled());
    });
    openers::FindCommand("frmPatientsLedger")(
        {.hospNum = "00001234", .admissionNumber = "100", .accountNum = "C001", .layout = "frmPatientsLedger"});
    // One showing for stay 100 and one for 101, nested inside the click of the first.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(modals.Shown<frmLookUp>(), 1);
}

// Triggers each printing path and compares the recorded reports with the values of stay 100, then
// tries a shortcut key.
TEST_F(LedgerTest, MenusAndCertificationPrintWithTheirParameters)
{
    // Records the reports shown from here on, so it has to exist before the first menu is
    // triggered.
    report::ShowRecorder shows;
    ModTOLV::HospitalAddress = "Makati";
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        w.mnuComplete->trigger();
        w.mnuExcludingMedicines->trigger();
        w.mnuPatientInformation->trigger();
        w.cmdOptions[6]->click();
        // Registered before button 1 is clicked, since that click runs the certification window
        // from start to end.
        modals.On<frmCertification>([](frmCertification& c) {
            EXPECT_EQ(c.txtAdditionalText->toPlainText(), "       This certificate is issued upon the request of   for "
                                                          "whatever purpose it may serve him/her best. Issued this ");
            c.btnResult[1]->setChecked(true);
            c.txtAdditionalText->clear();
            // Button 0 prints the certificate and closes its window.
            c.cmdOptions[0]->click();
            EXPECT_FALSE(c.IsLoaded());
        });
        w.cmdOptions[1]->click();
        // The second certification is left through button 1, so it adds no report to the record.
        modals.On<frmCertification>([](frmCertification& c) { c.cmdOptions[1]->click(); });
        w.cmdOptions[1]->click();
        // F1 runs button 12 (not connected yet), Ctrl+L the stand-by lock.
        modals.On<frmStandBy>([](frmStandBy& s) { s.Unload(); });
        // Typed into the remarks box on purpose: the shortcut must work while a text box takes the
        // keys.
        QTest::keyClick(w.txtRemarks, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(modals.Shown<frmStandBy>(), 1);
    });
    // Three menu reports, the list of button 6 and one certificate.
    ASSERT_EQ(shows.Records().size(), 5);
    const QString folder = ModTOLV::ReportsFolder + "\\";
    EXPECT_EQ(shows.Records()[0].layoutPath, folder + "ReceivableLedger.rpt");
    EXPECT_EQ(shows.Records()[0].parameters,
              (QVariantList{"00001234", "C", "Makati", "CRUZ, JUAN P", "12 RIZAL ST. BRGY. 4 MAKATI METRO MANILA"}));
    // The same ledger layout serves both menus; the second parameter tells them apart, "C" for the
    // complete one and "E" for the one without medicines.
    EXPECT_EQ(shows.Records()[1].parameters[1], "E");
    // Subreports take their own parameter lists, so their names and the order of their values are
    // part of what the layout needs.
    EXPECT_EQ(shows.Records()[2].subreports,
              (QList<std::pair<QString, QVariantList>>{{"Diagnosis", {"100"}},
                                                       {"Exams", {"100", "CRUZ, JUAN P", "100", "00001234"}}}));
    EXPECT_EQ(shows.Records()[3].caption, "List of AR Entries");
    const report::ShowRecord& cert = shows.Records()[4];
    EXPECT_EQ(cert.layoutPath, folder + "Certification.rpt");
    EXPECT_EQ(cert.caption, "Certification");
    ASSERT_EQ(cert.parameters.size(), 10);
    EXPECT_EQ(cert.parameters[1], "Mr. JUAN CRUZ");
    EXPECT_EQ(cert.parameters[4], "3/5/2026");
    EXPECT_EQ(cert.parameters[5], "");
    // This wording comes from the choice of btnResult[1] above.
    EXPECT_EQ(cert.parameters[9], "medically expired");
    EXPECT_EQ(cert.subreports.size(), 2);
    for (const report::ShowRecord& r : shows.Records())
        EXPECT_TRUE(r.modalViewer && !r.showGroupTree && !r.directPrint) << r.caption.toStdString();
}

// The windows behind these buttons are replaced by small functions that note what the request
// carries.
TEST_F(LedgerTest, PatientInformationAndLetterOfAuthorityButtonsHandTheStayToTheirWindows)
{
    QStringList handed;
    openers::RegisterCommand("frmPatientMasterFileInfo", [&handed](const openers::Request& r) { handed << r.hospNum; });
    // Takes three values, where the patient information window needs only the hospital number.
    openers::RegisterCommand("frmLOAInfo", [&handed](const openers::Request& r) {
        handed << r.admissionNumber << r.hospNum << r.patientName;
    });
    open<frmPatientsLedger>("100", [](frmPatientsLedger& w) {
        w.cmdOptions[12]->click();
        w.cmdOptions[19]->click();
    });
    // One list serves both buttons: the first value is from button 12, the other three from button
    // 19.
    EXPECT_EQ(handed, (QStringList{"00001234", "100", "00001234", "CRUZ, JUAN P"}));
}

// Each layout runs the same script: the promissory note, the reminder, and the reminder again
// after a large credit.
TEST_F(LedgerTest, TheLettersMenuHandsTheNoteAndTheReminderTheStaysValuesInBothLayouts)
{
    QList<openers::Request> handed;
    openers::RegisterCommand("frmPromisory", [&handed](const openers::Request& r) { handed << r; });
    openers::RegisterCommand("frmReminderLetter", [&handed](const openers::Request& r) { handed << r; });
    for (short layout : {1, 0}) {
        SCOPED_TRACE(layout);
        ModTOLV::ActivatePartitionV2 = layout;
        // Without this the requests of the first layout would be counted with those of the second.
        handed.clear();
        // Written against the base class, so one script fits both windows.
        auto script = [&](PatientsLedgerBase& w) {
            support::Trigger(w.mnuPromisory);
            support::Trigger(w.mnuReminder);
            // A credit larger than the hospital bill: the letter asks for the bill alone.
            exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'OR2', "
                  "'PY', 8000, 'C')"});
            support::Trigger(w.mnuReminder);
            // Both layouts work on the same database, so the credit is removed; otherwise the
            // second round would start with another total bill.
            exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'OR2'"});
        };
        if (layout == 1)
            open<frmPatientsLedger>("100", script);
        else
            open<frmPatientsLedgerV1>("100", script);
        // In order: the note, the reminder, and the reminder after the credit.
        ASSERT_EQ(handed.size(), 3);
        EXPECT_EQ(handed[0].admissionNumber, "100");
        EXPECT_EQ(handed[0].hospNum, "00001234");
        EXPECT_EQ(handed[0].patientName, "Mr. JUAN CRUZ");
        EXPECT_TRUE(handed[0].address.startsWith("12 Rizal St. Brgy. 4 Makati")) << handed[0].address.toStdString();
        EXPECT_EQ(handed[0].telNum, "09171234567");
        EXPECT_EQ(handed[0].confinementDate, "03/01/2026 - 03/05/2026");
        EXPECT_EQ(handed[1].admissionNumber, "100");
        // The note gets the name with its title in capitals, the reminder the plain name and the
        // last name on its own.
        EXPECT_EQ(handed[1].patientName, "Juan Cruz");
        EXPECT_EQ(handed[1].lastName, "Cruz");
        // The reminder takes the address in two parts, where the note takes it as one text.
        EXPECT_EQ(handed[1].address, "12 Rizal St. Brgy. 4");
        EXPECT_EQ(handed[1].address2, "Makati");
        EXPECT_EQ(handed[1].confinementDate, "03/01/2026 - 03/05/2026");
        EXPECT_EQ(handed[1].totalBill, lang::Currency(10000));
        EXPECT_NE(handed[1].ledger, nullptr);
        // 10,000 - 2,000 - 1,000 - 8,000 = -1,000 for the hospital; with the 3,000 of fees added
        // it would read 2,000.
        EXPECT_EQ(handed[2].totalBill, lang::Currency(-1000));
    }
    // A stay without a receivable header gets the question, not the note.
    handed.clear();
    // The loop above ended on the older layout, so the switch is set back.
    ModTOLV::ActivatePartitionV2 = 1;
    ModTOLV::SelectedAdmissionNumber = "101";
    open<frmPatientsLedger>("101", [&](frmPatientsLedger& w) {
        dialogs
            .Expect("Sorry you are not allowed to use this option to non-AR patients!\n"
                    "To post charges to this patient you have to manually post it.\n"
                    "Do you want to proceed with manual posting?")
            .Answer(ui::vbNo);
        support::Trigger(w.mnuPromisory);
        EXPECT_TRUE(w.IsLoaded());
    });
    // With No as the answer, the note's window must not have been asked for at all.
    EXPECT_TRUE(handed.isEmpty());
}

// A discount's doctor share (FD, a doctor's line of a positive amount, as the discount window posts it) lowers the
// fees, and a package deal's income line (EP, a debit) lowers the hospital bill: the reminder letter asks for what
// the stay owes and the certification states what each side owes.
TEST_F(LedgerTest, TheReminderAndTheCertificationStateWhatEachSideOwes)
{
    // FD is stored with a positive amount and EP as a debit, so neither the sign nor the DrCr mark
    // alone tells that they reduce the bill.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'DS1', 'FD', 'D01', 500, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'PK1', 'EP', "
          "1000, 'D')"});
    QList<openers::Request> handed;
    openers::RegisterCommand("frmReminderLetter", [&handed](const openers::Request& r) { handed << r; });
    report::ShowRecorder shows;
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        support::Trigger(w.mnuReminder);
        modals.On<frmCertification>([](frmCertification& c) { c.cmdOptions[0]->click(); });
        w.cmdOptions[1]->click();
    });
    // Hospital bill: 10,000.00 charged, less medicare 2,000.00, a payment 1,000.00 and the package's 1,000.00;
    // fees: 3,000.00 less the 500.00 discount.
    ASSERT_EQ(handed.size(), 1);
    // 6,000.00 for the hospital and 2,500.00 of fees.
    EXPECT_EQ(handed[0].totalBill, lang::Currency(8500));
    ASSERT_EQ(shows.Records().size(), 1);
    // Fills the recorded report and reads its text, so the check covers what is printed and not
    // just the parameters handed over.
    const QStringList printed = report::PlainTextLines(shows.Records()[0].report->Fill());
    // Finds the first printed line with the caption and folds its blanks, so column gaps do not
    // matter. A missing caption gives an empty text, which fails the comparison.
    auto lineOf = [&printed](const QString& caption) {
        for (const QString& line : printed)
            if (line.contains(caption))
                return line.simplified();
        return QString();
    };
    EXPECT_EQ(lineOf("Hospital bill"), "Hospital bill 6,000.00");
    EXPECT_EQ(lineOf("Medical fee"), "Medical fee 2,500.00");
}

// The share of a stay's only account follows what its lines charge: a package deal's income line (EP, a debit)
// brings the charges to the package's price, and a discount's doctor share (FD, a doctor's line) is no fee.
TEST_F(LedgerTest, RecomputeGivesTheOnlyAccountWhatTheLinesCharge)
{
    // Removes the other account, so the primary one has to carry the whole amount. The medicare
    // and the payment are not taken off its share: it follows the charges, not what is still owed.
    exec({"DELETE FROM Billing..tbTolvPartition WHERE IDNum = '100' AND IsPrimary = 0",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'DS1', 'FD', 'D01', 500, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'PK1', 'EP', "
          "1000, 'D')"});
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        dialogs.Expect("Patient's confinement bill has been recomputed").WithStyle(ui::vbOKOnly);
        w.cmdOptions[10]->click();
    });
    // 10,000.00 of the hospital's charges less the package's 1,000.00, and the 3,000.00 fee.
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbTolvPartition WHERE IDNum = '100'").toDouble(), 12000.0);
}

// The recompute cuts off every line of the stay a transmittal looks at (charges and stock-card lines) that no
// recompute cut off yet, a date saved empty included; a line cut off before keeps its date, and another stay's
// lines stay as they are.
TEST_F(LedgerTest, RecomputeCutsOffTheStaysLinesNotCutOffYet)
{
    // Sets up the three starting states: R1 already has a date, R2 has an empty one, and the other
    // lines keep what the fixture gave them. Stay 101 gets one line in each table as a control.
    exec({"UPDATE Billing..tbBillDailyBill SET CutOffDate = '2026-11-30 08:00:00' WHERE IDNum = '100' AND RefNum = "
          "'R1'",
          "UPDATE Billing..tbBillDailyBill SET CutOffDate = '' WHERE IDNum = '100' AND RefNum = 'R2'",
          "INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum) VALUES ('100', 'PH1')",
          "INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum) VALUES ('101', 'PH2')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('101', 'X1', 'LB', "
          "10, 'D')"});
    // Counts the lines without a date in both tables; isnull makes a missing date and an empty one
    // count alike.
    const auto uncut = [this](const QString& stay) {
        return scalar("SELECT (SELECT count(*) FROM Billing..tbBillDailyBill WHERE IDNum = '" + stay +
                      "' AND isnull(CutOffDate, '') = '') + (SELECT count(*) FROM Inventory..tbinvstockcard WHERE "
                      "IDNum = '" +
                      stay + "' AND isnull(CutOffDate, '') = '')")
            .toInt();
    };
    // Makes sure there is something to cut off, since the zero below would otherwise prove
    // nothing.
    ASSERT_GT(uncut("100"), 1);
    open<frmPatientsLedger>("100", [this](frmPatientsLedger& w) {
        dialogs.Expect("Patient's confinement bill has been recomputed").WithStyle(ui::vbOKOnly);
        w.cmdOptions[10]->click();
    });
    EXPECT_EQ(uncut("100"), 0);
    // Its charge X1 and its stock-card line PH2, both untouched.
    EXPECT_EQ(uncut("101"), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RefNum = 'R1' AND "
                     "CutOffDate = '2026-11-30 08:00:00'")
                  .toInt(),
              1);
}

// A ledger opened before another clerk set the stay's status: a posting from it keeps the stored status, and
// the ledger's save over it is refused. A status this clerk saves lands; a later one set on another workstation
// is then the stay's, and a posting from the ledger still open keeps it rather than writing this clerk's back.
TEST_F(LedgerTest, APostingKeepsAStatusSetOnAnotherWorkstationWhileTheLedgerWasOpen)
{
    // A second connection plays the other clerk, so his change does not pass through this
    // program's own state.
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    auto stored = [this] {
        return scalar("SELECT AccountStatus FROM Billing..tbTolvMaster WHERE IDNum = '100'").toString();
    };
    open<frmPatientsLedger>("100", [&](frmPatientsLedger& w) {
        ASSERT_EQ(w.cmbStatus->currentText(), "D.A.");
        // The other clerk's ledger saves B.D.
        other->Execute(ledger::ReceivableRefreshStatement("100", "2", "00124"));
        // A charge posted from this ledger refreshes the receivable as every posting does.
        ledger::RefreshReceivable("100");
        // The posting sent no status of its own, so the other clerk's "2" stands although this
        // ledger still shows "D.A.".
        EXPECT_EQ(stored(), "2");
        dialogs
            .Expect("The receivable information of stay 100 was changed on another workstation since it was loaded: "
                    "the status is '2' now, '1' then. Nothing was saved: please close the ledger and open it again.")
            .WithStyle(ui::vbCritical);
        // The save compares the stored status with the one loaded, "2" against "1", and stops
        // although this clerk changed nothing.
        EXPECT_FALSE(w.SaveReceivableInfo());
        EXPECT_EQ(stored(), "2");
    });
    // Opening again loads the other clerk's status, after which a save is accepted.
    open<frmPatientsLedger>("100", [&](frmPatientsLedger& w) {
        w.cmbStatus->setEditText("O.K.");
        EXPECT_TRUE(w.SaveReceivableInfo());
        EXPECT_EQ(stored(), "0");
        // Code 00124 is the other clerk; this program's own statements carry 00123.
        other->Execute(ledger::ReceivableRefreshStatement("100", "1", "00124"));
        ledger::RefreshReceivable("100");
        EXPECT_EQ(stored(), "1");
    });
}

// Stay 101 is not discharged, so this checks that the statement right alone decides on button 0
// there.
TEST_F(LedgerTest, WithoutTheStatementRightTheStatementButtonOpensNothingForAStayNotYetDischarged)
{
    int statements = 0;
    openers::RegisterCommand("frmStatementOfAccountOptions", [&](const openers::Request&) { ++statements; });
    ModTOLV::SelectedAdmissionNumber = "101";
    ModTOLV::SelectedIsDischarged = false;
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "with the right" : "without the right");
        // rightsRow grants the ledger's rights as a whole; the update then sets the statement
        // right by itself, so the two passes differ in nothing else.
        exec({"DELETE FROM Billing..tbFinancialUserSettings", rightsRow("1"),
              "UPDATE Billing..tbFinancialUserSettings SET SOA = " + QString(allowed ? "1" : "0")});
        // Counts afresh for each pass.
        statements = 0;
        open<frmPatientsLedger>("101", [&](frmPatientsLedger& w) {
            // A real mouse click, which a disabled button ignores; the count then shows whether
            // the window was asked for.
            QTest::mouseClick(w.cmdOptions[0], Qt::LeftButton);
            EXPECT_EQ(w.cmdOptions[0]->isEnabled(), allowed);
        });
        EXPECT_EQ(statements, allowed ? 1 : 0);
    }
}
