/*
 * Fixes what a refresh of a stay's receivable sends to the server and what it leaves in the header
 * table. SetUp opens an embedded database and stores two headers; the tests then build the
 * statement texts directly, or run RefreshReceivable and read back the sent statements and the
 * rows.
 */
#include "core/ModTOLV.h"
#include "ledger/ReceivableRefresh.h"
#include "platform/db/Connection.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <gtest/gtest.h>

class ReceivableRefreshTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountStatus) VALUES ('100', '00001234', '1')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountStatus) VALUES ('P200', '00001234', '0')"});
    }
};

TEST_F(ReceivableRefreshTest, StatementsKeepTheirTwoFormsAndQuoteEveryValue)
{
    EXPECT_EQ(ledger::ReceivableRefreshStatement("100", "2", "00123"),
              "Billing..spTolv_UpdateReceivableInfo '100','2','00123'");
    // An empty status is sent as an empty string, which is a different request from the NULL of
    // the other form.
    EXPECT_EQ(ledger::ReceivableRefreshStatement("100", "", "00123"),
              "Billing..spTolv_UpdateReceivableInfo '100','','00123'");
    EXPECT_EQ(ledger::ReceivableRefreshNullStatement("P200", "00123"),
              "Billing..spTolv_UpdateReceivableInfo 'P200', NULL ,'00123'");
    EXPECT_EQ(ledger::ReceivableRefreshNullStatement("1'; DROP", "a'b"),
              "Billing..spTolv_UpdateReceivableInfo '1''; DROP', NULL ,'a''b'");
}

// A status chosen in a ledger goes only with that ledger's save: every other refresh keeps the stored one.
TEST_F(ReceivableRefreshTest, ARefreshKeepsTheStoredStatus)
{
    ledger::RefreshReceivable("100");
    ledger::RefreshReceivable("P200");
    EXPECT_EQ(sent(), (QStringList{"Billing..spTolv_UpdateReceivableInfo '100', NULL ,'00123'",
                                   "Billing..spTolv_UpdateReceivableInfo 'P200', NULL ,'00123'"}));
    // NULL in the status place leaves "1" and "0" standing, while the user and the time of the
    // update are still written.
    EXPECT_EQ(scalar("SELECT AccountStatus FROM Billing..tbTolvMaster WHERE IDNum = '100'").toString(), "1");
    EXPECT_EQ(scalar("SELECT AccountStatus FROM Billing..tbTolvMaster WHERE IDNum = 'P200'").toString(), "0");
    EXPECT_EQ(scalar("SELECT LastUpdatedBy FROM Billing..tbTolvMaster WHERE IDNum = 'P200'").toString(), "00123");
    EXPECT_FALSE(scalar("SELECT LastUpdateAR FROM Billing..tbTolvMaster WHERE IDNum = 'P200'").isNull());
}

TEST_F(ReceivableRefreshTest, AStayWithoutHeaderGainsNone)
{
    ledger::RefreshReceivable("300");
    // The refresh only updates: a stay with no header row must still have none afterwards.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvMaster WHERE IDNum = '300'").toInt(), 0);
}
