#include "PartitionFixture.h"

#include "platform/ui/TabbedDialog.h"
#include "support/UiDriver.h"

#include <QPushButton>
#include <QTest>

namespace {

using partition::kPartitionHeader;

} // namespace

TEST_F(PartitionTest, FiveAccountsLoadTheStayAndItsSavedPartition)
{
    SavedPartition();
    // Rows without amounts after the three: the fourth and fifth take slots 4 and 5, a sixth has none.
    exec({"INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary) VALUES ('0000501', 'C0004', 0)",
          "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary) VALUES ('0000501', 'C0005', 0)",
          "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary) VALUES ('0000501', 'C0006', 0)"});
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");

    EXPECT_EQ(w.Caption(), " ");
    EXPECT_EQ(w.txtPatientName[0]->text(), "CRUZ");
    EXPECT_EQ(w.txtHospNum->text(), "00001001");
    EXPECT_EQ(w.txtIDNum->text(), "0000501");
    EXPECT_EQ(w.txtAccountNum->text(), "C0001 - MABUHAY HEALTH PLAN");
    EXPECT_EQ(w.txtBillingDate->text(), "12/5/2026 9:00:00 AM");
    EXPECT_EQ(w.txtDcrDate->text(), "");
    EXPECT_EQ(w.txtHospBill->text(), "10000");
    EXPECT_EQ(w.txtProfFee->text(), "5000");

    // Rows go to slots 0, 1, 2 in order (the five-account window reads no index); amounts regional.
    EXPECT_EQ(w.txtAccount[0]->text(), "C0002");
    EXPECT_EQ(w.txtCompany[0]->text(), "LUNTIAN SHIPPING");
    EXPECT_EQ(w.txtTotal[0]->text(), "4,500.00");
    EXPECT_EQ(w.txtHospital[0]->text(), "4,000.00");
    EXPECT_EQ(w.txtAccount[1]->text(), "00001001");
    EXPECT_EQ(w.txtAccount[2]->text(), "C0003");
    EXPECT_EQ(w.txtTotalPF[2]->text(), ""); // NULL leaves the box empty
    EXPECT_EQ(w.txtAccount[4]->text(), "C0004");
    EXPECT_EQ(w.txtAccount[5]->text(), "C0005");
    EXPECT_EQ(w.txtTotal[4]->text(), "");

    // The primary keeps the stay's account and what the partitions leave, without grouping.
    EXPECT_EQ(w.txtAccount[3]->text(), "C0001");
    EXPECT_EQ(w.txtHospital[3]->text(), "3000.00");
    EXPECT_EQ(w.txtTotalPF[3]->text(), "4500.00");
    EXPECT_EQ(w.txtTotal[3]->text(), "7500.00");

    EXPECT_EQ(Lines(*w.grdDoctor[0]), QStringList{"1001 500"});
    EXPECT_EQ(Lines(*w.grdDoctor[3]), (QStringList{"1001 2500", "1002 2000"}));
    EXPECT_EQ(w.grdDoctor[1]->FormatString(), kPartitionHeader);
    EXPECT_EQ(w.grdDoctor[1]->Rows(), 2);

    EXPECT_EQ(calls(), (QStringList{"Billing..sp_TOLV_LoadMultipleCompanies_Ver2 '0000501'",
                                    "Billing..sp_TOLV_LoadProfessionalFees '0000501', 'C0002'",
                                    "Billing..sp_TOLV_LoadProfessionalFees '0000501', '00001001'",
                                    "Billing..sp_TOLV_LoadProfessionalFees '0000501', 'C0003'",
                                    "Billing..sp_TOLV_LoadProfessionalFees '0000501', 'C0001'",
                                    "Billing..sp_TOLV_LoadProfessionalFees '0000501', 'C0004'",
                                    "Billing..sp_TOLV_LoadProfessionalFees '0000501', 'C0005'"}));
    EXPECT_EQ(logRemarks(), QStringList{"Open Partition Account"});
    dialogs.Verify();
    support::Click(w.cmdAccountCancel);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(logRemarks(), (QStringList{"Open Partition Account", "Click Cancel", "Close Partition Account"}));
}

TEST_F(PartitionTest, EachControlHasAPlaceOfItsOwn)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    support::ProcessEvents();
    EXPECT_EQ(support::OverlappingControls(&w, 20), QStringList());
    w.Unload();
}

TEST_F(PartitionTest, TenAccountsPlaceRowsByTheirIndex)
{
    SavedPartition();
    // An index that names no partition counts as none: the row takes its position.
    exec({"UPDATE Billing..tbTolvPartition SET AccountIndex = 12 WHERE AccountNum = '00001001'"});
    ModTOLV::ActivatePartitionV2 = 1;
    frmTransferAccountV3& w = OpenWindow<frmTransferAccountV3>("0000501");
    EXPECT_EQ(w.SSTab1->Tabs(), 10);
    EXPECT_EQ(w.SSTab1->TabCaption(9), "10th Partition");
    EXPECT_EQ(w.txtAccount[0]->text(), "C0002");
    EXPECT_EQ(w.txtAccount[1]->text(), "00001001");
    EXPECT_EQ(w.txtAccount[7]->text(), "C0003");
    EXPECT_EQ(w.txtAccount[2]->text(), "");
    EXPECT_EQ(w.txtAccount[13]->text(), "C0001");
    EXPECT_EQ(w.txtTotal[13]->text(), "7500.00");
    const QStringList sentCalls = calls();
    EXPECT_EQ(sentCalls.first(), "Billing..sp_TOLV_LoadMultipleCompanies_Ver3 '0000501'");
    // The primary's lines come last, whatever its box holds.
    EXPECT_EQ(sentCalls.last(), "Billing..sp_TOLV_LoadProfessionalFees '0000501', 'C0001'");
    EXPECT_EQ(Lines(*w.grdDoctor[13]), (QStringList{"1001 2500", "1002 2000"}));
    // Esc closes with the close remark only.
    support::Press(w.txtAccount[0], Qt::Key_Escape);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(logRemarks(), (QStringList{"Open Partition Account", "Close Partition Account"}));
}

// A doctor's VAT (VT, a doctor's line) is part of his fee on the doctors' side: the primary account's doctor lines
// carry it, and they come to the fees the window shows.
TEST_F(PartitionTest, ThePrimarysDoctorLinesCarryEachDoctorsWholeFee)
{
    SavedPartition();
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
          "('0000501', 'V1', 'VT', '1001', 300, 'P')"});
    ModTOLV::ActivatePartitionV2 = 1;
    frmTransferAccountV3& w = OpenWindow<frmTransferAccountV3>("0000501");
    EXPECT_EQ(w.txtProfFee->text(), "5300");
    EXPECT_EQ(Lines(*w.grdDoctor[13]), (QStringList{"1001 2800", "1002 2000"}));
    w.Unload();
}

TEST_F(PartitionTest, StayTotalsByClientAndStayKind)
{
    ModTOLV::ClientCode = "JELTO";
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
          "('0000501', 'OR1', 'PY', 'CASH', 1000, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
          "('0000501', 'MC1', 'MC', '', 700, 'D')"});
    {
        frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
        // The client's own procedures take no credit off, medicare posted as a debit neither.
        EXPECT_EQ(w.txtHospBill->text(), "10000");
        EXPECT_TRUE(calls().contains("Billing..[sp_TOLV_ComputeCompleteHospitalBill_NoDeductions] '0000501'"));
        EXPECT_TRUE(calls().contains("Billing..[sp_TOLV_ComputeConfinementMedicalFee_NoDeductions] '0000501'"));
        w.Unload();
    }
    // A package deal's income line (EP, a debit) brings the charges to the package's price.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
          "('0000501', 'PK1', 'EP', '', 2000, 'D')"});
    {
        frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
        EXPECT_EQ(w.txtHospBill->text(), "8000");
        w.Unload();
    }
    connection_->Log().Clear();
    // A visit takes its totals from the billing component, for this client too.
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("P0000701", "");
    EXPECT_EQ(w.txtHospBill->text(), "1500");
    EXPECT_EQ(w.txtProfFee->text(), "500");
    EXPECT_EQ(w.txtAccount[3]->text(), "C0002");
    EXPECT_EQ(w.txtPatientName[0]->text(), ""); // no hospital number given: no names
    EXPECT_FALSE(calls().join("\n").contains("NoDeductions"));
    EXPECT_EQ(Lines(*w.grdDoctor[3]), QStringList{"1001 500"});
}

TEST_F(PartitionTest, UnknownStayLeavesTheHeaderEmpty)
{
    SavedPartition();
    exec({"UPDATE Billing..tbTolvPartition SET IDNum = '0000999'"});
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000999");
    EXPECT_EQ(w.txtIDNum->text(), "0000999");
    EXPECT_EQ(w.txtHospBill->text(), "");
    EXPECT_EQ(w.txtAccount[3]->text(), "");
    EXPECT_EQ(w.txtAccount[0]->text(), "C0002");
    EXPECT_EQ(w.txtTotal[3]->text(), "-7500.00");
    // A blank primary box asks for no fee lines.
    EXPECT_FALSE(calls().contains("Billing..sp_TOLV_LoadProfessionalFees '0000999', ''"));
}

TEST_F(PartitionTest, FailingLoadIsShownAndTheWindowDoesNotOpen)
{
    Refuse("sp_TOLV_LoadMultipleCompanies_Ver2", "The partition could not be read.");
    dialogs.Expect("The partition could not be read.").WithStyle(ui::vbCritical);
    partition::ShowPartition(frmTransferAccount::Default(), "00001001", "0000501");
    EXPECT_FALSE(frmTransferAccount::Default().IsLoaded());
}
