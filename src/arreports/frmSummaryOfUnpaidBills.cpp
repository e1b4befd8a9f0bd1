/*
 * Checks the chosen account or business class and prepares the unpaid-bills report, arranged by
 * discharge date or patient's name. BuildControls adds a third option, an interest rate and the
 * sort choice to the shared window; CheckAccount decides by option how the code is checked, and
 * Print runs a server statement, then prepares the report for the same account. ReportType helps
 * choose the report file and PatientType goes into the statement, so both have to be set before
 * Print.
 */
#include "arreports/frmSummaryOfUnpaidBills.h"

#include "arreports/UnpaidBills.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "lookup/CodeBoxes.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "statements/CompanyAccountBoxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmSummaryOfUnpaidBills::BuildControls()
{
    Rules rules;
    rules.allEmptiesAccount = false;
    rules.specificFocusEnables = false;
    rules.accountFocusSelectsSpecific = false;
    rules.findRaisesBrowse = true;
    rules.buildLooksUp = false;
    rules.previewEverywhere = false;
    const auto [layout, options] = BuildShared(QStringLiteral("Summary of Unpaid Bills"), rules);
    optOption.Add(2, new QRadioButton(QStringLiteral("Business Class"), Frame2));
    options->addWidget(optOption[2], 0, 2, Qt::AlignLeft);
    txtRate = new QLineEdit(QStringLiteral("0"), Frame2);
    options->addWidget(new QLabel(QStringLiteral("Interest Rate: "), Frame2), 4, 0);
    options->addWidget(txtRate, 4, 1);
    options->addWidget(new QLabel(QStringLiteral("%"), Frame2), 4, 2);
    auto* arranged = new QGroupBox(QStringLiteral("Arranged by"), this);
    auto* sorting = new QHBoxLayout(arranged);
    optSorting.Add(0, new QRadioButton(QStringLiteral("Discharge Date"), arranged));
    optSorting.Add(1, new QRadioButton(QStringLiteral("Patient's Name"), arranged));
    sorting->addWidget(optSorting[0]);
    sorting->addWidget(optSorting[1]);
    sorting->addStretch(1);
    optSorting[0]->setChecked(true);
    layout->addWidget(arranged);
    AddButtons(layout);
}

void frmSummaryOfUnpaidBills::Form_Load()
{
    LoadShared();
    // For this client the option changes its caption; its index, and so its check, stays the same.
    if (ModTOLV::ClientCode == u"JELTO")
        optOption[1]->setText(QStringLiteral("Company"));
}

// Option 2 is checked against business classes, option 1 by the base form, and anything else
// passes unchecked. Under option 2 the text 12 passes as a number without a lookup, so this method
// does not fill the name box for it.
bool frmSummaryOfUnpaidBills::CheckAccount()
{
    if (optOption[2]->isChecked()) {
        // A number is still taken as typed.
        if (lang::IsNumeric(txtAccount[0]->text()) ||
            lookup::SearchCodeInto(txtAccount[0], txtAccount[1], lookup::BusinessClasses))
            return true;
        ui::MsgBox(QStringLiteral("Business Code does not exist..."), ui::vbCritical);
        return false;
    }
    // With neither "Specific" nor "Business Class" chosen the text is taken as it stands.
    return !optOption[1]->isChecked() || ReceivableReportForm::CheckAccount();
}

void frmSummaryOfUnpaidBills::Print()
{
    QString path;
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        const QString account = txtAccount[0]->text().trimmed();
        const statements::CompanyData company = statements::ReadCompanyData(account);
        const double interestRate = RateFraction(txtRate);
        // Runs ahead of Prepare so that what the statement does on the server is done when the
        // report is prepared.
        session::Connection().Execute(arreports::UnpaidBillsStatement(account, PatientType));
        // UnpaidBillsFile gets true for discharge date and false for patient's name; the backslash
        // is added here.
        path = ModTOLV::ReportsFolder + QLatin1Char('\\') +
               arreports::UnpaidBillsFile(ReportType, optSorting[0]->isChecked());
        // Seven values by position; nothing in the list names them, so the order must stay in step
        // with the report file.
        prepared = reportoutput::Prepare(
            path, {ModTOLV::HospitalAddress, txtCollector[1]->text(), company.company.toUpper(), CertifiedByTitle(),
                   company.address.toUpper(), interestRate, session::User().employeename()});
    }
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = QStringLiteral("Summary of Unpaid Bills")});
}
