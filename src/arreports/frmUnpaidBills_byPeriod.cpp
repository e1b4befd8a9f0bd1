#include "arreports/frmUnpaidBills_byPeriod.h"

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
    QString path;
    QString caption;
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        QVariantList values;
        if (optOption[1]->isChecked()) {
            // The collection head signs the one-company report; it is read anew for each.
            ModTOLV::LoadCollectionHead();
            const QString company = statements::ReadCompanyData(txtAccount[0]->text().trimmed()).company.toUpper();
            path = ModTOLV::ReportsFolder + (grouped ? QStringLiteral("\\UnpaidBills_byPeriodConsolidated.rpt")
                                                     : QStringLiteral("\\UnpaidBills_byPeriod.rpt"));
            values = {begin,
                      end,
                      txtAccount[0]->text(),
                      ModTOLV::HospitalAddress,
                      company,
                      session::User().employeename().toUpper(),
                      ModTOLV::CollectionHead};
        } else {
            path = ModTOLV::ReportsFolder + (grouped ? QStringLiteral("\\UnpaidBills_CompanySummaryConsolidated.rpt")
                                                     : QStringLiteral("\\UnpaidBills_CompanySummary.rpt"));
            values = {begin, end, ModTOLV::HospitalAddress};
            caption = QStringLiteral("Unpaid Bills by Period");
        }
        prepared = reportoutput::Prepare(path, values);
    }
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = caption});
}
