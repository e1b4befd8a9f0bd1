/*
 * Loads a folder of CSV files into the build-file tables and sets the first numbers of the
 * document counters, all or nothing. Layouts and Series describe what may be loaded, and both the
 * checks and the SQL are built from them. Import opens a transaction in which prepareMasters and
 * then prepareSeries read the files through recordsOf, check them against the database and gather
 * refusals and statements in one Work. The statements run only when nothing was refused. The
 * caller gets a Report with either the reasons or the row counts by file.
 */
#include "accounts/MastersImport.h"

#include "core/Session.h"
#include "platform/components/Connections.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/NewHospital.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <optional>

namespace mastersimport {

// Order matters here. revenuecodes.csv stands before rentalitems.csv because prepareMasters checks
// rental items against the codes gathered so far. Within a layout the key columns must lead in the
// order of the key list, because the key is cut from the front of the values. The column order is
// also the heading that the file must carry. The last list, where there is one, holds constants
// that are not in the file, such as Status A for companies.
const QList<FileLayout>& Layouts()
{
    // Widths are those of the columns in the hospital's tables; the key columns come first.
    static const QList<FileLayout> layouts{
        {"companies.csv",
         "company",
         "Build_File..tbCoCompany",
         {{"AccountNum", 20, Kind::Text, true},
          {"Company", 100, Kind::Text, true},
          {"Class", 10},
          {"Housestreet", 100},
          {"Barangay", 100},
          {"ZipCode", 10},
          {"TIN", 30},
          {"Phone", 30},
          {"ContactPerson", 60},
          {"CreditLimit", 0, Kind::Money}},
         {"AccountNum"},
         {{"Status", "A"}}},
        {"doctors.csv",
         "doctor",
         "Build_File..tbCoDoctor",
         {{"DoctorID", 10, Kind::Text, true},
          {"LastName", 50, Kind::Text, true},
          {"FirstName", 50},
          {"MiddleName", 50},
          {"Title", 40},
          {"isResident", 0, Kind::Bit},
          {"WithholdingTax", 0, Kind::Rate},
          {"TinNum", 20},
          {"BankAccount", 20}},
         {"DoctorID"}},
        {"revenuecodes.csv",
         "revenue code",
         "Build_File..tbCoRevenueCode",
         {{"RevenueID", 10, Kind::Text, true},
          {"ItemName", 100, Kind::Text, true},
          {"DrCr", 1, Kind::Text, true, {"D", "C"}},
          {"MedicareType", 10},
          {"WithItems", 1, Kind::Flag},
          {"RentalActive", 1, Kind::Flag}},
         {"RevenueID"},
         {{"RecordStatus", "A"}}},
        {"discounttypes.csv",
         "discount type",
         "Build_File..tbcoDiscountType",
         {{"DiscountCode", 10, Kind::Text, true}, {"DiscountName", 100, Kind::Text, true}},
         {"DiscountCode"},
         {{"RecordStatus", "A"}}},
        {"rentalitems.csv",
         "rental item",
         "Build_File..tbCoRentalItem",
         {{"RevenueID", 10, Kind::Text, true},
          {"ItemID", 20, Kind::Text, true},
          {"Description", 100, Kind::Text, true},
          {"Price", 0, Kind::Money, true}},
         {"RevenueID", "ItemID"}},
    };
    return layouts;
}

// Built once, on the first call. The three statement series share one table with a column each,
// which is why prepareSeries remembers the rows it has made. The number in an entry is the most
// digits a first number may have; 10 also makes prepareSeries write the counter as padded text.
const QList<NumberSeries>& Series()
{
    // The program's own counters, which the hospital's server holds too; then the series the embedded database
    // numbers in place of the hospital's admitting and billing systems, whose procedures number them on its server.
    static const QList<NumberSeries> series = [] {
        QList<NumberSeries> list{
            {"Statement", "billing statements and transmittals", "Billing..tbTolvBSNum", "BSNum", 9},
            {"InPatientStatement", "in-patients' billing statements", "Billing..tbTolvBSNum", "BSIPDNum", 9},
            {"OutPatientStatement", "out-patients' billing statements", "Billing..tbTolvBSNum", "BSOPDNum", 9},
            {"RefundVoucher", "refund vouchers", "Billing..tbBillRefundVoucherNumber", "LastRVNum", 9},
            {"ChargeSlip", "charge slips", "Billing..tbBillChargeSlip", "LastChargeSlipNumber", 9},
            {"DiscountControl", "discount control numbers", "Billing..tbTolvLastNumber", "ControlNum", 9},
            {"LedgerReference", "ledger reference numbers", "Billing..tbTOLVLastRefNum", "RefNum", 9},
            {"Endorsement", "endorsements", "Billing..tbTolvLastEndorsementNumber", "LastInvoiceNum", 9},
            {"RentalAssessment", "rental assessments", "Billing..tbAssessmentNum", "RentalNum", 9},
            {"ReferralDocument", "doctors' referral discount postings", "Billing..tbDoctorLastNum", "DocNum", 9},
            {"CommissionPaid", "commissions paid", "Billing..tbTolvCommissionNumber", "LastCommissionNum", 9},
            {"CommissionRun", "commission runs", "Billing..tbTolvLastCommissionNum", "LastCommissionNum", 10},
        };
        const std::pair<const char*, const char*> others[] = {
            {"HospitalNumber", "hospital numbers"},
            {"Admission", "admission numbers"},
            {"Visit", "visit numbers"},
            {"StatementOfAccount", "final statements of account"},
            {"TemporaryStatementOfAccount", "temporary statements of account"},
        };
        // Table, column, digits, counter name and procedure are taken from the embedded server's
        // own list, so they are not kept in two places. A name that has no counter there adds no
        // entry.
        for (const auto& [name, what] : others)
            for (const localserver::ProcedureCounter& c : localserver::ProcedureCounters())
                if (qstrcmp(c.series, name) == 0)
                    list.append({name, what, c.table, c.column, c.digits, c.counterName, c.procedure});
        return list;
    }();
    return series;
}

// Reads the text character by character, so commas, line breaks and doubled quotes inside a quoted
// field belong to the field. The line A1,"Smith, ""Jo""" gives the two fields A1 and Smith, "Jo".
// An unclosed quote returns an empty list and sets the error; success clears the error. The caller
// must therefore look at the error, since an empty text gives an empty list too.
QList<Record> ParseCsv(const QString& text, QString* error)
{
    QList<Record> records;
    Record record;
    QString field;
    bool quoted = false, inRecord = false, wasQuoted = false;
    int line = 1;
    int quoteLine = 0;
    // Blanks around a plain field are dropped, while a quoted field keeps its own. The quote mark
    // has to be forgotten here, or the next field would go untrimmed.
    const auto endField = [&] {
        record.fields << (wasQuoted ? field : field.trimmed());
        field.clear();
        wasQuoted = false;
    };
    // Closes the pending last field first, since a line's last field has no comma after it.
    const auto endRecord = [&] {
        endField();
        // A line of nothing but blanks and commas is no record.
        bool blank = true;
        for (const QString& f : record.fields)
            blank = blank && f.trimmed().isEmpty();
        if (!blank)
            records << record;
        record = Record();
        inRecord = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!inRecord) {
            inRecord = true;
            record.line = line;
        }
        if (quoted) {
            if (c == u'"') {
                // Two quotes in a row stand for one quote in the value; the second is skipped so
                // that it does not end the field.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes are counted too, or the line numbers of later records
                // would be too low.
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only when nothing but blanks came before it; those blanks
        // are thrown away. In a value such as 5" pipe the quote is an ordinary character.
        if (c == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = wasQuoted = true;
            quoteLine = line;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r') {
            // Drops the carriage return of Windows line ends, so that both kinds of line end close
            // a record in the branch below.
            continue;
        } else if (c == u'\n') {
            endRecord();
            // Raised after endRecord, so the next record takes the new line's number.
            ++line;
        } else {
            field += c;
        }
    }
    if (quoted) {
        if (error)
            *error = QStringLiteral("a quote opened on line %1 is never closed").arg(quoteLine);
        return {};
    }
    // Covers a last line without a line break. After a closing line break inRecord is false and no
    // extra record arises.
    if (inRecord)
        endRecord();
    if (error)
        error->clear();
    return records;
}

namespace {

// Text compares as the hospital's server compares it: letter case and trailing blanks aside.
QString keyText(const QStringList& values)
{
    QStringList parts;
    for (const QString& v : values) {
        QString t = v;
        while (t.endsWith(u' '))
            t.chop(1);
        parts << t.toUpper();
    }
    // The separator keeps the parts of a key apart: without it, the pairs A, BC and AB, C would
    // both become ABC.
    return parts.join(QChar(0x1F));
}

// Reads the keys of the whole table at once, so that the rows of a file are checked in memory
// without a query for each. The columns are read in the order of the key list, which must match
// the order in which prepareMasters cuts keys from a row.
QSet<QString> keysIn(db::Connection& connection, const QString& table, const QStringList& key)
{
    QSet<QString> keys;
    db::Recordset rs =
        connection.Execute(QStringLiteral("SELECT %1 FROM %2").arg(key.join(QStringLiteral(", ")), table));
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < key.size(); ++i)
            values << rs.Fields(i).Text();
        keys.insert(keyText(values));
    }
    return keys;
}

bool readFile(const QString& path, QString* text, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("the file cannot be read (%1)").arg(file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
    // A byte order mark at the start of the file is no part of the first heading name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    *text = utf8(bytes);
    // The decoder does its work when its result is assigned to the text above, so its error state
    // has a meaning only after that.
    if (utf8.hasError()) {
        *why = QStringLiteral("the file is not UTF-8 text");
        return false;
    }
    return true;
}

// The value a field stores, or a reason to refuse it.
std::optional<QString> valueOf(const Column& column, const QString& text, QString* why)
{
    const QString name = QString::fromLatin1(column.name);
    // Empty is a legal value for an optional column and comes back as an empty string, which
    // differs from the nullopt of a refusal. Flag and Bit columns have no empty state and fall
    // back to N and 0.
    if (text.isEmpty()) {
        if (column.required) {
            *why = QStringLiteral("%1 is empty").arg(name);
            return std::nullopt;
        }
        switch (column.kind) {
        case Kind::Flag:
            return QStringLiteral("N");
        case Kind::Bit:
            return QStringLiteral("0");
        default:
            return QString();
        }
    }
    switch (column.kind) {
    case Kind::Text:
        if (text.size() > column.width) {
            *why = QStringLiteral("%1 \"%2\" is longer than its %3 characters").arg(name, text).arg(column.width);
            return std::nullopt;
        }
        if (!column.allowed.isEmpty() && !column.allowed.contains(text, Qt::CaseInsensitive)) {
            *why = QStringLiteral("%1 \"%2\" is none of %3").arg(name, text, column.allowed.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        // A column with a list of allowed values accepts either letter case but stores capitals: d
        // in DrCr is stored as D.
        return column.allowed.isEmpty() ? text : text.toUpper();
    case Kind::Money: {
        const std::optional<lang::Currency> amount = lang::AmountWithoutCommas(text);
        if (!amount) {
            *why = QStringLiteral("%1 \"%2\" is no amount").arg(name, text);
            return std::nullopt;
        }
        if (*amount < lang::Currency()) {
            *why = QStringLiteral("%1 %2 is below zero").arg(name, text);
            return std::nullopt;
        }
        // Stores the amount as Currency writes it, not as the file spelled it.
        return amount->ToString();
    }
    case Kind::Rate: {
        // One to three digits, then at most two decimals: 7.5 passes, while .5 and 12.345 do not.
        // The pattern is tested first, so the conversion after it gets nothing but plain decimal
        // text.
        static const QRegularExpression rate(QStringLiteral("^\\d{1,3}(\\.\\d{1,2})?$"));
        // Read exactly, as an amount is: 100.01 is past the whole.
        if (!rate.match(text).hasMatch() || *lang::AmountWithoutCommas(text) > lang::Currency(100)) {
            *why = QStringLiteral("%1 \"%2\" is no percentage from 0 to 100 with two decimals at most").arg(name, text);
            return std::nullopt;
        }
        return text;
    }
    case Kind::Flag:
    case Kind::Bit: {
        const QString upper = text.toUpper();
        if (upper != u"Y" && upper != u"N") {
            *why = QStringLiteral("%1 \"%2\" is neither Y nor N").arg(name, text);
            return std::nullopt;
        }
        // Both kinds are written Y or N in the file; a Flag column stores the letter and a Bit
        // column stores 1 or 0.
        if (column.kind == Kind::Flag)
            return upper;
        return upper == u"Y" ? QStringLiteral("1") : QStringLiteral("0");
    }
    }
    return std::nullopt;
}

// Turns a value that valueOf accepted into SQL text. An empty amount or rate becomes NULL, whereas
// an empty text stays a quoted empty string. Flag and Bit values arrive filled, since valueOf
// gives them a default. Values from the file other than bits go through db::Quote, so a quote
// inside a name does not end the literal.
QString sqlValue(const Column& column, const QString& value)
{
    if (value.isEmpty() && column.kind != Kind::Text)
        return QStringLiteral("NULL");
    if (column.kind == Kind::Bit)
        return value;
    return db::Quote(value);
}

// What both prepare steps gather and Import then judges. One entry in refused keeps the statements
// from being run, so a step may go on after a bad row and collect further reasons. The loaded list
// pairs a file with its number of accepted rows.
struct Work {
    QStringList refused;
    QStringList statements;
    QList<std::pair<QString, int>> loaded;
    int files = 0; // the layouts' files found in the folder
    void refuse(const QString& file, int line, const QString& why)
    {
        refused << QStringLiteral("%1 line %2: %3").arg(file).arg(line).arg(why);
    }
};

// The records of a file present in the folder, its header checked; nothing when it is absent or unreadable (then
// refused).
std::optional<QList<Record>> recordsOf(Work& work, const QDir& folder, const QString& file, const QStringList& header)
{
    // An absent file is no error, because a folder may hold just some of the files. It is not
    // counted in files either, which lets Import tell a folder without files from one whose files
    // have no rows.
    if (!folder.exists(file))
        return std::nullopt;
    ++work.files;
    QString text, why;
    if (!readFile(folder.filePath(file), &text, &why)) {
        work.refuse(file, 1, why);
        return std::nullopt;
    }
    QList<Record> records = ParseCsv(text, &why);
    // ParseCsv tells a failure through this text; its empty list alone could also mean an empty
    // file.
    if (!why.isEmpty()) {
        work.refuse(file, 1, why);
        return std::nullopt;
    }
    if (records.isEmpty()) {
        work.refuse(file, 1, QStringLiteral("the file has no heading: %1").arg(header.join(u',')));
        return std::nullopt;
    }
    // The heading is taken off here, so the callers see data rows alone. A file with nothing but
    // its heading returns an empty list, not nullopt.
    const Record first = records.takeFirst();
    QStringList named;
    for (const QString& f : first.fields)
        named << f.trimmed();
    // Names must match in number and order, letter case aside. Later steps find a field by its
    // position, so columns in another order would land in the wrong places.
    if (named.join(u',').compare(header.join(u','), Qt::CaseInsensitive) != 0) {
        work.refuse(
            file, first.line,
            QStringLiteral("the heading is \"%1\", not the layout's \"%2\"").arg(named.join(u','), header.join(u',')));
        return std::nullopt;
    }
    return records;
}

// Checks the rows of the layouts' files and writes one INSERT for each accepted row into work,
// without running any. A refused row is skipped and the next one is still checked, so one run
// reports the faults of many lines. The order is field count, values, key on file, key earlier in
// the file, then the revenue code of a rental item.
void prepareMasters(Work& work, db::Connection& connection, const QDir& folder)
{
    // The revenue codes a rental item may name: those the hospital has and those this import brings.
    QSet<QString> revenues = keysIn(connection, QStringLiteral("Build_File..tbCoRevenueCode"), {"RevenueID"});
    for (const FileLayout& layout : Layouts()) {
        const QString file = QString::fromLatin1(layout.file);
        QStringList header;
        for (const Column& c : layout.columns)
            header << QString::fromLatin1(c.name);
        const std::optional<QList<Record>> records = recordsOf(work, folder, file, header);
        if (!records)
            continue;
        const QString table = QString::fromLatin1(layout.table);
        const QSet<QString> stored = keysIn(connection, table, layout.key);
        // Maps a key to the line that brought it, for the message about a repeat. It starts empty
        // for each layout, since keys of different tables may coincide.
        QHash<QString, int> earlier;
        int rows = 0;
        for (const Record& record : *records) {
            // The count must be right before the loop below, which takes fields by the index of
            // the layout's columns.
            if (record.fields.size() != layout.columns.size()) {
                work.refuse(file, record.line,
                            QStringLiteral("%1 fields where the layout has %2")
                                .arg(record.fields.size())
                                .arg(layout.columns.size()));
                continue;
            }
            QStringList values, sql, reasons;
            for (int i = 0; i < layout.columns.size(); ++i) {
                QString why;
                const std::optional<QString> value = valueOf(layout.columns[i], record.fields[i], &why);
                if (!value) {
                    // Goes on to the next column, so that one message names what is wrong with the
                    // whole line.
                    reasons << why;
                    continue;
                }
                values << *value;
                sql << sqlValue(layout.columns[i], *value);
            }
            // Past this point values holds one entry for each column. The key cut from its front
            // and values[0] below depend on that.
            if (!reasons.isEmpty()) {
                work.refuse(file, record.line, reasons.join(QStringLiteral("; ")));
                continue;
            }
            const QString key = keyText(values.mid(0, layout.key.size()));
            const QString keyShown = values.mid(0, layout.key.size()).join(u' ');
            const QString what = QString::fromLatin1(layout.what);
            if (stored.contains(key)) {
                work.refuse(file, record.line,
                            QStringLiteral("the %1 %2 is in the hospital's file already").arg(what, keyShown));
                continue;
            }
            if (earlier.contains(key)) {
                work.refuse(file, record.line,
                            QStringLiteral("the %1 %2 is on line %3 already").arg(what, keyShown).arg(earlier[key]));
                continue;
            }
            // The table is recognised by its spelling in Layouts, letter case included. Renaming
            // it there without changing this line would switch the check off.
            if (table.endsWith(u"tbCoRentalItem") && !revenues.contains(keyText({values[0]}))) {
                work.refuse(file, record.line,
                            QStringLiteral("the revenue code %1 is neither in the hospital's file nor in "
                                           "revenuecodes.csv")
                                .arg(values[0]));
                continue;
            }
            // Recorded after the checks, so a refused line does not make a later one a repeat. For
            // the same reason a refused revenue code does not become available to rental items.
            earlier.insert(key, record.line);
            if (table.endsWith(u"tbCoRevenueCode"))
                revenues.insert(key);
            QStringList names;
            for (const Column& c : layout.columns)
                names << QString::fromLatin1(c.name);
            // The constants are added to names and sql together, because the two lists must stay
            // in step. A discount type with code SC and name Senior ends as (DiscountCode,
            // DiscountName, RecordStatus) VALUES ('SC', 'Senior', 'A').
            for (const auto& [column, value] : layout.fixed) {
                names << QString::fromLatin1(column);
                sql << db::Quote(QString::fromLatin1(value));
            }
            work.statements << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, names.join(QStringLiteral(", ")), sql.join(QStringLiteral(", ")));
            ++rows;
        }
        if (rows > 0)
            work.loaded.append({file, rows});
    }
}

// Which rows of the counter's table are the series' counter: its named row, or the table's one row.
QString counterRow(const NumberSeries& series)
{
    return series.counterName
               ? QStringLiteral(" WHERE CounterName = %1").arg(db::Quote(QString::fromLatin1(series.counterName)))
               : QString();
}

// The number a counter stands at: the last one issued, 0 for none.
qlonglong counterValue(db::Connection& connection, const NumberSeries& series, bool* hasRow)
{
    const QString table = QString::fromLatin1(series.table);
    // Held against every other workstation to the end of the import: a number drawn meanwhile would be issued again.
    connection.LockForUpdate(table);
    db::Recordset rs = connection.Execute(
        QStringLiteral("SELECT TOP 1 %1 FROM %2%3").arg(QString::fromLatin1(series.column), table, counterRow(series)));
    *hasRow = rs.IsOpen() && !rs.Eof();
    // A table without the row gives 0, so that any first number from 1 up is accepted for it.
    // Counters kept as padded text convert as well: 0000001000 reads as 1000.
    return *hasRow ? rs.Fields(0).Text().trimmed().toLongLong() : 0;
}

// Turns the lines of the series file into statements that set counters. A counter holds the last
// number issued, so a first number of 1001 is stored as 1000, and for the commission runs as the
// text 0000001000. The current values are read here and the statements run later in Import, so
// this must be called inside its transaction.
void prepareSeries(Work& work, db::Connection& connection, const QDir& folder)
{
    const QString file = QString::fromLatin1(kSeriesFile);
    const std::optional<QList<Record>> records =
        recordsOf(work, folder, file, {QStringLiteral("Series"), QStringLiteral("FirstNumber")});
    if (!records)
        return;
    // Decides whether series that have a procedure of their own on the hospital's server may be
    // set: in the embedded database they may, elsewhere they are refused.
    const bool embedded = components::IsEmbedded(connection);
    QHash<QString, int> earlier;
    // A one-row counter table gets its row once, with the first of its columns the file names; the others follow
    // as updates of that row.
    QSet<QString> rowMade;
    int rows = 0;
    for (const Record& record : *records) {
        if (record.fields.size() != 2) {
            work.refuse(file, record.line,
                        QStringLiteral("%1 fields where the layout has 2").arg(record.fields.size()));
            continue;
        }
        const QString name = record.fields[0];
        const NumberSeries* series = nullptr;
        for (const NumberSeries& s : Series())
            if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
                series = &s;
        if (!series) {
            QStringList names;
            for (const NumberSeries& s : Series())
                names << QString::fromLatin1(s.name);
            work.refuse(file, record.line,
                        QStringLiteral("the series \"%1\" is none of %2").arg(name, names.join(QStringLiteral(", "))));
            continue;
        }
        if (series->serverIssuer && !embedded) {
            work.refuse(file, record.line,
                        QStringLiteral("the series %1 is numbered on the hospital's server by its own procedure %2, "
                                       "not by this program: set its first number there")
                            .arg(QString::fromLatin1(series->name), QString::fromLatin1(series->serverIssuer)));
            continue;
        }
        const QString text = record.fields[1];
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
        // Text that is no number converts to 0. The pattern is still needed, because the
        // conversion would accept a sign, as in +5. Ten digits at most fit a qlonglong. Leading
        // zeros count towards the length allowed for the series.
        const qlonglong first = text.toLongLong();
        if (!digits.match(text).hasMatch() || first < 1 || text.size() > series->digits) {
            work.refuse(file, record.line,
                        QStringLiteral("the first number \"%1\" of %2 is no number from 1 to %3 digits")
                            .arg(text, QString::fromLatin1(series->what))
                            .arg(series->digits));
            continue;
        }
        // Names match without regard to letter case, so the line map is kept in capitals;
        // otherwise a series spelled in two ways could be set twice.
        if (earlier.contains(name.toUpper())) {
            work.refuse(file, record.line,
                        QStringLiteral("the series %1 is on line %2 already").arg(name).arg(earlier[name.toUpper()]));
            continue;
        }
        bool hasRow = false;
        // Also locks the counter's table, through counterValue, until the import ends.
        const qlonglong issued = counterValue(connection, *series, &hasRow);
        // A series never goes back: a number issued already would be issued twice.
        if (issued >= first) {
            work.refuse(file, record.line,
                        QStringLiteral("%1 are issued up to %2 already: the first number must be above it")
                            .arg(QString::fromLatin1(series->what))
                            .arg(issued));
            continue;
        }
        // Recorded once the line has passed, so a refused line does not block a later one for the
        // same series.
        earlier.insert(name.toUpper(), record.line);
        const QString table = QString::fromLatin1(series->table);
        const QString column = QString::fromLatin1(series->column);
        // The counter holds the last number issued: the one before the first (the commission runs' as ten digits of
        // text).
        const QString last = series->digits < 10
                                 ? QString::number(first - 1)
                                 : db::Quote(QStringLiteral("%1").arg(first - 1, series->digits, 10, QLatin1Char('0')));
        // Serves as the WHERE part of the update and, joined to the table name, as the identity of
        // the row in rowMade.
        const QString row = counterRow(*series);
        // hasRow tells what the database held before the import, as no statement has run yet. When
        // Statement and InPatientStatement are both named and their table is empty, the first
        // makes the row and the second must update it; a second INSERT would leave two rows.
        if (!hasRow && !rowMade.contains(table + row)) {
            rowMade.insert(table + row);
            work.statements << (series->counterName
                                    ? QStringLiteral("INSERT INTO %1 (CounterName, %2) VALUES (%3, %4)")
                                          .arg(table, column, db::Quote(QString::fromLatin1(series->counterName)), last)
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, column, last));
        } else {
            work.statements << QStringLiteral("UPDATE %1 SET %2 = %3%4").arg(table, column, last, row);
        }
        ++rows;
    }
    if (rows > 0)
        work.loaded.append({file, rows});
}

} // namespace

// Returns either reasons in refused or row counts in loaded, not both. The early returns cover a
// missing folder, a database error, refused rows, files without rows and a folder with none of the
// files, in that order.
Report Import(db::Connection& connection, const QString& folder)
{
    Report report;
    const QDir dir(folder);
    // An empty path must be caught separately: QDir takes it as the current directory, which would
    // pass the test for existence.
    if (folder.trimmed().isEmpty() || !dir.exists()) {
        report.refused << QStringLiteral("The folder \"%1\" does not exist.").arg(folder);
        return report;
    }
    // What the checks read (the codes on file, the counters' last numbers) is read inside the transaction that
    // writes, so that no other workstation changes it in between.
    Work work;
    try {
        session::InTransaction(connection, [&] {
            // Masters come before the series, and the statements run later in the order in which
            // they were gathered.
            prepareMasters(work, connection, dir);
            prepareSeries(work, connection, dir);
            // Leaves the lambda and not Import, so the reasons are still reported below. One
            // refused line holds back the rows of every file.
            if (!work.refused.isEmpty() || work.statements.isEmpty())
                return;
            for (const QString& statement : work.statements)
                connection.Execute(statement);
        });
    } catch (const db::Error& error) {
        report.refused
            << QStringLiteral("Nothing was imported: the server refused a row (%1).").arg(error.Description());
        return report;
    }
    // Tested before the empty cases: when each row was refused there are no statements either, and
    // the reasons say more than a message about missing rows.
    if (!work.refused.isEmpty()) {
        report.refused = work.refused;
        return report;
    }
    if (work.statements.isEmpty() && work.files > 0) {
        report.refused << QStringLiteral("The files of the folder \"%1\" hold no rows.").arg(folder);
        return report;
    }
    // No layout file and no series file was found. The message takes the names from Layouts and
    // kSeriesFile, so it follows a change there.
    if (work.statements.isEmpty()) {
        report.refused << QStringLiteral("The folder \"%1\" holds none of the files: %2.").arg(folder, [] {
            QStringList files;
            for (const FileLayout& layout : Layouts())
                files << QString::fromLatin1(layout.file);
            files << QString::fromLatin1(kSeriesFile);
            return files.join(QStringLiteral(", "));
        }());
        return report;
    }
    report.loaded = work.loaded;
    return report;
}

} // namespace mastersimport
