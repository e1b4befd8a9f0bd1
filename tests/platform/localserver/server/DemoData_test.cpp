/*
 * Checks that an in-memory server opened with the demo seed holds a complete and consistent set of
 * rows: settings, users with their rights, patients and stays, number counters, receivable lines
 * and revenue codes. The server is seeded once for the whole suite and each test opens its own
 * connection to it, so rows changed by one test would be seen by those that run after it. Some
 * expectations are figures fixed by the seed, others compare one table with another and hold
 * however much the demo grows.
 */
#include "platform/crypto/Password.h"
#include "platform/db/Command.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <gtest/gtest.h>

using localserver::LocalServer;

namespace {

class DemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = LocalServer::OpenInMemory(localserver::Seed::Demo); }
    // Drops the suite's reference here rather than at program exit; each test's connection has
    // gone by then with its fixture object.
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override { db = server->Connect(); }

    // Reads the first column of the first row, so the statement should return one; a count or sum
    // without GROUP BY always does.
    QVariant scalar(const QString& sql) { return db->Execute(sql).Fields(0).Value(); }

    static std::shared_ptr<LocalServer> server;
    std::unique_ptr<localserver::LocalConnection> db;
};

// The static member needs this definition outside the class; it stays null until SetUpTestSuite
// fills it.
std::shared_ptr<LocalServer> DemoTest::server;

} // namespace

TEST_F(DemoTest, HospitalSettingsRowHasEveryValueThatStartUpRequires)
{
    db::Recordset settings = db->Execute("Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo");
    ASSERT_EQ(settings.RecordCount(), 1);
    EXPECT_EQ(settings.Fields("ClientName").Text(), QStringLiteral("DEMO"));
    // Only NULL fails here; an empty text or a zero passes as a value.
    for (const char* required :
         {"Company", "Address1", "MtsServerName", "ReceivablePassword", "isChargeUnusedPackageItems", "isHMOItemized",
          "isHMOTabular", "isLoyaltyCard", "ReportViewerSize", "isAllowZeroHBAllocate"})
        EXPECT_FALSE(settings.Fields(required).IsNull()) << required;
    // The receivable password is kept as a salted hash, never as the password itself.
    EXPECT_TRUE(crypto::VerifyPassword("receivable123", settings.Fields("ReceivablePassword").Text()));
    EXPECT_EQ(scalar("Select count(*) from Billing..tbHospitalInfo").toInt(), 1);
    // The names in capitals must find the same table, and the value must read as the text 0, which
    // a boolean variant would not give (its text is "false").
    EXPECT_EQ(
        scalar("Select ISNULL(ActivatePartitionV2,0) as ActivatePartitionV2 FROM BILLING..TBHOSPITALINFO").toString(),
        QStringLiteral("0"));
}

TEST_F(DemoTest, UsersLogInWithTheirPasswordsAndHaveRights)
{
    // The two users differ in the Verify right, so a seed giving both the same rights fails.
    const struct {
        const char* user;
        const char* password;
        int verify;
    } users[] = {{"ADMIN", "admin123", 1}, {"CLERK", "clerk123", 0}};
    for (const auto& user : users) {
        db::Recordset row = db->Execute(QStringLiteral("SELECT EmployeeID, PasswordHash FROM Billing..tbTolvUser "
                                                       "WHERE UserName = '%1' AND DeptCode = '7'")
                                            .arg(user.user));
        // Stops the test before fields are read from a row that is not there.
        ASSERT_EQ(row.RecordCount(), 1) << user.user;
        EXPECT_TRUE(crypto::VerifyPassword(user.password, row.Fields("PasswordHash").Text())) << user.user;
        // A check that accepted any password would pass the line above, but not this one.
        EXPECT_FALSE(crypto::VerifyPassword("wrong", row.Fields("PasswordHash").Text())) << user.user;
        // Rights are keyed by the employee's ID, not by the user name typed at log-in.
        db::Recordset rights = db->Execute("Select * from Billing..tbFinancialUserSettings where UserID = '" +
                                           row.Fields("EmployeeID").Text() + "' and FormType = '3'");
        ASSERT_EQ(rights.RecordCount(), 1) << user.user;
        EXPECT_EQ(rights.Fields("Verify").Value().toInt(), user.verify) << user.user;
        EXPECT_EQ(rights.Fields("PatientLedger").Value().toInt(), 1) << user.user;
    }
}

TEST_F(DemoTest, PatientsHaveStaysWithChargesAndPayments)
{
    EXPECT_GE(scalar("Select count(*) from Patient_Data..tbMaster").toInt(), 30);
    EXPECT_GT(scalar("Select count(*) from Patient_Data..tbPatient").toInt(), 10);
    EXPECT_GT(scalar("Select count(*) from Patient_Data..tbOutPatient").toInt(), 10);
    // Every stay has its receivable header and its patient; every stay was charged.
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTolvMaster").toInt(),
              scalar("Select count(*) from Patient_Data..tbPatient").toInt() +
                  scalar("Select count(*) from Patient_Data..tbOutPatient").toInt());
    // Counts the headers whose hospital number has no patient, so zero means that none is
    // orphaned.
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTolvMaster T where not exists (select 1 from "
                     "Patient_Data..tbMaster M where M.HospNum = T.HospNum)")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("Select count(*) from Patient_Data..tbPatient P where not exists (select 1 from "
                     "Billing..tbBillDailyBill B where B.IDNum = P.IDNum and B.DrCr = 'D')")
                  .toInt(),
              0);
    EXPECT_GT(scalar("Select count(*) from Billing..tbCashORMaster").toInt(), 5);
    // An exact count: another demo patient whose last name starts with DEL changes it.
    EXPECT_EQ(scalar("Select count(*) from Patient_Data..tbMaster where LastName like 'DEL%'").toInt(), 5);
}

TEST_F(DemoTest, NumberCountersContinueAfterTheDemosOwnNumbers)
{
    db::Command command;
    command.ActiveConnection = db.get();
    command.CommandType = db::CommandType::StoredProc;
    command.CommandText = "Patient_Data..sp_adm_GetNewHospNum";
    // The procedure hands the number back through this output parameter, which is read only after
    // Execute.
    command.Parameters.append(
        db::Command::CreateParameter("@HospNum", db::DataType::VarChar, db::ParameterDirection::Output, 8, ""));
    command.Execute();
    const QString hospNum = command.Parameters[0].Value.toString();
    EXPECT_EQ(scalar("Select count(*) from Patient_Data..tbMaster where HospNum = '" + hospNum + "'").toInt(), 0);
    // Every existing number must sort below the new one. The comparison is of texts, so it relies
    // on numbers padded to one width: '10' would sort before '9'.
    EXPECT_EQ(scalar("Select count(*) from Patient_Data..tbMaster where HospNum < '" + hospNum + "'").toInt(),
              scalar("Select count(*) from Patient_Data..tbMaster").toInt());
}

// Every stay's receivable lines, whichever accounts they are under, come to the ledger's total bill; a split
// stay's accounts each owe their share.
TEST_F(DemoTest, EveryStaysReceivableComesToItsBillAndSplitStaysOweTheirShares)
{
    int stays = 0;
    // The rows are kept in a list of their own, so they outlive the temporary recordset while the
    // loop runs further statements.
    const QList<QList<QVariant>> headers = db->Execute("SELECT IDNum FROM Billing..tbTolvMaster").Data().rows;
    for (const QList<QVariant>& stay : headers) {
        const QString id = stay.value(0).toString();
        db::Recordset bill = db->Execute("Billing..sp_TOLV_LoadConfinementBill '" + id + "'");
        // What is still owed: a hospital bill of 1,000 with fees of 500, less 200 Medicare and 300
        // paid, leaves 1,000.
        const double total = bill.Fields("HospitalBill").Value().toDouble() +
                             bill.Fields("ProfFee").Value().toDouble() - bill.Fields("Medicare").Value().toDouble() -
                             bill.Fields("TotalPayment").Value().toDouble();
        // The sum takes the stay's lines under all accounts, a stay without lines counting as 0;
        // the tolerance of half a hundredth absorbs binary rounding.
        EXPECT_NEAR(
            scalar("SELECT ISNULL(sum(Amount), 0) FROM Billing..tbTolvLedger WHERE IDNum = '" + id + "'").toDouble(),
            total, 0.005)
            << id.toStdString();
        ++stays;
    }
    // Without this, an empty header table would let the loop pass having checked nothing.
    EXPECT_GT(stays, 20);
    // The split stay is found by its non-primary partition under C0005, so the test does not
    // depend on the number the seed gives it.
    const QString split =
        scalar("SELECT IDNum FROM Billing..tbTolvPartition WHERE AccountNum = 'C0005' AND IsPrimary = 0").toString();
    const auto owed = [&](const char* account) {
        return scalar(QStringLiteral("SELECT sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '%1' AND "
                                     "AccountNum = '%2'")
                          .arg(split, QString::fromLatin1(account)))
            .toDouble();
    };
    // The three shares, 15,000, 8,000 and 2,000, make 25,000 together; a change to the seed's
    // split must be carried over here.
    EXPECT_DOUBLE_EQ(owed("C0002"), 15000);
    EXPECT_DOUBLE_EQ(owed("C0005"), 8000);
    EXPECT_DOUBLE_EQ(owed("00001005"), 2000);
}

TEST_F(DemoTest, TheFinancialReportOffersTheChargingDepartments)
{
    // Exactly one row may match: a second active item flagged for the report with a name starting
    // with LAB fails this too.
    EXPECT_EQ(scalar("select count(*) from BUILD_FILE..TbCoRevenueCode where isFinancialReport = 1 and "
                     "RecordStatus = 'A' and ItemName Like 'LAB%'")
                  .toInt(),
              1);
}
