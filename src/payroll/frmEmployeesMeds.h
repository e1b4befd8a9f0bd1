#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// "Employees Medicines": the medicines report of all employees' accounts (in sum, or in sum per year) or
// of one account, certified by a section head.
class frmEmployeesMeds : public ui::Form, public ui::DefaultInstance<frmEmployeesMeds> {
    Q_OBJECT

public:
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    ui::ControlArray<QRadioButton> optOption; // 0 summary, 1 specific, 2 summary per year
    ui::ControlArray<QLineEdit> txtAccount;   // 0 the code, 1 the name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLineEdit> txtCollector; // 0 the certifier's code, 1 the name
    ui::ControlArray<QPushButton> cmdBuild;
    QPointer<ui::DatePicker> dtpReportYear;
    ui::ControlArray<QPushButton> cmdOptions; // 0 OK, 1 Cancel

    // The certifier's title, set with the certifier and never shown.
    QString CertifierTitle;

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ValidateAccount();
    bool ValidateCertifier();
};
