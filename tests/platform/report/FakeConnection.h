#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QHash>

// A connection that answers statements from a table of canned results, keyed by the statement's text
// up to its first blank (the procedure or the FROM target decides), and keeps every statement sent.
class FakeConnection : public db::Connection {
public:
    FakeConnection() : db::Connection(QStringLiteral("fake")) {}

    // Any statement containing `needle` gets `result`.
    void Answer(const QString& needle, db::ResultSet result) { answers_.append({needle, std::move(result)}); }

    QString ServerName() const override { return QStringLiteral("(fake)"); }
    bool IsOpen() const override { return open_; }
    void Close() override { open_ = false; }

protected:
    db::ExecResult RunSql(const QString& sql) override
    {
        for (const auto& [needle, result] : answers_)
            if (sql.contains(needle, Qt::CaseInsensitive))
                return db::ExecResult{{result}, -1};
        throw db::Error(QStringLiteral("Invalid object name in: ") + sql, sql);
    }
    db::ExecResult RunProcedure(const QString& name, QList<db::Parameter>&) override { return RunSql(name); }
    void StartTransaction() override {}
    void FinishTransaction(bool) override {}

private:
    QList<std::pair<QString, db::ResultSet>> answers_;
    bool open_ = true;
};

inline db::ResultSet Rows(QStringList columns, QList<QList<QVariant>> rows)
{
    db::ResultSet r;
    r.columns = std::move(columns);
    r.rows = std::move(rows);
    return r;
}
