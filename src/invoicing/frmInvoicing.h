#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class DatePicker;
class FlexGrid;
} // namespace ui

// The transmittal window: the stays of one company or business class for a period, of which the user moves
// those to bill into the included list; "&Generate Report" numbers, stamps and prints them as one
// transmittal and clears the window for the next.
class frmInvoicing : public ui::Form, public ui::DefaultInstance<frmInvoicing> {
    Q_OBJECT

public:
    // The patient type of the stays listed and billed: "I", "O" or "A".
    QString PatientType;

    QPointer<QLabel> Label1;
    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QPushButton> cmdFind;
    QPointer<ui::DatePicker> dtpStartDate;
    QPointer<ui::DatePicker> dtpEndDate;
    QPointer<QCheckBox> chkAdm;
    QPointer<QCheckBox> chkExcludeDate;
    QPointer<QCheckBox> chkPDF;
    QPointer<QRadioButton> optCompany;
    QPointer<QRadioButton> optClass;
    ui::ControlArray<QRadioButton> optPatientType;
    QPointer<QCheckBox> chkHMOFormat;
    QPointer<QCheckBox> chkDoctor;
    QPointer<QGroupBox> fraBegBal;
    QPointer<QLineEdit> txtBegBalance;
    QPointer<ui::DatePicker> dtpBalDate;
    QPointer<QGroupBox> fraRemarks;
    QPointer<QLineEdit> txtRemarks;
    QPointer<ui::FlexGrid> grdPatients;
    QPointer<ui::FlexGrid> grdIncludedPatients;
    QPointer<QGroupBox> frmAdjustment;
    QPointer<ui::FlexGrid> grdAdjustment;
    QPointer<QToolButton> ToolbarButton1;
    QPointer<QPushButton> cmdSearchPatients;
    ui::ControlArray<QPushButton> cmdOptions;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;

    void SetupPatientsGrid();
    void SetupIncludedGrid();
    void Init_Adjustment();
    void LoadPatients();
    bool HasUncutCharges(const QString& stayNumber);
    bool IsControlNumberAccount(const QString& accountCode);
    void ClearInvoicingFields();

    void cmdOptions_Click(int index);
    void cmdSave_Click();
    // The account check, run when the focus leaves either account box; false keeps the focus there.
    bool ValidateAccount();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    // Moves the source's current row to the target's last row (the included list takes the control number).
    void moveRow(ui::FlexGrid& source, ui::FlexGrid& target, const QString& controlNumber);
    // Asks a TRUO control-number account's control number; false when none was given.
    bool askControlNumber(QString& controlNumber);
    void addOne();
    void addAll();
    void optionsChanged(bool byClass);
    void patientTypeClicked(int index);
    void hmoFormatClicked();
    int keyPreview(int key);
};
