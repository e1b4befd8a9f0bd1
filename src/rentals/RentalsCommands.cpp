#include "rentals/RentalsCommands.h"

namespace rentals {

void RegisterCommands()
{
}

} // namespace rentals
