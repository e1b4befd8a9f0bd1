#pragma once

#include <QString>

// Two services in one class: the activity-log writer that every window reaches through
// ModTOLV::ActivityLog(), and the patient picker that searches the patient master by last name.
class clsPatientList {
public:
    // The picked patient (empty until a pick; LastName holds the search name until then).
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString HospNum;

    // Shows frmPatientList for a last name; true when a patient was picked.
    bool SearchPatient(const QString& strLastName);

    // Appends an action text to the Remarks of the employee's open log row. The read of the row and
    // its rewrite are one transaction that first locks the open rows, so two workstations of the same
    // user that log at the same moment lose neither action. Database errors pass to the caller, with
    // the row as it was.
    void Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks);
};

namespace lookup {
// The read of the open log row's remarks.
QString OpenLogRemarksQuery(const QString& employeeCode);
// The rewrite of the open log row's remarks with the whole new text.
QString UpdateLogRemarksStatement(const QString& employeeCode, const QString& remarks);
} // namespace lookup
