#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

#include <memory>

namespace support {

// A workstation's connection to a server, holding the embedded data: the program sees a connection that is
// not the embedded one and takes the locks a server needs. The order of transactions and statements is kept.
class ServerConnection final : public db::Connection {
public:
    explicit ServerConnection(std::shared_ptr<db::Connection> data)
        : db::Connection("Driver=FreeTDS;Server=billing-srv"), data_(std::move(data))
    {
    }

    QStringList calls;

    QString ServerName() const override { return "billing-srv"; }
    bool IsOpen() const override { return true; }
    void Close() override {}

protected:
    db::ExecResult RunSql(const QString& sql) override
    {
        calls << sql;
        db::ExecResult result;
        if (sql.contains("TABLOCKX")) { // the embedded dialect takes no table hint of this kind
            result.results.append(db::ResultSet{{"Count"}, {{1}}});
            return result;
        }
        db::Recordset rs = data_->Execute(sql, &result.rowsAffected);
        if (rs.IsOpen())
            result.results.append(rs.Data());
        return result;
    }
    db::ExecResult RunProcedure(const QString& name, QList<db::Parameter>& parameters) override
    {
        calls << name;
        data_->CallProcedure(name, parameters);
        return {};
    }
    void StartTransaction() override
    {
        calls << "BEGIN";
        data_->BeginTrans();
    }
    void FinishTransaction(bool commit) override
    {
        calls << (commit ? "COMMIT" : "ROLLBACK");
        commit ? data_->CommitTrans() : data_->RollbackTrans();
    }

private:
    std::shared_ptr<db::Connection> data_;
};

} // namespace support
