#include "platform/localserver/procedures/Billing/ReceivableLines.h"

#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/PartitionFees.h"
#include "platform/localserver/procedures/Billing/ServerAmounts.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"

#include <QMap>
#include <QPair>

#include <utility>

namespace localserver::procedures {

namespace {

// What a bill line adds to what its stay owes, and what it counts as, by the one reading of a line's meaning.
QString signedAmount()
{
    return QStringLiteral("round(%1, 4)").arg(receivable::OwedSql(QStringLiteral("NEW.")));
}

// The line's own account, else the one that keeps the stay's remainder, by the one rule of a line's account.
QString accountOfLine()
{
    return receivable::AccountOfLineSql(QStringLiteral("NEW.AccountNum"), QStringLiteral("NEW.IDNum"));
}

// Lines written under an account number (a receipt's withholding tax and discount, an account's side of a
// receipt), a company's code or a patient's hospital number, are the account's, not a stay's, and owe nothing
// of their own.
QString isStay(const QString& row)
{
    return QStringLiteral("(NOT EXISTS (SELECT 1 FROM Build_File.tbCoCompany WHERE AccountNum = %1.IDNum) AND "
                          "NOT EXISTS (SELECT 1 FROM Patient_Data.tbMaster WHERE HospNum = %1.IDNum))")
        .arg(row);
}

QStringList triggersOf(const QString& table, const QString& kind, bool carriesInvoice)
{
    const QString on = QStringLiteral("Billing.") + table;
    const QString invoice =
        carriesInvoice ? QStringLiteral("nullif(trim(NEW.InvoiceNum), '')") : QStringLiteral("NULL");
    const QString name = QStringLiteral("ReceivableOf") + table;
    return {
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1Insert AFTER INSERT ON %2 WHEN %3 BEGIN "
                       "INSERT INTO tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, InvoiceNum, "
                       "LineTable, LineID, Kind) VALUES (NEW.IDNum, %4, NEW.RefNum, NEW.RevenueID, %5, NEW.TransDate, "
                       "%6, '%7', NEW.rowid, %8); END")
            .arg(name, on, isStay(QStringLiteral("NEW")), accountOfLine(), signedAmount(), invoice, kind,
                 receivable::KindSql(QStringLiteral("NEW."))),
        // A line keeps its account while neither its stay nor its own account changes, whatever the stay's
        // partition has become since it was posted.
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1Update AFTER UPDATE OF IDNum, RefNum, RevenueID, DrCr, "
                       "Amount, TransDate, AccountNum ON %2 BEGIN "
                       "UPDATE tbTolvLedger SET IDNum = NEW.IDNum, RefNum = NEW.RefNum, RevenueID = NEW.RevenueID, "
                       "Amount = %3, Kind = %6, TransDate = NEW.TransDate, AccountNum = CASE WHEN NEW.IDNum IS "
                       "OLD.IDNum AND NEW.AccountNum IS OLD.AccountNum THEN AccountNum ELSE %4 END "
                       "WHERE LineTable = '%5' AND LineID = OLD.rowid; END")
            .arg(name, on, signedAmount(), accountOfLine(), kind, receivable::KindSql(QStringLiteral("NEW."))),
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1Delete AFTER DELETE ON %2 BEGIN "
                       "DELETE FROM tbTolvLedger WHERE LineTable = '%3' AND LineID = OLD.rowid; END")
            .arg(name, on, kind),
    };
}

// What each side of a stay's bill comes to over the receivable lines that `which` picks (a condition over
// tbTolvLedger's columns, with ?1 the stay and ?2 an account).
std::pair<lang::Currency, lang::Currency> sidesOf(ProcedureContext& context, const QString& which,
                                                  const QList<QVariant>& values)
{
    const QString fees = QStringLiteral("Kind IN %1").arg(receivable::DoctorsSideKinds());
    const QList<QVariant> row =
        context
            .Query(QStringLiteral("SELECT %1, %2 FROM Billing.tbTolvLedger WHERE %3")
                       .arg(AmountText(QStringLiteral("sum(CASE WHEN %1 THEN 0 ELSE Amount END)").arg(fees)),
                            AmountText(QStringLiteral("sum(CASE WHEN %1 THEN Amount ELSE 0 END)").arg(fees)), which),
                   values)
            .rows.value(0);
    return {MoneyOfText(row.value(0)), MoneyOfText(row.value(1))};
}

} // namespace

QStringList ReceivableLineTriggers()
{
    return triggersOf(QStringLiteral("tbBillDailyBill"), QStringLiteral("I"), false) +
           triggersOf(QStringLiteral("tbBillOPDailyOut"), QStringLiteral("O"), true) +
           // A line posted to the receivable alone still says what it counts as, for the layouts that filter on it.
           QStringList{QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ReceivableKindOfLine AFTER INSERT ON "
                                      "Billing.tbTolvLedger WHEN NEW.Kind IS NULL BEGIN UPDATE tbTolvLedger SET Kind = "
                                      "%1 WHERE rowid = NEW.rowid; END")
                           .arg(receivable::ReceivableKindSql(QStringLiteral("NEW.")))};
}

QString ReceivableKindFill()
{
    // A line mirroring a bill line takes again the amount and kind its bill line has by today's reading, where an
    // older program's reading gave it another (a doctor's payment of class P counted as owed, say).
    QString sql;
    for (const QString& table : {QStringLiteral("I:tbBillDailyBill"), QStringLiteral("O:tbBillOPDailyOut")}) {
        const QString lineTable = table.section(QLatin1Char(':'), 0, 0), bill = table.section(QLatin1Char(':'), 1);
        const QString owed = QStringLiteral("round(%1, 4)").arg(receivable::OwedSql(QStringLiteral("B.")));
        const QString kind = receivable::KindSql(QStringLiteral("B."));
        sql += QStringLiteral(
                   "UPDATE tbTolvLedger SET Amount = (SELECT %1 FROM %3 B WHERE B.rowid = tbTolvLedger.LineID), "
                   "Kind = (SELECT %2 FROM %3 B WHERE B.rowid = tbTolvLedger.LineID) WHERE LineTable = '%4' "
                   "AND EXISTS (SELECT 1 FROM %3 B WHERE B.rowid = tbTolvLedger.LineID AND (%1 IS NOT "
                   "tbTolvLedger.Amount OR %2 IS NOT tbTolvLedger.Kind)); ")
                   .arg(owed, kind, bill, lineTable);
    }
    // A line mirroring none takes the kind of its own code and sign.
    return sql + QStringLiteral("UPDATE tbTolvLedger SET Kind = %1 WHERE Kind IS NULL")
                     .arg(receivable::ReceivableKindSql(QStringLiteral("tbTolvLedger.")));
}

void ShareStayAmongAccounts(ProcedureContext& context, const QString& stay)
{
    using receivable::LineKind;
    // A share moves on each of the stay's two sides apart, so that what an account owes of the hospital bill alone
    // is its hospital-bill share: the doctors' part moves as the doctors' fees it is, the rest of the share as a
    // move of the hospital bill. A share given as a total alone moves on the hospital bill's side.
    const QString hospitalMove = receivable::KindText({.kind = LineKind::Move});
    const QString feeMove = receivable::KindText({.kind = LineKind::DoctorsFee, .side = receivable::Side::DoctorsFees});
    const QString primary = PrimaryAccountOf(context, stay);
    QMap<QPair<QString, QString>, lang::Currency> moves;
    QStringList partitioned;
    for (const QList<QVariant>& row :
         context
             .Query(QStringLiteral("SELECT upper(trim(AccountNum)), %1, %2 FROM Billing.tbTolvPartition "
                                   "WHERE IDNum = ?1 AND ifnull(IsPrimary, 0) = 0")
                        .arg(AmountText(QStringLiteral("Amount")), AmountText(QStringLiteral("ProfFee"))),
                    {stay})
             .rows) {
        const lang::Currency fees = MoneyOfText(row.value(2));
        moves[{row.value(0).toString(), hospitalMove}] += MoneyOfText(row.value(1)) - fees;
        moves[{row.value(0).toString(), feeMove}] += fees;
        partitioned << row.value(0).toString();
    }
    for (const QList<QVariant>& row :
         context
             .Query(QStringLiteral("SELECT upper(trim(AccountNum)), Kind, %1 FROM Billing.tbTolvLedger "
                                   "WHERE IDNum = ?1 AND LineTable = ?2 GROUP BY upper(trim(AccountNum)), Kind")
                        .arg(AmountText(QStringLiteral("sum(Amount)"))),
                    {stay, QString::fromLatin1(kPartitionShare)})
             .rows)
        moves[{row.value(0).toString(), row.value(1).toString() == feeMove ? feeMove : hospitalMove}] -=
            MoneyOfText(row.value(2));
    // An account that leaves the partition (a reset, or a partition saved without it) gives its share back, but
    // keeps what it paid of it: so much of the share comes back to it as a move of the stay's account (LineTable
    // kAccountMove), and the primary account is not billed again for what the other paid. Its share in the partition
    // is nothing from then on, whatever it owes later for other lines.
    QMap<QPair<QString, QString>, lang::Currency> kept;
    for (auto move = moves.cbegin(); move != moves.cend(); ++move) {
        const auto& [account, kind] = move.key();
        if (partitioned.contains(account) || move.value() >= lang::Currency() || account == primary.toUpper())
            continue;
        const auto [bill, fees] =
            sidesOf(context, QStringLiteral("IDNum = ?1 AND upper(trim(AccountNum)) = ?2"), {stay, account});
        const lang::Currency owed = kind == feeMove ? fees : bill;
        const lang::Currency back = owed > lang::Currency() ? owed : lang::Currency();
        if (lang::Currency() - move.value() > back)
            kept[move.key()] = lang::Currency() - move.value() - back;
    }
    const QString share = QStringLiteral(
        "INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, Kind) "
        "VALUES (?1, ?2, 'PARTITION', ?3, ?4, ?5, ?6)");
    const QString now = StoredDateTime(context.Now());
    for (auto move = moves.cbegin(); move != moves.cend(); ++move) {
        const auto& [account, kind] = move.key();
        if (account == primary.toUpper() || move.value().IsZero())
            continue;
        context.Execute(share,
                        {stay, account, move.value().ToString(), now, QString::fromLatin1(kPartitionShare), kind});
        context.Execute(share,
                        {stay, primary, (-move.value()).ToString(), now, QString::fromLatin1(kPartitionShare), kind});
    }
    const QString keep = QStringLiteral(
        "INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, Kind) "
        "VALUES (?1, ?2, 'ACCOUNT', ?3, ?4, ?5, ?6)");
    for (auto paid = kept.cbegin(); paid != kept.cend(); ++paid) {
        const auto& [account, kind] = paid.key();
        context.Execute(keep, {stay, account, paid.value().ToString(), now, QString::fromLatin1(kAccountMove), kind});
        context.Execute(keep,
                        {stay, primary, (-paid.value()).ToString(), now, QString::fromLatin1(kAccountMove), kind});
    }
}

} // namespace localserver::procedures
