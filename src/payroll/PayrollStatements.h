#pragma once

#include "platform/receivable/LineMeaning.h"

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {
class Connection;
class Recordset;
} // namespace db

// The statements of the salary-deduction preparation: the payroll dates, the employee and stay searches,
// the duplicate check and the save. Typed values reach them only through db::Quote.
class QDate;

namespace payroll {

// A date as these windows send it and show it: "mm/dd/yyyy".
QString DateText(const QDate& date);

// The payroll date of the server's day: the 15th of the month up to and including the 15th, else the
// month's last day; column PayrollDate.
QString DefaultPayrollDateStatement();
// Column PayrollDate: the month's last day for a day after the 15th, else the day of the month itself
// (15 for the 15th). `date` is "mm/dd/yyyy".
QString PayrollDateStatement(const QString& date);

// The employee pick-list's query, and the employee chosen there.
QString SearchEmployeeQuery(const QString& text);
QString EmployeeStatement(const QString& accountNum);

// The stay pick-list's query: with the employee's account code for the split layout, without it for the
// plain one (an empty `accountNum` leaves it out).
QString SearchPatientQuery(const QString& text, const QString& patientType, const QString& accountNum);
QString SearchPatientQuery(const QString& text, const QString& patientType);
// The stay chosen there, when it still has a hospital bill for deduction.
QString StayNameStatement(const QString& stay);

// A preparation already made for the stay and employee: one starting on `start` (a live one only when
// `liveOnly`), or one whose period holds `start` and whose payments the payroll has all taken.
QString DuplicatePreparationStatement(const QString& start, const QString& stay, const QString& employeeId,
                                      bool liveOnly);

// One preparation written, its values in the procedure's order.
QString SavePayrollDeductStatement(const QStringList& values);
// The refusal of a preparation already made for the stay of `values` (stay, patient and period as saved).
QString DuplicatePreparationText(const QStringList& values);
// Writes one preparation inside the open save: the preparations are held against every other workstation and
// the duplicate check runs again first, so that two clerks saving one stay, employee and period at once never
// leave two. Answers the refusal, and writes nothing, when one was made meanwhile.
std::optional<QString> SavePreparation(db::Connection& connection, const QStringList& values, bool liveOnly);

// Each payroll's deduction of an amount granted over `paymentCount` payments, to the cent: the amount divided as
// money (never through a double), a half going away from zero as the grid shows it. The payments add up to the
// grant with the last one taking what is left, so the ones before it never take more than the grant: where the
// rounded-up cent would, the cent is dropped (0.00 when the grant cannot be split into that many cents).
lang::Currency Amortization(lang::Currency granted, double paymentCount);

// True for the 15th and for the last day of a month, from what PayrollDateStatement returned for `date`.
bool IsPayrollDateAnswer(const QVariant& payrollDate, const QString& date);

} // namespace payroll

namespace payroll {

// The adjustment window's statements. `kind` is "0" for the patient's last name, "1" for the stay.
QString SearchPayrollDeductStatement(const QString& text, const QString& kind, const QString& start,
                                     const QString& end);
QString PayrollDeductDetailsStatement(const QString& sequenceNum);
QString UpdatePayrollDeductStatement(const QString& sequenceNum, const QString& amortization, const QString& payments,
                                     const QString& amountGranted);
QString RevokePayrollDeductStatement(const QString& sequenceNum);
QString LatestPayrollPeriodStatement();

// A preparation's terms, as the details statement reads them and as the adjustment window sends them.
struct DeductionTerms {
    lang::Currency amortization;
    double payments = 0; // not money: a count of payments
    lang::Currency amountGranted;

    friend bool operator==(const DeductionTerms&, const DeductionTerms&) = default;
};
// The terms of the details statement's first row.
DeductionTerms TermsOf(db::Recordset& details);
// The refusal of a change to a preparation revoked meanwhile.
QString RevokedDeductionText(const QString& sequenceNum);
// One adjustment: the preparation, its terms as the window loaded them, and the boxes' texts it sends.
struct Adjustment {
    QString sequenceNum;
    DeductionTerms loaded;
    QString amortization, payments, amountGranted;
};
// Writes the adjustment inside the open save. The preparation was read when the clerk picked it; another
// workstation may have revoked or adjusted it since: it is read again with the preparations held, and when it
// is gone or its terms are no longer those the window loaded, nothing is written and the answer says what
// changed, as it is now and as it was then.
std::optional<QString> SaveAdjustment(db::Connection& connection, const Adjustment& adjustment);

// The name and address of an account, for the medicines report of one account.
QString AccountNameStatement(const QString& account);

} // namespace payroll

namespace payroll {

// One client's employees' unpaid accounts, per user.
QString ShowEmployeesUnpaidAccountStatement(const QString& reportDate, const QString& classCode, const QString& userId);
QString LoadForSalaryDeductionStatement(const QString& userId);
QString LoadProfSalaryDeductionStatement(const QString& stay, const QString& userId);
// The deduction goes as a bare number.
QString UpdateProfDeductionStatement(const QString& stay, const QString& userId, const QString& doctor,
                                     lang::Currency deduction);
QString SaveProfSalaryDeductionStatement(const QString& userId);
// Forgets the user's recorded doctors' deductions that no Save posted: all of them, or those of one stay.
QString ClearProfDeductionsStatement(const QString& userId, const QString& stay = QString());

// What a doctor's lines on a stay still owe him, by the one reading of a line (column Balance).
QString DoctorsBalanceStatement(const QString& stay, const QString& doctor);
// The employees' accounts with receivable lines of a stay (column AccountNum), and what one account owes of a stay on
// one side by its own lines (column Balance).
QString EmployeesAccountsOfStayStatement(const QString& stay);
QString AccountOwesStatement(const QString& stay, const QString& account, receivable::Side side);
// What a stay's employees' accounts owe of it on one side, together: what the list and the pop-up offer, a dependant's
// slip charged to an HMO none of it.
lang::Currency EmployeesOwe(db::Connection& connection, const QString& stay, receivable::Side side);
// The account of the employee named (the list's Employee) among the stay's employees' accounts (column AccountNum).
QString EmployeesAccountOfStayStatement(const QString& stay, const QString& employee);
// The salary deduction of a stay's hospital bill (SD), posted under the employee's account where one is given.
QString BillDeductionStatement(const QString& stay, lang::Currency deduction, const QString& user,
                               const QString& account);
// A salary deduction the list's Save posts: a doctor's fee as the pop-up recorded it, or (no doctor) the stay's
// hospital bill as typed in the list; with what the pop-up or the list read the balance at and the deduction.
struct RecordedDeduction {
    QString stay, doctor;
    lang::Currency balance, deduction;
};
// Decides the list's salary deductions inside its open save, and saves the user's recorded doctors' deductions.
// Each balance was read when the list was generated or the pop-up opened; a payment or a deduction of the same bill
// or fee may have been posted on another workstation since: the stays' lines are held and each balance read again.
// When a deduction passes what the doctor or the hospital bill is owed now, nothing is saved and the answer names
// the stay (and the doctor) with the balance now and then; the caller posts the hospital-bill deductions after.
std::optional<QString> SaveSalaryDeductions(db::Connection& connection, const QString& userId,
                                            const QList<RecordedDeduction>& deductions);

} // namespace payroll
