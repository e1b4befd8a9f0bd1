/*
 * Builds SQL text only; the caller's query supplies the row behind the alias.
 */
#include "platform/localserver/procedures/Billing/StayAccount.h"

namespace localserver::procedures {

QString StayCompanyExpression(const QString& stay)
{
    // An account matching neither patient nor company gives NULL.
    return QStringLiteral("CASE WHEN %1.AccountNum = %1.HospNum THEN 'PERSONAL' ELSE "
                          "(SELECT c.Company FROM Build_File.tbCoCompany c WHERE c.AccountNum = %1.AccountNum) END")
        .arg(stay);
}

} // namespace localserver::procedures
