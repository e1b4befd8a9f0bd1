#include "statements/StatementsCommands.h"

#include "statements/CompanyStatementsCommands.h"

namespace statements {

void RegisterCommands()
{
    // Each window of this library connects its main-window commands and the openers of lower
    // libraries here as it is built.
    RegisterCompanyStatementCommands();
}

} // namespace statements
