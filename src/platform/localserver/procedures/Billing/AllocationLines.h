#pragma once

#include "platform/localserver/Registry.h"

namespace localserver::procedures {

// A procedure answering one query of a stay's allocation lines: the stay (first argument) as ?1 and, when
// the shares are an account's, the account (second argument) as ?2, both trimmed.
ProcedureFn AllocationLinesProcedure(const QString& sql, bool byAccount);

} // namespace localserver::procedures
