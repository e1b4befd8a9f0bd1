#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/dialect/Money.h"

#include <cmath>
#include <optional>

using lang::Currency;

namespace {

// What the server must give for an amount of ten-thousandths: the binary number nearest to it.
double Units(qint64 units)
{
    return localserver::dialect::FromTenThousandths(units);
}

class StrictServerReviewTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        db->RunNative(QStringLiteral("CREATE TABLE Billing.tbTestPair (Code varchar(10) COLLATE TSQL_CI, A money, "
                                     "B money, C money)"));
    }

    // The server's overflow error, or a failure naming what came instead.
    void refused(const QString& sql)
    {
        SCOPED_TRACE(sql.toStdString());
        try {
            const auto got = rows(sql);
            ADD_FAILURE() << "no error; gave "
                          << (got.isEmpty() ? std::string("no row") : got.first().value(0).toString().toStdString());
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromLatin1(localserver::dialect::kMoneyOverflow)))
                << e.Description().toStdString();
        }
    }
};

} // namespace

// Money made of more than four decimals, by every way a statement makes it, is rounded to the ten-thousandth with
// halves away from zero (negatives too), exactly as a decimal would be: the reference is worked by hand.
TEST_F(StrictServerReviewTest, EveryWayOfMakingMoneyRoundsHalvesAwayFromZero)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Qty, Amount) VALUES ('Q', 3, 0.0001)");
    db->Execute("INSERT INTO Billing..tbTestPair (Code, A, B) VALUES ('P', 0.0001, 0.0003)");

    const struct {
        const char* name;
        const char* statement; // writes row 'R' or selects one value
        qint64 units;          // the ten-thousandths expected
    } cases[] = {
        {"insert of a negative half", "INSERT INTO Billing..tbTestPair (Code, A) VALUES ('R', -0.00005)", -1},
        {"insert of a text", "INSERT INTO Billing..tbTestPair (Code, A) VALUES ('R', '-0.00015')", -2},
        {"insert of a quotient", "INSERT INTO Billing..tbTestPair (Code, A) VALUES ('R', 1 / 3.0)", 3333},
        {"insert of a product with a binary tail",
         "INSERT INTO Billing..tbTestPair (Code, A) VALUES ('R', 0.5 * 0.0003)", 2},
        {"insert…select of constants", "INSERT INTO Billing..tbTestPair (Code, A) SELECT 'R', 1.00005", 10001},
        {"insert…select of an int times a rate",
         "INSERT INTO Billing..tbTestPair (Code, A) SELECT 'R', Qty * 0.00005 FROM Billing..tbTestItem", 2},
        {"insert…select of money times a rate",
         "INSERT INTO Billing..tbTestPair (Code, A) SELECT 'R', Amount * 1.5 FROM Billing..tbTestItem", 2},
        {"insert…select of a negative product",
         "INSERT INTO Billing..tbTestPair (Code, A) SELECT 'R', A * -0.5 FROM Billing..tbTestPair WHERE Code = 'P'",
         -1},
        {"insert…select of a quotient",
         "INSERT INTO Billing..tbTestPair (Code, A) SELECT 'R', B / 2.0 FROM Billing..tbTestPair WHERE Code = 'P'", 2},
        {"cast of a negative half", "SELECT CAST(-0.00005 AS money)", -1},
        {"convert of a text", "SELECT CONVERT(money, '-2.00005')", -20001},
        {"cast of a product", "SELECT CAST(CAST(0.0003 AS money) * 0.5 AS money)", 2},
        {"money times a whole number", "SELECT CAST(0.0001 AS money) * 3", 3},
        {"money divided by a whole number", "SELECT CAST(1 AS money) / 3", 3333},
        {"negative money divided by a whole number", "SELECT CAST(-1 AS money) / 3", -3333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db->Execute("DELETE FROM Billing..tbTestPair WHERE Code = 'R'");
        const QString sql = QString::fromUtf8(c.statement);
        try {
            if (sql.startsWith("SELECT")) {
                EXPECT_EQ(scalar(sql).toDouble(), Units(c.units));
                // and it compares equal to the money it makes
                EXPECT_EQ(scalar(QStringLiteral("SELECT CASE WHEN %1 = CAST(%2 AS money) THEN 1 ELSE 0 END")
                                     .arg(sql.mid(7), Currency::FromRaw(c.units).ToString()))
                              .toInt(),
                          1);
                continue;
            }
            db->Execute(sql);
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.Description().toStdString();
            continue;
        }
        EXPECT_EQ(scalar("SELECT A FROM Billing..tbTestPair WHERE Code = 'R'").toDouble(), Units(c.units));
        EXPECT_EQ(scalar("SELECT SUM(A) FROM Billing..tbTestPair WHERE Code = 'R'").toDouble(), Units(c.units));
    }

    // Updates from the row's own money: 0.0001 × 1.5 and 0.0003 / 2.0 are both 0.00015, kept as 0.0002; their
    // negatives as -0.0002; and the sum of the four is nothing.
    db->Execute("INSERT INTO Billing..tbTestPair (Code, A, B) VALUES ('U', 0.0001, 0.0003), ('V', -0.0001, -0.0003)");
    db->Execute("UPDATE Billing..tbTestPair SET A = A * 1.5, B = B / 2.0 WHERE Code IN ('U', 'V')");
    EXPECT_EQ(rows("SELECT A, B FROM Billing..tbTestPair WHERE Code IN ('U', 'V') ORDER BY Code"),
              (QList<QList<QVariant>>{{Units(2), Units(2)}, {Units(-2), Units(-2)}}));
    EXPECT_EQ(scalar("SELECT SUM(A) + SUM(B) FROM Billing..tbTestPair WHERE Code IN ('U', 'V')").toDouble(), 0);

    // A procedure given an amount of five decimals stores it as money keeps it: 100.00005 is 100.0001.
    db->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','0000501','00001001','CP','100.00005','00456','C',"
                "'HM801','H','','AR','C0002','OR9',' 0','C0002','',0,0,0,''");
    const QVariant stored = scalar("SELECT ABS(SUM(Amount)) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR9'");
    EXPECT_EQ(stored.toDouble(), Units(1000001));
}

// Money is shown as the hospital's server shows it when made text: two decimals, unless a style asks for four.
TEST_F(StrictServerReviewTest, MoneyMadeTextShowsTwoDecimalsUnlessAStyleAsksForFour)
{
    EXPECT_EQ(scalar("SELECT CAST(CAST(1234.5678 AS money) AS varchar(20))").toString(), "1234.57");
    EXPECT_EQ(scalar("SELECT CONVERT(varchar(20), CAST(1234.5678 AS money), 1)").toString(), "1,234.57");
    EXPECT_EQ(scalar("SELECT CONVERT(varchar(20), CAST(1234.5678 AS money), 2)").toString(), "1234.5678");
}

// The range ends at plus 922,337,203,685,477.5807 and minus 922,337,203,685,477.5808: a ten-thousandth beyond is
// the overflow error, and so is a product, a sum or a difference that leaves the range; nothing is written by a
// refused statement. The ends themselves are accepted as the hospital's server accepts them; the embedded server
// keeps money as binary numbers, an eighth apart this far out, and keeps the ends (and the last sixteenth before
// them) as the nearest within the range, plus and minus 922,337,203,685,477.5.
TEST_F(StrictServerReviewTest, TheMoneyRangeEndsExactlyWhereTheHospitalsServerEndsIt)
{
    for (const char* bound : {"INSERT INTO Billing..tbTestPair (Code, A) VALUES ('MAX', 922337203685477.5)",
                              "INSERT INTO Billing..tbTestPair (Code, A) VALUES ('MIN', -922337203685477.5)",
                              "INSERT INTO Billing..tbTestPair (Code, A) VALUES ('TXT', '922337203685477.5')",
                              "SELECT CAST(-922337203685477.5 AS money)"}) {
        SCOPED_TRACE(bound);
        try {
            db->Execute(bound);
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.Description().toStdString();
        }
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTestPair").toInt(), 3);
    EXPECT_EQ(rows("SELECT A FROM Billing..tbTestPair ORDER BY Code"),
              (QList<QList<QVariant>>{{922337203685477.5}, {-922337203685477.5}, {922337203685477.5}}));

    for (const char* end :
         {"922337203685477.5807", "-922337203685477.5808", "'922337203685477.5807'", "'-922337203685477.5808'"}) {
        SCOPED_TRACE(end);
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('E', %1)").arg(end));
        EXPECT_EQ(std::fabs(scalar("SELECT A FROM Billing..tbTestPair WHERE Code = 'E'").toDouble()),
                  922337203685477.5);
        db->Execute("DELETE FROM Billing..tbTestPair WHERE Code = 'E'");
    }
    refused("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('X', 922337203685477.5808)");
    refused("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('X', -922337203685477.5809)");
    refused("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('X', '922337203685477.5808')");
    refused("SELECT CAST('922337203685477.5808' AS money)");
    refused("SELECT CAST(922337203685477.58075 AS money)");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTestPair WHERE Code = 'X'").toInt(), 0);

    db->Execute("INSERT INTO Billing..tbTestPair (Code, A, B) VALUES ('H', 500000000000000, 500000000000000), "
                "('N', -461168601842739, -461168601842739), ('N', -461168601842739, 0)");
    refused("SELECT CAST(500000000000000 AS money) * 2");
    refused("SELECT A + B FROM Billing..tbTestPair WHERE Code = 'H'");
    refused("SELECT A * 2 FROM Billing..tbTestPair WHERE Code = 'H'");
    refused("SELECT SUM(A + B) FROM Billing..tbTestPair WHERE Code = 'H'");
    refused("SELECT SUM(A) + SUM(B) FROM Billing..tbTestPair WHERE Code = 'H'");
    refused("SELECT SUM(A) FROM Billing..tbTestPair WHERE Code = 'N'");
    refused("UPDATE Billing..tbTestPair SET A = A * 2 WHERE Code = 'H'");
    refused("UPDATE Billing..tbTestPair SET A = A + B WHERE Code = 'H'");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTestPair WHERE Code = 'H' AND A = 500000000000000").toInt(), 1);
}

// Date texts against what the hospital's server gives for them (none: its conversion error).
TEST_F(StrictServerReviewTest, DateTextsAsTheHospitalsServerReadsThem)
{
    const struct {
        const char* typed;
        std::optional<QDateTime> moment;
    } forms[] = {
        // month names in full and in three letters, any case
        {"January 7 2025", QDateTime(QDate(2025, 1, 7), QTime(0, 0))},
        {"7 february 2025", QDateTime(QDate(2025, 2, 7), QTime(0, 0))},
        {"AUGUST 7, 2025", QDateTime(QDate(2025, 8, 7), QTime(0, 0))},
        {"7-Dec-2025", QDateTime(QDate(2025, 12, 7), QTime(0, 0))},
        {"oct 7 2025", QDateTime(QDate(2025, 10, 7), QTime(0, 0))},
        {"May 2025", QDateTime(QDate(2025, 5, 1), QTime(0, 0))},
        // the orders of an alphabetic date the server reads
        {"2025 Mar 7", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"2025 7 Mar", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"Mar 2025 7", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        // "Sept" is read as September although the hospital's server reads no month in it: the windows' own date
        // check accepts it, and a date a window accepts must be one the server reads alike
        {"Sept 7 2025", QDateTime(QDate(2025, 9, 7), QTime(0, 0))},
        {"7 Sept 2025", QDateTime(QDate(2025, 9, 7), QTime(0, 0))},
        // other abbreviations and misspellings are no month
        {"Janu 7 2025", std::nullopt},
        {"Febuary 7 2025", std::nullopt},
        {"7 Agu 2025", std::nullopt},
        {"Mayo 7 2025", std::nullopt},
        {"Marchh 7 2025", std::nullopt},
        // days a month does not have
        {"Feb 29 2024", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"Feb 29 2025", std::nullopt},
        {"Sep 31 2025", std::nullopt},
        // an hour alone with AM or PM, and a time alone, fall on 1900-01-01
        {"11PM", QDateTime(QDate(1900, 1, 1), QTime(23, 0))},
        {"12PM", QDateTime(QDate(1900, 1, 1), QTime(12, 0))},
        {"7 am", QDateTime(QDate(1900, 1, 1), QTime(7, 0))},
        {"2:30 PM", QDateTime(QDate(1900, 1, 1), QTime(14, 30))},
        {"14:30", QDateTime(QDate(1900, 1, 1), QTime(14, 30))},
        {"3/7/2025 12AM", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"3/7/2025 12:30PM", QDateTime(QDate(2025, 3, 7), QTime(12, 30))},
        // a year alone, and digits alone
        {"2025", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
        {"20250307", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        // signs and five-digit years make no date
        {"-2025-03-07", std::nullopt},
        {"+3/7/2025", std::nullopt},
        {"3/-7/2025", std::nullopt},
        {"10000-01-01", std::nullopt},
        {"1/1/10000", std::nullopt},
        {"Jan 1 10000", std::nullopt},
        {"12/31/9999", QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
        // what the last round named
        {"Marzipan 2025", std::nullopt},
        {"7-Junk-2025", std::nullopt},
        {"2PM", QDateTime(QDate(1900, 1, 1), QTime(14, 0))},
        {"Mar 7 +2025", std::nullopt},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.typed);
        const QString sql =
            QStringLiteral("Billing..spTolv_SaveReceivedInvoice '00000042', 'X','%1', '', ''").arg(form.typed);
        // a cast in a statement reads it as the procedure does
        const QString cast = QStringLiteral("SELECT CAST('%1' AS datetime)").arg(form.typed);
        if (!form.moment) {
            EXPECT_THROW(db->Execute(sql), db::Error);
            EXPECT_THROW(db->Execute(cast), db::Error);
            continue;
        }
        try {
            EXPECT_EQ(scalar(cast), QVariant(*form.moment));
        } catch (const db::Error& e) {
            ADD_FAILURE() << "cast: " << e.Description().toStdString();
        }
        try {
            db->Execute(sql);
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.Description().toStdString();
            continue;
        }
        EXPECT_EQ(scalar("SELECT DateReceived FROM Billing..tbTolvInvoiceReceived WHERE InvoiceNum = '00000042'"),
                  QVariant(*form.moment));
    }
}

namespace {

// A date made text with style 121 (or 21) comes back as the varchar the hospital's server sends,
// "yyyy-mm-dd hh:mi:ss.mmm", though that text has the form the embedded server stores a date in: by any place in the
// select list, under an alias, within ISNULL and over a table's rows; a date left a date still comes back a date.
TEST_F(StrictServerReviewTest, ADateMadeTextByStyle121ReadsBackAsText)
{
    db->Execute("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('D', 1)");
    const QString moment = "CAST('2026-12-18 13:23:20.123' AS datetime)";
    const QVariant text(QStringLiteral("2026-12-18 13:23:20.123"));
    for (const QString& sql :
         {"SELECT CONVERT(varchar, " + moment + ", 121)", "SELECT CONVERT(varchar(23), " + moment + ", 21) AS Stamp",
          "SELECT ISNULL(CONVERT(varchar(30), " + moment + ", 121), '')",
          "SELECT CONVERT(varchar, " + moment + ", 121) FROM Billing..tbTestPair ORDER BY Code"}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(scalar(sql), text);
    }
    const auto both = rows("SELECT Code, CONVERT(nvarchar(40), " + moment + ", 121), " + moment +
                           " FROM Billing..tbTestPair WHERE Code = 'D'");
    ASSERT_EQ(both.size(), 1);
    EXPECT_EQ(both[0][1], text);
    EXPECT_EQ(both[0][2], QVariant(QDateTime(QDate(2026, 12, 18), QTime(13, 23, 20, 123))));
}

} // namespace
