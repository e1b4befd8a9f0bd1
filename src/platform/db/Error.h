#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database (or by the seam itself), carrying the server's message text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description, const QString& statement = QString(), int nativeCode = 0);

    // The server's message text, as a message box shows it.
    const QString& Description() const { return description_; }
    // The statement that failed, when there was one.
    const QString& Statement() const { return statement_; }
    int NativeCode() const { return nativeCode_; }

private:
    QString description_;
    QString statement_;
    int nativeCode_ = 0;
};

} // namespace db
