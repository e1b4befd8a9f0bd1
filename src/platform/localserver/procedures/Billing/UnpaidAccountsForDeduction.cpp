#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"
#include "platform/localserver/procedures/Billing/EmployeesOwed.h"
#include "platform/localserver/procedures/Billing/LedgerLine.h"
#include "platform/localserver/procedures/Billing/ServerAmounts.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/StayKind.h"
#include "platform/receivable/StayPatient.h"

// Employees' unpaid accounts for salary deduction, per user.
//   sp_TOLV_ShowEmployeesUnpaidAccount_Ver2 'date', 'class', 'user': refills the user's list with the stays
//     employees' accounts (of the business class, when one is given) have receivable lines of, admitted by the
//     date, whose hospital bill (HB) or doctors' fees (MD) the employee's account still owes, each side as the
//     account's own lines add up (a fee paid through allocation, discounted or deducted from salary is owed no
//     more; what another account owes of the stay is not the employee's).
//   TOLV_LoadForSalaryDeduction 'user': the user's list, columns IDNUM, HospNum, PxName, Employee, HB, MD.
//   TOLV_LoadProfSalaryDeduction 'stay', 'user': the doctors whose fees the stay's employees' accounts still owe:
//     Itemid, DoctorName, MD (what those accounts' own lines and partition shares owe the doctor).
//   TOLV_UpdateProfDeduction 'stay', 'user', 'doctor', amount: records the user's deduction for that stay
//     and doctor (one record each, the last amount kept).
//   TOLV_SaveProfSalaryDeduction 'user': posts each recorded deduction as a doctor's salary-deduction line
//     (code SF, class P) on its stay and clears the user's records, all in one transaction.
namespace localserver::procedures {

namespace {

ProcedureResult ShowEmployeesUnpaidAccount(ProcedureContext& context, const Arguments& args)
{
    // The report date counts whole, as every period's last day does: a visit admitted during that day is listed.
    const QString date =
        args.value(0).toString().trimmed().isEmpty() ? QStringLiteral("9999-12-31") : closework::DayEnd(args.value(0));
    const QString businessClass = args.value(1).toString().trimmed();
    const QString user = args.value(2).toString().trimmed();
    // What the employee's account owes of each of its stays, on each side, by its own receivable lines: a charge slip
    // of a dependant's stay charged to an HMO, or a share a partition gave another account, is not the employee's to
    // have deducted; the stays are the ones the account has lines of, whatever account their record names now. The
    // employees' accounts come first (CROSS JOIN keeps them so): their stays are then found through the ledger's index
    // by account, where the planner would otherwise read every line of the ledger for its account.
    ProcedureResult result;
    context.Atomically([&] {
        context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvSalaryDeductionList WHERE EmployeeID = ?1"), {user});
        result.rowsAffected = context.Execute(
            QStringLiteral(
                "INSERT INTO Billing.tbTolvSalaryDeductionList (EmployeeID, IDNUM, HospNum, PxName, Employee, HB, MD) "
                "SELECT ?1, IDNum, HospNum, PxName, Employee, HB, MD FROM ("
                "SELECT s.IDNum, s.HospNum, %3 AS PxName, c.Company AS Employee, %1 AS HB, %2 AS MD "
                "FROM (SELECT DISTINCT l.IDNum, c0.AccountNum FROM Build_File.tbCoCompany c0 "
                "CROSS JOIN Billing.tbTolvLedger l ON l.AccountNum = c0.AccountNum "
                "WHERE ifnull(c0.EmployeeID, '') <> '' AND (?2 = '' OR c0.Class = ?2)) a "
                "JOIN Build_File.tbCoCompany c ON c.AccountNum = a.AccountNum "
                "JOIN (%5) s ON s.IDNum = a.IDNum "
                "%4"
                "WHERE s.AdmDate IS NULL OR s.AdmDate <= ?3) WHERE HB > 0 OR MD > 0")
                .arg(employeesowed::AccountOwesSql(QStringLiteral("a.IDNum"), QStringLiteral("a.AccountNum"),
                                                   receivable::Side::HospitalBill),
                     employeesowed::AccountOwesSql(QStringLiteral("a.IDNum"), QStringLiteral("a.AccountNum"),
                                                   receivable::Side::DoctorsFees),
                     receivable::PatientNameSql(QStringLiteral("m")),
                     receivable::PatientJoinSql(QStringLiteral("s.HospNum"), QStringLiteral("m"),
                                                receivable::PatientParts::Name),
                     // An admission the emergency room also registered a visit under is listed once.
                     staykind::EmbeddedStaysSql(
                         {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate")})),
            {user, businessClass, date});
    });
    return result;
}

ProcedureResult LoadForSalaryDeduction(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT IDNUM, HospNum, PxName, Employee, HB, MD FROM Billing.tbTolvSalaryDeductionList "
                       "WHERE EmployeeID = ?1 ORDER BY Employee, PxName, IDNUM"),
        {args.value(0).toString().trimmed()}));
    return result;
}

ProcedureResult LoadProfSalaryDeduction(ProcedureContext& context, const Arguments& args)
{
    // Each doctor's fee as the stay's employees' accounts owe it by their own lines, as the list's MD is read: a fee
    // charged to an HMO, or the share of it a partition gave a company, is not the employee's to have deducted.
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT Itemid, DoctorName, MD FROM (SELECT f.ItemID AS Itemid, 'DR. ' || ifnull(d.LastName, "
                       "'') || ', ' || ifnull(d.FirstName, '') AS DoctorName, %1 AS MD "
                       "FROM (SELECT ItemID FROM %2 UNION SELECT ItemID FROM Billing.tbTolvPartitionPF "
                       "WHERE IDNum = ?1 AND ifnull(ItemID, '') <> '') f "
                       "LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = f.ItemID) WHERE MD > 0 ORDER BY Itemid")
            .arg(employeesowed::EmployeesOweDoctorSql(QStringLiteral("?1"), QStringLiteral("f.ItemID")),
                 batchwork::DoctorsOfStaySql(QStringLiteral("?1"))),
        {args.value(0).toString().trimmed()}));
    return result;
}

ProcedureResult UpdateProfDeduction(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral("INSERT OR REPLACE INTO Billing.tbTolvProfSalaryDeduction (EmployeeID, IDNum, DoctorID, Amount) "
                       "VALUES (?2, ?1, ?3, ?4)"),
        {args.value(0).toString().trimmed(), args.value(1).toString().trimmed(), args.value(2).toString().trimmed(),
         MoneyAmount(args.value(3).toString()).ToString()});
    return result;
}

ProcedureResult SaveProfSalaryDeduction(ProcedureContext& context, const Arguments& args)
{
    const QString user = args.value(0).toString().trimmed();
    ProcedureResult result;
    context.Atomically([&] {
        const db::ResultSet records =
            context.Query(QStringLiteral("SELECT IDNum, DoctorID, ") + AmountText(QStringLiteral("Amount")) +
                              QStringLiteral(" FROM Billing.tbTolvProfSalaryDeduction WHERE EmployeeID = ?1 "
                                             "ORDER BY IDNum, DoctorID"),
                          {user});
        qint64 posted = 0;
        for (const QList<QVariant>& record : records.rows) {
            const QString stay = record.value(0).toString();
            // The deduction lowers the fee the employee's account owes the doctor: the stay's employee's account
            // owing him the most, else (none owing him) the stay's own account.
            const QString account =
                context
                    .Scalar(QStringLiteral("SELECT ea.AccountNum FROM %1 ea WHERE ea.IDNum = ?1 ORDER BY %2 DESC, "
                                           "ea.AccountNum LIMIT 1")
                                .arg(employeesowed::EmployeesAccountsOfStaysSql(),
                                     batchwork::DoctorFeeExpression(QStringLiteral("ea.IDNum"), QStringLiteral("?2"),
                                                                    QStringLiteral("ea.AccountNum"))),
                            {stay, record.value(1).toString()})
                    .toString();
            posted += WriteLedgerLine(context,
                                      {staykind::PatientType(stay), stay, QString(), QString(), QStringLiteral("SF"),
                                       record.value(1).toString(), QStringLiteral("1"),
                                       MoneyOfText(record.value(2)).ToString(), user, QString(), QStringLiteral("P"),
                                       QString(), QString(), account},
                                      QStringLiteral("TOLV_SaveProfSalaryDeduction"), 12);
        }
        context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvProfSalaryDeduction WHERE EmployeeID = ?1"), {user});
        result.rowsAffected = posted;
    });
    return result;
}

} // namespace

void Register_Billing_UnpaidAccountsForDeduction()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ShowEmployeesUnpaidAccount_Ver2"),
                           ShowEmployeesUnpaidAccount);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadForSalaryDeduction"),
                           LoadForSalaryDeduction);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadProfSalaryDeduction"),
                           LoadProfSalaryDeduction);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_UpdateProfDeduction"), UpdateProfDeduction);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_SaveProfSalaryDeduction"),
                           SaveProfSalaryDeduction);
}

} // namespace localserver::procedures
