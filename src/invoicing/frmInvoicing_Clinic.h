#pragma once

#include "invoicing/frmInvoicing.h"

// The clinic's transmittal window: the transmittal window with a department, a due date and SR numbers.
// In the clinic set-up it lists one department's SR charges of a company, stamps each SR's lines with the
// invoice, department and period, and prints a summary and a detail.
class frmInvoicing_Clinic : public frmInvoicing, public ui::DefaultInstance<frmInvoicing_Clinic> {
    Q_OBJECT

public:
    using ui::DefaultInstance<frmInvoicing_Clinic>::Default;

    // The department last chosen in the pick-list.
    QString DepartmentCode;
    QString DepartmentName;

    QPointer<QGroupBox> frmDept;
    ui::ControlArray<QLineEdit> txtDept;
    QPointer<QPushButton> cmdDept;
    QPointer<QLabel> lblDueDate;
    QPointer<ui::DatePicker> dtpDueDate;
    QPointer<QPushButton> cmdView;
    QPointer<QGroupBox> frmCharges;
    QPointer<ui::FlexGrid> grdCharges;
    QPointer<QToolButton> ToolbarButton2;

    void SetupPatientsGrid() override;
    void SetupIncludedGrid() override;
    void Init_Charges();
    void LoadPatients() override;
    void LoadCharges();
    // Shows the department pick-list for the typed text; true when a department was chosen.
    bool ValidateRevenue(const QString& typed);

protected:
    void BuildControls() override;
    void Form_Load() override;
    invoicing::IncludedStay includedStay(int row) const override;
    invoicing::ReportOptions reportOptions() const override;
    void completeTransmittal(invoicing::Transmittal& transmittal) const override;
    void printTransmittal(const invoicing::ReportChoice& report, const invoicing::PrintValues& values) override;

private:
    void pickDepartment();
    void viewCharges();
};
