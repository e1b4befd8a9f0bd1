#pragma once

#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "support/db/FreshServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The server's refusal of a statement on the connection, or nothing when it ran.
inline QString RefusalOf(localserver::LocalConnection& connection, const QString& sql)
{
    try {
        connection.Execute(sql);
    } catch (const db::Error& e) {
        return e.Description();
    }
    return {};
}

// An in-memory embedded server with the schema and one connection on it, plus a small table of the
// tests' own in the billing database.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = support::FreshInMemoryServer();
        db = server->Connect();
        db->RunNative(QStringLiteral(
            "CREATE TABLE Billing.tbTestItem (Code varchar(10) COLLATE TSQL_CI, Name varchar(60) COLLATE TSQL_CI, "
            "Amount money, Posted datetime, Qty int)"));
    }

    // The rows of a statement, as the program reads them.
    QList<QList<QVariant>> rows(const QString& sql) { return db->Execute(sql).Data().rows; }
    QVariant scalar(const QString& sql)
    {
        const auto all = rows(sql);
        return all.isEmpty() ? QVariant() : all.first().value(0);
    }

    std::shared_ptr<localserver::LocalServer> server;
    std::unique_ptr<localserver::LocalConnection> db;
};
