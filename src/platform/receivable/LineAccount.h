#pragma once

#include "platform/lang/Currency.h"
#include "platform/receivable/LineMeaning.h"

#include <QList>
#include <QString>

#include <functional>

namespace db {
class Connection;
class Recordset;
} // namespace db

// Which account owes a line of a stay, decided in one place beside what the line means (LineMeaning.h). Each of a
// stay's receivable lines (Billing..tbTolvLedger) is owed by the account it is written under, its AccountNum, and by
// no other: what an account owes of a stay is what its own lines add up to now (their amounts signed as they count,
// OwedSql), never a share stored by the partition, the stay's record or its receivable header; so the accounts of
// a stay add up to what the stay owes. Every writer gives a line its account by these rules:
// - a line posted under an account of its own is that account's: a receipt's lines the paying account's, a
//   reversal the account of the line it reverses, a charge the account the clerk posted it to;
// - a line posted under none (a discount's lines, a package's, a charge posted without an account) lowers or raises
//   what the stay's remainder account holds (RemainderAccountSql): that account holds the stay's bill, so the lines
//   it lowers are its own;
// - a share moved between accounts (a partition, a stay or a charge slip given another account) is carried by lines
//   of the giving account raised under the taking one, or by a pair of lines without a code on each side of the bill
//   apart, the giving account's lowered and the taking account's raised by the same amount.
namespace receivable {

// The account that keeps what a stay's partition does not give away, the first found of: the primary account of
// its partition, the account of its admission or visit, of its receivable header, and the patient's own account
// (the hospital number). One account per stay keeps these alike (a move of the stay changes them together). For
// the embedded server's own statements: `stay` the SQL of the stay number (a column or a parameter).
QString RemainderAccountSql(const QString& stay);
// The same account in a layout, which runs on the hospital's server as on the embedded one ("{StayAccount:B.IDNum}"):
// the account of a stay's bill lines, which name none, and of a stay that has no receivable header yet.
QString StayAccountSql(const QString& stay);

// The same account as it stood at an instant, for a report of a period that sums or lists a stay's lines under the
// account that held its bill: the primary account of its partition as it stood then, the account its admission or
// visit had then (staykind::StayAccountAtSql), its receivable header's and the patient's own, in that order. A stay
// given another account or partitioned after the period stays under the account of then. `before` the SQL of the
// first instant after the period (for the embedded server, the stored form of the moment after its last day's end).
// RemainderAccountAtSql for the embedded server's own statements; StayAccountAtSql for a layout
// ("{StayAccountAsOf:EndDate:B.IDNum}").
QString RemainderAccountAtSql(const QString& stay, const QString& before);
QString StayAccountAtSql(const QString& stay, const QString& before);

// The account of a line posted to `stay` with `account` its own (SQL expressions): its own when it names one, else
// the stay's remainder account.
QString AccountOfLineSql(const QString& account, const QString& stay);

// The account a posted bill line of `stay` names now, read on `connection`: `table` the stay's bill lines as a
// window's statement names them (Billing..tbBillDailyBill, Billing..tbBillOPDailyOut), the line its charges under
// `revenue`, `refNum` and `item` (the keys compared as the server compares them, without case or trailing blanks).
// A charge slip or a stay given another account carries its bill lines with it, so that this is the account that
// owes the line now. A line that names none is owed by the stay's remainder account, but for a payment, credit or
// deduction (PaidByTheAccount), which a stay given another account leaves with the account it paid: that one is the
// account of its receivable line, which holds the credit. Empty when the remainder account owes the line or none is
// found. A caller that books against the line reads it under its lock on `table`, in the transaction that books.
QString AccountNamedByLine(db::Connection& connection, const QString& table, const QString& stay,
                           const QString& revenue, const QString& refNum, const QString& item);
// The same read by `query` (a statement in, its rows out), `ledger` the receivable lines as its statements name them:
// for the embedded server's own procedures, which book a line against the line it takes back.
QString AccountNamedByLine(const std::function<db::Recordset(const QString&)>& query, const QString& table,
                           const QString& ledger, const QString& stay, const QString& revenue, const QString& refNum,
                           const QString& item);

// What a stay's account has paid of it and keeps when the stay is given another account: its payments, credits and
// deductions, of either side (the kinds PAYMENT, FEEPAYMENT, DEDUCTION, FEEDEDUCTION). Every other line of the
// account (its charges and fees and their reversals, medicare, the shares it gave or took) goes with the stay.
bool PaidByTheAccount(const LineMeaning& meaning);
// The same over a receivable line's kind, as a condition (`row` the line's qualifier, "L." or empty).
QString PaidByTheAccountSql(const QString& row);
// Those kinds as an SQL list for IN: "('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION')".
QString PaidKinds();

// What `account` owes of `stay` on one side of its bill by its own receivable lines, as a scalar SQL expression that
// reads alike on the hospital's server and the embedded one: `ledger` the receivable table as the statement names it
// ("Billing..tbTolvLedger", "Billing.tbTolvLedger"), `stay` and `account` SQL expressions.
QString AccountOwedSql(const QString& ledger, const QString& stay, const QString& account, Side side);

// The stays `account` has receivable lines of, as a subquery of their numbers (IDNum) for IN: `ledger` the receivable
// table as the statement names it, `account` an SQL expression. A reader of an account's stays finds them by the
// account's own lines, never by the account of the stay's record, its receivable header or its partition: a charge
// slip or a stay given another account, or a share a partition moved, leaves an account lines of stays that none of
// those names.
QString StaysOfAccountSql(const QString& ledger, const QString& account);

// Which account owed a line at an instant. A line given another account (a stay or a charge slip moved, a bill line
// restamped) leaves a dated record of the account it had (Billing..tbTolvLedgerAccount: LedgerID the line's key,
// AccountNum, Since the instant it took that account, NULL from its posting, and Until the instant it left it), so
// that a report of a period reads each line under the account that owed it at the period's end, however often the
// line moved since; today's readers read the line's own AccountNum. `ledger` and `moves` the two tables as the
// statement names them ("Billing.dbo.tbTolvLedger", "Billing.dbo.tbTolvLedgerAccount"); `before` an SQL expression
// of the first instant after the period (DATEADD(day, 1, <its last day>)). The answer is a table for FROM, one row
// per receivable line with every column of the line, AccountNum the account that owed it then. `collation` names the
// collation of that account where the server does not carry the column's own through the expression (the embedded
// server: "TSQL_CI", so that an account compares and groups without regard to case, as the column does).
// A line's transmittal stamp (InvoiceNum) is the stamp it had then where `stamps` names the record of its stamps
// (Billing..tbTolvLedgerInvoice: LedgerID, InvoiceNum, Since and Until, kept as the record of its accounts is, NULL
// among the stamps a line had: billed by none), so that a transmittal made or cancelled after the period leaves the
// period's billed and unbilled lines as they were; a line stamped before the record began counts as stamped in every
// period. The record is a view; the statement reads the two tables it reads, named after it (`stamps` with "Kept"
// and "Stamp" added). With no `stamps`, the stamp as it stands today, for a reader that never reads it (a balance, an
// account). A layout's {LedgerAsOf:EndDate} and the agings read both as of the end.
QString LedgerAsOfSql(const QString& ledger, const QString& moves, const QString& before,
                      const QString& collation = QString(), const QString& stamps = QString());

// What one account owes of a stay, on each side of its bill, as its own receivable lines add up.
struct AccountBalance {
    QString account;
    lang::Currency hospitalBill;
    lang::Currency doctorsFees;

    lang::Currency Total() const { return hospitalBill + doctorsFees; }
};

// The statement a window sends for what each account of a stay owes: one row per account with lines, AccountNum,
// HospitalBill, DoctorsFees and Balance (their sum), each the sum of the account's receivable lines on that side.
QString AccountBalancesStatement(const QString& stay);
// The rows of that statement, read as money.
QList<AccountBalance> AccountBalancesOf(db::Connection& connection, const QString& stay);
// The balance of `account` among `balances` (blanks and case aside); nothing when it has no line.
AccountBalance BalanceOf(const QList<AccountBalance>& balances, const QString& account);

} // namespace receivable
