#pragma once

#include "ReportWindowPrints.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// What the receivables-by-period window prints of account E0777 over a period, read as a finance clerk compares its
// prints: what came in at the desk (the AR collections and the company payments) and what the account's stays owed at
// the period's end (the account's ledger, the health care report), each print's total before and after a step.
namespace arreports_tests {

inline std::string shown(const std::optional<lang::Currency>& amount)
{
    return amount ? amount->ToString().toStdString() : "none";
}

class AccountMoneyPrints : public ReportWindowPrints {
protected:
    // Admission `number` of the patient ZAMORA (00007771) on E0777, admitted at 08:00 on 11/03 and discharged at
    // 10:00 on 11/06, made the stay the windows work on.
    void admitInNovember(const QString& number)
    {
        stay = number;
        data_->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                       "VALUES ('" +
                       number + "', '00007771', 'E0777', 'W100', '2026-11-03 08:00:00', '2026-11-06 10:00:00')");
        data_->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('" +
                       number + "', '00007771', 'E0777', 'I')");
    }

    // A report of the account (E0777 unless another is set) of the receivables-by-period window for `from`-`to`; the
    // account's ledger offers to export itself first, which the clerk declines.
    QString accountReport(const QString& type, const QDate& from, const QDate& to)
    {
        from_ = from;
        to_ = to;
        if (type == "Account's Ledger Report")
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        return receivablesOfThePeriod(type, true);
    }
    // The total of such a report (none printed counting as nothing).
    lang::Currency totalOf(const QString& type, const QDate& from, const QDate& to)
    {
        return LastFigureAfter(accountReport(type, from, to), "Total").value_or(lang::Currency());
    }

    // The prints that count what E0777 paid in money.
    static std::vector<QString> collections()
    {
        return {"AR Collection - Summary", "AR Collection - Detailed", "Company Payment - Detailed",
                "Company Payment - Summarized"};
    }
    // The prints that total what E0777's stays owed at the period's end.
    static std::vector<QString> balances() { return {"Account's Ledger Report", "Health Care Report"}; }

    // The total of each of `types` for `from`-`to`, printed now.
    std::vector<lang::Currency> totals(const std::vector<QString>& types, const QDate& from, const QDate& to)
    {
        std::vector<lang::Currency> figures;
        for (const QString& type : types)
            figures.push_back(totalOf(type, from, to));
        return figures;
    }

    // Each print of `types` for `from`-`to`, printed now, totals `by` more than it totalled in `before`.
    void expectGrownBy(const std::vector<QString>& types, const std::vector<lang::Currency>& before, const QDate& from,
                       const QDate& to, const lang::Currency& by)
    {
        const std::vector<lang::Currency> after = totals(types, from, to);
        for (size_t i = 0; i < types.size(); ++i) {
            SCOPED_TRACE(types[i].toStdString());
            EXPECT_EQ(shown(after[i] - before[i]), shown(by));
        }
    }
};

} // namespace arreports_tests
