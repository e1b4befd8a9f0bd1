#include "ReportWindowPrints.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmShowAllocation.h"
#include "arreports/frmMovementOptions.h"
#include "invoicing/frmInvoicing_Clinic.h"
#include "invoicing/frmUnpaidbyInvoice.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/frmSearchRevenue.h"
#include "lookup/frmSearcher.h"
#include "platform/components/frmCodeList.h"
#include "posting/frmConsolidation.h"
#include "reportwindows/frmOPDCharges.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <map>

// Out-patients' visits in November's reports: a small hospital whose lines are saved through their windows (a visit
// with charges and a doctor's fee, discounted and paid in part at the cashier's allocation window; a visit
// consolidated into an admission; a visit given another account after the month; a visit charged at 23:30 on the last
// day and paid at 00:20 on the 1st; an admission beside them), each report of November printed through its window as
// the clerk prints it, before and after December's events, and read against what each stay owed at 11/30 23:59:59.
namespace {
namespace outpatients {

using arreports_tests::amountsOf;
using arreports_tests::figuresOf;
using arreports_tests::linesNaming;
using lang::Currency;

// A stay of the month, what its account owed of it at November's end (hospital bill and doctors' fees) and the
// charges of the month's own days it was charged with (its charges and fees, before any credit).
struct Stay {
    QString number;
    bool visit = false;
    Currency bill, fees, charged;
    // What another account (C0002, by the partition) owed of the stay at November's end.
    Currency other = {};
    Currency total() const { return bill + fees; }
};

using arreports_tests::FirstDifference;
using arreports_tests::WithoutFooters;

// The last figure of the line that starts with `caption`, -999,999.00 where there is none.
Currency lastFigureAfter(const QString& text, const QString& caption)
{
    return arreports_tests::LastFigureAfter(text, caption).value_or(Currency::FromDouble(-999999));
}

// The sum of the last figure of each line naming `stay`.
Currency sumOfLines(const QString& text, const QString& stay)
{
    Currency sum;
    for (const QList<Currency>& line : figuresOf(text, stay))
        sum += line.last();
    return sum;
}

class OutPatientsReview : public arreports_tests::ReportWindowPrints {
protected:
    void SetUp() override
    {
        ReportWindowPrints::SetUp();
        // The employer's November receipt, allocated at the cashier's window on 11/20.
        data_->Execute("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, "
                       "TransDate, Amount) VALUES ('LS7791', 'E0777', 'E0777', '', '', '2026-11-20 10:00:00', 1000)");
    }

    void registerStay(const QString& number, const QString& admitted, const QString& discharged, bool visit)
    {
        data_->Execute(
            visit
                ? QString("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
                          "VALUES ('%1', '00007771', 'E0777', '%2', '%3')")
                      .arg(number, admitted, discharged)
                : QString("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                          "VALUES ('%1', '00007771', 'E0777', 'W100', '%2', '%3')")
                      .arg(number, admitted, discharged));
        data_->Execute(QString("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('%1', "
                               "'00007771', 'E0777')")
                           .arg(number));
    }

    // Runs `step` with the searcher among the out-patients when `number` is a visit, as the clerk looks one up: a
    // visit's "P" number by the admission number (the advanced search reads it as a last name).
    static void withSearcherFor(const QString& number, const std::function<void()>& step)
    {
        frmSearcher& searcher = frmSearcher::Default();
        const bool visit = number != "7000771" && number != "7000791";
        const QString mode = searcher.cboSearch->currentText();
        if (visit) {
            searcher.txtSearch->clear();
            searcher.optPatientType[2]->click();
            searcher.cboSearch->setCurrentIndex(searcher.cboSearch->findText("Admission #"));
        }
        step();
        if (visit) {
            searcher.txtSearch->clear();
            searcher.cboSearch->setCurrentIndex(searcher.cboSearch->findText(mode));
            searcher.optPatientType[1]->click();
        }
    }
    void laboratory(const QString& onStay, const QString& slip, int quantity, const QStringList& more = {})
    {
        stay = onStay;
        withSearcherFor(onStay, [&] {
            transactionEntry(3, QStringList{"LB", "LB101", slip, QString::number(quantity), "", "", ""} + more);
        });
    }
    void payment(const QString& onStay, const QString& receipt, const QString& amount)
    {
        stay = onStay;
        withSearcherFor(onStay, [&] { transactionEntry(3, {"PY", receipt, "1", amount, ""}); });
    }

    // `visit` consolidated into `admission` from the admission's ledger (Consolidation > Consolidate).
    void consolidate(const QString& admission, const QString& visit)
    {
        modals.On<frmConsolidation>([this, visit](frmConsolidation& w) {
            modals.On<components::frmCodeList>([visit](components::frmCodeList& list) {
                for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                    if (list.lvwList->topLevelItem(i)->text(0) == visit)
                        list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
                list.cmdSelect_Click();
            });
            support::Click(w.cmdSearch);
            EXPECT_EQ(w.txtOPDID->text(), visit);
            dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
            dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        const int shown = modals.Shown<frmConsolidation>();
        // The ledger's Consolidation menu, the drop-down of its Consolidate/Unconsolidate button.
        openLedger(admission, [](PatientsLedgerBase& w) { w.mnuConsolidate_Click(); });
        EXPECT_EQ(modals.Shown<frmConsolidation>(), shown + 1);
    }

    // November, each line through its window (patient ZAMORA, LUIS; account E0777):
    // - visit P7791 (11/10): three laboratories (300.00) and doctor 1001's fee of 500.00 on 11/10, the senior
    //   citizen's discount with the doctor's share on 11/12, 50.00 of its bill given to C0002 by its partition and
    //   150.00 of the employer's receipt LS7791 allocated to E0777's share at the cashier's window on 11/20;
    // - visit 7792B (11/14): two laboratories (200.00) on 11/14, consolidated into 7000791 on 11/26;
    // - admission 7000791 (11/18-11/25): seven laboratories (700.00) on 11/25, and the visit's 200.00;
    // - visit P7793 (11/22): four laboratories (400.00) on 11/22 (given to C0002 on 12/05);
    // - visit P7794 (11/30 22:00): five laboratories (500.00) charged at 23:30 on 11/30 (paid at 00:20 on 12/01).
    void november()
    {
        registerStay("P7791", "2026-11-10 08:00:00", "2026-11-10 12:00:00", true);
        registerStay("7792B", "2026-11-14 08:00:00", "2026-11-14 12:00:00", true);
        registerStay("7000791", "2026-11-18 08:00:00", "2026-11-25 10:00:00", false);
        registerStay("P7793", "2026-11-22 08:00:00", "2026-11-22 12:00:00", true);
        registerStay("P7794", "2026-11-30 22:00:00", "2026-11-30 22:30:00", true);

        at(11, 10, 9);
        laboratory("P7791", "CS7791", 3, {"MD", "1001", "@clear", "1", "500", "", ""});
        at(11, 12, 9);
        stay = "P7791";
        std::pair<Currency, Currency> discount;
        withSearcherFor("P7791", [&] { discount = seniorDiscount(); });
        at(11, 14, 9);
        laboratory("7792B", "CS7792", 2);
        at(11, 20, 10, 30);
        // The cashier's window lists the accounts' shares of the stays, as the partition window saves them: C0002
        // takes 50.00 of P7791's hospital bill.
        stay = "P7791";
        withSearcherFor("P7791", [&] { partitionFromLedger({{"C0002", "50", ""}}); });
        const Currency feesAllocated = allocateReceipt("150", "LS7791");
        at(11, 22, 9);
        laboratory("P7793", "CS7793", 4);
        at(11, 25, 9);
        laboratory("7000791", "CS7790", 7);
        at(11, 26, 9);
        consolidate("7000791", "7792B");
        at(11, 30, 23, 30);
        laboratory("P7794", "CS7794", 5);

        owed_ = {
            {"P7791", true, Currency(300) + discount.first - Currency(50) - Currency(150),
             Currency(500) + discount.second + feesAllocated, Currency(800), Currency(50)},
            {"7792B", true, {}, {}, Currency(200)},
            {"7000791", false, Currency(900), {}, Currency(700)},
            {"P7793", true, Currency(400), {}, Currency(400)},
            {"P7794", true, Currency(500), {}, Currency(500)},
        };
        // What the ledger states each stay owes in all at the month's last minute.
        at(11, 30, 23, 59);
        for (const Stay& s : owed_)
            withSearcherFor(s.number, [&] {
                const auto total = std::make_shared<Currency>(Currency::FromDouble(-999999));
                openLedger(s.number,
                           [total](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
                EXPECT_EQ(*total, s.total() + s.other)
                    << s.number.toStdString() << ": the ledger's Total Bill at November's end";
            });
    }

    // December: P7794 paid in full at 00:20 on the 1st; two more laboratories on P7791 on 12/01 at 00:05; P7793 given
    // to C0002 by the update of its account number on 12/05.
    void december()
    {
        at(12, 1, 0, 5);
        laboratory("P7791", "CS7795", 2);
        at(12, 1, 0, 20);
        payment("P7794", "PY7794", "500");
        at(12, 5, 9);
        withSearcherFor("P7793", [&] { giveStayTo("P7793", "C0002"); });
        at(12, 10, 9);
    }

    // ---- Prints ----

    // The daily charges of E0777 (or of every account) for the period, of `patientType` (0 in-patients, 1
    // out-patients, 2 all), in the summary layout when `newFormat`.
    QString dailyCharges(int patientType, const QString& company = "E0777", bool newFormat = false)
    {
        return printFrom<frmOPDCharges>(item("mnuOPDCharges"), [=, this](frmOPDCharges& w) {
            if (newFormat != w.chkNewFormat->isChecked())
                support::Click(w.chkNewFormat);
            w.dtpBeginningDate->SetValue(from_);
            w.dtpEndDate->SetValue(to_);
            if (!company.isEmpty())
                account(w.txtAccount[0], company);
            account(w.txtCollector[0], "HD01");
            support::Click(patientType == 0 ? w.optInPatient : patientType == 1 ? w.optOutPatient : w.optAll);
            support::Click(w.optOptions[0]);
        });
    }
    // The out-patient account status of E0777 (or every account) for the period.
    QString accountStatus(const QString& company = "E0777")
    {
        return printFrom<frmOPDCharges>(item("mnuOutPatientAccountStatus"), [=, this](frmOPDCharges& w) {
            w.dtpBeginningDate->SetValue(from_);
            w.dtpEndDate->SetValue(to_);
            if (!company.isEmpty())
                account(w.txtAccount[0], company);
            support::Click(w.optOptions[0]);
        });
    }
    QString movement(bool detailed)
    {
        return printFrom<frmMovementOptions>(item("mnuReceivableMovement"), [=, this](frmMovementOptions& w) {
            w.DTPicker1->SetValue(from_);
            w.DTPicker2->SetValue(to_);
            if (detailed)
                support::Click(w.optDetailed);
            support::Type(w.txtFirstCompany, account_);
            support::Click(w.cmdOk);
        });
    }

    // The lines of a detailed print that give each stay's balance ("Balance of 7000791"): its other lines name other
    // stays in their references.
    static QString balancesOf(const QString& text) { return text.split('\n').filter("Balance of ").join('\n'); }

    // Every report of November that lists the month's stays with what each owed at the end, and whether it lists
    // the visits alone.
    struct Listing {
        const char* name;
        std::function<QString()> print;
        bool visitsOnly;
        bool everyAccount = false; // a print of every account, P7791 on a line of each of its two
    };
    std::vector<Listing> listings()
    {
        return {
            {"receivables detailed of the staff class",
             [this] {
                 return printFrom<frmOPDCharges>(item("mnuARVer1Detailed"), [this](frmOPDCharges& w) {
                     w.dtpBeginningDate->SetValue(from_);
                     w.dtpEndDate->SetValue(to_);
                     account(w.txtAccount[3], "S");
                     support::Click(w.optOptions[0]);
                 });
             },
             false},
            {"aging", [this] { return periodPrint("mnuKRVAging"); }, false, true},
            {"schedule by month, detailed", [this] { return periodPrint("mnuAgingScheduleByMonthDetailed"); }, false,
             true},
            {"schedule by year", [this] { return periodPrint("mnuAgingSchedulebyYear"); }, false, true},
            {"unpaid bills by period", [this] { return unpaidBillsOfThePeriod(false); }, false},
            {"unpaid bills by period, grouped", [this] { return unpaidBillsOfThePeriod(true); }, false},
            {"receivables of the discharged with the fees",
             [this] { return receivablesOfThePeriod("Summary Report - Accounts Receivable", true); }, false, true},
            {"untransmitted out-patients",
             [this] { return receivablesOfThePeriod("UnTransmitted Accounts - Detailed Out Patient"); }, true},
            {"movement, summary", [this] { return movement(false); }, false},
            {"movement, detailed", [this] { return balancesOf(movement(true)); }, false},
        };
    }

    // The print lists each stay it should once at what it owed at November's end; a stay that owed nothing (the
    // consolidated visit) at most at 0.00.
    void expectEachStayOnceAtWhatItOwed(const QString& text, bool visitsOnly, bool everyAccount)
    {
        for (const Stay& s : owed_) {
            SCOPED_TRACE(s.number.toStdString());
            const QList<QList<Currency>> lines = figuresOf(text, s.number);
            if (visitsOnly && !s.visit) {
                EXPECT_TRUE(lines.isEmpty()) << text.toStdString();
                continue;
            }
            if (s.total().IsZero()) {
                EXPECT_LE(lines.size(), 1) << text.toStdString();
                for (const QList<Currency>& line : lines)
                    EXPECT_TRUE(line.last().IsZero()) << text.toStdString();
                continue;
            }
            if (everyAccount && !s.other.IsZero()) {
                ASSERT_EQ(lines.size(), 2) << text.toStdString();
                EXPECT_EQ(lines[0].last() + lines[1].last(), s.total() + s.other) << text.toStdString();
                continue;
            }
            ASSERT_EQ(lines.size(), 1) << text.toStdString();
            EXPECT_EQ(lines[0].last(), s.total()) << text.toStdString();
        }
    }

    const Stay& owed(const QString& number) const
    {
        for (const Stay& s : owed_)
            if (s.number == number)
                return s;
        static const Stay none;
        return none;
    }

    std::vector<Stay> owed_;
};

// ---- The daily charges ----

// The daily charges of E0777's out-patients for November list each visit's charges and fees under the visit, with
// the patient's name, and none among the in-patients: P7791's laboratories and doctor 1001's fee (800.00), P7793's
// 400.00 and P7794's 500.00 of 23:30 on the last day; the daily charges of all patients the same.
TEST_F(OutPatientsReview, TheDailyChargesListEachVisitsChargesWithThePatientsName)
{
    november();
    at(12, 1, 0, 10);
    const QString out = dailyCharges(1), in = dailyCharges(0), all = dailyCharges(2);
    for (const char* number : {"P7791", "P7793", "P7794"}) {
        const Stay& s = owed(number);
        SCOPED_TRACE(number);
        EXPECT_EQ(sumOfLines(s.visit ? out : in, number), s.charged) << (s.visit ? out : in).toStdString();
        EXPECT_TRUE(linesNaming(s.visit ? in : out, number).isEmpty());
        EXPECT_EQ(sumOfLines(all, number), s.charged) << all.toStdString();
        for (const QString& line : linesNaming(s.visit ? out : in, number))
            EXPECT_TRUE(line.contains("ZAMORA, LUIS")) << line.toStdString();
    }
}

// The consolidation of 7792B into 7000791 on 11/26 is no charge of November on either side: the out-patients' daily
// charges list 7792B's 200.00 of 11/14 and total 1,900.00, the in-patients' list 7000791's 700.00 alone, and the
// summary layout ("New Format") totals the same.
TEST_F(OutPatientsReview, TheDailyChargesCountNoChargeForAVisitsConsolidation)
{
    november();
    at(12, 1, 0, 10);
    const QString out = dailyCharges(1), in = dailyCharges(0);
    EXPECT_EQ(sumOfLines(out, "7792B"), Currency(200)) << out.toStdString();
    EXPECT_EQ(sumOfLines(in, "7000791"), Currency(700)) << in.toStdString();
    EXPECT_EQ(lastFigureAfter(out, "Total Charges"), Currency(1900)) << out.toStdString();
    EXPECT_EQ(lastFigureAfter(in, "Total Charges"), Currency(700)) << in.toStdString();
    const QString summary = dailyCharges(1, "E0777", true);
    EXPECT_EQ(sumOfLines(summary, "7792B"), Currency(200)) << summary.toStdString();
    EXPECT_EQ(lastFigureAfter(summary, "Grand Total"), Currency(1900)) << summary.toStdString();
}

// The detailed report of daily charges (additional reports, Receivable Charges, Detailed) of November lists the
// visits' charges under E0777 as it lists the admission's: P7791's 800.00, P7793's 400.00, P7794's 500.00 of 23:30 on
// the last day, and 7000791's 700.00 of 11/25 alone.
TEST_F(OutPatientsReview, TheDetailedDailyChargesListTheVisitsCharges)
{
    november();
    at(12, 1, 0, 10);
    const QString text = receivablesOfThePeriod("Detailed Report - Daily Charges");
    for (const char* number : {"P7791", "P7793", "P7794", "7000791"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(sumOfLines(text, number), owed(number).charged) << text.toStdString();
    }
}

// November's daily charges of E0777, printed on the 1st of December and again after December's events (a charge at
// 00:05 on the 1st, the payment at 00:20, P7793 given to C0002 on 12/05), print the same; C0002's daily charges of
// November hold none of P7793.
TEST_F(OutPatientsReview, NovembersDailyChargesPrintTheSameAfterDecemberAndKeepAVisitGivenAnotherAccount)
{
    november();
    at(12, 1, 0, 1);
    const QString out = WithoutFooters(dailyCharges(1)), all = WithoutFooters(dailyCharges(2));
    ASSERT_FALSE(linesNaming(out, "P7793").isEmpty()) << out.toStdString();
    december();
    const QString outAfter = WithoutFooters(dailyCharges(1)), allAfter = WithoutFooters(dailyCharges(2));
    EXPECT_EQ(outAfter, out) << FirstDifference(out, outAfter);
    EXPECT_EQ(allAfter, all) << FirstDifference(all, allAfter);
    const QString c0002 = dailyCharges(2, "C0002");
    EXPECT_TRUE(linesNaming(c0002, "P7793").isEmpty()) << c0002.toStdString();
}

// ---- The out-patient account status ----

// The out-patient account status of E0777 for November lists each visit of the month once, with the patient's name,
// under E0777's company, no admission: P7793 its 400.00, P7794 the 500.00 charged at 23:30 on the last day, the
// consolidated 7792B owing nothing; its charges less its credits its balance.
TEST_F(OutPatientsReview, TheOutPatientAccountStatusListsEachVisitOnceAtItsBalanceAtTheEnd)
{
    november();
    at(12, 1, 0, 10);
    const QString text = accountStatus();
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains("SANTOS, MARIA"));
    EXPECT_TRUE(linesNaming(text, "7000791").isEmpty());
    for (const char* visit : {"7792B", "P7793", "P7794"}) {
        SCOPED_TRACE(visit);
        const QStringList lines = linesNaming(text, visit);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains("ZAMORA, LUIS"));
        const QList<Currency> figures = amountsOf(lines[0], visit);
        ASSERT_EQ(figures.size(), 3);
        EXPECT_EQ(figures[2], owed(visit).total());
        EXPECT_EQ(figures[0] - figures[1], figures[2]);
    }
}

// The account status of E0777 prints on P7791's line what E0777 owed of the visit at November's end (40.00), its
// partition having given C0002 50.00 of the bill; C0002's account status prints C0002's 50.00 on a line of its own.
TEST_F(OutPatientsReview, TheOutPatientAccountStatusOfAnAccountPrintsItsShareOfAPartitionedVisit)
{
    november();
    at(12, 1, 0, 10);
    const QString text = accountStatus();
    EXPECT_EQ(figuresOf(text, "P7791").value(0).value(2), owed("P7791").total()) << text.toStdString();
    const QString c0002 = accountStatus("C0002");
    EXPECT_EQ(figuresOf(c0002, "P7791").value(0).value(2), Currency(50)) << c0002.toStdString();
}

// The account status prints the consolidated visit 7792B's charge of November (200.00 on 11/14) among its charges,
// and its carrying into 7000791 on 11/26 as no charge: the visit's line shows charges 200.00 and owes nothing.
TEST_F(OutPatientsReview, TheOutPatientAccountStatusCountsAConsolidatedVisitsChargeAndNoCarriedLine)
{
    november();
    at(12, 1, 0, 10);
    const QString text = accountStatus();
    const QList<Currency> figures = figuresOf(text, "7792B").value(0);
    ASSERT_EQ(figures.size(), 3) << text.toStdString();
    EXPECT_EQ(figures[0], Currency(200)) << text.toStdString();
    EXPECT_EQ(figures[2], Currency()) << text.toStdString();
}

// November's out-patient account status printed again after December (P7794 paid at 00:20 on the 1st, a charge at
// 00:05 on P7791, P7793 given to C0002 on 12/05) prints the same; C0002's of November lists no visit.
TEST_F(OutPatientsReview, TheOutPatientAccountStatusOfNovemberPrintsTheSameAfterDecember)
{
    november();
    at(12, 1, 0, 1);
    const QString before = WithoutFooters(accountStatus());
    december();
    const QString after = WithoutFooters(accountStatus());
    EXPECT_EQ(after, before) << FirstDifference(before, after);
    const QString c0002 = accountStatus("C0002");
    EXPECT_TRUE(linesNaming(c0002, "P7793").isEmpty()) << c0002.toStdString();
}

// ---- The reports of a period ----

// Printed after December's events, each report of November that lists the stays (the aging, the schedules, the unpaid
// bills, the receivables of the discharged, the untransmitted out-patients, the movement) lists each visit once at what
// it owed at 11/30 23:59:59: P7794 its 500.00 although paid twenty minutes into December, P7793 under E0777 although
// given to C0002 on 12/05, the consolidated 7792B at nothing, its 200.00 in 7000791's 900.00.
TEST_F(OutPatientsReview, EachReportOfNovemberListsEachVisitOnceAtWhatItOwedAtTheEnd)
{
    november();
    december();
    for (const Listing& r : listings()) {
        SCOPED_TRACE(r.name);
        const QString text = r.print();
        ASSERT_FALSE(text.trimmed().isEmpty()) << "nothing printed";
        expectEachStayOnceAtWhatItOwed(text, r.visitsOnly, r.everyAccount);
    }
}

// The same reports of November printed on the 1st of December at 00:10 print the same on the 10th.
TEST_F(OutPatientsReview, EachReportOfNovemberPrintsTheSameAfterDecember)
{
    november();
    at(12, 1, 0, 10);
    std::vector<std::pair<std::string, std::function<QString()>>> prints;
    for (const Listing& r : listings())
        prints.emplace_back(r.name, r.print);
    expectTheSameAfter(prints, [this] { december(); });
}

// The unpaid bills of November, the two kinds apart, list the visits under OUT-PATIENTS and the admission under
// IN-PATIENTS, and total what E0777 owed at the end.
TEST_F(OutPatientsReview, TheUnpaidBillsOfThePeriodListTheVisitsAmongTheOutPatients)
{
    november();
    december();
    const QString text = unpaidBillsOfThePeriod(false);
    SCOPED_TRACE(text.toStdString());
    const qsizetype outPatients = text.indexOf("OUT-PATIENTS");
    ASSERT_GT(outPatients, text.indexOf("IN-PATIENTS"));
    EXPECT_LT(text.indexOf("7000791"), outPatients);
    Currency total;
    for (const Stay& s : owed_) {
        total += s.total();
        if (!s.visit || s.total().IsZero())
            continue;
        SCOPED_TRACE(s.number.toStdString());
        EXPECT_GT(text.indexOf(s.number), outPatients);
    }
    EXPECT_EQ(lastFigureAfter(text, "Total"), total);
}

// The aging window's detailed aging with cut-off and the summary of accounts by transaction of E0777 for November
// keep P7793 (given to C0002 on 12/05) at its 400.00 under E0777, printed after the move, and C0002's list it not.
TEST_F(OutPatientsReview, TheAgingsAtNovembersEndKeepAVisitGivenAnotherAccountAfterIt)
{
    november();
    december();
    for (const QString& text : {agingCutOff(), summaryOfAccounts()}) {
        SCOPED_TRACE(text.toStdString());
        for (const Stay& s : owed_) {
            if (s.total().IsZero())
                continue;
            SCOPED_TRACE(s.number.toStdString());
            const QList<QList<Currency>> lines = figuresOf(text, s.number);
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(lines[0].value(5), s.total());
        }
    }
    account_ = "C0002";
    for (const QString& text : {agingCutOff(), summaryOfAccounts()})
        EXPECT_TRUE(linesNaming(text, "P7793").isEmpty()) << text.toStdString();
}

// The employees' receivable as of 11/30 gives E0777 what its stays, visits among them, owed at that day's end,
// printed on the 1st of December and again after December's events.
TEST_F(OutPatientsReview, TheEmployeesReceivableAtNovembersEndHoldsTheVisits)
{
    november();
    Currency total;
    for (const Stay& s : owed_)
        total += s.total();
    at(12, 1, 0, 10);
    const auto e0777 = [this] {
        const QString text = employees(QDate(2026, 11, 30));
        const QList<QList<Currency>> line = figuresOf(text, "E0777");
        EXPECT_EQ(line.size(), 1) << text.toStdString();
        return line.value(0).value(0, Currency::FromDouble(-999999));
    };
    EXPECT_EQ(e0777(), total);
    december();
    EXPECT_EQ(e0777(), total);
}

// On 12/10 the open items and the summary of unpaid bills of each account list what its visits owe today: E0777
// its share of P7791 (with the charge of 12/01) and nothing of P7794 (paid) or P7793 (given away); C0002 its 50.00 of
// P7791 and P7793's 400.00.
TEST_F(OutPatientsReview, TodaysPrintsOfEachAccountListWhatItsVisitsOwe)
{
    november();
    december();
    const std::map<QString, std::map<QString, Currency>> owing{
        {"E0777", {{"P7791", owed("P7791").total() + Currency(200)}, {"7000791", Currency(900)}}},
        {"C0002", {{"P7791", Currency(50)}, {"P7793", Currency(400)}}},
    };
    for (const auto& [account, stays] : owing) {
        account_ = account;
        for (const QString& text : {openItemsOf("mnuAllOpenItems"), summaryOfUnpaidBillsOf("mnuSOAAll")}) {
            SCOPED_TRACE(account.toStdString() + "\n" + text.toStdString());
            for (const Stay& s : owed_) {
                SCOPED_TRACE(s.number.toStdString());
                const QList<QList<Currency>> lines = figuresOf(text, s.number);
                if (!stays.contains(s.number)) {
                    for (const QList<Currency>& line : lines)
                        EXPECT_TRUE(line.last().IsZero());
                    continue;
                }
                ASSERT_EQ(lines.size(), 1);
                EXPECT_EQ(lines[0].last(), stays.at(s.number));
            }
        }
    }
}

// The monthly summary of unpaid bills of November grows by the month's stays that owed at its end (the visits
// P7791, P7793 and P7794 and the admission; the consolidated 7792B owes nothing) and by what they owed.
TEST_F(OutPatientsReview, TheMonthlySummaryGrowsByTheVisitsOwingAtTheEnd)
{
    const auto line = [this] { return arreports_tests::MonthlySummaryLine(monthlySummary(), "202611"); };
    at(12, 1, 0, 10);
    const auto [staysBefore, owedBefore] = line();
    november();
    december();
    const auto [stays, owedAfter] = line();
    Currency total;
    for (const Stay& s : owed_)
        total += s.total() + s.other;
    EXPECT_EQ(stays, staysBefore + 4);
    EXPECT_EQ(owedAfter.ToString(), (owedBefore + total).ToString());
}

// A visit billed by the transmittal: P7791, transmitted to E0777 on 12/10 after December's charge of 12/01, is listed
// once by the unpaid bills by invoice of E0777, billed and owing E0777's share (its 40.00 of November and the 200.00
// of 12/01), C0002's 50.00 left out.
TEST_F(OutPatientsReview, TheUnpaidBillsByInvoiceListATransmittedVisitAtTheAccountsShare)
{
    november();
    december();
    QString invoice;
    withSearcherFor("P7791", [&] { invoice = transmit("E0777", "P7791"); });
    ASSERT_FALSE(invoice.isEmpty());
    const QString text = printFrom<frmUnpaidbyInvoice>(item("mnuUnpaidbyInvoice"), [](frmUnpaidbyInvoice& w) {
        account(w.txtAccountNum, "E0777");
        support::Click(w.cmdAccountOK);
    });
    const QList<QList<Currency>> lines = figuresOf(text, "P7791");
    ASSERT_EQ(lines.size(), 1) << text.toStdString();
    const Currency share = owed("P7791").total() + Currency(200);
    EXPECT_EQ(lines[0].value(0), share) << text.toStdString();
    EXPECT_EQ(lines[0].last(), share) << text.toStdString();
}

// The clinic's transmittal of E0777's laboratory requests of November, generated on 11/30, bills P7793's request
// SR7793 (its 400.00 of 11/22) once, with the patient's name, in its summary and its detail; the unpaid bills by
// invoice of E0777, printed on the 1st of December, list P7793 once, billed and owing 400.00.
TEST_F(OutPatientsReview, TheClinicsTransmittalBillsAVisitsRequestOnceAndItsUnpaidBillsListIt)
{
    november();
    // The laboratory's request number of the visit's charge slip, as the department's orders keep it.
    data_->Execute("UPDATE Billing..tbBillOPDailyOut SET RequestDocID = 'SR7793' WHERE IDNum = 'P7793' AND RefNum = "
                   "'CS7793'");
    at(11, 30, 10);
    withSearcherFor("P7793", [&] { recompute("P7793"); });
    // The hospital's clinic set-up, read at start-up.
    data_->Execute("UPDATE Patient_Data..tbHospitalInfo SET isAllowClinicSystemSetup = 1");
    ModTOLV::IsAllowClinicSystemSetup = true;
    report::ShowRecorder shows;
    modals.On<frmInvoicing_Clinic>([this](frmInvoicing_Clinic& w) {
        w.dtpStartDate->SetValue(QDate(2026, 11, 1));
        w.dtpEndDate->SetValue(QDate(2026, 11, 30));
        w.txtDept[0]->setText("LAB");
        modals.On<frmSearchRevenue>([](frmSearchRevenue& pick) {
            for (int row = 1; row < pick.grdDispWindow->Rows(); ++row)
                for (int col = 0; col < pick.grdDispWindow->Cols(); ++col)
                    if (pick.grdDispWindow->TextMatrix(row, col) == "LABORATORY")
                        pick.grdDispWindow->SetRow(row);
            pick.cmdSelect->click();
        });
        w.cmdDept->click();
        QTest::keyClicks(w.txtAccount[0], "E0777");
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
        int found = 0;
        for (int row = 1; row < w.grdPatients->Rows(); ++row)
            for (int col = 0; col < w.grdPatients->Cols(); ++col)
                if (w.grdPatients->TextMatrix(row, col) == "SR7793")
                    found = row;
        ASSERT_GT(found, 0) << "the request is not listed";
        const QRect cell = w.grdPatients->CellRect(found, 1);
        QTest::mouseClick(w.grdPatients->viewport(), Qt::LeftButton, {},
                          w.grdPatients->viewport()->mapFrom(w.grdPatients, cell.center()));
        w.cmdOptions[0]->click();
        w.cmdSave->click();
        if (w.IsLoaded())
            w.Unload();
    });
    openers::FindCommand("mnuInvoicingNew")();
    ModTOLV::IsAllowClinicSystemSetup = false;
    ASSERT_EQ(shows.Records().size(), 2);
    for (const auto& shown : shows.Records()) {
        const QString text = support::PrintedReportText(shown.report);
        SCOPED_TRACE(shown.layoutPath.toStdString() + "\n" + text.toStdString());
        const QStringList lines = linesNaming(text, "P7793");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains("ZAMORA")) << lines[0].toStdString();
        EXPECT_EQ(amountsOf(lines[0], "P7793").value(0, Currency()), Currency(400));
    }
    at(12, 1, 9);
    const QString unpaid = printFrom<frmUnpaidbyInvoice>(item("mnuUnpaidbyInvoice"), [](frmUnpaidbyInvoice& w) {
        account(w.txtAccountNum, "E0777");
        support::Click(w.cmdAccountOK);
    });
    const QList<QList<Currency>> lines = figuresOf(unpaid, "P7793");
    ASSERT_EQ(lines.size(), 1) << unpaid.toStdString();
    EXPECT_EQ(lines[0].value(0), Currency(400)) << unpaid.toStdString();
    EXPECT_EQ(lines[0].last(), Currency(400)) << unpaid.toStdString();
}

} // namespace outpatients
} // namespace
