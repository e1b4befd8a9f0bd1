#pragma once

class QString;

// The activity log: what each user did during a log-in, appended to the Remarks of the user's open
// row of Billing..tbBilling_UserLogin.
class ActivityLogWriter {
public:
    // Appends an action text to the Remarks of the employee's open log row. The read of the row and
    // its rewrite are one transaction that first locks the open rows, so two workstations of the same
    // user that log at the same moment lose neither action. Database errors pass to the caller, with
    // the row as it was.
    void Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks);
};

namespace activitylog {
// Rewrites the employee's open rows unchanged: the write takes their lock before the read.
QString LockOpenRowsStatement(const QString& employeeCode);
// The read of the open log row's remarks.
QString OpenLogRemarksQuery(const QString& employeeCode);
// The rewrite of the open log row's remarks with the whole new text.
QString UpdateLogRemarksStatement(const QString& employeeCode, const QString& remarks);
} // namespace activitylog
