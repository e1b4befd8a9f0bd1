#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/LineSides.h"

// The summarized complete bill of a stay for letters and the certification, each side as the stay owes it by the
// one reading of a line: sp_TOLV_ComputeCompleteHospitalBill gives HospitalBillSummarized (what the hospital bill
// owes: its charges less its credits, a package deal's income line and medicare), and
// sp_TOLV_ComputeCompleteMedicalFee gives MedicalFeeSummarized (what the doctors' fees owe, their discounts and
// payments taken off).
namespace localserver::procedures {

namespace {

const char* const kOneStaysLines =
    "WITH l AS (SELECT RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 "
    "           UNION ALL SELECT RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1) ";

// A procedure that answers one row: what the stay's lines of one side owe, under the column's name.
ProcedureFn Summary(receivable::Side side, const QString& column)
{
    const QString select = QStringLiteral("SELECT %1 AS %2 FROM l").arg(OwedOnSide(QString(), side), column);
    return [select](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.results.append(
            context.Query(QString::fromLatin1(kOneStaysLines) + select, {args.value(0).toString().trimmed()}));
        return result;
    };
}

} // namespace

void Register_Billing_sp_TOLV_ComputeComplete()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ComputeCompleteHospitalBill"),
                           Summary(receivable::Side::HospitalBill, QStringLiteral("HospitalBillSummarized")));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ComputeCompleteMedicalFee"),
                           Summary(receivable::Side::DoctorsFees, QStringLiteral("MedicalFeeSummarized")));
}

} // namespace localserver::procedures
