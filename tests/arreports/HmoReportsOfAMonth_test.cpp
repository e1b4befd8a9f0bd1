#include "ReportWindowPrints.h"
#include "app/ReceivableStay.h"
#include "platform/lang/Amounts.h"
#include "reportwindows/frmReportMonth.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The receivables-by-period reports no month-end review prints (the account's ledger, the health care report, the AR
// collections and the company payments), printed through their window as the clerk prints them around a month's end
// and the next days' work, and on a stay carrying a line of every kind.
namespace {
namespace aftermends {

using arreports_tests::figuresOf;
using arreports_tests::LastFigureAfter;
using lang::Currency;

std::string shown(const std::optional<Currency>& amount)
{
    return amount ? amount->ToString().toStdString() : "none";
}

class ReportsReviewAfterMends : public arreports_tests::ReportWindowPrints {
protected:
    // Admission `number` of the patient ZAMORA (00007771) on `account`, admitted at 08:00 on `admitted` and
    // discharged at 10:00 on `discharged`, made the stay the windows work on.
    void admit(const QString& number, const QString& account, const QDate& admitted, const QDate& discharged)
    {
        stay = number;
        data_->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                       "VALUES ('" +
                       number + "', '00007771', '" + account + "', 'W100', '" + admitted.toString(Qt::ISODate) +
                       " 08:00:00', '" + discharged.toString(Qt::ISODate) + " 10:00:00')");
        data_->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('" +
                       number + "', '00007771', '" + account + "', 'I')");
    }

    // Admission 7000795 of the patient ZAMORA (00007771) on `account`, admitted on 11/18 and discharged at 10:00 on
    // 11/20: four laboratories of 100.00 charged on 11/19 and one more at 23:30 on 11/30, each through transaction
    // entry, then the whole 500.00 paid at 00:20 on 12/01. It owed 500.00 at November's end.
    void stayOwingFiveHundredAtTheEnd(const QString& account)
    {
        admit("7000795", account, QDate(2026, 11, 18), QDate(2026, 11, 20));
        at(11, 19, 9);
        transactionEntry(3, {"LB", "LB101", "CS7000795", "4", "", "", ""});
        at(11, 30, 23, 30);
        transactionEntry(3, {"LB", "LB101", "CT7000795", "1", "", "", ""});
        at(12, 1, 0, 20);
        transactionEntry(3, {"PY", "PY7000795", "1", "500.00", ""});
    }

    // C0002's stay `number` (admitted at 08:00 on `admitted`, discharged at 10:00 on `discharged`), charged ten
    // laboratories (1,000.00) at 09:00 on `charged` and paid 300.00 by the HMO at 09:00 on `paid`, each through
    // transaction entry, `between` done on it at 09:00 on `betweenOn`: it owes 700.00 from the payment on.
    void hmosStayPaid300Of1000(const QString& number, const QDate& admitted, const QDate& discharged,
                               const QDate& charged, const QDate& paid, const std::function<void()>& between = {},
                               const QDate& betweenOn = {})
    {
        account_ = "C0002";
        admit(number, "C0002", admitted, discharged);
        at(QDateTime(charged, QTime(9, 0)));
        transactionEntry(3, {"LB", "LB101", "CS" + number, "10", "", "", ""});
        if (between) {
            at(QDateTime(betweenOn, QTime(9, 0)));
            between();
            stay = number;
        }
        at(QDateTime(paid, QTime(9, 0)));
        transactionEntry(3, {"PY", "PY" + number, "1", "300.00", ""});
    }
    // The report of type `type` of November, printed on 12/10, prints stay `number` on one line owing 700.00.
    void expectOwing700InNovembers(const QString& type, const QString& number)
    {
        SCOPED_TRACE(type.toStdString());
        at(12, 10, 9);
        const QString text = accountsReport(type);
        const QList<QList<Currency>> lines = figuresOf(text, number);
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        EXPECT_EQ(shown(lines[0].last()), shown(Currency(700))) << text.toStdString();
    }

    // The report of type `type` of the receivables-by-period window for the account and the period; the account's
    // ledger offers to export itself first, which the clerk declines.
    QString accountsReport(const QString& type)
    {
        if (type == "Account's Ledger Report")
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        return receivablesOfThePeriod(type, true);
    }

    // The reports of one account that print money and no month-end review prints.
    std::vector<std::pair<std::string, std::function<QString()>>> accountsReports()
    {
        std::vector<std::pair<std::string, std::function<QString()>>> prints;
        for (const char* type :
             {"Account's Ledger Report", "Health Care Report", "AR Collection - Summary", "AR Collection - Detailed",
              "Company Payment - Detailed", "Company Payment - Summarized"})
            prints.emplace_back(type, [this, type] { return accountsReport(type); });
        return prints;
    }
};

// ---- A month's end ----

// The HMO C0002's stay 7000795 owed 500.00 at November's end: the account's ledger of November lists its 400.00 and
// the 100.00 charged at 23:30 on 11/30, the health care report lists it owing 500.00, and neither the AR collections
// nor the company payments of November list the 500.00 paid at 00:20 on 12/01.
TEST_F(ReportsReviewAfterMends, AnHmosReportsOfNovemberCountTheLastDaysChargeAndNotTheNextDaysPayment)
{
    account_ = "C0002";
    stayOwingFiveHundredAtTheEnd("C0002");
    at(12, 10, 9);
    for (const auto& [name, print] : accountsReports()) {
        SCOPED_TRACE(name);
        const QString text = print();
        ASSERT_FALSE(text.trimmed().isEmpty()) << "nothing printed";
        Currency listed;
        for (const QList<Currency>& line : figuresOf(text, "7000795"))
            listed += line.last();
        const bool owing = name == "Account's Ledger Report" || name == "Health Care Report";
        EXPECT_EQ(shown(listed), shown(owing ? Currency(500) : Currency())) << text.toStdString();
    }
}

// The same stay given to the employees' account E0777 from its ledger on 12/05: C0002's reports of November printed
// on 12/10 print as they printed on 12/04.
TEST_F(ReportsReviewAfterMends, AnHmosReportsOfNovemberPrintTheSameAfterItsStayIsGivenAwayInDecember)
{
    account_ = "C0002";
    stayOwingFiveHundredAtTheEnd("C0002");
    at(12, 4, 9);
    expectTheSameAfter(accountsReports(), [this] {
        at(12, 5, 9);
        giveStayTo("7000795", "E0777");
        ASSERT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '7000795'").toString(), "E0777");
        at(12, 10, 9);
    });
}

// C0002's stay 7000796, admitted on 10/18 and discharged on 10/25, was charged ten laboratories (1,000.00) on 10/20
// and paid 300.00 on 11/10, each through transaction entry: it owed 700.00 at November's end. C0002's health care
// report and its untransmitted accounts (detailed) of November print it with a balance of 700.00.
// A clerk sees it printed with a balance of -300.00 in both: they sum only the lines dated within the period, so a
// stay charged before the period prints its payments of the period as a balance below zero (and the health care
// report reckons its excess over the plan's limit on that sum).
TEST_F(ReportsReviewAfterMends,
       TheHealthCareAndUntransmittedAccountsPrintAStayChargedBeforeThePeriodOwingWhatItOwedAtTheEnd)
{
    hmosStayPaid300Of1000("7000796", QDate(2026, 10, 18), QDate(2026, 10, 25), QDate(2026, 10, 20),
                          QDate(2026, 11, 10));
    for (const char* type : {"Health Care Report", "UnTransmitted Accounts - Detailed"})
        expectOwing700InNovembers(type, "7000796");
}

// C0002's stay 7000797, admitted on 11/02 and discharged on 11/05, was charged ten laboratories (1,000.00) on 11/03,
// billed by a transmittal on 11/10 and paid 300.00 by the HMO on 11/20 through transaction entry: it owed 700.00 at
// November's end. C0002's HMO receivables of November (detailed) print it owing 700.00.
// A clerk sees it printed with a balance of 1,000.00: the report reads only the lines that carry an invoice's stamp,
// and the HMO's payment of 11/20, posted after the transmittal, carries none, so no payment of a billed stay ever
// lowers its balance there (HMODetailedAccountReceivableReport.rpt and its summary).
TEST_F(ReportsReviewAfterMends, TheHmoReceivablesPrintATransmittedStayOwingWhatItOwedAtTheEnd)
{
    hmosStayPaid300Of1000(
        "7000797", QDate(2026, 11, 2), QDate(2026, 11, 5), QDate(2026, 11, 3), QDate(2026, 11, 20),
        [this] { ASSERT_FALSE(transmit("C0002", "7000797").isEmpty()) << "the stay was not transmitted"; },
        QDate(2026, 11, 10));
    expectOwing700InNovembers("HMO Account Receivable Report", "7000797");
}

// The same stays in the other prints of their kind: stay 7000796 untransmitted owes 700.00 in the in-patients' print
// and is not among the out-patients, stay 7000797 transmitted likewise in the HMO receivables' summary; each summary
// prints for C0002 what its detailed print totals.
TEST_F(ReportsReviewAfterMends, TheOtherUntransmittedAndHmoPrintsOweWhatTheDetailedPrintOwes)
{
    struct Case {
        const char* stay;
        const char* detailed;
        const char* summary;
    };
    for (const Case& c :
         {Case{"7000796", "UnTransmitted Accounts - Detailed", "UnTransmitted Accounts - Summary"},
          Case{"7000797", "HMO Account Receivable Report", "HMO Account Receivable Report - Summary"}}) {
        SCOPED_TRACE(c.stay);
        const bool billed = QString(c.stay) == "7000797";
        hmosStayPaid300Of1000(
            c.stay, QDate(2026, 10, 18), QDate(2026, 10, 25), QDate(2026, 10, 20), QDate(2026, 11, 20),
            [this, &c, billed] {
                if (billed)
                    ASSERT_FALSE(transmit("C0002", c.stay).isEmpty()) << "the stay was not transmitted";
            },
            QDate(2026, 11, 10));
        if (!billed) {
            expectOwing700InNovembers("UnTransmitted Accounts - Detailed In Patient", c.stay);
            const QString outPatients = accountsReport("UnTransmitted Accounts - Detailed Out Patient");
            EXPECT_TRUE(figuresOf(outPatients, c.stay).isEmpty()) << outPatients.toStdString();
        }
        at(12, 10, 9);
        const QString detailed = accountsReport(c.detailed);
        const QString summary = accountsReport(c.summary);
        const QList<QList<Currency>> accountLines = figuresOf(summary, "C0002");
        ASSERT_EQ(accountLines.size(), 1) << summary.toStdString();
        EXPECT_EQ(shown(accountLines[0].last()), shown(LastFigureAfter(detailed, "Total")))
            << detailed.toStdString() << summary.toStdString();
    }
}

// The year-end comparative report of the year ending 11/30, balances at the year's end (the cut-off ticked, the
// doctors' fees with the rest), and the total discharges per company of November, printed through the month window.
// C0002's stay 7000795 owed 500.00 at November's end: the HMO's current year grows by 500.00 from a print made before
// the stay, and both print the same on 12/10 after the stay is given to E0777 on 12/05.
TEST_F(ReportsReviewAfterMends, TheYearEndComparativeCountsWhatAnHmosStayOwedAtTheYearsEnd)
{
    const auto yearEnd = [this] {
        return printFrom<frmReportMonth>(item("mnuFiscal(1)"), [](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 11, 30));
            if (!w.chkCutoff->isChecked())
                support::Click(w.chkCutoff);
            support::Click(w.cmdOptions[0]);
        });
    };
    const auto discharges = [this] {
        return printFrom<frmReportMonth>(item("mnuDischarges"), [](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 11, 30));
            support::Click(w.cmdOptions[0]);
        });
    };
    at(11, 17, 9);
    const QString before = yearEnd();
    stayOwingFiveHundredAtTheEnd("C0002");
    at(12, 4, 9);
    const QString after = yearEnd();
    const auto currentYear = [](const QString& text) { return figuresOf(text, "KALINGA").value(0).value(0); };
    EXPECT_EQ(shown(currentYear(after) - currentYear(before)), shown(Currency(500))) << after.toStdString();
    expectTheSameAfter({{"year-end comparative", yearEnd}, {"total discharges per company", discharges}}, [this] {
        at(12, 5, 9);
        giveStayTo("7000795", "E0777");
        at(12, 10, 9);
    });
}

// The year ending 11/30/2026 begins on 12/01/2025: C0002's stay discharged at 10:00 on 11/30/2025, the last day of the
// year before, owing 1,000.00, is the previous year's, with the cut-off and without; the current year is as before.
TEST_F(ReportsReviewAfterMends, AStayDischargedOnThePreviousYearsLastDayIsThePreviousYears)
{
    for (const bool cutOff : {true, false}) {
        SCOPED_TRACE(cutOff);
        const auto yearEnd = [this, cutOff] {
            return printFrom<frmReportMonth>(item("mnuFiscal(1)"), [cutOff](frmReportMonth& w) {
                w.dtpReportDate->SetValue(QDate(2026, 11, 30));
                if (w.chkCutoff->isChecked() != cutOff)
                    support::Click(w.chkCutoff);
                support::Click(w.cmdOptions[0]);
            });
        };
        at(12, 4, 9);
        const QString before = yearEnd();
        const QString number = cutOff ? "7000901" : "7000902";
        admit(number, "C0002", QDate(2025, 11, 28), QDate(2025, 11, 30));
        at(QDateTime(QDate(2025, 11, 29), QTime(9, 0)));
        transactionEntry(3, {"LB", "LB101", "CS" + number, "10", "", "", ""});
        at(12, 4, 9);
        const QString after = yearEnd();
        const auto figure = [](const QString& text, int column) {
            return figuresOf(text, "KALINGA").value(0).value(column);
        };
        EXPECT_EQ(shown(figure(after, 0)), shown(figure(before, 0))) << after.toStdString();
        EXPECT_EQ(shown(figure(after, 1) - figure(before, 1)), shown(Currency(1000))) << after.toStdString();
    }
}

// The same year-end comparative with the cut-off unticked prints the balances to this day, each stay's lines under the
// account that owes them today, and says so. C0002's stay 7000795 owed 500.00 at November's end and was paid whole on
// 12/01; given to E0777 on 12/05, it owes neither account anything, so the HMO's current year and the grand total
// printed on 12/10 are those of 12/04. Read under the accounts of November's end with every line to this day, the
// stay's charges stayed C0002's while the move's own line of 12/05 charged C0002 500.00 besides.
TEST_F(ReportsReviewAfterMends, TheYearEndComparativeToThisDayReadsEachLineUnderTodaysAccount)
{
    const auto yearEnd = [this] {
        return printFrom<frmReportMonth>(item("mnuFiscal(1)"), [](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 11, 30));
            if (w.chkCutoff->isChecked())
                support::Click(w.chkCutoff);
            support::Click(w.cmdOptions[0]);
        });
    };
    stayOwingFiveHundredAtTheEnd("C0002");
    at(12, 4, 9);
    const QString before = yearEnd();
    EXPECT_TRUE(before.contains("to this day", Qt::CaseInsensitive)) << before.toStdString();
    at(12, 5, 9);
    giveStayTo("7000795", "E0777");
    at(12, 10, 9);
    const QString after = yearEnd();
    const auto currentYear = [](const QString& text, const QString& row) {
        return figuresOf(text, row).value(0).value(0);
    };
    EXPECT_EQ(shown(currentYear(after, "KALINGA")), shown(currentYear(before, "KALINGA"))) << after.toStdString();
    EXPECT_EQ(shown(currentYear(after, "Grand Total")), shown(currentYear(before, "Grand Total")))
        << before.toStdString() << after.toStdString();
}

// C0002's stay 7000798, charged ten laboratories (1,000.00) on 11/03 and paid 300.00 by the HMO on 11/20 through
// transaction entry; in December the clerk bills it by a transmittal on 12/05 and takes the payment of 11/20 back
// whole in the correction window on 12/06. C0002's reports of November (the account's ledger, the health care report,
// the collections, the company payments, the untransmitted accounts and the HMO receivables) print on 12/10 as they
// printed on 12/04.
TEST_F(ReportsReviewAfterMends, AnHmosReportsOfNovemberPrintTheSameAfterDecembersTransmittalAndReversal)
{
    hmosStayPaid300Of1000("7000798", QDate(2026, 11, 2), QDate(2026, 11, 5), QDate(2026, 11, 3), QDate(2026, 11, 20));
    at(12, 4, 9);
    std::vector<std::pair<std::string, std::function<QString()>>> prints = accountsReports();
    for (const char* type : {"UnTransmitted Accounts - Detailed", "HMO Account Receivable Report"})
        prints.emplace_back(type, [this, type] { return accountsReport(type); });
    expectTheSameAfter(prints, [this] {
        at(12, 5, 9);
        ASSERT_FALSE(transmit("C0002", "7000798").isEmpty()) << "the stay was not transmitted";
        at(12, 6, 9);
        stay = "7000798";
        pickPostedLine("PY7000798");
        transactionEntry(8, {"PY", "", "", ""});
        ASSERT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '7000798' AND RevenueID = 'PY'")
                      .toInt(),
                  2)
            << "the payment was not taken back";
        at(12, 10, 9);
    });
}

// ---- Every kind of line ----

// The employees' stay 7000771 takes a line of every kind through its windows from 12/01 to 12/10 (charges and a
// doctor's fee, a fee payment of 100.00, a deposit of 200.00 of which 100.00 is applied to the doctor's fee, salary
// deductions of 100.00 and 50.00, a partition giving C0002 100.00 of the bill and 50.00 of the fees, the senior
// citizen's discount with the doctor's share, the package deal, a payment of 300.00, a refund of 20.00 to the doctor
// and a later charge). E0777's account's ledger and health care report of 12/01-12/10 print the stay owing what its
// lines moved it by the one definition less C0002's share.
TEST_F(ReportsReviewAfterMends, AnAccountsLedgerOfAStayCarryingEveryKindOfLineOwesWhatItsLinesMean)
{
    at(12, 10, 9);
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 10);
    enterEveryKindOfLine(Currency(300));
    const Currency e0777sPart = support::OwedByDefinition(*data_, stay) - Currency(150);
    for (const char* type : {"Account's Ledger Report", "Health Care Report"}) {
        SCOPED_TRACE(type);
        const QString text = accountsReport(type);
        EXPECT_EQ(shown(LastFigureAfter(text, "Total")), shown(e0777sPart)) << text.toStdString();
    }
}

// The same stay: E0777's account's ledger sorted by transaction date, and the ledger of E0777's business class (the
// class's code typed with "By Business Class" ticked), total what the one by admission totals for the account.
TEST_F(ReportsReviewAfterMends, TheAccountsLedgerInEachSortAndByBusinessClassTotalsWhatTheStaysLinesMean)
{
    at(12, 10, 9);
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 10);
    const QString businessClass =
        scalar("SELECT Class FROM Build_File..tbCoCompany WHERE AccountNum = 'E0777'").toString();
    ASSERT_FALSE(businessClass.trimmed().isEmpty());
    const auto ledger = [this, businessClass](bool byTransactionDate, bool byClass) {
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        return printFrom<frmAccountsReceivable_byPeriod>(
            item("mnuAccountLedger"), [=, this](frmAccountsReceivable_byPeriod& w) {
                w.dtpBeginningDate->SetValue(from_);
                w.dtpEndingDate->SetValue(to_);
                if (byTransactionDate)
                    support::Click(w.optTransDate);
                if (byClass)
                    support::Click(w.chkBC);
                account(w.txtAccount[0], byClass ? businessClass : account_);
                support::Click(w.optOptions[0]);
            });
    };
    const std::optional<Currency> classBefore = LastFigureAfter(ledger(false, true), "Total");
    enterEveryKindOfLine(Currency(300));
    const Currency e0777sPart = support::OwedByDefinition(*data_, stay) - Currency(150);
    {
        SCOPED_TRACE("by transaction date");
        const QString text = ledger(true, false);
        EXPECT_EQ(shown(LastFigureAfter(text, "Total")), shown(e0777sPart)) << text.toStdString();
    }
    {
        SCOPED_TRACE("by business class");
        const QString text = ledger(false, true);
        EXPECT_EQ(shown(LastFigureAfter(text, "Total").value_or(Currency()) - classBefore.value_or(Currency())),
                  shown(e0777sPart))
            << text.toStdString();
    }
}

// The same stay: the AR collections and the company payments of E0777 for 12/01-12/10 count what was paid in money,
// 750.00 (the deposit of 200.00, the fee payment of 100.00, the salary deductions of 100.00 and 50.00, the payment of
// 300.00), and each payment once.
// A clerk sees the AR collections, summary and detailed, count 1,690.00: besides the money they list the senior
// citizen's discount (220.00) and the doctor's share of it (100.00) and the package deal's income line (500.00) as
// collected, and the two transfers below. The company payments count 870.00: the 100.00 of the deposit applied to
// the doctor's fee (voucher AF7771) is counted again though the deposit's 200.00 already was (its hospital bill
// side, +100.00, is left out, its fee side, -100.00, counted), and the refund voucher's 20.00 paid to the doctor out of
// the stay's own credit is counted as paid in (its +20.00 left out, its -20.00 counted).
TEST_F(ReportsReviewAfterMends, TheCollectionsOfAStayCarryingEveryKindOfLineCountEachPaymentInMoneyOnce)
{
    at(12, 10, 9);
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 10);
    enterEveryKindOfLine(Currency(300));
    for (const char* type : {"AR Collection - Summary", "AR Collection - Detailed", "Company Payment - Detailed",
                             "Company Payment - Summarized"}) {
        SCOPED_TRACE(type);
        const QString text = accountsReport(type);
        EXPECT_EQ(shown(LastFigureAfter(text, "Total")), shown(Currency(750))) << text.toStdString();
    }
}

// A move between the bill and the doctors' fees, or a receipt that is none, made through its windows on stay 7000771.
enum class Move {
    DepositAppliedToAFee,
    RefundVoucherToAFee,
    RefundVoucherToAFeeWithTaxWithheld,
    RefundVoucherPayingTheDoctorPartOfIt,
    RefundVoucherOfAFeesExcessToTheBill,
    ChargeAndFeePaidUnderOneReceipt,
};

struct MoveCase {
    const char* name;
    Move move;
    // What the stay took in money from 12/01 to 12/10, beside the patient's 2,000.00.
    int paidBeside;
};

class MovesBetweenTheBillAndTheFees : public ReportsReviewAfterMends, public testing::WithParamInterface<MoveCase> {
protected:
    void make(Move move)
    {
        switch (move) {
        case Move::DepositAppliedToAFee:
            // The cashier's deposit of 200.00, 100.00 of it applied to doctor 1001's fee.
            data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, "
                           "TransDate) VALUES ('7000771', 'DP7771', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
            applyDepositToFees("100", "AF7771");
            break;
        case Move::RefundVoucherToAFee:
            refundVoucher(stay, "300", 2, "1001");
            break;
        case Move::RefundVoucherToAFeeWithTaxWithheld:
            // 300.00 of the credit to doctor 1001, his 10% withheld: RV 300.00, FP 270.00 and WD 30.00.
            refundVoucher(stay, "300", 2, "1001", true);
            break;
        case Move::RefundVoucherPayingTheDoctorPartOfIt:
            // 300.00 of the credit, 200.00 of it typed as doctor 1001's payment with 20.00 withheld, the other 80.00
            // paid to the recipient: RV 300.00, FP 200.00 and WD 20.00.
            refundVoucher(stay, "300", 2, "1001", true, "200");
            break;
        case Move::RefundVoucherOfAFeesExcessToTheBill:
            // Doctor 1001 paid 600.00 against his 500.00; 100.00 of it moved back to the hospital bill.
            transactionEntry(3, {"FP", "1001", "FP7771", "1", "600", "", ""});
            refundVoucher(stay, "100", 7, "1001");
            break;
        case Move::ChargeAndFeePaidUnderOneReceipt:
            // The cashier's receipt OR5001 sells three laboratories (300.00) and takes their payment, and pays doctor
            // 1001 270.00 with 30.00 withheld: the doctor's lines come to the charge's amount, yet all of it is
            // money. The cashiering module posts a receipt's lines; this program never does.
            for (const char* line : {"'LB', 'LB101', 300, 'D'", "'PY', 'CASH', 300, 'C'", "'FP', '1001', 270, 'P'",
                                     "'WD', '1001', 30, 'P'"})
                data_->Execute(QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, "
                                       "Amount, DrCr, Quantity, TransDate) VALUES ('7000771', 'OR5001', %1, 1, "
                                       "'2026-12-05 09:00:00')")
                                   .arg(line));
            break;
        }
    }
};

// Stay 7000771, charged a laboratory of 1,000.00 and doctor 1001's fee of 500.00, paid 2,000.00 by the patient, then
// one move through its window: the AR collections and the company payments of E0777 for 12/01-12/10 count what came
// in as money (the patient's payment, the deposit, a payment to the doctor), never the doctor's side of a move paid
// out of money already counted. A clerk saw a refund voucher of 300.00 to the doctor with 30.00 withheld counted as
// 270.00 received.
TEST_P(MovesBetweenTheBillAndTheFees, AreNoMoneyReceivedInTheCollections)
{
    at(12, 10, 9);
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 10);
    transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
    transactionEntry(3, {"PY", "PY7771", "1", "2000.00", ""});
    make(GetParam().move);
    for (const char* type : {"AR Collection - Summary", "AR Collection - Detailed", "Company Payment - Detailed",
                             "Company Payment - Summarized"}) {
        SCOPED_TRACE(type);
        const QString text = accountsReport(type);
        EXPECT_EQ(shown(LastFigureAfter(text, "Total")), shown(Currency(2000 + GetParam().paidBeside)))
            << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, MovesBetweenTheBillAndTheFees,
    testing::Values(MoveCase{"DepositAppliedToAFee", Move::DepositAppliedToAFee, 200},
                    MoveCase{"RefundVoucherToAFee", Move::RefundVoucherToAFee, 0},
                    MoveCase{"RefundVoucherToAFeeWithTaxWithheld", Move::RefundVoucherToAFeeWithTaxWithheld, 0},
                    MoveCase{"RefundVoucherPayingTheDoctorPartOfIt", Move::RefundVoucherPayingTheDoctorPartOfIt, 0},
                    MoveCase{"RefundVoucherOfAFeesExcessToTheBill", Move::RefundVoucherOfAFeesExcessToTheBill, 600},
                    MoveCase{"ChargeAndFeePaidUnderOneReceipt", Move::ChargeAndFeePaidUnderOneReceipt, 570}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

} // namespace aftermends
} // namespace
