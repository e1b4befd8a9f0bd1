/*
 * Asks for a period and for one company account or all companies, then turns the choices into a
 * report that is prepared, offered for export and shown. BuildControls has to run before
 * Form_Load, which presets the date boxes made there. Print reads the controls afresh on each
 * call, so a second print follows whatever was changed in between.
 */
#include "arreports/frmUnpaidBills_byPeriod.h"

#include "arreports/UnpaidBills.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "platform/components/CurrentUser.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hourglass.h"
#include "statements/CompanyAccountBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmUnpaidBills_byPeriod::BuildControls()
{
    const auto [layout, options] = BuildShared(QStringLiteral("Statement of Accounts"), Rules{});
    chkConsolidate = new QCheckBox(QStringLiteral("Group In Patient and Out Patient together"), Frame2);
    options->addWidget(chkConsolidate, 4, 0, 1, 3, Qt::AlignLeft);
    Frame1 = new QGroupBox(QStringLiteral("Cut Off Date"), this);
    statements::BuildPeriodBoxes(Frame1, dtpBeginningDate, dtpEndingDate);
    layout->addWidget(Frame1);
    AddButtons(layout);
    // Option 1 is the one-company choice that Print tests, so the window opens on it.
    optOption[1]->setChecked(true);
}

void frmUnpaidBills_byPeriod::Form_Load()
{
    LoadShared();
    statements::PresetPeriod(dtpBeginningDate, dtpEndingDate);
}

void frmUnpaidBills_byPeriod::Print()
{
    const bool grouped = chkConsolidate->isChecked();
    const QString begin = statements::PeriodText(dtpBeginningDate);
    const QString end = statements::PeriodText(dtpEndingDate);
    // Both results are declared outside the block so that the hourglass ends with it, before the
    // export is offered and the report shown.
    reportwindows::ReportRun run;
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        arreports::UnpaidByPeriodInputs in{
            .oneCompany = optOption[1]->isChecked(), .grouped = grouped, .begin = begin, .end = end};
        // A summary over all companies leaves account, company and signatories unset.
        if (in.oneCompany) {
            // The collection head signs the one-company report; it is read anew for each.
            ModTOLV::LoadCollectionHead();
            in.account = txtAccount[0]->text();
            in.company = statements::ReadCompanyData(txtAccount[0]->text().trimmed()).company.toUpper();
            in.preparedBy = session::User().employeename().toUpper();
            in.collectionHead = ModTOLV::CollectionHead;
        }
        run = arreports::UnpaidBillsByPeriodRun(in);
        prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + run.file, run.parameters);
    }
    reportoutput::OfferExport(prepared, ModTOLV::ReportsFolder + run.file);
    reportoutput::Show(prepared, {.caption = run.caption});
}
