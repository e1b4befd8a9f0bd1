#include "../allocation/ReceiptCorrection.h"
#include "ReportWindowPrints.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmORDataCorrection.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "allocation/frmUpdateLumpsum.h"
#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "reportwindows/frmListOfPostedTransactions.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmRefund.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>

// The cashier's documents of November as the period reports print them: the employer's receipts of E0777 collected
// over the month (one spent on the stay's hospital bill and on the doctor's fee with tax withheld, others left to
// allocate, one at 23:30 on the last day and one twenty minutes into December), the senior citizen's discount with the
// doctor's share, a refund voucher; then December's corrections, cancels and reversals. Each collection, discount,
// refund and payment report of November is printed through its window as the clerk prints it and read back.
namespace {
namespace cashierperiod {

using arreports_tests::linesNaming;
using lang::Currency;

// The amounts printed on the lines naming `word`, each line's amounts in a list.
QList<QList<Currency>> amountsNaming(const QString& text, const QString& word)
{
    QList<QList<Currency>> lines;
    for (const QString& line : linesNaming(text, word))
        lines << arreports_tests::amountsOf(line, word);
    return lines;
}

// The last amount of the line that starts with `caption` (a total), or -999,999.00 when none prints.
Currency totalAfter(const QString& text, const QString& caption)
{
    for (const QString& line : text.split('\n'))
        if (line.trimmed().startsWith(caption, Qt::CaseInsensitive)) {
            const QList<Currency> amounts = arreports_tests::amountsOf(line, caption);
            if (!amounts.isEmpty())
                return amounts.last();
        }
    return Currency::FromDouble(-999999);
}

class CashierPeriodReview : public arreports_tests::ReportWindowPrints {
protected:
    // ---- The cashier's desk ----

    // A receipt of E0777 as the cashiering module keeps it: its official receipt and its lump sum, of `amount`,
    // collected at `when`.
    void collected(const QString& receipt, int amount, const QDateTime& when)
    {
        const QString at = "'" + when.toString("yyyy-MM-dd HH:mm:ss") + "'";
        data_->Execute(QString("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('%1', %2, %3)")
                           .arg(receipt, at)
                           .arg(amount));
        data_->Execute(QString("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, "
                               "CheckNum, TransDate, Amount) VALUES ('%1', 'E0777', 'E0777', 'CL77', 'CHK-%1', %2, %3)")
                           .arg(receipt, at)
                           .arg(amount));
    }
    // The cashiering module cancels the receipt.
    void cancelledByTheCashier(const QString& receipt)
    {
        data_->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = '" + receipt + "'");
    }

    // A figure the database keeps.
    Currency stored(const QString& sql)
    {
        return lang::CurrencyOrZero(data_->Execute(sql).Data().rows.value(0).value(0).toString());
    }

    // Allocates of `receipt` (mnuSubAllocationOfPayment) `bill` of 7000771's hospital bill, no tax on it, and the
    // doctor's fee the window proposes with `percent` withheld; answers what the receipt paid out on the fee.
    Currency allocate(const QString& receipt, const QString& bill, const QString& percent)
    {
        const auto feesPaid = std::make_shared<Currency>();
        modals.On<frmShowAllocation>([this, receipt, bill, percent, feesPaid](frmShowAllocation& picker) {
            support::Activate(&picker);
            support::Type(picker.txtORNum, receipt);
            support::Click(picker.cmdFind[1]);
            ASSERT_EQ(picker.lvwLookUp->Count(), 1);
            support::Click(picker.cmdFind[0]);
            ui::FlexGrid& stays = *picker.lvwPatients;
            const auto named = [&stays](int row) {
                for (int col = 0; col < stays.Cols(); ++col)
                    if (stays.TextMatrix(row, col).trimmed() == "7000771")
                        return true;
                return false;
            };
            int row = 1;
            while (row < stays.Rows() && !named(row))
                ++row;
            ASSERT_LT(row, stays.Rows()) << "7000771 not offered";
            {
                ui::FlexGrid::WindowMove move(stays);
                stays.SetRow(row);
            }
            modals.On<frmAllocationPayment>([this, bill, percent, feesPaid](frmAllocationPayment& w) {
                EXPECT_EQ(w.AdmissionNumber, "7000771");
                if (!percent.isEmpty()) {
                    support::Focus(w.txtPaymentFor);
                    support::Type(w.txtPaymentFor, percent);
                    support::Press(w.txtPaymentFor, Qt::Key_Return);
                }
                support::Focus(w.txtAmount[3]);
                w.txtAmount[3]->selectAll();
                support::Type(w.txtAmount[3], bill);
                dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
                support::Press(w.txtAmount[3], Qt::Key_Return);
                for (int r = 1; r < w.grdRevenueEntry->Rows(); ++r)
                    *feesPaid += lang::CurrencyOrZero(w.grdRevenueEntry->TextMatrix(r, 5));
                dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
                dialogs.Expect("Data has been successfully saved!");
                support::Click(w.cmdOptions[0]);
            });
            support::Click(picker.cmdSelect);
            picker.Unload();
        });
        const int shown = modals.Shown<frmAllocationPayment>();
        openers::FindCommand("mnuSubAllocationOfPayment")();
        EXPECT_EQ(modals.Shown<frmAllocationPayment>(), shown + 1);
        return *feesPaid;
    }

    // The lump-sum correction (mnuUpdateLumpsumPayment): the receipt corrected as having collected `amount`.
    void correctLumpSum(const QString& receipt, const QString& amount)
    {
        modals.On<frmUpdateLumpsum>([=, this](frmUpdateLumpsum& w) {
            support::Type(w.txtRefNum, receipt);
            support::Press(w.txtRefNum, Qt::Key_Return);
            support::Focus(w.txtAmount);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, amount);
            dialogs.Expect("Data successfully saved!");
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuUpdateLumpsumPayment")();
    }

    // ---- November ----

    // 7000771 (E0777; 11/10-11/20): ten laboratories (1,000.00) and doctor 1001's fee of 500.00 on 11/15, the senior
    // citizen's discount with the doctor's share on 11/20. 7000785 (E0777; 11/05-11/07): 300.00 charged, 500.00 paid
    // by the patient, 200.00 refunded on 11/27. E0777's receipts: LN1 3,000.00 on 11/21, of which 300.00 is allocated
    // to 7000771's bill and its fee with 2% withheld that day; LN2 1,000.00 on 11/25, LN3 800.00 on 11/26, LN4
    // 400.00 at 23:30 on 11/30, all left to allocate; LN5 600.00 at 00:20 on 12/01.
    void november()
    {
        data_->Execute(
            "INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('CL77', 'PINEDA', 'Y')");
        data_->Execute("UPDATE Patient_Data..tbPatient SET AdmDate = '2026-11-10 08:00:00', DcrDate = '2026-11-20 "
                       "10:00:00' WHERE IDNum = '7000771'");
        data_->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                       "VALUES ('7000785', '00007771', 'E0777', 'W100', '2026-11-05 08:00:00', '2026-11-07 10:00:00')");
        data_->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000785', '00007771', "
                       "'E0777')");
        at(11, 6, 9);
        stay = "7000785";
        transactionEntry(3, {"LB", "LB101", "CS7785", "3", "", "", ""});
        at(11, 7, 9);
        transactionEntry(3, {"PY", "PY7785", "1", "500", ""});
        at(11, 15, 9);
        stay = "7000771";
        transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        at(11, 20, 9);
        const auto [billMoved, feesMoved] = seniorDiscount();
        discount_ = Currency() - billMoved - feesMoved;
        doctorsShare_ = Currency() - feesMoved;
        collected("LN1", 3000, QDateTime(QDate(2026, 11, 21), QTime(10, 0)));
        at(11, 21, 11);
        partitionFromLedger({{"C0002", "100", ""}});
        feesPaid_ = allocate("LN1", "300", "2");
        collected("LN2", 1000, QDateTime(QDate(2026, 11, 25), QTime(10, 0)));
        collected("LN3", 800, QDateTime(QDate(2026, 11, 26), QTime(10, 0)));
        at(11, 27, 9);
        refundVoucher("7000785", "200", 0);
        collected("LN4", 400, QDateTime(QDate(2026, 11, 30), QTime(23, 30)));
        collected("LN5", 600, QDateTime(QDate(2026, 12, 1), QTime(0, 20)));
        at(12, 1, 0, 30);
    }

    // LN2 spread by the batch allocation at 14:00 on 11/28 over the invoice that bills E0777's share of 7000771, the
    // bill as the receipt check proposes it; answers what LN2 paid out.
    Currency batchOfLN2()
    {
        at(11, 28, 14);
        const QString invoice = transmit("E0777", "7000771");
        EXPECT_FALSE(invoice.isEmpty());
        report::ShowRecorder shows;
        const auto allocated = std::make_shared<bool>(false);
        modals.On<frmBatchAllocation>([this, invoice, allocated](frmBatchAllocation& w) {
            support::Activate(&w);
            w.txtInvoiceNumber->setText(invoice);
            w.cmdLoad->click();
            w.txtORNumber->setText("LN2");
            w.cmdReceipt->click();
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect("Lumpsum Payment has been successfully allocated!");
            w.cmdAllocate->click();
            *allocated = true;
            w.Unload();
        });
        openers::FindCommand("mnuBatchPayment")();
        EXPECT_TRUE(*allocated);
        return Currency(1000) - stored("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LN2'");
    }

    // What LN1 paid out in November: 300.00 of the bill and the fee less the tax withheld.
    Currency ln1PaidOut() const { return Currency(300) + feesPaid_; }

    // ---- Prints, each through its window ----

    // A list of the day of the report date window (the daily collection, its breakdown, the payment allocation
    // summary).
    QString dayList(const char* menu, const QDate& day)
    {
        return printFrom<frmReportDate>(item(menu), [day](frmReportDate& w) {
            w.dtpReportDate->SetValue(day);
            support::Click(w.cmdOptions[0]);
        });
    }
    // An overall collection of the period (by month, of the year to the period's end), with the doctors' fees.
    QString overallOf(const char* menu)
    {
        const bool byMonth = QString(menu) == "mnuOverCollectionByMonth";
        return printFrom<frmPaymentSummary>(item(menu), [this, byMonth](frmPaymentSummary& w) {
            w.dtpBeginningDate->SetValue(byMonth ? QDate(2026, 1, 1) : from_);
            w.dtpEndingDate->SetValue(to_);
            support::Click(w.chkPF);
            support::Click(w.optOptions[0]);
        });
    }
    // Reports > Others > Collection Report of E0777 (or of all accounts) for the period.
    QString collectionReport(bool all = false)
    {
        return printFrom<frmPaymentSummary>(item("mnuPaymentReport"), [this, all](frmPaymentSummary& w) {
            w.dtpBeginningDate->SetValue(from_);
            w.dtpEndingDate->SetValue(to_);
            if (all)
                support::Click(w.optOption[0]);
            else
                account(w.txtAccount[0], "E0777");
            support::Click(w.optOptions[0]);
        });
    }
    // The refunds of E0777 with the period's date range.
    QString refunds()
    {
        return printFrom<frmRefund>(item("mnuRefund"), [this](frmRefund& w) {
            support::Click(w.chkDateRange);
            w.dtpPeriod[0]->SetValue(from_);
            w.dtpPeriod[1]->SetValue(to_);
            account(w.txtAccount[0], "E0777");
            support::Click(w.optOptions[0]);
        });
    }

    // The allocated hospital-bill payments of the period (mnuHBPayments, mnuHBPaymentsDetailed).
    QString hospitalBillPayments(const char* menu)
    {
        return printFrom<frmReportDateEntry>(item(menu), [this](frmReportDateEntry& w) {
            w.dtStartDate->SetValue(from_);
            w.dtEndDate->SetValue(to_);
            support::Click(w.cmdOptions[0]);
        });
    }
    // The refund vouchers of the period (mnuRefundVoucher).
    QString refundVouchers()
    {
        return printFrom<frmListOfPostedTransactions>(item("mnuRefundVoucher"), [this](frmListOfPostedTransactions& w) {
            w.dtpReportDate[0]->SetValue(from_);
            w.dtpReportDate[1]->SetValue(to_);
            support::Click(w.cmdOptions[0]);
        });
    }

    struct Print {
        const char* name;
        std::function<QString()> print;
    };
    // Every collection, discount, refund and payment report of November, and of its last day.
    std::vector<Print> novembersPrints()
    {
        const QDate last(2026, 11, 30);
        return {
            {"daily collection of 11/30", [=, this] { return dayList("mnuDailyColectionReport", last); }},
            {"breakdown of daily collection of 11/30",
             [=, this] { return dayList("mnuBreakdownOfDailyCollection", last); }},
            {"payment allocation summary of 11/21",
             [this] { return dayList("mnuPaymentSummaryReport", QDate(2026, 11, 21)); }},
            {"payment allocation summary of 11/30", [=, this] { return dayList("mnuPaymentSummaryReport", last); }},
            {"schedule of collection", [this] { return periodPrint("mnuScheduleOfCollections"); }},
            {"unallocated collections", [this] { return periodPrint("mnuUnallocatedCollection"); }},
            {"unallocated lump sums", [this] { return periodPrint("mnuLumpsum"); }},
            {"over all collection, detail", [this] { return overallOf("mnuOverCollectionDetail"); }},
            {"over all collection, summary", [this] { return overallOf("mnuOverCollectionSummary"); }},
            {"collection report of E0777", [this] { return collectionReport(); }},
            {"company payment of E0777, detailed",
             [this] { return receivablesOfThePeriod({}, false, "mnuCompanyPaymentDetail"); }},
            {"company payment of E0777, summarized",
             [this] { return receivablesOfThePeriod({}, false, "mnuCompanyPaymentSummary"); }},
            {"schedule of discount", [this] { return periodPrint("mnuScheduleofDiscountReport"); }},
            {"summary of discount", [this] { return periodPrint("mnuSummaryofDiscount"); }},
            {"refunds of E0777", [this] { return refunds(); }},
            {"refund vouchers", [this] { return refundVouchers(); }},
            {"allocated hospital-bill payments", [this] { return hospitalBillPayments("mnuHBPayments"); }},
            {"allocated hospital-bill payments, detailed",
             [this] { return hospitalBillPayments("mnuHBPaymentsDetailed"); }},
        };
    }
    // Each of November's prints, footers aside.
    QStringList printNovember()
    {
        QStringList prints;
        for (const Print& p : novembersPrints())
            prints << arreports_tests::WithoutFooters(p.print());
        return prints;
    }
    // Printed again after `december`, each of November's prints is what it was at 00:30 on 12/01.
    void expectNovemberUnchangedBy(const std::function<void()>& december)
    {
        november();
        const QStringList before = printNovember();
        december();
        at(12, 10, 9);
        const std::vector<Print> prints = novembersPrints();
        for (size_t i = 0; i < prints.size(); ++i) {
            SCOPED_TRACE(prints[i].name);
            EXPECT_FALSE(before[i].trimmed().isEmpty()) << "nothing printed";
            const QString after = arreports_tests::WithoutFooters(prints[i].print());
            EXPECT_EQ(after, before[i]) << arreports_tests::FirstDifference(before[i], after);
        }
    }

    Currency discount_, doctorsShare_, feesPaid_;
};

// ---- The month's own figures ----

// LN4, collected at 23:30 on 11/30, is November's; LN5, at 00:20 on 12/01, is December's: the daily collection of
// 11/30 lists LN4 alone, that of 12/01 LN5 alone; the schedule of collection and the collection report of E0777 for
// November hold LN1 to LN4 (5,200.00) and not LN5.
TEST_F(CashierPeriodReview, AReceiptAt2330OnTheLastDayIsTheMonthsAndOneAt0020OnTheFirstIsNot)
{
    november();
    const QString lastDay = dayList("mnuDailyColectionReport", QDate(2026, 11, 30));
    EXPECT_EQ(amountsNaming(lastDay, "LN4"), (QList<QList<Currency>>{{Currency(400)}})) << lastDay.toStdString();
    EXPECT_TRUE(linesNaming(lastDay, "LN5").isEmpty()) << lastDay.toStdString();
    at(12, 2, 9);
    const QString first = dayList("mnuDailyColectionReport", QDate(2026, 12, 1));
    EXPECT_EQ(amountsNaming(first, "LN5"), (QList<QList<Currency>>{{Currency(600)}})) << first.toStdString();
    EXPECT_TRUE(linesNaming(first, "LN4").isEmpty()) << first.toStdString();
    const QString schedule = periodPrint("mnuScheduleOfCollections"), ofE0777 = collectionReport();
    for (const QString& text : {schedule, ofE0777}) {
        for (const char* receipt : {"LN1", "LN2", "LN3", "LN4"})
            EXPECT_EQ(linesNaming(text, receipt).size(), 1) << receipt << "\n" << text.toStdString();
        EXPECT_TRUE(linesNaming(text, "LN5").isEmpty()) << text.toStdString();
    }
    EXPECT_TRUE(ofE0777.contains("5,200.00")) << ofE0777.toStdString();
}

// The lists of one day agree on what it collected: the daily collection of 11/30, the schedule of collection and the
// collection report of all accounts from 11/30 to 11/30, and the payment allocation summary of 11/30 each give LN4's
// 400.00 and total 400.00.
TEST_F(CashierPeriodReview, TheListsOfOneDayAgreeOnWhatItCollected)
{
    november();
    from_ = to_ = QDate(2026, 11, 30);
    const QString daily = dayList("mnuDailyColectionReport", to_), schedule = periodPrint("mnuScheduleOfCollections"),
                  all = collectionReport(true), summary = dayList("mnuPaymentSummaryReport", to_);
    EXPECT_EQ(totalAfter(daily, "Total"), Currency(400)) << daily.toStdString();
    for (const QString& text : {daily, schedule, all, summary}) {
        ASSERT_EQ(amountsNaming(text, "LN4").size(), 1) << text.toStdString();
        EXPECT_EQ(amountsNaming(text, "LN4")[0].value(0), Currency(400)) << text.toStdString();
        for (const char* other : {"LN1", "LN2", "LN3", "LN5"})
            EXPECT_TRUE(linesNaming(text, other).isEmpty()) << other << "\n" << text.toStdString();
    }
}

// LN1 paid 300.00 of 7000771's bill and the doctor's fee with 2% withheld: it paid out the bill and the fee less the
// tax, as the lump sum it has left shows. The payment allocation summary of 11/21 prints of LN1 3,000.00, the bill,
// the fee net of tax and what is left; the over all collection of November counts of LN1 its cash, none of the tax
// withheld, and the summary's line of 11/21 the same.
TEST_F(CashierPeriodReview, TaxWithheldOnTheDoctorsFeeIsNotCountedAsCollected)
{
    november();
    ASSERT_GT(feesPaid_, Currency());
    EXPECT_EQ(stored("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LN1'"), Currency(3000) - ln1PaidOut());
    const QString summary = dayList("mnuPaymentSummaryReport", QDate(2026, 11, 21));
    EXPECT_EQ(amountsNaming(summary, "LN1"),
              (QList<QList<Currency>>{{Currency(3000), Currency(300), feesPaid_, Currency(3000) - ln1PaidOut()}}))
        << summary.toStdString();
    const QString detail = overallOf("mnuOverCollectionDetail");
    Currency counted;
    for (const QList<Currency>& line : amountsNaming(detail, "LN1"))
        counted += line.value(0);
    EXPECT_EQ(counted, ln1PaidOut()) << detail.toStdString();
    const QString days = overallOf("mnuOverCollectionSummary");
    EXPECT_EQ(support::AmountsOnLinesOf(days, "11/21/2026").value(0).last(), ln1PaidOut()) << days.toStdString();
}

// The over all collection of November in its detailed, summary and by-month forms (the year to November) agree: the
// detail's total, the summary's and the by-month line of 11/2026 are one figure.
TEST_F(CashierPeriodReview, TheOverAllCollectionsFormsAgreeOnNovember)
{
    november();
    const QString detail = overallOf("mnuOverCollectionDetail"), summary = overallOf("mnuOverCollectionSummary"),
                  byMonth = overallOf("mnuOverCollectionByMonth");
    const Currency total = totalAfter(detail, "Total collection");
    EXPECT_GT(total, ln1PaidOut()) << detail.toStdString();
    EXPECT_EQ(totalAfter(summary, "Total collection"), total) << summary.toStdString();
    EXPECT_EQ(support::AmountsOnLinesOf(byMonth, "11/2026").value(0).last(), total) << byMonth.toStdString();
}

// The senior citizen's discount with the doctor's share is one discount of what the window showed: the schedule of
// discounts of November lists it once at its whole amount, the bill's part and the doctor's share together, and the
// summary of discounts totals the same.
TEST_F(CashierPeriodReview, TheDiscountWithTheDoctorsShareIsListedOnceAtItsWholeAmount)
{
    november();
    ASSERT_GT(doctorsShare_, Currency());
    const QString schedule = periodPrint("mnuScheduleofDiscountReport"), summary = periodPrint("mnuSummaryofDiscount");
    EXPECT_EQ(amountsNaming(schedule, "7000771"), (QList<QList<Currency>>{{discount_}})) << schedule.toStdString();
    EXPECT_EQ(totalAfter(schedule, "Grand Total"), discount_) << schedule.toStdString();
    EXPECT_EQ(totalAfter(summary, "Grand Total"), discount_) << summary.toStdString();
}

// The refund voucher of 11/27 is listed once among E0777's refunds of November at its 200.00.
TEST_F(CashierPeriodReview, TheRefundOfTheMonthIsListedOnceAtWhatItPaid)
{
    november();
    const QString text = refunds();
    const QList<QList<Currency>> lines = amountsNaming(text, "7000785");
    ASSERT_EQ(lines.size(), 1) << text.toStdString();
    EXPECT_TRUE(lines[0].contains(Currency(200))) << text.toStdString();
}

// The unallocated collections of November print LN1 with what it had left at the month's end and LN2 to LN4 whole;
// the unallocated lump sums, those of which nothing was allocated, LN2 to LN4 alone.
TEST_F(CashierPeriodReview, TheMonthsUnallocatedListsHoldWhatEachReceiptHadLeftAtItsEnd)
{
    november();
    const QString unallocated = periodPrint("mnuUnallocatedCollection"), lumpSums = periodPrint("mnuLumpsum");
    EXPECT_EQ(amountsNaming(unallocated, "LN1").value(0).value(2, Currency::FromDouble(-1)),
              Currency(3000) - ln1PaidOut())
        << unallocated.toStdString();
    EXPECT_TRUE(linesNaming(lumpSums, "LN1").isEmpty()) << lumpSums.toStdString();
    for (const auto& [receipt, amount] :
         std::vector<std::pair<const char*, int>>{{"LN2", 1000}, {"LN3", 800}, {"LN4", 400}})
        for (const QString& text : {unallocated, lumpSums}) {
            const QList<QList<Currency>> lines = amountsNaming(text, receipt);
            ASSERT_EQ(lines.size(), 1) << receipt << "\n" << text.toStdString();
            EXPECT_EQ(lines[0].last(), Currency(amount)) << receipt << "\n" << text.toStdString();
        }
    EXPECT_TRUE(linesNaming(unallocated, "LN5").isEmpty()) << unallocated.toStdString();
}

// The company payments of E0777 for November, with the doctors' fees, are what its receipt paid on 7000771: LN1's
// 300.00 of the bill and the fee less the tax withheld; the senior citizen's discount (D1001) and its doctor's share
// are no payment, nor is the tax withheld. The summarized print gives 7000771 the same sum.
TEST_F(CashierPeriodReview, TheCompanyPaymentsCountNoDiscountAndNoTaxWithheldAsPaid)
{
    november();
    const QString detailed = receivablesOfThePeriod({}, true, "mnuCompanyPaymentDetail"),
                  summarized = receivablesOfThePeriod({}, true, "mnuCompanyPaymentSummary");
    Currency paid;
    for (const QString& line : linesNaming(detailed, "7000771")) {
        EXPECT_TRUE(linesNaming(line, "LN1").size() == 1) << "not a payment of 7000771: " << line.toStdString();
        paid += support::AmountsOnLinesOf(line, "").value(0).value(0);
    }
    EXPECT_EQ(paid, ln1PaidOut()) << detailed.toStdString();
    EXPECT_EQ(amountsNaming(summarized, "7000771").value(0).value(0), ln1PaidOut()) << summarized.toStdString();
}

// PF Allocated Payments prints what the receipts paid of the doctors' fees by the date each was allocated: of
// November, LN1's payment of 11/21 on doctor 1001's fee of 7000771 at what it paid out (the tax withheld is no
// payment), in the detailed list and the summary by doctor alike; of 11/22 to 11/30, nothing of it.
TEST_F(CashierPeriodReview, TheFeesAllocatedInAPeriodAreWhatItsReceiptsPaidOfThemThatPeriod)
{
    november();
    ASSERT_GT(feesPaid_, Currency());
    const QString detailed = receivablesOfThePeriod({}, false, "mnuAllocatedPF"),
                  summary = receivablesOfThePeriod("PF Allocated Payments Summary");
    const QStringList lines = linesNaming(detailed, "7000771");
    ASSERT_EQ(lines.size(), 1) << detailed.toStdString();
    EXPECT_TRUE(lines[0].contains("11/21/2026") && linesNaming(lines[0], "1001").size() == 1) << lines[0].toStdString();
    EXPECT_EQ(arreports_tests::amountsOf(lines[0], "7000771").last(), feesPaid_) << detailed.toStdString();
    EXPECT_EQ(totalAfter(detailed, "Total"), feesPaid_) << detailed.toStdString();
    EXPECT_EQ(amountsNaming(summary, "1001"), (QList<QList<Currency>>{{feesPaid_}})) << summary.toStdString();
    from_ = QDate(2026, 11, 22);
    const QString later = receivablesOfThePeriod({}, false, "mnuAllocatedPF");
    EXPECT_TRUE(linesNaming(later, "7000771").isEmpty()) << later.toStdString();
}

// LN2 spread by the batch allocation on 11/28 over the invoice of 7000771: the over all collection of November
// counts of LN2 what it paid out, the payment allocation summary of 11/25 (LN2's day, printed as of that day) leaves
// it whole, and the unallocated collections of November hold what it had left at the month's end.
TEST_F(CashierPeriodReview, ALumpSumSpreadByTheBatchIsCountedOnceAtWhatItPaidOut)
{
    november();
    const Currency paid = batchOfLN2();
    ASSERT_GT(paid, Currency());
    at(12, 1, 0, 30);
    const QString detail = overallOf("mnuOverCollectionDetail");
    Currency counted;
    for (const QList<Currency>& line : amountsNaming(detail, "LN2"))
        counted += line.value(0);
    EXPECT_EQ(counted, paid) << detail.toStdString();
    const QString ofItsDay = dayList("mnuPaymentSummaryReport", QDate(2026, 11, 25));
    EXPECT_EQ(amountsNaming(ofItsDay, "LN2").value(0).last(), Currency(1000)) << ofItsDay.toStdString();
    const QString unallocated = periodPrint("mnuUnallocatedCollection");
    EXPECT_EQ(amountsNaming(unallocated, "LN2").value(0).last(), Currency(1000) - paid) << unallocated.toStdString();
}

// ---- November printed again after December ----

// LN5 (collected at 00:20 on 12/01) allocated on 12/02 and 200.00 more of LN1 on 12/03: November's prints are as
// they were at 00:30 on 12/01.
TEST_F(CashierPeriodReview, AllocationsInDecemberChangeNothingOfNovembersPrints)
{
    expectNovemberUnchangedBy([this] {
        at(12, 2, 9);
        allocate("LN5", "100", "");
        at(12, 3, 9);
        allocate("LN1", "200", "");
        ASSERT_EQ(stored("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LN5'"), Currency(500));
    });
}

// LN3, collected on 11/26, cancelled by the cashier on 12/02: November's prints are as they were.
TEST_F(CashierPeriodReview, AReceiptCancelledInDecemberChangesNothingOfNovembersPrints)
{
    expectNovemberUnchangedBy([this] {
        at(12, 2, 9);
        cancelledByTheCashier("LN3");
    });
}

// ---- A receipt corrected in December ----
// The lump-sum correction and the OR data correction put right what was keyed wrong about a receipt: the receipt
// corrected is what it always was, so that November printed again shows it corrected, alike in every list that
// shows it.

// LN2, collected on 11/25 and keyed as 1,000.00, corrected on 12/04 as having collected 1,200.00: each of November's
// prints lists LN2 on the lines it listed it on, at 1,200.00 where it printed 1,000.00.
TEST_F(CashierPeriodReview, ALumpSumCorrectedInDecemberIsCorrectedInEveryOneOfNovembersPrints)
{
    november();
    const QStringList before = printNovember();
    at(12, 4, 9);
    correctLumpSum("LN2", "1200");
    ASSERT_EQ(stored("SELECT Amount FROM Billing..tbCashORMaster WHERE RefNum = 'LN2'"), Currency(1200));
    at(12, 10, 9);
    const std::vector<Print> prints = novembersPrints();
    int listing = 0;
    for (size_t i = 0; i < prints.size(); ++i) {
        SCOPED_TRACE(prints[i].name);
        QList<QList<Currency>> corrected = amountsNaming(before[i], "LN2");
        for (QList<Currency>& line : corrected)
            std::replace(line.begin(), line.end(), Currency(1000), Currency(1200));
        listing += corrected.isEmpty() ? 0 : 1;
        const QString after = prints[i].print();
        EXPECT_EQ(amountsNaming(after, "LN2"), corrected) << after.toStdString();
    }
    EXPECT_GE(listing, 4);
}

// LN2, collected on 11/25 from E0777 and left to allocate, corrected by the OR correction on 12/05 as paid by C0002:
// each of November's prints that lists every account lists LN2 as it did, none of them beside E0777's SANTOS, MARIA,
// and E0777's own lists leave it out.
TEST_F(CashierPeriodReview, AReceiptGivenAnotherAccountInDecemberIsThatAccountsInEveryOneOfNovembersPrints)
{
    november();
    const QStringList before = printNovember();
    at(12, 5, 9);
    allocation_tests::MoveReceipt(modals, dialogs, "LN2", "C0002");
    ASSERT_EQ(data_->Execute("SELECT AccountNum FROM Billing..tbCashLumpSum WHERE RefNum = 'LN2'")
                  .Data()
                  .rows.value(0)
                  .value(0)
                  .toString(),
              "C0002");
    at(12, 10, 9);
    const std::vector<Print> prints = novembersPrints();
    int listing = 0;
    for (size_t i = 0; i < prints.size(); ++i) {
        SCOPED_TRACE(prints[i].name);
        const QString after = prints[i].print();
        const QStringList lines = linesNaming(after, "LN2");
        const bool ofE0777 = QString(prints[i].name).contains("of E0777");
        EXPECT_EQ(lines.size(), ofE0777 ? 0 : linesNaming(before[i], "LN2").size()) << after.toStdString();
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains("SANTOS")) << line.toStdString();
        listing += lines.isEmpty() ? 0 : 1;
    }
    EXPECT_GE(listing, 3);
}

// The senior citizen's discount of 11/20 reversed in the correction window on 12/06: November's prints are as they
// were.
TEST_F(CashierPeriodReview, ADiscountReversedInDecemberChangesNothingOfNovembersPrints)
{
    expectNovemberUnchangedBy([this] {
        at(12, 6, 9);
        stay = "7000771";
        const QString reference =
            data_
                ->Execute("SELECT TOP 1 RefNum FROM Billing..tbBillDailyBill WHERE IDNum = '7000771' AND RevenueID = "
                          "'CF'")
                .Data()
                .rows.value(0)
                .value(0)
                .toString();
        ASSERT_FALSE(reference.isEmpty());
        pickPostedLine(reference);
        transactionEntry(8, {"CF", "", "", ""});
        ASSERT_EQ(
            stored("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '7000771' AND RevenueID = 'CF'"),
            Currency());
    });
}

} // namespace cashierperiod
} // namespace
