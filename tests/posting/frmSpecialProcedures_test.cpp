/*
 * Covers the specification text kept for special-procedure lines, first in the database and then
 * through the window. The first fixture calls the two stored procedures directly: one lists a
 * stay's lines, the other stores the specification of a line. The second fixture seeds similar
 * lines and drives frmSpecialProcedures, where a click on a row fills the fields, Save sends the
 * specification and the list is read again. The window takes its stay from AdmissionNumber on the
 * default instance, so that must be set before Show.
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
        // SP and MT get a revenue name because the list shows it. The line of visit P500 goes into
        // a different table, tbBillOPDailyOut, so the list has to read both.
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

    // The stay is put between the quotes as it stands, so callers pass a number without an
    // apostrophe.
    QList<QList<QVariant>> list(const QString& stay)
    {
        return connection_->Execute("Billing..spTolv_SearchSpecialProcedures '" + stay + "'").Data().rows;
    }
};

TEST_F(SpecialProcedureServerTest, ListsTheSpecialLinesOfTheStayInTheNineColumnsTheWindowReads)
{
    // Three of the stay's four lines are listed, by date: SP on 2 March, MT on the 3rd and CA on
    // the 4th; the LB line is left out. A wrong count stops the test here, since the indexes below
    // could run past the end.
    const auto rows = list("100");
    ASSERT_EQ(rows.size(), 3);
    // revenue, reference, amount, user, quantity, revenue name, date, specification, request
    EXPECT_EQ(rows[0][0].toString(), "SP");
    EXPECT_EQ(rows[0][1].toString(), "C000010AR");
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 2500);
    EXPECT_EQ(rows[0][3].toString(), "E01");
    EXPECT_EQ(rows[0][4].toDouble(), 1);
    EXPECT_EQ(rows[0][5].toString(), "SPECIAL PROCEDURES");
    EXPECT_EQ(rows[0][6].toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // A line without a saved specification reads as null. The next check is looser: a null value
    // also turns into an empty string, so it accepts either.
    EXPECT_TRUE(rows[0][7].isNull());
    EXPECT_EQ(rows[0][8].toString(), "");
    EXPECT_EQ(rows[1][0].toString(), "MT");
    EXPECT_EQ(rows[2][0].toString(), "CA");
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
    connection_->Execute(
        "Billing..spTolv_SaveSpecialProcedureSpecification '100','C000012AR','O''NEIL KIT','LB',300,''");

    // Four saves leave three rows, because C000010AR was saved twice and keeps one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillSpecialProcedure").toInt(), 3);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Billing..tbBillSpecialProcedure WHERE RefNum = 'RV000001'").toDouble(),
                     -400);
    const auto rows = list("100");
    // The LB line joins the three listed before. Its time, 3 March 10:00, falls after MT at 09:00
    // and before CA on the 4th, so it takes index 2 and CA moves to 3.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][7].toString(), "BIOPSY, LEFT");
    EXPECT_EQ(rows[0][8].toString(), "RQ77");
    EXPECT_EQ(rows[2][0].toString(), "LB");
    EXPECT_EQ(rows[2][7].toString(), "O'NEIL KIT");
    EXPECT_EQ(rows[3][7].toString(), "CATHETER REFUND");
}

TEST_F(SpecialProcedureServerTest, RefusesWhatCannotBeStoredAndKeepsTheOldSpecification)
{
    // A specification has to be stored first; without it the last check could not show that the
    // old text survives the refusals.
    connection_->Execute("Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','BIOPSY','SP',2500,''");
    // Each call has one thing wrong: no stay, no revenue code, an amount that is no number, and a
    // specification of 51 characters. The elements are all QString because a braced list in a
    // range for needs a single element type.
    for (const QString& call : {
             QString("Billing..spTolv_SaveSpecialProcedureSpecification '','C000010AR','X','SP',2500,''"),
             QString("Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','X','',2500,''"),
             QString("Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','X','SP','abc',''"),
             "Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','" + QString(51, 'X') +
                 "','SP',2500,''",
         })
        EXPECT_THROW(connection_->Execute(call), db::Error) << call.toStdString();
    // No reference is named, as the table holds just the row saved above. Finding BIOPSY there
    // shows that no refused call overwrote the text before it failed.
    EXPECT_EQ(scalar("SELECT Specification FROM Billing..tbBillSpecialProcedure").toString(), "BIOPSY");
}

// ---- the special-procedures window on the same lines ----

#include "platform/ui/FlexGrid.h"
#include "posting/ProceduresAndMaterials.h"
#include "posting/frmSpecialProcedures.h"
#include "support/UiTest.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST(SpecialProcedures, SaveStatementTrimsTheSpecificationAndWritesThePlainAmount)
{
    // The amount goes out unquoted and without trailing zeros: 2500.00 as 2500 and 1234.50 as
    // 1234.5. Zero still has to give 0, as an empty argument would break the statement.
    const struct {
        const char* amount;
        const char* sent;
    } amounts[] = {{"2500.00", "2500"}, {"99.95", "99.95"}, {"1234.50", "1234.5"}, {"0", "0"}};
    // The result of Parse is dereferenced unchecked, so each amount in the table must be one it
    // can read.
    for (const auto& a : amounts)
        EXPECT_EQ(
            posting::SaveSpecificationStatement("100", "C1", "  X  ", "SP", *lang::Currency::Parse(a.amount), "R1"),
            QString("Billing..spTolv_SaveSpecialProcedureSpecification '100','C1','X','SP',%1,'R1'").arg(a.sent));
    // Trimming touches the ends alone: the blank inside O'NEIL KIT stays, and its apostrophe is
    // doubled.
    EXPECT_EQ(posting::SaveSpecificationStatement("100", "C1", "O'NEIL KIT", "SP", 1, ""),
              "Billing..spTolv_SaveSpecialProcedureSpecification '100','C1','O''NEIL KIT','SP',1,''");
}

class SpecialProceduresWindowTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountStatus) VALUES ('100', '00001234', '0')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr, "
              "UserID) VALUES ('100', 'C000010AR', 'SP', 1, 2500, '2026-03-02 09:00:00', 'D', 'E01')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr, "
              "UserID) VALUES ('100', 'C000011AR', 'MT', 2, 99.95, '2026-03-03 09:00:00', 'D', 'E02')"});
        // The window lists the lines of this stay when shown, so a test that wants another stay
        // sets the number again before Show.
        frmSpecialProcedures::Default().AdmissionNumber = "100";
    }
    // SetRow comes first so that the row is already current when Click is handled. Click is
    // emitted by hand, as no mouse event takes place.
    static void pick(frmSpecialProcedures& w, int row)
    {
        w.mshList->SetRow(row);
        emit w.mshList->Click();
    }
};

TEST_F(SpecialProceduresWindowTest, PicksALineSavesItsSpecificationAndRefreshesTheStay)
{
    modals.On<frmSpecialProcedures>([this](frmSpecialProcedures& w) {
        // Row 0 holds the headings, so two lines make three rows.
        ASSERT_EQ(w.mshList->Rows(), 3);
        EXPECT_EQ(w.mshList->TextMatrix(0, 7), " Specification ");
        EXPECT_EQ(w.mshList->ColWidth(3), 0); // User ID hidden
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.frameItem->isEnabled());
        pick(w, 1);
        EXPECT_EQ(w.lblRevenueID->text(), "SP");
        // The label groups the thousands, while the statement checked at the end carries the plain
        // 2500.
        EXPECT_EQ(w.lblAmount->text(), "2,500.00");
        // Column 3 has no width, yet the user of the picked line is still shown here.
        EXPECT_EQ(w.lblUserID->text(), "E01");
        EXPECT_TRUE(w.cmdSave->isEnabled());
        // At most fifty characters are taken.
        w.txtSpecification->clear();
        // The keys are sent one by one, as a user would type them. The fifty-first is dropped, in
        // step with the stored procedure, which refuses a text of 51 characters.
        QTest::keyClicks(w.txtSpecification, QString(51, 'A'));
        EXPECT_EQ(w.txtSpecification->text().size(), 50);
        // Blanks alone are refused and not saved.
        w.txtSpecification->setText("   ");
        dialogs.Expect("Blank specification is not allowed.").WithTitle("Warning").WithStyle(ui::vbCritical);
        EXPECT_FALSE(w.ValidateSpecification());
        w.cmdSave->click();
        EXPECT_TRUE(sent().filter("Save").isEmpty());

        w.txtSpecification->setText("  O'NEIL BIOPSY ");
        dialogs.Expect("Specification is successfully saved.").WithTitle("Message");
        w.cmdSave->click();
        // After a save the window is back to having no line picked, so a second click cannot send
        // the same text again.
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.lblRevenueID->text(), "");
        EXPECT_FALSE(w.txtSpecification->isEnabled());
        EXPECT_EQ(w.mshList->TextMatrix(1, 7), "O'NEIL BIOPSY"); // the list is read again
        w.cmdExit->click();
    });
    frmSpecialProcedures::Default().Show(ui::Modal);
    // Skips the one statement sent before the save. The save has to come before the receivable
    // update of the same stay. The request argument is empty because the picked line has none.
    EXPECT_EQ(sent().mid(1, 2),
              (QStringList{"Billing..spTolv_SaveSpecialProcedureSpecification '100','C000010AR','O''NEIL "
                           "BIOPSY','SP',2500,''",
                           "Billing..spTolv_UpdateReceivableInfo '100', NULL ,'00123'"}));
}

TEST_F(SpecialProceduresWindowTest, AStayWithoutSpecialLinesShowsAnEmptyList)
{
    frmSpecialProcedures::Default().AdmissionNumber = "999";
    modals.On<frmSpecialProcedures>([](frmSpecialProcedures& w) {
        // Row 1 exists and is blank even when nothing was found. A click on it must not count as a
        // pick, or Save would be enabled without a line to save to.
        EXPECT_EQ(w.mshList->TextMatrix(1, 0), "");
        pick(w, 1);
        EXPECT_FALSE(w.cmdSave->isEnabled());
    });
    frmSpecialProcedures::Default().Show(ui::Modal);
}
