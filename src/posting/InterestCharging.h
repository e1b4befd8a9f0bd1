#pragma once

#include "platform/lang/Currency.h"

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

} // namespace posting
