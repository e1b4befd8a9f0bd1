#include "platform/components/CurrentUser.h"

#include "platform/components/Connections.h"
#include "platform/components/frmLogin.h"
#include "platform/crypto/Password.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/SqlText.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"

namespace components {

namespace {

QString fullName(const db::Recordset& row)
{
    QStringList parts;
    for (const char* column : {"FirstName", "MiddleName", "LastName"}) {
        const QString part = row.Fields(QString::fromLatin1(column)).Text().trimmed();
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(' ');
}

// A typed value that the ODBC driver could not receive unchanged (a mix of braces and semicolons that its
// connection string cannot carry) is refused before any connection is tried; the value itself is never shown.
QString uncarriedText(const QString& server, const QString& user, const QString& password)
{
    const QString name = server.trimmed();
    if (name.isEmpty() || name.compare(kLocalServerName, Qt::CaseInsensitive) == 0)
        return QString();
    const QStringList keys = db::OdbcUncarried({{"Server", name}, {"UID", user}, {"PWD", password}});
    if (keys.isEmpty())
        return QString();
    const QString what = keys.first() == "PWD"   ? QStringLiteral("password")
                         : keys.first() == "UID" ? QStringLiteral("user name")
                                                 : QStringLiteral("server name");
    return QStringLiteral("The %1 cannot be sent to the server: the database driver cannot receive its mix of "
                          "\"{\", \"}\" and \";\" unchanged. Use a %1 without it.")
        .arg(what);
}

} // namespace

void clsOvantaClasses::endprogram()
{
    owner_.Disconnect();
}

clsCurrentUser::clsCurrentUser() = default;

clsCurrentUser::~clsCurrentUser() = default;

QString clsCurrentUser::RefusalText()
{
    return QStringLiteral("The user name or password is not correct.");
}

bool clsCurrentUser::Connected() const
{
    return connection_ && connection_->IsOpen();
}

void clsCurrentUser::ShowMain()
{
    frmLogin& dialog = frmLogin::Default();
    // The first start on a new data folder comes before the log-in: the demo's users, or the new hospital's
    // administrator, exist only once it is done. Giving up there leaves the log-in to another server.
    if (IsLocalServerName(settings::GetSetting("OvantaAR", "LOGIN", "Server", kLocalServerName)))
        dialog.OfferFirstStart();
    dialog.User = this;
    dialog.Show(ui::Modal);
    dialog.User = nullptr;
}

bool clsCurrentUser::LogIn(const QString& server, const QString& user, const QString& password, QString* reason)
{
    const QString uncarried = uncarriedText(server, user, password);
    if (!uncarried.isEmpty()) {
        if (reason)
            *reason = uncarried;
        return false;
    }
    std::shared_ptr<db::Connection> connection;
    try {
        connection = OpenServer(server, user, password);
    } catch (const localserver::FolderRefused& refused) {
        // The data folder's own refusal is the clerk's whole answer: which folder and file, and what to do.
        if (reason)
            *reason = refused.Description();
        return false;
    } catch (const db::Error& error) {
        // The server's own refusal of a database log-in says nothing about which value was wrong either.
        if (reason)
            *reason = QStringLiteral("Cannot connect to the server %1.\n%2").arg(server.trimmed(), error.Description());
        return false;
    }
    if (!LogInOn(connection, user, password, reason)) {
        connection->Close();
        return false;
    }
    return true;
}

bool clsCurrentUser::LogInOn(std::shared_ptr<db::Connection> connection, const QString& user, const QString& password,
                             QString* reason)
{
    const QString name = user.trimmed();
    db::Recordset row;
    try {
        // The program's log-in of an employee the password module knows, of the department allowed to log in; the
        // password is checked here, never by SQL.
        row = connection->Execute(
            "SELECT P.EmployeeID, U.UserName, P.LastName, P.FirstName, P.MiddleName, U.Position, U.PasswordHash, "
            "U.UserSettings FROM Billing..tbTolvUser U JOIN Password..tbPasswordMaster P ON P.EmployeeID = "
            "U.EmployeeID WHERE U.UserName = " +
            db::Quote(name) + " AND U.DeptCode = " + db::Quote(passwordDeptCode_));
    } catch (const db::Error& error) {
        if (reason)
            *reason = error.Description();
        return false;
    }
    // The password's check runs whether or not the user exists, so that how long a refusal takes does not
    // tell which user names are real.
    const bool known = !name.isEmpty() && !row.Eof();
    if (!known)
        crypto::SpendPasswordCheck(password);
    if (!known || !crypto::VerifyPassword(password, row.Fields("PasswordHash").Text())) {
        if (reason)
            *reason = RefusalText();
        return false;
    }
    UserIdentity who;
    who.employeecode = row.Fields("EmployeeID").Text().trimmed();
    who.employeename = fullName(row);
    who.Position = row.Fields("Position").Text().trimmed();
    who.ServerName = connection->ServerName();
    who.UserId = name;
    const QVariant settingsRight = row["UserSettings"];
    who.CheckUserSettings = !settingsRight.isNull() && settingsRight.toString() != "0" &&
                            settingsRight.toString().compare("false", Qt::CaseInsensitive) != 0;
    Adopt(std::move(connection), who);
    return true;
}

void clsCurrentUser::Adopt(std::shared_ptr<db::Connection> connection, const UserIdentity& who)
{
    connection_ = std::move(connection);
    who_ = who;
    if (who_.ServerName.isEmpty() && connection_)
        who_.ServerName = connection_->ServerName();
    RegisterConnection(connection_);
}

void clsCurrentUser::Disconnect()
{
    if (connection_ && connection_->IsOpen())
        connection_->Close();
}

} // namespace components
