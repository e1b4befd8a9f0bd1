/*
 * Builds the two statements for special procedures, one that searches those of a stay and one that
 * saves a specification; the caller executes them.
 */
#include "posting/ProceduresAndMaterials.h"

#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "posting/InterestCharging.h"

namespace posting {

QString SearchSpecialProceduresStatement(const QString& stay)
{
    return QStringLiteral("Billing..spTolv_SearchSpecialProcedures ") + db::Quote(stay);
}

QString SaveSpecificationStatement(const QString& stay, const QString& reference, const QString& specification,
                                   const QString& revenue, lang::Currency amount, const QString& request)
{
    // Only the specification is trimmed. The amount goes in unquoted as plain digits, so 1,500.00
    // is sent as 1500.
    return QStringLiteral("Billing..spTolv_SaveSpecialProcedureSpecification %1,%2,%3,%4,%5,%6")
        .arg(db::Quote(stay), db::Quote(reference), db::Quote(specification.trimmed()), db::Quote(revenue),
             PlainNumber(amount), db::Quote(request));
}

} // namespace posting
