#include "platform/localserver/procedures/Billing/ReceivableLines.h"

#include "platform/localserver/Values.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"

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

} // namespace localserver::procedures
