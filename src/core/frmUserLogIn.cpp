/*
 * Serves four password jobs with one window: Purpose decides which rows show, where the focus
 * starts and which userlogins call does the save. The opener sets Purpose, and for a reset also
 * EmployeeId and EmployeeName, before the window loads, and reads Saved and SavedEmployeeId once
 * it has closed. A save travels as a refusal text: empty means go on, anything else abandons the
 * transaction and is shown in lblMessage while the window stays open.
 */
#include "core/frmUserLogIn.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/UserLogIns.h"
#include "platform/components/CurrentUser.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Creates the rows of every mode at once, because Form_Load only shows or hides them and
// cmdOK_Click reads each box whatever the mode. A row left out for one mode would leave a null
// pointer there.
void frmUserLogIn::BuildControls()
{
    SetEscCloses(true);
    auto* layout = new QVBoxLayout(this);
    lblUser = new QLabel(this);
    lblUser->setObjectName("lblUser");
    layout->addWidget(lblUser);
    form_ = new QFormLayout;
    const auto box = [this](const char* name, const char* label, const char* column, int width) {
        return ui::LogInFormBox(form_, this, name, label, column, width);
    };
    txtEmployeeId = box("txtEmployeeId", "&Employee ID:", "Billing..tbTolvUser.EmployeeID", 10);
    txtLastName = box("txtLastName", "&Last name:", "Password..tbPasswordMaster.LastName", 50);
    txtFirstName = box("txtFirstName", "&First name:", "Password..tbPasswordMaster.FirstName", 50);
    txtMiddleName = box("txtMiddleName", "&Middle name:", "Password..tbPasswordMaster.MiddleName", 50);
    txtUserName = box("txtUserName", "&User name:", "Billing..tbTolvUser.UserName", 20);
    txtPosition = box("txtPosition", "P&osition:", "Billing..tbTolvUser.Position", 60);
    chkUserSettings = new QCheckBox("May manage log-ins and rights (user settings)", this);
    chkUserSettings->setObjectName("chkUserSettings");
    // The check box is a row of form_ like the boxes, so that Form_Load can hide it together with
    // the name fields through setRowVisible.
    form_->addRow(chkUserSettings);
    txtCurrent = box("txtCurrent", "C&urrent password:", nullptr, 128);
    txtPassword = box("txtPassword", "&New password:", nullptr, 128);
    txtConfirm = box("txtConfirm", "New password &again:", nullptr, 128);
    layout->addLayout(form_);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setStyleSheet("color: #b00020;");
    lblMessage->setWordWrap(true);
    layout->addWidget(lblMessage);
    cmdOK = new QPushButton("&Save", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    SetCancelButton(cmdCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    ui::Connect(cmdOK.data(), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
    // Enter moves to the next box shown; in the last one it saves.
    const QList<QLineEdit*> boxes{txtEmployeeId, txtLastName, txtFirstName, txtMiddleName,
                                  txtUserName,   txtPosition, txtCurrent,   txtPassword};
    // txtConfirm is missing from this list because its Enter saves, through the connection further
    // down. The inner list does hold it, so that Enter in txtPassword has somewhere to go.
    for (QLineEdit* edit : boxes)
        ui::Connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
            // Turns true once the loop has passed the box that sent the Enter, so only later boxes
            // can take the focus. For a new log-in, Enter in txtPosition sets it there, skips the
            // hidden txtCurrent and stops at txtPassword.
            bool after = false;
            for (QLineEdit* next :
                 {txtEmployeeId.data(), txtLastName.data(), txtFirstName.data(), txtMiddleName.data(),
                  txtUserName.data(), txtPosition.data(), txtCurrent.data(), txtPassword.data(), txtConfirm.data()}) {
                if (after && next->isVisibleTo(this)) {
                    next->setFocus();
                    return;
                }
                after = after || next == edit;
            }
        });
    ui::Connect(txtConfirm.data(), &QLineEdit::returnPressed, this, [this] { cmdOK_Click(); });
}

void frmUserLogIn::Form_Load()
{
    // Cleared at each load, so that closing without a save leaves Saved false and no employee id
    // for the opener to read.
    Saved = false;
    SavedEmployeeId.clear();
    const bool creating = Purpose == Mode::NewLogIn;
    for (QWidget* field : std::initializer_list<QWidget*>{txtEmployeeId, txtLastName, txtFirstName, txtMiddleName,
                                                          txtUserName, txtPosition, chkUserSettings})
        form_->setRowVisible(field, creating);
    // Only a user changing his own password has to give the current one; the other modes rest on
    // the user settings right that cmdOK_Click checks.
    form_->setRowVisible(txtCurrent.data(), Purpose == Mode::OwnPassword);
    // Each case puts the focus on the first box its mode shows, so typing and Enter run through
    // the rows from the top.
    switch (Purpose) {
    case Mode::NewLogIn:
        SetCaption("New Log-in");
        lblUser->setText("A log-in of this program: the user's rights are ticked in the user settings after.");
        txtEmployeeId->setFocus();
        break;
    case Mode::ResetPassword:
        SetCaption("Reset Password");
        lblUser->setText(QStringLiteral("A new password for %1 (%2).").arg(EmployeeName, EmployeeId));
        txtPassword->setFocus();
        break;
    case Mode::OwnPassword:
        SetCaption("Change My Password");
        lblUser->setText(QStringLiteral("A new password for your own log-in."));
        txtCurrent->setFocus();
        break;
    case Mode::ReceivablePassword:
        SetCaption("Receivable Password");
        lblUser->setText(QStringLiteral("The hospital's receivable password, which the User Settings Password window "
                                        "asks for."));
        txtPassword->setFocus();
        break;
    }
}

// Saves for the current mode and closes the window only on success. Passwords that differ fill
// refusal before any database work, and the && below then skips the transaction altogether.
void frmUserLogIn::cmdOK_Click()
{
    lblMessage->clear();
    QString refusal;
    if (txtConfirm->text() != txtPassword->text())
        refusal = QStringLiteral("The two new passwords differ: please type the same password twice.");
    userlogins::NewLogIn logIn;
    logIn.employeeId = txtEmployeeId->text();
    logIn.lastName = txtLastName->text();
    logIn.firstName = txtFirstName->text();
    logIn.middleName = txtMiddleName->text();
    logIn.userName = txtUserName->text();
    logIn.position = txtPosition->text();
    logIn.password = txtPassword->text();
    logIn.userSettings = chkUserSettings->isChecked();
    // The own-password change goes to the user logged in at the click, whereas a reset goes to the
    // EmployeeId the opener set.
    const QString self = session::User().employeecode();
    QString receivable;
    const bool saved =
        refusal.isEmpty() && session::SaveInTransaction([&](db::Connection& connection) {
            // The log-ins are held to the commit: two workstations never give one user name or employee two log-ins.
            connection.LockForUpdate(QStringLiteral("Billing..tbTolvUser"));
            // Only a user who may open the user settings manages log-ins and passwords, read afresh: the stand-by lock
            // may have handed the workstation to another user since the window opened.
            if (!session::User().CheckUserSettings())
                refusal = QStringLiteral("You may not manage log-ins: ask a user who may open the user settings.");
            else if (Purpose == Mode::NewLogIn)
                refusal = userlogins::CreateLogIn(connection, logIn);
            else if (Purpose == Mode::ResetPassword)
                refusal = userlogins::ResetPassword(connection, EmployeeId, logIn.password);
            else if (Purpose == Mode::ReceivablePassword)
                refusal = userlogins::SetReceivablePassword(connection, logIn.password, &receivable);
            else
                refusal = userlogins::ChangeOwnPassword(connection, self, txtCurrent->text(), logIn.password);
            // The userlogins calls report a refusal as text, not as an error, so it has to be
            // turned into an exception here; a normal return would let the transaction end as if
            // the save had worked.
            if (!refusal.isEmpty())
                throw session::SaveAbandoned();
        });
    // refusal can still be empty here, when the save failed for another reason; the label then
    // stays cleared.
    if (!saved) {
        if (!refusal.isEmpty())
            lblMessage->setText(refusal);
        // The password boxes are emptied so that a retry types them all again, while the name
        // fields keep their text for correction.
        txtPassword->clear();
        txtConfirm->clear();
        txtCurrent->clear();
        (Purpose == Mode::NewLogIn      ? txtEmployeeId
         : Purpose == Mode::OwnPassword ? txtCurrent
                                        : txtPassword)
            ->setFocus();
        return;
    }
    // Set only after the save has succeeded. The same holds for the receivable password:
    // SetReceivablePassword hands it back through the local variable, so an abandoned save leaves
    // this workstation's value as it was.
    Saved = true;
    // This workstation's gate asks for the new password at once; the others read it at their next log-in.
    if (Purpose == Mode::ReceivablePassword)
        ModTOLV::StoredReceivablePassword = receivable;
    // A new log-in reports the typed id without its outer blanks, so " 1042 " becomes "1042"; the
    // other modes hand back the id the opener gave.
    SavedEmployeeId = Purpose == Mode::NewLogIn ? logIn.employeeId.trimmed() : EmployeeId;
    ui::MsgBox(Purpose == Mode::NewLogIn             ? QStringLiteral("The log-in has been created.")
               : Purpose == Mode::ReceivablePassword ? QStringLiteral("The receivable password has been set.")
                                                     : QStringLiteral("The password has been changed."),
               ui::vbInformation, "Message");
    Unload();
}
