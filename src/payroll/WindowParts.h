#pragma once

#include "platform/ui/ControlArray.h"

#include <QPointer>
#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace payroll {

// The large bold heading that tops each salary-deduction window.
void Emphasize(QLabel* heading);

} // namespace payroll

namespace payroll {

// The header boxes of a window opened for a stay.
struct StayHeaderBoxes {
    QLineEdit* idNum;
    QLineEdit* room;
    QLineEdit* hospNum;
    QLineEdit* account;
    QLineEdit* names[3]; // last, first, middle
};

// Builds the "Admission Info" and "Patient's Name" frames side by side into row and keeps their boxes in
// the window's members; the boxes are read-only, or else disabled, as the window shows them.
void AddStayHeader(QWidget* window, QBoxLayout* row, bool readOnly, QPointer<QLineEdit>& idNum,
                   QPointer<QLineEdit>& room, QPointer<QLineEdit>& hospNum, ui::ControlArray<QLineEdit>& account,
                   ui::ControlArray<QLineEdit>& patientName);

// Fills the header from the stay (an in-patient admission for a numeric number, else a visit, "OPD" its
// room) and from the patient master; a stay or patient not found leaves the boxes as they are.
void LoadStayHeader(const QString& hospNum, const QString& admissionNumber, const StayHeaderBoxes& boxes);

} // namespace payroll
