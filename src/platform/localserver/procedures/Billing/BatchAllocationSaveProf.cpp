#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

#include "platform/db/Error.h"

// Posts the doctors' fees of a user's batch ('user', 'receipt', 'A' | 'I' | 'O'): for every listed stay of
// that type, of the receipt's account and still marked isPF, each doctor's stored payment (with its paired
// line), withholding tax and discount become fee allocation lines under the receipt, posted as the
// allocation window posts fee lines. All lines land together or none does.
namespace localserver::procedures {

void Register_Billing_BatchAllocationSaveProf()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("BatchAllocationSaveProf"),
                           [](ProcedureContext& context, const Arguments& args) {
                               return batchwork::PostBatchFees(context, args.value(0).toString().trimmed(),
                                                               args.value(1).toString().trimmed(),
                                                               args.value(2).toString().trimmed().toUpper());
                           });
}

} // namespace localserver::procedures
