/*
 * Checks the two procedures behind special procedures directly on the embedded server, without a
 * window: one lists a stay's special lines, the other stores a specification for one line. The
 * tests save through the second and read back through the first, so they also fix which lines are
 * listed and in what order. Each test starts from the same five ledger lines.
 */
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "support/db/EmbeddedDatabase.h"

#include <gtest/gtest.h>

// Stay 100 has a special procedure (SP), a material (MT), an ordinary charge (LB) and a refund-voucher
// line (CA, negative); visit P500 has a diagnostic line (DX).
class SpecialProcedureServerTest : public ::testing::Test, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('SP', 'SPECIAL PROCEDURES')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('MT', 'MATERIALS')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr, "
              "UserID) VALUES ('100', 'C000010AR', 'SP', 1, 2500, '2026-03-02 09:00:00', 'D', 'E01')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr, "
              "UserID) VALUES ('100', 'C000011AR', 'MT', 2, 99.95, '2026-03-03 09:00:00', 'D', 'E02')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('100', 'C000012AR', 'LB', 1, 300, '2026-03-03 10:00:00', 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('100', 'RV000001', 'CA', 1, -400, '2026-03-04 10:00:00', 'D')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('P500', 'C000013AR', 'DX', 1, 800, '2026-03-05 10:00:00', 'D')"});
    }

    QList<QList<QVariant>> list(const QString& stay)
    {
        // The tests read these rows by position, so the procedure's column and row order is part
        // of what they check.
        return connection_->Execute("Billing..spTolv_SearchSpecialProcedures '" + stay + "'").Data().rows;
    }
};

TEST_F(SpecialProcedureServerTest, ListsTheSpecialLinesOfTheStayInTheNineColumnsTheWindowReads)
{
    const auto rows = list("100");
    // Three of the stay's four lines: LB is left out as long as it has no specification. The rows
    // come in the order of their dates, 2, 3 and 4 March.
    ASSERT_EQ(rows.size(), 3);
    // revenue, reference, amount, user, quantity, revenue name, date, specification, request
    EXPECT_EQ(rows[0][0].toString(), "SP");
    EXPECT_EQ(rows[0][1].toString(), "C000010AR");
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 2500);
    EXPECT_EQ(rows[0][3].toString(), "E01");
    EXPECT_EQ(rows[0][4].toDouble(), 1);
    EXPECT_EQ(rows[0][5].toString(), "SPECIAL PROCEDURES");
    EXPECT_EQ(rows[0][6].toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // A line without a stored specification gives null here. The request below is compared as
    // text, which a null and an empty string both pass.
    EXPECT_TRUE(rows[0][7].isNull());
    EXPECT_EQ(rows[0][8].toString(), "");
    EXPECT_EQ(rows[1][0].toString(), "MT");
    EXPECT_EQ(rows[2][0].toString(), "CA");
    // The visit's line is in tbBillOPDailyOut, so the same call has to read the out-patient table
    // too. A stay with no lines gives an empty list, not an error.
    EXPECT_EQ(list("P500").size(), 1);
    EXPECT_TRUE(list("999").isEmpty());
}

TEST_F(SpecialProcedureServerTest, BothCallersFormsStoreTheSpecificationOfTheirLine)
{
    // The transaction window: a listed line with its request number; a second save replaces the first.
    connection_->Execute(
        "Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','BIOPSY','SP',2500,'RQ77'");
    connection_->Execute(
        "Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','BIOPSY, LEFT','SP',2500,'RQ77'");
    // The refund voucher: the line it has just posted, a negative unquoted amount and no request.
    connection_->Execute(
        "Billing..spTolv_SaveSpecialProcedureSpecification '100','RV000001','CATHETER REFUND','CA',-400,''");
    // Any other line of the stay that gains a specification is listed from then on.
    connection_->Execute("Billing..spTolv_SaveSpecialProcedureSpecification '100','C000012AR','O''NEIL KIT','LB',300,''");

    // Four saves leave three rows, because the second save for C000010AR overwrote the first.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillSpecialProcedure").toInt(), 3);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Billing..tbBillSpecialProcedure WHERE RefNum = 'RV000001'").toDouble(),
                     -400);
    const auto rows = list("100");
    // LB is now the fourth line and takes its place by date, 3 March 10:00, between MT at 09:00
    // that day and CA on 4 March. This moves CA from index 2 to 3.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][7].toString(), "BIOPSY, LEFT");
    EXPECT_EQ(rows[0][8].toString(), "RQ77");
    EXPECT_EQ(rows[2][0].toString(), "LB");
    // The quote doubled in the statement is stored as a single one.
    EXPECT_EQ(rows[2][7].toString(), "O'NEIL KIT");
    EXPECT_EQ(rows[3][7].toString(), "CATHETER REFUND");
}

TEST_F(SpecialProcedureServerTest, RefusesWhatCannotBeStoredAndKeepsTheOldSpecification)
{
    connection_->Execute("Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','BIOPSY','SP',2500,''");
    // Each call spoils one argument of a save that would otherwise succeed: an empty stay, an
    // empty revenue code, an amount that is not a number, and a specification of 51 characters.
    for (const QString& call : {
             QString("Billing..spTolv_SaveSpecialProcedureSpecification '','C000010AR','X','SP',2500,''"),
             QString("Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','X','',2500,''"),
             QString("Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','X','SP','abc',''"),
             "Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','" + QString(51, 'X') +
                 "','SP',2500,''",
         })
        EXPECT_THROW(connection_->Execute(call), db::Error) << call.toStdString();
    // The query needs no condition, as the table holds the one row saved above; had a refused call
    // written anything to it, the text would be a run of X.
    EXPECT_EQ(scalar("SELECT Specification FROM Billing..tbBillSpecialProcedure").toString(), "BIOPSY");
}
