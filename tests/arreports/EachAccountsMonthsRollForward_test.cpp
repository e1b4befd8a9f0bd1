#include "ReportWindowPrints.h"
#include "app/ReceivableStay.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/receivable/LineAccount.h"

#include <map>
#include <optional>

// What a finance office reconciles of each company at the year's end, month by month: the account receivable report
// (version 2) of a month prints each company's charges and credits of the month and its balance at the month's end,
// so that last month's balance, plus the month's charges, less its credits, is this month's balance, to the cent, and
// the year's last balance is what the company's own receivable lines add up to. The months hold what moves a
// company's money: a stay shared by two accounts, a stay given another account, a discount, a payment and a refund.
namespace {

using lang::Currency;

const QString employee = "SANTOS, MARIA", hmo = "KALINGA MEDICAL CARE (HMO)";

// One company's line of the month's print: its charges, credits and balance.
struct CompanyMonth {
    Currency charges, credits, balance;
};

class EachAccountsMonthsRollForward : public arreports_tests::ReportWindowPrints {
protected:
    void registerStay(const QString& number, const QString& admitted, const QString& discharged)
    {
        data_->Execute(QString("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
                               "DcrDate) VALUES ('%1', '00007771', 'E0777', 'W100', '%2', '%3')")
                           .arg(number, admitted, discharged));
        data_->Execute(QString("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('%1', "
                               "'00007771', 'E0777')")
                           .arg(number));
    }

    // The year, each save through its window at its moment:
    // - September: 7000771 (09/10-09/20) of E0777, ten laboratories (1,000.00) and doctor 1001's fee of 500.00;
    // - October: 7000783 (09/28-10/02), admitted in September and charged then 600.00, discharged in October;
    //   7000771 shared with the HMO C0002 (300.00 of the bill, 100.00 of the fee);
    // - November: the senior citizen's discount of 7000771; E0777 pays 500.00 of it;
    // - December: 7000783 given to C0002; C0002 pays its 400.00 of 7000771, E0777 the rest of it and 100.00 more,
    //   refunded to the patient.
    void year()
    {
        data_->Execute("UPDATE Patient_Data..tbPatient SET AdmDate = '2026-09-10 08:00:00', DcrDate = '2026-09-20 "
                       "10:00:00' WHERE IDNum = '7000771'");
        registerStay("7000783", "2026-09-28 08:00:00", "2026-10-02 10:00:00");
        at(9, 15, 9);
        stay = "7000771";
        transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        at(9, 29, 9);
        stay = "7000783";
        transactionEntry(3, {"LB", "LB101", "CS7783", "6", "", "", ""});
        at(10, 12, 9);
        stay = "7000771";
        partitionFromLedger({{"C0002", "300", "100"}});
        at(11, 5, 9);
        seniorDiscount();
        at(11, 18, 9);
        paymentOf("E0777", "PY7771", "500");
        at(12, 3, 9);
        giveStayTo("7000783", "C0002");
        at(12, 14, 9);
        stay = "7000771";
        paymentOf("C0002", "PY7772", "400");
        at(12, 15, 9);
        paymentOf("E0777", "PY7773", (storedOf("7000771", "E0777") + Currency(100)).ToString());
        at(12, 16, 9);
        refundVoucher("7000771", "100", 0);
        at(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    }

    // The account receivable report (version 2, summary) of the month `month` of 2026, each company's line.
    std::map<QString, CompanyMonth> monthPrint(int month)
    {
        from_ = QDate(2026, month, 1);
        to_ = from_.addMonths(1).addDays(-1);
        const QString text = periodPrint("mnuARVer2Summary");
        std::map<QString, CompanyMonth> lines;
        for (const QString& company : {employee, hmo})
            for (const QString& line : text.split('\n'))
                if (line.trimmed().startsWith(company)) {
                    // Its stays, charges, credits and balance: the last three are money.
                    const QList<QList<Currency>> figures = support::AmountsOnLinesOf(line.mid(company.size()), "");
                    EXPECT_TRUE(!figures.isEmpty() && figures.first().size() >= 3) << line.toStdString();
                    if (!figures.isEmpty() && figures.first().size() >= 3) {
                        const QList<Currency>& f = figures.first();
                        lines[company] = {f[f.size() - 3], f[f.size() - 2], f[f.size() - 1]};
                    }
                }
        return lines;
    }

    // What `account`'s own receivable lines of `number` add up to now.
    Currency storedOf(const QString& number, const QString& account)
    {
        return receivable::BalanceOf(receivable::AccountBalancesOf(*data_, number), account).Total();
    }
    // The aging of every account as of the month's end, printed after the month's print: each company's subtotal
    // (nothing where it lists no stay of the company).
    Currency agedOf(const QString& company)
    {
        const QString text = periodPrint("mnuKRVAging");
        bool in = false;
        for (const QString& line : text.split('\n')) {
            if (line.trimmed() == company)
                in = true;
            else if (in && line.trimmed().startsWith("Subtotal")) {
                const QList<QList<Currency>> figures = support::AmountsOnLinesOf(line, "");
                return figures.isEmpty() || figures.first().isEmpty() ? Currency() : figures.first().last();
            }
        }
        return Currency();
    }

    // What every receivable line `account` holds adds up to (the hospital's other stays of the account among them).
    Currency storedLines(const QString& account)
    {
        return money(scalar("SELECT coalesce(sum(Amount), 0) FROM Billing..tbTolvLedger WHERE AccountNum = " +
                            db::Quote(account)));
    }
    // What `account`'s own receivable lines of the year's two stays add up to now.
    Currency stored(const QString& account) { return storedOf("7000771", account) + storedOf("7000783", account); }
};

// Each company's balance at each month's end is the last month's, plus the month's charges, less its credits, and what
// the aging of that day gives the company; the
// year's last balances have moved from August's by what the companies' own lines of the year's stays add up to.
TEST_F(EachAccountsMonthsRollForward, EachCompanysBalanceIsLastMonthsPlusChargesLessCredits)
{
    year();
    std::map<QString, Currency> opening{{employee, Currency()}, {hmo, Currency()}};
    for (const auto& [company, figures] : monthPrint(8))
        opening[company] = figures.balance;
    for (int month = 9; month <= 12; ++month) {
        const std::map<QString, CompanyMonth> printed = monthPrint(month);
        for (const auto& [company, open] : opening) {
            SCOPED_TRACE(company.toStdString() + ", month " + std::to_string(month));
            const auto line = printed.find(company);
            const CompanyMonth figures = line == printed.end() ? CompanyMonth{} : line->second;
            EXPECT_EQ((open + figures.charges - figures.credits).ToString(), figures.balance.ToString())
                << "opening " << open.ToString().toStdString() << ", charges "
                << figures.charges.ToString().toStdString() << ", credits " << figures.credits.ToString().toStdString();
            opening[company] = figures.balance;
            EXPECT_EQ(agedOf(company).ToString(), figures.balance.ToString()) << "the aging at the month's end";
        }
    }
    EXPECT_EQ(opening[employee].ToString(), storedLines("E0777").ToString());
    EXPECT_EQ(opening[hmo].ToString(), storedLines("C0002").ToString());
    EXPECT_EQ(stored("C0002").ToString(), Currency(600).ToString()) << "the moved stay, its share of the other paid";
}

} // namespace
