#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace components {

class clsCurrentUser;

// The login component's log-in dialog: server, user name and password. OK logs in through the
// component and closes on success; a refusal is shown in the dialog, which stays open for another try
// with the password cleared. Cancel or Esc gives up. A log-in to the embedded database whose data folder is new
// runs the folder's first start before it.
class frmLogin : public ui::Form, public ui::DefaultInstance<frmLogin> {
    Q_OBJECT
public:
    // The component that the dialog logs in; set before showing.
    clsCurrentUser* User = nullptr;

    QPointer<QLineEdit> txtServer;
    QPointer<QLineEdit> txtUserName;
    QPointer<QLineEdit> txtPassword;
    QPointer<QLabel> lblMessage;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    void cmdOK_Click();
    // When the embedded database's data folder is new: its first start (StartLocalFolder). A new hospital's
    // administrator is then offered as the user to log in, with the password he chose. False when the user gave up
    // and the folder is still new.
    bool OfferFirstStart(QString* administrator = nullptr);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

} // namespace components
