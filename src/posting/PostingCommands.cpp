#include "posting/PostingCommands.h"

#include "posting/PostingToolsCommands.h"

namespace posting {

void RegisterCommands()
{
    // Each window of this library connects its main-window commands and the openers of lower
    // libraries here as it is built.
    RegisterToolCommands();
}

} // namespace posting
