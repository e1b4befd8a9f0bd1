#pragma once

#include "platform/ui/ControlArray.h"

#include <QString>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the charges, refund and transaction windows share: the certifying section head's boxes, the code
// rows, and the company's name and address printed on the charges, refund, payment and ledger reports.
namespace reportwindows {

// A row of a grid: the caption, the code box, its "..." button and the name box.
void AddCodeRow(QGridLayout* grid, int row, QWidget* caption, QLineEdit* code, QPushButton* button, QLineEdit* name);

// The "Certified by:" row in the grid's row: the caption (labels[labelIndex]), the section head's code and
// name boxes (boxes 0 and 1, at most 30 characters each) and the "..." button (buttons 0).
void AddCertifierRow(QGridLayout* grid, int row, ui::ControlArray<QLabel>& labels, int labelIndex,
                     ui::ControlArray<QLineEdit>& boxes, ui::ControlArray<QPushButton>& buttons);

// OK and Cancel (buttons 0 and 1) at the bottom right, and below them the hint of the company windows
// (hints 2), "Enter Account Number for specific company  or <ESC>/Cancel to exit".
void AddOkCancelWithHint(QBoxLayout* layout, ui::ControlArray<QPushButton>& buttons, ui::ControlArray<QLabel>& hints);

// The section head's code box and name box: leaving the code box (and, where nameBoxToo, the name box,
// which works on the code box as well) looks the code box's text up; found fills both boxes and keeps the
// head's title in `title`; not found empties both and the title, says nothing and keeps the focus.
// Entering either box selects the code box's text.
void AttachCertifierLookup(QLineEdit* code, QLineEdit* name, QString& title, bool nameBoxToo);

// The company's name and address of an account code, both "" when the server has no row for it.
struct AccountName {
    QString company;
    QString address;
};
AccountName AccountNameOf(const QString& account);

} // namespace reportwindows
