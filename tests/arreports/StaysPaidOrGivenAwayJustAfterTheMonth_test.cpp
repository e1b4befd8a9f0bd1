#include "ReportWindowPrints.h"
#include "app/ReceivableStay.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "core/ModTOLV.h"
#include "platform/lang/Amounts.h"
#include "reportwindows/frmReportPeriod.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The receivable charges and the personal accounts' reports of the additional reports' window, as the finance clerk
// prints them over whole days and the month's end: a patient's own stay of November charged up to 23:30 on the last
// day, paid at 00:20 on the first of December and given to a company after the month, and the employees' stay
// 7000771 carrying a line of every kind.
namespace {
namespace lastreview {

using arreports_tests::figuresOf;
using arreports_tests::LastFigureAfter;
using arreports_tests::RunReportItem;
using lang::Currency;

std::string shown(const std::optional<Currency>& amount)
{
    return amount ? amount->ToString().toStdString() : "none";
}

class ReportsLastReview : public arreports_tests::ReportWindowPrints {
protected:
    // Admission `number` of the patient ZAMORA (00007771) on `account` (the patient's own when it is 00007771),
    // admitted on 11/18 and discharged at 10:00 on 11/20: `laboratories` laboratories of 100.00 charged on 11/19
    // (slip CS<number>), one more (100.00) at 23:30 on 11/30 (slip CT<number>), and a payment of all of it at 00:20
    // on 12/01, each through transaction entry at its moment; answers what the stay owed at November's end.
    Currency stayPaidJustAfterTheMonth(const QString& number, const QString& account, int laboratories)
    {
        const QString admittedUnder = account == "00007771" ? QString() : account;
        data_->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                       "VALUES ('" +
                       number + "', '00007771', '" + admittedUnder +
                       "', 'W100', '2026-11-18 08:00:00', '2026-11-20 10:00:00')");
        data_->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('" +
                       number + "', '00007771', '" + account + "', 'I')");
        const Currency owed(100 * (laboratories + 1));
        stay = number;
        at(11, 19, 9);
        transactionEntry(3, {"LB", "LB101", "CS" + number, QString::number(laboratories), "", "", ""});
        at(11, 30, 23, 30);
        transactionEntry(3, {"LB", "LB101", "CT" + number, "1", "", "", ""});
        at(12, 1, 0, 20);
        transactionEntry(3, {"PY", "PY" + number, "1", owed.ToString(), ""});
        return owed;
    }
    // 7000791 on the patient's own account, owing 800.00 at November's end.
    void ownStayPaidJustAfterTheMonth() { stayPaidJustAfterTheMonth("7000791", "00007771", 7); }
    // 7000792 of E0777, owing 700.00 at November's end.
    void companysStayPaidJustAfterTheMonth() { stayPaidJustAfterTheMonth("7000792", "E0777", 6); }

    // The company statement the statement of accounts' item `menuItem` prints for E0777 and the period, its cut-off
    // box as `cutOff` asks.
    QString companyStatement(const char* menuItem, bool cutOff)
    {
        return printFrom<frmStatementOfAccounts>(item(menuItem), [this, cutOff](frmStatementOfAccounts& w) {
            support::Click(w.optOption[1]);
            account(w.txtAccount[0], account_);
            w.dtpBeginningDate->SetValue(from_);
            w.dtpEndingDate->SetValue(to_);
            if (w.chkCutOff->isVisible() && w.chkCutOff->isChecked() != cutOff)
                support::Click(w.chkCutOff);
            support::Click(w.optOptions[0]);
        });
    }
    // The company statements of E0777 for November.
    std::vector<std::pair<std::string, std::function<QString()>>> companyStatements()
    {
        return {
            {"every stay's statement, cut off", [this] { return companyStatement("mnuAllSOA", true); }},
            {"every stay's statement", [this] { return companyStatement("mnuAllSOA", false); }},
            {"in-patients' statement, cut off", [this] { return companyStatement("mnuInPatientSOA", true); }},
            {"aging by company", [this] { return companyStatement("mnuAgingbyCompany", true); }},
            // The hospital whose statements print in its own format (client QWT), which has no cut-off box.
            {"every stay's statement, QWT format",
             [this] {
                 const QString client = ModTOLV::ClientCode;
                 ModTOLV::ClientCode = "QWT";
                 const QString text = companyStatement("mnuAllSOA", false);
                 ModTOLV::ClientCode = client;
                 return text;
             }},
        };
    }

    // 7000792 paid just after the month, then `december` done on it at 09:00 on 12/05: E0777's statements of
    // November print on 12/10 as they printed on 12/04.
    void expectNovembersStatementsTheSameAfter(const std::function<void()>& december)
    {
        companysStayPaidJustAfterTheMonth();
        at(12, 4, 9);
        expectTheSameAfter(companyStatements(), [this, december] {
            at(12, 5, 9);
            stay = "7000792";
            december();
            at(12, 10, 9);
        });
    }

    // The report the additional reports' item `menuItem` prints for the period through the period window.
    QString additionalPeriodPrint(const char* menuItem)
    {
        return printFrom<frmReportPeriod>([menuItem] { RunReportItem(menuItem); },
                                          [this](frmReportPeriod& w) {
                                              w.dtpPeriod[0]->SetValue(from_);
                                              w.dtpPeriod[1]->SetValue(to_);
                                              support::Click(w.cmdOK);
                                          });
    }

    // The balance printed on the one line of `number` in a print (the last of its figures), or none.
    static std::optional<Currency> balanceOf(const QString& text, const QString& number)
    {
        const QList<QList<Currency>> lines = figuresOf(text, number);
        if (lines.size() != 1)
            return std::nullopt;
        return lines.first().last();
    }
    // What the balance of the line that starts with `caption` (a day's, a group's or the report's total) grew by
    // from one print to the next (a line not printed holding nothing).
    static Currency grownBy(const QString& before, const QString& after, const QString& caption)
    {
        return LastFigureAfter(after, caption).value_or(Currency()) -
               LastFigureAfter(before, caption).value_or(Currency());
    }
};

// ---- The month's end of a patient's own stay ----

// November's personal accounts (summary and detailed), personal accounts with balances and summary of the daily
// charges, printed on 12/10, count the 100.00 charged at 23:30 on 11/30 and leave out the 800.00 paid at 00:20 on
// 12/01: the stay owed 800.00 at November's end, so the personal in-patients' balance grows by 800.00, the day's
// charges of 11/30 by 100.00 and the month's by 800.00.
TEST_F(ReportsLastReview, APatientsOwnStayPaidJustAfterTheMonthOwesItsLastDaysChargeInNovember)
{
    at(12, 10, 9);
    const std::vector<std::pair<const char*, std::function<QString()>>> prints = {
        {"personal accounts, summary", [this] { return additionalPeriodPrint("mnuPersonalSummary"); }},
        {"summary of the daily charges", [this] { return additionalPeriodPrint("mnuSummaryDailyCharges"); }},
    };
    QStringList before;
    for (const auto& print : prints)
        before << print.second();
    ownStayPaidJustAfterTheMonth();
    at(12, 10, 9);
    const Currency owed(800);
    {
        SCOPED_TRACE("personal accounts, detailed");
        const QString text = additionalPeriodPrint("mnuPersonalDetailed");
        EXPECT_EQ(shown(balanceOf(text, "7000791")), shown(owed)) << text.toStdString();
    }
    {
        SCOPED_TRACE("personal accounts with balances");
        const QString text = periodPrint("mnuPersonalAccountsWithBalances");
        EXPECT_EQ(shown(balanceOf(text, "7000791")), shown(owed)) << text.toStdString();
    }
    {
        SCOPED_TRACE(prints[0].first);
        const QString text = prints[0].second();
        EXPECT_EQ(shown(grownBy(before[0], text, "IN-PATIENT")), shown(owed)) << text.toStdString();
    }
    {
        SCOPED_TRACE(prints[1].first);
        const QString text = prints[1].second();
        EXPECT_EQ(shown(grownBy(before[1], text, "11/30/2026")), shown(Currency(100))) << text.toStdString();
        EXPECT_EQ(shown(grownBy(before[1], text, "Grand Total")), shown(owed)) << text.toStdString();
    }
}

// The same stay given to the employees' account E0777 from its ledger on 12/05: November's personal accounts and
// receivable charges, printed again on 12/10, print as they printed on 12/04, the stay still the patient's own then.
TEST_F(ReportsLastReview, APatientsOwnStayGivenToACompanyAfterTheMonthStaysInNovembersPersonalAccounts)
{
    ownStayPaidJustAfterTheMonth();
    at(12, 4, 9);
    expectTheSameAfter(
        {
            {"personal accounts, detailed", [this] { return additionalPeriodPrint("mnuPersonalDetailed"); }},
            {"personal accounts, summary", [this] { return additionalPeriodPrint("mnuPersonalSummary"); }},
            {"personal accounts with balances", [this] { return periodPrint("mnuPersonalAccountsWithBalances"); }},
            {"summary of the daily charges", [this] { return additionalPeriodPrint("mnuSummaryDailyCharges"); }},
            {"detailed daily charges", [this] { return receivablesOfThePeriod("Detailed Report - Daily Charges"); }},
        },
        [this] {
            at(12, 5, 9);
            giveStayTo("7000791", "E0777");
            ASSERT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '7000791'").toString(),
                      "E0777");
            at(12, 10, 9);
        });
}

// ---- The month's end of a company's stay ----

// E0777's statements of November with the cut-off (every stay's and the in-patients') and its aging by company,
// printed on 12/10, list admission 7000792 owing 700.00: the 100.00 charged at 23:30 on 11/30 counted, the employer's
// 700.00 paid at 00:20 on 12/01 not. Every stay's statement with the cut-off unticked, and the QWT format (which has
// no cut-off at all), print what is owed to this day and say so in their heading: the stay at 0.00 (700.00 charged,
// 700.00 credited), where they printed it so with a heading of November's discharges alone.
TEST_F(ReportsLastReview, ACompanysStayPaidJustAfterTheMonthOwesWhatItOwedAtTheEndInNovembersStatements)
{
    companysStayPaidJustAfterTheMonth();
    at(12, 10, 9);
    for (const auto& [name, print] : companyStatements()) {
        SCOPED_TRACE(name);
        const QString text = print();
        ASSERT_FALSE(text.trimmed().isEmpty()) << "nothing printed";
        // The aging prints the stay's balance first, then its buckets; a statement prints it last.
        const QList<QList<Currency>> lines = figuresOf(text, "7000792");
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        const Currency balance = name == "aging by company" ? lines[0].first() : lines[0].last();
        const bool toThisDay = name == "every stay's statement" || name == "every stay's statement, QWT format";
        EXPECT_EQ(balance.ToString(), (toThisDay ? Currency() : Currency(700)).ToString()) << text.toStdString();
        EXPECT_EQ(text.contains("to this day", Qt::CaseInsensitive), toThisDay) << text.toStdString();
    }
}

// The same stay given to the HMO C0002 from its ledger on 12/05: E0777's statements of November, printed again on
// 12/10, print as they printed on 12/04. The statements to this day read each line under the account that owes it
// today: the charges went to C0002 with the stay, and E0777 keeps the employer's payment and the move's own line of
// 12/05 (+700.00), so the stay still prints 700.00 charged and 700.00 credited; they charged E0777 1,400.00 when they
// read the charges under November's account and the move's line of today besides.
TEST_F(ReportsLastReview, ACompanysStayGivenAwayAfterTheMonthLeavesItsNovemberStatementsAsTheyWere)
{
    expectNovembersStatementsTheSameAfter([this] {
        giveStayTo("7000792", "C0002");
        ASSERT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '7000792'").toString(), "C0002");
    });
}

// ---- Every kind of line in the receivable charges ----

// The employees' stay 7000771 takes a line of every kind through its windows (charges and a doctor's fee, a fee
// payment, a deposit applied to the fee, salary deductions, a partition giving C0002 a share, the senior citizen's
// discount with the doctor's share, the package deal, a payment, a refund to the doctor and a later charge) from
// 12/01 to 12/10. The receivable charges of 12/01-12/10 print, in summary, a balance that is what the stay's lines
// moved it by the one definition, and in detail a total that is what they charged on its bill and fees.
TEST_F(ReportsLastReview, TheReceivableChargesOfAStayCarryingEveryKindOfLineAreWhatItsLinesMean)
{
    at(12, 10, 9);
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 10);
    const QString summaryBefore = additionalPeriodPrint("mnuSummaryDailyCharges");
    const QString detailedBefore = receivablesOfThePeriod("Detailed Report - Daily Charges");
    enterEveryKindOfLine(Currency(300));
    const Currency owed = support::OwedByDefinition(*data_, stay);
    const Currency charged = support::OwedByDefinition(*data_, stay, support::IsCharge);
    ASSERT_FALSE(charged.IsZero());
    {
        SCOPED_TRACE("summary of the daily charges");
        const QString text = additionalPeriodPrint("mnuSummaryDailyCharges");
        EXPECT_EQ(shown(grownBy(summaryBefore, text, "Grand Total")), shown(owed)) << text.toStdString();
    }
    {
        SCOPED_TRACE("detailed daily charges");
        const QString text = receivablesOfThePeriod("Detailed Report - Daily Charges");
        EXPECT_EQ(shown(grownBy(detailedBefore, text, "Total")), shown(charged)) << text.toStdString();
    }
}

} // namespace lastreview
} // namespace
