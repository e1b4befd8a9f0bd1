/*
 * Drives the invoicing window through its own buttons, lists and dates, then checks what it shows,
 * which statements reach the server and which rows the database holds afterwards. A window test
 * passes a lambda that searches an account, moves stays from grdPatients to grdIncludedPatients
 * and clicks cmdSave, which takes a number, stamps the stays and prints. Message boxes are
 * announced on dialogs before the click that raises them, and a ShowRecorder made before the
 * window opens catches the prints. ModTOLV::ClientCode is global and decides options, numbering
 * and layout, so tests set it before opening. Two tests call the read-back check directly, and the
 * last races two connections without the fixture.
 */
#include "InvoicingFixture.h"
#include "core/Session.h"
#include "invoicing/TransmittalPress.h"
#include "platform/localserver/LocalServer.h"
#include "support/db/Workstations.h"

#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/Registry.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// One text serves three refusals, and only the icon tells them apart: critical when a single stay
// is added or when Generate is clicked, information when Add All finds uncut stays.
const QString adjustment = "There's an adjustment that has been processed. Please recompute bill before proceeding.";

// The statement of an untouched window: account code first, then the patient type, the first of
// the month up to the business date, an empty class and '0' because the dates are not excluded.
const QString searchC001 =
    "Billing..sp_TOLV_LoadPatientsPerAccountNum_New 'C001', 'I', '12/01/2026', '12/14/2026', '', '0'";

} // namespace

// The expected period comes from the business date of 14 December 2026: the start date falls back
// to the first of that month and the end date is the day itself.
TEST_F(InvoicingTest, OpensForInPatientCompanyTransmittalsOfTheBusinessMonth)
{
    OpenNew([](frmInvoicing& w) {
        EXPECT_EQ(w.windowTitle(), "Invoicing");
        EXPECT_EQ(w.PatientType, "I");
        EXPECT_TRUE(w.optCompany->isChecked());
        EXPECT_TRUE(w.optPatientType[0]->isChecked());
        EXPECT_EQ(w.dtpStartDate->Value(), QDate(2026, 12, 1));
        EXPECT_EQ(w.dtpEndDate->Value(), QDate(2026, 12, 14));
        EXPECT_EQ(RowTexts(*w.grdPatients, 0),
                  QStringList({"Patient Name", "Adm #", "Disch. Date", "Amount", "Company", "Class", ""}));
        // An empty list still has two rows, the headings and one blank row. Tests therefore
        // recognise an empty list by a blank cell (1, 2), since Rows() is also 2 when a single
        // stay is listed.
        EXPECT_EQ(w.grdPatients->Rows(), 2);
        // TextMatrix counts a leading column that RowTexts leaves out, so column 2 here is the
        // second text there, the stay number. The included list puts Control # in column 7, which
        // moves the account code from column 7 to column 8.
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(0, 7), "Control #");
        EXPECT_EQ(w.grdAdjustment->Cols(), 3);
        // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
        // because a parent is not shown, and so could not prove that the client's option was
        // switched off.
        EXPECT_TRUE(w.chkHMOFormat->isHidden());
        EXPECT_TRUE(w.fraBegBal->isHidden());
        EXPECT_TRUE(w.frmAdjustment->isHidden());
    });
}

// The account row reads its caption, the code, the find button and the name, none over another; Add, Add
// All, Remove and Remove All stand one above the other between the two lists.
TEST_F(InvoicingTest, TheAccountRowAndTheMoveButtonsStandInReadingOrder)
{
    OpenNew([](frmInvoicing& w) {
        // Positions are mapped to the window because the widgets may have different parents, whose
        // own coordinates could not be compared. QRect::right() is the last pixel inside the
        // rectangle, so a strict "less than" already means that the two do not overlap.
        const auto place = [&w](const QWidget* widget) { return QRect(widget->mapTo(&w, QPoint()), widget->size()); };
        const QWidget* account[] = {w.Label1, w.txtAccount[0], w.cmdFind, w.txtAccount[1]};
        for (int i = 1; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_LT(place(account[i - 1]).right(), place(account[i]).left());
        }
        const QRect patients = place(w.grdPatients), included = place(w.grdIncludedPatients);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(w.cmdOptions[i]->text().toStdString());
            const QRect button = place(w.cmdOptions[i]);
            EXPECT_LT(patients.right(), button.left());
            EXPECT_LT(button.right(), included.left());
            if (i > 0)
                EXPECT_LT(place(w.cmdOptions[i - 1]).bottom(), button.top());
        }
    });
}

// One row per client, each opened in a fresh window. The first four each bring up one extra
// control; JELTO brings up none, loses the third patient type and starts with the dates excluded.
TEST_F(InvoicingTest, EachClientShowsItsOwnOptions)
{
    struct Case {
        const char* client;
        bool hmoFormat, begBal, doctor, remarks, both, excludeDate;
    };
    const Case cases[] = {
        {"TRUO", true, false, false, false, true, false},   {"PYO", false, true, false, false, true, false},
        {"YUTE", false, false, true, false, true, false},   {"QWT", false, false, false, true, true, false},
        {"JELTO", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        ModTOLV::ClientCode = c.client;
        // The check is registered before the menu command runs, because the command itself brings
        // the window up and the check has to be waiting for it.
        modals.On<frmInvoicing>([&c](frmInvoicing& w) {
            EXPECT_EQ(!w.chkHMOFormat->isHidden(), c.hmoFormat);
            EXPECT_EQ(!w.fraBegBal->isHidden(), c.begBal);
            EXPECT_EQ(!w.chkDoctor->isHidden(), c.doctor);
            EXPECT_EQ(!w.fraRemarks->isHidden(), c.remarks);
            EXPECT_EQ(!w.optPatientType[2]->isHidden(), c.both);
            EXPECT_EQ(w.chkExcludeDate->isChecked(), c.excludeDate);
        });
        openers::FindCommand("mnuInvoicingNew")();
    }
}

TEST_F(InvoicingTest, SearchListsTheAccountsUnbilledStaysOfThePeriod)
{
    OpenNew([this](frmInvoicing& w) {
        Search(w, "C001");
        EXPECT_TRUE(sent().contains(searchC001));
        // Four rows are the headings and the stays 100, 101 and 102, in that order. Other tests
        // rely on this order when they click row 1 or row 3.
        ASSERT_EQ(w.grdPatients->Rows(), 4);
        EXPECT_TRUE(w.grdPatients->isEnabled());
        EXPECT_EQ(RowTexts(*w.grdPatients, 1),
                  QStringList({"CRUZ, JUAN P", "100", "12/05/2026", "12,345.60", "ACME HEALTH", "Corporate", "C001"}));
        EXPECT_EQ(w.grdPatients->TextMatrix(3, 4), "500.00");

        // A period with no discharge says so and leaves the list's headings over no stay, disabled.
        w.dtpStartDate->SetValue(QDate(2026, 12, 12));
        // The message appears during the click, so it has to be announced first. The same order
        // holds for each dialog expected in these tests.
        dialogs.Expect("No stay of the account is left to bill in the period.")
            .WithStyle(ui::vbInformation)
            .WithTitle("Information!");
        w.cmdSearchPatients->click();
        EXPECT_FALSE(w.grdPatients->isEnabled());
        EXPECT_EQ(RowTexts(*w.grdPatients, 0),
                  QStringList({"Patient Name", "Adm #", "Disch. Date", "Amount", "Company", "Class", ""}));
        EXPECT_EQ(w.grdPatients->TextMatrix(1, 2), "");
    });
}

// Choosing the class moves the typed code from the first argument to the fifth. Ticking chkAdm
// then switches to another procedure, which gets the code in first place, and chkExcludeDate turns
// the last argument from '0' to '1'.
TEST_F(InvoicingTest, SearchStatementsByKindOfAccountAndDate)
{
    OpenNew([this](frmInvoicing& w) {
        w.optClass->click();
        EXPECT_EQ(w.Label1->text(), "Class");
        Search(w, "CORP");
        EXPECT_TRUE(sent().contains(
            "Billing..sp_TOLV_LoadPatientsPerAccountNum_New '', 'I', '12/01/2026', '12/14/2026', 'CORP', '0'"));
        EXPECT_EQ(w.grdPatients->Rows(), 4);
        w.chkAdm->click();
        w.chkExcludeDate->click();
        w.cmdSearchPatients->click();
        EXPECT_TRUE(sent().contains(
            "Billing..sp_TOLV_LoadPatientsPerAccountNum_New_ByIDNum 'CORP', 'I', '12/01/2026', '12/14/2026', '', '1'"));
        // By admission date and any date: 101 (admitted in November) is listed too.
        EXPECT_EQ(w.grdPatients->Rows(), 4);
        // Going back to companies empties the account box, so a class code such as CORP cannot be
        // left standing as if it were a company code.
        w.optCompany->click();
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.Label1->text(), "Company");
    });
}

TEST_F(InvoicingTest, MovesBetweenTheListsAndRefusesUncutStays)
{
    OpenNew([this](frmInvoicing& w) {
        Search(w, "C001");
        ui::FlexGrid& patients = *w.grdPatients;
        ui::FlexGrid& included = *w.grdIncludedPatients;
        // Row 3 is stay 102, the one with a charge not yet cut off. It is refused on its own here,
        // before any stay has moved.
        ClickCell(patients, 3, 1);
        dialogs.Expect(adjustment).WithStyle(ui::vbCritical).WithTitle("Important!");
        w.cmdOptions[0]->click();
        EXPECT_EQ(included.TextMatrix(1, 2), "");

        ClickCell(patients, 1, 1);
        w.cmdOptions[0]->click();
        // The moved row gains an empty control number just before the account code. The remaining
        // texts are carried over as they were listed.
        EXPECT_EQ(RowTexts(included, 1), QStringList({"CRUZ, JUAN P", "100", "12/05/2026", "12,345.60", "ACME HEALTH",
                                                      "Corporate", "", "C001"}));
        EXPECT_EQ(included.Rows(), 2);
        EXPECT_EQ(patients.Rows(), 3);
        // The rows below close up after a move: 101 was in row 2 and is now in row 1.
        EXPECT_EQ(patients.TextMatrix(1, 2), "101");

        // "Add All >>" with an uncut stay lists it for recompute and moves nothing.
        dialogs.Expect(adjustment).WithStyle(ui::vbInformation).WithTitle("Important!");
        // Add All checks the whole list before it moves anything. Stay 101 is clean and could go,
        // but 102 holds it back too, so the included list keeps its two rows.
        w.cmdOptions[1]->click();
        EXPECT_FALSE(w.frmAdjustment->isHidden());
        EXPECT_EQ(RowTexts(*w.grdAdjustment, 1), QStringList({"REYES, LINO B", "102"}));
        EXPECT_EQ(included.Rows(), 2);
        w.ToolbarButton1->click();
        EXPECT_TRUE(w.frmAdjustment->isHidden());

        // Removing the only included stay leaves a fresh list; a blank row removes nothing.
        ClickCell(included, 1, 1);
        w.cmdOptions[2]->click();
        EXPECT_EQ(included.Rows(), 2);
        EXPECT_EQ(included.TextMatrix(1, 2), "");
        EXPECT_EQ(included.TextMatrix(0, 1), "Patient Name");
        EXPECT_EQ(patients.Rows(), 4);
        // A returned stay is put at the end and not in its old place: the list now reads 101, 102,
        // 100.
        EXPECT_EQ(patients.TextMatrix(3, 2), "100");
        // The included list is down to its blank row, so this second Remove has no stay to give
        // back and the patients stay at four rows.
        w.cmdOptions[2]->click();
        EXPECT_EQ(patients.Rows(), 4);
    });
}

// A double click moves the stay under the pointer, and only that one, to the other list.
TEST_F(InvoicingTest, ADoubleClickMovesTheOneStayAcross)
{
    OpenNew([this](frmInvoicing& w) {
        Search(w, "C001");
        // The cell's rectangle is in the grid's coordinates while the mouse event goes to the
        // viewport, so the point is mapped from one to the other. Unmapped, it would be off by the
        // offset between the two and could land on another row.
        const auto doubleClick = [](ui::FlexGrid& grid, int row) {
            const QRect cell = grid.CellRect(row, 1);
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->mapFrom(&grid, cell.center()));
        };
        doubleClick(*w.grdPatients, 1);
        // The same row number hits a different stay the second time: once 100 has moved, 101
        // stands in row 1.
        doubleClick(*w.grdPatients, 1);
        ASSERT_EQ(w.grdIncludedPatients->Rows(), 3);
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "100");
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(2, 2), "101");

        doubleClick(*w.grdIncludedPatients, 1);
        EXPECT_EQ(w.grdIncludedPatients->Rows(), 2);
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "101");
        EXPECT_EQ(w.grdPatients->Rows(), 3);
        // Only 102 was left on this side, so the returned 100 takes row 2 behind it.
        EXPECT_EQ(w.grdPatients->TextMatrix(2, 2), "100");
    });
}

TEST_F(InvoicingTest, AddOnARowWithoutAStayLooksForNoCharges)
{
    // A line that carries no stay must not make a blank row look like a stay awaiting a recompute.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount, DrCr) VALUES ('', 'LB', 10, 'D')"});
    OpenNew([this](frmInvoicing& w) {
        w.cmdOptions[0]->click();
        // The inserted line names no CutOffDate column, so a match in the log could only come from
        // the window checking charges. With no stay in the row, that check must not be sent at
        // all.
        EXPECT_TRUE(sent().filter("CutOffDate").isEmpty());
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "");
    });
}

TEST_F(InvoicingTest, AddAllMovesEveryCleanStayAndRemoveAllTakesThemBack)
{
    // This cuts off the one charge that would otherwise make Add All refuse, leaving all three
    // stays free to move.
    exec({"UPDATE Billing..tbBillDailyBill SET CutOffDate = '2026-12-10 12:00:00' WHERE IDNum = '102'"});
    OpenNew([](frmInvoicing& w) {
        Search(w, "C001");
        // From the chosen stay on, then the ones above it.
        ClickCell(*w.grdPatients, 2, 1);
        // With row 2 chosen the move starts at 101, goes on to 102 and then comes round to 100.
        // That order is kept in the included list and so decides the order in which the stays are
        // billed.
        w.cmdOptions[1]->click();
        EXPECT_TRUE(w.frmAdjustment->isHidden());
        EXPECT_EQ(w.grdIncludedPatients->Rows(), 4);
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "101");
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(2, 2), "102");
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(3, 2), "100");
        EXPECT_EQ(w.grdPatients->Rows(), 2);
        EXPECT_EQ(w.grdPatients->TextMatrix(1, 2), "");
        // Both lists change places completely: three stays and the headings on the left, the blank
        // row on the right.
        w.cmdOptions[3]->click();
        EXPECT_EQ(w.grdPatients->Rows(), 4);
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "");
    });
}

// Under TRUO each stay of this account needs a control number before it may move. Add All asks
// stay by stay, so a cancelled question stops only the stay it was asked for.
TEST_F(InvoicingTest, ControlNumberAccountsOfTruoAskEachStaysNumber)
{
    ModTOLV::ClientCode = "TRUO";
    // The account is changed on the patients and on their ledger lines together, so that the two
    // tables agree on who owes the stays.
    exec({"UPDATE Patient_Data..tbPatient SET AccountNum = 'PCSO01' WHERE IDNum IN ('100', '101')",
          "UPDATE Billing..tbTolvLedger SET AccountNum = 'PCSO01' WHERE IDNum IN ('100', '101')"});
    OpenNew([this](frmInvoicing& w) {
        Search(w, "PCSO01");
        ASSERT_EQ(w.grdPatients->Rows(), 3);
        dialogs.ExpectInput("Enter Control Number:").Answer("CN-1");
        // The first stay has already moved with CN-1 when the second question is cancelled. The
        // cancel brings up the reminder and leaves the second stay on the left; it does not undo
        // the first move.
        dialogs.ExpectInput("Enter Control Number:").Cancel();
        dialogs.Expect("Please input Control Number:").WithStyle(ui::vbInformation).WithTitle("Information!");
        w.cmdOptions[1]->click();
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 7), "CN-1");
        EXPECT_EQ(w.grdIncludedPatients->Rows(), 2);
        EXPECT_EQ(w.grdPatients->Rows(), 2);
    });
}

TEST_F(InvoicingTest, KeysUpperCaseDropApostrophesAndTheBalanceTakesDigits)
{
    ModTOLV::ClientCode = "PYO";
    OpenNew([](frmInvoicing& w) {
        // Of the seven keys, the letter and the apostrophe are dropped, which leaves 1, 5, 0, the
        // point and 5.
        QTest::keyClicks(w.txtBegBalance, "1a5'0.5");
        EXPECT_EQ(w.txtBegBalance->text(), "150.5");
        // Codes are written between apostrophes in the statements, so an apostrophe in the code
        // would end the text early. The c is kept, but as a capital.
        QTest::keyClicks(w.txtAccount[0], "c'1");
        EXPECT_EQ(w.txtAccount[0]->text(), "C1");
    });
}

// Follows one complete save of two stays, first as an ordered list of statements and then as the
// rows they leave. The total is 12,345.60 for stay 100 plus 1,000.00 for stay 101, sent as
// 13345.6.
TEST_F(InvoicingTest, GenerateNumbersStampsAndPrintsTheTransmittal)
{
    report::ShowRecorder shown;
    OpenNew([this](frmInvoicing& w) {
        IncludeFirst(w, "C001");
        // After the first move the next stay becomes the current row, so a second click on Add
        // takes 101 without choosing it.
        w.cmdOptions[0]->click();
        // The search statement sent by IncludeFirst is not among those filtered out below, so the
        // log has to start afresh here for the comparison to begin with the save.
        exec({});
        w.cmdSave->click();
        // The save runs in three transactions: the listed stays are written down, the number is
        // issued, then everything is stamped. Issuing the number in a transaction of its own means
        // a later failure cannot hand it out again. Within the last one each stay is stamped
        // first, then the invoice gets the total, then the snapshot is taken, and the control
        // numbers are written on the snapshot and the ledger.
        const QStringList expected{
            // the listed stays' rows, written whole for the check of charges not yet cut off
            "BEGIN TRANSACTION",
            "COMMIT TRANSACTION",
            "Billing..sp_TOLV_GetAccountName 'C001'",
            "BEGIN TRANSACTION",
            "Billing..sp_TOLV_GetNewBSNum",
            "Select top 1 cast(isnull(BSNum,0) as varchar) as BSNum from Billing..tbTolvBSNum",
            "COMMIT TRANSACTION",
            "BEGIN TRANSACTION",
            "Billing..sp_Tolv_UpdateBSNum '100', '00000042','ACME HEALTH'",
            "Billing..sp_Tolv_UpdateBSNum '101', '00000042','ACME HEALTH'",
            "Billing..sp_TOLV_UpdateInvoice '00000042', 'Clerk', 'MARIA SANTOS', 'C001','I', 13345.6 , '00123', '0', "
            "''",
            "Billing..sp_TOLV_EndorsementReprint '00000042'",
            "Update Billing..tbEndorsementReprint set ControlNum = '' where IDNum ='100' and InvoiceNumber ='00000042'",
            "Update Billing..tbTolvLedger set ControlNum = '' where IDNum ='100' and InvoiceNum ='00000042'",
            "Update Billing..tbEndorsementReprint set ControlNum = '' where IDNum ='101' and InvoiceNumber ='00000042'",
            "Update Billing..tbTolvLedger set ControlNum = '' where IDNum ='101' and InvoiceNum ='00000042'",
            "COMMIT TRANSACTION",
        };
        QStringList log = sent();
        QStringList stamps;
        // Reads and bookkeeping are left out so that only the steps that matter are compared. The
        // match is case sensitive: "Select top 1", which reads the new number, stays in, while
        // statements starting with "SELECT" drop out. Collecting stops at the length of the
        // expected list, so whatever follows the last commit, such as the reads for the print, is
        // not compared.
        for (const QString& sql : log)
            if (!sql.startsWith("Select CutOffDate") && !sql.contains("tbTolvListedStay") &&
                !sql.contains("GetHeadInfo") && !sql.startsWith("SELECT") && stamps.size() < expected.size())
                stamps << sql;
        EXPECT_EQ(stamps, expected);
        // The window is ready for the next transmittal.
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "");
        EXPECT_FALSE(w.grdPatients->isEnabled());
    });
    // Three lines are stamped: two belong to stay 100 and one to stay 101. The two lines counted
    // next belong to stays that were not included and must remain unbilled.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = '00000042'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum IS NULL"), 2);
    EXPECT_EQ(scalar("SELECT InvoiceNumber FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '00000042'"),
              "00000042");
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '00000042'").toDouble(),
              13345.6);
    EXPECT_EQ(scalar("SELECT UserID FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '00000042'"), "00123");
    // The snapshot and the transmittal table hold one row per stay and not one per ledger line,
    // hence two in each.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbEndorsementReprint WHERE InvoiceNumber = '00000042'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvTransmittal WHERE InvoiceNum = '00000042'"), 2);
    // The counter holds the last number issued, not the next one to use. It is padded to eight
    // digits for the invoice: 42 becomes 00000042.
    EXPECT_EQ(scalar("SELECT BSNum FROM Billing..tbTolvBSNum").toInt(), 42);
    ASSERT_EQ(shown.Records().size(), 1);
    const report::ShowRecord& print = shown.Records().first();
    EXPECT_TRUE(print.layoutPath.endsWith("\\OriginalBillingStatement.rpt"));
    EXPECT_EQ(print.caption, "Billing Statement");
    EXPECT_TRUE(print.modalViewer);
    // The report takes its parameters by position. Counting from zero, 7 is the patient type, 8
    // the invoice number and 9 the account code; a parameter added in the middle would shift the
    // ones after it.
    EXPECT_EQ(print.parameters, QVariantList({"1 Hospital Road", "ACME HEALTH", "", "MARIA SANTOS", "HR HEAD", "Clerk",
                                              "", "I", "00000042", "C001", ""}));
}

TEST_F(InvoicingTest, ControlNumbersAreStampedOnTheSnapshotAndTheLedger)
{
    ModTOLV::ClientCode = "TRUO";
    exec({"UPDATE Patient_Data..tbPatient SET AccountNum = 'PCSO01' WHERE IDNum = '100'",
          "UPDATE Billing..tbTolvLedger SET AccountNum = 'PCSO01' WHERE IDNum = '100'"});
    report::ShowRecorder shown;
    OpenNew([this](frmInvoicing& w) {
        Search(w, "PCSO01");
        dialogs.ExpectInput("Enter Control Number:").Answer("CN-7");
        // No row is clicked first, because after a search the first stay is already the current
        // one.
        w.cmdOptions[0]->click();
        w.cmdSave->click();
    });
    EXPECT_EQ(scalar("SELECT ControlNum FROM Billing..tbEndorsementReprint WHERE IDNum = '100'"), "CN-7");
    // The control number goes on both ledger lines of the stay, while the snapshot has a single
    // row for it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE ControlNum = 'CN-7'"), 2);
    ASSERT_EQ(shown.Records().size(), 1);
    EXPECT_TRUE(shown.Records().first().layoutPath.endsWith("\\OriginalBillingStatement-PCSO.rpt"));
}

TEST_F(InvoicingTest, AFailedStampLeavesNothingButTheUsedNumber)
{
    report::ShowRecorder shown;
    // The snapshot is chosen as the step that fails because it comes after the stays are stamped
    // and the invoice is written. The test can then show that work already done in the transaction
    // is taken back.
    FailingProcedure refused("sp_TOLV_EndorsementReprint", "Snapshot refused.");
    OpenNew([this](frmInvoicing& w) {
        IncludeFirst(w, "C001");
        dialogs.Expect("Snapshot refused.").WithStyle(ui::vbCritical);
        w.cmdSave->click();
        // A failed save leaves the account and the included stays in the window, so the user can
        // try again without another search.
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "100");
        EXPECT_EQ(w.txtAccount[0]->text(), "C001");
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInvoiceMaster"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvTransmittal"), 0);
    // The number was committed before the stamping began, so the counter stays at 42 although no
    // invoice carries it. The next transmittal gets 43, and the gap is accepted.
    EXPECT_EQ(scalar("SELECT BSNum FROM Billing..tbTolvBSNum").toInt(), 42);
    EXPECT_TRUE(shown.Records().isEmpty());
}

// Two refusals in one window: first nothing is included, then a stay is included but no number can
// be had. The second comes before any stamp, since the number is needed to write one.
TEST_F(InvoicingTest, RefusalsWriteNothing)
{
    report::ShowRecorder shown;
    OpenNew([this](frmInvoicing& w) {
        dialogs.Expect("Please select a patient to generate transmittal report!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Important!");
        w.cmdSave->click();

        // The save reads the new number back from this table. Without a row there is nothing to
        // read, and the save must stop instead of stamping the stays with an empty number.
        exec({"DELETE FROM Billing..tbTolvBSNum"});
        IncludeFirst(w, "C001");
        dialogs
            .Expect("No billing statement number could be issued: the statement counter has no row. Nothing "
                    "was saved.")
            .WithStyle(ui::vbCritical);
        w.cmdSave->click();
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "100");
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInvoiceMaster"), 0);
    EXPECT_TRUE(shown.Records().isEmpty());
}

// A line not cut off that reaches an included stay after it was added refuses Generate, whichever of the included
// stays it is on; the uncut line of a stay left out (102's) refuses nothing.
TEST_F(InvoicingTest, GenerateRefusesAnIncludedStayChargedUncutSinceItWasAdded)
{
    // A case with no line inserts nothing and must save. It stands last on purpose: its save
    // stamps 100 and 101, so a later pass would no longer find them unbilled, and the counts of
    // zero for the refused cases would not hold either.
    const struct {
        const char* name;
        const char* line;
        bool refused;
    } cases[] = {
        {"a bill line of the second stay",
         "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, DrCr) VALUES ('101', 'C9', 10, 'D')", true},
        {"a stock card line of the first stay",
         "INSERT INTO Inventory..tbInvStockCard (IDNum, RefNum) VALUES ('100', 'P9')", true},
        {"only the uncut line of a stay left out", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The passes share one database. Both extra lines are removed first, so that each refusal
        // is caused by its own line and not by one left from the pass before.
        exec({"DELETE FROM Inventory..tbInvStockCard WHERE RefNum = 'P9'",
              "DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'C9'"});
        report::ShowRecorder shown;
        OpenNew([&](frmInvoicing& w) {
            IncludeFirst(w, "C001");
            w.cmdOptions[0]->click();
            // A failed ASSERT returns only from this lambda, so the checks after the window closes
            // still run.
            ASSERT_EQ(w.grdIncludedPatients->TextMatrix(2, 2), "101");
            // The line is added after both stays were accepted, so only the check made at Generate
            // can notice it. Neither insert gives a cut-off date, and that is what makes the line
            // uncut.
            if (c.line)
                exec({c.line});
            if (c.refused)
                dialogs.Expect(adjustment).WithStyle(ui::vbCritical).WithTitle("Important!");
            w.cmdSave->click();
            EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), c.refused ? "100" : "");
            w.Unload();
        });
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInvoiceMaster"), c.refused ? 0 : 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum IS NOT NULL") > 0, !c.refused);
        EXPECT_EQ(shown.Records().size(), c.refused ? 0 : 1);
    }
}

// JELTO numbers in-patients under the type IPD, so the counter is asked for by type and gives 8
// here, not 42. The type is passed to the stamp and the invoice in place of 'I'.
TEST_F(InvoicingTest, JeltoStampsByPatientTypeAndKeysTheSnapshot)
{
    ModTOLV::ClientCode = "JELTO";
    report::ShowRecorder shown;
    OpenNew([this](frmInvoicing& w) {
        IncludeFirst(w, "C001");
        exec({});
        w.cmdSave->click();
        const QStringList log = sent();
        EXPECT_TRUE(log.contains("Billing..sp_TOLV_GetNewBSNum 'IPD'"));
        EXPECT_TRUE(log.contains("Billing..sp_Tolv_UpdateBSNum '100', '00000008','ACME HEALTH', 'IPD'"));
        EXPECT_TRUE(log.contains("Billing..sp_TOLV_EndorsementReprint 'IPD-00000008'"));
        EXPECT_TRUE(
            log.contains("Billing..sp_TOLV_UpdateInvoice '00000008', 'Clerk', 'MARIA SANTOS', 'C001','IPD', 12345.6 , "
                         "'00123', '0', ''"));
    });
    // The snapshot procedure is called with IPD-00000008, but the rows it writes are found under
    // the plain number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbEndorsementReprint WHERE InvoiceNumber = '00000008'"), 1);
}

TEST_F(InvoicingTest, KrvIsOfferedAWorkbookOfTheTransmittalAfterTheWindowIsCleared)
{
    ModTOLV::ClientCode = "KRV";
    QTemporaryDir profile;
    // The export goes to My Documents under the user's profile. Pointing the profile at a
    // temporary folder keeps the workbook out of the real one and has it removed when the test
    // ends.
    qputenv("USERPROFILE", profile.path().toUtf8());
    report::ShowRecorder shown;
    OpenNew([this, &profile](frmInvoicing& w) {
        IncludeFirst(w, "C001");
        // The message shows the path with backslashes, while the file is looked for below with
        // forward slashes. The name carries the business date and time, so it is known in advance.
        const QString file = profile.path() + "\\My Documents\\OriginalBillingStatement.2026.12.14.09.00.00.xlsx";
        // The check runs while the question is on the screen. A cleared list at that moment shows
        // that the save was finished before the export was offered, so the answer cannot affect
        // it.
        dialogs.Expect("Do you wish to export the report?")
            .WithTitle("Export Report to Disk")
            .Answer(ui::vbYes)
            .whileShown = [form = &w] { EXPECT_EQ(form->grdIncludedPatients->TextMatrix(1, 2), ""); };
        dialogs.Expect("Report was successfully exported to " + file).WithStyle(ui::vbInformation);
        w.cmdSave->click();
    });
    qunsetenv("USERPROFILE");
    EXPECT_EQ(shown.Records().size(), 1);
    const QString workbook = profile.path() + "/My Documents/OriginalBillingStatement.2026.12.14.09.00.00.xlsx";
    ASSERT_TRUE(QFile::exists(workbook));
    QProcess unzip;
    // A workbook is a zip archive. Cell texts may be kept in the shared strings or in the sheet
    // itself, so both parts are read and searched together.
    unzip.start("unzip", {"-p", workbook, "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    unzip.waitForFinished(30000);
    const QString cells = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(cells.contains("CRUZ, JUAN P")) << cells.toStdString();
}

// Checks the same invoice before and after it is cancelled through each way of asking: the ledger
// by stay and account, the function by stay, and the batch check by number.
TEST_F(InvoicingTest, TheLedgerAndTheBatchCheckSeeAGeneratedInvoiceAndNotACancelledOne)
{
    GenerateC001();
    EXPECT_TRUE(ModTOLV::IsInvoiced("100", "C001"));
    EXPECT_EQ(scalar("SELECT Billing.dbo.fn_GetInvoiceNumber('101')"), "00000042");
    db::Recordset check = connection_->Execute("Billing..TOLV_CheckInvoiceNumber '00000042'");
    ASSERT_FALSE(check.Eof());
    EXPECT_EQ(check["Status"].toString(), "A");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvTransmittal WHERE InvoiceNum = '00000042' AND UserID = "
                    "'00123' AND PatientType = 'I'"),
              2);

    connection_->Execute("Billing..sp_TOLV_CancelInvoiceMaster '00000042'");
    EXPECT_FALSE(ModTOLV::IsInvoiced("100", "C001"));
    // The batch check still finds the number after the cancel and reports C in place of A, while
    // the transmittal rows are gone altogether.
    EXPECT_EQ(connection_->Execute("Billing..TOLV_CheckInvoiceNumber '00000042'")["Status"].toString(), "C");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvTransmittal"), 0);
}

// Pasting reaches the box without passing through single key presses, so the comma survives in the
// text. It has to be understood as a grouping mark when saved: "1,000.50" is sent as 1000.5, not
// cut short at the comma to 1.
TEST_F(InvoicingTest, APastedGroupedBeginningBalanceIsKeptWhole)
{
    ModTOLV::ClientCode = "PYO";
    report::ShowRecorder shown;
    OpenNew([](frmInvoicing& w) {
        w.optPatientType[1]->click();
        Search(w, "C001");
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
        QGuiApplication::clipboard()->setText("1,000.50");
        w.txtBegBalance->setFocus();
        QTest::keyClick(w.txtBegBalance, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.txtBegBalance->text(), "1,000.50");
        w.dtpBalDate->SetValue(QDate(2026, 11, 30));
        w.cmdSave->click();
    });
    // PYO builds the number from the account code, a dash, 26 and the counter in five digits: 42
    // gives C001-2600042.
    EXPECT_TRUE(sent().contains("Billing..sp_TOLV_UpdateInvoice 'C001-2600042', 'Clerk', 'MARIA SANTOS', 'C001','O', "
                                "250 , '00123', '1000.5', '11/30/2026'"));
    EXPECT_EQ(scalar("SELECT BegBalance FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = 'C001-2600042'"),
              QVariant(1000.5));
}

TEST_F(InvoicingTest, PyoNumbersByAccountAndKeepsTheBeginningBalanceOfAnOutPatientTransmittal)
{
    ModTOLV::ClientCode = "PYO";
    report::ShowRecorder shown;
    OpenNew([](frmInvoicing& w) {
        w.optPatientType[1]->click();
        EXPECT_EQ(w.PatientType, "O");
        Search(w, "C001");
        // The out-patient list has its own stays. P200, worth 250, comes first, and it is asserted
        // before the row is clicked because the later checks name it.
        ASSERT_EQ(w.grdPatients->TextMatrix(1, 2), "P200");
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
        QTest::keyClicks(w.txtBegBalance, "1500");
        w.dtpBalDate->SetValue(QDate(2026, 11, 30));
        w.cmdSave->click();
    });
    EXPECT_TRUE(sent().contains("Billing..sp_TOLV_UpdateInvoice 'C001-2600042', 'Clerk', 'MARIA SANTOS', 'C001','O', "
                                "250 , '00123', '1500', '11/30/2026'"));
    EXPECT_EQ(
        scalar("SELECT BegBalance FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = 'C001-2600042'").toDouble(),
        1500);
    EXPECT_TRUE(scalar("SELECT BalanceDate FROM Billing..tbTolvInvoiceMaster").toString().startsWith("2026-11-30"));
    // An out-patient invoice is also recorded on the stay's row in this table, besides the ledger.
    // The number must be written in both places.
    EXPECT_EQ(scalar("SELECT InvoiceNum FROM Billing..tbBillOPDailyOut WHERE IDNum = 'P200'"), "C001-2600042");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbEndorsementReprint WHERE InvoiceNumber = 'C001-2600042'"), 1);

    // The cancel has to take the number off the out-patient row as well. It goes back to NULL and
    // not to an empty text.
    connection_->Execute("Billing..sp_TOLV_CancelInvoiceMaster 'C001-2600042'");
    EXPECT_TRUE(scalar("SELECT InvoiceNum FROM Billing..tbBillOPDailyOut WHERE IDNum = 'P200'").isNull());
}

TEST_F(InvoicingTest, YuteRecordsItsOutPatientFormAndQwtItsRemarksInTheSameSave)
{
    report::ShowRecorder shown;
    ModTOLV::ClientCode = "YUTE";
    OpenNew([](frmInvoicing& w) {
        w.optPatientType[1]->click();
        w.chkDoctor->click();
        IncludeFirst(w, "C001");
        w.cmdSave->click();
    });
    QStringList log = sent();
    // YUTE's number has six digits, and 'Y' records that the doctor box was ticked.
    const qsizetype form3 = log.indexOf("Billing..sp_TOLV_SaveBillingStatement_Form3 '000042', 'Y'");
    ASSERT_GE(form3, 0);
    const qsizetype commit = log.indexOf("COMMIT TRANSACTION", form3);
    ASSERT_GT(commit, form3);
    // The first commit after the form's statement comes with no new BEGIN in between. The
    // statement therefore ran inside a transaction already open, so it is kept or lost together
    // with the save.
    EXPECT_FALSE(log.mid(form3, commit - form3).contains("BEGIN TRANSACTION"));
    ASSERT_EQ(shown.Records().size(), 1);
    EXPECT_TRUE(shown.Records()[0].layoutPath.endsWith("\\OriginalBillingStatement_Form3.rpt"));
    // The print shows the year and month before the number, while the table below holds the bare
    // 000042.
    EXPECT_EQ(shown.Records()[0].parameters[8], "2026-12-000042");
    EXPECT_EQ(scalar("SELECT IncludePF FROM Billing..tbBillingStatementForm3 WHERE InvoiceNum = '000042'"), "Y");

    ModTOLV::ClientCode = "QWT";
    exec({"UPDATE Billing..tbBillDailyBill SET CutOffDate = '2026-12-10 12:00:00' WHERE IDNum = '102'"});
    OpenNew([](frmInvoicing& w) {
        IncludeFirst(w, "C001");
        QTest::keyClicks(w.txtRemarks, "for o'neil");
        w.cmdSave->click();
        EXPECT_EQ(w.txtRemarks->text(), "");
    });
    // The counter carries on from the YUTE invoice in the same database, so this one is 43, now in
    // eight digits. The remarks follow the same key rule as the codes: capitals and no apostrophe.
    EXPECT_TRUE(sent().contains("Billing..TOLV_SaveTransmittalRemarks '00000043', 'FOR ONEIL'"));
    EXPECT_EQ(scalar("SELECT Remarks FROM Billing..tbTolvTransmittalRemarks WHERE InvoiceNum = '00000043'"),
              "FOR ONEIL");
}

// The invoice is complete before the report is opened, so a missing layout costs only the print.
// The master row exists and the window is cleared. KRV is used because it normally offers the
// export; no such question is announced here.
TEST_F(InvoicingTest, AnUnpreparedReportOffersNoExportAndOpensNoViewer)
{
    ModTOLV::ClientCode = "KRV";
    ModTOLV::ReportsFolder = "/nonexistent/REPORTS_KRV";
    report::ShowRecorder shown;
    OpenNew([this](frmInvoicing& w) {
        IncludeFirst(w, "C001");
        dialogs
            .Expect("Please contact IT Department for update. Reference (File not found. "
                    "/nonexistent/REPORTS_KRV\\OriginalBillingStatement.rpt)")
            .WithStyle(ui::vbCritical);
        w.cmdSave->click();
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "");
    });
    EXPECT_TRUE(shown.Records().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInvoiceMaster"), 1);
}

TEST_F(InvoicingTest, TheHiddenPatientTypeItemsOpenTheWindow)
{
    for (const char* item : {"mnuInvoicingIn", "mnuInvoicingOut", "mnuInvoicingAll"}) {
        SCOPED_TRACE(item);
        // Whatever the item is called, the window starts with in-patients. The handler is
        // registered anew for each item, since each command opens its own window.
        modals.On<frmInvoicing>([](frmInvoicing& w) { EXPECT_EQ(w.PatientType, "I"); });
        openers::FindCommand(item)();
    }
    EXPECT_EQ(modals.Shown<frmInvoicing>(), 3);
}

// A charge posted to a listed stay on another workstation while the transmittal is open would be stamped onto
// the invoice beside a master that holds the listed amount: the save is refused, naming the stay.
TEST_F(InvoicingTest, AChargePostedElsewhereWhileTheTransmittalIsOpenRefusesItsSave)
{
    report::ShowRecorder shown;
    // A connection of its own stands for the other workstation, so its charge does not pass
    // through the window under test.
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    OpenNew([&](frmInvoicing& w) {
        IncludeFirst(w, "C001");
        ASSERT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "100");
        // The charge has a cut-off date, so the check for uncut lines lets it through. Only
        // comparing the total now with the total listed can catch it: 12,345.60 plus 500 is
        // 12,845.60.
        other->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, DrCr, CutOffDate) VALUES ('100', "
                       "'C6', 500, 'D', '2026-12-05 09:30:00')");
        dialogs
            .Expect("The unbilled total of stay 100 of account C001 (CRUZ, JUAN P) changed since the stays were "
                    "listed: a line was posted or paid meanwhile, 12,845.60 now, 12,345.60 then. Nothing was saved: "
                    "please search the stays again.")
            .WithStyle(ui::vbCritical);
        w.cmdSave->click();
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "100");
        w.Unload();
    });
    // An unbilled line may hold NULL or blanks as its invoice number, so both are treated as empty
    // before counting.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE LTRIM(RTRIM(ISNULL(InvoiceNum, ''))) <> ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInvoiceMaster"), 0);
    EXPECT_TRUE(shown.Records().isEmpty());
}

// A stay shared by two accounts of one company name: each account's transmittal lists its own part and bills it,
// stamped and read back by the account's code; by the name, the first stamp took both parts and its read-back blamed
// another workstation, so the second account could never be billed.
TEST_F(InvoicingTest, TwoAccountsOfOneNameAreEachBilledTheirOwnPart)
{
    // The second account gets the same company name, and the procedure then gives it 2,000.00 of
    // the stay. Of the 12,345.60, the first account keeps 10,345.60.
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C009', 'ACME HEALTH')",
          "Billing..sp_TOLV_MultipleCompany '100', 'C001', 'C009', '', '', '', '', 10000.00, 2000.00, 0, 0, 0, 0, "
          "'00123', 10000.00, 2000.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"});
    report::ShowRecorder shown;
    const struct {
        const char* account;
        const char* listed;
        const char* invoice;
    } parts[] = {{"C009", "2,000.00", "00000042"}, {"C001", "10,345.60", "00000043"}};
    // The account with the smaller part is billed first. If its stamp also took the other part,
    // the second pass would find no stay to include and fail.
    for (const auto& part : parts) {
        SCOPED_TRACE(part.account);
        OpenNew([&](frmInvoicing& w) {
            IncludeFirst(w, part.account);
            ASSERT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "100");
            EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 4), part.listed);
            w.cmdSave->click();
            EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "");
        });
        // Amounts are compared as currency values, because the server's text for a sum need not
        // have the commas and the two decimals of the list.
        EXPECT_EQ(lang::CurrencyOrZero(scalar(QString("SELECT SUM(Amount) FROM Billing..tbTolvLedger WHERE IDNum = "
                                                      "'100' AND AccountNum = '%1' AND InvoiceNum = '%2'")
                                                  .arg(part.account, part.invoice))
                                           .toString()),
                  lang::CurrencyOrZero(part.listed));
        EXPECT_EQ(lang::CurrencyOrZero(
                      scalar(QString("SELECT Amount FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '%1'")
                                 .arg(part.invoice))
                          .toString()),
                  lang::CurrencyOrZero(part.listed));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE IDNum = '100' AND ISNULL(InvoiceNum, '') = ''"),
              0);
}

// On the hospital's server its own procedure stamps a stay by the company's name alone: where two accounts of that
// name share the stay, the read-back by the row's account refuses a stamp that took the other account's lines, which
// would otherwise stand on this invoice and never be billed by their own account.
TEST_F(InvoicingTest, AStampThatTookTheLinesOfAnotherAccountOfTheNameIsRefused)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C009', 'ACME HEALTH')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount) VALUES ('101', 'C009', 'Y', 200)",
          // What the hospital's procedure leaves of a stamp by the name.
          "UPDATE Billing..tbTolvLedger SET InvoiceNum = 'INV9' WHERE IDNum = '101'"});
    invoicing::Transmittal t{.clientCode = "DEMO", .accountCode = "C009", .patientType = "I"};
    // The listed 200.00 is just the C009 line, while the invoice put on above covers the whole of
    // stay 101, the C001 line included.
    t.stays = {{.patientName = "DELA PAZ, ANA M",
                .stayNumber = "101",
                .amount = "200.00",
                .company = "ACME HEALTH",
                .accountCode = "C009"}};
    EXPECT_EQ(invoicing::StampedOtherThanListed(*connection_, t, "INV9").value_or(QString()),
              "The stamp of stay 101 (DELA PAZ, ANA M) took lines of account C001, which this transmittal of account "
              "C009 does not bill. Nothing was saved.");
    exec({"UPDATE Billing..tbTolvLedger SET InvoiceNum = NULL WHERE AccountNum = 'C001'"});
    // With the C001 line released, only the C009 line of 200 carries INV9. It equals the listed
    // amount, so no refusal is returned.
    EXPECT_EQ(invoicing::StampedOtherThanListed(*connection_, t, "INV9"), std::nullopt);
}

// The save reads what its stamps took back once for the whole invoice, by stay and account, and matches each row of the
// list to it as the server compares codes (letter case and trailing blanks aside): a row named by its company takes the
// lines of that company's accounts, or of every account where the company has no row.
TEST_F(InvoicingTest, TheReadBackMatchesEachRowAsTheServerComparesCodes)
{
    // Three lines of one stay carry INV7: 10 for C001, 20 for C009 and 40 for ZZZ1, an account
    // without a company row. C001 and C009 share the name ACME HEALTH.
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C009', 'ACME HEALTH')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount) VALUES ('Q300', 'C001', 'Y1', 10)",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount) VALUES ('Q300', 'C009', 'Y2', 20)",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount) VALUES ('Q300', 'ZZZ1', 'Y3', 40)",
          "UPDATE Billing..tbTolvLedger SET InvoiceNum = 'INV7' WHERE IDNum = 'Q300'"});
    struct Case {
        invoicing::IncludedStay row;
        QString refusal; // empty: the save goes on
    };
    // By name, ACME HEALTH covers 10 + 20 = 30. NOBODY has no company row, so all lines count: 10
    // + 20 + 40 = 70. The third row lists 70 for ACME HEALTH, finds 30 and is refused. The fourth
    // names its account and its 10 agrees, yet it is refused because lines of another account bear
    // the invoice. The last stay has no lines, which matches a listed 0.00.
    const Case cases[] = {
        {{.stayNumber = "q300 ", .amount = "30.00", .company = "ACME HEALTH"}, ""},
        {{.stayNumber = "Q300", .amount = "70.00", .company = "NOBODY"}, ""},
        {{.stayNumber = "Q300", .amount = "70.00", .company = "acme health "},
         "The unbilled total of stay Q300 (X) changed since the stays were listed: a line was posted or paid "
         "meanwhile, 30.00 now, 70.00 then. Nothing was saved: please search the stays again."},
        {{.stayNumber = "Q300", .amount = "10.00", .company = "ACME HEALTH", .accountCode = "c001 "},
         "The stamp of stay Q300 (X) took lines of account C009, which this transmittal of account c001 does not bill. "
         "Nothing was saved."},
        {{.stayNumber = "Q301", .amount = "0.00", .company = "ACME HEALTH", .accountCode = "C001"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.stayNumber.toStdString() + " " + c.row.company.toStdString());
        invoicing::Transmittal t{.clientCode = "DEMO", .accountCode = "C001", .patientType = "I"};
        t.stays = {c.row};
        t.stays.front().patientName = "X";
        EXPECT_EQ(invoicing::StampedOtherThanListed(*connection_, t, "INV7").value_or(QString()), c.refusal);
    }
}

// A share the partition moves after the account's part was billed: the invoice keeps asking for the part as it was,
// so the account's next transmittal bills the share moved as the difference, and the account that took it bills it.
// The invoices add up to what the stay owes; the moved share was once hidden from the first account and billed twice.
TEST_F(InvoicingTest, AShareMovedAfterItsPartWasBilledIsBilledAsTheDifference)
{
    report::ShowRecorder shown;
    // Bills stay 100 to one account and checks the amount it is listed with. The inner lambda
    // copies the two text pointers, and each call opens a new window.
    const auto bill = [&](const char* account, const char* listed) {
        SCOPED_TRACE(account);
        OpenNew([=, this](frmInvoicing& w) {
            Search(w, account);
            // The stay's place in the list may differ between accounts, so it is looked up by its
            // number. Row 0 holds the headings and therefore serves as "not found".
            int row = 0;
            for (int r = 1; r < w.grdPatients->Rows(); ++r)
                if (w.grdPatients->TextMatrix(r, 2) == "100")
                    row = r;
            ASSERT_GT(row, 0);
            EXPECT_EQ(w.grdPatients->TextMatrix(row, 4), listed);
            ClickCell(*w.grdPatients, row, 1);
            w.cmdOptions[0]->click();
            ASSERT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "100");
            w.cmdSave->click();
        });
    };
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'BETA CARE')"});
    bill("C001", "12,345.60");
    // The share moves only after the whole stay was billed to C001. The first invoice is not
    // touched, so the change has to show up as new unbilled amounts: -2,000.00 for C001 and
    // 2,000.00 for C002.
    exec({"Billing..sp_TOLV_MultipleCompany '100', 'C001', 'C002', '', '', '', '', 10000.00, 2000.00, 0, 0, 0, 0, "
          "'00123', 10000.00, 2000.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"});
    bill("C001", "-2,000.00");
    bill("C002", "2,000.00");
    // The three invoices give 12,345.60 - 2,000.00 + 2,000.00 = 12,345.60, the amount the stay
    // owed at the start.
    EXPECT_EQ(lang::CurrencyOrZero(scalar("SELECT SUM(Amount) FROM Billing..tbTolvInvoiceMaster").toString()),
              lang::CurrencyOrZero("12,345.60"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE IDNum = '100' AND ISNULL(InvoiceNum, '') = ''"),
              0);
}

// A transmittal saved while another workstation posts a charge to its stay, at one moment over several rounds:
// whichever lands first, the invoice's master always holds what its rows hold.
TEST(TransmittalWorkstations, TheMasterHoldsWhatWasStampedWhateverIsPostedAtTheSameMoment)
{
    // The database lives in a real folder because several connections must open the same data at
    // once. The folder goes away with this object, so it is declared before anything that uses it.
    QTemporaryDir folder;
    {
        auto setup = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        for (const char* sql :
             {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, DcrDate) VALUES ('100', '00001234', "
              "'C001', '2026-12-05 10:00:00')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C001', 'ACME HEALTH')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, DrCr) VALUES ('100', 'C1', 1000, 'D')"})
            setup->Execute(sql);
    }
    invoicing::Transmittal t{.clientCode = "DEMO", .accountCode = "C001", .patientType = "I"};
    t.stays = {{.patientName = "CRUZ, JUAN P", .stayNumber = "100", .amount = "1,000.00", .company = "ACME HEALTH"}};
    // There are two good outcomes. If the save comes first, 1,000 is stamped and the charge stays
    // unbilled. If the charge comes first, the stamp takes 1,500 against the listed 1,000 and the
    // save is refused. Several rounds give both orders a chance to occur.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Each round has its own number, so the master rows of earlier rounds can stay in the
        // table without entering the sums.
        const QString invoice = QString("INV%1").arg(round);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int workstation, int) {
                session::InTransaction(connection, [&] {
                    // One workstation only posts the charge; the other does the whole save. Both
                    // run in a transaction, so neither sees the other half done.
                    if (workstation == 1) {
                        connection.Execute(QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, DrCr) "
                                                   "VALUES ('100', 'X%1', 500, 'D')")
                                               .arg(round));
                        return;
                    }
                    // The lock is taken before the first stamp and held through the read-back.
                    // Without it a charge could slip in between the two, and the check would judge
                    // other lines than those stamped.
                    connection.LockForUpdate("Billing..tbTolvLedger");
                    for (const QString& sql : invoicing::StampStatements(t, invoice, "Clerk", "00123"))
                        connection.Execute(sql);
                    // The error is thrown inside the transaction so that the stamps are undone
                    // with it. A refused round then has neither a master nor stamped lines, and
                    // both sums below are 0.
                    if (const std::optional<QString> changed =
                            invoicing::StampedOtherThanListed(connection, t, invoice))
                        throw db::Error(*changed);
                });
                return QStringLiteral("saved");
            });
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        auto value = [&](const QString& sql) { return reader->Execute(sql).Fields(0).Value().toDouble(); };
        // Only the agreement of the two sums is tested, not which side won, since either order is
        // allowed. The outcomes are added to the failure message to show what happened in that
        // round.
        EXPECT_EQ(
            value("SELECT isnull(sum(Amount), 0) FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '" + invoice +
                  "'"),
            value("SELECT isnull(sum(Amount), 0) FROM Billing..tbTolvLedger WHERE InvoiceNum = '" + invoice + "'"))
            << outcomes.join(" | ").toStdString();
        // The next round lists the stay afresh: its lines unbilled again, the charge gone.
        reader->Execute("UPDATE Billing..tbTolvLedger SET InvoiceNum = NULL");
        // A charge put in the bill table also appears in the ledger under the same reference, so
        // it has to be removed from both. Otherwise the next round would start with 1,500 against
        // the listed 1,000 and be refused whatever the order.
        reader->Execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum LIKE 'X%'");
        reader->Execute("DELETE FROM Billing..tbTolvLedger WHERE RefNum LIKE 'X%'");
    }
}
