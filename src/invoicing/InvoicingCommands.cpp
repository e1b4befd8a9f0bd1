#include "invoicing/InvoicingCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "invoicing/frmInvoicing.h"

namespace invoicing {

void RegisterCommands()
{
    // "New" opens the clinic's transmittal window in the clinic set-up; that window registers its own branch
    // of this command, so here only the hospital's.
    openers::RegisterCommand(QStringLiteral("mnuInvoicingNew"), [] {
        if (!ModTOLV::IsAllowClinicSystemSetup)
            frmInvoicing::Default().Show(ui::Modal);
    });
}

} // namespace invoicing
