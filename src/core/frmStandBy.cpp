#include "core/frmStandBy.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/UserRights.h"
#include "core/frmMain.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/lang/Clock.h"
#include "platform/ui/Guard.h"
#include "platform/ui/StatusBar.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

void frmStandBy::BuildControls()
{
    SetCaption(" ");
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2.2);
    vkLabel1 = new QLabel("STAND BY MODE", this);
    vkLabel1->setFont(big);
    vkLabel1->setAlignment(Qt::AlignCenter);
    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(64, 64));
    Image1->setAlignment(Qt::AlignCenter);
    vkLabel2 = new QLabel("STAND BY MODE", this);
    vkLabel2->setFont(big);
    vkLabel2->setAlignment(Qt::AlignCenter);
    cmdOK = new QPushButton("&Unlock", this);
    cmdOK->setDefault(true);
    layout->addWidget(vkLabel1);
    layout->addWidget(Image1);
    layout->addWidget(vkLabel2);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmStandBy::Form_QueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // Locked: only a log-in through Unlock closes the window (and the program's own end).
    if (mode == ui::vbFormControlMenu && !unlocking_)
        cancel = true;
}

void frmStandBy::cmdOK_Click()
{
    const QString previousEmployeeCode = ModTOLV::CurrentEmployeeCode;
    ModTOLV::CurrentUser = std::make_shared<components::clsCurrentUser>();
    ModTOLV::CurrentUser->SetPasswordDeptCode("7");
    ModTOLV::CurrentUser->ShowMain();
    unlocking_ = true;
    if (ModTOLV::CurrentUser->Connected()) {
        ModTOLV::CurrentEmployeeCode = ModTOLV::CurrentUser->employeecode();
        HandOverTo(previousEmployeeCode);
        if (frmMain::Default().IsLoaded() && frmMain::Default().sbStatusBar)
            frmMain::Default().sbStatusBar->Panels(1).SetText(
                frmMain::UserStatusText(ModTOLV::CurrentUser->employeename(), ModTOLV::CurrentUser->ServerName()));
        // The open windows showed the rights of whoever locked the workstation: they take this user's now.
        rights::HandOver(this);
        Unload();
        unlocking_ = false;
        return;
    }
    Unload();
    unlocking_ = false;
    // The lock holds until a log-in succeeds.
    frmStandBy::Default().Show(ui::Modal);
}

void frmStandBy::HandOverTo(const QString& previousEmployeeCode)
{
    const std::shared_ptr<db::Connection> connection = ModTOLV::CurrentUser->SharedConnection();
    // The components work on the log-in's connection, so they follow the new one.
    if (ModTOLV::CodeSearch)
        ModTOLV::CodeSearch->SetConnection(connection);
    if (ModTOLV::PatientSearch) {
        ModTOLV::PatientSearch->UseConnection(connection);
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
    }
    if (ModTOLV::BillingComponent)
        ModTOLV::BillingComponent->UseConnection(connection);
    ModTOLV::LoginConnectionString = connection->ConnectionString();

    if (ModTOLV::CurrentEmployeeCode == previousEmployeeCode)
        return;
    // Another user took over the workstation: the first user's log row is closed and the new user's
    // actions go to a row of their own.
    connection->Execute(ModTOLV::LogOutStatement(previousEmployeeCode));
    ModTOLV::OpenLogRow(*connection, ModTOLV::CurrentEmployeeCode, ModTOLV::LoginLogText,
                        ModTOLV::GeneralDateText(lang::Now()));
}
