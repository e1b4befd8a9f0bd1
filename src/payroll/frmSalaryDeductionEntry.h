#pragma once

#include "platform/ui/ControlArray.h"
#include "posting/EntryGridForm.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;

namespace db {
class Connection;
} // namespace db

namespace ui {
class DatePicker;
class FlexGrid;
} // namespace ui

// What a salary-deduction window's FormType makes of its rows.
namespace payroll {

struct SalaryDeductionMode {
    bool picksPostedLine; // Enter on the code picks one of the stay's posted lines, its quantity the limit
    bool postsAsTyped;    // the amount as the grid holds it with the AR code; else negated with the adjust code
};

// What tells the two windows of this design apart.
struct PostingDesign {
    const char* cancellationForm; // exactly this FormType picks posted lines and negates them
    const char* entryForm;        // this FormType, upper-cased, posts the rows as typed
    bool salaryCodesOnly;         // only SD and SF are taken
    bool dated;                   // lines go through sp_TOLV_SaveSalaryDeduction with the transaction date
};
// The salary-deduction entry opened from the ledger, and its twin that posts ordinary ledger lines.
inline constexpr PostingDesign kSalaryDeductionEntry{"Salary Deduction Cancellation", "SALARY DEDUCTION ENTRY", true,
                                                     true};
inline constexpr PostingDesign kSalaryDedCancellation{"Transaction Correction Entry", "TRANSACTION ENTRY", false,
                                                      false};

// The exact cancellation form picks and negates; the entry form in any case posts as typed; any other text
// is an entry that posts negated.
SalaryDeductionMode SalaryDeductionModeOf(const PostingDesign& design, const QString& formType);

// The exam departments as the salary-deduction windows tell them: LB, HS, XR, US, CT, AU, PT, NU and PA.
bool IsSalaryExamDepartment(const QString& code);

// One salary-deduction line: the date, then the twelve leading positions of a ledger line.
QString SaveSalaryDeductionStatement(const QString& date, const posting::LedgerLine& line);
// A line that lowers what the stay owes (a deduction as typed) takes no more than the account it is booked to owes of
// the stay on the line's side of the bill, as that account's own receivable lines add up (receivable::AccountOwedSql):
// the stay's account, since the line names none, which must be an employee's; a doctor's deduction no more than the
// employees' accounts owe him (the preparation's doctors' list). Read inside the save's transaction with
// the stay's bill lines held against every other workstation, so that the lines posted since, here or there, count. The
// refusal, or nothing.
std::optional<QString> DeductionBeyondWhatTheAccountOwes(db::Connection& connection, const posting::LedgerLine& line);
// The twin's ordinary ledger line: the twelve leading positions, laid out as the salary-deduction line.
QString SaveChargesLineStatement(const posting::LedgerLine& line);

} // namespace payroll

// Lines posted on one stay: up to fifteen rows typed in a grid through a cell editor that floats over the
// current cell; in cancellation, posted lines picked and posted again negated. The salary-deduction entry
// takes the codes SD and SF and dates its lines; its twin takes every code.
class SalaryDeductionPosting : public posting::EntryGridForm {
    Q_OBJECT

public:
    // Set by the ledger before the window loads.
    QString FormType;

    ui::ControlArray<QLabel> label2;
    QPointer<ui::DatePicker> dtpReportDate;
    ui::ControlArray<QPushButton> cmdOptions; // 0 save, 1 cancel

    void cmdOptions_Click(int index);

protected:
    explicit SalaryDeductionPosting(const payroll::PostingDesign& design) : design_(design) {}

    QPushButton* SaveButton() const override { return cmdOptions[0]; }
    bool PicksPostedLines() const override { return mode_.picksPostedLine; }

    void BuildControls() override;
    void Form_Load() override;
    void LoadOutPatientInfo() override;

private:
    int txtRevenueEntry_KeyPress(int keyCode) override;
    void RevenueCodeEntered();
    void PostedLinePicked();
    void DocNumEntered();
    void LookUpItemCode();
    bool ValidateEntryRows();
    bool PostSalaryDeductionRows();

    const payroll::PostingDesign& design_;
    payroll::SalaryDeductionMode mode_{};
    // Whether the stay had its receivable header when the window loaded: a save refuses a stay purged since.
    bool headerWhenLoaded_ = false;
};

class frmSalaryDeductionEntry : public SalaryDeductionPosting, public ui::DefaultInstance<frmSalaryDeductionEntry> {
    Q_OBJECT

public:
    frmSalaryDeductionEntry() : SalaryDeductionPosting(payroll::kSalaryDeductionEntry) {}
};

// Nothing in the program opens this one.
class frmSalaryDedCancellation : public SalaryDeductionPosting, public ui::DefaultInstance<frmSalaryDedCancellation> {
    Q_OBJECT

public:
    frmSalaryDedCancellation() : SalaryDeductionPosting(payroll::kSalaryDedCancellation) {}
};
