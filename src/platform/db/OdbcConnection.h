#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace db {

// Connection strings are written and read as FreeTDS reads them, so that a typed user name, password or
// server arrives byte for byte and never adds or changes an attribute: every attribute ends with ';'; a value
// that holds ';' or begins with '{' is put in braces and runs to the first "};" (nothing in it is doubled);
// any other value is written as it is, blanks included. The unixODBC driver manager reads the same text to
// find the driver with slightly different rules (a brace ends at the first single '}').

// One attribute of an ODBC connection string ("Server", "PWD", ...), looked up case-insensitively;
// braced values ({a;b}) come back without their braces. Empty when absent.
QString OdbcAttribute(const QString& connectionString, const QString& key);

// Builds "Key=Value;Key=Value;" from attributes in order, in the form above.
QString OdbcConnectionString(const QList<std::pair<QString, QString>>& attributes);

// The keys of the attributes whose values no connection string can carry exactly: read back differently by
// FreeTDS, or letting the driver manager see a driver, data source, file or attribute of their own (a value
// that holds "};", or a '}' and a ';' in certain orders, or a NUL). Empty when every value is carried.
QStringList OdbcUncarried(const QList<std::pair<QString, QString>>& attributes);

// What Qt's ODBC driver is given to log in: it sends databaseName + ";PWD=" + password, and takes the whole
// text for a file data source when the database name holds ".dsn", so the database name is the driver
// attribute alone and everything else, password first, travels in the password.
struct QodbcLogIn {
    QString databaseName;
    QString password;
};
QodbcLogIn QodbcLogInFor(const QString& connectionString);

// The connection string without its password attributes (PWD, Password), as it may be kept or shown.
QString WithoutPassword(const QString& connectionString);

// The server's message out of the driver's diagnostic records: the "[unixODBC][FreeTDS][SQL Server]"
// tags in front of each record are the components that passed it on, not part of what a user reads.
QString OdbcServerMessage(const QString& diagnostics);

// ODBC's call escape for a stored procedure with one marker per parameter, the return value (when a
// parameter has that direction) first: "{call Patient_Data..sp_adm_GetNewHospNum(?)}",
// "{? = call Billing..fnX(?, ?)}". The name is sent as given. `order` receives the parameters'
// indexes in marker order.
QString OdbcCallText(const QString& name, const QList<Parameter>& parameters, QList<qsizetype>* order = nullptr);

// The value bound for a parameter, and what an output's bound value means once the call returned.
// Qt's ODBC driver sizes a text output's buffer from the value bound, so an output is bound as
// Size + 1 characters that no server sends; a text still holding them was never delivered (NULL).
QVariant OdbcBoundValue(const Parameter& parameter);
QVariant OdbcReceivedValue(const QVariant& bound);

// The production backend: SQL Server (or any ODBC data source) through Qt's ODBC driver. Statements
// go to the server exactly as given; every result of a batch is read whole.
//
//   db::OdbcConnection conn("Driver=FreeTDS;Server=srv;Port=1433;TDS_Version=7.4;Database=Billing;UID=u;PWD=p");
//   conn.Open();   // throws db::Error with the driver's message
//
// The password serves the log-in only: ConnectionString() and every error text leave it out, and
// nothing here keeps it once the connection is open.
class OdbcConnection : public Connection {
public:
    explicit OdbcConnection(const QString& connectionString);
    ~OdbcConnection() override;

    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Logs in; a failed attempt may be retried on the same object, a closed connection cannot be
    // opened again.
    void Open();
    bool IsOpen() const override;
    // Rolls back a transaction still open, then disconnects.
    void Close() override;
    // The connection string's Server (FreeTDS's Servername or the DSN when it has none).
    QString ServerName() const override;

protected:
    ExecResult RunSql(const QString& sql) override;
    // Sent as "{call name(?, ...)}" with one bound value per parameter; output and input-output
    // parameters receive what the server returned.
    ExecResult RunProcedure(const QString& name, QList<Parameter>& parameters) override;
    void StartTransaction() override;
    void FinishTransaction(bool commit) override;

private:
    QString fullConnectionString_; // with the password; emptied once the log-in is done
    QString connectionName_;       // unique QSqlDatabase name of this instance
    bool open_ = false;
    bool closed_ = false;
};

} // namespace db
