#pragma once

#include "platform/localserver/LocalServer.h"

#include <map>
#include <memory>

namespace support {

// A new in-memory server with fresh databases, as localserver::LocalServer::OpenInMemory(seed) makes them: a copy
// of the pages of ones the program made once for the seed and never writes. Running the schema of nine databases
// (and the demo's rows, whose passwords are hashed on purpose slowly) for every test was most of a short test's
// time; every test still starts from the same state and shares nothing with another.
inline std::shared_ptr<localserver::LocalServer> FreshInMemoryServer(localserver::Seed seed = localserver::Seed::None)
{
    // Kept for good: a server closing while the program's statics go could outlive the library's memory.
    static auto& made = *new std::map<localserver::Seed, std::shared_ptr<localserver::LocalServer>>;
    std::shared_ptr<localserver::LocalServer>& original = made[seed];
    if (!original)
        original = localserver::LocalServer::OpenInMemory(seed);
    return original->CopyInMemory();
}

} // namespace support
