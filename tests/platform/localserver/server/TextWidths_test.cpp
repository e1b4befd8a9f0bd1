#include "ServerFixture.h"

#include "platform/db/Error.h"

TEST_F(ServerTest, ATextLongerThanItsColumnIsRefusedNamingTheTableAndColumn)
{
    const QString insert = "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, Recipient, Relationship) VALUES "
                           "('00000001R', '%1', '%2')";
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
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillRefundVoucher").toInt(), 1);
    EXPECT_EQ(scalar("SELECT Relationship FROM Billing..tbBillRefundVoucher").toString(), QString(50, 'S'));
}
