#include "platform/localserver/procedures/Billing/AgedBalances.h"

namespace localserver::procedures {

QString AgedBalancesSelect(const QString& account, const QString& asOf, const QString& firstFrom,
                           const QString& lineCondition)
{
    const QString lines = lineCondition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(lineCondition);
    const QString having =
        firstFrom.isEmpty() ? QString() : QStringLiteral(" HAVING min(L.TransDate) >= %1").arg(firstFrom);
    return QStringLiteral("SELECT A.AccountNum, A.IDNum, A.HospNum, A.InvoiceNum, A.ARDate, A.Balance, A.Age, "
                          "CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0, "
                          "CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31, "
                          "CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61, "
                          "CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91, "
                          "CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120 "
                          "FROM (SELECT L.AccountNum, L.IDNum, T.HospNum, max(L.InvoiceNum) AS InvoiceNum, "
                          "min(L.TransDate) AS ARDate, round(sum(L.Amount), 4) AS Balance, "
                          "CAST(julianday(%2) - julianday(min(L.TransDate)) AS INTEGER) AS Age "
                          "FROM Billing.tbTolvLedger L LEFT JOIN Billing.tbTolvMaster T ON T.IDNum = L.IDNum "
                          "WHERE (%1 = '' OR L.AccountNum = %1) AND L.TransDate <= %2%4 "
                          "GROUP BY L.AccountNum, L.IDNum, T.HospNum%3) A "
                          "WHERE A.Balance <> 0")
        .arg(account, asOf, having, lines);
}

} // namespace localserver::procedures
