#include "ReceivableStay.h"

#include "allocation/frmRefundVoucher.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "posting/frmTransactionEntry.h"

namespace spentonce {

using lang::Currency;

// The employees' account's stay of a laboratory of 1,000.00 and doctor 1001's fee of 500.00, the employer's lump
// sum LS7771 of 5,000.00 still unspent.
class SpentOnce : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
    }

    Currency receiptLeft()
    {
        return lang::CurrencyOrZero(
            scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toString());
    }
    int lineCount()
    {
        return scalar("Select count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay + "'").toInt();
    }
    Currency stayOwes() { return aged(true); }

    // Transaction entry from the stay's ledger: `keys` typed and saved, whatever the window answers; what it told.
    QStringList typedInEntry(const QStringList& keys)
    {
        app_tests::AnsweringDialogs told;
        modals.On<frmTransactionEntry>([keys](frmTransactionEntry& w) {
            type(w, keys);
            w.cmdOptions[0]->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
        return told.messages;
    }

    // A refund voucher of the stay's credit from its ledger, of the refund type option `option`, issued whatever the
    // window answers; what it told.
    QStringList refundIssued(int option, const QString& amount)
    {
        app_tests::AnsweringDialogs told;
        report::ShowRecorder voucher;
        modals.On<frmRefundVoucher>([amount, option](frmRefundVoucher& w) {
            support::Click(w.cmdNew);
            support::Focus(w.txtAmount);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, amount);
            w.optRefundType[option]->click();
            support::Click(w.cmdIssue);
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[5]->click(); });
        return told.messages;
    }
};

// A lump sum's receipt is spent by its allocation alone: a payment line typed in transaction entry under its number,
// however the clerk types the number and whichever side of the bill the line pays, is refused and writes nothing,
// and the receipt still holds its 5,000.00.
TEST_F(SpentOnce, ALineTypedUnderALumpSumsNumberIsRefusedHoweverTheNumberIsTyped)
{
    const struct {
        const char* what;
        QStringList keys;
    } cases[] = {
        {"a payment, the number in small letters", {"PY", "ls7771", "1", "5000", ""}},
        {"a payment of the doctor's fee", {"FP", "1001", "LS7771", "1", "500", "", ""}},
        {"a payment of the doctor's fee, the number in small letters", {"FP", "1001", "ls7771", "1", "500", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int lines = lineCount();
        const Currency owed = stayOwes();
        const QStringList told = typedInEntry(c.keys);
        EXPECT_FALSE(told.contains("Data has been successfully saved!")) << told.join(" | ").toStdString();
        EXPECT_TRUE(told.join(" ").contains("lump sum")) << told.join(" | ").toStdString();
        EXPECT_EQ(lineCount(), lines);
        EXPECT_EQ(stayOwes(), owed);
        EXPECT_EQ(receiptLeft(), Currency(5000));
    }
}

// The stay paid 1,600.00 of its 1,500.00 holds a credit of 100.00: a refund voucher of each kind that pays the credit
// out refuses 150.00, naming the credit, and writes nothing; 100.00 is issued, and a second voucher on the same credit
// is refused.
TEST_F(SpentOnce, ARefundVoucherOfEachKindPaysTheCreditOutOnce)
{
    transactionEntry(3, {"PY", "PY7771", "1", "1600", ""});
    ASSERT_EQ(stayOwes(), Currency(-100));
    for (const int option : {0, 1, 3, 4}) {
        SCOPED_TRACE(option);
        const auto vouchers = [this] { return scalar("Select count(*) From Billing..tbBillRefundVoucher").toInt(); };
        const int before = lineCount();
        const int issued = vouchers();
        QStringList told = refundIssued(option, "150");
        EXPECT_TRUE(told.contains("Amount to Refund cannot be greater than the credit balance of 100.00."))
            << told.join(" | ").toStdString();
        EXPECT_EQ(lineCount(), before);
        EXPECT_EQ(vouchers(), issued);
        told = refundIssued(option, "100");
        EXPECT_TRUE(told.contains("Data was successfully saved.")) << told.join(" | ").toStdString();
        EXPECT_EQ(stayOwes(), Currency());
        EXPECT_EQ(vouchers(), issued + 1);
        const int after = lineCount();
        told = refundIssued(option, "100");
        EXPECT_FALSE(told.contains("Data was successfully saved.")) << told.join(" | ").toStdString();
        EXPECT_EQ(lineCount(), after);
        EXPECT_EQ(stayOwes(), Currency());
        // The credit again for the next kind.
        transactionEntry(3, {"PY", "PY777" + QString::number(option), "1", "100", ""});
    }
}

// The employer paid 1,600.00 of the stay's 1,500.00 on the hospital bill, and then the stay was given the HMO: the
// employer keeps its 600.00 paid beyond the bill, the HMO owes the doctor's fee of 500.00, and the stay is 100.00 in
// credit. A refund voucher pays out no more than the stay's credit, from the employer's account, once.
TEST_F(SpentOnce, ACreditLeftWithTheOldAccountOfAMovedStayIsRefundedFromItOnce)
{
    transactionEntry(3, {"PY", "PY7771", "1", "1600", ""});
    moveStayTo("C0002");
    ASSERT_EQ(aged(true, "E0777"), Currency(-600));
    ASSERT_EQ(aged(true, "C0002"), Currency(500));
    QStringList told = refundIssued(0, "150");
    EXPECT_TRUE(told.contains("Amount to Refund cannot be greater than the credit balance of 100.00."))
        << told.join(" | ").toStdString();
    told = refundIssued(0, "100");
    EXPECT_TRUE(told.contains("Data was successfully saved.")) << told.join(" | ").toStdString();
    EXPECT_EQ(aged(true, "E0777"), Currency(-500));
    EXPECT_EQ(aged(true, "C0002"), Currency(500));
    told = refundIssued(0, "100");
    EXPECT_FALSE(told.contains("Data was successfully saved.")) << told.join(" | ").toStdString();
    EXPECT_EQ(aged(true, "E0777"), Currency(-500));
    EXPECT_EQ(aged(true, "C0002"), Currency(500));
}

} // namespace spentonce
