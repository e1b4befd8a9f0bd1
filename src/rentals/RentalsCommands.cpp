#include "rentals/RentalsCommands.h"

#include "core/Openers.h"
#include "rentals/frmIndividualAssess.h"

namespace rentals {

void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("mnuIndividualAssess"),
                             [] { frmIndividualAssess::Default().Show(ui::Modal); });
}

} // namespace rentals
