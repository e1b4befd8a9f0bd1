#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace transferpassword {
// The password of the maintenance operations: the per-user setting OvantaAR / MAINTENANCE /
// TRANSFERPASSWORD, "QUBRAT" until one is stored.
QString StoredPassword();
// The typed text, upper-cased, against the stored password.
bool PasswordMatches(const QString& typed);
// The window of the operation `formType` names exactly, or nothing for any other type.
QString OperationWindow(const QString& formType);
} // namespace transferpassword

// "Password": the gate in front of the transfer of old transactions, the purge and the receivable
// recomputes. FormType names the operation that the password opens.
class frmTransferPassword : public ui::Form, public ui::DefaultInstance<frmTransferPassword> {
    Q_OBJECT

public:
    QString FormType;

    QPointer<QLineEdit> txtPassword;
    ui::ControlArray<QPushButton> cmdOption;

    void cmdOption_Click(int index);

protected:
    void BuildControls() override;
};
