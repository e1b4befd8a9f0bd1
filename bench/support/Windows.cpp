#include "support/Windows.h"

#include "core/ModTOLV.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/lang/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "support/ScaledHospital.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace bench {

int PrintedDialogs::ShowMessage(const ui::Message& message)
{
    std::fprintf(stderr, "message: %s\n", qPrintable(message.prompt));
    return ui::DefaultAnswerOf(message.style);
}

void StartAsTheProgram()
{
    lang::ReadTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void AnswerLogIn(components::frmLogin& login)
{
    login.txtServer->setText(QStringLiteral("(local)"));
    login.txtUserName->setText(QStringLiteral("ADMIN"));
    login.txtPassword->setText(QStringLiteral("admin123"));
    login.cmdOK->click();
    if (!login.lblMessage->text().isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(login.lblMessage->text()));
}

namespace {

bool loggedIn = false;

} // namespace

void LogIn()
{
    ModTOLV::Main();
    if (!ModTOLV::CurrentUser || !ModTOLV::CurrentUser->Connected()) {
        std::fprintf(stderr, "The log-in failed.\n");
        std::exit(1);
    }
    loggedIn = true;
}

void StayLoggedIn()
{
    // What the program's event loop does between two actions of the user: the controls of the windows
    // closed meanwhile are deleted (a benchmark runs no event loop of its own, and would otherwise keep
    // every closed window's controls, a report viewer's page image among them, for the rest of its run).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!loggedIn)
        LogIn();
}

void LogOut()
{
    ui::DestroyDefaultInstances();
    ModTOLV::ResetProcessState();
    loggedIn = false;
}

void KeepShown(const QString& name, const QStringList& lines)
{
    const QString folder = qEnvironmentVariable("AR_BENCH_PRINTS");
    if (folder.isEmpty())
        return;
    QFile file(QDir(folder).filePath(name + QStringLiteral(".txt")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lines.join(u'\n') + u'\n').toUtf8());
}

void Close(ui::Form& form)
{
    if (form.IsLoaded())
        form.Unload(ui::vbFormControlMenu);
}

void CloseUnused(ui::Form& form)
{
    std::fprintf(stderr, "modal window closed: %s\n", qPrintable(form.ClassName()));
    Close(form);
}

void Stopwatch::Start()
{
    seconds = -1;
    first = capture ? capture->Statements().size() : 0;
    start = std::chrono::steady_clock::now();
}

void Stopwatch::Stop()
{
    if (seconds >= 0)
        return;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    last = capture ? capture->Statements().size() : 0;
}

void TimedOnce(benchmark::internal::Benchmark* timed)
{
    const int runs = qEnvironmentVariableIntValue("AR_BENCH_RUNS");
    timed->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(runs > 0 ? runs : 9)->ReportAggregatesOnly(true);
}

WindowProgram::WindowProgram(const QString& dataFolder, ui::Dialogs& dialogs,
                             std::function<void(ui::Form&)> modalRunner)
{
    settings::SetStoreFolder(store_.path());
    qputenv("AR_DATA_DIR", dataFolder.toLocal8Bit());
    // A new data folder's first start builds the demo hospital without asking, as an unattended install does.
    qputenv("AR_FIRST_START", "demo");
    ui::InstallDialogs(&dialogs);
    ui::InstallModalRunner(std::move(modalRunner));
}

WindowProgram::~WindowProgram()
{
    LogOut();
    ui::InstallModalRunner({});
    ui::InstallDialogs(nullptr);
}

} // namespace bench
