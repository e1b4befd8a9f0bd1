#pragma once

#include <QString>

namespace localserver {
class ProcedureContext;
} // namespace localserver

namespace localserver::procedures {

// The account that keeps what a stay's partition does not give away: the primary row of its
// partition, else the account of the stay's own record.
QString PrimaryAccountOf(ProcedureContext& context, const QString& stay);

} // namespace localserver::procedures
