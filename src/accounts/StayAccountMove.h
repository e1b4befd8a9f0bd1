#pragma once

#include <QString>

namespace db {
class Connection;
} // namespace db

// Giving a stay another account, from the account-number window and from the receivable header alike: one
// procedure and one set of refusals, so that a stay has one account, on its record, its header and its lines.
namespace accounts {

// A stay given another account as its window read it: the stay, the account it had when the window loaded, and the
// account it is given.
struct StayMove {
    QString stay;
    QString loadedAccount;
    QString account;
};

// The move itself: Billing..sp_TOLV_UpdateAccountNum, which takes the stay's record and header and what the old
// account has not paid of its lines to the new account.
QString UpdateAccountNumSql(const QString& stayNumber, const QString& account, const QString& employeeCode);

// The stay's records of the interest charged under the account it leaves, given to the account it goes to.
QString MovedInterestChargesSql(const QString& stayNumber, const QString& from, const QString& to);

// Sends the move under the save's transaction after reading again, with the stay's record and receivable lines held,
// what it was decided from: a stay that another workstation has since given another account, shared among accounts
// or put on an invoice of its account is refused with a db::Error naming what changed, and nothing is written. The
// move is refused alike, whichever window asks for it, to a user without the Update Account right and to an account
// that is unknown or inactive (a patient's own account is always active).
void MoveStayToAccount(db::Connection& connection, const StayMove& move, const QString& employeeCode);

} // namespace accounts
