/*
 * Calls the local server's procedures and functions as client code does, by statement text, by a
 * command object or by a parameter list, and checks both what comes back and what the tables hold
 * afterwards. Most tests take a connection from the shared fixture, put in the rows the procedure
 * reads, make the call and read the result with a plain query. Tests that need a procedure or
 * function of their own add it to the Registry, whose entries are reached through static calls and
 * not through the test's server, so each such test removes its entry before it ends. Transactions
 * and failing calls are tested by counting the rows left behind.
 */
#include "ServerFixture.h"

#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

using localserver::Arguments;
using localserver::ProcedureContext;
using localserver::ProcedureResult;
using localserver::Registry;

namespace {

// Runs a procedure whose one parameter is an output and returns what the call left in it. The
// value comes back in the command's own parameter list, so it has to be read from there after
// Execute; a refused call leaves as a db::Error and returns nothing.
QString issue(db::Connection& db, const QString& procedure, const QString& parameter, int size)
{
    db::Command command;
    command.ActiveConnection = &db;
    command.CommandType = db::CommandType::StoredProc;
    command.CommandText = procedure;
    command.Parameters.append(
        db::Command::CreateParameter(parameter, db::DataType::VarChar, db::ParameterDirection::Output, size, ""));
    command.Execute();
    return command.Parameters[0].Value.toString();
}

} // namespace

// Each counter runs by itself: after two hospital numbers the OPD and temporary ids still begin at
// 1. The ids come back seven digits wide although their parameter has room for ten, so the width
// belongs to the procedure and not to the size the caller gives.
TEST_F(ServerTest, NumberingProceduresGiveNewNumbersThroughTheirOutputParameter)
{
    EXPECT_EQ(issue(*db, "Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8), QStringLiteral("00000001"));
    EXPECT_EQ(issue(*db, "Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8), QStringLiteral("00000002"));
    EXPECT_EQ(issue(*db, "Patient_Data..sp_aopd_GetNewOPDID", "@IdNum", 10), QStringLiteral("0000001"));
    EXPECT_EQ(issue(*db, "Patient_Data.dbo.sp_adm_GetTempIDNum", "@IdNum", 10), QStringLiteral("0000001"));
    // The same procedure as the line above, in capitals and with the owner left out. It continues
    // that count with 2, which shows that both spellings reach one procedure and one counter.
    EXPECT_EQ(issue(*db, "PATIENT_DATA..SP_ADM_GETTEMPIDNUM", "@IdNum", 10), QStringLiteral("0000002"));

    // A number that no longer fits its width is refused, not cut into a duplicate.
    db->RunNative("UPDATE Patient_Data.tbNumberCounter SET LastNumber = 99999999 WHERE CounterName = 'HospNum'");
    // The next number would be 100000000, nine digits for a width of eight.
    EXPECT_THROW(issue(*db, "Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8), db::Error);
    // The refused call must leave the counter where it stood; had it moved on, the number would be
    // lost although nobody received it.
    EXPECT_EQ(db->RunNative("SELECT LastNumber FROM Patient_Data.tbNumberCounter WHERE CounterName = 'HospNum'")
                  .results[0]
                  .rows[0][0],
              QVariant(qlonglong(99999999)));
}

// The counter is an ordinary row written in the caller's transaction, so a rollback takes the
// increment back as well. A number is final only once the caller commits.
TEST_F(ServerTest, NumberTakenInsideARolledBackTransactionIsGivenAgain)
{
    db->BeginTrans();
    EXPECT_EQ(issue(*db, "Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8), QStringLiteral("00000001"));
    db->RollbackTrans();
    EXPECT_EQ(issue(*db, "Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8), QStringLiteral("00000001"));
}

TEST_F(ServerTest, StatementCounterAdvancesTheCounterOfItsType)
{
    // The casts and isnull are part of what is tested: counters are read as text, and a null
    // counter would read as 0.
    const QString read = "Select top 1 cast(isnull(BSNum,0) as varchar) as BSNum, cast(isnull(BSIPDNum,0) as varchar) "
                         "as BSIPDNum, cast(isnull(BSOPDNum,0) as varchar) as BSOPDNum from Billing..tbTolvBSNum";
    db->Execute("Billing..sp_TOLV_GetNewBSNum");
    EXPECT_TRUE(rows(read).isEmpty()); // no counter row: none is made up

    // One null and two unequal starting values let each call's effect be told apart: the call
    // without a type takes the null BSNum to 1, 'IPD' takes 41 to 42, and the two OPD calls take 7
    // to 9.
    db->RunNative("INSERT INTO Billing.tbTolvBSNum (BSNum, BSIPDNum, BSOPDNum) VALUES (NULL, 41, 7)");
    db->Execute("Billing..sp_TOLV_GetNewBSNum");
    db->Execute("Billing..sp_TOLV_GetNewBSNum 'IPD'");
    // Lower case and a trailing blank still name the OPD counter, so this call counts as one of
    // its two steps.
    db->Execute("Billing..sp_TOLV_GetNewBSNum 'opd '");
    db->Execute("EXEC Billing..sp_TOLV_GetNewBSNum 'OPD'");
    const auto counters = rows(read);
    ASSERT_EQ(counters.size(), 1);
    EXPECT_EQ(counters[0][0].toString(), QStringLiteral("1"));
    EXPECT_EQ(counters[0][1].toString(), QStringLiteral("42"));
    EXPECT_EQ(counters[0][2].toString(), QStringLiteral("9"));
    // An unknown type is an error and does not fall back to the counter of the call without a
    // type.
    EXPECT_THROW(db->Execute("Billing..sp_TOLV_GetNewBSNum 'XYZ'"), db::Error);
}

TEST_F(ServerTest, LogInOpensARowAndLogOutClosesTheUsersOpenRows)
{
    // Log-out is stamped with the server's clock, not with a value from the caller, so the clock
    // is fixed to make the expected LogOutDate exact.
    server->SetClock(QDateTime(QDate(2026, 12, 13), QTime(17, 30)));
    db->Execute("Billing..SP_Billing_UserLogin '1027','00123', 'LogIn (TOLV):', '12/13/2026 8:05:10 AM', ''");
    // An empty sequence (an empty log table at start-up) and a sequence already taken are numbered here.
    db->Execute("Billing..SP_Billing_UserLogin '','00456', 'LogIn (TOLV):', '12/13/2026 9:00:00 AM', ''");
    // 1027 belongs to the first row and 1028 went to the empty sequence before this call, so this
    // one is given 1029.
    db->Execute("Billing..SP_Billing_UserLogin '1027','00789', 'LogIn (TOLV):', '12/13/2026 9:30:00 AM', ''");

    const auto open = rows("Select LogSequence, EmployeeID, Remarks, LoginDate, LogOutDate from "
                           "Billing..tbBilling_UserLogin order by LoginDate");
    // Rows are compared by position below, which holds because the query orders them by the three
    // different login times.
    ASSERT_EQ(open.size(), 3);
    EXPECT_EQ(open[0][0].toLongLong(), 1027);
    EXPECT_EQ(open[0][1].toString(), QStringLiteral("00123"));
    EXPECT_EQ(open[0][2].toString(), QStringLiteral("LogIn (TOLV):"));
    EXPECT_EQ(open[0][3], QVariant(QDateTime(QDate(2026, 12, 13), QTime(8, 5, 10))));
    EXPECT_TRUE(open[0][4].isNull());
    EXPECT_EQ(open[1][0].toLongLong(), 1028);
    EXPECT_EQ(open[2][0].toLongLong(), 1029);

    qint64 affected = 0;
    db->Execute("Billing..SP_Billing_UserLogin_Update '00123'", &affected);
    // One row only: the log-out closes by employee, so the open rows of 00456 and 00789 are not
    // counted.
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(scalar("Select LogOutDate from Billing..tbBilling_UserLogin where EmployeeID = '00123'"),
              QVariant(QDateTime(QDate(2026, 12, 13), QTime(17, 30))));
    EXPECT_TRUE(scalar("Select LogOutDate from Billing..tbBilling_UserLogin where EmployeeID = '00456'").isNull());

    EXPECT_THROW(db->Execute("Billing..SP_Billing_UserLogin '1','00123', 'LogIn (TOLV):', 'not a date', ''"),
                 db::Error);
}

TEST_F(ServerTest, RegisteredProceduresReturnResultSetsOutputsAndRunInTheCallersTransaction)
{
    // Arguments are counted from 0 and so are the output keys: key 2 is the third argument. The
    // return value is not an argument and has its own field.
    Registry::AddProcedure("Billing", "sp_Test_Echo", [](ProcedureContext& context, const Arguments& args) {
        context.Execute("INSERT INTO Billing.tbTestItem (Code, Name) VALUES (?1, ?2)", {args.value(0), args.value(1)});
        ProcedureResult result;
        result.results.append(context.Query("SELECT Code, Name FROM Billing.tbTestItem ORDER BY Code"));
        result.outputs.insert(2, args.value(0).toString() + "!");
        result.returnValue = 7;
        result.rowsAffected = 1;
        return result;
    });

    db->BeginTrans();
    // The doubled quote stands for one quote, and the semicolon and dashes inside the literal must
    // stay text, neither ending the statement nor starting a comment.
    db::Recordset rs = db->Execute("Billing..sp_Test_Echo 'A', 'it''s; -- fine', NULL");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("name").Text(), QStringLiteral("it's; -- fine"));
    db->RollbackTrans();
    // No row is left, so the procedure's insert ran inside the caller's transaction and did not
    // commit by itself.
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem"), QVariant(qlonglong(0)));

    // With the return value first in the list, the third argument sits at index 3, so output key 2
    // arrives in parameters[3] as "B!".
    QList<db::Parameter> parameters{
        {"@RETURN_VALUE", db::DataType::Integer, db::ParameterDirection::ReturnValue, 0, {}},
        {"@Code", db::DataType::VarChar, db::ParameterDirection::Input, 10, "B"},
        {"@Name", db::DataType::VarChar, db::ParameterDirection::Input, 60, "Bee"},
        {"@Out", db::DataType::VarChar, db::ParameterDirection::Output, 10, ""},
    };
    db->CallProcedure("billing.dbo.SP_TEST_ECHO", parameters);
    EXPECT_EQ(parameters[0].Value.toInt(), 7);
    EXPECT_EQ(parameters[3].Value.toString(), QStringLiteral("B!"));
    Registry::Remove("Billing", "sp_Test_Echo");

    // Once removed, the name must fail as unknown, and the message has to say which procedure was
    // called.
    try {
        db->Execute("Billing..sp_Test_Echo 'A'");
        FAIL() << "a removed procedure ran";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.Description().contains("sp_Test_Echo")) << error.Description().toStdString();
    }
}

TEST_F(ServerTest, AFailingProcedureUndoesItsOwnWritesAndReportsTheCall)
{
    Registry::AddProcedure("Billing", "sp_Test_Fails", [](ProcedureContext& context, const Arguments&) {
        // The insert succeeds before the throw, so there is a real write to undo. Atomically has
        // to roll it back and let the error pass on to the caller.
        context.Atomically([&] {
            context.Execute("INSERT INTO Billing.tbTestItem (Code) VALUES ('half')");
            throw db::Error("The second half failed.");
        });
        // Not reached, but it gives the lambda its return type; without it the lambda would return
        // void.
        return ProcedureResult();
    });
    try {
        db->Execute("Billing..sp_Test_Fails");
        FAIL() << "no error";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.Description(), QStringLiteral("The second half failed."));
        // The error names the statement the client sent, not the insert that ran inside the
        // procedure.
        EXPECT_EQ(error.Statement(), QStringLiteral("Billing..sp_Test_Fails"));
    }
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem"), QVariant(qlonglong(0)));
    Registry::Remove("Billing", "sp_Test_Fails");
}

TEST_F(ServerTest, FiscalAgingDataIsTheUsersBalanceOfTheStaysDischargedByTheDate)
{
    // The rows differ in where the discharge date stands: the first stay has it on the patient
    // record, the second on the receivable header, and the visit on the outpatient record. The
    // credit of 300 is dated after the cut-off to separate the two modes, and the report rows of
    // two users show whose rows a run replaces.
    for (const char* statement :
         {// A stay whose receivable header carries no discharge date counts by the stay's own.
          "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, DcrDate) VALUES ('0000001', '00000001', "
          "'03/10/2026 10:00')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('0000001', '00000001', 'C1')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, Amount, TransDate, DrCr) VALUES ('0000001', 1000, "
          "'03/05/2026', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, Amount, TransDate, DrCr) VALUES ('0000001', 300, "
          "'04/02/2026', 'C')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, DischargeDate) VALUES ('0000002', "
          "'00000002', 'C1', '03/20/2026')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, Amount, TransDate, DrCr) VALUES ('0000002', 200, "
          "'03/20/2026', 'D')",
          // A visit discharged after the date is left out.
          "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, DcrDate) VALUES ('P000001', '00000003', "
          "'04/05/2026 15:00')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('P000001', '00000003', 'C1')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, Amount, TransDate, DrCr) VALUES ('P000001', 500, "
          "'04/05/2026', 'D')",
          "INSERT INTO Billing..tbTolvARSummaryReport (UserID, AccountNum, Balance) VALUES ('00123', 'OLD', 1)",
          "INSERT INTO Billing..tbTolvARSummaryReport (UserID, AccountNum, Balance) VALUES ('00999', 'C9', 5)"})
        db->Execute(statement);
    const QString read = "SELECT AccountNum, Balance FROM Billing..tbTolvARSummaryReport WHERE UserID = '00123'";

    // Without the cut-off every line of those stays counts; the user's earlier rows are replaced.
    db->Execute("Billing..TOLV_GenerateARSummaryReport '03/31/2026', '00123', 0");
    // 1000 - 300 + 200 = 900: the credit of 04/02 counts because its stay was discharged by 03/31,
    // while the visit's 500 does not. The row 'OLD' is gone.
    EXPECT_EQ(rows(read), (QList<QList<QVariant>>{{"C1", 900.0}}));
    // With it, only the lines dated by the date.
    db->Execute("Billing..TOLV_GenerateARSummaryReport '03/31/2026', '00123', 1");
    // The credit of 04/02 now falls away, leaving 1000 + 200 = 1200. The 900 of the first run is
    // replaced, not added to.
    EXPECT_EQ(rows(read), (QList<QList<QVariant>>{{"C1", 1200.0}}));
    EXPECT_EQ(scalar("SELECT Balance FROM Billing..tbTolvARSummaryReport WHERE UserID = '00999'"), QVariant(5.0));
}

// The one rule of age: whole days from a stay's first line to the moment, current up to 30 days, the
// moment itself counted, a later line not; each stay's balance lands in one bucket.
TEST_F(ServerTest, CompanyBalanceByAgeCountsWholeDaysToTheMoment)
{
    // The first lines lie 30, 31, 60, 61, 90, 91, 120 and 121 days before 12/10/2026, one on each
    // side of every bucket limit. The amounts are powers of two, so a wrong sum shows which lines
    // went astray.
    const struct {
        const char* stay;
        const char* firstLine;
        int amount;
    } stays[] = {{"0000030", "11/10/2026", 1},  {"0000031", "11/09/2026", 2},  {"0000060", "10/11/2026", 4},
                 {"0000061", "10/10/2026", 8},  {"0000090", "09/11/2026", 16}, {"0000091", "09/10/2026", 32},
                 {"0000120", "08/12/2026", 64}, {"0000121", "08/11/2026", 128}};
    for (const auto& s : stays)
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) "
                                   "VALUES ('%1', 'C1', %2, '%3')")
                        .arg(s.stay)
                        .arg(s.amount)
                        .arg(s.firstLine));
    // 256 falls on the moment itself and counts; 512 is dated the day after and 1024 belongs to
    // another account, so neither may appear in the sums.
    for (const char* line : {"('0000030', 'C1', 256, '12/10/2026 23:59:59.99')", "('0000030', 'C1', 512, '12/11/2026')",
                             "('0000031', 'C2', 1024, '11/09/2026')"})
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ") +
                    QString::fromLatin1(line));

    // The total comes first: 255 from the eight stays plus 256 is 511. The buckets follow: 1 +
    // 256, 2 + 4, 8 + 16, 32 + 64 and 128. The 256 is in the current bucket because its stay began
    // 30 days before. The blank before C1 does not keep the account from matching.
    EXPECT_EQ(rows("Billing..TOLV_GetCompanyBalanceSOA '12/10/2026 23:59:59.99', ' C1'"),
              (QList<QList<QVariant>>{{511.0, 257.0, 6.0, 24.0, 96.0, 128.0}}));
    // The aging reports take the stays first received from the period's first moment on.
    const auto aged = rows("Billing..sp_TOLV_RepAgingReport '11/10/2026', '12/10/2026 23:59:59.99', 'C1', '', '0'");
    // Only stay 0000030 has its first line on or after 11/10; stay 0000031 began one day earlier
    // and is left out.
    ASSERT_EQ(aged.size(), 1);
    EXPECT_EQ(aged[0].value(1), QVariant("0000030"));
}

// Runs without the fixture, so it opens its own in-memory server and creates the one table the
// function reads.
TEST(UserFunctions, AreCallableFromStatementsAndReadTheDatabase)
{
    // The function queries the database through its context while the calling statement is being
    // evaluated. When no row matches, Scalar gives null and the function answers with an empty
    // string, not with "/" and the second argument.
    Registry::AddFunction("Billing", "fnTestInvoice", [](ProcedureContext& context, const Arguments& args) {
        const QVariant name = context.Scalar("SELECT Name FROM Billing.tbTestItem WHERE Code = ?1", {args.value(0)});
        return name.isNull() ? QVariant(QString()) : QVariant(name.toString() + "/" + args.value(1).toString());
    });
    auto server = localserver::LocalServer::OpenInMemory();
    auto db = server->Connect();
    db->RunNative("CREATE TABLE Billing.tbTestItem (Code varchar(10), Name varchar(60))");
    db->RunNative("INSERT INTO Billing.tbTestItem VALUES ('0000501', 'INV-9')");
    db::Recordset rs = db->Execute("Select Billing.dbo.fnTestInvoice( '0000501','C0001') as InvoiceNum");
    EXPECT_EQ(rs.Fields("InvoiceNum").Text(), QStringLiteral("INV-9/C0001"));
    rs = db->Execute("Select Billing.dbo.fnTestInvoice( 'none','C0001') as InvoiceNum");
    EXPECT_EQ(rs.Fields("InvoiceNum").Text(), QString());
    Registry::Remove("Billing", "fnTestInvoice");
}

// The postal-code search: kind 3 finds the town of that code, any other kind the towns whose name begins with it.
TEST_F(ServerTest, ThePostalCodeSearchFindsByCodeOrByTownAsItsKindSays)
{
    db->RunNative("INSERT INTO Build_File.tbcoAddress (ZipCode, Town, Province) VALUES ('1100', 'QUEZON CITY', "
                  "'NCR'), ('4000', '1100 VILLAGE', 'LAGUNA')");
    // Collects the second column of the result, where the search returns the town.
    const auto towns = [&](const QString& call) {
        QStringList found;
        for (const auto& row : rows(call))
            found << row.value(1).toString();
        return found;
    };
    // '1100' is the code of one town and the beginning of another's name, so a search that ignored
    // its kind would return the wrong town or both.
    EXPECT_EQ(towns("Billing..sp_billing_searchzipcode '1100', '', 3"), QStringList{"QUEZON CITY"});
    EXPECT_EQ(towns("Billing..sp_billing_searchzipcode '1100', '', 1"), QStringList{"1100 VILLAGE"});
}
