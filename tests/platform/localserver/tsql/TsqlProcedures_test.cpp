#include "../server/ServerFixture.h"

#include "platform/db/Command.h"
#include "platform/db/SqlText.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/tsql/Installed.h"
#include "platform/localserver/tsql/Interpreter.h"
#include "platform/localserver/tsql/Procedure.h"

#include <gtest/gtest.h>

namespace {

using localserver::ProcedureContext;
using localserver::ProcedureResult;
using localserver::Registry;

class TsqlProcedureTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        db->RunNative(QStringLiteral("CREATE TABLE Billing.tbTestKeyed (ID INTEGER PRIMARY KEY, Name varchar(20) "
                                     "COLLATE TSQL_CI)"));
    }
    void TearDown() override
    {
        for (const QString& name : std::as_const(installed))
            Registry::Remove(QStringLiteral("Billing"), name);
    }

    // Registers the procedure of the text in the billing database, run from that text.
    void install(const QString& text)
    {
        localserver::tsql::Register(QStringLiteral("Billing"), text);
        installed << localserver::tsql::Procedure::Read(QStringLiteral("Billing"), text)->Name();
    }

    // Calls a registered procedure as a Command does: positional values, outputs and return value read back.
    ProcedureResult call(const QString& name, const QList<QVariant>& arguments = {})
    {
        ProcedureContext context(*db, QStringLiteral("Billing"));
        return Registry::FindProcedure(QStringLiteral("Billing"), name)(context, arguments);
    }

    // The first row of the last result set, its values as text joined by '|'; or the error's text, "!" first.
    QString outcome(const QString& name, const QList<QVariant>& arguments = {})
    {
        try {
            const ProcedureResult result = call(name, arguments);
            if (result.results.isEmpty())
                return QString();
            QStringList values;
            for (const QVariant& value : result.results.last().rows.value(0))
                values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            return values.join(QLatin1Char('|'));
        } catch (const db::Error& error) {
            return QLatin1Char('!') + error.Description();
        }
    }

    qint64 count(const QString& table) { return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong(); }

    QStringList installed;
};

struct Case {
    const char* what;
    const char* text;
    QList<QVariant> arguments;
    const char* expected;
};

// Each construct alone: what the procedure selects last, or the error the caller receives.
TEST_F(TsqlProcedureTest, EachConstructDoesWhatTheServerDoes)
{
    const Case cases[] = {
        {"parameters, a default, DECLARE with a value",
         "CREATE OR ALTER PROCEDURE dbo.t_sum @x int, @y int = 5 AS BEGIN DECLARE @z int = @x + @y; SELECT @z AS z END",
         {2},
         "7"},
        {"IF / ELSE",
         "CREATE PROCEDURE t_if @x int AS IF @x > 1 SELECT 'big' ELSE BEGIN SELECT 'small' END",
         {1},
         "small"},
        {"WHILE with BREAK and CONTINUE",
         "CREATE PROCEDURE t_while AS BEGIN DECLARE @i int, @sum int; SET @i = 0; SET @sum = 0; "
         "WHILE 1 = 1 BEGIN SET @i = @i + 1; IF @i % 2 = 0 CONTINUE; IF @i > 9 BREAK; SET @sum += @i END "
         "SELECT @sum, @i END",
         {},
         "25|11"},
        {"text keeps its apostrophes and is cut to its length",
         "CREATE PROCEDURE t_text @name varchar(60) AS BEGIN DECLARE @short varchar(5) = @name; "
         "SELECT @name + '!', @short, CASE WHEN @name = 'O''BRIEN''S' THEN 'same' ELSE 'other' END END",
         {QStringLiteral("O'Brien's")},
         "O'Brien's!|O'Bri|same"},
        {"a datetime is kept to the three-hundredth of a second; a text made a date keeps its day (the server: "
         "10|0|1)",
         "CREATE PROCEDURE t_moments @upto datetime AS BEGIN DECLARE @day date = '2026-03-01 23:59:59.999'; "
         "DECLARE @kept date = @upto; SELECT DATEDIFF(ms, '2026-03-01 23:59:59.990', @upto), "
         "DATEDIFF(day, '2026-03-01', @day), "
         "DATEDIFF(day, '2026-03-01', @kept) END",
         {QStringLiteral("03/01/2026 23:59:59.999")},
         "10|0|1"},
        {"money is held to the ten-thousandth, numbers parsed from text",
         "CREATE PROCEDURE t_money @m money AS BEGIN DECLARE @n numeric(18,2) = '2.345', @p numeric(9,2) = '2.5'; "
         "SELECT @m * 2, @n, @p END",
         {QStringLiteral("1.23456")},
         "2.4692|2.35|2.5"},
        {"dates from the caller's text compare as dates",
         "CREATE PROCEDURE t_date @d datetime AS SELECT CASE WHEN @d < '01/01/2027' THEN DATEADD(day, 1, @d) END",
         {QStringLiteral("12/31/2026")},
         "2027-01-01T00:00:00.000"},
        {"RAISERROR's text with its values",
         "CREATE PROCEDURE t_raise @stay varchar(10) AS BEGIN RAISERROR('Stay %s has %d lines.', 16, 1, @stay, 3); "
         "RETURN END",
         {QStringLiteral("0001")},
         "!Stay 0001 has 3 lines."},
        {"RAISERROR of low severity informs only",
         "CREATE PROCEDURE t_inform AS BEGIN RAISERROR('note', 10, 1); SELECT 'went on' END",
         {},
         "went on"},
        {"THROW ends the procedure",
         "CREATE PROCEDURE t_throw AS BEGIN THROW 50001, 'Refused.', 1; INSERT INTO tbTestItem (Code) VALUES ('T') END",
         {},
         "!Refused."},
        {"TRY / CATCH with the error's number and text",
         "CREATE PROCEDURE t_catch AS BEGIN CREATE TABLE #k (k int PRIMARY KEY); INSERT INTO #k VALUES (1); "
         "BEGIN TRY INSERT INTO #k VALUES (1); SELECT 'not here' END TRY "
         "BEGIN CATCH SELECT ERROR_NUMBER(), @@ERROR END CATCH END",
         {},
         "2627|2627"},
        {"THROW alone passes the handled error on",
         "CREATE PROCEDURE t_rethrow AS BEGIN TRY RAISERROR('inner %s', 16, 1, 'x') END TRY "
         "BEGIN CATCH THROW; INSERT INTO tbTestItem (Code) VALUES ('R') END CATCH",
         {},
         "!inner x"},
        {"dropping a #table that is not there",
         "CREATE PROCEDURE t_drop AS BEGIN TRY DROP TABLE #none END TRY "
         "BEGIN CATCH SELECT ERROR_NUMBER(), ERROR_MESSAGE() END CATCH",
         {},
         "3701|Cannot drop the table '#none', because it does not exist or you do not have permission."},
        {"a #table's text column holds its width, blanks at the end aside",
         "CREATE PROCEDURE t_width AS BEGIN CREATE TABLE #w (c varchar(3)); INSERT INTO #w VALUES ('ab    '); "
         "BEGIN TRY INSERT INTO #w VALUES ('abcd') END TRY "
         "BEGIN CATCH SELECT ERROR_NUMBER(), ERROR_MESSAGE(), (SELECT count(*) FROM #w) END CATCH END",
         {},
         "2628|String or binary data would be truncated in table 'tempdb.dbo.#w', column 'c'. Truncated value: "
         "'abc'.|1"},
        {"a parameter not given",
         "CREATE PROCEDURE t_missing @a int, @b int AS SELECT @a",
         {1},
         "!Procedure or function 't_missing' expects parameter '@b', which was not supplied."},
        {"too many values",
         "CREATE PROCEDURE t_many @a int AS SELECT @a",
         {1, 2},
         "!Procedure or function t_many has too many arguments specified."},
        {"a value that is no number for an int",
         "CREATE PROCEDURE t_int @a int AS SELECT @a",
         {QStringLiteral("12x")},
         "!Conversion failed when converting the varchar value '12x' to data type int."},
        {"a text no date for a datetime",
         "CREATE PROCEDURE t_nodate @d datetime AS SELECT @d",
         {QStringLiteral("02/30/2026")},
         "!Conversion failed when converting date and/or time from character string."},
        {"COMMIT without BEGIN TRAN",
         "CREATE PROCEDURE t_commit AS BEGIN TRY COMMIT END TRY BEGIN CATCH SELECT ERROR_MESSAGE() END CATCH",
         {},
         "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."},
        {"a transaction left open",
         "CREATE PROCEDURE t_open AS BEGIN BEGIN TRAN; INSERT INTO tbTestItem (Code) VALUES ('OPEN') END",
         {},
         "!Transaction count after EXECUTE indicates a mismatching number of BEGIN and COMMIT statements. Previous "
         "count = 0, current count = 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install(QString::fromUtf8(c.text));
        const QString name = installed.last();
        EXPECT_EQ(outcome(name, c.arguments), QString::fromUtf8(c.expected));
    }
    // Nothing after a THROW ran, and the transaction left open was undone.
    EXPECT_EQ(count("Billing..tbTestItem"), 0);
}

// @@ROWCOUNT after each kind of statement, read by the statement after it.
TEST_F(TsqlProcedureTest, RowCountFollowsEachKindOfStatement)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Qty) VALUES ('A', 1)");
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Qty) VALUES ('B', 2)");
    install(
        "CREATE PROCEDURE t_rows AS BEGIN SET NOCOUNT ON; DECLARE @seen varchar(100), @v int; "
        "UPDATE tbTestItem SET Qty = Qty + 1; SET @seen = 'update ' + CAST(@@ROWCOUNT AS varchar); "
        "INSERT INTO tbTestItem (Code) VALUES ('C'); SET @seen = @seen + ', insert ' + CAST(@@ROWCOUNT AS varchar); "
        "DELETE FROM tbTestItem WHERE Code = 'none'; SET @seen = @seen + ', delete ' + CAST(@@ROWCOUNT AS varchar); "
        "SELECT @v = Qty FROM tbTestItem WHERE Qty IS NOT NULL; "
        "SET @seen = @seen + ', assign ' + CAST(@@ROWCOUNT AS varchar); "
        "SET @v = 0; SET @seen = @seen + ', set ' + CAST(@@ROWCOUNT AS varchar); "
        "SELECT Code FROM tbTestItem; SET @seen = @seen + ', select ' + CAST(@@ROWCOUNT AS varchar); "
        "BEGIN TRAN; SET @seen = @seen + ', begin ' + CAST(@@ROWCOUNT AS varchar); COMMIT; "
        "SELECT @seen END");
    const ProcedureResult result = call("t_rows");
    ASSERT_EQ(result.results.size(), 2);
    EXPECT_EQ(result.results.last().rows.value(0).value(0).toString(),
              "update 2, insert 1, delete 0, assign 2, set 1, select 3, begin 0");
    EXPECT_EQ(result.rowsAffected, -1); // SET NOCOUNT ON
}

// SCOPE_IDENTITY() is the key the procedure's last insert into a table that numbers its rows gave; an insert into
// another table leaves it.
TEST_F(TsqlProcedureTest, ScopeIdentityIsTheLastKeyGiven)
{
    install("CREATE PROCEDURE t_identity @name varchar(20), @id int OUTPUT AS BEGIN "
            "INSERT INTO tbTestKeyed (Name) VALUES (@name); INSERT INTO tbTestKeyed (Name) VALUES (@name + '2'); "
            "INSERT INTO tbTestItem (Code) VALUES ('X'); SET @id = SCOPE_IDENTITY(); RETURN @id * 10 END");
    call("t_identity", {"first", QVariant()});
    const ProcedureResult result = call("t_identity", {"again", QVariant()});
    EXPECT_EQ(result.outputs.value(1).toLongLong(), 4);
    EXPECT_EQ(result.returnValue.toInt(), 40);
    EXPECT_EQ(scalar("SELECT Name FROM Billing..tbTestKeyed WHERE ID = 4").toString(), "again2");
}

// What the text keeps from one run to the next (its variables' places, whether an INSERT's table numbers its rows) is
// the text's, not a run's: a run starts with its variables empty whatever the run before set, and a table made again
// without a key that numbers its rows gives no SCOPE_IDENTITY() to the runs after it.
TEST_F(TsqlProcedureTest, EachRunStartsAfreshFromWhatTheTextKeeps)
{
    install("CREATE PROCEDURE t_kept @name varchar(20) AS BEGIN DECLARE @seen varchar(20); "
            "IF @name = 'first' SET @seen = 'set by the first'; "
            "INSERT INTO tbTestKeyed (Name) VALUES (@name); SELECT @seen, SCOPE_IDENTITY() END");
    EXPECT_EQ(outcome("t_kept", {"first"}), "set by the first|1");
    EXPECT_EQ(outcome("t_kept", {"second"}), "NULL|2");
    db->RunNative(QStringLiteral("DROP TABLE Billing.tbTestKeyed"));
    db->RunNative(
        QStringLiteral("CREATE TABLE Billing.tbTestKeyed (ID varchar(10), Name varchar(20) COLLATE TSQL_CI)"));
    EXPECT_EQ(outcome("t_kept", {"third"}), "NULL|NULL");
}

// A procedure calls another: its values in order, its OUTPUT values and return value back in variables, its rows to
// the caller.
TEST_F(TsqlProcedureTest, ExecGivesOutputsAndReturnValueBack)
{
    install("CREATE PROCEDURE t_inner @x int, @doubled int OUTPUT AS BEGIN SET @doubled = @x * 2; "
            "SELECT 'inner rows'; RETURN @x + 1 END");
    install("CREATE PROCEDURE t_outer AS BEGIN DECLARE @d int, @rc int; EXEC @rc = t_inner 4, @d OUTPUT; "
            "SELECT @d, @rc END");
    const ProcedureResult result = call("t_outer");
    ASSERT_EQ(result.results.size(), 2);
    EXPECT_EQ(result.results.first().rows.value(0).value(0).toString(), "inner rows");
    EXPECT_EQ(result.results.last().rows.value(0), (QList<QVariant>{8, 5}));
}

// Called as a window's Command calls it: its return value and OUTPUT values come back in the Command's parameters,
// by their places among the procedure's parameters.
TEST_F(TsqlProcedureTest, ACommandReadsReturnValueAndOutputs)
{
    install("CREATE PROCEDURE t_command @x int, @label varchar(20) OUTPUT, @doubled money OUTPUT AS BEGIN "
            "SET @label = 'was ' + @label; SET @doubled = @x * 2.5; RETURN @x + 1 END");
    db::Command command;
    command.ActiveConnection = db.get();
    command.CommandText = "Billing..t_command";
    command.CommandType = db::CommandType::StoredProc;
    using db::DataType;
    using db::ParameterDirection;
    command.Parameters = {
        db::Command::CreateParameter("RETURN_VALUE", DataType::Integer, ParameterDirection::ReturnValue),
        db::Command::CreateParameter("@x", DataType::Integer, ParameterDirection::Input, 0, 4),
        db::Command::CreateParameter("@label", DataType::VarChar, ParameterDirection::InputOutput, 20, "O'Hara"),
        db::Command::CreateParameter("@doubled", DataType::Currency, ParameterDirection::Output),
    };
    command.Execute();
    EXPECT_EQ(command.Parameters[0].Value.toInt(), 5);
    EXPECT_EQ(command.Parameters[2].Value.toString(), "was O'Hara");
    EXPECT_EQ(command.Parameters[3].Value.toDouble(), 10.0);
}

// Transactions count their levels; ROLLBACK undoes every level; a refusal after a rollback leaves nothing written
// and its text reaches the caller through the connection, as the window shows it.
TEST_F(TsqlProcedureTest, TransactionsCountLevelsAndARollbackLeavesNothing)
{
    install("CREATE PROCEDURE t_levels @code varchar(10) AS BEGIN DECLARE @levels varchar(20); "
            "BEGIN TRAN; BEGIN TRANSACTION; SET @levels = CAST(@@TRANCOUNT AS varchar); COMMIT TRAN; "
            "SET @levels = @levels + ',' + CAST(@@TRANCOUNT AS varchar); "
            "INSERT INTO tbTestItem (Code, Amount) VALUES (@code, 10); UPDATE tbTestItem SET Amount = 20; "
            "IF EXISTS (SELECT 1 FROM tbTestItem WHERE Code = 'BAD') BEGIN ROLLBACK; "
            "RAISERROR('Item %s is refused after %s levels.', 16, 1, @code, @levels); RETURN END "
            "COMMIT; SELECT @levels, @@TRANCOUNT END");
    EXPECT_EQ(outcome("t_levels", {"GOOD"}), "2,1|0");
    EXPECT_EQ(RefusalOf(*db, "Billing..t_levels 'BAD'"), "Item BAD is refused after 2,1 levels.");
    EXPECT_EQ(rows("SELECT Code, Amount FROM Billing..tbTestItem"), (QList<QList<QVariant>>{{"GOOD", 20.0}}));
    // Over the caller's own transaction, which the caller then takes back.
    db->BeginTrans();
    EXPECT_EQ(outcome("t_levels", {"INNER"}), "3,2|1");
    db->RollbackTrans();
    EXPECT_EQ(count("Billing..tbTestItem"), 1);
}

// A failed statement: with XACT_ABORT ON the transaction goes back and the procedure ends; without it the statement
// alone is undone, the procedure goes on with @@ERROR set, and the caller still receives the error.
TEST_F(TsqlProcedureTest, XactAbortDecidesWhatAFailedStatementTakesWithIt)
{
    install("CREATE PROCEDURE t_abort @abort bit AS BEGIN CREATE TABLE #k (k int PRIMARY KEY); "
            "INSERT INTO #k VALUES (1); IF @abort = 1 SET XACT_ABORT ON; BEGIN TRAN; "
            "INSERT INTO tbTestItem (Code) VALUES ('BEFORE'); INSERT INTO #k VALUES (1); "
            "IF @@ERROR <> 0 INSERT INTO tbTestItem (Code) VALUES ('SEEN'); "
            "INSERT INTO tbTestItem (Code) VALUES ('AFTER'); COMMIT END");
    EXPECT_TRUE(outcome("t_abort", {1}).startsWith("!UNIQUE constraint failed"));
    EXPECT_EQ(count("Billing..tbTestItem"), 0);
    EXPECT_TRUE(outcome("t_abort", {0}).startsWith("!UNIQUE constraint failed"));
    EXPECT_EQ(rows("SELECT Code FROM Billing..tbTestItem ORDER BY Code"),
              (QList<QList<QVariant>>{{"AFTER"}, {"BEFORE"}, {"SEEN"}}));
    // The temporary table went with each run.
    EXPECT_EQ(db->RunNative("SELECT count(*) FROM temp.sqlite_master WHERE name = '#k'").results.value(0).rows,
              (QList<QList<QVariant>>{{0}}));
}

// Inside TRY with XACT_ABORT ON the transaction can only be rolled back: a write there is refused, and a CATCH that
// does not roll back ends the procedure with its transaction undone.
TEST_F(TsqlProcedureTest, ADoomedTransactionOnlyRollsBack)
{
    install("CREATE PROCEDURE t_doomed @undo bit AS BEGIN SET XACT_ABORT ON; CREATE TABLE #k (k int PRIMARY KEY); "
            "INSERT INTO #k VALUES (1); BEGIN TRAN; INSERT INTO tbTestItem (Code) VALUES ('IN'); "
            "BEGIN TRY INSERT INTO #k VALUES (1) END TRY BEGIN CATCH DECLARE @state int = XACT_STATE(); "
            "IF @undo = 1 BEGIN ROLLBACK; SELECT @state, XACT_STATE(); RETURN END; "
            "SELECT @state END CATCH; COMMIT END");
    EXPECT_EQ(outcome("t_doomed", {1}), "-1|0");
    EXPECT_EQ(outcome("t_doomed", {0}),
              "!The current transaction cannot be committed and cannot support operations that write to the log file. "
              "Roll back the transaction.");
    EXPECT_EQ(count("Billing..tbTestItem"), 0);
}

// SELECT ... INTO #table keeps the types of the columns it takes: its text compares as the server's does, its dates
// are dates.
TEST_F(TsqlProcedureTest, SelectIntoTemporaryTableKeepsColumnTypes)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Amount, Posted) VALUES ('ABC', 12.5, '12/31/2026')");
    install("CREATE PROCEDURE t_into AS BEGIN SELECT Code, Amount, Posted INTO #copy FROM tbTestItem; "
            "SELECT Code, Amount * 2, Posted, DATEADD(day, 1, Posted) FROM #copy WHERE Code = 'abc  ' END");
    EXPECT_EQ(outcome("t_into"), "ABC|25|2026-12-31T00:00:00.000|2027-01-01T00:00:00.000");
}

// A table the procedure keeps is made on its first run by a test of the server's catalogue, as the hospital's server
// makes it, and taken as it stands on every later run; NULLIF reads a blank as none; a CASE written as an operand
// of arithmetic without its brackets is read as the one value it is.
TEST_F(TsqlProcedureTest, ACatalogTestMakesATableOnceAndNullIfReadsABlankAsNone)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Amount, Posted) VALUES ('ABC', 12.5, '12/31/2026')");
    install("CREATE PROCEDURE t_keep AS BEGIN IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Code' AND "
            "OBJECT_ID = OBJECT_ID(N'Billing..tbTestKept')) SELECT * INTO Billing..tbTestKept FROM tbTestItem "
            "WHERE 1 = 0; INSERT INTO Billing..tbTestKept SELECT * FROM tbTestItem; "
            "SELECT COUNT(*), MAX(COALESCE(NULLIF(LTRIM(RTRIM(Code)), ''), 'none')) FROM Billing..tbTestKept END");
    EXPECT_EQ(outcome("t_keep"), "1|ABC");
    db->Execute("UPDATE Billing..tbTestItem SET Code = '  '");
    EXPECT_EQ(outcome("t_keep"), "2|none");
    // A CASE is one value wherever it stands in arithmetic, bracketed or not, nested or not, money or a count.
    install("CREATE PROCEDURE t_case @n money, @k int AS SELECT @n - CASE WHEN @n > 1 THEN 1 ELSE 0 END, "
            "CASE WHEN @k > 1 THEN @k ELSE 0 END * 2 + 1, "
            "@k - CASE WHEN @k > 1 THEN CASE WHEN @k > 3 THEN 3 ELSE 2 END ELSE 0 END - 1, "
            "10 - (CASE WHEN @k > 1 THEN 1 ELSE 0 END)");
    EXPECT_EQ(outcome("t_case", {5, 4}), "4|9|0|9");
    EXPECT_EQ(outcome("t_case", {"0.5", 2}), "0.5|5|-1|9");
}

// A loop over fifty thousand rows of a temporary table: each statement translated once, whatever the rows, and not
// again at the next call; the values, apostrophes and all, are bound to the statements, never written into them.
TEST_F(TsqlProcedureTest, WhileOverManyRowsTranslatesEachStatementOnce)
{
    install("CREATE PROCEDURE t_loop @rows int, @tag varchar(40) AS BEGIN SET NOCOUNT ON; "
            "CREATE TABLE #digit (d int); DECLARE @i int = 0; "
            "WHILE @i < 10 BEGIN INSERT INTO #digit (d) VALUES (@i); SET @i = @i + 1 END; "
            "CREATE TABLE #work (n int PRIMARY KEY, label varchar(60)); "
            "INSERT INTO #work (n, label) SELECT a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 10000 * f.d + 1, @tag "
            "FROM #digit a, #digit b, #digit c, #digit e, #digit f WHERE f.d < 5; "
            "DECLARE @n int = 1, @total bigint = 0, @label varchar(60), @same int = 0; "
            "WHILE @n <= @rows BEGIN SELECT @label = label, @total = @total + n FROM #work WHERE n = @n; "
            "IF @label = @tag SET @same = @same + 1; SET @n = @n + 1 END; "
            "SELECT @total, @same, (SELECT count(*) FROM #work) END");
    const auto run = [&](int rows, const QString& tag) {
        const QList<QVariant> row =
            db->Execute(QStringLiteral("Billing..t_loop %1, %2").arg(rows).arg(db::Quote(tag))).Data().rows.value(0);
        return QStringLiteral("%1|%2|%3")
            .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString());
    };
    db->Execute("INSERT INTO Billing..tbTestItem (Code) VALUES ('KEPT')");
    const qint64 before = localserver::tsql::Procedure::TranslationsMade();
    EXPECT_EQ(run(50000, QStringLiteral("O'Neil'); DELETE FROM tbTestItem; --")), "1250025000|50000|50000");
    const qint64 translated = localserver::tsql::Procedure::TranslationsMade() - before;
    EXPECT_LT(translated, 20);
    EXPECT_EQ(run(100, QStringLiteral("other'tag")), "5050|100|50000");
    EXPECT_EQ(localserver::tsql::Procedure::TranslationsMade() - before, translated);
    EXPECT_EQ(count("Billing..tbTestItem"), 1);
}

// A procedure has one source: a text naming a procedure registered in C++ already, and a text with a construct the
// embedded server does not run, are refused when registered, naming what is wrong.
TEST_F(TsqlProcedureTest, RegisteringRefusesATwinAndWhatCannotRun)
{
    Registry::AddProcedure("Billing", "t_twin",
                           [](ProcedureContext&, const localserver::Arguments&) { return ProcedureResult(); });
    installed << "t_twin";
    try {
        localserver::tsql::Register("Billing", "CREATE PROCEDURE t_twin AS SELECT 1");
        ADD_FAILURE() << "a twin was registered";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.Description().contains("a procedure has one source")) << error.Description().toStdString();
    }
    try {
        localserver::tsql::Register("Billing", "CREATE PROCEDURE t_wait AS BEGIN WAITFOR DELAY '00:00:01' END");
        ADD_FAILURE() << "WAITFOR was taken";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.Description(), "Procedure t_wait: WAITFOR is not supported in a procedure near 'WAITFOR'.");
    }
    EXPECT_THROW(localserver::tsql::Register("Billing", "CREATE PROCEDURE t_named AS SELECT 1", "t_other"), db::Error);
    EXPECT_EQ(localserver::tsql::FormatMessage("%5s|%-3d|%%|%s", {"ab", 7, QVariant()}), "   ab|7  |%|(null)");
}

} // namespace
