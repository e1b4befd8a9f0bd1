#pragma once

#include "platform/localserver/NewHospital.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace components {

// The first start on a data folder that holds no hospital yet: build the demo hospital (D), or start a new
// hospital (N), whose settings and first administrator are typed at once, Enter moving from box to box and
// creating the hospital from the last one. Esc gives up and leaves the folder new.
class frmFirstStart : public ui::Form, public ui::DefaultInstance<frmFirstStart> {
    Q_OBJECT
public:
    enum class Choice {
        None,
        Demo,
        NewHospital
    };

    // Set before showing: the hospital's page opens at once (the environment's choice of a new hospital).
    bool StartWithNewHospital = false;
    // After the window closed: what was chosen, and the values of a new hospital.
    Choice Chosen = Choice::None;
    localserver::NewHospital Hospital;

    QPointer<QLabel> lblQuestion;
    QPointer<QPushButton> cmdDemo;
    QPointer<QPushButton> cmdNew;
    QPointer<QPushButton> cmdCancel;
    QPointer<QGroupBox> fraHospital;
    QPointer<QLineEdit> txtName;
    QPointer<QLineEdit> txtAddress;
    QPointer<QLineEdit> txtFinanceOfficer;
    QPointer<QLineEdit> txtClientCode;
    QPointer<QLineEdit> txtEmployeeId;
    QPointer<QLineEdit> txtLastName;
    QPointer<QLineEdit> txtFirstName;
    QPointer<QLineEdit> txtUserName;
    QPointer<QLineEdit> txtPassword;
    QPointer<QLineEdit> txtConfirm;
    QPointer<QLabel> lblMessage;
    QPointer<QPushButton> cmdCreate;

    void ChooseDemo();
    void ChooseNewHospital();
    // Checks the typed values; closes with the new hospital when they can be stored, else tells why.
    void cmdCreate_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};

} // namespace components
