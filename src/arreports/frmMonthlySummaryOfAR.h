#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
}

// The monthly summary of unpaid bills of a period, with a PhilHealth amount. The window has no key
// handling of its own and closes before the report is shown.
class frmMonthlySummaryOfAR : public ui::Form, public ui::DefaultInstance<frmMonthlySummaryOfAR> {
    Q_OBJECT

public:
    // The window's title, set by its caller before it loads the window.
    QString ReportType;

    ui::ControlArray<QLabel> label2;            // the two title labels
    ui::ControlArray<QLabel> Label1;            // 1 "Philheatlth", 2 " End Date", 3 " Start Date"
    ui::ControlArray<ui::DatePicker> dtpPeriod; // 0 start, 1 end
    QPointer<QLineEdit> txtPhilhealth;
    ui::ControlArray<QPushButton> cmdOptions; // 0 print, 1 close

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};
