#include "StartedProgram.h"
#include "core/ModTOLV.h"
#include "core/frmMain.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace login_hunt {

// The program started on the demo hospital; each scenario gives users stored log-ins as the password module (or an
// earlier build of this program) left them, then starts the program again and types at its log-in dialog.
class LogInsHunt : public app_tests::StartedProgram {
protected:
    // A user of the billing department, `stored` his log-in's stored password.
    void addUser(const QString& employee, const QString& user, const QString& stored)
    {
        data_->Execute("Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName) Values (" +
                       db::Quote(employee) + ", 'HUNT', " + db::Quote(user) + ")");
        data_->Execute("Insert Into Billing..tbTolvUser (EmployeeID, UserName, Position, PasswordHash, DeptCode, "
                       "UserSettings) Values (" +
                       db::Quote(employee) + ", " + db::Quote(user) + ", 'Clerk', " + db::Quote(stored) + ", '7', 0)");
    }

    // Types `text` key by key, a letter beyond ASCII as a keyboard of its language sends it.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(box, QString(c));
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
    }

    // Ends the running program and starts it again, typing each password in turn for `user` at the one log-in
    // dialog; answers the index of the password accepted, -1 when none was.
    int restartTyping(const QString& user, const QStringList& passwords)
    {
        if (frmMain::Default().IsLoaded()) {
            dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
            EXPECT_TRUE(ui::UnloadAllForms());
        }
        ui::DestroyDefaultInstances();
        auto accepted = std::make_shared<int>(-1);
        modals.On<components::frmLogin>([=](components::frmLogin& f) {
            for (int k = 0; k < passwords.size(); ++k) {
                f.txtUserName->clear();
                QTest::keyClicks(f.txtUserName, user);
                f.txtPassword->clear();
                typeInto(f.txtPassword, passwords[k]);
                f.cmdOK->click();
                if (!f.isVisible()) {
                    *accepted = k;
                    return;
                }
            }
            f.cmdCancel->click();
        });
        ModTOLV::Main();
        return *accepted;
    }
};

// Stored forms an earlier build wrote (derived here by another tool, from the password's UTF-8): each logs its user
// in with its own password only, typed as it was set; not in other case, with a blank more, or with the signs a
// narrower code page would have made of its letters.
TEST_F(LogInsHunt, StoredFormsOfAnEarlierBuildLogInWithTheirOwnPasswordOnly)
{
    const struct {
        const char* user;
        QString stored;
        QString right;
        QStringList wrong;
    } users[] = {
        {"H100000",
         "pbkdf2-sha256:100000:AAECAwQFBgcICQoLDA0ODw==:zU+J/Ccc7abVLomrbEYkBOxzcscIQ5FWMa4M0Oy1SZ4=",
         "Clerk#2019",
         {"clerk#2019", "Clerk#2019 ", "Clerk#201"}},
        {"HUNICODE",
         "pbkdf2-sha256:1000:ZGVmZ2hpamtsbW5vcHFycw==:zHXALa4K9WxUWanPM/Nozw5ROeLIES5IITJaQ9q7NTI=",
         QString::fromUtf8("Se\xC3\xB1ora\xE2\x82\xAC\xE2\x82\xB1"
                           "2019"),
         {QString::fromUtf8("Senora\xE2\x82\xAC\xE2\x82\xB1"
                            "2019"),
          QString::fromUtf8("Se\xC3\xB1ora??2019")}},
        {"HBLANKS",
         "pbkdf2-sha256:20000:OGJ5dGVzYWw=:uPwcSMYnH857xK0HNF6XRUPv9CK6qzFfbW0BwfiwD9E=",
         "Old Pass 8",
         {"OldPass8", "Old Pass 8 ", " Old Pass 8"}},
        {"HQUESTION",
         "pbkdf2-sha256:1000:AAECAwQFBgcICQoLDA0ODw==:L+1/pCTQ47MUiP2bZ/ufqloAfqmE8adwc6tbeUf+p0c=",
         "Peso?2019",
         {QString::fromUtf8("Peso\xE2\x82\xAC"
                            "2019"),
          QString::fromUtf8("Peso\xC3\xB1"
                            "2019")}},
    };
    int employee = 900;
    for (const auto& u : users)
        addUser(QStringLiteral("00%1").arg(employee++), u.user, u.stored);
    for (const auto& u : users) {
        SCOPED_TRACE(u.user);
        EXPECT_EQ(restartTyping(u.user, u.wrong + QStringList{u.right}), u.wrong.size());
        EXPECT_EQ(ModTOLV::CurrentUser->employeename(), QString(u.user) + " HUNT");
    }
}

// Users whose stored forms share what a key derived for another user's could be confused with: the same key stored
// under another salt and password split differently, or under another count of iterations. Once one of them has
// logged in (the key derived and, in a test program, kept), the other's is refused to the first one's password.
TEST_F(LogInsHunt, AKeyDerivedForOneUserNeverLetsAnotherInWithThatPassword)
{
    const struct {
        const char* user;
        QString stored;
        QString password;
        bool accepted;
    } steps[] = {
        // "password", salt "salt", 1 iteration, and the same key stored with salt "wordsalt".
        {"HFIRST", "pbkdf2-sha256:1:c2FsdA==:Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=", "password", true},
        {"HSPLIT", "pbkdf2-sha256:1:d29yZHNhbHQ=:Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=", "pass", false},
        // "pass:word" with salt "salt", and the same key stored with salt "word:salt".
        {"HCOLON", "pbkdf2-sha256:1:c2FsdA==:RzklZ4J6qWDxEpDm64yXCWUL/YPaZKXiRflXgUUcdK8=", "pass:word", true},
        {"HCOLONSPLIT", "pbkdf2-sha256:1:d29yZDpzYWx0:RzklZ4J6qWDxEpDm64yXCWUL/YPaZKXiRflXgUUcdK8=", "pass", false},
        // "password", salt "salt", 11 iterations, and the same key stored as salt "salt1" of 1 iteration.
        {"HELEVEN", "pbkdf2-sha256:11:c2FsdA==:o6xxqfYu0Yacc+F1l97n9A0wiydTKyTltW14jz/0+44=", "password", true},
        {"HSALTONE", "pbkdf2-sha256:1:c2FsdDE=:o6xxqfYu0Yacc+F1l97n9A0wiydTKyTltW14jz/0+44=", "password", false},
    };
    int employee = 910;
    for (const auto& s : steps)
        addUser(QStringLiteral("00%1").arg(employee++), s.user, s.stored);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.user);
        EXPECT_EQ(restartTyping(s.user, {s.password}), s.accepted ? 0 : -1);
    }
}

// A stored text cut short (a key of one byte where every build stores 32): it lets no one in, not even with a
// password whose key merely begins with the same byte.
TEST_F(LogInsHunt, AStoredKeyCutShortLetsNoOneIn)
{
    // The first byte of the key of "password" with salt "salt", 1 iteration; "guess739"'s key begins with it too.
    addUser("00930", "HSHORT", "pbkdf2-sha256:1:c2FsdA==:Eg==");
    EXPECT_EQ(restartTyping("HSHORT", {"guess739"}), -1);
}

} // namespace login_hunt
