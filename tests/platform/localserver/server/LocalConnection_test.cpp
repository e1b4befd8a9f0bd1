#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/localserver/dialect/Like.h"
#include "platform/localserver/dialect/TranslationCache.h"

using localserver::LocalServer;

TEST_F(ServerTest, ValuesComeBackWithTheirDeclaredKinds)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Name, Amount, Posted, Qty) "
                "VALUES ('A1', 'Gauze', 12.345678, '12/13/2026 8:05:10 AM', 3)");
    db->Execute("INSERT INTO Billing..tbTestItem (Code) VALUES ('A2')");
    const auto all = rows("Select Code, Name, Amount, Posted, Qty from Billing..tbTestItem order by Code");
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0][1], QVariant(QStringLiteral("Gauze")));
    EXPECT_EQ(all[0][2].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(all[0][2].toDouble(), 12.3457); // money: four decimals
    EXPECT_EQ(all[0][3], QVariant(QDateTime(QDate(2026, 12, 13), QTime(8, 5, 10))));
    EXPECT_EQ(all[0][4], QVariant(qlonglong(3)));
    for (int column = 1; column < 5; ++column)
        EXPECT_TRUE(all[1][column].isNull()) << column;
}

TEST_F(ServerTest, MoneyIsRoundedHalfAwayFromZeroOnReading)
{
    const struct {
        double stored;
        double read;
    } cases[] = {{0.00005, 0.0001}, {-0.00005, -0.0001}, {1234567.891249, 1234567.8912}, {0.1 + 0.2, 0.3}, {7, 7}};
    for (const auto& c : cases) {
        db->RunNative("DELETE FROM Billing.tbTestItem");
        db->RunNative("INSERT INTO Billing.tbTestItem (Amount) VALUES (?1)", {c.stored});
        EXPECT_DOUBLE_EQ(scalar("Select Amount from Billing..tbTestItem").toDouble(), c.read) << c.stored;
    }
}

TEST_F(ServerTest, TextComparesIgnoringCaseAndTrailingBlanks)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Name) VALUES ('k1', 'dela Cruz  ')");
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem where Name = 'DELA CRUZ'"), QVariant(qlonglong(1)));
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem where Code = 'K1 '"), QVariant(qlonglong(1)));
}

TEST_F(ServerTest, TypedValuesThroughQuoteNeverChangeTheStatement)
{
    const QString typed[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("x'); DROP TABLE Billing..tbTestItem; --"),
        QStringLiteral("a -- not a comment"),
        QStringLiteral("'; DELETE FROM Billing..tbTestItem WHERE '1'='1"),
        QStringLiteral("semi;colon;"),
        QStringLiteral("''"),
        QStringLiteral("/* open"),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("inside"),
    };
    int count = 0;
    for (const QString& value : typed) {
        qint64 affected = 0;
        db->Execute("INSERT INTO Billing..tbTestItem (Code, Name) VALUES ('T', " + db::Quote(value) + ")", &affected);
        EXPECT_EQ(affected, 1) << value.toStdString();
        ++count;
        EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem"), QVariant(qlonglong(count)))
            << value.toStdString();
        EXPECT_EQ(scalar("Select Name from Billing..tbTestItem where Name = " + db::Quote(value)), QVariant(value));
    }
}

// A statement sent again with other texts (a stamp sent for each of a thousand stays) runs with its texts bound to
// one prepared statement: each row it writes, and each refusal, is what its text alone, written out, gives.
TEST_F(ServerTest, AStatementSentAgainWithOtherTextsWritesWhatEachTextSays)
{
    db->RunNative(QStringLiteral("CREATE TABLE Billing.tbTestWritten (Code varchar(10) COLLATE TSQL_CI, Name "
                                 "varchar(60) COLLATE TSQL_CI, Amount money, Posted datetime, Qty int)"));
    const QString written = QStringLiteral("INSERT INTO Billing..%1 (Code, Name, Amount, Posted, Qty) VALUES ('%2', "
                                           "'%3', '%4', '%5', '%6')");
    const QString stamp = QStringLiteral("Update Billing..%1 set Name = '%2' where Code = '%3'");
    const QStringList rowsOf[] = {
        {"A1", "O''Brien", "1,000.50", "12/31/2026", " 12 "},
        {"A2", "", "0", "2026-02-01 08:30", "7"},
        {"a3", "x y  ", "-2.675", "1/2/2026", "0"},
        {"A4", QString::fromUtf8("Ñandú ?1"), "12.5", "01/02/2026", "-3"},
        {"A5", QString(61, 'N'), "1", "1/1/2026", "1"}, // too long a name
        {"A6", "n", "ABC", "1/1/2026", "1"},            // no amount
        {"A7", "n", "1", "2/30/2026", "1"},             // no date
        {"A8", "n", "1", "1/1/2026", "ABC"},            // no number
    };
    const QStringList stamped[] = {{"Stamped", "a1"}, {"", "A2"}, {"it''s ?2;", "A3"}, {QString(61, 'S'), "A4"}};
    // What a statement does: nothing or the server's refusal, whichever of the two tables it names.
    const auto run = [&](const QString& sql) {
        try {
            db->Execute(sql);
            return std::string();
        } catch (const db::Error& e) {
            return QString(e.Description())
                .replace(QLatin1String("tbTestWritten"), QLatin1String("tbTestItem"))
                .toStdString();
        }
    };
    for (const QStringList& row : rowsOf) {
        const QStringList values = QStringList{QStringLiteral("tbTestItem")} + row;
        const QString sql = written.arg(values[0], values[1], values[2], values[3], values[4]).arg(values[5]);
        // The same text into a table of its own is seen once, translated and written out as it stands.
        const QString alone = written.arg("tbTestWritten", row[0], row[1], row[2], row[3]).arg(row[4]);
        EXPECT_EQ(run(sql), run(alone)) << sql.toStdString();
    }
    for (const QStringList& names : stamped)
        EXPECT_EQ(run(stamp.arg("tbTestItem", names[0], names[1])), run(stamp.arg("tbTestWritten", names[0], names[1])))
            << names.join(' ').toStdString();
    const QString everything = QStringLiteral("SELECT Code, Name, Amount, Posted, Qty FROM Billing.%1 ORDER BY rowid");
    const auto written_ = db->RunNative(everything.arg("tbTestItem")).results.value(0).rows;
    EXPECT_EQ(written_.size(), 4);
    EXPECT_EQ(written_, db->RunNative(everything.arg("tbTestWritten")).results.value(0).rows);

    // One statement's text for every value: it is prepared once.
    const auto translated = [&](const QString& name) {
        return localserver::dialect::TranslationCache::Shared()
            .Get(stamp.arg("tbTestItem", name, "A1"), *db, db->SchemaKey())
            .steps.value(0);
    };
    const localserver::dialect::Step one = translated("One"), other = translated("Other");
    EXPECT_EQ(one.sql, other.sql);
    EXPECT_EQ(other.values, (QList<QVariant>{QStringLiteral("Other"), QStringLiteral("A1")}));
}

TEST_F(ServerTest, RowsAffectedCountsWhatAStatementChanged)
{
    qint64 affected = 0;
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Qty) VALUES ('A', 1)", &affected);
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Qty) VALUES ('B', 1)", &affected);
    db->Execute("UPDATE Billing..tbTestItem SET Qty = 2", &affected);
    EXPECT_EQ(affected, 2);
    db->Execute("UPDATE Billing..tbTestItem SET Qty = 3 WHERE Code = 'none'", &affected);
    EXPECT_EQ(affected, 0);
    db->Execute("Select * from Billing..tbTestItem", &affected);
    EXPECT_EQ(affected, -1);
    EXPECT_EQ(db->Log().Entries().last().text, QStringLiteral("Select * from Billing..tbTestItem"));
}

TEST_F(ServerTest, AFailingStatementRaisesTheServersMessageAndNamesTheStatement)
{
    const QString statement = QStringLiteral("Select NoSuchColumn from Billing..tbTestItem");
    try {
        db->Execute(statement);
        FAIL() << "no error";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.Description().contains(QStringLiteral("no such column"), Qt::CaseInsensitive))
            << error.Description().toStdString();
        EXPECT_EQ(error.Statement(), statement);
    }
    EXPECT_EQ(db->Log().Entries().last().text, statement); // logged once, by the connection
    EXPECT_EQ(db->Log().Entries().size(), 1);
}

TEST_F(ServerTest, AMisspeltColumnIsAnErrorNeverAText)
{
    for (const char* statement : {"SELECT [No Such Column] FROM Billing..tbTestItem",
                                  "SELECT Code FROM Billing..tbTestItem WHERE [No Such Column] = 'x'",
                                  "UPDATE Billing..tbTestItem SET Name = [No Such Column]"}) {
        SCOPED_TRACE(statement);
        try {
            db->Execute(QString::fromUtf8(statement));
            ADD_FAILURE() << "no error";
        } catch (const db::Error& error) {
            EXPECT_TRUE(error.Description().contains(QStringLiteral("no such column"), Qt::CaseInsensitive))
                << error.Description().toStdString();
        }
    }
}

TEST_F(ServerTest, LikeFollowsTheHospitalServersRules)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Name) VALUES ('1', 'Cruz  '), ('2', 'cabral'), ('3', 'Diaz'), "
                "('4', '50% off'), ('5', 'a_b'), ('6', 'Nuñez')");
    const struct {
        const char* where;
        const char* codes;
    } cases[] = {
        {"Name like 'CRUZ'", "1"}, // no case, trailing blanks of the value ignored
        {"Name like 'cru'", ""},
        {"Name like '[cd]%'", "1,2,3"},
        {"Name like '[a-c]%'", "1,2,5"},
        {"Name like '[^c]%'", "3,4,5,6"},
        {"Name like '%[0-9]%'", "4"},
        {"Name like '_a%'", "2"},
        {"Name like '%!%%' escape '!'", "4"},
        {"Name like '%[_]%'", "5"},
        {"Name like 'NUÑEZ'", "6"},
        {"Name not like '%a%'", "1,4,6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        QStringList codes;
        for (const auto& row : rows(QStringLiteral("Select Code from Billing..tbTestItem where %1 order by Code")
                                        .arg(QString::fromUtf8(c.where))))
            codes << row[0].toString();
        EXPECT_EQ(codes.join(QLatin1Char(',')), QString::fromUtf8(c.codes));
    }
}

TEST_F(ServerTest, ARolledBackTransactionLeavesNothing)
{
    db->BeginTrans();
    db->Execute("INSERT INTO Billing..tbTestItem (Code) VALUES ('R')");
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem"), QVariant(qlonglong(1)));
    db->RollbackTrans();
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem"), QVariant(qlonglong(0)));

    db->BeginTrans();
    db->Execute("INSERT INTO Billing..tbTestItem (Code) VALUES ('C')");
    db->CommitTrans();
    EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem"), QVariant(qlonglong(1)));
}

TEST_F(ServerTest, GetDateReadsTheServerClock)
{
    server->SetClock(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58, 500)));
    // a date that an expression gives reads as a date, as the hospital's server sends it; a date written
    // as text stays text
    EXPECT_EQ(scalar("Select GetDate() as CurDate"), QVariant(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58, 500))));
    EXPECT_EQ(scalar("Select DATEADD(day, 1, GetDate())"),
              QVariant(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 58, 500))));
    EXPECT_EQ(scalar("Select isnull(max(Posted), '') from Billing..tbTestItem"),
              QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
    EXPECT_EQ(scalar("Select convert(varchar(10), GetDate(), 120)"), QVariant(QStringLiteral("2026-02-28")));
    EXPECT_EQ(scalar("Select '2026-02-28 23:59:58.5'"), QVariant(QStringLiteral("2026-02-28 23:59:58.5")));

    db->Execute("INSERT INTO Billing..tbTestItem (Code, Posted) VALUES ('G', GetDate())");
    EXPECT_EQ(scalar("Select Posted from Billing..tbTestItem"),
              QVariant(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58, 500))));

    server->SetClock(QDateTime()); // back to the real time
    const QDateTime real = scalar("Select Posted from Billing..tbTestItem").toDateTime();
    EXPECT_TRUE(real.isValid());
    const QVariant later = scalar("Select GetDate()");
    ASSERT_EQ(later.typeId(), QMetaType::QDateTime);
    // The real time, or, where the run moved the servers' clock to a later day, a time running on from there.
    const QString moved = qEnvironmentVariable("AR_TEST_SERVER_CLOCK");
    if (moved.isEmpty())
        EXPECT_LE(qAbs(later.toDateTime().secsTo(QDateTime::currentDateTime())), 5);
    else
        EXPECT_GE(later.toDateTime(), QDateTime::fromString(moved, Qt::ISODate));
}

TEST_F(ServerTest, StartUpSchemaBatchAddsAMissingColumnOnceAndTheCatalogSeesIt)
{
    db->RunNative("CREATE TABLE Billing.tbSwitchTest (Id int)");
    const QString batch = QStringLiteral(
        "USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = N'ActivateTest' AND OBJECT_ID = "
        "OBJECT_ID(N'Billing..tbSwitchTest')) BEGIN ALTER TABLE BILLING..tbSwitchTest ADD ActivateTest varchar(10) "
        "NULL END");
    EXPECT_EQ(db->ColumnType("Billing", "tbSwitchTest", "ActivateTest"), QString());
    db->Execute(batch);
    EXPECT_EQ(db->ColumnType("billing", "TBSWITCHTEST", "activatetest"), QStringLiteral("varchar(10)"));
    db->Execute(batch); // the column exists: nothing happens
    EXPECT_EQ(db->Columns("Billing", "tbSwitchTest"), (QStringList{"Id", "ActivateTest"}));
    EXPECT_EQ(db->CurrentDatabase(), QStringLiteral("Billing"));
}

// The upgrade script's test of a procedure holds for the embedded server's own, whose definition the script gives the
// hospital's server and which is never run here; for a procedure it lacks the test fails and the text is refused.
TEST_F(ServerTest, TheTestOfAProcedureHoldsForTheServersOwn)
{
    const QString make = QStringLiteral("IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'%1' AND type = N'P') "
                                        "EXEC sp_executesql N'CREATE PROCEDURE dbo.%1 AS SELECT 1'");
    db->Execute(QStringLiteral("USE Billing"));
    EXPECT_NO_THROW(db->Execute(make.arg(QStringLiteral("sp_TOLV_RepAgingReport"))));
    EXPECT_THROW(db->Execute(make.arg(QStringLiteral("sp_TOLV_NoSuchProcedure"))), db::Error);
}

TEST_F(ServerTest, UseChangesTheDatabaseOfBareNames)
{
    auto patient = server->Connect("patient_data");
    EXPECT_EQ(patient->CurrentDatabase(), QStringLiteral("Patient_Data"));
    patient->Execute("USE BILLING");
    EXPECT_EQ(patient->CurrentDatabase(), QStringLiteral("Billing"));
    EXPECT_THROW(server->Connect("NoSuchDb"), db::Error);
}

TEST(LocalConnection, AClosedConnectionRefusesStatements)
{
    auto server = LocalServer::OpenInMemory();
    auto db = server->Connect();
    EXPECT_EQ(db->ServerName(), QStringLiteral("(local)"));
    EXPECT_TRUE(db->IsOpen());
    db->Close();
    EXPECT_FALSE(db->IsOpen());
    EXPECT_THROW(db->Execute("Select 1"), db::Error);
}

TEST_F(ServerTest, NameSearchesByPrefixFindExactlyWhatTheirPatternMatches)
{
    const char* names[] = {"DELA CRUZ", "dela cruz", "Del Rosario", "DELOS SANTOS", "DEM",  "DEK",  "DE LEON",
                           "DELZ",      "DELz",      "DEL",         "DEL  ",        "MDEL", "DEL{", "DEL~"};
    for (const char* name : names)
        db->RunNative("INSERT INTO Billing.tbTestItem (Name) VALUES (?1)", {QString::fromLatin1(name)});
    db->RunNative("CREATE INDEX Billing.ixTestItemName ON tbTestItem (Name)");
    const char* patterns[] = {"DEL%", "del%", "DELZ%", "DE L%", "DEL_%", "DEL%S", "D%", "DEL", "[D]EL%", "~%", "DEL{%"};
    for (const char* pattern : patterns) {
        const QString p = QString::fromLatin1(pattern);
        // SQLite's own LIKE, with no help from an index, decides what each pattern matches.
        const auto plain = [&](const char* where) {
            return db
                ->RunNative(QStringLiteral("SELECT count(*) FROM Billing.tbTestItem NOT INDEXED WHERE ") + where, {p})
                .results[0]
                .rows[0][0];
        };
        EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem where Name like " + db::Quote(p)),
                  plain("Name LIKE ?1"))
            << pattern;
        EXPECT_EQ(scalar("Select count(*) from Billing..tbTestItem where Name not like " + db::Quote(p)),
                  plain("Name NOT LIKE ?1"))
            << pattern;
        EXPECT_EQ(
            scalar("Select count(*) from Billing..tbTestItem where not Name like " + db::Quote(p) + " or Qty = 1"),
            plain("NOT Name LIKE ?1 OR Qty = 1"))
            << pattern;
    }
}

// A statement's LIKE matches a row's value as the server's rule matches the same text: without regard to case, blind
// to trailing blanks, with its sets; a value of ASCII characters alone, a value beyond ASCII and a number alike.
TEST_F(ServerTest, LikeMatchesEachRowsValueAsTheRuleMatchesItsText)
{
    const QVariant values[] = {QString("0000401"),
                               QString("P0000701"),
                               QString("AbC  "),
                               QString("a_c"),
                               QString::fromUtf8("\xc3\x91"
                                                 "ANDU "),
                               QString::fromUtf8("ma\xc3\xb1"
                                                 "ana"),
                               QString("1 2"),
                               qlonglong(123),
                               QString()};
    const char* patterns[] = {"%[0-9]%",
                              "%[^-+0-9.,eE]%",
                              "abc",
                              "A_C",
                              "a[_]c",
                              "%[^ ]%[ ]%[^ ]%",
                              "\xc3\xb1"
                              "andu",
                              "MA\xc3\x91%",
                              "%n%",
                              "12%",
                              ""};
    for (const QVariant& value : values)
        for (const char* pattern : patterns) {
            const QString p = QString::fromUtf8(pattern);
            const QVariant read = db->RunNative("SELECT ?1 LIKE ?2", {value, p}).results[0].rows[0][0];
            if (value.isNull())
                EXPECT_TRUE(read.isNull()) << pattern;
            else
                EXPECT_EQ(read.toInt(), localserver::dialect::LikeMatches(value.toString(), p) ? 1 : 0)
                    << value.toString().toStdString() << " LIKE " << pattern;
        }
    EXPECT_EQ(scalar("SELECT CASE WHEN 'AbC  ' LIKE 'abc' AND '0000401' NOT LIKE '%[^0-9]%' THEN 1 ELSE 0 END"), 1);
}

TEST_F(ServerTest, ADateColumnTakesEveryTextTheServerReadsAsADateAndRefusesAnyOther)
{
    const QDateTime day(QDate(2026, 12, 13), QTime(0, 0));
    const QDateTime moment(QDate(2026, 12, 13), QTime(8, 5, 10));
    const struct {
        const char* text;
        QVariant stored; // null: refused with the server's conversion error
    } cases[] = {
        {"12-13-2026", day},
        {"12/13/2026", day},
        {"2026-12-13", day},
        {"20261213", day},
        {"12-13-2026 08:05:10", moment},
        {"12/13/2026 8:05:10 AM", moment},
        {"2026-12-13 08:05:10.000", moment},
        {"20261213 08:05:10", moment},
        {"13-12-2026", QVariant()}, // day first is not how the server reads it
        {"02-30-2026", QVariant()},
        {"2026-13-01", QVariant()},
        {"12/13", QVariant()},
        {"not a date", QVariant()},
    };
    db->Execute("Insert Into Patient_Data..tbPatient (IDNum, HospNum, AccountNum) Values ('1', 'H1', 'C1')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString value = db::Quote(QString::fromLatin1(c.text));
        const QStringList statements = {
            "Update Patient_Data..tbPatient Set DcrDate = " + value + " Where IDNum = '1'",
            "Insert Into Patient_Data..tbOutPatient (IDNum, DcrDate) Values ('V', " + value + ")",
            // a text that comes from a column, not a literal
            "Update Patient_Data..tbPatient Set SOAUserName = " + value + " Where IDNum = '1'",
            "Update Patient_Data..tbPatient Set AdmDate = SOAUserName Where IDNum = '1'",
        };
        for (const QString& statement : statements) {
            SCOPED_TRACE(statement.toStdString());
            if (c.stored.isNull()) {
                if (statement.contains("Set SOAUserName"))
                    db->Execute(statement);
                else
                    EXPECT_THROW(db->Execute(statement), db::Error);
            } else {
                EXPECT_NO_THROW(db->Execute(statement));
            }
        }
        if (!c.stored.isNull()) {
            EXPECT_EQ(scalar("Select DcrDate From Patient_Data..tbPatient Where IDNum = '1'"), c.stored);
            EXPECT_EQ(scalar("Select DcrDate From Patient_Data..tbOutPatient Where IDNum = 'V'"), c.stored);
            EXPECT_EQ(scalar("Select AdmDate From Patient_Data..tbPatient Where IDNum = '1'"), c.stored);
        }
        db->Execute("Delete From Patient_Data..tbOutPatient");
        db->Execute("Update Patient_Data..tbPatient Set DcrDate = NULL, AdmDate = NULL");
    }
}

// Stored date texts read through a listing (packed) and through a plain call: the same value, kind and text
// in a datetime column, in an expression of one (only the full form with a blank is a date there) and in a
// money column, and each date the very day and time that QDate and QTime make of its parts. A text the
// calendar has no day for, or laid out otherwise, stays the text it is.
TEST_F(ServerTest, AListingReadsStoredDatesAsThePlainRowsDo)
{
    const QDateTime none;
    const struct {
        const char* text;
        QDateTime date; // invalid: the text stays text
    } cases[] = {
        {"2026-09-01 08:00:00.000", QDateTime(QDate(2026, 9, 1), QTime(8, 0))},
        {"2026-12-31 23:59:59.999", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999))},
        {"0001-01-01 00:00:00.000", QDateTime(QDate(1, 1, 1), QTime(0, 0))},
        {"9999-12-31 23:59:59.997", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 997))},
        {"2000-02-29 12:00:00.000", QDateTime(QDate(2000, 2, 29), QTime(12, 0))},
        {"2024-02-29 00:00:00.000", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"1900-02-29 00:00:00.000", none},
        {"2023-02-29 00:00:00.000", none},
        {"2026-04-31 00:00:00.000", none},
        {"2026-04-30", QDateTime(QDate(2026, 4, 30), QTime(0, 0))},
        {"2026-09-01T08:05:10.5", QDateTime(QDate(2026, 9, 1), QTime(8, 5, 10, 500))},
        {"2026-09-01 08:05:10.05", QDateTime(QDate(2026, 9, 1), QTime(8, 5, 10, 50))},
        {"2026-09-01 08:05:10", QDateTime(QDate(2026, 9, 1), QTime(8, 5, 10))},
        {"2026-09-01 08:05", QDateTime(QDate(2026, 9, 1), QTime(8, 5))},
        {"2026-09-01 24:00:00.000", none},
        {"2026-09-01 08:60:00.000", none},
        {"2026-09-01 08:05:10.1234", none},
        {"2026-09-0: 08:05:10.000", none},
        {"0000-06-15 08:05:10.000", none},
        // a year that is no number has always read as the year before year 1
        {"abcd-06-15 08:05:10.000", QDateTime(QDate(-1, 6, 15), QTime(8, 5, 10))},
        {"13-12-2026", none},
        {"", none},
    };
    int row = 0;
    for (const auto& c : cases)
        db->RunNative("INSERT INTO Billing.tbTestItem (Code, Name, Amount, Posted, Qty) VALUES (?1, ?2, ?2, ?2, ?3)",
                      {QStringLiteral("%1").arg(++row, 3, 10, QLatin1Char('0')), QString::fromLatin1(c.text), row});
    db->RunNative("INSERT INTO Billing.tbTestItem (Code, Amount) VALUES ('998', 12.345678)");
    db->RunNative("INSERT INTO Billing.tbTestItem (Code) VALUES ('999')");
    const QString sql = "SELECT Code, Posted, ISNULL(Posted, Name) AS Either, Amount, Qty FROM Billing..tbTestItem "
                        "ORDER BY Code";
    db::Recordset plain = db->Execute(sql);
    db::Recordset listing = db->OpenListing(sql);
    ASSERT_TRUE(listing.Packed());
    ASSERT_EQ(listing.RecordCount(), int(std::size(cases)) + 2);
    auto expectSameRow = [&] {
        for (int column = 0; column < plain.FieldCount(); ++column) {
            EXPECT_EQ(listing.Fields(column).Value(), plain.Fields(column).Value()) << column;
            EXPECT_EQ(listing.Fields(column).Value().typeId(), plain.Fields(column).Value().typeId()) << column;
            EXPECT_EQ(listing.FieldText(column), plain.Fields(column).Text()) << column;
        }
        listing.MoveNext();
        plain.MoveNext();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QVariant text = QString::fromLatin1(c.text);
        const bool fullForm = std::strlen(c.text) == 23 && c.text[10] == ' ';
        EXPECT_EQ(plain.Fields("Posted").Value(), c.date.isValid() ? QVariant(c.date) : text);
        EXPECT_EQ(plain.Fields("Either").Value(), c.date.isValid() && fullForm ? QVariant(c.date) : text);
        EXPECT_EQ(plain.Fields("Amount").Value(), text);
        EXPECT_EQ(plain.Fields("Qty").Value().typeId(), QMetaType::LongLong);
        expectSameRow();
    }
    EXPECT_EQ(plain.Fields("Amount").Value(), QVariant(12.3457));
    expectSameRow();
    for (int column = 1; column < listing.FieldCount(); ++column)
        EXPECT_TRUE(listing.Fields(column).IsNull()) << column;
}

// Each declared type of a date reads as a date, through a listing as through a plain call.
TEST_F(ServerTest, EveryDateTypeReadsAsADate)
{
    db->RunNative("CREATE TABLE Billing.tbTestDays (Day date, Minute SmallDateTime, Moment DATETIME)");
    db->RunNative(
        "INSERT INTO Billing.tbTestDays VALUES ('2026-09-01', '2026-09-01 08:05', '2026-09-01 08:05:10.500')");
    const QList<QVariant> expected = {QDateTime(QDate(2026, 9, 1), QTime(0, 0)),
                                      QDateTime(QDate(2026, 9, 1), QTime(8, 5)),
                                      QDateTime(QDate(2026, 9, 1), QTime(8, 5, 10, 500))};
    const QString sql = "SELECT Day, Minute, Moment FROM Billing..tbTestDays";
    EXPECT_EQ(db->Execute(sql).Data().rows, QList<QList<QVariant>>{expected});
    EXPECT_EQ(db->OpenListing(sql).Data().rows, QList<QList<QVariant>>{expected});
}

// A layout's command is checked as on the hospital's server: WITH ... SELECT reads (the embedded server then says
// that it does not translate common tables), WITH ... DELETE is refused and deletes nothing.
TEST_F(ServerTest, ALayoutsCommandOfCommonTablesIsCheckedAsOnTheHospitalsServer)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Amount) VALUES ('A', 10)");
    const auto refusal = [this](const QString& sql) {
        try {
            db->ExecuteReadOnly(sql);
            return QString();
        } catch (const db::Error& e) {
            return e.Description();
        }
    };
    EXPECT_TRUE(refusal("WITH Items AS (SELECT Code FROM Billing..tbTestItem) SELECT Code FROM Items")
                    .contains("WITH is not supported"));
    EXPECT_TRUE(refusal("WITH Items AS (SELECT Code FROM Billing..tbTestItem) DELETE FROM Billing..tbTestItem")
                    .contains("A report may only read"));
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTestItem").toInt(), 1);
}

// Text joined with a value whose kind is known only when the statement runs (a derived table's column) is no longer
// text: a number there makes the sum a number, so the text after it is added, not joined ('7' + 5 + '1' is 13).
TEST_F(ServerTest, TextPlusAValueOfNoKnownKindIsAddedOnAsTheServerAddsIt)
{
    EXPECT_EQ(scalar("SELECT '7' + t.b + '1' FROM (SELECT 5 AS b) t").toString(), QStringLiteral("13"));
    EXPECT_EQ(scalar("SELECT '7' + t.b + '1' FROM (SELECT 'x' AS b) t").toString(), QStringLiteral("7x1"));
}

// A text compared with a sum of numbers is read as a number, as the server converts it: Qty + 1 = '5' finds 4.
TEST_F(ServerTest, TextComparedWithASumOfNumbersComparesAsANumber)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Qty) VALUES ('A', 4), ('B', 40)");
    EXPECT_EQ(scalar("SELECT Code FROM Billing..tbTestItem WHERE Qty + 1 = '5'").toString(), QStringLiteral("A"));
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTestItem WHERE Qty * 10 BETWEEN '30' AND '50'").toInt(), 1);
}
