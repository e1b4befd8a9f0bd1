/*
 * Makes the ledger reachable by command name: one command opens the stay given in the request, the
 * other leaves the choice to ModTOLV::OpenPatientsLedger.
 */
#include "ledger/LedgerCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/frmPatientsLedger.h"

namespace ledger {

void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("frmPatientsLedger"), [](const openers::Request& stay) {
        ShowLedger(stay.layout, stay.hospNum, stay.admissionNumber, stay.accountNum);
    });
    openers::RegisterCommand(QStringLiteral("mnuPatientsLedger"), [] { ModTOLV::OpenPatientsLedger(); });
}

} // namespace ledger
