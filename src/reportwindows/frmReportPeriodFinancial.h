#pragma once

#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class DatePicker;
}

// What the finance side's report windows share: the "Date Range" frame with a start and an end picker
// that show today when the window opens, and "Process" and "Cancel", which closes the window. Their
// reports are prepared without the hourglass.
class FinancialRangeForm : public ui::Form {
    Q_OBJECT

public:
    QString ReportType;

    QPointer<QGroupBox> Frame1;
    QPointer<ui::DatePicker> dptStarDate;
    QPointer<QLabel> Label1;
    QPointer<ui::DatePicker> dptEndDate;
    QPointer<QPushButton> cmdOk;
    QPointer<QPushButton> cmdCancel;

    virtual void cmdOk_Click() = 0;

protected:
    void AddDateRange(QBoxLayout* layout);
    void AddProcessCancel(QBoxLayout* layout);
    void Form_Load() override;
};

// The cashier collection report: the detailed daily collection of a date range, under the logged-in
// user's employee code.
class frmReportPeriodFinancial : public FinancialRangeForm, public ui::DefaultInstance<frmReportPeriodFinancial> {
    Q_OBJECT

public:
    void cmdOk_Click() override;

protected:
    void BuildControls() override;
};

namespace financialreports {
// The detailed collection report of the range, for the employee.
reportwindows::ReportRun CollectionRun(const QString& employeeCode, const QDate& start, const QDate& end);
} // namespace financialreports
