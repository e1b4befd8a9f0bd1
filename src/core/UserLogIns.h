#pragma once

#include <QString>

namespace db {
class Connection;
} // namespace db

// The program's log-ins (Billing..tbTolvUser, with the employee in Password..tbPasswordMaster): created, and their
// passwords set, by a user who may open the user settings; each password stored as the salted derived key the
// log-in checks (crypto/Password.h). Every password is one the hospital chose: none is ever made up or shown.
namespace userlogins {

// A new log-in of this program's department.
struct NewLogIn {
    QString employeeId;
    QString lastName;
    QString firstName;
    QString middleName;
    QString userName;
    QString position;
    QString password;
    bool userSettings = false; // may create log-ins, set passwords and rights
};

// Why the values of a new log-in cannot be stored as they are, "" when they can (the database is not asked).
QString NewLogInRefusal(const NewLogIn& logIn);

// Each of these runs inside the caller's transaction and answers why it stored nothing ("" when it stored):
// a user name another log-in has, an employee who has a log-in already, an unknown employee, a wrong current
// password, a password the rule refuses.
QString CreateLogIn(db::Connection& connection, const NewLogIn& logIn);
// A new password for an employee's log-in, set by a user who may open the user settings.
QString ResetPassword(db::Connection& connection, const QString& employeeId, const QString& password);
// A user's change of his own password, which needs the current one.
QString ChangeOwnPassword(db::Connection& connection, const QString& employeeId, const QString& current,
                          const QString& password);

// The hospital's receivable password (Patient_Data..tbHospitalInfo.ReceivablePassword, which the user settings'
// password window asks for), set by a user who may open the user settings; `stored` receives the form stored.
QString SetReceivablePassword(db::Connection& connection, const QString& password, QString* stored);

} // namespace userlogins
