#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/ServerAmounts.h"
#include "platform/receivable/LineMeaning.h"

// Consolidation of an out-patient visit's charges into an in-patient bill.
//   sp_Billing_CheckIfConsolidated 'stay': the visits consolidated into the stay (any row: consolidated);
//   sp_BILLING_Consolidate 'stay', 'visit','hosp', 'amount', 'employee' (and its _HB and _PF halves):
//     carries what the visit owes on its hospital bill and on its doctors' fees (the _HB half the one, the _PF
//     half the other), account by account (a fee doctor by doctor), to the same side and account of the stay: a
//     line of the stay (a charge, or a doctor's line of class P naming its doctor) and the same line taken off the
//     visit, each under the other's
//     number; the amount sent must be what the visit owes there. Marks the visit's AdmNum. A stay takes one
//     visit's charges, and a visit with a line on an invoice is refused;
//   (its undo, sp_BILLING_UnConsolidate, is written once in T-SQL: sql/procedures/Billing;)
//   sp_BILLING_LoadOPDCharges 'visit': the visit's lines for the consolidation window.
// Refusals raise an error and change nothing.
namespace localserver::procedures {

namespace {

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

// What a visit owes on one side of its bill under one account: the account's own receivable lines of that side, each
// line's side by what it counts as (a line the hospital's own procedures wrote without a kind, by its code and sign).
// A doctor's fee is owed doctor by doctor (the doctor of the visit's bill line the receivable line mirrors): carried,
// it stays that doctor's fee, which the stay's discounts, deposits and the doctors' reports read by the line's doctor.
struct OwedPart {
    QString account;
    bool doctors = false;
    QString doctor;
    lang::Currency owed;
};

QList<OwedPart> OwedByAccount(ProcedureContext& context, const QString& visit)
{
    QList<OwedPart> parts;
    for (const QList<QVariant>& row :
         context
             .Query(QStringLiteral("SELECT trim(l.AccountNum), CASE WHEN coalesce(l.Kind, %3) IN %1 THEN 1 ELSE 0 END "
                                   "AS Doctors, CASE WHEN coalesce(l.Kind, %3) IN %1 THEN trim(ifnull(b.ItemID, '')) "
                                   "ELSE '' END, %2 FROM Billing.tbTolvLedger l LEFT JOIN Billing.tbBillOPDailyOut b "
                                   "ON l.LineTable = 'O' AND b.rowid = l.LineID WHERE l.IDNum = ?1 GROUP BY 1, 2, 3 "
                                   "ORDER BY 2, 1, 3")
                        .arg(receivable::DoctorsSideKinds(), AmountText(QStringLiteral("sum(l.Amount)")),
                             receivable::ReceivableKindSql(QStringLiteral("l."))),
                    {visit})
             .rows)
        parts.append(
            {row.value(0).toString(), row.value(1).toInt() == 1, row.value(2).toString(), MoneyOfText(row.value(3))});
    return parts;
}

ProcedureResult Consolidate(ProcedureContext& context, const Arguments& args, const QString& kind)
{
    const QString stay = ConsolidationArg(args, 0);
    const QString visit = ConsolidationArg(args, 1);
    const QString hospNum = ConsolidationArg(args, 2);
    const QString employee = ConsolidationArg(args, 4);
    const lang::Currency sent = MoneyAmount(ConsolidationArg(args, 3));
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
    const QVariant other = context.Scalar(
        QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE AdmNum = ?1 AND IDNum <> ?2 LIMIT 1"),
        {stay, visit});
    if (!other.isNull())
        throw db::Error(QStringLiteral("Admission %1 is already consolidated with out-patient visit %2.")
                            .arg(stay, other.toString().trimmed()));
    // A visit billed by a transmittal (the clinic bills a visit by its requests) keeps its lines with the invoice that
    // asks for them: carried whole into the stay, the stay's transmittal would bill them a second time.
    const QVariant invoice = context.Scalar(
        QStringLiteral("SELECT max(trim(InvoiceNum)) FROM (SELECT InvoiceNum FROM Billing.tbBillOPDailyOut WHERE IDNum "
                       "= ?1 UNION ALL SELECT InvoiceNum FROM Billing.tbTolvLedger WHERE IDNum = ?1) WHERE "
                       "trim(ifnull(InvoiceNum, '')) <> ''"),
        {visit});
    if (!invoice.isNull())
        throw db::Error(
            QStringLiteral("Out-patient visit %1 is billed on invoice %2: its charges stay with the invoice "
                           "that asks for them. Nothing was consolidated.")
                .arg(visit, invoice.toString()));
    // Each side goes where it was owed: the hospital bill as a charge of the stay, the doctors' fees as a doctor's
    // line, under the account that owed it; the visit's line of the same side and account takes it off there.
    const bool hospitalSide = kind != QLatin1String("PF");
    const bool doctorsSide = kind != QLatin1String("HB");
    QList<OwedPart> carried;
    lang::Currency owed;
    for (const OwedPart& part : OwedByAccount(context, visit)) {
        if ((part.doctors ? doctorsSide : hospitalSide) && !part.owed.IsZero()) {
            carried.append(part);
            owed += part.owed;
        }
    }
    const QString what = hospitalSide && doctorsSide ? QStringLiteral("bill")
                         : hospitalSide              ? QStringLiteral("hospital bill")
                                                     : QStringLiteral("doctors' fees");
    if (lang::RoundHalfAway(owed, 2) != lang::RoundHalfAway(sent, 2))
        throw db::Error(QStringLiteral("Out-patient visit %1 owes %2 of its %3, not the %4 sent. Nothing was "
                                       "consolidated.")
                            .arg(visit, lang::GroupedAmount(owed), what, lang::GroupedAmount(sent)));
    const QString now = StoredDateTime(context.Now());
    ProcedureResult result;
    context.Atomically([&] {
        for (const OwedPart& part : carried) {
            const QString lineClass = part.doctors ? QStringLiteral("P") : QStringLiteral("D");
            // A hospital charge carries the consolidation's kind as its item; a doctor's fee its doctor (none where
            // the visit owed it on a line that names no doctor). The code and the reference mark it as carried.
            const QString item = part.doctors ? part.doctor : kind;
            context.Execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, "
                                           "Quantity, Amount, TransDate, DrCr, UserID, AccountNum) "
                                           "VALUES (?1, ?2, ?3, nullif(?4, ''), 1, round(?5, 4), ?6, ?7, ?8, ?9)"),
                            {stay, visit, receivable::ConsolidationCode(), item, part.owed.ToString(), now, lineClass,
                             employee, part.account});
            context.Execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, "
                                           "Quantity, Amount, TransDate, DrCr, UserID, AccountNum) "
                                           "VALUES (?1, ?2, ?3, nullif(?4, ''), 1, round(?5, 4), ?6, ?7, ?8, ?9)"),
                            {visit, stay, receivable::ConsolidationCode(), item, (-part.owed).ToString(), now,
                             lineClass, employee, part.account});
        }
        context.Execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET AdmNum = ?2 WHERE IDNum = ?1"),
                        {visit, stay});
        result.rowsAffected = context.Execute(
            QStringLiteral("INSERT INTO Billing.tbBillConsolidation (IDNum, OPDID, HospNum, Kind, Amount, UserID, "
                           "ConsolidationDate) VALUES (?1, ?2, ?3, ?4, round(?5, 4), ?6, ?7)"),
            {stay, visit, hospNum, kind, sent.ToString(), employee, now});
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
    Registry::AddProcedure(billing, QStringLiteral("sp_BILLING_LoadOPDCharges"), LoadOPDCharges);
}

} // namespace localserver::procedures
