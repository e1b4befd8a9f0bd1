#pragma once

#include <QString>

// Writing the prepared report (ModTOLV::CurrentReport) to a file: the offers every client gets, the plain
// text copies and the bank's diskette. The KRV spreadsheet offer is frmMain::OfferReportExport.
namespace diskexports {

// Writes the prepared report to path in the format (report::FormatPlainText, report::FormatExcel). False,
// with the failure told, when the report was not prepared or the file is not there afterwards.
bool WriteReport(const QString& path, int format);

// Asks "Do you want to export the file?" (every client); on Yes writes the file and tells where it went.
// Nothing is asked after a report that was not prepared.
void OfferExport(const QString& path, int format);

// Rewrites the diskette file for the bank (disbursement::CleanExportText); false, told, when it cannot.
bool CleanExportFile(const QString& path);

// Tells where an export went, as every export of the program does.
void TellExported(const QString& path);

} // namespace diskexports
