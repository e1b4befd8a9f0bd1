#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// The company list's name of the per-doctor read: the same doctors and stored deductions.
namespace localserver::procedures {

void Register_Billing_TOLV_LoadBatchDoctor_Company()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadBatchDoctor_Company"),
                           batchwork::LoadBatchDoctors);
}

} // namespace localserver::procedures
