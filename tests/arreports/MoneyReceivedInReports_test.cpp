#include "AccountMoneyPrints.h"
#include "app/ReceivableStay.h"
#include "platform/lang/Amounts.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The money the receivables' prints count, read as a finance clerk reads it over November and the first days of
// December: what came in at the desk (the AR collections and the company payments) and what each stay owed (the
// account's ledger, the health care report, the aging) on stays that overpaid and had their excess refunded by each
// type of refund voucher, a receipt that paid a laboratory and a doctor's fee of the same amount, a payment taken back
// and posted again, a stay given another account after a payment, an HMO's payment after the transmittal and an
// allocation from a receipt the cashier then cancelled.
namespace {
namespace moneyreview {

using arreports_tests::figuresOf;
using arreports_tests::LastFigureAfter;
using lang::Currency;

using arreports_tests::shown;

// A refund voucher's type as the voucher window offers it (its option's place) and the doctor it names, if any.
struct RefundType {
    const char* name;
    int option;
    const char* doctor;
};
const RefundType kHospitalPayment{"hospital payment only", 0, ""};
const RefundType kMedicarePayment{"medicare payment only", 1, ""};
const RefundType kToFeePayment{"to prof. fee payment", 2, "1001"};
const RefundType kFeeToHospital{"prof. fee to hospital payment", 7, "1001"};
const RefundType kFeeOnly{"prof. fee only", 8, "1001"};

class ReportsMoneyReview : public arreports_tests::AccountMoneyPrints {
protected:
    // Stay `number` charged eight laboratories (800.00) and doctor 1001's fee of 300.00 at 09:00 on 11/04, then paid
    // 1,000.00 on the bill and 500.00 on the fee at 09:00 on 11/10, each through transaction entry: 200.00 paid too
    // much on each side.
    void overpaidStay(const QString& number)
    {
        admitInNovember(number);
        at(11, 4, 9);
        transactionEntry(3,
                         {"LB", "LB101", "CS" + number, "8", "", "", "", "MD", "1001", "@clear", "1", "300", "", ""});
        at(11, 10, 9);
        transactionEntry(3, {"PY", "PY" + number, "1", "1000.00", ""});
        transactionEntry(3, {"FP", "1001", "FP" + number, "1", "500", "", ""});
    }

    // A refund voucher of 200.00 of `type` from the stay's ledger, no tax withheld. The voucher to the fee moves the
    // excess into a fee the stay still owes: doctor 1001's second fee of 400.00, charged first, leaves him owed 200.00.
    void refund200(const RefundType& type)
    {
        if (type.option == kToFeePayment.option)
            transactionEntry(3, {"MD", "1001", "@clear", "1", "400", "", ""});
        refundVoucher(stay, "200", type.option, type.doctor);
    }

    const QDate november1_{2026, 11, 1}, november30_{2026, 11, 30};
    const QDate december1_{2026, 12, 1}, december31_{2026, 12, 31};
};

// ---- What came in at the desk ----

// A stay of E0777 paid 1,000.00 on its bill and 500.00 on the doctor's fee on 11/10, 200.00 too much on each side;
// on 12/03 the cashier refunds 200.00 of the excess by a refund voucher of each type. Nothing came in in December:
// E0777's AR collections and company payments of December, printed on 12/10, grow by nothing, and November's still
// count the 1,500.00 paid on 11/10.
// A clerk saw December's four prints of the voucher "prof. fee only" count -200.00: the voucher's line (the doctor's
// payment of -200.00, a debit) was read as a payment taken back, so money paid out of the stay's credit printed as
// money received below zero, where the same excess refunded from the hospital bill ("hospital payment only") printed
// nothing: the money-paid rule (documents::PaidInMoneySql) told no voucher's line from a receipt's.
TEST_F(ReportsMoneyReview, ARefundVoucherOfAnyTypeIsNoMoneyReceived)
{
    int n = 0;
    for (const RefundType& type : {kHospitalPayment, kMedicarePayment, kToFeePayment, kFeeToHospital, kFeeOnly}) {
        SCOPED_TRACE(type.name);
        at(12, 10, 9);
        const std::vector<Currency> novemberBefore = totals(collections(), november1_, november30_);
        const std::vector<Currency> decemberBefore = totals(collections(), december1_, december31_);
        overpaidStay(QString::number(7000801 + n++));
        at(12, 3, 9);
        refund200(type);
        at(12, 10, 9);
        expectGrownBy(collections(), novemberBefore, november1_, november30_, Currency(1500));
        expectGrownBy(collections(), decemberBefore, december1_, december31_, Currency());
    }
}

// Stay 7000811 of E0777 was charged doctor 1001's fee of 500.00 on 11/04; on 11/10 the patient buys five
// laboratories (500.00) at the cashier's desk and pays them and the doctor's fee with one receipt, OR7811, which the
// cashiering module keeps as the sale and the two payments under the receipt's number: E0777's AR collections and
// company payments of November count the 1,000.00 the receipt took.
// A clerk saw 500.00: the fee's payment was taken for the doctor's side of a move between the bill and the fees (a
// debit of the bill and a fee payment of the same amount under one number, as a deposit applied to a fee posts them),
// because the laboratory sold under the receipt's number is a debit of the bill of that amount.
TEST_F(ReportsMoneyReview, AReceiptPayingALaboratoryAndAFeeOfTheSameAmountCountsBoth)
{
    at(12, 10, 9);
    const std::vector<Currency> before = totals(collections(), november1_, november30_);
    admitInNovember("7000811");
    // The cashiering module's lines of the stay: the fee, then the receipt's sale and its two payments.
    for (const char* line : {"'CS7000811', 'MD', '1001', 500, 'P', '2026-11-04 09:00:00'",
                             "'OR7811', 'LB', 'LB101', 500, 'D', '2026-11-10 09:00:00'",
                             "'OR7811', 'PY', '', 500, 'C', '2026-11-10 09:00:00'",
                             "'OR7811', 'FP', '1001', 500, 'P', '2026-11-10 09:00:00'"})
        data_->Execute(QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, "
                               "TransDate) VALUES ('7000811', %1)")
                           .arg(line));
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000811").ToString(), Currency().ToString());
    expectGrownBy(collections(), before, november1_, november30_, Currency(1000));
}

// Stay 7000812 of E0777, charged 1,000.00 on 11/04, is paid 500.00 under PY7812 on 11/10; the clerk takes that
// payment back in the correction window on 11/12 and posts it again under PY7813 on 11/13. E0777's AR collections and
// company payments of November count 500.00, and its account's ledger and health care report the 500.00 still owed.
TEST_F(ReportsMoneyReview, APaymentTakenBackAndPostedAgainInTheMonthIsCountedOnce)
{
    at(12, 10, 9);
    const std::vector<Currency> paidBefore = totals(collections(), november1_, november30_);
    const std::vector<Currency> owedBefore = totals(balances(), november1_, november30_);
    admitInNovember("7000812");
    at(11, 4, 9);
    transactionEntry(3, {"LB", "LB101", "CS7000812", "10", "", "", ""});
    at(11, 10, 9);
    transactionEntry(3, {"PY", "PY7812", "1", "500.00", ""});
    at(11, 12, 9);
    pickPostedLine("PY7812");
    transactionEntry(8, {"PY", "", "", ""});
    ASSERT_EQ(
        scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '7000812' AND RevenueID = 'PY'").toInt(), 2)
        << "the payment was not taken back";
    at(11, 13, 9);
    transactionEntry(3, {"PY", "PY7813", "1", "500.00", ""});
    at(12, 10, 9);
    expectGrownBy(collections(), paidBefore, november1_, november30_, Currency(500));
    expectGrownBy(balances(), owedBefore, november1_, november30_, Currency(500));
}

// Stay 7000813 of E0777, charged 1,000.00 on 11/04, is paid 300.00 on 11/10 and given to the HMO C0002 from its
// ledger on 11/15; stay 7000814 of C0002, charged 1,000.00 on 11/04, is billed by a transmittal on 11/10 and paid
// 300.00 by the HMO on 11/20. November's AR collections and company payments count each 300.00 for the account it was
// paid under: E0777 the first, C0002 the second alone.
TEST_F(ReportsMoneyReview, APaymentIsCountedForTheAccountOfItsDayWhateverBecameOfTheStay)
{
    at(12, 10, 9);
    const std::vector<Currency> e0777Before = totals(collections(), november1_, november30_);
    account_ = "C0002";
    const std::vector<Currency> c0002Before = totals(collections(), november1_, november30_);
    admitInNovember("7000813");
    at(11, 4, 9);
    transactionEntry(3, {"LB", "LB101", "CS7000813", "10", "", "", ""});
    at(11, 10, 9);
    transactionEntry(3, {"PY", "PY7813", "1", "300.00", ""});
    at(11, 15, 9);
    giveStayTo("7000813", "C0002");
    ASSERT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '7000813'").toString(), "C0002");
    admitInNovember("7000814");
    data_->Execute("UPDATE Patient_Data..tbPatient SET AccountNum = 'C0002' WHERE IDNum = '7000814'");
    data_->Execute("UPDATE Billing..tbTolvMaster SET AccountNum = 'C0002' WHERE IDNum = '7000814'");
    at(11, 4, 10);
    transactionEntry(3, {"LB", "LB101", "CS7000814", "10", "", "", ""});
    at(11, 10, 10);
    ASSERT_FALSE(transmit("C0002", "7000814").isEmpty()) << "the stay was not transmitted";
    at(11, 20, 9);
    stay = "7000814";
    transactionEntry(3, {"PY", "PY7814", "1", "300.00", ""});
    at(12, 10, 9);
    {
        SCOPED_TRACE("C0002");
        expectGrownBy(collections(), c0002Before, november1_, november30_, Currency(300));
    }
    account_ = "E0777";
    SCOPED_TRACE("E0777");
    expectGrownBy(collections(), e0777Before, november1_, november30_, Currency(300));
}

// The employer's receipt LS7771 (5,000.00) pays 300.00 of stay 7000771's laboratories through the allocation window
// at 11:00 on 12/09, and the cashiering module cancels the receipt at 15:00 the same day, before anyone takes the
// allocation back. A cancelled receipt is no money received and no collection list counts it: E0777's AR
// collections and company payments of 12/01-12/10 count nothing of it.
// A clerk saw each of the four count the 300.00: they read the stay's payment lines without asking whether their
// receipt still held money at the period's end, where the cashier's lists of receipts read every receipt through
// documents::ReceiptHoldsMoneySql.
TEST_F(ReportsMoneyReview, AnAllocationFromAReceiptCancelledTheSameDayIsNoMoneyReceived)
{
    const QDate december10(2026, 12, 10);
    at(12, 10, 9);
    const std::vector<Currency> before = totals(collections(), december1_, december10);
    at(12, 2, 9);
    transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", ""});
    at(12, 9, 11);
    allocateReceipt("300");
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000771").ToString(), Currency(700).ToString());
    at(12, 9, 15);
    data_->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = 'LS7771'");
    at(12, 10, 9);
    expectGrownBy(collections(), before, december1_, december10, Currency());
}

// The employer's receipt LS7781 (2,000.00 of 11/15) pays 300.00 of stay 7000831's laboratories through the allocation
// window on 11/20; the cashiering module cancels the receipt at 15:00 on 12/09, and the clerk takes the allocation
// back through the adjustment window at 10:00 on 12/10. Printed on 12/15, E0777's AR collections and company payments
// of November count the 300.00 as they did before the cancel, and December's count nothing: neither the allocation
// nor the adjustment that takes back what a cancelled receipt paid is money received or paid back.
TEST_F(ReportsMoneyReview, AnAllocationTakenBackAfterItsReceiptWasCancelledLeavesEachMonthAsItWas)
{
    at(12, 15, 9);
    const std::vector<Currency> novemberBefore = totals(collections(), november1_, november30_);
    const std::vector<Currency> decemberBefore = totals(collections(), december1_, december31_);
    // The cashiering module's receipt: what it collected, and its lump sum to allocate.
    data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS7781', '2026-11-15 "
                   "10:00:00', 2000)");
    data_->Execute("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, "
                   "TransDate, Amount) VALUES ('LS7781', 'E0777', 'E0777', '', '', '2026-11-15 10:00:00', 2000)");
    admitInNovember("7000831");
    at(11, 4, 9);
    transactionEntry(3, {"LB", "LB101", "CS7000831", "10", "", "", ""});
    at(11, 20, 9);
    allocateReceipt("300", "LS7781");
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000831").ToString(), Currency(700).ToString());
    at(12, 9, 15);
    data_->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = 'LS7781'");
    at(12, 10, 10);
    allocateReceipt("300", "LS7781", "mnuAdjustmentCorrection");
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000831").ToString(), Currency(1000).ToString());
    at(12, 15, 9);
    {
        SCOPED_TRACE("November");
        expectGrownBy(collections(), novemberBefore, november1_, november30_, Currency(300));
    }
    SCOPED_TRACE("December");
    expectGrownBy(collections(), decemberBefore, december1_, december31_, Currency());
}

// ---- What each stay owed ----

// The same overpaid stays, each refunded 200.00 by a voucher of one type on 11/20 and charged five laboratories more
// (500.00) on 11/25, so that each owes again: E0777's account's ledger and health care report of November grow by what
// the stay owed at the month's end by the one definition of its lines, and the detailed aging with the cut-off and the
// doctors' fees prints that balance on the stay's line.
TEST_F(ReportsMoneyReview, AStayRefundedByAnyTypeOfVoucherOwesWhatItsLinesMeanInEveryBalance)
{
    int n = 0;
    for (const RefundType& type : {kHospitalPayment, kMedicarePayment, kToFeePayment, kFeeToHospital, kFeeOnly}) {
        SCOPED_TRACE(type.name);
        at(12, 10, 9);
        const std::vector<Currency> before = totals(balances(), november1_, november30_);
        const QString number = QString::number(7000821 + n++);
        overpaidStay(number);
        at(11, 20, 9);
        refund200(type);
        at(11, 25, 9);
        transactionEntry(3, {"LB", "LB101", "CT" + number, "5", "", "", ""});
        at(12, 10, 9);
        const Currency owed = support::OwedByDefinition(*data_, number);
        expectGrownBy(balances(), before, november1_, november30_, owed);
        from_ = november1_;
        to_ = november30_;
        const QString aging = agingOfTheAccount("mnuAgingDetailed(1)", [](frmAging& w) {
            support::Click(w.chkWithCutoff);
            support::Click(w.chkWithPF);
        });
        const QList<QList<Currency>> lines = figuresOf(aging, number);
        ASSERT_EQ(lines.size(), 1) << aging.toStdString();
        EXPECT_EQ(shown(lines[0].last()), shown(owed)) << aging.toStdString();
    }
}

} // namespace moneyreview
} // namespace
