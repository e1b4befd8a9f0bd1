#include "platform/localserver/procedures/Billing/AllocationLines.h"

namespace localserver::procedures {

ProcedureFn AllocationLinesProcedure(const QString& sql, bool byAccount)
{
    return [sql, byAccount](ProcedureContext& context, const Arguments& args) {
        QList<QVariant> values{args.value(0).toString().trimmed()};
        if (byAccount)
            values << args.value(1).toString().trimmed();
        ProcedureResult result;
        result.results.append(context.Query(sql, values));
        return result;
    };
}

} // namespace localserver::procedures
