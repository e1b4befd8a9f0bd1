/*
 * Turns the state of a charges window into one report run. BuildControls lays out the boxes and
 * ties the code boxes to their look-ups, Form_Load sets the starting dates, and chkBC_Click
 * switches the window between company and business class. On OK, optOptions_Click finds the table
 * row for ReportType, copies the controls into an Inputs and lets that row's function build the
 * run. The rows read nothing from the window itself; besides Inputs they use the ModTOLV globals.
 * ReportType must therefore be set before OK is pressed.
 */
#include "reportwindows/frmOPDCharges.h"

#include "core/ModTOLV.h"
#include "lookup/LookupSupport.h"
#include "platform/lang/Clock.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/CertifiedBy.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace opdcharges {

using reportwindows::DateText;
using reportwindows::ReportRun;

// The format flag is tested first, so the client code matters in the new format alone: "TRUO" with
// newFormat false still gets \DailyOPDCharges.rpt. The comparison is exact, case included.
QString ChargesFile(bool newFormat, bool byBusinessClass, const QString& clientCode)
{
    if (!newFormat)
        return byBusinessClass ? "\\DailyOPDChargesBC.rpt" : "\\DailyOPDCharges.rpt";
    if (clientCode == "TRUO")
        return byBusinessClass ? "\\DailyChargesBC_HMO.rpt" : "\\DailyCharges_HMO.rpt";
    return byBusinessClass ? "\\DailyOPDChargesBC_Summary.rpt" : "\\DailyOPDCharges_Summary.rpt";
}

namespace {

// Previewed with the group tree, the window staying open; client KRV is offered the export first.
ReportRun charges(QString file, QVariantList parameters, QString caption)
{
    // The arguments were taken by value, so they can be moved into the run instead of being copied
    // again.
    return ReportRun{.file = std::move(file),
                     .parameters = std::move(parameters),
                     .caption = std::move(caption),
                     .groupTree = true,
                     .exportOffer = reportwindows::ExportOffer::KrvOnly,
                     .busyPointer = false};
}

} // namespace

// The table is built on the first call and kept for the life of the program. Its functions run
// later, when a report is asked for, so the ModTOLV values are those of that moment and not of the
// first call.
const QList<reportwindows::ReportRow<Inputs>>& Rows()
{
    static const QList<reportwindows::ReportRow<Inputs>> rows = {
        {"CHARGES",
         [](const Inputs& in) {
             // Trimmed once here so that the look-up and the report parameter work on the same
             // code.
             const QString company = in.company.trimmed();
             const reportwindows::AccountName account = reportwindows::AccountNameOf(company);
             // The parameters carry no names, so their order is all that tells them apart; keep it
             // in step with the report when adding or removing one. The three rows each use an
             // order of their own.
             return charges(ChargesFile(in.newFormat, in.byBusinessClass, ModTOLV::ClientCode),
                            {company, ModTOLV::HospitalAddress, account.company.toUpper(), account.address.toUpper(),
                             in.certifier, in.certifierTitle, DateText(in.begin), DateText(in.end), in.patientType,
                             in.businessClass.trimmed()},
                            "Daily Charges");
         }},
        {"OUT-PATIENT ACCOUNT STATUS",
         [](const Inputs& in) {
             // This row starts with the period and takes the company as a bare code, without
             // looking up its name. The caption is ReportType in the spelling the opener gave it,
             // not the upper-cased key.
             return charges("\\OPDAccountStatus.rpt",
                            {DateText(in.begin), DateText(in.end), ModTOLV::HospitalAddress, in.company.trimmed()},
                            in.reportType);
         }},
        {"ACCOUNT RECEIVABLE REPORT - DETAILED",
         [](const Inputs& in) {
             return charges("\\AccountReceivableReportDetail.rpt",
                            {DateText(in.begin), DateText(in.end), ModTOLV::HospitalName, ModTOLV::HospitalAddress,
                             in.businessClass.trimmed()},
                            in.reportType);
         }},
    };
    return rows;
}

} // namespace opdcharges

// The controls must exist before the look-ups and signals at the end are attached, because those
// calls take the control pointers as they are at that moment.
void frmOPDCharges::BuildControls()
{
    SetCaption(QStringLiteral("Charges"));
    SetEnterMovesNext(true);
    SetEscCloses(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel(QStringLiteral("Charges"), this);
    lblTitle = new QLabel(QStringLiteral("Charges"), this);
    reportwindows::AddTitle(layout, lblTitle, lblSTitle);

    Frame2 = new QGroupBox(this);
    auto* grid = new QGridLayout(Frame2);
    dtpBeginningDate = new ui::DatePicker(Frame2);
    dtpEndDate = new ui::DatePicker(Frame2);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Report Date"), Frame2));
    dates->addWidget(dtpBeginningDate);
    dates->addWidget(new QLabel(QStringLiteral("TO"), Frame2));
    dates->addWidget(dtpEndDate);
    dates->addStretch(1);
    grid->addLayout(dates, 0, 0, 1, 4);

    // Boxes 0 and 3 take typed codes, while 1 and 2 show the names found for them, so those two
    // are closed to typing.
    for (int i : {0, 1, 2, 3}) {
        txtAccount.Add(i, new QLineEdit(Frame2));
        if (i == 1 || i == 2) {
            txtAccount[i]->setEnabled(false);
            txtAccount[i]->setReadOnly(true);
        }
    }
    Lable1.Add(1, new QLabel(QStringLiteral("Company"), Frame2));
    cmdFind = new QPushButton(QStringLiteral("..."), Frame2);
    reportwindows::AddCodeRow(grid, 1, Lable1[1], txtAccount[0], cmdFind, txtAccount[1]);
    Lable1.Add(2, new QLabel(QStringLiteral("Business Class"), Frame2));
    cmdBC = new QPushButton(QStringLiteral("..."), Frame2);
    // The class row runs backwards compared with the company row: code in box 3, name in box 2.
    reportwindows::AddCodeRow(grid, 2, Lable1[2], txtAccount[3], cmdBC, txtAccount[2]);
    reportwindows::AddCertifierRow(grid, 3, Lable1, 0, txtCollector, cmdBuild);

    chkBC = new QCheckBox(QStringLiteral("By BusinessClass"), Frame2);
    chkNewFormat = new QCheckBox(QStringLiteral("New Format"), Frame2);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkBC);
    checks->addWidget(chkNewFormat);
    checks->addStretch(1);
    grid->addLayout(checks, 4, 0, 1, 4);
    fraPatientType = new QGroupBox(QStringLiteral("Patient Type"), Frame2);
    auto* kinds = new QHBoxLayout(fraPatientType);
    optInPatient = new QRadioButton(QStringLiteral("In-Patient"), fraPatientType);
    optOutPatient = new QRadioButton(QStringLiteral("Out-Patient"), fraPatientType);
    optAll = new QRadioButton(QStringLiteral("ALL"), fraPatientType);
    for (QRadioButton* kind : {optInPatient.data(), optOutPatient.data(), optAll.data()})
        kinds->addWidget(kind);
    kinds->addStretch(1);
    // One kind is checked from the start, and radio buttons under one parent exclude each other,
    // so the patient type begins as "I".
    optInPatient->setChecked(true);
    grid->addWidget(fraPatientType, 5, 0, 1, 4);
    layout->addWidget(Frame2);

    reportwindows::AddOkCancelWithHint(layout, optOptions, Label3);

    reportwindows::AttachCodeLookup(txtAccount[0], txtAccount[1], reportwindows::PickList::Company);
    reportwindows::AttachCodeLookup(txtAccount[3], txtAccount[2], reportwindows::PickList::BusinessClass);
    reportwindows::AttachCertifierLookup(txtCollector[0], txtCollector[1], CertifierTitle, true);
    // The "..." buttons hold no look-up of their own; they send the focus handling to the code
    // box, where the look-up is attached.
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdBC, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[3]); });
    ui::Connect(cmdBuild[0], &QPushButton::clicked, this, [this] { ui::TabThrough(txtCollector[0]); });
    // The toggled signal also fires when code changes the box, so an opener that checks it gets
    // the same switch as a click.
    ui::Connect(chkBC, &QCheckBox::toggled, this, [this] { chkBC_Click(); });
    optOptions.Connect(&QPushButton::clicked, this, [this](int index) { optOptions_Click(index); });
}

// The beginning date starts at the business date, which is also its upper limit; the end date
// starts at the clock's date, which may differ.
void frmOPDCharges::Form_Load()
{
    const QDate business = reportwindows::BusinessDay();
    dtpBeginningDate->SetMaxDate(business);
    dtpBeginningDate->SetValue(business);
    dtpEndDate->SetValue(lang::Now().date());
    // Matches the unchecked By BusinessClass box. chkBC_Click runs on a change, so the first state
    // has to be set here.
    txtAccount[3]->setEnabled(false);
    cmdBC->setEnabled(false);
}

// Empties the code and name of the side being switched off, so a company left over from before
// does not reach a report by class, or the reverse. Checking the box also reveals and checks New
// Format; unchecking leaves that box as it stands.
void frmOPDCharges::chkBC_Click()
{
    const bool byClass = chkBC->isChecked();
    if (byClass) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
        chkNewFormat->show();
        chkNewFormat->setChecked(true);
    } else {
        txtAccount[3]->clear();
        txtAccount[2]->clear();
    }
    // Exactly one of the two code boxes, with its button, is open after each change.
    txtAccount[0]->setEnabled(!byClass);
    cmdFind->setEnabled(!byClass);
    txtAccount[3]->setEnabled(byClass);
    cmdBC->setEnabled(byClass);
}

void frmOPDCharges::optOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    // A report type without a row ends here quietly, with the window still open.
    const auto* row = reportwindows::FindRow(opdcharges::Rows(), ReportType);
    if (!row)
        return;
    // The codes are copied as typed; trimming is left to the rows that use them.
    const opdcharges::Inputs in{
        .reportType = ReportType,
        .begin = dtpBeginningDate->Value(),
        .end = dtpEndDate->Value(),
        .company = txtAccount[0]->text(),
        .businessClass = txtAccount[3]->text(),
        .certifier = txtCollector[1]->text(),
        .certifierTitle = CertifierTitle,
        .patientType = optInPatient->isChecked()    ? "I"
                       : optOutPatient->isChecked() ? "O"
                                                    : "A",
        .newFormat = chkNewFormat->isChecked(),
        .byBusinessClass = chkBC->isChecked(),
    };
    reportwindows::RunReport(*this, row->build(in));
}
