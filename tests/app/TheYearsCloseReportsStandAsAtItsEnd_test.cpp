#include "Answers.h"
#include "StartedProgram.h"
#include "allocation/frmRefundVoucher.h"
#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "platform/db/SqlText.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "posting/frmTransactionEntry.h"
#include "reportwindows/frmIncomeReportDate.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmSubsidiary.h"
#include "statements/RenderedStatement.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The close of 2026 as the finance office makes it in January: the reports of the year read the year as it stood at
// its end, whatever was paid since, and count as revenue what the hospital earned.
class TheYearsCloseReportsStandAsAtItsEnd : public app_tests::StartedProgram {
protected:
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 20), QTime(10, 0))};

    void SetUp() override
    {
        StartedProgram::SetUp();
        at(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    }

    void at(const QDateTime& moment)
    {
        clock.Set(moment);
        server_->SetClock(moment);
    }

    // The program closed and started again for a hospital of `client`, its layouts those of `reports`.
    void restartFor(const QString& client, const QString& reports)
    {
        ASSERT_TRUE(QFile::link(reports, install.filePath("REPORTS_" + client)));
        qputenv("AR_APP_PATH", install.path().toUtf8());
        data_->Execute("UPDATE Patient_Data..tbHospitalInfo SET ClientName = " + db::Quote(client));
        dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
        ASSERT_TRUE(ui::UnloadAllForms());
        modals.On<components::frmLogin>([](components::frmLogin& login) {
            login.txtUserName->clear();
            QTest::keyClicks(login.txtUserName, "ADMIN");
            QTest::keyClicks(login.txtPassword, "admin123");
            login.cmdOK->click();
        });
        ModTOLV::Main();
        qunsetenv("AR_APP_PATH");
        ASSERT_EQ(ModTOLV::ClientCode, client);
    }
    QTemporaryDir install;

    void post(const QString& stay, const QStringList& keys)
    {
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            for (const QString& text : keys) {
                if (!text.isEmpty()) {
                    w.txtRevenueEntry->selectAll();
                    QTest::keyClicks(w.txtRevenueEntry, text);
                }
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
            }
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions[0]->click();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    }

    static QString rendered(const report::ShowRecorder& shows, const QString& name)
    {
        if (shows.Records().isEmpty())
            return {};
        QTemporaryDir out;
        return RenderedStatement(shows.Records().last(), out.filePath(name));
    }
};

// A company's stay owing at the end of 2026 is paid in full on the 10th of January; the unpaid subsidiary ledger of
// 2026, printed on the 15th of January, still lists the stay with what it owed on the 31st of December.
TEST_F(TheYearsCloseReportsStandAsAtItsEnd, TheSubsidiaryLedgerOfTheYearShowsTheAccountAsItStoodAtItsEnd)
{
    restartFor("JELTO", qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_JELTO");
    const QString stay = scalar("Select Min(IDNum) From (Select IDNum From Billing..tbTolvLedger Where AccountNum = "
                                "'C0001' Group By IDNum Having Sum(Amount) > 0) X")
                             .toString();
    ASSERT_FALSE(stay.isEmpty());
    const QString owed = lang::GroupedAmount(scalar(
        "Select Sum(Amount) From Billing..tbTolvLedger Where AccountNum = 'C0001' And IDNum = " + db::Quote(stay)));
    at(QDateTime(QDate(2027, 1, 10), QTime(10, 0)));
    post(stay, {"PY", "", "1", QString(owed).remove(','), "", ""});
    at(QDateTime(QDate(2027, 1, 15), QTime(10, 0)));
    report::ShowRecorder shows;
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
    frmMain::Default().Item("mnuUnpaid")->trigger();
    frmSubsidiary& w = frmSubsidiary::Default();
    ASSERT_TRUE(w.isVisible());
    ASSERT_TRUE(w.dtStartDate->isVisible());
    w.dtStartDate->SetValue(QDate(2026, 1, 1));
    w.dtEndDate->SetValue(QDate(2026, 12, 31));
    support::Type(w.txtAccount[0], "C0001");
    support::Press(w.txtAccount[0], Qt::Key_Tab);
    w.optOptions[0]->click();
    const QString text = rendered(shows, "ledger.pdf");
    w.Unload();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QRegularExpression("\\n *" + stay + " .*" + QRegularExpression::escape(owed))))
        << stay.toStdString() << " owing " << owed.toStdString() << " at the year's end:\n"
        << text.toStdString();
}

// The overpaid stay's 1,500.00 refunded on the 20th of December beside a room charge of 3,000.00 on another stay: the
// revenue transactions of the day count the charge and not the refund, detailed and summarized: the refund gives back
// money the hospital held, it earns nothing.
TEST_F(TheYearsCloseReportsStandAsAtItsEnd, ARefundToAnOverpaidPatientIsNoRevenue)
{
    modals.On<frmRefundVoucher>([this](frmRefundVoucher& w) {
        w.cmdNew->click();
        w.optRefundType[0]->click();
        dialogs.Expect("Data was successfully saved.");
        w.cmdIssue->click();
    });
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
    report::ShowRecorder voucher;
    openLedger("0000501", [](PatientsLedgerBase& w) {
        ASSERT_EQ(w.txtTotalBill->text(), "-1,500.00");
        w.cmdOptions[5]->click();
    });
    ASSERT_EQ(scalar("Select count(*) From Billing..tbBillDailyBill Where IDNum = '0000501' And RevenueID = 'RV' And "
                     "TransDate >= '12/20/2026'")
                  .toInt(),
              1);
    const QString charged = scalar("Select Min(IDNum) From Patient_Data..tbPatient Where IDNum <> '0000501' And "
                                   "IDNum Like '00005%'")
                                .toString();
    post(charged, {"RB", "", "1", "3000", "", ""});
    for (const int layout : {3, 2}) { // detailed, then summary
        report::ShowRecorder shows;
        modals.On<frmIncomeReportDate>([layout](frmIncomeReportDate& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 20));
            w.dtpEndDate->SetValue(QDate(2026, 12, 20));
            w.optButton[0]->click();
            w.optButton[layout]->click();
            w.CmbPatientType->setCurrentText("All");
            w.cmdOptions[0]->click();
            w.cmdOptions[1]->click();
        });
        frmMain::Default().ButtonByKey("RevTrans")->trigger();
        const QString text = rendered(shows, "revenue.pdf");
        ASSERT_FALSE(text.isEmpty()) << layout;
        EXPECT_TRUE(text.contains("3,000.00")) << text.toStdString();
        EXPECT_FALSE(text.contains("1,500.00")) << "the refund counted as revenue:\n" << text.toStdString();
        EXPECT_FALSE(text.contains("4,500.00")) << text.toStdString();
    }
}

// The year-end comparative of 2026: a company's stay discharged at three in the afternoon of the 31st of December
// counts in 2026 as it does when discharged that morning; discharged on the 1st of January it leaves 2026.
TEST_F(TheYearsCloseReportsStandAsAtItsEnd, AStayDischargedOnTheYearsLastAfternoonCountsInThatYear)
{
    restartFor("QWT", QString(ModTOLV::ReportsFolder).replace('\\', '/'));
    const QString stay = scalar("Select Min(L.IDNum) From Billing..tbTolvLedger L Join Patient_Data..tbPatient P On "
                                "P.IDNum = L.IDNum Where L.AccountNum = 'C0021' And P.DcrDate Is Not Null Group By "
                                "L.IDNum Having Sum(L.Amount) > 0 Order By 1")
                             .toString();
    ASSERT_FALSE(stay.isEmpty());
    const auto comparative = [&, this](const QString& discharged) {
        data_->Execute("Update Patient_Data..tbPatient Set DcrDate = " + db::Quote(discharged) +
                       " Where IDNum = " + db::Quote(stay));
        report::ShowRecorder shows;
        app_tests::AnsweringDialogs told;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
        modals.On<frmReportMonth>([](frmReportMonth& w) {
            EXPECT_TRUE(w.chkPF->isVisible()) << "not the year-end comparative";
            w.dtpReportDate->SetValue(QDate(2026, 12, 31));
            if (!w.chkCutoff->isChecked())
                w.chkCutoff->click();
            w.cmdOptions[0]->click();
        });
        frmMain::Default().Item("mnuFiscal(1)")->trigger();
        EXPECT_EQ(shows.Records().size(), 1) << told.messages.join(" | ").toStdString();
        return rendered(shows, "comparative.pdf");
    };
    at(QDateTime(QDate(2027, 1, 15), QTime(10, 0)));
    const QString morning = comparative("12/31/2026 09:00:00");
    const QString afternoon = comparative("12/31/2026 15:00:00");
    const QString january = comparative("01/01/2027 09:00:00");
    ASSERT_FALSE(morning.isEmpty());
    const auto companyLine = [](const QString& text) {
        for (const QString& line : text.split('\n'))
            if (line.contains("TALA HEALTH SHIELD"))
                return line.simplified();
        return QString();
    };
    ASSERT_FALSE(companyLine(morning).isEmpty()) << morning.toStdString();
    EXPECT_EQ(companyLine(afternoon), companyLine(morning)) << afternoon.toStdString();
    EXPECT_NE(companyLine(january), companyLine(morning)) << january.toStdString();
}

} // namespace
