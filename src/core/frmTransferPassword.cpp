#include "core/frmTransferPassword.h"

#include "core/Openers.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace transferpassword {

QString StoredPassword()
{
    return settings::GetSetting("OvantaAR", "MAINTENANCE", "TRANSFERPASSWORD", "QUBRAT");
}

bool PasswordMatches(const QString& typed)
{
    return typed.toUpper() == StoredPassword();
}

QString OperationWindow(const QString& formType)
{
    if (formType == u"Transfer Old Transactions")
        return QStringLiteral("frmReportPeriod");
    if (formType == u"Purging" || formType == u"Recompute AR - In Patient" || formType == u"Recompute AR - Out Patient")
        return QStringLiteral("frmReportDate");
    return {};
}

} // namespace transferpassword

void frmTransferPassword::BuildControls()
{
    SetCaption("Password");
    auto* layout = new QVBoxLayout(this);
    auto* Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    auto* inside = new QVBoxLayout(Shape1);
    txtPassword = new QLineEdit(Shape1);
    txtPassword->setEchoMode(QLineEdit::Password);
    inside->addWidget(txtPassword);
    layout->addWidget(Shape1);
    auto* buttons = new QHBoxLayout;
    cmdOption.Clear();
    cmdOption.Add(0, new QPushButton("&Ok", this));
    cmdOption.Add(1, new QPushButton("&Cancel", this));
    cmdOption[0]->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    layout->addLayout(buttons);
    cmdOption.Connect(&QPushButton::clicked, this, [this](int index) { cmdOption_Click(index); });
}

void frmTransferPassword::cmdOption_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    if (!transferpassword::PasswordMatches(txtPassword->text())) {
        ui::MsgBox("Invalid Password!", ui::vbInformation | ui::vbOKCancel);
        return;
    }
    Unload();
    // The report windows of the four operations belong to the report windows' library, which
    // registers them by name; the transfer asks for a period, the others for one date. The type is
    // compared exactly: the date window upper-cases its type, so any other text reaching it could still
    // run a purge or a recompute.
    const QString window = transferpassword::OperationWindow(FormType);
    if (window.isEmpty())
        return;
    if (const openers::Command open = openers::FindCommand(window))
        open({.formType = FormType});
}
