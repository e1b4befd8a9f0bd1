#include "PayrollFixture.h"

#include "payroll/frmEmployeesPayments.h"
#include "payroll/frmPayrollDeductionCancel.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "support/db/PrintedReport.h"

#include <QRegularExpression>

// A salary deduction adjusted after its period, through the windows: on 11/25 the clerk prepares stay 9001's hospital
// bill of 1,400.00 for REYES, ANA in two payments of 700.00 from the payroll date 11/30 through 12/15, and the payroll
// takes the first on 11/30. November's salary deductions and employees' payments are printed on 12/01; on 12/05 the
// clerk adjusts the preparation to three payments of 500.00 (1,500.00), and the payroll takes 500.00 on 12/15.
class AdjustedPreparationTest : public PayrollTest {
protected:
    // The server's day and the workstation's business day.
    void at(int month, int day)
    {
        server_->SetClock(QDateTime(QDate(2026, month, day), QTime(9, 0)));
        ModTOLV::BusinessDate = QDate(2026, month, day).toString("MM/dd/yyyy");
    }

    // The text of the report shown last, the day and time it was printed taken out.
    QString printed()
    {
        EXPECT_FALSE(shows.Records().isEmpty()) << "nothing printed";
        if (shows.Records().isEmpty())
            return {};
        static const QRegularExpression timeOfDay("\\b\\d{1,2}:\\d{2}(:\\d{2})?( ?[AP]M)?\\b");
        static const QRegularExpression printedOn("Printed\\s+\\d{2}/\\d{2}/\\d{4}");
        return support::PrintedReportText(shows.Records().last().report)
            .replace(timeOfDay, "hh:mm")
            .replace(printedOn, "Printed");
    }

    // The preparation window's print of the preparations of a payroll date.
    QString salaryDeductions(const QDate& payday)
    {
        modals.On<frmPayrollDeduction>([payday](frmPayrollDeduction& w) {
            w.StartDate->SetValue(payday);
            support::Click(w.cmdOptions[3]);
            w.Unload();
        });
        run("mnuSalaryDeduction");
        return printed();
    }

    // Every employee's payments of a month.
    QString payments(int month)
    {
        modals.On<frmEmployeesPayments>([month](frmEmployeesPayments& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, month, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, month, 1).addMonths(1).addDays(-1));
            support::Click(w.optOptions[0]);
            support::Click(w.cmdOptions[0]);
        });
        run("mnuEmployeesPayments");
        return printed();
    }

    report::ShowRecorder shows;
};

TEST_F(AdjustedPreparationTest, AnAdjustmentInDecemberLeavesNovembersPrintsAsTheyWere)
{
    at(11, 25);
    modals.On<frmPayrollDeduction>([this](frmPayrollDeduction& w) {
        support::Activate(&w);
        ASSERT_EQ(w.StartDate->Value(), QDate(2026, 11, 30));
        support::Focus(w.EndDate->Editor());
        w.EndDate->SetValue(QDate(2026, 12, 15));
        support::Focus(w.optPatientType[0]);
        w.optPatientType[0]->click();
        fillRow(w, 1, "rey", "9001", "2");
        dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        w.Unload();
    });
    run("mnuSalaryDeduction");
    ASSERT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = '9001' and Amortization = 700 and "
                    "Payments = 2 and AmountGranted = 1400"),
              1);
    // The payroll takes the first payment.
    exec({"INSERT INTO Payroll..tbhsalarydeduction (IDnum, empnum, Payrolldate) VALUES ('9001', '2019-0101', "
          "'2026-11-30')",
          "UPDATE Billing..tbPayrollDeduct SET Uploaded = 1 WHERE IDNum = '9001'"});

    at(12, 1);
    const QString deductions = salaryDeductions(QDate(2026, 11, 30));
    EXPECT_TRUE(deductions.contains("1,400.00") && deductions.contains("700.00")) << deductions.toStdString();
    const QString paid = payments(11);
    EXPECT_TRUE(paid.contains("700.00") && paid.contains("REYES, PEDRO M")) << paid.toStdString();

    at(12, 5);
    modals.On<frmPayrollDeductionCancel>([this](frmPayrollDeductionCancel& w) {
        support::Activate(&w);
        w.StartDate->SetValue(QDate(2026, 11, 30));
        w.EndDate->SetValue(QDate(2026, 11, 30));
        support::Type(w.txtSearch, "REY");
        support::Press(w.txtSearch, Qt::Key_Return);
        ASSERT_EQ(w.grdEntry->Rows(), 2);
        QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {},
                          w.grdEntry->CellRect(1, 3).translated(-w.grdEntry->viewport()->pos()).center());
        ASSERT_EQ(w.txtIsUploaded->text(), "1");
        w.cmdEdit->click();
        w.txtAmortization->clear();
        support::Type(w.txtAmortization, "500");
        w.txtPayments->clear();
        support::Type(w.txtPayments, "3");
        dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
        dialogs.Expect("Data has been successfully saved!");
        w.cmdSave->click();
    });
    run("mnuSalaryDeductCancel");
    ASSERT_EQ(count("select count(*) from Billing..tbPayrollDeduct where IDNum = '9001' and Amortization = 500 and "
                    "Payments = 3 and AmountGranted = 1500"),
              1);
    exec({"INSERT INTO Payroll..tbhsalarydeduction (IDnum, empnum, Payrolldate) VALUES ('9001', '2019-0101', "
          "'2026-12-15')"});

    at(12, 20);
    EXPECT_EQ(salaryDeductions(QDate(2026, 11, 30)), deductions);
    EXPECT_EQ(payments(11), paid);
    const QString december = payments(12);
    EXPECT_TRUE(december.contains("500.00")) << december.toStdString();
    EXPECT_FALSE(december.contains("700.00")) << december.toStdString();
}
