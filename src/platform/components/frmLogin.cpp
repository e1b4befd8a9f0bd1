/*
 * Asks for server, user name and password and logs in the component given in User. Form_Load
 * offers the names kept from the last log-in, and cmdOK_Click does the work: it first lets
 * OfferFirstStart set up a new local folder where one is meant, then calls LogIn. The window
 * closes only on success; otherwise the reason is shown and the password must be typed again.
 * Server and user name pass from one showing to the next through the settings.
 */
#include "platform/components/frmLogin.h"

#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

namespace {
// Form_Load reads under these two names what OfferFirstStart and cmdOK_Click save, so changing
// either makes the remembered server and user disappear.
const QString kApp = QStringLiteral("OvantaAR");
const QString kSection = QStringLiteral("LOGIN");
} // namespace

void frmLogin::BuildControls()
{
    SetCaption("Log In");
    SetEscCloses(true);

    txtServer = new QLineEdit(this);
    txtServer->setObjectName("txtServer");
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName("txtUserName");
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setStyleSheet("color: #b00020;");
    lblMessage->setWordWrap(true);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    // Enter is handled box by box (server, user, password, then log in), so no button is the default.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow("&Server:", txtServer);
    form->addRow("&User name:", txtUserName);
    form->addRow("&Password:", txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    ui::Connect(cmdOK.data(), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
    // Enter in the server or user box moves on; in the password box it logs in.
    ui::Connect(txtServer.data(), &QLineEdit::returnPressed, this, [this] { txtUserName->setFocus(); });
    ui::Connect(txtUserName.data(), &QLineEdit::returnPressed, this, [this] { txtPassword->setFocus(); });
    ui::Connect(txtPassword.data(), &QLineEdit::returnPressed, this, [this] { cmdOK_Click(); });
}

void frmLogin::Form_Load()
{
    // The server and user of the last log-in on this workstation are offered again; never the password.
    txtServer->setText(settings::GetSetting(kApp, kSection, "Server", kLocalServerName));
    txtUserName->setText(settings::GetSetting(kApp, kSection, "UserName"));
    // The cursor starts at the first thing still to be typed: the user name when none is
    // remembered, else the password.
    if (txtUserName->text().isEmpty())
        txtUserName->setFocus();
    else
        txtPassword->setFocus();
}

bool frmLogin::OfferFirstStart(QString* administrator)
{
    if (!LocalFolderIsNew())
        return true;
    const FirstStart started = StartLocalFolder();
    if (!started.ready)
        return false;
    if (administrator)
        *administrator = started.administrator;
    // Saved at once and not only after a log-in, so that the new administrator is offered next
    // time even if this dialog is now cancelled.
    if (!started.administrator.isEmpty())
        settings::SaveSettings(kApp, kSection, {{"Server", kLocalServerName}, {"UserName", started.administrator}});
    return true;
}

void frmLogin::cmdOK_Click()
{
    if (!User)
        return;
    lblMessage->clear();
    // The first start must come before LogIn, and it concerns the local folder only: with another
    // server's name in the box the state of the folder is not even asked for.
    if (IsLocalServerName(txtServer->text()) && LocalFolderIsNew()) {
        QString administrator;
        if (!OfferFirstStart(&administrator)) {
            lblMessage->setText(QStringLiteral("The data folder holds no hospital yet: choose the demo or a new "
                                               "hospital to log in to it."));
            return;
        }
        // If the typed user, without outer blanks, is already the new administrator, the code goes
        // straight on to log in with the typed password. Any other name is replaced, and the user
        // has to press OK again with the administrator's password.
        if (!administrator.isEmpty() && administrator != txtUserName->text().trimmed()) {
            // The new hospital has one user: its administrator, with the password he has just chosen.
            txtUserName->setText(administrator);
            txtPassword->clear();
            lblMessage->setText(QStringLiteral("The new hospital is ready: log in as its administrator."));
            txtPassword->setFocus();
            return;
        }
    }
    QString reason;
    bool accepted = false;
    {
        // The block ends the hourglass as soon as LogIn returns, before a refusal is shown.
        ui::Hourglass busy;
        accepted = User->LogIn(txtServer->text(), txtUserName->text(), txtPassword->text(), &reason);
    }
    // Emptied after LogIn has read it and before the result is looked at, so it goes on success as
    // well as on refusal.
    txtPassword->clear();
    if (!accepted) {
        lblMessage->setText(reason);
        txtPassword->setFocus();
        return;
    }
    // Saved only after an accepted log-in, so a mistyped server or user name does not replace the
    // remembered one.
    settings::SaveSettings(kApp, kSection,
                           {{"Server", txtServer->text().trimmed()}, {"UserName", txtUserName->text().trimmed()}});
    Unload();
}

} // namespace components
