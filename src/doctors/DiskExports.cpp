#include "doctors/DiskExports.h"

#include "core/ModTOLV.h"
#include "doctors/DisbursementRules.h"
#include "platform/components/FileSystemObject.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace diskexports {

bool WriteReport(const QString& path, int format)
{
    if (!ModTOLV::ReportReady || !ModTOLV::CurrentReport)
        return false;
    report::ExportOptions& options = ModTOLV::CurrentReport->ExportOptions();
    options.DestinationType = report::DestinationDiskFile;
    options.FormatType = format;
    options.DiskFileName = components::FileSystemObject::LocalPath(path);
    QString failure;
    // Without a diskette there is no drive A to write to.
    if (path.startsWith(QLatin1String("A:"), Qt::CaseInsensitive) &&
        !components::FileSystemObject().DriveExists(QStringLiteral("A")))
        failure = QStringLiteral("There is no diskette in drive A.");
    else
        try {
            QDir().mkpath(QFileInfo(options.DiskFileName).absolutePath());
            ModTOLV::CurrentReport->Export();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    if (failure.isEmpty() && components::FileSystemObject().FileExists(path))
        return true;
    ui::MsgBox("The report was not exported to " + path + "." + (failure.isEmpty() ? QString() : " " + failure),
               ui::vbCritical, "Export Report to Disk");
    return false;
}

bool CleanExportFile(const QString& path)
{
    QFile file(components::FileSystemObject::LocalPath(path));
    if (file.open(QIODevice::ReadOnly)) {
        const QString cleaned = disbursement::CleanExportText(QString::fromLocal8Bit(file.readAll()));
        file.close();
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(cleaned.toLocal8Bit()) >= 0) {
            file.close();
            return true;
        }
    }
    ui::MsgBox("The file " + path + " could not be rewritten for the bank. " + file.errorString(), ui::vbCritical,
               "Export Report to Disk");
    return false;
}

void TellExported(const QString& path)
{
    ui::MsgBox("Report was successfully exported to " + path, ui::vbInformation, "Information");
}

void OfferExport(const QString& path, int format)
{
    if (!ModTOLV::ReportReady || !ModTOLV::CurrentReport)
        return;
    if (ui::MsgBox("Do you want to export the file?", ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    if (WriteReport(path, format))
        TellExported(path);
}

} // namespace diskexports
