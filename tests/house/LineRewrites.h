#pragma once

#include <QList>
#include <QString>

// A line other documents rest on is changed late only where the change asks first: an invoice stamped on a receivable
// or bill line asks for it, and a disbursement took a fee line. A statement that deletes such a line, or rewrites what
// it holds (its stay, account, reference, code, class, item, quantity or amount), in a source that never reads the
// document's stamp lets the invoice ask for a line that is gone, or the doctor keep what was paid on it.
namespace house {

struct LineRewrite {
    QString where;     // path:line
    QString statement; // "DELETE tbBillDailyBill", "UPDATE tbTolvLedger.Amount"
};

// Every statement under `root`/src (the program's statements and the embedded server's procedures; the demo's rows
// aside) that deletes or rewrites a receivable line (tbTolvLedger), a bill line (tbBillDailyBill, tbBillOPDailyOut) or
// a fee line (tbBillDoctorsFee), in a source that reads no stamp of the documents resting on it: InvoiceNum of a
// receivable or bill line, DisbDocNumber of a fee line. A statement whose table is a placeholder ("DELETE FROM %1")
// counts as one of the bill lines' tables where its source names one of them or LedgerTable.
QList<LineRewrite> UncheckedLineRewrites(const QString& root);

} // namespace house
