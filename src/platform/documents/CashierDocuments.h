#pragma once

#include <QString>

// What a cashier's document is, decided in one place: every window that spends a receipt, every procedure of the
// embedded server that searches, spends or corrects one, and every collection layout that counts one read it
// through these rules (the layouts through the report slots {ReceiptHoldsMoney:...}, {ReceiptPaidOut:...},
// {PaidInMoney:...}, {ReceiptCollected:...} and {ListedRefundType:...}).
namespace documents {

// ---- Doctors' referral-discount postings ----
// A posting stands while its header (Billing..TbDoctorsReferralHeader, keyed by DocNum) has the status 'P'; a revoked
// posting has 'C' and no lines. The condition that the posting whose header is `header` (its qualifier: "H.", or
// empty where the statement reads the one table) stands, in SQL both servers read alike. In a layout:
// {ReferralPosted:H.}.
QString ReferralPostedSql(const QString& header);

// ---- Official receipts ----
// A receipt holds money unless it was cancelled: its lump-sum row (Billing..tbCashLumpSum) then has the status
// 'C'. A receipt without a lump-sum row (one paid in cash at the window) holds what it collected.
bool ReceiptHoldsMoney(const QString& lumpSumStatus);
// The same rule as an SQL condition over the column that names a receipt (a "RefNum"), with `lumpSums` the
// lump-sum table as the statement names it ("Billing.dbo.tbCashLumpSum" in a layout, "Billing.tbCashLumpSum" in
// a procedure of the embedded server). It reads alike on the hospital's server and the embedded one.
// With `asOf`, an SQL expression of a moment, the receipt is read as it stood then: one cancelled at that moment or
// later (the CancelDate the server keeps for it in tbTolvLumpSumCancel) still held its money, so that a period's list,
// read as of the period's end, prints the same whenever it is printed again. A cancellation that kept no date (made
// before the date was kept) counts at every moment.
QString ReceiptHoldsMoneySql(const QString& receiptNumber, const QString& lumpSums, const QString& asOf = QString());
// The status a receipt's lump-sum row has when it was cancelled.
QString CancelledReceiptStatus();
// A receipt's status as a result's column named Status, as the cashier's look-up of a receipt returns it: empty for a
// receipt that holds money, the cancelled status for one that was cancelled (`receiptNumber` and `lumpSums` as
// ReceiptHoldsMoneySql takes them).
QString ReceiptStatusColumnSql(const QString& receiptNumber, const QString& lumpSums);

// The stay a receipt paid, as a scalar SQL expression over the column that names it (a "RefNum"), with `database` the
// billing database as the statement names it ("Billing.dbo" in a layout, "Billing" in a procedure of the embedded
// server): the cashier's receipt keeps no stay of its own; a receipt taken at the window for a stay has its payment
// posted to that stay's bill under its number, and the stay is the one of that line. A lump sum (a receipt with a
// lump-sum row) pays an account, whose stays its allocations may be many: it names none (NULL), as does a receipt
// with no line posted under it.
QString ReceiptStaySql(const QString& receiptNumber, const QString& database);

// ---- What a receipt paid out ----
// Of the lines posted under a receipt's number, those that are money leaving it: the cash it paid of a hospital bill
// (CP) or of a doctor's fee (FP), or collected at the window. A discount granted (CD, FD), tax the payer withheld (WT,
// 66, WD) and the paying account's side of an allocation line (AI) are posted under the same number but are no money
// of the receipt: they draw nothing from what it has left, no list counts them as collected, paid or allocated, and
// an adjustment gives the receipt back none of them.
bool ReceiptPaidOut(const QString& revenueCode);
// The same rule as an SQL condition over a bill or receivable line's RevenueID, `row` its qualifier ("B.", or
// empty); it reads alike on the hospital's server and the embedded one.
QString ReceiptPaidOutSql(const QString& row);
// Whether a line that lowers what is owed is money paid, for every list of payments (a company's payments, the
// payments of doubtful and bad accounts, a statement's payments): what a receipt paid out (ReceiptPaidOutSql), and
// never a discount's line, which the discount window posts under its own number with the discount type's code (its
// doctors' shares as FD, which ReceiptPaidOut already leaves out). As SQL over a bill or receivable line's RevenueID,
// `row` its qualifier ("L.", or empty), with `buildFile` the build-file database as the statement names it
// ("Build_File.dbo" in a layout); nor any line posted under a refund voucher's number (the vouchers of `billing`,
// "Billing.dbo": money paid out of the stay's credit, or moved between the bill and the fees, is none received),
// nor the doctor's side of a deposit applied to a fee: under one number a line raising the bill by the doctor's
// line, and no payment of the bill, read from the bill lines of `billing`. `row` must name its table: the move's
// lines are read beside it.
// With `asOf`, an SQL expression of a moment, a line counts only where its receipt held its money then
// (ReceiptHoldsMoneySql as of that moment): a period's collection reads it as of the period's end, so that an
// allocation from a receipt cancelled by then, and the adjustment taking it back, count nothing, and a cancel after
// the period changes nothing in it. Without it the receipt's standing is no matter: a statement lists what the
// stay's lines hold as paid.
QString PaidInMoneySql(const QString& row, const QString& buildFile, const QString& billing,
                       const QString& asOf = QString());

// ---- What a receipt collected ----
// What a receipt collected, whatever it paid out since: its official receipt's amount (Billing tbCashORMaster), else,
// for a lump sum with no such row, what the lump sum has left and all it paid out, as SQL over a lump-sum row
// (`lumpSum` its qualifier, "LS."), with `database` the billing database as the statement names it ("Billing.dbo" in
// a layout). A lump sum's own amount is only what it has left: each allocation draws on it.
QString ReceiptCollectedSql(const QString& lumpSum, const QString& database);

// ---- Rental assessments ----
// What a line of a rental assessment (Billing..tbCashAssessment) owes, as SQL over its RevenueID, Remarks and Amount
// (`row` their qualifier, "A.", or empty): its amount, but for a line that repeats what other lines owe, which shows it
// and owes nothing of its own (NULL, which a sum passes over): the balance line of an electric-bill charge (BB), which
// repeats what the occupant's earlier assessments still owe, and a re-assessed balance (remarked "RE-ASSESSED"), which
// repeats what its own assessment's lines have left. Neither is a charge of the month it is dated in: a period's
// assessments are those with a line that owes. Every reader of what an assessment owes, paid or is left with reads a
// line through it; the layouts through their rows as of a period's end ({DocumentsAsOf:...:tbCashAssessment}).
QString AssessmentOwedSql(const QString& row);
// The revenue code of that balance line.
QString BroughtForwardBalanceCode();

// ---- Refund vouchers ----
// Whether a bill or receivable line (over its RefNum, `row` its qualifier, never empty) was posted by a refund voucher:
// every line a voucher posts is under the voucher's number (Billing..tbBillRefundVoucher.VoucherNum of `billing`,
// "Billing.dbo" in a layout). Such a line pays out, or moves, money the stay already holds: it is never money received,
// nor revenue earned, though a refund paid out raises what the stay owes as a charge does ({Refunded:B.} in a layout).
QString RefundVoucherLineSql(const QString& row, const QString& billing);
// The type a voucher is listed and shown under: a voucher moved to a doctor's fee with tax withheld is stored as
// D and is one of the excesses moved to a doctor's fee (C); every other type is its own.
QString ListedRefundType(const QString& storedType);
// The same as SQL over a voucher row's RefundType column, `row` its qualifier ("V.", or empty).
QString ListedRefundTypeSql(const QString& row);

} // namespace documents
