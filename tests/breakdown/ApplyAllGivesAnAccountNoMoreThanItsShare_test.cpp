#include "BreakdownFixture.h"

// "Apply All" gives the chosen account no more than its partition's share: the lines fill it in the grids' order (the
// hospital's first), each with what its discount, PhilHealth and the stay's other accounts leave of it, so that what it
// fills is what the save accepts.
TEST_F(BreakdownTest, ApplyAllFillsTheAccountsShareWithWhatTheOtherAccountsLeave)
{
    // ACME HEALTH's 6,000: the room, the medicine and the blood count whole, 600.00 of the X-ray's 1,000.00, nothing
    // of the doctor's 4,000.00 still owed.
    openDepartmental([&](frmSOABreakDownPartition& w) {
        w.chkHMO->click();
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 5),
                  (QStringList{"", "3000.00", "", "500.00", "", "1900.00", "600.00", ""}));
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 6), (QStringList{"", "0.00", "", "0.00", "", "0.00", "400.00", ""}));
        EXPECT_EQ(w.grdProfFee->GetText(1, 6), "0.00");
        EXPECT_EQ(w.HMOBalance->text(), "0.00");
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    // BETA CARE's 4,000: what ACME HEALTH left, the X-ray's 400.00 and 3,600.00 of the doctor's fee.
    openDepartmental([&](frmSOABreakDownPartition& w) {
        w.cboAccount->setCurrentIndex(1);
        emit w.cboAccount->activated(1);
        ASSERT_EQ(w.txtAccountNum->text(), "C002");
        w.chkHMO->click();
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 5), (QStringList{"", "0.00", "", "0.00", "", "0.00", "400.00", ""}));
        EXPECT_EQ(w.grdProfFee->GetText(1, 6), "3600.00");
        EXPECT_EQ(w.HMOBalance->text(), "0.00");
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    // No line is given beyond what it leaves, whichever account holds it.
    EXPECT_EQ(scalar("SELECT count(*) FROM (SELECT RevenueID, ItemID FROM Billing..tbBillHMOCharges_Ver1 GROUP BY "
                     "RevenueID, ItemID HAVING SUM(HMO) > MAX(Amount - Discount - PHIC - Payment))")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("SELECT SUM(HMO) FROM Billing..tbBillHMOCharges_Ver1 WHERE Accountnum = 'C002'").toDouble(), 4000);

    // A package deal's line, which lowers the bill, counts before any: the 6,000 takes every hospital line whole.
    exec({"DELETE FROM Billing..tbBillHMOCharges_Ver1", line("EP", "", 400, "D")});
    openAllocation<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& w) {
        w.chkHMO->click();
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 7),
                  (QStringList{"-400.00", "1900.00", "500.00", "3000.00", "1000.00", ""}));
        EXPECT_EQ(w.grdProfFee->GetText(1, 8), "0.00");
        EXPECT_EQ(w.HMOBalance->text(), "0.00");
        w.optOptionsCancel->click();
    });
}
