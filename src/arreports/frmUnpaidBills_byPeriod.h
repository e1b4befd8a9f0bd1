#pragma once

#include "arreports/ReceivableReportForm.h"

class QCheckBox;

namespace ui {
class DatePicker;
}

// The unpaid bills of a period: for one company account, or a summary over all companies; in- and
// out-patients apart or grouped together. The window stays open for another print.
class frmUnpaidBills_byPeriod : public ReceivableReportForm, public ui::DefaultInstance<frmUnpaidBills_byPeriod> {
    Q_OBJECT

public:
    QPointer<QCheckBox> chkConsolidate; // "Group In Patient and Out Patient together"
    QPointer<QGroupBox> Frame1;         // "Cut Off Date"
    QPointer<ui::DatePicker> dtpBeginningDate;
    QPointer<ui::DatePicker> dtpEndingDate;

    void Print() override;

protected:
    void BuildControls() override;
    void Form_Load() override;
};
