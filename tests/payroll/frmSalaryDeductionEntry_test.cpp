/*
 * Drives the salary deduction window and its twin by key presses and mouse clicks, then checks the
 * grid, the messages, the statements sent to the server and the rows left in the billing tables.
 * The first test calls the mode and statement functions directly; the later ones share a fixture
 * that adds revenue codes, a doctor and a room around stay 9001. A window test registers a script
 * for the modal form before opening it: the script works the window while it is up, and the checks
 * after it look at what was saved. Expected messages are likewise registered ahead of the key or
 * click that raises them. Tests that loop over cases clear what the round before left in the
 * tables.
 */
#include "PayrollFixture.h"

#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "payroll/frmSalaryDeductionEntry.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/DatePicker.h"
#include "support/OddAmounts.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace posting;

// Pins down how a form type turns into the two mode flags, and the exact text of the two save
// statements, without opening a window.
TEST(SalaryDeductionEntry, ModesAndTheLineStatement)
{
    // The cancellation title must match letter for letter, while the entry title matches in any
    // case: "salary deduction entry" still posts as typed, but "salary deduction cancellation"
    // sets neither flag. Each design knows its own pair of titles, so the second design gives
    // false for both on "Salary Deduction Entry".
    const struct {
        const payroll::PostingDesign& design;
        const char* formType;
        bool picks;
        bool asTyped;
    } modes[] = {{payroll::kSalaryDeductionEntry, "Salary Deduction Cancellation", true, false},
                 {payroll::kSalaryDeductionEntry, "Salary Deduction Entry", false, true},
                 {payroll::kSalaryDeductionEntry, "salary deduction entry", false, true},
                 {payroll::kSalaryDeductionEntry, "salary deduction cancellation", false, false},
                 {payroll::kSalaryDeductionEntry, "", false, false},
                 {payroll::kSalaryDedCancellation, "Transaction Correction Entry", true, false},
                 {payroll::kSalaryDedCancellation, "TRANSACTION CORRECTION ENTRY", false, false},
                 {payroll::kSalaryDedCancellation, "transaction entry", false, true},
                 {payroll::kSalaryDedCancellation, "Salary Deduction Entry", false, false}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.formType);
        const payroll::SalaryDeductionMode mode = payroll::SalaryDeductionModeOf(m.design, m.formType);
        EXPECT_EQ(mode.picksPostedLine, m.picks);
        EXPECT_EQ(mode.postsAsTyped, m.asTyped);
    }
    // SD is no exam department, so a deduction line does not go through the rules for exams.
    EXPECT_TRUE(payroll::IsSalaryExamDepartment("LB"));
    EXPECT_FALSE(payroll::IsSalaryExamDepartment("EL"));
    EXPECT_FALSE(payroll::IsSalaryExamDepartment("SD"));
    // The values are chosen for what could be lost on the way to the server: an apostrophe in the
    // reference, an empty item, an amount without its leading zero and a user number that starts
    // with zeros.
    LedgerLine line;
    line.patientType = "I";
    line.stay = "9001";
    line.hospNum = "00009001";
    line.refNum = "D'1";
    line.revenueId = "SD";
    line.itemId = "";
    line.quantity = "1";
    line.amount = "-.5";
    line.userId = "00123";
    line.roomId = "W101";
    line.drCr = "C";
    line.arCode = "AA18";
    // The apostrophe is doubled to stay inside its quotes, and -.5 goes out as it stands, not
    // rewritten as -0.50. The uneven spaces are part of the compared text, so a change of spacing
    // in the builder fails here.
    EXPECT_EQ(payroll::SaveSalaryDeductionStatement("12/09/2026", line),
              "BILLING..sp_TOLV_SaveSalaryDeduction  '12/09/2026', 'I', '9001' ,  '00009001', 'D''1', 'SD' ,  '', "
              "'1', '-.5',  '00123', 'W101',  'C', 'AA18'");
    // The same line without the date: this procedure takes no transaction date, and the other
    // arguments keep their order.
    EXPECT_EQ(payroll::SaveChargesLineStatement(line),
              "BILLING..sp_TOLV_SaveCharges  'I', '9001' ,  '00009001', 'D''1', 'SD' ,  '', '1', '-.5',  '00123', "
              "'W101',  'C', 'AA18'");
}

// Revenue codes SD (a credit) and SF (a doctor's line, group S), doctor 1001, room W101 of class B.
class SalaryEntryTest : public PayrollTest {
protected:
    void SetUp() override
    {
        // The base set-up has to go first: the two UPDATE statements below have an effect only on
        // rows that already exist.
        PayrollTest::SetUp();
        // ARCode and ARAdjustCode differ on purpose, so that a sent statement shows which one was
        // used: AR18 for a deduction entered, AA18 for one cancelled. The room gives the stay its
        // rate class, B.
        exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RecordStatus, WithItems, DrCr, LGRP, "
              "ARCode, ARAdjustCode) VALUES ('SD', 'SALARY DEDUCTION', 'A', 'N', 'C', '', 'AR18', 'AA18')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RecordStatus, WithItems, DrCr, LGRP, "
              "ARCode, ARAdjustCode) VALUES ('SF', 'SALARY DEDUCTION - PF', 'A', 'N', 'P', 'S', 'AR19', 'AA19')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1001', 'ALCANTARA', "
              "'RAMON')",
              "INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES ('W101', 'B', 1500)",
              "UPDATE Patient_Data..tbPatient SET RoomID = 'W101' WHERE IDNum = '9001'",
              "UPDATE Billing..tbBillDailyBill SET ItemID = '1001' WHERE RevenueID = 'MD'"});
    }
    // Opens the window through the command registry, as the program does, and returns after the
    // script has run. The script is registered first because the command shows the form at once.
    // The ASSERT leaves this helper only, not the test that called it.
    void open(const char* formType, std::function<void(frmSalaryDeductionEntry&)> script)
    {
        modals.On<frmSalaryDeductionEntry>(std::move(script));
        const openers::Command entry = openers::FindCommand("frmSalaryDeductionEntry");
        ASSERT_TRUE(entry);
        entry({.hospNum = "00009001", .admissionNumber = "9001", .formType = formType});
    }
    // Types into the cell editor and presses Enter. With no text it presses Enter alone, which
    // accepts what the editor already offers. The keys go in at the cursor, so a caller must clear
    // or select what the editor holds when it is to be replaced.
    static void type(SalaryDeductionPosting& w, const QString& text = QString())
    {
        if (!text.isEmpty())
            QTest::keyClicks(w.txtRevenueEntry, text);
        QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
    }
    static QString cell(SalaryDeductionPosting& w, int row, int col) { return w.grdRevenueEntry->TextMatrix(row, col); }
    // CellRect counts from the grid's corner, but the mouse event goes to the viewport, so the
    // viewport's offset is taken off before the centre of the cell is clicked.
    static void click(SalaryDeductionPosting& w, int row, int col)
    {
        const QRect cell = w.grdRevenueEntry->CellRect(row, col);
        QTest::mouseClick(w.grdRevenueEntry->viewport(), Qt::LeftButton, {},
                          cell.translated(-w.grdRevenueEntry->viewport()->pos()).center());
    }
    // Gives the current row and column as one pair, so that a single comparison shows both when it
    // fails. The tests fill the grid from row 1.
    static std::pair<int, int> at(SalaryDeductionPosting& w)
    {
        return {w.grdRevenueEntry->Row(), w.grdRevenueEntry->Col()};
    }
};

// Walks one plain credit and one doctor's line through the grid from code to amount, then saves
// both under an earlier date.
TEST_F(SalaryEntryTest, EntryRoutesTheCodesAndPostsDatedLinesAsTyped)
{
    open("Salary Deduction Entry", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        EXPECT_EQ(w.label2[0]->text(), "Salary Deduction Entry");
        EXPECT_EQ(w.txtPatientName[0]->text(), "REYES");
        EXPECT_EQ(w.txtOriginalRoom->text(), "W101");
        EXPECT_EQ(w.RateClass(), "B");
        EXPECT_EQ(w.dtpReportDate->Value(), QDate(2026, 12, 10));
        // The transaction date goes no later than the business day.
        support::Focus(w.dtpReportDate->Editor());
        // With the day section current, Up would step from 10 to 11 December; the value has to
        // stay on the 10th.
        w.dtpReportDate->Editor()->setCurrentSection(QDateTimeEdit::DaySection);
        support::Press(w.dtpReportDate->Editor(), Qt::Key_Up);
        EXPECT_EQ(w.dtpReportDate->Value(), QDate(2026, 12, 10));
        // Save stays disabled until a line is complete; it is checked again after the first
        // amount.
        EXPECT_FALSE(w.cmdOptions[0]->isEnabled());
        EXPECT_TRUE(w.txtRevenueEntry->isVisible());
        // Only the salary-deduction codes.
        dialogs.Expect("Sorry you are only allowed to use salary deduction revenue in this option")
            .WithStyle(ui::vbCritical);
        // LB is refused by its code alone, before the cursor moves on, so the row does not get a
        // description or an item.
        type(w, "lb");
        EXPECT_EQ(at(w), std::make_pair(1, int(colDeptCode)));
        type(w, "sd"); // the refused code stands selected in the cell again: what is typed replaces it
        EXPECT_EQ(cell(w, 1, colDescription), "SALARY DEDUCTION");
        EXPECT_EQ(at(w), std::make_pair(1, int(colDocNum))) << "no item for a plain credit";
        type(w, "SD-1");
        EXPECT_EQ(at(w), std::make_pair(1, int(colQuantity))) << "the price is passed over";
        EXPECT_EQ(w.txtRevenueEntry->text(), "1");
        // Enter takes the offered quantity of 1. The line has no price, so the amount starts at
        // 0.00 and must be typed.
        type(w);
        EXPECT_EQ(cell(w, 1, colAmount), "0.00");
        type(w, "500");
        EXPECT_EQ(cell(w, 1, colAmount), "500.00");
        // A credit lowers the running total, so 500.00 shows as -500.00 here although the cell
        // holds it without a sign.
        EXPECT_EQ(w.txtGross->text(), "-500.00");
        EXPECT_EQ(at(w), std::make_pair(2, int(colDeptCode)));
        EXPECT_TRUE(w.cmdOptions[0]->isEnabled());
        // A doctor's line: the doctor, the reference carried over.
        type(w, "sf");
        // SF belongs to the doctors' group, so the cursor stops at the item column, which the SD
        // line skipped, and waits for a doctor's code.
        EXPECT_EQ(at(w), std::make_pair(2, int(colItemCode)));
        // Closes the code list without a choice if the unknown doctor brings it up, so that 9999
        // ends in the message and not in another doctor.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
        dialogs.Expect("Invalid Code");
        type(w, "9999");
        // The refused 9999 must go first, or 1001 would be typed onto it.
        w.txtRevenueEntry->clear();
        type(w, "1001");
        EXPECT_EQ(cell(w, 2, colDescription), "DR. ALCANTARA, RAMON");
        // The reference of row 1 is offered again, so Enter alone accepts it for the doctor's
        // line.
        EXPECT_EQ(w.txtRevenueEntry->text(), "SD-1");
        type(w);
        type(w); // quantity 1
        type(w, "300");
        EXPECT_EQ(cell(w, 2, colAmount), "300.00");
        screenshot(w);
        // The date is changed after both lines are typed. Both statements below carry 12/09/2026,
        // which shows that the date is read at Save and not when a row is filled.
        w.dtpReportDate->SetValue(QDate(2026, 12, 9));
        dialogs.Expect("Data has been successfully saved!").WithStyle(ui::vbInformation).WithTitle("Notification");
        support::Click(w.cmdOptions[0]);
        // A save that posts the whole grid also closes the window.
        EXPECT_FALSE(w.IsLoaded());
    });
    // An entry posts the amounts as the cells show them, without a minus sign, and with the
    // ordinary codes AR18 and AR19. The doctor's number travels in the item argument, which is
    // empty for the plain credit.
    EXPECT_EQ(sent().filter("sp_TOLV_SaveSalaryDeduction"),
              (QStringList{"BILLING..sp_TOLV_SaveSalaryDeduction  '12/09/2026', 'I', '9001' ,  '00009001', 'SD-1', "
                           "'SD' ,  '', '1', '500.00',  '00123', 'W101',  'C', 'AR18'",
                           "BILLING..sp_TOLV_SaveSalaryDeduction  '12/09/2026', 'I', '9001' ,  '00009001', 'SD-1', "
                           "'SF' ,  '1001', '1', '300.00',  '00123', 'W101',  'P', 'AR19'"}));
    // The statements alone do not prove a posting, so the rows are counted too, by the chosen date
    // and the clerk's number.
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where IDNum = '9001' and RevenueID in ('SD', 'SF') "
                    "and TransDate = '12/09/2026' and UserID = '00123'"),
              2);
}

// Follows one picked line through its limits: too many units, then too large an amount by Enter
// and by mouse, and last a partial cancellation that is accepted.
TEST_F(SalaryEntryTest, ACancellationPicksAPostedLineWithinItsQuantityAndPostsItNegated)
{
    // Two units for 300.00 make a unit price of 150.00, the figure the price cell shows once the
    // line is picked.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
          "VALUES ('9001', 'SD-7', 'SD', 2, 300, 'C', '2026-12-01')"});
    open("Salary Deduction Cancellation", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            // The list must offer SD-7 and nothing else, because the Select that follows takes the
            // current entry without choosing one.
            ASSERT_EQ(list.lvwList->topLevelItemCount(), 1);
            list.cmdSelect_Click();
        });
        // Picking fills price, quantity and reference from the posted line and puts the cursor
        // straight on the amount.
        type(w, "SD");
        EXPECT_EQ(cell(w, 1, colPrice), "150.00");
        EXPECT_EQ(cell(w, 1, colQuantity), "2");
        EXPECT_EQ(cell(w, 1, colDocNum), "SD-7");
        EXPECT_EQ(at(w), std::make_pair(1, int(colAmount)));
        // Back on the quantity, which keeps the line's: more than was posted is refused.
        click(w, 1, colQuantity);
        EXPECT_EQ(w.txtRevenueEntry->text(), "2");
        // What is left is the whole line, since nothing of it has been cancelled yet; three units
        // are one too many.
        dialogs.Expect("Sorry you are not allowed to cancel more than you have posted!\nWhat is left of this line: "
                       "quantity 2, amount 300.00.");
        w.txtRevenueEntry->clear();
        type(w, "3");
        w.txtRevenueEntry->clear();
        type(w, "1");
        // A smaller quantity works the amount out again: 1 unit at 150.00.
        EXPECT_EQ(cell(w, 1, colAmount), "150.00");
        // More than the line, entered or left with the mouse, is refused naming what is left.
        const QString beyond = "Sorry you are not allowed to cancel more than is left of this line!\nWhat is left of "
                               "this line: quantity 2, amount 300.00.";
        // The limit named is that of the picked line, 300.00, even though the row now asks for one
        // unit.
        dialogs.Expect(beyond);
        w.txtRevenueEntry->clear();
        type(w, "400");
        EXPECT_TRUE(w.txtRevenueEntry->isVisible());
        EXPECT_EQ(at(w), std::make_pair(1, int(colAmount)));
        EXPECT_EQ(cell(w, 1, colAmount), "150.00") << "the refusal puts back what the row held";
        // Leaving the cell with the mouse is not expected to raise a message: the refusal is
        // registered after the click on row 2 and is looked for at Save.
        w.txtRevenueEntry->selectAll();
        QTest::keyClicks(w.txtRevenueEntry, "400");
        click(w, 2, colDeptCode);
        dialogs.Expect(beyond);
        support::Click(w.cmdOptions[0]);
        // Save puts the cursor back on the cell at fault, so the clerk can correct the amount in
        // place.
        EXPECT_EQ(at(w), std::make_pair(1, int(colAmount)));
        w.txtRevenueEntry->clear();
        type(w, "150");
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
    });
    // One statement, from the last attempt: the refused amounts sent nothing. The amount is
    // negated, the adjustment code AA18 replaces AR18, and the date is the business day because
    // the picker was not touched.
    EXPECT_EQ(sent().filter("sp_TOLV_SaveSalaryDeduction"),
              QStringList{"BILLING..sp_TOLV_SaveSalaryDeduction  '12/10/2026', 'I', '9001' ,  '00009001', 'SD-7', "
                          "'SD' ,  '', '1', '-150',  '00123', 'W101',  'C', 'AA18'"});
}

// Stay 9001 also holds a slip of 8,000.00 charged to the HMO H0001: E0001 owes 1,000.00 of the hospital bill and 400.00
// of the fees. A deduction is booked to the stay's account and takes no more than that account owes on its side of
// the bill, counting what the lines saved before it took, and only where that account is an employee's; a refused line
// posts nothing and stays in the grid.
TEST_F(SalaryEntryTest, ADeductionTakesNoMoreThanTheStaysAccountOwesOnItsSide)
{
    // The slip is charged to the HMO itself, so its 8,000.00 must not widen what E0001 may have
    // deducted.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, AccountNum) "
          "VALUES ('9001', 'CS-8', 'LB', 1, 8000, 'D', 'H0001')"});
    open("Salary Deduction Entry", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        type(w, "SD");
        type(w, "R1");
        type(w); // quantity
        // Takes 600.00 of the 1,000.00 owed on the hospital side and leaves 400.00 for the next
        // window.
        type(w, "600");
        type(w, "SF");
        type(w, "1001");
        type(w);
        type(w);
        // One hundredth above the 400.00 owed in fees, to test the limit at its edge. The 400.00
        // still open on the hospital side must not help either.
        type(w, "400.01");
        dialogs
            .Expect("A salary deduction of 400.01 (SF) is more than account E0001 owes of this stay's doctors' fees: "
                    "400.00. This line was not saved.")
            .WithStyle(ui::vbCritical);
        // Rows are saved one after another: SD goes through, SF is refused, and the rows below a
        // saved one move up.
        support::Click(w.cmdOptions[0]);
        EXPECT_EQ(cell(w, 1, colDeptCode), "SF") << "the line saved left the grid, the refused one stays";
        w.Unload();
    });
    open("Salary Deduction Entry", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        type(w, "SD");
        type(w, "R2");
        type(w);
        // 1,000.00 less the 600.00 saved by the first window leaves 400.00, so 400.01 fails and
        // exactly 400 passes below. The limit is worked out from saved lines, not from what one
        // window remembers.
        type(w, "400.01");
        dialogs
            .Expect("A salary deduction of 400.01 (SD) is more than account E0001 owes of this stay's hospital bill: "
                    "400.00. This line was not saved.")
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[0]);
        w.txtRevenueEntry->clear();
        click(w, 1, colAmount);
        // Selecting the old 400.01 lets the typed 400 replace it.
        w.txtRevenueEntry->selectAll();
        type(w, "400");
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
    });
    // A doctor's deduction takes no more than the employee's account owes that doctor: nothing of doctor 1002.
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1002', 'BAUTISTA', 'ANA')"});
    open("Salary Deduction Entry", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        type(w, "SF");
        type(w, "1002");
        type(w, "R4");
        type(w);
        // The doctor exists, so the code is accepted in the grid; the refusal comes at Save,
        // because this stay owes doctor 1002 nothing and even 50.00 is above 0.00.
        type(w, "50");
        dialogs
            .Expect("A salary deduction of 50.00 (SF) is more than account E0001 owes of this stay's fee of doctor "
                    "1002: 0.00. This line was not saved.")
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[0]);
        w.Unload();
    });
    // Given to the HMO, the stay takes no salary deduction: it would be booked to the HMO's account.
    exec({"UPDATE Patient_Data..tbPatient SET AccountNum = 'H0001' WHERE IDNum = '9001'"});
    open("Salary Deduction Entry", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        type(w, "SD");
        type(w, "R3");
        type(w);
        type(w, "100");
        dialogs
            .Expect("A salary deduction is booked to the stay's account, and account H0001 is no employee's. This "
                    "line was not saved.")
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[0]);
        w.Unload();
    });
    // Of the lines tried in the four windows just two were posted, R1 and R2.
    EXPECT_EQ(count("select count(*) from Billing..tbTolvLedger where IDNum = '9001' and RevenueID in ('SD', 'SF')"),
              2);
    // The ledger holds a deduction as a negative amount on the employee's account: -600 and -400
    // together use up the 1,000.00.
    EXPECT_EQ(
        count("select count(*) from Billing..tbTolvLedger where IDNum = '9001' and RevenueID = 'SD' and "
              "AccountNum = 'E0001' and ((RefNum = 'R1' and Amount = -600) or (RefNum = 'R2' and Amount = -400))"),
        2);
}

// Deduction SD-7 of 300.00 was E0001's when the stay was given C0002: its cancellation takes it back from E0001,
// which paid it, not from the stay's account of now.
TEST_F(SalaryEntryTest, ACancellationAfterTheStayMovedIsBookedToTheAccountThatHoldsTheDeduction)
{
    // The order matters: the deduction is inserted while the stay still belongs to E0001, and only
    // then does the stay move to C0002.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
          "VALUES ('9001', 'SD-7', 'SD', 1, 300, 'C', '2026-12-01')",
          "UPDATE Patient_Data..tbPatient SET AccountNum = 'C0002' WHERE IDNum = '9001'"});
    open("Salary Deduction Cancellation", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdSelect_Click(); });
        type(w, "SD");
        // The cursor is already on the amount after the pick, so Enter accepts the full 300.00.
        type(w); // the whole line
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
    });
    // The first count finds the deduction and its cancellation under any account; the second finds
    // the same two under E0001. If the cancellation went to C0002, the first would still give 2
    // but the second only 1. In the ledger the deduction is -300 and its cancellation 300.
    EXPECT_EQ(count("select count(*) from Billing..tbTolvLedger where IDNum = '9001' and RefNum = 'SD-7'"), 2);
    EXPECT_EQ(count("select count(*) from Billing..tbTolvLedger where IDNum = '9001' and RefNum = 'SD-7' and "
                    "AccountNum = 'E0001' and Amount in (300, -300)"),
              2);
}

// Two clerks pick deduction SD-7 (two payments of 150.00) to cancel, each in a window opened and filled before either
// saves. The second cancels one payment first; the first window's Save, which would cancel both, is refused naming
// what is left of the line now and when it was picked, and posts nothing. Cancelling what is left in two rows of one
// payment each lands both rows.
TEST_F(SalaryEntryTest, ALineCancelledOnAnotherWorkstationSinceItWasPickedIsNotCancelledAgain)
{
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
          "VALUES ('9001', 'SD-7', 'SD', 2, 300, 'C', '2026-12-01')"});
    // Adds the posted line and its cancellations, which carry the opposite sign, so the sum is
    // what may still be cancelled. Rounding to two decimals lets the result be compared exactly.
    const auto left = [this] {
        return scalar("select round(sum(Amount), 2) from Billing..tbBillDailyBill where RefNum = 'SD-7'").toDouble();
    };
    // Picks SD-7 into a row, one payment of it when asked.
    const auto pick = [this](SalaryDeductionPosting& w, int row, bool onePayment) {
        // The list answer is set up on every pick, before the code is typed, because typing the
        // code opens the list.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdSelect_Click(); });
        click(w, row, colDeptCode);
        type(w, "SD");
        if (onePayment) {
            // The pick leaves the cursor on the amount, so the quantity cell is clicked first and
            // its 2 is cleared; one unit then sets the amount to 150.00.
            click(w, row, colQuantity);
            w.txtRevenueEntry->clear();
            type(w, "1");
        } else {
            type(w); // the amount the row offers
        }
    };
    // A second connection stands for the other clerk's machine, so what it saves reaches the first
    // window only through the database.
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    open("Salary Deduction Cancellation", [&](frmSalaryDeductionEntry& first) {
        support::Activate(&first);
        pick(first, 1, false);
        ASSERT_EQ(cell(first, 1, colAmount), "300.00");
        // This runs inside the first window's script, which keeps that window open with its old
        // figures while the other clerk saves.
        AsWorkstation(other, [&] {
            // Built by hand and not through open(), and shown modeless so that Show returns and
            // the steps below can go on inside the script that is already running. The three
            // fields are the values open() would pass.
            frmSalaryDeductionEntry second;
            second.HospNum = "00009001";
            second.AdmissionNumber = "9001";
            second.FormType = "Salary Deduction Cancellation";
            second.Show(ui::Modeless);
            support::Activate(&second);
            pick(second, 1, true);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(second.cmdOptions[0]);
        });
        // 300.00 less the one payment of 150.00: the second clerk's save has landed before the
        // first one tries.
        EXPECT_EQ(left(), 150);
        dialogs
            .Expect("Line SD-7 (SD) was reversed on another workstation since it was picked: what is left of it is "
                    "quantity 1, amount 150.00 now, quantity 2, amount 300.00 then. This line was not saved: please "
                    "pick it again.")
            .WithStyle(ui::vbCritical);
        // Save must compare the line as it is now with the figures from the pick; relying on the
        // picked 300.00 would cancel 150.00 too much.
        support::Click(first.cmdOptions[0]);
        // The refused row keeps the window open, since its line has to be picked again.
        EXPECT_TRUE(first.IsLoaded());
        first.Unload();
    });
    EXPECT_EQ(left(), 150);

    // Amount > 0 meets the original line and spares the -150 of the cancellation. With 3 units for
    // 450.00 and one already cancelled, two units for 300.00 are left.
    exec({"UPDATE Billing..tbBillDailyBill SET Quantity = 3, Amount = 450 WHERE RefNum = 'SD-7' AND Amount > 0"});
    open("Salary Deduction Cancellation", [&](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        // Both rows pick the same line while 300.00 is left. Saving the first row brings that down
        // to 150.00, and this change made by the window itself must not be taken for another
        // workstation's reversal when the second row is checked.
        pick(w, 1, true);
        pick(w, 2, true);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
    });
    // 450 less three cancellations of 150.
    EXPECT_EQ(left(), 0);
}

// A quantity above the line's is stopped both on Enter and at Save, and the test ends without a
// statement sent.
TEST_F(SalaryEntryTest, ARefusedQuantityIsPutBackAndNeverPosted)
{
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
          "VALUES ('9001', 'SD-7', 'SD', 2, 300, 'C', '2026-12-01')"});
    const QString beyond = "Sorry you are not allowed to cancel more than you have posted!\nWhat is left of this "
                           "line: quantity 2, amount 300.00.";
    open("Salary Deduction Cancellation", [&](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdSelect_Click(); });
        type(w, "SD");
        // Without a complete amount Save would stay disabled and the later click on it would prove
        // nothing.
        type(w); // the whole line's amount, which enables Save
        click(w, 1, colQuantity);
        dialogs.Expect(beyond);
        w.txtRevenueEntry->clear();
        type(w, "3");
        // On Enter the cursor stays on the quantity and the cell goes back to the 2 it held, so
        // the refused 3 is not left in the row.
        EXPECT_EQ(at(w), std::make_pair(1, int(colQuantity)));
        EXPECT_EQ(cell(w, 1, colQuantity), "2");
        // Typed again and left with the mouse, the three units reach Save, which refuses them too.
        w.txtRevenueEntry->selectAll();
        QTest::keyClicks(w.txtRevenueEntry, "3");
        click(w, 2, colDeptCode);
        dialogs.Expect(beyond);
        support::Click(w.cmdOptions[0]);
        // Save checks the quantity as well as the amount, and goes back to the cell that broke the
        // limit.
        EXPECT_EQ(at(w), std::make_pair(1, int(colQuantity)));
        w.Unload();
    });
    // Counts for the whole test: neither attempt reached the server.
    EXPECT_TRUE(sent().filter("sp_TOLV_SaveSalaryDeduction").isEmpty());
}

// A cancellation clicked through keeps the picked line's reference and quantity, and cancelling every unit
// takes off exactly what was posted.
TEST_F(SalaryEntryTest, APickedLineClickedThroughIsCancelledWholeUnderItsReference)
{
    // The first case does not divide evenly: 100.00 over 3 units is 33.33 each, and 3 times 33.33
    // gives 99.99. The statement must still carry -100, so a whole cancellation has to use the
    // posted amount and not price times quantity.
    const struct {
        const char* name;
        int quantity;
        const char* amount;
        bool enterQuantity; // Enter pressed on the quantity the row keeps, or on the amount after passing it
        const char* sent;
    } cases[] = {{"three units of 100.00", 3, "100", true, "'R100', 'SD' ,  '', '3', '-100'"},
                 {"two units of 300.00", 2, "300", false, "'R100', 'SD' ,  '', '2', '-300'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the line and the cancellation of the round before, so the list offers one SD
        // line and the sum at the end covers this round alone.
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RevenueID = 'SD'",
              QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, "
                      "TransDate) VALUES ('9001', 'R100', 'SD', %1, %2, 'C', '2026-12-01')")
                  .arg(c.quantity)
                  .arg(c.amount)});
        // Emptied so that the count of one saved statement below does not include the last
        // round's.
        connection_->Log().Clear();
        open("Salary Deduction Cancellation", [this, &c](frmSalaryDeductionEntry& w) {
            support::Activate(&w);
            modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdSelect_Click(); });
            type(w, "SD");
            // The picked line's reference and item are not to be typed over.
            for (int col : {int(colDocNum), int(colItemCode)}) {
                click(w, 1, col);
                // Either outcome will do: the editor is hidden, or it stands on another column.
                // What must not happen is an editor open on the locked cell.
                EXPECT_FALSE(w.txtRevenueEntry->isVisible() && at(w).second == col) << col;
            }
            click(w, 1, colQuantity);
            EXPECT_EQ(w.txtRevenueEntry->text(), QString::number(c.quantity));
            // In the second case the quantity is left with the mouse, without Enter, and Enter
            // falls on the amount; merely passing the cell must change neither figure.
            if (!c.enterQuantity)
                click(w, 1, colAmount);
            type(w);
            // Moving to an empty row leaves the picked one, which must keep its reference. The
            // empty row itself adds no statement, as the count below shows.
            click(w, 2, colDeptCode);
            EXPECT_EQ(cell(w, 1, colDocNum), "R100");
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdOptions[0]);
        });
        const QStringList saved = sent().filter("sp_TOLV_SaveSalaryDeduction");
        ASSERT_EQ(saved.size(), 1);
        EXPECT_TRUE(saved[0].contains(c.sent)) << saved[0].toStdString();
        // The posted amount and its cancellation have to meet at zero; a remainder of 0.01 from a
        // rounded unit price would show here.
        EXPECT_EQ(
            scalar("select round(sum(Amount), 2) from Billing..tbBillDailyBill where RevenueID = 'SD'").toDouble(),
            0.0);
    }
}

// Covers a check made before posting, which stops the save, and an error from the server halfway
// through, which keeps the rows already posted.
TEST_F(SalaryEntryTest, RowsAreCheckedBeforePostingAndARefusedLineKeepsThoseBefore)
{
    // The real procedure is kept so that the replacement can pass calls on to it and the registry
    // can be given it back at the end.
    const localserver::ProcedureFn save =
        localserver::Registry::FindProcedure("Billing", "sp_TOLV_SaveSalaryDeduction");
    localserver::Registry::AddProcedure(
        "Billing", "sp_TOLV_SaveSalaryDeduction",
        [&](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            // Arguments count from 0: date, patient type, stay, hospital number, then the
            // reference at 4.
            if (args.value(4).toString() == "BAD")
                throw db::Error("The stay is closed for posting.");
            return save(context, args);
        });
    open("Salary Deduction Entry", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        type(w, "SD");
        type(w, "R1");
        type(w); // quantity
        // Zero on a line that is not a doctor's is refused at save.
        type(w); // amount 0.00
        dialogs.Expect("Enter the quantity for the exam .").WithStyle(ui::vbOKOnly);
        support::Click(w.cmdOptions[0]);
        EXPECT_EQ(at(w), std::make_pair(1, int(colDeptCode)));
        // The cells keep their contents after the refusal, so Enter on the code walks the same row
        // again up to the amount.
        type(w); // the code again
        type(w, "R1");
        type(w);
        type(w, "100");
        type(w, "SD");
        // The second row offers R1 again; it is cleared so that this row alone carries the
        // reference the replacement refuses.
        w.txtRevenueEntry->clear();
        type(w, "BAD");
        type(w);
        type(w, "200");
        // The server's own error text reaches the clerk unchanged.
        dialogs.Expect("The stay is closed for posting.").WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(cell(w, 1, colDocNum), "BAD") << "the posted line left the grid";
        // One row is still unsaved, so closing asks first; answering yes drops it.
        dialogs.Expect("Are you sure you want to exit w/o saving?").WithTitle("Vreification").Answer(ui::vbYes);
        support::Click(w.cmdOptions[1]);
    });
    // The replacement refers to locals of this test, so the real procedure has to be back before
    // they go out of scope.
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_SaveSalaryDeduction", save);
    // R1 stays posted although the next row failed: the rows are not undone together.
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where RevenueID = 'SD' and RefNum = 'R1' and "
                    "Amount = 100"),
              1);
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where RefNum = 'BAD'"), 0);
}

// An amount of -0.50 cut to whole units would be 0 and no longer look negative, so the sign must
// be tested on the full amount.
TEST_F(SalaryEntryTest, ANegativeAmountBelowOneIsRefused)
{
    open("Salary Deduction Entry", [this](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        type(w, "SD");
        type(w, "R1");
        type(w); // quantity
        type(w, "-0.50");
        // The cell accepts the negative amount; the refusal comes at Save.
        EXPECT_EQ(cell(w, 1, colAmount), "-0.50");
        dialogs.Expect("You are not allowed to enter a negative amount for the exam..").WithStyle(ui::vbOKOnly);
        support::Click(w.cmdOptions[0]);
        EXPECT_EQ(at(w), std::make_pair(1, int(colDeptCode)));
        dialogs.Expect("Are you sure you want to exit w/o saving?").Answer(ui::vbYes);
        support::Click(w.cmdOptions[1]);
    });
    EXPECT_EQ(sent().filter("sp_TOLV_SaveSalaryDeduction").size(), 0);
}

// Runs a shared table of unusual amounts through the amount cell. In that table an empty stored
// text means that nothing may be posted.
TEST_F(SalaryEntryTest, EveryTypedAmountIsPostedAsTheCellShowsItOrRefused)
{
    // The stay's account owes enough for every amount the cell takes.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Quantity, Amount, DrCr) VALUES ('9001', 'RB', 1, "
          "5000, 'D')"});
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        // Clears the deduction of the round before, which would otherwise use up part of what the
        // account owes and add to the sum read at the end.
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE IDNum = '9001' AND RevenueID = 'SD'"});
        const QString stored = odd.stored;
        open("Salary Deduction Entry", [&](frmSalaryDeductionEntry& w) {
            support::Activate(&w);
            type(w, "SD");
            type(w, "R1");
            type(w); // quantity
            type(w, odd.typed);
            const QString shown = cell(w, 1, colAmount);
            // Four outcomes: a positive amount is saved, a negative one is refused, a number with
            // no stored form is too large, and text that is no number leaves 0.00 and is refused
            // as a missing amount. The order matters, since the last two share an empty stored
            // text and only IsNumeric tells them apart.
            if (!stored.isEmpty() && !stored.startsWith('-')) {
                EXPECT_EQ(shown, stored);
                dialogs.Expect("Data has been successfully saved!");
            } else if (stored.startsWith('-')) {
                EXPECT_EQ(shown, stored);
                dialogs.Expect("You are not allowed to enter a negative amount for the exam..");
            } else if (lang::IsNumeric(QString(odd.typed))) {
                dialogs.Expect("The amount of row 1 is too large: an amount may not exceed 922,337,203,685,477.58.");
            } else {
                EXPECT_EQ(shown, "0.00") << "text that is no amount is not read for its leading digits";
                dialogs.Expect("Enter the quantity for the exam .");
            }
            support::Click(w.cmdOptions[0]);
            // A saved line has closed the window, so the cursor is checked only after a refusal,
            // when the window must also be closed by hand.
            if (w.IsLoaded()) {
                EXPECT_EQ(at(w), std::make_pair(1, int(colDeptCode)));
                w.Unload();
            }
        });
        // With no row the sum is null, which becomes an empty text and matches the refused cases.
        // For a saved amount the sign is dropped, so the test compares its size with the table. A
        // negative entry is expected to leave no row at all.
        const QVariant kept =
            scalar("select sum(Amount) from Billing..tbBillDailyBill where IDNum = '9001' and RevenueID = 'SD'");
        EXPECT_EQ(kept.isNull() ? QString() : lang::PlainAmount(lang::CCur(kept).Abs()),
                  stored.startsWith('-') ? QString() : stored);
    }
}

// Opens both windows from the buttons of each ledger layout, and checks that a stay without a
// receivable header gets a question instead.
TEST_F(SalaryEntryTest, BothLedgerLayoutsOpenEntryAndCancellationForAReceivable)
{
    // These are program-wide settings read by the ledger, so they must be in place before it
    // opens.
    ModTOLV::ClientCode = "QWT"; // the buttons are shown for this client
    ModTOLV::SelectedAdmissionNumber = "9001";
    ModTOLV::SelectedIsDischarged = true;
    exec({"INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA, UpdateBill, Reports, AdjustBill, "
          "RecomputeBill, PartitionAccount) VALUES ('00123', '3', 1, 1, 1, 1, 1, 1)"});
    ledger::RegisterCommands();
    QStringList opened;
    // Notes the stay and the title of each window that opens, then closes it at once so that the
    // ledger's click can return.
    modals.On<frmSalaryDeductionEntry>([&](frmSalaryDeductionEntry& w) {
        opened << w.txtIDNum->text() + " " + w.label2[0]->text();
        w.Unload();
    });
    for (const char* layout : {"frmPatientsLedger", "frmPatientsLedgerV1"}) {
        SCOPED_TRACE(layout);
        opened.clear();
        // The first round inserts a header, so it is removed again or the second layout would
        // never ask the question.
        exec({"DELETE FROM Billing..tbTolvMaster"});
        // The two layouts are separate classes, so the script is registered by class name and
        // reaches the buttons through their common base.
        modals.OnClass(layout, [&](ui::Form& form) {
            auto& ledger = static_cast<PatientsLedgerBase&>(form);
            // No receivable header yet: the manual-posting question, and no window.
            dialogs
                .Expect("Sorry you are not allowed to use this option to non-AR patients!\nTo post charges to this "
                        "patient you have to manually post it.\nDo you want to proceed with manual posting?")
                .Answer(ui::vbNo);
            support::Click(ledger.cmdOptions[17]);
            // The header is added while the ledger is open. The same button now opens the window,
            // so the ledger looks for the header at the click and not just when it loads.
            exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('9001', "
                  "'00009001', 'E0001', 'I')"});
            support::Click(ledger.cmdOptions[17]);
            support::Click(ledger.cmdOptions[16]);
            ledger.Unload();
        });
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = "00009001", .admissionNumber = "9001", .accountNum = "E0001", .layout = layout});
        // Two windows in the order clicked, button 17 and then 16; the first click, answered with
        // no, must not appear here.
        EXPECT_EQ(opened, (QStringList{"9001 Salary Deduction Entry", "9001 Salary Deduction Cancellation"}));
    }
}

// Without a form type the twin neither picks a posted line nor posts as typed: it accepts an
// ordinary charge such as RB and sends it negated.
TEST_F(SalaryEntryTest, TheUnopenedTwinTakesAnyCodeAndPostsOrdinaryLinesNegated)
{
    exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RecordStatus, WithItems, DrCr, LGRP, "
          "ARCode, ARAdjustCode) VALUES ('RB', 'ROOM AND BOARD', 'A', 'N', 'D', '', 'AR01', 'AA01')"});
    modals.On<frmSalaryDedCancellation>([this](frmSalaryDedCancellation& w) {
        support::Activate(&w);
        EXPECT_EQ(w.label2[0]->text(), "");
        type(w, "rb");
        EXPECT_EQ(cell(w, 1, colDescription), "ROOM AND BOARD");
        type(w, "R5");
        type(w); // quantity 1
        type(w, "150");
        // A date far from the business day would show up in the statement if the twin sent one.
        w.dtpReportDate->SetValue(QDate(2020, 1, 1)); // no date is sent
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
    });
    // The script above is already registered when the shared instance is shown. Its fields are set
    // first, since the modal Show does not return until the window closes.
    frmSalaryDedCancellation& twin = frmSalaryDedCancellation::Default();
    twin.HospNum = "00009001";
    twin.AdmissionNumber = "9001";
    twin.Show(ui::Modal);
    // The filter is short enough to match both save procedures, so this also shows that the
    // deduction procedure was not used. The code sent is the adjustment code AA01.
    EXPECT_EQ(sent().filter("sp_TOLV_Save"),
              QStringList{"BILLING..sp_TOLV_SaveCharges  'I', '9001' ,  '00009001', 'R5', 'RB' ,  '', '1', '-150',  "
                          "'00123', 'W101',  'D', 'AA01'"});
}

// The twin takes exam departments too: an exam already on another row is refused, its cell emptied and the
// editor back on it, so the next exam the clerk types goes into the same cell.
TEST_F(SalaryEntryTest, TheTwinRefusesAnExamAlreadyInTheGridAndTakesTheNextOneTypedInItsCell)
{
    // The two rates differ for each exam, so the price shows which was taken: the stay's room is
    // of class B, which gives 250.00 for CBC and not 100.00.
    exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RecordStatus, WithItems, DrCr, LGRP, "
          "ARCode, ARAdjustCode) VALUES ('LB', 'LABORATORY', 'A', 'N', 'D', '', 'AR02', 'AA02')",
          "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, RateA, RateB) VALUES ('LB', 'CBC', "
          "'COMPLETE BLOOD COUNT', 100, 250)",
          "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, RateA, RateB) VALUES ('LB', 'FBS', "
          "'FASTING BLOOD SUGAR', 90, 120)"});
    modals.On<frmSalaryDedCancellation>([this](frmSalaryDedCancellation& w) {
        support::Activate(&w);
        type(w, "LB");
        // An exam department goes to the item column to ask for the exam, although WithItems is N
        // here as it is for SD.
        EXPECT_EQ(at(w), std::make_pair(1, int(colItemCode)));
        type(w, "CBC");
        EXPECT_EQ(cell(w, 1, colPrice), "250.00");
        type(w, "R1");
        type(w); // quantity 1
        // 1 unit at 250.00 is already a complete amount, so Enter accepts it and opens row 2.
        type(w); // the amount the price makes
        EXPECT_EQ(at(w), std::make_pair(2, int(colDeptCode)));
        type(w, "LB");
        dialogs.Expect("Exam already selected.").WithStyle(ui::vbExclamation).WithTitle("Assessment");
        type(w, "CBC");
        EXPECT_EQ(at(w), std::make_pair(2, int(colItemCode)));
        EXPECT_EQ(cell(w, 2, colItemCode), "");
        // The editor has to be visible, focused and empty: the test goes on typing wherever the
        // focus is, as a clerk would.
        ASSERT_TRUE(w.txtRevenueEntry->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.txtRevenueEntry.data());
        EXPECT_EQ(w.txtRevenueEntry->text(), "");
        // The keys go to the focused widget and not to the editor by name, so a refusal that lost
        // the focus would fail here.
        QTest::keyClicks(QApplication::focusWidget(), "FBS");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(cell(w, 2, colItemCode), "FBS");
        // RateB of FBS, so the cell that was refused once takes a new exam and its price as usual.
        EXPECT_EQ(cell(w, 2, colPrice), "120.00");
        w.Unload();
    });
    frmSalaryDedCancellation& twin = frmSalaryDedCancellation::Default();
    twin.HospNum = "00009001";
    twin.AdmissionNumber = "9001";
    twin.Show(ui::Modal);
}

// The stay's boxes read each after its caption, on its line; the running total is an amount, set right.
TEST_F(SalaryEntryTest, EachCaptionStandsBeforeItsBoxAndTheTotalIsSetRight)
{
    open("Salary Deduction Entry", [](frmSalaryDeductionEntry& w) {
        support::Activate(&w);
        const std::pair<const char*, QLineEdit*> rows[] = {{"Adm. #", w.txtIDNum},
                                                           {"Hosp. #", w.txtHospNum},
                                                           {"Account #", w.txtAccount[0]},
                                                           {"Room #", w.txtRoom},
                                                           {"Orig. Rm.", w.txtOriginalRoom}};
        // CaptionBeforeBox answers with an empty text when caption and box stand as they should;
        // any other text is shown in the failure.
        for (const auto& [caption, box] : rows)
            EXPECT_EQ(support::CaptionBeforeBox(&w, caption, box), QString());
        EXPECT_TRUE(w.txtGross->alignment() & Qt::AlignRight);
        w.Unload();
    });
}
