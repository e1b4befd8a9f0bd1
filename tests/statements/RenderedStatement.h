#pragma once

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

// The statement the print command handed to the viewer, rendered instead of shown.
inline QString RenderedStatement(const report::ShowRecord& shown, const QString& pdf)
{
    EXPECT_TRUE(shown.report) << shown.layoutPath.toStdString();
    return shown.report ? PdfText(*shown.report, pdf) : QString();
}
