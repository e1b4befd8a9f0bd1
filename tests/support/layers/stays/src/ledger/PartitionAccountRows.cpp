// A sample for the house check: a stay's account rows as its partition places them, and no others.
#include "ledger/LedgerRules.h"
QList<ledger::SlotWrite> RowsOf(const ledger::SlotPlan& plan, const QList<ledger::PartitionRow>& rows)
{
    return ledger::PlaceAccountRows(plan, rows);
}
