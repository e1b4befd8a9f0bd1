/*
 * Registers a procedure that answers with one query, binding its first argument, trimmed, as the
 * revenue code and returning the rows as they come.
 */
#include "platform/localserver/Registry.h"

// The sections of a department (its revenue code, Build_File..tbCoSection), by name: column SectionName.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_LoadSections()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadSections"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               // Only the argument is trimmed; RevenueID is compared as stored.
                               // Without DISTINCT, a section stored twice under one code is listed
                               // twice.
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT Section AS SectionName FROM Build_File.tbCoSection "
                                                  "WHERE RevenueID = ?1 ORDER BY Section"),
                                   {args.value(0).toString().trimmed()}));
                               return result;
                           });
}

} // namespace localserver::procedures
