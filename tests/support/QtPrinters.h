/*
 * PrintTo overloads stand in the global namespace, where argument-dependent lookup finds them for
 * Qt's types.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// Readable Qt values in GoogleTest's failure messages.

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    // The separator brings the next opening quote: a and b print as {"a", "b"}, an empty list as
    // {}.
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}

inline void PrintTo(const QVariant& value, std::ostream* os)
{
    if (value.isNull())
        *os << "NULL";
    else
        *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}
