// A clerk whose password the administrator reset (so that the administrator knows it) makes it his own again: he logs
// in with the reset one and changes it, giving it as the current one; then only his new one opens his name.
#include "NewHospitalFolder.h"

#include "core/frmUserLogIn.h"
#include "core/frmUserSettings.h"

namespace {

using app_tests::AnsweringDialogs;
using app_tests::NewHospitalFolder;

// A clerk without the right to the user settings cannot reach Change My Password: File › User Settings answers "You are
// not authorized to edit USER SETTINGS.", and no other window changes one's own password.
TEST_F(NewHospitalFolder, DISABLED_AClerkChangesThePasswordHisAdministratorReset)
{
    startTheHospital();
    makeClerk("JREYES", "Reyes!2026", "Reyes!2026", true);
    const auto passwordPage = [this](const QStringList& typed) {
        modals.On<frmUserLogIn>([this, typed](frmUserLogIn& w) {
            int next = 0;
            for (QLineEdit* box : {w.txtCurrent.data(), w.txtPassword.data(), w.txtConfirm.data()}) {
                if (!w.IsLoaded() || !box || !box->isVisible() || next >= typed.size())
                    continue;
                support::Focus(box);
                QTest::keyClicks(box, typed[next++]);
                QTest::keyClick(box, Qt::Key_Return);
            }
            if (w.IsLoaded()) {
                pageMessage_ = w.lblMessage->text();
                QTest::keyClick(&w, Qt::Key_Escape);
            }
        });
    };
    modals.On<frmUserSettings>([&](frmUserSettings& s) {
        AnsweringDialogs reset;
        support::Focus(s.txtFileValue[0]);
        QTest::keyClicks(s.txtFileValue[0], "90002");
        QTest::keyClick(s.txtFileValue[0], Qt::Key_Return);
        passwordPage({"Jose#Reset1", "Jose#Reset1"});
        support::Click(s.cmdResetPassword);
        s.Unload();
    });
    run("mnuUserSettings");
    leave();

    ASSERT_TRUE(logIn("JREYES", "Jose#Reset1")) << refusal_.toStdString();
    int opened = 0;
    modals.On<frmUserSettings>([&](frmUserSettings& s) {
        ++opened;
        AnsweringDialogs changed;
        pageMessage_.clear();
        passwordPage({"Jose#Reset1", "Jose#Own2026", "Jose#Own2026"});
        support::Click(s.cmdOwnPassword);
        s.Unload();
    });
    AnsweringDialogs told;
    run("mnuUserSettings");
    EXPECT_EQ(opened, 1) << told.messages.join(" | ").toStdString();
    EXPECT_EQ(pageMessage_, "");
    leave();
    EXPECT_FALSE(logIn("JREYES", "Jose#Reset1"));
    ui::DestroyDefaultInstances();
    EXPECT_TRUE(logIn("JREYES", "Jose#Own2026")) << refusal_.toStdString();
}

} // namespace
