#include "ClerksAtTheWindows.h"

// The employer's receipt LS7771 collected 5,000.00: whichever window spends it (transaction entry under the
// receipt's number, the allocation window), together they spend no more than that; a refund voucher pays out no
// more than the stay's excess.
namespace app_tests {

class AReceiptSpendsNoMoreThanItCollected : public ClerksAtTheWindows {
protected:
    void SetUp() override
    {
        ClerksAtTheWindows::SetUp();
        laboratoryOf(6000);
    }
};

// 4,500.00 typed in transaction entry under the receipt's number, then 1,000.00 allocated from it: 5,500.00 would
// be spent of 5,000.00 collected. The stay, which owes 6,000.00, must still owe at least 1,000.00.
TEST_F(AReceiptSpendsNoMoreThanItCollected, ATransactionEntryPaymentUnderTheReceiptsNumberDrawsOnIt)
{
    {
        Answers told(Answers::Questions::Yes);
        typeInTransactionEntry("E0777", {"PY", "LS7771", "1", "4500", ""});
        // Refused (the receipt is spent through the allocation window) or drawn on the receipt.
        ASSERT_TRUE(owes("E0777") == lang::Currency(6000) || owes("E0777") == lang::Currency(1500)) << told.all();
    }
    Answers told(Answers::Questions::Yes);
    told.no << "With WithHolding Tax?";
    typeInAllocation("LS7771", "1000");
    EXPECT_GE(owes("E0777"), lang::Currency(1000)) << told.all();
}

// The other way round: the whole receipt allocated first (4,500.00 of the bill and the 500.00 fee the window
// proposes with it), then 1,000.00 more typed under its number.
TEST_F(AReceiptSpendsNoMoreThanItCollected, AReceiptAllocatedWholeTakesNoMoreInTransactionEntry)
{
    {
        Answers told(Answers::Questions::Yes);
        told.no << "With WithHolding Tax?";
        typeInAllocation("LS7771", "4500");
        ASSERT_EQ(owes("E0777"), lang::Currency(1500)) << told.all();
    }
    // 4,500.00 of the bill and the doctor's 500.00: the receipt is spent whole.
    Answers told(Answers::Questions::Yes);
    typeInTransactionEntry("E0777", {"PY", "LS7771", "1", "1000", ""});
    EXPECT_EQ(owes("E0777"), lang::Currency(1500)) << told.all();
}

// A refund voucher of more than the stay's excess is refused: 6,700.00 paid on 6,000.00 and the doctor's 500.00
// leaves 200.00 to refund.
TEST_F(AReceiptSpendsNoMoreThanItCollected, ARefundVoucherPaysNoMoreThanTheExcess)
{
    transactionEntry(3, {"PY", "PY7002", "1", "6700", ""});
    ASSERT_EQ(owesInAll(), lang::Currency(-200));
    Answers told(Answers::Questions::Yes);
    typeInRefundVoucher("500", 0);
    EXPECT_EQ(owesInAll(), lang::Currency(-200)) << told.all();
    EXPECT_FALSE(told.saidSuccess()) << told.all();
}

// Two vouchers on the same excess: the first refunds it whole, the second finds nothing left to refund.
TEST_F(AReceiptSpendsNoMoreThanItCollected, AnExcessIsRefundedOnce)
{
    transactionEntry(3, {"PY", "PY7003", "1", "6700", ""});
    refundVoucher(stay, "200", 0);
    ASSERT_TRUE(owesInAll().IsZero());
    Answers told(Answers::Questions::Yes);
    typeInRefundVoucher("200", 0);
    EXPECT_TRUE(owesInAll().IsZero()) << told.all();
    EXPECT_FALSE(told.saidSuccess()) << told.all();
}

// The stay moved to C0777, then E0777's receipt spent on it twice, once typed under its number and once allocated:
// together they pay no more than the receipt collected.
TEST_F(AReceiptSpendsNoMoreThanItCollected, AReceiptOfOneAccountPaysNothingOfAnother)
{
    moveStayTo("C0777");
    Answers told(Answers::Questions::Yes);
    told.no << "With WithHolding Tax?";
    typeInTransactionEntry("C0777", {"PY", "LS7771", "1", "5000", ""});
    typeInAllocation("LS7771", "5000");
    // Whatever the windows took, LS7771 (collected from E0777) paid at most 5,000.00 of this stay.
    EXPECT_GE(owes(), lang::Currency(1000)) << told.all();
}

// The cashier's deposit of 200.00 applied to doctor 1001's fee, 150.00 and then 150.00 again from the deposits'
// list: the fee is paid no more than the deposit held, 200.00 of its 500.00.
TEST_F(AReceiptSpendsNoMoreThanItCollected, ADepositIsAppliedToFeesNoFurtherThanItWasPaid)
{
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
                   "VALUES ('7000771', 'DP7781', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
    const auto feesOwed = [this] { return owesInAll() - owes(); };
    ASSERT_EQ(feesOwed(), lang::Currency(500));
    applyDepositToFees("150", "AF7781");
    ASSERT_EQ(feesOwed(), lang::Currency(350));
    Answers told(Answers::Questions::Yes);
    modals.On<frmShowAllocationPF>([this](frmShowAllocationPF& list) {
        modals.On<frmApplyPF>([](frmApplyPF& w) {
            if (w.grdDoctor->Rows() >= 2) {
                typeFeeApplied(w, "150");
                w.txtRvNum->setText("AF7782");
                w.cmdIssue->click();
            }
            if (w.IsLoaded())
                w.Unload();
        });
        list.txtORNum->setText("ZAMORA");
        list.cmdFind[1]->click();
        if (list.IsLoaded())
            list.Unload();
    });
    frmMain::Default().Item("mnuDepositToPF")->trigger();
    EXPECT_GE(feesOwed(), lang::Currency(300)) << told.all();
    EXPECT_EQ(owesInAll(), lang::Currency(6300)) << told.all();
}

} // namespace app_tests
