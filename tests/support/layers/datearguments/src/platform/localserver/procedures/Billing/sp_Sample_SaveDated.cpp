#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// The check's sample: one date argument read without a refusal, one refused when empty, one through the checked
// reading. ToStoredDateTime( in a comment is no reading.
namespace localserver::procedures {

void Register_Billing_sp_Sample_SaveDated()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Sample_SaveDated"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString kept = ToStoredDateTime(args.value(0));
            const QString due = ToStoredDateTime(args.value(1));
            if (due.isEmpty())
                throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character "
                                               "string."));
            const QString paid = StoredDateArgument(args.value(2));
            context.Execute(QStringLiteral("INSERT INTO Billing.tbSample (Kept, Due, Paid) VALUES (?1, ?2, ?3)"),
                            {kept, due, paid});
            return ProcedureResult();
        });
}

} // namespace localserver::procedures
