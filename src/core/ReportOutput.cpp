/*
 * Opens report layouts, points their tables at a database, fills their parameters, then shows,
 * prints, records or exports them. Prepare and PrepareOn both go through openReport, which turns a
 * failure into a message and an empty report. PrepareSubreport, Show and OfferExport return at
 * once for an empty report, so callers can chain them without a test of their own. A subreport has
 * to be prepared before its report is shown or exported. The header texts, the log-on and the
 * export offer rest on ModTOLV's process-wide values, so start-up must have run.
 */
#include "core/ReportOutput.h"

#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/frmMain.h"
#include "core/frmReportViewer.h"
#include "core/frmReportViewervbModal.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/FileSystemObject.h"
#include "platform/lang/Clock.h"
#include "platform/report/Error.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <memory>

namespace reportoutput {

namespace {

const QString kExportTitle = QStringLiteral("Export Report to Disk");

void tellNotExported(const QString& path, const QString& failure)
{
    ui::MsgBox("The report was not exported to " + path + "." + (failure.isEmpty() ? QString() : " " + failure),
               ui::vbCritical, kExportTitle);
}

// The database named followed by the old location from its first dot: Patient_Data.dbo.tbMaster becomes
// Billing.dbo.tbMaster. A location without a dot cannot be re-pointed.
QString databaseLocation(const QString& database, const QString& location)
{
    const int dot = location.indexOf(u'.');
    if (dot < 0)
        throw report::Error(QStringLiteral("Invalid procedure call or argument"));
    return database + location.mid(dot);
}

// Re-points every table and logs it on with the user's server, the database named and the user's id.
// The tables read through the user's open connection; no password is handed to them.
void pointTablesAt(report::Report& target, const QString& database)
{
    // The user is tested inside the loop, so a layout without tables opens even when nobody is
    // logged in.
    for (report::DatabaseTable& table : target.Tables()) {
        table.SetLocation(databaseLocation(database, table.Location()));
        if (!ModTOLV::CurrentUser)
            throw report::Error(QStringLiteral("Logon failed: no user is logged in."));
        table.LogOnServer(ModTOLV::CurrentUser->ServerName(), database, ModTOLV::CurrentUser->UserId(),
                          ModTOLV::CurrentUser->SharedConnection());
    }
}

void pointTablesAtBilling(report::Report& target)
{
    pointTablesAt(target, QStringLiteral("Billing"));
}

void fillParameters(report::Report& target, const QVariantList& parameters)
{
    // Values go to fields by position, not by name. With two values upper is 1: fields 0 and 1 are
    // set and a third field, at index 2, ends the loop unset. Values beyond the last field are
    // ignored.
    const qsizetype upper = parameters.size() - 1;
    if (upper < 0)
        return;
    qsizetype index = 0;
    for (report::ParameterField& field : target.ParameterFields()) {
        if (index > upper)
            break;
        field.SetCurrentValue(parameters[index]);
        ++index;
    }
}

// Opens the layout; a failure shows the office's reference message and gives no report.
PreparedReport openReport(const QString& fileName, const QVariantList& parameters,
                          const std::function<void(report::Report&)>& prepare)
{
    try {
        // A layout the client's folder lacks is the shipped one.
        PreparedReport opened = report::Report::Open(ModTOLV::LayoutFile(fileName), 1);
        // The whole list is kept, including values that no field takes, because record() reports
        // it later.
        opened->SuppliedParameters = parameters;
        prepare(*opened);
        fillParameters(*opened, parameters);
        return opened;
    } catch (...) {
        // Every exception ends here, including those thrown by `prepare` for a table location
        // without a dot or a missing user. Only the file-not-found text gets the path added, and
        // it is the path the caller asked for, not the shipped layout's.
        QString description = ui::ErrorText(std::current_exception());
        if (description == QLatin1String(report::kFileNotFound))
            description += u' ' + fileName;
        ui::MsgBox(QStringLiteral("Please contact IT Department for update. Reference (") + description + u')',
                   ui::vbCritical | ui::vbOKOnly, QString());
        return nullptr;
    }
}

void record(report::ShowRecorder& recorder, const PreparedReport& prepared, const Showing& how)
{
    report::Report& shown = *prepared;
    report::ShowRecord record;
    record.report = prepared;
    record.layoutPath = shown.FilePath();
    record.parameters = shown.SuppliedParameters;
    // Only subreports already opened are listed, each with the parameters PrepareSubreport left on
    // it.
    for (const QString& name : shown.OpenedSubreports())
        record.subreports.append({name, shown.OpenSubreport(name)->SuppliedParameters});
    record.headerText1 = shown.HeaderText1;
    record.headerText2 = shown.HeaderText2;
    record.showGroupTree = how.groupTree;
    record.caption = how.caption;
    record.directPrint = how.directPrint;
    record.modalViewer = how.modalViewer;
    // Direct printing wins over the modal viewer, the same precedence as in Show; a printed report
    // has no viewer name.
    record.viewer = how.directPrint   ? QString()
                    : how.modalViewer ? QStringLiteral("frmReportViewervbModal")
                                      : QStringLiteral("frmReportViewer");
    recorder.Add(record);
}

// Both viewer classes are shown modally; Showing::modalViewer picks the class, not the modality.
// The viewer is owned here and destroyed on return, so a modeless Show would lose its window at
// once.
template <class Viewer>
void showIn(const PreparedReport& prepared, const Showing& how)
{
    auto viewer = std::make_unique<Viewer>();
    viewer->Report = prepared;
    viewer->ShowGroupTree = how.groupTree;
    viewer->SetCaption(how.caption);
    viewer->DirectPrint = how.directPrint;
    viewer->Show(ui::Modal);
}

} // namespace

PreparedReport Prepare(const QString& fileName, const QVariantList& parameters)
{
    // This runs inside openReport's try block, so a failure in it also gives the reference message
    // and an empty report.
    return openReport(fileName, parameters, [](report::Report& opened) {
        opened.HeaderText1 = ModTOLV::HospitalName.toUpper();
        opened.HeaderText2 = ModAR::ProperCase(ModTOLV::HospitalAddress);
        pointTablesAtBilling(opened);
    });
}

PreparedReport PrepareOn(const QString& fileName, const QString& database, const QVariantList& parameters)
{
    return openReport(fileName, parameters, [&database](report::Report& opened) {
        // Unlike Prepare, the name keeps its stored case and no address line is set.
        opened.HeaderText1 = ModTOLV::HospitalName;
        pointTablesAt(opened, database);
    });
}

void PrepareSubreport(const PreparedReport& prepared, const QString& subreportName, const QVariantList& parameters)
{
    // An empty report means openReport has already told the user. Errors from here on are not
    // caught in this function: they reach the caller.
    if (!prepared)
        return;
    const std::shared_ptr<report::Report> sub = prepared->OpenSubreport(subreportName);
    sub->SuppliedParameters = parameters;
    pointTablesAtBilling(*sub);
    fillParameters(*sub, parameters);
}

void Show(const PreparedReport& prepared, const Showing& how)
{
    if (!prepared)
        return;
    // An active recorder takes the place of both printer and viewer, so nothing is printed or
    // opened while one is set.
    if (report::ShowRecorder* recorder = report::ShowRecorder::Active()) {
        record(*recorder, prepared, how);
        return;
    }
    if (how.directPrint) {
        // Read the data afresh for the paper, then print on the default printer without a dialog.
        prepared->UseSavedData = false;
        prepared->PrintOut(false);
        return;
    }
    if (how.modalViewer)
        showIn<frmReportViewervbModal>(prepared, how);
    else
        showIn<frmReportViewer>(prepared, how);
}

ExportOffer FileOffer(int format, bool everyClient, const QString& file)
{
    return {.prompt = QStringLiteral("Do you want to export the file?"),
            .style = ui::vbYesNo | ui::vbInformation,
            .title = QString(),
            .everyClient = everyClient,
            .format = format,
            .file = file};
}

Exported OfferExport(const PreparedReport& prepared, const QString& reportPath, const ExportOffer& offer)
{
    // Without everyClient, only client KRV gets the question; any other client leaves here without
    // seeing a message.
    if (!prepared || (!offer.everyClient && ModTOLV::ClientCode != u"KRV"))
        return Exported::NotOffered;
    // A file named in the offer wins; otherwise the path is built from the report's path, the
    // user's profile folder and the current time.
    const QString path = offer.file.isEmpty()
                             ? ReportExportPath(reportPath, qEnvironmentVariable("USERPROFILE"), lang::Now())
                             : offer.file;
    if (ui::MsgBox(offer.prompt, offer.style, offer.title) != ui::vbYes)
        return Exported::Declined;
    const components::FileSystemObject files;
    // Judged from the path alone, apart from offer.diskette: an offer that does not ask for a
    // diskette can still name a file on A:, and the drive test further down covers it.
    const bool onDiskette = path.startsWith(QLatin1String("A:"), Qt::CaseInsensitive);
    if (offer.diskette) {
        if (!files.DriveExists(QStringLiteral("A"))) {
            ui::MsgBox(QStringLiteral("Please insert Diskette."), ui::vbInformation, QStringLiteral("MESSAGE"));
            return Exported::NoDiskette;
        }
        // The earlier copy goes first, so that the existence test after the export cannot mistake
        // it for the new file.
        if (files.FileExists(path))
            files.DeleteFile(path);
    }
    report::ExportOptions& options = prepared->ExportOptions();
    options.DestinationType = report::DestinationDiskFile;
    options.FormatType = offer.format;
    // The export writes to the local form of the path, while the messages and afterWrite get the
    // path as it was built or given.
    options.DiskFileName = components::FileSystemObject::LocalPath(path);
    // Without a diskette there is no drive A to write to.
    if (onDiskette && !files.DriveExists(QStringLiteral("A"))) {
        tellNotExported(path, QStringLiteral("There is no diskette in drive A."));
        return Exported::Failed;
    }
    // mkpath creates missing parent folders too and succeeds when the folder is already there. It
    // comes after the drive test, so a missing diskette gets its own message rather than the
    // folder one.
    const QString folder = QFileInfo(options.DiskFileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        ui::MsgBox("The folder " + folder + " could not be created; the report was not exported.", ui::vbCritical,
                   kExportTitle);
        return Exported::Failed;
    }
    QString failure;
    bool written = true;
    // A failed export must not escape to the caller: it becomes a message and Exported::Failed. An
    // exception that is not a std::exception leaves `failure` empty, and the message then gives no
    // reason.
    try {
        prepared->Export();
    } catch (const std::exception& error) {
        written = false;
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        written = false;
    }
    // Success is told only for a file that is there.
    if (!written || !files.FileExists(path)) {
        tellNotExported(path, failure);
        return Exported::Failed;
    }
    // The hook runs only once the file is known to exist. When it returns false the result is
    // Failed without a message from here, and the written file stays where it is.
    if (offer.afterWrite && !offer.afterWrite(path))
        return Exported::Failed;
    ui::MsgBox("Report was successfully exported to " + path, ui::vbInformation, QStringLiteral("Information"));
    return Exported::Written;
}

} // namespace reportoutput
