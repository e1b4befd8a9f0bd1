#pragma once

#include "core/ReportOutput.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// The list of promissory notes: all notes or a period's, sorted by patient or by discharge date, printed
// on "\ListOfPromisory.rpt". Opened modeless from the main window's "Promisory Note".
namespace notes {
// The list of promissory notes of a period, sorted by due date ("D") or by the note's date ("P"), with the notes'
// option ("Y" for the first report option).
reportoutput::LayoutRun PromissoryListRun(const QDate& start, const QDate& end, bool byDueDate, bool firstOption);
} // namespace notes

class frmPromisoryNoteReport : public ui::Form, public ui::DefaultInstance<frmPromisoryNoteReport> {
    Q_OBJECT

public:
    ui::ControlArray<QLabel> label2;
    ui::ControlArray<QRadioButton> optReportOption; // All, By Period
    ui::ControlArray<ui::DatePicker> dtpPeriod;     // start, end
    QPointer<QGroupBox> fraSort;
    ui::ControlArray<QRadioButton> optSorting; // patient name, discharge date
    QPointer<QPushButton> cmdOK, cmdCancel;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};
