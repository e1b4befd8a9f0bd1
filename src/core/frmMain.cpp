#include "core/frmMain.h"

#include "core/ModTOLV.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/Clock.h"
#include "platform/ui/StatusBar.h"

#include <QLocale>
#include <QTimer>

QString frmMain::UserStatusText(const QString& employeeName, const QString& serverName)
{
    return "User: " + employeeName + "           SERVER NAME: " + serverName;
}

void frmMain::BuildControls()
{
    SetCaption("TOLV");
    sbStatusBar = StatusBar();
    if (sbStatusBar && sbStatusBar->PanelCount() == 0) {
        sbStatusBar->AddPanel();
        sbStatusBar->AddPanel(QString(), 1500);
        sbStatusBar->AddPanel(QString(), 1500);
    }
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, [this] { ShowClock(); });
    clock_->start();
    resize(1024, 720);
}

void frmMain::Form_Load()
{
    if (ModTOLV::CurrentUser)
        sbStatusBar->Panels(1).SetText(
            UserStatusText(ModTOLV::CurrentUser->employeename(), ModTOLV::CurrentUser->ServerName()));
    ShowClock();
}

void frmMain::ShowClock()
{
    if (!sbStatusBar || sbStatusBar->PanelCount() < 3)
        return;
    const QDateTime now = lang::Now();
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    sbStatusBar->Panels(2).SetText(us.toString(now.date(), "M/d/yyyy"));
    sbStatusBar->Panels(3).SetText(us.toString(now.time(), "h:mm AP"));
}
