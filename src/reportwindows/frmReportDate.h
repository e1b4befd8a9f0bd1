#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

#include <optional>

class QLabel;
class QPushButton;

namespace db {
class Connection;
} // namespace db

namespace ui {
class DatePicker;
}

// The report date window: one date; OK prints the report of the type its opener handed over, or, for
// the types the password gate hands over, purges closed accounts or recomputes the receivables of
// closed stays as of that date.
class frmReportDate : public ui::Form, public ui::DefaultInstance<frmReportDate> {
    Q_OBJECT

public:
    QString ReportType;
    // The maintenance type the password gate handed over; OK runs a maintenance row only for it.
    // Emptied when the window closes.
    QString GatedType;

    QPointer<ui::DatePicker> dtpReportDate;
    ui::ControlArray<QLabel> label2;
    ui::ControlArray<QLabel> Label1;
    ui::ControlArray<QPushButton> cmdOptions; // 0 OK, 1 Cancel

    void cmdOptions_Click(int index);
    // Runs the batch rental assessment of the date's month on the server, over as many runs of the month as the
    // window found logged when it asked; false when it failed or assessed nobody (the clerk has been told why).
    bool RunRentalCharging(const QDate& date, int loggedWhenAsked);

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    bool runMaintenance(const QString& type, const QString& date);
    void assessRentals(const QDate& date);
};

namespace datereports {

// The reports of the window, keyed by the upper-cased report type; the value is the date as text.
const QList<reportwindows::ReportRow<QString>>& Rows();

// The maintenance statements of a type, in order, and the message of their success; none for a type
// that is not a maintenance operation.
struct Maintenance {
    QStringList statements;
    QString done;
};
std::optional<Maintenance> MaintenanceOf(const QString& reportType, const QString& date);

// The batch rental assessment: the log rows of the date's month, and the run for that date and user.
QString RentalAssessLogStatement(const QDate& date);
QString RentalChargingStatement(const QString& date, const QString& employeeCode);
// "Select Count(*) as Lines From Billing..tbCashAssessment": a run that leaves it as it was assessed nobody.
QString AssessmentLinesStatement();

// Inside the run's save: holds the assessment log and reads the month's runs again. When another workstation logged
// one since the window asked (it found `loggedWhenAsked`), the answer names that run.
std::optional<QString> MonthAssessedSince(db::Connection& connection, const QDate& date, int loggedWhenAsked);

} // namespace datereports
