#pragma once

#include <QString>

namespace db {
class Recordset;
} // namespace db

// Whether a transmittal invoice stands or was cancelled, decided here for the windows, the embedded server's
// procedures and the layouts alike: an invoice is cancelled when its status (Billing..tbTolvInvoiceMaster.Status)
// holds "C"; "A", or no status (an invoice of an earlier release), is an invoice that stands. The column is one letter
// that both servers compare without regard to case; the triggers that keep the instant an invoice turned cancelled
// (Billing..tbTolvInvoiceCancel) read it the same way. Nothing else names the column: every reader and writer of the
// state asks here.
namespace receivable {

// The condition that the invoice `invoice` (its qualifier: "I.", or empty where the statement reads the one table)
// was cancelled, and that it stands, in SQL both servers read alike.
QString InvoiceCancelledSql(const QString& invoice);
QString InvoiceStandsSql(const QString& invoice);

// The invoice's status as a column of a result, named Status as the hospital's invoice check returns it
// (Billing..TOLV_CheckInvoiceNumber), and whether the current row of such a result is a cancelled invoice's.
QString InvoiceStatusSql(const QString& invoice);
bool IsCancelledInvoice(const db::Recordset& row);

// The writers of an invoice's status: the column and the value of a new invoice, which stands, for the statement that
// writes its row; and the statement that cancels the invoice whose number is ?1 in `table` (as the statement names it).
QString InvoiceStatusColumn();
QString StandingStatusSql();
QString CancelInvoiceSql(const QString& table);

// Whether the invoice `invoice` (its qualifier, as above) was cancelled just before `before`, as a condition: cancelled
// now, and not after the instant; an invoice cancelled before the record began counts as cancelled in every period.
// `cancels` the record of the instants as the statement names it ("Billing.dbo.tbTolvInvoiceCancel"). In a layout:
// {InvoiceCancelledBy:EndDate:I.}.
QString InvoiceCancelledBySql(const QString& cancels, const QString& invoice, const QString& before);

} // namespace receivable
