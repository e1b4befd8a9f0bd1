#include "platform/localserver/Registry.h"

// Clears the HMO allocations of a stay, of every account: the departmental ones (_Ver1) or the itemized
// ones. The values: the stay and the user who resets.
namespace localserver::procedures {

namespace {

ProcedureFn Reset(const QString& table)
{
    return [table](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.rowsAffected =
            context.Execute(QStringLiteral("DELETE FROM Billing.") + table + QStringLiteral(" WHERE IDNum = ?1"),
                            {args.value(0).toString().trimmed()});
        return result;
    };
}

} // namespace

void Register_Billing_sp_Tolv_ResetHMOAllocation_Ver1()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_ResetHMOAllocation_Ver1"),
                           Reset(QStringLiteral("tbBillHMOCharges_Ver1")));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_ResetHMOAllocation"),
                           Reset(QStringLiteral("tbBillHMOChargesDetailed_TEMP")));
}

} // namespace localserver::procedures
