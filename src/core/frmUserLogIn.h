#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// "User Log-in", opened from the user settings window: a new log-in of this program, a new password for the user
// the settings window found, the logged-in user's own new password, or the hospital's receivable password. A
// password is typed twice; Enter moves from box to box and saves from the last one; Esc closes without saving.
class frmUserLogIn : public ui::Form, public ui::DefaultInstance<frmUserLogIn> {
    Q_OBJECT
public:
    enum class Mode {
        NewLogIn,
        ResetPassword,
        OwnPassword,
        ReceivablePassword
    };
    // Set before showing.
    Mode Purpose = Mode::NewLogIn;
    QString EmployeeId;   // the user whose password is reset
    QString EmployeeName; // his name, shown
    // After the window closed: whether it saved, and the employee of a new log-in.
    bool Saved = false;
    QString SavedEmployeeId;

    QPointer<QLabel> lblUser;
    QPointer<QLineEdit> txtEmployeeId;
    QPointer<QLineEdit> txtLastName;
    QPointer<QLineEdit> txtFirstName;
    QPointer<QLineEdit> txtMiddleName;
    QPointer<QLineEdit> txtUserName;
    QPointer<QLineEdit> txtPosition;
    QPointer<QCheckBox> chkUserSettings;
    QPointer<QLineEdit> txtCurrent;
    QPointer<QLineEdit> txtPassword;
    QPointer<QLineEdit> txtConfirm;
    QPointer<QLabel> lblMessage;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    QPointer<QFormLayout> form_;
};
