#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

namespace reportwindows {
struct ReportRun;
}

// The income of all companies over a period, of the kind its opener chose in IncomeReportKind; the
// window closes before the preview.
class frmRepPeriod : public ui::Form, public ui::DefaultInstance<frmRepPeriod> {
    Q_OBJECT

public:
    // No opener sets it: the title labels stay blank and "INCOME REPORT" titles the window.
    QString ReportType;

    ui::ControlArray<QLabel> label2; // 0 and 1 the report type, 2 "INCOME REPORT"
    ui::ControlArray<QLabel> Label1;
    ui::ControlArray<ui::DatePicker> dtpPeriod;
    QPointer<QGroupBox> Frame1;
    QPointer<QRadioButton> optAll;
    QPointer<QRadioButton> optCompany;
    QPointer<QGroupBox> fraBC;
    ui::ControlArray<QLineEdit> txtAccount; // 3 business-class code, 2 its name
    QPointer<QPushButton> cmdBC;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace incomereports {

// The report of an income kind for the period and the business-class box; none for a kind that is not one.
std::optional<reportwindows::ReportRun> Report(const QString& kind, const QDate& start, const QDate& end,
                                               const QString& businessClass);

} // namespace incomereports
