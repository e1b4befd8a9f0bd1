/*
 * Asks for a remittance date, a period and two options, and shows the consolidated disbursement
 * report for them. cmdSave_Click reads the controls, ConsolidatedRun turns the choices into a
 * layout file and its parameter values, and the report is then prepared once, offered for export
 * and shown. ConsolidatedRun touches no control, so it can be called without the window.
 */
#include "doctors/frmAcctConso.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/frmMain.h"
#include "platform/lang/Clock.h"
#include "platform/report/Report.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmAcctConso::BuildControls()
{
    SetCaption(QStringLiteral("Disbursement - Accounting Report (Consolidated)"));
    dtpReportDate.Clear();
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QGridLayout;
    // The index is not the order on screen: picker 1 stands alone on the first row, and 0 and 2
    // form the period on the second. The object names carry the same index.
    for (int i = 0; i < 3; ++i) {
        auto* picker = new ui::DatePicker(this);
        picker->setObjectName(QStringLiteral("dtpReportDate%1").arg(i));
        dtpReportDate.Add(i, picker);
    }
    dates->addWidget(new QLabel(QStringLiteral("Remittance Date"), this), 0, 0);
    dates->addWidget(dtpReportDate[1], 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Report Date:"), this), 1, 0);
    dates->addWidget(dtpReportDate[0], 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("to"), this), 1, 2);
    dates->addWidget(dtpReportDate[2], 1, 3);
    layout->addLayout(dates);
    fraReportType = new QGroupBox(QStringLiteral("Report Type"), this);
    fraReportType->setObjectName(QStringLiteral("fraReportType"));
    auto* types = new QHBoxLayout(fraReportType);
    optDetailed = new QRadioButton(QStringLiteral("Detailed"), fraReportType);
    optDetailed->setObjectName(QStringLiteral("optDetailed"));
    optSummary = new QRadioButton(QStringLiteral("Summary"), fraReportType);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    // Radio buttons with the same parent exclude each other in Qt, so one is always chosen once
    // this is set, and reading optDetailed alone tells which.
    optSummary->setChecked(true);
    types->addWidget(optDetailed);
    types->addWidget(optSummary);
    layout->addWidget(fraReportType);
    chkGroupbyTax = new QCheckBox(QStringLiteral("Group by WTax"), this);
    chkGroupbyTax->setObjectName(QStringLiteral("chkGroupbyTax"));
    layout->addWidget(chkGroupbyTax);
    cmdSave = new QPushButton(QStringLiteral("&OK    "), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Auto-default buttons in a dialog can be pressed by Enter from another field; switching that
    // off leaves them to a deliberate press.
    for (QPushButton* b : {cmdSave.data(), cmdCancel.data()})
        b->setAutoDefault(false);
    ui::AddButtonRow(layout, {cmdSave, cmdCancel});
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmAcctConso::Form_Load()
{
    // All three dates start as today, giving a period of one day.
    for (int i = 0; i < 3; ++i)
        dtpReportDate[i]->SetValue(lang::Date());
}

// Stores nothing: it runs the report. Pickers 0, 1 and 2 are passed as first, reportDate and last,
// in that order.
void frmAcctConso::cmdSave_Click()
{
    const reportoutput::LayoutRun run =
        disbursement::ConsolidatedRun(optDetailed->isChecked(), chkGroupbyTax->isChecked(), dtpReportDate[0]->Value(),
                                      dtpReportDate[1]->Value(), dtpReportDate[2]->Value());
    const QString path = ModTOLV::ReportsFolder + "\\" + run.file;
    reportoutput::PreparedReport prepared;
    {
        // The hourglass covers the preparation alone and is gone before the export offer and the
        // report window.
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(path, run.values);
    }
    // Excel 5.0 and 97-2000 are one workbook here.
    reportoutput::OfferExport(prepared, path, reportoutput::FileOffer(report::FormatExcel));
    // Uses the report already prepared above, so the export and the window come from one
    // preparation.
    reportoutput::Show(prepared, {.caption = QStringLiteral("P. S. Disbursements")});
}

namespace disbursement {

// Builds one of four layout names from the two options: detailed and byTax together give
// rptDoctorsReport_Acctng_Consolidated_Details_WTax.rpt, neither gives
// rptDoctorsReport_Acctng_Consolidated.rpt.
reportoutput::LayoutRun ConsolidatedRun(bool detailed, bool byTax, const QDate& first, const QDate& reportDate,
                                        const QDate& last)
{
    QString file = detailed ? QStringLiteral("rptDoctorsReport_Acctng_Consolidated_Details")
                            : QStringLiteral("rptDoctorsReport_Acctng_Consolidated");
    if (byTax)
        file += QStringLiteral("_WTax");
    const auto date = [](const QDate& day) { return day.toString(QStringLiteral("MM/dd/yyyy")); };
    // The values go by position and not in the order of the arguments: the report date comes
    // first, and the period's two dates close the list.
    return {file + ".rpt",
            {date(reportDate), ModTOLV::HospitalName, QStringLiteral(" - BANK COPY"), date(first), date(last)}};
}

} // namespace disbursement
