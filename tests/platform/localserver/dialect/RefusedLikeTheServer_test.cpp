#include "DialectDatabase.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/Translator.h"

#include <gtest/gtest.h>

// What the hospital's server refuses, the embedded server refuses with the same message and number: a statement
// that passes every test here and fails at the hospital is a fault the suite cannot see.
using namespace localserver::dialect;

namespace {

const QHash<QString, QString> kRefusalSchema = {
    {QStringLiteral("Billing"),
     QStringLiteral("CREATE TABLE tbFee (DoctorID varchar(10) COLLATE TSQL_CI, Amount money);"
                    "CREATE TABLE tbRate (DoctorID varchar(10) COLLATE TSQL_CI, Rate int);"
                    "CREATE TABLE tbStamp (Seq int, Stamped datetime);")},
};

class RefusedLikeTheServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Native(QStringLiteral("INSERT INTO Billing.tbFee VALUES ('D1', 100), ('D1', 50), ('D2', 10);"
                                 "INSERT INTO Billing.tbRate VALUES ('D1', 10), ('D2', 5);"));
    }

    DialectDatabase db{kRefusalSchema};
};

TEST_F(RefusedLikeTheServer, AnAggregateOverASubQueryOrAnAggregateAndASubQueryInGroupBy)
{
    const QString msg130 =
        QStringLiteral("Cannot perform an aggregate function on an expression containing an aggregate or a subquery.");
    const QString msg144 = QStringLiteral(
        "Cannot use an aggregate or a subquery in an expression used for the group by list of a GROUP BY clause.");
    struct Case {
        const char* sql;
        int number;
    } cases[] = {
        {"SELECT SUM(f.Amount * (SELECT MAX(r.Rate) FROM Billing..tbRate r WHERE r.DoctorID = f.DoctorID)) "
         "FROM Billing..tbFee f",
         130},
        {"SELECT f.DoctorID, sum(COALESCE((select max(Rate) from Billing..tbRate), 0)) FROM Billing..tbFee f "
         "GROUP BY f.DoctorID",
         130},
        {"SELECT SUM(CASE WHEN EXISTS (SELECT 1 FROM Billing..tbRate) THEN Amount ELSE 0 END) FROM Billing..tbFee",
         130},
        {"SELECT AVG(Amount - (SELECT 1)) FROM Billing..tbFee", 130},
        {"SELECT MAX(SUM(Amount)) FROM Billing..tbFee", 130},
        {"SELECT COUNT(MIN(Amount)) FROM Billing..tbFee", 130},
        {"SELECT MIN(Amount + (1 + (SELECT 2))) FROM Billing..tbFee", 130},
        {"SELECT COUNT(*) FROM Billing..tbFee f GROUP BY (SELECT r.Rate FROM Billing..tbRate r WHERE r.DoctorID = "
         "f.DoctorID)",
         144},
        {"SELECT COUNT(*) FROM Billing..tbFee f GROUP BY f.DoctorID, COALESCE((SELECT 1), 0) ORDER BY 1", 144},
        {"SELECT COUNT(*) FROM Billing..tbFee GROUP BY SUM(Amount)", 144},
        // a sub-query's own GROUP BY is refused as well
        {"SELECT * FROM (SELECT DoctorID FROM Billing..tbFee GROUP BY DoctorID, (SELECT 1)) x", 144},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        try {
            db.Run(sql);
            ADD_FAILURE() << "taken: " << c.sql;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.Description(), c.number == 130 ? msg130 : msg144) << c.sql;
            EXPECT_EQ(e.NativeCode(), c.number) << c.sql;
        }
    }
}

TEST_F(RefusedLikeTheServer, SubQueriesBesideAnAggregateOrOverItsResultAreTaken)
{
    struct Case {
        const char* sql;
        const char* first;
    } cases[] = {
        // the per-line value computed in a derived table, summed outside it: the form the server takes
        {"SELECT SUM(x.Tax) FROM (SELECT f.Amount / 100 * (SELECT MAX(r.Rate) FROM Billing..tbRate r WHERE "
         "r.DoctorID = f.DoctorID) AS Tax FROM Billing..tbFee f) x",
         "15.5"},
        {"SELECT SUM(Amount) + (SELECT MAX(Rate) FROM Billing..tbRate) FROM Billing..tbFee", "170"},
        {"SELECT (SELECT SUM(Amount) FROM Billing..tbFee) - (SELECT SUM(Rate) FROM Billing..tbRate)", "145"},
        {"SELECT COUNT(*) FROM Billing..tbFee GROUP BY DoctorID HAVING SUM(Amount) > (SELECT MIN(Rate) FROM "
         "Billing..tbRate) ORDER BY 1",
         "1"},
        {"SELECT DoctorID FROM Billing..tbFee WHERE Amount > (SELECT MAX(Rate) FROM Billing..tbRate) GROUP BY "
         "DoctorID",
         "D1"},
        {"SELECT COUNT(*) FROM Billing..tbFee", "3"},
    };
    for (const Case& c : cases) {
        const auto rows = db.Run(QString::fromUtf8(c.sql));
        ASSERT_FALSE(rows.isEmpty()) << c.sql;
        EXPECT_EQ(rows[0][0].toString(), QString::fromUtf8(c.first)) << c.sql;
    }
}

TEST_F(RefusedLikeTheServer, ADatetimeIsKeptToTheThreeHundredthOfASecond)
{
    struct Case {
        const char* written;
        const char* kept;
    } cases[] = {
        {"2026-03-01 23:59:59.999", "2026-03-02 00:00:00.000"}, // a period's end written so is the next day
        {"2026-03-01 23:59:59.998", "2026-03-01 23:59:59.997"}, {"2026-03-01 10:00:00.001", "2026-03-01 10:00:00.000"},
        {"2026-03-01 10:00:00.002", "2026-03-01 10:00:00.003"}, {"2026-03-01 10:00:00.005", "2026-03-01 10:00:00.007"},
        {"2026-03-01 10:00:00.009", "2026-03-01 10:00:00.010"}, {"2026-03-01 10:00:00.013", "2026-03-01 10:00:00.013"},
        {"12/31/2026 23:59:59.999", "2027-01-01 00:00:00.000"},
    };
    int seq = 0;
    for (const Case& c : cases) {
        const QString written = QString::fromUtf8(c.written);
        const QString kept = QString::fromUtf8(c.kept);
        EXPECT_EQ(db.Run(QStringLiteral("SELECT CONVERT(varchar(23), CAST('%1' AS datetime), 121)").arg(written))[0][0]
                      .toString(),
                  kept)
            << c.written;
        ++seq;
        db.Run(QStringLiteral("INSERT INTO Billing..tbStamp (Seq, Stamped) VALUES (%1, '%2')").arg(seq).arg(written));
        EXPECT_EQ(db.Run(QStringLiteral("SELECT CONVERT(varchar, Stamped, 121) FROM Billing..tbStamp WHERE Seq = %1")
                             .arg(seq))[0][0]
                      .toString(),
                  kept)
            << c.written;
        // compared with a column, the literal is the moment the server keeps
        EXPECT_EQ(db.Run(QStringLiteral("SELECT COUNT(*) FROM Billing..tbStamp WHERE Seq = %1 AND Stamped = '%2'")
                             .arg(seq)
                             .arg(kept))[0][0]
                      .toInt(),
                  1)
            << c.written;
    }
    // the end of March 1 written to the millisecond takes nothing of March 2 in the server's reading: it is March 2
    EXPECT_EQ(db.Run(QStringLiteral("SELECT COUNT(*) FROM Billing..tbStamp WHERE Stamped <= '2026-03-01 23:59:59.999' "
                                    "AND Stamped >= '2026-03-02'"))[0][0]
                  .toInt(),
              1);
}

TEST_F(RefusedLikeTheServer, SelectIntoATemporaryTableTakesComputedColumns)
{
    db.Run(QStringLiteral("SELECT DoctorID AS D, Amount * 2 AS Twice, CONVERT(varchar, GETDATE(), 121) AS Stamp INTO "
                          "#fees FROM Billing..tbFee"));
    const auto rows = db.Run(QStringLiteral("SELECT COUNT(*), SUM(Twice), MAX(LEN(Stamp)) FROM #fees"));
    EXPECT_EQ(rows[0][0].toInt(), 3);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("320"));
    EXPECT_EQ(rows[0][2].toInt(), 23); // style 121 is text: 'yyyy-mm-dd hh:mi:ss.mmm'
}

TEST_F(RefusedLikeTheServer, TheSumOfAnIntColumnPastWhatAnIntHoldsIsTheServersOverflow)
{
    db.Native(QStringLiteral("INSERT INTO Billing.tbStamp (Seq) VALUES (2000000000), (147483647), (-5);"));
    EXPECT_EQ(db.Run(QStringLiteral("SELECT SUM(Seq) FROM Billing..tbStamp"))[0][0].toLongLong(), 2147483642LL);
    db.Native(QStringLiteral("INSERT INTO Billing.tbStamp (Seq) VALUES (5);"));
    EXPECT_EQ(db.Run(QStringLiteral("SELECT SUM(Seq) FROM Billing..tbStamp"))[0][0].toLongLong(),
              2147483647LL); // the largest int
    for (const char* sql : {"SELECT SUM(Seq) + 0 FROM Billing..tbStamp WHERE Seq > 0",
                            "SELECT SUM(ISNULL(Seq, 0)) FROM Billing..tbStamp WHERE Seq > 0"}) {
        try {
            const auto rows = db.Run(QString::fromUtf8(sql));
            ADD_FAILURE() << sql << " gave " << rows[0][0].toString().toStdString();
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(
                QStringLiteral("Arithmetic overflow error converting expression to data type int.")))
                << sql << " -> " << e.Description().toStdString();
        }
    }
    // an empty sum is NULL, and a sum of money or of a decimal is no int
    EXPECT_TRUE(db.Run(QStringLiteral("SELECT SUM(Seq) FROM Billing..tbStamp WHERE Seq > 3000000000"))[0][0].isNull());
    EXPECT_EQ(db.Run(QStringLiteral("SELECT SUM(Amount) FROM Billing..tbFee"))[0][0].toString(), QStringLiteral("160"));
}

} // namespace

namespace {

// The server's overflow of an int, or nothing when the statement gives its row.
QString IntOverflowOf(DialectDatabase& db, const QString& sql)
{
    try {
        db.Run(sql);
        return QString();
    } catch (const db::Error& e) {
        return e.Description();
    }
}

} // namespace

// Two ints added, subtracted or multiplied make an int on the hospital's server: past 2^31 - 1 (or below -2^31) the
// statement fails with its overflow, never giving a larger number. An int with a bigint, a decimal or money is no int.
TEST_F(RefusedLikeTheServer, IntArithmeticPastWhatAnIntHoldsIsTheServersOverflow)
{
    db.Native(QStringLiteral("INSERT INTO Billing.tbStamp (Seq) VALUES (2000000000);"));
    const QString overflow = QStringLiteral("Arithmetic overflow error converting expression to data type int.");
    for (const char* sql : {"SELECT Seq + Seq FROM Billing..tbStamp", "SELECT Seq * 2 FROM Billing..tbStamp",
                            "SELECT 2 * Seq - 1 FROM Billing..tbStamp", "SELECT -Seq - Seq FROM Billing..tbStamp",
                            "SELECT Seq + 147483648 FROM Billing..tbStamp",
                            "SELECT r.Rate * Seq FROM Billing..tbStamp, Billing..tbRate r WHERE r.DoctorID = 'D1'"})
        EXPECT_TRUE(IntOverflowOf(db, QString::fromUtf8(sql)).contains(overflow)) << sql;
    // up to the largest int, and an int with a decimal, money or a bigint, is a number
    EXPECT_EQ(db.Run(QStringLiteral("SELECT Seq + 147483647 FROM Billing..tbStamp"))[0][0].toLongLong(), 2147483647LL);
    EXPECT_EQ(db.Run(QStringLiteral("SELECT Seq * 2.0 FROM Billing..tbStamp"))[0][0].toDouble(), 4000000000.0);
    EXPECT_EQ(db.Run(QStringLiteral("SELECT CAST(Seq AS bigint) * 2 FROM Billing..tbStamp"))[0][0].toLongLong(),
              4000000000LL);
}

// Money with an int is money (the int takes the money's type): a share of an amount by a rate the statement reads as
// an int keeps its cents, worked to the ten-thousandth, where dividing as two integers dropped them.
TEST_F(RefusedLikeTheServer, MoneyWithAnIntIsMoney)
{
    db.Native(QStringLiteral("INSERT INTO Billing.tbRate VALUES ('D3', 3);"));
    struct Case {
        const char* sql;
        const char* value;
    } cases[] = {
        {"SELECT Amount * (SELECT Rate FROM Billing..tbRate WHERE DoctorID = 'D3') / 100 FROM Billing..tbFee "
         "WHERE Amount = 50",
         "1.5"},
        {"SELECT Amount * r.Rate / 100 FROM Billing..tbFee f JOIN Billing..tbRate r ON r.DoctorID = 'D3' "
         "WHERE Amount = 10",
         "0.3"},
        {"SELECT (SELECT Rate FROM Billing..tbRate WHERE DoctorID = 'D3') * Amount / 7 FROM Billing..tbFee "
         "WHERE Amount = 100",
         "42.8571"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.Run(QString::fromUtf8(c.sql))[0][0].toString(), QString::fromUtf8(c.value)) << c.sql;
}

namespace {

// What the hospital's server gives for each (SQL Server keeps a datetime to the three-hundredth of a second, in
// every path a text becomes one: a style's conversion, DATEADD, a comparison with a varchar column).
TEST_F(RefusedLikeTheServer, EveryTextMadeADatetimeIsKeptToTheThreeHundredth)
{
    db.Native(QStringLiteral("CREATE TABLE Billing.tbEnd (Upto varchar(30));"
                             "INSERT INTO Billing.tbEnd VALUES ('2026-03-01 23:59:59.999');"
                             "INSERT INTO Billing.tbStamp VALUES (1, '2026-03-02 00:00:00.000');"));
    struct Case {
        const char* sql;
        const char* server;
    } cases[] = {
        {"SELECT CONVERT(varchar, CONVERT(datetime, '03/01/2026 23:59:59.999', 101), 121)", "2026-03-02 00:00:00.000"},
        {"SELECT CONVERT(varchar, CONVERT(datetime, '01/03/2026 23:59:59.999', 103), 121)", "2026-03-02 00:00:00.000"},
        {"SELECT CONVERT(varchar, DATEADD(ms, 2, '2026-03-01 10:00:00.000'), 121)", "2026-03-01 10:00:00.003"},
        {"SELECT CONVERT(varchar, DATEADD(ms, -1, '2026-03-02'), 121)", "2026-03-02 00:00:00.000"},
        {"SELECT CONVERT(varchar(10), Stamped, 121) FROM Billing..tbStamp", "2026-03-02"},
        {"SELECT CASE WHEN CAST('2026-03-01 23:59:59.999' AS datetime) = '2026-03-02' THEN 'same' ELSE 'apart' END",
         "same"},
        // the varchar column is made a datetime (datetime ranks above varchar), so the row at midnight is taken
        {"SELECT COUNT(*) FROM Billing..tbStamp s, Billing..tbEnd e WHERE s.Stamped <= e.Upto", "1"},
        // a text made a date (no time) drops its time: nothing is rounded into the next day; a datetime made a
        // date is its day after rounding
        {"SELECT DATEDIFF(day, '2026-03-01', CAST('2026-03-01 23:59:59.999' AS date))", "0"},
        {"SELECT DATEDIFF(day, '2026-03-01', CONVERT(date, '03/01/2026 23:59:59.999', 101))", "0"},
        {"SELECT DATEDIFF(day, '2026-03-01', CAST(e.Upto AS date)) FROM Billing..tbEnd e", "0"},
        {"SELECT DATEDIFF(day, '2026-03-01', CAST(CAST('2026-03-01 23:59:59.999' AS datetime) AS date))", "1"},
        // a text stays the text it is: only a datetime is kept to the three-hundredth
        {"SELECT CONVERT(varchar, '2026-03-01 23:59:59.999', 121)", "2026-03-01 23:59:59.999"},
        {"SELECT CONVERT(varchar(30), e.Upto, 121) FROM Billing..tbEnd e", "2026-03-01 23:59:59.999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.Value(QString::fromUtf8(c.sql)).toString(), QString::fromUtf8(c.server)) << c.sql;
}

// SQL Server: CONVERT(varchar, x, 121) is varchar whatever x is, and SELECT ... INTO #t makes the table from the
// select's columns, with or without a FROM.
TEST_F(RefusedLikeTheServer, StyleOneTwentyOneIsTextAndSelectIntoNeedsNoFrom)
{
    db.Run(QStringLiteral("SELECT 1 AS One, 'a' AS Letter, CONVERT(varchar, GETDATE(), 121) AS Stamp, "
                          "CONVERT(varchar, CAST('2026-03-01 23:59:59.999' AS datetime), 121) AS Ends INTO #one"));
    const auto rows = db.Run(QStringLiteral("SELECT One, Letter, Stamp, Ends, Stamp + '!' FROM #one"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("a"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("2026-12-13 08:05:10.000"));
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("2026-03-02 00:00:00.000"));
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("2026-12-13 08:05:10.000!")); // text joins text, not a date
    EXPECT_EQ(db.Value(QStringLiteral("SELECT LEN(CONVERT(varchar, GETDATE(), 121) + 'x')")).toInt(), 24);
}

} // namespace
