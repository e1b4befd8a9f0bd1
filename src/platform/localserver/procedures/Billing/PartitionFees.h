#pragma once

#include <QString>

namespace localserver {
class ProcedureContext;
} // namespace localserver

namespace localserver::procedures {

// The account that keeps what a stay's partition does not give away (receivable::RemainderAccountSql): the primary
// row of its partition, else the account of the stay's own record or header, else the patient's own account.
QString PrimaryAccountOf(ProcedureContext& context, const QString& stay);

} // namespace localserver::procedures
