/*
 * Creates log-ins and replaces passwords, storing only what crypto::HashPassword gives. Each
 * public function answers with a text: empty when done, otherwise the refusal to show, while
 * database errors pass through as exceptions. The checks come before the first write, so a refused
 * request leaves the tables as they were. No transaction is opened here; the inserts of a new
 * log-in stand or fall together only inside one that the caller holds.
 */
#include "core/UserLogIns.h"

#include "platform/crypto/Password.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace userlogins {

namespace {

// The department whose users log in to this program (the login component's PasswordDeptCode).
const QString kDepartment = QStringLiteral("7");

// Measures the trimmed text, because that is what CreateLogIn stores. The width itself is allowed:
// an employee ID of 10 characters passes and one of 11 is refused.
QString tooLong(const QString& value, int width, const char* what)
{
    if (value.trimmed().size() > width)
        return QStringLiteral("The %1 may have at most %2 characters.").arg(QLatin1String(what)).arg(width);
    return QString();
}

// True when the query gives at least one row. The set is closed before answering, so it is not
// left open when the caller runs its next statement.
bool exists(db::Connection& connection, const QString& sql)
{
    db::Recordset rs = connection.Execute(sql);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

// An update that matches no row goes unnoticed here, so callers must first have found the
// employee's log-in in this department. The answer is always empty, which lets them return it
// directly as their own success.
QString storePassword(db::Connection& connection, const QString& employeeId, const QString& password)
{
    connection.Execute("UPDATE Billing..tbTolvUser SET PasswordHash = " + db::Quote(crypto::HashPassword(password)) +
                       " WHERE EmployeeID = " + db::Quote(employeeId.trimmed()) +
                       " AND DeptCode = " + db::Quote(kDepartment));
    return QString();
}

} // namespace

// Tells one refusal at a time: missing entries first, then lengths in the order listed, the
// password last. First name, middle name and position may be empty, since only their length is
// checked. It reads no table, so a form can call it before there is a connection.
QString NewLogInRefusal(const NewLogIn& logIn)
{
    if (logIn.employeeId.trimmed().isEmpty())
        return QStringLiteral("Please enter the employee ID.");
    if (logIn.lastName.trimmed().isEmpty())
        return QStringLiteral("Please enter the last name.");
    if (logIn.userName.trimmed().isEmpty())
        return QStringLiteral("Please enter the user name.");
    for (const QString& refusal :
         {tooLong(logIn.employeeId, 10, "employee ID"), tooLong(logIn.lastName, 50, "last name"),
          tooLong(logIn.firstName, 50, "first name"), tooLong(logIn.middleName, 50, "middle name"),
          tooLong(logIn.userName, 20, "user name"), tooLong(logIn.position, 60, "position")})
        if (!refusal.isEmpty())
            return refusal;
    return crypto::PasswordRefusal(logIn.password);
}

QString CreateLogIn(db::Connection& connection, const NewLogIn& logIn)
{
    const QString refusal = NewLogInRefusal(logIn);
    if (!refusal.isEmpty())
        return refusal;
    const QString employee = logIn.employeeId.trimmed();
    const QString user = logIn.userName.trimmed();
    // Looked up without the department, so a name in use under any DeptCode is refused. When both
    // the name and the employee are taken, the name is the one told.
    if (exists(connection, "SELECT EmployeeID FROM Billing..tbTolvUser WHERE UserName = " + db::Quote(user)))
        return QStringLiteral("Another log-in has the user name %1.").arg(user);
    if (exists(connection, "SELECT EmployeeID FROM Billing..tbTolvUser WHERE EmployeeID = " + db::Quote(employee)))
        return QStringLiteral("The employee %1 has a log-in already: reset its password instead.").arg(employee);
    // An employee the password module knows keeps his name there; a new one is entered with his log-in.
    if (!exists(connection,
                "SELECT EmployeeID FROM Password..tbPasswordMaster WHERE EmployeeID = " + db::Quote(employee)))
        connection.Execute("INSERT INTO Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) "
                           "VALUES (" +
                           db::Quote(employee) + ", " + db::Quote(logIn.lastName.trimmed()) + ", " +
                           db::Quote(logIn.firstName.trimmed()) + ", " + db::Quote(logIn.middleName.trimmed()) + ")");
    // Comes after the password module's entry, so the employee is on file there by the time the
    // log-in is written.
    connection.Execute("INSERT INTO Billing..tbTolvUser (EmployeeID, UserName, Position, PasswordHash, DeptCode, "
                       "UserSettings) VALUES (" +
                       db::Quote(employee) + ", " + db::Quote(user) + ", " + db::Quote(logIn.position.trimmed()) +
                       ", " + db::Quote(crypto::HashPassword(logIn.password)) + ", " + db::Quote(kDepartment) + ", " +
                       (logIn.userSettings ? "1" : "0") + ")");
    return QString();
}

QString ResetPassword(db::Connection& connection, const QString& employeeId, const QString& password)
{
    // Checked before the lookup, so an unacceptable password is told even for an employee without
    // a log-in.
    const QString refusal = crypto::PasswordRefusal(password);
    if (!refusal.isEmpty())
        return refusal;
    if (!exists(connection, "SELECT EmployeeID FROM Billing..tbTolvUser WHERE EmployeeID = " +
                                db::Quote(employeeId.trimmed()) + " AND DeptCode = " + db::Quote(kDepartment)))
        return QStringLiteral("The employee %1 has no log-in.").arg(employeeId.trimmed());
    return storePassword(connection, employeeId, password);
}

QString ChangeOwnPassword(db::Connection& connection, const QString& employeeId, const QString& current,
                          const QString& password)
{
    db::Recordset rs = connection.Execute(
        "SELECT PasswordHash FROM Billing..tbTolvUser WHERE EmployeeID = " + db::Quote(employeeId.trimmed()) +
        " AND DeptCode = " + db::Quote(kDepartment));
    // A missing row and an empty hash both become an empty text, which the next test refuses.
    const QString stored = rs.Eof() ? QString() : rs.Fields("PasswordHash").Text();
    rs.Close();
    // The empty case is decided before VerifyPassword is called. An employee without a log-in gets
    // the same answer as a wrong password.
    if (stored.isEmpty() || !crypto::VerifyPassword(current, stored))
        return QStringLiteral("The current password is not correct.");
    const QString refusal = crypto::PasswordRefusal(password);
    if (!refusal.isEmpty())
        return refusal;
    // Comparing the typed texts is enough, because current has just been verified against the
    // stored hash.
    if (password == current)
        return QStringLiteral("The new password is the current one: please choose another.");
    return storePassword(connection, employeeId, password);
}

QString SetReceivablePassword(db::Connection& connection, const QString& password, QString* stored)
{
    const QString refusal = crypto::PasswordRefusal(password);
    if (!refusal.isEmpty())
        return refusal;
    const QString hash = crypto::HashPassword(password);
    qint64 rows = 0;
    // There is no WHERE, so every row of the settings table gets the same hash. The row count is
    // the only sign that there was one to update.
    connection.Execute("UPDATE Patient_Data..tbHospitalInfo SET ReceivablePassword = " + db::Quote(hash), &rows);
    if (rows == 0)
        return QStringLiteral("The hospital's settings have no row to keep the password in.");
    // The caller's text is set only after the update reached a row; on a refusal it keeps its old
    // value. A caller that does not need the hash passes null.
    if (stored)
        *stored = hash;
    return QString();
}

} // namespace userlogins
