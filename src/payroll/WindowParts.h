#pragma once

#include <QString>

class QLabel;
class QLineEdit;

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

// Fills the header from the stay (an in-patient admission for a numeric number, else a visit, "OPD" its
// room) and from the patient master; a stay or patient not found leaves the boxes as they are.
void LoadStayHeader(const QString& hospNum, const QString& admissionNumber, const StayHeaderBoxes& boxes);

} // namespace payroll
