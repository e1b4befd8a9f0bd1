/*
 * Turns a caller's SQL about one stay into a procedure, and builds the SQL text of the PhilHealth
 * payment that the shares by revenue code leave over.
 */
#include "platform/localserver/procedures/Billing/AllocationLines.h"

#include "platform/receivable/LineMeaning.h"

namespace localserver::procedures {

ProcedureFn AllocationLinesProcedure(const QString& sql, bool byAccount)
{
    return [sql, byAccount](ProcedureContext& context, const Arguments& args) {
        QList<QVariant> values{args.value(0).toString().trimmed()};
        // The account is bound only when the query has a ?2, so that the values match its slots.
        if (byAccount)
            values << args.value(1).toString().trimmed();
        ProcedureResult result;
        result.results.append(context.Query(sql, values));
        return result;
    };
}

QString PhilHealthBeyondSharesSql()
{
    // Medicare lines that owe -1,000 against shares of 600 give 0 + 1,000 - 600 = 400; shares of
    // 1,200 give 0.
    return QStringLiteral("(SELECT max(0, round(0 - total(CASE WHEN %1 = '%2' AND %3 = 0 THEN %4 END) - ifnull((SELECT "
                          "total(p.Amount) FROM Billing.tbBillingPHICShare p WHERE p.IDNum = ?1), 0), 4)) FROM (SELECT "
                          "RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 UNION ALL SELECT "
                          "RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1))")
        .arg(receivable::KindSql(QString()), receivable::KindText({.kind = receivable::LineKind::Medicare}),
             receivable::DoctorsSideSql(QString()), receivable::OwedSql(QString()));
}

} // namespace localserver::procedures
