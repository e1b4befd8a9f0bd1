#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

// The doctors of a stay with a fee left: Itemid, DoctorName and Amount (the fee less what was paid,
// discounted or withheld), each doctor and his fee read by the one definition of a line's meaning.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_LoadApplyToPF_Admission()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_LoadApplyToPF_Admission"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT Itemid, DoctorName, Amount FROM (SELECT d.ItemID AS Itemid, "
                               "(SELECT trim(ifnull(r.LastName,'') || ', ' || ifnull(r.FirstName,'') || ' ' || "
                               "ifnull(r.MiddleName,'')) FROM Build_File.tbCoDoctor r WHERE r.DoctorID = d.ItemID) "
                               "AS DoctorName, %1 AS Amount FROM %2 d) "
                               "WHERE Amount <> 0 ORDER BY Itemid")
                    .arg(batchwork::DoctorFeeExpression(QStringLiteral("?1"), QStringLiteral("d.ItemID")),
                         batchwork::DoctorsOfStaySql(QStringLiteral("?1"))),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
