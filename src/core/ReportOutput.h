#pragma once

#include <QString>

#include <functional>

namespace report {
class Report;
}

// What becomes of a prepared report besides being shown: the offer to export it to a file.
namespace reportoutput {

// The report the last preparation gave (ModTOLV::PrepareReport); none when it failed, so that nothing is
// offered after a report that was not prepared.
report::Report* Prepared();

// How a window offers to export its report.
struct ExportOffer {
    QString prompt = QStringLiteral("Do you wish to export the report?");
    int style = 4; // Yes and No, no icon
    QString title = QStringLiteral("Export Report to Disk");
    bool everyClient = false; // otherwise client KRV only
    int format = 29;          // report::FormatExcel
    // Where the file goes; none: the documents folder, named after the report and the moment (ReportExportPath).
    QString file = {};
    // The bank's diskette: without drive A the clerk is asked to insert one and nothing is written; a file
    // there is replaced.
    bool diskette = false;
    // A step on the written file (the bank's cleaning); false, having told why, and the export is not told done.
    std::function<bool(const QString& path)> afterWrite = {};
};

// "Do you want to export the file?" with the information icon: the offer of the windows that write a file in a
// format of their own (every client, or KRV only), to the file given or the documents folder.
ExportOffer FileOffer(int format, bool everyClient = true, const QString& file = {});

// What came of an offer.
enum class Exported {
    NotOffered, // a report that was not prepared, or a client the offer is not for
    Declined,
    Written,
    Failed,     // told why
    NoDiskette, // the clerk was asked to insert one
};

// Offers to export the prepared report as the offer says: nothing for a report that was not prepared or a
// client the offer is not for; on Yes writes it and tells where it went. A folder that cannot be made, a
// diskette drive that is not there, an export that fails or leaves no file is told and never reported as
// done.
Exported OfferExport(report::Report* prepared, const QString& reportPath, const ExportOffer& offer = {});

} // namespace reportoutput
