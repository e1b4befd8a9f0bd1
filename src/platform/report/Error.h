#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A failure of the report run time, carrying the description the user is shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description)
    {
    }
    const QString& Description() const { return description_; }

private:
    QString description_;
};

// The description of a layout file that does not exist.
inline const char* const kFileNotFound = "File not found.";

} // namespace report
