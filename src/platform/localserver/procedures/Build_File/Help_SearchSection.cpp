#include "platform/localserver/Registry.h"

// The sections of a revenue code (Build_File..tbCoSection): '1', 'section', 'revenue' gives the
// section of exactly that code; '2', 'text', 'revenue' lists the sections whose code or name starts
// with the text. Columns: Code, Description.
namespace localserver::procedures {

void Register_Build_File_Help_SearchSection()
{
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("Help_SearchSection"),
        [](ProcedureContext& context, const Arguments& args) {
            const bool exact = args.value(0).toString().trimmed() == QLatin1String("1");
            const QString text = args.value(1).toString().trimmed();
            const QString revenue = args.value(2).toString().trimmed();
            const QString columns = QStringLiteral("SELECT SectionID AS Code, Section AS Description FROM "
                                                   "Build_File.tbCoSection WHERE RevenueID = ?2 AND ");
            ProcedureResult result;
            result.results.append(
                exact ? context.Query(columns + QStringLiteral("SectionID = ?1"), {text, revenue})
                      : context.Query(columns + QStringLiteral("(SectionID LIKE ?1 || '%' OR Section LIKE ?1 || '%') "
                                                               "ORDER BY Section"),
                                      {text, revenue}));
            return result;
        });
}

} // namespace localserver::procedures
