#include "dataclasses/clsUpdateProcedures.h"

#include "dataclasses/DataClass.h"

using dataclasses::Build;
using dataclasses::RunAction;

namespace {
const QString kIncrementChargeSlip = QStringLiteral("Billing..sp_billing_increment_lastchargeslipnumber ");
} // namespace

clsUpdateProcedures::clsUpdateProcedures()
{
    shared::ActionRecordset().SetCursorLocation(db::CursorLocation::Client);
}

void clsUpdateProcedures::Transactions_To_Be_Given_Commission(const QString& StartDate, const QString& EndingDate,
                                                              const QString& CommissionNumber, short SearchType)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Tag_Transactions_To_Be_Given_Commission '{StartDate:D}', "
                                   "'{EndingDate:D}', '{CommissionNumber}', {SearchType:I}"),
                    {{"StartDate", StartDate},
                     {"EndingDate", EndingDate},
                     {"CommissionNumber", CommissionNumber},
                     {"SearchType", SearchType}}));
}

void clsUpdateProcedures::Commission_Last_Number(const QString& CommissionNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Update_LastCommissionNum '{CommissionNumber}'"),
                    {{"CommissionNumber", CommissionNumber}}));
}

void clsUpdateProcedures::Admission_Last_Number(double HospitalNumber, double OPDID, const QString& UpdateType)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Update_Admission_Last_Number {HospitalNumber:W}, {OPDID:W}, "
                                   "'{UpdateType}'"),
                    {{"HospitalNumber", HospitalNumber}, {"OPDID", OPDID}, {"UpdateType", UpdateType}}));
}

void clsUpdateProcedures::Charge_Slip_Last_Number()
{
    RunAction(Build(kIncrementChargeSlip));
}

void clsUpdateProcedures::Billing_Charge_Slip_Number()
{
    RunAction(Build(kIncrementChargeSlip));
}

void clsUpdateProcedures::Last_Refund_Voucher_Number()
{
    RunAction(Build(QStringLiteral("update billing..tbbillrefundvouchernumber set lastrvnum = lastrvnum + 1")));
}

void clsUpdateProcedures::Last_Endorsement_Number()
{
    RunAction(
        Build(QStringLiteral("update billing..tbtolvlastendorsementnumber set lastinvoicenum = lastinvoicenum + 1")));
}

bool clsUpdateProcedures::EstablishedConnection(const QString&, const QString&)
{
    return false;
}
