#pragma once

#include "platform/localserver/procedures/Billing/BatchWork.h"
#include "platform/receivable/LineAccount.h"

#include <QString>

// What a salary deduction may take of a stay: what an employee's account owes of it by its own receivable lines, and
// no line another account owes (a dependant's slip charged to an HMO, a share a partition gave a company). The list of
// employees' unpaid accounts, the stay picker's hospital bill and the doctors' pop-up read it alike.
namespace localserver::procedures::employeesowed {

// The stays employees' accounts have receivable lines of, one row per stay and account (IDNum, AccountNum), as a
// sub-query for FROM.
inline QString EmployeesAccountsOfStaysSql()
{
    return QStringLiteral("(SELECT DISTINCT el.IDNum, ec.AccountNum FROM Build_File.tbCoCompany ec "
                          "JOIN Billing.tbTolvLedger el ON el.AccountNum = ec.AccountNum "
                          "WHERE ifnull(ec.EmployeeID, '') <> '')");
}

// What `account` owes of `stay` on one side (SQL expressions), rounded to the ten-thousandth.
inline QString AccountOwesSql(const QString& stay, const QString& account, receivable::Side side)
{
    return QStringLiteral("round(%1, 4)")
        .arg(receivable::AccountOwedSql(QStringLiteral("Billing.tbTolvLedger"), stay, account, side));
}

// What the employees' accounts of `stay` owe of it on one side, together.
inline QString EmployeesOweSql(const QString& stay, receivable::Side side)
{
    return QStringLiteral("(SELECT round(total(%1), 4) FROM %2 ea WHERE ea.IDNum = %3)")
        .arg(AccountOwesSql(QStringLiteral("ea.IDNum"), QStringLiteral("ea.AccountNum"), side),
             EmployeesAccountsOfStaysSql(), stay);
}

// What the employees' accounts of `stay` owe one doctor (`doctor` an SQL expression) of his fees, together, each by
// its own lines and its share of the partition (batchwork::DoctorFeeExpression).
inline QString EmployeesOweDoctorSql(const QString& stay, const QString& doctor)
{
    return QStringLiteral("(SELECT round(total(%1), 4) FROM %2 ea WHERE ea.IDNum = %3)")
        .arg(batchwork::DoctorFeeExpression(QStringLiteral("ea.IDNum"), doctor, QStringLiteral("ea.AccountNum")),
             EmployeesAccountsOfStaysSql(), stay);
}

} // namespace localserver::procedures::employeesowed
