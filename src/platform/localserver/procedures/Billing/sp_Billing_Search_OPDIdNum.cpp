#include "platform/localserver/Registry.h"
#include "platform/receivable/StayKind.h"

// The stay another stay is consolidated with: 'stay', then 1 for an in-patient stay (the out-patient
// visit whose AdmNum names it) or 2 for a visit (the in-patient stay its AdmNum names). One column,
// OPDIdnum; no row when the stay stands alone. Without the second value the stay's own number decides.
namespace localserver::procedures {

void Register_Billing_sp_Billing_Search_OPDIdNum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_Search_OPDIdNum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            QString kind = args.value(1).toString().trimmed();
            if (kind.isEmpty())
                kind = staykind::IsInPatient(stay) ? QStringLiteral("1") : QStringLiteral("2");
            ProcedureResult result;
            result.results << context.Query(
                kind == QLatin1String("1")
                    ? QStringLiteral("SELECT IDNum AS OPDIdnum FROM Patient_Data.tbOutPatient WHERE AdmNum = ?1 "
                                     "ORDER BY AdmDate DESC LIMIT 1")
                    : QStringLiteral("SELECT AdmNum AS OPDIdnum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1 "
                                     "AND ifnull(AdmNum, '') <> ''"),
                {stay});
            return result;
        });
}

} // namespace localserver::procedures
