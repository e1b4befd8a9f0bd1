#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/AgedBalances.h"

#include "platform/db/Error.h"

// A company's receivable balance as of a moment ('mm/dd/yyyy hh:mm:ss', company) with its five buckets by
// the one rule of age: always one row, balance, AgeCurrent, Age30Day, Age60Day, Age90Day, Age120Day (zeros
// for a company with nothing open).
namespace localserver::procedures {

void Register_Billing_TOLV_GetCompanyBalanceSOA()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_GetCompanyBalanceSOA"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString asOf = ToStoredDateTime(args.value(0));
            if (asOf.isEmpty())
                throw db::Error(QStringLiteral("The date '%1' is not a date.").arg(args.value(0).toString()));
            ProcedureResult result;
            result.results.append(
                context.Query(QStringLiteral("SELECT round(ifnull(sum(Balance), 0), 4) AS balance, "
                                             "round(ifnull(sum(Current0), 0), 4) AS AgeCurrent, "
                                             "round(ifnull(sum(Days31), 0), 4) AS Age30Day, "
                                             "round(ifnull(sum(Days61), 0), 4) AS Age60Day, "
                                             "round(ifnull(sum(Days91), 0), 4) AS Age90Day, "
                                             "round(ifnull(sum(Over120), 0), 4) AS Age120Day FROM (") +
                                  AgedBalancesSelect(QStringLiteral("?1"), QStringLiteral("?2")) + u')',
                              {args.value(1).toString().trimmed(), asOf}));
            return result;
        });
}

} // namespace localserver::procedures
