#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QVector>

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
} // namespace ui

// The doctors' referral discount of a period: the summary printed, or the period posted under a document
// number and its detailed report shown. Modal.
class frmReportPeriodDocReferral : public ui::Form, public ui::DefaultInstance<frmReportPeriodDocReferral> {
    Q_OBJECT

public:
    QString ReportType;

    QVector<QPointer<QLabel>> label2;
    QVector<QPointer<ui::DatePicker>> dtpPeriod;
    QPointer<QRadioButton> optSummary, optDetailed;
    QPointer<QPushButton> cmdOkTrans, cmdPostTrans, cmdCancel;

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace doctors {

// A report's period in the grid's first two rows: " Start Date" and " End Date", each label before its picker
// ("dtpPeriod(0)", "dtpPeriod(1)", made anew in pickers); Enter in either moves on as Tab does.
void AddPeriodPickers(QGridLayout& grid, QWidget* parent, QVector<QPointer<ui::DatePicker>>& pickers);

} // namespace doctors
