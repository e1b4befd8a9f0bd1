#include "platform/components/CurrentUser.h"

#include "platform/components/Connections.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/crypto/Password.h"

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
    dialog.User = this;
    dialog.Show(ui::Modal);
    dialog.User = nullptr;
}

bool clsCurrentUser::LogIn(const QString& server, const QString& user, const QString& password, QString* reason)
{
    std::shared_ptr<db::Connection> connection;
    try {
        connection = OpenServer(server, user, password);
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

bool clsCurrentUser::LogInOn(std::shared_ptr<db::Connection> connection, const QString& user,
                             const QString& password, QString* reason)
{
    const QString name = user.trimmed();
    db::Recordset row;
    try {
        // The user row of the department allowed to log in; the password is checked here, never by SQL.
        row = connection->Execute(
            "SELECT EmployeeID, UserName, LastName, FirstName, MiddleName, Position, PasswordHash, UserSettings "
            "FROM Password..tbPasswordMaster WHERE UserName = " + db::Quote(name) +
            " AND DeptCode = " + db::Quote(passwordDeptCode_));
    } catch (const db::Error& error) {
        if (reason)
            *reason = error.Description();
        return false;
    }
    if (name.isEmpty() || row.Eof() || !crypto::VerifyPassword(password, row.Fields("PasswordHash").Text())) {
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
