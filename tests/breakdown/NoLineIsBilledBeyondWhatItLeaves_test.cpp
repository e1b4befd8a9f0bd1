#include "BreakdownFixture.h"

// A share beyond what a line leaves (its amount less its discount, PhilHealth and, for a doctor, what was paid) bills
// an account for more than the line, which another account of the stay is billed for too: every allocation window
// refuses it at Save, naming the line, and saves nothing. The laboratory's blood count leaves 1,900.00; the X-ray
// 1,000.00.
TEST_F(BreakdownTest, NoWindowBillsALineBeyondWhatItLeaves)
{
    exec({"UPDATE Billing..tbTolvPartition SET Amount = 2000 WHERE IDNum = '100' AND AccountNum = 'C001'"});
    const char* tooMuch = "Allocated Amount for %1 is greater than what the line leaves (1,900.00). Please check your "
                          "entry before proceeding.";
    openDepartmental([&](frmSOABreakDownPartition& w) {
        support::Activate(&w);
        typeInto(*w.grdHospCharges, 6, 5, "2000");
        dialogs.Expect(QString(tooMuch).arg(">>LABORATORY CBC")).WithTitle("Information!");
        w.optOptions->click();
        EXPECT_TRUE(w.IsLoaded());
        w.optOptionsCancel->click();
    });
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        support::Activate(&w);
        typeInto(*w.grdHospCharges, 1, 7, "2000");
        dialogs.Expect(QString(tooMuch).arg("CBC")).WithTitle("Information!");
        w.optOptions->click();
        EXPECT_TRUE(w.IsLoaded());
        w.optOptionsCancel->click();
    });
    // Both HMOs given the X-ray whole.
    exec({"INSERT INTO Billing..tbBillHMOCharges (IDNum, RevenueID, ItemID, HMO, HMO2, Amount, SecondaryAccount) "
          "VALUES ('100', 'RB', '', 0, 0, 3000, 'C002')"});
    openAllocation<frmSOABreakDownPartitionVer2>([&](frmSOABreakDownPartitionVer2& w) {
        support::Activate(&w);
        typeInto(*w.grdHospCharges, 7, 5, "1000");
        typeInto(*w.grdHospCharges, 7, 6, "1000");
        dialogs
            .Expect("The HMOs' shares of X-RAY CXR come to more than the line leaves, by 1,000.00. Please check your "
                    "entry before proceeding.")
            .WithTitle("Information!");
        w.optOptions[0]->click();
        EXPECT_TRUE(w.IsLoaded());
        w.optOptions[1]->click();
    });
    for (const char* table : {"tbBillHMOCharges_Ver1", "tbBillHMOChargesDetailed_TEMP"})
        EXPECT_EQ(scalar(QString("SELECT count(*) FROM Billing..%1").arg(table)).toInt(), 0) << table;
    EXPECT_EQ(scalar("SELECT sum(HMO2) FROM Billing..tbBillHMOCharges").toDouble(), 0);
}
