#include "platform/localserver/Registry.h"

// Prepares the consolidated receivable report of one patient ('hospital number'): the work table
// Billing.tbTolvRepConsolidatedAR is filled anew with one row per receivable header of the patient, with
// its account, status and the balance of its ledger lines. A number without headers leaves it empty.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_RepConsolidatedPatientsAR()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_RepConsolidatedPatientsAR"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString hospNum = args.value(0).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvRepConsolidatedAR"));
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbTolvRepConsolidatedAR "
                                   "(HospNum, IDNum, PatientType, AccountNum, ARDate, AccountStatus, Balance) "
                                   "SELECT t.HospNum, t.IDNum, t.PatientType, t.AccountNum, t.ARDate, t.AccountStatus, "
                                   "round(ifnull((SELECT sum(l.Amount) FROM Billing.tbTolvLedger l "
                                   "WHERE l.IDNum = t.IDNum), 0), 4) "
                                   "FROM Billing.tbTolvMaster t WHERE t.HospNum = ?1"),
                    {hospNum});
            });
            return result;
        });
}

} // namespace localserver::procedures
