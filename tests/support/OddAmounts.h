#pragma once

#include <QList>
#include <QString>

namespace support {

// The amounts a clerk may type into any amount box, and what the box must show (and so store) once left:
// `stored` is the plain two-decimal amount, or empty where the box refuses the text.
struct OddAmount {
    const char* typed;
    const char* stored;
};

inline const QList<OddAmount>& OddAmounts()
{
    static const QList<OddAmount> amounts = {
        {"-0.01", "-0.01"}, {"0.005", "0.01"}, {"100.125", "100.13"}, {"1,000.50", "1000.50"},
        {"1e15", ""},       {"-", ""},         {"abc", ""},           {"1.2.3", ""},
    };
    return amounts;
}

} // namespace support
