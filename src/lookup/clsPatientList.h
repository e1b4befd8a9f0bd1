#pragma once

#include "core/ActivityLog.h"

#include <QString>

// Two services in one class: the activity-log writer (the one every window reaches through
// ModTOLV::ActivityLog() is core's), and the patient picker that searches the patient master by
// last name.
class clsPatientList : public ActivityLogWriter {
public:
    // The picked patient (empty until a pick; LastName holds the search name until then).
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString HospNum;

    // Shows frmPatientList for a last name; true when a patient was picked.
    bool SearchPatient(const QString& strLastName);
};
