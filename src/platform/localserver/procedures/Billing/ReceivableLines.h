#pragma once

#include <QString>
#include <QStringList>

namespace localserver {
class ProcedureContext;
} // namespace localserver

// The receivable lines of the stays' accounts (Billing.tbTolvLedger), which the aging, the unpaid bills, the
// open items, the transmittals and the account reports read, kept in step with the stays' bill lines: every
// line written on a stay, by a procedure or by a statement of a window, has one receivable line of the same
// signed amount, date and reference, under the line's own account or else the account that keeps the stay's
// remainder; changing or removing the bill line changes or removes it. A partition moves each other
// account's share from that account to the account that takes it, with receivable lines of its own. So for
// every stay the receivable lines add up to the ledger's total bill.
namespace localserver::procedures {

// LineTable of a receivable line: the bill table it mirrors ("I" the in-patient lines, "O" the out-patient
// ones, LineID the bill line's rowid), or a partition's share ("P"). NULL on a line posted to the
// receivable alone.
inline constexpr const char* kPartitionShare = "P";

// The statements that keep the receivable lines in step, run on every handle the embedded server opens
// (temporary triggers: they reach the patients' database as well as the billing one).
QStringList ReceivableLineTriggers();

// Brings the receivable lines an older program kept to today's reading of a line: a line mirroring a bill line
// takes again its bill line's amount (signed as the line counts) and kind where they differ, a line mirroring
// none that does not yet say what it counts as takes the kind of its own code and sign. Run on the billing
// database alone, as it is brought up to its schema.
QString ReceivableKindFill();

// LineTable of the pair of lines by which an account that gives a stay (or its share of it) away keeps what it paid
// of it (written by the account move and the partition's shares, sql/procedures/Billing).
inline constexpr const char* kAccountMove = "A";

} // namespace localserver::procedures
