/*
 * Registers the script for the correction window and then runs the menu command that opens it, in
 * that order, so the script is in place when the window appears.
 */
#pragma once

#include "allocation/frmORDataCorrection.h"
#include "core/Openers.h"
#include "support/ModalHooks.h"
#include "support/ScriptedDialogs.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QPushButton>

namespace allocation_tests {

// Corrects the account of a receipt in the OR correction window the main window's command opens.
inline void MoveReceipt(support::ModalHooks& modals, support::ScriptedDialogs& dialogs, const QString& receipt,
                        const QString& account)
{
    // The dialogs are captured by pointer and must outlive the hook; the receipt and account are
    // copied.
    modals.On<frmORDataCorrection>([dialogs = &dialogs, receipt, account](frmORDataCorrection& w) {
        support::Type(w.txtORNum, receipt);
        support::Press(w.txtORNum, Qt::Key_Return);
        support::Focus(w.txtAccount[0]);
        w.txtAccount[0]->selectAll();
        support::Type(w.txtAccount[0], account);
        support::Press(w.txtAccount[0], Qt::Key_Return);
        dialogs->Expect("OR data successfully updated!");
        support::Click(w.optOptions[0]);
    });
    openers::FindCommand("mnuORCollectionEntry")();
}

} // namespace allocation_tests
