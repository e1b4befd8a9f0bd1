/*
 * Asks for a password and, when it matches ModTOLV::StoredReceivablePassword, closes itself and
 * opens the user settings window. The window has no button: the event filter turns Enter in the
 * box into a call of CheckPassword. A mismatch empties the box and leaves the window open for
 * another try.
 */
#include "core/frmUserPassword.h"

#include "core/ModTOLV.h"
#include "core/frmUserSettings.h"
#include "platform/crypto/Password.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace usersettings {

bool ReceivablePasswordMatches(const QString& typed, const QString& stored)
{
    // The prefix marks a stored hash, which cannot be compared with the typed text directly, so
    // VerifyPassword decides.
    if (stored.startsWith(QLatin1String("pbkdf2-")))
        return crypto::VerifyPassword(typed, stored);
    return typed == stored;
}

} // namespace usersettings

void frmUserPassword::BuildControls()
{
    SetCaption("User Settings Password");
    auto* layout = new QVBoxLayout(this);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->installEventFilter(this);
    layout->addWidget(txtPassword);
}

void frmUserPassword::Form_Activate()
{
    txtPassword->setFocus();
}

bool frmUserPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword) {
        if (event->type() == QEvent::FocusIn)
            txtPassword->setEchoMode(QLineEdit::Password); // shown as dots
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::Guard([this] { CheckPassword(); });
                // Swallows the key, so that neither the box nor the form handles it as well.
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void frmUserPassword::CheckPassword()
{
    if (!usersettings::ReceivablePasswordMatches(txtPassword->text(), ModTOLV::StoredReceivablePassword)) {
        ui::MsgBox("Invalid Password!", ui::vbCritical, "Warning!");
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    // Set before Show, since the settings window picks its tab from FormType.
    frmUserSettings::Default().FormType = "TOLV";
    Unload();
    frmUserSettings::Default().Show(ui::Modal);
}
