#include "BreakdownFixture.h"

#include "platform/lang/Amounts.h"

// PhilHealth's share of a stay, kept by revenue code, stands on the code's lines: each line carries its part of it
// (spread by the lines' amounts, to the cent), so that "Apply All" gives an account what PhilHealth leaves of each
// line, the secondary account of a direct partition is never given what PhilHealth pays, and the excess left over two
// HMOs is the patient's alone.
namespace {

// The laboratory's second test, and PhilHealth's shares: 600 of the room, 300 of the laboratory's 3,000 (200 of the
// 2,000 blood count, 100 of the 1,000 blood sugar) and 500 of the doctor's fee.
const QStringList kPhilHealth{
    "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
    "'R900', 'LB', 'FBS', 1000, 'D')",
    "INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('100', 'RB', 600)",
    "INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('100', 'LB', 300)",
    "INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('100', 'MD', 500)"};

} // namespace

TEST_F(BreakdownTest, ApplyAllGivesEachLineWhatPhilHealthLeavesOfIt)
{
    acmeTakesTheWholeBill();
    exec(kPhilHealth);
    // Departmental: lines under their groups' headings, each heading with its group's share (the doctor's code, of no
    // group, first).
    openDepartmental([&](frmSOABreakDownPartition& w) {
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 4),
                  (QStringList{"500.00", "600.00", "600.00", "", "", "300.00", "200.00", "100.00", "", ""}));
        w.chkHMO->click();
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 5),
                  (QStringList{"", "", "2400.00", "", "500.00", "", "1700.00", "900.00", "1000.00", ""}));
        EXPECT_EQ(w.grdProfFee->GetText(1, 5), "500.00");
        EXPECT_EQ(w.grdProfFee->GetText(1, 6), "3500.00");
        EXPECT_EQ(w.txtHMOAmount->text(), "10,000.00");
        w.chkMultipleCompany->click();
        // Nothing is left to a second account: the bill's 7,500 less the discount, PhilHealth's 900 and the 6,500.
        EXPECT_EQ(w.txtSecondaryHB->text(), "0.00");
        w.optOptionsCancel->click();
    });
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 3), (QStringList{"CBC", "FBS", "MED1", "ROOM", "CXR", ""}));
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 6), (QStringList{"200.00", "100.00", "0.00", "600.00", "0.00", ""}));
        w.chkHMO->click();
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 7),
                  (QStringList{"1700.00", "900.00", "500.00", "2400.00", "1000.00", ""}));
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 8), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", ""}));
        EXPECT_EQ(w.grdProfFee->GetText(1, 8), "3500.00");
        EXPECT_EQ(w.txtHMOAmount->text(), "10,000.00");
        w.optOptionsCancel->click();
    });
}

TEST_F(BreakdownTest, ADirectPartitionGivesTheSecondAccountNothingPhilHealthPays)
{
    exec(kPhilHealth);
    ModTOLV::ActivatePartitionV2 = 0;
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        support::Activate(&w);
        // ACME HEALTH's 6,000: the blood count and the room net of PhilHealth, and 1,900 of the doctor's fee.
        typeInto(*w.grdHospCharges, 1, 7, "1700");
        typeInto(*w.grdHospCharges, 4, 7, "2400");
        typeInto(*w.grdProfFee, 1, 8, "1900");
        w.chkMultipleCompany->click();
        w.txtAccount->setText("C002");
        // The blood sugar's 900, the medicine's 500 and the X-ray's 1,000.
        EXPECT_EQ(w.txtSecondaryHB->text(), "2,400.00");
        dialogs.Expect("Do you want to directly partition the allocated amounts?").Answer(ui::vbYes);
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    const struct {
        const char* account;
        double hospital, fees;
    } partition[] = {{"C001", 4100, 1900}, {"C002", 2400, 1600}};
    for (const auto& p : partition) {
        const QString where = QStringLiteral(" FROM Billing..tbTolvPartition WHERE IDNum = '100' AND AccountNum = '%1'")
                                  .arg(QString::fromLatin1(p.account));
        EXPECT_EQ(scalar("SELECT HospBill" + where).toDouble(), p.hospital) << p.account;
        EXPECT_EQ(scalar("SELECT ProfFee" + where).toDouble(), p.fees) << p.account;
        EXPECT_EQ(scalar("SELECT Amount" + where).toDouble(), p.hospital + p.fees) << p.account;
    }
}

TEST_F(BreakdownTest, TheExcessOverTwoHMOsLeavesOutWhatPhilHealthPays)
{
    exec(kPhilHealth);
    openAllocation<frmSOABreakDownPartitionVer2>([](frmSOABreakDownPartitionVer2& w) {
        // The bill's 7,500 less the discount's 100 and PhilHealth's 900; the fee's 5,000 less the 1,000 paid and 500.
        EXPECT_EQ(w.txtHBExcess->text(), "6,500.00");
        EXPECT_EQ(w.txtPFExcess->text(), "3,500.00");
        EXPECT_EQ(w.txtTotalExcess->text(), "10,000.00");
        w.optOptions[1]->click();
    });
}
