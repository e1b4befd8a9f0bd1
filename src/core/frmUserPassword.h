#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;

// "User Settings Password": the receivable password of the hospital settings opens the user
// settings window on this application's tab.
class frmUserPassword : public ui::Form, public ui::DefaultInstance<frmUserPassword> {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtPassword;

    // Enter in the password box.
    void CheckPassword();

protected:
    void BuildControls() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace usersettings {
// Whether a typed password is the stored receivable password: compared exactly, case and all, or
// checked against its salted hash where the settings keep only that.
bool ReceivablePasswordMatches(const QString& typed, const QString& stored);
} // namespace usersettings
