#include "platform/localserver/Registry.h"
#include "platform/receivable/StayKind.h"

// Prepares the consolidated receivable report of one patient ('hospital number'): the calling connection's rows of
// the work table Billing.tbTolvRepConsolidatedAR are filled anew with one row per receivable header of the patient,
// with its account, status and the balance of its ledger lines. A number without headers leaves them empty. The call
// names no user, so the rows belong to the connection (its @@SPID, which the layout reads them by): another
// workstation's print is left alone (rows an older program left without a workstation, which every print reads, go).
namespace localserver::procedures {

void Register_Billing_sp_Tolv_RepConsolidatedPatientsAR()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_RepConsolidatedPatientsAR"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString hospNum = args.value(0).toString().trimmed();
            const QVariant session = context.Scalar(QStringLiteral("SELECT tsql_spid()"));
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(
                    QStringLiteral("DELETE FROM Billing.tbTolvRepConsolidatedAR WHERE SPID = ?1 OR SPID IS NULL"),
                    {session});
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbTolvRepConsolidatedAR "
                                   "(HospNum, IDNum, PatientType, AccountNum, ARDate, AccountStatus, Balance, SPID) "
                                   "SELECT t.HospNum, t.IDNum, %1, t.AccountNum, t.ARDate, t.AccountStatus, "
                                   "round(ifnull((SELECT sum(l.Amount) FROM Billing.tbTolvLedger l "
                                   "WHERE l.IDNum = t.IDNum), 0), 4), ?2 "
                                   "FROM Billing.tbTolvMaster t WHERE t.HospNum = ?1")
                        .arg(staykind::PatientTypeSql(QStringLiteral("t.IDNum"))),
                    {hospNum, session});
            });
            return result;
        });
}

} // namespace localserver::procedures
