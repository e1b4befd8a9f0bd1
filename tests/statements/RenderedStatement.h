#pragma once

#include "core/ReportOutput.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"

#include <gtest/gtest.h>

#include <QProcess>

// A report written to a PDF file, and the file's text as pdftotext lays it out.
inline QString PdfText(report::Report& r, const QString& path)
{
    report::WritePdf(r, path);
    QProcess run;
    run.start("pdftotext", {"-layout", path, "-"});
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

// A statement prepared again as the print command handed it over, rendered instead of shown.
inline QString RenderedStatement(const report::ShowRecord& shown, const QString& pdf)
{
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(shown.layoutPath, shown.parameters);
    for (const auto& [name, values] : shown.subreports)
        reportoutput::PrepareSubreport(prepared, name, values);
    EXPECT_TRUE(prepared) << shown.layoutPath.toStdString();
    return prepared ? PdfText(*prepared, pdf) : QString();
}
