#include "platform/localserver/procedures/Billing/PackageCharges.h"

// The items of a package ('package'), as spPre_SearchPackageDetailsII lists them; the package window sends it after its
// list and reads nothing back.
namespace localserver::procedures {

void Register_Billing_spPre_SearchPackageDetails_WithUpdate()
{
    AddPackageItemsProcedure(QStringLiteral("spPre_SearchPackageDetails_WithUpdate"));
}

} // namespace localserver::procedures
