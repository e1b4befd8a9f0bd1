#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"
#include "platform/receivable/StayKind.h"

// The patients of a user's batch ('user', 'A' all, 'I' in-patient stays, 'O' out-patient visits): IDNUM,
// PxName, HospFee, MedFee, FP (the doctors' payments the user has stored for the stay), InvoiceNum.
namespace localserver::procedures {

void Register_Billing_TOLV_LoadBatchPatientListDetails()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadBatchPatientListDetails"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const QString type = args.value(1).toString().trimmed().toUpper();
                               const QString inPatient =
                                   staykind::PatientTypeSql(QStringLiteral("l.IDNum")) + QStringLiteral(" = 'I'");
                               const QString condition = type == QLatin1String("I") ? inPatient
                                                         : type == QLatin1String("O")
                                                             ? QStringLiteral("NOT (%1)").arg(inPatient)
                                                             : QStringLiteral("1 = 1");
                               ProcedureResult result;
                               result.results.append(context.Query(batchwork::ListRowsSql(condition),
                                                                   {args.value(0).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
