/*
 * Turns date arguments into stored-form text bounds, builds the SQL that sums what stays owe, and
 * uses both to close paid stays. The bounds compare correctly as text because the stored form runs
 * from year down to millisecond. ComputeClose writes balances into a table that TransferClose then
 * reads, so the recompute has to run first for the same patient type.
 */
#include "platform/localserver/procedures/Billing/CloseWork.h"

#include <QDate>

#include "platform/db/Error.h"
#include "platform/localserver/Values.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/StayKind.h"

namespace localserver::procedures::closework {

QString DayStart(const QVariant& value)
{
    const QString stored = ToStoredDateTime(value);
    if (stored.isEmpty())
        throw db::Error(QStringLiteral("The date '%1' is not a date.").arg(value.toString()));
    // The first ten characters are the day, so 2024-03-05 14:30:00.000 becomes 2024-03-05
    // 00:00:00.000.
    return stored.left(10) + QStringLiteral(" 00:00:00.000");
}
QString DayEnd(const QVariant& value)
{
    // Going through DayStart first gives a text that is no date the same error here.
    return DayEndOf(DayStart(value).left(10));
}
QString DayEndOf(const QString& day)
{
    return day + QStringLiteral(" 23:59:59.999");
}
QString AfterDay(const QVariant& value)
{
    // The calendar does the step, so 2024-02-29 gives 2024-03-01 00:00:00.000.
    return QDate::fromString(DayStart(value).left(10), Qt::ISODate).addDays(1).toString(Qt::ISODate) +
           QStringLiteral(" 00:00:00.000");
}

namespace {

ProcedureResult rows(int affected)
{
    ProcedureResult result;
    result.rowsAffected = affected;
    return result;
}

} // namespace

QString OwedByTheDate(const QString& asOf, const QString& linesToThisDay)
{
    // UNION ALL keeps two identical charges as two lines, where UNION would merge them and
    // understate the debt. A stay with no lines owes 0 through ifnull, and one with no discharge
    // date in either place drops out, since a comparison with null is not true.
    return QStringLiteral(
               "SELECT M.IDNum AS IDNum, %4 AS PatientType, "
               "round(ifnull((SELECT sum(%1) FROM (SELECT IDNum, RevenueID, DrCr, Amount, TransDate FROM "
               "Billing.tbBillDailyBill UNION ALL SELECT IDNum, RevenueID, DrCr, Amount, TransDate FROM "
               "Billing.tbBillOPDailyOut) L WHERE L.IDNum = M.IDNum AND (L.TransDate <= %2 OR %3)), 0), 4) AS Owed "
               "FROM Billing.tbTolvMaster M WHERE ifnull((SELECT S.DcrDate FROM (%5) S WHERE S.IDNum = M.IDNum), "
               "M.DischargeDate) <= %2")
        .arg(receivable::OwedSql(QStringLiteral("L.")), asOf, linesToThisDay,
             staykind::PatientTypeSql(QStringLiteral("M.IDNum")),
             staykind::EmbeddedStaysSql({QStringLiteral("IDNum"), QStringLiteral("DcrDate")}));
}

QString OwedNowSql(const QString& stay)
{
    // The stay is filtered inside both halves of the union, so its SQL text appears twice.
    // Rounding to two places makes a remainder such as 0.004 read as nil.
    return QStringLiteral(
               "round(ifnull((SELECT sum(%1) FROM (SELECT IDNum, RevenueID, DrCr, Amount FROM "
               "Billing.tbBillDailyBill WHERE IDNum = %2 UNION ALL SELECT IDNum, RevenueID, DrCr, Amount FROM "
               "Billing.tbBillOPDailyOut WHERE IDNum = %2) L), 0), 2)")
        .arg(receivable::OwedSql(QStringLiteral("L.")), stay);
}

ProcedureResult ComputeClose(ProcedureContext& context, const QString& patientType, const Arguments& args)
{
    // Taken before the delete, so a bad date throws while the earlier balances are still there.
    const QString asOf = DayEnd(args.value(0));
    context.Query(QStringLiteral("DELETE FROM Billing.tbTolvCloseBalance WHERE PatientType = ?1"), {patientType});
    // The balance as of the date: a stay paid after it still owed then, and is recorded so.
    const db::ResultSet computed = context.Query(
        QStringLiteral("INSERT INTO Billing.tbTolvCloseBalance (IDNum, PatientType, Balance, AsOfDate) "
                       "SELECT O.IDNum, O.PatientType, O.Owed, ?2 FROM (%1) O WHERE O.PatientType = ?1 RETURNING 1")
            .arg(OwedByTheDate(QStringLiteral("?2"))),
        {patientType, asOf});
    return rows(static_cast<int>(computed.rows.size()));
}

// A zero in the saved balances is not enough, since the second condition sums the lines again with
// the date limit lifted. A stay saved at 0 for 31 January with a 50.00 charge on 3 February now
// reads 50.00 and stays open.
ProcedureResult TransferClose(ProcedureContext& context, const QString& patientType, const Arguments& args)
{
    const QString asOf = DayEnd(args.value(0));
    // A stay closes when it owed nothing by the date and no line since has left it owing: a charge posted after
    // the date keeps it open until a later recompute finds it paid.
    const db::ResultSet closed = context.Query(
        QStringLiteral("UPDATE Billing.tbTolvMaster SET AccountStatus = 'C' WHERE IDNum IN "
                       "(SELECT IDNum FROM Billing.tbTolvCloseBalance WHERE PatientType = ?1 "
                       "AND Balance = 0 AND AsOfDate <= ?2) AND IDNum IN (SELECT O.IDNum FROM (%1) O WHERE O.Owed = 0) "
                       "RETURNING 1")
            .arg(OwedByTheDate(QStringLiteral("?2"), QStringLiteral("1"))),
        {patientType, asOf});
    return rows(static_cast<int>(closed.rows.size()));
}

} // namespace localserver::procedures::closework
