#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The company's unpaid transmittal invoices, all or the one picked in the invoice list.
class frmUnpaidbyInvoice : public ui::Form, public ui::DefaultInstance<frmUnpaidbyInvoice> {
    Q_OBJECT

public:
    QPointer<QRadioButton> optAll;
    QPointer<QRadioButton> optByInvoice;
    QPointer<QLineEdit> txtAccountNum;
    QPointer<QLineEdit> txtAccountName;
    QPointer<QLineEdit> txtInvoice;
    QPointer<QToolButton> cmdFind;
    QPointer<QPushButton> cmdAccountOK;
    QPointer<QPushButton> cmdAccountCancel;

protected:
    void BuildControls() override;

private:
    void pickInvoice();
    bool validateAccount();
    void print();
};
