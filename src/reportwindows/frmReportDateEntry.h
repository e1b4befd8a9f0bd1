#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class DatePicker;
}

// "Enter Report Date": a From and a To date. Opened with a FormType (the preset of the two dates)
// and, by the report menus, a ReportType, whose report OK previews for the range, leaving the window
// open for another; without one (the statement options window's use) OK hands the two dates back and
// closes, and Cancel closes handing nothing. The range goes to the command
// "StatementRange" (the statement options window's StartDate and EndDate), which the statements
// library registers at start-up.
class frmReportDateEntry : public ui::Form, public ui::DefaultInstance<frmReportDateEntry> {
    Q_OBJECT

public:
    // The report OK prints, compared exactly; emptied when the window closes.
    QString ReportType;
    // The preset applied at load: 1 and 6 put today (the workstation's date) into both pickers.
    int FormType = 0;
    // True when the user left with Cancel.
    bool CloseForm = false;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<ui::DatePicker> dtStartDate;
    QPointer<ui::DatePicker> dtEndDate;
    QPointer<QCheckBox> chkCutOff;
    ui::ControlArray<QPushButton> cmdOptions; // 0 OK, 1 Cancel

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

namespace dateentryreports {

// What a report of the window takes: the range as "MM/dd/yyyy" and the cut-off flag of the moment of OK.
struct Inputs {
    QString start;
    QString end;
    int cutOff;
};

// The reports of the window, keyed by the report type as the menus write it.
const QList<reportwindows::ReportRow<Inputs>>& Rows();

} // namespace dateentryreports
