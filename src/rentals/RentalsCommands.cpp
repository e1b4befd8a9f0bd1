/*
 * Ties menu command names to lambdas that open the rental windows modally. Three commands share
 * the default payment window: each loads it, adjusts its controls and, where one is needed, its
 * payment type, then shows it. Nothing runs until a command is invoked.
 */
#include "rentals/RentalsCommands.h"

#include "core/Openers.h"
#include "rentals/frmIndividualAssess.h"
#include "rentals/frmPayment.h"
#include "rentals/frmRentals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rentals {

void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("mnuIndividualAssess"),
                             [] { frmIndividualAssess::Default().Show(ui::Modal); });
    // The payment window in its three modes: each command sets its own load up before showing it.
    openers::RegisterCommand(QStringLiteral("mnuPayment"), [] {
        frmPayment& w = frmPayment::Default();
        // Load comes before the changes so that they are made on a loaded window, and Show comes
        // last because a modal Show returns only when the window is closed.
        w.Load();
        w.cmdSave->show();
        w.PaymentType = QStringLiteral("P");
        // The casts give the list one element type, since the members point to different widget
        // classes.
        for (QWidget* control : {static_cast<QWidget*>(w.cmdAdjust), static_cast<QWidget*>(w.Label7),
                                 static_cast<QWidget*>(w.txtAdjustment)})
            control->hide();
        w.Show(ui::Modal);
    });
    openers::RegisterCommand(QStringLiteral("mnuPaymentAdjust"), [] {
        frmPayment& w = frmPayment::Default();
        w.Load();
        w.PaymentType = QStringLiteral("A");
        for (QWidget* control : {static_cast<QWidget*>(w.cmdSave), static_cast<QWidget*>(w.Label5),
                                 static_cast<QWidget*>(w.txtRemittance)})
            control->hide();
        w.SetCaption(QStringLiteral("Post Adjust"));
        w.Show(ui::Modal);
    });
    // No payment type: the receipt boxes that would read it are hidden.
    openers::RegisterCommand(QStringLiteral("mnuRevoke"), [] {
        frmPayment& w = frmPayment::Default();
        w.Load();
        w.cmdRevoke->show();
        for (QWidget* control :
             {static_cast<QWidget*>(w.Label3), static_cast<QWidget*>(w.txtORNumber), static_cast<QWidget*>(w.Label4),
              static_cast<QWidget*>(w.txtORAmount), static_cast<QWidget*>(w.Label5),
              static_cast<QWidget*>(w.txtRemittance), static_cast<QWidget*>(w.Label7),
              static_cast<QWidget*>(w.txtAdjustment), static_cast<QWidget*>(w.cmdAdjust)})
            control->hide();
        // The revenue stays visible here but can be neither searched for nor typed over.
        w.cmdSearchRevenue->setEnabled(false);
        w.txtRevenueID->setReadOnly(true);
        w.Show(ui::Modal);
    });
    openers::RegisterCommand("mnuElectric2", [] { frmRentals::Default().Show(ui::Modal); });
}

} // namespace rentals
