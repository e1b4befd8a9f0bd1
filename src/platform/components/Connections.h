#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace db {
class Connection;
} // namespace db

namespace localserver {
class LocalServer;
} // namespace localserver

// How the components reach the database. The login component opens the process's one connection; the
// components that are handed its connection string (billing, patient search) share that open connection
// instead of logging in again, since the string keeps no password.
namespace components {

// The embedded server's name in the log-in dialog.
inline const QString kLocalServerName = QStringLiteral("(local)");

// Opens a connection to a server: "(local)" (any letter case, or empty) is the embedded database in the
// user's data folder, whose first start (StartLocalFolder) is run when the folder is new; any other name is a SQL
// Server through ODBC (OdbcAttributes). Throws db::Error.
std::shared_ptr<db::Connection> OpenServer(const QString& server, const QString& user, const QString& password);

// The ODBC attributes of a log-in to a SQL Server. The workstation's settings (section DATABASE) name the
// driver ("OdbcDriver", FreeTDS), the port ("Port", 1433), the protocol version ("TdsVersion", 7.4) and the
// database ("Database", Billing); the defaults in brackets stand when a key is not set.
QList<std::pair<QString, QString>> OdbcAttributes(const QString& server, const QString& user, const QString& password);

// Whether a server name of the log-in dialog is the embedded database: "(local)" in any letter case, or nothing.
bool IsLocalServerName(const QString& server);

// Whether a connection is to the embedded database (any other is to a hospital's SQL Server, where the hospital's
// other systems keep some of the counters and records the embedded database keeps itself).
bool IsEmbedded(const db::Connection& connection);

// Whether the embedded database's data folder holds no hospital yet (never while a test's server stands in).
bool LocalFolderIsNew();

// What the first start of a new data folder made of it: ready once the folder holds a hospital; administrator is
// the user name a new hospital's administrator chose ("" for the demo, and when the folder was not new).
struct FirstStart {
    bool ready = false;
    QString administrator;
};
// The first start of a new data folder: asks whether to build the demo hospital or to start a new hospital with
// its settings and administrator (frmFirstStart), and builds it. The environment value AR_FIRST_START answers
// the question for unattended installs: "demo" builds the demo without asking, "new" opens the new hospital's
// page at once. Not ready when the user gave up; nothing is made then. Throws db::Error.
FirstStart StartLocalFolder();

// What the first start shows while a new data folder receives the demo hospital, and a new hospital.
QString FirstStartNoticeText();
QString NewHospitalNoticeText();

// Makes "(local)" reach this embedded server instead of the data folder's (tests); nullptr restores the
// data folder.
void UseLocalServer(std::shared_ptr<localserver::LocalServer> server);

// The folder of the embedded databases (AR_DATA_DIR when set, else the user's application data folder).
QString LocalDataFolder();

// Remembers an open connection under its connection string, for ShareConnection.
void RegisterConnection(const std::shared_ptr<db::Connection>& connection);
// The open connection registered under this connection string; nullptr when there is none.
std::shared_ptr<db::Connection> ShareConnection(const QString& connectionString);

} // namespace components
