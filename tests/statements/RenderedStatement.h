#pragma once

#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

// A report written to a PDF file, and the file's text as pdftotext lays it out.
inline QString PdfText(report::Report& r, const QString& path)
{
    report::WritePdf(r, path);
    return support::PdfText(path);
}

// The statement the print command handed to the viewer, rendered instead of shown.
inline QString RenderedStatement(const report::ShowRecord& shown, const QString& pdf)
{
    EXPECT_TRUE(shown.report) << shown.layoutPath.toStdString();
    return shown.report ? PdfText(*shown.report, pdf) : QString();
}
