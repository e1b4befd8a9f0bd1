#include "platform/localserver/procedures/Billing/AgedBalances.h"

#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/StayKind.h"
#include "platform/receivable/StayPatient.h"

#include <QSet>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace localserver::procedures {

QString AgeInDaysSql(const QString& since, const QString& asOf)
{
    // The midnights of the two days, whose difference is a whole number of days; read by SQLite's own date functions,
    // as an aging reads it once for every stay.
    return QStringLiteral("CAST(round(julianday(%2, 'start of day') - julianday(%1, 'start of day')) AS INTEGER)")
        .arg(since, asOf);
}

QString LedgerAtSql(const QString& asOf)
{
    // The moment counts whole: the first instant after it is the next millisecond the stored text holds. Each line
    // carries the transmittal stamp it had then, so that an aging by the invoice's date or its receipt ages a stay
    // from the invoice that billed it at the moment, whatever was restamped or cancelled since.
    return QStringLiteral("(%1)").arg(
        receivable::LedgerAsOfSql(QStringLiteral("Billing.tbTolvLedger"), QStringLiteral("Billing.tbTolvLedgerAccount"),
                                  QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', %1, '+0.001 seconds')").arg(asOf),
                                  QStringLiteral("TSQL_CI"), QStringLiteral("Billing.tbTolvLedgerInvoice")));
}

QString AgedBalancesSelect(const QString& account, const QString& asOf, const QString& firstFrom,
                           const QString& lineCondition, CutOff cutOff, AgeFrom ageFrom, const QString& staysWithLines)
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
    // A balance at the moment reads each line under the account that owed it then; the balance to this day, under
    // the account that owes it now.
    QString ledger = LedgerAtSql(asOf), dated;
    switch (cutOff) {
    case CutOff::Transactions:
        dated = QStringLiteral(" AND L.TransDate <= %1").arg(asOf);
        break;
    case CutOff::Payments:
        // Every charge whatever its date, and the credits received by the day: a credit's reversal is a credit, cut
        // off with the credit it takes back. A share moved between the stay's accounts after the day is no charge:
        // the lines stand under the accounts of the day, which a later move leaves as they were, so its own lines
        // would count the share a second time under the account that gave it.
        dated = QStringLiteral(" AND (NOT (%1 OR %2) OR L.TransDate <= %3)")
                    .arg(receivable::LedgerLowersSql(QStringLiteral("L.")),
                         receivable::LedgerMoveSql(QStringLiteral("L.")), asOf);
        break;
    case CutOff::None:
        ledger = QStringLiteral("Billing.tbTolvLedger");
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
        if (staysWithLines == EveryStay)
            stays = QStringLiteral(" AND L.IDNum IS NOT NULL"); // a line of no stay is no stay's, as in the list
        else if (staysWithLines.isEmpty())
            stays = QStringLiteral(" AND L.IDNum IN (SELECT R.IDNum FROM Billing.tbTolvLedger R "
                                   "WHERE R.TransDate >= %1 AND R.TransDate <= %2)")
                        .arg(firstFrom, asOf);
        else
            stays = QStringLiteral(" AND L.IDNum IN (SELECT value FROM json_each(%1))").arg(staysWithLines);
    }
    // The stay's patient by the one definition of it: a stay whose receivable header is not written yet ages under its
    // patient all the same, and so does one registered with its opening balance, which has its header alone. Asked of
    // each stay by its number, each table is sought in its key rather than read whole; asked where the stay's lines are
    // summed, once a stay, where the statements that join the patient's name to these rows would ask again for each use
    // of it.
    return QStringLiteral("SELECT A.AccountNum, A.IDNum, A.HospNum, A.InvoiceNum, A.ARDate, A.Balance, A.Age, "
                          "CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0, "
                          "CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31, "
                          "CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61, "
                          "CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91, "
                          "CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120 "
                          "FROM (SELECT L.AccountNum, L.IDNum, %9 AS HospNum, max(L.InvoiceNum) AS InvoiceNum, "
                          "min(L.TransDate) AS ARDate, round(sum(L.Amount), 4) AS Balance, "
                          "%7 AS Age "
                          "FROM %8 "
                          "WHERE (%1 = '' OR L.AccountNum = %1)%2%3%5 "
                          "GROUP BY %6 HAVING %4) A "
                          "WHERE A.Balance <> 0")
        .arg(account, dated, lines, received.join(QStringLiteral(" AND ")), stays, groups, AgeInDaysSql(agedFrom, asOf),
             ledger + QStringLiteral(" L") + invoices, receivable::StayHospNumSql(QStringLiteral("L.IDNum")));
}

QString StaysWithLines(const ProcedureContext& context, const QVariant& from, const QVariant& asOf)
{
    // One text of every line's stay number, as SQLite writes a JSON array: the lines are not made a row each.
    const QString lines = context
                              .Scalar(QStringLiteral("SELECT json_group_array(R.IDNum) FROM Billing.tbTolvLedger R "
                                                     "WHERE R.TransDate >= ?1 AND R.TransDate <= ?2"),
                                      {from, asOf})
                              .toString();
    // In the order the stays' index keeps them (case and trailing blanks aside, as the collation compares): SQLite
    // builds the list's IN table by adding each number after the last rather than seeking its place among tens of
    // thousands, and reads the stays' lines in the same order. Each number is sorted by a key of its bytes made once,
    // the letters in lower case: a comparison that folded the case at every step cost more than the seeks it spared.
    const auto keyOf = [](QStringView text) {
        if (text.size() >= 2 && text.front() == u'"')
            text = text.sliced(1, text.size() - 2);
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            return text.toString().toCaseFolded().toStdString();
        std::string key;
        key.reserve(std::size_t(text.size()));
        for (const QChar c : text)
            key += char(c >= u'A' && c <= u'Z' ? c.unicode() - u'A' + u'a' : c.unicode());
        return key;
    };
    // Each number kept once as it is written there: two spellings of one stay (a letter's case, trailing blanks) both
    // stay, and the list's IN takes them as one. A line without a stay number gives none.
    const QStringView all(lines);
    QSet<QStringView> seen;
    std::vector<std::pair<std::string, QStringView>> numbers;
    qsizetype at = all.indexOf(u'[') + 1;
    while (at > 0 && at < all.size() && all[at] != u']') {
        qsizetype end = at;
        if (all[at] == u'"') {
            for (++end; end < all.size() && all[end] != u'"'; ++end)
                if (all[end] == u'\\')
                    ++end;
            ++end;
        } else {
            while (end < all.size() && all[end] != u',' && all[end] != u']')
                ++end;
        }
        const QStringView number = all.sliced(at, std::min(end, all.size()) - at);
        if (number != u"null" && !seen.contains(number)) {
            seen.insert(number);
            numbers.emplace_back(keyOf(number), number);
        }
        at = end < all.size() && all[end] == u',' ? end + 1 : end;
    }
    std::sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString stays = QStringLiteral("[");
    for (const auto& [key, number] : numbers) {
        if (stays.size() > 1)
            stays += u',';
        stays += number;
    }
    return stays + u']';
}

bool ListsStaysWithLines(const ProcedureContext& context, const QString& from, const QString& asOf)
{
    const auto moment = [](const QVariant& value) {
        const QByteArray text = value.toString().toUtf8();
        return ParseStoredDateTime(text.constData(), int(text.size()));
    };
    // The ledger's first and last dated lines, each one end of the index by date (asked apart: SQLite seeks an end for
    // a min() or a max() alone).
    const QDateTime first = moment(context.Scalar(QStringLiteral("SELECT min(TransDate) FROM Billing.tbTolvLedger"))),
                    last = moment(context.Scalar(QStringLiteral("SELECT max(TransDate) FROM Billing.tbTolvLedger"))),
                    start = moment(from), end = moment(asOf);
    if (!first.isValid() || !last.isValid() || !start.isValid() || !end.isValid() || first >= last)
        return true;
    const qint64 covered = std::min(end, last).toMSecsSinceEpoch() - std::max(start, first).toMSecsSinceEpoch();
    return 2 * covered < first.msecsTo(last);
}

QString HospitalBillLine()
{
    return QStringLiteral("ifnull(L.Kind, '') NOT IN %1").arg(receivable::DoctorsSideKinds());
}

} // namespace localserver::procedures
