#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class DatePicker;
}

// Where OK hands the range when the window is used as a plain date picker: the statement options
// window's StartDate and EndDate. Filled by the statements library at start-up.
struct frmReportDateEntryOpeners {
    std::function<void(const QString& startDate, const QString& endDate)> StatementRange;
};

// "Enter Report Date": a From and a To date. Opened with a FormType (the preset of the two dates)
// and, by the report menus, a ReportType; without one (the statement options window's use) OK hands
// the two dates back and closes, and Cancel closes handing nothing.
class frmReportDateEntry : public ui::Form, public ui::DefaultInstance<frmReportDateEntry> {
    Q_OBJECT

public:
    // The report OK prints, compared exactly; emptied when the window closes.
    QString ReportType;
    // The preset applied at load: 1 and 6 put today (the workstation's date) into both pickers.
    short FormType = 0;
    // True when the user left with Cancel.
    bool CloseForm = false;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<ui::DatePicker> dtStartDate;
    QPointer<ui::DatePicker> dtEndDate;
    QPointer<QCheckBox> chkCutOff;
    ui::ControlArray<QPushButton> cmdOptions; // 0 OK, 1 Cancel

    void cmdOptions_Click(int index);

    static frmReportDateEntryOpeners& Openers();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};
