#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/dialect/Translator.h"
#include "platform/localserver/procedures/Billing/EmployeesOwed.h"
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/StayKind.h"

// The preparation of salary deductions.
//   sp_Tolv_SearchEmployee 'text': the employees (companies with a payroll ID) whose name, account code or
//     payroll ID begins with the text; columns Company (the name) and Code (the account code).
//   sp_Tolv_SearchPatient 'text', 'type', ['account']: the in-patient stays (type '1') or visits (any other
//     type) whose number, or patient's last name, begins with the text; with an account code only those
//     the account has receivable lines of (a stay, or a charge slip of it, charged to the employee's account
//     whatever account the stay's record names), and those with no receivable line yet whose lines the account
//     will owe (its remainder account), listed under that account. Columns "Patient Name", IDNUM, HB (the hospital bill
//     for deduction), PF (the doctors' fees), "Hospital Bill" (HB and PF together), AccountNum, AdmDate.
//   sp_Tolv_SavePayrollDeduct: the fifteen values of a preparation (the two fee totals after them for the
//     split layout) written as one live row (Status '1', not uploaded); the database numbers it. A live one of
//     the same stay, employee and start is refused.
//   sp_Tolv_SearchPayrollDeduct 'text', 'kind', 'start', 'end': the preparations of the patients whose name
//     (kind '0') or stay number (any other kind) begins with the text and whose period meets the range;
//     columns Code, Employee ID, Employee Name, ID Num, Patient Name, Amortization, Payment, Amount,
//     SequenceNum, Uploaded (YES or NO) and the uploaded flag (1 or 0), in that order.
//   sp_Tolv_UpdatePayrollDeduct 'sequence', 'amortization', 'payments', 'amount granted'.
//   sp_Tolv_RevokePayrollDeduct 'sequence': removes the preparation, so that it counts nowhere any more;
//     one the payroll has taken up is refused.
namespace localserver::procedures {

namespace {

ProcedureResult SearchEmployee(ProcedureContext& context, const Arguments& args)
{
    // The name as the box types it (without the marks it cannot hold); the codes as typed.
    const QString text = WithoutNameMarks(args.value(0).toString().trimmed());
    QList<QVariant> values;
    const QString named = TypedNameCondition(QStringLiteral("Company"), text, values);
    values.append(text);
    ProcedureResult result;
    result.results.append(
        context.Query(QStringLiteral("SELECT Company AS Company, AccountNum AS Code FROM Build_File.tbCoCompany "
                                     "WHERE ifnull(EmployeeID, '') <> '' AND ((%1) OR AccountNum LIKE ?%2 || '%' "
                                     "OR EmployeeID LIKE ?%2 || '%') ORDER BY Company")
                          .arg(named.isEmpty() ? QStringLiteral("1 = 1") : named)
                          .arg(values.size()),
                      values));
    return result;
}

ProcedureResult SearchPatient(ProcedureContext& context, const Arguments& args)
{
    const bool inPatient = args.value(1).toString().trimmed() == QLatin1String("1");
    const QString stays =
        inPatient ? QStringLiteral("Patient_Data.tbPatient") : QStringLiteral("Patient_Data.tbOutPatient");
    // HB and PF are what the employee's account owes of the stay by its own lines (with no account given, what the
    // stay's employees' accounts owe), as the list of unpaid accounts and fn_ComputeHospitalBillForDeduction read it:
    // a slip charged to another account or a partition's share is another's to pay, and deducting it from the salary
    // would collect it twice.
    const auto owed = [](receivable::Side side) {
        return QStringLiteral("CASE WHEN ?2 <> '' THEN %1 ELSE %2 END")
            .arg(employeesowed::AccountOwesSql(QStringLiteral("s.IDNum"), QStringLiteral("trim(?2)"), side),
                 employeesowed::EmployeesOweSql(QStringLiteral("s.IDNum"), side));
    };
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral(
            "SELECT [Patient Name], IDNUM, HB, PF, round(HB + PF, 4) AS [Hospital Bill], AccountNum, AdmDate FROM ("
            "SELECT trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || "
            "ifnull(substr(m.MiddleName, 1, 1), '')) AS [Patient Name], s.IDNum AS IDNUM, "
            "%1 AS HB, %2 AS PF, CASE WHEN ?2 = '' THEN s.AccountNum ELSE ?2 END AS AccountNum, "
            "s.AdmDate AS AdmDate, m.LastName AS LastName, m.FirstName AS FirstName "
            "FROM %3 s LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.HospNum "
            "WHERE (s.IDNum LIKE ?1 || '%' OR %6 LIKE %7 || '%') AND (?2 = '' OR s.IDNum IN %4 OR "
            "(NOT EXISTS (SELECT 1 FROM Billing.tbTolvLedger n WHERE n.IDNum = s.IDNum) AND %5 = trim(?2))) AND "
            "%8 = '%9') "
            "ORDER BY LastName, FirstName, IDNUM")
            .arg(owed(receivable::Side::HospitalBill), owed(receivable::Side::DoctorsFees), stays,
                 receivable::StaysOfAccountSql(QStringLiteral("Billing.tbTolvLedger"), QStringLiteral("?2")),
                 receivable::RemainderAccountSql(QStringLiteral("s.IDNum")),
                 // The name and the text compared without the marks the window's box drops.
                 TypableNameSql(QStringLiteral("m.LastName")), TypableNameSql(QStringLiteral("?1")),
                 // Each stay from the table its number names: an admission the emergency room also registered a visit
                 // under is no visit.
                 staykind::PatientTypeSql(QStringLiteral("s.IDNum")),
                 inPatient ? QStringLiteral("I") : QStringLiteral("O")),
        {args.value(0).toString().trimmed(), args.value(2).toString().trimmed()}));
    return result;
}

ProcedureResult SavePayrollDeduct(ProcedureContext& context, const Arguments& args)
{
    const auto text = [&](int i) { return args.value(i).toString().trimmed(); };
    const auto date = [&](int i) { return StoredDateArgument(args.value(i)); };
    const auto money = [&](int i) { return QVariant(MoneyAmount(text(i)).ToString()); };
    const QVariant hb = args.size() > 15 ? money(15) : QVariant();
    const QVariant pf = args.size() > 16 ? money(16) : QVariant();
    // Two live preparations of one stay, employee and period would have the payroll deduct the salary twice,
    // whichever workstation sent the second.
    if (context
            .Scalar(QStringLiteral("SELECT 1 FROM Billing.tbPayrollDeduct WHERE IDNum = ?1 AND EmpNum = ?2 AND "
                                   "DateStart = ?3 AND Status = '1'"),
                    {text(0), text(1), date(3)})
            .isValid())
        throw db::Error(QStringLiteral("There is already a preparation made for '%1' '%2' between '%3' and '%4'")
                            .arg(text(0), text(13), text(3), text(4)));
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral("INSERT INTO Billing.tbPayrollDeduct (IDNum, EmpNum, DeductionCode, DateStart, DateEnd, "
                       "AmountGranted, Payments, Amortization, PayrollStart, PayrollEnd, UserID, EmployeeName, "
                       "AccountNum, PatientName, TransDate, HBAmount, PFAmount, Status, Uploaded) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, '1', 0)"),
        {text(0), text(1), text(2), date(3), date(4), money(5),
         text(6).toInt(), // lenient: the count of payments, kept as the salary deduction has always kept it
         money(7), date(8), date(9), text(10), text(11), text(12), text(13), date(14), hb, pf});
    return result;
}

ProcedureResult SearchPayrollDeduct(ProcedureContext& context, const Arguments& args)
{
    const bool byName = args.value(1).toString().trimmed() == QLatin1String("0");
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT AccountNum AS Code, EmpNum AS [Employee ID], EmployeeName AS [Employee Name], "
                       "IDNum AS [ID Num], PatientName AS [Patient Name], Amortization, Payments AS Payment, "
                       "AmountGranted AS Amount, SequenceNum, CASE WHEN ifnull(Uploaded, 0) = 1 THEN 'YES' ELSE 'NO' "
                       "END AS Uploaded, CASE WHEN ifnull(Uploaded, 0) = 1 THEN 1 ELSE 0 END AS UploadedFlag "
                       "FROM Billing.tbPayrollDeduct WHERE %1 LIKE ?1 || '%' AND DateStart <= ?3 AND DateEnd >= ?2 "
                       "ORDER BY PatientName, SequenceNum")
            .arg(byName ? QStringLiteral("PatientName") : QStringLiteral("IDNum")),
        {args.value(0).toString().trimmed(), StoredDateArgument(args.value(2)), StoredDateArgument(args.value(3))}));
    return result;
}

ProcedureResult UpdatePayrollDeduct(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral("UPDATE Billing.tbPayrollDeduct SET Amortization = ?2, Payments = ?3, AmountGranted = ?4 "
                       "WHERE SequenceNum = ?1"),
        {IntArgument(args.value(0)), MoneyAmount(args.value(1).toString()).ToString(),
         args.value(2).toString().trimmed().toInt(), // lenient: the count of payments, as the save keeps it
         MoneyAmount(args.value(3).toString()).ToString()});
    return result;
}

ProcedureResult RevokePayrollDeduct(ProcedureContext& context, const Arguments& args)
{
    const qint64 sequence = IntArgument(args.value(0));
    if (context
            .Scalar(QStringLiteral("SELECT 1 FROM Billing.tbPayrollDeduct WHERE SequenceNum = ?1 AND "
                                   "ifnull(Uploaded, 0) <> 0"),
                    {sequence})
            .isValid())
        throw db::Error(QStringLiteral("The salary deduction %1 is already uploaded to the payroll; it cannot be "
                                       "revoked.")
                            .arg(sequence));
    ProcedureResult result;
    result.rowsAffected =
        context.Execute(QStringLiteral("DELETE FROM Billing.tbPayrollDeduct WHERE SequenceNum = ?1"), {sequence});
    return result;
}

} // namespace

void Register_Billing_PayrollDeduction()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SearchEmployee"), SearchEmployee);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SearchPatient"), SearchPatient);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SavePayrollDeduct"), SavePayrollDeduct);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SearchPayrollDeduct"),
                           SearchPayrollDeduct);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_UpdatePayrollDeduct"),
                           UpdatePayrollDeduct);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_RevokePayrollDeduct"),
                           RevokePayrollDeduct);
}

} // namespace localserver::procedures
