/*
 * Drives the statement-of-account window from outside: it is opened from a ledger, modeless by
 * stay and account, or through the main window's command, and its fields and widgets are then
 * read. The print tests press a button, option or key while a report::ShowRecorder is in scope and
 * inspect the layouts, values and sub-reports it collected. Message boxes are scripted with
 * dialogs.Expect before the action that raises them, and database work is checked through the
 * statements sent or by reading tables back. ModTOLV settings and the Default() windows are shared
 * state, so a test sets the switches it depends on before opening the window.
 */
#include "StatementsFixture.h"

#include "core/frmReportViewervbModal.h"
#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "statements/StatementLayouts.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

const char* kLedgerCaption = "Statement Of Account Patients Ledger";

} // namespace

TEST_F(StatementsTest, OpensFromEitherLedgerWithTheStayAccountsFootersAndRUVList)
{
    // Both values of the partition switch run through the same expectations, so the window must
    // end up with identical contents whichever ledger layout handed the stay over.
    for (short layout : {1, 0}) {
        ModTOLV::ActivatePartitionV2 = layout;
        SCOPED_TRACE(layout);
        // The expectations sit in a callback that would be skipped silently if the window did not
        // open. This flag, checked after the call, turns that case into a failure.
        bool shown = false;
        openFromLedger("100", [&](frmStatementOfAccountOptions& w) {
            shown = true;
            EXPECT_EQ(w.AdmissionNumber, "100");
            EXPECT_EQ(w.AccountNum, "C001");
            EXPECT_EQ(w.PrimaryCompany, "ACME HEALTH");
            // The two shares add up to the hospital charges: 6000 for the company and 4000 for the
            // patient make 10,000.00. The first share is held as a number and the second as text,
            // hence the different comparisons.
            EXPECT_EQ(w.PrimaryAmount, 6000);
            EXPECT_EQ(w.Company1, "CRUZ, JUAN P");
            EXPECT_EQ(w.Amount1, "4000");
            EXPECT_EQ(w.HospitalCharges, "10,000.00");
            EXPECT_EQ(w.PatientName, "CRUZ, JUAN P");
            EXPECT_EQ(w.PatientAddress, "12 Rizal St. Brgy. 4 Makati, Metro Manila ");
            EXPECT_EQ(w.HeaderAccountNum, "C001");
            EXPECT_EQ(w.AccountCompany, "ACME HEALTH");
            EXPECT_EQ(w.AdmissionDateText, "03/01/2026");
            EXPECT_EQ(w.AdmissionTimeText, "08:05 AM");
            EXPECT_EQ(w.BillingTimeText, "02:30 PM");
            EXPECT_EQ(w.PatientRoom, "W101");
            EXPECT_EQ(w.RoomRateText, "1500");
            EXPECT_EQ(w.CreditLine, 50000);
            // Several accounts: the list, the primary company chosen, its ledger account copied.
            EXPECT_TRUE(w.Frame2->isVisibleTo(&w));
            EXPECT_EQ(w.cboAccount->count(), 2);
            EXPECT_EQ(w.cboAccount->currentText(), "ACME HEALTH");
            EXPECT_EQ(w.ChosenAccountNum, "C001");
            // The handler is called by hand after the index is set from code. In the main window
            // test a key press on the list changes the chosen account without such a call.
            w.cboAccount->setCurrentIndex(1);
            w.cboAccount_Click();
            EXPECT_EQ(w.ChosenAccountNum, "00001234");
            // The separator follows the name even when it is the last one, so code that splits
            // this list must expect an empty piece at the end.
            EXPECT_EQ(w.PartitionCompanyList, "CRUZ, JUAN P; ");
            // Which summaries can be chosen depends on the number of accounts: with several,
            // option 10 is open and option 5 shut; a stay with one account has them the other way
            // round.
            EXPECT_TRUE(w.optOptions[10]->isEnabled());
            EXPECT_FALSE(w.optOptions[5]->isEnabled());
            EXPECT_FALSE(w.optOptions[20]->isEnabled());
            // Footers with the users who saved them, and the RUV list.
            EXPECT_EQ(w.txtFooter[0]->text(), "PAY AT CASHIER");
            EXPECT_EQ(w.lblUser[0]->text(), "BEN LIM");
            EXPECT_EQ(w.UserTag(0), "00777");
            // The tag holds the footer exactly as loaded, outer blanks included. The print command
            // later compares the text box with it to decide what has to be saved.
            EXPECT_EQ(w.FooterTag(2), "  KEEP  ");
            EXPECT_EQ(w.txtFooter[1]->text(), "");
            EXPECT_EQ(w.mshRUV->TextMatrix(0, 1), "COMPUTATION");
            EXPECT_EQ(w.mshRUV->TextMatrix(2, 0), "2");
            EXPECT_EQ(w.mshRUV->TextMatrix(2, 2), "ANESTHESIA");
            // One heading row and 19 lines make the starting size of 20. The grid keeps that size
            // while fewer lines are loaded.
            EXPECT_EQ(w.mshRUV->Rows(), 20);
            // The click handler works on the grid's current row, so the row has to be set first;
            // its computation then lands in the text box.
            w.mshRUV->SetRow(1);
            w.mshRUV_Click();
            EXPECT_EQ(w.txtRUV->text(), "10 X 150 = 1,500.00");
            EXPECT_EQ(w.Caption(), "Statement of Accounts ( Consolidated With OPD # P500");
            EXPECT_FALSE(w.frmSOAFooter->isVisibleTo(&w));
            // "Next Patient" closes the ledger too.
            w.cmdSelect->click();
            EXPECT_FALSE(w.IsLoaded());
            EXPECT_EQ(ledger::OpenLedger(), nullptr);
        });
        EXPECT_TRUE(shown);
    }
}

TEST_F(StatementsTest, OlderLedgerHandsOverItsFiveSlots)
{
    ModTOLV::ActivatePartitionV2 = 0;
    // Planted before the ledger opens the window. A hand-over that merely filled the slots it has
    // would leave this text in the seventh one, and a company of another stay would show up here.
    frmStatementOfAccountOptions::Default().Company7 = "STALE";
    openFromLedger("100", [](frmStatementOfAccountOptions& w) {
        EXPECT_EQ(w.PrimaryCompany, "ACME HEALTH");
        EXPECT_EQ(w.Company1, "CRUZ, JUAN P");
        EXPECT_EQ(w.Company7, "");
        EXPECT_EQ(w.ChosenAccountNum, "C001");
    });
}

TEST_F(StatementsTest, OutPatientVisitAndSingleAccountStay)
{
    // An out-patient visit has no room rate and no credit line, and it shows "OPD" in place of a
    // room. Its caption points to the linked admission, just as the admission's caption points to
    // the visit.
    frmStatementOfAccountOptions& visit = openModeless("P500", "00001234");
    EXPECT_EQ(visit.PatientRoom, "OPD");
    EXPECT_EQ(visit.RoomRateText, "");
    EXPECT_EQ(visit.CreditLine, 0);
    EXPECT_EQ(visit.AdmissionDateText, "02/01/2026");
    EXPECT_EQ(visit.Caption(), "Statement of Accounts ( Consolidated With ADM # 100");
    EXPECT_EQ(visit.mshRUV->TextMatrix(1, 1), "");

    frmStatementOfAccountOptions& single = openModeless("101", "C002");
    // isVisibleTo asks whether the frame would appear once its window does, so the check does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(single.Frame2->isVisibleTo(&single));
    EXPECT_EQ(single.AccountCompany, "BETA CARE");
    // This stay has not been billed, so the billing date stays blank. The print tests rely on the
    // same stay when they want no question about a final statement.
    EXPECT_EQ(single.BillingDateText, "");
    EXPECT_TRUE(single.optOptions[5]->isEnabled());
    EXPECT_FALSE(single.optOptions[19]->isEnabled());
    EXPECT_FALSE(single.optOptions[10]->isEnabled());
    // Option 6 is selected when the window is made. Later tests build on this: printing without
    // choosing an option gives this statement, and other options are tried against it.
    EXPECT_TRUE(single.optOptions[6]->isChecked());
    // The whole bill with the personal payments, on plain paper.
    EXPECT_TRUE(single.chkSOA[0]->isChecked());
    EXPECT_TRUE(single.chkSOA[1]->isChecked());
    EXPECT_TRUE(single.chkWIthPersonalPayment->isChecked());
    EXPECT_FALSE(single.chkPDF->isChecked());
    EXPECT_EQ(single.Caption(), "Statement of Accounts");
}

TEST_F(StatementsTest, AStayThatCannotBeOpenedShowsNothingOfThePreviousPatient)
{
    // The first opening fills the fields with real values. Without it the blanks expected below
    // would prove nothing, since a fresh window could be blank anyway.
    openModeless("100");
    frmStatementOfAccountOptions& w = openModeless("999", "");
    EXPECT_EQ(w.HeaderAccountNum, "");
    EXPECT_EQ(w.AdmissionDateText, "");
    EXPECT_EQ(w.ChosenAccountNum, "");
    EXPECT_EQ(w.PatientRoom, "");
    EXPECT_EQ(w.txtFooter[0]->text(), "");
}

TEST_F(StatementsTest, MainWindowOpenerWithoutLedgerLeavesTheChosenAccount)
{
    frmStatementOfAccountOptions& w = openModeless("100");
    ASSERT_EQ(w.cboAccount->count(), 1); // no ledger handed over companies: the empty primary entry
    EXPECT_EQ(w.cboAccount->itemText(0), "");
    // A marker shows whether the handler writes to the field. The list's one entry is empty, so
    // choosing it must leave the account number as it was.
    w.ChosenAccountNum = "KEEP";
    w.cboAccount_Click();
    EXPECT_EQ(w.ChosenAccountNum, "KEEP");
    // Opening this window must not bring up the ledger as a side effect of looking for companies
    // there.
    EXPECT_FALSE(frmPatientsLedger::Default().IsLoaded());
}

TEST_F(StatementsTest, FooterLockFollowsTheUsersRight)
{
    // Each case pairs a rights value with the expected lock on a footer that already has text. A
    // missing rights row has to act like "0", so a user without settings cannot change such a
    // footer.
    struct Case {
        const char* rights; // "" = no rights row
        bool filledLocked;
    } cases[] = {{"1", false}, {"0", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights);
        // The row of the previous pass is removed first. Otherwise the third case, which inserts
        // nothing, would still find the "0" row and would not test a missing one.
        exec({"DELETE FROM Billing..tbFinancialUserSettings"});
        if (*c.rights)
            exec({rightsRow(c.rights)});
        frmStatementOfAccountOptions& w = openModeless("100");
        EXPECT_EQ(w.txtFooter[0]->isReadOnly(), c.filledLocked);
        EXPECT_FALSE(w.txtFooter[1]->isReadOnly()); // empty footers stay editable
        EXPECT_FALSE(w.txtFooter[12]->isReadOnly());
    }
}

TEST_F(StatementsTest, KeysAreUpperCasedApostrophesDroppedAndEnterMovesOn)
{
    // The filter under test acts on typed characters: "o'neil" becomes "ONEIL" as the keys arrive.
    // Text put in with setText keeps its apostrophe, as the footer saving test shows, so the save
    // step cannot count on the filter having removed it.
    frmStatementOfAccountOptions& w = openModeless("101", "C002");
    w.show();
    QLineEdit* footer = w.txtFooter[4];
    // The window is shown before this call because a widget of a hidden window cannot hold the
    // keyboard focus, and the Return check below compares against the focus widget.
    footer->setFocus();
    QTest::keyClicks(footer, "o'neil");
    EXPECT_EQ(footer->text(), "ONEIL");
    QTest::keyClick(footer, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), footer);
    QTest::keyClick(footer, Qt::Key_Escape);
    EXPECT_FALSE(w.IsLoaded());
}

TEST_F(StatementsTest, LinkLabelsShowAndHideTheFurtherFooters)
{
    frmStatementOfAccountOptions& w = openModeless("100");
    w.show();
    EXPECT_EQ(w.Label21->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // The hover is made with a synthetic event, so the result does not depend on where the real
    // pointer is. sendEvent returns after the event has been handled, which lets the colour be
    // read at once.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.Label21, &enter);
    EXPECT_EQ(w.Label21->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.Label21, &leave);
    EXPECT_EQ(w.Label21->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // isVisible, unlike isVisibleTo, is true only when the parents are on screen too. The window
    // therefore has to be shown before these checks mean anything.
    EXPECT_FALSE(w.frmSOAFooter->isVisible());
    QTest::mouseClick(w.Label21, Qt::LeftButton);
    EXPECT_TRUE(w.frmSOAFooter->isVisible());
    QTest::mouseClick(w.Label20, Qt::LeftButton);
    EXPECT_FALSE(w.frmSOAFooter->isVisible());
    w.Unload();
}

TEST_F(StatementsTest, MoreThanNineteenRUVRowsGrowTheGrid)
{
    QStringList rows;
    // arg replaces every %1 in the statement, so pass 23 inserts sequence number 23 with the texts
    // C23 and P23.
    for (int i = 1; i <= 23; ++i)
        rows << QStringLiteral("INSERT INTO Billing..tbBillRUVFooter (IDNum, SeqNum, Footer, RUVDescription) VALUES "
                               "('101', %1, 'C%1', 'P%1')")
                    .arg(i);
    exec(rows);
    frmStatementOfAccountOptions& w = openModeless("101", "C002");
    // 23 lines plus the heading row need 24 rows, four more than the starting 20. Without the
    // growth the last lines would have no row to go to.
    EXPECT_EQ(w.mshRUV->Rows(), 24);
    EXPECT_EQ(w.mshRUV->TextMatrix(23, 1), "C23");
}

TEST_F(StatementsTest, SmallLookUps)
{
    exec({"INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES ('PK1', 'NORMAL DELIVERY')",
          "UPDATE Patient_Data..tbPatient2 SET PackageID = 'PK1' WHERE IDNum = '100'",
          "UPDATE Patient_Data..tbOutPatient SET SOAUserName = 'DR. SOA' WHERE IDNum = 'P500'"});
    frmStatementOfAccountOptions& w = openModeless("100");
    EXPECT_EQ(w.GetAdmissionPackage("100"), "NORMAL DELIVERY");
    // A stay without a package gives an empty text, not an error. The look-ups for the unknown
    // stay 999 below follow the same rule.
    EXPECT_EQ(w.GetAdmissionPackage("101"), "");
    EXPECT_EQ(w.GetSOAUserName("100"), "ANA REYES"); // Null: the logged-in user
    EXPECT_EQ(w.GetSOAUserName("P500"), "DR. SOA");
    // The logged-in user stands in when the stay exists but has no name stored. An unknown stay
    // gets an empty text, so the two cases must be kept apart.
    EXPECT_EQ(w.GetSOAUserName("999"), "");
    EXPECT_EQ(w.GetPatientRoom("100"), "W101");
    EXPECT_EQ(w.IsMultipleCompany("100"), "1");
    EXPECT_EQ(w.IsMultipleCompany("999"), "");
    // The argument is changed in place. It starts at a value other than the expected one, so the
    // "3" can only have been written by the call.
    QString formType = "9";
    w.ToggleLedgerUserSettings("00123", formType);
    EXPECT_EQ(formType, "3");
}

// ---- The print command ----

TEST_F(StatementsTest, EachStraightLayoutPreparesItsFileValuesSubreportsAndTree)
{
    // Each case gives the option, the stay, the expected layout file, the number of values and
    // whether sub-reports and the group tree are wanted. An out-patient visit takes an OPD_ file
    // for options 0, 3, 6 and 11, while option 8 uses one file for both kinds of stay. The
    // statements with 31 values carry one more than the others: the letterhead flag at index 30.
    struct Case {
        int option;
        const char* stay;
        const char* file;
        int values;
        bool subreports;
        bool tree;
    } cases[] = {
        {0, "100", "\\SOADetailed.rpt", 30, true, false},
        {0, "P500", "\\OPD_SOADetailed.rpt", 30, true, false},
        {2, "100", "\\SOA_ConfinementDepartmental.rpt", 30, false, false},
        {3, "P500", "\\OPD_SOA_ConfinementByUser.rpt", 30, false, false},
        {13, "100", "\\SOA_ConfinementChargeslip.rpt", 30, false, false},
        {6, "P500", "\\OPD_SOACompleteDetailed.rpt", 31, true, false},
        {8, "100", "\\SOA_CompleteByUser.rpt", 31, false, true},
        {8, "P500", "\\SOA_CompleteByUser.rpt", 31, false, true},
        {9, "100", "\\SOA_CompleteDepartmental.rpt", 31, false, true},
        {11, "P500", "\\OPD_SOACompleteByDate.rpt", 31, false, true},
        {12, "100", "\\SOA_CompleteChargeslip.rpt", 31, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.option).arg(c.stay).toStdString());
        frmStatementOfAccountOptions& w = openModeless(c.stay);
        // The other frame's selection must stand below the option tried.
        w.optOptions[16]->setChecked(true);
        // setChecked selects the option without printing. A click would preview at once, as the
        // next test shows, and the command below would then make a second record instead of the
        // single one asserted.
        w.optOptions[c.option]->setChecked(true);
        report::ShowRecorder shows;
        w.cmdOptions[2]->click();
        // ASSERT stops the test here when nothing was shown, so the index on the next line cannot
        // reach into an empty list.
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& r = shows.Records()[0];
        EXPECT_EQ(r.layoutPath, ModTOLV::ReportsFolder + c.file);
        EXPECT_EQ(r.parameters.size(), c.values);
        EXPECT_EQ(r.parameters[0].toString(), c.stay);
        EXPECT_EQ(r.parameters[26].metaType().id(), QMetaType::Double);
        if (c.values == 31)
            EXPECT_EQ(r.parameters[30].toString(), "N");
        EXPECT_EQ(r.showGroupTree, c.tree);
        EXPECT_EQ(r.caption, kLedgerCaption);
        EXPECT_FALSE(r.directPrint);
        EXPECT_EQ(r.viewer, "frmReportViewervbModal");
        ASSERT_EQ(r.subreports.size(), c.subreports ? 2 : 0);
        if (c.subreports) {
            EXPECT_EQ(r.subreports[0].first, "HospitalBill");
            EXPECT_EQ(r.subreports[1].first, "MedicalFee");
            // The sub-reports take the stay's own account whatever the list shows.
            EXPECT_EQ(r.subreports[1].second, QVariantList({c.stay, w.HeaderAccountNum}));
        }
        EXPECT_TRUE(w.IsLoaded()); // the window stays open after a preview
    }
}

// The option pressed is the statement printed, whatever the other frame holds selected: the running balance, selected
// when the window is made, stands below the period's executive plan and its lines by charge slip.
TEST_F(StatementsTest, TheOptionPressedIsTheStatementPrinted)
{
    // Each option tried has a number above 6, the option selected from the start. Taking the
    // lowest checked option would print 6 in place of 13, 7 or 12, so these cases catch a search
    // of that kind.
    const struct {
        int option;
        const char* file;
    } cases[] = {
        {13, "\\SOA_ConfinementChargeslip.rpt"},
        {7, "\\SOA_Summarized_Block.rpt"},
        {12, "\\SOA_CompleteChargeslip.rpt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        frmStatementOfAccountOptions& w = openModeless("100");
        ASSERT_TRUE(w.optOptions[6]->isChecked());
        report::ShowRecorder shows;
        // One click both selects the option and previews it, so a record exists before any command
        // button is pressed.
        w.optOptions[c.option]->click();
        EXPECT_EQ(w.OptionIndex, c.option);
        ASSERT_EQ(shows.Records().size(), 1);
        EXPECT_EQ(shows.Records()[0].layoutPath, ModTOLV::ReportsFolder + c.file);
        // Printed again from the window's own button, it is still that statement.
        w.cmdOptions[2]->click();
        ASSERT_EQ(shows.Records().size(), 2);
        EXPECT_EQ(shows.Records()[1].layoutPath, ModTOLV::ReportsFolder + c.file);
        w.Unload();
    }
}

TEST_F(StatementsTest, ValuesOfTheCommonStepsAndOfAChosenPartitionAccount)
{
    frmStatementOfAccountOptions& w = openModeless("100");
    // The blanks around the text are deliberate: value 28 must pass them on untrimmed, whereas the
    // save step trims a footer before storing it.
    w.txtFooter[9]->setText(" TEN ");
    w.txtFooter[12]->setText("THIRTEEN");
    w.optOptions[0]->setChecked(true);
    {
        // The inner block ends this recorder before the visit further down gets one of its own.
        report::ShowRecorder shows;
        w.cmdOptions[0]->click();
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& r = shows.Records()[0];
        EXPECT_TRUE(r.directPrint);
        // Direct printing opens no viewer, so its name stays empty; a preview names
        // frmReportViewervbModal instead.
        EXPECT_EQ(r.viewer, "");
        // The list holds only the empty primary entry: the stay's own account and company.
        EXPECT_EQ(r.parameters[1].toString(), "C001");
        EXPECT_EQ(r.parameters[5].toString(), "ACME HEALTH");
        EXPECT_EQ(r.parameters[13].toString(), "ANA REYES");
        EXPECT_EQ(r.parameters[16].toString(), "PAY AT CASHIER");
        EXPECT_EQ(r.parameters[28].toString(), " TEN ");
        EXPECT_EQ(r.parameters[29].toString(), "45");
        EXPECT_EQ(r.parameters[26].toDouble(), 50000);
    }
    EXPECT_EQ(w.PatientAge, "45");
    // The same credit line exists in two forms: the plain number 50000 goes to the report, and
    // this field holds it formatted for reading.
    EXPECT_EQ(w.CreditLineText, "50,000.00");
    EXPECT_EQ(w.AdmissionRemarks, "follow up");
    EXPECT_EQ(w.PreparedByName, "ANA REYES");
    EXPECT_EQ(w.OptionIndex, 0);

    // Opened after an admission that filled these fields, so the empty texts below also show that
    // nothing of the earlier stay is carried over. A credit line of zero gives an empty text
    // rather than "0.00".
    frmStatementOfAccountOptions& visit = openModeless("P500", "00001234");
    report::ShowRecorder shows;
    visit.cmdOptions[2]->click();
    EXPECT_EQ(visit.CreditLineText, "");
    EXPECT_EQ(visit.AdmissionRemarks, "");
    EXPECT_EQ(visit.OptionIndex, 6); // selected at creation

    openFromLedger("100", [](frmStatementOfAccountOptions& w) {
        w.cboAccount->setCurrentIndex(1);
        w.cboAccount_Click();
        w.optOptions[6]->setChecked(true);
        report::ShowRecorder shows;
        w.cmdOptions[2]->click();
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& r = shows.Records()[0];
        // Choosing the patient's share empties the account value and puts his name in the company
        // value. The sub-report still receives C001, the stay's own account, because its query is
        // tied to the stay and not to the entry chosen.
        EXPECT_EQ(r.parameters[1].toString(), "");
        EXPECT_EQ(r.parameters[5].toString(), "CRUZ, JUAN P");
        EXPECT_EQ(r.subreports[0].second, QVariantList({"100", "C001"}));
        w.Unload();
    });
}

namespace {

// The statement-number, print-sequence and log rows the BIR steps wrote, oldest first.
struct BirRows {
    QStringList numbers, sequences;
    QString log;
};

} // namespace

TEST_F(StatementsTest, BirStepsRunOncePerCommandRunAndForClose)
{
    // Turns on the steps that give out statement numbers and print sequences. They write to the
    // database on each run, so the test can count runs by counting statements.
    ModTOLV::ActivateBIRPrintSequence = 1;
    // Sorts the recorded statements by procedure name and reads the log text from its table. The
    // log is one growing text, which is why it is emptied before the Ctrl shortcut is tried.
    auto rows = [this] {
        BirRows r;
        for (const QString& s : sent())
            if (s.startsWith("BILLING..sp_Billing_GenerateSoaNumber"))
                r.numbers << s;
            else if (s.startsWith("BILLING..Billing_SetBillingPrintSequence"))
                r.sequences << s;
        r.log = scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin").toString();
        return r;
    };

    // An F-key previews its option and then closes: two runs, two numbers, two print sequences.
    frmStatementOfAccountOptions& w = openModeless("100");
    // Both texts go into the print-sequence statement as they are, commas included; the expected
    // call below shows them unchanged.
    w.HospitalCharges = "10,000.00";
    w.DoctorCharges = "0.00";
    w.show();
    // Two answers are lined up because the key leads to two runs, the preview and the close, and
    // each run asks. Yes gives a number of kind 'Y', No one of kind 'N', in that order.
    dialogs.Expect("Are You Sure You Want To Print Final Statement Of Account?")
        .WithStyle(ui::vbYesNo | ui::vbInformation)
        .WithTitle("Verification!")
        .Answer(ui::vbYes);
    dialogs.Expect("Are You Sure You Want To Print Final Statement Of Account?").Answer(ui::vbNo);
    {
        report::ShowRecorder shows;
        // The key goes to a footer box, not to the window, so this also proves that the window
        // sees function keys while a text box is being edited.
        QTest::keyClick(w.txtFooter[1], Qt::Key_F2);
        ASSERT_EQ(shows.Records().size(), 1);
        EXPECT_EQ(shows.Records()[0].layoutPath, ModTOLV::ReportsFolder + "\\SOA_ConfinementDepartmental.rpt");
        EXPECT_FALSE(shows.Records()[0].directPrint);
    }
    EXPECT_FALSE(w.IsLoaded());
    BirRows r = rows();
    EXPECT_EQ(r.numbers, QStringList({"BILLING..sp_Billing_GenerateSoaNumber '100','Y'",
                                      "BILLING..sp_Billing_GenerateSoaNumber '100','N'"}));
    EXPECT_EQ(r.sequences.size(), 2);
    EXPECT_EQ(r.sequences[0], "BILLING..Billing_SetBillingPrintSequence '100','10,000.00','0.00','00123'");
    EXPECT_EQ(r.log, " Print Final SOA for Patient: 100; Print Statement of Account for Patient: 100; Print Temporary "
                     "SOA for Patient: 100; Print Statement of Account for Patient: 100;");
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillPrintSequence WHERE IDNum = '100'").toInt(), 2);
    EXPECT_EQ(scalar("SELECT max(PrintSequence) FROM Billing..tbBillPrintSequence").toInt(), 2);
    // Final and temporary numbers count separately. Both are the first of their kind here, so they
    // share the digits 00000001 and differ by the leading T.
    EXPECT_EQ(scalar("SELECT SOANumber FROM Billing..tbBillSOANumber WHERE IsFinal = 'Y'").toString(), "00000001");
    EXPECT_EQ(scalar("SELECT SOANumber FROM Billing..tbBillSOANumber WHERE IsFinal = 'N'").toString(), "T00000001");

    // A Ctrl shortcut previews and then prints directly, and the window stays open.
    exec({"UPDATE Billing..tbBilling_UserLogin SET Remarks = ''"});
    frmStatementOfAccountOptions& again = openModeless("101", "C002"); // not billed: no question
    again.show();
    {
        report::ShowRecorder shows;
        // With Ctrl, F6 means option 6; without it, option 5. The file name checked below tells
        // the two apart.
        QTest::keyClick(again.txtFooter[1], Qt::Key_F6, Qt::ControlModifier);
        ASSERT_EQ(shows.Records().size(), 2);
        EXPECT_FALSE(shows.Records()[0].directPrint);
        EXPECT_TRUE(shows.Records()[1].directPrint);
        EXPECT_EQ(shows.Records()[1].layoutPath, ModTOLV::ReportsFolder + "\\SOACompleteDetailed.rpt");
    }
    EXPECT_TRUE(again.IsLoaded());
    r = rows();
    EXPECT_TRUE(r.numbers.isEmpty()); // a stay not billed gets no number
    EXPECT_EQ(r.sequences.size(), 2); // but its print sequence is kept at every run
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillPrintSequence WHERE IDNum = '101'").toInt(), 2);
    EXPECT_EQ(r.log, " Print Statement of Account for Patient: 101; Print Statement of Account for Patient: 101;");

    // Close runs the BIR steps too, then shows nothing.
    dialogs.Expect("Are You Sure You Want To Print Final Statement Of Account?").Answer(ui::vbNo);
    frmStatementOfAccountOptions& closing = openModeless("100");
    {
        report::ShowRecorder shows;
        closing.cmdOptions[1]->click();
        EXPECT_TRUE(shows.Records().isEmpty());
    }
    EXPECT_FALSE(closing.IsLoaded());
    // Closing asks the question and uses up a temporary number even though no report appears, so
    // the close button is not free of database effects.
    EXPECT_EQ(rows().numbers, QStringList({"BILLING..sp_Billing_GenerateSoaNumber '100','N'"}));
    again.Unload();
}

TEST_F(StatementsTest, KeysThatSelectNothingAndTheFunctionKeysOfTheSummaries)
{
    frmStatementOfAccountOptions& multiple = openModeless("100");
    multiple.show();
    // One recorder serves the whole test, so the counts add up: none after the idle keys, one
    // after the first F12, two after F6.
    report::ShowRecorder shows;
    // F7 has no option without Ctrl. F9 leads to option 5, which is disabled for a stay with
    // several accounts, so the window must neither preview nor close.
    for (Qt::Key key : {Qt::Key_F7, Qt::Key_F9}) // F9: a stay with several accounts
        QTest::keyClick(multiple.txtFooter[1], key);
    EXPECT_TRUE(multiple.IsLoaded());
    EXPECT_TRUE(shows.Records().isEmpty());
    // F12 selects the multiple-company summary, which previews, and then closes the window.
    QTest::keyClick(multiple.txtFooter[1], Qt::Key_F12);
    EXPECT_FALSE(multiple.IsLoaded());
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\StatementOfAccountSummarized_Multiple.rpt"));

    frmStatementOfAccountOptions& single = openModeless("101", "C002");
    single.show();
    // With one account the multiple-company summary is disabled, so the key that closed the other
    // window leaves this one open.
    QTest::keyClick(single.txtFooter[1], Qt::Key_F12);
    EXPECT_TRUE(single.IsLoaded());
    QTest::keyClick(single.txtFooter[1], Qt::Key_F6); // the complete summary, not the running balance
    EXPECT_TRUE(single.optOptions[5]->isChecked() || !single.IsLoaded());
    EXPECT_FALSE(single.IsLoaded());
    ASSERT_EQ(shows.Records().size(), 2); // the complete summary previewed before the window closed
}

TEST_F(StatementsTest, ChangedFootersAreSavedIntactAndComeBackWithTheirUser)
{
    frmStatementOfAccountOptions& w = openModeless("100");
    w.txtFooter[1]->setText("  O'NEIL PAYS  "); // pasted, apostrophe included
    w.txtFooter[2]->setText("KEEP");            // only the blanks differ: not saved
    w.txtFooter[0]->clear();                    // emptied: saved as ""
    w.txtFooter[14]->setText("FIFTEEN");
    report::ShowRecorder shows;
    w.cmdOptions[2]->click();
    w.cmdOptions[2]->click(); // the tags keep the loaded texts: saved again
    // Of four touched footers three count as changed, and two prints make six calls. The last
    // argument counts from one, so box 14 is saved as '15'. The texts are trimmed, and the
    // apostrophe is doubled so that it does not end the SQL text early.
    const QStringList saves = sentStarting({"Billing..sp_TOLV_UpdateFooterNew"});
    EXPECT_EQ(saves, QStringList({"Billing..sp_TOLV_UpdateFooterNew '100','','00123','1'",
                                  "Billing..sp_TOLV_UpdateFooterNew '100','O''NEIL PAYS','00123','2'",
                                  "Billing..sp_TOLV_UpdateFooterNew '100','FIFTEEN','00123','15'",
                                  "Billing..sp_TOLV_UpdateFooterNew '100','','00123','1'",
                                  "Billing..sp_TOLV_UpdateFooterNew '100','O''NEIL PAYS','00123','2'",
                                  "Billing..sp_TOLV_UpdateFooterNew '100','FIFTEEN','00123','15'"}));
    // Opening the stay anew reads the footers back from the database. The apostrophe is single
    // again, which shows that the doubling belongs to the statement and not to the stored text.
    frmStatementOfAccountOptions& reopened = openModeless("100");
    EXPECT_EQ(reopened.txtFooter[1]->text(), "O'NEIL PAYS");
    EXPECT_EQ(reopened.lblUser[1]->text(), "ANA REYES");
    EXPECT_EQ(reopened.UserTag(1), "00123");
    EXPECT_EQ(reopened.txtFooter[14]->text(), "FIFTEEN");
    EXPECT_EQ(reopened.txtFooter[2]->text(), "  KEEP  ");
    EXPECT_EQ(reopened.lblUser[2]->text(), "ANA REYES");
    EXPECT_EQ(reopened.txtFooter[0]->text(), "");
}

TEST_F(StatementsTest, LetterheadQuestionForOneClient)
{
    // The client code has to be set before the window is opened, because it decides whether option
    // 18 and the third format in the menu are offered.
    ModTOLV::ClientCode = "QWT";
    frmStatementOfAccountOptions& w = openModeless("101", "C002");
    EXPECT_TRUE(w.optOptions[18]->isVisibleTo(&w));
    EXPECT_TRUE(w.mnuFormat3->isVisible());
    report::ShowRecorder shows;
    // vbDefaultButton2 makes No the preselected answer, so pressing Enter without reading means
    // plain paper.
    dialogs.Expect("Are you using paper with letter head?")
        .WithStyle(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
        .Answer(ui::vbYes);
    w.cmdOptions[2]->click(); // option 6
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].parameters[30].toString(), "Y");
    EXPECT_EQ(w.LetterheadFlag, "Y");
    w.optOptions[4]->setChecked(true); // a summary: no question
    w.cmdOptions[2]->click();
    // The flag is set anew on each print. Had the earlier "Y" been kept, a statement for which
    // nobody was asked would go out as if on letterhead.
    EXPECT_EQ(w.LetterheadFlag, "N");
}

TEST_F(StatementsTest, AFailingStepShowsItsTextAndLeavesTheWindowOpen)
{
    refuse("sp_TOLV_UpdateFooterNew", "The footer table is locked.");
    frmStatementOfAccountOptions& w = openModeless("100");
    // A footer has to differ from its loaded text, or the save step would have nothing to send and
    // the refused procedure would not be reached.
    w.txtFooter[4]->setText("NEW");
    report::ShowRecorder shows;
    dialogs.Expect("The footer table is locked.");
    w.cmdOptions[2]->click();
    // Footers are saved before the report is shown, so a failed save stops the print. The
    // hourglass must be given back on this path too, or the busy pointer would stay after the
    // message.
    EXPECT_TRUE(shows.Records().isEmpty());
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_FALSE(ui::Hourglass::Active());
}

TEST_F(StatementsTest, MainWindowCommandOpensTheSelectedStayModeless)
{
    // The stay's partition saved as the partition window saves it: the patient's share moved to him.
    exec({"Billing..sp_TOLV_MultipleCompany '100', 'C001', '00001234', '', '', '', '', 6000, 4000, 0, 0, 0, 0, "
          "'00123', 6000, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"});
    // Old values are planted here and in Company1 below, so the account, names and amounts
    // expected later must come from the selected row and the stay, not from an earlier use.
    ModTOLV::SelectedAccountNum = "OLD";
    openers::RegisterSearcher({.SelectedRow = [] {
        return std::optional<SearcherRow>(SearcherRow{"00001234", "100", "", true});
    }});
    frmStatementOfAccountOptions::Default().Company1 = "LEFT BY A LEDGER";
    openers::FindCommand("mnuSOA")();
    frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
    // The command opens the shared default instance, so the test can reach the window without
    // being handed a reference. ASSERT ends the test if it did not open.
    ASSERT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.AccountNum, "00001234"); // a personal account: the hospital number
    EXPECT_EQ(w.PatientName, "CRUZ, JUAN P");
    // No ledger is open: the stay's accounts are read as the ledger places them, each with what its own lines owe,
    // so that each account's statement is offered, never the whole stay under the first company's name.
    ASSERT_EQ(w.cboAccount->count(), 2);
    EXPECT_EQ(w.cboAccount->itemText(0), "ACME HEALTH");
    EXPECT_EQ(w.cboAccount->itemText(1), "CRUZ, JUAN P");
    EXPECT_EQ(w.PrimaryAmount, lang::Currency(6000));
    EXPECT_EQ(lang::CurrencyOrZero(w.Amount1), lang::Currency(4000));
    EXPECT_EQ(w.ChosenAccountNum, "C001");
    EXPECT_EQ(w.HospitalCharges, "10,000.00");
    w.cboAccount->setFocus();
    // A real key press on the list, with no call to the handler, shows that the list is wired to
    // it: moving from the first entry to the second changes the account from C001 to 00001234.
    QTest::keyClick(w.cboAccount, Qt::Key_Down);
    EXPECT_EQ(w.ChosenAccountNum, "00001234");
    w.Unload();
    openers::RegisterSearcher({});
}

TEST_F(StatementsTest, EveryFunctionKeyAndShortcutPreviewsItsOptionThenClosesOrPrints)
{
    // Ctrl changes more than printing: F6 alone gives option 5 and with Ctrl option 6, F7 works
    // with Ctrl alone, and option 11 is F10 plain but Ctrl+D as a shortcut. Options 1, 4, 5 and 7
    // share one layout file, so the file name cannot tell them apart and the option index is
    // checked as well.
    struct Case {
        Qt::Key key;
        bool ctrl;
        const char* file; // "" when the option prepares nothing in this window yet
        int option;       // -1: the key does nothing
    } cases[] = {
        {Qt::Key_F1, false, "\\SOADetailed.rpt", 0},
        {Qt::Key_F2, false, "\\SOA_ConfinementDepartmental.rpt", 2},
        {Qt::Key_F3, false, "\\SOA_ConfinementByUser.rpt", 3},
        {Qt::Key_F4, false, "\\SOA_Summarized_Block.rpt", 4},
        {Qt::Key_F5, false, "\\SOA_Summarized_Block.rpt", 7},
        {Qt::Key_F6, false, "\\SOA_Summarized_Block.rpt", 5},
        {Qt::Key_F7, false, "", -1},
        {Qt::Key_F8, false, "\\SOA_CompleteByUser.rpt", 8},
        {Qt::Key_F9, false, "\\SOA_Summarized_Block.rpt", 5},
        {Qt::Key_F10, false, "\\SOACompleteByDate.rpt", 11},
        {Qt::Key_F11, false, "\\SOA_Summarized_Block.rpt", 1},
        {Qt::Key_F12, false, "", -1}, // a stay of one account
        {Qt::Key_F1, true, "\\SOADetailed.rpt", 0},
        {Qt::Key_F2, true, "\\SOA_ConfinementDepartmental.rpt", 2},
        {Qt::Key_F3, true, "\\SOA_ConfinementByUser.rpt", 3},
        {Qt::Key_F4, true, "\\SOA_Summarized_Block.rpt", 4},
        {Qt::Key_F5, true, "\\SOA_Summarized_Block.rpt", 7},
        {Qt::Key_F6, true, "\\SOACompleteDetailed.rpt", 6},
        {Qt::Key_F7, true, "\\SOA_CompleteDepartmental.rpt", 9},
        {Qt::Key_F8, true, "\\SOA_CompleteByUser.rpt", 8},
        {Qt::Key_F9, true, "\\SOA_Summarized_Block.rpt", 5},
        {Qt::Key_F11, true, "\\SOA_Summarized_Block.rpt", 1},
        {Qt::Key_F12, true, "\\StatementOfAccountSummarized_Multiple.rpt", 10},
        {Qt::Key_D, true, "\\SOACompleteByDate.rpt", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1%2").arg(c.ctrl ? "Ctrl+" : "").arg(QKeySequence(c.key).toString()).toStdString());
        frmStatementOfAccountOptions& w = openModeless("101", "C002");
        w.show();
        w.optOptions[16]->setChecked(true); // nothing below the key's option in the other frame
        report::ShowRecorder shows;
        QTest::keyClick(w.txtFooter[1], c.key, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        if (c.option < 0) {
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_TRUE(shows.Records().isEmpty());
            w.Unload();
            continue;
        }
        EXPECT_EQ(w.OptionIndex, c.option);
        EXPECT_EQ(w.IsLoaded(), c.ctrl); // a function key closes, a shortcut prints and stays
        if (!*c.file) {
            EXPECT_TRUE(shows.Records().isEmpty());
        } else {
            // A shortcut leaves two records of the same layout, first the preview and then the
            // direct print; a function key leaves the preview alone.
            ASSERT_EQ(shows.Records().size(), c.ctrl ? 2 : 1);
            for (const report::ShowRecord& r : shows.Records())
                EXPECT_EQ(r.layoutPath, ModTOLV::ReportsFolder + c.file);
            EXPECT_FALSE(shows.Records()[0].directPrint);
            if (c.ctrl)
                EXPECT_TRUE(shows.Records()[1].directPrint);
        }
        // Needed for the Ctrl cases, whose window is still open at this point; the next pass opens
        // it again.
        w.Unload();
    }
}

TEST_F(StatementsTest, ClientsOfTheirOwnPreparerAndControlNumber)
{
    // The stay now has a preparer of its own. TRUO must print that name, while YUTE must print the
    // logged-in user for the very same stay, so the difference comes from the client code alone.
    exec({"UPDATE Patient_Data..tbPatient SET SOAUserName = 'DR. BILLER' WHERE IDNum = '100'"});
    struct Case {
        const char* client;
        const char* stay;
        const char* preparer;
        const char* control;
    } cases[] = {
        {"TRUO", "100", "DR. BILLER", ""},
        {"YUTE", "100", "ANA REYES", "CN-7"},
        {"YUTE", "P500", "ANA REYES", "OP-9"},
        {"DEMO", "P500", "ANA REYES", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.stay);
        ModTOLV::ClientCode = c.client;
        frmStatementOfAccountOptions& w = openModeless(c.stay);
        EXPECT_EQ(w.chkPDF->isVisibleTo(&w), QString(c.client) == "TRUO");
        report::ShowRecorder shows;
        // The preparer and the control number are read after a print has run. The number depends
        // on the kind of stay: YUTE gets CN-7 for the admission and OP-9 for the visit, and the
        // other two clients get none.
        w.cmdOptions[2]->click();
        EXPECT_EQ(w.PreparedByName, c.preparer);
        EXPECT_EQ(w.ControlNum, c.control);
    }
}

TEST_F(StatementsTest, AFailingLoaderSaysWhyAndTheWindowOpensWithTheRest)
{
    // A refused loader costs its own part and no more: the footers stay empty while the account,
    // the RUV list and the caption are filled. A refused save in the print command is different,
    // since it ends that run.
    refuse("sp_TOLV_LoadSOAFooter", "Footers are being rebuilt.");
    dialogs.Expect("Footers are being rebuilt.");
    frmStatementOfAccountOptions& w = openModeless("100");
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.HeaderAccountNum, "C001");
    EXPECT_EQ(w.txtFooter[0]->text(), "");
    EXPECT_EQ(w.mshRUV->TextMatrix(1, 2), "APPENDECTOMY");
    EXPECT_EQ(w.Caption(), "Statement of Accounts ( Consolidated With OPD # P500");
}
