#include "Hospital.h"

#include "core/ModTOLV.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Each law shown to break on a fault planted in the hospital: a row a test corrupts after real steps, or a step of the
// test's own that does what a faulty window would. A law that cannot see its fault would let the simulator pass over
// it.
namespace {

using simulator::Break;
using simulator::Hospital;
using simulator::Step;

class PlantedFaults : public Hospital {
protected:
    // The stay charged, its doctor's fee typed and part of the employer's receipt allocated to it, through the
    // windows, every law holding after each step.
    void chargedAndAllocated()
    {
        const simulator::Outcome outcome =
            Replay({{"charge", {"LB101", "CS9001", "3"}}, {"doctor's fee", {"500"}}, {"allocation", {"100.00"}}});
        ASSERT_FALSE(outcome.broken) << outcome.broken->law.toStdString() << ": " << outcome.broken->what.toStdString();
    }
    void plant(const QString& sql) { data_->Execute(sql); }
    // Whether the law named broke, as the hospital now stands, with what it saw.
    ::testing::AssertionResult breaks(const QString& law)
    {
        QStringList seen;
        for (const Break& broken : CheckLaws()) {
            if (broken.law == law)
                return ::testing::AssertionSuccess() << broken.what.toStdString();
            seen << broken.law;
        }
        return ::testing::AssertionFailure() << "broken: " << seen.join("; ").toStdString();
    }
    ::testing::AssertionResult stepBreaks(const Step& step, const QString& law)
    {
        const simulator::Outcome outcome = Replay({step});
        if (outcome.broken && outcome.broken->law == law)
            return ::testing::AssertionSuccess() << outcome.broken->what.toStdString();
        return ::testing::AssertionFailure() << (outcome.broken ? outcome.broken->law.toStdString() : "nothing broke");
    }
};

TEST_F(PlantedFaults, EveryLawHoldsOnTheHospitalAsItStands)
{
    chargedAndAllocated();
    EXPECT_TRUE(CheckLaws().isEmpty());
}

// A receivable line that no longer says what its bill line owes: the accounts no longer add up to the stay, and its
// readers read other than the lines.
TEST_F(PlantedFaults, AReceivableLineThatDriftedFromItsBillLineBreaksTheReadersLaw)
{
    chargedAndAllocated();
    plant("UPDATE Billing..tbTolvLedger SET Amount = Amount + 1 WHERE IDNum = '7000771' AND RefNum = 'CS9001'");
    EXPECT_TRUE(breaks("every reader of an account reads what its lines owe"));
}

// A receipt spent on the stay without being drawn: a line paid under it while the lump sum still holds as much.
TEST_F(PlantedFaults, AReceiptSpentWithoutBeingDrawnBreaksTheReceiptsLaw)
{
    chargedAndAllocated();
    plant("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) VALUES "
          "('7000771', 'LS7771', 'CP', 1, 50, 'C', '2026-12-10 09:00:00')");
    EXPECT_TRUE(breaks("a receipt pays out what it collected"));
}

// A cancelled receipt whose allocation stands on the stay.
TEST_F(PlantedFaults, ACancelledReceiptThatStillPaysBreaksTheReceiptsLaw)
{
    chargedAndAllocated();
    plant("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = 'LS7771'");
    EXPECT_TRUE(breaks("a receipt pays out what it collected"));
}

// An invoice cancelled whose lines stay billed: no standing invoice bills them, and no transmittal offers them.
TEST_F(PlantedFaults, AnInvoiceCancelledWithItsLinesStillBilledBreaksTheInvoicesLaw)
{
    chargedAndAllocated();
    ASSERT_FALSE(Replay({{"transmittal", {"E0777"}}}).broken);
    plant("UPDATE Billing..tbTolvInvoiceMaster SET Status = 'C'");
    EXPECT_TRUE(breaks("standing invoices and the next transmittal bill what is owed"));
}

// The reprint of an issued invoice printed from today's figures: the stay paid since, and the transmittal's snapshot
// rewritten with what it owes now.
TEST_F(PlantedFaults, AReprintFromTodaysFiguresBreaksTheReprintsLaw)
{
    chargedAndAllocated();
    ASSERT_FALSE(Replay({{"transmittal", {"E0777"}}, {"payment", {"PY9002", "10.00"}}}).broken);
    ASSERT_EQ(issued.size(), 1);
    plant("UPDATE Billing..tbEndorsementReprint SET Amount = Amount - 10 WHERE IDNum = '7000771'");
    EXPECT_TRUE(breaks("a reprint is what was issued"));
}

// A promissory note reprinted from today's figures: the note's signed amount forgotten, the stay paid since.
TEST_F(PlantedFaults, ANoteReprintedWithTodaysFiguresBreaksTheReprintsLaw)
{
    ASSERT_FALSE(Replay({{"charge", {"LB101", "CS9001", "3"}},
                         {"promissory note", {"MONTHLY", "2"}},
                         {"payment", {"PY9002", "10.00"}}})
                     .broken);
    ASSERT_TRUE(note);
    plant("UPDATE Billing..tbTolvPromisory SET Amount = NULL WHERE IDNum = '7000771'");
    EXPECT_TRUE(breaks("a reprint is what was issued"));
}

// A tenant's receipt allocated beyond what it holds: the allocation written without the receipt's remaining checked.
TEST_F(PlantedFaults, ARentalReceiptSpentBeyondWhatItHoldsBreaksTheRentalReceiptsLaw)
{
    ASSERT_FALSE(Replay({{"rental partial payment", {"101R", "1", "RR000103", "1000.00"}}}).broken);
    plant("INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount, UserID) VALUES "
          "('2026-12-10 09:00:00', '28', '102R', 'RR000103', 20000, '00101')");
    EXPECT_TRUE(breaks("a tenant's receipt pays out what it collected"));
}

// An assessment paid beyond its lines that stand: the payment written without what the assessment still owes checked
// (as it would be by a remainder that counts a revoked line).
TEST_F(PlantedFaults, AnAssessmentPaidBeyondItsLinesBreaksTheAssessmentsLaw)
{
    ASSERT_FALSE(Replay({{"rental revocation", {"102R", "1"}}}).broken);
    plant(
        QString("INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount, UserID) VALUES "
                "('2026-12-10 09:00:00', '28', '102R', 'RR000103', %1, '00101')")
            .arg(lang::PlainAmount(AssessmentOwes("102R") + lang::Currency(25))));
    EXPECT_TRUE(breaks("an assessment owes its lines that stand less its payments"));
}

// An account move whose line giving the old account back what it paid is booked to the new account: the new account
// owes the stay's charges whole, the old one holds its payments' credit.
TEST_F(PlantedFaults, AMovesOffsetBookedToTheNewAccountBreaksTheMovesLaw)
{
    ASSERT_FALSE(Replay({{"charge", {"LB101", "CS9001", "3"}}, {"payment", {"PY9001", "100.00"}}}).broken);
    data_->RunNative(
        "CREATE TRIGGER Billing.planted_offset AFTER INSERT ON tbTolvLedger WHEN NEW.RefNum = 'ACCOUNT' AND "
        "NEW.Amount > 0 BEGIN UPDATE tbTolvLedger SET AccountNum = 'C0021' WHERE rowid = NEW.rowid; END");
    EXPECT_TRUE(stepBreaks({"account move", {"C0021"}}, "an account move gives the new account what the old one owed"));
    data_->RunNative("DROP TRIGGER Billing.planted_offset");
}

// An aging that counts a stay's days to today, whatever its last day.
TEST_F(PlantedFaults, AnAgingCountedToTodayBreaksTheAgingsLaw)
{
    chargedAndAllocated();
    const localserver::ProcedureFn aging = localserver::Registry::FindProcedure("Billing", "sp_TOLV_RepAgingReport");
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_RepAgingReport",
                                        [aging](localserver::ProcedureContext& context, localserver::Arguments args) {
                                            args[1] = Hospital::Today().toString("MM/dd/yyyy");
                                            return aging(context, args);
                                        });
    // The law read afresh: the lines stand as they stood when it last held.
    feesHeldAt.clear();
    EXPECT_TRUE(breaks("an aging ages each stay to its last day"));
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_RepAgingReport", aging);
}

// A consolidation that carries the visit's hospital bill into the stay and loses its doctor's fee on the way.
TEST_F(PlantedFaults, AConsolidationThatLosesTheVisitsFeeBreaksTheConsolidationsLaw)
{
    ASSERT_FALSE(
        Replay({{"charge", {"LB101", "CS9001", "3"}}, {"visit at the out-patient office", {"500", "300", "100"}}})
            .broken);
    data_->RunNative("CREATE TRIGGER Billing.trFeeLost AFTER INSERT ON tbBillDailyBill WHEN NEW.RevenueID = 'OC' AND "
                     "NEW.DrCr = 'P' BEGIN DELETE FROM tbBillDailyBill WHERE rowid = NEW.rowid; END");
    EXPECT_TRUE(stepBreaks({"consolidation", {}}, "a consolidation moves what the visit owes to the stay and back"));
}

// A recompute at the period's end that records the stay's balance without its doctor's fee, and a purge that takes
// the header of a stay closed while it owes.
TEST_F(PlantedFaults, APeriodsEndThatForgetsWhatIsOwedBreaksThePeriodsEndLaw)
{
    chargedAndAllocated();
    data_->RunNative("CREATE TRIGGER Billing.trFeesForgotten AFTER INSERT ON tbTolvCloseBalance BEGIN UPDATE "
                     "tbTolvCloseBalance SET Balance = Balance - 500 WHERE rowid = NEW.rowid; END");
    EXPECT_TRUE(stepBreaks({"recompute at the period's end", {}},
                           "the period's end records what is owed and purges nothing owed"));
    Restart();
    chargedAndAllocated();
    // A purge that takes every closed header, owing or not.
    const localserver::ProcedureFn purge = localserver::Registry::FindProcedure("Billing", "sp_Tolv_Purging");
    localserver::Registry::AddProcedure(
        "Billing", "sp_Tolv_Purging", [](localserver::ProcedureContext& context, const localserver::Arguments&) {
            context.Execute("DELETE FROM Billing.tbTolvMaster WHERE AccountStatus = 'C'");
            return localserver::ProcedureResult{};
        });
    plant("UPDATE Billing..tbTolvMaster SET AccountStatus = 'C' WHERE IDNum = '7000771'");
    EXPECT_TRUE(
        stepBreaks({"purge at the period's end", {}}, "the period's end records what is owed and purges nothing owed"));
    localserver::Registry::AddProcedure("Billing", "sp_Tolv_Purging", purge);
}

// A charge of the stay posted back into November, closed: the employer's aging cut off at November's end prints it.
TEST_F(PlantedFaults, ALinePostedIntoAClosedMonthBreaksTheClosedPeriodsLaw)
{
    chargedAndAllocated();
    plant("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, TransDate) "
          "VALUES ('7000771', 'CS8001', 'LB', 'LB101', 1, 100, 'D', '2026-11-20 09:00:00')");
    EXPECT_TRUE(breaks("a print of a closed period is what it printed"));
}

// The senior citizen's discount taken back twice: its lines come to less than nothing.
TEST_F(PlantedFaults, ADiscountTakenBackTwiceBreaksTheDiscountsLaw)
{
    ASSERT_FALSE(
        Replay({{"charge", {"LB101", "CS9001", "3"}}, {"doctor's fee", {"500"}}, {"senior discount", {}}}).broken);
    const QString discount =
        scalar("Select Max(RefNum) From Billing..tbBillDailyBill Where IDNum = '7000771' And RevenueID = 'CF'")
            .toString();
    const simulator::Outcome outcome = Replay({{"take-back", {"CF", discount}}});
    ASSERT_FALSE(outcome.broken) << outcome.broken->law.toStdString() << ": " << outcome.broken->what.toStdString();
    ASSERT_EQ(outcome.steps.size(), 1);
    plant("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) SELECT "
          "IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate FROM Billing..tbBillDailyBill WHERE IDNum = "
          "'7000771' AND RevenueID = 'CF' AND Amount < 0");
    EXPECT_TRUE(breaks("a discount stands once and is taken back once"));
}

// The senior citizen's discount with its doctor's share, saved at the default hospital and at one whose credit keeps
// the doctors' shares: the credit then written as the other hospital's would be gives the doctor's share twice (or
// not at all) though every line of the discount comes to its first.
TEST_F(PlantedFaults, ADiscountsCreditWrittenAsTheOtherHospitalsBreaksTheDetailsLaw)
{
    for (const char* client : {"", "TRUO"}) {
        SCOPED_TRACE(client);
        Restart();
        const simulator::Outcome outcome = Replay({{"hospital's client", {client}},
                                                   {"charge", {"LB101", "CS9001", "3"}},
                                                   {"doctor's fee", {"500"}},
                                                   {"senior discount", {}}});
        ASSERT_FALSE(outcome.broken) << outcome.broken->law.toStdString() << ": " << outcome.broken->what.toStdString();
        ASSERT_EQ(outcome.steps.size(), 4);
        const double share =
            scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where IDNum = '7000771' And RevenueID = 'FD'")
                .toDouble();
        ASSERT_GT(share, 0);
        plant(QString("UPDATE Billing..tbBillDailyBill SET Amount = Amount %1 %2 WHERE IDNum = '7000771' AND "
                      "RevenueID = 'CF'")
                  .arg(QString(client).isEmpty() ? "+" : "-")
                  .arg(share, 0, 'f', 2));
        EXPECT_TRUE(breaks("a discount gives what its details grant"));
        EXPECT_FALSE(breaks("a discount stands once and is taken back once"));
    }
}

// Doctors' fees collected in cash and by card and posted: a fee of another class marked as taken by the in-patients'
// cash posting is printed disbursed where no posting of the in-patients took it; a print of the posted transactions
// whose net leaves the card's charge out prints a fee that is not its tax, charge and net.
TEST_F(PlantedFaults, AFeeDisbursedUntakenOrANetWithoutItsChargeBreaksTheDoctorsFeesLaw)
{
    const QList<Step> posted = {{"fee collected for the doctor", {"cash", "1000", "3"}},
                                {"fee collected for the doctor", {"card", "1234.50", "4"}},
                                {"disbursement posting", {"cash"}},
                                {"disbursement posting", {"card"}}};
    const QString law = "a doctor's fee is disbursed and outstanding, its tax, charge and net";
    ASSERT_FALSE(Replay(posted).broken);
    plant("UPDATE Billing..tbBillDoctorsFee SET DisbDocNumber = 'I261210CC' WHERE PatientClass <> 'I' AND PaymentType "
          "= 'CC' AND TransDate < '2026-12-11'");
    EXPECT_TRUE(breaks(law));

    Restart();
    ASSERT_FALSE(Replay(posted).broken);
    const QTemporaryDir reports;
    const QString demo = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports/REPORTS_DEMO");
    QDir().mkpath(reports.filePath("REPORTS_DEMO"));
    for (const QString& name : QDir(demo).entryList(QDir::Files))
        QFile::copy(demo + "/" + name, reports.filePath("REPORTS_DEMO/" + name));
    QFile layout(reports.filePath("REPORTS_DEMO/rptDoctorsReportDetailsPosted.rpt"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(layout.readAll());
    layout.close();
    ASSERT_TRUE(text.contains("{FeeNet:f.,d.} AS NetAmount"));
    text.replace("{FeeNet:f.,d.} AS NetAmount", "f.Amount - {FeeTax:f.,d.} AS NetAmount");
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
    layout.write(text.toUtf8());
    layout.close();
    const QString folder = ModTOLV::ReportsFolder;
    ModTOLV::ReportsFolder = reports.path() + "\\REPORTS_DEMO";
    const ::testing::AssertionResult charged = breaks(law);
    EXPECT_TRUE(charged);
    EXPECT_TRUE(QString::fromStdString(charged.message()).contains("of charge at 3.00%")) << charged.message();
    ModTOLV::ReportsFolder = folder;
}

// A layout of the demo hospital's reports copied aside and `from` replaced by `to` in it, the reports read from the
// copy until the end of the test.
class ChangedLayout {
public:
    ChangedLayout(const QString& layout, const QString& from, const QString& to) : folder_(ModTOLV::ReportsFolder)
    {
        const QString demo = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports/REPORTS_DEMO");
        QDir().mkpath(reports_.filePath("REPORTS_DEMO"));
        for (const QString& name : QDir(demo).entryList(QDir::Files))
            QFile::copy(demo + "/" + name, reports_.filePath("REPORTS_DEMO/" + name));
        QFile file(reports_.filePath("REPORTS_DEMO/" + layout));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        EXPECT_TRUE(text.contains(from)) << layout.toStdString();
        text.replace(from, to);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        ModTOLV::ReportsFolder = reports_.path() + "\\REPORTS_DEMO";
    }
    ~ChangedLayout() { ModTOLV::ReportsFolder = folder_; }
    ChangedLayout(const ChangedLayout&) = delete;
    ChangedLayout& operator=(const ChangedLayout&) = delete;

private:
    QTemporaryDir reports_;
    QString folder_;
};

// A fee's tax printed with the program's rounding of a fee's part dropped, cut to the cent below: a card fee of
// 1,234.55 prints a tax of 123.45 where its tax at 10% is 123.46.
TEST_F(PlantedFaults, AFeesTaxUnroundedBreaksTheDoctorsFeesLaw)
{
    ASSERT_FALSE(
        Replay({{"fee collected for the doctor", {"card", "1234.55", "4"}}, {"disbursement posting", {"card"}}})
            .broken);
    const ChangedLayout unrounded("rptDoctorsReportDetailsPosted.rpt", "{FeeTax:f.,d.} AS WTax",
                                  "FLOOR(f.Amount * {FeeRate:f.,d.}) / 100.0 AS WTax");
    EXPECT_TRUE(breaks("a doctor's fee is disbursed and outstanding, its tax, charge and net"));
}

// A refund voucher moving the stay's excess to the doctor's fee with his tax withheld whose refund line takes the
// payment alone: the tax it withheld stays on the stay as a credit nothing holds. And one whose tax line posts other
// than the tax it withheld.
TEST_F(PlantedFaults, AVouchersTaxOffItsLinesBreaksTheVouchersLaw)
{
    const QList<Step> voucher = {{"doctor's fee", {"500"}},
                                 {"deposit", {"DP9001", "1000"}},
                                 {"refund voucher to the doctor's fee", {"300.00", "1001", "tax withheld"}}};
    const QString law = "a refund voucher pays out what it takes off the credit";
    const simulator::Outcome outcome = Replay(voucher);
    ASSERT_FALSE(outcome.broken) << outcome.broken->law.toStdString() << ": " << outcome.broken->what.toStdString();
    ASSERT_EQ(Count("Billing..tbBillRefundVoucher Where IDNum = '7000771' And RefundType = 'D'"), 1);
    plant("UPDATE Billing..tbBillDailyBill SET Amount = Amount - 30 WHERE IDNum = '7000771' AND RevenueID = 'RV'");
    EXPECT_TRUE(breaks(law));

    Restart();
    ASSERT_FALSE(Replay(voucher).broken);
    plant("UPDATE Billing..tbBillDailyBill SET Amount = 25 WHERE IDNum = '7000771' AND RevenueID = 'WD'");
    EXPECT_TRUE(breaks(law));
}

// A partition whose shares came to more than the employer's account held of the bill, let through: the employer's
// account was charged less than nothing while the HMO took the rest.
TEST_F(PlantedFaults, SharesBeyondTheBillBreakTheAccountsLaw)
{
    chargedAndAllocated();
    ASSERT_FALSE(Replay({{"partition", {"C0002", "50.00", "", "C0001", "20.00", ""}}}).broken);
    plant("UPDATE Billing..tbTolvLedger SET Amount = Amount - 5000 WHERE IDNum = '7000771' AND AccountNum = 'E0777' "
          "AND Kind = 'MOVE'");
    plant("UPDATE Billing..tbTolvLedger SET Amount = Amount + 5000 WHERE IDNum = '7000771' AND AccountNum = 'C0002' "
          "AND Kind = 'MOVE'");
    EXPECT_TRUE(breaks("no account owes less than nothing beyond what it paid"));
}

// An allocation's adjustment whose sign flipped: what it takes back from the stay is taken from the receipt as well;
// or the whole adjustment flipped, the stay paid again and the receipt drawn again. A lump sum's correction that leaves
// the receipt's line of the collection lists as it was.
TEST_F(PlantedFaults, AnAdjustmentOrACorrectionOffTheReceiptBreaksItsLaws)
{
    const QString law = "a receipt pays out what it collected";
    chargedAndAllocated();
    data_->RunNative("CREATE TRIGGER Billing.trSignFlipped AFTER UPDATE OF Amount ON tbCashLumpSum WHEN NEW.Amount > "
                     "OLD.Amount BEGIN UPDATE tbCashLumpSum SET Amount = 2 * OLD.Amount - NEW.Amount WHERE rowid = "
                     "NEW.rowid; END");
    EXPECT_TRUE(stepBreaks({"allocation adjustment", {"40.00"}}, law));

    Restart();
    chargedAndAllocated();
    data_->RunNative("CREATE TRIGGER Billing.trLineKept AFTER UPDATE OF Amount ON tbCashORMaster BEGIN UPDATE "
                     "tbCashORMaster SET Amount = OLD.Amount WHERE rowid = NEW.rowid; END");
    EXPECT_TRUE(stepBreaks({"lump-sum correction", {"6000.00"}}, law));

    // The adjustment's lines and the receipt's remaining both with their sign flipped: the stay is paid the amount
    // again where it was taken back, and the receipt, drawn as much, still adds up.
    Restart();
    chargedAndAllocated();
    data_->RunNative("CREATE TRIGGER Billing.trSignFlipped AFTER UPDATE OF Amount ON tbCashLumpSum WHEN NEW.Amount > "
                     "OLD.Amount BEGIN UPDATE tbCashLumpSum SET Amount = 2 * OLD.Amount - NEW.Amount WHERE rowid = "
                     "NEW.rowid; END");
    data_->RunNative("CREATE TRIGGER Billing.trAdjustmentFlipped AFTER INSERT ON tbBillDailyBill WHEN NEW.RefNum = "
                     "'LS7771' AND NEW.Amount < 0 BEGIN UPDATE tbBillDailyBill SET Amount = -NEW.Amount WHERE rowid = "
                     "NEW.rowid; END");
    EXPECT_TRUE(stepBreaks({"allocation adjustment", {"40.00"}}, "an allocation's adjustment takes back what it says"));
}

// The doctors' report of what is still owed at a period's end that drops the period's last day: a fee collected on
// the 10th, today, is owed and the report leaves it out.
TEST_F(PlantedFaults, AReportThatDropsThePeriodsLastDayBreaksTheDoctorsReportsLaw)
{
    ASSERT_FALSE(Replay({{"fee collected for the doctor", {"cash", "800", "3"}},
                         {"fee collected for the doctor", {"cash", "450", "10", "1002"}}})
                     .broken);
    const ChangedLayout lastDayDropped("DoctorsPaymentSummary.rpt", "f.TransDate &lt; DATEADD(day, 1, {?EndDate})",
                                       "f.TransDate &lt; {?EndDate}");
    EXPECT_TRUE(breaks("the doctors' reports print what the fee lines hold"));
}

// A window that tells the clerk it saved and saved nothing, and one that refuses and writes all the same.
TEST_F(PlantedFaults, AWindowThatSaysOtherThanItDidBreaksTheToldLaw)
{
    const simulator::Registered toldNotDone({"~told but not done", [](Hospital&) { return true; },
                                             [](Hospital&, simulator::Random&) { return QStringList{}; },
                                             [](Hospital& h, const QStringList&) {
                                                 h.dialogs.Expect("Data has been successfully saved!");
                                                 ui::MsgBox("Data has been successfully saved!", ui::vbInformation);
                                             }});
    const simulator::Registered refusedDone({"~refused but done", [](Hospital&) { return true; },
                                             [](Hospital&, simulator::Random&) { return QStringList{}; },
                                             [](Hospital& h, const QStringList&) {
                                                 h.data_->Execute("UPDATE Billing..tbCashLumpSum SET Amount = 4999 "
                                                                  "WHERE RefNum = 'LS7771'");
                                                 h.dialogs.Expect("Nothing was saved.");
                                                 ui::MsgBox("Nothing was saved.", ui::vbCritical);
                                             }});
    EXPECT_TRUE(stepBreaks({"~told but not done", {}}, "an action told as done changed the records"));
    EXPECT_TRUE(stepBreaks({"~refused but done", {}}, "an action refused changed nothing"));
}

// A right withheld from clerk CARLA in the user settings but stored granted: the ledger offers her the correction
// the right withholds, and the step of a clerk without the right breaks.
TEST_F(PlantedFaults, ARightWithheldButOfferedBreaksTheStepOfAClerkWithoutIt)
{
    data_->RunNative("CREATE TRIGGER Billing.trGrantedAll AFTER INSERT ON tbFinancialUserSettings BEGIN UPDATE "
                     "tbFinancialUserSettings SET AdjustBill = 1 WHERE rowid = NEW.rowid; END");
    EXPECT_TRUE(stepBreaks({"a clerk without the right", {"AdjustBill"}},
                           "a step the window offered is done as the clerk drives it"));
}

// A lost update: the other workstation reads what the employer's receipt holds, this one allocates part of it, and
// the other writes back what it read. One at a time, in either order, the allocation stands.
TEST_F(PlantedFaults, ALostUpdateBreaksTheInterleavingsLaw)
{
    ASSERT_FALSE(Replay({{"charge", {"LB101", "CS9001", "3"}}}).broken);
    const simulator::Registered stale(
        {"~receipt written back as read", [](Hospital&) { return true; },
         [](Hospital&, simulator::Random&) { return QStringList{}; },
         [](Hospital& h, const QStringList&) {
             h.data_->Execute("UPDATE Billing..tbCashLumpSum SET Amount = " + lang::PlainAmount(h.ReceiptLeft()) +
                              " WHERE RefNum = 'LS7771'");
         }});
    const simulator::Registered lost(
        {"~receipt written back around an allocation", [](Hospital&) { return true; },
         [](Hospital&, simulator::Random&) { return QStringList{}; },
         [](Hospital& h, const QStringList&) {
             h.AgainstOneAtATime({{"~receipt written back as read", {}}, {"allocation", {"100.00"}}}, [&h] {
                 const QString read = lang::PlainAmount(h.ReceiptLeft());
                 simulator::FindKind("allocation")->run(h, {"100.00"});
                 h.data_->Execute("UPDATE Billing..tbCashLumpSum SET Amount = " + read + " WHERE RefNum = 'LS7771'");
             });
         }});
    ASSERT_EQ(Replay({{"~receipt written back around an allocation", {}}}).steps.size(), 1);
    EXPECT_TRUE(breaks("two workstations' interleaved steps leave what one order of them leaves"));
}

// A failing run shrinks to the steps that still break its law, printed as a test to paste.
TEST_F(PlantedFaults, AFailingRunShrinksToTheStepsThatStillBreakItsLaw)
{
    // A fault in the employer's receipt once the stay was charged twice: the receipt spends what it never drew.
    const simulator::Registered spent(
        {"~spent undrawn",
         [](Hospital& h) {
             return h.Count("Billing..tbBillDailyBill Where IDNum = '7000771' And RevenueID = 'LB'") >= 2;
         },
         [](Hospital&, simulator::Random&) { return QStringList{}; },
         [](Hospital& h, const QStringList&) {
             h.data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, "
                              "TransDate) VALUES ('7000771', 'LS7771', 'CP', 1, 50, 'C', '2026-12-10 09:00:00')");
         }});
    const QList<Step> run = {{"doctor's fee", {"500"}},
                             {"charge", {"LB101", "CS9001", "2"}},
                             {"charge", {"LB103", "CS9003", "1"}},
                             {"~spent undrawn", {}}};
    const simulator::Outcome outcome = Replay(run);
    ASSERT_TRUE(outcome.broken);
    const QList<Step> shrunk = Shrink(outcome.steps, *outcome.broken);
    EXPECT_EQ(shrunk,
              (QList<Step>{
                  {"charge", {"LB101", "CS9001", "2"}}, {"charge", {"LB103", "CS9003", "1"}}, {"~spent undrawn", {}}}));
    const QString text = TestText(42, shrunk, *outcome.broken);
    EXPECT_TRUE(text.contains("TEST_F(SimulatedBreaks, DISABLED_Seed42)")) << text.toStdString();
    EXPECT_TRUE(text.contains("{\"charge\", {\"LB103\", \"CS9003\", \"1\"}},")) << text.toStdString();
}

} // namespace
