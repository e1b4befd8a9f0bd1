#pragma once

#include <QString>

// The one rule of receivable age shared by every aging the embedded server computes (the aging by
// company, the aging reports, a company's balance by age): a stay's age is counted in whole days from
// its first receivable line to the as-of moment, and its ledger balance at that moment falls in one
// bucket: current up to 30 days, 31-60, 61-90, 91-120, over 120.
namespace localserver::procedures {

// A SELECT of one row per account and stay with a non-zero balance at the as-of moment: AccountNum,
// IDNum, HospNum, InvoiceNum, ARDate (the first line's date), Balance, Age (days), Current0, Days31,
// Days61, Days91, Over120. The arguments are the SQL slots (e.g. "?1") or expressions the caller binds:
// `account` an account number, '' for every account; `asOf` a "yyyy-MM-dd hh:mm:ss.zzz" text that
// counts the lines up to and including it; `firstFrom` the earliest first-line moment a stay may have
// ("" keeps every stay); `lineCondition` an SQL condition on the ledger line L that a line must meet to
// count ("" counts every line).
QString AgedBalancesSelect(const QString& account, const QString& asOf, const QString& firstFrom = QString(),
                           const QString& lineCondition = QString());

} // namespace localserver::procedures
