#include "platform/localserver/procedures/Billing/PackageCharges.h"

// The items of a package ('package'): revenue code, item code, description, amount, quantity and group code.
namespace localserver::procedures {

void Register_Billing_spPre_SearchPackageDetailsII()
{
    AddPackageItemsProcedure(QStringLiteral("spPre_SearchPackageDetailsII"));
}

} // namespace localserver::procedures
