#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>

#include <optional>
#include <utility>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
}

namespace reportwindows {
struct ReportRun;
}

// The refunds report of every company account or one, over every date or a date range, by account or by
// discharge date; it stays open for the next report.
class frmRefund : public ui::Form, public ui::DefaultInstance<frmRefund> {
    Q_OBJECT

public:
    // The certifying section head's title, from the last look-up of the certifier (not printed).
    QString CertifierTitle;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<QCheckBox> chkDateRange;
    ui::ControlArray<QLabel> Label1;
    ui::ControlArray<ui::DatePicker> dtpPeriod;
    QPointer<QGroupBox> Frame2;
    ui::ControlArray<QLabel> Lable1; // 0 "Certified by:", 1 "Company"
    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QPushButton> cmdFind;
    QPointer<QCheckBox> chkSort;
    ui::ControlArray<QLineEdit> txtCollector;
    ui::ControlArray<QPushButton> cmdBuild;
    ui::ControlArray<QPushButton> optOptions; // 0 OK, 1 Cancel
    ui::ControlArray<QLabel> Label3;

    void optOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace refunds {

// The refunds report of an account (its trimmed code, name and address), by discharge date or by account,
// over the dates when a range is given.
reportwindows::ReportRun RefundReport(const QString& account, const QString& company, const QString& address,
                                      bool byDischargeDate, const std::optional<std::pair<QDate, QDate>>& range);

} // namespace refunds
