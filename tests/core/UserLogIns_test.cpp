#include "core/MainWindowFixture.h"
#include "core/frmUserLogIn.h"
#include "core/frmUserSettings.h"
#include "platform/components/CurrentUser.h"
#include "platform/crypto/Password.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The log-ins of the user settings window, made by the administrator 00123 (who may open it, and has his own
// log-in "JDC" with the password "Juan#2026") on the schema only.
class UserLogIns : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec({"Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
              "('00123', 'DELA CRUZ', 'JUAN', 'LOPEZ')",
              "Insert Into Billing..tbTolvUser (EmployeeID, UserName, PasswordHash, DeptCode, UserSettings) Values "
              "('00123', 'JDC', '" +
                  crypto::HashPassword("Juan#2026") + "', '7', 1)"});
    }

    // Whether a log-in with these values is accepted on the test's server.
    bool logsIn(const QString& user, const QString& password)
    {
        components::clsCurrentUser other;
        other.SetPasswordDeptCode("7");
        return other.LogInOn(server_->Connect("Billing"), user, password);
    }

    frmUserSettings& open()
    {
        frmUserSettings& window = frmUserSettings::Default();
        window.FormType.clear();
        window.Show(ui::Modeless);
        return window;
    }

    // The log-in window opened by `button`, each value typed into the box with the focus followed by Enter; what
    // the window said when it stayed open ("" when it saved and closed).
    QString fill(QPushButton* button, const QStringList& values)
    {
        auto said = std::make_shared<QString>();
        modals.On<frmUserLogIn>([values, said](frmUserLogIn& w) {
            support::Activate(&w);
            // With AR_SCREENSHOT_DIR set, the window (and the settings window under it) is saved as a picture there.
            const QString pictures = qEnvironmentVariable("AR_SCREENSHOT_DIR");
            if (!pictures.isEmpty()) {
                w.grab().save(pictures + "/frmUserLogIn_" + w.Caption() + ".png");
                frmUserSettings::Default().grab().save(pictures + "/frmUserSettings.png");
            }
            for (const QString& value : values) {
                QWidget* focused = QApplication::focusWidget();
                EXPECT_NE(qobject_cast<QLineEdit*>(focused), nullptr) << value.toStdString();
                QTest::keyClicks(focused, value);
                QTest::keyClick(focused, Qt::Key_Return);
            }
            if (w.IsLoaded()) {
                *said = w.lblMessage->text();
                w.Unload();
            }
        });
        support::Click(button);
        return *said;
    }
};

TEST_F(UserLogIns, EachIsMadeByAUserWhoMayOpenTheUserSettingsAndOpensWithTheChosenPasswordOnly)
{
    frmUserSettings& window = open();
    EXPECT_TRUE(window.cmdNewLogIn->isEnabled());
    EXPECT_FALSE(window.cmdResetPassword->isEnabled()); // no user found yet
    // A new log-in: saved, told, and the new user found at once for his rights.
    dialogs.Expect("The log-in has been created.");
    EXPECT_EQ(fill(window.cmdNewLogIn,
                   {"90002", "MANALO", "JOSIE", "", "JMANALO", "Billing Clerk", "Clerk#Laoag1", "Clerk#Laoag1"}),
              "");
    EXPECT_EQ(window.txtFileValue[0]->text(), "90002");
    EXPECT_EQ(window.txtFileValue[1]->text(), "MANALO, JOSIE");
    EXPECT_TRUE(window.cmdResetPassword->isEnabled());
    EXPECT_EQ(scalar("Select UserSettings From Billing..tbTolvUser Where EmployeeID = '90002'").toInt(), 0);
    EXPECT_EQ(scalar("Select Position From Billing..tbTolvUser Where EmployeeID = '90002'").toString(),
              "Billing Clerk");
    EXPECT_TRUE(logsIn("JMANALO", "Clerk#Laoag1"));
    EXPECT_FALSE(logsIn("JMANALO", "clerk123"));

    // What cannot be stored is told in the window, which stays open and stores nothing.
    const struct {
        QStringList values;
        const char* told;
    } refused[] = {
        {{"90003", "REYES", "ANA", "", "JMANALO", "", "Another#Pass1", "Another#Pass1"},
         "Another log-in has the user name JMANALO."},
        {{"90002", "MANALO", "JOSIE", "", "JOSIE2", "", "Another#Pass1", "Another#Pass1"},
         "The employee 90002 has a log-in already: reset its password instead."},
        {{"90003", "REYES", "ANA", "", "AREYES", "", "short", "short"},
         "The password must have at least 8 characters."},
        {{"90003", "REYES", "ANA", "", "AREYES", "", "Another#Pass1", "Another#Pass2"},
         "The two new passwords differ: please type the same password twice."},
        {{"90003", "", "ANA", "", "AREYES", "", "Another#Pass1", "Another#Pass1"}, "Please enter the last name."},
    };
    for (const auto& c : refused)
        EXPECT_EQ(fill(window.cmdNewLogIn, c.values), c.told) << c.told;
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 2);
    EXPECT_EQ(scalar("Select count(*) From Password..tbPasswordMaster").toInt(), 1 + 1);

    // A reset for the user found: the old password no longer opens.
    dialogs.Expect("The password has been changed.");
    EXPECT_EQ(fill(window.cmdResetPassword, {"Fresh#Laoag2", "Fresh#Laoag2"}), "");
    EXPECT_FALSE(logsIn("JMANALO", "Clerk#Laoag1"));
    EXPECT_TRUE(logsIn("JMANALO", "Fresh#Laoag2"));

    // His own: the current password first.
    EXPECT_EQ(fill(window.cmdOwnPassword, {"Wrong#2026", "Juan#2027x", "Juan#2027x"}),
              "The current password is not correct.");
    EXPECT_TRUE(logsIn("JDC", "Juan#2026"));
    dialogs.Expect("The password has been changed.");
    EXPECT_EQ(fill(window.cmdOwnPassword, {"Juan#2026", "Juan#2027x", "Juan#2027x"}), "");
    EXPECT_FALSE(logsIn("JDC", "Juan#2026"));
    EXPECT_TRUE(logsIn("JDC", "Juan#2027x"));
    // The receivable password is kept in the hospital's settings row: without one, nothing is said to be set.
    EXPECT_EQ(fill(window.cmdReceivablePassword, {"Gate#Laoag1", "Gate#Laoag1"}),
              "The hospital's settings have no row to keep the password in.");
    window.Unload();

    // A user who may not open the user settings manages no log-in, even with the window in front of him.
    login("00123", "DELA CRUZ, JUAN", false);
    frmUserSettings& again = open();
    EXPECT_FALSE(again.cmdNewLogIn->isEnabled());
    EXPECT_FALSE(again.cmdOwnPassword->isEnabled());
    EXPECT_FALSE(again.cmdReceivablePassword->isEnabled());
    for (const auto purpose : {frmUserLogIn::Mode::OwnPassword, frmUserLogIn::Mode::ReceivablePassword}) {
        frmUserLogIn& direct = frmUserLogIn::Default();
        direct.Purpose = purpose;
        auto said = std::make_shared<QString>();
        modals.On<frmUserLogIn>([said](frmUserLogIn& w) {
            QTest::keyClicks(w.txtCurrent, "Juan#2027x");
            QTest::keyClicks(w.txtPassword, "Other#20281");
            QTest::keyClicks(w.txtConfirm, "Other#20281");
            w.cmdOK->click();
            *said = w.lblMessage->text();
            w.Unload();
        });
        direct.Show(ui::Modal);
        EXPECT_EQ(*said, "You may not manage log-ins: ask a user who may open the user settings.");
    }
    EXPECT_TRUE(logsIn("JDC", "Juan#2027x"));
}

} // namespace
