#include "platform/localserver/Registry.h"

// Turns the block-listing of a patient over: 'hospital number'. A block-listed master row (status "B")
// gets no status; any other status becomes "B". A number without a master row changes nothing.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_BlockListOrRevokeBlocklisting()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_BlockListOrRevokeBlocklisting"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral(
                    "UPDATE Patient_Data.tbMaster SET PatientStatus = CASE WHEN ifnull(PatientStatus, '') = 'B' "
                    "THEN NULL ELSE 'B' END WHERE HospNum = ?1"),
                {args.value(0).toString().trimmed()});
            return result;
        });
}

} // namespace localserver::procedures
