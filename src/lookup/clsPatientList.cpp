/*
 * Hands a last name to the shared modal picker and copies its fields back, an empty HospNum
 * meaning nothing was picked.
 */
#include "lookup/clsPatientList.h"

#include "lookup/frmPatientList.h"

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
