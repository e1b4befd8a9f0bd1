/*
 * Runs the stand-by lock against an in-memory demo server and checks what a log-in from the lock
 * does to the session globals in ModTOLV, the components' connections, the status bar and the rows
 * of tbBilling_UserLogin. SetUp logs ADMIN in and registers two modal handlers: one presses Unlock
 * on the lock, the other feeds the next entry of `logins` to the log-in dialog. A test therefore
 * fills `logins` before it shows the lock modally, and compares the globals and the database with
 * the first session once Show returns.
 */
#include "core/ModTOLV.h"
#include "core/frmMain.h"
#include "core/frmStandBy.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/StatusBar.h"
#include "support/UiTest.h"
#include "support/db/FreshServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The demo hospital with the administrator (00101) at work, a log row open for them, the components
// on their connection and the main window showing their name; the stand-by lock is then shown and the
// log-in dialog answered by `logins`, one answer per showing.
class StandBy : public support::UiTest {
protected:
    void SetUp() override
    {
        settings::SetStoreFolder(store_.path());
        server_ = support::FreshInMemoryServer(localserver::Seed::Demo);
        components::UseLocalServer(server_);
        ModTOLV::CurrentUser = std::make_shared<components::clsCurrentUser>();
        ModTOLV::CurrentUser->SetPasswordDeptCode("7");
        // A failed log-in ends SetUp here and the test body is skipped, since nothing below would
        // have a connection to work on.
        ASSERT_TRUE(ModTOLV::CurrentUser->LogIn("(local)", "ADMIN", "admin123"));
        ModTOLV::CurrentEmployeeCode = ModTOLV::CurrentUser->employeecode();
        ModTOLV::LoginLogText = "LogIn (TOLV):";
        first_ = ModTOLV::CurrentUser->SharedConnection();
        // Opens the administrator's row with the same remark as LoginLogText. The tests find open
        // rows by their null LogOutDate.
        first_->Execute("Billing..SP_Billing_UserLogin '','00101', 'LogIn (TOLV):', '12/13/2026 8:00:00 AM', ''");
        ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
        ModTOLV::CodeSearch->SetConnection(first_);
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(first_);
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(first_);
        frmMain::Default().Show(ui::Modeless);

        // The ASSERT returns from this handler alone, not from the test, and keeps takeFirst from
        // running on an empty list.
        modals.On<components::frmLogin>([this](components::frmLogin& login) {
            ASSERT_FALSE(logins.isEmpty()) << "an unexpected log-in";
            const QStringList answer = logins.takeFirst();
            if (answer.isEmpty()) {
                support::Click(login.cmdCancel);
                return;
            }
            login.txtServer->setText("(local)");
            login.txtUserName->setText(answer[0]);
            login.txtPassword->setText(answer[1]);
            support::Click(login.cmdOK);
        });
        modals.On<frmStandBy>([](frmStandBy& lock) {
            EXPECT_EQ(lock.vkLabel1->text(), "STAND BY MODE");
            EXPECT_EQ(lock.cmdOK->text(), "&Unlock");
            support::Click(lock.cmdOK);
        });
    }
    void TearDown() override
    {
        // The windows go first, while the server and the settings folder they were opened with are
        // still set.
        ui::DestroyDefaultInstances();
        components::UseLocalServer(nullptr);
        settings::SetStoreFolder(QString());
    }

    // Gives the first column of the first row. It reads through `first_`, so it can't be used once
    // a test has closed that connection.
    QVariant scalar(const QString& sql) { return first_->Execute(sql).Fields(0).Value(); }

    // Each entry is a user name and a password; an empty entry stands for Cancel. Entries are
    // taken from the front, so any left at the end mean fewer dialogs than planned.
    QList<QStringList> logins;
    QTemporaryDir store_;
    std::shared_ptr<localserver::LocalServer> server_;
    // Held apart from CurrentUser, so the database can still be queried here after another log-in
    // has given CurrentUser a different connection.
    std::shared_ptr<db::Connection> first_;
};

TEST_F(StandBy, AnotherUsersLogInTakesOverTheWorkstationAndItsLogRow)
{
    logins = {{"CLERK", "clerk123"}};
    frmStandBy::Default().Show(ui::Modal);

    ASSERT_TRUE(ModTOLV::CurrentUser->Connected());
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, "00102");
    const std::shared_ptr<db::Connection> second = ModTOLV::CurrentUser->SharedConnection();
    EXPECT_NE(second, first_);
    EXPECT_EQ(frmMain::Default().sbStatusBar->Panels(1).Text(),
              frmMain::UserStatusText(ModTOLV::CurrentUser->employeename(), ModTOLV::CurrentUser->ServerName()));
    // The check above builds both sides from the same current user and would also pass with a
    // blank name; the literal ties the panel to the clerk.
    EXPECT_TRUE(frmMain::Default().sbStatusBar->Panels(1).Text().contains("MANALASTAS"));
    // Pointers are compared: the component must hold the very object CurrentUser now holds, not
    // just some connection to the same server.
    EXPECT_EQ(ModTOLV::CodeSearch->Connection(), second.get());
    EXPECT_EQ(ModTOLV::PatientSearch->Connection(), second.get());
    EXPECT_FALSE(frmStandBy::Default().IsLoaded());

    // The administrator's row is closed; the clerk's actions go to a row of their own.
    EXPECT_EQ(scalar("Select count(*) From Billing..tbBilling_UserLogin Where EmployeeID = '00101' and LogOutDate is "
                     "null")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = '00102' and LogOutDate is "
                     "null")
                  .toString(),
              "LogIn (TOLV):");

    // The billing component works on the new log-in's connection too: the first one may go.
    first_->Close();
    EXPECT_NO_THROW(ModTOLV::BillingComponent->HospitalBill("0000501"));
}

TEST_F(StandBy, TheLockHoldsUntilALogInSucceeds)
{
    // Three showings of the lock: the first log-in is cancelled, the second is given up, the third
    // succeeds. The handler below presses Cancel for "wrong" without typing it, so only the third
    // entry reaches cmdOK.
    logins = {{}, {"ADMIN", "wrong"}, {"ADMIN", "admin123"}};
    // The wrong password is refused inside the dialog, which stays open: the user gives up there.
    modals.On<components::frmLogin>([this](components::frmLogin& login) {
        const QStringList answer = logins.takeFirst();
        // The empty test comes first, because answer[1] does not exist in an empty entry.
        if (answer.isEmpty() || answer[1] == "wrong") {
            support::Click(login.cmdCancel);
            return;
        }
        login.txtServer->setText("(local)");
        login.txtUserName->setText(answer[0]);
        login.txtPassword->setText(answer[1]);
        support::Click(login.cmdOK);
    });
    frmStandBy::Default().Show(ui::Modal);

    // One showing for each entry, so both cancelled log-ins led back to the lock instead of
    // releasing it.
    EXPECT_EQ(modals.Shown<frmStandBy>(), 3);
    EXPECT_TRUE(logins.isEmpty());
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, "00101");
    // The same user again: the open row goes on, and no other is opened.
    EXPECT_EQ(scalar("Select count(*) From Billing..tbBilling_UserLogin Where LogOutDate is null").toInt(), 1);
    // Compared with CurrentUser's present connection, not with `first_`, so the check holds
    // whether or not the same user's log-in brings a new one.
    EXPECT_EQ(ModTOLV::PatientSearch->Connection(), ModTOLV::CurrentUser->SQLConnection());
}

} // namespace
