#pragma once

#include "platform/localserver/Registry.h"

namespace localserver::procedures {

// A procedure answering one query of a stay's allocation lines: the stay (first argument) as ?1 and, when
// the shares are an account's, the account (second argument) as ?2, both trimmed.
ProcedureFn AllocationLinesProcedure(const QString& sql, bool byAccount);

// What PhilHealth paid on the stay ?1 beyond its shares by revenue code (Billing.tbBillingPHICShare), never below
// nothing, as an SQL scalar: its medicare lines on the hospital bill, read by the one definition of a line's meaning
// as the stay's bill and its partition read them. PhilHealth's payment credited to the stay stands on no charge when
// no share by code was kept; every list of the hospital's charges with PhilHealth's part of each line spreads this
// over them, so that no account, discount or excess counts what PhilHealth pays.
QString PhilHealthBeyondSharesSql();

} // namespace localserver::procedures
