/*
 * Tests the ODBC backend in two ways. The functions that build and read connection strings, call
 * texts, bound values and diagnostics are checked on values alone, while two fixtures go through
 * real drivers: OdbcOnSqlite runs portable SQL on a temporary database file, and OdbcOnFreeTds
 * logs in to FakeTdsServer and compares what it decoded with what was typed. Both fixtures skip
 * their tests when driverRegistered does not find the driver. Some checks count log entries or
 * log-ins, so an extra statement or connection in a test shifts the numbers expected after it.
 */
#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/SqlText.h"

#include "FakeTdsServer.h"

#include <QDir>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The SQLite ODBC driver stands in for the server: portable SQL proves the plumbing of the backend.
bool driverRegistered(const QString& driver)
{
    // unixODBC lists drivers as section names in odbcinst.ini. The system's file is looked up in
    // ODBCSYSINI, or /etc when that is unset, and then the user's own file in the home directory.
    QStringList files;
    const QString sysDir = qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"));
    files << QDir(sysDir).filePath(QStringLiteral("odbcinst.ini"))
          << QDir::home().filePath(QStringLiteral(".odbcinst.ini"));
    for (const QString& file : files) {
        // The section name must match in letter case as well, since contains() compares exactly.
        if (QSettings(file, QSettings::IniFormat).childGroups().contains(driver))
            return true;
    }
    return false;
}

class OdbcOnSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so no test sees a null conn.
        if (!driverRegistered(QStringLiteral("SQLite3")))
            GTEST_SKIP() << "the SQLite3 ODBC driver is not registered (Debian package libsqliteodbc)";
        ASSERT_TRUE(dir_.isValid());
        conn = open();
        conn->Execute("create table Patient (HospNum varchar(8) primary key, LastName varchar(30), "
                      "Balance numeric(12,4))");
        // Forgets the table's creation, so that log counts and indexes in the tests start with
        // their own first statement.
        conn->Log().Clear();
    }

    std::unique_ptr<db::OdbcConnection> open()
    {
        // Each call opens a further connection to the same file, which lets a test look at the
        // data from outside conn.
        auto c = std::make_unique<db::OdbcConnection>(connectionString());
        c->Open();
        return c;
    }

    QString connectionString() const
    {
        return "Driver=SQLite3;Database=" + dir_.filePath("billing.db") + ";Timeout=2000";
    }

    // The condition is appended as it stands, so it has to start with a blank. The query runs on
    // conn and therefore also adds an entry to its log.
    int count(const QString& where = QString())
    {
        db::Recordset rs = conn->Execute("select count(*) as n from Patient" + where);
        return rs.Fields("n").Value().toInt();
    }

    // Declared before conn and so destroyed after it: the database is closed before its directory
    // is removed.
    QTemporaryDir dir_;
    std::unique_ptr<db::OdbcConnection> conn;
};

TEST_F(OdbcOnSqlite, ReadsRowsNullsAndRowsAffectedAndLogsEveryStatementAsSent)
{
    // Starts at a value that is no row count and not the log's -1 either, so a variable left
    // untouched would be noticed.
    qint64 affected = -2;
    conn->Execute("insert into Patient values ('00001234', 'DELA CRUZ', 150.25)", &affected);
    EXPECT_EQ(affected, 1);
    conn->Execute("insert into Patient values ('00001235', NULL, NULL)");
    conn->Execute("update Patient set Balance = 0 where HospNum like '0000123%'", &affected);
    // Both keys begin with 0000123, so the pattern covers the row with NULLs as well.
    EXPECT_EQ(affected, 2);

    db::Recordset rs = conn->Execute("select HospNum, LastName, Balance from Patient order by HospNum");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.FieldNames(), QStringList({"HospNum", "LastName", "Balance"}));
    EXPECT_EQ(rs.Fields("hospnum").Text(), "00001234");
    EXPECT_EQ(rs.Fields("LastName").Text(), "DELA CRUZ");
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields("LastName").IsNull());
    EXPECT_FALSE(rs.Fields("LastName").Value().isValid()) << "NULL is a QVariant of no type";
    EXPECT_EQ(rs.Fields("LastName").Text(), "");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    // A query that finds nothing still gives an open recordset, at its beginning and its end at
    // once. That is how callers tell it from a statement that returns no rows at all, such as the
    // delete below.
    db::Recordset none = conn->Execute("select HospNum from Patient where HospNum = 'X'");
    EXPECT_TRUE(none.IsOpen());
    EXPECT_TRUE(none.Eof() && none.Bof());
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_FALSE(conn->Execute("delete from Patient where HospNum = 'X'").IsOpen())
        << "a statement without rows gives a closed recordset";

    const QList<db::LogEntry>& log = conn->Log().Entries();
    // Two inserts, an update, two selects and a delete. Index 2 is therefore the update and index
    // 5 the delete, which ran and found nothing.
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[0].text, "insert into Patient values ('00001234', 'DELA CRUZ', 150.25)");
    EXPECT_EQ(log[2].text, "update Patient set Balance = 0 where HospNum like '0000123%'");
    EXPECT_EQ(log[2].rowsAffected, 2);
    EXPECT_EQ(log[5].rowsAffected, 0);
}

TEST_F(OdbcOnSqlite, OpenRecordsetRemembersHowItWasAsked)
{
    conn->Execute("insert into Patient values ('1', 'A', 1)");
    db::Recordset rs = conn->OpenRecordset("select * from Patient", db::CursorType::Dynamic, db::LockType::Pessimistic,
                                           db::CursorLocation::Client);
    EXPECT_EQ(rs.RecordCount(), 1);
    // The types asked for are reported back as given, whatever cursor the driver really used.
    EXPECT_EQ(rs.CursorType(), db::CursorType::Dynamic);
    EXPECT_EQ(rs.LockType(), db::LockType::Pessimistic);
    EXPECT_EQ(rs.CursorLocation(), db::CursorLocation::Client);
}

TEST_F(OdbcOnSqlite, FailingStatementRaisesTheServersMessageAndIsLogged)
{
    const QString bad = "select * from NoSuchTable";
    try {
        conn->Execute(bad);
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains("no such table: NoSuchTable")) << e.Description().toStdString();
        // A leading bracket would mean that the component tags were left on the message.
        EXPECT_FALSE(e.Description().startsWith('[')) << "driver prefixes are not the server's message";
        EXPECT_EQ(e.Statement(), bad);
    }
    // A failed statement takes one entry like any other, with -1 in place of a row count.
    ASSERT_EQ(conn->Log().Entries().size(), 1);
    EXPECT_EQ(conn->Log().Entries()[0].text, bad);
    EXPECT_EQ(conn->Log().Entries()[0].rowsAffected, -1);

    conn->Execute("insert into Patient values ('1', 'A', 1)");
    EXPECT_THROW(conn->Execute("insert into Patient values ('1', 'B', 2)"), db::Error) << "duplicate key";
    // The second insert broke the primary key, so only the first row is there.
    EXPECT_EQ(count(), 1);
}

TEST_F(OdbcOnSqlite, TransactionsCommitRollBackAndNestByLevel)
{
    auto other = open(); // a second workstation sees only what was committed

    conn->BeginTrans();
    conn->Execute("insert into Patient values ('1', 'KEPT', 0)");
    conn->CommitTrans();
    // Asked through the other connection: conn would see its own row even without a commit.
    EXPECT_EQ(other->Execute("select count(*) as n from Patient").Fields(0).Value().toInt(), 1);

    conn->BeginTrans();
    conn->Execute("insert into Patient values ('2', 'UNDONE', 0)");
    conn->RollbackTrans();
    EXPECT_EQ(count(), 1);

    // An inner pair only counts; the outer commit is the one that writes.
    conn->BeginTrans();
    conn->BeginTrans();
    EXPECT_EQ(conn->TransactionLevel(), 2);
    conn->Execute("insert into Patient values ('3', 'NESTED', 0)");
    // Only lowers the level from 2 to 1; nothing is written until the next CommitTrans.
    conn->CommitTrans();
    EXPECT_EQ(conn->TransactionLevel(), 1);
    conn->CommitTrans();
    EXPECT_EQ(conn->TransactionLevel(), 0);
    EXPECT_EQ(count(" where HospNum = '3'"), 1);

    // An inner rollback undoes the whole save, and the outer commit cannot report it as done.
    conn->BeginTrans();
    conn->Execute("insert into Patient values ('4', 'OUTER', 0)");
    conn->BeginTrans();
    // Issued at level 2, it ends the transaction for the outer level as well. The commit after it
    // finds none open and throws, and row 4, inserted before the inner level began, is gone.
    conn->RollbackTrans();
    EXPECT_THROW(conn->CommitTrans(), db::Error);
    EXPECT_EQ(count(" where HospNum = '4'"), 0);

    // With no transaction open a rollback is an error too, not a silent success.
    EXPECT_THROW(conn->RollbackTrans(), db::Error);
    // The fourth entry is already the next BEGIN, because the count after the first commit ran on
    // other and went into that connection's log.
    EXPECT_EQ(conn->Log().Texts().mid(0, 4),
              QStringList({"BEGIN TRANSACTION", "insert into Patient values ('1', 'KEPT', 0)", "COMMIT TRANSACTION",
                           "BEGIN TRANSACTION"}));
}

TEST_F(OdbcOnSqlite, ClosingWithAnOpenTransactionRollsItBack)
{
    conn->BeginTrans();
    conn->Execute("insert into Patient values ('1', 'LOST', 0)");
    conn->Close();
    EXPECT_FALSE(conn->IsOpen());
    EXPECT_EQ(conn->TransactionLevel(), 0);
    EXPECT_THROW(conn->Execute("select 1"), db::Error);
    // A closed connection object cannot be reused; a caller has to build a new one with the full
    // connection string, as the next line does.
    EXPECT_THROW(conn->Open(), db::Error) << "the log-in is not kept to open it again";
    conn = open();
    // Read through a new connection, so the 0 reflects what the file holds.
    EXPECT_EQ(count(), 0);
}

// Typed values reach a statement only through db::Quote; whatever they hold, the statement does
// what it says and the value comes back as typed.
TEST_F(OdbcOnSqlite, QuotedTypedValuesNeverChangeWhatAStatementDoes)
{
    // The row to watch: its balance of 10 is unlike the 0 inserted and the 5 set below, so a
    // statement that reached beyond its own row would change it.
    conn->Execute("insert into Patient values ('00000001', 'SANTOS', 10)");
    // Texts that would end the literal early, open a comment, add a condition or append a
    // statement if they were pasted in unquoted. Some are only apostrophes, where a wrong doubling
    // changes the value itself.
    const QStringList hostile = {
        "O'NEIL",
        "'",
        "''",
        "x'; delete from Patient; --",
        "x' or '1'='1",
        "-- comment",
        "a;b; drop table Patient",
        "/* open comment",
        "' union select HospNum, LastName, Balance from Patient --",
        "trailing apostrophe '",
        "\\'; delete from Patient; --",
        "DELA CRUZ ''; --",
    };
    int key = 100;
    for (const QString& typed : hostile) {
        SCOPED_TRACE(typed.toStdString());
        // Keys run from 101, so no insert can fail on a duplicate and be taken for a quoting
        // error.
        const QString hospNum = QString::number(++key);
        conn->Execute("insert into Patient (HospNum, LastName, Balance) values ('" + hospNum + "', " +
                      db::Quote(typed) + ", 0)");
        db::Recordset rs = conn->Execute("select HospNum, LastName from Patient where LastName = " + db::Quote(typed));
        // Exactly one row proves both directions: the value was stored as typed, and the condition
        // did not widen to match other rows.
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.Fields("HospNum").Text(), hospNum);
        EXPECT_EQ(rs.Fields("LastName").Text(), typed);
        qint64 affected = -1;
        conn->Execute("update Patient set Balance = 5 where LastName = " + db::Quote(typed), &affected);
        EXPECT_EQ(affected, 1);
    }
    // One row to watch and twelve typed ones make 13; a delete or drop that had run would show
    // here.
    EXPECT_EQ(count(), 1 + hostile.size());
    EXPECT_EQ(count(" where Balance = 10"), 1) << "the first row was never touched";
}

TEST_F(OdbcOnSqlite, PasswordStaysOutOfTheConnectionStringAndErrors)
{
    // Braces let the value hold a semicolon. The password is taken out of the stored text as soon
    // as the object is made, without opening it, and the user name stays.
    db::OdbcConnection withPassword(connectionString() + ";UID=clerk;PWD={s3cr;et}");
    EXPECT_FALSE(withPassword.ConnectionString().contains("s3cr"));
    EXPECT_TRUE(withPassword.ConnectionString().contains("UID=clerk"));

    db::OdbcConnection nowhere("Driver=NoSuchOdbcDriver;Server=billing-srv;UID=clerk;PWD=s3cret");
    // Read from the connection string, so the name is known before any log-in.
    EXPECT_EQ(nowhere.ServerName(), "billing-srv");
    try {
        nowhere.Open();
        FAIL() << "opened a driver that does not exist";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.Description().isEmpty());
        // The password must be missing from every text the error carries: the description, what()
        // and the statement.
        EXPECT_FALSE(e.Description().contains("s3cret"));
        EXPECT_FALSE(QString::fromStdString(e.what()).contains("s3cret"));
        EXPECT_FALSE(e.Statement().contains("s3cret"));
    }
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_THROW(nowhere.Execute("select 1"), db::Error);
    EXPECT_THROW(nowhere.Open(), db::Error) << "a failed log-in may be tried again";
}

TEST_F(OdbcOnSqlite, ConnectionsAreIndependent)
{
    auto second = open();
    conn->Execute("insert into Patient values ('1', 'A', 1)");
    // Closed while conn is still in use, to show that the two do not share a handle.
    second->Close();
    EXPECT_EQ(count(), 1) << "closing one connection leaves the other working";
}

TEST_F(OdbcOnSqlite, BatchOfSeveralStatementsIsRefusedWholeNotHalfRun)
{
    // This driver runs one statement per call; the server runs batches. Either way nothing of a
    // refused batch may have run.
    EXPECT_THROW(conn->Execute("insert into Patient values ('1', 'A', 1); insert into Patient values ('1', 'B', 1)"),
                 db::Error);
    // The first insert is valid on its own and the table was empty, so 0 proves that it did not
    // run either.
    EXPECT_EQ(count(), 0);
}

TEST_F(OdbcOnSqlite, ProcedureCallFailureNamesTheCallAndLeavesOutputsAlone)
{
    db::Command cmd;
    cmd.ActiveConnection = conn.get();
    cmd.CommandType = db::CommandType::StoredProc;
    cmd.CommandText = "Patient_Data..sp_adm_GetNewHospNum";
    cmd.Parameters.append(
        db::Command::CreateParameter("@HospNum", db::DataType::VarChar, db::ParameterDirection::Output, 8, ""));
    try {
        cmd.Execute();
        FAIL() << "this driver has no procedures";
    } catch (const db::Error& e) {
        // The error carries the call as sent, with one question mark for each parameter, while the
        // log keeps the plain procedure name.
        EXPECT_EQ(e.Statement(), "{call Patient_Data..sp_adm_GetNewHospNum(?)}");
        EXPECT_FALSE(e.Description().isEmpty());
    }
    // Still the value it was created with: outputs are not overwritten when the call fails.
    EXPECT_EQ(cmd.Parameters[0].Value, QVariant(""));
    EXPECT_EQ(conn->Log().Texts(), QStringList({"Patient_Data..sp_adm_GetNewHospNum"}));
}

// The driver has no procedures, so the output path is proven on a plain statement with a marker the
// driver never writes to: the output must come back as NULL, not as the buffer's filler.
TEST_F(OdbcOnSqlite, OutputNotDeliveredByTheDriverIsNull)
{
    // Goes to Qt's driver directly, so the value bound and the value returned can be seen without
    // a Command in between.
    QSqlDatabase database = QSqlDatabase::addDatabase("QODBC", "ar_odbc_probe");
    {
        database.setDatabaseName(connectionString());
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.prepare("select ? as x"));
        const db::Parameter out{"@IdNum", db::DataType::VarChar, db::ParameterDirection::Output, 10, ""};
        // Bound as an output, but a select never fills a marker, so the buffer comes back as it
        // went in. OdbcReceivedValue has to recognize that.
        query.bindValue(0, db::OdbcBoundValue(out), QSql::Out);
        ASSERT_TRUE(query.exec());
        EXPECT_TRUE(db::OdbcReceivedValue(query.boundValue(0)).isNull());
    }
    // The query ended with its block, and this drops the last handle to the connection. Without
    // both, removeDatabase warns that the connection is still in use.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase("ar_odbc_probe");
}

TEST(OdbcParameters, CallTextAndOutputValues)
{
    using db::ParameterDirection;
    // The last two members are the size and the value; the return value has neither.
    const db::Parameter in{"@Type", db::DataType::VarChar, ParameterDirection::Input, 3, "IPD"};
    const db::Parameter out{"@IdNum", db::DataType::VarChar, ParameterDirection::Output, 10, ""};
    const db::Parameter ret{"@ret", db::DataType::Integer, ParameterDirection::ReturnValue, 0, {}};

    struct Case {
        const char* name;
        QList<db::Parameter> parameters;
        QString call;
        // For each question mark from left to right, the index of the parameter that belongs
        // there.
        QList<qsizetype> order;
    };
    // In the last case the return value is second in the list but comes first in the call, before
    // the name, so the order is 1, 0, 2. Binding in list order would put the input where the
    // return value belongs.
    const QList<Case> cases = {
        {"no parameters", {}, "{call Billing..sp_TOLV_GetNewBSNum}", {}},
        {"one output", {out}, "{call Billing..sp_TOLV_GetNewBSNum(?)}", {0}},
        {"in and out", {in, out}, "{call Billing..sp_TOLV_GetNewBSNum(?, ?)}", {0, 1}},
        {"return value first whatever its place",
         {in, ret, out},
         "{? = call Billing..sp_TOLV_GetNewBSNum(?, ?)}",
         {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<qsizetype> order;
        EXPECT_EQ(db::OdbcCallText("Billing..sp_TOLV_GetNewBSNum", c.parameters, &order), c.call);
        EXPECT_EQ(order, c.order);
    }
    // A call has room for one return value only, so a second is refused.
    EXPECT_THROW(db::OdbcCallText("x", {ret, ret}), db::Error);

    // A text output is bound with room for its size; what the driver wrote ends at its terminator.
    const QString filler = db::OdbcBoundValue(out).toString();
    // Size 10 plus one place for the terminator.
    EXPECT_EQ(filler.size(), 11);
    // Filler that comes back whole means that the driver wrote nothing, which reads as NULL.
    EXPECT_TRUE(db::OdbcReceivedValue(filler).isNull());
    // Seven characters, the terminator and three characters of leftover filler make 11 again.
    // Reading stops at the terminator, so the rest never shows.
    EXPECT_EQ(db::OdbcReceivedValue(QStringLiteral("0001234") + QChar(u'\0') + filler.mid(8)), QVariant("0001234"));
    // A terminator in the first place is an empty text that was delivered, which must stay
    // distinct from NULL.
    EXPECT_EQ(db::OdbcReceivedValue(QString(QChar(u'\0')) + filler.mid(1)), QVariant(""));
    // A typed null from the driver becomes a QVariant of no type, the form NULL has in a
    // recordset.
    EXPECT_FALSE(db::OdbcReceivedValue(QVariant(QMetaType::fromType<QString>())).isValid());
    EXPECT_EQ(db::OdbcReceivedValue(42), QVariant(42));
    // Inputs go as given, NULL as a typed NULL the driver can bind.
    EXPECT_EQ(db::OdbcBoundValue(in), QVariant("IPD"));
    const QVariant nullInput = db::OdbcBoundValue({"@x", db::DataType::Integer, ParameterDirection::Input, 0, {}});
    // Null, but still of type int, so the driver knows what kind of NULL to bind.
    EXPECT_TRUE(nullInput.isNull());
    EXPECT_EQ(nullInput.metaType(), QMetaType::fromType<int>());
}

TEST(OdbcServerMessage, DropsTheTagsOfTheComponentsThatPassedTheMessageOn)
{
    // Tags are dropped where a message begins, also when a second message follows the first in the
    // same text. Bracketed names inside a sentence, such as [dbo].[tbX], belong to the message and
    // stay.
    const QList<std::pair<QString, QString>> cases = {
        {"[unixODBC][FreeTDS][SQL Server]Invalid object name 'Billing..tbNope'.",
         "Invalid object name 'Billing..tbNope'."},
        {"[FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'PK_x'. [FreeTDS][SQL Server]The statement "
         "has been terminated.",
         "Violation of PRIMARY KEY constraint 'PK_x'. The statement has been terminated."},
        {"[unixODBC][Driver Manager]Data source name not found and no default driver specified",
         "Data source name not found and no default driver specified"},
        {"[SQLite]no such table: x (1)", "no such table: x (1)"},
        {"[SQL Server]Cannot find the object [dbo].[tbX] because it does not exist.",
         "Cannot find the object [dbo].[tbX] because it does not exist."},
        {"Plain message", "Plain message"},
    };
    for (const auto& [diagnostics, message] : cases)
        EXPECT_EQ(db::OdbcServerMessage(diagnostics), message) << diagnostics.toStdString();
}

TEST(OdbcConnectionString, ValuesAreWrittenAsFreeTdsReadsThemAndRefusedWhenNoFormCarriesThem)
{
    // The braced value holds a semicolon and a closing brace. It ends only where a closing brace
    // is followed by a semicolon, so neither character cuts it short.
    const QString text = "Driver=FreeTDS;Server=srv01;Port=1433;Database=Billing;UID=sa;PWD={p;w}d};";
    // Attribute names are matched without regard to letter case.
    EXPECT_EQ(db::OdbcAttribute(text, "server"), "srv01");
    EXPECT_EQ(db::OdbcAttribute(text, "PWD"), "p;w}d");
    // An absent attribute reads as empty, just like one that is present with no value.
    EXPECT_EQ(db::OdbcAttribute(text, "Missing"), "");
    EXPECT_EQ(db::WithoutPassword(text), "Driver=FreeTDS;Server=srv01;Port=1433;Database=Billing;UID=sa;");
    // The long name of the attribute is removed as well, and the result is closed with a semicolon
    // even where the input had none.
    EXPECT_EQ(db::WithoutPassword("Driver=SQLite3;Password=x;Database=/tmp/a.db"),
              "Driver=SQLite3;Database=/tmp/a.db;");

    struct Case {
        const char* name;
        QString value;
        QString built; // empty: no form carries it
    };
    // A semicolon or a leading brace calls for braces, and other values go as they are. A value
    // that needs braces but holds a closing brace before a semicolon would end early, so it is
    // refused, as are those that put a Driver or DSN attribute after an inner brace.
    const QList<Case> cases = {
        {"plain", "admin123", "PWD=admin123;"},
        {"semicolon adds no attribute", "x;Database=Payroll", "PWD={x;Database=Payroll};"},
        {"closing brace alone needs no braces", "a}b", "PWD=a}b;"},
        {"surrounding blanks kept", " pw ", "PWD= pw ;"},
        {"leading brace", "{x", "PWD={{x};"},
        {"brace at the end of a braced value", "x;a}}", "PWD={x;a}}};"},
        {"file data source name in the text", "secret.dsn", "PWD=secret.dsn;"},
        {"empty", "", "PWD=;"},
        {"brace before a semicolon ends a braced value", "a};Port=2;PWD={b", ""},
        {"a driver for the driver manager", "a}Driver=/tmp/x.so;b", ""},
        {"a data source for the driver manager", "x;y}DSN=other;z", ""},
        {"narrowed to a brace and a semicolon", QString::fromUtf8("a\uFF7D\u013BDriver=x"), ""},
        {"NUL", QString("a") + QChar(u'\0') + "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<std::pair<QString, QString>> attributes = {{"PWD", c.value}};
        // An empty password does not land here: its text is "PWD=;", not empty.
        if (c.built.isEmpty()) {
            EXPECT_EQ(db::OdbcUncarried(attributes), QStringList{"PWD"});
            continue;
        }
        EXPECT_TRUE(db::OdbcUncarried(attributes).isEmpty());
        const QString built = db::OdbcConnectionString(attributes);
        EXPECT_EQ(built, c.built);
        // A further attribute is put behind the value, so the pair of checks shows that it neither
        // ends early nor swallows what follows.
        EXPECT_EQ(db::OdbcAttribute(built + "UID=u", "PWD"), c.value);
        EXPECT_EQ(db::OdbcAttribute(built + "UID=u", "UID"), "u");
    }
}

TEST(OdbcConnectionString, QtIsGivenTheDriverAloneAsDatabaseNameAndTheRestPasswordFirst)
{
    const db::QodbcLogIn login =
        db::QodbcLogInFor("Driver=FreeTDS;Server=srv.dsn.local;UID=u;PWD={a;b.dsn};Database=Billing;");
    // Qt reads a database name holding ".dsn" as a file data source; it sends name + ";PWD=" + password.
    EXPECT_EQ(login.databaseName, "Driver=FreeTDS");
    // Joined as Qt does it, this gives the driver, then PWD with its braced value, then the
    // remaining attributes, each still separate. Both ".dsn" texts end up in the password part,
    // where Qt does not look for a file data source.
    EXPECT_EQ(login.password, "{a;b.dsn};Server=srv.dsn.local;UID=u;Database=Billing;");
}

// FreeTDS through the unixODBC driver manager and Qt's ODBC driver, logging in to a fake server on the
// loopback address that decodes the log-in packet.
class OdbcOnFreeTds : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!driverRegistered(QStringLiteral("FreeTDS")))
            GTEST_SKIP() << "the FreeTDS ODBC driver is not registered (Debian package tdsodbc; tools/setup.sh)";
        // Without a port of its own a server could receive nothing, and the checks would compare
        // against port 0.
        ASSERT_TRUE(server.Listening());
        ASSERT_TRUE(trap.Listening());
    }

    QList<std::pair<QString, QString>> attributes(const QString& host, const QString& user,
                                                  const QString& password) const
    {
        // The position of Port, third in this list, is relied on by the test that changes it by
        // index.
        return {{"Driver", "FreeTDS"},  {"Server", host},        {"Port", QString::number(server.Port())},
                {"TDS_Version", "7.4"}, {"Database", "Billing"}, {"UID", user},
                {"PWD", password}};
    }

    FakeTdsServer server;
    FakeTdsServer trap; // the port a hostile value names
};

TEST_F(OdbcOnFreeTds, TypedUserAndPasswordArriveExactlyOrAreRefusedBeforeAnythingIsSent)
{
    const QString p2 = QString::number(trap.Port());
    struct Case {
        QString value;
        bool carried;
    };
    // Values with semicolons, braces, equals signs, file data source names and non-Latin letters
    // must arrive unchanged. The two refused ones either end their braces early or show the driver
    // manager a Driver attribute after a brace. The last one differs only in naming Server there,
    // and it does arrive whole.
    const QList<Case> cases = {
        {"admin123", true},
        {"pa;ss", true},
        {" blank ", true},
        {"{braced}", true},
        {"x;Database=Payroll;Port=" + p2, true},
        {"a=b", true},
        {"word.dsn", true},
        {"q.DSN;y", true},
        {"p}", true},
        {"}{", true},
        {"a}}b;", true},
        {QString::fromUtf8("pässwörd€ 密码"), true},
        {"'; drop table tbMaster --", true},
        {"Driver=SQLite3", true},
        {"x;Driver=SQLite3", true},
        {"a};Port=" + p2 + ";PWD={b", false},
        {"a}Driver=SQLite3;b", false},
        {"a}Server=127.0.0.2;Port=" + p2 + ";b", true},
    };
    // Counts the log-ins expected so far. Sixteen carried values, each tried as password and as
    // user, make 32 by the end.
    int logins = 0;
    for (const Case& c : cases) {
        for (const bool asPassword : {true, false}) {
            SCOPED_TRACE((asPassword ? "password " : "user ") + c.value.toStdString());
            // The role not being tested gets a harmless value, so a failure points to one field.
            const QString user = asPassword ? QStringLiteral("clerk") : c.value;
            const QString password = asPassword ? c.value : QStringLiteral("pw");
            const auto typed = attributes("127.0.0.1", user, password);
            if (!c.carried) {
                // The answer names the attribute at fault, and building the text throws, so no
                // connection object is ever made for it.
                EXPECT_EQ(db::OdbcUncarried(typed), QStringList{asPassword ? "PWD" : "UID"});
                EXPECT_THROW(db::OdbcConnectionString(typed), db::Error);
                continue;
            }
            db::OdbcConnection connection(db::OdbcConnectionString(typed));
            ASSERT_NO_THROW(connection.Open());
            EXPECT_TRUE(connection.IsOpen());
            // Can be read right after Open, since the server records a log-in before it answers.
            const QList<FakeTdsServer::LogIn> received = server.LogIns();
            ASSERT_EQ(received.size(), ++logins);
            EXPECT_EQ(received.back().user, user);
            EXPECT_EQ(received.back().password, password);
            EXPECT_EQ(received.back().server, "127.0.0.1");
            // Some of the values name another database; this shows that none of them took effect.
            EXPECT_EQ(received.back().database, "Billing");
            EXPECT_FALSE(connection.ConnectionString().contains(password)) << "no password kept";
        }
    }
    EXPECT_EQ(trap.Connections(), 0) << "no typed value moved the connection to another port";

    // A text written some other way, in which a value reads as further attributes, is not sent at all.
    db::OdbcConnection written("Driver=FreeTDS;Server=127.0.0.1;Port=" + QString::number(server.Port()) +
                               ";UID=clerk;PWD={a}};Port=" + p2 + ";PWD={b};");
    // Written by hand, this text never passed through OdbcConnectionString, so Open itself has to
    // refuse it. The unchanged counts on both servers show that nothing was sent.
    EXPECT_THROW(written.Open(), db::Error);
    EXPECT_EQ(trap.Connections(), 0);
    EXPECT_EQ(server.LogIns().size(), logins);
}

TEST_F(OdbcOnFreeTds, ServerArrivesAsTypedAndAFailedLogInsMessageIsTheDriversOwn)
{
    {
        db::OdbcConnection connection(db::OdbcConnectionString(attributes("localhost", "clerk", "pw")));
        ASSERT_NO_THROW(connection.Open());
        ASSERT_EQ(server.LogIns().size(), 1);
        EXPECT_EQ(server.LogIns().back().server, "localhost");
    }
    // Nothing listens on the trap's port once it is gone: the driver's message comes whole, with nothing
    // masked in it (a one-letter password masked by search and replace shows through every word).
    auto nowhere = attributes("127.0.0.1", "clerk", "n");
    // Finds a port that is free for now: the server takes one from the system, and leaving the
    // block destroys the server and closes it.
    int freePort = 0;
    {
        FakeTdsServer closed;
        freePort = closed.Port();
    }
    // Index 2 is the Port entry of the list that attributes() returns.
    nowhere[2].second = QString::number(freePort);
    db::OdbcConnection connection(db::OdbcConnectionString(nowhere));
    try {
        connection.Open();
        FAIL() << "logged in to a port where nothing listens";
    } catch (const db::Error& e) {
        // The wording belongs to the driver, so only the word that names the failed step is looked
        // for, in either letter case.
        EXPECT_TRUE(e.Description().contains("connect", Qt::CaseInsensitive)) << e.Description().toStdString();
        EXPECT_FALSE(e.Description().contains("*")) << e.Description().toStdString();
    }
}

} // namespace
