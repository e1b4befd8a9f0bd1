#include "platform/localserver/Registry.h"

// The receivable information of a stay that has a receivable header: LastUpdateAR, UserName (the
// employee who refreshed it last, by name when known), AccountStatus, Remarks (the stay's), lateCharges
// and isAdjust. No row for a stay without a header.
namespace localserver::procedures {

void Register_Billing_spTolv_SearchReceivableInfo()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spTolv_SearchReceivableInfo"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT t.LastUpdateAR AS LastUpdateAR, "
                               "       coalesce(trim(u.FirstName || ' ' || u.LastName), t.LastUpdatedBy) AS UserName, "
                               "       t.AccountStatus AS AccountStatus, "
                               "       coalesce(p2.Remarks, o.Remarks) AS Remarks, "
                               "       ifnull(t.LateCharges, 0) AS lateCharges, "
                               "       ifnull(coalesce(p.isAdjust, o.isAdjust), 0) AS isAdjust "
                               "FROM Billing.tbTolvMaster t "
                               "LEFT JOIN Password.tbPasswordMaster u ON u.EmployeeID = t.LastUpdatedBy "
                               "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = t.IDNum "
                               "LEFT JOIN Patient_Data.tbPatient2 p2 ON p2.IDNum = t.IDNum "
                               "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = t.IDNum "
                               "WHERE t.IDNum = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
