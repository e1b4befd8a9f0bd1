#include "ServerFixture.h"

// The procedures that fill a report's work table just before it prints: each replaces only the rows of
// whoever called it, and counts what falls by the end it is given.
namespace {

class ReportWorkTables : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        for (const char* statement :
             {"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, DischargeDate) VALUES "
              "('0000001', 'H1', 'C1', 'I', '03/10/2026 10:00')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, DischargeDate) VALUES "
              "('0000002', 'H2', 'C2', 'I', '03/31/2026 18:00')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, Amount, TransDate, DrCr) VALUES ('0000001', 1000, "
              "'03/05/2026 09:00', 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, Amount, TransDate, DrCr) VALUES ('0000001', 400, "
              "'03/31/2026 22:00', 'C')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, Amount, TransDate, DrCr) VALUES ('0000001', 250, "
              "'04/01/2026 08:00', 'C')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, Amount, TransDate, DrCr) VALUES ('0000002', 700, "
              "'03/31/2026 09:00', 'D')"})
            db->Execute(statement);
    }
};

// The comparative's call names no user: the rows belong to the workstation's connection, which its report
// reads them by. A second run of one workstation replaces its rows and leaves another's; the end moment
// bounds the period's lines.
TEST_F(ReportWorkTables, TheComparativeKeepsEachWorkstationsRows)
{
    auto other = server->Connect();
    const QString read = "SELECT AccountNum, Charges, Collections FROM Billing..tbTolvCreditCollectionComparative "
                         "WHERE SPID = @@SPID ORDER BY AccountNum";
    db->Execute("BILLING..sp_Tolv_Load_CreditAndCollectionComparative '03/01/2026', '03/31/2026 23:59:59.99'");
    other->Execute("BILLING..sp_Tolv_Load_CreditAndCollectionComparative '04/01/2026', '04/30/2026 23:59:59.99'");
    EXPECT_EQ(rows(read), (QList<QList<QVariant>>{{"C1", 1000.0, 400.0}, {"C2", 700.0, 0.0}}));
    EXPECT_EQ(other->Execute(read).Data().rows, (QList<QList<QVariant>>{{"C1", 0.0, 250.0}}));

    // The same workstation again, to the 30th: the lines of the 31st no longer count.
    db->Execute("BILLING..sp_Tolv_Load_CreditAndCollectionComparative '03/01/2026', '03/30/2026 23:59:59.99'");
    EXPECT_EQ(rows(read), (QList<QList<QVariant>>{{"C1", 1000.0, 0.0}}));
    EXPECT_EQ(other->Execute(read).Data().rows, (QList<QList<QVariant>>{{"C1", 0.0, 250.0}}));
}

// The discharge proof list's dump: the user's earlier rows are replaced, another user's stay; the period's
// last day counts whole.
TEST_F(ReportWorkTables, TheDischargeProofListReplacesOnlyTheUsersRows)
{
    const QString read = "SELECT UserID, IDNum, Charges, Credits FROM Billing..tbTolvDischargeProoflist ORDER BY "
                         "UserID, IDNum";
    db->Execute("Billing..DichargeProoflist_DumpData '03/01/2026', '03/31/2026','00999'");
    db->Execute("Billing..DichargeProoflist_DumpData '03/10/2026', '03/10/2026','00123'");
    EXPECT_EQ(rows(read), (QList<QList<QVariant>>{{"00123", "0000001", 1000.0, 650.0},
                                                  {"00999", "0000001", 1000.0, 650.0},
                                                  {"00999", "0000002", 700.0, 0.0}}));
    db->Execute("Billing..DichargeProoflist_DumpData '03/31/2026', '03/31/2026','00123'");
    EXPECT_EQ(rows(read), (QList<QList<QVariant>>{{"00123", "0000002", 700.0, 0.0},
                                                  {"00999", "0000001", 1000.0, 650.0},
                                                  {"00999", "0000002", 700.0, 0.0}}));
}

// The aging by account's recompute names no user either: each workstation's rows are read by its connection,
// so one clerk's aging never prints another's accounts.
TEST_F(ReportWorkTables, TheAgingByAccountKeepsEachWorkstationsRows)
{
    db->Execute("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('0000001', 'C1', "
                "600, '03/05/2026 09:00')");
    db->Execute("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('0000002', 'C2', "
                "700, '03/31/2026 09:00')");
    auto other = server->Connect();
    const QString read = "SELECT AccountNum, IDNum FROM Billing..tbTolvRepAgingByAccount WHERE SPID = @@SPID";
    db->Execute("Billing..sp_BILLING_RepAgingRecompute_ByAccount '01/01/2026', '03/31/2026', 'C1'");
    other->Execute("Billing..sp_BILLING_RepAgingRecompute_ByAccount '01/01/2026', '03/31/2026', 'C2'");
    EXPECT_EQ(rows(read), (QList<QList<QVariant>>{{"C1", "0000001"}}));
    EXPECT_EQ(other->Execute(read).Data().rows, (QList<QList<QVariant>>{{"C2", "0000002"}}));
    db->Execute("Billing..sp_BILLING_RepAgingRecompute_ByAccount '01/01/2026', '03/31/2026', 'C2'");
    EXPECT_EQ(rows(read), (QList<QList<QVariant>>{{"C2", "0000002"}}));
    EXPECT_EQ(other->Execute(read).Data().rows, (QList<QList<QVariant>>{{"C2", "0000002"}}));
}

} // namespace

// The unpaid bills' ages are counted on the server's clock, in days of the calendar since the discharge (10:00 on
// 03/10) as the agings count them, whatever the hour: a test that sets the clock sets every age.
TEST_F(ReportWorkTables, TheUnpaidBillsAgeByTheServersClock)
{
    db->Execute("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('0000001', 'C1', "
                "600, '03/05/2026 09:00')");
    for (const auto& [now, age] : {std::pair{QDateTime(QDate(2026, 3, 29), QTime(9, 0)), 19},
                                   std::pair{QDateTime(QDate(2026, 3, 29), QTime(10, 30)), 19},
                                   std::pair{QDateTime(QDate(2027, 3, 10), QTime(10, 0)), 365}}) {
        SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
        server->SetClock(now);
        db->Execute("Billing..sp_Tolv_RepUnpaidBills 'C1', 'I'");
        EXPECT_EQ(scalar("SELECT Age FROM Billing..tbTolvRepUnpaidBills WHERE IDNum = '0000001'").toInt(), age);
    }
}
