/*
 * Builds and fills the parts that payroll windows share: a large heading, and a header showing a
 * stay and its patient. AddStayHeader creates the header's boxes and hands them back through the
 * window's own members; LoadStayHeader takes such boxes as plain pointers in StayHeaderBoxes, so
 * they must exist before it is called. Text flows one way, from the session's patient search to
 * the boxes, and nothing here reads a box back.
 */
#include "payroll/WindowParts.h"

#include "core/Session.h"
#include "core/StayKind.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/ColumnBox.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace payroll {

// Works from the label's current font, so 9 points become 13 and a second call on the same label
// would make it 17. The font must be sized in points, since QFont::pointSize() answers -1 for one
// sized in pixels.
void Emphasize(QLabel* heading)
{
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
}

} // namespace payroll

namespace payroll {

// Qt's parent links own everything made here: the window owns the two frames and each frame its
// labels and boxes. The QPointer members turn null by themselves when their boxes are destroyed.
void AddStayHeader(QWidget* window, QBoxLayout* row, bool readOnly, QPointer<QLineEdit>& idNum,
                   QPointer<QLineEdit>& room, QPointer<QLineEdit>& hospNum, ui::ControlArray<QLineEdit>& account,
                   ui::ControlArray<QLineEdit>& patientName)
{
    const auto box = [readOnly](QWidget* parent, const char* name) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QLatin1String(name));
        if (readOnly)
            edit->setReadOnly(true);
        else
            edit->setEnabled(false);
        ui::NoColumn(edit); // the stay as it stands, written by no save
        return edit;
    };
    auto* admission = new QGroupBox(QStringLiteral("Admission Info"), window);
    auto* admissionGrid = new QGridLayout(admission);
    idNum = box(admission, "txtIDNum");
    room = box(admission, "txtRoom");
    hospNum = box(admission, "txtHospNum");
    account.Add(0, box(admission, "txtAccount"));
    // The table copies the box pointers, so it has to come after the four boxes are made.
    const std::pair<const char*, QLineEdit*> admissionBoxes[] = {
        {"Adm. #", idNum}, {"Room #", room}, {"Hosp. #", hospNum}, {"Account #", account[0]}};
    int place = 0;
    for (const auto& [label, edit] : admissionBoxes) {
        // Two label-and-box pairs go to a row: place 1 (Room #) takes row 0, columns 2 and 3, and
        // place 2 (Hosp. #) takes row 1, columns 0 and 1.
        admissionGrid->addWidget(new QLabel(QLatin1String(label), admission), place / 2, (place % 2) * 2);
        admissionGrid->addWidget(edit, place / 2, (place % 2) * 2 + 1);
        ++place;
    }
    row->addWidget(admission);
    auto* names = new QGroupBox(QStringLiteral("Patient's Name"), window);
    auto* namesGrid = new QGridLayout(names);
    const char* nameLabels[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        patientName.Add(i, box(names, "txtPatientName"));
        namesGrid->addWidget(new QLabel(QLatin1String(nameLabels[i]), names), 0, i);
        namesGrid->addWidget(patientName[i], 1, i);
    }
    row->addWidget(names);
}

void LoadStayHeader(const QString& hospNum, const QString& admissionNumber, const StayHeaderBoxes& boxes)
{
    // This is the session's own search object, held by reference: opening a stay or patient here
    // replaces what it held before.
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
    // Reached for admissions and visits alike. With a hospital number, the patient master's names
    // replace those the admission wrote above, so the master has the last word; a visit gets its
    // names only here. With a blank number the hospital number and name boxes keep their text.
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
