/*
 * Asks for a period and a scope, all employees or one classification, and shows the payments
 * report for them. BuildControls lays out the form and hands the scope controls to the shared
 * class lookup, and Form_Load sets the opening period and scope. On OK, cmdOptions_Click passes
 * the controls' contents to EmployeesPaymentsFor, which picks the layout file and its values
 * without touching the form; the report is then prepared, the form unloaded and the report shown.
 */
#include "payroll/frmEmployeesPayments.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "payroll/PayrollStatements.h"
#include "payroll/WindowParts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmEmployeesPayments::BuildControls()
{
    SetCaption(QStringLiteral("Employees' Payments"));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i)
        label2.Add(i, new QLabel(QStringLiteral("Employees' Payments"), this));
    payroll::Emphasize(label2[0]);
    layout->addWidget(label2[0]);
    label2[1]->hide(); // the heading's shadow
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Report Period"), this), 0, 0);
    // Picker 0 is the start of the period and picker 1 its end; cmdOptions_Click passes them on in
    // that order.
    for (int i = 0; i < 2; ++i) {
        auto* picker = new ui::DatePicker(this);
        picker->setObjectName(QStringLiteral("dtpPeriod"));
        picker->SetFormat(ui::DatePicker::dtpCustom);
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        dtpPeriod.Add(i, picker);
    }
    grid->addWidget(dtpPeriod[0], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), 0, 2);
    grid->addWidget(dtpPeriod[1], 0, 3);
    optOptions.Add(0, new QRadioButton(QStringLiteral("All Employees"), this));
    optOptions.Add(1, new QRadioButton(QStringLiteral("Specific Classification"), this));
    // Keeps each button no wider than its caption, though it is given two grid columns below.
    for (int i = 0; i < 2; ++i)
        optOptions[i]->setSizePolicy(QSizePolicy::Maximum,
                                     QSizePolicy::Fixed); // a click beside the caption is no choice
    grid->addWidget(optOptions[0], 1, 0, 1, 2);
    grid->addWidget(optOptions[1], 1, 2, 1, 2);
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtClass"));
        txtClass.Add(i, box);
    }
    txtClass[1]->setReadOnly(true);
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    grid->addWidget(txtClass[0], 2, 0);
    grid->addWidget(cmdFind, 2, 1);
    grid->addWidget(txtClass[1], 2, 2, 1, 2);
    layout->addLayout(grid);
    // The click handler receives the button's place in this list, so OK must stay first: index 0
    // prints and any other index closes the form.
    ui::AddButtonArray(layout, cmdOptions, {QStringLiteral("&OK    "), QStringLiteral("&Cancel")},
                       [this](int i) { cmdOptions_Click(i); },
                       {.name = QStringLiteral("cmdOptions"), .autoDefault = false, .lastSkipsLeaveCheck = true});

    SetKeyPreview(lookup::UpperNoApostrophe);
    SetEnterMovesNext(true);
    SetEscCloses(true);
    // The controls go in by position: all employees, specific classification, the code box, the
    // name box, the search button.
    lookup::WireClassScope(this, {optOptions[0], optOptions[1], txtClass[0], txtClass[1], cmdFind});
    resize(ui::Twips(6500), ui::Twips(3200));
}

void frmEmployeesPayments::Form_Load()
{
    // Both pickers open on the business date and cannot pass it, so an untouched form reports that
    // single day.
    const QDate business = lang::CDate(ModTOLV::BusinessDate).date();
    for (int i = 0; i < 2; ++i) {
        dtpPeriod[i]->SetValue(business);
        dtpPeriod[i]->SetMaxDate(business);
    }
    // The form opens on one classification, so EmployeesPaymentsFor is asked for all employees
    // only after the clerk picks the other button.
    optOptions[1]->setChecked(true);
}

void frmEmployeesPayments::cmdOptions_Click(int index)
{
    if (index != 0) {
        Unload();
        return;
    }
    ui::Hourglass busy;
    // The boxes are read here, while the form is still loaded; from this point the file name and
    // values live in a local.
    const reportoutput::LayoutRun report =
        payroll::EmployeesPaymentsFor(optOptions[0]->isChecked(), dtpPeriod[0]->Value(), dtpPeriod[1]->Value(),
                                      txtClass[0]->text(), txtClass[1]->text());
    const reportoutput::PreparedReport prepared =
        reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\") + report.file, report.values);
    // The report is already prepared, and the lines after this use only locals. Code added below
    // should not reach for the form's controls, which have been unloaded.
    Unload();
    busy.Release();
    reportoutput::Show(prepared, {.caption = QStringLiteral("Employees Payments")});
}

namespace payroll {

// Chooses between two layouts whose value lists differ in length, so file and list must be changed
// together. For 01/01/2024 to 01/31/2024, all employees gives four values: "01/01/2024",
// "01/31/2024", the class name and the hospital address. One classification gives five, with the
// class code third, which moves the name and address one place along.
reportoutput::LayoutRun EmployeesPaymentsFor(bool everyEmployee, const QDate& start, const QDate& end,
                                             const QString& classCode, const QString& className)
{
    if (everyEmployee)
        return {QStringLiteral("EmployeesPayments_All.rpt"),
                {DateText(start), DateText(end), className, ModTOLV::HospitalAddress}};
    return {QStringLiteral("EmployeesPayments.rpt"),
            {DateText(start), DateText(end), classCode, className, ModTOLV::HospitalAddress}};
}

} // namespace payroll
