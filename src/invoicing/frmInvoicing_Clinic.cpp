/*
 * Turns the inherited transmittal window into one that bills by SR number, by overriding steps of
 * the base class. BuildControls adds the extra controls hidden, and Form_Load shows the department
 * ones when ModTOLV::IsAllowClinicSystemSetup is set; the patient load, the report options and the
 * transmittal read the same flag. Stays go from the patients' list to the included list and are
 * read back by column number in includedStay, so the column constants and the two grid set-ups
 * must agree. Printing takes its values from the controls before it clears them.
 */
#include "invoicing/frmInvoicing_Clinic.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "invoicing/TransmittalPress.h"
#include "invoicing/TransmittalRules.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmSearchRevenue.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace clinic {

// The clinic's lists: the SR number beside the stay, the company last in the patients' list and after the control
// number in the included one (the clinic bills and reads back by SR, so no account's code rides along).
using invoicing::colAmount;
using invoicing::colControl;
using invoicing::colName;
using invoicing::colStay;
// Columns count from 0 and the headings begin at column 1, so "SR #", the fifth heading of both
// lists, is column 5.
constexpr int colSR = 5;
constexpr int colIncludedCompany = invoicing::colIncludedAccount;

} // namespace clinic

void frmInvoicing_Clinic::BuildControls()
{
    frmInvoicing::BuildControls();
    // The boxes below are inserted by position into the layout the base has just built, which must
    // be a QVBoxLayout.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());

    frmDept = new QGroupBox(this);
    frmDept->setObjectName(QStringLiteral("frmDept"));
    auto* dept = new QHBoxLayout(frmDept);
    dept->addWidget(new QLabel(QStringLiteral("Department"), frmDept));
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(frmDept);
        box->setObjectName(QStringLiteral("txtDept_%1").arg(i));
        txtDept.Add(i, box);
    }
    cmdDept = new QPushButton(QStringLiteral("..."), frmDept);
    cmdDept->setObjectName(QStringLiteral("cmdDept"));
    cmdDept->setAutoDefault(false);
    cmdDept->setFixedWidth(ui::Twips(400));
    dept->addWidget(txtDept[0]);
    dept->addWidget(cmdDept);
    dept->addWidget(txtDept[1], 1);
    lblDueDate = new QLabel(QStringLiteral("Due Date"), frmDept);
    lblDueDate->setObjectName(QStringLiteral("lblDueDate"));
    dtpDueDate = new ui::DatePicker(frmDept);
    dtpDueDate->setObjectName(QStringLiteral("dtpDueDate"));
    dept->addWidget(lblDueDate);
    dept->addWidget(dtpDueDate);
    // Form_Load shows these only in the clinic set-up. The boxes are read even while hidden, and
    // an untouched department box gives an empty department.
    frmDept->hide();
    lblDueDate->hide();
    dtpDueDate->hide();
    layout->insertWidget(1, frmDept);

    frmCharges = new QGroupBox(QStringLiteral("List of Charges per SR#"), this);
    frmCharges->setObjectName(QStringLiteral("frmCharges"));
    auto* charges = new QHBoxLayout(frmCharges);
    grdCharges = new ui::FlexGrid(frmCharges);
    grdCharges->setObjectName(QStringLiteral("grdCharges"));
    grdCharges->SetFixedRows(1);
    grdCharges->SetFixedCols(1);
    ToolbarButton2 = new QToolButton(frmCharges);
    ToolbarButton2->setObjectName(QStringLiteral("ToolbarButton2"));
    ToolbarButton2->setText(QStringLiteral("x"));
    charges->addWidget(grdCharges, 1);
    charges->addWidget(ToolbarButton2, 0, Qt::AlignTop);
    frmCharges->setMaximumHeight(ui::Twips(2500));
    frmCharges->hide();
    // Goes in just above the last item, the row of buttons. With 5 items the group takes index 4
    // and the buttons move to 5, which is again count() - 1 when cmdView looks for them below.
    layout->insertWidget(layout->count() - 1, frmCharges);

    cmdView = new QPushButton(QStringLiteral("&View SR Charges"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setAutoDefault(false);
    if (auto* bottom = qobject_cast<QHBoxLayout*>(layout->itemAt(layout->count() - 1)->layout()))
        bottom->insertWidget(1, cmdView);

    // Enter in a department box also opens the pick-list, besides moving on.
    SetKeyPreview([this](int key) {
        if (key == ui::vbKeyReturn && (focusWidget() == txtDept[0] || focusWidget() == txtDept[1]))
            pickDepartment();
        return lookup::UpperNoApostrophe(key);
    });
    ui::Connect(cmdDept, &QPushButton::clicked, this, [this] { pickDepartment(); });
    ui::Connect(cmdView, &QPushButton::clicked, this, [this] { viewCharges(); });
    ui::Connect(ToolbarButton2, &QToolButton::clicked, this, [this] { frmCharges->hide(); });
}

void frmInvoicing_Clinic::Form_Load()
{
    // The base load comes first because the due date starts from the end date found in its picker
    // afterwards.
    frmInvoicing::Form_Load();
    const QDate business = dtpEndDate->Value();
    dtpDueDate->SetValue(business);
    if (ModTOLV::IsAllowClinicSystemSetup) {
        optPatientType[1]->setChecked(true);
        PatientType = QStringLiteral("O");
        frmDept->show();
        lblDueDate->show();
        dtpDueDate->show();
    }
    Init_Charges();
    // Only out-patients are billed here.
    optPatientType[1]->setChecked(true);
    // setChecked does not emit clicked, so a handler on that signal would not run; PatientType is
    // set by hand to match the button.
    PatientType = QStringLiteral("O");
    optPatientType[0]->setEnabled(false);
    optPatientType[2]->setEnabled(false);
}

// Eight headings from column 1, with column 0 before them, make 9 columns. Class and Company are 1
// twip wide, which hides them in practice; a width of 0 would give them the list's default
// instead.
void frmInvoicing_Clinic::SetupPatientsGrid()
{
    SetupGrid(*grdPatients,
              {{"Patient Name", 2100},
               {"Adm #", 800},
               {"Disch. Date", 1000},
               {"Amount", 800},
               {"SR #", 1000},
               {"Class", 1},
               {"Company", 1},
               {"", 3000}},
              9);
}

// Has the same headings as the patients' list up to Class, then the control number before the
// company, so beyond Class a column number means something different in each list.
void frmInvoicing_Clinic::SetupIncludedGrid()
{
    SetupGrid(*grdIncludedPatients,
              {{"Patient Name", 2100},
               {"Adm #", 800},
               {"Disch. Date", 1000},
               {"Amount", 1000},
               {"SR #", 2000},
               {"Class", 2500},
               {"Control #", 2500},
               {"Company", 0}},
              9);
}

void frmInvoicing_Clinic::Init_Charges()
{
    SetupGrid(*grdCharges, {{"Patient Name", 4000}, {"Adm #", 800}});
}

void frmInvoicing_Clinic::LoadPatients()
{
    invoicing::PatientListChoice choice = patientListChoice();
    choice.byDepartment = ModTOLV::IsAllowClinicSystemSetup;
    choice.department = lang::Trim(txtDept[0]->text());
    // Only a clinic load by company, without the admission date choice, demands a department; a
    // load by class or by admission date goes ahead with a blank one. After the message the list
    // stays as it was.
    if (choice.byDepartment && !choice.byAdmissionDate && !choice.byClass && choice.department.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Select Department to Proceed!"), ui::vbInformation,
                   QStringLiteral("Information!"));
        return;
    }
    ListPatients(invoicing::LoadPatientsStatement(choice), clinic::colAmount, true);
}

// Takes the SR number from the current row of the patients' list, so a data row must be current.
// An SR without charges leaves the list empty and disabled, with no message.
void frmInvoicing_Clinic::LoadCharges()
{
    BindList(*grdCharges, invoicing::SRChargesStatement(grdPatients->TextMatrix(grdPatients->Row(), clinic::colSR)), 2,
             true);
}

// The pick-list is a shared instance, so its caption, criteria and query are set again before each
// showing. Valid and the result are read once the modal list has closed; without a choice,
// DepartmentCode and DepartmentName keep their earlier values.
bool frmInvoicing_Clinic::ValidateRevenue(const QString& typed)
{
    frmSearchRevenue& pick = frmSearchRevenue::Default();
    pick.SearchCaption = QStringLiteral("Department List");
    pick.Criteria = typed;
    pick.Query = invoicing::DepartmentListStatement(typed);
    pick.Show(ui::Modal);
    if (!pick.Valid)
        return false;
    DepartmentCode = pick.ResultCode;
    DepartmentName = pick.Description;
    return true;
}

// The code box alone feeds the search, even when Enter was pressed in the name box. Without a
// choice both boxes keep their text.
void frmInvoicing_Clinic::pickDepartment()
{
    if (ValidateRevenue(lang::Trim(txtDept[0]->text()))) {
        txtDept[0]->setText(DepartmentCode);
        txtDept[1]->setText(DepartmentName);
        txtDept[0]->setFocus();
    } else {
        ui::MsgBox(QStringLiteral("Department Not Found."), ui::vbInformation, QStringLiteral("Information!"));
    }
}

void frmInvoicing_Clinic::viewCharges()
{
    if (grdPatients->RowSel() <= 0) {
        ui::MsgBox(QStringLiteral("Please select a SR # to view."), ui::vbInformation, QStringLiteral("Information!"));
        return;
    }
    frmCharges->show();
    Init_Charges();
    LoadCharges();
}

// Reads the amount as the text shown in the list, not as a number. The initialisers must follow
// the order in which IncludedStay declares its fields.
invoicing::IncludedStay frmInvoicing_Clinic::includedStay(int row) const
{
    const ui::FlexGrid& included = *grdIncludedPatients;
    return {.patientName = included.TextMatrix(row, clinic::colName),
            .stayNumber = included.TextMatrix(row, clinic::colStay),
            .amount = included.TextMatrix(row, clinic::colAmount),
            .company = included.TextMatrix(row, clinic::colIncludedCompany),
            .controlNumber = included.TextMatrix(row, clinic::colControl),
            .srNumber = included.TextMatrix(row, clinic::colSR)};
}

invoicing::ReportOptions frmInvoicing_Clinic::reportOptions() const
{
    invoicing::ReportOptions options = frmInvoicing::reportOptions();
    options.clinicWindow = true;
    options.clinicSetup = ModTOLV::IsAllowClinicSystemSetup;
    options.department = txtDept[0]->text();
    return options;
}

void frmInvoicing_Clinic::completeTransmittal(invoicing::Transmittal& t) const
{
    t.clinicWindow = true;
    t.clinicSetup = ModTOLV::IsAllowClinicSystemSetup;
    t.stamp = {.department = lang::Trim(txtDept[0]->text()),
               .periodStart = invoicing::TransmittalDate(dtpStartDate->Value()),
               .periodEnd = invoicing::TransmittalDate(dtpEndDate->Value())};
    t.dueDate = invoicing::TransmittalDate(dtpDueDate->Value());
}

void frmInvoicing_Clinic::printTransmittal(const invoicing::ReportChoice& report, const invoicing::PrintValues& given)
{
    if (report.detailFile.isEmpty()) {
        frmInvoicing::printTransmittal(report, given);
        return;
    }
    // Summary and detail share this one copy of the values, taken while the controls are still
    // filled; the detail differs only in its file and parameter list.
    invoicing::PrintValues values = given;
    values.department = lang::Trim(txtDept[0]->text());
    values.dueDate = invoicing::TransmittalDate(dtpDueDate->Value());
    values.periodStart = invoicing::TransmittalDate(dtpStartDate->Value());
    values.periodEnd = invoicing::TransmittalDate(dtpEndDate->Value());
    // The summary, then the detail; no export copy of either.
    reportoutput::PreparedReport detail;
    {
        ui::Hourglass busy;
        reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + report.file,
                                                 invoicing::TransmittalParameters(report.list, values)),
                           {});
        detail =
            reportoutput::Prepare(ModTOLV::ReportsFolder + report.detailFile,
                                  invoicing::TransmittalParameters(invoicing::ParameterList::ClinicDetail, values));
    }
    // Both reports have their parameters by now, so clearing the window cannot blank the detail,
    // which is shown last and after the hourglass has ended.
    if (!report.keepsEntries)
        ClearInvoicingFields();
    reportoutput::Show(detail, {});
}
