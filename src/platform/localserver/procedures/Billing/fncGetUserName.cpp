#include "platform/localserver/Registry.h"

// The name of a user code ("LAST, FIRST MIDDLE"), NULL for a code nobody has: a select of the
// function always returns its one row.
namespace localserver::procedures {

void Register_Billing_fncGetUserName()
{
    Registry::AddFunction(
        QStringLiteral("Billing"), QStringLiteral("fncGetUserName"),
        [](ProcedureContext& context, const Arguments& args) {
            return context.Scalar(
                QStringLiteral("SELECT trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
                               "ifnull(MiddleName, '')) FROM Password.tbPasswordMaster WHERE EmployeeID = ?1"),
                {args.value(0).toString().trimmed()});
        });
}

} // namespace localserver::procedures
