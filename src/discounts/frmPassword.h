#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;

namespace packagepassword {
// The password that unlocks editing the actual package: the per-user setting OvantaAR / MAINTENANCE /
// PACKAGEPASSWORD, " PACKAGE" until one is stored.
QString StoredPassword();

// Whether the actual package may be edited in place: unlocked by the password window for the user who
// typed the password; a log-in by another user (the stand-by lock) locks it again.
bool PackageEditUnlocked();
void SetPackageEditUnlocked(bool unlocked);
} // namespace packagepassword

// "Password Entry": the gate in front of editing the amounts and quantities of a stay's actual package.
class frmPassword : public ui::Form, public ui::DefaultInstance<frmPassword> {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtPassword;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};
