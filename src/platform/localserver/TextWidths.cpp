#include "platform/localserver/TextWidths.h"

#include "platform/db/Error.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <memory>
#include <mutex>

#include <sqlite3.h>

namespace localserver {

namespace {

struct Width {
    QString column;
    int width = 0;
};
// The declared widths of a handle's tables, by "database.table".
using Widths = QHash<QString, QList<Width>>;

// A schema's widths and the triggers that check them.
struct Checks {
    Widths widths;
    QStringList triggers;
};

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString textOf(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

// tsql_text_fits(database, table, column, text, width): NULL when the text written into the column fits its width
// (blanks at its end aside, characters counted as the server counts them), the server's refusal otherwise. The trigger
// that checks a table calls it for each of the table's texts in their order, the first too long refused; the width
// comes with the call, so that a transaction rolled back takes back its triggers with the schema they were made for,
// and nothing the function kept could be left measuring a table that is no longer there. The text is the one written,
// as the trigger has it, so a table's own column named RowID, or a table without row ids, is measured as any other.
void textFits(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_result_null(context);
    const int type = sqlite3_value_type(argv[3]);
    if (type == SQLITE_NULL || type == SQLITE_BLOB)
        return;
    const QString value = textOf(argv[3]);
    const int width = sqlite3_value_int(argv[4]);
    qsizetype length = value.size();
    while (length > 0 && value[length - 1] == u' ')
        --length;
    if (length <= width)
        return;
    const QByteArray refusal = QStringLiteral("String or binary data would be truncated in table '%1.dbo.%2', column "
                                              "'%3'. Truncated value: '%4'.")
                                   .arg(textOf(argv[0]), textOf(argv[1]), textOf(argv[2]), value.left(width))
                                   .toUtf8();
    sqlite3_result_error(context, refusal.constData(), int(refusal.size()));
}

// tsql_texts_longer(text1, width1, text2, width2, ...): 1 when a text may not fit its width, 0 otherwise. Its UTF-8
// bytes, blanks at the end aside, are never fewer than the characters the server counts, so a text of no more
// bytes than its width fits, and one of more is measured by tsql_text_fits. A text's bytes are read where they stand:
// a row checked by expressions of SQL copied each text to trim and measure it.
void textsLonger(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i + 1 < argc; i += 2) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        const auto* text = sqlite3_value_text(argv[i]);
        int bytes = sqlite3_value_bytes(argv[i]);
        const int width = sqlite3_value_int(argv[i + 1]);
        if (bytes <= width)
            continue;
        while (bytes > 0 && text[bytes - 1] == ' ')
            --bytes;
        if (bytes > width) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

Widths widthsOf(sqlite3* handle, const QStringList& databases)
{
    // "varchar(20)", "varchar (20)", and "char" or "varchar" with no width, which the server holds to one character;
    // "varchar(max)" has no width to hold to.
    static const QRegularExpression widthOf(QStringLiteral("^n?(?:var)?char\\s*(?:\\(\\s*(\\d+)\\s*\\))?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    Widths widths;
    for (const QString& database : databases) {
        const QByteArray sql =
            QStringLiteral("SELECT m.name, p.name, p.type FROM %1.sqlite_master m, pragma_table_info(m.name, %2) p "
                           "WHERE m.type = 'table' AND instr(lower(p.type), 'char') > 0 ORDER BY m.name, p.cid")
                .arg(quoted(database), literal(database))
                .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto column = [stmt](int i) {
                    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                };
                const QRegularExpressionMatch width = widthOf.match(column(2).trimmed());
                if (width.hasMatch())
                    widths[database + QLatin1Char('.') + column(0)].append(
                        {column(1), width.captured(1).isEmpty() ? 1 : width.captured(1).toInt()});
            }
        }
        sqlite3_finalize(stmt);
    }
    return widths;
}

// The checks on a handle as TextWidthChecksMade reads them: how many, and the length of their text. The server's own
// readings of names match them without LIKE, which on a handle is the hospital's (folding case and accents, for the
// program's statements) and cost a log-in milliseconds over the hundreds of checks' names.
const char* const ChecksMade = "SELECT count(*) || ' ' || total(length(sql)) FROM sqlite_temp_master "
                               "WHERE type = 'trigger' AND substr(name, 1, 10) = 'TextWidth_'";

// The first column of the first row a statement of the handle reads; a null array when it reads none or fails.
QByteArray firstValue(sqlite3* handle, const char* sql)
{
    QByteArray value;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    sqlite3_finalize(stmt);
    return value;
}

// The statements in one transaction: each statement of its own committed the temporary database, and those
// hundreds of commits were most of what opening a handle cost.
void runTogether(sqlite3* handle, const QStringList& statements)
{
    if (statements.isEmpty())
        return;
    const QByteArray sql =
        "SAVEPOINT TextWidths;\n" + statements.join(QStringLiteral(";\n")).toUtf8() + ";\nRELEASE TextWidths";
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        sqlite3_exec(handle, "ROLLBACK TO TextWidths; RELEASE TextWidths", nullptr, nullptr, nullptr);
        throw db::Error(message);
    }
}

Checks checksOf(sqlite3* handle, const QStringList& databases)
{
    Checks checks{widthsOf(handle, databases), {}};
    for (auto table = checks.widths.cbegin(); table != checks.widths.cend(); ++table) {
        const qsizetype dot = table.key().indexOf(QLatin1Char('.'));
        const QString database = table.key().left(dot), name = table.key().mid(dot + 1);
        const QString on = quoted(database) + QLatin1Char('.') + quoted(name);
        // The texts are measured one by one only when one of them may be too long (tsql_texts_longer): a row of
        // texts within their widths in bytes (nearly every row written) fits without the measuring. The pairs go in
        // calls of at most fifty, within what a call of the library takes.
        QStringList firstLook, measures, pairs;
        for (const Width& w : table.value()) {
            pairs << QStringLiteral("NEW.%1, %2").arg(quoted(w.column)).arg(w.width);
            if (pairs.size() == 50) {
                firstLook << QStringLiteral("tsql_texts_longer(%1)").arg(pairs.join(QStringLiteral(", ")));
                pairs.clear();
            }
            measures << QStringLiteral("SELECT tsql_text_fits(%1, %2, %3, NEW.%4, %5);")
                            .arg(literal(database), literal(name), literal(w.column), quoted(w.column))
                            .arg(w.width);
        }
        if (!pairs.isEmpty())
            firstLook << QStringLiteral("tsql_texts_longer(%1)").arg(pairs.join(QStringLiteral(", ")));
        const QString check = QStringLiteral("WHEN %1 BEGIN %2 END")
                                  .arg(firstLook.join(QStringLiteral(" OR ")), measures.join(QLatin1Char(' ')));
        const QString trigger = QStringLiteral("TextWidth_%1_%2_").arg(database, name);
        for (const char* event : {"INSERT", "UPDATE"})
            checks.triggers << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 %4")
                                   .arg(quoted(trigger + QLatin1String(event)), QLatin1String(event), on, check);
    }
    return checks;
}

// The checks of the handle's schema. Every handle of a server, and every test's copy of the same databases, has the
// same tables: their widths are measured and their triggers written once, for the text of the tables' definitions,
// which alone decides both (an altered table's definition is altered with it).
std::shared_ptr<const Checks> checksFor(sqlite3* handle, const QStringList& databases)
{
    QByteArray definitions;
    for (const QString& database : databases) {
        const QByteArray sql = QStringLiteral("SELECT %1 || char(10) || group_concat(name || char(9) || sql, char(10)) "
                                              "FROM (SELECT name, sql FROM %2.sqlite_master WHERE type = 'table' "
                                              "ORDER BY name)")
                                   .arg(literal(database), quoted(database))
                                   .toUtf8();
        definitions += firstValue(handle, sql.constData()) + '\n';
    }
    static std::mutex mutex;
    static auto& known = *new QHash<QByteArray, std::shared_ptr<const Checks>>;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const auto found = known.constFind(definitions); found != known.constEnd())
            return found.value();
    }
    auto checks = std::make_shared<const Checks>(checksOf(handle, databases));
    const std::lock_guard<std::mutex> lock(mutex);
    // A program meets a few schemas (its folder's, an upgrade's steps); a run of tests altering tables meets more.
    if (known.size() >= 16)
        known.clear();
    known.insert(definitions, checks);
    return checks;
}

} // namespace

QByteArray SchemaVersions(sqlite3* handle, const QStringList& databases)
{
    QByteArray versions;
    for (const QString& database : QStringList{QStringLiteral("main")} + databases) {
        const QByteArray sql = QStringLiteral("PRAGMA %1.schema_version").arg(quoted(database)).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            versions += QByteArray::number(sqlite3_column_int64(stmt, 0));
        versions += ' ';
        sqlite3_finalize(stmt);
    }
    return versions;
}

QByteArray InstallTextWidthChecks(sqlite3* handle, const QStringList& databases)
{
    const QByteArray versions = SchemaVersions(handle, databases);
    const std::shared_ptr<const Checks> checks = checksFor(handle, databases);
    QStringList statements = checks->triggers;
    // What the checks were made for, beside them, so that a rollback that takes them back takes it back too: a view,
    // which no count of changed rows (@@ROWCOUNT, @@IDENTITY) sees made.
    statements << QStringLiteral("DROP VIEW IF EXISTS temp.TextWidthsMadeFor")
               << QStringLiteral("CREATE TEMP VIEW TextWidthsMadeFor AS SELECT %1 AS Versions")
                      .arg(literal(QString::fromLatin1(versions)));
    sqlite3_create_function_v2(handle, "tsql_text_fits", 5, SQLITE_UTF8, nullptr, textFits, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "tsql_texts_longer", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               textsLonger, nullptr, nullptr, nullptr);
    runTogether(handle, statements);
    return versions;
}

void RemoveTextWidthChecks(sqlite3* handle)
{
    QStringList drops;
    sqlite3_stmt* stmt = nullptr;
    const char* read =
        "SELECT name FROM sqlite_temp_master WHERE type = 'trigger' AND substr(name, 1, 10) = 'TextWidth_'";
    if (sqlite3_prepare_v2(handle, read, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            drops << QStringLiteral("DROP TRIGGER temp.%1")
                         .arg(quoted(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))));
    }
    sqlite3_finalize(stmt);
    drops << QStringLiteral("DROP VIEW IF EXISTS temp.TextWidthsMadeFor");
    runTogether(handle, drops);
}

bool TextWidthChecksMadeFor(sqlite3* handle, const QByteArray& versions)
{
    return firstValue(handle, "SELECT Versions FROM temp.TextWidthsMadeFor") == versions;
}

QByteArray TextWidthChecksMade(sqlite3* handle)
{
    return firstValue(handle, ChecksMade);
}

} // namespace localserver
