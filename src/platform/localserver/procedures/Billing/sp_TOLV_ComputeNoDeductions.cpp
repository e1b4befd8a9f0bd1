#include "platform/localserver/Registry.h"
#include "platform/receivable/LineMeaning.h"

// The stay totals before deductions that the partition windows of one client read for an in-patient
// stay, each line read by the one definition of a line's meaning:
// sp_TOLV_ComputeCompleteHospitalBill_NoDeductions gives HospitalBillSummarized (what the hospital's charges come
// to, a package deal's income line taken off; payments, medicare and deductions not),
// sp_TOLV_ComputeConfinementMedicalFee_NoDeductions MedicalFeeSummarized (the doctors' fees, their discounts and
// payments not taken off).
namespace localserver::procedures {

namespace {

// What the stay's lines of one kind owe, under the column's name.
ProcedureFn Total(receivable::LineKind kind, const QString& column)
{
    const QString select = QStringLiteral("SELECT round(total(CASE WHEN %1 = '%2' THEN %3 END), 4) AS %4 FROM l")
                               .arg(receivable::KindSql(QString()), receivable::KindText({.kind = kind}),
                                    receivable::OwedSql(QString()), column);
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
                           Total(receivable::LineKind::Charge, QStringLiteral("HospitalBillSummarized")));
    Registry::AddProcedure(QStringLiteral("Billing"),
                           QStringLiteral("sp_TOLV_ComputeConfinementMedicalFee_NoDeductions"),
                           Total(receivable::LineKind::DoctorsFee, QStringLiteral("MedicalFeeSummarized")));
}

} // namespace localserver::procedures
