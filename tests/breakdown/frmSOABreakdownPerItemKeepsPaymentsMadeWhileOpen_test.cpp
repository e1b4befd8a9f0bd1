#include "BreakdownFixture.h"

#include <iostream>

namespace {

void allocateForPartition(frmSOABreakdownPerItem& w)
{
    support::Activate(&w);
    typeInto(*w.grdHospCharges, 1, 7, "1900");
    typeInto(*w.grdHospCharges, 3, 7, "3000");
    typeInto(*w.grdProfFee, 1, 8, "1100");
}

// A direct partition asked for while another workstation posts fifty payments of 1.00 that the partition would give
// back: nothing of the partition may be stored, the window stays open and the payments stay.
class DirectPartitionReviewTest : public BreakdownTest {
protected:
    void TearDown() override
    {
        ModTOLV::ActivatePartitionV2 = layout_;
        BreakdownTest::TearDown();
    }
    // what the layout was before the fixture set it
    decltype(ModTOLV::ActivatePartitionV2) layout_ = ModTOLV::ActivatePartitionV2;

    void partitionWhilePaying(const QString& payment, const QString& refusal)
    {
        ModTOLV::ActivatePartitionV2 = 0;
        const std::shared_ptr other = server_->Connect(); // shared with the hook below, which outlives this call
        const auto refused = std::make_shared<bool>(false);
        openAllocation<frmSOABreakdownPerItem>([=, this](frmSOABreakdownPerItem& w) {
            allocateForPartition(w);
            w.chkMultipleCompany->click();
            for (int n = 0; n < 50; ++n)
                other->Execute(payment);
            dialogs.Expect("Do you want to directly partition the allocated amounts?").Answer(ui::vbYes);
            dialogs.Expect(refusal).WithStyle(ui::vbCritical);
            w.optOptions->click();
            *refused = w.IsLoaded();
            if (*refused)
                w.optOptionsCancel->click();
        });
        EXPECT_TRUE(*refused) << "the partition was saved over the payments";
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '100' AND AccountNum = "
                         "'00001234'")
                      .toInt(),
                  0);
        EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR8'").toDouble(), 50);
        QStringList stored;
        for (const QString account : {"C001", "C002", "00001234"})
            stored
                << account + " hospital " +
                       scalar(
                           "SELECT MAX(HospBill) FROM Billing..tbTolvPartition WHERE IDNum = '100' AND AccountNum = '" +
                           account + "'")
                           .toString() +
                       " fees " +
                       scalar(
                           "SELECT MAX(ProfFee) FROM Billing..tbTolvPartition WHERE IDNum = '100' AND AccountNum = '" +
                           account + "'")
                           .toString() +
                       " fee lines " +
                       scalar("SELECT SUM(Amount) FROM Billing..tbTolvPartitionPF WHERE IDNum = '100' AND "
                              "AccountNum = '" +
                              account + "'")
                           .toString();
        RecordProperty("stored", stored.join("; ").toStdString());
        std::cout << "stored: " << stored.join("; ").toStdString() << "\n";
    }
};

} // namespace

TEST_F(DirectPartitionReviewTest, PaymentsOfTheDoctorsFeeWhileOpenAreNeverUndone)
{
    // 1,000 of the doctor's fee is paid already, so the stay owes 4,000 of fees before the payments and 3,950 after
    // them; the direct partition gives the accounts what each doctor's fee leaves owed (4,000).
    partitionWhilePaying(
        "Billing..sp_TOLV_SaveAllocatedCharges 'I','100','00001234','FP','1.00','00456','C','1001',"
        "'P','','AR','1001','OR8',' 0','C001','',0,0,0,''",
        "The stay was changed on another workstation since its shares were worked out: it owes 6,400.00 of its "
        "hospital bill and 3,950.00 of its doctors' fees now, 6,400.00 and 4,000.00 then. Nothing was saved: please "
        "close the window and open it again.\nThere was an error in saving the data!");
}

TEST_F(DirectPartitionReviewTest, PaymentsOfTheSecondaryAccountWhileOpenAreNeverUndone)
{
    partitionWhilePaying(
        "Billing..sp_TOLV_SaveAllocatedCharges 'I','100','00001234','CP','1.00','00456','C','HM801',"
        "'H','','AR','C002','OR8',' 0','C002','',0,0,0,''",
        "The stay was changed on another workstation since its shares were worked out: it owes 6,350.00 of its "
        "hospital bill and 4,000.00 of its doctors' fees now, 6,400.00 and 4,000.00 then. Nothing was saved: please "
        "close the window and open it again.\nThere was an error in saving the data!");
}
