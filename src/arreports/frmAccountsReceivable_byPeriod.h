#pragma once

#include "arreports/ReceivableReportForm.h"

class QCheckBox;

namespace ui {
class DatePicker;
}

// The receivables of a period: one window for sixteen receivable and collection reports, the report
// chosen by the title the caller sets before it loads the window.
class frmAccountsReceivable_byPeriod : public ReceivableReportForm,
                                       public ui::DefaultInstance<frmAccountsReceivable_byPeriod> {
    Q_OBJECT

public:
    // The report's title as the caller spells it; compared in capitals.
    QString ReportType;

    ui::ControlArray<QLabel> Label3; // 2 the hint
    QPointer<QCheckBox> chkBC;       // "By Business Class"
    QPointer<QGroupBox> fraOptions;  // the account kind
    QPointer<QRadioButton> optAll;
    QPointer<QRadioButton> optPersonal;
    QPointer<QRadioButton> optCompany;
    QPointer<QRadioButton> optBC;
    QPointer<QRadioButton> optEmployee;
    QPointer<QGroupBox> Frame1; // "Cut Off Date"
    QPointer<ui::DatePicker> dtpBeginningDate;
    QPointer<ui::DatePicker> dtpEndingDate;
    QPointer<QCheckBox> chkPF;
    QPointer<QGroupBox> fraSort;
    QPointer<QRadioButton> optAdmission;
    QPointer<QRadioButton> optTransDate;

    void Print() override;

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool CheckAccount() override;

private:
    void ChooseKind(QRadioButton* kind);
};
