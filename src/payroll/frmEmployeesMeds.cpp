/*
 * Asks which employees' medicines report is wanted, checks the codes typed for it, and prepares
 * and shows the matching layout. BuildControls lays out the form and ties each code box to a
 * validator that runs when the box is left; Form_Load then sets the opening choice and dates. The
 * validators turn a typed code into a code and name, and ValidateCertifier also keeps the title in
 * CertifierTitle. On OK, cmdOptions_Click reads the option buttons and, for one account, gathers
 * the boxes, the title and the account's name and address into the report's values.
 */
#include "payroll/frmEmployeesMeds.h"

#include "core/BrowseRequest.h"
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "payroll/PayrollStatements.h"
#include "payroll/WindowParts.h"
#include "platform/components/Billing.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmEmployeesMeds::BuildControls()
{
    SetCaption(QStringLiteral("Employees Medicines"));
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Employees Medicines"), this);
    lblSTitle = new QLabel(QStringLiteral("Employees Medicines"), this);
    payroll::Emphasize(lblTitle);
    layout->addWidget(lblTitle);
    lblSTitle->hide(); // the heading's shadow
    layout->addWidget(
        new QLabel(QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), this));
    auto* options = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    // The index is what the code tests and the position is what the clerk sees, and the two
    // differ: index 2 stands between 0 and 1. cmdOptions_Click goes by index, so moving a button
    // on the screen must not renumber it.
    optOption.Add(0, new QRadioButton(QStringLiteral("All Accounts (Summary)"), options));
    optOption.Add(2, new QRadioButton(QStringLiteral("All Accounts (Summary Per Year"), options));
    optOption.Add(1, new QRadioButton(QStringLiteral("Specific"), options));
    for (int i : {0, 2, 1}) {
        optOption[i]->setSizePolicy(QSizePolicy::Maximum,
                                    QSizePolicy::Fixed); // a click beside the caption is no choice
        optionsLayout->addWidget(optOption[i]);
    }
    layout->addWidget(options);

    auto* grid = new QGridLayout;
    // Makes a code box (0) and a name box (1) that share one object name, so the array index is
    // what tells them apart. The name box is read-only because its text comes from a lookup on the
    // code.
    const auto pair = [this](ui::ControlArray<QLineEdit>& boxes, const char* name) {
        for (int i = 0; i < 2; ++i) {
            auto* box = new QLineEdit(this);
            box->setObjectName(QLatin1String(name));
            boxes.Add(i, box);
        }
        boxes[1]->setReadOnly(true);
    };
    pair(txtAccount, "txtAccount");
    pair(txtCollector, "txtCollector");
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdBuild.Add(0, new QPushButton(QStringLiteral("..."), this));
    // Enter moves to the next box on this form, and an auto-default button in a dialog would take
    // that key for itself. The data() call gives both list entries the same plain pointer type,
    // which the braced list needs.
    for (QPushButton* button : {cmdFind.data(), cmdBuild[0]})
        button->setAutoDefault(false);
    grid->addWidget(txtAccount[0], 0, 0);
    grid->addWidget(cmdFind, 0, 1);
    grid->addWidget(txtAccount[1], 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Certified by:"), this), 1, 0);
    grid->addWidget(txtCollector[0], 2, 0);
    grid->addWidget(cmdBuild[0], 2, 1);
    grid->addWidget(txtCollector[1], 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Discharge Date:"), this), 3, 0);
    dtpReportYear = new ui::DatePicker(this);
    dtpReportYear->setObjectName(QStringLiteral("dtpReportYear"));
    dtpReportYear->SetFormat(ui::DatePicker::dtpCustom);
    // The picker shows the year alone but still holds a full date; cmdOptions_Click formats that
    // date down to its year for the report.
    dtpReportYear->SetCustomFormat(QStringLiteral("yyyy"));
    grid->addWidget(dtpReportYear, 3, 2);
    layout->addLayout(grid);

    // Cancel is the last button, and lastSkipsLeaveCheck applies to it, so a code the validators
    // refuse does not keep the clerk from leaving.
    ui::AddButtonArray(layout, cmdOptions, {QStringLiteral("&OK    "), QStringLiteral("&Cancel")},
                       [this](int i) { cmdOptions_Click(i); },
                       {.name = QStringLiteral("cmdOptions"), .autoDefault = false, .lastSkipsLeaveCheck = true});

    SetKeyPreview(lookup::UpperNoApostrophe);
    SetEnterMovesNext(true);
    SetEscCloses(true);
    ui::SetLeaveCheck(txtAccount[0], [this] { return ValidateAccount(); });
    ui::SetLeaveCheck(txtCollector[0], [this] { return ValidateCertifier(); });
    txtCollector[0]->installEventFilter(this);
    ui::Connect(cmdFind, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested); });
    // The summary of all accounts takes no account code, so its box and search button are shut;
    // choosing the specific report opens them again and puts the cursor in the box.
    ui::Connect(optOption[0], &QRadioButton::clicked, this, [this] {
        txtAccount[0]->setEnabled(false);
        cmdFind->setEnabled(false);
    });
    ui::Connect(optOption[1], &QRadioButton::clicked, this, [this] {
        txtAccount[0]->setEnabled(true);
        cmdFind->setEnabled(true);
        txtAccount[0]->setFocus();
    });
    resize(ui::Twips(6800), ui::Twips(4200));
}

void frmEmployeesMeds::Form_Load()
{
    optOption[0]->setChecked(true);
    // Checking a radio button from code does not emit clicked, so the handler that shuts these two
    // controls has not run and the same state is set by hand.
    txtAccount[0]->setEnabled(false);
    cmdFind->setEnabled(false);
    CertifierTitle.clear();
    const QDate business = lang::CDate(ModTOLV::BusinessDate).date();
    // Years after the business date cannot be picked: with a business date of 03/15/2024, the
    // picker opens on 2024 and goes no further.
    dtpReportYear->SetMaxDate(business);
    dtpReportYear->SetValue(business);
}

// Selects the certifier's old code on entry so that typing replaces it. The event is still passed
// to the base form, whose answer decides whether the box receives it.
bool frmEmployeesMeds::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCollector[0] && event->type() == QEvent::FocusIn)
        txtCollector[0]->selectAll();
    return ui::Form::eventFilter(watched, event);
}

// Answers whether the account box may be left. A non-numeric entry is looked up as a company and
// must belong to class "S"; a refusal empties both boxes, so no name is left standing beside a
// rejected code.
bool frmEmployeesMeds::ValidateAccount()
{
    // A numeric entry is accepted without a lookup, and the name box keeps whatever it showed.
    if (lang::IsNumeric(txtAccount[0]->text()))
        return true;
    components::clsSearch& search = session::Billing().clsSearch();
    if (!search.SearchCompany(txtAccount[0]->text().trimmed())) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
        ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical, QString());
        return false;
    }
    // Only the staff's accounts carry the medicine benefit.
    if (ModAR::GetCompanyClass(search.CompanyCode) != QLatin1String("S")) {
        ui::MsgBox(QStringLiteral("This option is only allowed for Employees Medicines Benefits!"), ui::vbInformation,
                   QString());
        txtAccount[0]->clear();
        txtAccount[1]->clear();
        return false;
    }
    // Replaces what was typed with the code the search found, so the report gets that code and not
    // the search text.
    txtAccount[0]->setText(search.CompanyCode);
    txtAccount[1]->setText(search.CompanyName);
    return true;
}

bool frmEmployeesMeds::ValidateCertifier()
{
    if (lookup::SearchCodeInto(txtCollector[0], txtCollector[1], lookup::SectionHeads)) {
        // ValidateAccount searches through the same session object, so the title is copied at once
        // and does not depend on what that object holds when the report is printed.
        CertifierTitle = session::Billing().clsSearch().SectionHeadTitle;
        return true;
    }
    // Without this, the title of an earlier certifier would stay and be printed after a failed
    // lookup.
    CertifierTitle.clear();
    return false;
}

void frmEmployeesMeds::cmdOptions_Click(int index)
{
    if (index != 0) {
        Unload();
        return;
    }
    ui::Hourglass busy;
    const QString folder = ModTOLV::ReportsFolder;
    reportoutput::PreparedReport prepared;
    if (optOption[0]->isChecked()) {
        prepared =
            reportoutput::Prepare(folder + QStringLiteral("\\EmployeesMeds_Summary.rpt"), {ModTOLV::HospitalAddress});
    } else if (optOption[1]->isChecked()) {
        const QString account = txtAccount[0]->text().trimmed();
        // The heading's name and address come from this query and not from the name box, which
        // ValidateAccount does not fill for a numeric code. When no row comes back both stay empty
        // and the report is still prepared.
        db::Recordset rs = session::OpenClient(payroll::AccountNameStatement(account));
        const QString company = rs.Eof() ? QString() : lang::ToText(rs[QStringLiteral("Company")]);
        const QString address = rs.Eof() ? QString() : lang::ToText(rs[QStringLiteral("Address")]);
        // The values carry no names, so their order is what tells them apart: account, hospital
        // address, certifier's name and title, company, address, year.
        prepared = reportoutput::Prepare(folder + QStringLiteral("\\EmployeesMeds.rpt"),
                                         {account, ModTOLV::HospitalAddress, txtCollector[1]->text(), CertifierTitle,
                                          company.toUpper(), address.toUpper(),
                                          dtpReportYear->Value().toString(QStringLiteral("yyyy"))});
    } else {
        prepared = reportoutput::Prepare(folder + QStringLiteral("\\EmployeesMeds_SummaryPerYear.rpt"),
                                         {ModTOLV::HospitalAddress});
    }
    // The hourglass covers the query and the preparation and is ended before the report is shown.
    // The form is not unloaded on this path, so another report can be run from it.
    busy.Release();
    reportoutput::Show(prepared, {.caption = QStringLiteral("Employees Medicines")});
}
