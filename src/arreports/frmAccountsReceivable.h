#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// The employees' receivables as of one date (never after the business date), of every employee or of
// the employees of one business class. The window closes before the report is shown.
class frmAccountsReceivable : public ui::Form, public ui::DefaultInstance<frmAccountsReceivable> {
    Q_OBJECT

public:
    ui::ControlArray<QLabel> label2;            // the two title labels
    ui::ControlArray<QLabel> Label1;            // 0 "Report Period"
    ui::ControlArray<ui::DatePicker> dtpPeriod; // 0 the report's date
    ui::ControlArray<QRadioButton> optOptions;  // 0 "All Employees", 1 "Specific Classification"
    ui::ControlArray<QLineEdit> txtClass;       // 0 business-class code, 1 its name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QPushButton> cmdOptions; // 0 print, 1 close

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace arreports {

// The employees' receivables as of the date: of every employee (the class's name only heads it) or of the class.
reportwindows::ReportRun EmployeesRun(bool all, const QDate& date, const QString& classCode, const QString& className);

} // namespace arreports
