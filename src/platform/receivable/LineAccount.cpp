#include "platform/receivable/LineAccount.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/receivable/StayKind.h"

#include <QStringList>

#include <functional>

namespace receivable {

namespace {

// A receivable line's kind: the one it keeps, else (a line the hospital's own procedures wrote) its code and sign's.
QString kindOf(const QString& row)
{
    return QStringLiteral("COALESCE(%1Kind, %2)").arg(row, ReceivableKindSql(row));
}

QString quotedKinds(const QList<LineMeaning>& meanings)
{
    QStringList kinds;
    for (const LineMeaning& meaning : meanings)
        kinds << QLatin1Char('\'') + KindText(meaning) + QLatin1Char('\'');
    return QLatin1Char('(') + kinds.join(QStringLiteral(", ")) + QLatin1Char(')');
}

const QList<LineMeaning>& paidKinds()
{
    using enum LineKind;
    static const QList<LineMeaning> kinds{{Payment, Side::HospitalBill, -1},
                                          {Payment, Side::DoctorsFees, -1},
                                          {Deduction, Side::HospitalBill, -1},
                                          {Deduction, Side::DoctorsFees, -1}};
    return kinds;
}

} // namespace

namespace {

// The remainder account with the tables named as `table` gives them (a database and a table's name): as it stands
// today with no `before`, else as it stood just before that instant.
QString remainderAccount(const QString& stay, const std::function<QString(const char*, const char*)>& table,
                         const QString& before = QString())
{
    // Each place in turn, a blank account counting as none.
    const auto accountIn = [&](const QString& at, const QString& column, const QString& also = {}) {
        return QStringLiteral("(SELECT max(ltrim(rtrim(%2))) FROM %1 WHERE IDNum = %3 AND ltrim(rtrim(%2)) <> ''%4)")
            .arg(at, column, stay, also);
    };
    // The partition's rows and a stay's account as they stood then, each from its one definition.
    const QString partition = before.isEmpty()
                                  ? table("Billing", "tbTolvPartition")
                                  : QStringLiteral("(%1) PartitionHeld")
                                        .arg(PartitionAsOfSql(table("Billing", "tbTolvPartitionHistory"), before));
    // A stay's account then is read through a table of its own, so that no aggregate holds a subquery (which the
    // hospital's server refuses).
    const auto stayAccount = [&](const char* name) {
        const QString record = table("Patient_Data", name);
        if (before.isEmpty())
            return accountIn(record, QStringLiteral("AccountNum"));
        return accountIn(QStringLiteral("(SELECT StayRow.IDNum, %1 AS AccountNum FROM %2 StayRow) StayAt")
                             .arg(staykind::StayAccountAtSql(table("Patient_Data", "tbTolvStayAccount"),
                                                             QStringLiteral("StayRow.IDNum"),
                                                             QStringLiteral("StayRow.AccountNum"), before),
                                  record),
                         QStringLiteral("AccountNum"));
    };
    return QStringLiteral("coalesce(%1, %2, %3, %4, %5, %6)")
        .arg(accountIn(partition, QStringLiteral("AccountNum"), QStringLiteral(" AND IsPrimary = 1")),
             stayAccount("tbPatient"), stayAccount("tbOutPatient"),
             accountIn(table("Billing", "tbTolvMaster"), QStringLiteral("AccountNum")),
             accountIn(table("Patient_Data", "tbPatient"), QStringLiteral("HospNum")),
             accountIn(table("Patient_Data", "tbOutPatient"), QStringLiteral("HospNum")));
}

// The tables as the embedded server's own statements name them, and as a layout or a window's statement does.
QString embeddedTable(const char* database, const char* name)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(database), QLatin1String(name));
}

QString hospitalTable(const char* database, const char* name)
{
    return QStringLiteral("%1.dbo.%2").arg(QLatin1String(database), QLatin1String(name));
}

} // namespace

QString RemainderAccountSql(const QString& stay)
{
    return remainderAccount(stay, embeddedTable);
}

QString StayAccountSql(const QString& stay)
{
    return remainderAccount(stay, hospitalTable);
}

QString RemainderAccountAtSql(const QString& stay, const QString& before)
{
    return remainderAccount(stay, embeddedTable, before);
}

QString StayAccountAtSql(const QString& stay, const QString& before)
{
    return remainderAccount(stay, hospitalTable, before);
}

QString LedgerAsOfSql(const QString& ledger, const QString& moves, const QString& before, const QString& collation,
                      const QString& stamps)
{
    // At most one record of a line spans the instant: the one whose account (or stamp) the line had then; with none,
    // the line has had its account (or stamp) since before it, unless its stamp is the one its invoice's first
    // stamping gave it after the instant (the record keeps no row of a line for that: it was billed by none until
    // then). The stamp of then may be none: the record's presence, not its value, tells it from today's. The stamp
    // is a scalar of its own, which a statement that never reads it never evaluates; its record's aliases are ones
    // no caller's statement names (a caller's own S or H stays its own). The record is read from the two tables the
    // view `stamps` reads whole, named after it.
    QString invoice = QStringLiteral("L.InvoiceNum");
    if (!stamps.isEmpty()) {
        const QString spanning = QStringLiteral("FROM %1Kept StampHeld WHERE StampHeld.LedgerID = L.LedgerID AND "
                                                "StampHeld.Until >= %2 AND (StampHeld.Since IS NULL OR "
                                                "StampHeld.Since < %2)")
                                     .arg(stamps, before);
        invoice = QStringLiteral("CASE WHEN EXISTS (SELECT 1 %1) THEN (SELECT StampHeld.InvoiceNum %1) WHEN EXISTS "
                                 "(SELECT 1 FROM %2Stamp StampFirst WHERE StampFirst.InvoiceNum = L.InvoiceNum AND "
                                 "StampFirst.Stamped >= %3) THEN NULL ELSE L.InvoiceNum END AS InvoiceNum")
                      .arg(spanning, stamps, before);
    }
    return QStringLiteral("SELECT L.LedgerID, L.IDNum, COALESCE(H.AccountNum, L.AccountNum)%4 AS AccountNum, L.RefNum, "
                          "L.RevenueID, L.Amount, L.TransDate, %5, L.ControlNum, L.LineTable, L.LineID, "
                          "L.Kind FROM %1 L LEFT JOIN %2 H ON H.LedgerID = L.LedgerID AND H.Until >= %3 AND "
                          "(H.Since IS NULL OR H.Since < %3)")
        .arg(ledger, moves, before, collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + collation, invoice);
}

QString AccountOfLineSql(const QString& account, const QString& stay)
{
    return QStringLiteral("coalesce(nullif(trim(%1), ''), %2)").arg(account, RemainderAccountSql(stay));
}

QString AccountNamedByLine(db::Connection& connection, const QString& table, const QString& stay,
                           const QString& revenue, const QString& refNum, const QString& item)
{
    return AccountNamedByLine([&](const QString& sql) { return connection.Execute(sql); }, table,
                              QStringLiteral("Billing..tbTolvLedger"), stay, revenue, refNum, item);
}

QString AccountNamedByLine(const std::function<db::Recordset(const QString&)>& query, const QString& table,
                           const QString& ledger, const QString& stay, const QString& revenue, const QString& refNum,
                           const QString& item)
{
    db::Recordset lines = query("Select RefNum, ItemID, AccountNum, Amount From " + table +
                                " Where IDNum = " + db::Quote(stay.trimmed()) +
                                " and RevenueID = " + db::Quote(revenue.trimmed()) + " and Amount > 0");
    const auto same = [](const QString& value, const QString& key) {
        return value.trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // A move carries every charge of the line together: the first found names the account of them all.
    bool found = false;
    for (; !found && lines.IsOpen() && !lines.Eof(); lines.MoveNext())
        if (same(lines.Fields(QStringLiteral("RefNum")).Text(), refNum) &&
            same(lines.Fields(QStringLiteral("ItemID")).Text(), item)) {
            const QString named = lines.Fields(QStringLiteral("AccountNum")).Text().trimmed();
            if (!named.isEmpty())
                return named;
            found = true;
        }
    if (!found)
        return QString();
    // A payment, credit or deduction that names no account stays with the account it paid when the stay is given
    // another (PaidByTheAccount): its receivable line keeps that account, which holds what the line paid.
    db::Recordset paid =
        query("Select RefNum, AccountNum From " + ledger + " Where IDNum = " + db::Quote(stay.trimmed()) +
              " and RevenueID = " + db::Quote(revenue.trimmed()) + " and LineTable In ('I', 'O') and " +
              PaidByTheAccountSql(QString()));
    for (; paid.IsOpen() && !paid.Eof(); paid.MoveNext())
        if (same(paid.Fields(QStringLiteral("RefNum")).Text(), refNum))
            return paid.Fields(QStringLiteral("AccountNum")).Text().trimmed();
    return QString();
}

bool PaidByTheAccount(const LineMeaning& meaning)
{
    return paidKinds().contains(meaning);
}

QString PaidByTheAccountSql(const QString& row)
{
    return QStringLiteral("%1 IN %2").arg(kindOf(row), PaidKinds());
}

QString PaidKinds()
{
    return quotedKinds(paidKinds());
}

QString AccountOwedSql(const QString& ledger, const QString& stay, const QString& account, Side side)
{
    return QStringLiteral("(SELECT COALESCE(SUM(AO.Amount), 0) FROM %1 AO WHERE AO.IDNum = %2 AND AO.AccountNum = "
                          "LTRIM(RTRIM(%3)) AND %4 %5IN %6)")
        .arg(ledger, stay, account, kindOf(QStringLiteral("AO.")),
             side == Side::DoctorsFees ? QString() : QStringLiteral("NOT "), DoctorsSideKinds());
}

QString StaysOfAccountSql(const QString& ledger, const QString& account)
{
    return QStringLiteral("(SELECT SA.IDNum FROM %1 SA WHERE SA.AccountNum = LTRIM(RTRIM(%2)))").arg(ledger, account);
}

QString AccountBalancesStatement(const QString& stay)
{
    const QString fees = QStringLiteral("%1 IN %2").arg(kindOf(QString()), DoctorsSideKinds());
    return QStringLiteral("Select AccountNum, Sum(Case When %1 Then 0 Else Amount End) As HospitalBill, "
                          "Sum(Case When %1 Then Amount Else 0 End) As DoctorsFees, Sum(Amount) As Balance "
                          "From Billing..tbTolvLedger Where IDNum = %2 Group By AccountNum Order By AccountNum")
        .arg(fees, db::Quote(stay.trimmed()));
}

QList<AccountBalance> AccountBalancesOf(db::Connection& connection, const QString& stay)
{
    QList<AccountBalance> balances;
    db::Recordset rs = connection.Execute(AccountBalancesStatement(stay));
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        balances.append({rs.Fields(QStringLiteral("AccountNum")).Text().trimmed(),
                         lang::CurrencyOrZero(rs.Fields(QStringLiteral("HospitalBill")).Text()),
                         lang::CurrencyOrZero(rs.Fields(QStringLiteral("DoctorsFees")).Text())});
    return balances;
}

AccountBalance BalanceOf(const QList<AccountBalance>& balances, const QString& account)
{
    for (const AccountBalance& balance : balances)
        if (balance.account.compare(account.trimmed(), Qt::CaseInsensitive) == 0)
            return balance;
    return {account.trimmed(), {}, {}};
}

} // namespace receivable
