#include "AccountMoneyPrints.h"
#include "app/ReceivableStay.h"
#include "core/frmReportViewervbModal.h"
#include "core/frmTransferPassword.h"
#include "platform/lang/Amounts.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportMonth.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The money the receivables' prints count, read again over November and the first days of December on what the last
// reviews left thin: refund vouchers with the doctor's tax withheld, a receipt cancelled and re-issued within the
// month or cancelled before the month's end and taken back after it, a payment at 23:30 on the month's last day, and
// the doubtful accounts' payments of a stay refunded by vouchers.
namespace {
namespace moneyagain {

using arreports_tests::figuresOf;
using arreports_tests::LastFigureAfter;
using lang::Currency;

using arreports_tests::shown;

class ReportsMoneyReviewAgain : public arreports_tests::AccountMoneyPrints {
protected:
    // Eight laboratories (800.00) and doctor 1001's fee of 300.00 charged to the stay at 09:00 on 11/04 through
    // transaction entry.
    void labsAndFeeOnNovember4()
    {
        at(11, 4, 9);
        transactionEntry(3, {"LB", "LB101", "CS" + stay, "8", "", "", "", "MD", "1001", "@clear", "1", "300", "", ""});
    }
    // 1,000.00 paid on the bill and 500.00 on the fee at 09:00 on 11/10 through transaction entry: 200.00 too much on
    // each side of a stay charged as labsAndFeeOnNovember4().
    void overpaidOnNovember10()
    {
        at(11, 10, 9);
        transactionEntry(3, {"PY", "PY" + stay, "1", "1000.00", ""});
        transactionEntry(3, {"FP", "1001", "FP" + stay, "1", "500", "", ""});
    }

    // The cashiering module's receipt `receipt` of 2,000.00 of E0777 taken at 10:00 on `day` of November, its lump
    // sum to allocate.
    void receiptOfNovember(const QString& receipt, int day)
    {
        const QString when = QString("2026-11-%1 10:00:00").arg(day, 2, 10, QChar('0'));
        data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('" + receipt + "', '" +
                       when + "', 2000)");
        data_->Execute("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, "
                       "TransDate, Amount) VALUES ('" +
                       receipt + "', 'E0777', 'E0777', '', '', '" + when + "', 2000)");
    }
    // The cashiering module cancels `receipt`.
    void cancelledByTheCashier(const QString& receipt)
    {
        data_->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = '" + receipt + "'");
    }

    // The stay's balance on the detailed aging of E0777 with the cut-off at `to` and the doctors' fees.
    std::optional<Currency> agedAtTheEnd(const QString& number, const QDate& from, const QDate& to)
    {
        from_ = from;
        to_ = to;
        const QString aging = agingOfTheAccount("mnuAgingDetailed(1)", [](frmAging& w) {
            support::Click(w.chkWithCutoff);
            support::Click(w.chkWithPF);
        });
        const QList<QList<Currency>> lines = figuresOf(aging, number);
        EXPECT_EQ(lines.size(), 1) << aging.toStdString();
        return lines.isEmpty() ? std::nullopt : std::optional<Currency>(lines[0].last());
    }

    // The stay marked doubtful ("D.A.") from its ledger.
    void markedDoubtful()
    {
        dialogs.Expect("Receivable Status and Remarks info were updated.");
        openLedger(stay, [](PatientsLedgerBase& w) {
            w.cmbStatus->setEditText("D.A.");
            w.cmdOptions[13]->click();
        });
    }
    // The total payments of the period window's report `menu` (the doubtful or the bad-debt accounts' payments).
    Currency totalPayments(const char* menu)
    {
        const QString text = periodPrint(menu);
        EXPECT_FALSE(text.trimmed().isEmpty()) << menu << ": nothing printed";
        return LastFigureAfter(text, "Total payments").value_or(Currency());
    }

    const QDate november1_{2026, 11, 1}, november30_{2026, 11, 30};
    const QDate december1_{2026, 12, 1}, december31_{2026, 12, 31};
};

// ---- Refund vouchers with the doctor's tax withheld ----

// A refund voucher naming doctor 1001, of its refund type option and with his tax withheld as the window computes it.
struct TaxedRefund {
    const char* name;
    int option;
};

// Stays of E0777, each charged 800.00 and a fee of 300.00 on 11/04 and paid 1,500.00 on 11/10 (200.00 too much on
// each side); on 11/20 the cashier refunds 200.00 of the excess to doctor 1001 by a voucher of one type with his 10%
// withheld (the voucher 200.00, the doctor's payment 180.00, the tax 20.00); on 11/25 five laboratories more (500.00)
// are charged so the stay owes again. E0777's AR collections and company payments of November count the 1,500.00
// that came in at the desk and nothing of the voucher; its account's ledger, health care report and the detailed
// aging with the cut-off print what the stay owed at November's end by the one definition of its lines.
TEST_F(ReportsMoneyReviewAgain, ARefundVoucherWithTaxWithheldIsNoMoneyAndLeavesEveryBalanceAtWhatItsLinesMean)
{
    int n = 0;
    for (const TaxedRefund& type :
         {TaxedRefund{"to prof. fee payment", 2}, TaxedRefund{"prof. fee to hospital payment", 7},
          TaxedRefund{"prof. fee only", 8}}) {
        SCOPED_TRACE(type.name);
        at(12, 10, 9);
        const std::vector<Currency> paidBefore = totals(collections(), november1_, november30_);
        const std::vector<Currency> owedBefore = totals(balances(), november1_, november30_);
        const QString number = QString::number(7000851 + n++);
        admitInNovember(number);
        labsAndFeeOnNovember4();
        overpaidOnNovember10();
        at(11, 20, 9);
        // The voucher to the fee moves the excess into a fee the stay owes: doctor 1001's second fee of 400.00 leaves
        // him owed 200.00.
        if (type.option == 2)
            transactionEntry(3, {"MD", "1001", "@clear", "1", "400", "", ""});
        refundVoucher(stay, "200", type.option, "1001", true);
        at(11, 25, 9);
        transactionEntry(3, {"LB", "LB101", "CT" + number, "5", "", "", ""});
        at(12, 10, 9);
        const Currency owed = support::OwedByDefinition(*data_, number);
        expectGrownBy(collections(), paidBefore, november1_, november30_, Currency(1500));
        expectGrownBy(balances(), owedBefore, november1_, november30_, owed);
        EXPECT_EQ(shown(agedAtTheEnd(number, november1_, november30_)), shown(owed));
    }
}

// Stay 7000855 of E0777, charged 800.00 and a fee of 300.00 on 11/04 and paid 1,500.00 on 11/10, its excess of 200.00
// moved to doctor 1001's second fee (400.00) with his tax withheld on 11/20 and charged 500.00 more on 11/25; on 12/03
// it is paid 700.00, 200.00 beyond its bill, and a refund voucher "hospital payment only" of 150.00 is issued. Each
// print of what E0777's stays owed at November's end, printed on 12/10, prints what the stay owed at 11/30 by the one
// definition of its lines: the detailed aging with the cut-off and the doctors' fees, the aging summary likewise on
// E0777's line, the summary of accounts cut off by transaction and the unpaid bills of the period on the stay's line,
// the employees' receivables as of 11/30 on E0777's, and the recompute as of 11/30 and November's fiscal aging keep the
// same.
TEST_F(ReportsMoneyReviewAgain, EveryPrintOfWhatAStayOwedAtTheEndAgreesOnAStayRefundedWithTaxWithheld)
{
    admitInNovember("7000855");
    labsAndFeeOnNovember4();
    overpaidOnNovember10();
    at(11, 20, 9);
    transactionEntry(3, {"MD", "1001", "@clear", "1", "400", "", ""});
    refundVoucher(stay, "200", 2, "1001", true);
    at(11, 25, 9);
    transactionEntry(3, {"LB", "LB101", "CT7000855", "5", "", "", ""});
    at(11, 30, 23, 59);
    const Currency owed = support::OwedByDefinition(*data_, "7000855");
    at(12, 3, 9);
    transactionEntry(3, {"PY", "PZ7000855", "1", "700.00", ""});
    refundVoucher(stay, "150", 0);
    at(12, 10, 9);
    from_ = november1_;
    to_ = november30_;
    struct Print {
        const char* name;
        std::function<QString()> print;
        const char* line;
    };
    const std::vector<Print> prints = {
        {"detailed aging with the cut-off",
         [this] {
             return agingOfTheAccount("mnuAgingDetailed(1)", [](frmAging& w) {
                 support::Click(w.chkWithCutoff);
                 support::Click(w.chkWithPF);
             });
         },
         "7000855"},
        {"aging summary with the cut-off",
         [this] {
             return agingOfTheAccount("mnuAgingDetailed(2)", [](frmAging& w) {
                 support::Click(w.chkWithCutoff);
                 if (!w.chkWithPF->isChecked())
                     support::Click(w.chkWithPF);
             });
         },
         "E0777"},
        {"summary of accounts", [this] { return summaryOfAccounts(); }, "7000855"},
        {"unpaid bills of the period", [this] { return unpaidBillsOfThePeriod(false); }, "7000855"},
        {"employees' receivables", [this] { return employees(november30_); }, "E0777"},
    };
    for (const auto& [name, print, line] : prints) {
        SCOPED_TRACE(name);
        const QString text = print();
        const QList<QList<Currency>> lines = figuresOf(text, line);
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        EXPECT_EQ(shown(lines[0].last()), shown(owed)) << text.toStdString();
    }
    // The recompute of the in-patients' receivables as of 11/30 and November's fiscal aging with its cut-off keep what
    // the stay owed that day.
    modals.On<frmReportDate>([](frmReportDate& w) {
        w.dtpReportDate->SetValue(QDate(2026, 11, 30));
        support::Click(w.cmdOptions[0]);
    });
    modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
        support::Type(gate.txtPassword, "qubrat");
        support::Click(gate.cmdOption[0]);
    });
    dialogs.Expect("AR In Patient was successfully recomputed").WithStyle(ui::vbInformation);
    frmTransferPassword::Default().FormType = "Recompute AR - In Patient";
    frmTransferPassword::Default().Show(ui::Modal);
    EXPECT_EQ(shown(money(scalar("SELECT Balance FROM Billing..tbTolvCloseBalance WHERE IDNum = '7000855'"))),
              shown(owed))
        << "the recompute as of 11/30";
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
    modals.On<frmReportMonth>([](frmReportMonth& w) {
        w.dtpReportDate->SetValue(QDate(2026, 11, 30));
        w.chkCutoff->setChecked(true);
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openers::FindCommand("mnuFiscal(2)")();
    EXPECT_EQ(
        shown(money(scalar("SELECT SUM(Balance) FROM Billing..tbTolvARSummaryReport WHERE AccountNum = 'E0777'"))),
        shown(owed))
        << "November's fiscal aging with its cut-off";
}

// ---- Receipts cancelled ----

// Stay 7000861 of E0777, charged ten laboratories (1,000.00) on 11/04; the employer's receipt LS7861 (2,000.00 of
// 11/15) pays 300.00 of it through the allocation window on 11/20; the cashiering module cancels the receipt at
// 15:00 on 11/21, the clerk takes the allocation back through the adjustment window on 11/22, and the employer's
// new receipt LS7862 (2,000.00 of 11/22) pays the same 300.00 on 11/23. E0777's AR collections and company payments
// of November count the 300.00 once, and its account's ledger and health care report the 700.00 still owed.
TEST_F(ReportsMoneyReviewAgain, AnAllocationFromAReceiptCancelledAndReIssuedInTheMonthIsCountedOnce)
{
    at(12, 10, 9);
    const std::vector<Currency> paidBefore = totals(collections(), november1_, november30_);
    const std::vector<Currency> owedBefore = totals(balances(), november1_, november30_);
    receiptOfNovember("LS7861", 15);
    admitInNovember("7000861");
    at(11, 4, 9);
    transactionEntry(3, {"LB", "LB101", "CS7000861", "10", "", "", ""});
    at(11, 20, 9);
    allocateReceipt("300", "LS7861");
    at(11, 21, 15);
    cancelledByTheCashier("LS7861");
    at(11, 22, 9);
    allocateReceipt("300", "LS7861", "mnuAdjustmentCorrection");
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000861").ToString(), Currency(1000).ToString());
    receiptOfNovember("LS7862", 22);
    at(11, 23, 9);
    allocateReceipt("300", "LS7862");
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000861").ToString(), Currency(700).ToString());
    at(12, 10, 9);
    expectGrownBy(collections(), paidBefore, november1_, november30_, Currency(300));
    expectGrownBy(balances(), owedBefore, november1_, november30_, Currency(700));
}

// Stay 7000862 of E0777, charged ten laboratories (1,000.00) on 11/04; the employer's receipt LS7863 (2,000.00 of
// 11/15) pays 300.00 of it through the allocation window on 11/20, and the cashiering module cancels the receipt at
// 15:00 on 11/25; the clerk takes the allocation back through the adjustment window only on 12/02. The receipt held
// no money at November's end: E0777's AR collections and company payments of November, printed on 12/10, count
// nothing of it, and December's count nothing of its taking back.
TEST_F(ReportsMoneyReviewAgain, AnAllocationFromAReceiptCancelledBeforeTheMonthsEndIsNoneOfTheMonthsMoney)
{
    at(12, 10, 9);
    const std::vector<Currency> novemberBefore = totals(collections(), november1_, november30_);
    const std::vector<Currency> decemberBefore = totals(collections(), december1_, december31_);
    receiptOfNovember("LS7863", 15);
    admitInNovember("7000862");
    at(11, 4, 9);
    transactionEntry(3, {"LB", "LB101", "CS7000862", "10", "", "", ""});
    at(11, 20, 9);
    allocateReceipt("300", "LS7863");
    at(11, 25, 15);
    cancelledByTheCashier("LS7863");
    at(12, 2, 9);
    allocateReceipt("300", "LS7863", "mnuAdjustmentCorrection");
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000862").ToString(), Currency(1000).ToString());
    at(12, 10, 9);
    {
        SCOPED_TRACE("November");
        expectGrownBy(collections(), novemberBefore, november1_, november30_, Currency());
    }
    SCOPED_TRACE("December");
    expectGrownBy(collections(), decemberBefore, december1_, december31_, Currency());
}

// ---- The month's last minutes ----

// Stay 7000871 of E0777, charged ten laboratories (1,000.00) on 11/04, paid 400.00 at 23:30 on 11/30 and 300.00 at
// 00:20 on 12/01 through transaction entry. November's AR collections and company payments count the 400.00 and
// December's the 300.00; November's account's ledger, health care report and detailed aging with the cut-off print
// it owing 600.00.
TEST_F(ReportsMoneyReviewAgain, APaymentAt2330OnTheLastDayIsTheMonthsAndOneAt0020OnTheFirstIsTheNexts)
{
    at(12, 10, 9);
    const std::vector<Currency> novemberBefore = totals(collections(), november1_, november30_);
    const std::vector<Currency> decemberBefore = totals(collections(), december1_, december31_);
    const std::vector<Currency> owedBefore = totals(balances(), november1_, november30_);
    admitInNovember("7000871");
    at(11, 4, 9);
    transactionEntry(3, {"LB", "LB101", "CS7000871", "10", "", "", ""});
    at(11, 30, 23, 30);
    transactionEntry(3, {"PY", "PY7000871", "1", "400.00", ""});
    at(12, 1, 0, 20);
    transactionEntry(3, {"PY", "PZ7000871", "1", "300.00", ""});
    at(12, 10, 9);
    {
        SCOPED_TRACE("November");
        expectGrownBy(collections(), novemberBefore, november1_, november30_, Currency(400));
        expectGrownBy(balances(), owedBefore, november1_, november30_, Currency(600));
        EXPECT_EQ(shown(agedAtTheEnd("7000871", november1_, november30_)), shown(Currency(600)));
    }
    SCOPED_TRACE("December");
    expectGrownBy(collections(), decemberBefore, december1_, december31_, Currency(300));
}

// ---- The doubtful accounts' payments ----

// Stay 7000881 of E0777, charged 800.00 and a fee of 300.00 on 11/04, is marked doubtful from its ledger on 11/05
// and paid 1,500.00 on 11/10 (200.00 too much on each side); on 11/20 the cashier refunds 100.00 of the bill's
// excess by a voucher "hospital payment only" and 100.00 of the fee's by a voucher "prof. fee only" with the
// doctor's tax withheld. The doubtful accounts' payments of November count the 1,500.00 that came in and nothing of
// the vouchers; the bad debts' payments count nothing of the stay.
TEST_F(ReportsMoneyReviewAgain, TheDoubtfulAccountsPaymentsCountTheMoneyInAndNoRefundVoucher)
{
    from_ = november1_;
    to_ = november30_;
    at(12, 10, 9);
    const auto total = [this](const char* menu) { return totalPayments(menu); };
    const Currency doubtfulBefore = total("mnuDoubtfulAccountPayments");
    const Currency badBefore = total("mnuBadDebtAccountpayments");
    admitInNovember("7000881");
    labsAndFeeOnNovember4();
    at(11, 5, 9);
    markedDoubtful();
    overpaidOnNovember10();
    at(11, 20, 9);
    refundVoucher(stay, "100", 0);
    refundVoucher(stay, "100", 8, "1001", true);
    at(12, 10, 9);
    const QString doubtful = periodPrint("mnuDoubtfulAccountPayments");
    EXPECT_EQ(shown(LastFigureAfter(doubtful, "Total payments").value_or(Currency()) - doubtfulBefore),
              shown(Currency(1500)))
        << doubtful.toStdString();
    EXPECT_EQ(shown(total("mnuBadDebtAccountpayments") - badBefore), shown(Currency()));
}

// Doubtful stay 7000882 of E0777, charged ten laboratories (1,000.00) on 11/04, is paid 400.00 under PY7882 on
// 11/10; the clerk takes that payment back in the correction window on 11/12 and posts it again under PY7883 on
// 11/13. The doubtful accounts' payments of November count the 400.00 once.
TEST_F(ReportsMoneyReviewAgain, TheDoubtfulAccountsPaymentsCountAPaymentTakenBackAndPostedAgainOnce)
{
    from_ = november1_;
    to_ = november30_;
    at(12, 10, 9);
    const Currency before = totalPayments("mnuDoubtfulAccountPayments");
    admitInNovember("7000882");
    at(11, 4, 9);
    transactionEntry(3, {"LB", "LB101", "CS7000882", "10", "", "", ""});
    at(11, 5, 9);
    markedDoubtful();
    at(11, 10, 9);
    transactionEntry(3, {"PY", "PY7882", "1", "400.00", ""});
    at(11, 12, 9);
    pickPostedLine("PY7882");
    transactionEntry(8, {"PY", "", "", ""});
    ASSERT_EQ(
        scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '7000882' AND RevenueID = 'PY'").toInt(), 2)
        << "the payment was not taken back";
    at(11, 13, 9);
    transactionEntry(3, {"PY", "PY7883", "1", "400.00", ""});
    at(12, 10, 9);
    const QString text = periodPrint("mnuDoubtfulAccountPayments");
    EXPECT_EQ(shown(LastFigureAfter(text, "Total payments").value_or(Currency()) - before), shown(Currency(400)))
        << text.toStdString();
}

// The employees' stay 7000771, marked doubtful on 12/01, takes a line of every kind through its windows on 12/10
// (charges and a doctor's fee, a fee payment of 100.00, a deposit of 200.00 of which 100.00 is applied to the
// doctor's fee, salary deductions of 100.00 and 50.00, a partition giving C0002 a share, the senior citizen's
// discount with the doctor's share, the package deal, a payment of 300.00, a refund of 20.00 to the doctor and a
// later charge). The doubtful accounts' payments of 12/01-12/10 count the 750.00 paid in money, as E0777's AR
// collections do.
TEST_F(ReportsMoneyReviewAgain, TheDoubtfulAccountsPaymentsOfAStayCarryingEveryKindOfLineCountWhatTheCollectionsCount)
{
    from_ = december1_;
    to_ = QDate(2026, 12, 10);
    at(12, 1, 9);
    const Currency before = totalPayments("mnuDoubtfulAccountPayments");
    stay = "7000771";
    markedDoubtful();
    at(12, 10, 9);
    enterEveryKindOfLine(Currency(300));
    const QString collection = accountReport("AR Collection - Summary", december1_, QDate(2026, 12, 10));
    ASSERT_EQ(shown(LastFigureAfter(collection, "Total")), shown(Currency(750))) << collection.toStdString();
    const QString text = periodPrint("mnuDoubtfulAccountPayments");
    EXPECT_EQ(shown(LastFigureAfter(text, "Total payments").value_or(Currency()) - before), shown(Currency(750)))
        << text.toStdString();
}

// ---- A stay shared between accounts ----

// The employees' stay 7000771, charged a laboratory of 1,000.00 and doctor 1001's fee of 500.00 on 12/02, gives
// C0002 400.00 of its bill and 100.00 of the fee by the partition window on 12/03; the patient then pays 300.00 on
// the bill and 200.00 on the fee through transaction entry on 12/04. The AR collections and company payments of
// 12/01-12/10 count the 500.00 once between the two accounts: E0777's and C0002's together grow by 500.00.
TEST_F(ReportsMoneyReviewAgain, PaymentsOfAPartitionedStayAreCountedOnceBetweenItsAccounts)
{
    const QDate december10(2026, 12, 10);
    at(12, 10, 9);
    const std::vector<Currency> e0777Before = totals(collections(), december1_, december10);
    account_ = "C0002";
    const std::vector<Currency> c0002Before = totals(collections(), december1_, december10);
    account_ = "E0777";
    stay = "7000771";
    at(12, 2, 9);
    transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
    at(12, 3, 9);
    partitionFromLedger({{"C0002", "400", "100"}});
    at(12, 4, 9);
    transactionEntry(3, {"PY", "PY7771", "1", "300.00", ""});
    transactionEntry(3, {"FP", "1001", "FP7771", "1", "200", "", ""});
    at(12, 10, 9);
    const std::vector<Currency> e0777After = totals(collections(), december1_, december10);
    account_ = "C0002";
    const std::vector<Currency> c0002After = totals(collections(), december1_, december10);
    for (size_t i = 0; i < collections().size(); ++i) {
        SCOPED_TRACE(collections()[i].toStdString());
        EXPECT_EQ(shown(e0777After[i] - e0777Before[i] + c0002After[i] - c0002Before[i]), shown(Currency(500)))
            << "E0777 " << shown(e0777After[i] - e0777Before[i]) << ", C0002 " << shown(c0002After[i] - c0002Before[i]);
    }
}

// ---- An HMO's stay after its transmittal ----

// C0002's stay 7000895, charged ten laboratories (1,000.00) on 11/04 and billed by a transmittal on 11/10, is paid
// 1,200.00 by the HMO on 11/20 through transaction entry, and the cashier refunds the 200.00 paid too much by a voucher
// "hospital payment only" on 11/25: it owed nothing at November's end. C0002's HMO receivables of November (detailed)
// and its health care report print it owing nothing, and its AR collections count the 1,200.00 received.
TEST_F(ReportsMoneyReviewAgain, AnHmosStayRefundedAfterItsTransmittalOwesNothingInTheHmoReceivables)
{
    account_ = "C0002";
    at(12, 10, 9);
    const Currency collectedBefore = totalOf("AR Collection - Summary", november1_, november30_);
    admitInNovember("7000895");
    data_->Execute("UPDATE Patient_Data..tbPatient SET AccountNum = 'C0002' WHERE IDNum = '7000895'");
    data_->Execute("UPDATE Billing..tbTolvMaster SET AccountNum = 'C0002' WHERE IDNum = '7000895'");
    at(11, 4, 9);
    transactionEntry(3, {"LB", "LB101", "CS7000895", "10", "", "", ""});
    at(11, 10, 9);
    ASSERT_FALSE(transmit("C0002", "7000895").isEmpty()) << "the stay was not transmitted";
    stay = "7000895";
    at(11, 20, 9);
    transactionEntry(3, {"PY", "PY7000895", "1", "1200.00", ""});
    at(11, 25, 9);
    refundVoucher(stay, "200", 0);
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000895").ToString(), Currency().ToString());
    at(12, 10, 9);
    for (const char* type : {"HMO Account Receivable Report", "Health Care Report"}) {
        SCOPED_TRACE(type);
        const QString text = accountReport(type, november1_, november30_);
        Currency listed;
        for (const QList<Currency>& line : figuresOf(text, "7000895"))
            listed += line.last();
        EXPECT_EQ(shown(listed), shown(Currency())) << text.toStdString();
    }
    EXPECT_EQ(shown(totalOf("AR Collection - Summary", november1_, november30_) - collectedBefore),
              shown(Currency(1200)));
}

// ---- A discount saved again ----

// Stay 7000891 of E0777, charged 800.00 and a fee of 300.00 on 11/04, is given the senior citizen's discount with
// the doctor's share from its ledger on 11/20; on 11/22 the clerk saves the discount again, which takes back the
// first (its credit and the doctor's share) and posts it anew. One discount stands: the schedule of discounts of
// November, printed on 12/10, lists the stay on one line at the discount's whole amount and grows by it, and the
// summary of discounts grows by the same.
TEST_F(ReportsMoneyReviewAgain, ADiscountSavedAgainInTheMonthIsCountedOnce)
{
    from_ = november1_;
    to_ = november30_;
    at(12, 10, 9);
    const auto grandTotal = [this](const char* menu) {
        return LastFigureAfter(periodPrint(menu), "Grand Total").value_or(Currency());
    };
    const Currency scheduleBefore = grandTotal("mnuScheduleofDiscountReport");
    const Currency summaryBefore = grandTotal("mnuSummaryofDiscount");
    admitInNovember("7000891");
    labsAndFeeOnNovember4();
    at(11, 20, 9);
    const auto [onTheBill, onTheFees] = seniorDiscount();
    const Currency discount = Currency() - onTheBill - onTheFees;
    ASSERT_GT(discount, Currency());
    at(11, 22, 9);
    seniorDiscount();
    ASSERT_EQ(support::OwedByDefinition(*data_, "7000891").ToString(), (Currency(1100) - discount).ToString());
    at(12, 10, 9);
    const QString schedule = periodPrint("mnuScheduleofDiscountReport");
    EXPECT_EQ(shown(LastFigureAfter(schedule, "Grand Total").value_or(Currency()) - scheduleBefore), shown(discount))
        << schedule.toStdString();
    const QList<QList<Currency>> lines = figuresOf(schedule, "7000891");
    ASSERT_EQ(lines.size(), 1) << schedule.toStdString();
    EXPECT_EQ(shown(lines[0].last()), shown(discount)) << schedule.toStdString();
    EXPECT_EQ(shown(grandTotal("mnuSummaryofDiscount") - summaryBefore), shown(discount));
}

} // namespace moneyagain
} // namespace
