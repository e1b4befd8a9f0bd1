#pragma once

#include <QList>
#include <QString>

// Where the program gives a stay another account. The move is one rule (accounts::MoveStayToAccount, with its
// right, its refusals and the lines it carries); a window that sets a stay's account otherwise skips them.
namespace house {

struct StayAccountSetter {
    QString where; // "src/accounts/frmX.cpp:12"
    QString how;   // "MoveStayToAccount", or the statement that writes the account its own way
};

// Every call of accounts::MoveStayToAccount in the sources under src/ of `root`, and every statement text outside the
// move's own unit that calls the move procedure (sp_TOLV_UpdateAccountNum) or updates the account of a stay's record
// or receivable header (tbPatient, tbOutPatient, tbTolvMaster). The embedded server's procedures are the hospital's
// and are left out.
QList<StayAccountSetter> StayAccountSetters(const QString& root);

} // namespace house
