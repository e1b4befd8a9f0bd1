#include "platform/localserver/procedures/Billing/CloseWork.h"

#include "platform/db/Error.h"
#include "platform/localserver/Values.h"
#include "platform/receivable/LineMeaning.h"

namespace localserver::procedures::closework {

QString DayStart(const QVariant& value)
{
    const QString stored = ToStoredDateTime(value);
    if (stored.isEmpty())
        throw db::Error(QStringLiteral("The date '%1' is not a date.").arg(value.toString()));
    return stored.left(10) + QStringLiteral(" 00:00:00.000");
}
QString DayEnd(const QVariant& value)
{
    return DayStart(value).left(10) + QStringLiteral(" 23:59:59.999");
}

namespace {

ProcedureResult rows(int affected)
{
    ProcedureResult result;
    result.rowsAffected = affected;
    return result;
}

QString ledgerOf(const QString& patientType)
{
    return patientType == QLatin1String("I") ? QStringLiteral("Billing.tbBillDailyBill")
                                             : QStringLiteral("Billing.tbBillOPDailyOut");
}

} // namespace

ProcedureResult TransferLines(ProcedureContext& context, const QString& table, const Arguments& args)
{
    const QList<QVariant> period{DayStart(args.value(0)), DayEnd(args.value(1))};
    context.Query(
        QStringLiteral("CREATE TABLE IF NOT EXISTS Billing.%1History AS SELECT * FROM Billing.%1 WHERE 0").arg(table));
    context.Query(QStringLiteral("INSERT INTO Billing.%1History SELECT * FROM Billing.%1 "
                                 "WHERE TransDate >= ?1 AND TransDate <= ?2")
                      .arg(table),
                  period);
    const db::ResultSet moved = context.Query(
        QStringLiteral("DELETE FROM Billing.%1 WHERE TransDate >= ?1 AND TransDate <= ?2 RETURNING 1").arg(table),
        period);
    return rows(static_cast<int>(moved.rows.size()));
}

ProcedureResult ComputeClose(ProcedureContext& context, const QString& patientType, const Arguments& args)
{
    const QString asOf = DayEnd(args.value(0));
    context.Query(QStringLiteral("DELETE FROM Billing.tbTolvCloseBalance WHERE PatientType = ?1"), {patientType});
    const db::ResultSet computed = context.Query(
        QStringLiteral("INSERT INTO Billing.tbTolvCloseBalance (IDNum, PatientType, Balance, AsOfDate) "
                       "SELECT M.IDNum, M.PatientType, "
                       "round(ifnull((SELECT sum(%2) FROM %1 L WHERE L.IDNum = M.IDNum), 0), 4), ?2 "
                       "FROM Billing.tbTolvMaster M WHERE M.PatientType = ?1 AND M.DischargeDate <= ?2 RETURNING 1")
            .arg(ledgerOf(patientType), receivable::OwedSql(QStringLiteral("L."))),
        {patientType, asOf});
    return rows(static_cast<int>(computed.rows.size()));
}

ProcedureResult TransferClose(ProcedureContext& context, const QString& patientType, const Arguments& args)
{
    const QString asOf = DayEnd(args.value(0));
    const db::ResultSet closed =
        context.Query(QStringLiteral("UPDATE Billing.tbTolvMaster SET AccountStatus = 'C' WHERE IDNum IN "
                                     "(SELECT IDNum FROM Billing.tbTolvCloseBalance WHERE PatientType = ?1 "
                                     "AND Balance = 0 AND AsOfDate <= ?2) RETURNING 1"),
                      {patientType, asOf});
    return rows(static_cast<int>(closed.rows.size()));
}

} // namespace localserver::procedures::closework
