/*
 * Builds the SQL that decides which discounts still take money off a stay. StandingDiscountsSql
 * gathers in-patient and visit lines, pairs each discount number with its type and sums the lines
 * of each pair; StandingDetailsSql then keeps the saved details whose number and type come out of
 * that sum. Table names arrive through DiscountTables, so one text serves both servers.
 */
#include "platform/documents/StandingDiscounts.h"

#include "platform/receivable/LineMeaning.h"

namespace documents {

DiscountTables ServerTables()
{
    return {.inPatientLines = QStringLiteral("Billing.dbo.tbBillDailyBill"),
            .visitLines = QStringLiteral("Billing.dbo.tbBillOPDailyOut"),
            .details = QStringLiteral("Billing.dbo.tbBillingDiscountDetails"),
            .types = QStringLiteral("Build_File.dbo.tbcoDiscountType")};
}

DiscountTables EmbeddedTables()
{
    return {.inPatientLines = QStringLiteral("Billing.tbBillDailyBill"),
            .visitLines = QStringLiteral("Billing.tbBillOPDailyOut"),
            .details = QStringLiteral("Billing.tbBillingDiscountDetails"),
            .types = QStringLiteral("Build_File.tbcoDiscountType")};
}

QString IsDiscountLineSql(const QString& row, const QString& type)
{
    return QStringLiteral("(%1RevenueID = %2 OR %3 = 1)").arg(row, type, receivable::DoctorsSideSql(row));
}

QString StandingDetailsSql(const DiscountTables& tables, const QString& stay, bool hospitalPart)
{
    // Number and type must both match, so details saved under the same number with another type
    // stay out. The stay is written straight after an equals sign and must not be empty.
    return QStringLiteral("SELECT d.* FROM %1 d WHERE d.IDNum = %2 AND d.ControlNum IN (SELECT s.RefNum FROM (%3) s "
                          "WHERE s.DiscountType = d.RevenueID%4)")
        .arg(tables.details, stay, StandingDiscountsSql(tables, stay),
             hospitalPart ? QStringLiteral(" AND s.HospitalPart <> 0") : QString());
}

QString StandingDiscountsSql(const DiscountTables& tables, const QString& stay, const QString& before,
                             const QString& from)
{
    QString where;
    if (!stay.isEmpty())
        where += QStringLiteral(" AND IDNum = ") + stay;
    if (!before.isEmpty())
        where += QStringLiteral(" AND TransDate < ") + before;
    // Whether a line was posted before the period: compared on the table's own date column, where both servers read
    // the period's date as a date (a derived column's date would be compared as text on the embedded one).
    const QString early =
        from.isEmpty() ? QStringLiteral("0") : QStringLiteral("CASE WHEN TransDate < %1 THEN 1 ELSE 0 END").arg(from);
    // The filters go into both halves of the union, so a line at or after `before` never reaches
    // the sums: a reversal posted later leaves the discount standing in the earlier period.
    const QString lines =
        QStringLiteral("SELECT IDNum, RefNum, RevenueID, Amount, DrCr, TransDate, 'I' AS PatientType, %4 AS Early "
                       "FROM %1 WHERE RefNum IS NOT NULL%3 UNION ALL SELECT IDNum, RefNum, RevenueID, Amount, DrCr, "
                       "TransDate, 'O', %4 FROM %2 WHERE RefNum IS NOT NULL%3")
            .arg(tables.inPatientLines, tables.visitLines, where, early);
    // A discount's number and type: its lines of a discount type's code, or the details its save stored.
    const QString numbers = QStringLiteral("SELECT N.IDNum, N.RefNum, N.RevenueID AS DiscountType FROM (%1) N WHERE "
                                           "N.RevenueID IN (SELECT DiscountCode FROM %2) UNION SELECT IDNum, "
                                           "ControlNum, RevenueID FROM %3 WHERE ControlNum IS NOT NULL%4")
                                .arg(lines, tables.types, tables.details,
                                     stay.isEmpty() ? QString() : QStringLiteral(" AND IDNum = ") + stay);
    // Negated, so that a credit, which lowers what is owed, counts as a positive discount.
    const QString taken = QStringLiteral("(0 - %1)").arg(receivable::OwedSql(QStringLiteral("L.")));
    // The UNION in `numbers` drops repeated pairs, which would otherwise make the join count a
    // line twice. A discount of 500.00 with 200.00 reversed stands at 300.00; fully reversed it
    // sums to 0 and HAVING drops it, as it does a remainder that rounds to 0.00. One line before
    // `from` makes MAX(Early) 1 and leaves the whole discount out.
    return QStringLiteral(
               "SELECT L.IDNum AS IDNum, L.RefNum AS RefNum, T.DiscountType AS DiscountType, "
               "MIN(L.PatientType) AS PatientType, MIN(L.TransDate) AS Granted, ROUND(SUM(%1), 4) AS Amount, "
               "ROUND(SUM(CASE WHEN L.RevenueID = T.DiscountType THEN %1 ELSE 0 END), 4) AS HospitalPart, "
               "ROUND(SUM(CASE WHEN L.RevenueID = T.DiscountType THEN 0 ELSE %1 END), 4) AS DoctorsPart "
               "FROM (%2) L JOIN (%3) T ON T.IDNum = L.IDNum AND T.RefNum = L.RefNum WHERE %4 "
               "GROUP BY L.IDNum, L.RefNum, T.DiscountType HAVING ROUND(SUM(%1), 2) <> 0 AND MAX(L.Early) = 0")
        .arg(taken, lines, numbers, IsDiscountLineSql(QStringLiteral("L."), QStringLiteral("T.DiscountType")));
}

} // namespace documents
