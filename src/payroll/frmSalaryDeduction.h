#pragma once

#include "payroll/PayrollStatements.h"
#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QPointer>

#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class BillingGrid;
class DatePicker;
} // namespace ui

// One client's employees' unpaid accounts: per stay the unpaid hospital bill and doctors' fees, and what
// is deducted from the salary; Save posts each hospital-bill deduction as a salary-deduction credit line
// and has the server save the doctors'-fee deductions the pop-up recorded.
class frmSalaryDeduction : public ui::Form, public ui::DefaultInstance<frmSalaryDeduction> {
    Q_OBJECT

public:
    enum Column {
        colIDNum = 1,
        colHospNum = 2,
        colPxName = 3,
        colEmployee = 4,
        colHB = 5,
        colHBDeduction = 6,
        colMD = 7,
        colMDDeduction = 8
    };

    QString ReportType; // kept for the opener; nothing reads it
    // The doctors'-fee deductions the last saved pop-up recorded, in sum.
    lang::Currency DeductionMD;

    ui::ControlArray<ui::DatePicker> dtpPeriod;
    ui::ControlArray<QLineEdit> txtClass; // 0 the code, 1 the name
    QPointer<QPushButton> cmdFind;
    QPointer<QComboBox> cboPayrollDate;
    QPointer<ui::BillingGrid> grdList;
    QPointer<QProgressBar> pbProgress;
    ui::ControlArray<QPushButton> cmdOptions; // 0 Generate, 1 Cancel, 2 Save

    void LoadList();
    bool SaveData();
    void cmdOptions_Click(int index);
    // What a pop-up's Save recorded for the doctors of a stay, each with his balance as the pop-up read it: it
    // replaces what an earlier opening of the stay recorded, as the server keeps it.
    void RecordDeductions(const QString& stay, const QList<payroll::RecordedDeduction>& recorded);

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void InitSalaryDeductionGrid();
    bool ValidateClass();
    void grdList_EntryCompleted();
    // The hospital-bill deductions typed in the list, each with its row: the stay, the bill as the list showed it
    // and the deduction (above 0).
    QList<std::pair<int, payroll::RecordedDeduction>> TypedBillDeductions() const;
    // What SaveData did, told and shown only once its save is committed: the stays whose line the server
    // refused with the server's texts, and the rows whose line was posted.
    QStringList notPosted_;
    QStringList refusals_;
    QList<int> postedRows_;
    // Kept until a Save lands or a Generate starts a new list, across closing and opening again, as the server
    // keeps the records.
    QList<payroll::RecordedDeduction> recorded_;
};

// "Salary Deduction (Professional Fee)": the doctors' unpaid fees of one stay and what is deducted of each.
class frmSalaryDeductionMD : public ui::Form, public ui::DefaultInstance<frmSalaryDeductionMD> {
    Q_OBJECT

public:
    QString IDNUM;
    // The list that opened the pop-up, which its Save hands the deductions to (the list's single window when
    // none is set).
    QPointer<frmSalaryDeduction> Owner;
    // True once Save recorded the deductions; a cancelled pop-up leaves the list's MD Deduction as it was.
    bool Saved = false;
    // The deductions of the grid in sum, as TOTAL shows it.
    lang::Currency TotalDeduction;

    QPointer<QLabel> lblIDNum;
    QPointer<QLabel> lblPxName;
    QPointer<QLabel> lblTotalDeduction;
    QPointer<ui::BillingGrid> grdProf;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdCancel;

    void InitGrid();
    void LoadList();
    void GetTotalDeduction();
    void cmdSave_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    // Each listed doctor's balance as it was read, by doctor.
    QHash<QString, lang::Currency> balances_;
};
