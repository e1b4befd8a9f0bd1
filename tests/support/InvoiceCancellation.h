#pragma once

#include "core/frmMain.h"
#include "invoicing/frmInvoiceCancellation.h"
#include "support/ModalHooks.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The invoice cancellation window opened from the main menu, as the clerk types the invoice's number, leaves the box,
// confirms and is told it was cancelled. Header only: the test programs that cancel an invoice link the invoicing
// module themselves, and the rest of the support library need not.
namespace support {

inline void CancelInvoiceThroughItsWindow(ModalHooks& modals, ScriptedDialogs& dialogs, const QString& invoice)
{
    // runs within its scope: the hooks and the dialog script are one fixture's (support::UiTest), the script outliving
    // the hooks
    modals.On<frmInvoiceCancellation>([&dialogs, invoice](frmInvoiceCancellation& w) {
        w.txtAccount[0]->setFocus();
        QTest::keyClicks(w.txtAccount[0], invoice);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        dialogs.Expect("Are you sure you want to cancel invoice #: " + invoice + "?").Answer(ui::vbYes);
        dialogs.Expect("Invoice # " + invoice + " was successfully cancelled");
        w.fltOptions[0]->click();
        w.Unload();
    });
    frmMain::Default().Item("mnuInvoiceCancellation")->trigger();
}

} // namespace support
