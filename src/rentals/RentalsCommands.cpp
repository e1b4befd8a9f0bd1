#include "rentals/RentalsCommands.h"

#include "core/Openers.h"
#include "rentals/frmRentals.h"

namespace rentals {

void RegisterCommands()
{
    openers::RegisterCommand("mnuElectric2", [] { frmRentals::Default().Show(ui::Modal); });
}

} // namespace rentals
