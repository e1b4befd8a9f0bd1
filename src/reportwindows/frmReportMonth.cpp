/*
 * Prints reports for one whole calendar month, picked through a single date. Each table row holds
 * two functions working on the same inputs: one gives the SQL that prepares data on the server,
 * the other builds the report run. OK widens the date to the month's first and last day, stores
 * both for the opener, executes the preparation if there is one, and only then passes the run to
 * RunReport. The report type has to be set before the window loads, since it supplies the title as
 * well as the row.
 */
#include "reportwindows/frmReportMonth.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace monthreports {

using reportwindows::ReportRun;

// Stepping one month on from the first day and one day back finds the last day without a table of
// month lengths. For 15 February 2024 the first is 1 February, a month on is 1 March, and a day
// back is 29 February; December crosses the year end in the same way. An invalid day gives two
// invalid dates.
std::pair<QDate, QDate> MonthBounds(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

namespace {

QString employee()
{
    return session::User().employeecode();
}

// Every report of the window is previewed without its group tree and offered for export to KRV; the
// window closes once it is prepared.
ReportRun monthly(const char* file, QVariantList parameters, const char* caption)
{
    // Rows pass the bare file name; the leading backslash is added here. A row that needs other
    // settings changes the returned run before handing it on.
    return ReportRun{.file = QString("\\") + file,
                     .parameters = std::move(parameters),
                     .caption = caption,
                     .exportOffer = reportwindows::ExportOffer::KrvOnly,
                     .closesWindow = true};
}

// For rows with nothing to prepare: the click handler skips the server call when the text is
// empty.
QString none(const Inputs&)
{
    return {};
}

QVariant flag(bool ticked)
{
    return QVariant::fromValue<int>(ticked ? 1 : 0);
}

} // namespace

const QList<MonthRow>& Rows()
{
    static const QList<MonthRow> rows = {
        {"SUMMARY OF MONTHLY EXTENSION - OUT PATIENT", none,
         [](const Inputs& in) {
             // Both extension rows print the same file. The third parameter, "O" here and "I" in
             // the next row, and the title after it make the difference.
             return monthly("MonthlyExtension.rpt",
                            {in.start, in.end, "O", "Summary of Monthly Extension - Out Patient"},
                            "Summary of Monthly Extension - Out Patient");
         }},
        {"SUMMARY OF MONTHLY EXTENSION - IN PATIENT", none,
         [](const Inputs& in) {
             return monthly("MonthlyExtension.rpt",
                            {in.start, in.end, "I", "Summary of Monthly Extension - In Patient"},
                            "Summary of Monthly Extension - In Patient");
         }},
        {"MONTHLY PERFORMANCE COLLECTION REPORT",
         [](const Inputs&) {
             // Called for its effect, not for a statement: it loads the collector names that the
             // builder below reads. This relies on the click handler calling the preparation
             // before the builder. The empty result means nothing is executed.
             ModTOLV::LoadCollectorNames();
             return QString();
         },
         [](const Inputs& in) {
             return monthly("PerformanceCollection.rpt",
                            {in.start, in.end, ModTOLV::HospitalAddress, ModTOLV::CollectorName1,
                             ModTOLV::CollectorName2, ModTOLV::CollectorName3, ModTOLV::CollectorName4,
                             ModTOLV::CollectorName5},
                            "Monthly Performance Collection Report");
         }},
        {"COMPARATIVE CREDIT AND COLLECTION REPORT",
         [](const Inputs& in) {
             // The procedure and the report both get the end passed through DayEndText, so they
             // cover the same span. Change one and the other has to follow.
             return "BILLING..sp_Tolv_Load_CreditAndCollectionComparative " + db::Quote(in.start) + ", " +
                    db::Quote(lang::DayEndText(in.end));
         },
         [](const Inputs& in) {
             // It stays open for another month.
             ReportRun run = monthly("ReportCreditAndCollectionComparative.rpt", {in.start, lang::DayEndText(in.end)},
                                     "Comparative Credit and Collection Report");
             // monthly() has already set this to true, so it has to be turned off afterwards.
             run.closesWindow = false;
             return run;
         }},
        {"TOTAL DISCHARGES PER COMPANY", none,
         [](const Inputs& in) {
             // This report takes a real date instead of text, and only the month's end. The format
             // has to match the one DateText writes: "02/29/2024" parses to 29 February 2024,
             // while text in another layout would give an invalid date.
             return monthly("TotalDischargesPerCompany.rpt",
                            {QDate::fromString(in.end, "MM/dd/yyyy"), ModTOLV::HospitalName},
                            "Total Discharges Per Company");
         }},
        {"YEAR-END COMPARATIVE REPORT", none,
         [](const Inputs& in) {
             // Without the cut-off the balances are those to this day, each line under the account that owes it
             // today: a file of its own, as a reading of the lines at the year's end takes only the lines dated by it.
             return monthly(in.cutOff ? "YearEndComparativeReport.rpt" : "YearEndComparativeReport_ToThisDay.rpt",
                            {employee(), in.end, flag(in.cutOff), flag(in.excludePF), ModTOLV::HospitalName,
                             ModTOLV::HospitalAddress},
                            "Year-End Comparative Report");
         }},
        {"FISCAL AGING REPORT - BREAKDOWN",
         [](const Inputs& in) {
             // The employee code, the month's end and the cut-off choice given to the procedure
             // are the ones the report below asks for, so the two have to stay in step.
             return "Billing..TOLV_GenerateARSummaryReport " + db::Quote(in.end) + ", " + db::Quote(employee()) + ", " +
                    (in.cutOff ? "1" : "0");
         },
         [](const Inputs& in) {
             ReportRun run = monthly(
                 "ARSummaryReport.rpt",
                 {employee(), in.end, QString(), flag(in.cutOff), ModTOLV::HospitalName, ModTOLV::HospitalAddress},
                 "FISCAL AGING REPORT - BREAKDOWN");
             // The subreport has a parameter list of its own, equal to the first four values of
             // the main report. A change to those has to be made in both places.
             run.subreports = {{"Breakdown", {employee(), in.end, QString(), flag(in.cutOff)}}};
             return run;
         }},
    };
    return rows;
}

} // namespace monthreports

// Both check boxes start hidden and unticked, so a report opened without them gets false for
// cut-off and for excluding PF.
void frmReportMonth::BuildControls()
{
    SetCaption(QStringLiteral("Report Month"));
    ui::EscKeepsOpen(*this); // the window has no Esc of its own: Cancel or the close box close it
    auto* layout = new QVBoxLayout(this);
    label2.Add(0, new QLabel(this));
    label2.Add(1, new QLabel(this));
    reportwindows::AddTitle(layout, label2[0], label2[1]);
    auto* month = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Report Month"), this);
    dtpReportDate = new ui::DatePicker(this);
    dtpReportDate->SetFormat(ui::DatePicker::dtpCustom);
    // Only the month and year are shown, but the picker still holds a full date; MonthBounds drops
    // the day.
    dtpReportDate->SetCustomFormat(QStringLiteral("MM/yyyy"));
    month->addWidget(Label1);
    month->addWidget(dtpReportDate);
    month->addStretch(1);
    layout->addLayout(month);
    auto* checks = new QHBoxLayout;
    chkPF = new QCheckBox(QStringLiteral("Exclude PF"), this);
    chkCutoff = new QCheckBox(QStringLiteral("with Cut-off"), this);
    chkPF->hide();
    chkCutoff->hide();
    checks->addWidget(chkCutoff);
    checks->addWidget(chkPF);
    checks->addStretch(1);
    layout->addLayout(checks);
    ui::AddOkCancel(layout, cmdOptions, [this](int index) { cmdOptions_Click(index); });
}

// The picker returns to the current month on each load. StartDate and EndDate are not touched, so
// they keep the previous choice until a button changes them.
void frmReportMonth::Form_Load()
{
    dtpReportDate->SetValue(lang::Now().date());
    label2[0]->setText(ReportType);
    label2[1]->setText(ReportType);
}

void frmReportMonth::cmdOptions_Click(int index)
{
    if (index == 1) {
        // Emptied before the unload, so an opener that reads them afterwards can tell a cancel
        // from a chosen month.
        StartDate.clear();
        EndDate.clear();
        Unload();
        return;
    }
    const auto [first, last] = monthreports::MonthBounds(dtpReportDate->Value());
    // Stored before the row is looked up, so the opener gets the month even when the type has no
    // report.
    StartDate = reportwindows::DateText(first);
    EndDate = reportwindows::DateText(last);
    const monthreports::Inputs in{
        .start = StartDate, .end = EndDate, .cutOff = chkCutoff->isChecked(), .excludePF = chkPF->isChecked()};
    const monthreports::MonthRow* row = reportwindows::FindRow(monthreports::Rows(), ReportType);
    // A type without a row makes the window a plain month picker: it closes with the two dates
    // kept.
    if (!row) {
        Unload();
        return;
    }
    {
        // A preparation that fails shows its text; the window stays open and shows no report.
        ui::Hourglass busy;
        // The text is built once and executed only if not empty. The surrounding block ends the
        // busy pointer before the report is run.
        if (const QString preparation = row->preparation(in); !preparation.isEmpty())
            session::Connection().Execute(preparation);
    }
    // Uses the same inputs as the preparation, so the report asks for the month that was just
    // prepared.
    reportwindows::RunReport(*this, row->build(in));
}
