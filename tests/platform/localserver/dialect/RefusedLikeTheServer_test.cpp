#include "DialectDatabase.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/Translator.h"

#include <gtest/gtest.h>

// What the hospital's server refuses, the embedded server refuses with the same message and number: a statement
// that passes every test here and fails at the hospital is a fault the suite cannot see.
using namespace localserver::dialect;

namespace {

const QHash<QString, QString> kRefusalSchema = {
    {QStringLiteral("Billing"), QStringLiteral("CREATE TABLE tbFee (DoctorID varchar(10) COLLATE TSQL_CI, Amount money);"
                                               "CREATE TABLE tbRate (DoctorID varchar(10) COLLATE TSQL_CI, Rate int);")},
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
    const QString msg130 = QStringLiteral(
        "Cannot perform an aggregate function on an expression containing an aggregate or a subquery.");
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

} // namespace
