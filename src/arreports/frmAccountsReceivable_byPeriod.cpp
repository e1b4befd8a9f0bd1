/*
 * Lets the user pick a period, an account and a certifier, and prints the report named by
 * ReportType. That title must be set before loading: Form_Load uses it to decide which options are
 * offered, and Print passes it on to ByPeriodReportFor, which chooses the file and its values.
 * BuildControls adds the period, account-kind, fee and sort controls to the shared ones, several
 * of them hidden at first. ChooseKind and CheckAccount keep the account box in step with the kind
 * of account chosen.
 */
#include "arreports/frmAccountsReceivable_byPeriod.h"

#include "arreports/ReceivablesByPeriod.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "lookup/CodeBoxes.h"
#include "platform/components/CurrentUser.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "statements/CompanyAccountBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmAccountsReceivable_byPeriod::BuildControls()
{
    Rules rules;
    rules.captionedButtons = false;
    const auto [layout, options] = BuildShared(QStringLiteral("Accounts Receivable"), rules);
    Label3.Add(2,
               new QLabel(QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), this));
    // Position 1 puts the hint directly below the title, and position 2 further down puts the
    // account kinds below the hint, so the two inserts depend on their order.
    layout->insertWidget(1, Label3[2]);
    chkBC = new QCheckBox(QStringLiteral("By Business Class"), Frame2);
    chkBC->hide();
    options->addWidget(chkBC, 0, 2, Qt::AlignLeft);

    fraOptions = new QGroupBox(this);
    auto* kinds = new QHBoxLayout(fraOptions);
    optAll = new QRadioButton(QStringLiteral("All"), fraOptions);
    optPersonal = new QRadioButton(QStringLiteral("Personal"), fraOptions);
    optCompany = new QRadioButton(QStringLiteral("Company"), fraOptions);
    optBC = new QRadioButton(QStringLiteral("Business Class"), fraOptions);
    optEmployee = new QRadioButton(QStringLiteral("Employee"), fraOptions);
    for (QRadioButton* kind :
         {optAll.data(), optPersonal.data(), optCompany.data(), optBC.data(), optEmployee.data()}) {
        kinds->addWidget(kind);
        // The signal is clicked, which setChecked does not raise: selecting "All" below does not
        // run ChooseKind. Form_Load therefore sets the matching state itself where it is needed.
        ui::Connect(kind, &QRadioButton::clicked, this, [this, kind] { ChooseKind(kind); });
    }
    kinds->addStretch(1);
    optAll->setChecked(true);
    fraOptions->hide();
    layout->insertWidget(2, fraOptions);

    Frame1 = new QGroupBox(QStringLiteral("Cut Off Date"), this);
    QGridLayout* period = statements::BuildPeriodBoxes(Frame1, dtpBeginningDate, dtpEndingDate);
    chkPF = new QCheckBox(QStringLiteral("With Professional Fee"), Frame1);
    chkPF->hide();
    period->addWidget(chkPF, 2, 0, 1, 2, Qt::AlignLeft);
    // Radio buttons exclude each other only within one parent, so the sort order needs its own box
    // to stay independent of the account kinds and of "All" and "Specific".
    fraSort = new QGroupBox(QStringLiteral("SORT BY"), Frame1);
    auto* sort = new QHBoxLayout(fraSort);
    optAdmission = new QRadioButton(QStringLiteral("Admission"), fraSort);
    optTransDate = new QRadioButton(QStringLiteral("Transaction Date"), fraSort);
    sort->addWidget(optAdmission);
    sort->addWidget(optTransDate);
    sort->addStretch(1);
    optAdmission->setChecked(true);
    fraSort->hide();
    period->addWidget(fraSort, 3, 0, 1, 2);
    layout->addWidget(Frame1);
    // Must follow the last frame, since the buttons close the layout.
    AddButtons(layout);
    optOption[0]->setChecked(true);
}

void frmAccountsReceivable_byPeriod::Form_Load()
{
    LoadShared();
    const QString type = ReportType.toUpper();
    lblTitle->setText(ReportType);
    lblSTitle->setText(ReportType);
    statements::PresetPeriod(dtpBeginningDate, dtpEndingDate);
    if (type == u"HEALTH CARE REPORT")
        optOption[0]->setEnabled(false);
    // These three titles are the ones whose rows in ByPeriodRows read the professional-fee flag. A
    // new row that reads it needs its title here too, or the box stays hidden.
    if (type == u"COMPANY PAYMENT - DETAILED" || type == u"COMPANY PAYMENT - SUMMARIZED" ||
        type == u"SUMMARY REPORT - ACCOUNTS RECEIVABLE") {
        chkPF->show();
    } else if (type == u"HMO ACCOUNT RECEIVABLE REPORT" || type == u"HMO ACCOUNT RECEIVABLE REPORT - SUMMARY") {
        optOption[0]->hide();
        optOption[0]->setEnabled(false);
    }
    // The same state ChooseKind gives for "All": no single account can be entered until another
    // kind is clicked.
    if (type == u"SUMMARY REPORT - ACCOUNTS RECEIVABLE" && optAll->isChecked()) {
        optOption[1]->setEnabled(false);
        txtAccount[0]->setEnabled(false);
        cmdFind->setEnabled(false);
    }
    // Must come after the title tests, which may just have shown the box. Hidden, it stays
    // unticked and Print sends the flag as false.
    if (ModTOLV::ClientCode == u"BAQ")
        chkPF->hide();
    if (ModTOLV::ClientCode != u"TRUO")
        optEmployee->hide();
}

void frmAccountsReceivable_byPeriod::ChooseKind(QRadioButton* kind)
{
    // "All" and "Personal" need no code; the company, business-class and employee kinds do.
    const bool oneAccount = kind != optAll && kind != optPersonal;
    optOption[1]->setEnabled(oneAccount);
    txtAccount[0]->setEnabled(oneAccount);
    cmdFind->setEnabled(oneAccount);
    // A code typed for one kind means nothing for another, so both boxes are emptied. This also
    // happens when the kind already selected is clicked again.
    txtAccount[0]->clear();
    txtAccount[1]->clear();
}

bool frmAccountsReceivable_byPeriod::CheckAccount()
{
    // Either the check box or the account kind is enough to make the code a business class;
    // otherwise the shared company check applies.
    if (!chkBC->isChecked() && !optBC->isChecked())
        return ReceivableReportForm::CheckAccount();
    // A business class is looked up even when its code reads as a number.
    if (lookup::SearchCodeInto(txtAccount[0], txtAccount[1], lookup::BusinessClasses))
        return true;
    ui::MsgBox(QStringLiteral("Business Code does not exist..."), ui::vbCritical);
    return false;
}

void frmAccountsReceivable_byPeriod::Print()
{
    // Everything the report needs is read before the window closes.
    arreports::ByPeriodInputs in;
    in.reportType = ReportType;
    in.beginDate = statements::PeriodText(dtpBeginningDate);
    in.endDate = statements::PeriodText(dtpEndingDate);
    in.accountKind = optPersonal->isChecked() ? 1 : optCompany->isChecked() ? 2 : optEmployee->isChecked() ? 3 : 4;
    // "Personal" wins over "Specific": with both selected the text is PERSONAL. With "Company" and
    // "Specific" and 1001 in the box it is 1001, spaces kept as typed; under "All" it is empty.
    // The code three lines down is trimmed instead.
    in.accountText = optPersonal->isChecked()    ? QStringLiteral("PERSONAL")
                     : optOption[1]->isChecked() ? txtAccount[0]->text()
                                                 : QString();
    in.accountCode = txtAccount[0]->text().trimmed();
    in.accountName = txtAccount[1]->text();
    in.certifierName = txtCollector[1]->text();
    in.userName = session::User().employeename();
    in.userCode = session::User().employeecode();
    in.withProfessionalFee = chkPF->isChecked();
    in.byBusinessClass = chkBC->isChecked();
    in.sortByTransactionDate = optTransDate->isChecked();
    in.clientCode = ModTOLV::ClientCode;
    in.clinicSetup = ModTOLV::IsAllowClinicSystemSetup;
    in.hospitalName = ModTOLV::HospitalName;
    in.hospitalAddress = ModTOLV::HospitalAddress;
    in.healthPlanLimit = ModTOLV::HealthPlanLimit;
    const arreports::ByPeriodReport report = arreports::ByPeriodReportFor(in);
    // A title without a row ends here, with the window still open and nothing prepared.
    if (report.file.isEmpty())
        return;
    // The table's file names carry no leading backslash, so it is added here.
    const QString path = ModTOLV::ReportsFolder + QLatin1Char('\\') + report.file;
    // Kept outside the block so that it outlives the window. The hourglass ends with the block,
    // before the export is offered.
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(path, report.values);
        Unload();
    }
    // The account's ledger is offered to every client.
    reportoutput::OfferExport(prepared, path, {.everyClient = in.reportType.toUpper() == u"ACCOUNT'S LEDGER REPORT"});
    reportoutput::Show(prepared, {.caption = report.caption, .groupTree = report.groupTree});
}
