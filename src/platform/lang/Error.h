#pragma once

#include <QString>

#include <stdexcept>

namespace lang {

// A run-time error of the language's conversions, with the language's own error number and text
// (13 "Type mismatch", 6 "Overflow", 94 "Invalid use of Null"), so that a handler can show it as the
// original program did.
class Error : public std::runtime_error {
public:
    enum Code {
        Overflow = 6,
        TypeMismatch = 13,
        InvalidUseOfNull = 94
    };

    explicit Error(int number);
    Error(int number, const QString& description);

    int Number() const { return number_; }
    const QString& Description() const { return description_; }

    // The language's message for one of its error numbers.
    static QString MessageFor(int number);

private:
    int number_;
    QString description_;
};

} // namespace lang
