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
        // Every charge whatever its date, and the credits received by the day: a credit's reversal is a credit, cut
        // off with the credit it takes back.
        dated = QStringLiteral(" AND (NOT %1 OR L.TransDate <= %2)")
                    .arg(receivable::LedgerLowersSql(QStringLiteral("L.")), asOf);
        break;
    case CutOff::None:
        break;
    }
    const QString lines = lineCondition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(lineCondition);
    QStringList received{QStringLiteral("min(L.TransDate) <= %1").arg(asOf)};
    // A stay received from a first moment on has a line between that moment and the as-of moment: only
    // those stays' lines are read (found through the lines' dates), not the whole ledger's.
    QString stays;
    QString groups = QStringLiteral("L.AccountNum, L.IDNum");
    if (!firstFrom.isEmpty()) {
        // Stay by stay, in the order of the index of a stay's lines, so that no line is sorted.
        groups = QStringLiteral("L.IDNum, L.AccountNum");
        received << QStringLiteral("min(L.TransDate) >= %1").arg(firstFrom);
        stays = QStringLiteral(" AND L.IDNum IN (SELECT R.IDNum FROM Billing.tbTolvLedger R "
                               "WHERE R.TransDate >= %1 AND R.TransDate <= %2)")
                    .arg(firstFrom, asOf);
    }
    // The stay's hospital number is read once per stay, after its lines are summed, from the index that holds it
    // beside the stay number (the planner would take the header's key and read every header row besides).
    return QStringLiteral("SELECT A.AccountNum, A.IDNum, T.HospNum, A.InvoiceNum, A.ARDate, A.Balance, A.Age, "
                          "CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0, "
                          "CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31, "
                          "CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61, "
                          "CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91, "
                          "CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120 "
                          "FROM (SELECT L.AccountNum, L.IDNum, max(L.InvoiceNum) AS InvoiceNum, "
                          "min(L.TransDate) AS ARDate, round(sum(L.Amount), 4) AS Balance, "
                          "CAST(julianday(%2) - julianday(%8) AS INTEGER) AS Age "
                          "FROM Billing.tbTolvLedger L%9 "
                          "WHERE (%1 = '' OR L.AccountNum = %1)%3%4%6 "
                          "GROUP BY %7 HAVING %5) A "
                          "LEFT JOIN Billing.tbTolvMaster T INDEXED BY ixTolvMasterStayPatient ON T.IDNum = A.IDNum "
                          "WHERE A.Balance <> 0")
        .arg(account, asOf, dated, lines, received.join(QStringLiteral(" AND ")), stays, groups, agedFrom, invoices);
}

QString HospitalBillLine()
{
    return QStringLiteral("ifnull(L.Kind, '') NOT IN %1").arg(receivable::DoctorsSideKinds());
}

} // namespace localserver::procedures
