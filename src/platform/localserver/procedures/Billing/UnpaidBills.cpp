#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/receivable/StayKind.h"

// Interest on unpaid bills.
//   TOLV_InsertUnpaidBills 'account', 'employee', 'start', 'end': replaces the employee's work list with
//     the stays discharged in the period of which the account (PERSONAL: each patient's own account) still has
//     a balance, read from the account's own receivable lines: a partitioned stay's primary account owes its
//     share, and each account the partition gives a share owes that share;
//   TOLV_LoadUnpaidBills 'employee', rate: the work list with each balance's interest at rate per cent,
//     rounded to the cent, by patient name;
//   TOLV_ChargeInterestUnpaid 'hosp', 'stay', interest, 'employee', 'date', rate, balance: posts the
//     interest as a charge line (code IN, reference "INT" and the date) of a receivable stay, to the account the
//     employee's work list holds the stay's balance of; inside the caller's transaction. The interest window keeps
//     its own record of the charge (Billing..tbTolvInterestCharge), which the hospital's server lacks otherwise.
namespace localserver::procedures {

namespace {

double UnpaidNumber(const QVariant& value, const char* what)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("Error converting data type varchar to numeric (%1).").arg(QLatin1String(what)));
    return number;
}

QString UnpaidPeriodBound(const QVariant& value)
{
    const QString stored = ToStoredDateTime(value);
    if (stored.isEmpty())
        throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return stored;
}

ProcedureResult InsertUnpaidBills(ProcedureContext& context, const Arguments& args)
{
    const QString account = args.value(0).toString().trimmed();
    const QString employee = args.value(1).toString().trimmed();
    const QString start = UnpaidPeriodBound(args.value(2));
    const QString end = UnpaidPeriodBound(args.value(3));
    const bool personal = account.compare(QLatin1String("PERSONAL"), Qt::CaseInsensitive) == 0;
    ProcedureResult result;
    context.Atomically([&] {
        context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvUnpaidBills WHERE EmployeeID = ?1"), {employee});
        result.rowsAffected = context.Execute(
            QStringLiteral(
                "INSERT INTO Billing.tbTolvUnpaidBills (EmployeeID, HospNum, IDNUM, PxName, Amount, Include, "
                "AccountNum) "
                "SELECT ?1, s.HospNum, s.IDNum, "
                "       ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, ''), "
                "       s.Balance, '', s.AccountNum "
                "FROM (SELECT t.IDNum, t.HospNum, b.AccountNum, b.Balance, "
                "             coalesce(p.DcrDate, o.DcrDate) AS DcrDate "
                "      FROM (SELECT IDNum, AccountNum, round(total(Amount), 4) AS Balance FROM Billing.tbTolvLedger "
                "            %1 GROUP BY IDNum, AccountNum) b "
                "      JOIN Billing.tbTolvMaster t ON t.IDNum = b.IDNum "
                "      LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = t.IDNum "
                "      LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = t.IDNum) s "
                "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.HospNum "
                "WHERE s.DcrDate >= ?2 AND s.DcrDate <= ?3 AND s.Balance > 0 "
                "  AND (NOT ?5 OR ifnull(s.AccountNum, '') = '' OR s.AccountNum = s.HospNum)")
                // A company's lines are found by its account (an index); the personal list reads every stay's.
                .arg(personal ? QString() : QStringLiteral("WHERE AccountNum = ?4")),
            {employee, start, end, account, personal ? 1 : 0});
    });
    return result;
}

ProcedureResult LoadUnpaidBills(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT HospNum, IDNUM, PxName, Amount, round(Amount * ?2 / 100.0, 2) AS Interest, Include "
                       "FROM Billing.tbTolvUnpaidBills WHERE EmployeeID = ?1 ORDER BY PxName, IDNUM"),
        {args.value(0).toString().trimmed(), UnpaidNumber(args.value(1), "rate")}));
    return result;
}

ProcedureResult ChargeInterestUnpaid(ProcedureContext& context, const Arguments& args)
{
    const QString stay = args.value(1).toString().trimmed();
    UnpaidNumber(args.value(2), "interest");
    const QString interest = MoneyAmount(args.value(2).toString()).ToString();
    const QString employee = args.value(3).toString().trimmed();
    const QString date = UnpaidPeriodBound(args.value(4));
    // The rate and the balance are the run's figures, which the interest window records itself.
    UnpaidNumber(args.value(5), "rate");
    UnpaidNumber(args.value(6), "balance");
    if (context.Scalar(QStringLiteral("SELECT 1 FROM Billing.tbTolvMaster WHERE IDNum = ?1"), {stay}).isNull())
        throw db::Error(QStringLiteral("Stay %1 is not a receivable; no interest was charged.").arg(stay));
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral(
            "INSERT INTO %1 (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, UserID, "
            "AccountNum) VALUES (?1, ?2, 'IN', '', 1, round(?3, 4), ?4, 'D', ?5, (SELECT max(AccountNum) FROM "
            "Billing.tbTolvUnpaidBills WHERE EmployeeID = ?5 AND IDNUM = ?1))")
            .arg(staykind::IsInPatient(stay) ? QStringLiteral("Billing.tbBillDailyBill")
                                             : QStringLiteral("Billing.tbBillOPDailyOut")),
        {stay, QStringLiteral("INT") + date.left(10).remove(QLatin1Char('-')), interest, date, employee});
    return result;
}

} // namespace

void Register_Billing_UnpaidBills()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_InsertUnpaidBills"), InsertUnpaidBills);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadUnpaidBills"), LoadUnpaidBills);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_ChargeInterestUnpaid"),
                           ChargeInterestUnpaid);
}

} // namespace localserver::procedures
