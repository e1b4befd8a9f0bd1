#include "platform/documents/StandingDiscounts.h"
#include "platform/localserver/Registry.h"

// The discounts of a type that a stay carries ('stay', 'type'), read from the stay's lines as the one definition of a
// standing discount reads them: each discount's control number (RefNum) and what it still takes off what the stay
// owes (Amount: its credit, VAT and doctors' shares less whatever took them back since), the one saved last first;
// no row when there is none.
namespace localserver::procedures {

void Register_Billing_sp_Billing_SearchComputedDiscount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_SearchComputedDiscount"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT RefNum, Amount FROM (%1) WHERE DiscountType = ?2 "
                               "ORDER BY Granted DESC, length(RefNum) DESC, RefNum DESC")
                    .arg(documents::StandingDiscountsSql(documents::EmbeddedTables(), QStringLiteral("?1"))),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
