#include "support/Windows.h"

#include "core/ModTOLV.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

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

void AnswerLogIn(components::frmLogin& login)
{
    login.txtServer->setText(QStringLiteral("(local)"));
    login.txtUserName->setText(QStringLiteral("ADMIN"));
    login.txtPassword->setText(QStringLiteral("admin123"));
    login.cmdOK->click();
}

void LogIn()
{
    ModTOLV::Main();
    if (!ModTOLV::CurrentUser || !ModTOLV::CurrentUser->Connected()) {
        std::fprintf(stderr, "The log-in failed.\n");
        std::exit(1);
    }
}

void LogOut()
{
    ui::DestroyDefaultInstances();
    ModTOLV::ResetProcessState();
}

void TimedOnce(benchmark::internal::Benchmark* timed)
{
    timed->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
}

WindowProgram::WindowProgram(const QString& dataFolder, ui::Dialogs& dialogs,
                             std::function<void(ui::Form&)> modalRunner)
{
    settings::SetStoreFolder(store_.path());
    qputenv("AR_DATA_DIR", dataFolder.toLocal8Bit());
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
