/*
 * Drives the window that adjusts or revokes prepared salary deductions, through its own widgets,
 * and checks what reaches the server and the table. A test first registers a handler for the
 * window with modals.On, then opens it from the menu or by Show; the handler searches, clicks a
 * row, edits, saves or revokes, and ends by unloading the window unless a save has closed it.
 * Messages are queued with dialogs.Expect ahead of the click that raises them. Afterwards sent()
 * gives the statements that went out, while count and scalar read the rows. The fixture's three
 * rows are shared by these tests, so their expected sums and row counts depend on them.
 */
#include "PayrollFixture.h"

#include "payroll/frmPayrollDeductionCancel.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/DatePicker.h"
#include "support/OddAmounts.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Clicks the centre of column 3 in the given row. The mouse event goes to the grid's viewport, so
// the cell's rectangle is first moved from the grid's coordinates into the viewport's by
// subtracting the viewport's position.
void clickRow(ui::FlexGrid& grid, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(row, 3).translated(-grid.viewport()->pos()).center());
}

} // namespace

// Two preparations of the payroll date 12/15/2026: stay 9001 for REYES, ANA (not uploaded) and visit P9002 for
// BAUTISTA, CARLO (uploaded); and one of an earlier period.
class AdjustmentTest : public PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        // The start dates decide what a search finds. From 12/15 to 12/15 it brings stay 9001
        // alone; with the start set back to 11/30 it also brings P9002, 1400 + 600 = 2000.00 in
        // sum. The third row starts on 01/15 and lies outside both ranges, yet shares the number
        // 9001, so a count by that number gives 2 until one is revoked. The sequence numbers are
        // not given here, so tests read them back.
        exec({"INSERT INTO Payroll..TbCPayrollPeriod (PayrollDate) VALUES ('2026-11-30')",
              "INSERT INTO Payroll..TbCPayrollPeriod (PayrollDate) VALUES ('2026-12-15')",
              "INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
              "Amortization, EmployeeName, AccountNum, PatientName, Status, Uploaded) VALUES ('9001', '2019-0101', "
              "'2026-12-15', '2027-01-31', 1400, 4, 350, 'REYES, ANA', 'E0001', 'REYES, PEDRO M', '1', 0)",
              "INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
              "Amortization, EmployeeName, AccountNum, PatientName, Status, Uploaded) VALUES ('P9002', '2020-0202', "
              "'2026-11-30', '2026-12-31', 600, 2, 300, 'BAUTISTA, CARLO', 'E0002', 'BAUTISTA, CARLO S', '1', 1)",
              "INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
              "Amortization, EmployeeName, AccountNum, PatientName, Status, Uploaded) VALUES ('9001', '2019-0101', "
              "'2026-01-15', '2026-02-28', 200, 2, 100, 'REYES, ANA', 'E0001', 'REYES, PEDRO M', '1', 0)"});
    }
    // Gives the SequenceNum of the stay's latest preparation as text, ready to be joined into a
    // statement. Stay 9001 has two rows, so the inner select takes the greatest DateStart,
    // 2026-12-15, and passes over the one of 2026-01-15.
    QString sequenceOf(const char* stay)
    {
        return scalar(QString("select SequenceNum from Billing..tbPayrollDeduct where IDNum = '%1' and DateStart = "
                              "(select max(DateStart) from Billing..tbPayrollDeduct where IDNum = '%1')")
                          .arg(stay))
            .toString();
    }
};

TEST_F(AdjustmentTest, OpensOnTheLatestPayrollDateOrTheZeroDate)
{
    // The order of the two passes matters: the first needs the period rows from SetUp, and the
    // second deletes them and opens the window on an empty table.
    for (bool periods : {true, false}) {
        SCOPED_TRACE(periods);
        if (!periods)
            exec({"DELETE FROM Payroll..TbCPayrollPeriod"});
        modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
            // With periods 11/30 and 12/15 on file, both boxes take the later one. With none there
            // is no latest date, and the boxes show 12/30/1899, the day that a date value of zero
            // stands for in OLE Automation.
            const QDate expected = periods ? QDate(2026, 12, 15) : QDate(1899, 12, 30);
            EXPECT_EQ(w.StartDate->Value(), expected);
            EXPECT_EQ(w.EndDate->Value(), expected);
            // The search starts out by name: optSearch[1] goes to the server as '0', and
            // optSearch[0], the stay number, as '1'.
            EXPECT_TRUE(w.optSearch[1]->isChecked());
            EXPECT_FALSE(w.cmdSave->isEnabled());
            EXPECT_FALSE(w.txtAmortization->isEnabled());
            EXPECT_FALSE(w.txtIDNum->isEnabled()) << "the stay's header is shown, not entered";
            EXPECT_EQ(w.txtGross->text(), "0.00");
            w.Unload();
        });
        run("mnuSalaryDeductCancel");
    }
}

TEST_F(AdjustmentTest, SearchesByNameOrStayAndKeepsTheListWhenNothingIsFound)
{
    modals.On<frmPayrollDeductionCancel>([this](frmPayrollDeductionCancel& w) {
        support::Activate(&w);
        // Only the start is moved. The end stays on the default 12/15, which is why the statements
        // below carry both dates.
        w.StartDate->SetValue(QDate(2026, 11, 30));
        support::Type(w.txtSearch, "b");
        support::Press(w.txtSearch, Qt::Key_Return);
        // The letter typed in lower case is sent as 'B'. The second value, '0', marks a search by
        // name.
        EXPECT_EQ(sent().last(), "Billing..sp_Tolv_SearchPayrollDeduct 'B', '0', '11/30/2026', '12/15/2026'");
        // The header counts as a row, so two rows mean one deduction found.
        ASSERT_EQ(w.grdEntry->Rows(), 2);
        EXPECT_EQ(w.grdEntry->TextMatrix(1, 4), "P9002");
        EXPECT_EQ(w.grdEntry->TextMatrix(1, 10), "YES");
        // The total box holds the sum of the listed amounts, here the 600 of P9002 alone.
        EXPECT_EQ(w.txtGross->text(), "600.00");

        w.optSearch[0]->click();
        w.txtSearch->setText("9");
        w.cmdFind->click();
        EXPECT_EQ(sent().last(), "Billing..sp_Tolv_SearchPayrollDeduct '9', '1', '11/30/2026', '12/15/2026'");
        // The stay number is matched from its start: '9' finds 9001, while a match anywhere would
        // list P9002 as well and make three rows.
        ASSERT_EQ(w.grdEntry->Rows(), 2);
        EXPECT_EQ(w.grdEntry->TextMatrix(1, 5), "REYES, PEDRO M");
        EXPECT_EQ(w.txtGross->text(), "1400.00");

        // A patient type clears the search choice: the stay is searched for.
        w.optPatientType[0]->click();
        // With both search buttons off the window is in neither mode, so the next search shows
        // which one it falls back to.
        EXPECT_FALSE(w.optSearch[1]->isChecked() || w.optSearch[0]->isChecked());
        w.txtSearch->setText("REYES");
        dialogs.Expect("No Patient Found.").WithStyle(ui::vbInformation).WithTitle("Message");
        w.cmdFind->click();
        // REYES is an employee's name, but it goes out with '1', as a stay number, and so finds
        // nothing.
        EXPECT_EQ(sent().last(), "Billing..sp_Tolv_SearchPayrollDeduct 'REYES', '1', '11/30/2026', '12/15/2026'");
        // A search without a result empties the search box but leaves the list and the total of
        // the search before it, here 9001 and 1400.00.
        EXPECT_EQ(w.txtSearch->text(), "");
        EXPECT_EQ(w.grdEntry->TextMatrix(1, 4), "9001");
        EXPECT_EQ(w.txtGross->text(), "1400.00");
        w.Unload();
    });
    run("mnuSalaryDeductCancel");
}

// A click on a listed deduction takes its whole row; on the empty list the cursor goes to the row's start.
TEST_F(AdjustmentTest, AClickTakesTheWholeRowOfAListedDeduction)
{
    modals.On<frmPayrollDeductionCancel>([this](frmPayrollDeductionCancel& w) {
        support::Activate(&w);
        // The window has not searched yet, so its rows are blank and clicking one raises this
        // message instead of filling the details.
        dialogs.Expect("No data found.");
        clickRow(*w.grdEntry, 2);
        EXPECT_EQ(w.grdEntry->Row(), 2);
        // Column 1 here against column 0 further down tells the two outcomes apart: a blank row
        // gets a plain cursor, a listed one a selection that starts at column 0.
        EXPECT_EQ(w.grdEntry->Col(), 1);
        w.StartDate->SetValue(QDate(2026, 11, 30));
        // The search box is empty, which restricts nothing: both deductions in the range are
        // listed, three rows with the header.
        w.cmdFind->click();
        ASSERT_EQ(w.grdEntry->Rows(), 3);
        clickRow(*w.grdEntry, 2);
        EXPECT_EQ(w.grdEntry->Row(), 2);
        EXPECT_EQ(w.grdEntry->Col(), 0);
        // The selection runs from Col to ColSel, so column 0 to the last column covers the whole
        // row, although the click fell on column 3.
        EXPECT_EQ(w.grdEntry->ColSel(), w.grdEntry->Cols() - 1);
        EXPECT_EQ(w.txtPatName->text(), "REYES, PEDRO M");
        w.Unload();
    });
    run("mnuSalaryDeductCancel");
}

TEST_F(AdjustmentTest, AnEditedDeductionSavesAmortizationTimesPayments)
{
    // Read before the window opens, since the saved row is looked up by this number afterwards and
    // the window must show the same one.
    const QString sequence = sequenceOf("9001");
    modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
        support::Activate(&w);
        // Edit needs a picked row. Before one is clicked it answers with this message and leaves
        // the editing boxes alone.
        dialogs.Expect("Please select a row to edit").WithStyle(ui::vbInformation).WithTitle("Information");
        w.cmdEdit->click();
        w.txtSearch->setText("REY");
        w.cmdFind->click();
        clickRow(*w.grdEntry, 1);
        EXPECT_EQ(w.txtPatName->text(), "REYES, PEDRO M");
        EXPECT_EQ(w.txtEmpName->text(), "REYES, ANA");
        EXPECT_EQ(w.txtSequenceNum->text(), sequence);
        // The details show the amount as the row holds it, without decimals; the form with two
        // decimals appears once it is computed from the boxes below.
        EXPECT_EQ(w.txtAmount->text(), "1400");
        EXPECT_EQ(w.txtIsUploaded->text(), "0");
        w.cmdEdit->click();
        // Edit turns the window over to saving: the boxes and Save open up, and Revoke is shut so
        // that a deduction cannot be removed halfway through its adjustment.
        EXPECT_TRUE(w.txtAmortization->isEnabled());
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.cmdDel->isEnabled());
        w.txtAmortization->clear();
        // The box drops the comma and the letter as they are typed, so 1,333.33x leaves 1333.33.
        support::Type(w.txtAmortization, "1,333.33x");
        EXPECT_EQ(w.txtAmortization->text(), "1333.33");
        w.txtPayments->clear();
        support::Type(w.txtPayments, "3");
        // The amount is worked out again as the payments are typed: 1333.33 x 3 = 3999.99. It is
        // not the 1400 first granted.
        EXPECT_EQ(w.txtAmount->text(), "3999.99");
        dialogs.Expect("Are you sure you want to save the data?")
            .WithStyle(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
            .Answer(ui::vbYes);
        dialogs.Expect("Data has been successfully saved!").WithStyle(ui::vbInformation).WithTitle("Notification");
        w.cmdSave->click();
        // A successful save closes the window by itself, which is why this handler does not unload
        // it.
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuSalaryDeductCancel");
    // The statement names the row by its sequence number, followed by amortization, payments and
    // amount, in that order.
    EXPECT_EQ(sent().filter("UpdatePayrollDeduct").last(),
              "Billing..sp_Tolv_UpdatePayrollDeduct '" + sequence + "', '1333.33', '3', '3999.99'");
    // Looking for the new values under the same sequence number shows that the row was changed in
    // place.
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where SequenceNum = " + sequence +
                    " and Amortization = 1333.33 and Payments = 3 and AmountGranted = 3999.99"),
              1);
}

TEST_F(AdjustmentTest, OnlyADeductionNotUploadedIsRevokedAndItLeavesTheSearch)
{
    modals.On<frmPayrollDeductionCancel>([this](frmPayrollDeductionCancel& w) {
        support::Activate(&w);
        // A row of the empty layout holds no deduction.
        dialogs.Expect("No data found.").WithStyle(ui::vbOKOnly).WithTitle("Message");
        clickRow(*w.grdEntry, 1);
        // The click on a blank row picked nothing, so Revoke has no deduction to work on and stops
        // before asking for confirmation.
        dialogs.Expect("Please select a patient first before revoking!")
            .WithStyle(ui::vbExclamation)
            .WithTitle("Message");
        w.cmdDel->click();
        w.StartDate->SetValue(QDate(2026, 11, 30));
        w.cmdFind->click(); // every name
        ASSERT_EQ(w.grdEntry->Rows(), 3);
        EXPECT_EQ(w.grdEntry->TextMatrix(1, 4), "P9002");
        clickRow(*w.grdEntry, 1);
        // P9002 carries Uploaded = 1. The refusal comes at once, with no question whether to
        // revoke.
        dialogs.Expect("This transaction is aleady uploaded. Revoke is not allowed")
            .WithStyle(ui::vbCritical)
            .WithTitle("Warning!");
        w.cmdDel->click();
        clickRow(*w.grdEntry, 2);
        EXPECT_EQ(w.txtPatName->text(), "REYES, PEDRO M");
        dialogs.Expect("Are you sure you want to revoke the data?").Answer(ui::vbYes);
        dialogs.Expect("Data has been successfully revoked!").WithStyle(ui::vbInformation).WithTitle("Notification");
        w.cmdDel->click();
        // A revoke blanks the list and the details together, so the removed deduction cannot be
        // picked a second time from what is on screen.
        EXPECT_EQ(w.grdEntry->TextMatrix(1, 1), "");
        EXPECT_EQ(w.txtPatName->text(), "");
        EXPECT_EQ(w.txtGross->text(), "2000.00"); // the last search's sum stays
        EXPECT_TRUE(w.cmdDel->isEnabled());
        w.cmdFind->click();
        // Searching again over the same dates lists one deduction less, which leaves the header
        // and P9002.
        ASSERT_EQ(w.grdEntry->Rows(), 2);
        EXPECT_EQ(w.grdEntry->TextMatrix(1, 4), "P9002");
        w.Unload();
    });
    run("mnuSalaryDeductCancel");
    // The one left is the preparation of the earlier period: the revoke went by the sequence
    // number, not by the stay number that both rows share.
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = '9001'"), 1);
    // The server refuses an uploaded deduction by itself.
    EXPECT_THROW(connection_->Execute("Billing..sp_Tolv_RevokePayrollDeduct '" + sequenceOf("P9002") + "'"), db::Error);
    // The row is still there after the server's error, so the refusal removed nothing.
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = 'P9002'"), 1);
}

TEST_F(AdjustmentTest, AStayGivenByTheOpenerFillsTheHeaderOfThePlainLayoutAndTheAdjustment)
{
    // Declared outside the handlers and captured by reference, so that it outlives both windows
    // and collects one line from each.
    QStringList seen;
    // Joins the header's five boxes with bars, so that an empty one still shows as a gap. Both
    // window types have these boxes, so one lambda that takes the widgets serves for both.
    const auto header = [&seen](QLineEdit* idNum, QLineEdit* room, QLineEdit* hospNum, QLineEdit* account,
                                QLineEdit* lastName) {
        seen << QStringList{idNum->text(), room->text(), hospNum->text(), account->text(), lastName->text()}.join("|");
    };
    modals.On<frmPayrollDeductionVer1>([&](frmPayrollDeductionVer1& w) {
        header(w.txtIDNum, w.txtRoom, w.txtHospNum, w.txtAccount[0], w.txtPatientName[0]);
        w.Unload();
    });
    frmPayrollDeductionVer1& plain = frmPayrollDeductionVer1::Default();
    // The opener hands the stay over in these two fields before Show, because the header is filled
    // while the window opens and is read by the handler straight after.
    plain.HospNum = "00009001";
    plain.AdmissionNumber = "9001";
    plain.Show(ui::Modal);
    modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
        header(w.txtIDNum, w.txtRoom, w.txtHospNum, w.txtAccount[0], w.txtPatientName[0]);
        w.Unload();
    });
    frmPayrollDeductionCancel& adjustment = frmPayrollDeductionCancel::Default();
    adjustment.HospNum = "00009002";
    adjustment.AdmissionNumber = "P9002";
    adjustment.Show(ui::Modal);
    // The stay has no room, so its second place is blank; the visit shows OPD there. The patient's
    // name box holds the last name alone.
    EXPECT_EQ(seen, (QStringList{"9001||00009001|E0001|REYES", "P9002|OPD|00009002|E0002|BAUTISTA"}));
}

TEST_F(AdjustmentTest, RevokeRefusesAnyUploadedFlagButZero)
{
    // A server that hands the flag over as it stands in its own table: blank, or a value other than 0 and 1, which
    // no bit column of the embedded server keeps.
    const localserver::ProcedureFn search =
        localserver::Registry::FindProcedure("Billing", "sp_Tolv_SearchPayrollDeduct");
    // The replacement procedure below captures this text by reference, so each pass changes what
    // the next search returns without registering anything anew.
    QString flag;
    localserver::Registry::AddProcedure(
        "Billing", "sp_Tolv_SearchPayrollDeduct",
        [&flag](localserver::ProcedureContext& context, const localserver::Arguments&) {
            localserver::ProcedureResult result;
            // The condition on an amortization of 350 picks this period's row of stay 9001, as the
            // earlier one has 100. The list's Uploaded text says NO throughout while the flag
            // varies, so the refusal must come from the flag and not from the text shown.
            result.results.append(context.Query(
                "SELECT AccountNum AS Code, EmpNum AS [Employee ID], EmployeeName AS [Employee Name], IDNum AS [ID "
                "Num], PatientName AS [Patient Name], Amortization, Payments AS Payment, AmountGranted AS Amount, "
                "SequenceNum, 'NO' AS Uploaded, " +
                    flag + " AS UploadedFlag FROM Billing.tbPayrollDeduct WHERE IDNum = '9001' AND Amortization = 350",
                {}));
            return result;
        });
    // These are pieces of SQL, not values: they are joined into the select as they stand, so NULL
    // is a real null and '' an empty text.
    for (const char* written : {"NULL", "''", "' '", "'N'", "2"}) {
        SCOPED_TRACE(written);
        flag = QString::fromLatin1(written);
        modals.On<frmPayrollDeductionCancel>([this](frmPayrollDeductionCancel& w) {
            support::Activate(&w);
            w.cmdFind->click();
            ASSERT_EQ(w.grdEntry->TextMatrix(1, 4), "9001");
            clickRow(*w.grdEntry, 1);
            EXPECT_EQ(w.txtPatName->text(), "REYES, PEDRO M");
            // A flag that cannot be read as zero counts as uploaded, so in doubt the deduction is
            // kept.
            dialogs.Expect("This transaction is aleady uploaded. Revoke is not allowed")
                .WithStyle(ui::vbCritical)
                .WithTitle("Warning!");
            w.cmdDel->click();
            w.Unload();
        });
        run("mnuSalaryDeductCancel");
    }
    // Puts the kept procedure back for the tests that follow.
    localserver::Registry::AddProcedure("Billing", "sp_Tolv_SearchPayrollDeduct", search);
    EXPECT_EQ(sent().filter("sp_Tolv_RevokePayrollDeduct").size(), 0);
    // Both rows of the stay survive the five passes; a revoke in any one of them would have
    // lowered this count.
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = '9001'"), 2);
}

TEST_F(AdjustmentTest, SaveRefusesAListedDeductionOfZeroOrLessNamingItsEmployee)
{
    // The employee's number is joined straight onto the message with no space between, and the
    // expected texts keep it so.
    const struct {
        const char* granted;
        const char* message;
    } cases[] = {{"0", "You are not allowed to save zero quantity2020-0202."},
                 {"-50", "You are not allowed to enter a negative amount.2020-0202."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.granted);
        // Changes the grant alone. Amortization stays 300 and payments 2, whose product is 600, so
        // the refusal goes by the amount listed and not by that product.
        exec({QString("UPDATE Billing..tbPayrollDeduct SET AmountGranted = %1 WHERE IDNum = 'P9002'").arg(c.granted)});
        modals.On<frmPayrollDeductionCancel>([this, &c](frmPayrollDeductionCancel& w) {
            support::Activate(&w);
            w.StartDate->SetValue(QDate(2026, 11, 30));
            support::Type(w.txtSearch, "BAUTISTA");
            support::Press(w.txtSearch, Qt::Key_Return);
            ASSERT_EQ(w.grdEntry->TextMatrix(1, 4), "P9002");
            clickRow(*w.grdEntry, 1);
            support::Click(w.cmdEdit);
            // The question comes first and the amount is checked after the Yes, so both messages
            // are queued in this order.
            dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
            dialogs.Expect(c.message).WithStyle(ui::vbOKOnly);
            support::Click(w.cmdSave);
            EXPECT_TRUE(w.IsLoaded());
            // After the refusal the window stays open with the cursor on the row at fault.
            EXPECT_EQ(w.grdEntry->Row(), 1);
            EXPECT_EQ(w.grdEntry->Col(), 1);
            w.Unload();
        });
        run("mnuSalaryDeductCancel");
    }
    // The refusal comes before the update statement is sent, so the server has nothing to undo.
    EXPECT_EQ(sent().filter("sp_Tolv_UpdatePayrollDeduct").size(), 0);
}

// The search frame's captions stand each before its box, on its line; Find shows its picture; the frames
// stand in order down the window.
TEST_F(AdjustmentTest, EachSearchCaptionStandsBeforeItsBoxAndTheFramesStandInOrder)
{
    modals.On<frmPayrollDeductionCancel>([](frmPayrollDeductionCancel& w) {
        support::Activate(&w);
        // Gives a widget's rectangle in the window's coordinates. The widgets sit in different
        // frames, and their own positions, each relative to its parent, could not be compared.
        const auto place = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
        const std::pair<const char*, QWidget*> rows[] = {
            {"Date Start", w.StartDate}, {"Date End", w.EndDate}, {"Total Amount", w.txtGross}};
        for (const auto& [caption, box] : rows)
            EXPECT_EQ(support::CaptionBeforeBox(&w, caption, box), QString());
        // The two dates read on one line: the start's picker ends before the end's caption.
        const auto labels = w.findChildren<QLabel*>();
        const auto endCaption =
            std::find_if(labels.begin(), labels.end(), [](const QLabel* l) { return l->text() == "Date End"; });
        // Stops here if no such label exists, since the next line reads through the iterator.
        ASSERT_NE(endCaption, labels.end());
        EXPECT_LT(place(w.StartDate).right(), place(*endCaption).left());
        EXPECT_FALSE(w.cmdFind->icon().isNull());
        // The frames stand one under another: the search, the list, the details, the buttons.
        const QWidget* frames[] = {w.txtSearch->parentWidget(), w.grdEntry->parentWidget(),
                                   w.txtPatName->parentWidget(), w.cmdEdit};
        // Starts at 1 to compare each frame with the one before it. QRect's bottom is its last row
        // of pixels, so a frame may follow directly below without overlapping.
        for (int i = 1; i < int(std::size(frames)); ++i)
            EXPECT_GE(place(frames[i]).top(), place(frames[i - 1]).bottom()) << i;
        w.Unload();
    });
    run("mnuSalaryDeductCancel");
}

// Two clerks open one deduction before either saves; the second revokes it. The first one's adjustment then
// changes no row, and neither does its revoke: each is told so, never as done, and its Edit finds the
// deduction gone and enables no Save.
TEST_F(AdjustmentTest, AnAdjustmentOfADeductionRevokedOnAnotherWorkstationIsNotToldAsSaved)
{
    const QString sequence = sequenceOf("9001");
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmPayrollDeductionCancel second;
    // Finds and picks the deduction in either window. The ASSERT inside it returns from this
    // lambda only, so a failed pick does not end the test at once.
    auto pick = [](frmPayrollDeductionCancel& w) {
        support::Activate(&w);
        w.txtSearch->setText("REY");
        w.cmdFind->click();
        clickRow(*w.grdEntry, 1);
        ASSERT_EQ(w.txtPatName->text(), "REYES, PEDRO M");
    };
    modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& first) {
        pick(first);
        first.cmdEdit->click();
        // Gives the first window a change of its own to save, 5 payments instead of 4, before the
        // other one removes the row.
        first.txtPayments->setText("5");
        // The code passed in runs on the second workstation's connection, while the first window
        // stays open with the details it has already loaded.
        AsWorkstation(other, [&] {
            // Shown modeless so that the call returns at once and the same code can go on to drive
            // the window; it is nested inside the first window's modal handler.
            second.Show(ui::Modeless);
            pick(second);
            dialogs.Expect("Are you sure you want to revoke the data?").Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully revoked!");
            second.cmdDel->click();
            second.Unload();
        });
        dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
        dialogs
            .Expect("The salary deduction " + sequence +
                    " no longer exists: it was revoked on another workstation. Nothing was saved.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Message");
        first.cmdSave->click();
        EXPECT_TRUE(first.IsLoaded());
        // The row is gone, so trying again could not succeed: Save is shut, although the window
        // stays open.
        EXPECT_FALSE(first.cmdSave->isEnabled());
        // Revoked again from the details still shown, it removes nothing and says so.
        dialogs.Expect("Are you sure you want to revoke the data?").Answer(ui::vbYes);
        dialogs.Expect("The salary deduction " + sequence +
                       " no longer exists: it was revoked on another workstation. Nothing was saved.");
        first.cmdDel->click();
        // Edit looks the deduction up again and does not rely on the details still on screen, so
        // it finds nothing.
        dialogs.Expect("No data found.");
        first.cmdEdit->click();
        EXPECT_FALSE(first.cmdSave->isEnabled());
        first.Unload();
    });
    run("mnuSalaryDeductCancel");
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where SequenceNum = " + sequence), 0);
}

// Two clerks adjust one live deduction, both having loaded it before either saves: the second to save is refused,
// told what the first made of it, and the first clerk's adjustment stands.
TEST_F(AdjustmentTest, AnAdjustmentOverOneMadeMeanwhileOnAnotherWorkstationIsRefused)
{
    const QString sequence = sequenceOf("9001");
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmPayrollDeductionCancel second;
    // Loads the deduction and types a new number of payments by keys, but does not save, so that
    // the two windows can hold the same starting values.
    auto edit = [](frmPayrollDeductionCancel& w, const char* payments) {
        support::Activate(&w);
        support::Type(w.txtSearch, "REY");
        support::Press(w.txtSearch, Qt::Key_Return);
        clickRow(*w.grdEntry, 1);
        ASSERT_EQ(w.txtPatName->text(), "REYES, PEDRO M");
        support::Click(w.cmdEdit);
        w.txtPayments->clear();
        support::Type(w.txtPayments, payments);
    };
    modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& first) {
        edit(first, "5");
        AsWorkstation(other, [&] {
            second.Show(ui::Modeless);
            edit(second, "2");
            // The second window saves first: 2 payments of 350 make 700. The first window still
            // holds the 4 payments and 1400 it loaded.
            dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(second.cmdSave);
        });
        dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
        // The message sets what is stored now beside what was loaded then. The 5 payments typed in
        // the first window appear in neither half, as they were not saved.
        dialogs
            .Expect("The salary deduction " + sequence +
                    " was changed on another workstation since it was loaded: it is 2 payments of 350.00, 700.00 "
                    "granted now, 4 payments of 350.00, 1,400.00 granted then. Nothing was saved: please select it "
                    "again and adjust what is stored now.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Message");
        support::Click(first.cmdSave);
        EXPECT_TRUE(first.IsLoaded());
        first.Unload();
    });
    run("mnuSalaryDeductCancel");
    // The other clerk's 2 payments and 700 are what remains, not the 1750 that 5 payments would
    // have made.
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where SequenceNum = " + sequence +
                    " and Payments = 2 and AmountGranted = 700"),
              1);
}

// Every odd amount typed into Amortization: the box takes digits and the point only, and once left shows the
// amount stored (a blank box the 0.00 the server keeps for it); text that is no amount is refused there, the focus
// kept in the box and nothing saved.
TEST_F(AdjustmentTest, EveryTypedAmortizationIsStoredAsTheBoxShowsItOrRefused)
{
    const QString sequence = sequenceOf("9001");
    // What this box shows of each shared odd amount, its key filter having dropped signs, letters and commas.
    const QMap<QString, QString> shownHere = {{"-0.01", "0.01"},       {"0.005", "0.01"},  {"100.125", "100.13"},
                                              {"1,000.50", "1000.50"}, {"1e15", "115.00"}, {"-", "0.00"},
                                              {"abc", "0.00"}};
    // Pairs what is typed with what the box should show; an empty second text means that the box
    // must refuse it. QMap::value gives an empty text for a key it lacks, so a new shared odd
    // amount with no entry above is expected to be refused. For 1e15 the letter is dropped, which
    // leaves 115.
    QList<std::pair<QString, QString>> cases;
    for (const support::OddAmount& odd : support::OddAmounts())
        cases.append(std::pair<QString, QString>(odd.typed, shownHere.value(odd.typed)));
    // Digits and points pass the key filter, so this text gets into the box whole and is refused
    // only when the box is left.
    cases.append(std::pair<QString, QString>("1.2.3", ""));
    // Twenty digits exceed the largest Currency value, about 922 trillion, so this is refused for
    // its size and not for its form.
    cases.append(std::pair<QString, QString>("99999999999999999999", ""));
    for (const auto& c : cases) {
        const QString typed = c.first;
        const QString shown = c.second;
        SCOPED_TRACE(typed.toStdString());
        // Puts the row back before each case, since an accepted amount from the case before has
        // been saved over it.
        exec({"UPDATE Billing..tbPayrollDeduct SET Amortization = 350, Payments = 4, AmountGranted = 1400 WHERE "
              "SequenceNum = " +
              sequence});
        modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
            support::Activate(&w);
            support::Type(w.txtSearch, "REY");
            support::Press(w.txtSearch, Qt::Key_Return);
            clickRow(*w.grdEntry, 1);
            support::Click(w.cmdEdit);
            w.txtPayments->clear();
            support::Type(w.txtPayments, "2");
            w.txtAmortization->clear();
            support::Type(w.txtAmortization, typed);
            if (shown.isEmpty())
                dialogs.Expect("The amortization is not an amount.").WithStyle(ui::vbExclamation).WithTitle("Message");
            // Tab takes the focus away, and that is when the text is checked and reshaped; until
            // then the box holds the raw keys.
            support::Press(w.txtAmortization, Qt::Key_Tab);
            if (shown.isEmpty()) {
                EXPECT_EQ(w.focusWidget(), w.txtAmortization.data());
                dialogs.Expect("The amortization is not an amount.");
                support::Click(w.cmdSave); // leaving the box for the button is refused, the click swallowed
                EXPECT_EQ(w.focusWidget(), w.txtAmortization.data());
                // A refused text ends the pass here with nothing saved, so the stored amortization
                // is still the 350 set above.
                w.Unload();
                return;
            }
            EXPECT_EQ(w.txtAmortization->text(), shown);
            dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdSave);
        });
        run("mnuSalaryDeductCancel");
        // Read back as Currency and printed in the plain form, so that a stored 350 compares equal
        // to the box's 350.00.
        const lang::Currency stored = lang::CurrencyOrZero(
            scalar("select Amortization from Billing..tbPayrollDeduct where SequenceNum = " + sequence).toString());
        EXPECT_EQ(lang::PlainAmount(stored), shown.isEmpty() ? QString("350.00") : shown);
        // One is expected in later passes too, so this relies on sent() not carrying over the
        // updates of an earlier pass.
        EXPECT_EQ(sent().filter("sp_Tolv_UpdatePayrollDeduct").size(), shown.isEmpty() ? 0 : 1);
    }
}
