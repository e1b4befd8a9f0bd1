#pragma once

#include "core/ReportOutput.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// "Disbursement - Accounting Report (Consolidated)": the bank copy of the disbursements remitted on a date
// for a period, every class together, in detail or in summary, optionally by withholding-tax rate.
namespace disbursement {
// The consolidated disbursements for the accounting: detailed or not, grouped by the tax withheld or not, for the
// report date and the period from `first` to `last`.
reportoutput::LayoutRun ConsolidatedRun(bool detailed, bool byTax, const QDate& first, const QDate& reportDate,
                                        const QDate& last);
} // namespace disbursement

class frmAcctConso : public ui::Form, public ui::DefaultInstance<frmAcctConso> {
    Q_OBJECT

public:
    // 0 the period's start, 1 the remittance date, 2 the period's end.
    ui::ControlArray<ui::DatePicker> dtpReportDate;
    QPointer<QGroupBox> fraReportType;
    QPointer<QRadioButton> optDetailed, optSummary;
    QPointer<QCheckBox> chkGroupbyTax;
    QPointer<QPushButton> cmdSave, cmdCancel;

    void cmdSave_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};
