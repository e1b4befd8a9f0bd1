/*
 * Checks the rental money and numbering functions against an embedded database: what remains of
 * receipts and assessments, which revenues and receipts count as rental, how assessment numbers
 * are drawn, and how a posting call is written out. The fixture opens the demo data before each of
 * its tests, so their expected figures rest on that seed. Several tests also compare the exact SQL
 * sent, which makes the order of calls inside them matter. The threaded counter test opens a
 * database folder of its own, and the posting test needs no database.
 */
#include "rentals/RentalRecords.h"

#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/ServerConnection.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

using lang::Currency;

Currency money(const char* text)
{
    // The parse result is dereferenced unchecked, so pass only text that is a valid amount.
    return *Currency::Parse(QString::fromLatin1(text));
}

// The demo hospital's rentals: November's assessments 101R to 104R, the rent of 102R partly paid (6,000.00)
// from receipt RR000102 (10,000.00), RR000103 not allocated, RR000104 with a laboratory line beside its rent.
class RentalRecords : public ::testing::Test, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        // Runs anew for each test, which is why more than one of them can expect the first number
        // drawn to be 105.
        Open(localserver::Seed::Demo);
        AdoptUser();
    }
};

TEST_F(RentalRecords, RemainingAmountsCountTheOpenLinesAndEveryAllocation)
{
    // The reads are held as functions so that each runs inside its own trace. Receipt RR000102
    // gives 10,000 - 6,000 = 4,000; the same 6,000 is already taken off the 6,350 left on 102R.
    const struct {
        const char* name;
        std::function<Currency()> read;
        const char* expected;
    } cases[] = {
        {"receipt partly allocated", [] { return rentals::GetReceiptRemaining("RR000102"); }, "4000"},
        {"receipt not allocated", [] { return rentals::GetReceiptRemaining("RR000103"); }, "18600"},
        {"receipt with a non-rental line counts only its rent", [] { return rentals::GetReceiptRemaining("RR000104"); },
         "500"},
        {"receipt without rows", [] { return rentals::GetReceiptRemaining("NOSUCH"); }, "0"},
        {"assessment of all revenues, tax lines too", [] { return rentals::GetAssessmentRemaining("102R"); }, "6350"},
        {"assessment without payment", [] { return rentals::GetAssessmentRemaining("101R"); }, "15450"},
        {"assessment without rows", [] { return rentals::GetAssessmentRemaining("999R"); }, "0"},
        {"allocated by the receipt", [] { return rentals::GetAllocatedByReceipt("102R", "RR000102"); }, "6000"},
        {"another receipt allocated nothing (NULL sum)",
         [] { return rentals::GetAllocatedByReceipt("102R", "RR000103"); }, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(), money(c.expected));
    }
    // This is the statement of the first case in the table, so moving another case to the top
    // breaks the comparison. It counts only revenues marked rental, leaves out cancelled receipts,
    // and subtracts what the receipt has allocated.
    EXPECT_EQ(sent().first(),
              "select sum(Amount) - sum(Amount1) as Amount  from ( Select sum(isnull(Z.Amount,0)) as Amount,0 as "
              "Amount1 from Billing..tbCashORMaster Z  left join Build_file..tbCoRevenueCode Y on Z.RevenueID = "
              "Y.RevenueID  where Z.RefNum = 'RR000102' and Y.RentalActive = 'Y' and NOT EXISTS (SELECT 1 FROM "
              "Billing..tbCashLumpSum XCancelled WHERE XCancelled.RefNum = Z.RefNum AND XCancelled.Status = 'C') "
              "UNION ALL Select 0 as Amount,"
              "sum(isnull(Amount,0)) as Amount1 from Billing..tbRentalLumpSum where ORNumber = 'RR000102')z");
}

TEST_F(RentalRecords, AnAdjustmentLowersWhatTheReceiptPaidAndRaisesBothRemainders)
{
    // An adjustment is a further allocation row with a negative amount. The allocated sum falls to
    // 6,000 - 1,000.25 = 4,999.75, and both remainders rise by the same 1,000.25: 4,000 to
    // 5,000.25 and 6,350 to 7,350.25.
    exec({"Insert Billing..tbRentalLumpSum (TransDate,RevenueID, RefNum, ORNumber,Amount, UserID) "
          "Values('12/13/2026 8:05:10 AM','28','102R','RR000102',-1000.25 ,'00123')"});
    EXPECT_EQ(rentals::GetAllocatedByReceipt("102R", "RR000102"), money("4999.75"));
    EXPECT_EQ(rentals::GetReceiptRemaining("RR000102"), money("5000.25"));
    EXPECT_EQ(rentals::GetAssessmentRemaining("102R"), money("7350.25"));
}

TEST_F(RentalRecords, RentalRevenuesAndReceiptsGoByTheRentalMark)
{
    EXPECT_TRUE(rentals::IsRentalRevenue("28"));
    EXPECT_FALSE(rentals::IsRentalRevenue("LB"));
    EXPECT_FALSE(rentals::IsRentalRevenue("NOSUCH"));
    EXPECT_TRUE(rentals::IsRentalReceipt("RR000104"));  // a laboratory line beside the rent
    EXPECT_FALSE(rentals::IsRentalReceipt("LS000001")); // a company's lump sum, whatever its amount
    EXPECT_FALSE(rentals::IsRentalReceipt("NOSUCH"));
    // Reads the latest statement, so it has to follow the NOSUCH call directly.
    EXPECT_EQ(sent().last(), "Select isnull(Amount,0) as Amount from Billing..tbCashORMaster Z  left join "
                             "Build_file..tbCoRevenueCode Y on Z.RevenueID = Y.RevenueID  where Refnum = 'NOSUCH' "
                             "and Y.RentalActive = 'Y' and NOT EXISTS (SELECT 1 FROM Billing..tbCashLumpSum XCancelled "
                             "WHERE XCancelled.RefNum = Z.RefNum AND XCancelled.Status = 'C')");
    // A typed number reaches the statement only quoted.
    EXPECT_FALSE(rentals::IsRentalReceipt("X' OR '1'='1"));
    EXPECT_TRUE(sent().last().contains("Refnum = 'X'' OR ''1''=''1'"));
}

TEST_F(RentalRecords, NumbersAreDrawnFromTheCounterInOrder)
{
    // The counter stores the last number issued: it stands at 104, and a draw returns the stored
    // value plus one and writes that back.
    EXPECT_EQ(rentals::NextRentalAssessmentNum(*connection_), 105);
    EXPECT_EQ(rentals::NextRentalAssessmentNum(*connection_), 106);
    // The first draw alone. Reading and raising the counter share one transaction, so that no
    // other draw comes between them.
    EXPECT_EQ(sent().mid(0, 4),
              QStringList({"BEGIN TRANSACTION", "Select isnull(RentalNum,0) RentalNum from Billing..tbAssessmentNum ",
                           "Update Billing..tbAssessmentNum set RentalNum = RentalNum + 1", "COMMIT TRANSACTION"}));
    EXPECT_EQ(scalar("Select RentalNum from Billing..tbAssessmentNum").toInt(), 106);
    EXPECT_EQ(rentals::RentalReferenceNumber(105), "105R");
}

TEST_F(RentalRecords, OnAServerTheCounterIsLockedUntilTheNumberIsWritten)
{
    // Wraps the embedded connection and records the calls made as if to a server. There the draw
    // first takes an exclusive table lock held to the end of the transaction; without it two
    // stations could both read 104 and both issue 105.
    support::ServerConnection server(connection_);
    EXPECT_EQ(rentals::NextRentalAssessmentNum(server), 105);
    EXPECT_EQ(server.calls,
              QStringList({"BEGIN", "SELECT COUNT(*) FROM Billing..tbAssessmentNum WITH (TABLOCKX, HOLDLOCK)",
                           "Select isnull(RentalNum,0) RentalNum from Billing..tbAssessmentNum ",
                           "Update Billing..tbAssessmentNum set RentalNum = RentalNum + 1", "COMMIT"}));
}

TEST_F(RentalRecords, WithoutACounterRowNoNumberIsIssued)
{
    exec({"Delete from Billing..tbAssessmentNum"});
    // A missing row gives no value, not zero, and the draw stops before the update.
    EXPECT_EQ(rentals::NextRentalAssessmentNum(*connection_), std::nullopt);
    EXPECT_FALSE(sent().join('\n').contains("Update"));
}

TEST_F(RentalRecords, ANullCounterIssuesOne)
{
    // The counter is read through isnull, so NULL counts as 0 and the number issued is 0 + 1 = 1.
    exec({"Update Billing..tbAssessmentNum set RentalNum = NULL"});
    EXPECT_EQ(rentals::NextRentalAssessmentNum(*connection_), 1);
}

// Two workstations drawing rental numbers at the same time on one database never get the same number.
TEST(RentalCounter, TwoConnectionsNeverShareANumber)
{
    // Declared before the server so that it is destroyed after it; the folder has to outlast the
    // database opened in it.
    QTemporaryDir folder;
    auto server = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::None);
    // The database starts unseeded, and without a counter row no number would be issued.
    server->Connect("Billing")->Execute("Insert Billing..tbAssessmentNum (RentalNum) Values (0)");
    constexpr int perWorkstation = 40;
    // One list for each thread, so appending needs no lock. They are read only after both joins.
    QList<qint64> numbers[2];
    auto workstation = [&](int i) {
        auto connection = server->Connect("Billing");
        connection->SetCommandTimeout(30);
        // A draw that yields no number is stored as 0, which the last expectation rejects.
        for (int n = 0; n < perWorkstation; ++n)
            numbers[i].append(rentals::NextRentalAssessmentNum(*connection).value_or(0));
    };
    std::thread first(workstation, 0);
    std::thread second(workstation, 1);
    first.join();
    second.join();
    const QList<qint64> all = numbers[0] + numbers[1];
    // A number issued twice would leave fewer than 80 distinct values. Starting from 0, 80 draws
    // have to reach 80.
    EXPECT_EQ(QSet<qint64>(all.begin(), all.end()).size(), 2 * perWorkstation);
    EXPECT_TRUE(all.contains(2 * perWorkstation));
    EXPECT_FALSE(all.contains(0));
}

TEST(PostingCall, SendsEightNineOrTwelveValuesWithPlainNumbers)
{
    // Quantity and item are left unset, so the first call ends at the amount with eight values.
    // The same line is then filled in step by step: the quantity makes nine, and the three item
    // fields make twelve.
    rentals::AssessmentLine line{.hospNum = "01001R",
                                 .idNum = "01001B",
                                 .occupantName = "DELA CRUZ, MA. D'ANGELO",
                                 .refNum = "105R",
                                 .revenueId = "13",
                                 .transDate = QDate(2026, 12, 1),
                                 .user = "00123",
                                 .amount = money("1327.09")};
    EXPECT_EQ(rentals::PostingCall("BILLING..sp_Tolv_SaveReAssessBill", line),
              "BILLING..sp_Tolv_SaveReAssessBill '01001R', '01001B', 'DELA CRUZ, MA. D''ANGELO', '105R', '13', "
              "'12/01/2026', '00123', 1327.09");
    line.quantity = money("123.45");
    EXPECT_EQ(rentals::PostingCall("BILLING..sp_Tolv_SaveBill", line),
              "BILLING..sp_Tolv_SaveBill '01001R', '01001B', 'DELA CRUZ, MA. D''ANGELO', '105R', '13', '12/01/2026', "
              "'00123', 1327.09, 123.45");
    // Trailing zeros are not sent: 1250.00 goes out as 1250.
    line.amount = money("1250.00");
    line.quantity = Currency(1);
    line.item = rentals::AssessmentLine::Item{.code = "PK-01", .occupantCode = "1001", .remarks = "DECEMBER"};
    // The item values follow the quantity with bare commas, without the space used between the
    // earlier values, and the comparison is exact.
    EXPECT_EQ(rentals::PostingCall("Billing..sp_Tolv_SaveBill", line),
              "Billing..sp_Tolv_SaveBill '01001R', '01001B', 'DELA CRUZ, MA. D''ANGELO', '105R', '13', '12/01/2026', "
              "'00123', 1250, 1,'PK-01','1001','DECEMBER'");
}

} // namespace
