#include "core/ActivityLog.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"

#include <QString>

namespace activitylog {

QString ContinuedLogText()
{
    return QStringLiteral("LogIn (TOLV) continued:");
}

QString LockOpenRowsStatement(const QString& employeeCode)
{
    return "Update Billing..tbBilling_UserLogin Set Remarks = Remarks Where EmployeeID = " + db::Quote(employeeCode) +
           " and LogOutDate is null";
}

QString OpenLogRemarksQuery(const QString& employeeCode)
{
    return "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = " + db::Quote(employeeCode) +
           " and LogOutDate is null;";
}

QString OpenLogLoginQuery(const QString& employeeCode)
{
    return "Select LoginDate From Billing..tbBilling_UserLogin Where EmployeeID = " + db::Quote(employeeCode) +
           " and LogOutDate is null";
}

QString UpdateLogRemarksStatement(const QString& employeeCode, const QString& remarks)
{
    return "Billing..sp_Billing_UpdateLogRemarks " + db::Quote(employeeCode) + ", " + db::Quote(remarks);
}

} // namespace activitylog

namespace {

db::Recordset openClient(db::Connection& connection, const QString& sql)
{
    return connection.OpenRecordset(sql, db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
}

// Closes the employee's full row and opens the row its log-in goes on in, with the full row's log-in time, so
// that the log viewer shows both as one log-in. Answers the new row's remarks as the server keeps them.
QString continueOnANewRow(db::Connection& connection, const QString& employeeCode)
{
    db::Recordset login = openClient(connection, activitylog::OpenLogLoginQuery(employeeCode));
    const QString loginTime = login.Eof() ? QString() : login.Fields("LoginDate").Text();
    login.Close();
    ModTOLV::OpenLogRow(connection, employeeCode, activitylog::ContinuedLogText(), loginTime);
    db::Recordset rs = openClient(connection, activitylog::OpenLogRemarksQuery(employeeCode));
    const QString remarks = rs.Eof() ? QString() : rs.Fields("Remarks").Text();
    const bool opened = !rs.Eof();
    rs.Close();
    if (!opened || remarks.size() >= activitylog::RemarksWidth)
        throw db::Error(QStringLiteral("The activity log could not go on in a new log row of user ") + employeeCode +
                        QStringLiteral("."));
    return remarks;
}

} // namespace

void ActivityLogWriter::Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks)
{
    db::Connection& connection = session::Connection();
    session::InTransaction(connection, [&] {
        // Writing the open rows first takes their write lock, so no other workstation can read the
        // same remarks and overwrite this action before the commit.
        connection.Execute(activitylog::LockOpenRowsStatement(strEmployeeCode));
        db::Recordset rs = openClient(connection, activitylog::OpenLogRemarksQuery(strEmployeeCode));
        if (rs.Eof()) {
            rs.Close();
            connection.Execute(activitylog::UpdateLogRemarksStatement(strEmployeeCode, QString()));
            return;
        }
        QString remarks = rs.Fields("Remarks").Text();
        rs.Close();
        QString action = strRemarks;
        // A row keeps whole actions, so that a search of the log by a stay finds each action in one row; only an
        // action longer than a row would be is split, what fits going to the row it starts in.
        while (remarks.size() + action.size() > activitylog::RemarksWidth) {
            const qsizetype room = activitylog::RemarksWidth - remarks.size();
            if (room > 0 && action.size() > activitylog::RemarksWidth - activitylog::ContinuedLogText().size()) {
                connection.Execute(
                    activitylog::UpdateLogRemarksStatement(strEmployeeCode, remarks + action.left(room)));
                action = action.mid(room);
            }
            remarks = continueOnANewRow(connection, strEmployeeCode);
        }
        connection.Execute(activitylog::UpdateLogRemarksStatement(strEmployeeCode, remarks + action));
    });
}
