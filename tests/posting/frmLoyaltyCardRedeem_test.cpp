/*
 * Checks how loyalty points pay part of a stay's bill, in the doctors' programme (DL) and with the
 * patients' card (VR). The first two tests call the functions that build the statements and judge
 * the limits, without a database. The LoyaltyTest cases seed one and call
 * posting::RedeemLoyaltyPoints, which opens the window; the handler given to modals.On plays the
 * user. Handlers and expected messages must be registered before the call that triggers them.
 * Afterwards the statement log and the rows left show what was posted: the credit line first, then
 * the deduction of points.
 */
#include "PostingToolsFixture.h"

#include "platform/ui/Guard.h"
#include "posting/LoyaltyRedemption.h"
#include "posting/frmLoyaltyCardRedeem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TEST(LoyaltyRedemption, StatementsOfBothProgrammes)
{
    // DL names the doctor D01 as the item of the line, while VR leaves that argument empty. The
    // credit line carries its amount as quoted text with two decimals; both deductions carry it as
    // a bare number.
    EXPECT_EQ(posting::LoyaltyCreditLineStatement("DL", "12345", "00001234", "D01", 150, "00123", "W101"),
              "BILLING..sp_TOLV_SaveCharges 'I', '12345', '00001234', '', 'DL', 'D01', '1', '150.00', '00123', 'W101', "
              "'C', '',''");
    EXPECT_EQ(posting::LoyaltyDeductionStatement("DL", "12345", "00001234", "D01", 150, "00123"),
              "BILLING..spDoctors_LoyaltyRedeem 'D01', '12345', 'I', '', '', 150.00, 0.00");
    // The patients' card: no item on the line, the card's own procedure.
    EXPECT_EQ(posting::LoyaltyCreditLineStatement("VR", "P500", "00001234", "00001234",
                                                  lang::Currency::FromDouble(99.5), "00123", ""),
              "BILLING..sp_TOLV_SaveCharges 'O', 'P500', '00001234', '', 'VR', '', '1', '99.50', '00123', '', 'C', "
              "'',''");
    // The card number O'1 goes out as 'O''1': an apostrophe inside quoted text has to be doubled,
    // or it would end the text early.
    EXPECT_EQ(
        posting::LoyaltyDeductionStatement("VR", "P500", "00001234", "O'1", lang::Currency::FromDouble(99.5), "00123"),
        "BILLING..spCash_Insert_CardTransaction_Deduct '00001234', 'P500', '00123', 'P500', 'O''1',99.50");
    EXPECT_EQ(posting::CardHolderStatement("VR", "a'b"),
              "select * from PATIENT_DATA..tbCardMaster where HospNum = 'a''b'");
}

TEST(LoyaltyRedemption, LimitsOfThePointsToApply)
{
    // Rounding to the cent comes before the cut: 1200.999 becomes 1201.00 and gives 1201, while
    // 1200.75 keeps its cents until they are cut off.
    EXPECT_EQ(posting::WholePart(lang::Currency::FromDouble(1200.75)), lang::Currency(1200));
    EXPECT_EQ(posting::WholePart(lang::Currency::FromDouble(1200.999)), lang::Currency(1201)) << "as shown to the cent";
    // An empty refusal means the points may be applied. The bill limit includes its own value:
    // 1200.75 passes against a bill of 1200.75 and one cent more is refused. With a bill of 80,000
    // and 60,000 redeemable, 60,000 points are within both, so the refusal comes from the 50,000
    // ceiling, and 50,000 itself passes.
    const struct {
        double bill, redeemable, points;
        const char* refusal;
    } cases[] = {
        {1200.75, 5000, 1200.75, ""},
        {1200.75, 5000, 1200.76, "Points to apply must be less than or equal to the amount of charge slip."},
        {5000, 1200, 1201, "Points to apply must be less than or equal to the redeemable points."},
        {80000, 60000, 60000, "Card holder can only redeem 50,000 points per transaction."},
        {80000, 60000, 50000, ""},
        {80000, 60000, -1, "Points to apply must not be less than zero."},
        {80000, 60000, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(posting::PointsLimitRefusal(lang::Currency::FromDouble(c.bill),
                                              lang::Currency::FromDouble(c.redeemable),
                                              lang::Currency::FromDouble(c.points)),
                  c.refusal)
            << c.points;
}

// Doctor D01 (REYES, ANA B) holds 300 points; the patient's card 00001234 holds none. Stay 100's bill for
// loyalty is 600.00 (1,000.00 of charges less the 400.00 paid; the doctor's fee aside).
class LoyaltyTest : public PostingToolsTest {
protected:
    void SetUp() override
    {
        PostingToolsTest::SetUp();
        // The doctor's 300 points come as two rows, 200 and 100, so a look-up that read a single
        // row would show the wrong balance.
        exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
              "VALUES ('D01', 'REYES', 'ANA', 'B')",
              "INSERT INTO Billing..DoctorsLoyaltyTrans (DoctorID, HospitalPoints) VALUES ('D01', 200)",
              "INSERT INTO Billing..DoctorsLoyaltyTrans (DoctorID, HospitalPoints) VALUES ('D01', 100)",
              "INSERT INTO Patient_Data..tbCardMaster (HospNum) VALUES ('00001234')"});
    }
    void redeem(const char* code) { posting::RedeemLoyaltyPoints(code, "100", "00001234", "W101"); }
    // Sums the whole table without naming a doctor, which holds while D01 is the one doctor
    // seeded.
    double doctorPoints() { return scalar("SELECT SUM(HospitalPoints) FROM Billing..DoctorsLoyaltyTrans").toDouble(); }
    int creditLines() { return count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID IN ('DL','VR')"); }
};

TEST_F(LoyaltyTest, DoctorsPointsPayPartOfTheBill)
{
    modals.On<frmLoyaltyCardRedeem>([](frmLoyaltyCardRedeem& w) {
        EXPECT_EQ(w.Caption(), "Doctors' Loyalty Program");
        EXPECT_EQ(w.txtChargeSlip->text(), "600.00");
        EXPECT_FALSE(w.txtCardNo->isEnabled());
        w.chkWithCard->setChecked(true);
        EXPECT_TRUE(w.txtCardNo->isEnabled());
        w.txtCardNo->setText("D01");
        // The look-up fills the holder, the points and the proposed amount, so the checks below
        // make sense after a success and the test stops here otherwise.
        ASSERT_TRUE(w.ValidateCardNo());
        EXPECT_EQ(w.txtCardHolder->text(), "REYES, ANA B");
        EXPECT_EQ(w.txtPoints->text(), "300");
        EXPECT_EQ(w.txtAmount->text(), "300"); // the bill covers every point
        w.txtAmount->setText("150");
        w.cmdAccept->click();
    });
    redeem("DL");
    // The first matching statement comes before the posting and is skipped. Both statements left
    // carry the 150 typed over the proposed 300.
    EXPECT_EQ(sent().filter("BILLING..sp").mid(1),
              (QStringList{"BILLING..sp_TOLV_SaveCharges 'I', '100', '00001234', '', 'DL', 'D01', '1', '150.00', "
                           "'00123', 'W101', 'C', '',''",
                           "BILLING..spDoctors_LoyaltyRedeem 'D01', '100', 'I', '', '', 150.00, 0.00"}));
    EXPECT_EQ(creditLines(), 1);
    EXPECT_EQ(doctorPoints(), 150); // the next sum falls by the points redeemed
}

// The bill the points may pay is what the stay owes of its hospital bill: a doctor's fee paid through allocation
// (FP, a credit) stays with the fees, and a package deal's income line (EP) lowers the bill.
TEST_F(LoyaltyTest, ThePointsPayWhatTheHospitalBillOwes)
{
    // If the FP credit counted, the bill would fall by 200. It is left out, and the EP line,
    // though a debit, takes 50 off: 600 - 50 = 550.00.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) "
          "VALUES ('100', 'OR5', 'FP', 'D01', 200, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) "
          "VALUES ('100', 'PK1', 'EP', 50, 'D')"});
    modals.On<frmLoyaltyCardRedeem>([](frmLoyaltyCardRedeem& w) {
        EXPECT_EQ(w.txtChargeSlip->text(), "550.00");
        w.Unload();
    });
    redeem("DL");
    EXPECT_EQ(modals.Shown<frmLoyaltyCardRedeem>(), 1);
}

// A discount taken back by its reversal is no discount availed: the patients' card is offered again.
TEST_F(LoyaltyTest, ADiscountTakenBackNoLongerBarsThePatientsCard)
{
    // The two DS lines share reference D1 and add up to 50 - 50 = 0, so the discount has to be
    // judged by its sum and not by whether a DS line exists.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) "
          "VALUES ('100', 'D1', 'DS', 50, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) "
          "VALUES ('100', 'D1', 'DS', -50, 'C')"});
    modals.On<frmLoyaltyCardRedeem>([](frmLoyaltyCardRedeem& w) { w.Unload(); });
    redeem("VR");
    EXPECT_EQ(modals.Shown<frmLoyaltyCardRedeem>(), 1);
}

TEST_F(LoyaltyTest, RefusalsPostNothing)
{
    // The patients' card is refused while the stay has other discounts; the doctors' program is not.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) "
          "VALUES ('100', 'D1', 'DS', 50, 'C')"});
    dialogs.Expect("Redemtion of points is not allowed because the patient availed of other discounts.")
        .WithStyle(ui::vbInformation);
    redeem("VR");
    EXPECT_EQ(modals.Shown<frmLoyaltyCardRedeem>(), 0);

    modals.On<frmLoyaltyCardRedeem>([this](frmLoyaltyCardRedeem& w) {
        w.chkWithCard->setChecked(true);
        // The apostrophe has to pass through the look-up as part of the number: the card is simply
        // not found, and the message shows the number as typed.
        w.txtCardNo->setText("X'1");
        dialogs.Expect("Card number 'X'1' is not found on file.").WithStyle(ui::vbInformation);
        EXPECT_FALSE(w.ValidateCardNo());
        w.txtCardNo->clear();
        dialogs.Expect("Please enter the card number.");
        w.cmdAccept->click();
        // Points never checked against the card: Accept runs the limits itself.
        w.txtCardNo->setText("D01");
        // 999 is above the 300 points held and also above the bill, which is 600 at most. The
        // message names the points, so that limit is tested ahead of the bill.
        w.txtAmount->setText("999");
        dialogs.Expect("Points to apply must be less than or equal to the redeemable points.");
        w.cmdAccept->click();
        ASSERT_TRUE(w.ValidateCardNo());
        w.chkWithCard->setChecked(false); // unticked: nothing is redeemed, even after the look-up
        w.cmdAccept->click();
    });
    redeem("DL");
    EXPECT_EQ(creditLines(), 0);

    // No bill to pay: no window, no message.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) "
          "VALUES ('100', 'OR9', 'PY', 5000, 'C')"});
    redeem("DL");
    // The count runs over the whole test. The one window is that of the DL call above, so this
    // second call opened none: the payment of 5,000 is more than the bill.
    EXPECT_EQ(modals.Shown<frmLoyaltyCardRedeem>(), 1);
}

TEST_F(LoyaltyTest, ACardWithoutPointsIsRefusedAndAFailedDeductionTakesBackTheCreditLine)
{
    modals.On<frmLoyaltyCardRedeem>([this](frmLoyaltyCardRedeem& w) {
        EXPECT_EQ(w.Caption(), "Loyalty Card");
        w.chkWithCard->setChecked(true);
        w.txtCardNo->setText("00001234");
        dialogs.Expect("Card did not earned points yet.").WithStyle(ui::vbExclamation);
        EXPECT_FALSE(w.ValidateCardNo());
        // A refused card leaves the holder empty, although the card itself is on file.
        EXPECT_EQ(w.txtCardHolder->text(), "");
        // Points arrive; then the card gives them up elsewhere before Accept.
        connection_->Execute("INSERT INTO Billing..CardTransaction (CardNumber, Points) VALUES ('00001234', 80)");
        ASSERT_TRUE(w.ValidateCardNo());
        EXPECT_EQ(w.txtCardHolder->text(), "CRUZ, JUAN P");
        // The window still asks for the 80 points of the look-up just made, while the card's rows
        // now add up to 80 - 80 = 0. The shortage comes to light at the deduction, after the
        // credit line has been sent.
        connection_->Execute("INSERT INTO Billing..CardTransaction (CardNumber, Points) VALUES ('00001234', -80)");
        dialogs.Expect("Not enough points: 0 held, 80 asked.");
        w.cmdAccept->click();
    });
    ui::Guard([this] { redeem("VR"); });
    // The credit line was sent once and yet none is stored: the failed deduction undoes it, so the
    // bill is not credited for points that were not taken.
    EXPECT_TRUE(sent().filter("sp_TOLV_SaveCharges").size() == 1);
    EXPECT_EQ(creditLines(), 0);
    // The two rows are the 80 and -80 inserted by the test itself; the deduction added none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..CardTransaction"), 2);
}

// The demo hospital has points to redeem in both programmes.
class DemoLoyaltyTest : public support::UiTest, protected support::EmbeddedDatabase {};

TEST_F(DemoLoyaltyTest, DoctorsAndCardHoldersHavePoints)
{
    Open(localserver::Seed::Demo);
    EXPECT_EQ(scalar(posting::CardPointsStatement("DL", "1001")).toDouble(), 5000);
    EXPECT_EQ(scalar(posting::CardPointsStatement("DL", "1003")).toDouble(), 60000);
    // The lowest number is taken so that the test depends on no particular holder. MIN over an
    // empty table gives null, which reads as an empty string, and the assertion below stops the
    // test before points are asked for no card.
    const QString holder = scalar("SELECT MIN(HospNum) FROM Patient_Data..tbCardMaster").toString();
    ASSERT_FALSE(holder.isEmpty());
    EXPECT_EQ(scalar(posting::CardPointsStatement("VR", holder)).toDouble(), 750);
}
