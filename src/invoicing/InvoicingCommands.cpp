/*
 * Binds each menu item's name to a lambda that fetches the window's Default() instance, sets
 * whatever that item decides and shows it. The lambdas read settings when the command runs, not
 * when it is registered.
 */
#include "invoicing/InvoicingCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "invoicing/frmInvoiceCancellation.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmInvoicing.h"
#include "invoicing/frmInvoicing_Clinic.h"
#include "invoicing/frmUnpaidbyInvoice.h"

namespace invoicing {

void RegisterCommands()
{
    // "New" opens the clinic's transmittal window in the clinic set-up, the hospital's otherwise.
    openers::RegisterCommand(QStringLiteral("mnuInvoicingNew"), [] {
        if (ModTOLV::IsAllowClinicSystemSetup)
            frmInvoicing_Clinic::Default().Show(ui::Modal);
        else
            frmInvoicing::Default().Show(ui::Modal);
    });
    // The menu always reprints, also after the unpaid-bills window used the window to pick an invoice.
    openers::RegisterCommand(QStringLiteral("mnuInvoicingReprint"), [] {
        // Default() hands back a reference, so the cleared ReportType belongs to the very window
        // shown next; cleared after the modal Show it would come too late for this opening.
        frmInvoiceReprinting& reprint = frmInvoiceReprinting::Default();
        reprint.ReportType.clear();
        reprint.Show(ui::Modal);
    });
    openers::RegisterCommand(QStringLiteral("mnuUnpaidbyInvoice"),
                             [] { frmUnpaidbyInvoice::Default().Show(ui::Modeless); });
    openers::RegisterCommand(QStringLiteral("mnuInvoiceCancellation"),
                             [] { frmInvoiceCancellation::Default().Show(ui::Modal); });
    const std::pair<const char*, const char*> byType[] = {
        {"mnuInvoicingIn", "I"}, {"mnuInvoicingOut", "O"}, {"mnuInvoicingAll", "A"}};
    // The init-capture copies the pointer of the structured binding. It points at a string
    // literal, which outlives both the loop and byType, so the stored lambda may use it later.
    for (const auto& [item, type] : byType)
        openers::RegisterCommand(QString::fromLatin1(item), [type = type] {
            frmInvoicing& window = frmInvoicing::Default();
            window.PatientType = QString::fromLatin1(type);
            window.Show(ui::Modal);
        });
}

} // namespace invoicing
