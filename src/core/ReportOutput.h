#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace report {
class Report;
}

// A report's way out: prepared from its layout, offered for export, then shown or printed. The prepared
// report is a value that the window hands from one step to the next; nothing is kept between reports.
namespace reportoutput {

// A layout opened with its values in place. Empty when it could not be prepared (the user has been told):
// its sub-reports, its export offer and its showing then do nothing.
using PreparedReport = std::shared_ptr<report::Report>;

// A report a window prints, as its choices give it: the layout's file in the reports folder ("Name.rpt") and its
// values by position. A window hands it to Prepare with the folder; a test walks the reports of a period through it.
struct LayoutRun {
    QString file;
    QVariantList values;
};

// Opens the layout file (the full path the caller built), points every table at the billing database
// through the logged-in user's connection, puts the hospital's name (upper case) and address (proper case)
// into the report's two header texts and gives the parameters their values by position (extra values are
// ignored, parameters beyond the list keep none). A failure shows "Please contact IT Department for
// update. Reference (...)" and gives an empty report.
PreparedReport Prepare(const QString& fileName, const QVariantList& parameters);
// As Prepare, for a reprint: the hospital's name as it stands, no address, and the tables on the database
// named.
PreparedReport PrepareOn(const QString& fileName, const QString& database, const QVariantList& parameters);
// Points the named sub-report at the billing database and sets its parameters, as Prepare does; nothing
// for an empty report. Errors (a sub-report the layout lacks) pass to the caller.
void PrepareSubreport(const PreparedReport& prepared, const QString& subreportName, const QVariantList& parameters);

// How a prepared report is shown.
struct Showing {
    QString caption = {};
    bool groupTree = false;
    // Printed on the default printer without a dialog, the data read afresh; no viewer.
    bool directPrint = false;
    // frmReportViewervbModal, the viewer of nearly every report; otherwise the plain frmReportViewer.
    bool modalViewer = true;
};

// Prints the report or shows it in a new modal viewer, which keeps it until it closes; nothing for an
// empty report.
void Show(const PreparedReport& prepared, const Showing& how);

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
Exported OfferExport(const PreparedReport& prepared, const QString& reportPath, const ExportOffer& offer = {});

} // namespace reportoutput
