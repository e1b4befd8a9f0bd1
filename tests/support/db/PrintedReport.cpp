#include "support/db/PrintedReport.h"

#include "core/ModTOLV.h"
#include "platform/report/Printing.h"

#include <QProcess>
#include <QTemporaryDir>

namespace support {

QString PrintedReportText()
{
    if (!ModTOLV::ReportReady || !ModTOLV::CurrentReport)
        return QString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    report::WritePdf(*ModTOLV::CurrentReport, pdf);
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace support
