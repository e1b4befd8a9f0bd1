#include "NovemberPrintedAgain.h"

#include "core/ReportOutput.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/DoctorsCommands.h"
#include "doctors/frmCommission.h"
#include "doctors/frmDoctorBF.h"
#include "payroll/PayrollCommands.h"
#include "payroll/frmEmployeesPayments.h"
#include "platform/db/Recordset.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmReportPeriod.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

// November printed again after the clerk's work of December, on the demo hospital with its shipped layouts: every
// report a window prints for November (the month-end walk) is printed on 12/10, the clerk does one thing of December
// through its window, and November is printed again the same day. What the clerk did in December changes nothing of
// November's print, unless its heading says it reads "to this day".
namespace {

class PeriodAfterNextMonthReview : public NovemberPrintedAgain {};

// The demo hospital's doctors' fees of November, disbursed in November. On 12/10 the clerk opens the doctors' build
// file, edits the doctor it shows first, raises his withholding tax by 5 and saves: every print of November is as it
// was, each disbursed fee keeping the rate fixed on it when it was disbursed. (A fee not disbursed yet has had nothing
// withheld; its tax is reckoned at the rate the doctor has when it is printed, as the disbursement would take it.)
TEST_F(PeriodAfterNextMonthReview, ADoctorsWithholdingRateChangedInDecemberLeavesNovemberAsItWas)
{
    const QStringList before = november();
    QString doctor;
    double rate = 0;
    open<frmDoctorBF>("mnuDoctor", [&](frmDoctorBF& w) {
        support::Activate(&w);
        doctor = w.txtDoctorID->text();
        rate = w.txtWithTax->text().toDouble();
        w.cmdEdit->click();
        w.txtWithTax->setFocus();
        w.txtWithTax->selectAll();
        support::Press(w.txtWithTax, Qt::Key_Delete);
        support::Type(w.txtWithTax, QString::number(rate + 5));
        dialogs.Expect("Doctor information was updated in the build file.");
        support::Click(w.cmdSave);
        w.Unload();
    });
    ASSERT_FALSE(doctor.isEmpty());
    ASSERT_EQ(scalar("SELECT WithholdingTax FROM Build_File..tbCoDoctor WHERE DoctorID = '" + doctor + "'").toDouble(),
              rate + 5);
    expectNovemberAsItWas(before, november(), "a withholding rate changed on 12/10");
}

// The demo hospital's X-ray and ultrasound examinations of November, some on stays paid in full. On 11/30 at 23:00 the
// clerk runs the X-ray commission of 11/01 to 11/15; on 12/10 he prints November's commission not yet run for each
// centre (the commission window's "unpaid" page, 11/01 to 11/30), runs November's X-ray commission, and prints the
// same again: the run of November took its examinations out of November's print, the run of December changes
// nothing of it. The run tags the examinations it gives commission (their commission number), and the unpaid report
// read the tag as it stands: November's print lost, the day of the December run, the X-rays November owed commission
// on at its end (19,101.50 and 1,200.00 of commission became 10,750.00 and 650.00).
TEST_F(PeriodAfterNextMonthReview, ACommissionRunInDecemberLeavesNovembersUnpaidCommissionAsItWas)
{
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
    const auto run = [this](const QDate& from, const QDate& to) {
        open<frmCommission>("mnuCommission", [=](frmCommission& w) {
            w.txtPassword->setFocus();
            QTest::keyClicks(w.txtPassword, "PELUKI.NET");
            w.DTPicker1->SetValue(from);
            w.DTPicker2->SetValue(to);
            w.cmdNext->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.tmr1->isActive(); }, 20000));
            w.cmdExit->click();
        });
    };
    const auto tagged = [this] {
        QStringList references;
        for (const char* table : {"tbBillDailyBill", "tbBillOPDailyOut"})
            for (db::Recordset rs = connection_->Execute(QString("SELECT DISTINCT RefNum FROM Billing..%1 WHERE "
                                                                 "isnull(CommissionNum, '') <> ''")
                                                             .arg(table));
                 !rs.Eof(); rs.MoveNext())
                references << rs.Fields(0).Text().trimmed();
        return references;
    };
    const auto unpaid = [this](int centre) {
        const qsizetype shown = shows.Records().size();
        open<frmCommission>("mnuCommission", [centre](frmCommission& w) {
            QTest::mouseClick(w.lbl1002, Qt::LeftButton);
            w.Combo2->setCurrentIndex(centre);
            w.DTPicker3->SetValue(QDate(2026, 11, 1));
            w.DTPicker4->SetValue(QDate(2026, 11, 30));
            w.cmdLook->click();
            w.cmdExit2->click();
        });
        EXPECT_GT(shows.Records().size(), shown) << "nothing printed";
        return printed();
    };
    at(QDateTime(QDate(2026, 11, 30), QTime(23, 0)));
    run(QDate(2026, 11, 1), QDate(2026, 11, 15));
    const QStringList ranInNovember = tagged();
    ASSERT_FALSE(ranInNovember.isEmpty()) << "the run of 11/30 gave commission on examinations of the first half";
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    const QStringList before{unpaid(0), unpaid(1)};
    for (const QString& reference : ranInNovember)
        EXPECT_FALSE(before[0].contains(reference)) << reference.toStdString() << " was given commission on 11/30";
    run(QDate(2026, 11, 1), QDate(2026, 11, 30));
    ASSERT_GT(tagged().size(), ranInNovember.size()) << "the run of 12/10 gave commission on November's examinations";
    EXPECT_EQ(unpaid(0), before[0]) << "X-ray";
    EXPECT_EQ(unpaid(1), before[1]) << "ultrasound";
}

// The laboratory's commission is run by the hospital's own program, which tags each examination it gives commission
// with the run's number and records the run and its day. It ran on 11/20 over 11/01 to 11/15, and on 12/05 over 11/16
// to 11/30. The clerk prints November's doctors' commission of the laboratory (the period report window, 11/01 to
// 11/30) on 12/01 and again on 12/10: it prints the examinations the run of 11/20 gave commission, as it did. The
// layouts of the commission paid (laboratory, physical therapy) read the tag as it stands: the run of December adds
// the second half of November to November's print of the commission paid in it (6,500.50 became 11,751.00).
TEST_F(PeriodAfterNextMonthReview, ALaboratoryCommissionRunInDecemberLeavesNovembersCommissionPaidAsItWas)
{
    const auto run = [this](const char* number, const char* from, const char* to, const char* day) {
        exec(
            {QString("INSERT INTO Billing..tbTolvCommission (CommissionNum, StartDate, EndingDate, RunDate, RevenueID, "
                     "ItemID) VALUES ('%1', '%2', '%3', '%4', 'LB', '')")
                 .arg(number, from, to, day),
             QString("UPDATE Billing..tbBillDailyBill SET CommissionNum = '%1' WHERE RevenueID = 'LB' AND DrCr = 'D' "
                     "AND TransDate >= '%2' AND TransDate < DATEADD(day, 1, '%3') AND isnull(CommissionNum, '') = ''")
                 .arg(number, from, to),
             QString("UPDATE Billing..tbBillOPDailyOut SET CommissionNum = '%1' WHERE RevenueID = 'LB' AND DrCr = 'D' "
                     "AND TransDate >= '%2' AND TransDate < DATEADD(day, 1, '%3') AND isnull(CommissionNum, '') = ''")
                 .arg(number, from, to)});
    };
    const auto commissionPaid = [this] {
        const qsizetype shown = shows.Records().size();
        open<frmReportPeriod>("mnuDoctorCommissionLaboratory", [](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.cmdOK);
        });
        if (frmReportPeriod::Default().IsLoaded())
            frmReportPeriod::Default().Unload();
        EXPECT_GT(shows.Records().size(), shown) << "nothing printed";
        return printed();
    };
    run("0000000501", "2026-11-01", "2026-11-15", "2026-11-20 10:00:00");
    const int first =
        scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE CommissionNum = '0000000501'").toInt() +
        scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE CommissionNum = '0000000501'").toInt();
    ASSERT_GT(first, 0) << "the demo hospital has laboratory examinations in the first half of November";
    at(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    const QString before = commissionPaid();
    EXPECT_TRUE(before.contains("0000000501")) << before.toStdString();
    at(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    run("0000000502", "2026-11-16", "2026-11-30", "2026-12-05 09:00:00");
    ASSERT_GT(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE CommissionNum = '0000000502'").toInt() +
                  scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE CommissionNum = '0000000502'").toInt(),
              0)
        << "the demo hospital has laboratory examinations in the second half of November";
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    const QString after = commissionPaid();
    EXPECT_FALSE(after.contains("0000000502")) << "the run of 12/05 is in November's print\n" << after.toStdString();
}

// An employee of the demo hospital whose payroll of 11/15 took an instalment of 1,234.56. The clerk prints November's
// employees' payments of his classification and of another; then the hospital's personnel file (the build file's
// account of the employee, kept by the hospital's own program, which keeps no history of it) moves his account to the
// other classification, and the clerk prints both again. A classification groups accounts as the build file has them:
// the instalment is printed once, under the classification the account has now, and nothing of it is lost.
TEST_F(PeriodAfterNextMonthReview, AnEmployeeMovedToAnotherClassificationTakesNovembersInstalmentToItOnce)
{
    const QString employee =
        scalar("SELECT min(EmployeeID) FROM Build_File..tbCoCompany WHERE isnull(EmployeeID, '') <> ''").toString();
    ASSERT_FALSE(employee.isEmpty()) << "the demo hospital has an employee's account";
    const QString account =
        scalar("SELECT min(AccountNum) FROM Build_File..tbCoCompany WHERE EmployeeID = '" + employee + "'").toString();
    const QString november =
        scalar("SELECT Class FROM Build_File..tbCoCompany WHERE AccountNum = '" + account + "'").toString();
    const QString other =
        scalar("SELECT min(Class) FROM Build_File..tbCoCompany WHERE Class <> '" + november + "'").toString();
    ASSERT_FALSE(other.isEmpty()) << "the demo hospital has a second classification";
    exec({"INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
          "Amortization, PatientName, Status) VALUES ('26009901', '" +
              employee + "', '2026-11-15', '2026-12-15', 2469.12, 2, 1234.56, 'REVIEW, ONE', '1')",
          "INSERT INTO Payroll..tbhsalarydeduction (IDnum, empnum, Payrolldate) VALUES ('26009901', '" + employee +
              "', '2026-11-15 00:00:00')"});
    const auto payments = [this](const QString& businessClass) {
        const qsizetype shown = shows.Records().size();
        open<frmEmployeesPayments>("mnuEmployeesPayments", [=](frmEmployeesPayments& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.optOptions[1]);
            w.txtClass[0]->setFocus();
            support::Type(w.txtClass[0], businessClass);
            support::Press(w.txtClass[0], Qt::Key_Tab);
            support::Click(w.cmdOptions[0]);
        });
        EXPECT_GT(shows.Records().size(), shown) << "nothing printed";
        return printed();
    };
    const QString before = payments(november), otherBefore = payments(other);
    ASSERT_TRUE(before.contains("1,234.56")) << before.toStdString();
    exec({"UPDATE Build_File..tbCoCompany SET Class = '" + other + "' WHERE AccountNum = '" + account + "'"});
    ASSERT_FALSE(otherBefore.contains("1,234.56")) << otherBefore.toStdString();
    EXPECT_FALSE(payments(november).contains("1,234.56")) << "the classification the employee was in through November";
    EXPECT_TRUE(payments(other).contains("1,234.56")) << "the classification his account has now";
}

} // namespace
