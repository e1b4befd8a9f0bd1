#include "payroll/PayrollStatements.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

#include <QDateTime>

namespace payroll {

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString DefaultPayrollDateStatement()
{
    return QStringLiteral("If day(getdate()) > 15"
                          " begin"
                          " select DATEADD(mm,datediff(month,0,getdate())+1,0)-1 PayrollDate"
                          " end"
                          " else"
                          " begin"
                          " SELECT CONVERT(DATETIME,CONVERT(VARCHAR(6),GETDATE(),112)+'15',112) PayrollDate"
                          " end");
}

QString PayrollDateStatement(const QString& date)
{
    const QString quoted = db::Quote(date);
    return QStringLiteral("If day(") + quoted + QStringLiteral(") > 15") + QStringLiteral(" begin") +
           QStringLiteral(" select DATEADD(mm,datediff(month,0,") + quoted + QStringLiteral(") +1,0)-1 PayrollDate") +
           QStringLiteral(" end") + QStringLiteral(" else") + QStringLiteral(" begin") +
           QStringLiteral(" SELECT day(") + quoted + QStringLiteral(") PayrollDate") + QStringLiteral(" end");
}

bool IsPayrollDateAnswer(const QVariant& payrollDate, const QString& date)
{
    if (payrollDate.isNull())
        return false;
    const QDateTime moment = payrollDate.toDateTime();
    if (moment.isValid() && DateText(moment.date()) == date)
        return true;
    return payrollDate.toString().trimmed() == QLatin1String("15");
}

QString SearchEmployeeQuery(const QString& text)
{
    return QStringLiteral("billing..sp_Tolv_SearchEmployee ") + db::Quote(text);
}

QString EmployeeStatement(const QString& accountNum)
{
    return QStringLiteral("select * from BUILD_FILE..tbCoCompany where AccountNum = ") + db::Quote(accountNum);
}

QString SearchPatientQuery(const QString& text, const QString& patientType, const QString& accountNum)
{
    return SearchPatientQuery(text, patientType) + QStringLiteral(", ") + db::Quote(accountNum);
}

QString SearchPatientQuery(const QString& text, const QString& patientType)
{
    return QStringLiteral("billing..sp_Tolv_SearchPatient ") + db::Quote(text) + QStringLiteral(", ") +
           db::Quote(patientType);
}

QString StayNameStatement(const QString& stay)
{
    bool numeric = false;
    stay.toLongLong(&numeric);
    const QString from =
        numeric ? QStringLiteral(" from Patient_data..tbpatient A left join Patient_Data..tbmaster B  ")
                : QStringLiteral(" from Patient_data..tboutpatient A left join Patient_Data..tbmaster B  ");
    return QStringLiteral("select A.IdNum as IDNum, ISNULL(B.LastName,'') + ', ' + ISNULL(B.FirstName,'') + ' ' + "
                          "isnull(left(B.MiddleName,1),'') as [Patient Name]  ") +
           from + QStringLiteral(" On A.Hospnum = B.HospNum where Idnum = ") + db::Quote(stay) + QStringLiteral(" ") +
           QStringLiteral(" and Billing.dbo.fn_ComputeHospitalBillForDeduction(") + db::Quote(stay) +
           QStringLiteral(") > 0 ");
}

QString DuplicatePreparationStatement(const QString& start, const QString& stay, const QString& employeeId,
                                      bool liveOnly)
{
    const QString when = db::Quote(start);
    const QString who =
        QStringLiteral(" and IDNum = ") + db::Quote(stay) + QStringLiteral(" and EmpNum = ") + db::Quote(employeeId);
    return QStringLiteral("select 1 from Billing..tbPayrollDeduct") + QStringLiteral(" where ") + when +
           QStringLiteral(" = DateStart") + who + (liveOnly ? QStringLiteral(" and Status = '1'") : QString()) +
           QStringLiteral(" OR") + QStringLiteral(" ") + when + QStringLiteral(" Between DateStart and DateEnd") + who +
           (liveOnly ? QStringLiteral(" AND") : QStringLiteral(" and")) +
           QStringLiteral(" (Select count(1) from Payroll..tbhsalarydeduction where IDnum= ") + db::Quote(stay) +
           QStringLiteral(" and empnum=") + db::Quote(employeeId) +
           QStringLiteral(" and Payrolldate Between DateStart and DateEnd) >= Payments");
}

QString SavePayrollDeductStatement(const QStringList& values)
{
    QStringList quoted;
    for (const QString& value : values)
        quoted << db::Quote(value);
    return QStringLiteral("BILLING..sp_Tolv_SavePayrollDeduct ") + quoted.join(QStringLiteral(", "));
}

lang::Currency Amortization(lang::Currency granted, double paymentCount)
{
    const lang::Currency rounded = lang::RoundHalfAway(granted, 1.0, paymentCount, 2);
    const lang::Currency before = rounded * lang::Currency::FromDouble(paymentCount - 1);
    if (paymentCount <= 1 || before.Abs() <= granted.Abs())
        return rounded;
    const lang::Currency cent = lang::Currency::FromDouble(granted < lang::Currency() ? -0.01 : 0.01);
    return rounded - cent;
}

QString DuplicatePreparationText(const QStringList& values)
{
    return QStringLiteral("There is already a preparation made for '") + values.value(0) + QStringLiteral("' '") +
           values.value(13) + QStringLiteral("' between '") + values.value(3) + QStringLiteral("' and '") +
           values.value(4) + QStringLiteral("'");
}

std::optional<QString> SavePreparation(db::Connection& connection, const QStringList& values, bool liveOnly)
{
    connection.LockForUpdate(QStringLiteral("Billing..tbPayrollDeduct"));
    db::Recordset found =
        connection.Execute(DuplicatePreparationStatement(values.value(3), values.value(0), values.value(1), liveOnly));
    const bool duplicate = found.IsOpen() && !found.Eof();
    found.Close();
    if (duplicate)
        return DuplicatePreparationText(values);
    connection.Execute(SavePayrollDeductStatement(values));
    return std::nullopt;
}

} // namespace payroll

namespace payroll {

QString SearchPayrollDeductStatement(const QString& text, const QString& kind, const QString& start, const QString& end)
{
    return QStringLiteral("Billing..sp_Tolv_SearchPayrollDeduct ") +
           QStringList{db::Quote(text), db::Quote(kind), db::Quote(start), db::Quote(end)}.join(QStringLiteral(", "));
}

QString PayrollDeductDetailsStatement(const QString& sequenceNum)
{
    return QStringLiteral("Select PatientName,EmployeeName, Sequencenum,Amortization, Payments,AmountGranted from "
                          "Billing..tbPayrollDeduct where sequencenum = ") +
           db::Quote(sequenceNum) + QStringLiteral(" ");
}

QString UpdatePayrollDeductStatement(const QString& sequenceNum, const QString& amortization, const QString& payments,
                                     const QString& amountGranted)
{
    return QStringLiteral("Billing..sp_Tolv_UpdatePayrollDeduct ") +
           QStringList{db::Quote(sequenceNum), db::Quote(amortization), db::Quote(payments), db::Quote(amountGranted)}
               .join(QStringLiteral(", "));
}

QString RevokePayrollDeductStatement(const QString& sequenceNum)
{
    return QStringLiteral("Billing..sp_Tolv_RevokePayrollDeduct ") + db::Quote(sequenceNum);
}

QString LatestPayrollPeriodStatement()
{
    return QStringLiteral("Select Top 1 * from Payroll..TbCPayrollPeriod Order by PayrollDate Desc");
}

QString AccountNameStatement(const QString& account)
{
    return QStringLiteral("Billing..sp_Tolv_GetAccountName ") + db::Quote(account);
}

} // namespace payroll

namespace payroll {

QString ShowEmployeesUnpaidAccountStatement(const QString& reportDate, const QString& classCode, const QString& userId)
{
    return QStringLiteral("Billing..sp_TOLV_ShowEmployeesUnpaidAccount_Ver2 ") + db::Quote(reportDate) +
           QStringLiteral(", ") + db::Quote(classCode) + QStringLiteral(", ") + db::Quote(userId);
}

QString LoadForSalaryDeductionStatement(const QString& userId)
{
    return QStringLiteral("Billing..TOLV_LoadForSalaryDeduction ") + db::Quote(userId);
}

QString LoadProfSalaryDeductionStatement(const QString& stay, const QString& userId)
{
    return QStringLiteral("Billing..TOLV_LoadProfSalaryDeduction ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(userId);
}

QString UpdateProfDeductionStatement(const QString& stay, const QString& userId, const QString& doctor,
                                     lang::Currency deduction)
{
    return QStringLiteral("Billing..TOLV_UpdateProfDeduction ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(userId) + QStringLiteral(", ") + db::Quote(doctor) + QStringLiteral(", ") +
           lang::Format(deduction);
}

QString SaveProfSalaryDeductionStatement(const QString& userId)
{
    return QStringLiteral("Billing..TOLV_SaveProfSalaryDeduction ") + db::Quote(userId);
}

} // namespace payroll
