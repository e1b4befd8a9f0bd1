#include "core/ActivityLog.h"

#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QString>

namespace activitylog {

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

QString UpdateLogRemarksStatement(const QString& employeeCode, const QString& remarks)
{
    return "Billing..sp_Billing_UpdateLogRemarks " + db::Quote(employeeCode) + ", " + db::Quote(remarks);
}

} // namespace activitylog

void ActivityLogWriter::Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks)
{
    db::Connection& connection = session::Connection();
    session::InTransaction(connection, [&] {
        // Writing the open rows first takes their write lock, so no other workstation can read the
        // same remarks and overwrite this action before the commit.
        connection.Execute(activitylog::LockOpenRowsStatement(strEmployeeCode));
        db::Recordset rs =
            connection.OpenRecordset(activitylog::OpenLogRemarksQuery(strEmployeeCode), db::CursorType::Static,
                                     db::LockType::ReadOnly, db::CursorLocation::Client);
        QString remarks;
        if (!rs.Eof())
            remarks = rs.Fields("Remarks").Text() + strRemarks;
        rs.Close();
        connection.Execute(activitylog::UpdateLogRemarksStatement(strEmployeeCode, remarks));
    });
}
