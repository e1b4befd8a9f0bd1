/*
 * Writes one package code to the stay's out-patient row and to its in-patient companion row in
 * tbPatient2 as one atomic step, adding the companion row when the admission has none.
 */
#include "platform/localserver/procedures/Billing/PackageCharges.h"

// Gives a stay its package ('package', 'stay'): the admission's or the visit's package code.
namespace localserver::procedures {

void Register_Billing_sp_Bill_SavePackage()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Bill_SavePackage"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString package = args.value(0).toString().trimmed();
            const QString stay = args.value(1).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                // A stay without an out-patient row matches nothing here, so the kind of stay need
                // not be known beforehand.
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Patient_Data.tbOutPatient SET PackageID = ?1 WHERE IDNum = ?2"),
                    {package, stay});
                // Zero rows updated means tbPatient2 has no row for the stay; one is inserted only
                // if tbPatient holds the stay, so an unknown number leaves no orphan. Updating
                // first avoids a second row.
                if (context.Execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PackageID = ?1 "
                                                   "WHERE IDNum = ?2"),
                                    {package, stay}) == 0 &&
                    !context.Scalar(QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1"), {stay})
                         .isNull())
                    result.rowsAffected = context.Execute(
                        QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, PackageID) VALUES (?2, ?1)"),
                        {package, stay});
            });
            return result;
        });
}

} // namespace localserver::procedures
