#pragma once

#include <QString>

class QLineEdit;

// What the charges, refund and transaction windows share: the certifying section head's boxes and the
// company's name and address printed on the charges and refund reports.
namespace reportwindows {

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
