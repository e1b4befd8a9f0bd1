/*
 * Checks the bookkeeping that db::Connection does above its protected hooks: transaction levels,
 * the refusal to work when closed, chained results, the log and the gate in ExecuteReadOnly.
 * Public calls pass through the base class and end in the hooks of RecordingConnection, which
 * notes them in calls and answers with canned results. Tests compare calls with the exact list
 * expected, so a hook reached once too often fails as surely as one missed.
 */
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A backend that records what the seam asks of it.
class RecordingConnection : public db::Connection {
public:
    RecordingConnection() : db::Connection("Driver=Test") {}

    // Filled in call order, and before a hook can throw, so a statement or commit that fails is
    // still listed.
    QStringList calls;
    db::ResultSet big; // handed over by "search"
    bool refuseCommit = false;
    bool open = true;

    QString ServerName() const override { return "test"; }
    bool IsOpen() const override { return open; }
    void Close() override { open = false; }

protected:
    db::ExecResult RunSql(const QString& sql) override
    {
        calls << "sql " + sql;
        if (sql.startsWith("bad"))
            throw db::Error("Incorrect syntax near 'bad'.", sql, 102);
        db::ExecResult result;
        // Moved and not copied, so the rows keep the address the test noted. One filling of big
        // serves one "search".
        if (sql == "search") {
            result.results.append(std::move(big));
        } else if (sql.startsWith("select")) {
            // Two results with different column names, so a test can tell which one it was handed
            // and follow NextRecordset to the other.
            result.results.append(db::ResultSet{{"n"}, {{1}, {2}}});
            result.results.append(db::ResultSet{{"m"}, {{3}}});
        } else {
            // Any other statement has no result set and reports three rows, a number the tests
            // look for in the caller's variable and in the log.
            result.rowsAffected = 3;
        }
        return result;
    }
    db::ExecResult RunProcedure(const QString& name, QList<db::Parameter>& parameters) override
    {
        calls << "call " + name;
        // Plays a server that fills an output parameter. It writes to the first one unchecked, so
        // a call must bring at least one parameter.
        parameters[0].Value = QString("00001234");
        return {};
    }
    void StartTransaction() override { calls << "begin"; }
    void FinishTransaction(bool commit) override
    {
        // Noted before the refusal, which is why a failed commit appears as "commit" with no
        // "rollback" after it.
        calls << (commit ? "commit" : "rollback");
        if (commit && refuseCommit)
            throw db::Error("The transaction was deadlocked.");
    }
};

TEST(Connection, NestedTransactionsReachTheBackendOnceAtTheOutermostLevel)
{
    RecordingConnection conn;
    conn.BeginTrans();
    conn.BeginTrans();
    conn.CommitTrans();
    conn.CommitTrans();
    // Two levels were opened and closed, yet the backend saw one pair: the inner calls only move
    // the level.
    EXPECT_EQ(conn.calls, QStringList({"begin", "commit"}));

    conn.calls.clear();
    conn.BeginTrans();
    conn.BeginTrans();
    conn.RollbackTrans();
    // A single rollback at level 2 goes straight to 0. The outer caller's commit then has no
    // transaction to end and must throw without reaching the backend, or a save that was undone
    // would look done.
    EXPECT_EQ(conn.TransactionLevel(), 0);
    EXPECT_THROW(conn.CommitTrans(), db::Error);
    EXPECT_EQ(conn.calls, QStringList({"begin", "rollback"}));
}

TEST(Connection, RefusedCommitEndsTheTransactionAndRaises)
{
    RecordingConnection conn;
    conn.refuseCommit = true;
    conn.BeginTrans();
    EXPECT_THROW(conn.CommitTrans(), db::Error);
    // The level must fall to 0 even though the commit threw; left at 1, the next BeginTrans would
    // count as nested and send no "begin".
    EXPECT_EQ(conn.TransactionLevel(), 0);
    conn.refuseCommit = false;
    conn.BeginTrans(); // a new save starts cleanly
    conn.CommitTrans();
    EXPECT_EQ(conn.calls, QStringList({"begin", "commit", "begin", "commit"}));
}

TEST(Connection, ClosedConnectionRunsNothing)
{
    RecordingConnection conn;
    conn.Close();
    EXPECT_THROW(conn.Execute("select 1"), db::Error);
    EXPECT_THROW(conn.BeginTrans(), db::Error);
    // This command is given no connection at all, so its failure does not depend on conn being
    // closed.
    db::Command cmd;
    EXPECT_THROW(cmd.Execute(), db::Error) << "a command without a connection";
    EXPECT_TRUE(conn.calls.isEmpty());
}

TEST(Connection, ExecuteGivesTheFirstResultAndTheRestInOrder)
{
    RecordingConnection conn;
    db::Recordset first = conn.Execute("select n");
    EXPECT_EQ(first.RecordCount(), 2);
    db::Recordset second = first.NextRecordset();
    // The column was named "m"; asking for "M" shows that field lookup ignores letter case.
    EXPECT_EQ(second.Fields("M").Value(), QVariant(3));
    // Past the last result the answer is a closed recordset, not an error, so callers can loop
    // until IsOpen is false.
    EXPECT_FALSE(second.NextRecordset().IsOpen());

    qint64 affected = 0;
    EXPECT_FALSE(conn.Execute("update t set x = 1", &affected).IsOpen());
    EXPECT_EQ(affected, 3);
}

TEST(Connection, LargeResultReachesTheRecordsetWithoutCopyingRows)
{
    RecordingConnection conn;
    conn.big.columns = {"HospNum", "LastName"};
    conn.big.rows.reserve(200000);
    for (int i = 0; i < 200000; ++i)
        conn.big.rows.append({QString::number(i), QStringLiteral("DELA CRUZ")});
    // Taken after the last append, since growing the list could move the rows. Comparing this
    // address later shows whether the implicitly shared list was ever copied.
    const QList<QVariant>* rows = conn.big.rows.constData();

    db::Recordset rs =
        conn.OpenRecordset("search", db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
    db::Recordset alias = rs;
    EXPECT_EQ(rs.Data().rows.constData(), rows);
    EXPECT_EQ(alias.Data().rows.constData(), rows);
    EXPECT_EQ(rs.RecordCount(), 200000);
    // Rows are numbered from 0, so the last of 200000 holds "199999". Moving rs must move alias
    // too.
    rs.MoveLast();
    EXPECT_EQ(alias.Fields("hospnum").Text(), "199999") << "copies share one cursor, as in ADO";
}

TEST(Connection, LogKeepsEveryStatementWithItsOutcomeUpToItsCapacity)
{
    RecordingConnection conn;
    conn.Execute("update t set x = 1");
    EXPECT_THROW(conn.Execute("bad statement"), db::Error);
    db::Command cmd;
    // A plain pointer to a local: conn has to outlive the command's Execute.
    cmd.ActiveConnection = &conn;
    cmd.CommandType = db::CommandType::StoredProc;
    cmd.CommandText = "Patient_Data..sp_adm_GetNewHospNum";
    cmd.Parameters.append(
        db::Command::CreateParameter("@HospNum", db::DataType::VarChar, db::ParameterDirection::Output, 8, ""));
    cmd.Execute();
    EXPECT_EQ(cmd.Parameters[0].Value.toString(), "00001234");

    // A reference to the live list, so these checks have to come before SetCapacity drops entries
    // below.
    const QList<db::LogEntry>& log = conn.Log().Entries();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].rowsAffected, 3);
    EXPECT_EQ(log[1].text, "bad statement");
    // Marks a statement that failed, as distinct from 0 for one that ran and touched no rows.
    EXPECT_EQ(log[1].rowsAffected, -1);
    EXPECT_EQ(log[2].text, "Patient_Data..sp_adm_GetNewHospNum");

    // Tracing to a file receives every statement from then on, whatever the memory keeps.
    QTemporaryDir dir;
    conn.Log().SetFile(dir.filePath("trace.log"));
    // Lowering the capacity trims at once: of three entries the oldest goes and two stay. The next
    // statement then pushes out "bad statement".
    conn.Log().SetCapacity(2);
    EXPECT_EQ(conn.Log().Texts(), QStringList({"bad statement", "Patient_Data..sp_adm_GetNewHospNum"}));
    conn.Execute("update t set x = 2");
    EXPECT_EQ(conn.Log().Texts(), QStringList({"Patient_Data..sp_adm_GetNewHospNum", "update t set x = 2"}));
    QFile trace(dir.filePath("trace.log"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(trace.readAll()).split('\n', Qt::SkipEmptyParts);
    // One line only: the three statements run before SetFile are not written to the file
    // afterwards.
    ASSERT_EQ(lines.size(), 1);
    // Only the end of the line is compared: a tab, the rows affected, a tab and the statement.
    EXPECT_TRUE(lines[0].endsWith("\t3\tupdate t set x = 2")) << lines[0].toStdString();
}

} // namespace

// A layout's command reaches the server only as one query or one procedure call, by the program's own reading of its
// text: whatever else it holds is refused before anything is sent, on the hospital's server as on the embedded one.
TEST(Connection, ALayoutsCommandReachesTheServerOnlyAsOneQueryOrOneCall)
{
    // Covers empty commands, second statements with and without a semicolon, INTO, a common table
    // with no query or with a write after it, text run elsewhere or built from a string, and
    // argument lists that are broken or followed by more.
    const char* refused[] = {
        "",
        ";",
        "DELETE FROM Patient_Data..tbPatient",
        "SELECT 1 AS IDNum; DELETE FROM Patient_Data..tbPatient",
        "SELECT 1 AS IDNum DELETE FROM Patient_Data..tbPatient",
        "SELECT 1 AS IDNum SELECT 2 AS IDNum",
        "SELECT IDNum INTO tbCopy FROM Patient_Data..tbPatient",
        "WITH s AS (SELECT 1 AS n) DELETE FROM Patient_Data..tbPatient",
        "WITH s AS (SELECT 1 AS n)",
        "SELECT n FROM OPENQUERY(Other, 'DELETE FROM tbPatient')",
        "EXEC ('DELETE FROM Patient_Data..tbPatient')",
        "Billing..sp_TOLV_RepAgingReport '01/31/2026' DELETE FROM Patient_Data..tbPatient",
        "Billing..sp_TOLV_RepAgingReport '01/31/2026', 'A',",
        "Billing..sp_TOLV_RepAgingReport '01/31/2026' 'A'",
        "Billing..sp_TOLV_RepAgingReport (SELECT 1)",
        // A procedure that runs its text as statements, whatever the letter case or the name's parts.
        "sp_SQLExec 'COMMIT DELETE FROM Patient_Data..tbPatient'",
        "master..xp_cmdshell 'del *.mdf'",
        "EXEC msdb.dbo.sp_start_job 'Purge'",
        "EXEC @proc '01/31/2026'",
        // Layouts pass their values in order: a parameter's name, a variable or OUTPUT is none of theirs.
        "EXEC [Billing].dbo.[sp_TOLV_RepAgingReport] @AsOf = '01/31/2026'",
        "Billing..sp_TOLV_RepAgingReport '01/31/2026', @t OUTPUT",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        // A new connection for each text, so calls shows what this one alone sent.
        RecordingConnection conn;
        try {
            conn.ExecuteReadOnly(sql);
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "the command ran";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains("A report may only read")) << e.Description().toStdString();
        }
        // Not even "begin" may be there: the text is judged before the transaction starts.
        EXPECT_EQ(conn.calls, QStringList());
    }
    // The first one carries a semicolon and DELETE inside a literal, where they are data, and ends
    // with a semicolon that has nothing after it. The calls show the argument forms allowed:
    // literals, signed numbers, NULL and DEFAULT.
    const char* read[] = {
        "select IDNum FROM Patient_Data..tbPatient WHERE HospNum = 'a; DELETE' ORDER BY IDNum;",
        "select n FROM (SELECT 1 AS n UNION ALL SELECT 2) t",
        "WITH s AS (SELECT IDNum FROM Patient_Data..tbPatient), t (n) AS (SELECT 1) SELECT IDNum FROM s",
        "Billing..sp_TOLV_RepAgingReport '01/31/2026', 'A', -1, NULL",
        "EXEC [Billing].dbo.[sp_TOLV_RepAgingReport] '01/31/2026', +2, DEFAULT, N'A'",
    };
    for (const char* sql : read) {
        SCOPED_TRACE(sql);
        RecordingConnection conn;
        EXPECT_NO_THROW(conn.ExecuteReadOnly(sql));
        // The text arrives unaltered and is rolled back even after success, so nothing it did
        // would stay. A procedure call written as text also goes through RunSql, not RunProcedure.
        EXPECT_EQ(conn.calls, (QStringList{"begin", QStringLiteral("sql ") + sql, "rollback"}));
    }
}
