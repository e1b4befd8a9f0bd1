#pragma once

#include <QString>
#include <QVariant>

// The one rule of receivable age shared by every aging the embedded server computes (the aging by
// company, the aging reports, a company's balance by age): a stay's age is counted in days of the calendar
// from its first receivable line to the as-of moment (AgeInDaysSql), and its ledger balance at that moment
// falls in one bucket: current up to 30 days, 31-60, 61-90, 91-120, over 120. A balance at a moment reads
// each line under the account that owed it then (receivable::LedgerAsOfSql).
namespace localserver {
class ProcedureContext;
}

namespace localserver::procedures {

// A stay's age in days at `asOf` counted from `since` (SQL expressions of two moments): the days of the calendar
// between them, as the hospital's server counts DATEDIFF(day, ...), whatever the hours; so a stay discharged at
// 10:00 on 11/20 is 20 days old at 09:00 on 12/10, in every print that ages it.
QString AgeInDaysSql(const QString& since, const QString& asOf);

// The receivable lines, each under the account that owed it and with the transmittal stamp it had at `asOf` (an SQL
// expression of a moment counted in whole, as AgedBalancesSelect's), as a table for FROM with every column of a line.
QString LedgerAtSql(const QString& asOf);

// Which lines of a stay its balance at the as-of moment counts.
enum class CutOff {
    Transactions, // every line dated by the moment
    Payments,     // its charges whatever their date, less the credits dated by the moment
    None,         // every line whatever its date (the payments received since count too)
};

// The moment a stay's age counts from.
enum class AgeFrom {
    FirstLine,       // its first receivable line (the receivable date)
    InvoiceDate,     // the date of the first invoice that billed it, by the as-of moment
    InvoiceReceived, // the day the payer received that invoice, by the as-of moment
};

// A SELECT of one row per account and stay with a non-zero balance at the as-of moment: AccountNum,
// IDNum, HospNum, InvoiceNum, ARDate (the first line's date), Balance, Age (days), Current0, Days31,
// Days61, Days91, Over120. The arguments are the SQL slots (e.g. "?1") or expressions the caller binds:
// `account` an account number, '' for every account; `asOf` a "yyyy-MM-dd hh:mm:ss.zzz" text that
// counts the lines up to and including it; `firstFrom` the earliest first-line moment a stay may have
// ("" keeps every stay); `lineCondition` an SQL condition on the ledger line L that a line must meet to
// count ("" counts every line). A stay is listed once received by the moment (its first line by then).
// `ageFrom` chooses the moment the age counts from; a stay that has no such moment by the as-of moment (not
// invoiced yet, its invoice not received yet) ages from its first line. `staysWithLines`, with `firstFrom`, the slot
// bound to what StaysWithLines gave for the same two moments: the stays are then read from it rather than from the
// lines' dates; EveryStay in its place reads every stay's lines, in the order of their index, for a period that holds
// most of the ledger (ListsStaysWithLines). The rows are the same whichever way the stays are read: a stay received in
// the period has its first line there, so the list only spares reading the lines of the stays it leaves out.
QString AgedBalancesSelect(const QString& account, const QString& asOf, const QString& firstFrom = QString(),
                           const QString& lineCondition = QString(), CutOff cutOff = CutOff::Transactions,
                           AgeFrom ageFrom = AgeFrom::FirstLine, const QString& staysWithLines = QString());

// The stay numbers of the lines dated from `from` to `asOf` (bound values), each as it is spelt once, as a JSON array
// of texts in the order the text collation puts them. A year's aging finds tens of thousands of stays among hundreds of
// thousands of lines: SQLite would sort out the repeated numbers one line at a time under the text collation, where
// they are passed here by their bytes.
QString StaysWithLines(const ProcedureContext& context, const QVariant& from, const QVariant& asOf);

// What AgedBalancesSelect is given for `staysWithLines` to read every stay's lines.
inline const QString EveryStay = QStringLiteral("*");

// Whether the stays with a line from `from` to `asOf` (stored moments) are worth listing before an aging reads their
// lines: the period covers less than half of the days from the ledger's first line to its last. Every year's summary
// would list nearly every stay of two million lines (a second) to seek each one's lines, where reading the index of
// the stays' lines whole, in its order, takes less than seeking them.
bool ListsStaysWithLines(const ProcedureContext& context, const QString& from, const QString& asOf);

// The line condition of an aging of the hospital bill alone: the lines of the doctors' side (their fees,
// payments, discounts and salary deductions) left out.
QString HospitalBillLine();

} // namespace localserver::procedures
