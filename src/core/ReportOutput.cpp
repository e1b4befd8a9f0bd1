#include "core/ReportOutput.h"

#include "core/ModTOLV.h"
#include "core/frmMain.h"
#include "platform/components/FileSystemObject.h"
#include "platform/lang/Clock.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace reportoutput {

namespace {

const QString kExportTitle = QStringLiteral("Export Report to Disk");

void tellNotExported(const QString& path, const QString& failure)
{
    ui::MsgBox("The report was not exported to " + path + "." + (failure.isEmpty() ? QString() : " " + failure),
               ui::vbCritical, kExportTitle);
}

} // namespace

report::Report* Prepared()
{
    return ModTOLV::ReportReady ? ModTOLV::CurrentReport.get() : nullptr;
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

Exported OfferExport(report::Report* prepared, const QString& reportPath, const ExportOffer& offer)
{
    if (!prepared || (!offer.everyClient && ModTOLV::ClientCode != u"KRV"))
        return Exported::NotOffered;
    const QString path = offer.file.isEmpty()
                             ? ReportExportPath(reportPath, qEnvironmentVariable("USERPROFILE"), lang::Now())
                             : offer.file;
    if (ui::MsgBox(offer.prompt, offer.style, offer.title) != ui::vbYes)
        return Exported::Declined;
    const components::FileSystemObject files;
    const bool onDiskette = path.startsWith(QLatin1String("A:"), Qt::CaseInsensitive);
    if (offer.diskette) {
        if (!files.DriveExists(QStringLiteral("A"))) {
            ui::MsgBox(QStringLiteral("Please insert Diskette."), ui::vbInformation, QStringLiteral("MESSAGE"));
            return Exported::NoDiskette;
        }
        if (files.FileExists(path))
            files.DeleteFile(path);
    }
    report::ExportOptions& options = prepared->ExportOptions();
    options.DestinationType = report::DestinationDiskFile;
    options.FormatType = offer.format;
    options.DiskFileName = components::FileSystemObject::LocalPath(path);
    // Without a diskette there is no drive A to write to.
    if (onDiskette && !files.DriveExists(QStringLiteral("A"))) {
        tellNotExported(path, QStringLiteral("There is no diskette in drive A."));
        return Exported::Failed;
    }
    const QString folder = QFileInfo(options.DiskFileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        ui::MsgBox("The folder " + folder + " could not be created; the report was not exported.", ui::vbCritical,
                   kExportTitle);
        return Exported::Failed;
    }
    QString failure;
    bool written = true;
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
    if (offer.afterWrite && !offer.afterWrite(path))
        return Exported::Failed;
    ui::MsgBox("Report was successfully exported to " + path, ui::vbInformation, QStringLiteral("Information"));
    return Exported::Written;
}

} // namespace reportoutput
