#include "allocation/AllocationCommands.h"

#include "allocation/frmBatchAllocation.h"
#include "allocation/frmShowAllocationPF.h"
#include "core/Openers.h"

namespace allocation {

void RegisterCommands()
{
    // Each window of this library connects its main-window commands and the openers of lower
    // libraries here as it is built.
    openers::RegisterCommand(QStringLiteral("mnuBatchPayment"),
                             [] { frmBatchAllocation::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuDepositToPF"), [] {
        frmShowAllocationPF& list = frmShowAllocationPF::Default();
        list.FormType = QStringLiteral("P");
        list.Show(ui::Modal);
    });
}

} // namespace allocation
