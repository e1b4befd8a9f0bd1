#include "support/db/PrintedReport.h"

#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QProcess>
#include <QTemporaryDir>

namespace support {

QString PrintedReportText(const std::shared_ptr<report::Report>& shown)
{
    if (!shown)
        return QString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    report::WritePdf(*shown, pdf);
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace support
