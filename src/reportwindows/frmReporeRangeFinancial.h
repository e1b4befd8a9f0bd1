#pragma once

#include "lookup/clsRevenue.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"
#include "reportwindows/frmReportPeriodFinancial.h"

#include <QDate>
#include <QPointer>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// "Financial Reports": the gross daily revenue charges of one revenue code for a date range, for one
// item of that code or with the hospital bill and professional fees.
class frmReporeRangeFinancial : public FinancialRangeForm, public ui::DefaultInstance<frmReporeRangeFinancial> {
    Q_OBJECT

public:
    QPointer<QGroupBox> Frame2;
    QPointer<QRadioButton> optSpec;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdFind;
    QPointer<QLineEdit> txtDescription;
    QPointer<QCheckBox> chkPerItem;
    QPointer<QLineEdit> txtItemID;
    QPointer<QPushButton> cmdSearchItem;
    QPointer<QLineEdit> txtItemName;
    // A station may be chosen but narrows no report.
    QPointer<QCheckBox> chkbyStation;
    QPointer<QLineEdit> txtStationID;
    QPointer<QPushButton> cmdSearchStation;
    QPointer<QLineEdit> txtStation;
    QPointer<QCheckBox> chkHBPF;

    void cmdOk_Click() override;

protected:
    void BuildControls() override;
    void Form_Unload(bool& cancel) override;

private:
    void searchRevenue();
    bool validateItem();
    std::unique_ptr<clsRevenue> revenue_;
};

namespace financialreports {

struct RangeInputs {
    QDate start, end;
    QString revenueCode = {}; // trimmed
    bool perItem = false;
    QString item = {}; // trimmed
    bool withHBPF = false;
};

// The gross report of the code: per item, with hospital bill and fees, or plain. The positions the
// report gets no value for hold none at all (a null value, not an empty text).
reportwindows::ReportRun RangeRun(const RangeInputs& in);

} // namespace financialreports
