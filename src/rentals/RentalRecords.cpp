/*
 * Works out what rental receipts and assessments still have open, draws rental assessment numbers
 * and builds the posting call. The Sql functions only return text; the functions further down run
 * that text and turn the result into a yes or no or an amount. What remains is computed afresh on
 * each call as the amounts owed or received less the allocations in tbRentalLumpSum. Overloads
 * that take a connection read within the caller's transaction, the others use the session's
 * connection.
 */
#include "rentals/RentalRecords.h"

#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Conversions.h"

namespace rentals {

QString RentalCounterReadSql()
{
    return QStringLiteral("Select isnull(RentalNum,0) RentalNum from Billing..tbAssessmentNum ");
}

QString RentalCounterAdvanceSql()
{
    return QStringLiteral("Update Billing..tbAssessmentNum set RentalNum = RentalNum + 1");
}

QString IsRentalRevenueSql(const QString& revenueId)
{
    return "Select RevenueID from Build_File..tbcoRevenueCode Where RevenueID = " + db::Quote(revenueId) +
           " and RentalActive = 'Y'";
}

// The condition on Y.RentalActive also drops receipt lines that found no revenue in the left join,
// so a row comes back only for a line of an active rental revenue.
QString IsRentalReceiptSql(const QString& receipt)
{
    return "Select isnull(Amount,0) as Amount from Billing..tbCashORMaster Z " +
           QStringLiteral(" left join Build_file..tbCoRevenueCode Y on Z.RevenueID = Y.RevenueID ") +
           " where Refnum = " + db::Quote(receipt) + " and Y.RentalActive = 'Y' and " +
           documents::ReceiptHoldsMoneySql(QStringLiteral("Z.RefNum"), QStringLiteral("Billing..tbCashLumpSum"));
}

// Each half gives a literal 0 for the other's column. With rental lines of 1000 and 500 and 300
// allocated, the halves are (1500, 0) and (0, 300), leaving 1200. With no allocation the second
// sum is NULL, but the outer sum skips it and still has the 0 of the first half; without those
// zeros the whole difference would be NULL.
QString ReceiptRemainingSql(const QString& receipt)
{
    // Only the receipt's rental lines pay rent: a laboratory line on the same receipt was paid for the
    // laboratory, and counting it would spend it twice.
    return "select sum(Amount) - sum(Amount1) as Amount  from (" +
           (" Select sum(isnull(Z.Amount,0)) as Amount,0 as Amount1 from Billing..tbCashORMaster Z " +
            QStringLiteral(" left join Build_file..tbCoRevenueCode Y on Z.RevenueID = Y.RevenueID ") +
            " where Z.RefNum = " + db::Quote(receipt) + " and Y.RentalActive = 'Y' and " +
            documents::ReceiptHoldsMoneySql(QStringLiteral("Z.RefNum"), QStringLiteral("Billing..tbCashLumpSum"))) +
           " UNION ALL" +
           (" Select 0 as Amount,sum(isnull(Amount,0)) as Amount1 from Billing..tbRentalLumpSum where ORNumber = " +
            db::Quote(receipt)) +
           ")z";
}

// Built like ReceiptRemainingSql, with the assessment's lines against the rent allocated to it.
// Lines of 2000 and 400, the second revoked, and 600 allocated leave 1400.
QString AssessmentRemainingSql(const QString& refNum)
{
    // A revoked line is owed no more: the statement leaves it out, and so does what is left to pay. A balance brought
    // forward is owed by the assessments it repeats.
    return "select sum(Amount) - sum(Amount1) as Amount  from (" +
           (" Select sum(isnull(" + documents::AssessmentOwedSql(QString()) +
            ",0)) as Amount,0 as Amount1 from Billing..tbCashAssessment where RefNum = " + db::Quote(refNum) +
            " and isnull(RecordStatus,'') <> 'R'") +
           " UNION ALL" +
           (" Select 0 as Amount,sum(isnull(Amount,0)) as Amount1 from Billing..tbRentalLumpSum where RefNum = " +
            db::Quote(refNum)) +
           ")z";
}

// Returns the operator together with its operand, to be placed right after a column name. Revenue
// 28 takes WT along; any other code stands for itself.
QString RevocableRevenuesSql(const QString& revenueId)
{
    return revenueId == QLatin1String("28") ? QStringLiteral("in ('28','WT')") : "= " + db::Quote(revenueId);
}

// Counts the lines of the revenue that carry no receipt number; a NULL number is treated like an
// empty one.
QString RevocableOwedSql(const QString& refNum, const QString& revenueId)
{
    return "Select sum(isnull(" + documents::AssessmentOwedSql(QString()) +
           ",0)) as Amount from Billing..tbCashAssessment where Refnum = " + db::Quote(refNum) + " and RevenueID " +
           RevocableRevenuesSql(revenueId) + " and isnull(ORNumber,'') = ''";
}

// With no matching allocation the sum is NULL, as there is no zero half here; amountOf turns that
// into 0.
QString AllocatedByReceiptSql(const QString& refNum, const QString& receipt)
{
    return "select sum(Amount) as Amount  from" + (" Billing..tbRentalLumpSum where RefNum = " + db::Quote(refNum)) +
           " and ORNumber = " + db::Quote(receipt);
}

namespace {

// Reads on the connection passed in, so the figures include changes its open transaction has not
// yet committed.
db::Recordset openClient(db::Connection& connection, const QString& sql)
{
    return connection.OpenRecordset(sql, db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
}

bool hasRows(const QString& sql)
{
    db::Recordset rs = session::OpenClient(sql);
    return !rs.Eof();
}

// The one amount a remainder statement selects; no row or a NULL sum is 0.
Currency amountOf(db::Connection& connection, const QString& sql)
{
    db::Recordset rs = openClient(connection, sql);
    if (rs.Eof())
        return Currency();
    // The column is read by name, so a statement passed in here must call its sum Amount.
    const QVariant amount = rs[QStringLiteral("Amount")];
    return amount.isNull() ? Currency() : lang::CCur(amount);
}

} // namespace

// Reads the last number, advances the counter and returns the number after the one read: 41 gives
// 42 and leaves 42 in the table. Reading and advancing are two statements, so both belong inside
// the DrawNumber callback; another draw between them would get the same number.
std::optional<qint64> NextRentalAssessmentNum(db::Connection& connection)
{
    return session::DrawNumber(connection, QStringLiteral("Billing..tbAssessmentNum"), [&]() -> std::optional<qint64> {
        db::Recordset rs = openClient(connection, RentalCounterReadSql());
        // Without a counter row there is no number to give; the table is left alone and the caller
        // gets an empty result.
        if (rs.Eof())
            return std::nullopt;
        // The value is read as floating point, so it is rounded to a whole number rather than cut
        // off.
        const qint64 last = qRound64(lang::CDbl(rs[QStringLiteral("RentalNum")]));
        rs.Close();
        connection.Execute(RentalCounterAdvanceSql());
        return last + 1;
    });
}

// Belongs before the remainder is read: a remainder read earlier may be out of date by the time an
// allocation based on it is written, and the same money could be allocated twice.
void LockRentalAllocations(db::Connection& connection)
{
    connection.LockForUpdate(QStringLiteral("Billing..tbRentalLumpSum"));
}

// Appends the letter R, so 42 becomes "42R".
QString RentalReferenceNumber(qint64 number)
{
    return QString::number(number) + QLatin1Char('R');
}

bool IsRentalRevenue(const QString& revenueId)
{
    return hasRows(IsRentalRevenueSql(revenueId));
}

bool IsRentalReceipt(const QString& receipt)
{
    return hasRows(IsRentalReceiptSql(receipt));
}

Currency GetReceiptRemaining(db::Connection& connection, const QString& receipt)
{
    return amountOf(connection, ReceiptRemainingSql(receipt));
}

Currency GetReceiptRemaining(const QString& receipt)
{
    return GetReceiptRemaining(session::Connection(), receipt);
}

Currency GetAssessmentRemaining(db::Connection& connection, const QString& refNum)
{
    return amountOf(connection, AssessmentRemainingSql(refNum));
}

Currency GetAssessmentRemaining(const QString& refNum)
{
    return GetAssessmentRemaining(session::Connection(), refNum);
}

// Takes what the revoke would remove off what is open now: 1400 open and 500 revocable leave 900.
// The result is negative when more has been allocated than would still be owed, as with 300 open
// and 500 revocable, which give -200.
Currency GetRemainingAfterRevoke(db::Connection& connection, const QString& refNum, const QString& revenueId)
{
    return amountOf(connection, AssessmentRemainingSql(refNum)) -
           amountOf(connection, RevocableOwedSql(refNum, revenueId));
}

Currency GetAllocatedByReceipt(db::Connection& connection, const QString& refNum, const QString& receipt)
{
    return amountOf(connection, AllocatedByReceiptSql(refNum, receipt));
}

Currency GetAllocatedByReceipt(const QString& refNum, const QString& receipt)
{
    return GetAllocatedByReceipt(session::Connection(), refNum, receipt);
}

// The arguments are positional, so their order must match the procedure's parameters. Quantity and
// item are optional and come last, which lets a shorter call simply end earlier.
QString PostingCall(const QString& procedure, const AssessmentLine& line)
{
    // The item's values follow the quantity by position.
    Q_ASSERT(!line.item || line.quantity);
    // Text and dates are quoted while the amount goes in as a bare number.
    QStringList values{db::Quote(line.hospNum),      db::Quote(line.idNum),
                       db::Quote(line.occupantName), db::Quote(line.refNum),
                       db::Quote(line.revenueId),    db::Quote(line.transDate.toString(QStringLiteral("MM/dd/yyyy"))),
                       db::Quote(line.user),         line.amount.ToString()};
    if (line.quantity)
        values << line.quantity->ToString();
    QString call = procedure + QLatin1Char(' ') + values.join(QStringLiteral(", "));
    // An item without a quantity would put its code in the quantity's place, which is what the
    // assertion above guards against in debug builds.
    if (line.item)
        call += QLatin1Char(',') + QStringList{db::Quote(line.item->code), db::Quote(line.item->occupantCode),
                                               db::Quote(line.item->remarks)}
                                       .join(QLatin1Char(','));
    return call;
}

} // namespace rentals
