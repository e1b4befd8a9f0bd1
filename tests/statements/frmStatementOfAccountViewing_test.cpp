#include "StatementsFixture.h"

#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"
#include "statements/frmStatementOfAccountViewing.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

TEST_F(StatementsTest, ViewingListsTheStayInTheSortOrderAndPrintsDirectly)
{
    exec({"UPDATE Billing..tbBillDailyBill SET TransDate = '2026-03-02 10:00:00' WHERE RefNum = 'R1'",
          "UPDATE Billing..tbBillDailyBill SET TransDate = '2026-03-01 10:00:00' WHERE RefNum = 'R2'"});
    frmStatementOfAccountViewing& w = frmStatementOfAccountViewing::Default();
    w.AdmissionNumber = "100";
    w.SortType = "R'"; // not validated: reaches the procedure quoted
    w.Load();
    EXPECT_EQ(sent().last(), "Billing..sp_TOLV_RepStatementOfAccountViewing '100', 'R'''");
    EXPECT_EQ(w.lblTotal->text(), "2");
    EXPECT_EQ(w.grdLookUp->Cols(), 10);
    EXPECT_EQ(w.grdLookUp->TextMatrix(1, 2), "R2"); // by date
    w.Unload();

    w.SortType = "C";
    w.Load();
    EXPECT_EQ(w.grdLookUp->TextMatrix(1, 2), "R1"); // by reference
    report::ShowRecorder shows;
    w.cmdPrint->click();
    w.cmdPrint->click();
    ASSERT_EQ(shows.Records().size(), 2);
    const report::ShowRecord& r = shows.Records()[0];
    EXPECT_EQ(r.layoutPath, ModTOLV::ReportsFolder + "\\AccountViewing.rpt");
    EXPECT_EQ(r.parameters, QVariantList({"100", "C"}));
    EXPECT_EQ(r.caption, "Patient's Statement of Account");
    EXPECT_TRUE(r.directPrint);
    EXPECT_TRUE(w.IsLoaded());
    w.Unload();

    w.AdmissionNumber = "999"; // no lines: the grid stays empty
    w.Load();
    EXPECT_EQ(w.lblTotal->text(), "");
    for (int c = 0; c < w.grdLookUp->Cols(); ++c)
        EXPECT_EQ(w.grdLookUp->TextMatrix(w.grdLookUp->Rows() - 1, c), "");
    w.Unload();
}

// A line that lowers what the stay owes lists as a credit whatever its class: a discount's doctor share (FD, a
// doctor's line) and a package deal's income line (EP, a debit) as a receipt does; a doctor's fee as a debit.
TEST_F(StatementsTest, ViewingListsALineThatLowersTheBillAsACredit)
{
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'DS1', 'FD', 'D01', 50, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'PK1', 'EP', "
          "100, 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'F1', 'MD', 'D01', 500, 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'OR1', 'PY', "
          "30, 'C')"});
    frmStatementOfAccountViewing& w = frmStatementOfAccountViewing::Default();
    w.AdmissionNumber = "100";
    w.SortType = "C";
    w.Load();
    QStringList debitCredit;
    for (int r = 1; r < w.grdLookUp->Rows(); ++r)
        debitCredit << w.grdLookUp->TextMatrix(r, 2) + " " + w.grdLookUp->TextMatrix(r, 8) + " " +
                           w.grdLookUp->TextMatrix(r, 9);
    EXPECT_EQ(debitCredit, (QStringList{"DS1 0 50", "F1 500 0", "OR1 0 30", "PK1 0 100", "R1 6000 0", "R2 4000 0"}));
    w.Unload();
}

// The window's list and its print read every line alike: on a stay carrying every kind of line, the debits less
// the credits the window lists and the balance the print totals are what the stay owes by the one definition.
TEST_F(StatementsTest, ViewingAndItsPrintOweWhatTheDefinitionSaysOfEveryKindOfLine)
{
    support::PostEveryKindOfLine(*connection_, "100", "00001234", "C001");
    const lang::Currency owed = support::OwedByDefinition(*connection_, "100");
    EXPECT_EQ(owed.ToString(), "6100");
    frmStatementOfAccountViewing& w = frmStatementOfAccountViewing::Default();
    w.AdmissionNumber = "100";
    w.SortType = "D";
    w.Load();
    lang::Currency listed;
    for (int r = 1; r < w.grdLookUp->Rows(); ++r)
        listed +=
            lang::CurrencyOrZero(w.grdLookUp->TextMatrix(r, 8)) - lang::CurrencyOrZero(w.grdLookUp->TextMatrix(r, 9));
    EXPECT_EQ(listed.ToString(), owed.ToString());
    report::ShowRecorder shows;
    w.cmdPrint->click();
    ASSERT_EQ(shows.Records().size(), 1);
    const auto totals = support::PrintedNumbers(shows.Records()[0].report, report::LineKind::ReportFooter);
    ASSERT_EQ(totals.size(), 1);
    ASSERT_EQ(totals[0].size(), 3);
    EXPECT_EQ((totals[0][0] - totals[0][1]).ToString(), owed.ToString());
    EXPECT_EQ(totals[0][2].ToString(), owed.ToString());
    w.Unload();
}
