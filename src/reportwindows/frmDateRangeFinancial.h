#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace ui {
class DatePicker;
}

// "Report Generation": a start and an end date handed back to the caller, which reads them once the
// window has closed.
class frmDateRangeFinancial : public ui::Form, public ui::DefaultInstance<frmDateRangeFinancial> {
    Q_OBJECT

public:
    // The chosen dates, "MM/dd/yyyy", written by OK; empty until then.
    const QString& StartDate() const { return startDate_; }
    const QString& EndDate() const { return endDate_; }

    ui::ControlArray<QLabel> Label1;
    QPointer<ui::DatePicker> dtStart;
    QPointer<ui::DatePicker> dtEnd;
    QPointer<QPushButton> cmdok;
    QPointer<QPushButton> cmdcancel;

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    QString startDate_;
    QString endDate_;
};
