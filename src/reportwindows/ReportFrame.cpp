/*
 * Runs the rows of the report windows and holds the small checks and formats those windows share.
 * RunReport takes a ReportRun along one path: prepare the layout and its sub-reports, fill it when
 * a progress bar is given, unload the window if asked, offer the export, then show the viewer. An
 * exception while preparing or filling ends that path with a message. The remaining functions keep
 * no state of their own and serve code boxes, titles, dates and amounts.
 */
#include "reportwindows/ReportFrame.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/frmMain.h"
#include "lookup/CodeBoxes.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/ListHelpers.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace reportwindows {

void RunReport(ui::Form& window, const ReportRun& run)
{
    const QString path = ModTOLV::ReportsFolder + run.file;
    reportoutput::PreparedReport prepared;
    try {
        // The optional lives only inside the try block, so the hourglass is gone before a message
        // box, the export question or the viewer appears.
        std::optional<ui::Hourglass> busy;
        if (run.busyPointer)
            busy.emplace();
        prepared = reportoutput::Prepare(path, run.parameters);
        for (const Subreport& sub : run.subreports)
            reportoutput::PrepareSubreport(prepared, sub.name, sub.parameters);
        if (run.fillProgress && prepared) {
            // The viewer shows what is filled here; it does not read the data again.
            ui::ProgressSteps progress(run.fillProgress);
            prepared->FillProgress = [&progress](qint64 done, qint64 total) { progress.Move(done, total); };
            // The handler holds a reference to the local progress object, while the report
            // outlives this block. The guard is declared after progress, so it is destroyed first
            // and clears the handler, also when Fill throws.
            struct Unhook {
                reportoutput::PreparedReport& report;
                ~Unhook() { report->FillProgress = {}; }
            } unhook{prepared};
            prepared->Fill();
        }
    } catch (...) {
        // A sub-report the layout lacks, or a table it cannot read: the report is not shown.
        if (run.closesWindow)
            window.Unload();
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbCritical);
        return;
    }
    // Filling had to come first, because the progress bar belongs to the window unloaded here.
    if (run.closesWindow)
        window.Unload();
    if (run.exportOffer == ExportOffer::KrvOnly)
        reportoutput::OfferExport(prepared, path);
    else if (run.exportOffer == ExportOffer::KrvAndPyo)
        reportoutput::OfferExport(prepared, path, {.everyClient = ModTOLV::ClientCode == u"PYO"});
    else if (run.exportOffer == ExportOffer::KrvExportFile || run.exportOffer == ExportOffer::ExportFile)
        reportoutput::OfferExport(
            prepared, path, reportoutput::FileOffer(report::FormatExcel5, run.exportOffer == ExportOffer::ExportFile));
    reportoutput::Show(prepared, {.caption = run.caption, .groupTree = run.groupTree, .directPrint = run.directPrint});
}

// A numeric code returns before any lookup, so the name box is left as it was.
bool LookUpCode(QLineEdit* code, QLineEdit* name, PickList list)
{
    // Account codes are numbers: one typed as a number is taken as it stands.
    if (lang::IsNumeric(code->text()))
        return true;
    if (lookup::SearchCodeInto(code, name, list == PickList::Company ? lookup::Companies : lookup::BusinessClasses))
        return true;
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
    return false;
}

void AttachCodeLookup(QLineEdit* code, QLineEdit* name, PickList list)
{
    ui::SetLeaveCheck(code, [code, name, list] { return LookUpCode(code, name, list); });
}

void SetTitleFont(QLabel* title)
{
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    title->setFont(font);
}

void AddTitle(QBoxLayout* layout, QLabel* shown, QLabel* spare)
{
    SetTitleFont(shown);
    spare->hide();
    layout->addWidget(shown);
    layout->addWidget(spare);
}

QDate BusinessDay()
{
    return lang::CDate(ModTOLV::BusinessDate).date();
}

bool PeriodAccepted(const QDate& start, const QDate& end)
{
    // Both ends are inclusive: a period of one day passes, and so does one ending today.
    if (end <= lang::Now().date() && start <= end)
        return true;
    ui::MsgBox(QStringLiteral("Invalid Report Period..."));
    return false;
}

QString DateText(const QDate& date)
{
    // Qt reads MM as the month and mm as minutes, so the capitals matter; 5 March 2024 gives
    // 03/05/2024.
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

lang::Currency BalanceLimitOf(const QString& typed)
{
    return lang::ValCurrencyWithoutCommas(typed);
}

} // namespace reportwindows
