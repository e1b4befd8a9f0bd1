#include "platform/localserver/procedures/Billing/AgedBalances.h"

#include "platform/receivable/LineMeaning.h"

#include <QStringList>

namespace localserver::procedures {

QString AgedBalancesSelect(const QString& account, const QString& asOf, const QString& firstFrom,
                           const QString& lineCondition, CutOff cutOff, AgeFrom ageFrom)
{
    // The invoice tables are joined only for the aging that asks for them; each holds one row an invoice,
    // so a ledger line meets at most one row of each.
    QString invoices, agedFrom = QStringLiteral("min(L.TransDate)");
    switch (ageFrom) {
    case AgeFrom::FirstLine:
        break;
    case AgeFrom::InvoiceDate:
        invoices = QStringLiteral(" LEFT JOIN Billing.tbTolvInvoiceMaster IM ON IM.InvoiceNum = L.InvoiceNum");
        agedFrom =
            QStringLiteral("ifnull(min(CASE WHEN IM.InvoiceDate <= %1 THEN IM.InvoiceDate END), min(L.TransDate))")
                .arg(asOf);
        break;
    case AgeFrom::InvoiceReceived:
        invoices = QStringLiteral(" LEFT JOIN Billing.tbTolvInvoiceReceived IR ON IR.InvoiceNum = L.InvoiceNum");
        agedFrom =
            QStringLiteral("ifnull(min(CASE WHEN IR.DateReceived <= %1 THEN IR.DateReceived END), min(L.TransDate))")
                .arg(asOf);
        break;
    }
    QString dated;
    switch (cutOff) {
    case CutOff::Transactions:
        dated = QStringLiteral(" AND L.TransDate <= %1").arg(asOf);
        break;
    case CutOff::Payments:
        dated = QStringLiteral(" AND (L.Amount > 0 OR L.TransDate <= %1)").arg(asOf);
        break;
    case CutOff::None:
        break;
    }
    const QString lines = lineCondition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(lineCondition);
    QStringList received{QStringLiteral("min(L.TransDate) <= %1").arg(asOf)};
    if (!firstFrom.isEmpty())
        received << QStringLiteral("min(L.TransDate) >= %1").arg(firstFrom);
    return QStringLiteral("SELECT A.AccountNum, A.IDNum, A.HospNum, A.InvoiceNum, A.ARDate, A.Balance, A.Age, "
                          "CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0, "
                          "CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31, "
                          "CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61, "
                          "CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91, "
                          "CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120 "
                          "FROM (SELECT L.AccountNum, L.IDNum, T.HospNum, max(L.InvoiceNum) AS InvoiceNum, "
                          "min(L.TransDate) AS ARDate, round(sum(L.Amount), 4) AS Balance, "
                          "CAST(julianday(%2) - julianday(%6) AS INTEGER) AS Age "
                          "FROM Billing.tbTolvLedger L LEFT JOIN Billing.tbTolvMaster T ON T.IDNum = L.IDNum%7 "
                          "WHERE (%1 = '' OR L.AccountNum = %1)%3%4 "
                          "GROUP BY L.AccountNum, L.IDNum, T.HospNum HAVING %5) A "
                          "WHERE A.Balance <> 0")
        .arg(account, asOf, dated, lines, received.join(QStringLiteral(" AND ")), agedFrom, invoices);
}

QString HospitalBillLine()
{
    return QStringLiteral("ifnull(L.Kind, '') NOT IN %1").arg(receivable::DoctorsSideKinds());
}

} // namespace localserver::procedures
