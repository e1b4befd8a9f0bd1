#include "platform/lang/Clock.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hourglass.h"
#include "support/ModalHooks.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Between tests: windows, the clock and the pointer go back to how the program starts.
class WindowsReset final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ui::DestroyDefaultInstances();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        lang::ResetClock();
    }
};

} // namespace

// Every test program runs inside one offscreen application with the workstation locale of the
// finance office: English (United States). No dialog or modal window ever waits for a user: an
// unscripted dialog or an unhandled modal window fails the test instead.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Receivables"));
    ::testing::InitGoogleTest(&argc, argv);

    support::RefusingDialogs refusing;
    ui::InstallDialogs(&refusing);
    ui::InstallModalRunner(&support::ModalHooks::Run);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowsReset);

    const int result = RUN_ALL_TESTS();
    ui::DestroyDefaultInstances();
    ui::InstallModalRunner({});
    ui::InstallDialogs(nullptr);
    return result;
}
