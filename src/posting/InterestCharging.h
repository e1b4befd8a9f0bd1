#pragma once

#include "platform/lang/Currency.h"

#include <QDate>
#include <QString>

// Interest on the unpaid bills of one account: the statements of the unpaid-bills and interest windows
// and the rules that read their boxes.
namespace posting {

// A number as a statement carries it: shortest text, no grouping (1500, 1234.5, 2.5).
QString PlainNumber(double number);
QString PlainNumber(lang::Currency value);

// "Billing..TOLV_InsertUnpaidBills 'account', 'employee', 'start', 'end 23:59:59.99'"
QString InsertUnpaidBillsStatement(const QString& account, const QString& employeeCode, const QString& startDate,
                                   const QString& endDate);
// "BILLING..TOLV_LoadUnpaidBills 'employee', rate"
QString LoadUnpaidBillsStatement(const QString& employeeCode, double rate);
// "BILLING..TOLV_ChargeInterestUnpaid 'hosp', 'stay' , interest, 'employee', 'date', rate, balance"
QString ChargeInterestStatement(const QString& hospNum, const QString& stay, lang::Currency interest,
                                const QString& employeeCode, const QString& interestDate, double rate,
                                lang::Currency balance);

// An interest run charges each account's balance of a stay once an interest period: the calendar month of the
// date the run gives its charges.
struct InterestPeriod {
    QDate first, last;
    QString name; // "November 2026"
};
InterestPeriod InterestPeriodOf(const QDate& interestDate);

// The account whose balance of a stay an interest charge is kept under: a personal account's, the patient's own.
QString InterestAccount(const QString& account, const QString& hospNum);

// "Select Count(*) as Charges From Billing..tbTolvInterestCharge Where IDNum = 'stay' and AccountNum = 'account'
// and InterestDate Between 'first' and 'last 23:59:59.99'"
QString InterestChargesStatement(const QString& stay, const QString& account, const InterestPeriod& period);
// The run's record of a charge, which a later run of the period reads.
QString RecordInterestStatement(const QString& stay, const QString& hospNum, const QString& account,
                                lang::Currency interest, double rate, lang::Currency balance,
                                const QString& interestDate, const QString& employeeCode);

} // namespace posting
