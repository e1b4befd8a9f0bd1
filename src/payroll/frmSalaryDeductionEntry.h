#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "posting/TransactionRules.h"

#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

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
// "Salary Deduction Cancellation" exactly picks and negates; "SALARY DEDUCTION ENTRY" in any case is the
// entry as typed; any other text is an entry that posts negated.
SalaryDeductionMode SalaryDeductionModeOf(const QString& formType);

// The exam departments as the salary-deduction windows tell them: LB, HS, XR, US, CT, AU, PT, NU and PA.
bool IsSalaryExamDepartment(const QString& code);

// One salary-deduction line: the date, then the twelve leading positions of a ledger line.
QString SaveSalaryDeductionStatement(const QString& date, const posting::LedgerLine& line);

} // namespace payroll

// Salary-deduction lines posted on one stay from the patient's ledger: up to fifteen rows of the codes SD
// and SF typed in a grid through a cell editor that floats over the current cell; in cancellation, posted
// lines of those codes picked and posted again negated.
class frmSalaryDeductionEntry : public ui::Form, public ui::DefaultInstance<frmSalaryDeductionEntry> {
    Q_OBJECT

public:
    // Set by the ledger before the window loads.
    QString HospNum;
    QString AdmissionNumber;
    QString FormType;

    ui::ControlArray<QLabel> label2;
    ui::ControlArray<QLineEdit> txtPatientName;
    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtHospNum;
    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QLineEdit> txtRoom;
    QPointer<QLineEdit> txtOriginalRoom;
    QPointer<QPushButton> cmdSearch;
    QPointer<ui::FlexGrid> grdRevenueEntry;
    QPointer<QLineEdit> txtRevenueEntry;
    QPointer<ui::DatePicker> dtpReportDate;
    QPointer<QLineEdit> txtGross;
    ui::ControlArray<QPushButton> cmdOptions; // 0 save, 1 cancel

    QString RateClass() const { return rateClass_; }

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void InitEntryGrid();
    void LoadAdmissionInfo();
    void LoadOutPatientInfo();
    void LoadPatientName();
    bool txtOriginalRoom_Validate();

    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void EnterCell();
    void LeaveCell();
    void PlaceEditor();
    void GoToCell(int row, int col);
    void ReenterCell();
    void MoveToNextEntryCell();
    void MoveOn();
    void OnUserMove();
    int txtRevenueEntry_KeyPress(int keyCode);
    void RevenueCodeEntered();
    void PostedLinePicked();
    void DocNumEntered();
    void LookUpItemCode();
    bool SearchEntryDoctor(const QString& criteria);
    void ComputeLineAmount();
    void ComputeEntryTotal();
    bool ValidateEntryRows();
    bool PostSalaryDeductionRows();

    payroll::SalaryDeductionMode mode_{};
    posting::ColumnFlags flags_;
    QString rateClass_;
    QString lastDocNum_;
    bool editorOpen_ = false;
    double postedQuantity_[posting::kEntryRows] = {};
};
