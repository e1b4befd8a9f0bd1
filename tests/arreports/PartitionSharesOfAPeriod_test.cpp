#include "app/ReceivableStay.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "platform/lang/Amounts.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmReportDateEntry.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <optional>

// The reports of a period that print a stay's partition (the assistance of the range, broken down, monitored,
// re-imbursed and as a summary of charges) print each stay's shares as they stood at the period's end: a partition
// saved again, or reset, after the period leaves a month's print as it was, and a partition saved late on the period's
// last day is in it.
namespace {

using lang::Currency;

class PartitionSharesOfAPeriod : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        // The stay's receivable began on its discharge, 12/08, inside every period the reports are printed for.
        data_->Execute("UPDATE Billing..tbTolvMaster SET ARDate = '2026-12-08 10:00:00', DischargeDate = '2026-12-08 "
                       "10:00:00' WHERE IDNum = '7000771'");
    }

    // Both clocks, the server's and the workstation's, at `moment`.
    void at(const QDateTime& moment)
    {
        server_->SetClock(moment);
        clock_.emplace(moment);
    }

    // The date-range report of the additional reports' item `item` for 12/01 to `end`: its printed text.
    QString assistancePrint(const char* item, const QDate& end)
    {
        report::ShowRecorder shows;
        modals.On<frmReportDateEntry>([end](frmReportDateEntry& w) {
            w.dtStartDate->SetValue(QDate(2026, 12, 1));
            w.dtEndDate->SetValue(end);
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuAdditionalReport")();
        frmAdditionalReports& menu = frmAdditionalReports::Default();
        menu.Item(item)->trigger();
        if (menu.IsLoaded())
            menu.Unload();
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    // The doctors' allocated fees of the receivables window titled `title` for 12/01 to `end`, every account.
    QString allocatedFeesPrint(const char* title, const QDate& end)
    {
        report::ShowRecorder shows;
        modals.On<frmAccountsReceivable_byPeriod>([end](frmAccountsReceivable_byPeriod& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndingDate->SetValue(end);
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("frmAccountsReceivable_byPeriod")({.formType = title});
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    // Every report of the partition for 12/01 to `end` (December by default), printed on 03/01/2027 at 09:00 whatever
    // was saved since, so that two prints differ only by what they read.
    std::map<QString, QString> prints(const QDate& end = QDate(2026, 12, 31))
    {
        at(QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
        // The clerk's business date that day, which no period chosen goes beyond.
        ModTOLV::BusinessDate = "03/01/2027";
        std::map<QString, QString> printed;
        for (const char* item : {"mnuMAIP", "mnuBreakdownAssistance", "mnuReimburseReport", "mnuAssistanceMonitoring"})
            printed[item] = assistancePrint(item, end);
        for (const char* title : {"PF Allocated Payments", "PF Allocated Payments Summary"})
            printed[title] = allocatedFeesPrint(title, end);
        return printed;
    }

    // The partition window from the stay's ledger: doctor 1001's fee given back from C0002 to the primary account,
    // C0002's hospital-bill share typed as `bill` and the patient's own account (00007771) given `own` of it.
    void partitionChanged(const QString& bill, const QString& own)
    {
        const auto change = [this, bill, own](TransferAccountBase& w) {
            const int slot = w.Spec().partitionSlots[0];
            w.SSTab1->SetTab(0);
            w.grdDoctor[slot]->SetRow(1);
            support::Click(w.cmdRemove);
            enterInPartition(w, w.txtHospital[slot], bill);
            enterInPartition(w, w.txtAccount[w.Spec().partitionSlots[1]], "00007771");
            enterInPartition(w, w.txtHospital[w.Spec().partitionSlots[1]], own);
            support::Focus(w.cmdAccountCancel);
            dialogs.Expect("Account successfully transferred... ");
            support::Click(w.cmdAccountOK);
        };
        modals.On<frmTransferAccount>(change);
        modals.On<frmTransferAccountV3>(change);
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    }

    // The partition reset from the stay's ledger.
    void partitionReset()
    {
        openLedger(stay, [this](PatientsLedgerBase& w) {
            dialogs.Expect("Are you sure you want to Reset Partation Account? ").Answer(ui::vbYes);
            dialogs.Expect("Reset Partition  successfully done");
            w.vkResetPartation->click();
        });
    }

    // What the stored partition gives C0002 now: its hospital-bill share and doctor 1001's fee line.
    std::pair<Currency, Currency> storedForC0002()
    {
        return {Currency::FromDouble(scalar("SELECT coalesce(sum(HospBill), 0) FROM Billing..tbTolvPartition WHERE "
                                            "IDNum = '7000771' AND AccountNum = 'C0002'")
                                         .toDouble()),
                Currency::FromDouble(scalar("SELECT coalesce(sum(Amount), 0) FROM Billing..tbTolvPartitionPF WHERE "
                                            "IDNum = '7000771' AND AccountNum = 'C0002'")
                                         .toDouble())};
    }

    static void expectSamePrints(const std::map<QString, QString>& now, const std::map<QString, QString>& then,
                                 const char* after)
    {
        for (const auto& [item, text] : then)
            EXPECT_EQ(now.at(item), text) << item.toStdString() << ": " << after << " changed the print\n"
                                          << now.at(item).toStdString();
    }

    // The stay's shares as the prints of `printed` show them: the assistance monitored, C0002's whole share and then
    // the primary account's (E0777, SANTOS, MARIA); the doctors' fees allocated of the period, which are what receipts
    // paid of the fees, nothing of the fee the partition gave C0002.
    static void expectShares(const std::map<QString, QString>& printed, Currency c0002, Currency primary)
    {
        const QString& monitored = printed.at("mnuAssistanceMonitoring");
        EXPECT_EQ(support::AmountsOnLinesOf(monitored, "7000771"), (QList<QList<Currency>>{{c0002}, {primary}}))
            << monitored.toStdString();
        const QString& allocated = printed.at("PF Allocated Payments");
        EXPECT_EQ(support::AmountsOnLinesOf(allocated, "7000771"), QList<QList<Currency>>{}) << allocated.toStdString();
        for (const auto& [item, text] : printed)
            EXPECT_FALSE(text.isEmpty()) << item.toStdString() << " printed nothing";
    }

    std::optional<support::PinnedClock> clock_;
};

// C0002 given 300.00 of the bill and doctor 1001's 200.00 on 12/05 (500.00 in all, the stay's E0777 keeping 1,000.00):
// December's reports print those shares, the whole stay assisted. On 01/11 the fee is given back, C0002's share raised
// to 600.00 and the patient's own account given 100.00 (no assistance), and on 02/01 the partition is reset, each
// through its window: December's reports printed again print what they printed, and those of 12/01-01/11 print the
// partition of that day's end, before and after the reset.
TEST_F(PartitionSharesOfAPeriod, APartitionChangedOrResetAfterThePeriodLeavesThePeriodsPrintsAsTheyWere)
{
    at(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
    laboratoryAndFee();
    partitionFromLedger({{"C0002", "300", "200"}});
    ASSERT_EQ(storedForC0002(), std::make_pair(Currency(300), Currency(200)));
    const std::map<QString, QString> december = prints();
    expectShares(december, Currency(500), Currency(1000));

    at(QDateTime(QDate(2027, 1, 11), QTime(10, 0)));
    partitionChanged("600", "100");
    ASSERT_EQ(storedForC0002(), std::make_pair(Currency(600), Currency()));
    expectSamePrints(prints(), december, "the partition saved again the next month");
    const QDate changedOn(2027, 1, 11);
    const std::map<QString, QString> changed = prints(changedOn);
    expectShares(changed, Currency(600), Currency(800));
    // The summary of charges: the stay's hospital bill, fee, charges, assistance and the patient's own share.
    EXPECT_EQ(support::AmountsOnLinesOf(december.at("mnuMAIP"), "7000771"),
              (QList<QList<Currency>>{{Currency(1000), Currency(500), Currency(1500), Currency(1500), Currency()}}))
        << december.at("mnuMAIP").toStdString();
    EXPECT_EQ(support::AmountsOnLinesOf(changed.at("mnuMAIP"), "7000771"),
              (QList<QList<Currency>>{{Currency(1000), Currency(500), Currency(1500), Currency(1400), Currency(100)}}))
        << changed.at("mnuMAIP").toStdString();

    at(QDateTime(QDate(2027, 2, 1), QTime(10, 0)));
    partitionReset();
    ASSERT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPartition WHERE IDNum = '7000771' AND AccountNum = 'C0002'")
                  .toInt(),
              0);
    expectSamePrints(prints(), december, "the partition reset two months later");
    expectSamePrints(prints(changedOn), changed, "the partition reset later");
}

// A partition saved at 23:30 on 12/31, the last day of December, is December's: its reports print the shares, and
// those of 12/01-12/30, whose end came before it, print no share of the stay.
TEST_F(PartitionSharesOfAPeriod, APartitionSavedLateOnThePeriodsLastDayIsInItsPrints)
{
    at(QDateTime(QDate(2026, 12, 31), QTime(23, 30)));
    laboratoryAndFee();
    partitionFromLedger({{"C0002", "300", "200"}});
    expectShares(prints(), Currency(500), Currency(1000));
    for (const auto& [item, text] : prints(QDate(2026, 12, 30)))
        EXPECT_FALSE(text.contains("7000771")) << item.toStdString() << "\n" << text.toStdString();
}

} // namespace
