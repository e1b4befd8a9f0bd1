#include "platform/documents/StandingDiscounts.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/AllocationLines.h"
#include "platform/receivable/LineMeaning.h"

// The hospital-charge lines of a stay for the allocation of one account: one row per revenue code and
// item of the stay's charges (in-patient and out-patient; the lines the one definition of a line's meaning reads as
// the hospital's charges, each as it adds to what the stay owes: a package deal's income line lowers them, and
// neither a doctor's fee, whatever its class, nor medicare is among them), with the discounts the stay carries on it
// (the details of its standing discounts, matched by the charge's code and item, and its part of what they take off
// charges cancelled since) and the account's share as last
// saved (hmo). The departmental form (_Ver1) gives each line's statement group
// (MedicareType, TransType "0") in group order, each group led by its PhilHealth share (TransType "1"), which its
// lines carry too, each its part of its code's share and of what PhilHealth paid on the stay beyond the shares by
// code (PHIC);
// the itemized form (_PerItem_TEMP) gives the department (Description) and the item's name (ItemDesc).
// The two-HMO form (sp_BILLING_LoadHospCharges_Columns, the stay alone) is the departmental one with both
// HMOs' shares as last saved (hmo, hmo2).
namespace localserver::procedures {

namespace {

// Both HMOs' shares of a line; the two-HMO allocation keeps one row per line.
const char* const kTwoHMOShares =
    "ifnull((SELECT h.HMO FROM Billing.tbBillHMOCharges h WHERE h.IDNum = ?1 AND h.RevenueID = g.RevenueID AND "
    "ifnull(h.ItemID,'') = g.ItemID LIMIT 1), 0) AS hmo, ifnull((SELECT h.HMO2 FROM Billing.tbBillHMOCharges h WHERE "
    "h.IDNum = ?1 AND h.RevenueID = g.RevenueID AND ifnull(h.ItemID,'') = g.ItemID LIMIT 1), 0) AS hmo2";

// The discounts the stay carries, by the charge each lowers (the charge's revenue code and, saved per item, its
// item): the details saved with each discount whose lines of its type's code still stand.
QString StandingDetails()
{
    return QStringLiteral("SELECT d.ItemRevenueID AS RevenueID, ifnull(d.ItemID,'') AS ItemID, total(d.Amount) AS "
                          "Amount FROM (%1) d GROUP BY d.ItemRevenueID, ifnull(d.ItemID,'')")
        .arg(documents::StandingDetailsSql(documents::EmbeddedTables(), QStringLiteral("?1"), /*hospitalPart=*/true));
}

// `amount` spread over lines in proportion to their amounts, to the cent, the last line taking what is left: `whole`
// the lines' amounts together, `upTo` those up to this line's, `fromLast` 1 on the last line.
QString Spread(const QString& amount, const QString& whole, const QString& upTo, const QString& fromLast)
{
    return QStringLiteral("CASE WHEN %4 = 1 THEN %1 - (CASE WHEN %2 = 0 THEN 0 ELSE round(%1 * (%3 - g.Amount) / %2, "
                          "2) END) ELSE (CASE WHEN %2 = 0 THEN 0 ELSE round(%1 * %3 / %2, 2) - round(%1 * (%3 - "
                          "g.Amount) / %2, 2) END) END")
        .arg(amount, whole, upTo, fromLast);
}

// A discount saved by revenue code is spread over the code's lines, so the lines of a code carry its discount whole.
QString RevenueShare()
{
    return Spread(QStringLiteral("x.Amount"), QStringLiteral("g.Whole"), QStringLiteral("g.UpTo"),
                  QStringLiteral("g.FromLast"));
}

// What PhilHealth paid on the stay beyond its shares by revenue code (PhilHealthBeyondSharesSql), spread over the
// stay's charges by their amounts as a discount left over is.
QString PaidBeyondShares()
{
    return QStringLiteral("ifnull((SELECT %1 FROM ph x), 0)")
        .arg(Spread(QStringLiteral("x.Amount"), QStringLiteral("g.AllWhole"), QStringLiteral("g.AllUpTo"),
                    QStringLiteral("g.AllFromLast")));
}

// The PhilHealth share of the line: its code's share spread over the code's lines as a discount by code is, and its
// part of what PhilHealth paid beyond the shares by code, so that what a line leaves to an account is what PhilHealth
// does not pay of it, and the lines carry what PhilHealth pays whole.
QString LinePHIC()
{
    return QStringLiteral(
               "round(ifnull((SELECT %1 FROM (SELECT total(p.Amount) AS Amount FROM Billing.tbBillingPHICShare "
               "p WHERE p.IDNum = ?1 AND p.RevenueID = g.RevenueID) x), 0) + %2, 4)")
        .arg(RevenueShare(), PaidBeyondShares());
}

// The PhilHealth share of each statement group (TransType "1"): the stay's shares by revenue code and the group's
// lines' part of what PhilHealth paid beyond them (PaidBeyondShares); sorted before the group's lines, it puts the
// group's PHIC on the group's heading row.
QString GroupPHIC(bool twoHMO)
{
    return QStringLiteral(" UNION ALL SELECT m, '1', '', '', 0, 0, round(total(a), 4), 0, ") +
           (twoHMO ? QStringLiteral("0, ") : QString()) +
           QStringLiteral("'', '', '' FROM (SELECT ifnull(r.MedicareType,'') AS m, p.Amount AS a FROM "
                          "Billing.tbBillingPHICShare p LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = "
                          "p.RevenueID WHERE p.IDNum = ?1 UNION ALL SELECT ifnull(r.MedicareType,''), ") +
           PaidBeyondShares() +
           QStringLiteral(" FROM gd g LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = g.RevenueID) "
                          "GROUP BY m HAVING round(total(a), 4) <> 0");
}

// What the stay's discounts take off charges that no longer stand (a charge of the stay cancelled after the discount
// was saved: its lines add up to nothing), spread over the charges that do: the stay still carries that discount until
// it is computed again, so the lines carry all of it and no account is billed beyond what the bill owes.
QString LeftOverShare()
{
    return Spread(QStringLiteral("o.Amount"), QStringLiteral("g.AllWhole"), QStringLiteral("g.AllUpTo"),
                  QStringLiteral("g.AllFromLast"));
}

QString Lines(const char* table, bool departmental)
{
    const QString saved =
        table == nullptr
            ? QString::fromLatin1(kTwoHMOShares)
            : QStringLiteral("ifnull((SELECT h.HMO FROM Billing.%1 h WHERE h.IDNum = ?1 AND h.Accountnum = ?2 AND "
                             "h.RevenueID = g.RevenueID AND ifnull(h.ItemID,'') = g.ItemID ORDER BY h.TransDate DESC "
                             "LIMIT 1), 0) AS hmo")
                  .arg(QString::fromLatin1(table));
    const QString columns =
        departmental ? QStringLiteral("ifnull(r.MedicareType,'') AS MedicareType, '0' AS TransType, g.RevenueID AS "
                                      "RevenueID, ifnull(r.ItemName, g.RevenueID) || CASE WHEN g.ItemID = '' THEN '' "
                                      "ELSE ' ' || g.ItemID END AS Description, ")
                     : QStringLiteral("g.RevenueID AS RevenueID, ifnull(r.ItemName, g.RevenueID) AS Description, "
                                      "g.ItemID AS Itemid, CASE WHEN g.ItemID = '' THEN ifnull(r.ItemName, "
                                      "g.RevenueID) ELSE g.ItemID END AS ItemDesc, ");
    return QStringLiteral(
               "WITH b AS (SELECT RevenueID, ifnull(ItemID,'') AS ItemID, Amount, DrCr, LGRP FROM "
               "Billing.tbBillDailyBill WHERE IDNum = ?1 "
               "UNION ALL SELECT RevenueID, ifnull(ItemID,''), Amount, DrCr, LGRP FROM Billing.tbBillOPDailyOut "
               "WHERE IDNum = ?1), "
               "ph AS (SELECT %7 AS Amount), "
               "l2 AS (SELECT RevenueID, ItemID, %1 AS Amount, DrCr, LGRP FROM b WHERE %2 = '%3'), "
               "g AS (SELECT RevenueID, ItemID, round(total(Amount), 4) AS Amount, min(DrCr) AS DrCr, "
               "ifnull(min(LGRP),'') AS LGRP FROM l2 GROUP BY RevenueID, ItemID), "
               "dd AS (%4), "
               "od AS (SELECT total(x.Amount) AS Amount FROM dd x WHERE EXISTS (SELECT 1 FROM g y WHERE y.RevenueID "
               "= x.RevenueID AND (x.ItemID = '' OR y.ItemID = x.ItemID)) AND NOT EXISTS (SELECT 1 FROM g y WHERE "
               "y.Amount <> 0 AND y.RevenueID = x.RevenueID AND (x.ItemID = '' OR y.ItemID = x.ItemID))), "
               "gd AS (SELECT g.*, ifnull((SELECT total(x.Amount) FROM dd x WHERE x.RevenueID = g.RevenueID AND "
               "x.ItemID <> "
               "'' AND x.ItemID = g.ItemID), 0) + ifnull((SELECT %5 FROM dd x WHERE x.RevenueID = g.RevenueID AND "
               "x.ItemID = ''), 0) + ifnull((SELECT %6 FROM od o), 0) AS Discount FROM (SELECT g.*, sum(g.Amount) "
               "OVER (PARTITION BY g.RevenueID) AS "
               "Whole, sum(g.Amount) OVER (PARTITION BY g.RevenueID ORDER BY g.ItemID ROWS UNBOUNDED PRECEDING) AS "
               "UpTo, row_number() OVER (PARTITION BY g.RevenueID ORDER BY g.ItemID DESC) AS FromLast, "
               "sum(g.Amount) OVER () AS AllWhole, sum(g.Amount) OVER (ORDER BY g.RevenueID, g.ItemID ROWS "
               "UNBOUNDED PRECEDING) AS AllUpTo, row_number() OVER (ORDER BY g.RevenueID DESC, g.ItemID DESC) AS "
               "AllFromLast FROM g WHERE g.Amount <> 0) g) SELECT ")
               .arg(receivable::OwedSql(QString()), receivable::KindSql(QString()),
                    receivable::KindText({.kind = receivable::LineKind::Charge}), StandingDetails(), RevenueShare(),
                    LeftOverShare(), PhilHealthBeyondSharesSql()) +
           columns + QStringLiteral("g.Amount AS Amount, round(g.Discount, 4) AS Discount, ") + LinePHIC() +
           QStringLiteral(" AS PHIC, ") + saved + (departmental ? QStringLiteral(", g.ItemID AS Itemid") : QString()) +
           QStringLiteral(", g.DrCr AS DrCr, g.LGRP AS LGRP FROM gd g LEFT JOIN Build_File.tbCoRevenueCode r ON "
                          "r.RevenueID = g.RevenueID") +
           (departmental ? GroupPHIC(table == nullptr) +
                               QStringLiteral(" ORDER BY MedicareType, TransType DESC, RevenueID, Itemid")
                         : QStringLiteral(" ORDER BY g.RevenueID, g.ItemID"));
}

// table: the allocations the account's shares come from; nullptr for the two-HMO form.
ProcedureFn Load(const char* table, bool departmental)
{
    return AllocationLinesProcedure(Lines(table, departmental), table != nullptr);
}

} // namespace

void Register_Billing_sp_BILLING_LoadHospCharges_Columns_Ver1()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_LoadHospCharges_Columns_Ver1"),
                           Load("tbBillHMOCharges_Ver1", true));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_LoadHospCharges_Columns_PerItem_TEMP"),
                           Load("tbBillHMOChargesDetailed_TEMP", false));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_LoadHospCharges_Columns"),
                           Load(nullptr, true));
}

} // namespace localserver::procedures
