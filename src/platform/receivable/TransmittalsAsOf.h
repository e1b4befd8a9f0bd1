#pragma once

#include <QString>

// A period's transmittals as they stood at its end. A transmittal's rows (Billing..tbTolvTransmittal: an invoice's
// stays, each with its account, the day it was transmitted and the amount it bills) go when the invoice, or a stay's
// part of it, is cancelled, and the invoice itself turns cancelled (InvoiceState.h). Every
// row removed, by whatever statement, is kept with the instant it went (Billing..tbTolvTransmittalRemoved), and the
// instant an invoice turned cancelled is kept beside it (Billing..tbTolvInvoiceCancel: the first cancel, removed when
// the mark is taken back), by the triggers of both servers; so a report of a period reads the transmittals and their
// invoices as they stood at the period's end, and prints the same when printed again after a cancellation. Today's
// readers (a transmittal's own print, its reprint, the cancellation window) read the tables themselves.
namespace receivable {

// The transmittal rows that stood just before `before` (an SQL expression of the first instant after the period:
// DATEADD(day, 1, <its last day>)), as a table for FROM with the rows' columns: InvoiceNum, IDNum, AccountNum,
// PatientType, TransmittalDate, Amount, UserID. A row stood when it was transmitted before the instant and is still
// there, or went at or after it; a row written again in place of one that went (a stay's part stamped again) stands
// from its own transmittal. `rows` and `removed` the two tables as the statement names them
// ("Billing.dbo.tbTolvTransmittal", "Billing.dbo.tbTolvTransmittalRemoved"). In a layout: ({TransmittalsAsOf:EndDate}).
QString TransmittalsAsOfSql(const QString& rows, const QString& removed, const QString& before);

} // namespace receivable
