#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

// "Update Account Charged in Pharmacy/CSR": moves a pharmacy or supply-room charge slip to another
// account. Modeless; empties itself after each save for the next slip.
class frmUpdateStockcardAccountNum : public ui::Form, public ui::DefaultInstance<frmUpdateStockcardAccountNum> {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtRefNum;
    QPointer<QLineEdit> txtCurrentAccount;
    QPointer<QLineEdit> txtCurrentAccountName;
    ui::ControlArray<QLineEdit> txtAccount; // 0 new account code, 1 its name
    ui::ControlArray<QPushButton> cmdBuild; // 2 "..."
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    // Shows the account the slip named in the reference box is charged to now.
    void LoadChargeslipAccount();
    void ClearAll();
    bool AccountCheck();
    void Save();

protected:
    void BuildControls() override;
};

namespace accounts {
// Both values go trimmed.
QString LoadChargeslipAccountSql(const QString& refNum);
QString UpdateChargeslipAccountSql(const QString& refNum, const QString& account);
} // namespace accounts
