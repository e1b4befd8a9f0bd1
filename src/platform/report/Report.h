#pragma once

#include "platform/report/Document.h"
#include "platform/report/Layout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

// The report run time: a layout file opened into a report object whose tables are pointed at a
// database, whose parameters take values, and which prints, exports and feeds the viewer.
namespace report {

// One data source of a report.
class DatabaseTable {
public:
    explicit DatabaseTable(TableDef def) : def_(std::move(def)), location_(def_.location) {}

    const QString& Name() const { return def_.name; }
    // The qualified name of the source, e.g. Billing.dbo.tbMaster.
    const QString& Location() const { return location_; }
    void SetLocation(const QString& location) { location_ = location; }

    // Logs the table on: the server, database and user it reads as, and the open connection it reads
    // through. No password is taken or kept: the connection is already logged in.
    void LogOnServer(const QString& server, const QString& database, const QString& user,
                     std::shared_ptr<db::Connection> connection);
    const QString& Server() const { return server_; }
    const QString& DatabaseName() const { return database_; }
    const QString& User() const { return user_; }
    const std::shared_ptr<db::Connection>& Connection() const { return connection_; }

    const TableDef& Definition() const { return def_; }

private:
    TableDef def_;
    QString location_;
    QString server_, database_, user_;
    std::shared_ptr<db::Connection> connection_;
};

// One parameter of a report, in the order the layout declares them.
class ParameterField {
public:
    explicit ParameterField(ParameterDef def) : def_(std::move(def)) {}

    const QString& Name() const { return def_.name; }
    ParameterType Type() const { return def_.type; }
    // Sets the value, converted to the declared type. A value that does not fit the type (text that is
    // not a number for a number, not a date for a date) raises report::Error and changes nothing.
    void SetCurrentValue(const QVariant& value);
    bool HasCurrentValue() const { return has_; }
    const QVariant& CurrentValue() const { return value_; }
    void ClearCurrentValue();

    const ParameterDef& Definition() const { return def_; }

private:
    ParameterDef def_;
    QVariant value_;
    bool has_ = false;
};

enum ExportDestination {
    DestinationDiskFile = 1
};
enum ExportFormat {
    FormatRichText = 4,
    FormatPlainText = 8,
    FormatExcel5 = 21, // the older workbook format some offers name; written as the same workbook
    FormatExcel = 29
};

struct ExportOptions {
    int DestinationType = 0;
    int FormatType = 0;
    QString DiskFileName;
};

class Report {
public:
    // Opens a layout file (open method 1: a fresh copy of the file, nothing kept from an earlier run).
    // Backslashes in the path separate folders. Throws report::Error "File not found." when there is no
    // such file, or the fault in the file. FilePath() keeps the path as given.
    static std::shared_ptr<Report> Open(const QString& path, int openMethod = 1);

    const QString& FilePath() const { return path_; }
    const LayoutDef& Layout() const { return *def_; }

    // The tables of the report's database, in the layout's order.
    QList<DatabaseTable>& Tables() { return tables_; }
    // The parameter fields, in declaration order.
    QList<ParameterField>& ParameterFields() { return parameters_; }

    // The embedded sub-report of that name (the same object on every call). Unknown names raise
    // report::Error.
    std::shared_ptr<Report> OpenSubreport(const QString& name);
    // The sub-reports opened so far, by their names as the layout spells them.
    QStringList OpenedSubreports() const;

    // The two report-level texts the layouts print in their headers ({#HeaderText1}, {#HeaderText2}).
    QString HeaderText1, HeaderText2;

    // While true, the data read for the first display is reused by printing and exporting, so the
    // paper matches the screen. While false, every display, print and export reads the data again.
    bool UseSavedData = true;

    // Told, while Fill fills the detail rows, how many are filled of how many (a window's progress bar).
    std::function<void(qint64 done, qint64 total)> FillProgress;

    // Reads the data and fills the layout; kept until a parameter, header text or table changes.
    // Throws db::Error from the database and report::Error for faults of the layout.
    const Document& Fill();
    // Fill for a display, print or export: reads again first when UseSavedData is false.
    const Document& FillForOutput();
    // The pages of the filled report.
    const QList<PageRange>& Pages();
    // Resets the filled data, so the next Fill reads again.
    void Refresh();

    // Prints on the default printer, or with a printer dialog when promptUser is true. Where no printer
    // is set up the pages go to a PDF file and a message says where (see Printing.h).
    void PrintOut(bool promptUser = false);

    report::ExportOptions& ExportOptions() { return exportOptions_; }
    // Writes the report to the disk file of the export options, in their format; never prompts.
    // Throws report::Error for an unknown destination or format, and when the file cannot be written.
    void Export();

    // The values the program handed over when preparing (by position, extras included), kept so that
    // tests can see what was asked for.
    QVariantList SuppliedParameters;

private:
    Report() = default;
    QHash<QString, QVariant> parameterValues() const;
    QList<Line> subreportLines(const QString& name);
    QString signature() const;

    QString path_;
    std::shared_ptr<const LayoutDef> layout_;
    const LayoutDef* def_ = nullptr; // this report's layout (a sub-report points into its parent's)
    QList<DatabaseTable> tables_;
    QList<ParameterField> parameters_;
    QList<std::pair<QString, std::shared_ptr<Report>>> subreports_;
    report::ExportOptions exportOptions_;
    std::unique_ptr<Document> filled_;
    QList<PageRange> pages_;
    bool paginated_ = false;
    QString filledSignature_;
};

} // namespace report
