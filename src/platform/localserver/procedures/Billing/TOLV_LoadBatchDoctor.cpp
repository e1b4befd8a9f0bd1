/*
 * Reads the doctors of one stay together with the deductions a user has stored for them. The same
 * function serves the company list's procedure too, so a change to its columns or argument order
 * reaches both.
 */
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"

namespace localserver::procedures {

namespace batchwork {

ProcedureResult LoadBatchDoctors(ProcedureContext& context, const Arguments& args)
{
    const QString user = args.value(0).toString().trimmed();
    const QString stay = args.value(1).toString().trimmed();
    // This is SQL text, not a value: it refers to ?1 and ?2, so the query must bind the user first
    // and the stay second.
    const QString listed = batchwork::ListedAccountSql(QStringLiteral("?1"), QStringLiteral("?2"));
    ProcedureResult result;
    // The left join keeps a doctor with no stored row, whose deductions then read as 0. MedFee is
    // worked out on each read, not taken from the stored row.
    result.results.append(context.Query(
        QStringLiteral(
            "SELECT d.ItemID AS Itemid, (SELECT trim(ifnull(r.LastName,'') || ', ' || ifnull(r.FirstName,'') "
            "|| ' ' || ifnull(r.MiddleName,'')) FROM Build_File.tbCoDoctor r WHERE r.DoctorID = d.ItemID) "
            "AS DoctorName, %1 AS MedFee, ifnull(f.FP,0) AS FP, ifnull(f.FD,0) AS FD, "
            "ifnull(f.DiscPer,0) AS DiscPer, ifnull(f.WTPer,0) AS WTPer, ifnull(f.ProfTax,0) AS ProfTax, "
            "ifnull(f.NetAmount,0) AS NetAmount "
            "FROM %2 d "
            "LEFT JOIN Billing.BatchInvoicePatientList_PF f ON f.UserID = ?1 AND f.IDNum = ?2 "
            "AND f.Itemid = d.ItemID ORDER BY d.ItemID")
            .arg(batchwork::DoctorFeeExpression(QStringLiteral("?2"), QStringLiteral("d.ItemID"), listed),
                 batchwork::DoctorsOfStaySql(QStringLiteral("?2"), listed)),
        {user, stay}));
    return result;
}

} // namespace batchwork

void Register_Billing_TOLV_LoadBatchDoctor()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadBatchDoctor"),
                           batchwork::LoadBatchDoctors);
}

} // namespace localserver::procedures
