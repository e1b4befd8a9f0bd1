#include "lookup/clsPatientList.h"

#include "lookup/LookupSupport.h"
#include "lookup/frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace lookup {

QString OpenLogRemarksQuery(const QString& employeeCode)
{
    return "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = " + db::Quote(employeeCode) +
           " and LogOutDate is null;";
}

QString UpdateLogRemarksStatement(const QString& employeeCode, const QString& remarks)
{
    return "Billing..sp_Billing_UpdateLogRemarks " + db::Quote(employeeCode) + ", " + db::Quote(remarks);
}

} // namespace lookup

bool clsPatientList::SearchPatient(const QString& strLastName)
{
    frmPatientList& picker = frmPatientList::Default();
    picker.LastName = strLastName;
    picker.Show(ui::Modal);
    HospNum = picker.HospNum;
    LastName = picker.LastName;
    FirstName = picker.FirstName;
    MiddleName = picker.MiddleName;
    return !HospNum.isEmpty();
}

void clsPatientList::Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks)
{
    db::Connection& connection = lookup::LoginConnection();
    connection.BeginTrans();
    try {
        // Writing the open rows first takes their write lock, so no other workstation can read the
        // same remarks and overwrite this action before the commit.
        connection.Execute("Update Billing..tbBilling_UserLogin Set Remarks = Remarks Where EmployeeID = " +
                           db::Quote(strEmployeeCode) + " and LogOutDate is null");
        db::Recordset rs = connection.OpenRecordset(lookup::OpenLogRemarksQuery(strEmployeeCode),
                                                    db::CursorType::Static, db::LockType::ReadOnly,
                                                    db::CursorLocation::Client);
        QString remarks;
        if (!rs.Eof())
            remarks = rs.Fields("Remarks").Text() + strRemarks;
        rs.Close();
        connection.Execute(lookup::UpdateLogRemarksStatement(strEmployeeCode, remarks));
        connection.CommitTrans();
    } catch (...) {
        if (connection.TransactionLevel() > 0)
            connection.RollbackTrans();
        throw;
    }
}
