#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

// Amounts a procedure reads back from its own queries to work with them: the query gives each as its text of four
// decimals, and the procedure reads that text as money, so that no amount crosses a binary fraction.
namespace localserver::procedures {

// The SQL that gives the amount `sql` evaluates to as its text of four decimals.
inline QString AmountText(const QString& sql)
{
    return QStringLiteral("printf('%.4f', round(ifnull(%1, 0), 4))").arg(sql);
}

// The money of a text AmountText gave (nothing there: zero).
inline lang::Currency MoneyOfText(const QVariant& text)
{
    return lang::Currency::Parse(text.toString()).value_or(lang::Currency());
}

} // namespace localserver::procedures
