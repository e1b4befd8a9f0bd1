#include "ServerFixture.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "support/db/FreshServer.h"

#include <QTemporaryDir>

#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace widths_hunt {

using localserver::LocalConnection;
using localserver::LocalServer;

QString truncated(const QString& column, const QString& kept)
{
    return QStringLiteral("String or binary data would be truncated in table 'Billing.dbo.tbBillRefundVoucher', "
                          "column '%1'. Truncated value: '%2'.")
        .arg(column, kept);
}

QString reviewerOf(LocalConnection& c, const QString& reviewer)
{
    static int voucher = 0;
    return RefusalOf(c, QStringLiteral("INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Reviewer) VALUES "
                                       "('H%1', '%2')")
                            .arg(++voucher)
                            .arg(reviewer));
}

// Servers of one process whose refund vouchers were given a reviewer's column of different widths, each by the
// same one change of its schema: each holds its own column to its own width, on its first connection and a new one.
TEST(WidthsHunt, ServersOfOneProcessWhoseSameColumnDiffersInWidthEachRefuseByItsOwn)
{
    QTemporaryDir folderOfFour, folderOfEight;
    const struct {
        const char* name;
        std::shared_ptr<LocalServer> server;
        int width;
    } servers[] = {{"in memory, 5", support::FreshInMemoryServer(), 5},
                   {"in memory, 10", support::FreshInMemoryServer(), 10},
                   {"a folder, 4", LocalServer::OpenFolder(folderOfFour.path()), 4},
                   {"a folder, 8", LocalServer::OpenFolder(folderOfEight.path()), 8}};
    std::vector<std::unique_ptr<LocalConnection>> first;
    for (const auto& s : servers) {
        first.push_back(s.server->Connect());
        first.back()->Execute(
            QStringLiteral("ALTER TABLE Billing..tbBillRefundVoucher ADD Reviewer varchar(%1) NULL").arg(s.width));
    }
    for (int round = 0; round < 2; ++round)
        for (size_t k = 0; k < std::size(servers); ++k) {
            const auto& s = servers[k];
            SCOPED_TRACE(std::string(s.name) + (round ? ", a new connection" : ", the altering connection"));
            const std::unique_ptr<LocalConnection> fresh = round ? s.server->Connect() : nullptr;
            LocalConnection& c = round ? *fresh : *first[k];
            const QString name = QStringLiteral("ROSALINDA MAE").left(s.width + 1);
            EXPECT_EQ(reviewerOf(c, name.left(s.width)), QString());
            EXPECT_EQ(reviewerOf(c, name), truncated("Reviewer", name.left(s.width)));
        }
}

// A column added and rolled back, then added again of another width: the checks follow the column as it stands, on
// the connection that did both and on another of the same server.
TEST(WidthsHunt, AColumnRolledBackAndAddedAgainOfAnotherWidthIsHeldToTheNewWidth)
{
    const auto server = support::FreshInMemoryServer();
    const auto c = server->Connect();
    const auto other = server->Connect();
    c->BeginTrans();
    c->Execute("ALTER TABLE Billing..tbBillRefundVoucher ADD Reviewer varchar(10) NULL");
    EXPECT_EQ(reviewerOf(*c, "ROSALINDA"), QString());
    c->RollbackTrans();
    c->Execute("ALTER TABLE Billing..tbBillRefundVoucher ADD Reviewer varchar(5) NULL");
    EXPECT_EQ(reviewerOf(*c, "ROSALINDA"), truncated("Reviewer", "ROSAL"));
    EXPECT_EQ(reviewerOf(*other, "ROSALINDA"), truncated("Reviewer", "ROSAL"));
}

} // namespace widths_hunt
