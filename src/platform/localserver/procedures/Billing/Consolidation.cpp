#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Consolidation of an out-patient visit's charges into an in-patient bill.
//   sp_Billing_CheckIfConsolidated 'stay': the visits consolidated into the stay (any row: consolidated);
//   sp_BILLING_Consolidate 'stay', 'visit','hosp', 'amount', 'employee' (and its _HB and _PF halves):
//     carries the amount over as a line of the stay (a charge; the PF half as a doctor's line, class P)
//     and a credit of the visit, both under the other's number, and marks the visit's AdmNum;
//   sp_BILLING_UnConsolidate 'stay', 'hosp', 'employee': takes those lines back and clears AdmNum;
//   sp_BILLING_LoadOPDCharges 'visit': the visit's lines for the consolidation window.
// Refusals raise an error and change nothing.
namespace localserver::procedures {

namespace {

const char* const kConsolidationCode = "OC"; // the revenue code of the carried-over lines

QString ConsolidationArg(const Arguments& args, int i)
{
    return args.value(i).toString().trimmed();
}

ProcedureResult CheckIfConsolidated(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT IDNum AS OPDID, AdmNum FROM Patient_Data.tbOutPatient WHERE AdmNum = ?1 AND ?1 <> ''"),
        {ConsolidationArg(args, 0)}));
    return result;
}

ProcedureResult Consolidate(ProcedureContext& context, const Arguments& args, const QString& kind)
{
    const QString stay = ConsolidationArg(args, 0);
    const QString visit = ConsolidationArg(args, 1);
    const QString hospNum = ConsolidationArg(args, 2);
    const QString employee = ConsolidationArg(args, 4);
    const double amount = MoneyArgument(ConsolidationArg(args, 3));
    if (context
            .Scalar(QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1 AND HospNum = ?2"),
                    {stay, hospNum})
            .isNull())
        throw db::Error(QStringLiteral("Admission %1 of patient %2 was not found.").arg(stay, hospNum));
    const QVariant current = context.Scalar(
        QStringLiteral("SELECT ifnull(AdmNum, '') FROM Patient_Data.tbOutPatient WHERE IDNum = ?1 AND HospNum = ?2"),
        {visit, hospNum});
    if (current.isNull())
        throw db::Error(QStringLiteral("Out-patient visit %1 of patient %2 was not found.").arg(visit, hospNum));
    const QString joined = current.toString().trimmed();
    if (!joined.isEmpty() && joined.compare(stay, Qt::CaseInsensitive) != 0)
        throw db::Error(QStringLiteral("Out-patient visit %1 is already consolidated with %2.").arg(visit, joined));
    const QString now = StoredDateTime(context.Now());
    ProcedureResult result;
    context.Atomically([&] {
        if (amount != 0) {
            context.Execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, "
                                           "Quantity, Amount, TransDate, DrCr, UserID) "
                                           "VALUES (?1, ?2, ?3, ?4, 1, round(?5, 4), ?6, ?7, ?8)"),
                            {stay, visit, QLatin1String(kConsolidationCode), kind, amount, now,
                             kind == QLatin1String("PF") ? QStringLiteral("P") : QStringLiteral("D"), employee});
            context.Execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, "
                                           "Quantity, Amount, TransDate, DrCr, UserID) "
                                           "VALUES (?1, ?2, ?3, ?4, 1, round(?5, 4), ?6, 'C', ?7)"),
                            {visit, stay, QLatin1String(kConsolidationCode), kind, amount, now, employee});
        }
        context.Execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET AdmNum = ?2 WHERE IDNum = ?1"),
                        {visit, stay});
        result.rowsAffected = context.Execute(
            QStringLiteral("INSERT INTO Billing.tbBillConsolidation (IDNum, OPDID, HospNum, Kind, Amount, UserID, "
                           "ConsolidationDate) VALUES (?1, ?2, ?3, ?4, round(?5, 4), ?6, ?7)"),
            {stay, visit, hospNum, kind, amount, employee, now});
    });
    return result;
}

ProcedureResult UnConsolidate(ProcedureContext& context, const Arguments& args)
{
    const QString stay = ConsolidationArg(args, 0);
    if (stay.isEmpty() ||
        context.Scalar(QStringLiteral("SELECT 1 FROM Patient_Data.tbOutPatient WHERE AdmNum = ?1"), {stay}).isNull())
        throw db::Error(QStringLiteral("Admission %1 has no consolidated out-patient visit.").arg(stay));
    ProcedureResult result;
    context.Atomically([&] {
        const QString visits = QStringLiteral("(SELECT IDNum FROM Patient_Data.tbOutPatient WHERE AdmNum = ?1)");
        context.Execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill WHERE IDNum = ?1 AND RevenueID = ?2 "
                                       "AND RefNum IN %1")
                            .arg(visits),
                        {stay, QLatin1String(kConsolidationCode)});
        context.Execute(QStringLiteral("DELETE FROM Billing.tbBillOPDailyOut WHERE RefNum = ?1 AND RevenueID = ?2 "
                                       "AND IDNum IN %1")
                            .arg(visits),
                        {stay, QLatin1String(kConsolidationCode)});
        context.Execute(QStringLiteral("DELETE FROM Billing.tbBillConsolidation WHERE IDNum = ?1"), {stay});
        result.rowsAffected = context.Execute(
            QStringLiteral("UPDATE Patient_Data.tbOutPatient SET AdmNum = NULL WHERE AdmNum = ?1"), {stay});
    });
    return result;
}

ProcedureResult LoadOPDCharges(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT l.RefNum AS [Ref. No.], l.TransDate AS [Trans. Date], l.RevenueID AS [Revenue], "
                       "       l.Quantity AS [Qty], l.Amount AS [Amount], "
                       "       ifnull(r.ItemName, l.ItemID) AS [Description], l.DrCr AS [DrCr] "
                       "FROM Billing.tbBillOPDailyOut l "
                       "LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = l.RevenueID "
                       "WHERE l.IDNum = ?1 ORDER BY l.TransDate, l.rowid"),
        {ConsolidationArg(args, 0)}));
    return result;
}

} // namespace

void Register_Billing_Consolidation()
{
    const QString billing = QStringLiteral("Billing");
    Registry::AddProcedure(billing, QStringLiteral("sp_Billing_CheckIfConsolidated"), CheckIfConsolidated);
    Registry::AddProcedure(
        billing, QStringLiteral("sp_BILLING_Consolidate"),
        [](ProcedureContext& c, const Arguments& a) { return Consolidate(c, a, QStringLiteral("A")); });
    Registry::AddProcedure(
        billing, QStringLiteral("sp_BILLING_Consolidate_HB"),
        [](ProcedureContext& c, const Arguments& a) { return Consolidate(c, a, QStringLiteral("HB")); });
    Registry::AddProcedure(
        billing, QStringLiteral("sp_BILLING_Consolidate_PF"),
        [](ProcedureContext& c, const Arguments& a) { return Consolidate(c, a, QStringLiteral("PF")); });
    Registry::AddProcedure(billing, QStringLiteral("sp_BILLING_UnConsolidate"), UnConsolidate);
    Registry::AddProcedure(billing, QStringLiteral("sp_BILLING_LoadOPDCharges"), LoadOPDCharges);
}

} // namespace localserver::procedures
