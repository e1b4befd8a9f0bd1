#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A line other documents rest on is changed late only where the change asks for them first. A statement that deletes
// such a line, or rewrites what it holds (its stay, account, reference, code, class, item, quantity or amount), in a
// source that never reads a document resting on it lets that document ask for a line that is gone or changed: an
// invoice stamped on a receivable or bill line bills it, a receipt's allocation paid it, a partition gave a share of
// it to another account, a salary deduction took it from the employee's pay, a disbursement paid the doctor from a
// fee line. Two documents rest on lines without any statement asking: the promissory note keeps the figures and fees
// it was signed for (its own row and tbTolvPromisoryFee), and a stay the year-end recompute closed is opened again by
// the bill lines' triggers on whatever changes what it owes.
namespace house {

struct LineRewrite {
    QString where;       // path:line
    QString statement;   // "DELETE tbBillDailyBill", "UPDATE tbTolvLedger.Amount"
    QStringList missing; // the documents resting on the line that the source reads nothing of, by name
};

// Every statement under `root`/src (the program's statements and the embedded server's procedures; the demo's rows
// aside) and `root`/sql (the hospital's server's procedures and upgrade) that deletes or rewrites a receivable line
// (tbTolvLedger), a bill line (tbBillDailyBill, tbBillOPDailyOut) or a fee line (tbBillDoctorsFee), in a source that
// reads nothing of one of the documents resting on it: "invoice" (InvoiceNum), "receipt" (the receipts and lump sums
// whose allocation paid it), "partition" (the stay's partition and its shares of fees), "salary deduction" (the
// payroll's deductions) of a receivable or bill line; "disbursement" (DisbDocNumber) of a fee line. A statement whose
// table is a placeholder ("DELETE FROM %1") counts as one of the bill lines' tables where its source names one of them
// or LedgerTable.
QList<LineRewrite> UncheckedLineRewrites(const QString& root);

// How an exemption names a statement: "path: DELETE tbBillDailyBill (receipt, partition)".
QString ExemptionKey(const LineRewrite& rewrite);

// A save that changes a stay's lines (posts, takes back, moves or rewrites them) in its transaction without asking the
// partition's shares (receivable::ShareGuard) there: a change after the partition could leave the primary account
// charged less than nothing on a side while another account still owes a share of charges that no longer stand.
struct UnguardedShareChange {
    QString where;    // path:line of the function that opens the transaction
    QString function; // its name as defined
    QString change;   // what changes the lines, first found: a procedure's name or "DELETE tbBillDailyBill"
};

// Every function under `root`/src (the embedded server and the demo aside: the program's windows and their rules) that
// opens a transaction (session::SaveInTransaction, BeginTrans) and, itself or through the functions of the tree it
// calls by name, sends a statement that changes a stay's charges or credits: the procedures that post or take back a
// line (sp_TOLV_SaveCharges and its discount and VAT kin, sp_TOLV_SaveDiscount, sp_Tolv_ManualPosting, the package
// deal's), move one (TOLV_UpdateChargeslipAccount, sp_TOLV_UpdateAccountNum), carry or take back a consolidation
// (sp_BILLING_Consolidate*, sp_BILLING_UnConsolidate) or delete a fee (spBilling_DeleteDoctorTransaction), an insert
// into or a delete from a receivable or bill line, an update of what a line holds; and that names no ShareGuard itself
// (the guard reads before and after the change, inside the transaction the function opens).
QList<UnguardedShareChange> ShareChangesWithoutTheGuard(const QString& root);

} // namespace house
