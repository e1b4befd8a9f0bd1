/*
 * Drives the window in which clerks prepare salary deductions, in its split layout and its plain
 * one, and checks the statements it is built on. Opening it from the menu runs the handler
 * registered with modals.On; a row is then filled from left to right, employee, stay, amount and
 * payments, with nested handlers choosing from the search lists. Save asks for confirmation, looks
 * for a duplicate, sends the row and takes it out of the grid, so the tests look at the grid, at
 * sent() and at the table. Messages are queued before the step that raises them. The last tests
 * let two connections prepare the same deduction.
 */
#include "PayrollFixture.h"

#include "core/Session.h"
#include "payroll/PayrollStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/Registry.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "support/db/Workstations.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using Col = PayrollPreparation::Column;

// Collects the row's cells from column 1 on, leaving out column 0. The length follows the layout:
// ten texts in the split one, eight in the plain one, which has no PF and HB totals.
QStringList rowTexts(PayrollPreparation& w, int row)
{
    QStringList texts;
    for (int c = 1; c < w.grdEntry->Cols(); ++c)
        texts << w.grdEntry->TextMatrix(row, c);
    return texts;
}

// Queues the question that Save asks and the Yes to it. The default button is the second, No, so
// the answer has to be given. Callers queue the message that should follow before they click Save.
void expectSaveQuestions(support::ScriptedDialogs& dialogs)
{
    dialogs.Expect("Are you sure you want to save the data?")
        .WithStyle(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
        .WithTitle("Verification")
        .Answer(ui::vbYes);
}

} // namespace

TEST(PayrollStatements, KeepTheServersTextAndQuoteEveryValue)
{
    // AND binds tighter than OR, so the condition has two halves: a preparation that starts on the
    // same date, or one whose period holds the date and whose payments have already been taken as
    // often as agreed. The last argument, true, adds the Status test, and it does so in the first
    // half alone.
    EXPECT_EQ(payroll::DuplicatePreparationStatement("12/15/2026", "9001", "2019-0101", true),
              "select 1 from Billing..tbPayrollDeduct where '12/15/2026' = DateStart and IDNum = '9001' and EmpNum = "
              "'2019-0101' and Status = '1' OR '12/15/2026' Between DateStart and DateEnd and IDNum = '9001' and "
              "EmpNum = '2019-0101' AND (Select count(1) from Payroll..tbhsalarydeduction where IDnum= '9001' and "
              "empnum='2019-0101' and Payrolldate Between DateStart and DateEnd) >= Payments");
    // Without that argument the Status test is gone, so a preparation of any status on the same
    // start counts. The apostrophe is doubled at each of the places where the number is used.
    EXPECT_EQ(payroll::DuplicatePreparationStatement("12/15/2026", "O'X", "1", false),
              "select 1 from Billing..tbPayrollDeduct where '12/15/2026' = DateStart and IDNum = 'O''X' and EmpNum = "
              "'1' OR '12/15/2026' Between DateStart and DateEnd and IDNum = 'O''X' and EmpNum = '1' and (Select "
              "count(1) from Payroll..tbhsalarydeduction where IDnum= 'O''X' and empnum='1' and Payrolldate Between "
              "DateStart and DateEnd) >= Payments");
    EXPECT_EQ(payroll::SavePayrollDeductStatement({"9001", "D'Y", "604"}),
              "BILLING..sp_Tolv_SavePayrollDeduct '9001', 'D''Y', '604'");
    // The account is an optional third value; without it the statement ends after the patient type
    // and is not padded with an empty text.
    EXPECT_EQ(payroll::SearchPatientQuery("RE", "1", "E0001"), "billing..sp_Tolv_SearchPatient 'RE', '1', 'E0001'");
    EXPECT_EQ(payroll::SearchPatientQuery("RE", "2"), "billing..sp_Tolv_SearchPatient 'RE', '2'");
    // After the 15th the server answers with a date: the first of the next month less one day,
    // here 02/29/2024. Up to the 15th it answers with the bare day number instead, so the two
    // kinds of answer have to be read differently.
    EXPECT_EQ(payroll::PayrollDateStatement("02/28/2024"),
              "If day('02/28/2024') > 15 begin select DATEADD(mm,datediff(month,0,'02/28/2024') +1,0)-1 PayrollDate "
              "end else begin SELECT day('02/28/2024') PayrollDate end");
}

TEST_F(PayrollTest, PayrollDatesAreTheFifteenthAndTheMonthsLastDay)
{
    // The years are chosen for February's length: 2024 is a leap year, so the 28th is not its last
    // day, while 2023 and 2100 are not, 2100 being divisible by 100 but not by 400. The days next
    // to the 15th, 14 and 16, must fail.
    const struct {
        const char* date;
        bool payday;
    } days[] = {{"02/28/2023", true}, {"02/28/2024", false}, {"02/29/2024", true},  {"04/30/2026", true},
                {"04/15/2026", true}, {"04/16/2026", false}, {"04/14/2026", false}, {"12/31/2026", true},
                {"01/31/2026", true}, {"02/15/2100", true},  {"02/28/2100", true}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.date);
        db::Recordset rs = connection_->Execute(payroll::PayrollDateStatement(d.date));
        ASSERT_FALSE(rs.Eof());
        // The server's answer is weighed against the date asked about: 02/28/2024 is answered with
        // the 29th and fails, 02/29/2024 is answered with itself and passes.
        EXPECT_EQ(payroll::IsPayrollDateAnswer(rs["PayrollDate"], d.date), d.payday);
    }
    // An answer without a date names no payroll date.
    db::Recordset none = connection_->Execute("select NULL PayrollDate");
    ASSERT_FALSE(none.Eof());
    EXPECT_FALSE(payroll::IsPayrollDateAnswer(none["PayrollDate"], "12/15/2026"));
}

TEST_F(PayrollTest, OpeningTakesThePayrollDateOfTheServersDay)
{
    // Up to the 15th the window takes the 15th, the day itself included; from the 16th on it takes
    // the month's last day. The box then reads 30th whether that day is the 28th, 29th or 31st.
    const struct {
        QDate serverDay;
        QDate payday;
        const char* box;
    } cases[] = {{{2026, 12, 10}, {2026, 12, 15}, "15th"},
                 {{2026, 12, 15}, {2026, 12, 15}, "15th"},
                 {{2024, 2, 16}, {2024, 2, 29}, "30th"},
                 {{2023, 2, 16}, {2023, 2, 28}, "30th"},
                 {{2026, 12, 31}, {2026, 12, 31}, "30th"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverDay.toString().toStdString());
        // Half an hour before midnight the date must still count as that day: 12/15 at 23:30 gives
        // 12/15 and not the end of the month.
        server_->SetClock(QDateTime(c.serverDay, QTime(23, 30)));
        modals.On<frmPayrollDeduction>([&](frmPayrollDeduction& w) {
            EXPECT_EQ(w.StartDate->Value(), c.payday);
            EXPECT_EQ(w.EndDate->Value(), c.payday);
            EXPECT_EQ(w.cboPayrollDate->currentText(), c.box);
            EXPECT_EQ(w.txtGross->text(), "0.00");
            // One header row and the twenty rows for entries.
            EXPECT_EQ(w.grdEntry->Rows(), 21);
            EXPECT_EQ(w.grdEntry->TextMatrix(0, Col::colHBTotal), "HB TOTAL");
            EXPECT_FALSE(w.optPatientType[0]->isChecked() || w.optPatientType[1]->isChecked());
            w.Unload();
        });
        run("mnuSalaryDeduction");
    }
}

TEST_F(PayrollTest, DateEndMustBeAPayrollDateNotBeforeTheDefault)
{
    // On January 10 the window opens with 01/15/2024 in both date boxes, the default that the last
    // check below compares with.
    server_->SetClock(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        // The date is checked when the box loses the focus, so setting the value is not enough:
        // the focus goes in, the date is set, and the focus moves on to another control.
        const auto leaveDateEnd = [&](const QDate& date) {
            support::Focus(w.EndDate->Editor());
            w.EndDate->SetValue(date);
            support::Focus(w.optPatientType[0]);
        };
        dialogs
            .Expect("You can only input every 15th of the Month or every end of the Month. Please verify your "
                    "Date Entry before proceeding!")
            .WithStyle(ui::vbInformation)
            .WithTitle("Important!");
        leaveDateEnd(QDate(2024, 2, 28));
        EXPECT_EQ(w.EndDate->Value(), QDate(2024, 2, 28)); // the date stays as chosen
        // The true end of February 2024 passes, with no message queued for it.
        leaveDateEnd(QDate(2024, 2, 29));
        dialogs.Expect("Invalid Date. Please verify your Date Entry before proceeding!")
            .WithStyle(ui::vbInformation)
            .WithTitle("Important!");
        // The 14th is no payroll date either, yet the message is the one for a date before the
        // default, so that check comes first. Unlike the other refusal, it also puts the default
        // back.
        leaveDateEnd(QDate(2024, 1, 14));
        EXPECT_EQ(w.EndDate->Value(), QDate(2024, 1, 15));
        w.Unload();
    });
    run("mnuSalaryDeduction");
}

TEST_F(PayrollTest, KeysFillARowAndSaveWritesItWithTheFifteenValues)
{
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        support::Activate(&w);
        // No patient type yet: the employee list does not open.
        clickCell(w, 1, Col::colCode);
        dialogs.Expect("Please select patient type!").WithStyle(ui::vbInformation).WithTitle("Message");
        enter(w, "rey");
        w.optPatientType[0]->click();
        clickCell(w, 1, Col::colCode);
        // Registered while the outer window's handler is running, before the key that opens the
        // list; the inner handler runs when that list is shown.
        modals.On<frmSearchCompany>([this](frmSearchCompany& f) {
            EXPECT_EQ(f.Caption(), "Employees");
            EXPECT_EQ(sent().last(), "billing..sp_Tolv_SearchEmployee 'REY'");
            ASSERT_EQ(f.lvwDispWindow->topLevelItemCount(), 1);
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
        enter(w, "rey");
        // Choosing the employee fills Code, Employee ID and Employee Name in one go, so the cursor
        // skips to ID Num.
        EXPECT_EQ(w.grdEntry->Col(), Col::colIDNum);
        modals.On<frmSearchPatient>([this](frmSearchPatient& f) {
            // The search carries the typed name in capitals, '1' for an in-patient, and the
            // account of the employee chosen in the same row.
            EXPECT_EQ(f.Query, "billing..sp_Tolv_SearchPatient 'REYES', '1', 'E0001'");
            ASSERT_EQ(f.lvwDispWindow->topLevelItemCount(), 1);
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
        enter(w, "reyes");
        // The grant offered is the sum of the two sides of the bill, 400 + 1000 = 1400. Payment
        // and Amortization stay blank until the clerk reaches them.
        EXPECT_EQ(rowTexts(w, 1), (QStringList{"E0001", "2019-0101", "REYES, ANA", "9001", "REYES, PEDRO M", "1400", "",
                                               "", "400", "1000"}));
        EXPECT_EQ(w.grdEntry->Col(), Col::colAmountGranted);
        enter(w); // Amount Granted: formatted and locked again
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmountGranted), "1400.00");
        EXPECT_EQ(w.txtEntry->text(), "1"); // entering Payment sets it to 1
        // The 3 replaces the 1 that was set. 1400 / 3 = 466.666..., rounded to 466.67.
        enter(w, "3");
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmortization), "466.67");
        EXPECT_EQ(w.txtGross->text(), "1400.00");
        enter(w); // PF TOTAL
        enter(w); // HB TOTAL: 1000 + 400 is the amount granted
        // Leaving the row's last column with a split that adds up moves on to Code in the next
        // row.
        EXPECT_EQ(w.grdEntry->Row(), 2);
        EXPECT_EQ(w.grdEntry->Col(), Col::colCode);
        EXPECT_TRUE(w.DistributionOK);
        screenshot(w);

        expectSaveQuestions(dialogs);
        dialogs.Expect("Data has been successfully saved!").WithStyle(ui::vbInformation).WithTitle("Notification");
        support::Click(w.cmdOptions[0]);
        // Fifteen values: stay, employee, deduction code, the two dates, grant, payments,
        // amortization, the payroll period, user, names and account, and the server's day. This
        // client sends no fee totals after them.
        EXPECT_TRUE(sent().contains("BILLING..sp_Tolv_SavePayrollDeduct '9001', '2019-0101', '604', '12/15/2026', "
                                    "'12/15/2026', '1400.00', '3', '466.67', '12/15/2026', '12/15/2026', '00123', "
                                    "'REYES, ANA', 'E0001', 'REYES, PEDRO M', '12/10/2026'"));
        // A saved row leaves the grid, so saving again cannot send it twice.
        EXPECT_EQ(rowTexts(w, 1).join("").trimmed(), "");
        EXPECT_EQ(w.txtGross->text(), "1400.00"); // the total box keeps its value
        w.Unload();
    });
    run("mnuSalaryDeduction");
    // Reads every stored value back, each in its own column. HBAmount stays null, since no fee
    // totals were sent.
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = '9001' and EmpNum = '2019-0101' and "
                    "AmountGranted = 1400 and Payments = 3 and Amortization = 466.67 and Status = '1' and "
                    "Uploaded = 0 and DateStart = '12/15/2026' and HBAmount is null and DeductionCode = '604' and "
                    "DateEnd = '12/15/2026' and PayrollStart = '12/15/2026' and PayrollEnd = '12/15/2026' and "
                    "UserID = '00123' and EmployeeName = 'REYES, ANA' and AccountNum = 'E0001' and "
                    "PatientName = 'REYES, PEDRO M' and TransDate = '12/10/2026'"),
              1);
}

TEST_F(PayrollTest, ClientTRUOSendsTheFeeTotalsAndAnUnevenSplitIsRefused)
{
    // The client code is a static setting, so it is set before the window opens. It decides
    // whether the statement ends with the two fee totals.
    ModTOLV::ClientCode = "TRUO";
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        support::Activate(&w);
        w.optPatientType[0]->click();
        fillRow(w, 1, "rey", "9001", "2");
        enter(w); // PF TOTAL 400
        // Typed over the 1000 that was offered: 999.99 + 400 = 1399.99, one centavo short of the
        // 1400 granted.
        QTest::keyClicks(w.txtEntry, "999.99");
        dialogs.Expect("Amount Granted not distributed equally.").WithStyle(ui::vbInformation).WithTitle("");
        enter(w);
        EXPECT_FALSE(w.DistributionOK);
        // The move ran from row 1, Code: the cursor waits at ID Num with no editor open.
        EXPECT_EQ(w.grdEntry->Row(), 1);
        EXPECT_EQ(w.grdEntry->Col(), Col::colIDNum);
        EXPECT_FALSE(w.txtEntry->isVisible());
        // A click still lands on the cell, with the reminder.
        dialogs.Expect("Amount Granted not distributed equally.");
        clickCell(w, 1, Col::colHBTotal);
        // The amount that was refused is still in the cell, so the clerk can correct it there.
        EXPECT_EQ(w.txtEntry->text(), "999.99");
        // Set right, the split passes and the row saves with its fee totals.
        enter(w, "1000");
        EXPECT_TRUE(w.DistributionOK);
        expectSaveQuestions(dialogs);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        // The two added values stand in the order HB, then PF: 1000 and 400. The grid shows them
        // the other way round.
        EXPECT_TRUE(sent().contains("BILLING..sp_Tolv_SavePayrollDeduct '9001', '2019-0101', '604', '12/15/2026', "
                                    "'12/15/2026', '1400.00', '2', '700.00', '12/15/2026', '12/15/2026', '00123', "
                                    "'REYES, ANA', 'E0001', 'REYES, PEDRO M', '12/10/2026', '1000', '400'"));
        w.Unload();
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where HBAmount = 1000 and PFAmount = 400"), 1);
}

TEST_F(PayrollTest, ADuplicatePreparationRefusesTheWholeSave)
{
    // Two things decide. A live preparation starting on 12/15 refuses at once; otherwise one whose
    // period holds 12/15 refuses when the deductions taken reach its payments, so 2 of 2 and 2 of
    // 1 refuse and 1 of 2 does not. The period ending on 11/30 does not hold the day, so what was
    // taken does not matter.
    const struct {
        const char* name;
        const char* existing; // DateStart, DateEnd, Payments, Status
        int taken;            // deductions the payroll took in that period
        bool refused;
    } cases[] = {
        {"a live one starting the same day", "'2026-12-15', '2026-12-31', 2, '1'", 0, true},
        {"one not live starting the same day", "'2026-12-15', '2026-12-31', 2, '0'", 0, false},
        {"one holding the day with all its payments taken", "'2026-11-30', '2026-12-31', 2, '1'", 2, true},
        {"one holding the day with more than its payments taken", "'2026-11-30', '2026-12-31', 1, '1'", 2, true},
        {"one holding the day with a payment still due", "'2026-11-30', '2026-12-31', 2, '1'", 1, false},
        {"one of another period", "'2026-10-15', '2026-11-30', 1, '1'", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied for each case, because a case that is allowed leaves a second
        // preparation behind.
        exec({"DELETE FROM Billing..tbPayrollDeduct", "DELETE FROM Payroll..tbhsalarydeduction",
              QString("INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, Payments, Status) "
                      "VALUES ('9001', '2019-0101', %1)")
                  .arg(c.existing)});
        // Writes one deduction a day from December 1 on. These days lie inside the period from
        // 11/30 to 12/31 and outside the one that ends on 11/30.
        for (int i = 0; i < c.taken; ++i)
            exec({QString("INSERT INTO Payroll..tbhsalarydeduction (IDnum, empnum, Payrolldate) VALUES ('9001', "
                          "'2019-0101', '2026-12-%1')")
                      .arg(1 + i)});
        modals.On<frmPayrollDeduction>([&](frmPayrollDeduction& w) {
            support::Activate(&w);
            w.optPatientType[0]->click();
            fillRow(w, 1, "rey", "9001", "2");
            // The duplicate is looked for after the clerk has confirmed, so the question comes in
            // both outcomes.
            expectSaveQuestions(dialogs);
            if (c.refused)
                dialogs
                    .Expect("There is already a preparation made for '9001' 'REYES, PEDRO M' between '12/15/2026' and "
                            "'12/15/2026'")
                    .WithStyle(ui::vbInformation)
                    .WithTitle("Information!");
            else
                dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdOptions[0]);
            w.Unload();
        });
        run("mnuSalaryDeduction");
        // A refused save leaves the one row put in above; an accepted one adds the window's own.
        EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct"), c.refused ? 1 : 2);
    }
}

TEST_F(PayrollTest, ARefusedRowKeepsTheRowsSavedBeforeItAndLeavesOnlyItselfInTheGrid)
{
    // The server refuses the visit P9002 once.
    const localserver::ProcedureFn save = localserver::Registry::FindProcedure("Billing", "sp_Tolv_SavePayrollDeduct");
    bool refuse = true;
    // Wraps the real procedure: it throws for P9002 while refuse is set and passes other calls on.
    // As refuse is captured by reference, clearing it further down lets the same wrapper accept
    // the visit.
    localserver::Registry::AddProcedure(
        "Billing", "sp_Tolv_SavePayrollDeduct",
        [&](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            if (refuse && args.value(0).toString() == "P9002")
                throw db::Error("The payroll period is closed.");
            return save(context, args);
        });
    modals.On<frmPayrollDeduction>([&](frmPayrollDeduction& w) {
        support::Activate(&w);
        w.optPatientType[0]->click();
        fillRow(w, 1, "rey", "9001", "2");
        // The patient type applies to the search being made and not to the whole grid, so it can
        // change between rows: a stay in the first, a visit in the second.
        w.optPatientType[1]->click();
        fillRow(w, 2, "bau", "bau", "1");
        EXPECT_EQ(w.grdEntry->TextMatrix(2, Col::colIDNum), "P9002");
        EXPECT_EQ(w.txtGross->text(), "2000.00");
        expectSaveQuestions(dialogs);
        dialogs.Expect("The payroll period is closed.").WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[0]); // no success message
        // The first row was saved and left the grid, and the refused visit moved up into its
        // place. The grid still has its twenty entry rows.
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colIDNum), "P9002");
        EXPECT_EQ(w.grdEntry->TextMatrix(2, Col::colIDNum), "");
        EXPECT_EQ(w.grdEntry->Rows(), 21);
        // After a save cut short the total is worked out again from the row that is left. After a
        // full save the box keeps the old sum.
        EXPECT_EQ(w.txtGross->text(), "600.00");
        // Saved again, the visit goes in alone: the stay saved before is neither repeated nor a duplicate.
        refuse = false;
        expectSaveQuestions(dialogs);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        w.Unload();
    });
    run("mnuSalaryDeduction");
    // Puts the real procedure back, because the registry is shared beyond this test.
    localserver::Registry::AddProcedure("Billing", "sp_Tolv_SavePayrollDeduct", save);
    // One row for the stay shows that the second save did not send it again.
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = '9001'"), 1);
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = 'P9002' and AmountGranted = 600"), 1);
}

TEST_F(PayrollTest, PaymentRowChecksAndTheTwentyRowLimit)
{
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        support::Activate(&w);
        w.optPatientType[0]->click();
        clickCell(w, 1, Col::colCode);
        pickFirstEmployee();
        enter(w, "rey");
        pickFirstStay();
        enter(w, "9001");
        // Takes the amount as offered and moves on to Payment, where the loop below tries its
        // refusals.
        enter(w);
        // Entering Payment resets it to 1; a blank, zero or a text that is no whole number is refused there.
        for (const auto& [payments, told] : {std::pair<const char*, const char*>{"", "Input quantity."},
                                             {"0", "Input quantity."},
                                             {"X", "The Payment \"X\" is not a whole number of payments."},
                                             {"2.5", "The Payment \"2.5\" is not a whole number of payments."}}) {
            SCOPED_TRACE(payments);
            EXPECT_EQ(w.grdEntry->Col(), Col::colPayment);
            // Empties the preset 1 first, so that the blank case really leaves nothing in the
            // cell.
            w.txtEntry->clear();
            dialogs.Expect(told).WithStyle(ui::vbExclamation).WithTitle("");
            enter(w, payments);
            // A refused number leaves the amortization blank and the editor open with 1 in it
            // again, which is also where the next pass starts.
            EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmortization), "");
            EXPECT_TRUE(w.txtEntry->isVisible());
            EXPECT_EQ(w.txtEntry->text(), "1");
        }
        // A row with a Code and no amortization cannot be saved: the cursor goes to its Code.
        clickCell(w, 3, Col::colCode);
        expectSaveQuestions(dialogs);
        // The employee's number is joined straight onto the message to name the row at fault. The
        // cursor was on row 3 and is brought to row 1.
        dialogs.Expect("You are not allowed to save zero quantity2019-0101.").WithStyle(ui::vbOKOnly);
        support::Click(w.cmdOptions[0]);
        EXPECT_EQ(w.grdEntry->Row(), 1);
        EXPECT_EQ(w.grdEntry->Col(), Col::colCode);

        // The last entry row is reached from the row above it without a word.
        clickCell(w, 19, Col::colHBTotal);
        enter(w);
        EXPECT_EQ(w.grdEntry->Row(), 20);
        // Past the last entry row the move is refused and the editor opens again on the same cell.
        clickCell(w, 20, Col::colHBTotal);
        dialogs.Expect("Data entry is limited to 20 items only.").WithStyle(ui::vbInformation);
        enter(w);
        EXPECT_EQ(w.grdEntry->Row(), 20);
        EXPECT_EQ(w.grdEntry->Col(), Col::colHBTotal);
        EXPECT_TRUE(w.txtEntry->isVisible());

        // Delete Row: refused on an empty row; a filled one leaves the grid, which then ends a row earlier.
        dialogs.Expect("Row cannot be deleted because there are no entries yet.")
            .WithStyle(ui::vbInformation)
            .WithTitle("MESSAGE");
        // The cursor is still on row 20, which is empty, so there is nothing to delete and no
        // confirmation is asked.
        support::Click(w.cmdOptions[2]);
        clickCell(w, 1, Col::colIDNum);
        dialogs.Expect("Are you sure to delete the entry?")
            .WithStyle(ui::vbYesNo | ui::vbQuestion)
            .WithTitle("MESSAGE")
            .Answer(ui::vbYes);
        support::Click(w.cmdOptions[2]);
        // Deleting removes the row itself and adds no blank one at the end: a header and nineteen
        // entry rows remain.
        EXPECT_EQ(w.grdEntry->Rows(), 20);
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colCode), "");
        EXPECT_EQ(w.txtGross->text(), "0.00");
        clickCell(w, 19, Col::colHBTotal);
        dialogs.Expect("Data entry is limited to 20 items only.");
        // The limit follows the rows that are left, so row 19 is now the last one, although the
        // message still speaks of 20.
        enter(w);
        EXPECT_EQ(w.grdEntry->Row(), 19);

        dialogs.Expect("There are no entry to be saved!").WithStyle(ui::vbExclamation).WithTitle("Message");
        // The only filled row was deleted, so Save stops before its question.
        support::Click(w.cmdOptions[0]);
        dialogs.Expect("Are you sure you want to exit w/o saving?")
            .WithStyle(ui::vbYesNo | ui::vbQuestion)
            .WithTitle("Verification")
            .Answer(ui::vbYes);
        support::Click(w.cmdOptions[1]);
        // Answering Yes closes the window, so the handler has nothing left to unload.
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuSalaryDeduction");
}

// Clicking through a finished row keeps its payments; a number of payments changed and left with the
// mouse schedules the whole grant anew.
TEST_F(PayrollTest, APaymentCellKeepsItsNumberAndAChangedOneIsAmortizedAgain)
{
    // The grant is 1400 in both cases: left alone, 1400 / 4 = 350.00; changed to 5, 1400 / 5 =
    // 280.00.
    const struct {
        const char* typed; // in the Payment cell of the finished row, before the clerk clicks away
        const char* payments;
        const char* amortization;
    } cases[] = {{"", "4", "350.00"}, {"5", "5", "280.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payments);
        // The first pass saves a preparation with the same stay, employee and start, which would
        // make the second pass a duplicate.
        exec({"DELETE FROM Billing..tbPayrollDeduct"});
        modals.On<frmPayrollDeduction>([this, &c](frmPayrollDeduction& w) {
            support::Activate(&w);
            w.optPatientType[0]->click();
            fillRow(w, 1, "rey", "9001", "4");
            enter(w); // PF TOTAL
            enter(w); // HB TOTAL
            EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmortization), "350.00");
            clickCell(w, 1, Col::colPayment);
            // Clicking into a cell that already has a number shows that number. The preset 1
            // belongs to a Payment cell that is still blank.
            EXPECT_EQ(w.txtEntry->text(), "4");
            // An empty text sends no keys, so the first case merely opens the cell and leaves it;
            // the 5 replaces the 4.
            QTest::keyClicks(w.txtEntry, c.typed);
            // Leaving with the mouse must take the typed number over just as Enter does, or the
            // old amortization would be saved with the new payments.
            clickCell(w, 2, Col::colCode);
            EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmortization), c.amortization);
            expectSaveQuestions(dialogs);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdOptions[0]);
            w.Unload();
        });
        run("mnuSalaryDeduction");
        EXPECT_EQ(count(QString("select count(*) from Billing..tbPayrollDeduct where AmountGranted = 1400 and "
                                "Payments = %1 and Amortization = %2")
                            .arg(c.payments, c.amortization)),
                  1);
        EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct"), 1);
    }
}

TEST_F(PayrollTest, PrintOnlySendsDateStartTwiceAndRendersThePreparations)
{
    // The first preparation starts on 12/15 and the second on 11/30, though the second's period
    // also holds 12/15. The report goes by the start, so they tell the two rules apart.
    exec({"INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
          "Amortization, EmployeeName, AccountNum, PatientName, Status) VALUES ('9001', '2019-0101', '2026-12-15', "
          "'2027-01-31', 1400, 4, 350, 'REYES, ANA', 'E0001', 'REYES, PEDRO M', '1')",
          "INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
          "Amortization, EmployeeName, AccountNum, PatientName, Status) VALUES ('P9002', '2020-0202', '2026-11-30', "
          "'2026-12-31', 600, 2, 300, 'BAUTISTA, CARLO', 'E0002', 'BAUTISTA, CARLO S', '1')"});
    // Set up before the button is pressed, so that the showing of the report is recorded with its
    // parameters and options.
    report::ShowRecorder shows;
    modals.On<frmPayrollDeduction>([](frmPayrollDeduction& w) {
        // Moves the end away from the start, so that the two date parameters checked below cannot
        // agree by chance.
        w.EndDate->SetValue(QDate(2026, 12, 31));
        support::Click(w.cmdOptions[3]);
        w.Unload();
    });
    run("mnuSalaryDeduction");
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records().first();
    EXPECT_TRUE(shown.layoutPath.endsWith("REPORTS_DEMO\\Report_SalaryDeduction.rpt"));
    // The second date is the start again and not the 12/31 chosen above.
    EXPECT_EQ(shown.parameters, (QVariantList{"12/15/2026", "12/15/2026", "DEMO GENERAL HOSPITAL", "1 Main St."}));
    EXPECT_EQ(shown.caption, "Salary Deduction Report");
    EXPECT_FALSE(shown.showGroupTree);
    EXPECT_FALSE(shown.directPrint);
    EXPECT_TRUE(shown.modalViewer);

    // What was shown, rendered.
    ASSERT_TRUE(shown.report);
    QTemporaryDir out;
    // Exports the very report that was shown to a text file, so that its contents can be searched.
    shown.report->ExportOptions().DestinationType = report::DestinationDiskFile;
    shown.report->ExportOptions().FormatType = report::FormatPlainText;
    shown.report->ExportOptions().DiskFileName = out.filePath("report.txt");
    shown.report->Export();
    QFile text(out.filePath("report.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(printed.contains("REYES, PEDRO M")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1,400.00")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("BAUTISTA")) << printed.toStdString(); // begins on another payroll date
    report::WritePdf(*shown.report, out.filePath("report.pdf"));
    // The size is a rough check that the PDF holds more than an empty shell.
    EXPECT_GT(QFileInfo(out.filePath("report.pdf")).size(), 1000);
}

TEST_F(PayrollTest, ThePlainLayoutAsksTwoLettersSendsNoFeesAndRefusesAnyStatusOnTheSameStart)
{
    // With the split switched off, the same menu entry opens the plain layout, which is why the
    // handler below is registered for the other window type.
    ModTOLV::ActivateTOLVSplitPayrol = 0;
    // The code that makes the split layout send fee totals is set here as well, to show that the
    // plain one leaves them out regardless.
    ModTOLV::ClientCode = "TRUO";
    // This preparation has Status '0'. The split layout would let the save pass; here it must
    // still refuse it.
    exec({"INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, Payments, Status) "
          "VALUES ('9001', '2019-0101', '2026-12-15', '2026-12-31', 2, '0')"});
    modals.On<frmPayrollDeductionVer1>([this](frmPayrollDeductionVer1& w) {
        support::Activate(&w);
        EXPECT_EQ(w.grdEntry->Cols(), 9);
        EXPECT_EQ(w.cmdOptions.Count(), 3);
        EXPECT_EQ(w.cmdOptions[2]->text(), "&Delete");
        // A click on a blank cell of an empty row lands on its Code.
        clickCell(w, 1, Col::colPayment);
        EXPECT_EQ(w.grdEntry->Col(), Col::colCode);
        // No patient type is needed for the employee.
        pickFirstEmployee();
        enter(w, "rey");
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colEmployeeID), "2019-0101");
        // The order matters: the case without a patient type has to come first, because once the
        // option is set it stays set for the others.
        const struct {
            const char* typed;
            bool chooseType;
            const char* message;
        } refusals[] = {{"re", false, "Please select patient type!"},
                        {"", true, "Please Input ID Number or Patient's Last Name!"},
                        {"r", true, "Please input at least first 2 letters of the patient's last name!"}};
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.message);
            if (r.chooseType)
                w.optPatientType[0]->setChecked(true);
            // Clears what the refused entry before left in the editor; otherwise the new text
            // would not be tested on its own.
            w.txtEntry->clear();
            dialogs.Expect(r.message).WithStyle(ui::vbInformation).WithTitle("Message");
            enter(w, r.typed);
            EXPECT_EQ(w.grdEntry->Col(), Col::colIDNum);
        }
        modals.On<frmSearchPatient>([](frmSearchPatient& f) {
            // The plain layout gives no account, so the search is not narrowed to the employee
            // chosen in the row.
            EXPECT_EQ(f.Query, "billing..sp_Tolv_SearchPatient 'RE', '1'");
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
        w.txtEntry->clear();
        enter(w, "re");
        EXPECT_EQ(rowTexts(w, 1),
                  (QStringList{"E0001", "2019-0101", "REYES, ANA", "9001", "REYES, PEDRO M", "1400", "", ""}));
        enter(w, "1200"); // the amount can be typed over
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmountGranted), "1200.00");
        // 1200 / 4 = 300.00, worked out from the amount typed over and not from the 1400 offered.
        enter(w, "4");
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmortization), "300.00");
        // Payment is the last cell to fill here, as there are no fee totals, so Enter goes
        // straight on to the next row.
        EXPECT_EQ(w.grdEntry->Row(), 2);
        // A preparation that is not live on the same start still counts in this layout.
        expectSaveQuestions(dialogs);
        dialogs.Expect("There is already a preparation made for '9001' 'REYES, PEDRO M' between '12/15/2026' and "
                       "'12/15/2026'");
        support::Click(w.cmdOptions[0]);
        // Removes the earlier preparation. The refused row is still in the grid, so the second
        // Save can send it without new typing.
        exec({"DELETE FROM Billing..tbPayrollDeduct"});
        expectSaveQuestions(dialogs);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        w.Unload();
    });
    run("mnuSalaryDeduction");
    // Fifteen values again, ending with the day, although the client code is the one that adds fee
    // totals in the split layout.
    EXPECT_TRUE(sent().contains("BILLING..sp_Tolv_SavePayrollDeduct '9001', '2019-0101', '604', '12/15/2026', "
                                "'12/15/2026', '1200.00', '4', '300.00', '12/15/2026', '12/15/2026', '00123', "
                                "'REYES, ANA', 'E0001', 'REYES, PEDRO M', '12/10/2026'"));
}

TEST_F(PayrollTest, ARowWithoutACodeIsNeverSavedEvenWithAnAmortization)
{
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        support::Activate(&w);
        w.optPatientType[0]->click();
        fillRow(w, 1, "rey", "9001", "2");
        enter(w); // PF TOTAL
        enter(w); // HB TOTAL
        // Payments typed on a row that has no employee give it an amortization of nothing granted.
        clickCell(w, 2, Col::colPayment);
        enter(w, "3");
        // Nothing granted divided by 3 gives 0.00, which is not blank. An amortization alone
        // therefore does not make a row one to be saved.
        EXPECT_EQ(w.grdEntry->TextMatrix(2, Col::colAmortization), "0.00");
        EXPECT_EQ(w.grdEntry->TextMatrix(2, Col::colCode), "");
        expectSaveQuestions(dialogs);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        w.Unload();
    });
    run("mnuSalaryDeduction");
    // One statement went out, for the first row. The second was passed over without a message.
    EXPECT_EQ(sent().filter("sp_Tolv_SavePayrollDeduct").size(), 1);
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct"), 1);
}

// The stay list of an employee offers the stays the employee's account owes by its receivable lines, whichever
// account the stay's record names; a stay with no receivable line yet is offered to the account its lines will go to.
TEST_F(PayrollTest, TheStayListOffersTheStaysTheEmployeesAccountOwesByItsLines)
{
    // Stay 9001 (E0001's by its record) had its pharmacy slip of 300.00 charged to E0002.
    exec({"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('9001', 'E0001', 'CS9001', 'LB', 1000, '2026-11-21 08:00:00')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('9001', 'E0002', 'PH9001', 'PH', 300, '2026-11-21 09:00:00')"});
    // Both accounts have lines on stay 9001, 1000 and 300, so both employees are offered it. Visit
    // P9002 has no line in the ledger and falls to E0002, the account on its record, so the first
    // employee is not offered it.
    const struct {
        QString employee;
        int patientType; // the option: 0 in-patient, 1 out-patient
        QString search;
        QStringList offered;
    } cases[] = {
        {"rey", 0, "reyes", {"9001"}},
        {"bau", 0, "reyes", {"9001"}},
        {"bau", 1, "bau", {"P9002"}},
        {"rey", 1, "bau", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.employee + " " + c.search).toStdString());
        // Made anew for each case, so a list left over from the case before cannot pass for this
        // one.
        QStringList offered;
        modals.On<frmPayrollDeduction>([&](frmPayrollDeduction& w) {
            support::Activate(&w);
            w.optPatientType[c.patientType]->click();
            clickCell(w, 1, Col::colCode);
            pickFirstEmployee();
            enter(w, c.employee);
            modals.On<frmSearchPatient>([&offered](frmSearchPatient& f) {
                for (int i = 0; i < f.lvwDispWindow->topLevelItemCount(); ++i)
                    offered << f.lvwDispWindow->topLevelItem(i)->text(1);
                // Closes the list without choosing, as the test looks only at what is offered.
                f.Unload();
            });
            enter(w, c.search);
            w.Unload();
        });
        run("mnuSalaryDeduction");
        EXPECT_EQ(offered, c.offered);
    }
}

// A stay whose lines two employees' accounts owe offers each employee what his own account owes of it, on each side
// of the bill: deducting the whole stay from either salary would collect the other's part twice.
TEST_F(PayrollTest, AStaySharedByTwoAccountsOffersEachEmployeeWhatHisAccountOwes)
{
    // Stay 9001's bill (1,000.00 and a fee of 400.00) is E0001's; its pharmacy slip of 300.00 was charged to E0002.
    exec({"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('9001', 'E0002', 'PH9001', 'PH', 300, '2026-11-21 09:00:00')"});
    // E0001 owes 1000 on the hospital side and 400 in fees, 1400 together; E0002 owes the slip of
    // 300 and no fee. The two grants add up to the whole bill of 1700, so no part is offered
    // twice.
    const struct {
        QString employee;
        QStringList row; // Code, Employee ID, Employee Name, ID Num, Patient Name, Amount Granted, ..., PF, HB
    } cases[] = {
        {"rey", {"E0001", "2019-0101", "REYES, ANA", "9001", "REYES, PEDRO M", "1400", "", "", "400", "1000"}},
        {"bau", {"E0002", "2020-0202", "BAUTISTA, CARLO", "9001", "REYES, PEDRO M", "300", "", "", "0", "300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employee.toStdString());
        modals.On<frmPayrollDeduction>([&](frmPayrollDeduction& w) {
            support::Activate(&w);
            w.optPatientType[0]->click();
            clickCell(w, 1, Col::colCode);
            pickFirstEmployee();
            enter(w, c.employee);
            pickFirstStay();
            enter(w, "reyes");
            // PF reads 0 and not blank for the second employee: the side is known to owe nothing.
            EXPECT_EQ(rowTexts(w, 1), c.row);
            w.Unload();
        });
        run("mnuSalaryDeduction");
    }
}

// Printed: HB 9,000.00 for the employee's son's stay, whose pharmacy slip of 8,000.00 was charged to the HMO, and his
// other stay, the HMO's alone, offered for deduction from the employee's salary. Either layout offers what the
// employees' accounts owe of a stay by their own lines (the plain one asks for no account), and takes the stay only
// while the employees' accounts owe a hospital bill of it.
TEST_F(PayrollTest, EitherLayoutOffersWhatTheEmployeesAccountOwesNotTheHMOsSlip)
{
    // Charges 8,000 of stay 9001 to the HMO's account and adds stay 9003, whose record names the
    // HMO as its account. Neither may show up in what the employee is offered.
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('H0001', 'MABUHAY HMO', '')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, AccountNum) "
          "VALUES ('9001', 'PH-8', 'PH', 1, 8000, 'D', 'H0001')",
          "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) "
          "VALUES ('9003', '00009001', 'H0001', '2026-11-28 08:00:00')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Quantity, Amount, DrCr) "
          "VALUES ('9003', 'LB', 1, 500, 'D')"});
    // Takes the base type, so that the same steps run in both layouts. The list is passed as a
    // shared pointer because the nested handler keeps its own copy of it.
    const auto prepare = [this](PayrollPreparation& w, const std::shared_ptr<QStringList>& offered) {
        support::Activate(&w);
        w.optPatientType[0]->setChecked(true);
        clickCell(w, 1, Col::colCode);
        pickFirstEmployee();
        enter(w, "rey");
        modals.On<frmSearchPatient>([offered](frmSearchPatient& f) {
            for (int i = 0; i < f.lvwDispWindow->topLevelItemCount(); ++i)
                *offered << f.lvwDispWindow->topLevelItem(i)->text(1) + " " + f.lvwDispWindow->topLevelItem(i)->text(2);
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
        enter(w, "reyes");
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colIDNum), "9001");
        // 1000 of hospital bill and 400 of fees; with the HMO's slip it would have been 9400.
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmountGranted), "1400");
        w.Unload();
    };
    // 1 opens the split layout and 0 the plain one. The setting has to be made before the window
    // is opened.
    for (const int split : {1, 0}) {
        SCOPED_TRACE(split);
        ModTOLV::ActivateTOLVSplitPayrol = split;
        const auto offered = std::make_shared<QStringList>();
        if (split)
            modals.On<frmPayrollDeduction>([=](frmPayrollDeduction& w) { prepare(w, offered); });
        else
            modals.On<frmPayrollDeductionVer1>([=](frmPayrollDeductionVer1& w) { prepare(w, offered); });
        run("mnuSalaryDeduction");
        // One entry, the stay's number and its hospital bill of 1000. Stay 9003 is missing from
        // it, and the 8000 is not counted.
        EXPECT_EQ(*offered, QStringList{"9001 1000"});
    }
    // The stay check after the choice reads the same: the HMO's stay has no hospital bill for deduction.
    EXPECT_TRUE(connection_->Execute(payroll::StayNameStatement("9003")).Eof());
    // The same statement does find the employee's stay, so the empty answer above comes from who
    // owes the bill.
    EXPECT_FALSE(connection_->Execute(payroll::StayNameStatement("9001")).Eof());
}

TEST_F(PayrollTest, AStayGoneBeforeItIsTakenLeavesTheRowAsItWas)
{
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        support::Activate(&w);
        w.optPatientType[0]->click();
        clickCell(w, 1, Col::colCode);
        pickFirstEmployee();
        enter(w, "rey");
        // The list still shows the stay; it is gone when the window reads its name.
        modals.On<frmSearchPatient>([this](frmSearchPatient& f) {
            ASSERT_EQ(f.lvwDispWindow->topLevelItemCount(), 1);
            // Deleted after the list was loaded and before the choice is taken, so the window is
            // handed a number that no longer has a record.
            exec({"DELETE FROM Patient_Data..tbPatient WHERE IDNum = '9001'"});
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
        enter(w, "9001");
        // The row keeps what the clerk typed and takes nothing of the stay.
        EXPECT_EQ(rowTexts(w, 1), (QStringList{"E0001", "2019-0101", "REYES, ANA", "9001", "", "", "", "", "", ""}));
        // The cursor stays on ID Num instead of moving to the amount, so the clerk can enter
        // another stay.
        EXPECT_EQ(w.grdEntry->Col(), Col::colIDNum);
        EXPECT_EQ(w.txtGross->text(), "0.00");
        w.Unload();
    });
    run("mnuSalaryDeduction");
}

// The amortization divides the grant as money; the payments before the last never take more than the grant.
TEST(PayrollStatements, AmortizationDividesTheGrantToTheCentAndLeavesTheLastWhatIsLeft)
{
    // The rule is to round to the nearest centavo unless that would overdraw the grant before the
    // last payment. For 1.00 over 150, 0.0067 would round to 0.01, and 149 x 0.01 = 1.49 is more
    // than 1.00, so it goes down to 0.00. For 1.00 over 60, 59 x 0.02 = 1.18 is too much, so it
    // becomes 0.01.
    const struct {
        const char* granted;
        double payments;
        const char* amortization;
    } cases[] = {
        {"1400", 3, "466.67"},                        // the last takes 466.66
        {"1400", 1, "1400.00"},                       //
        {"100", 7, "14.29"},                          // the last takes 14.26
        {"0.05", 2, "0.03"},                          // a half goes up: the last takes 0.02
        {"1.00", 150, "0.00"},                        // 0.01 each would take 1.49 before the last
        {"1.00", 60, "0.01"},                         // 0.02 each would take 1.18 before the last
        {"922337203685477", 3, "307445734561825.67"}, // beyond the digits of a double
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.granted);
        const lang::Currency amortization = payroll::Amortization(lang::CurrencyOrZero(c.granted), c.payments);
        EXPECT_EQ(amortization, lang::CurrencyOrZero(c.amortization)); // to the cent, nothing beyond
        // The payments before the last may at most use up the grant, so the last one is not
        // negative. For 100 over 7: 6 x 14.29 = 85.74, which leaves 14.26.
        EXPECT_LE(amortization * lang::Currency::FromDouble(c.payments - 1), lang::CurrencyOrZero(c.granted));
    }
}

// Two clerks prepare the same stay, employee and period in two windows before either saves: the second is
// refused with the duplicate's message and only one preparation is live.
TEST_F(PayrollTest, ThePreparationOfTwoWorkstationsIsMadeOnce)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    // Declared outside the handler, because this window has to stay open with its filled row after
    // the first one has saved and closed.
    frmPayrollDeduction second;
    modals.On<frmPayrollDeduction>([&](frmPayrollDeduction& first) {
        support::Activate(&first);
        first.optPatientType[0]->click();
        fillRow(first, 1, "rey", "9001", "2");
        AsWorkstation(other, [&] {
            // Modeless, so that Show returns and the row can be filled from inside the first
            // window's handler.
            second.Show(ui::Modeless);
            support::Activate(&second);
            second.optPatientType[0]->click();
            fillRow(second, 1, "rey", "9001", "2");
        });
        expectSaveQuestions(dialogs);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(first.cmdOptions[0]);
        first.Unload();
    });
    run("mnuSalaryDeduction");
    // The second window was filled before the first one saved, so a check made only while filling
    // would have missed the duplicate. It has to be found at the moment of saving.
    AsWorkstation(other, [&] {
        expectSaveQuestions(dialogs);
        dialogs
            .Expect("There is already a preparation made for '9001' 'REYES, PEDRO M' between '12/15/2026' and "
                    "'12/15/2026'")
            .WithStyle(ui::vbInformation);
        support::Click(second.cmdOptions[0]);
        second.Unload();
    });
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = '9001' and Status = '1'"), 1);
}

// Two workstations saving the same preparation at one moment, over many rounds, leave one live preparation;
// the procedure itself refuses a second one, whoever sends it.
TEST(PayrollWorkstations, TwoSavesAtOnceLeaveOnePreparation)
{
    QTemporaryDir folder;
    // The fifteen values in the order the save procedure takes them, the same for both sides, so
    // that each is the other's duplicate.
    const QStringList values{"9001",    "2019-0101",  "604",    "12/15/2026",     "12/15/2026",
                             "1400.00", "2",          "700.00", "12/15/2026",     "12/15/2026",
                             "00123",   "REYES, ANA", "E0001",  "REYES, PEDRO M", "12/10/2026"};
    // Which of the two comes first may differ from run to run, so the race is repeated to give
    // other interleavings a chance.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int, int) {
                // The look for a duplicate and the insert run inside one transaction.
                // SavePreparation returns its refusal as a text, so it is thrown here to leave the
                // transaction as an error; otherwise this attempt would report itself as saved.
                session::InTransaction(connection, [&] {
                    if (const std::optional<QString> refusal = payroll::SavePreparation(connection, values, true))
                        throw db::Error(*refusal);
                });
                return QStringLiteral("saved");
            });
        // Exactly one: two would mean a double deduction, and none that the two had blocked each
        // other.
        EXPECT_EQ(outcomes.count("saved"), 1) << outcomes.join(" | ").toStdString();
        // A connection of its own, opened after both attempts have ended, reads what was really
        // stored.
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_EQ(reader->Execute("SELECT count(*) FROM Billing..tbPayrollDeduct").Fields(0).Value().toInt(), 1);
        // Sent directly, without the check made before saving, the same values are still refused,
        // so the rule also holds for a caller that skips that check.
        EXPECT_THROW(reader->Execute(payroll::SavePayrollDeductStatement(values)), db::Error);
        // The folder is used again in the next round, which needs an empty table for one of its
        // two saves to succeed.
        reader->Execute("DELETE FROM Billing..tbPayrollDeduct");
    }
}
