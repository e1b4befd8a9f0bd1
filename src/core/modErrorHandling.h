#pragma once

#include <QString>

#include <stdexcept>

// Application errors of the program's own classes and the texts they carry.
namespace modErrorHandling {

// The platform's base for errors raised by application objects (hexadecimal 80040000).
inline constexpr int vbObjectError = -2147221504;

// An application error: its code (vbObjectError plus the message number), the member that raised
// it and the description shown to the user.
class AppError : public std::runtime_error {
public:
    AppError(int number, QString source, QString description);

    int Number() const { return number_; }
    const QString& Source() const { return source_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString source_;
    QString description_;
};

// The text of one of the application's messages. The program carries no message texts, so every
// number gives "An unknown error has occurred!".
QString GetResString(int messageNumber);

// Raises AppError with code vbObjectError + messageNumber, the given source and GetResString's text.
[[noreturn]] void RaiseAppError(int messageNumber, const QString& source);

} // namespace modErrorHandling
