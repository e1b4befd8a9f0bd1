/*
 * Prepares one of two reports from the same window, chosen by ReportType. BuildControls lays the
 * window out for open items, and Form_Load rearranges it when ConfinementBalances holds: the rate
 * and fee go, the first option and the exclude box come in. Print asks the same question again, so
 * ReportType must be set before loading and left alone until printing is done. Both branches fill
 * the same locals, which the export and the viewer then use.
 */
#include "arreports/frmOpenItemsReport.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/frmMain.h"
#include "platform/ui/Hourglass.h"
#include "statements/CompanyAccountBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmOpenItemsReport::BuildControls()
{
    Rules rules;
    rules.allEmptiesAccount = false;
    rules.accountFocusSelectsSpecific = false;
    rules.previewEverywhere = false;
    const auto [layout, options] = BuildShared(QStringLiteral("Open Items"), rules);
    txtRate = new QLineEdit(QStringLiteral("0"), Frame2);
    txtAttyFee = new QLineEdit(QStringLiteral("0"), Frame2);
    Label1.Add(0, new QLabel(QStringLiteral("Interest Rate: "), Frame2));
    Label1.Add(1, new QLabel(QStringLiteral("%"), Frame2));
    Label1.Add(3, new QLabel(QStringLiteral("Attorney's Fee:"), Frame2));
    Label1.Add(4, new QLabel(QStringLiteral("%"), Frame2));
    options->addWidget(Label1[0], 4, 0);
    options->addWidget(txtRate, 4, 1);
    options->addWidget(Label1[1], 4, 2);
    options->addWidget(Label1[3], 5, 0);
    options->addWidget(txtAttyFee, 5, 1);
    options->addWidget(Label1[4], 5, 2);
    chkExclude = new QCheckBox(QStringLiteral("Exclude Zero (0)"), Frame2);
    chkExclude->hide();
    options->addWidget(chkExclude, 6, 0, 1, 3, Qt::AlignLeft);
    AddButtons(layout);
    // Open items start on a specific account with the first option locked; Form_Load unlocks it
    // for confinement balances.
    optOption[0]->setEnabled(false);
    optOption[1]->setChecked(true);
}

bool frmOpenItemsReport::ConfinementBalances() const
{
    // Letter case is ignored but spaces are not, so "confinement balances" matches and a text with
    // a trailing blank does not.
    return ReportType.toUpper() == u"CONFINEMENT BALANCES";
}

void frmOpenItemsReport::Form_Load()
{
    LoadShared();
    if (!ConfinementBalances())
        return;
    lblTitle->setText(ReportType);
    lblSTitle->setText(ReportType);
    for (QWidget* w :
         {static_cast<QWidget*>(txtRate), static_cast<QWidget*>(txtAttyFee), static_cast<QWidget*>(Label1[0]),
          static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(Label1[4])})
        w->hide();
    optOption[0]->setEnabled(true);
    optOption[0]->setChecked(true);
    // The selection made in code emits no clicked signal, so ChooseAll is called outright.
    ChooseAll();
    chkExclude->show();
}

void frmOpenItemsReport::Print()
{
    QString path;
    QString caption;
    reportoutput::PreparedReport prepared;
    if (ConfinementBalances()) {
        // The window closes before the viewer: everything is read first.
        path = ModTOLV::ReportsFolder + QStringLiteral("\\ConfinementBalances.rpt");
        // Prepare gets these by position. They include the state of two controls, which is why the
        // list is built before Unload.
        const QVariantList values{HospNum,
                                  ModTOLV::HospitalAddress,
                                  PatientName,
                                  PatientAddress,
                                  txtAccount[0]->text().trimmed(),
                                  chkExclude->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
        caption = QStringLiteral("Confinement Balances");
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(path, values);
        Unload();
    } else {
        // This branch leaves the window open, and the hourglass ends with the branch, before the
        // export is offered.
        ui::Hourglass busy;
        const QString account = txtAccount[0]->text().trimmed();
        const statements::CompanyData company = statements::ReadCompanyData(account);
        path = ModTOLV::ReportsFolder + QStringLiteral("\\OpenItem.rpt");
        caption = QStringLiteral("Open Items");
        prepared = reportoutput::Prepare(path, {account, ReportType, ModTOLV::HospitalAddress, RateFraction(txtRate),
                                                RateFraction(txtAttyFee), txtCollector[1]->text(), CertifiedByTitle(),
                                                company.company.toUpper(), company.address.toUpper()});
    }
    // path and prepared were filled by whichever branch ran; no control is read from here on,
    // since the window may have unloaded.
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = caption});
}
