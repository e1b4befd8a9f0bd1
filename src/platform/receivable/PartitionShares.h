#pragma once

#include "platform/lang/Currency.h"

#include <QMap>
#include <QString>

namespace db {
class Connection;
} // namespace db

// A stay's partition as it stood at an instant. The partition of a stay (Billing..tbTolvPartition: each account's
// share of the hospital bill, of the doctors' fees and in all; Billing..tbTolvPartitionPF: each doctor's fee line given
// to an account) is what it is today: a save, a reset, a payment that lowers an account's share or a stay given another
// account rewrites it. Every change of a stay's rows leaves a dated record of them (Billing..tbTolvPartitionHistory and
// Billing..tbTolvPartitionPFHistory: the rows with Since, the instant they began to stand, NULL from before the record
// began, and Until, the instant they stopped, NULL while they stand), written by the triggers of both servers whatever
// statement makes the change; so a report of a period reads each stay's shares as they stood at the period's end, and
// prints the same when printed again after the partition changed. Today's readers (the partition window, the
// statements, the allocations) read the partition's own tables.
namespace receivable {

// The partition's rows of every stay as they stand today, for the embedded server's own statements: a table for FROM
// with the columns of PartitionAsOfSql. A reader of today's shares takes them here and names no column of the
// partition's table beside it.
QString PartitionTodaySql();

// Whether a receivable line (its columns qualified by `row`, "P.") is one a partition's shares moved to an account or
// from it (spTolv_ShareStay): a share given or given back (LineTable 'P'), or what an account that left the partition
// after paying part of its share keeps of what it paid (LineTable 'A'). What a stay's partition gave each account is
// both: a print of an account's part of a shared stay that read the shares alone would give an account that paid and
// left nothing of what it paid.
QString ShareLineSql(const QString& row);

// The partition's rows of every stay as they stood just before `before` (an SQL expression of the first instant
// after the period: DATEADD(day, 1, <its last day>)), as a table for FROM with the partition's columns: IDNum,
// AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum. `history` the record's table as the
// statement names it ("Billing.dbo.tbTolvPartitionHistory").
QString PartitionAsOfSql(const QString& history, const QString& before);

// The doctors' fee lines the partitions gave their accounts as they stood just before `before`, with the fee lines'
// columns: IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID. `history` as the statement names
// Billing..tbTolvPartitionPFHistory.
QString PartitionFeesAsOfSql(const QString& history, const QString& before);

// The partition's shares are given out of the primary account by moves written when it is saved, and stand until it is
// saved again or reset: a later change of the stay's lines (a part correction, a charge slip given another account, a
// consolidation or its undoing, a package deal saved or taken back, a discount saved or taken back) that leaves an
// account charged and given less than nothing on a side of the bill leaves it a credit it never paid, and the account
// that took the share owing more than the stay was charged. This guard is the one rule of every such change: each
// window that changes a stay's lines opens one inside its save's transaction, before its statements (or the procedure
// they call) run, and calls Refuse after them, in the same transaction, on either server.
//
// The guard reads, on each side, what each account of the stays was charged and given (every receivable line but what
// it paid, had deducted or was paid from a doctor's excess: a discount, of the bill or of a doctor's fee, is no money
// paid and counts; a visit's lines carried into the stay count whole, credits and their undoing included, as the
// stay's while they are carried) before the change; Refuse, after the change's
// statements, throws a db::Error that names the partition's shares on the side and the account, so that the transaction
// stores nothing, where an account stands below nothing and below what it stood before (a standing overdraft the change
// did not deepen is not the change's to refuse) and the stay's partition gives its other accounts a share of that side.
// A change that leaves every account at zero or more is carried, and so is a credit of an account's own lines that no
// share or move stands behind. A stay given another account after its earlier account paid its lines is refused alike:
// the move left the new account owing nothing of what the earlier one paid, so a charge taken back under the new
// account would leave it a credit the earlier account paid; the refusal names that account, to which the clerk gives
// the stay back for the change.
class ShareGuard {
public:
    ShareGuard(db::Connection& connection, const QString& stay);
    // Two stays a change moves lines between (a visit consolidated into a stay).
    ShareGuard(db::Connection& connection, const QString& stay, const QString& other);
    // The stays with lines on charge slip `refNum`.
    static ShareGuard OfSlip(db::Connection& connection, const QString& refNum);
    void Refuse() const;

private:
    ShareGuard(db::Connection& connection, QString stays, bool);
    QMap<QString, lang::Currency> held() const;

    db::Connection& connection_;
    QString stays_;                        // an SQL condition on IDNum
    QMap<QString, lang::Currency> before_; // "stay|account|side" -> charged and given
};

} // namespace receivable
