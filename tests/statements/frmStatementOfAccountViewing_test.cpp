#include "StatementsFixture.h"

#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"
#include "statements/frmStatementOfAccountViewing.h"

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
