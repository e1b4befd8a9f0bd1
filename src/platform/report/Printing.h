#pragma once

#include "platform/report/Document.h"

#include <QImage>
#include <QString>

class QPainter;

namespace report {

class Report;

// Draws one page of a filled report on a printer or PDF page set up with the document's page layout
// (the painter's origin at the top-left of the printable area), scaled to the device's resolution.
void PaintPage(QPainter& painter, const Document& doc, const QList<PageRange>& pages, int index);
// One page as a picture, `pixelsPerInch` to the inch (the viewer's zoom).
QImage PageImage(const Document& doc, const QList<PageRange>& pages, int index, double pixelsPerInch);

// Writes every page to a PDF file. Throws report::Error when the file cannot be written.
void WritePdf(Report& report, const QString& path);

// Prints the report: on the default printer, or on the one the user chooses in the printer dialog
// when promptUser is true (cancelling prints nothing). Where this workstation has no printer set up,
// the pages are written to a PDF file in the print folder and a message tells the user where.
void PrintReport(Report& report, bool promptUser);

// The folder of the PDF files printed where no printer is set up: the one set here, else
// <Documents>/Receivables Reports.
QString PrintFolder();
void SetPrintFolder(const QString& folder);

} // namespace report
