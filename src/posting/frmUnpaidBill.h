#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
}

// The unpaid bills of one account to charge interest on: rate, account and discharge period. OK
// collects the bills into the user's work list on the server and opens the interest window on it.
class frmUnpaidBill : public ui::Form, public ui::DefaultInstance<frmUnpaidBill> {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtRate;
    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QPushButton> cmdFind;
    QPointer<ui::DatePicker> dtpStartDate;
    QPointer<ui::DatePicker> dtpEndDate;
    ui::ControlArray<QPushButton> optOptions;

    void cmdFind_Click();
    void optOptions_Click(int index);
    // The account check, run when the focus leaves either account box; false when the code was not found.
    bool ValidateAccount();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool validating_ = false;
};
