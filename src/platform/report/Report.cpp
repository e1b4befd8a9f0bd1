/*
 * Carries a report from its layout file to paginated, printed or exported output. Opening turns
 * the parsed layout into tables and parameters; the caller then logs each table on to an open
 * connection and sets parameter values. Filling builds each table's SQL, reads the rows and lays
 * them out into one cached document, reused while the signature of its inputs stays the same.
 * Paging, printing and export all work from that document. Sub-reports are reports of their own,
 * sharing the parent's parsed layout and filled when the parent's fill reaches them.
 */
#include "platform/report/Report.h"

#include "platform/db/Connection.h"
#include "platform/lang/Clock.h"
#include "platform/report/Error.h"
#include "platform/report/Exports.h"
#include "platform/report/Fill.h"
#include "platform/report/Format.h"
#include "platform/report/Printing.h"

#include <cmath>

namespace report {

// Opens nothing itself: it keeps the connection it is given, over which Fill later runs the
// table's SQL. The check precedes the assignments, so a failed call leaves an earlier logon in
// place.
void DatabaseTable::LogOnServer(const QString& server, const QString& database, const QString& user,
                                std::shared_ptr<db::Connection> connection)
{
    if (!connection || !connection->IsOpen())
        throw Error(QStringLiteral("Logon failed: the table %1 was given no open connection.").arg(def_.name));
    server_ = server;
    database_ = database;
    user_ = user;
    connection_ = std::move(connection);
}

namespace {

QString typeName(ParameterType type)
{
    switch (type) {
    case ParameterType::String:
        return QStringLiteral("text");
    case ParameterType::Number:
        return QStringLiteral("number");
    case ParameterType::Currency:
        return QStringLiteral("currency");
    case ParameterType::Boolean:
        return QStringLiteral("true/false");
    case ParameterType::Date:
        return QStringLiteral("date");
    case ParameterType::DateTime:
        return QStringLiteral("date-time");
    }
    return {};
}

// Fits a value to a parameter's type, or returns nothing when it cannot, which SetCurrentValue
// turns into an error. A null given to a text parameter becomes empty text, not a failure.
std::optional<QVariant> convert(const QVariant& value, ParameterType type)
{
    const bool isText = value.metaType().id() == QMetaType::QString;
    switch (type) {
    case ParameterType::String:
        if (value.isNull())
            return QVariant(QString());
        if (const int t = value.metaType().id(); t == QMetaType::QDate || t == QMetaType::QDateTime)
            return QVariant(FormatValue(value, QString()));
        return QVariant(value.toString());
    case ParameterType::Number:
    case ParameterType::Currency: {
        // True becomes -1, not 1; the Boolean case takes non-zero numbers as true, so -1 converts
        // back.
        if (value.metaType().id() == QMetaType::Bool)
            return QVariant(value.toBool() ? -1.0 : 0.0);
        if (isText && value.toString().trimmed().isEmpty())
            return std::nullopt;
        const auto n = AsNumber(value);
        if (!n)
            return std::nullopt;
        // Currency keeps four decimals: 12.34567 is scaled to 123456.7, rounded to 123457 and
        // stored as 12.3457.
        return QVariant(type == ParameterType::Currency ? std::round(*n * 10000) / 10000 : *n);
    }
    case ParameterType::Boolean: {
        if (value.metaType().id() == QMetaType::Bool)
            return value;
        if (isText) {
            const QString t = value.toString().trimmed();
            if (t.compare(u"true", Qt::CaseInsensitive) == 0)
                return QVariant(true);
            if (t.compare(u"false", Qt::CaseInsensitive) == 0)
                return QVariant(false);
        }
        // Other text still passes if it reads as a number: 0 is false, the rest true.
        const auto n = AsNumber(value);
        if (!n)
            return std::nullopt;
        return QVariant(*n != 0);
    }
    case ParameterType::Date:
    case ParameterType::DateTime: {
        const auto d = AsDateTime(value);
        if (!d)
            return std::nullopt;
        return type == ParameterType::Date ? QVariant(d->date()) : QVariant(*d);
    }
    }
    return std::nullopt;
}

} // namespace

// Converts before storing, so a rejected value leaves the parameter's previous value and flag
// untouched.
void ParameterField::SetCurrentValue(const QVariant& value)
{
    const auto converted = convert(value, def_.type);
    if (!converted)
        throw Error(QStringLiteral("The value '%1' does not fit the %2 parameter %3.")
                        .arg(value.toString(), typeName(def_.type), def_.name));
    value_ = *converted;
    has_ = true;
}

// The flag is what marks a parameter as unset; a stored empty text still counts as a value.
void ParameterField::ClearCurrentValue()
{
    value_ = QVariant();
    has_ = false;
}

std::shared_ptr<Report> Report::Open(const QString& path, int openMethod)
{
    (void)openMethod; // every open reads the file afresh
    // The program writes its layout paths with backslashes ("<reports folder>\\listuserlogs.rpt").
    QString local = path;
#ifndef Q_OS_WIN
    // Only the copy used for loading changes; path_ keeps the caller's spelling, from which the
    // printing code takes the document's name.
    local.replace(u'\\', u'/');
#endif
    // layout_ keeps the parsed tree alive, while def_ is a plain pointer into it; the two must be
    // set together.
    auto layout = std::make_shared<const LayoutDef>(LoadLayout(local));
    std::shared_ptr<Report> report(new Report);
    report->path_ = path;
    report->layout_ = layout;
    report->def_ = layout.get();
    for (const TableDef& t : layout->tables)
        report->tables_.append(DatabaseTable(t));
    for (const ParameterDef& p : layout->parameters)
        report->parameters_.append(ParameterField(p));
    return report;
}

std::shared_ptr<Report> Report::OpenSubreport(const QString& name)
{
    // One name, in whatever case, gives the same object back, so the logons and parameters the
    // program sets on it are the ones used when the parent is filled.
    for (const auto& [subName, sub] : subreports_)
        if (subName.compare(name, Qt::CaseInsensitive) == 0)
            return sub;
    const LayoutDef* def = def_->Subreport(name);
    if (!def)
        throw Error(QStringLiteral("The report has no sub-report named %1.").arg(name));
    std::shared_ptr<Report> sub(new Report);
    sub->path_ = path_;
    // Sharing the parent's layout keeps def, which points inside it, valid even if the sub-report
    // outlives the parent.
    sub->layout_ = layout_;
    sub->def_ = def;
    for (const TableDef& t : def->tables)
        sub->tables_.append(DatabaseTable(t));
    for (const ParameterDef& p : def->parameters)
        sub->parameters_.append(ParameterField(p));
    subreports_.append({def->name, sub});
    return sub;
}

QStringList Report::OpenedSubreports() const
{
    QStringList names;
    for (const auto& entry : subreports_)
        names.append(entry.first);
    return names;
}

// Unset parameters are left out, not entered as null; keys are lower case.
QHash<QString, QVariant> Report::parameterValues() const
{
    QHash<QString, QVariant> values;
    for (const ParameterField& p : parameters_)
        if (p.HasCurrentValue())
            values.insert(p.Name().toLower(), p.CurrentValue());
    return values;
}

// Sums up what a fill depends on, so that Fill can tell whether its document still holds. Opened
// sub-reports add their own signatures, so changing a parameter on one also refills the parent.
QString Report::signature() const
{
    QStringList parts{HeaderText1, HeaderText2};
    // The control character tells an unset parameter from one set to empty text.
    for (const ParameterField& p : parameters_)
        parts << (p.HasCurrentValue() ? p.CurrentValue().toString() : QStringLiteral("\x01"));
    // The connection counts by its address: another connection object forces a new fill, but rows
    // changed in the database do not.
    for (const DatabaseTable& t : tables_)
        parts << t.Location() << QString::number(quintptr(t.Connection().get()));
    for (const auto& entry : subreports_)
        parts << entry.second->signature();
    return parts.join(QChar(0x1f));
}

QList<Line> Report::subreportLines(const QString& name)
{
    const LayoutDef* def = def_->Subreport(name);
    if (!def)
        throw Error(QStringLiteral("The report has no sub-report named %1.").arg(name));
    // A sub-report that reads the database and that the program did not prepare (one that only some
    // clients print) prints nothing.
    bool opened = false;
    for (const auto& entry : subreports_)
        opened = opened || entry.first.compare(name, Qt::CaseInsensitive) == 0;
    if (!opened && !def->tables.isEmpty())
        return {};
    // Must follow the check above: opening adds the sub-report to the list, and filling one whose
    // tables have no connection throws.
    std::shared_ptr<Report> sub = OpenSubreport(name);
    const Document& doc = sub->Fill();
    // The page header goes in once, ahead of the body; the sub-report's page footer is not carried
    // over.
    QList<Line> lines = doc.pageHeader;
    lines.append(doc.body);
    return lines;
}

// The reference returned belongs to this report and dies at the next refill or Refresh, so callers
// must not keep it across either.
const Document& Report::Fill()
{
    const QString now = signature();
    if (filled_ && now == filledSignature_)
        return *filled_;
    FillInput input;
    input.layout = def_;
    const QHash<QString, QVariant> values = parameterValues();
    input.parameters = values;
    input.headerText1 = HeaderText1;
    input.headerText2 = HeaderText2;
    input.printTime = lang::Now();
    for (const DatabaseTable& table : tables_) {
        if (!table.Connection())
            throw Error(QStringLiteral("The table %1 is not logged on to a database.").arg(table.Name()));
        const QString sql = CommandText(table.Definition(), table.Location(), def_->parameters, values);
        // A layout is a file anyone may edit: its command reads, and never changes, the hospital's data. Its
        // rows stay packed where the backend packs them: a year's aging is read in place, not as a value object
        // for every cell.
        db::Recordset rs = table.Connection()->ExecuteReadOnly(sql);
        FillTable data;
        if (rs.IsOpen()) {
            data.columns = rs.FieldNames();
            data.packed = rs.PackedData();
            if (!data.packed)
                data.rows = rs.Data().rows;
        }
        input.tables.insert(table.Name().toLower(), std::move(data));
    }
    input.subreport = [this](const QString& name) { return subreportLines(name); };
    input.progress = FillProgress;
    // Qualified because plain Fill would name this method. The cache is replaced only here, so an
    // error while reading a table leaves the old document and signature paired.
    filled_ = std::make_unique<Document>(report::Fill(input));
    filledSignature_ = now;
    paginated_ = false;
    return *filled_;
}

const Document& Report::FillForOutput()
{
    if (!UseSavedData)
        Refresh();
    return Fill();
}

const QList<PageRange>& Report::Pages()
{
    // Fill comes first because a refill clears paginated_, and page ranges index the lines of one
    // particular document.
    const Document& doc = Fill();
    if (!paginated_) {
        pages_ = Paginate(doc);
        paginated_ = true;
    }
    return pages_;
}

void Report::Refresh()
{
    // Fill tests the document before the signature, so the old signature can stay.
    filled_.reset();
    paginated_ = false;
}

void Report::PrintOut(bool promptUser)
{
    PrintReport(*this, promptUser);
}

void Report::Export()
{
    if (exportOptions_.DestinationType != DestinationDiskFile)
        throw Error(QStringLiteral("The export destination %1 is not supported.").arg(exportOptions_.DestinationType));
    if (exportOptions_.DiskFileName.trimmed().isEmpty())
        throw Error(QStringLiteral("No file name was given for the export."));
    // Each case fills for itself, so an unsupported format, like the checks above, fails before
    // the database is read.
    switch (exportOptions_.FormatType) {
    case FormatExcel5:
    case FormatExcel:
        ExportExcel(FillForOutput(), exportOptions_.DiskFileName);
        return;
    case FormatRichText:
        ExportRichText(FillForOutput(), exportOptions_.DiskFileName);
        return;
    case FormatPlainText:
        ExportPlainText(FillForOutput(), exportOptions_.DiskFileName);
        return;
    default:
        throw Error(QStringLiteral("The export format %1 is not supported.").arg(exportOptions_.FormatType));
    }
}

} // namespace report
