#include "../server/ServerFixture.h"

#include "platform/db/Tokenizer.h"
#include "platform/receivable/LineAccount.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString functionFile(const QString& path)
{
    QFile file(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList tokenTexts(const QString& sql)
{
    QStringList tokens;
    for (const db::Token& t : db::Tokenize(sql))
        tokens << t.text;
    return tokens;
}

// The account that keeps a stay's remainder, written once in T-SQL for both servers: the function returns the
// program's one rule (receivable::StayAccountSql, as the hospital's server names the tables), so that the procedures
// that read it (the moves, the shares) and the program's own statements never name different accounts.
TEST(StayAccountFunction, ReturnsTheProgramsOneRule)
{
    static const QRegularExpression body(QStringLiteral(R"(\bRETURN\b(.*)\bEND\b\s*(GO)?\s*$)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString text = functionFile(QStringLiteral("sql/procedures/Billing/fnTolvStayAccount.sql"));
    EXPECT_EQ(tokenTexts(body.match(text).captured(1)).join(' ').toStdString(),
              tokenTexts(receivable::StayAccountSql(QStringLiteral("@IDNum"))).join(' ').toStdString());
}

// Read on the embedded server, a call of the function names the account the embedded server's own statements name as
// the remainder (receivable::RemainderAccountSql: the account of a line that names none, AccountNamedByLine's empty
// answer), place by place in its order, a blank account counting as none.
TEST_F(ServerTest, TheStayAccountFunctionNamesTheRemainderAccountOfEachStay)
{
    for (const char* sql :
         {"INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary) VALUES ('S1', 'PRIM', 1)",
          "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary) VALUES ('S1', 'OTHER', 0)",
          "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('S1', 'H1', 'ADM1')",
          "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary) VALUES ('S2', '  ', 1)",
          "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('S2', 'H2', 'ADM2')",
          "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('S3', 'H3', 'VISIT3')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('S3', 'H3', 'HEADER3')",
          "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('S4', 'H4', NULL)",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('S4', 'H4', ' HEADER4 ')",
          "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('S5', 'H5', '')",
          "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('S6', 'H6', ' ')"})
        db->Execute(QString::fromLatin1(sql));
    const struct {
        const char* stay;
        const char* account; // nullptr: none
    } cases[] = {{"S1", "PRIM"}, {"S2", "ADM2"}, {"S3", "VISIT3"}, {"S4", "HEADER4"},
                 {"S5", "H5"},   {"S6", "H6"},   {"S7", nullptr}};
    for (const auto& c : cases) {
        const QVariant called = scalar(QStringLiteral("SELECT Billing.dbo.fnTolvStayAccount('%1')").arg(c.stay));
        const db::ExecResult own =
            db->RunNative(QStringLiteral("SELECT ") + receivable::RemainderAccountSql(QStringLiteral("?1")), {c.stay});
        ASSERT_FALSE(own.results.isEmpty());
        const QVariant remainder = own.results.first().rows.value(0).value(0);
        EXPECT_EQ(called.isNull(), c.account == nullptr) << c.stay;
        if (c.account)
            EXPECT_EQ(called.toString(), QString::fromLatin1(c.account)) << c.stay;
        EXPECT_EQ(called.toString(), remainder.toString()) << c.stay;
        EXPECT_EQ(called.isNull(), remainder.isNull()) << c.stay;
    }
}

} // namespace

namespace {

// The account a line names, written once in T-SQL for the procedures that book a line against the line it takes back
// (the salary deduction's cancellation): on each line it names the account receivable::AccountNamedByLine reads, and
// none ("") where that leaves the line to the stay's remainder account.
TEST_F(ServerTest, TheAccountNamedByALineIsTheProgramsOnEachLine)
{
    for (const char* sql :
         {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('S1', 'H1', 'REM')",
          "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('V1', 'H2', 'REMV')",
          // a charge its slip moved to an account of its own
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, AccountNum, "
          "TransDate) "
          "VALUES ('S1', 'R1', 'LB', 'ITEM1', 100, 'D', 'ACC1', '2026-03-01')",
          // a deduction naming none, whose receivable line the account that paid keeps after a move
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, TransDate) "
          "VALUES ('S1', 'R2', 'SD', '', 50, 'C', '2026-03-02')",
          "UPDATE Billing..tbTolvLedger SET AccountNum = 'PAYER' WHERE RefNum = 'R2'",
          // a charge naming none: the remainder's
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, TransDate) "
          "VALUES ('S1', 'R3', 'LB', 'ITEM3', 70, 'D', '2026-03-03')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, AccountNum, "
          "TransDate) "
          "VALUES ('V1', 'R4', 'LB', 'ITEM4', 30, 'D', 'ACCV', '2026-03-04')"})
        db->Execute(QString::fromLatin1(sql));
    const struct {
        const char *type, *stay, *revenue, *ref, *item, *account;
    } cases[] = {
        {"I", "S1", "LB", "R1", "ITEM1", "ACC1"}, {"I", "S1", "lb ", " r1 ", "item1", "ACC1"},
        {"I", "S1", "SD", "R2", "", "PAYER"},     {"I", "S1", "LB", "R3", "ITEM3", ""},
        {"I", "S1", "LB", "R9", "ITEM1", ""},     {"I", "S1", "LB", "R1", "ITEM2", ""},
        {"O", "V1", "LB", "R4", "ITEM4", "ACCV"}, {"I", "V1", "LB", "R4", "ITEM4", ""},
    };
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 %2 %3 %4 %5").arg(c.type, c.stay, c.revenue, c.ref, c.item);
        const QString table = QString::fromLatin1(c.type) == "I" ? QStringLiteral("Billing..tbBillDailyBill")
                                                                 : QStringLiteral("Billing..tbBillOPDailyOut");
        const QString program = receivable::AccountNamedByLine(*db, table, c.stay, c.revenue, c.ref, c.item);
        const QVariant called =
            scalar(QStringLiteral("SELECT Billing.dbo.fnTolvAccountNamedByLine('%1', '%2', '%3', '%4', '%5')")
                       .arg(c.type, c.stay, c.revenue, c.ref, c.item));
        EXPECT_EQ(program, QString::fromLatin1(c.account)) << what.toStdString();
        EXPECT_EQ(called.toString(), program) << what.toStdString();
        EXPECT_EQ(called.isNull(), program.isEmpty()) << what.toStdString();
    }
}

} // namespace
