#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace invoicing {
struct IncludedStay;
struct PatientListChoice;
struct PrintValues;
struct ReportChoice;
struct ReportOptions;
struct Transmittal;
} // namespace invoicing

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

    virtual void SetupPatientsGrid();
    virtual void SetupIncludedGrid();
    void Init_Adjustment();
    virtual void LoadPatients();
    bool HasUncutCharges(const QString& stayNumber);
    // Whether any of the stays has such charges, asked once for them all.
    bool AnyUncutCharges(const QStringList& stayNumbers);
    bool IsControlNumberAccount(const QString& accountCode);
    void ClearInvoicingFields();

    void cmdOptions_Click(int index);
    void cmdSave_Click();
    // The account check, run when the focus leaves either account box; false keeps the focus there.
    bool ValidateAccount();

protected:
    void BuildControls() override;
    void Form_Load() override;

    struct GridColumn {
        const char* heading;
        int width; // twips; 0 keeps the list's default
    };
    // Clears the list and gives it its headings and one blank data row; `cols` columns when more than
    // the headings need.
    static void SetupGrid(ui::FlexGrid& grid, std::initializer_list<GridColumn> columns, int cols = 0);
    // The choices of the patient load as the window holds them.
    invoicing::PatientListChoice patientListChoice() const;
    // Fills a list from a load, its amount column in the regional number form with redrawing off; a load
    // without rows leaves the list cleared and disabled, and gives false. A non-numeric amount shows as 0 or,
    // with `keepOddAmounts`, as it came.
    static bool BindList(ui::FlexGrid& grid, const QString& sql, int amountColumn, bool keepOddAmounts = false);
    // Fills the patient list from a search; a search that finds nothing says so and leaves the list's
    // headings over no row, disabled.
    void ListPatients(const QString& sql, int amountColumn, bool keepOddAmounts = false);
    // The save's reading of an included row, the layout choice, the window's own transmittal values and
    // the printing, which the clinic window extends.
    virtual invoicing::IncludedStay includedStay(int row) const;
    virtual invoicing::ReportOptions reportOptions() const;
    virtual void completeTransmittal(invoicing::Transmittal& transmittal) const {}
    virtual void printTransmittal(const invoicing::ReportChoice& report, const invoicing::PrintValues& values);
    // Columns beyond the first six that a move carries: none in this window.
    // Moves the source's current row to the target's last row (the included list takes the control number).
    void moveRow(ui::FlexGrid& source, ui::FlexGrid& target, const QString& controlNumber);

private:
    // Asks a TRUO control-number account's control number; false when none was given.
    bool askControlNumber(QString& controlNumber);
    void addOne();
    void addAll();
    void optionsChanged(bool byClass);
    void patientTypeClicked(int index);
    void hmoFormatClicked();
    int keyPreview(int key);
};
