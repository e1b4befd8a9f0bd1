#pragma once

#include <QString>

// What a cashier's document is, decided in one place: every window that spends a receipt, every procedure of the
// embedded server that searches, spends or corrects one, and every collection layout that counts one read it
// through these rules (the layouts through the report slots {ReceiptHoldsMoney:...} and {ListedRefundType:...}).
namespace documents {

// ---- Official receipts ----
// A receipt holds money unless it was cancelled: its lump-sum row (Billing..tbCashLumpSum) then has the status
// 'C'. A receipt without a lump-sum row (one paid in cash at the window) holds what it collected.
bool ReceiptHoldsMoney(const QString& lumpSumStatus);
// The same rule as an SQL condition over the column that names a receipt (a "RefNum"), with `lumpSums` the
// lump-sum table as the statement names it ("Billing.dbo.tbCashLumpSum" in a layout, "Billing.tbCashLumpSum" in
// a procedure of the embedded server). It reads alike on the hospital's server and the embedded one.
QString ReceiptHoldsMoneySql(const QString& receiptNumber, const QString& lumpSums);
// The status a receipt's lump-sum row has when it was cancelled.
QString CancelledReceiptStatus();

// ---- Refund vouchers ----
// The type a voucher is listed and shown under: a voucher moved to a doctor's fee with tax withheld is stored as
// D and is one of the excesses moved to a doctor's fee (C); every other type is its own.
QString ListedRefundType(const QString& storedType);
// The same as SQL over a voucher row's RefundType column, `row` its qualifier ("V.", or empty).
QString ListedRefundTypeSql(const QString& row);

} // namespace documents
