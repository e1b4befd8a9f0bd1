#include "BreakdownFixture.h"

namespace {

QStringList column(const ctlGrid& grid, short col)
{
    QStringList cells;
    for (short row = 1; row < grid.Rows(); ++row)
        cells << grid.GetText(row, col);
    return cells;
}

} // namespace

TEST_F(BreakdownTest, OpensFromEitherLedgerWithAccountsGroupsAndTotals)
{
    for (short layout : {1, 0}) {
        SCOPED_TRACE(layout);
        ModTOLV::ActivatePartitionV2 = layout;
        bool shown = false;
        openDepartmental([&](frmSOABreakDownPartition& w) {
            shown = true;
            EXPECT_EQ(w.windowTitle(), "Statement of Account");
            ASSERT_EQ(w.cboAccount->count(), 2);
            EXPECT_EQ(w.cboAccount->itemText(0), "ACME HEALTH");
            EXPECT_EQ(w.cboAccount->itemText(1), "BETA CARE");
            EXPECT_EQ(w.txtAccountNum->text(), "C001");
            EXPECT_EQ(w.txtPartitionAmount->text(), "6,000.00");
            EXPECT_EQ(breakdown::BreakdownAccountNum, "C001");
            EXPECT_EQ(breakdown::BreakdownAccountName, "ACME HEALTH");
            EXPECT_EQ(w.txtPrimaryAccountNum->text(), "C001");
            EXPECT_EQ(column(*w.grdHospCharges, 1),
                      (QStringList{"ROOM AND BOARD", ">>ROOM", "DRUGS AND MEDICINES", ">>MEDICINE MED1",
                                   "LAB/X-RAY/OTHERS", ">>LABORATORY CBC", ">>X-RAY CXR", ""}));
            EXPECT_EQ(column(*w.grdHospCharges, 0), (QStringList{"", "RB", "", "PH", "", "LB", "XR", ""}));
            EXPECT_EQ(w.grdHospCharges->GetText(6, 3), "100.00");
            EXPECT_EQ(w.grdHospCharges->GetText(6, 4), "");
            EXPECT_EQ(w.grdHospCharges->GetText(6, 5), "0.00");
            EXPECT_EQ(w.grdHospCharges->GetText(6, 6), "1900.00");
            EXPECT_EQ(w.grdHospCharges->GetText(6, 10), "3");
            ASSERT_EQ(w.grdProfFee->Rows(), 2);
            EXPECT_EQ(w.grdProfFee->GetText(1, 1), "ALCANTARA, RAMON SISON");
            EXPECT_EQ(w.grdProfFee->GetText(1, 2), "5000.00");
            EXPECT_EQ(w.grdProfFee->GetText(1, 3), "1000.00");
            EXPECT_EQ(w.grdProfFee->GetText(1, 5), "0.00");
            EXPECT_EQ(w.grdProfFee->GetText(1, 7), "4000.00");
            EXPECT_EQ(w.txtHMOAmount->text(), "0.00");
            EXPECT_EQ(w.HMOBalance->text(), "6,000.00");
            EXPECT_FALSE(w.Frame3->isEnabled());
            // Choosing the other account reloads for it.
            w.cboAccount->setCurrentIndex(1);
            emit w.cboAccount->activated(1);
            EXPECT_EQ(w.txtAccountNum->text(), "C002");
            EXPECT_EQ(w.txtPartitionAmount->text(), "4,000.00");
            EXPECT_EQ(breakdown::BreakdownAccountNum, "C002");
            EXPECT_EQ(w.grdHospCharges->Rows(), 9);
            w.optOptionsCancel->click();
        });
        EXPECT_TRUE(shown);
        EXPECT_FALSE(frmSOABreakDownPartition::Default().PrintSOA());
    }
}
