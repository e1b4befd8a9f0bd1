#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;

// "Update Report Item": one account's figures of the credit-and-collection report, opened empty.
class frmUpdateCCReportItem : public ui::Form, public ui::DefaultInstance<frmUpdateCCReportItem> {
    Q_OBJECT

public:
    QPointer<QLineEdit> Text3; // account
    QPointer<QLineEdit> txtBeginningBalance;
    QPointer<QLineEdit> Text1; // A/R
    QPointer<QLineEdit> Text2; // collection

protected:
    void BuildControls() override;
};
