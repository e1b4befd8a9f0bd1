#pragma once

#include <QString>

#include <memory>

namespace db {
class Connection;
} // namespace db

namespace components {

class clsCurrentUser;

// The end-of-program service of the login component: releases the log-in's connection.
class clsOvantaClasses {
public:
    explicit clsOvantaClasses(clsCurrentUser& owner) : owner_(owner) {}
    void endprogram();

private:
    clsCurrentUser& owner_;
};

// Who logged in, as the user row and the server tell it.
struct UserIdentity {
    QString employeecode;
    QString employeename;
    QString Position;
    QString ServerName;
    QString UserId;
    bool CheckUserSettings = false;
};

// The login component: its own log-in dialog, the logged-in user's identity and the one database
// connection of the process.
//
// Server "(local)" is the embedded database in the user's data folder (a new folder's first start, the demo or
// a new hospital, comes before its log-in: StartLocalFolder); any other name is a SQL Server reached through ODBC,
// where the user name and password typed are also the database log-in. The password is checked against the salted hash
// of the user's log-in in Billing..tbTolvUser, which must belong to the department PasswordDeptCode and to an employee
// of Password..tbPasswordMaster.
class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();
    clsCurrentUser(const clsCurrentUser&) = delete;
    clsCurrentUser& operator=(const clsCurrentUser&) = delete;

    // The department whose users may log in.
    const QString& PasswordDeptCode() const { return passwordDeptCode_; }
    void SetPasswordDeptCode(const QString& code) { passwordDeptCode_ = code; }

    // Shows the log-in dialog (frmLogin); returns when the user has logged in or given up.
    void ShowMain();

    bool Connected() const;
    const QString& employeecode() const { return who_.employeecode; }
    const QString& employeename() const { return who_.employeename; }
    const QString& Position() const { return who_.Position; }
    const QString& ServerName() const { return who_.ServerName; }
    const QString& UserId() const { return who_.UserId; }
    // The database password is never handed out: report tables read through the open connection.
    QString serverpassword() const { return QString(); }
    bool CheckUserSettings() const { return who_.CheckUserSettings; }
    db::Connection* SQLConnection() const { return connection_.get(); }
    std::shared_ptr<db::Connection> SharedConnection() const { return connection_; }
    clsOvantaClasses& ovantaclassess() { return classes_; }

    // Logs in without the dialog (the dialog's OK calls it). On refusal returns false with the reason
    // as the dialog shows it; a wrong user name and a wrong password give the same reason.
    bool LogIn(const QString& server, const QString& user, const QString& password, QString* reason = nullptr);
    // Checks the user on a connection that is already open and, when accepted, adopts it.
    bool LogInOn(std::shared_ptr<db::Connection> connection, const QString& user, const QString& password,
                 QString* reason = nullptr);
    // Adopts an open connection and an identity with no check (window tests that need a logged-in user).
    void Adopt(std::shared_ptr<db::Connection> connection, const UserIdentity& who);

    // Closes the connection; Connected becomes false.
    void Disconnect();

    // The message of a refused log-in.
    static QString RefusalText();

private:
    QString passwordDeptCode_;
    UserIdentity who_;
    std::shared_ptr<db::Connection> connection_;
    clsOvantaClasses classes_{*this};
};

} // namespace components
