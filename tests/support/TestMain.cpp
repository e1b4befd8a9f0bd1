#include "platform/crypto/Password.h"
#include "platform/lang/Clock.h"
#include "platform/lang/ProcessState.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hourglass.h"
#include "support/ModalHooks.h"
#include "support/Painting.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test starts on the process state of a program that has just started, and leaves no window,
// pinned clock or busy pointer behind. Its settings store is a new empty one of its own: the developer's
// own settings are never read or written, whatever store a test asks for.
class ProcessReset final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        process::ResetAll();
        // The program finds its layouts in its own folder; a test program may be built anywhere, so every test
        // starts with the program's folder named as the source tree's layouts (a test that names another
        // folder, or checks the program's own rule, sets or clears it for itself).
        qputenv("AR_APP_PATH",
                QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
        settingsStore_ = std::make_unique<QTemporaryDir>();
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
                QSettings::setPath(format, scope, settingsStore_->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ui::DestroyDefaultInstances();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        lang::ResetClock();
    }

    std::unique_ptr<QTemporaryDir> settingsStore_;
};

} // namespace

// Every test program runs inside one offscreen application with the workstation locale of the
// finance office: English (United States). No dialog or modal window ever waits for a user: an
// unscripted dialog or an unhandled modal window fails the test instead.
int main(int argc, char** argv)
{
    lang::ReadTimeZoneOnce();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The report layouts and other files of the source tree are found by a program run by hand as under CTest.
    if (qEnvironmentVariableIsEmpty("AR_SOURCE_DIR"))
        qputenv("AR_SOURCE_DIR", AR_SOURCE_TREE);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Receivables"));
    support::LeavePaintingOut(app);
    ::testing::InitGoogleTest(&argc, argv);
    // The tests log in with the demo's few passwords hundreds of times.
    crypto::KeepDerivedKeys();

    support::RefusingDialogs refusing;
    ui::InstallDialogs(&refusing);
    ui::InstallModalRunner(&support::ModalHooks::Run);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessReset);

    const int result = RUN_ALL_TESTS();
    ui::DestroyDefaultInstances();
    ui::InstallModalRunner({});
    ui::InstallDialogs(nullptr);
    return result;
}
