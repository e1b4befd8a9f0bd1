#pragma once

#include "platform/localserver/dialect/Translator.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;

// The nine databases attached in memory to one SQLite connection with the dialect's functions and
// collation, a small schema of the test's own, and the translated steps run the way the server runs them.
class DialectDatabase : public localserver::dialect::Catalog {
public:
    // schema: database name -> SQLite DDL run in that database (table names unqualified).
    explicit DialectDatabase(const QHash<QString, QString>& schema = {});
    ~DialectDatabase() override;

    // Translates and runs; returns the rows of the last query that yielded columns. Throws db::Error.
    QList<QList<QVariant>> Run(const QString& tsql);
    // The single value of a one-row, one-column result.
    QVariant Value(const QString& tsql);
    // Runs SQLite SQL as it is.
    QList<QList<QVariant>> Native(const QString& sql);

    QDateTime clock = QDateTime(QDate(2026, 12, 13), QTime(8, 5, 10));
    QStringList procedures; // "Billing.sp_X", case-insensitive
    QStringList functions;

    QString ColumnType(const QString& database, const QString& table, const QString& column) const override;
    bool HasTable(const QString& database, const QString& table) const override;
    bool HasProcedure(const QString& database, const QString& name) const override;
    bool HasFunction(const QString& database, const QString& name) const override;
    QStringList Columns(const QString& database, const QString& table) const override;
    QString CurrentDatabase() const override { return current_; }

private:
    QList<QList<QVariant>> runSteps(const QList<localserver::dialect::Step>& steps);
    sqlite3* handle_ = nullptr;
    QString current_ = QStringLiteral("Billing");
};
