/*
 * Builds the SQL text for salary deductions and runs the saves that must check stored data first.
 * Most functions only return a statement for the caller to run, with text values passed through
 * db::Quote. The three saving functions, for a new preparation, an adjustment and a generated
 * list, share one pattern: lock the table, read what is stored now, then either return a refusal
 * text with nothing written or run the procedure and return nothing. The lock has to come before
 * the read, or another workstation could change the rows between the check and the write.
 */
#include "payroll/PayrollStatements.h"

#include "core/StayKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"

#include <QDateTime>

#include <algorithm>

namespace payroll {

// Month first with leading zeros, so 5 March 2024 gives 03/05/2024. IsPayrollDateAnswer compares
// this text literally, so the date typed or passed there must have the same form. An invalid date
// gives an empty string.
QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// The server's clock decides. After the 15th the answer is the month's last day: the first of next
// month, counted in months from day 0, less one day, so 20 February 2024 gives 29 February. Up to
// and including the 15th, style 112 cut to six characters gives the year and month, and '15' is
// added: 10 March 2024 becomes 20240315.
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

// Unlike the default date's statement, the two branches answer different kinds of value under the
// same column name. A date after the 15th gives the last day of its month as a date; an earlier
// one gives only its day number, so 03/10/2024 answers 10. IsPayrollDateAnswer reads both kinds.
QString PayrollDateStatement(const QString& date)
{
    const QString quoted = db::Quote(date);
    return QStringLiteral("If day(") + quoted + QStringLiteral(") > 15") + QStringLiteral(" begin") +
           QStringLiteral(" select DATEADD(mm,datediff(month,0,") + quoted + QStringLiteral(") +1,0)-1 PayrollDate") +
           QStringLiteral(" end") + QStringLiteral(" else") + QStringLiteral(" begin") +
           QStringLiteral(" SELECT day(") + quoted + QStringLiteral(") PayrollDate") + QStringLiteral(" end");
}

// Tells from the answer to PayrollDateStatement whether the date asked about is itself a payroll
// date: a month's last day or the 15th. For 03/20/2024 the answer is 31 March, which differs, so
// the result is false; for 03/31/2024 it matches. A null answer is a no.
bool IsPayrollDateAnswer(const QVariant& payrollDate, const QString& date)
{
    if (payrollDate.isNull())
        return false;
    const QDateTime moment = payrollDate.toDateTime();
    if (moment.isValid() && DateText(moment.date()) == date)
        return true;
    // Reached when the answer is not the same date. In the first half of the month it is a bare
    // day number, so 15 passes and 10 does not.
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
    // The account is the procedure's third argument, so it can simply be appended to the shorter
    // form.
    return SearchPatientQuery(text, patientType) + QStringLiteral(", ") + db::Quote(accountNum);
}

QString SearchPatientQuery(const QString& text, const QString& patientType)
{
    return QStringLiteral("billing..sp_Tolv_SearchPatient ") + db::Quote(text) + QStringLiteral(", ") +
           db::Quote(patientType);
}

// Returns no row for an unknown stay, and none either when the function computes a bill of zero or
// less, so an empty result does not prove that the stay is missing. The left join keeps a stay
// without a master record; its name parts are then empty and only the punctuation remains.
QString StayNameStatement(const QString& stay)
{
    const QString from =
        staykind::IsInPatient(stay)
            ? QStringLiteral(" from Patient_data..tbpatient A left join Patient_Data..tbmaster B  ")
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
    // SQL binds AND tighter than OR, so the statement is two separate tests, and the stay and
    // employee condition has to be repeated in both. The first looks for the same start date, and
    // only there does liveOnly add the status condition. The second looks for a period containing
    // the start date, and only there are the recorded deductions counted against Payments.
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

// The values are passed by position, so the list must be in the procedure's parameter order. The
// duplicate check relies on the same order: stay at 0, employee number at 1, start at 3, end at 4,
// and its message also shows entry 13.
QString SavePayrollDeductStatement(const QStringList& values)
{
    QStringList quoted;
    for (const QString& value : values)
        quoted << db::Quote(value);
    return QStringLiteral("BILLING..sp_Tolv_SavePayrollDeduct ") + quoted.join(QStringLiteral(", "));
}

// The payment is the granted amount divided by the count, rounded to cents. Rounding up can make
// the payments before the last exceed the grant, leaving a negative last one; the payment is then
// lowered by one cent. For 0.11 in 7 payments the rounded 0.02 would take 0.12 in six, so 0.01 is
// returned.
lang::Currency Amortization(lang::Currency granted, double paymentCount)
{
    const lang::Currency rounded = lang::RoundHalfAway(granted, 1.0, paymentCount, 2);
    const lang::Currency before = rounded * lang::Currency::FromDouble(paymentCount - 1);
    if (paymentCount <= 1 || before.Abs() <= granted.Abs())
        return rounded;
    // The cent takes the sign of the grant, so a negative payment also moves towards zero.
    const lang::Currency cent = lang::Currency::FromDouble(granted < lang::Currency() ? -0.01 : 0.01);
    return rounded - cent;
}

QString DuplicatePreparationText(const QStringList& values)
{
    return QStringLiteral("There is already a preparation made for '") + values.value(0) + QStringLiteral("' '") +
           values.value(13) + QStringLiteral("' between '") + values.value(3) + QStringLiteral("' and '") +
           values.value(4) + QStringLiteral("'");
}

// Returns the message to show when a preparation already exists, and nothing when the new one was
// saved.
std::optional<QString> SavePreparation(db::Connection& connection, const QStringList& values, bool liveOnly)
{
    connection.LockForUpdate(QStringLiteral("Billing..tbPayrollDeduct"));
    db::Recordset found =
        connection.Execute(DuplicatePreparationStatement(values.value(3), values.value(0), values.value(1), liveOnly));
    // One row is enough to refuse, whichever of the statement's two tests found it. The result is
    // closed before the connection is used for the save.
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

// The order here is that of the members of DeductionTerms: amortization, payments, amount granted.
// SaveAdjustment compares terms read this way with those loaded earlier, so the loaded ones should
// be read the same way or an unchanged row could look changed.
DeductionTerms TermsOf(db::Recordset& details)
{
    return {lang::CurrencyOrZero(details.Fields(QStringLiteral("Amortization")).Text()),
            lang::Val(details.Fields(QStringLiteral("Payments")).Text()),
            lang::CurrencyOrZero(details.Fields(QStringLiteral("AmountGranted")).Text())};
}

namespace {

QString termsText(const DeductionTerms& terms)
{
    return QStringLiteral("%1 payments of %2, %3 granted")
        .arg(QString::number(terms.payments), lang::GroupedAmount(terms.amortization),
             lang::GroupedAmount(terms.amountGranted));
}

} // namespace

QString RevokedDeductionText(const QString& sequenceNum)
{
    return QStringLiteral("The salary deduction %1 no longer exists: it was revoked on another workstation. Nothing "
                          "was saved.")
        .arg(sequenceNum.trimmed());
}

// Saves only if the stored terms are still those the user saw when loading. Returns a refusal when
// the row is gone or its terms differ, and nothing on success. The trimmed number is for the
// messages; the statements use the number as given.
std::optional<QString> SaveAdjustment(db::Connection& connection, const Adjustment& adjustment)
{
    const QString sequence = adjustment.sequenceNum.trimmed();
    const QString gone = RevokedDeductionText(sequence);
    connection.LockForUpdate(QStringLiteral("Billing..tbPayrollDeduct"));
    db::Recordset stored = connection.Execute(PayrollDeductDetailsStatement(adjustment.sequenceNum));
    if (!stored.IsOpen() || stored.Eof())
        return gone;
    const DeductionTerms now = TermsOf(stored);
    stored.Close();
    if (now != adjustment.loaded)
        return QStringLiteral("The salary deduction %1 was changed on another workstation since it was loaded: it is "
                              "%2 now, %3 then. Nothing was saved: please select it again and adjust what is "
                              "stored now.")
            .arg(sequence, termsText(now), termsText(adjustment.loaded));
    // Starts at -1 so that a count never filled in is not mistaken for zero rows changed, which
    // means that the deduction is gone.
    qint64 changed = -1;
    connection.Execute(UpdatePayrollDeductStatement(adjustment.sequenceNum, adjustment.amortization,
                                                    adjustment.payments, adjustment.amountGranted),
                       &changed);
    if (changed == 0)
        return gone;
    return std::nullopt;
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
    // The deduction is placed in the statement as a number, without quotes, so its formatted text
    // must be one the server reads as a number.
    return QStringLiteral("Billing..TOLV_UpdateProfDeduction ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(userId) + QStringLiteral(", ") + db::Quote(doctor) + QStringLiteral(", ") +
           lang::Format(deduction);
}

QString SaveProfSalaryDeductionStatement(const QString& userId)
{
    return QStringLiteral("Billing..TOLV_SaveProfSalaryDeduction ") + db::Quote(userId);
}

// Deletes the user's kept doctors' deductions, for one stay or for all. A blank stay leaves the
// second condition out, so a caller that means one stay must make sure it has a number.
QString ClearProfDeductionsStatement(const QString& userId, const QString& stay)
{
    QString sql = QStringLiteral("DELETE FROM Billing..tbTolvProfSalaryDeduction WHERE EmployeeID = ") +
                  db::Quote(userId.trimmed());
    if (!stay.trimmed().isEmpty())
        sql += QStringLiteral(" AND IDNum = ") + db::Quote(stay.trimmed());
    return sql;
}

namespace {

// The charge lines of admissions and outpatient visits are in separate tables. The balance query
// and the locks of SaveSalaryDeductions both choose through here, so the table locked is the one
// read.
QString stayLines(const QString& stay)
{
    return staykind::IsInPatient(stay) ? QStringLiteral("Billing..tbBillDailyBill")
                                       : QStringLiteral("Billing..tbBillOPDailyOut");
}

} // namespace

namespace {

// A sum without GROUP BY returns one row even when no line matches, and isnull turns its null into
// 0. The condition is inserted as it stands, so the caller must quote any value in it.
QString balanceStatement(const QString& stay, const QString& condition)
{
    return QStringLiteral("SELECT isnull(sum(") + receivable::OwedSql(QString()) +
           QStringLiteral("), 0) AS Balance FROM ") + stayLines(stay) + QStringLiteral(" WHERE IDNum = ") +
           db::Quote(stay.trimmed()) + QStringLiteral(" AND ") + condition;
}

} // namespace

// Matching the item code alone is not enough: the line must also be on the doctors' side, so a
// hospital item with the same code is not counted.
QString DoctorsBalanceStatement(const QString& stay, const QString& doctor)
{
    return balanceStatement(stay, QStringLiteral("ItemID = ") + db::Quote(doctor.trimmed()) + QStringLiteral(" AND ") +
                                      receivable::DoctorsSideSql(QString()) + QStringLiteral(" = 1"));
}

namespace {

// The employees' accounts with receivable lines of a stay, as a table for FROM (column AccountNum).
QString employeesAccountsOf(const QString& stay)
{
    // DISTINCT matters because an account can have many ledger lines for a stay. Without it
    // EmployeesOwe would add the account's whole balance once per line. An account counts as an
    // employee's when its company record has an employee ID.
    return QStringLiteral(
               "(SELECT DISTINCT EL.AccountNum FROM Billing..tbTolvLedger EL JOIN BUILD_FILE..tbCoCompany EC "
               "ON EC.AccountNum = EL.AccountNum WHERE EL.IDNum = ") +
           db::Quote(stay.trimmed()) + QStringLiteral(" AND ISNULL(EC.EmployeeID, '') <> '')");
}

} // namespace

QString EmployeesAccountsOfStayStatement(const QString& stay)
{
    return QStringLiteral("SELECT EA.AccountNum FROM ") + employeesAccountsOf(stay) +
           QStringLiteral(" EA ORDER BY EA.AccountNum");
}

QString AccountOwesStatement(const QString& stay, const QString& account, receivable::Side side)
{
    return QStringLiteral("SELECT ") +
           receivable::AccountOwedSql(QStringLiteral("Billing..tbTolvLedger"), db::Quote(stay.trimmed()),
                                      db::Quote(account.trimmed()), side) +
           QStringLiteral(" AS Balance");
}

// Adds up what the employees' accounts of a stay owe on one side, the hospital bill or the
// doctors' fees. With no such account, or no readable result, the sum is zero, which makes
// SaveSalaryDeductions refuse a positive deduction.
lang::Currency EmployeesOwe(db::Connection& connection, const QString& stay, receivable::Side side)
{
    // The accounts are collected first, so that their recordset is finished before the connection
    // runs a balance query for each.
    QStringList accounts;
    for (db::Recordset rs = connection.Execute(EmployeesAccountsOfStayStatement(stay)); rs.IsOpen() && !rs.Eof();
         rs.MoveNext())
        accounts << rs.Fields(QStringLiteral("AccountNum")).Text();
    lang::Currency owed;
    for (const QString& account : accounts) {
        db::Recordset rs = connection.Execute(AccountOwesStatement(stay, account, side));
        if (rs.IsOpen() && !rs.Eof())
            owed += lang::CurrencyOrZero(rs.Fields(0).Text());
    }
    return owed;
}

// MIN yields one row in every case: the lowest account number when the employee has several on the
// stay, and null when there is none.
QString EmployeesAccountOfStayStatement(const QString& stay, const QString& employee)
{
    return QStringLiteral(
               "SELECT MIN(EC.AccountNum) AS AccountNum FROM BUILD_FILE..tbCoCompany EC WHERE EC.Company = ") +
           db::Quote(employee.trimmed()) + QStringLiteral(" AND EC.AccountNum IN (SELECT EA.AccountNum FROM ") +
           employeesAccountsOf(stay) + QStringLiteral(" EA)");
}

QString BillDeductionStatement(const QString& stay, lang::Currency deduction, const QString& user,
                               const QString& account)
{
    // The procedure's arguments go by position, so the empty entries hold places and must stay.
    QStringList values{staykind::PatientType(stay),
                       stay,
                       QString(),
                       QString(),
                       QStringLiteral("SD"),
                       QString(),
                       QStringLiteral("1"),
                       lang::Format(deduction),
                       user,
                       QString(),
                       QStringLiteral("C"),
                       QString()};
    // The account is the fourteenth argument, so an empty thirteenth goes in before it. Without an
    // account the call ends at twelve.
    if (!account.trimmed().isEmpty())
        values << QString() << account.trimmed();
    QStringList quoted;
    for (const QString& value : values)
        quoted << db::Quote(value);
    return QStringLiteral("BILLING..sp_TOLV_SaveCharges ") + quoted.join(QStringLiteral(", "));
}

// Checks the whole list against what is owed now and saves only if every deduction fits. One that
// does not fit refuses them all, and the text names each of them, so the user can correct the list
// in one go.
std::optional<QString> SaveSalaryDeductions(db::Connection& connection, const QString& userId,
                                            const QList<RecordedDeduction>& deductions)
{
    // A list can mix admissions and visits, so one or two tables are locked, each once, before any
    // balance is read.
    QStringList held;
    for (const RecordedDeduction& d : deductions)
        if (!held.contains(stayLines(d.stay)))
            held << stayLines(d.stay);
    for (const QString& table : held)
        connection.LockForUpdate(table);
    // Deductions of one bill or one fee count together against it.
    QList<RecordedDeduction> owed;
    for (const RecordedDeduction& d : deductions) {
        if (d.deduction <= lang::Currency())
            continue; // a deduction taken back raises what is owed
        // Deductions of 300 and 200 for the same doctor and stay become one of 500, which a
        // balance of 400 refuses although each alone would pass. A blank doctor stands for the
        // hospital bill. The merged entry keeps the first one's loaded balance, which the message
        // quotes.
        auto same = std::find_if(owed.begin(), owed.end(), [&](const RecordedDeduction& o) {
            return o.stay.trimmed() == d.stay.trimmed() && o.doctor.trimmed() == d.doctor.trimmed();
        });
        if (same == owed.end())
            owed << d;
        else
            same->deduction += d.deduction;
    }
    QStringList feesBeyond, billsBeyond;
    for (const RecordedDeduction& d : owed) {
        const bool bill = d.doctor.trimmed().isEmpty();
        // What the stay's employees' accounts owe, as the list and the pop-up offer it: a doctor's fee no more than
        // his lines still owe him nor than those accounts owe of the fees.
        lang::Currency now =
            EmployeesOwe(connection, d.stay, bill ? receivable::Side::HospitalBill : receivable::Side::DoctorsFees);
        // Two limits apply to a fee, and the lower one counts: if the accounts owe 800 of the fees
        // but this doctor's lines only 500, then 500 is the limit. An unreadable balance counts as
        // zero and so refuses.
        if (!bill) {
            db::Recordset rs = connection.Execute(DoctorsBalanceStatement(d.stay, d.doctor));
            now =
                std::min(now, rs.IsOpen() && !rs.Eof() ? lang::CurrencyOrZero(rs.Fields(0).Text()) : lang::Currency());
        }
        if (d.deduction <= now)
            continue;
        // Both messages give the balance now beside the one loaded. For the hospital bill the
        // older figure is left out when they are equal, since the deduction was then simply too
        // high from the start.
        if (!bill)
            feesBeyond << QStringLiteral("doctor %1's balance on stay %2 is %3 now, %4 then, against a deduction of %5")
                              .arg(d.doctor.trimmed(), d.stay.trimmed(), lang::GroupedAmount(now),
                                   lang::GroupedAmount(d.balance), lang::GroupedAmount(d.deduction));
        else
            billsBeyond << QStringLiteral("the hospital bill of stay %1 owes %2%3, against a deduction of %4")
                               .arg(d.stay.trimmed(), lang::GroupedAmount(now),
                                    now == d.balance ? QString()
                                                     : QStringLiteral(" now, %1 when the list was generated")
                                                           .arg(lang::GroupedAmount(d.balance)),
                                    lang::GroupedAmount(d.deduction));
    }
    QStringList refusal;
    if (!feesBeyond.isEmpty())
        refusal << QStringLiteral("The doctors' fees were changed on another workstation since they were loaded: ") +
                       feesBeyond.join(QStringLiteral("; ")) +
                       QStringLiteral(". Nothing was saved: please open the doctors' deductions of the stay again.");
    if (!billsBeyond.isEmpty())
        refusal << QStringLiteral("A salary deduction cannot pass what the hospital bill owes: ") +
                       billsBeyond.join(QStringLiteral("; ")) +
                       QStringLiteral(". Nothing was saved: please lower the deduction or generate the list again.");
    if (!refusal.isEmpty())
        return refusal.join(QStringLiteral("\n"));
    // The procedure receives only the user, not the list: the deductions passed in serve to decide
    // whether it may run.
    connection.Execute(SaveProfSalaryDeductionStatement(userId));
    return std::nullopt;
}

} // namespace payroll
