#include "ledger/LedgerCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/frmLookUp.h"

namespace ledger {

void RegisterCommands()
{
    openers::RegisterPatientsLedger(&ShowLedger);
    openers::RegisterCommand(QStringLiteral("mnuPatientsLedger"), [] { ModTOLV::OpenPatientsLedger(); });
    frmLookUp::Openers().PatientsLedger = &ShowLedger;
}

} // namespace ledger
