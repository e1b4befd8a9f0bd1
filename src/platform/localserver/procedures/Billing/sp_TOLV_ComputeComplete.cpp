#include "platform/localserver/Registry.h"

// The summarized complete bill of a stay for letters: sp_TOLV_ComputeCompleteHospitalBill gives
// HospitalBillSummarized (charges other than doctors' fees, less credits), and
// sp_TOLV_ComputeCompleteMedicalFee gives MedicalFeeSummarized (the doctors' fees).
namespace localserver::procedures {

namespace {

const char* const kLines =
    "WITH l AS (SELECT RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 "
    "           UNION ALL SELECT RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1) ";

// A procedure that answers one row summed over the stay's lines.
ProcedureFn Summary(const QString& select)
{
    return [select](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.results.append(
            context.Query(QString::fromLatin1(kLines) + select, {args.value(0).toString().trimmed()}));
        return result;
    };
}

} // namespace

void Register_Billing_sp_TOLV_ComputeComplete()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ComputeCompleteHospitalBill"),
        Summary(QStringLiteral("SELECT round(total(CASE WHEN DrCr = 'C' THEN -Amount WHEN RevenueID = 'MD' "
                               "OR DrCr = 'P' THEN 0 ELSE Amount END), 4) AS HospitalBillSummarized FROM l")));
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ComputeCompleteMedicalFee"),
        Summary(QStringLiteral("SELECT round(total(CASE WHEN RevenueID = 'MD' OR DrCr = 'P' THEN Amount END), 4) "
                               "AS MedicalFeeSummarized FROM l")));
}

} // namespace localserver::procedures
