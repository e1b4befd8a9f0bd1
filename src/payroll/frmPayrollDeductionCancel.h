#pragma once

#include "payroll/PayrollStatements.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
class FlexGrid;
} // namespace ui

// "Salary Deduction Adjustment/Cancellation": the prepared deductions found by the patient's last name or
// stay and a range of dates; one of them gets a new amortization and number of payments (its amount granted
// follows), or is revoked while the payroll has not taken it up.
class frmPayrollDeductionCancel : public ui::Form, public ui::DefaultInstance<frmPayrollDeductionCancel> {
    Q_OBJECT

public:
    // The columns of the search's result, by position.
    enum Column {
        colCode = 1,
        colEmployeeID = 2,
        colAmount = 8,
        colSequenceNum = 9,
        colUploadedFlag = 11
    };

    QString HospNum;
    QString AdmissionNumber;
    QString FormType; // kept for the opener; nothing reads it

    ui::ControlArray<QRadioButton> optSearch;
    ui::ControlArray<QRadioButton> optPatientType;
    QPointer<QLineEdit> txtSearch;
    QPointer<ui::DatePicker> StartDate;
    QPointer<ui::DatePicker> EndDate;
    QPointer<QPushButton> cmdFind;
    QPointer<QLineEdit> txtGross;
    QPointer<ui::FlexGrid> grdEntry;
    QPointer<QLineEdit> txtPatName;
    QPointer<QLineEdit> txtEmpName;
    QPointer<QLineEdit> txtAmortization;
    QPointer<QLineEdit> txtPayments;
    QPointer<QLineEdit> txtAmount;
    QPointer<QLineEdit> txtSequenceNum;
    QPointer<QLineEdit> txtIsUploaded;
    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtRoom;
    QPointer<QLineEdit> txtHospNum;
    ui::ControlArray<QLineEdit> txtAccount;
    ui::ControlArray<QLineEdit> txtPatientName;
    QPointer<QPushButton> cmdEdit;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdDel;
    QPointer<QPushButton> cmdClose;

    void cmdFind_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdDel_Click();
    void cmdClose_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void InitDeductionGrid();
    void LoadLatestPayrollPeriod();
    void ComputeTotalGranted();
    // Loads the current row's deduction into the details; false (told "No data found.") when it is gone.
    bool grdEntry_Click();
    void grdEntry_RowColChange();
    void ComputeAmountGranted();
    bool ValidateDeductionRows();
    bool SaveDeductionAdjustment();
    // Rewrites Amortization to the amount stored; false, told and with the focus back in the box, for text that is
    // no amount.
    bool AmortizationShowsAnAmount();
    bool PaymentsShowACount();
    void ClearDetails();
    // The terms of the deduction shown in the details, as they were stored when it was loaded.
    payroll::DeductionTerms loaded_;
};
