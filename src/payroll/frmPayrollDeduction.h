#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
class FlexGrid;
} // namespace ui

// The preparation of salary deductions: one grid row per stay granted to one employee, for one period of
// payroll dates, saved row by row into the prepared-deduction table. Two layouts share it: the split one
// (frmPayrollDeduction) carries the hospital-bill and doctors'-fee parts of each amount, checks that they
// add up and prints; the plain one (frmPayrollDeductionVer1) has neither.
class PayrollPreparation : public ui::Form {
    Q_OBJECT

public:
    enum Column {
        colCode = 1,
        colEmployeeID = 2,
        colEmployeeName = 3,
        colIDNum = 4,
        colPatientName = 5,
        colAmountGranted = 6,
        colPayment = 7,
        colAmortization = 8,
        colPFTotal = 9,
        colHBTotal = 10
    };
    static constexpr int kEntryRows = 20;

    QString HospNum;
    QString AdmissionNumber;
    QString FormType; // kept for the opener; nothing reads it

    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtRoom;
    QPointer<QLineEdit> txtHospNum;
    ui::ControlArray<QLineEdit> txtAccount;
    ui::ControlArray<QLineEdit> txtPatientName;
    ui::ControlArray<QRadioButton> optPatientType;
    QPointer<ui::DatePicker> StartDate;
    QPointer<ui::DatePicker> EndDate;
    QPointer<QComboBox> cboPayrollDate;
    QPointer<QLineEdit> txtGross;
    QPointer<ui::FlexGrid> grdEntry;
    QPointer<QLineEdit> txtEntry;
    ui::ControlArray<QPushButton> cmdOptions;

    QDate DefaultPayrollDate;
    bool DistributionOK = true;

    bool QualifiedRow(int row) const;
    bool Validate(const QString& searchText);
    bool ValidatePatient(const QString& searchText, const QString& patientType, const QString& accountNum);

    void cmdOptions_Click(int index);

protected:
    // Whether this is the split layout (fee totals, HB check, print).
    explicit PayrollPreparation(bool withFeeTotals) : withFees_(withFeeTotals) {}

    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Columns() const { return withFees_ ? 11 : 9; }
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);

    void InitDeductionGrid();
    void LoadDefaultPayrollDate();
    bool IsPayrollDate(const QString& date);
    void CheckDateEnd();
    void EnterDeductionCell();
    void LeaveDeductionCell();
    void UserEntersCell();
    void grdEntry_Click();
    void txtEntry_Enter();
    void GoOn();
    bool MoveToNextDeductionCell();
    bool IsPaymentEntered() const;
    static QString NoCountText(const QString& typed);
    void ComputeAmortization();
    void ComputeTotalGranted();
    bool ValidateDeductionRows();
    bool CheckDuplicatePreparation();
    bool SavePayrollDeductions();
    QStringList SaveValues(int row) const;
    void DeleteRow();
    void Save();
    void PrintOnly();
    void CloseWindow();
    QString PatientTypeCode() const;
    QString StartText() const;
    QString EndText() const;

    const bool withFees_;
    std::vector<bool> locked_;
    // The employee and the stay found last, kept across rows.
    QString employeeCode_;
    QString employeeName_;
    QString employeeID_;
    QString stayNumber_;
    QString patientName_;
    // The Payment cell's text when the editor entered it, while the editor is on it.
    std::optional<QString> paymentsOnEntry_;
};

class frmPayrollDeduction : public PayrollPreparation, public ui::DefaultInstance<frmPayrollDeduction> {
    Q_OBJECT

public:
    frmPayrollDeduction() : PayrollPreparation(true) {}
};

class frmPayrollDeductionVer1 : public PayrollPreparation, public ui::DefaultInstance<frmPayrollDeductionVer1> {
    Q_OBJECT

public:
    frmPayrollDeductionVer1() : PayrollPreparation(false) {}
};
