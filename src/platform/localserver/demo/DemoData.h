#pragma once

#include <QStringList>

namespace localserver {
class LocalConnection;
}

// The demo hospital that a new embedded database starts with: its settings, two users with rights,
// companies, doctors, revenue codes, and patients with in-patient stays, out-patient visits, charges and
// payments: enough to walk through the main job. Its users' passwords are stored only as salted hashes.
namespace localserver::demo {

// Seeds the rows of the databases named in databases (those that were just created), inside the caller's
// transaction, so that the databases are marked settled in the same commit that fills them.
void Seed(LocalConnection& connection, const QStringList& databases);

// The client code of the demo hospital, which no client-specific rule picks out.
inline constexpr const char* ClientCode = "DEMO";

} // namespace localserver::demo
