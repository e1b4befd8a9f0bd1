#include "platform/localserver/procedures/Billing/DiscountItems.h"

#include "platform/db/Error.h"
#include "platform/localserver/procedures/Billing/AllocationLines.h"
#include "platform/localserver/procedures/Billing/LedgerLine.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/StayKind.h"

namespace localserver::procedures {

QString StayLedgerTable(const QString& stay)
{
    return LedgerTable(staykind::PatientType(stay));
}

QStringList DiscountDetailValues(const Arguments& args, const QString& procedure, int count)
{
    if (args.size() < count)
        throw db::Error(
            QStringLiteral("Procedure or function '%1' expects parameter number %2, which was not supplied.")
                .arg(procedure)
                .arg(args.size() + 1));
    QStringList values;
    for (const QVariant& value : args)
        values << value.toString().trimmed();
    if (values[0].isEmpty() || values[1].isEmpty())
        throw db::Error(QStringLiteral("The stay and the discount type of a discount detail are required."));
    return values;
}

namespace {

bool isVisit(const QString& stay)
{
    return !staykind::IsInPatient(stay);
}

// What a line of the stay is billed at, as the one definition of a line's meaning reads it: the hospital's charges
// (a package deal's income line lowering them, so that a package stay is billed what the deal leaves owed) and the
// doctors' fees, each as it adds to what the stay owes.
QString billedLinesCondition(const QString& row)
{
    return QStringLiteral("%1 IN ('%2', '%3')")
        .arg(receivable::KindSql(row), receivable::KindText({.kind = receivable::LineKind::Charge}),
             receivable::KindText({.kind = receivable::LineKind::DoctorsFee, .side = receivable::Side::DoctorsFees}));
}

// The code a line is billed under: a doctor's fee carried from a consolidated visit is billed as the doctor's fee it
// was there (the discount gives the doctor a share of it, beside the doctor's own fees on the stay).
QString billedRevenueSql(const QString& row)
{
    return QStringLiteral("CASE WHEN %1 = 1 AND %2RevenueID = '%3' THEN 'MD' ELSE %2RevenueID END")
        .arg(receivable::DoctorsSideSql(row), row, receivable::ConsolidationCode());
}

// The hospital charge's part of what PhilHealth paid on the stay beyond its shares by code, spread over the
// hospital's charges by their amounts, to the cent, the last charge taking what is left.
QString beyondShares()
{
    return QStringLiteral("ifnull((SELECT CASE WHEN b.Whole = 0 THEN 0 WHEN b.FromLast = 1 THEN x.Amount - "
                          "round(x.Amount * (b.UpTo - b.Charges) / b.Whole, 2) ELSE round(x.Amount * b.UpTo / b.Whole, "
                          "2) - round(x.Amount * (b.UpTo - b.Charges) / b.Whole, 2) END FROM (SELECT %1 AS Amount) x), "
                          "0)")
        .arg(PhilHealthBeyondSharesSql());
}

} // namespace

QString BilledByRevenueSql(const QString& stay)
{
    // A doctor's fees are a line of their own, doctor by doctor; the hospital's charges one line per revenue code.
    // The senior citizen's and the disabled person's discount is 20% of what the line is billed net of PhilHealth (its
    // code's share and its part of what PhilHealth paid beyond the shares by code); on a
    // visit, whose pharmacy and central-supply items carry the VAT the senior is exempted from, of the price without
    // that VAT.
    return QStringLiteral(
               "SELECT g.RevenueID, g.ItemID, g.Charges, g.PHIC, g.Vat, CASE WHEN g.Charges <> 0 THEN "
               "round((g.Charges - g.PHIC - %4) * 0.2, 2) ELSE 0 END AS SeniorDiscount FROM ("
               "SELECT b.RevenueID, b.ItemID, b.Charges, CASE WHEN b.ItemID = '' THEN ifnull(p.Amount, 0) + %7 ELSE 0 "
               "END AS PHIC, CASE WHEN b.RevenueID IN ('CS', 'PH') THEN round(b.Charges * 12.0 / 112, 2) ELSE 0 END "
               "AS Vat FROM (SELECT c.*, sum(CASE WHEN c.ItemID = '' THEN c.Charges ELSE 0 END) OVER () AS Whole, "
               "sum(CASE WHEN c.ItemID = '' THEN c.Charges ELSE 0 END) OVER (ORDER BY c.RevenueID, c.ItemID ROWS "
               "UNBOUNDED PRECEDING) AS UpTo, row_number() OVER (PARTITION BY c.ItemID = '' ORDER BY c.RevenueID "
               "DESC, c.ItemID DESC) AS FromLast FROM (SELECT %6 AS RevenueID, CASE WHEN %2 = 1 THEN "
               "ifnull(d.ItemID, '') ELSE '' END AS ItemID, round(total(%1), 4) AS Charges FROM %5 d WHERE d.IDNum = "
               "?1 AND %3 GROUP BY 1, 2) c) b "
               "LEFT JOIN (SELECT RevenueID, sum(Amount) AS Amount FROM Billing.tbBillingPHICShare WHERE IDNum = ?1 "
               "GROUP BY RevenueID) p ON p.RevenueID = b.RevenueID) g")
        .arg(receivable::OwedSql(QStringLiteral("d.")), receivable::DoctorsSideSql(QStringLiteral("d.")),
             billedLinesCondition(QStringLiteral("d.")), isVisit(stay) ? QStringLiteral("g.Vat") : QStringLiteral("0"),
             StayLedgerTable(stay), billedRevenueSql(QStringLiteral("d.")), beyondShares());
}

QString BilledItemsSql(const QString& stay)
{
    return QStringLiteral("SELECT %5 AS RevenueID, ifnull(d.ItemID, '') AS ItemID, round(total(%1), 4) AS Charges, %2 "
                          "AS DoctorsSide FROM %4 d WHERE d.IDNum = ?1 AND %3 GROUP BY 1, 2 ORDER BY 1, 2")
        .arg(receivable::OwedSql(QStringLiteral("d.")), receivable::DoctorsSideSql(QStringLiteral("d.")),
             billedLinesCondition(QStringLiteral("d.")), StayLedgerTable(stay), billedRevenueSql(QStringLiteral("d.")));
}

QString PackageDealRateSql(const QString& rates, const QString& stay)
{
    return QStringLiteral(
               "SELECT 'EP' AS revenueid, round(d.Weighted / d.Whole, 4) AS Rate FROM (SELECT "
               "total(c.Amount) AS Whole, total(c.Amount * ifnull(r.Rate, 0)) AS Weighted FROM (SELECT "
               "RevenueID, Amount FROM Billing.tbPackage_Transaction WHERE IDNum = %2 AND "
               "ifnull(RevenueID, '') <> '' UNION ALL SELECT RevenueID, Amount FROM Billing.tbPackage_Unused "
               "WHERE IDNum = %2) c LEFT JOIN (%1) r ON r.revenueid = c.RevenueID) d WHERE d.Whole <> 0")
        .arg(rates, stay);
}

ProcedureResult SearchDiscountItems(ProcedureContext& context, const Arguments& args, bool perItem,
                                    const QString& revenues)
{
    const QString stay = args.value(0).toString().trimmed();
    const QString type = args.value(2).toString().trimmed();
    // Per item, the lines Billing_InsertSeniorDiscount prepared, each with its part of its revenue's PhilHealth share
    // and senior discount; by revenue, the billed lines themselves.
    const QString lines =
        perItem ? QStringLiteral("SELECT RevenueID, ItemID, Charges, PHIC, SeniorDiscount, CASE WHEN RevenueID IN "
                                 "('CS', 'PH') THEN round(Charges * 12.0 / 112, 2) ELSE 0 END AS Vat FROM "
                                 "Billing.tbBillingSeniorDiscount WHERE IDNum = ?1 AND DiscountType = ?2")
                : BilledByRevenueSql(stay);
    // The type's rate by revenue code; a package deal's line at the rate of the charges it lowers, unless the type
    // sets one for it.
    const QString byCode = QStringLiteral("SELECT revenueid, max(Rate) AS Rate FROM Build_File.tbcoDiscountRates WHERE "
                                          "discounttype = ?2 GROUP BY revenueid");
    const QString rates = QStringLiteral("%1 UNION ALL SELECT * FROM (%2) e WHERE e.revenueid NOT IN (SELECT "
                                         "x.revenueid FROM (%1) x)")
                              .arg(byCode, PackageDealRateSql(byCode, QStringLiteral("?1")));
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral(
            "SELECT l.RevenueID, CASE WHEN doc.DoctorID IS NOT NULL THEN 'DR. ' || "
            "doc.LastName || ', ' || doc.FirstName WHEN l.ItemID <> '' THEN ifnull(r.ItemName, l.RevenueID) || ' ' || "
            "l.ItemID ELSE ifnull(r.ItemName, l.RevenueID) END AS Description, l.Charges, l.PHIC, "
            "CASE WHEN l.Charges <> 0 THEN 'Y' ELSE 'N' END AS ReportItem, "
            "row_number() OVER (ORDER BY l.RevenueID, l.ItemID) AS ReportOrder, l.ItemID AS Itemid, "
            "CASE WHEN ?3 = 1 THEN ifnull(r.LocationID, '') ELSE '' END AS LocationID, "
            "CASE WHEN EXISTS (SELECT 1 FROM Build_File.tbCoDiscount_PerItem i WHERE i.DiscountCode = ?2 "
            "AND i.RevenueID = l.RevenueID AND i.ExamID = l.ItemID AND i.Rate > 0) THEN '1' ELSE '0' END AS IsSpecial, "
            "l.Vat AS ComputedVat, l.SeniorDiscount AS SeniorDiscount, "
            "round(l.Charges * ifnull(t.Rate, 0) / 100, 4) AS StockHolder, "
            "round((l.Charges - l.PHIC) * ifnull(t.Rate, 0) / 100, 2) AS GSISDiscount, l.Charges AS WardRate "
            "FROM (%1) l LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = l.RevenueID "
            "LEFT JOIN Build_File.tbCoDoctor doc ON l.ItemID <> '' AND doc.DoctorID = l.ItemID AND EXISTS (SELECT 1 "
            "FROM (%3) s WHERE s.RevenueID = l.RevenueID AND s.ItemID = l.ItemID AND s.DoctorsSide = 1) "
            "LEFT JOIN (%4) t ON t.revenueid = l.RevenueID %2"
            "ORDER BY ReportOrder")
            .arg(lines, revenues.isEmpty() ? QString() : QStringLiteral("WHERE ") + revenues + QLatin1Char(' '),
                 BilledItemsSql(stay), rates),
        {stay, type, perItem ? 1 : 0}));
    return result;
}

} // namespace localserver::procedures
