#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/dialect/Money.h"

#include <random>

using lang::Currency;

namespace {

// An amount as the windows write it into a statement.
QString Literal(Currency amount)
{
    return amount.ToString();
}

// What the server must give for an exact amount: the binary number nearest to it, so that it reads back,
// compares and prints as the amount itself.
QVariant Nearest(Currency amount)
{
    return localserver::dialect::FromTenThousandths(amount.Raw());
}

class ExactMoneyTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        db->RunNative(QStringLiteral("CREATE TABLE Billing.tbTestPair (Code varchar(10) COLLATE TSQL_CI, A money, "
                                     "B money, C money)"));
    }

    // Any amount of up to four decimals below the bound, negative ones included.
    Currency Random(qint64 bound)
    {
        return Currency::FromRaw(std::uniform_int_distribution<qint64>(-bound, bound)(random_));
    }

    std::mt19937_64 random_{20261215};
};

} // namespace

// Sums, averages and differences of money, and the comparisons made on them, are those of exact decimals:
// groups of many lines, ten-digit lines, negative lines.
TEST_F(ExactMoneyTest, SumsAveragesDifferencesAndComparisonsOfMoneyAreExactDecimals)
{
    constexpr qint64 cents = 100000 * Currency::Scale;         // up to 100,000.0000
    constexpr qint64 tenDigits = 9999999999 * Currency::Scale; // up to 9,999,999,999.9999
    struct Group {
        QString code;
        Currency a, b, positive, negative;
        Currency off; // A + B - C over the lines
        int lines = 0;
        int equal = 0;  // lines where A + B = C
        int larger = 0; // lines where A - B > C
    };
    std::vector<Group> groups;
    for (int g = 0; g < 24; ++g) {
        Group group;
        group.code = QStringLiteral("G%1").arg(g);
        const qint64 bound = g % 3 == 2 ? tenDigits : cents;
        const int lines = g % 3 == 2 ? 20 : 150;
        QStringList values;
        for (int k = 0; k < lines; ++k) {
            const Currency a = Random(bound);
            const Currency b = Random(bound);
            // C is A + B, or a ten-thousandth off it either way
            const Currency c = a + b + Currency::FromRaw(std::uniform_int_distribution<int>(-1, 1)(random_));
            values << QStringLiteral("('%1', %2, %3, %4)").arg(group.code, Literal(a), Literal(b), Literal(c));
            group.a += a;
            group.b += b;
            (a > Currency() ? group.positive : group.negative) += a > Currency() ? a : -a;
            group.off += a + b - c;
            group.equal += a + b == c;
            group.larger += a - b > c;
            ++group.lines;
        }
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTestPair (Code, A, B, C) VALUES ") + values.join(", "));
        groups.push_back(group);
    }

    const auto totals = rows("SELECT Code, SUM(A), SUM(B), SUM(A) - SUM(B), AVG(A), "
                             "SUM(CASE WHEN A > 0 THEN A ELSE 0 END) - SUM(CASE WHEN A < 0 THEN -A ELSE 0 END), "
                             "SUM(A + B - C), COUNT(CASE WHEN A + B = C THEN 1 END), "
                             "COUNT(CASE WHEN A - B > C THEN 1 END) "
                             "FROM Billing..tbTestPair GROUP BY Code ORDER BY Code");
    ASSERT_EQ(totals.size(), qsizetype(groups.size()));
    std::sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) { return x.code < y.code; });
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        const auto& row = totals[qsizetype(g)];
        SCOPED_TRACE(group.code.toStdString());
        // the average of money is money, its half ten-thousandths away from nothing
        const qint64 half = group.lines / 2;
        const qint64 raw = group.a.Raw();
        const Currency average = Currency::FromRaw((raw < 0 ? raw - half : raw + half) / group.lines);
        EXPECT_EQ(row[1], Nearest(group.a));
        EXPECT_EQ(row[2], Nearest(group.b));
        EXPECT_EQ(row[3], Nearest(group.a - group.b));
        EXPECT_EQ(row[4], Nearest(average));
        EXPECT_EQ(row[5], Nearest(group.positive - group.negative));
        EXPECT_EQ(row[5], Nearest(group.a));
        EXPECT_EQ(row[7].toInt(), group.equal);
        EXPECT_EQ(row[8].toInt(), group.larger);
        EXPECT_EQ(row[6], Nearest(group.off));
    }

    // every group's charges less its payments is its balance, found by comparing them
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT Code, SUM(CASE WHEN A > 0 THEN A ELSE 0 END) AS P, "
                     "SUM(CASE WHEN A < 0 THEN -A ELSE 0 END) AS N, SUM(A) AS T FROM Billing..tbTestPair "
                     "GROUP BY Code) G WHERE G.P - G.N = G.T")
                  .toInt(),
              int(groups.size()));
}

// Whatever is no amount adds as before: whole numbers as whole numbers, nothing as NULL, and numbers of
// more than four decimals as binary numbers (never rounded to the ten-thousandth).
TEST_F(ExactMoneyTest, NumbersOtherThanAmountsAddAsBefore)
{
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Qty, Amount) VALUES ('A', 2, 0.1)");
    db->Execute("INSERT INTO Billing..tbTestItem (Code, Qty, Amount) VALUES ('A', 5, 0.2)");
    EXPECT_EQ(scalar("SELECT SUM(Qty) FROM Billing..tbTestItem"), QVariant(qlonglong(7)));
    EXPECT_EQ(scalar("SELECT SUM(Amount) + 1 FROM Billing..tbTestItem"), QVariant(1.3));
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbTestItem"), QVariant(0.3));
    EXPECT_TRUE(scalar("SELECT SUM(Amount) FROM Billing..tbTestItem WHERE Code = 'none'").isNull());
    EXPECT_TRUE(scalar("SELECT AVG(Amount) FROM Billing..tbTestItem WHERE Code = 'none'").isNull());
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(Qty * 0.12345) FROM Billing..tbTestItem").toDouble(), 0.86415);
}

namespace {

// The reference: a decimal text of any number of decimals rounded to the ten-thousandth, halves away from zero,
// worked digit by digit.
Currency RoundedDecimal(const QString& text)
{
    const bool negative = text.startsWith('-');
    const QString digits = negative ? text.mid(1) : text;
    const qsizetype point = digits.indexOf('.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    qint64 units = whole.toLongLong() * Currency::Scale + (fraction + "0000").left(4).toLongLong();
    if (fraction.size() > 4 && fraction[4] >= '5')
        ++units;
    return Currency::FromRaw(negative ? -units : units);
}

} // namespace

// Money of more than four decimals is kept as the hospital's server keeps it: written into a money column (by
// INSERT or UPDATE, or made by CAST) it is rounded to the ten-thousandth with halves away from zero, so that it
// reads back, adds up and compares as that decimal.
TEST_F(ExactMoneyTest, MoneyOfMoreThanFourDecimalsIsRoundedAsTheHospitalsServerRoundsIt)
{
    Currency total, updated;
    QStringList values;
    std::vector<std::pair<QString, Currency>> written;
    for (int k = 0; k < 400; ++k) {
        const int decimals = 5 + k % 4;
        // up to fifteen digits in all: the literal is read as the binary number that stands for it
        qint64 scaled = std::uniform_int_distribution<qint64>(-99999999999999, 99999999999999)(random_);
        if (k % 5 == 0) // a half of a ten-thousandth exactly
            scaled = scaled / 10 * 10 + (scaled < 0 ? -5 : 5);
        QString text = QString::number(std::abs(scaled)).rightJustified(decimals + 1, '0');
        text.insert(text.size() - decimals, '.');
        if (scaled < 0)
            text.prepend('-');
        written.emplace_back(text, RoundedDecimal(text));
        values << QStringLiteral("('W%1', %2, %2, 0)").arg(k).arg(text);
        total += written.back().second;
    }
    db->Execute(QStringLiteral("INSERT INTO Billing..tbTestPair (Code, A, B, C) VALUES ") + values.join(", "));
    for (size_t k = 0; k < written.size(); k += 7) {
        db->Execute(
            QStringLiteral("UPDATE Billing..tbTestPair SET C = %1 WHERE Code = 'W%2'").arg(written[k].first).arg(k));
        updated += written[k].second;
    }
    const auto stored = rows("SELECT A, B FROM Billing..tbTestPair ORDER BY CAST(substring(Code, 2, 5) AS int)");
    ASSERT_EQ(stored.size(), qsizetype(written.size()));
    for (size_t k = 0; k < written.size(); ++k) {
        SCOPED_TRACE(written[k].first.toStdString());
        EXPECT_EQ(stored[qsizetype(k)][0], Nearest(written[k].second));
    }
    EXPECT_EQ(scalar("SELECT SUM(A) FROM Billing..tbTestPair"), Nearest(total));
    EXPECT_EQ(scalar("SELECT SUM(C) FROM Billing..tbTestPair"), Nearest(updated));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTestPair WHERE A = B").toInt(), int(written.size()));

    // The cases of the hospital's own figures: a rate times an amount stored, halves read back, a sum of halves.
    const struct {
        const char* written;
        double stored;
    } cases[] = {
        {"1234.5 * 0.12345", 152.399},
        {"0.00015", 0.0002},
        {"-0.00015", -0.0002},
        {"0.00025", 0.0003},
        {"0.00004999", 0},
        {"CAST('0.00015' AS money)", 0.0002},
        {"CONVERT(money, 2.00005)", 2.0001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        db->Execute(QStringLiteral("UPDATE Billing..tbTestPair SET A = %1 WHERE Code = 'W0'").arg(c.written));
        EXPECT_EQ(scalar("SELECT A FROM Billing..tbTestPair WHERE Code = 'W0'"), QVariant(c.stored));
    }
    db->Execute("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('H', 0.00005), ('H', 0.00015), ('H', -0.00025)");
    EXPECT_EQ(scalar("SELECT SUM(A) FROM Billing..tbTestPair WHERE Code = 'H'"), QVariant(0.0));

    // A number held in binary reads as the decimal it stands for, however it was stored.
    db->RunNative("INSERT INTO Billing.tbTestPair (Code, A) VALUES ('N', 0.00015)");
    EXPECT_EQ(scalar("SELECT A FROM Billing..tbTestPair WHERE Code = 'N'"), QVariant(0.0002));
}

// Beyond plus or minus 922,337,203,685,477.5807 money is refused with the server's overflow error: a value written
// into a money column, a cast and a sum of money.
TEST_F(ExactMoneyTest, MoneyBeyondItsRangeRaisesTheServersOverflowError)
{
    const QString overflow = QString::fromLatin1(localserver::dialect::kMoneyOverflow);
    const auto refused = [&](const QString& sql) {
        SCOPED_TRACE(sql.toStdString());
        try {
            db->Execute(sql);
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(overflow)) << e.Description().toStdString();
        }
    };
    db->Execute("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('E', 922337203685477), ('E', -922337203685477)");
    refused("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('X', 922337203685478)");
    refused("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('X', -1000000000000000.5)");
    refused("UPDATE Billing..tbTestPair SET A = 1e16 WHERE Code = 'E'");
    refused("SELECT CAST(1e16 AS money)");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTestPair WHERE Code = 'X'").toInt(), 0);

    EXPECT_EQ(scalar("SELECT SUM(A) FROM Billing..tbTestPair WHERE Code = 'E'"), QVariant(qlonglong(0)));
    db->Execute("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('F', 922337203685477), ('F', 1)");
    refused("SELECT SUM(A) FROM Billing..tbTestPair WHERE Code = 'F'");
    db->Execute("INSERT INTO Billing..tbTestPair (Code, A) VALUES ('G', 461168601842738.8), ('G', 461168601842738.8)");
    refused("SELECT SUM(A) FROM Billing..tbTestPair WHERE Code = 'G'");
}
