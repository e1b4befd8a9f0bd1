#pragma once

#include "arreports/ReceivableOptionsForm.h"
#include "reportwindows/ReportFrame.h"

// ZUQ's receivable movement of one account (a patient's or a company's) over a period of discharge
// dates: the over-all statement, the unpaid bills or the overpayments, in summary or detailed form.
class frmMovementOptions : public ReceivableOptionsForm, public ui::DefaultInstance<frmMovementOptions> {
    Q_OBJECT

public:
    QPointer<QGroupBox> Frame1; // "Print Options"
    QPointer<QCheckBox> chkDebit;
    QPointer<QCheckBox> chkCredit;

    void cmdOk_Click() override;
    void cmdHelp1_Click() override;

protected:
    void BuildControls() override;
};

namespace arreports {

// One movement report: its file (appended to the reports folder), the kind code of its fourth value
// and the title of its last.
struct MovementReport {
    QString file;
    QString kind;
    QString title;
};
// The report of the choices; a detailed report always includes the doctors' fees. Debit and credit
// both unticked choose none.
std::optional<MovementReport> MovementReportOf(bool summary, bool withFees, bool debit, bool credit);
// The account whose movement is printed, as OK resolved it.
struct MovementAccount {
    QString account, name, address, place;
};
// The report with its values: the account, the period of discharge dates, the kind, the period's text and the
// account's name, address and place; a summary then the due date (one month from `today`) and three blanks; the
// title last.
reportwindows::ReportRun MovementRun(const MovementReport& report, bool summary, const MovementAccount& account,
                                     const QString& start, const QString& end, const QDate& today);

} // namespace arreports
