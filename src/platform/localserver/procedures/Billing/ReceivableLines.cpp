#include "platform/localserver/procedures/Billing/ReceivableLines.h"

#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/PartitionFees.h"

#include <QMap>

namespace localserver::procedures {

namespace {

// A bill line counts in the ledger's total bill as its hospital bill (debits but doctors' fees and
// medicare), its doctors' fees (code MD, line class P), less its medicare (code MC) and less its payments
// (the other credits); a line may count twice, so its receivable amount is the sum of what it counts.
QString signedAmount()
{
    return QStringLiteral(
        "round(NEW.Amount * ((CASE WHEN ifnull(NEW.DrCr, 'D') = 'D' AND ifnull(NEW.RevenueID, '') NOT IN ('MD', 'MC') "
        "THEN 1 ELSE 0 END) + (CASE WHEN NEW.RevenueID = 'MD' OR NEW.DrCr = 'P' THEN 1 ELSE 0 END) - "
        "(CASE WHEN NEW.RevenueID = 'MC' THEN 1 ELSE 0 END) - (CASE WHEN NEW.DrCr = 'C' AND ifnull(NEW.RevenueID, '') "
        "<> 'MC' THEN 1 ELSE 0 END)), 4)");
}

// The line's own account, else the one that keeps the stay's remainder (its partition's primary account,
// the account of its record or receivable header), else the patient's own account (the hospital number).
QString accountOfLine()
{
    return QStringLiteral(
        "coalesce(nullif(trim(NEW.AccountNum), ''), "
        "(SELECT nullif(trim(AccountNum), '') FROM Billing.tbTolvPartition WHERE IDNum = NEW.IDNum AND IsPrimary = 1 "
        "LIMIT 1), (SELECT nullif(trim(AccountNum), '') FROM Patient_Data.tbPatient WHERE IDNum = NEW.IDNum), "
        "(SELECT nullif(trim(AccountNum), '') FROM Patient_Data.tbOutPatient WHERE IDNum = NEW.IDNum), "
        "(SELECT nullif(trim(AccountNum), '') FROM Billing.tbTolvMaster WHERE IDNum = NEW.IDNum LIMIT 1), "
        "(SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = NEW.IDNum), "
        "(SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = NEW.IDNum))");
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
                       "LineTable, LineID) VALUES (NEW.IDNum, %4, NEW.RefNum, NEW.RevenueID, %5, NEW.TransDate, %6, "
                       "'%7', NEW.rowid); END")
            .arg(name, on, isStay(QStringLiteral("NEW")), accountOfLine(), signedAmount(), invoice, kind),
        // A line keeps its account while neither its stay nor its own account changes, whatever the stay's
        // partition has become since it was posted.
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1Update AFTER UPDATE OF IDNum, RefNum, RevenueID, DrCr, "
                       "Amount, TransDate, AccountNum ON %2 BEGIN "
                       "UPDATE tbTolvLedger SET IDNum = NEW.IDNum, RefNum = NEW.RefNum, RevenueID = NEW.RevenueID, "
                       "Amount = %3, TransDate = NEW.TransDate, AccountNum = CASE WHEN NEW.IDNum IS OLD.IDNum AND "
                       "NEW.AccountNum IS OLD.AccountNum THEN AccountNum ELSE %4 END "
                       "WHERE LineTable = '%5' AND LineID = OLD.rowid; END")
            .arg(name, on, signedAmount(), accountOfLine(), kind),
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1Delete AFTER DELETE ON %2 BEGIN "
                       "DELETE FROM tbTolvLedger WHERE LineTable = '%3' AND LineID = OLD.rowid; END")
            .arg(name, on, kind),
    };
}

} // namespace

QStringList ReceivableLineTriggers()
{
    return triggersOf(QStringLiteral("tbBillDailyBill"), QStringLiteral("I"), false) +
           triggersOf(QStringLiteral("tbBillOPDailyOut"), QStringLiteral("O"), true);
}

void ShareStayAmongAccounts(ProcedureContext& context, const QString& stay)
{
    const QString primary = PrimaryAccountOf(context, stay);
    QMap<QString, lang::Currency> moves;
    for (const QList<QVariant>& row :
         context
             .Query(QStringLiteral("SELECT upper(trim(AccountNum)), Amount FROM Billing.tbTolvPartition "
                                   "WHERE IDNum = ?1 AND ifnull(IsPrimary, 0) = 0"),
                    {stay})
             .rows)
        moves[row.value(0).toString()] += lang::Currency::FromDouble(row.value(1).toDouble());
    for (const QList<QVariant>& row :
         context
             .Query(QStringLiteral("SELECT upper(trim(AccountNum)), sum(Amount) FROM Billing.tbTolvLedger "
                                   "WHERE IDNum = ?1 AND LineTable = ?2 GROUP BY upper(trim(AccountNum))"),
                    {stay, QString::fromLatin1(kPartitionShare)})
             .rows)
        moves[row.value(0).toString()] -= lang::Currency::FromDouble(row.value(1).toDouble());
    const QString share =
        QStringLiteral("INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable) "
                       "VALUES (?1, ?2, 'PARTITION', round(?3, 4), ?4, ?5)");
    const QString now = StoredDateTime(context.Now());
    for (auto move = moves.cbegin(); move != moves.cend(); ++move) {
        if (move.key() == primary.toUpper() || move.value() == lang::Currency())
            continue;
        const double amount = move.value().ToDouble();
        context.Execute(share, {stay, move.key(), amount, now, QString::fromLatin1(kPartitionShare)});
        context.Execute(share, {stay, primary, -amount, now, QString::fromLatin1(kPartitionShare)});
    }
}

} // namespace localserver::procedures
