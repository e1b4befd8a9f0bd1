#include "platform/localserver/procedures/Billing/PackageCharges.h"

// The charges of a stay ('stay') that a package can take, in the nine fields of spPre_MyPackage; the group code is that
// of the stay's package item of the same codes.
namespace localserver::procedures {

void Register_Billing_spLoadAllPackageII()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("spLoadAllPackageII"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const QString stay = args.value(0).toString().trimmed();
                               ProcedureResult result;
                               result.results.append(context.Query(
                                   StayChargesSql(stay) + QStringLiteral(" ORDER BY c.TransDate"), {stay}));
                               return result;
                           });
}

} // namespace localserver::procedures
