#include "platform/localserver/Registry.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/StayKind.h"

// Prepares the consolidated receivable report of one patient ('hospital number'): the calling connection's rows of
// the work table Billing.tbTolvRepConsolidatedAR are filled anew with one row per receivable stay of the patient (a
// receivable header of the patient, or an admission or visit of the patient with receivable lines whose header is not
// written yet), with its account by the one rule, the day it was discharged (its record's, else its header's AR
// date), its header's status and the balance of its ledger lines. A number without such stays leaves them empty. The
// call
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
                                   "SELECT ?1, p.IDNum, %1, %2, coalesce(s.DcrDate, h.ARDate), h.AccountStatus, "
                                   "round(ifnull((SELECT sum(l.Amount) FROM Billing.tbTolvLedger l "
                                   "WHERE l.IDNum = p.IDNum), 0), 4), ?2 "
                                   "FROM (SELECT IDNum FROM Billing.tbTolvMaster WHERE HospNum = ?1 UNION SELECT IDNum "
                                   "FROM (%3) WHERE HospNum = ?1) p LEFT JOIN Billing.tbTolvMaster h ON h.IDNum = "
                                   "p.IDNum LEFT JOIN (%3) s ON s.IDNum = p.IDNum WHERE h.IDNum IS NOT NULL OR EXISTS "
                                   "(SELECT 1 FROM Billing.tbTolvLedger l WHERE l.IDNum = p.IDNum)")
                        .arg(staykind::PatientTypeSql(QStringLiteral("p.IDNum")),
                             receivable::RemainderAccountSql(QStringLiteral("p.IDNum")),
                             staykind::EmbeddedStaysSql(
                                 {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("DcrDate")})),
                    {hospNum, session});
            });
            return result;
        });
}

} // namespace localserver::procedures
