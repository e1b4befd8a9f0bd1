#pragma once

#include <QString>

// Passwords of the embedded server's users (Password..tbPasswordMaster.PasswordHash): salted PBKDF2 with
// HMAC-SHA256, stored as "pbkdf2-sha256:<iterations>:<salt base64>:<hash base64>".
namespace localserver {

// A new stored form of password: 100000 iterations, a 16-byte random salt.
QString HashPassword(const QString& password);
// True when password matches the stored form; false for a wrong password and for a malformed stored text.
bool VerifyPassword(const QString& password, const QString& stored);
// The work of VerifyPassword against a stored form of HashPassword, checked against nothing: a log-in refused
// for a user name that does not exist then takes as long as one refused for a wrong password.
void SpendPasswordCheck(const QString& password);

} // namespace localserver
