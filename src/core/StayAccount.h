#pragma once

#include <QString>

namespace db {
class Connection;
} // namespace db

// The account a stay's record (its admission or visit) names, as a save reads it again before it writes under it.
// A window loads the stay's account when it opens; another workstation may give the stay another account before the
// Save (the account-number window, the receivable header), taking its lines there: a save that would still write the
// stay's partition or its lines under the account it loaded decides again from the account the stay has now.
namespace stayaccount {

// The stay's record table, "PATIENT_DATA..tbPatient" for an admission, "PATIENT_DATA..tbOutPatient" for a visit.
QString RecordTable(const QString& stay);

// Holds the stay's record until the open transaction ends and reads its account now (blanks trimmed, empty when the
// stay names none or is not on file).
QString AccountNow(db::Connection& connection, const QString& stay);

// Refuses with a db::Error, naming the account the stay has now and the one the window loaded, a stay whose account
// is no longer `loaded`; a window that loaded no account decided nothing from it. Answers the account the stay has
// now, its record held as AccountNow holds it.
QString RefuseAccountChangedSince(db::Connection& connection, const QString& stay, const QString& loaded);

// Refuses with a db::Error an account a window sets that the hospital closed: a company whose status is not active.
// An unknown number or a patient's own account is not refused here.
void RefuseInactiveAccount(db::Connection& connection, const QString& account);

} // namespace stayaccount
