#include "dataclasses/clsInsertProcedures.h"

#include "dataclasses/DataClass.h"

using dataclasses::Build;
using dataclasses::RunAction;

clsInsertProcedures::clsInsertProcedures()
{
    shared::ActionRecordset().SetCursorLocation(db::CursorLocation::Client);
}

void clsInsertProcedures::Commission(const QString& CommissionNumber, const QString& StartDate,
                                     const QString& EndingDate, const QString& CurrentDate, const QString& CurrentTime,
                                     const QString& RevenueID)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Insert_Commission '{CommissionNumber}', '{StartDate:D}', "
                                   "'{EndingDate:D}', '{CurrentDate}', '{CurrentTime}','{RevenueID}'"),
                    {{"CommissionNumber", CommissionNumber},
                     {"StartDate", StartDate},
                     {"EndingDate", EndingDate},
                     {"CurrentDate", CurrentDate},
                     {"CurrentTime", CurrentTime},
                     {"RevenueID", RevenueID}}));
}

void clsInsertProcedures::TbTolvReceivableMorvik(const QString& AdmissionNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_tolv_insert_to_tbtolvReceivableMorvik '{AdmissionNumber:U}'"),
                    {{"AdmissionNumber", AdmissionNumber}}));
}

bool clsInsertProcedures::EstablishedConnection(const QString&, const QString&)
{
    return false;
}
