#include "platform/localserver/procedures/Billing/DiscountItems.h"

#include "platform/db/Error.h"
#include "platform/localserver/procedures/Billing/LedgerLine.h"

namespace localserver::procedures {

QString StayLedgerTable(const QString& stay)
{
    bool numeric = false;
    stay.trimmed().toLongLong(&numeric);
    return LedgerTable(numeric ? QStringLiteral("I") : QStringLiteral("O"));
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

ProcedureResult SearchDiscountItems(ProcedureContext& context, const Arguments& args, bool perItem,
                                    const QString& revenues)
{
    const QString stay = args.value(0).toString().trimmed();
    const QString type = args.value(2).toString().trimmed();
    // Charge lines and doctors' fees; credits, payments and the discounts themselves are no billed lines.
    const QString lines =
        perItem ? QStringLiteral("SELECT RevenueID, ItemID, Charges, PHIC FROM Billing.tbBillingSeniorDiscount "
                                 "WHERE IDNum = ?1 AND DiscountType = ?2")
                : QStringLiteral("SELECT g.RevenueID, g.ItemID, g.Charges, ifnull(p.Amount, 0) AS PHIC FROM "
                                 "(SELECT d.RevenueID, CASE WHEN d.RevenueID = 'MD' THEN ifnull(d.ItemID, '') ELSE '' "
                                 "END AS ItemID, sum(d.Amount) AS Charges FROM %1 d "
                                 "JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = d.RevenueID "
                                 "WHERE d.IDNum = ?1 AND (r.DrCr = 'D' OR d.RevenueID = 'MD') "
                                 "GROUP BY d.RevenueID, 2) g "
                                 "LEFT JOIN (SELECT RevenueID, sum(Amount) AS Amount FROM Billing.tbBillingPHICShare "
                                 "WHERE IDNum = ?1 GROUP BY RevenueID) p ON p.RevenueID = g.RevenueID "
                                 "AND g.ItemID = ''")
                      .arg(StayLedgerTable(stay));
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral(
            "SELECT l.RevenueID, CASE WHEN l.RevenueID = 'MD' AND doc.DoctorID IS NOT NULL THEN 'DR. ' || "
            "doc.LastName || ', ' || doc.FirstName WHEN l.ItemID <> '' THEN r.ItemName || ' ' || l.ItemID "
            "ELSE r.ItemName END AS Description, l.Charges, l.PHIC, "
            "CASE WHEN l.Charges > 0 THEN 'Y' ELSE 'N' END AS ReportItem, "
            "row_number() OVER (ORDER BY l.RevenueID, l.ItemID) AS ReportOrder, l.ItemID AS Itemid, "
            "CASE WHEN ?3 = 1 THEN ifnull(r.LocationID, '') ELSE '' END AS LocationID, "
            "CASE WHEN EXISTS (SELECT 1 FROM Build_File.tbCoDiscount_PerItem i WHERE i.DiscountCode = ?2 "
            "AND i.RevenueID = l.RevenueID AND i.ExamID = l.ItemID AND i.Rate > 0) THEN '1' ELSE '0' END AS IsSpecial, "
            "CASE WHEN l.RevenueID IN ('CS', 'PH') THEN round(l.Charges * 12.0 / 112, 2) ELSE 0 END AS ComputedVat, "
            "CASE WHEN l.Charges > 0 THEN round((l.Charges - l.PHIC) * 0.2, 2) ELSE 0 END AS SeniorDiscount, "
            "round(l.Charges * ifnull(t.Rate, 0) / 100, 4) AS StockHolder, "
            "round((l.Charges - l.PHIC) * ifnull(t.Rate, 0) / 100, 2) AS GSISDiscount, l.Charges AS WardRate "
            "FROM (%1) l JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = l.RevenueID "
            "LEFT JOIN Build_File.tbCoDoctor doc ON l.RevenueID = 'MD' AND doc.DoctorID = l.ItemID "
            "LEFT JOIN (SELECT revenueid, max(Rate) AS Rate FROM Build_File.tbcoDiscountRates "
            "WHERE discounttype = ?2 GROUP BY revenueid) t ON t.revenueid = l.RevenueID %2"
            "ORDER BY ReportOrder")
            .arg(lines, revenues.isEmpty() ? QString() : QStringLiteral("WHERE ") + revenues + QLatin1Char(' ')),
        {stay, type, perItem ? 1 : 0}));
    return result;
}

} // namespace localserver::procedures
