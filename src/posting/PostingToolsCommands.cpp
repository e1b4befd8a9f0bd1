/*
 * Registers the openers of the posting tools under the command names that callers ask for. Most
 * commands just show a default window modally, while frmConsolidation takes a request and hands
 * its stay to the window first.
 */
#include "posting/PostingToolsCommands.h"

#include "core/Openers.h"
#include "platform/ui/WindowOpener.h"
#include "posting/frmConsolidation.h"
#include "posting/frmReprintSlip.h"
#include "posting/frmUnpaidBill.h"
#include "posting/frmVerification.h"

namespace posting {

namespace {

// Both verification commands share one default window; the report type passed here is what tells
// them apart.
void ShowVerification(const QString& reportType)
{
    ui::OpenReportWindow(frmVerification::Default(), reportType, ui::Modal);
}

} // namespace

void RegisterToolCommands()
{
    openers::RegisterCommand(QStringLiteral("mnuVerification"),
                             [] { ShowVerification(QStringLiteral("OR Verification")); });
    openers::RegisterCommand(QStringLiteral("mnuPaymentAllocationVerification"),
                             [] { ShowVerification(QStringLiteral("Allocation Verification")); });
    openers::RegisterCommand(QStringLiteral("mnuReprintSlip"), [] { frmReprintSlip::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuChargeInterest"), [] { frmUnpaidBill::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("frmConsolidation"), [](const openers::Request& stay) {
        frmConsolidation& window = frmConsolidation::Default();
        // The stay is set before the window opens, so that the window does not start on the stay
        // of an earlier request.
        window.AdmissionNumber = stay.admissionNumber;
        window.HospNum = stay.hospNum;
        ui::OpenWindow(window, {});
    });
}

} // namespace posting
