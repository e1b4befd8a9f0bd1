#pragma once

#include "platform/report/Document.h"

#include <QString>

// Writing a filled report to files: each export carries the report's header (the page header once, at
// the top), its rows and its totals, as the lines of the document stand.
namespace report {

// A real .xlsx workbook: one sheet, a row per line, a column per distinct cell position; numbers and
// dates stay numbers and dates with the layout's format.
void ExportExcel(const Document& doc, const QString& path);
// A rich-text file: a paragraph per line, cells placed on tab stops at their positions.
void ExportRichText(const Document& doc, const QString& path);
// Plain text: fixed-width lines, a character per 120 twips (twelve to the inch).
void ExportPlainText(const Document& doc, const QString& path);

// The texts of plain-text export, line by line (also what ExportPlainText writes).
QStringList PlainTextLines(const Document& doc);

} // namespace report
