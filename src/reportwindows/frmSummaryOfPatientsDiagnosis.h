#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
}

// The monthly summary of patients with their diagnosis, of one month and optionally one company. No
// item opens it.
class frmSummaryOfPatientsDiagnosis : public ui::Form, public ui::DefaultInstance<frmSummaryOfPatientsDiagnosis> {
    Q_OBJECT

public:
    QPointer<ui::DatePicker> dtpReportDate;
    ui::ControlArray<QLineEdit> txtAccount; // 0 company code, 1 its name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QPushButton> cmdOptions; // 0 OK, 1 Cancel

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace diagnosissummary {

// A company code taken as typed, with no look-up: longer than four characters with a number in its
// first six.
bool TakenAsTyped(const QString& code);

// The first and the last day of the date's month.
std::pair<QDate, QDate> MonthOf(const QDate& date);

// The monthly summary of the patients with their diagnosis: the month of the date, the company ('' for all).
reportwindows::ReportRun Run(const QDate& date, const QString& company);

} // namespace diagnosissummary
