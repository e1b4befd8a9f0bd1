#pragma once

class QString;

// The activity log: what each user did during a log-in, appended to the Remarks of the user's open
// row of Billing..tbBilling_UserLogin.
class ActivityLogWriter {
public:
    // Appends an action text to the Remarks of the employee's open log row. The read of the row and
    // its rewrite are one transaction that first locks the open rows, so two workstations of the same
    // user that log at the same moment lose neither action. An action the row has no more room for
    // goes on in a new row of the same log-in (activitylog::RemarksWidth). Database errors pass to the
    // caller, with the rows as they were.
    void Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks);
};

namespace activitylog {

// What the Remarks of a log row hold, on the hospital's server as on the embedded one (varchar(8000)).
// No statement the program sends carries a longer remarks text: a server refuses it, and every action
// logged after it would fail with it.
inline constexpr int RemarksWidth = 8000;

// What a log row that goes on from a full row of the same log-in begins with.
QString ContinuedLogText();

// Rewrites the employee's open rows unchanged: the write takes their lock before the read.
QString LockOpenRowsStatement(const QString& employeeCode);
// The read of the open log row's remarks.
QString OpenLogRemarksQuery(const QString& employeeCode);
// The log-in time of the open log row, which the row that goes on from it carries too.
QString OpenLogLoginQuery(const QString& employeeCode);
// The rewrite of the open log row's remarks with the whole new text.
QString UpdateLogRemarksStatement(const QString& employeeCode, const QString& remarks);

} // namespace activitylog
