/*
 * Prints the statement of one company account in a fixed format. The shared base builds and loads
 * most of the window; this class locks the account choice to "Specific" and moves the focus. Print
 * gathers the boxes into CompanyStatementInputs, and VrelFormatStatement turns them into file,
 * values and caption, with no report kind to choose.
 */
#include "statements/frmStatementOfAccountsVrelFormat.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hourglass.h"
#include "statements/CompanyAccountBoxes.h"
#include "statements/CompanyStatements.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmStatementOfAccountsVrelFormat::BuildControls()
{
    const Parts parts =
        BuildShared(QStringLiteral("Statement of Accounts (Vrel Format)"), QStringLiteral("Cut off Date"));
    SetEscCloses(true);
    AddButtons(parts.window);
    // The statement is always for one account: "All" cannot be chosen, and the account boxes wait
    // until "Specific" is chosen or takes the focus.
    optOption[0]->setEnabled(false);
    txtAccount[0]->setEnabled(false);
    txtAccount[1]->setEnabled(false);
    cmdFind->setEnabled(false);
    // clicked, unlike toggled, also fires when "Specific" is already checked, so clicking it again
    // still opens the account boxes.
    ui::Connect(optOption[1], &QRadioButton::clicked, this, [this] { UseSpecificAccount(); });
    statements::OnFocusIn(optOption[1], [this] { UseSpecificAccount(); });
}

void frmStatementOfAccountsVrelFormat::Form_Load()
{
    LoadShared();
    // The window opens on the period; the account waits for "Specific".
    dtpBeginningDate->setFocus();
}

// Enables the boxes before moving the focus, because a disabled widget would not take it. Unlike
// the general statement window, this one enables the second account box too.
void frmStatementOfAccountsVrelFormat::UseSpecificAccount()
{
    txtAccount[0]->setEnabled(true);
    txtAccount[1]->setEnabled(true);
    cmdFind->setEnabled(true);
    txtAccount[0]->setFocus();
}

void frmStatementOfAccountsVrelFormat::Print()
{
    ui::Hourglass busy;
    statements::CompanyStatementInputs in;
    in.accountCode = txtAccount[0]->text().trimmed();
    in.beginDate = statements::PeriodText(dtpBeginningDate);
    in.endDate = statements::PeriodText(dtpEndingDate);
    in.certifierName = txtCollector[1]->text();
    in.certifiedByTitle = CertifiedByTitle();
    in.hospitalAddress = ModTOLV::HospitalAddress;
    // Needs accountCode filled in above, and must itself precede VrelFormatStatement, which works
    // from the completed inputs.
    in.company = statements::ReadCompanyData(in.accountCode);
    const statements::CompanyStatement statement = statements::VrelFormatStatement(in);
    const reportoutput::PreparedReport prepared =
        reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + statement.file, statement.values);
    busy.Release();
    reportoutput::Show(prepared, {.caption = statement.caption});
}
