#include "platform/localserver/Registry.h"

// The stay totals before deductions that the partition windows of one client read for an in-patient
// stay: sp_TOLV_ComputeCompleteHospitalBill_NoDeductions gives HospitalBillSummarized (the charges
// other than doctors' fees, credits not taken off), sp_TOLV_ComputeConfinementMedicalFee_NoDeductions
// MedicalFeeSummarized (the doctors' fees).
namespace localserver::procedures {

namespace {

ProcedureFn Total(const QString& select)
{
    return [select](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.results.append(context.Query(
            QStringLiteral(
                "WITH l AS (SELECT RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1) ") +
                select,
            {args.value(0).toString().trimmed()}));
        return result;
    };
}

} // namespace

void Register_Billing_sp_TOLV_ComputeNoDeductions()
{
    Registry::AddProcedure(QStringLiteral("Billing"),
                           QStringLiteral("sp_TOLV_ComputeCompleteHospitalBill_NoDeductions"),
                           Total(QStringLiteral("SELECT round(total(CASE WHEN RevenueID <> 'MD' AND ifnull(DrCr, 'D') "
                                                "= 'D' THEN Amount END), 4) AS HospitalBillSummarized FROM l")));
    Registry::AddProcedure(QStringLiteral("Billing"),
                           QStringLiteral("sp_TOLV_ComputeConfinementMedicalFee_NoDeductions"),
                           Total(QStringLiteral("SELECT round(total(CASE WHEN RevenueID = 'MD' AND ifnull(DrCr, 'D') "
                                                "= 'D' THEN Amount END), 4) AS MedicalFeeSummarized FROM l")));
}

} // namespace localserver::procedures
