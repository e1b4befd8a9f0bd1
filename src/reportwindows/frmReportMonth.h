#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

#include <utility>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class DatePicker;
}

// The month report window: any day of a month; OK prints the report of the type its opener handed
// over for that whole month, and keeps the month's first and last day for the opener to read.
class frmReportMonth : public ui::Form, public ui::DefaultInstance<frmReportMonth> {
    Q_OBJECT

public:
    QString ReportType;
    // The month last chosen with OK, "mm/dd/yyyy"; "" after Cancel. Kept after the window closed.
    QString StartDate;
    QString EndDate;

    QPointer<ui::DatePicker> dtpReportDate;
    QPointer<QLabel> Label1;
    ui::ControlArray<QLabel> label2;
    QPointer<QCheckBox> chkPF;
    QPointer<QCheckBox> chkCutoff;
    ui::ControlArray<QPushButton> cmdOptions; // 0 OK, 1 Cancel

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace monthreports {

// The first and the last day of the date's month.
std::pair<QDate, QDate> MonthBounds(const QDate& day);

// What the rows read: the month's ends as "mm/dd/yyyy" and the two boxes.
struct Inputs {
    QString start, end;
    bool cutOff = false;
    bool excludePF = false;
};

// A row: the statement that prepares the report's data on the server ("" for none) and the report.
struct MonthRow {
    const char* key;
    std::function<QString(const Inputs&)> preparation;
    std::function<reportwindows::ReportRun(const Inputs&)> build;
};
const QList<MonthRow>& Rows();

} // namespace monthreports
