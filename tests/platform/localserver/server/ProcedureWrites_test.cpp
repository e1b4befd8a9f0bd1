#include "ServerFixture.h"
#include "StoredValueText.h"

#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

// A procedure's own statements keep a typed column as the hospital's server keeps it, whatever the shape of the
// statement that writes it: every way a procedure writes (values, a query, an update, an upsert, a common table)
// rounds a numeric to its decimals and refuses text that is no number, as the translated statements do.
namespace {

struct Written {
    const char* column;
    QVariant value;
    const char* kept;    // what the column reads back; "" when refused
    const char* refusal; // part of the server's message when refused
};

const QList<Written> kWritten = {
    {"Qty", 2.675, "2.68", ""},
    {"Qty", QStringLiteral("-2.675"), "-2.68", ""},
    {"Qty", QStringLiteral("ABC"), "", "Error converting data type varchar to numeric."},
    {"Qty", 1e17, "", "Arithmetic overflow error converting numeric to data type numeric."},
    {"Num", QStringLiteral("ABC"), "", "Conversion failed when converting the varchar value 'ABC' to data type int."},
    {"Num", QStringLiteral("3000000000"), "", "overflowed an int column"},
    {"Num", 12.9, "12", ""},
    {"Amount", QStringLiteral("ABC"), "", "Cannot convert a char value to money."},
    {"Amount", 100.00005, "100.0001", ""},
    {"Flag", 5, "1", ""},
};

// Each way a procedure writes the value ?1 into column %1 of the row 'R' (which stands already where %2 says so).
struct Way {
    const char* sql;
    bool rowFirst;
};
const QList<Way> kWays = {
    {"INSERT INTO Billing.tbTestWrite (Code, %1) VALUES ('R', ?1)", false},
    {"INSERT INTO Billing.tbTestWrite (Code, %1) VALUES ('X', NULL), ('R', ?1)", false},
    {"INSERT OR REPLACE INTO Billing.tbTestWrite (\"Code\", [%1]) VALUES ('R', ?1)", false},
    {"INSERT INTO Billing.tbTestWrite (Code, %1) SELECT 'R', ?1", false},
    {"INSERT INTO Billing.tbTestWrite (Code, %1) SELECT 'R', v FROM (SELECT ?1 AS v) UNION ALL SELECT 'X', NULL",
     false},
    {"INSERT INTO Billing.tbTestWrite (Code, %1) SELECT 'R', ?1 RETURNING Code", false},
    {"WITH w(v) AS (SELECT ?1) INSERT INTO Billing.tbTestWrite (Code, %1) SELECT 'R', v FROM w", false},
    {"INSERT INTO tbTestWrite (%1, Code) VALUES (?1, 'R')", false},
    {"UPDATE Billing.tbTestWrite SET Note = 'n', %1 = ?1 WHERE Code = 'R'", true},
    {"UPDATE OR ABORT Billing.tbTestWrite SET %1 = CASE WHEN ?1 IS NULL THEN NULL ELSE ?1 END WHERE Code IS NOT "
     "DISTINCT FROM 'R'",
     true},
    {"UPDATE Billing.tbTestWrite SET %1 = w.v FROM (SELECT ?1 AS v) w WHERE Code = 'R'", true},
    {"INSERT INTO Billing.tbTestWrite (Code, Note) VALUES ('R', 'n') ON CONFLICT (Code) DO UPDATE SET %1 = ?1", true},
    {"INSERT INTO Billing.tbTestWrite (Code, Note) SELECT 'R', 'n' ON CONFLICT (Code) DO UPDATE SET %1 = ?1", true},
    {"INSERT INTO Billing.tbTestWrite (Code, %1) SELECT 'R', ?1 ON CONFLICT (Code) DO UPDATE SET %1 = excluded.%1",
     true},
};

class ProcedureWritesTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        db->RunNative(QStringLiteral("CREATE TABLE Billing.tbTestWrite (Code varchar(10) COLLATE TSQL_CI UNIQUE, "
                                     "Qty numeric(18,2), Num int, Amount money, Flag bit, Note varchar(5))"));
    }

    // What a procedure's statement keeps of each case otherwise than the hospital's server would.
    QStringList Faults(const QList<Way>& ways)
    {
        localserver::ProcedureContext context(*db, QStringLiteral("Billing"));
        QStringList faults;
        for (const Way& way : ways) {
            for (const Written& w : kWritten) {
                db->RunNative(QStringLiteral("DELETE FROM Billing.tbTestWrite"));
                if (way.rowFirst)
                    db->RunNative(QStringLiteral("INSERT INTO Billing.tbTestWrite (Code) VALUES ('R')"));
                const QString sql = QString::fromLatin1(way.sql).arg(QLatin1String(w.column));
                QString refusal;
                try {
                    context.Execute(sql, {w.value});
                } catch (const db::Error& e) {
                    refusal = e.Description();
                }
                const QString kept = server_tests::StoredValueText(
                    scalar(QStringLiteral("SELECT %1 FROM Billing..tbTestWrite WHERE Code = 'R'").arg(w.column)),
                    server_tests::Places::AsNeeded);
                const QString wanted = *w.kept ? QString::fromLatin1(w.kept) : QStringLiteral("NULL");
                const bool refused = !refusal.isEmpty();
                if (kept != wanted || refused != (*w.refusal != 0) || !refusal.contains(QLatin1String(w.refusal)))
                    faults << QStringLiteral("%1 with %2: kept %3%4")
                                  .arg(sql, w.value.toString(), kept, refused ? " refused: " + refusal : QString());
            }
        }
        return faults;
    }
};

} // namespace

TEST_F(ProcedureWritesTest, EveryWayAProcedureWritesKeepsWhatTheColumnKeeps)
{
    EXPECT_EQ(Faults(kWays), QStringList());
}

// The check's own sample: a write whose value the procedure gives by a shape the typing cannot read is refused,
// naming the table, rather than run untyped; a work table of the procedure's own is no column of the schema and
// keeps what it is given.
TEST_F(ProcedureWritesTest, AWriteThatCannotBeTypedIsRefusedNamingItsTable)
{
    localserver::ProcedureContext context(*db, QStringLiteral("Billing"));
    db->RunNative(QStringLiteral("INSERT INTO Billing.tbTestWrite (Code) VALUES ('R')"));
    try {
        context.Execute(QStringLiteral("UPDATE Billing.tbTestWrite SET (Qty, Num) = (?1, ?2) WHERE Code = 'R'"),
                        {2.675, QStringLiteral("ABC")});
        ADD_FAILURE() << "a row value written untyped";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QLatin1String("Billing.tbTestWrite is not typed")))
            << e.Description().toStdString();
    }
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Num FROM Billing..tbTestWrite")).isNull());

    context.Execute(QStringLiteral("CREATE TEMP TABLE tbWork (Num int)"));
    context.Execute(QStringLiteral("INSERT INTO tbWork (Num) VALUES (?1)"), {QStringLiteral("ABC")});
    EXPECT_EQ(context.Scalar(QStringLiteral("SELECT Num FROM tbWork")).toString(), QStringLiteral("ABC"));
}

// The procedures a window calls keep what the hospital's server keeps: a rental's quantity to two decimals, a
// commission run's number within the int counter (the run refused whole otherwise), a head's name within its
// column.
TEST_F(ProcedureWritesTest, AWindowsProcedureRoundsOrRefusesAsTheHospitalsServer)
{
    const QString rental = QStringLiteral(
        "Billing..sp_Tolv_SaveBill '00001', '', 'DR. CRUZ', 'RA0001', 'RNT', '12/01/2026', 'CLERK', '1000', '%1'");
    db->Execute(rental.arg(QStringLiteral("2.675")));
    EXPECT_EQ(server_tests::StoredValueText(scalar(QStringLiteral("SELECT Quantity FROM Billing..tbCashAssessment")),
                                            server_tests::Places::AsNeeded),
              QStringLiteral("2.68"));
    try {
        db->Execute(rental.arg(QStringLiteral("ABC")));
        ADD_FAILURE() << "a quantity of ABC kept";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(QLatin1String("Error converting data type varchar to numeric.")))
            << e.Description().toStdString();
    }

    const QString commission =
        QStringLiteral("Billing..spTolv_GenerateDoctorsCommisionPaid '12/01/2026', '12/31/2026', '%1', 'LB', ''");
    db->Execute(commission.arg(QStringLiteral("12")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LastCommissionNum FROM Billing..tbTolvCommissionNumber")).toInt(), 12);
    try {
        db->Execute(commission.arg(QStringLiteral("3000000000")));
        ADD_FAILURE() << "a commission number beyond the int counter kept";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains(
            QLatin1String("The conversion of the varchar value '3000000000' overflowed an int column.")))
            << e.Description().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT LastCommissionNum FROM Billing..tbTolvCommissionNumber")).toInt(), 12);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Billing..tbTolvCommission")).toInt(), 1)
        << "the refused run's row stayed";

    EXPECT_THROW(db->Execute(QStringLiteral("Billing..sp_TOLV_UpdateTOLVInfo '%1', 'HEAD'").arg(QString(61, u'A'))),
                 db::Error);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Billing..tbTolvHeadInfo")).toInt(), 0);
}

// A procedure's statement is typed once for its text and then kept: the table made again with another type for its
// column, the same statement types the value by the column as it is now.
TEST_F(ProcedureWritesTest, AKeptTypingFollowsTheTableMadeAgain)
{
    localserver::ProcedureContext context(*db, QStringLiteral("Billing"));
    const QString write = QStringLiteral("INSERT INTO Billing.tbTestWrite (Code, Qty) VALUES ('R', ?1)");
    const auto kept = [this] {
        return server_tests::StoredValueText(scalar(QStringLiteral("SELECT Qty FROM Billing..tbTestWrite")),
                                             server_tests::Places::AsNeeded);
    };
    context.Execute(write, {12.675});
    EXPECT_EQ(kept(), QStringLiteral("12.68"));
    db->RunNative(QStringLiteral("DROP TABLE Billing.tbTestWrite"));
    db->RunNative(
        QStringLiteral("CREATE TABLE Billing.tbTestWrite (Code varchar(10) COLLATE TSQL_CI UNIQUE, Qty int)"));
    context.Execute(write, {12.675});
    EXPECT_EQ(kept(), QStringLiteral("12"));
}
