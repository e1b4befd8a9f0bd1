#pragma once

#include <QString>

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

// The partition's rows of every stay as they stood just before `before` (an SQL expression of the first instant
// after the period: DATEADD(day, 1, <its last day>)), as a table for FROM with the partition's columns: IDNum,
// AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum. `history` the record's table as the
// statement names it ("Billing.dbo.tbTolvPartitionHistory").
QString PartitionAsOfSql(const QString& history, const QString& before);

// The doctors' fee lines the partitions gave their accounts as they stood just before `before`, with the fee lines'
// columns: IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID. `history` as the statement names
// Billing..tbTolvPartitionPFHistory.
QString PartitionFeesAsOfSql(const QString& history, const QString& before);

} // namespace receivable
