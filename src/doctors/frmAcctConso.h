#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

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
