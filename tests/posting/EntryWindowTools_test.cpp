/*
 * Clicks two buttons of the entry window and checks the windows they open: redeeming a doctor's
 * points posts a DL line and uses up the points, and the special procedures window receives the
 * number of the stay.
 */
#include "PostingFixture.h"

#include "posting/frmLoyaltyCardRedeem.h"
#include "posting/frmSpecialProcedures.h"

// The entry window's buttons that open the windows serving it.
TEST_F(PostingTest, DoctorsPointsAndSpecialProceduresOpenFromTheEntryWindow)
{
    ModTOLV::IsLoyaltyCard = true;
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr) "
          "VALUES ('0000501', 'C1', 'LB', 1, 1000, 'D')",
          "INSERT INTO Billing..DoctorsLoyaltyTrans (DoctorID, HospitalPoints) VALUES ('1001', 120)"});
    // Both handlers must be in place before the script below clicks, since each click shows its
    // window at once.
    modals.On<frmLoyaltyCardRedeem>([](frmLoyaltyCardRedeem& w) {
        w.chkWithCard->setChecked(true);
        w.txtCardNo->setText("1001");
        ASSERT_TRUE(w.ValidateCardNo());
        w.cmdAccept->click();
    });
    modals.On<frmSpecialProcedures>([](frmSpecialProcedures& w) { EXPECT_EQ(w.AdmissionNumber, "0000501"); });
    open("0000501", "Transaction Entry", [](frmTransactionEntry& w) {
        EXPECT_TRUE(w.cmdOptions[5]->isVisible());
        EXPECT_FALSE(w.cmdOptions[2]->isVisible());
        w.cmdOptions[5]->click();
        w.cmdOptions[2]->click(); // hidden by design, and still working
        EXPECT_TRUE(w.IsLoaded());
    });
    EXPECT_EQ(modals.Shown<frmSpecialProcedures>(), 1);
    // All 120 points are redeemed: their sum falls from 120 to 0, and one DL line of 120 carries
    // the doctor's number as its item.
    EXPECT_EQ(scalar("SELECT SUM(HospitalPoints) FROM Billing..DoctorsLoyaltyTrans").toDouble(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'DL' AND ItemID = '1001' "
                     "AND Amount = 120")
                  .toInt(),
              1);
}
