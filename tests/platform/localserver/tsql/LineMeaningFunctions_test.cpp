#include "../server/ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Tokenizer.h"
#include "platform/localserver/tsql/Installed.h"
#include "platform/receivable/LineMeaning.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString sourceFile(const QString& path)
{
    QFile file(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a function file returns: its RETURN's expression, as tokens.
QStringList returned(const QString& text)
{
    static const QRegularExpression body(QStringLiteral(R"(\bRETURN\b(.*)\bEND\b\s*(GO)?\s*$)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList tokens;
    for (const db::Token& t : db::Tokenize(body.match(text).captured(1)))
        tokens << t.text;
    return tokens;
}

QStringList tokensOf(const QString& sql)
{
    QStringList tokens;
    for (const db::Token& t : db::Tokenize(sql))
        tokens << t.text;
    return tokens;
}

// The meaning of a line written once in T-SQL for both servers, as the functions the procedures read it through: each
// file returns the program's one rule (platform/receivable/LineMeaning.h) over its parameters, so that the two can
// never say different things.
TEST(LineMeaningFunctions, EachFileReturnsTheProgramsOneRule)
{
    const struct {
        const char* file;
        QString rule;
    } files[] = {
        {"sql/procedures/Billing/fnTolvLineKind.sql", receivable::KindSql(QStringLiteral("@"))},
        {"sql/procedures/Billing/fnTolvLineFactor.sql", receivable::FactorSql(QStringLiteral("@"))},
        {"sql/procedures/Billing/fnTolvLineDoctorsSide.sql", receivable::DoctorsSideSql(QStringLiteral("@"))},
    };
    for (const auto& f : files)
        EXPECT_EQ(returned(sourceFile(f.file)).join(' ').toStdString(), tokensOf(f.rule).join(' ').toStdString())
            << f.file << " should return\n"
            << f.rule.toStdString();
}

// The embedded server reads a call of each function as its expression over the call's arguments: every code and class
// the program writes (and a class left empty or NULL, a code in lower case or with trailing blanks) means what the
// program's rule says it means.
TEST_F(ServerTest, LineMeaningFunctionsReadEachLineAsTheRuleDoes)
{
    const QStringList codes{"MC", "SD", "SF", "EP", "FP", "WD", "66", "RD", "FD", "MD", "VT", "B5", "OC", "md ", ""};
    const QList<QVariant> classes{QString("D"), QString("C"), QString("P"), QString("c"), QString(""), QVariant()};
    int line = 0;
    for (const QString& code : codes)
        for (const QVariant& lineClass : classes) {
            const QString drCr = lineClass.isNull() ? QStringLiteral("NULL") : "'" + lineClass.toString() + "'";
            db->Execute(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) "
                                       "VALUES ('%1', 'R', '%2', 100, %3)")
                            .arg(++line)
                            .arg(code, drCr));
        }
    const QList<QList<QVariant>> read =
        rows("SELECT B.RevenueID, B.DrCr, Billing.dbo.fnTolvLineKind(B.RevenueID, B.DrCr), "
             "Billing.dbo.fnTolvLineFactor(B.RevenueID, B.DrCr) * B.Amount, "
             "Billing.dbo.fnTolvLineDoctorsSide(B.RevenueID, ISNULL(B.DrCr, 'D')) "
             "FROM Billing..tbBillDailyBill B ORDER BY CAST(B.IDNum AS int)");
    ASSERT_EQ(read.size(), line);
    for (const QList<QVariant>& row : read) {
        const receivable::LineMeaning meaning = receivable::MeaningOf(row[0].toString(), row[1].toString());
        const std::string what = (row[0].toString() + "/" + row[1].toString()).toStdString();
        EXPECT_EQ(row[2].toString(), receivable::KindText(meaning)) << what;
        EXPECT_EQ(row[3].toInt(), 100 * meaning.owed) << what;
        EXPECT_EQ(row[4].toInt(), meaning.side == receivable::Side::DoctorsFees ? 1 : 0) << what;
    }
    EXPECT_THROW(db->Execute("SELECT Billing.dbo.fnTolvLineKind('MC')"), db::Error);
    // A function that reads itself is refused as a statement nested too deep, never put in place without end.
    localserver::tsql::RegisterFunction(
        "Billing",
        "CREATE FUNCTION dbo.fnTolvTestItself (@a int) RETURNS int AS BEGIN RETURN dbo.fnTolvTestItself(@a) END");
    try {
        db->Execute("SELECT Billing.dbo.fnTolvTestItself(1)");
        ADD_FAILURE() << "translated";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains("levels deep")) << e.Description().toStdString();
    }
}

// A function whose body is more than one RETURN is refused when it is read, naming what it holds: the embedded server
// puts the expression in the place of each call and would run nothing else of it.
TEST(LineMeaningFunctions, AFunctionOfMoreThanOneReturnIsRefused)
{
    const struct {
        const char* body;
        const char* refusal;
    } cases[] = {
        {"DECLARE @b int = 1; RETURN @a + @b", "fnTwo's body is not BEGIN RETURN ... END"},
        {"RETURN @a; RETURN 2", "fnTwo's body holds more than its RETURN (;)"},
        {"RETURN", "fnTwo returns nothing"},
    };
    for (const auto& c : cases) {
        const QString text =
            QStringLiteral("CREATE OR ALTER FUNCTION dbo.fnTwo (@a int) RETURNS int AS BEGIN %1 END").arg(c.body);
        try {
            localserver::tsql::RegisterFunction("Billing", text);
            ADD_FAILURE() << c.body << " registered";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(c.refusal)) << e.Description().toStdString();
        }
    }
}

} // namespace
