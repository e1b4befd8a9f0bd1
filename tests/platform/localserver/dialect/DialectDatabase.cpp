#include "DialectDatabase.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/Functions.h"

#include <sqlite3.h>

using namespace localserver::dialect;

namespace {

// Runs a text of several statements and returns the rows of the last one that has columns.
// hadColumns tells a SELECT that found nothing from a statement that yields no result; it is set
// to true but not reset, so the caller starts it at false.
QList<QList<QVariant>> query(sqlite3* h, const QString& sql, bool* hadColumns = nullptr)
{
    QList<QList<QVariant>> rows;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = utf8.constData();
    // Each prepare moves tail past the statement it compiled, which is how the loop walks through
    // the text.
    while (tail && *tail) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(h, tail, -1, &stmt, &tail) != SQLITE_OK)
            throw db::Error(QString::fromUtf8(sqlite3_errmsg(h)), sql);
        // Blanks or a comment after the last semicolon compile to no statement, and there is
        // nothing to finalize.
        if (!stmt)
            break;
        const int columns = sqlite3_column_count(stmt);
        if (columns > 0) {
            // Cleared here and not on every pass, so an INSERT that follows a SELECT leaves the
            // rows of the SELECT in place.
            rows.clear();
            if (hadColumns)
                *hadColumns = true;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QList<QVariant> row;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    row << QVariant();
                    break;
                case SQLITE_INTEGER:
                    row << QVariant(qlonglong(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_FLOAT:
                    row << QVariant(sqlite3_column_double(stmt, c));
                    break;
                default: {
                    // by its length: a text may hold a NUL
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row << QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, c)));
                    break;
                }
                }
            }
            rows << row;
        }
        if (rc != SQLITE_DONE) {
            // The message is copied before the finalize, because the text belongs to the
            // connection and a later call on it may replace it.
            const QString message = QString::fromUtf8(sqlite3_errmsg(h));
            sqlite3_finalize(stmt);
            throw db::Error(message, sql);
        }
        sqlite3_finalize(stmt);
    }
    return rows;
}

} // namespace

DialectDatabase::DialectDatabase(const QHash<QString, QString>& schema)
{
    sqlite3_open(":memory:", &handle_);
    // The lambda reads the member when it is called, so a test can set clock after construction.
    // Registration comes before the schema, whose DDL may name the collation.
    RegisterSqlFunctions(handle_, [this] { return clock; });
    for (const QString& database : DatabaseNames())
        query(handle_, QStringLiteral("ATTACH ':memory:' AS %1").arg(database));
    for (auto it = schema.begin(); it != schema.end(); ++it) {
        // unqualified DDL lands in the named database
        QString ddl = it.value();
        // The match is case-sensitive and touches CREATE TABLE alone. An INSERT in the same text
        // stays unqualified, and SQLite finds its table by searching the attached databases in
        // order.
        ddl.replace(QStringLiteral("CREATE TABLE "), QStringLiteral("CREATE TABLE %1.").arg(it.key()));
        query(handle_, ddl);
    }
}

DialectDatabase::~DialectDatabase()
{
    sqlite3_close_v2(handle_);
}

QList<QList<QVariant>> DialectDatabase::Native(const QString& sql)
{
    return query(handle_, sql);
}

QList<QList<QVariant>> DialectDatabase::Run(const QString& tsql)
{
    return runSteps(Translate(tsql, *this).steps);
}

QVariant DialectDatabase::Value(const QString& tsql)
{
    const QList<QList<QVariant>> rows = Run(tsql);
    // No row at all is an error too, not a null value.
    if (rows.size() != 1 || rows[0].size() != 1)
        throw db::Error(QStringLiteral("expected one value"), tsql);
    return rows[0][0];
}

QList<QList<QVariant>> DialectDatabase::runSteps(const QList<Step>& steps)
{
    QList<QList<QVariant>> last;
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Kind::Query: {
            bool hadColumns = false;
            QList<QList<QVariant>> rows = query(handle_, step.sql, &hadColumns);
            // A step without columns, such as a DELETE, must not wipe the rows of an earlier
            // query.
            if (hadColumns)
                last = rows;
            break;
        }
        case Step::Kind::Use:
            current_ = step.database;
            break;
        case Step::Kind::If:
            // The condition holds when the query finds rows, or finds none if negate is set: with
            // rows, isEmpty() is false and equals a negate of false, so the body runs.
            if (query(handle_, step.sql).isEmpty() == step.negate)
                last = runSteps(step.body);
            else
                last = runSteps(step.elseBody);
            break;
        // A name in procedures can be looked up by the translator but not run.
        case Step::Kind::Call:
            throw db::Error(QStringLiteral("no procedures here"));
        }
    }
    return last;
}

QString DialectDatabase::ColumnType(const QString& database, const QString& table, const QString& column) const
{
    const QString schema =
        database.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0 ? QStringLiteral("temp") : database;
    // The declared type comes back in lower case with its length, such as "varchar(20)"; an
    // unknown column gives an empty string.
    const auto rows =
        query(handle_, QStringLiteral("SELECT type FROM pragma_table_info('%1', '%2') WHERE name = '%3' COLLATE NOCASE")
                           .arg(table, schema, column));
    return rows.isEmpty() ? QString() : rows[0][0].toString().toLower();
}

bool DialectDatabase::HasTable(const QString& database, const QString& table) const
{
    return !query(handle_, QStringLiteral("SELECT 1 FROM pragma_table_info('%1', '%2')").arg(table, database))
                .isEmpty();
}

bool DialectDatabase::HasProcedure(const QString& database, const QString& name) const
{
    return procedures.contains(database + QLatin1Char('.') + name, Qt::CaseInsensitive);
}

bool DialectDatabase::HasFunction(const QString& database, const QString& name) const
{
    return functions.contains(database + QLatin1Char('.') + name, Qt::CaseInsensitive);
}

QStringList DialectDatabase::Columns(const QString& database, const QString& table) const
{
    QStringList names;
    for (const auto& row :
         query(handle_, QStringLiteral("SELECT name FROM pragma_table_info('%1', '%2')").arg(table, database)))
        names << row[0].toString();
    return names;
}
