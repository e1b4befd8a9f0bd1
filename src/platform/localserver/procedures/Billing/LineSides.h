#pragma once

#include "platform/receivable/LineMeaning.h"

#include <QString>

// The procedures that read a stay's bill lines read each line's side and what it owes through the one reading of a
// line's meaning, never by codes and classes of their own.
namespace localserver::procedures {

// The condition that a bill line (its columns qualified by `row`: "L.", or empty) is on the side given.
inline QString OnSide(const QString& row, receivable::Side side)
{
    return QStringLiteral("%1 = %2").arg(receivable::DoctorsSideSql(row), side == receivable::Side::DoctorsFees
                                                                              ? QStringLiteral("1")
                                                                              : QStringLiteral("0"));
}

// What the bill lines `row` names add to what their stay owes on one side, as an SQL sum rounded to the
// ten-thousandth (0 when none).
inline QString OwedOnSide(const QString& row, receivable::Side side)
{
    return QStringLiteral("round(total(CASE WHEN %1 THEN %2 END), 4)").arg(OnSide(row, side), receivable::OwedSql(row));
}

// A bill line's amount as a debit and as a credit: a line that lowers what its stay owes (a credit, medicare, a
// package deal's income line, a fee's discount, as the one definition reads it) is a credit whatever its class,
// every other line a debit; the debit less the credit is what the line adds to what the stay owes.
inline QString DebitSql(const QString& row)
{
    return QStringLiteral("(CASE WHEN %1 THEN 0 ELSE %2Amount END)").arg(receivable::LowersSql(row), row);
}
inline QString CreditSql(const QString& row)
{
    return QStringLiteral("(CASE WHEN %1 THEN %2Amount ELSE 0 END)").arg(receivable::LowersSql(row), row);
}

} // namespace localserver::procedures
