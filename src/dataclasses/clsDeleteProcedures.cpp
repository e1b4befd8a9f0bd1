/*
 * Sends delete statements to the billing and station databases, partly through stored procedures
 * and partly as direct SQL. Apart from two members that send nothing, each method fills a template
 * with Build and hands the result to RunAction. The methods keep no state of their own, and the
 * constructor only prepares the shared action result set.
 */
#include "dataclasses/clsDeleteProcedures.h"

#include "core/ModFunctionsBasic.h"
#include "dataclasses/DataClass.h"

using dataclasses::Build;
using dataclasses::RunAction;

clsDeleteProcedures::clsDeleteProcedures()
{
    shared::ActionRecordset().SetCursorLocation(db::CursorLocation::Client);
}

void clsDeleteProcedures::TbTolvReceivableMorvik()
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Delete_tbTolvReceivableMorvik")));
}

void clsDeleteProcedures::SOA_Lines(const QString& UserId)
{
    // The placeholder carries no mark, so blanks and letter case reach the procedure unchanged,
    // unlike the U form of the other user codes here. The lock type is also passed explicitly
    // instead of being left to RunAction's default.
    RunAction(Build(QStringLiteral("Billing..sp_billing_soa_delete_lines '{UserId}'"), {{"UserId", UserId}}),
              dataclasses::kLockUnspecified);
}

void clsDeleteProcedures::Receivable_Discharges(const QString& UserId)
{
    RunAction(
        Build(QStringLiteral("Billing..sp_tolv_delete_receivable_discharges '{UserId:U}'"), {{"UserId", UserId}}));
}

void clsDeleteProcedures::Summary_of_OPD_Services(const QString& UserId)
{
    RunAction(
        Build(QStringLiteral("Billing..sp_Tolv_Delete_Summary_of_OPD_Services '{UserId:U}'"), {{"UserId", UserId}}));
}

void clsDeleteProcedures::Discharges_Summary(const QString& UserId)
{
    RunAction(
        Build(QStringLiteral("Billing..sp_Tolv_Delete_tbTolvDischargesSummary '{UserId:U}'"), {{"UserId", UserId}}));
}

void clsDeleteProcedures::Endorsement(const QString& ReferenceNumber, const QString& AdmissionNumber,
                                      const QString& AccountNumber)
{
    // The procedure takes its arguments by position, so their order in the template is what
    // counts. The value list below is matched by name and could stand in any order.
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Delete_Endorsement '{ReferenceNumber:U}', '{AdmissionNumber:U}', "
                                   "'{AccountNumber:U}'"),
                    {{"ReferenceNumber", ReferenceNumber},
                     {"AdmissionNumber", AdmissionNumber},
                     {"AccountNumber", AccountNumber}}));
}

bool clsDeleteProcedures::EstablishedConnection(const QString&, const QString&)
{
    return false;
}

void clsDeleteProcedures::Revoke_Discharge_Notice(const QString& AdmissionNumber)
{
    // Filters on the admission number alone, so all notices of that stay go at once.
    RunAction(Build(QStringLiteral("delete Station..tbNurseDischargeNotice where idnum = '{AdmissionNumber:U}'"),
                    {{"AdmissionNumber", AdmissionNumber}}));
}

void clsDeleteProcedures::Admission_Receivable(const QString&, const QString&)
{
}

void clsDeleteProcedures::Admission_Receivable_Details(const QString& AdmissionNumber)
{
    RunAction(Build(QStringLiteral("Billing..sp_Tolv_Delete_Admission_Receivable_Details '{AdmissionNumber:U}'"),
                    {{"AdmissionNumber", AdmissionNumber}}));
}

void clsDeleteProcedures::Doctor_Transaction(const QString& AdmissionNumber, const QString& RevenueID,
                                             const QString& Itemid, const QString& TransactionDate,
                                             const QString& ReferenceNumber, lang::Currency Amount,
                                             const QString& UserId)
{
    // The table name cannot be a placeholder, since a bare one must be a number and a quoted one
    // would become a text literal. It is put in with arg and comes only from these two constants.
    const QString table = ModFunctionsBasic::IsOutPatientNumber(AdmissionNumber) ? QStringLiteral("tbbillopdailyout")
                                                                                 : QStringLiteral("tbbilldailybill");
    // The table name is filled in before Build runs, so a "%1" inside a value is left alone. One
    // TransactionDate fills both ends of the range, from midnight to 23:59:59 of that day. Style
    // 105 reads transdate as dd-mm-yyyy, while the bounds are sent as mm/dd/yyyy. The isnull
    // matters because a null refnum would otherwise match no reference. The amount stands bare
    // with two decimals, so 1250.5 is sent as 1250.50. All conditions must hold, and identical
    // postings are deleted together.
    RunAction(Build(QStringLiteral("delete billing..%1 where idnum = '{AdmissionNumber:U}' and revenueid = "
                                   "'{RevenueID:U}' and itemid = '{Itemid:U}' and convert(datetime,transdate,105) "
                                   "between '{TransactionDate:DU}' and '{TransactionDate:DU}' +  ' 23:59:59' and "
                                   "ltrim(rtrim(isnull(refnum,''))) = '{ReferenceNumber:U}' and amount = {Amount:M} "
                                   "and userid = '{UserId:U}'")
                        .arg(table),
                    {{"AdmissionNumber", AdmissionNumber},
                     {"RevenueID", RevenueID},
                     {"Itemid", Itemid},
                     {"TransactionDate", TransactionDate},
                     {"ReferenceNumber", ReferenceNumber},
                     {"Amount", Amount},
                     {"UserId", UserId}}));
}

void clsDeleteProcedures::Inpatient_Total_Bill_Table()
{
    // There is no where clause, so nothing limits the delete to one stay or user.
    RunAction(Build(QStringLiteral("delete billing..tbbillinpatienttotalbill")));
}
