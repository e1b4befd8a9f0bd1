#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/BatchWork.h"
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"
#include "platform/receivable/StayKind.h"

// The stays with a deposit left, of the patients whose last name begins with the text as the list's box types it,
// without an apostrophe ('' lists every one): IDNUM, HospNum, PatientName, dcrDate, Medical (the doctors' fees left),
// DepositBalance, HospBill.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_LoadApplyToPF()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_LoadApplyToPF"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            QList<QVariant> values;
            const QString named = TypedNameCondition(QStringLiteral("p.LastName"),
                                                     WithoutNameMarks(args.value(0).toString().trimmed()), values);
            result.results.append(context.Query(
                QStringLiteral("SELECT s.IDNum AS IDNUM, s.HospNum, %1 AS PatientName, s.DcrDate AS dcrDate, "
                               "%2 AS Medical, %3 AS DepositBalance, %4 AS HospBill FROM "
                               "(%6) s "
                               "JOIN Patient_Data.tbMaster p ON p.HospNum = s.HospNum "
                               "WHERE %5 AND %3 > 0 "
                               "ORDER BY PatientName, s.IDNum")
                    .arg(batchwork::PatientNameExpression(QStringLiteral("s.HospNum")),
                         batchwork::FeeExpression(QStringLiteral("s.IDNum")),
                         batchwork::DepositExpression(QStringLiteral("s.IDNum")),
                         batchwork::HospitalBillExpression(QStringLiteral("s.IDNum")),
                         named.isEmpty() ? QStringLiteral("1 = 1") : named,
                         // An admission the emergency room also registered a visit under is listed once.
                         staykind::EmbeddedStaysSql(
                             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("DcrDate")})),
                values));
            return result;
        });
}

} // namespace localserver::procedures
