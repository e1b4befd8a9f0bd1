#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QVector>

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

// Enter in a date picker moves on as Tab does.
void EnterMovesOn(QWidget* picker);

} // namespace doctors
