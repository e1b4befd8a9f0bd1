#include "StartedProgram.h"
#include "allocation/RefundVoucherRules.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "core/frmUserLogIn.h"
#include "core/frmUserSettings.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmFirstStart.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/ShowRecorder.h"
#include "platform/settings/Settings.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A hospital's first day on the embedded database as the README tells it: the program started on an empty data
// folder, a new hospital chosen and set up, its administrator logged in with the password he chose, a clerk's log-in
// made by him, the clerk at work.
class NewHospitalStart : public app_tests::StartedProgram {
protected:
    void SetUp() override
    {
        settings::SetStoreFolder(store_.path());
        qputenv("AR_DATA_DIR", folder_.path().toUtf8());
        qunsetenv("AR_FIRST_START");
    }
    void TearDown() override
    {
        ui::DestroyDefaultInstances();
        settings::SetStoreFolder(QString());
        qunsetenv("AR_DATA_DIR");
    }

    static void registerEveryCommand() { app_tests::RegisterEveryLibrary(); }

    // Types each value into the box that has the focus and presses Enter, as a user filling a page does.
    static void typeThrough(QWidget* window, const QStringList& values)
    {
        support::Activate(window);
        for (const QString& value : values) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(qobject_cast<QLineEdit*>(focused), nullptr) << value.toStdString();
            QTest::keyClicks(focused, value);
            QTest::keyClick(focused, Qt::Key_Return);
        }
    }

    // Starts the program (ending the one running, Yes to its question); each (user, password) is typed in turn at
    // the log-in, what the dialog said after each kept in `told`. False when it did not start.
    bool start(const QList<std::pair<QString, QString>>& tries, QStringList* told = nullptr)
    {
        if (frmMain::Default().IsLoaded()) {
            dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
            EXPECT_TRUE(ui::UnloadAllForms());
        }
        ui::DestroyDefaultInstances();
        auto said = std::make_shared<QStringList>();
        modals.On<components::frmLogin>([tries, said](components::frmLogin& f) {
            for (const auto& [user, password] : tries) {
                f.txtUserName->clear();
                QTest::keyClicks(f.txtUserName, user);
                QTest::keyClicks(f.txtPassword, password);
                QTest::keyClick(f.txtPassword, Qt::Key_Return);
                if (!f.isVisible())
                    return;
                *said << f.lblMessage->text();
            }
            f.cmdCancel->click();
        });
        ModTOLV::Main();
        if (told)
            *told = *said;
        return frmMain::Default().IsLoaded();
    }

    qlonglong count(const QString& sql) { return session::OpenClient(sql).Fields(0).Value().toLongLong(); }

    QTemporaryDir folder_;
};

TEST_F(NewHospitalStart, FromAnEmptyFolderToTheClerksFirstNumbersAndStatementWithNothingOfTheDemo)
{
    registerEveryCommand();
    // The first start: the question, a new hospital, its page typed box by box.
    modals.On<components::frmFirstStart>([](components::frmFirstStart& w) {
        support::Activate(&w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
        typeThrough(&w, {"ST. ANNE MEDICAL CENTER", "7 Rizal Avenue, Laoag", "MARIA P. SANTOS", "SAMC", "90001",
                         "BAUTISTA", "RENATO", "RBAUTISTA", "Sta.Ana#2027", "Sta.Ana#2027"});
    });
    // The log-in offers the administrator: he types the password he chose.
    QString offered;
    modals.On<components::frmLogin>([&offered](components::frmLogin& f) {
        offered = f.txtUserName->text();
        QTest::keyClicks(f.txtPassword, "Sta.Ana#2027");
        QTest::keyClick(f.txtPassword, Qt::Key_Return);
    });
    ModTOLV::Main();
    ASSERT_TRUE(frmMain::Default().IsLoaded());
    EXPECT_EQ(offered, "RBAUTISTA");
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, "90001");
    EXPECT_EQ(ModTOLV::HospitalName, "ST. ANNE MEDICAL CENTER");
    EXPECT_EQ(ModTOLV::ClientCode, "SAMC");
    EXPECT_TRUE(ModTOLV::ReportsFolder.endsWith("\\REPORTS_SAMC"));

    // The administrator makes the clerk's log-in from the user settings and ticks his rights.
    modals.On<frmUserLogIn>([](frmUserLogIn& w) {
        typeThrough(&w, {"90002", "MANALO", "JOSIE", "", "JMANALO", "Billing Clerk", "Clerk#Laoag1", "Clerk#Laoag1"});
    });
    dialogs.Expect("The log-in has been created.");
    dialogs.Expect("TOLV Settings has been successfully saved.");
    modals.On<frmUserSettings>([](frmUserSettings& w) {
        support::Click(w.cmdNewLogIn);
        EXPECT_EQ(w.txtFileValue[0]->text(), "90002");
        EXPECT_EQ(w.txtFileValue[1]->text(), "MANALO, JOSIE");
        support::Click(w.chkCashier[26]); // Check All
        support::Click(w.optOptions[4]);
        w.Unload();
    });
    support::Trigger(frmMain::Default().Item("mnuUserSettings"));
    dialogs.Verify();

    // The demo's published log-ins open nothing; the clerk's own password does.
    QStringList told;
    ASSERT_TRUE(start({{"ADMIN", "admin123"}, {"CLERK", "clerk123"}, {"JMANALO", "Clerk#Laoag1"}}, &told));
    EXPECT_EQ(told,
              QStringList({components::clsCurrentUser::RefusalText(), components::clsCurrentUser::RefusalText()}));
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, "90002");

    // The clerk's first transmittal number and first refund-voucher number: the first of their series.
    EXPECT_EQ(ModTOLV::GetNewBSNumber(), "00000001");
    qlonglong voucher = 0;
    ASSERT_TRUE(session::SaveInTransaction([&voucher](db::Connection& connection) {
        connection.LockForUpdate("BILLING..tbBillRefundVoucherNumber");
        db::Recordset counter = connection.Execute(allocation::RefundCounterReadSql());
        ASSERT_FALSE(counter.Eof()) << "Refund Voucher Number table is not initialized";
        voucher = counter.Fields("RVNum").Value().toLongLong();
        counter.Close();
        connection.Execute(allocation::RefundCounterUpdateSql(voucher));
    }));
    EXPECT_EQ(voucher, 1);

    // A statement prints under the hospital's own client code, from the shipped layout, headed by its name. (The
    // company comes as the hospital's masters do.)
    session::Connection().Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES "
                                  "('C0001', 'ILOCOS HEALTH PLAN', 'H', 'A')");
    report::ShowRecorder shows;
    modals.On<frmStatementOfAccounts>([](frmStatementOfAccounts& w) {
        support::Type(w.txtAccount[0], "C0001");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        support::Click(w.optOptions[0]);
        w.Unload();
    });
    support::Trigger(frmMain::Default().Item("mnuInPatientSOA"));
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].layoutPath.contains("REPORTS_DEMO")) << shows.Records()[0].layoutPath.toStdString();
    const QString printed = support::PrintedReportText(shows.Records()[0].report);
    EXPECT_TRUE(printed.contains("ST. ANNE MEDICAL CENTER")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("DEMO GENERAL HOSPITAL"));

    // Nothing of the demo anywhere: no patient, stay, ledger line, receipt, invoice or doctor; only the hospital's
    // own company and log-ins.
    for (const char* table :
         {"Patient_Data..tbMaster", "Patient_Data..tbMaster2", "Patient_Data..tbPatient", "Patient_Data..tbOutPatient",
          "Billing..tbTolvLedger", "Billing..tbTolvPartition", "Billing..tbBillRefundVoucher",
          "Billing..tbTolvInvoiceMaster", "Billing..tbBillDailyBill", "Build_File..tbCoDoctor"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0) << table;
    EXPECT_EQ(count("SELECT count(*) FROM Build_File..tbCoCompany"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvUser"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Password..tbPasswordMaster WHERE EmployeeID NOT IN ('90001', '90002')"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Patient_Data..tbHospitalInfo WHERE ClientName = 'DEMO'"), 0);
}

} // namespace
