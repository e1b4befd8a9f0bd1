#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
class MaskedEdit;
} // namespace ui

// The collector's assigned area report: a period up to today, one barangay and a balance limit.
class frmReportCollectorArea : public ui::Form, public ui::DefaultInstance<frmReportCollectorArea> {
    Q_OBJECT

public:
    // Handed over like every report window's; this window prints one report and never reads it.
    QString ReportType;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    ui::ControlArray<QLabel> Label1;
    ui::ControlArray<ui::DatePicker> dtpPeriod;
    ui::ControlArray<QLabel> Lable1;
    ui::ControlArray<QLineEdit> txtBarangay;
    QPointer<QPushButton> cmdFind;
    QPointer<ui::MaskedEdit> txtBalanceLimit;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace collectorarea {

// The personal accounts owing more than the limit in the zone's barangays ('' every zone), over the period.
reportwindows::ReportRun Run(const QDate& start, const QDate& end, const QString& zone, const lang::Currency& limit);

} // namespace collectorarea
