#pragma once

#include <QString>

// Stored passwords (the users' Billing..tbTolvUser.PasswordHash, the receivable password of the
// hospital's settings): salted PBKDF2 with HMAC-SHA256, stored as
// "pbkdf2-sha256:<iterations>:<salt base64>:<hash base64>". The embedded server that keeps them and the
// program that checks a typed password both use this one unit.
namespace crypto {

// A new stored form of password: 100000 iterations, a 16-byte random salt.
QString HashPassword(const QString& password);
// True when password matches the stored form; false for a wrong password and for a malformed stored text.
bool VerifyPassword(const QString& password, const QString& stored);
// The work of VerifyPassword against a stored form of HashPassword, checked against nothing: a log-in refused
// for a user name that does not exist then takes as long as one refused for a wrong password.
void SpendPasswordCheck(const QString& password);

// Why a password a hospital chooses for a log-in cannot be taken, "" when it can: eight characters at least, not all of
// them blanks. Every place where a password is chosen (a new hospital's administrator, a new log-in, a reset, a
// change of one's own) asks this one rule.
QString PasswordRefusal(const QString& password);

// From now on in this process, a key derived once from a password, salt and count of iterations is kept and given
// again for the same three. For test programs only, which log in hundreds of times with the demo's few passwords:
// the derivation, slow on purpose, was a tenth of their time. The program never calls it, so that no password's key
// outlives its check there.
void KeepDerivedKeys();

} // namespace crypto
