#include "ServerFixture.h"

#include "platform/db/Error.h"

TEST_F(ServerTest, ATextLongerThanItsColumnIsRefusedNamingTheTableAndColumn)
{
    const QString insert = "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Recipient, Relationship) VALUES "
                           "('00000001R', '%1', '%2')";
    const QString another = "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Recipient, Relationship) VALUES "
                            "('%1', 'JUAN', '%2')";
    const QString truncated = "String or binary data would be truncated in table 'Billing.dbo.tbBillRefundVoucher', "
                              "column '%1'. Truncated value: '%2'.";
    const struct {
        const char* name;
        QString sql;
        QString refusal; // empty: kept
    } cases[] = {
        {"a recipient of 101 letters", insert.arg(QString(101, 'R'), "SON"),
         truncated.arg("Recipient", QString(100, 'R'))},
        {"a relationship of 51 letters", insert.arg("JUAN", QString(51, 'S')),
         truncated.arg("Relationship", QString(50, 'S'))},
        {"both at their widths, blanks beyond them dropped as the hospital's server drops them",
         insert.arg(QString(100, 'R') + "   ", QString(50, 'S')), ""},
        {"an update beyond the width",
         "UPDATE Billing..tbBillRefundVoucher SET Relationship = '" + QString(51, 'X') + "'",
         truncated.arg("Relationship", QString(50, 'X'))},
        // Measured in characters as the program counts them: a letter of two bytes, or one outside the basic
        // plane that counts twice, is still one of the width's.
        {"fifty letters of two bytes each", another.arg("00000002R", QString(50, QChar(0xD1))), ""},
        {"fifty-one letters of two bytes each", another.arg("00000003R", QString(51, QChar(0xD1))),
         truncated.arg("Relationship", QString(50, QChar(0xD1)))},
        {"twenty-six signs outside the basic plane, 52 characters to the program",
         another.arg("00000004R", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(26)),
         truncated.arg("Relationship", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(25))},
        {"a voucher number beyond its width",
         "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum) VALUES ('" + QString(21, '9') + "')",
         truncated.arg("VoucherNum", QString(20, '9'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString refusal;
        try {
            db->Execute(c.sql);
        } catch (const db::Error& e) {
            refusal = e.Description();
        }
        EXPECT_EQ(refusal, c.refusal);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillRefundVoucher").toInt(), 2);
    EXPECT_EQ(scalar("SELECT Relationship FROM Billing..tbBillRefundVoucher WHERE Recipient = 'JUAN'").toString(),
              QString(50, QChar(0xD1)));
}

// A row whose texts are short enough in bytes is written without reading it back to measure it: a transmittal
// stamps thousands of receivable lines, and measuring each one with a statement of its own was most of the stamp.
TEST_F(ServerTest, ARowWhoseTextsFitIsNotReadBackToBeMeasured)
{
    QStringList ran;
    localserver::SetStatementTrace([&ran](const QString& sql) { ran << sql; });
    const auto connection = server->Connect();
    connection->Execute(
        "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Recipient) VALUES ('00000001R', 'JUAN')");
    connection->Execute("UPDATE Billing..tbBillRefundVoucher SET Relationship = 'SON'");
    const QStringList fitting = ran;
    ran.clear();
    connection->Execute("UPDATE Billing..tbBillRefundVoucher SET Relationship = '" + QString(30, QChar(0xD1)) + "'");
    localserver::SetStatementTrace({});
    EXPECT_EQ(fitting.filter("tsql_text_fits").join('\n').toStdString(), "");
    EXPECT_FALSE(ran.filter("tsql_text_fits").isEmpty()) << "thirty letters of sixty bytes are measured";
}
