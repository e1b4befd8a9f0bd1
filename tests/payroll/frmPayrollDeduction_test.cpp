#include "PayrollFixture.h"

#include "payroll/PayrollStatements.h"
#include "platform/db/Connection.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using Col = PayrollPreparation::Column;

QStringList rowTexts(PayrollPreparation& w, int row)
{
    QStringList texts;
    for (int c = 1; c < w.grdEntry->Cols(); ++c)
        texts << w.grdEntry->TextMatrix(row, c);
    return texts;
}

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
    EXPECT_EQ(payroll::DuplicatePreparationStatement("12/15/2026", "9001", "2019-0101", true),
              "select 1 from Billing..tbPayrollDeduct where '12/15/2026' = DateStart and IDNum = '9001' and EmpNum = "
              "'2019-0101' and Status = '1' OR '12/15/2026' Between DateStart and DateEnd and IDNum = '9001' and "
              "EmpNum = '2019-0101' AND (Select count(1) from Payroll..tbhsalarydeduction where IDnum= '9001' and "
              "empnum='2019-0101' and Payrolldate Between DateStart and DateEnd) >= Payments");
    EXPECT_EQ(payroll::DuplicatePreparationStatement("12/15/2026", "O'X", "1", false),
              "select 1 from Billing..tbPayrollDeduct where '12/15/2026' = DateStart and IDNum = 'O''X' and EmpNum = "
              "'1' OR '12/15/2026' Between DateStart and DateEnd and IDNum = 'O''X' and EmpNum = '1' and (Select "
              "count(1) from Payroll..tbhsalarydeduction where IDnum= 'O''X' and empnum='1' and Payrolldate Between "
              "DateStart and DateEnd) >= Payments");
    EXPECT_EQ(payroll::SavePayrollDeductStatement({"9001", "D'Y", "604"}),
              "BILLING..sp_Tolv_SavePayrollDeduct '9001', 'D''Y', '604'");
    EXPECT_EQ(payroll::SearchPatientQuery("RE", "1", "E0001"), "billing..sp_Tolv_SearchPatient 'RE', '1', 'E0001'");
    EXPECT_EQ(payroll::SearchPatientQuery("RE", "2"), "billing..sp_Tolv_SearchPatient 'RE', '2'");
    EXPECT_EQ(payroll::PayrollDateStatement("02/28/2024"),
              "If day('02/28/2024') > 15 begin select DATEADD(mm,datediff(month,0,'02/28/2024') +1,0)-1 PayrollDate "
              "end else begin SELECT day('02/28/2024') PayrollDate end");
}

TEST_F(PayrollTest, PayrollDatesAreTheFifteenthAndTheMonthsLastDay)
{
    const struct {
        const char* date;
        bool payday;
    } days[] = {{"02/28/2023", true},  {"02/28/2024", false}, {"02/29/2024", true}, {"04/30/2026", true},
                {"04/15/2026", true},  {"04/16/2026", false}, {"04/14/2026", false}, {"12/31/2026", true},
                {"01/31/2026", true},  {"02/15/2100", true},  {"02/28/2100", true}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.date);
        db::Recordset rs = connection_->Execute(payroll::PayrollDateStatement(d.date));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(payroll::IsPayrollDateAnswer(rs["PayrollDate"], d.date), d.payday);
    }
}

TEST_F(PayrollTest, OpeningTakesThePayrollDateOfTheServersDay)
{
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
        server_->SetClock(QDateTime(c.serverDay, QTime(23, 30)));
        modals.On<frmPayrollDeduction>([&](frmPayrollDeduction& w) {
            EXPECT_EQ(w.StartDate->Value(), c.payday);
            EXPECT_EQ(w.EndDate->Value(), c.payday);
            EXPECT_EQ(w.cboPayrollDate->currentText(), c.box);
            EXPECT_EQ(w.txtGross->text(), "0.00");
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
    server_->SetClock(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        const auto leaveDateEnd = [&](const QDate& date) {
            support::Focus(w.EndDate->Editor());
            w.EndDate->SetValue(date);
            support::Focus(w.optPatientType[0]);
        };
        dialogs.Expect("You can only input every 15th of the Month or every end of the Month. Please verify your "
                       "Date Entry before proceeding!")
            .WithStyle(ui::vbInformation)
            .WithTitle("Important!");
        leaveDateEnd(QDate(2024, 2, 28));
        EXPECT_EQ(w.EndDate->Value(), QDate(2024, 2, 28)); // the date stays as chosen
        leaveDateEnd(QDate(2024, 2, 29));
        dialogs.Expect("Invalid Date. Please verify your Date Entry before proceeding!")
            .WithStyle(ui::vbInformation)
            .WithTitle("Important!");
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
        modals.On<frmSearchCompany>([this](frmSearchCompany& f) {
            EXPECT_EQ(f.Caption(), "Employees");
            EXPECT_EQ(sent().last(), "billing..sp_Tolv_SearchEmployee 'REY'");
            ASSERT_EQ(f.lvwDispWindow->topLevelItemCount(), 1);
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
        enter(w, "rey");
        EXPECT_EQ(w.grdEntry->Col(), Col::colIDNum);
        modals.On<frmSearchPatient>([this](frmSearchPatient& f) {
            EXPECT_EQ(f.Query, "billing..sp_Tolv_SearchPatient 'REYES', '1', 'E0001'");
            ASSERT_EQ(f.lvwDispWindow->topLevelItemCount(), 1);
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
        enter(w, "reyes");
        EXPECT_EQ(rowTexts(w, 1), (QStringList{"E0001", "2019-0101", "REYES, ANA", "9001", "REYES, PEDRO M", "1400",
                                               "", "", "400", "1000"}));
        EXPECT_EQ(w.grdEntry->Col(), Col::colAmountGranted);
        enter(w); // Amount Granted: formatted and locked again
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmountGranted), "1400.00");
        EXPECT_EQ(w.txtEntry->text(), "1"); // entering Payment sets it to 1
        enter(w, "3");
        EXPECT_EQ(w.grdEntry->TextMatrix(1, Col::colAmortization), "466.67");
        EXPECT_EQ(w.txtGross->text(), "1400.00");
        enter(w); // PF TOTAL
        enter(w); // HB TOTAL: 1000 + 400 is the amount granted
        EXPECT_EQ(w.grdEntry->Row(), 2);
        EXPECT_EQ(w.grdEntry->Col(), Col::colCode);
        EXPECT_TRUE(w.DistributionOK);

        expectSaveQuestions(dialogs);
        dialogs.Expect("Data has been successfully saved!").WithStyle(ui::vbInformation).WithTitle("Notification");
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(sent().contains("BILLING..sp_Tolv_SavePayrollDeduct '9001', '2019-0101', '604', '12/15/2026', "
                                    "'12/15/2026', '1400.00', '3', '466.67', '12/15/2026', '12/15/2026', '00123', "
                                    "'REYES, ANA', 'E0001', 'REYES, PEDRO M', '12/10/2026'"));
        EXPECT_EQ(rowTexts(w, 1).join("").trimmed(), "");
        EXPECT_EQ(w.txtGross->text(), "1400.00"); // the total box keeps its value
        w.Unload();
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = '9001' and EmpNum = '2019-0101' and "
                    "AmountGranted = 1400 and Payments = 3 and Amortization = 466.67 and Status = '1' and "
                    "Uploaded = 0 and DateStart = '12/15/2026' and HBAmount is null"),
              1);
}

TEST_F(PayrollTest, ClientTRUOSendsTheFeeTotalsAndAnUnevenSplitIsRefused)
{
    ModTOLV::ClientCode = "TRUO";
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        support::Activate(&w);
        w.optPatientType[0]->click();
        fillRow(w, 1, "rey", "9001", "2");
        enter(w); // PF TOTAL 400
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
        EXPECT_EQ(w.txtEntry->text(), "999.99");
        // Set right, the split passes and the row saves with its fee totals.
        enter(w, "1000");
        EXPECT_TRUE(w.DistributionOK);
        expectSaveQuestions(dialogs);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(sent().contains("BILLING..sp_Tolv_SavePayrollDeduct '9001', '2019-0101', '604', '12/15/2026', "
                                    "'12/15/2026', '1400.00', '2', '700.00', '12/15/2026', '12/15/2026', '00123', "
                                    "'REYES, ANA', 'E0001', 'REYES, PEDRO M', '12/10/2026', '1000', '400'"));
        w.Unload();
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where HBAmount = 1000 and PFAmount = 400"), 1);
}
