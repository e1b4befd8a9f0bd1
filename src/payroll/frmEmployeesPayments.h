#pragma once

#include "core/ReportOutput.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// "Employees' Payments": the report of a period, for all employees or for one business classification.
class frmEmployeesPayments : public ui::Form, public ui::DefaultInstance<frmEmployeesPayments> {
    Q_OBJECT

public:
    ui::ControlArray<QLabel> label2;
    ui::ControlArray<ui::DatePicker> dtpPeriod;
    ui::ControlArray<QRadioButton> optOptions; // 0 all employees, 1 one classification
    ui::ControlArray<QLineEdit> txtClass;      // 0 the code, 1 the name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QPushButton> cmdOptions; // 0 OK, 1 Cancel

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace payroll {

// The employees' payments of a period: every employee (the classification's name only heading the print) or those of
// one business classification.
reportoutput::LayoutRun EmployeesPaymentsFor(bool everyEmployee, const QDate& start, const QDate& end,
                                             const QString& classCode, const QString& className);

} // namespace payroll
