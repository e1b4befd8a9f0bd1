#include "payroll/WindowParts.h"

#include "core/Session.h"
#include "core/StayKind.h"
#include "platform/components/PatientSearch.h"

#include <QLabel>
#include <QLineEdit>

namespace payroll {

void Emphasize(QLabel* heading)
{
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
}

} // namespace payroll

namespace payroll {

void LoadStayHeader(const QString& hospNum, const QString& admissionNumber, const StayHeaderBoxes& boxes)
{
    components::clsPatientSearch& search = session::PatientSearch();
    if (staykind::IsInPatient(admissionNumber)) {
        components::clsAdmission& stay = search.Admission();
        if (stay.OpenAdmission(admissionNumber, hospNum)) {
            boxes.account->setText(stay.Account.AccountNumber);
            boxes.room->setText(stay.Room.RoomId);
            boxes.idNum->setText(admissionNumber);
            if (!hospNum.trimmed().isEmpty()) {
                boxes.hospNum->setText(stay.Patient.HospitalNumber);
                const QString names[] = {stay.Patient.LastName, stay.Patient.FirstName, stay.Patient.MiddleName};
                for (int i = 0; i < 3; ++i)
                    boxes.names[i]->setText(names[i].trimmed());
            }
        }
    } else {
        bool found = false;
        try {
            found = search.PatientClass().clsoutpatient().OpenOutPatient(admissionNumber);
        } catch (...) {
            found = false; // a visit that cannot be opened counts as not found
        }
        if (found) {
            boxes.account->setText(search.PatientClass().clsoutpatient().Account.AccountNumber);
            boxes.room->setText(QStringLiteral("OPD"));
        }
    }
    components::clsPatient& patient = search.Patientmaster();
    patient.LoadPatient(hospNum);
    if (hospNum.trimmed().isEmpty())
        return;
    boxes.hospNum->setText(patient.HospitalNumber);
    const QString names[] = {patient.LastName, patient.FirstName, patient.MiddleName};
    for (int i = 0; i < 3; ++i)
        boxes.names[i]->setText(names[i].trimmed());
}

} // namespace payroll
