#include "AllocationFixture.h"
#include "BatchFixture.h"
#include "ReceiptCorrection.h"

#include "allocation/AllocationCommands.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmORDataCorrection.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "allocation/frmUpdateLumpsum.h"
#include "core/Openers.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "reportwindows/ChargesCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmListOfLumpsumPayments.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// The cashier's desk worked through its windows: receipts spent and taken back, vouchers issued and found again,
// receipts corrected while another workstation spends them, and the day's lists held against what was stored.
namespace {

const QString kDeskSaveQuestion = "Are you sure you want to save the allocated entries?";

// What the program tells while `action` runs, each message answered with its default button: for a refusal whose
// wording is the program's to choose.
QStringList DeskTold(const std::function<void()>& action)
{
    struct Recorder final : ui::Dialogs {
        QStringList told;
        int ShowMessage(const ui::Message& message) override
        {
            told << message.prompt;
            return ui::DefaultAnswerOf(message.style);
        }
        QString AskText(const ui::InputRequest&) override { return {}; }
        QString AskSaveFile(const ui::FileRequest&) override { return {}; }
        QString AskOpenFile(const ui::FileRequest&) override { return {}; }
        bool AskPrinter(QPrinter&) override { return false; }
    } recorder;
    ui::Dialogs* previous = ui::InstallDialogs(&recorder);
    action();
    ui::InstallDialogs(previous);
    return recorder.told;
}

// The hospital bill typed as the clerk types it: the amount confirmed without tax, then the discount.
void DeskTypeHospitalBill(support::ScriptedDialogs& dialogs, frmAllocationPayment& w, const QString& amount,
                          const QString& discount)
{
    support::Focus(w.txtAmount[3]);
    w.txtAmount[3]->selectAll();
    support::Type(w.txtAmount[3], amount);
    dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
    support::Press(w.txtAmount[3], Qt::Key_Return);
    if (!discount.isEmpty()) {
        support::Focus(w.txtAmount[1]);
        support::Type(w.txtAmount[1], discount);
    }
}

// Leaves the doctors' fees out of an allocation, row by row, as the clerk excludes them.
void DeskExcludeFees(support::ScriptedDialogs& dialogs, frmAllocationPayment& w, int fromRow = 1)
{
    while (!w.BlankRow(fromRow)) {
        {
            ui::FlexGrid::WindowMove move(*w.grdRevenueEntry);
            w.grdRevenueEntry->SetRow(fromRow);
        }
        dialogs.Expect("Are you sure you want to exclude this entry?").Answer(ui::vbYes);
        support::Click(w.cmdExclude);
    }
}

// A clerk "00123" at the cashier's desk on 12/14/2026, beside the allocation fixture: the lump sums of C001 collected
// that day, LS3 (12,000.00 by check) and LS4 (4,000.00, cancelled by the cashiering module), and OTHER CORP (C002),
// another company. The server dates what the day's windows post.
class CashierDesk : public AllocationTest {
protected:
    void SetUp() override
    {
        AllocationTest::SetUp();
        allocation::RegisterCommands();
        OpenCashiersDesk();
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'OTHER CORP')",
              "INSERT INTO Billing..tbTolvDoctorWithHolding (DoctorID, WithHoldTax) VALUES ('1001', 0.1)"});
    }

    // Finds a receipt in the picker the main window's command opens ("mnuSubAllocationOfPayment" to allocate,
    // "mnuAdjustmentCorrection" to take back), chooses stay 100 of its account and runs `script` in the allocation
    // window the picker opens.
    void OnAllocation(const char* command, const QString& receipt,
                      const std::function<void(frmAllocationPayment&)>& script)
    {
        modals.On<frmShowAllocation>([=, this](frmShowAllocation& picker) {
            support::Activate(&picker);
            picker.txtORNum->setText(receipt);
            support::Click(picker.cmdFind[1]);
            ASSERT_EQ(picker.lvwLookUp->Count(), 1);
            support::Type(picker.txtLastName, "00001234");
            support::Press(picker.txtLastName, Qt::Key_Return);
            ui::FlexGrid& stays = *picker.lvwPatients;
            int row = 1;
            while (row < stays.Rows() && stays.TextMatrix(row, 6) != "100")
                ++row;
            ASSERT_LT(row, stays.Rows());
            {
                ui::FlexGrid::WindowMove move(stays);
                stays.SetRow(row);
            }
            modals.On<frmAllocationPayment>(script);
            support::Click(picker.cmdSelect);
            picker.Unload();
        });
        openers::FindCommand(command)();
    }

    // Allocates an amount of a receipt, less a discount ("" none), to stay 100's hospital bill alone.
    void AllocateHospitalBill(const QString& receipt, const QString& amount, const QString& discount)
    {
        OnAllocation("mnuSubAllocationOfPayment", receipt, [=, this](frmAllocationPayment& w) {
            DeskExcludeFees(dialogs, w);
            DeskTypeHospitalBill(dialogs, w, amount, discount);
            dialogs.Expect(kDeskSaveQuestion).Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdOptions[0]);
        });
    }

    // Allocates of a receipt 3,000.00 of stay 100's hospital bill less a discount of 500.00 (2,500.00 in cash) and
    // doctor 1001's fee of 1,000.00 less 2% withheld (980.00 in cash): 3,480.00 leaves the receipt.
    void AllocateBillAndFee(const QString& receipt)
    {
        OnAllocation("mnuSubAllocationOfPayment", receipt, [=, this](frmAllocationPayment& w) {
            DeskExcludeFees(dialogs, w, 2);
            support::Focus(w.txtPaymentFor);
            support::Type(w.txtPaymentFor, "2");
            support::Press(w.txtPaymentFor, Qt::Key_Return);
            ASSERT_EQ(w.grdRevenueEntry->TextMatrix(1, 5), "980.00");
            DeskTypeHospitalBill(dialogs, w, "3000", "500");
            ASSERT_EQ(w.txtAmount[0]->text(), "2500");
            dialogs.Expect(kDeskSaveQuestion).Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdOptions[0]);
            EXPECT_FALSE(w.IsLoaded());
        });
    }

    // What the lump-sum correction tells when a receipt is corrected as having collected `amount`, typed.
    QStringList CorrectCollected(const QString& receipt, const QString& amount)
    {
        const auto told = std::make_shared<QStringList>();
        modals.On<frmUpdateLumpsum>([=, this](frmUpdateLumpsum& w) {
            support::Type(w.txtRefNum, receipt);
            support::Press(w.txtRefNum, Qt::Key_Return);
            support::Focus(w.txtAmount);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, amount);
            *told = DeskTold([&] { support::Click(w.optOptions[0]); });
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuUpdateLumpsumPayment")();
        return *told;
    }

    lang::Currency Collected(const QString& receipt)
    {
        return lang::CCur(scalar("SELECT Amount FROM Billing..tbCashORMaster WHERE RefNum = '" + receipt + "'"));
    }

    // What the picker offers of a receipt to allocate ("" when it offers nothing).
    QString Offered(const QString& receipt)
    {
        const auto offered = std::make_shared<QString>();
        modals.On<frmShowAllocation>([=, this](frmShowAllocation& picker) {
            support::Activate(&picker);
            picker.txtORNum->setText(receipt);
            support::Click(picker.cmdFind[1]);
            if (picker.lvwLookUp->isEnabled() && picker.lvwLookUp->Count() == 1)
                *offered = picker.lvwLookUp->SubItem(1, 5);
            picker.Unload();
        });
        openers::FindCommand("mnuSubAllocationOfPayment")();
        return *offered;
    }

    lang::Currency Left(const QString& receipt)
    {
        return lang::CCur(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = '" + receipt + "'"));
    }

    // The text of a list of the day that a date report window printed.
    QString DateList(const char* item)
    {
        modals.On<frmReportDate>([](frmReportDate& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 14));
            support::Click(w.cmdOptions[0]);
        });
        openers::FindCommand(item)();
        return support::PrintedReportText(shows.Records().last().report);
    }

    // The text of a list of the period from `first` through `last` that a period report window printed.
    QString PeriodList(const char* item, const QDate& first, const QDate& last)
    {
        modals.On<frmReportPeriod>([=, this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(first);
            w.dtpPeriod[1]->SetValue(last);
            support::Click(w.cmdOK);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)();
        return support::PrintedReportText(shows.Records().last().report);
    }

    report::ShowRecorder shows;
};

} // namespace

// LS3 pays 3,000.00 of stay 100's hospital bill with a discount of 500.00 granted (2,500.00 in cash), and doctor
// 1001's fee of 1,000.00 with 2% withheld (980.00 in cash): the receipt spends 3,480.00 and has 8,520.00 left, as
// the picker offers it. The payment allocation summary of the day leaves the same amount not allocated.
TEST_F(CashierDesk, TheAllocationSummaryLeavesUnallocatedWhatTheReceiptHasLeft)
{
    AllocateBillAndFee("LS3");
    EXPECT_EQ(Left("LS3"), lang::Currency(8520));
    EXPECT_EQ(Offered("LS3"), "8520");
    const QList<QList<lang::Currency>> row = support::AmountsOnLinesOf(DateList("mnuPaymentSummaryReport"), "LS3");
    ASSERT_EQ(row.size(), 1);
    ASSERT_EQ(row[0].size(), 4);
    EXPECT_EQ(row[0][0], lang::Currency(12000));
    EXPECT_EQ(row[0][3], lang::Currency(8520)) << "not allocated";
    EXPECT_EQ(row[0][0] - row[0][1] - row[0][2], row[0][3]);
}

// LS3 pays 3,000.00 of stay 100's hospital bill with a discount of 500.00 granted: 2,500.00 is collected money. The
// overall collection of the day, with the doctors' fees, prints of LS3 the 2,500.00 and no discount.
TEST_F(CashierDesk, TheOverallCollectionCountsNoDiscountAsCollected)
{
    AllocateHospitalBill("LS3", "3000", "500");
    ASSERT_EQ(Left("LS3"), lang::Currency(9500));
    openers::FindCommand("mnuOverCollectionDetail")();
    frmPaymentSummary& w = frmPaymentSummary::Default();
    support::Click(w.optDate[3]);
    support::Click(w.chkPF);
    support::Click(w.optOptions[0]);
    ASSERT_EQ(shows.Records().size(), 1);
    lang::Currency collected;
    for (const QList<lang::Currency>& line :
         support::AmountsOnLinesOf(support::PrintedReportText(shows.Records().last().report), "LS3"))
        for (const lang::Currency& amount : line)
            collected += amount;
    EXPECT_EQ(collected, lang::Currency(2500));
}

// The list of lump-sum payments, every receipt by date: the cancelled LS4 is marked, and the list's total holds
// only the receipts that hold money (LS1 and LS3, nothing of them allocated). Listed with balances, LS4 is absent.
TEST_F(CashierDesk, TheLumpSumListTotalsNoCancelledReceipt)
{
    const auto list = [&](int arrangement) {
        modals.On<frmListOfLumpsumPayments>([=, this](frmListOfLumpsumPayments& w) {
            support::Click(w.optOption[arrangement]);
            support::Click(w.optOptions[0]);
        });
        openers::FindCommand("frmListOfLumpsumPayments")({});
        return support::PrintedReportText(shows.Records().last().report);
    };
    const QString all = list(3);
    ASSERT_TRUE(all.contains("LS4"));
    EXPECT_EQ(support::AmountsOnLinesOf(all, "Total"), (QList<QList<lang::Currency>>{{lang::Currency(22000)}}));
    const QString withBalances = list(0);
    EXPECT_FALSE(withBalances.contains("LS4"));
    EXPECT_EQ(support::AmountsOnLinesOf(withBalances, "Total"),
              (QList<QList<lang::Currency>>{{lang::Currency(22000)}}));
}

// LS1 pays 5,000.00 of stay 100's hospital bill less a discount of 1,000.00: 4,000.00 leaves the receipt. An
// adjustment typed as 5,000.00 of cash would hand the receipt back 1,000.00 it never paid out: it is refused, the
// receipt keeps the 6,000.00 it has left, and the picker never offers more than it collected.
TEST_F(CashierDesk, AnAdjustmentGivesTheReceiptBackNoMoreThanItPaidOut)
{
    AllocateHospitalBill("LS1", "5000", "1000");
    ASSERT_EQ(Left("LS1"), lang::Currency(6000));
    OnAllocation("mnuAdjustmentCorrection", "LS1", [&](frmAllocationPayment& w) {
        EXPECT_EQ(w.txtRemittance->text(), "4000");
        DeskExcludeFees(dialogs, w);
        DeskTypeHospitalBill(dialogs, w, "5000", "");
        const QStringList told = DeskTold([&] { support::Click(w.cmdOptions[0]); });
        EXPECT_FALSE(told.contains("Data has been successfully saved!")) << told.join(" | ").toStdString();
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    });
    EXPECT_EQ(Left("LS1"), lang::Currency(6000));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND Amount < 0"), 0);
    EXPECT_EQ(Offered("LS1"), "6000");
}

// LS3 paid out 3,480.00 of its 12,000.00: 2,500.00 of the hospital bill after a discount of 500.00, and 980.00 of a
// fee of 1,000.00 after 20.00 withheld. What it paid out is the least it can be corrected to have collected: 3,479.99
// is refused, 3,480.00 leaves it nothing to spend, and the day's collection lists print the 3,480.00 it now collected.
TEST_F(CashierDesk, ALumpSumIsCorrectedDownToTheMoneyItPaidOutNotToTheBillsItSettled)
{
    AllocateBillAndFee("LS3");
    ASSERT_EQ(Left("LS3"), lang::Currency(8520));
    const QStringList refused = CorrectCollected("LS3", "3479.99");
    EXPECT_FALSE(refused.contains("Data successfully saved!")) << refused.join(" | ").toStdString();
    EXPECT_EQ(Collected("LS3"), lang::Currency(12000));
    EXPECT_EQ(Left("LS3"), lang::Currency(8520));

    EXPECT_EQ(CorrectCollected("LS3", "3480"), QStringList{"Data successfully saved!"});
    EXPECT_EQ(Collected("LS3"), lang::Currency(3480));
    EXPECT_EQ(Left("LS3"), lang::Currency());
    EXPECT_EQ(Offered("LS3"), "");
    for (const char* list : {"mnuDailyColectionReport", "mnuBreakdownOfDailyCollection"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(support::AmountsOnLinesOf(DateList(list), "LS3"),
                  (QList<QList<lang::Currency>>{{lang::Currency(3480)}}));
    }
}

// LS3 paid 3,000.00 of stay 100's hospital bill and an adjustment took all of it back: LS3 has nothing allocated, so it
// can be corrected to have collected 1,000.00, all of it left to spend.
TEST_F(CashierDesk, ALumpSumWhoseAllocationWasTakenBackIsCorrectedAsIfNeverSpent)
{
    AllocateHospitalBill("LS3", "3000", "");
    OnAllocation("mnuAdjustmentCorrection", "LS3", [&](frmAllocationPayment& w) {
        ASSERT_EQ(w.txtRemittance->text(), "3000");
        DeskExcludeFees(dialogs, w);
        DeskTypeHospitalBill(dialogs, w, "3000", "");
        dialogs.Expect(kDeskSaveQuestion).Answer(ui::vbYes);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
    });
    ASSERT_EQ(Left("LS3"), lang::Currency(12000));
    EXPECT_EQ(CorrectCollected("LS3", "1000"), QStringList{"Data successfully saved!"});
    EXPECT_EQ(Collected("LS3"), lang::Currency(1000));
    EXPECT_EQ(Left("LS3"), lang::Currency(1000));
    EXPECT_EQ(Offered("LS3"), "1000");
}

// LS1 (10,000.00 collected) paid 2,000.00 of stay 100's hospital bill, 1,000.00 more discounted; LS3 (12,000.00) paid
// out 3,480.00 (2,500.00 of the bill, 500.00 discounted, 980.00 to a doctor, 20.00 withheld). The month's list of
// unallocated payments prints of each what it collected, what it paid out and what it has left, as the picker offers.
TEST_F(CashierDesk, TheListOfUnallocatedPaymentsLeavesUnallocatedWhatEachReceiptHasLeft)
{
    AllocateBillAndFee("LS3");
    AllocateHospitalBill("LS1", "3000", "1000");
    ASSERT_EQ(Offered("LS1"), "8000");
    ASSERT_EQ(Offered("LS3"), "8520");
    modals.On<frmReportPeriod>([&](frmReportPeriod& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 14));
        support::Click(w.cmdOK);
    });
    openers::FindCommand("mnuUnallocatedCollection")();
    const QString list = support::PrintedReportText(shows.Records().last().report);
    EXPECT_EQ(support::AmountsOnLinesOf(list, "LS1"),
              (QList<QList<lang::Currency>>{{lang::Currency(10000), lang::Currency(2000), lang::Currency(8000)}}));
    EXPECT_EQ(support::AmountsOnLinesOf(list, "LS3"),
              (QList<QList<lang::Currency>>{{lang::Currency(12000), lang::Currency(3480), lang::Currency(8520)}}));
}

// LS1 (10,000.00) and LS3 (12,000.00) were collected by PINEDA in December; LS3 then paid out 3,480.00 and LS1
// 2,000.00. The month's performance report prints PINEDA's two receipts as the 22,000.00 they collected, not the
// 16,520.00 they have left.
TEST_F(CashierDesk, TheMonthsPerformanceCountsWhatEachReceiptCollectedWhateverItPaidOutSince)
{
    AllocateBillAndFee("LS3");
    AllocateHospitalBill("LS1", "2000", "");
    modals.On<frmReportMonth>([&](frmReportMonth& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openers::FindCommand("mnuPerformanceCollectionReport")();
    const QString print = support::PrintedReportText(shows.Records().last().report);
    // PINEDA's line, and his name among the collectors who sign.
    EXPECT_EQ(support::AmountsOnLinesOf(print, "PINEDA"), (QList<QList<lang::Currency>>{{lang::Currency(22000)}, {}}))
        << print.toStdString();
}

// LS1 (10,000.00, 12/02) and LS3 (12,000.00, 12/14) are printed in the lists of 12/01 to 12/14, LS3 with 3,480.00 paid
// out that day; on 12/15 the clerk allocates 1,000.00 more of LS3 and 1,000.00 of LS1. The period's lists of
// unallocated payments and of unallocated lump sums, and the allocation summary of 12/14, print as they did: the
// allocations of 12/15 are the next period's.
TEST_F(CashierDesk, AnAllocationAfterThePeriodLeavesThePeriodsListsOfUnallocatedPaymentsAsTheyWere)
{
    AllocateBillAndFee("LS3");
    const auto period = [&](const char* command) {
        return PeriodList(command, QDate(2026, 12, 1), QDate(2026, 12, 14));
    };
    // The prints, the day each was printed on left out.
    const auto prints = [&] {
        QStringList texts{period("mnuUnallocatedCollection"), period("mnuLumpsum"),
                          DateList("mnuPaymentSummaryReport")};
        for (QString& text : texts)
            text.remove(QRegularExpression("Printed \\d\\d/\\d\\d/\\d{4}"));
        return texts;
    };
    const QStringList before = prints();
    EXPECT_EQ(support::AmountsOnLinesOf(before[0], "LS3"),
              (QList<QList<lang::Currency>>{{lang::Currency(12000), lang::Currency(3480), lang::Currency(8520)}}));
    EXPECT_EQ(support::AmountsOnLinesOf(before[1], "LS1"),
              (QList<QList<lang::Currency>>{{lang::Currency(10000), lang::Currency(), lang::Currency(10000)}}));

    clock.Set(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    server_->SetClock(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
    AllocateHospitalBill("LS3", "1000", "");
    AllocateHospitalBill("LS1", "1000", "");
    ASSERT_EQ(Left("LS3"), lang::Currency(7520));
    ASSERT_EQ(Left("LS1"), lang::Currency(9000));
    const QStringList after = prints();
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i], before[i]);
    }
}

// LS1 (10,000.00, 12/02) and LS3 (12,000.00, 12/14) stood through December; at 00:20 on 01/01 the cashiering module
// cancels LS3. December's lists of unallocated payments and of unallocated lump sums and the collection of 12/14,
// printed again, print LS3 as they did before: it was cancelled in January. A list whose period takes in 01/01 leaves
// it out, as it does LS4, cancelled before the server kept when.
TEST_F(CashierDesk, ALumpSumCancelledOnTheNextMonthsFirstStillPrintsInTheMonthsLists)
{
    clock.Set(QDateTime(QDate(2027, 1, 1), QTime(0, 15)));
    server_->SetClock(QDateTime(QDate(2027, 1, 1), QTime(0, 20)));
    const auto period = [&](const char* command, const QDate& last) {
        return PeriodList(command, QDate(2026, 12, 1), last);
    };
    const auto december = [&] {
        QStringList texts{period("mnuUnallocatedCollection", QDate(2026, 12, 31)),
                          period("mnuLumpsum", QDate(2026, 12, 31)), DateList("mnuDailyColectionReport")};
        for (QString& text : texts)
            text.remove(QRegularExpression("Printed \\d\\d/\\d\\d/\\d{4}"));
        return texts;
    };
    const QStringList before = december();
    for (const QString& text : before) {
        EXPECT_TRUE(text.contains("LS3")) << text.toStdString();
        EXPECT_FALSE(text.contains("LS4")) << text.toStdString();
    }

    server_->Connect()->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = 'LS3'");
    EXPECT_EQ(scalar("SELECT CancelDate FROM Billing..tbTolvLumpSumCancel WHERE RefNum = 'LS3'").toDateTime(),
              QDateTime(QDate(2027, 1, 1), QTime(0, 20)));
    EXPECT_EQ(Offered("LS3"), "");
    const QStringList after = december();
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_FALSE(period("mnuLumpsum", QDate(2027, 1, 1)).contains("LS3"));
}

// The cashiering module cancels LS3 at 00:20 on 01/01, then LS1, LS3 and LS4 in one update at 00:40. Each receipt keeps
// the moment it was first cancelled (LS3 00:20, LS1 00:40, LS4, cancelled before the server kept when, none), so
// December's list of lump sums prints LS1 and LS3 as it did. Taking the mark back from LS1 and LS3 at once removes both
// dates and offers the receipts again.
TEST_F(CashierDesk, ARecancelKeepsTheFirstDateAndAManyRowUpdateKeepsEachReceipts)
{
    clock.Set(QDateTime(QDate(2027, 1, 1), QTime(0, 15)));
    const auto december = [&] {
        return PeriodList("mnuLumpsum", QDate(2026, 12, 1), QDate(2026, 12, 31))
            .remove(QRegularExpression("Printed \\d\\d/\\d\\d/\\d{4}"));
    };
    const auto dates = [&] {
        QMap<QString, QDateTime> kept;
        const auto read = server_->Connect()->Execute("SELECT RefNum, CancelDate FROM Billing..tbTolvLumpSumCancel");
        for (const QList<QVariant>& row : read.Data().rows)
            kept[row.value(0).toString()] = row.value(1).toDateTime();
        return kept;
    };
    const QString before = december();
    ASSERT_TRUE(before.contains("LS1") && before.contains("LS3"));

    server_->SetClock(QDateTime(QDate(2027, 1, 1), QTime(0, 20)));
    server_->Connect()->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = 'LS3'");
    server_->SetClock(QDateTime(QDate(2027, 1, 1), QTime(0, 40)));
    server_->Connect()->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum IN ('LS1', 'LS3', 'LS4')");
    EXPECT_EQ(dates(), (QMap<QString, QDateTime>{{"LS1", QDateTime(QDate(2027, 1, 1), QTime(0, 40))},
                                                 {"LS3", QDateTime(QDate(2027, 1, 1), QTime(0, 20))}}));
    EXPECT_EQ(december(), before);
    EXPECT_EQ(Offered("LS1"), "");

    server_->Connect()->Execute("UPDATE Billing..tbCashLumpSum SET Status = NULL WHERE RefNum IN ('LS1', 'LS3')");
    EXPECT_TRUE(dates().isEmpty());
    EXPECT_EQ(Offered("LS1"), "10000");
}

// LS3 paid 2,500.00 of stay 100's hospital bill with 500.00 more discounted, and LS1 2,000.00 with 1,000.00
// discounted: ACME HEALTH's receipts paid 4,500.00 of hospital bills. The summary of allocated hospital-bill payments
// prints that, and its detailed list prints what each receipt paid, no discount as a payment.
TEST_F(CashierDesk, TheHospitalBillPaymentsCountNoDiscountAsPaid)
{
    AllocateHospitalBill("LS3", "3000", "500");
    AllocateHospitalBill("LS1", "3000", "1000");
    const auto list = [&](const char* item) {
        modals.On<frmReportDateEntry>([=, this](frmReportDateEntry& w) {
            w.dtStartDate->SetValue(QDate(2026, 12, 1));
            w.dtEndDate->SetValue(QDate(2026, 12, 14));
            support::Click(w.cmdOptions[0]);
            w.Unload();
        });
        openers::FindCommand(item)();
        return support::PrintedReportText(shows.Records().last().report);
    };
    EXPECT_EQ(support::AmountsOnLinesOf(list("mnuHBPayments"), "ACME HEALTH"),
              (QList<QList<lang::Currency>>{{lang::Currency(4500)}}));
    const QString detailed = list("mnuHBPaymentsDetailed");
    EXPECT_EQ(support::AmountsOnLinesOf(detailed, "LS3"), (QList<QList<lang::Currency>>{{lang::Currency(2500)}}));
    EXPECT_EQ(support::AmountsOnLinesOf(detailed, "LS1"), (QList<QList<lang::Currency>>{{lang::Currency(2000)}}));
}

namespace {

// The refund vouchers of stay 100, credited 1,500.00 (fees of 1,500.00 paid 3,000.00), as the ledger opens them.
class VoucherDesk : public CashierDesk {
protected:
    void SetUp() override
    {
        CashierDesk::SetUp();
        // Stay 100's receivable lines are its bill lines': C001 holds the credit of 3,000.00 on the hospital bill's
        // side and owes the fees.
        exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'OR9', "
              "'PY', 3000, 'C')",
              "DELETE FROM Billing..tbTolvLedger WHERE IDNum = '100' AND RefNum IN ('C3', 'C4')"});
    }

    void OnVoucher(const std::function<void(frmRefundVoucher&)>& script, lang::Currency bill = lang::Currency(-1500))
    {
        modals.On<frmRefundVoucher>(script);
        openers::FindCommand("frmRefundVoucher")(
            {.hospNum = "00001234", .admissionNumber = "100", .accountNum = "C001", .totalBill = bill});
    }

    // A new voucher of a type without a doctor, for an amount.
    void Issue(int option, const QString& amount, const QString& outcome)
    {
        OnVoucher([=, this](frmRefundVoucher& w) {
            support::Click(w.cmdNew);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, amount);
            w.optRefundType[option]->click();
            dialogs.Expect(outcome);
            support::Click(w.cmdIssue);
            w.Unload();
        });
    }
};

} // namespace

// The whole credit of 1,500.00 paid out to another party on a voucher (a special procedure done outside, the
// hospital's lithotripter): the stay has nothing left to refund, so a voucher refunding the same credit to the patient
// is refused and posts nothing.
TEST_F(VoucherDesk, AVoucherPaidToAnotherPartyLeavesNoCreditToRefundAgain)
{
    for (const int option : {3, 4}) {
        SCOPED_TRACE(option);
        exec({"DELETE FROM Billing..tbBillRefundVoucher", "DELETE FROM Billing..tbBillDailyBill WHERE RefNum LIKE "
                                                          "'%R'"});
        Issue(option, "1500", "Data was successfully saved.");
        Issue(0, "1500", "Amount to Refund cannot be greater than the credit balance of 0.00.");
        EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher"), 1);
    }
}

// A voucher that moved 1,000.00 of the excess to doctor 1001's fee, 100.00 withheld, paid the doctor 900.00. Found
// again by its number, the window shows that payment and that tax, as the voucher prints them.
TEST_F(VoucherDesk, AFoundDoctorsVoucherShowsThePaymentItMade)
{
    OnVoucher([&](frmRefundVoucher& w) {
        support::Click(w.cmdNew);
        w.txtAmount->selectAll();
        support::Type(w.txtAmount, "1000");
        w.optRefundType[2]->click();
        support::Type(w.txtDoctor, "1001");
        dialogs.Expect("Do you wish to withhold tax?").Answer(ui::vbYes);
        support::Press(w.txtDoctor, Qt::Key_Return);
        ASSERT_EQ(w.txtPayment->text(), "900.00");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.cmdIssue);
        w.Unload();
    });
    ASSERT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = '00000124R' AND RevenueID = 'FP' "
                    "AND Amount = 900"),
              1);
    OnVoucher([&](frmRefundVoucher& w) {
        w.txtRvNum->setText("00000124R");
        support::Click(w.cmdSearch);
        EXPECT_EQ(w.txtPayment->text(), "900.00");
        EXPECT_EQ(w.txtWithHoldingTax->text(), "100.00");
        support::Click(w.cmdIssue);
        w.Unload();
    });
    const QString printed = support::PrintedReportText(shows.Records().last().report);
    EXPECT_EQ(support::AmountsOnLinesOf(printed, "Amount refunded"),
              (QList<QList<lang::Currency>>{{lang::Currency(900)}}));
}

// Doctor 1001 was paid 1,500.00 of his 1,000.00 while the stay still owes 2,000.00 of its hospital bill. A voucher
// moving his 500.00 excess to the hospital payment refunds nothing out of the stay: it is saved, and leaves the doctor
// owed nothing back and the hospital bill 500.00 lower.
TEST_F(VoucherDesk, AFeeExcessMovedToTheHospitalBillIsSavedAndMovesIt)
{
    exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'OR9'",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'C3', 'RB', "
          "2000, 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', 'OR9', "
          "'FP', '1001', 1500, 'C')"});
    const auto owedTo = [&](const QString& doctor) {
        lang::Currency owed;
        for (db::Recordset rs = connection_->Execute("BILLING..sp_Tolv_LoadApplyToPF_Admission '100'"); !rs.Eof();
             rs.MoveNext())
            if (rs.Fields("Itemid").Text() == doctor)
                owed = lang::CCur(rs.Fields("Amount").Value());
        return owed;
    };
    const auto owed = [&] {
        db::Recordset bill = connection_->Execute("Billing..sp_TOLV_LoadConfinementBill '100'");
        return lang::CCur(bill.Fields("HospitalBill").Value()) + lang::CCur(bill.Fields("ProfFee").Value()) -
               lang::CCur(bill.Fields("TotalPayment").Value());
    };
    const lang::Currency before = owed();
    ASSERT_EQ(owedTo("1001"), lang::Currency(-500));
    OnVoucher(
        [&](frmRefundVoucher& w) {
            support::Click(w.cmdNew);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, "500");
            w.optRefundType[7]->click();
            support::Type(w.txtDoctor, "1001");
            dialogs.Expect("Do you wish to withhold tax?").Answer(ui::vbNo);
            support::Press(w.txtDoctor, Qt::Key_Return);
            dialogs.Expect("Data was successfully saved.");
            support::Click(w.cmdIssue);
            w.Unload();
        },
        lang::Currency(2000));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher"), 1);
    EXPECT_EQ(owedTo("1001"), lang::Currency());
    EXPECT_EQ(owed(), before);
}

// The clerk allocates 2,000.00 of LS1 (ACME HEALTH's) to stay 100; meanwhile another workstation corrects LS1 as
// paid by OTHER CORP. The save would spend OTHER CORP's money on ACME HEALTH's share of the stay: it is refused,
// and LS1 keeps all it had.
TEST_F(CashierDesk, AReceiptMovedToAnotherCompanyMeanwhileIsNotSpentOnTheFirstCompanysStay)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    OnAllocation("mnuSubAllocationOfPayment", "LS1", [&](frmAllocationPayment& w) {
        DeskExcludeFees(dialogs, w);
        DeskTypeHospitalBill(dialogs, w, "2000", "");
        AsWorkstation(other, [&] { allocation_tests::MoveReceipt(modals, dialogs, "LS1", "C002"); });
        ASSERT_EQ(scalar("SELECT AccountNum FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toString(), "C002");
        const QStringList told = DeskTold([&] { support::Click(w.cmdOptions[0]); });
        EXPECT_FALSE(told.contains("Data has been successfully saved!")) << told.join(" | ").toStdString();
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    });
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
    EXPECT_EQ(Left("LS1"), lang::Currency(10000));
}

// 4,000.00 of LS1, ACME HEALTH's receipt, paid stay 100's share of ACME HEALTH. Correcting LS1 as paid by OTHER CORP
// would leave OTHER CORP's receipt paying ACME HEALTH's patient while ACME HEALTH's lists lose it: the correction is
// refused and LS1 stays ACME HEALTH's.
TEST_F(CashierDesk, AReceiptAlreadySpentOnACompanysStayIsNotMovedToAnotherCompany)
{
    AllocateHospitalBill("LS1", "4000", "");
    ASSERT_EQ(Left("LS1"), lang::Currency(6000));
    modals.On<frmORDataCorrection>([&](frmORDataCorrection& w) {
        support::Type(w.txtORNum, "LS1");
        support::Press(w.txtORNum, Qt::Key_Return);
        support::Focus(w.txtAccount[0]);
        w.txtAccount[0]->selectAll();
        support::Type(w.txtAccount[0], "C002");
        support::Press(w.txtAccount[0], Qt::Key_Return);
        ASSERT_EQ(w.txtAccount[1]->text(), "OTHER CORP");
        const QStringList told = DeskTold([&] { support::Click(w.optOptions[0]); });
        EXPECT_FALSE(told.contains("OR data successfully updated!")) << told.join(" | ").toStdString();
        w.Unload();
    });
    openers::FindCommand("mnuORCollectionEntry")();
    EXPECT_EQ(scalar("SELECT AccountNum FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toString(), "C001");
}

// LS3, nothing of it spent, is corrected as paid by OTHER CORP. The payment summary of OTHER CORP lists it for the
// 12,000.00 it collected, ACME HEALTH's no longer does, and the day's collection shows it paid by C002.
TEST_F(CashierDesk, AReceiptCorrectedToAnotherCompanyIsListedUnderThatCompanyAlone)
{
    allocation_tests::MoveReceipt(modals, dialogs, "LS3", "C002");
    const auto summaryOf = [&](const QString& account) {
        modals.On<frmPaymentSummary>([=, this](frmPaymentSummary& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 14));
            w.dtpEndingDate->SetValue(QDate(2026, 12, 14));
            support::Focus(w.txtAccount[0]);
            support::Type(w.txtAccount[0], account);
            support::Press(w.txtAccount[0], Qt::Key_Return);
            support::Click(w.optOptions[0]);
            w.Unload();
        });
        openers::FindCommand("mnuPaymentReport")();
        return support::PrintedReportText(shows.Records().last().report);
    };
    const QString other = summaryOf("C002");
    EXPECT_TRUE(other.contains("OTHER CORP")) << other.toStdString();
    EXPECT_EQ(support::AmountsOnLinesOf(other, "LS3"), (QList<QList<lang::Currency>>{{lang::Currency(12000)}}));
    EXPECT_FALSE(summaryOf("C001").contains("LS3"));
    const QString day = DateList("mnuDailyColectionReport");
    const qsizetype line = day.indexOf("LS3");
    ASSERT_GE(line, 0);
    EXPECT_TRUE(day.mid(line, day.indexOf(u'\n', line) - line).contains("C002")) << day.toStdString();
}

namespace {

class BatchDesk : public BatchTest {
protected:
    void SetUp() override
    {
        BatchTest::SetUp();
        ModTOLV::BusinessDate = "12/14/2026 9:00:00 AM";
        exec({"INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('CL01', 'PINEDA', 'Y')",
              "INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('CL02', 'DAVID', 'Y')",
              "UPDATE Billing..tbCashLumpSum SET CollectorID = 'CL01'"});
    }

    double Left(const QString& receipt)
    {
        return scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = '" + receipt + "'").toDouble();
    }
    int LinesOf(const QString& receipt)
    {
        return scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = '" + receipt + "'").toInt() +
               scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = '" + receipt + "'").toInt();
    }
    // TI-1 listed under OR1 with its hospital bills as listed and stay 100's doctors paid in full.
    void Enter(frmBatchAllocation& w)
    {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        ASSERT_EQ(w.txtUnAllocatedAmount->text(), "20,000.00");
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            f.cmdApply->click();
            f.cmdSave->click();
        });
        w.grdPatient->cmdEntry->click();
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "3,000.00");
    }
};

} // namespace

// While the clerk enters ACME HEALTH's batch under OR1, the cashiering module cancels OR1, or another workstation
// corrects it as paid by OTHER CORP: Allocate checks the receipt again, tells why, and spends nothing of it, neither
// the hospital bills nor the doctors.
TEST_F(BatchDesk, AReceiptCancelledOrMovedWhileItsBatchIsEnteredIsNotSpent)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    const struct {
        const char* change;
        std::function<void()> meanwhile;
        const char* told;
    } cases[] = {
        {"cancelled",
         [&] { server_->Connect()->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = 'OR1'"); },
         "Sorry but the Receipt Number that you have entered was cancelled! Please make sure that you entered the "
         "correct Receipt Number."},
        {"moved", [&] { AsWorkstation(other, [&] { allocation_tests::MoveReceipt(modals, dialogs, "OR1", "C002"); }); },
         "The entered receipt belongs to OTHER CORP. Please check if you entered the right receipt number."},
    };
    VerificationLayout layout;
    report::ShowRecorder shown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        exec({"UPDATE Billing..tbCashLumpSum SET Status = '', AccountNum = 'C001', CompanyID = 'CID-77' WHERE RefNum "
              "= 'OR1'"});
        batch([&](frmBatchAllocation& w) {
            Enter(w);
            c.meanwhile();
            dialogs.Expect(kDeskSaveQuestion).Answer(ui::vbYes);
            dialogs.Expect(c.told);
            w.cmdAllocate->click();
            w.Unload();
        });
        EXPECT_EQ(LinesOf("OR1"), 0);
        EXPECT_EQ(Left("OR1"), 20000);
        EXPECT_TRUE(shown.Records().isEmpty());
    }
}

// Correcting only who collected OR1 leaves the rest of the receipt as it was: the picker still lists it under the
// company identifier the cashiering module gave it.
TEST_F(BatchDesk, CorrectingWhoCollectedAReceiptKeepsItsCompany)
{
    modals.On<frmORDataCorrection>([&](frmORDataCorrection& w) {
        support::Type(w.txtORNum, "OR1");
        support::Press(w.txtORNum, Qt::Key_Return);
        ASSERT_EQ(w.txtCollector[0]->text(), "CL01");
        support::Focus(w.txtCollector[0]);
        w.txtCollector[0]->selectAll();
        support::Type(w.txtCollector[0], "CL02");
        support::Press(w.txtCollector[0], Qt::Key_Return);
        dialogs.Expect("OR data successfully updated!");
        support::Click(w.optOptions[0]);
    });
    openers::FindCommand("mnuORCollectionEntry")();
    EXPECT_EQ(scalar("SELECT CollectorID FROM Billing..tbCashLumpSum WHERE RefNum = 'OR1'").toString(), "CL02");
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Activate(&picker);
        picker.txtORNum->setText("OR1");
        support::Click(picker.cmdFind[1]);
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        EXPECT_EQ(picker.lvwLookUp->SubItem(1, 7), "CID-77");
        picker.Unload();
    });
    openers::FindCommand("mnuSubAllocationOfPayment")();
}
