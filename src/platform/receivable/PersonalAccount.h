#pragma once

#include <QString>

// Which typed account code names the personal account, decided here for every window that takes an account code: the
// personal account's number is the patient's hospital number, a code longer than 4 characters whose first six read as
// a number; it is taken as typed, without a look-up of the companies.
namespace receivable {

bool IsPersonalAccountCode(const QString& code);

} // namespace receivable
