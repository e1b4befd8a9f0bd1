#include "platform/localserver/Registry.h"

// The admission packages for a patient's sex ('1' exact or '2' list, 'code', 'sex'): the package of the code ('1'), or
// every package whose code or name starts with it ('2'), as Code and Description; a package for both sexes suits every
// patient.
namespace localserver::procedures {

void Register_Build_File_Help_SearchAdmPackage()
{
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("Help_SearchAdmPackage"),
        [](ProcedureContext& context, const Arguments& args) {
            const bool exact = args.value(0).toString().trimmed() == QLatin1String("1");
            ProcedureResult result;
            result.results.append(
                context.Query(QStringLiteral("SELECT PackageID AS Code, Package AS Description FROM "
                                             "Build_File.tbCoAdmPackage WHERE (ifnull(Gender, '') = '' OR "
                                             "Gender = ?3) AND %1 ORDER BY PackageID")
                                  .arg(exact ? QStringLiteral("PackageID = ?2")
                                             : QStringLiteral("(PackageID LIKE ?2 || '%' OR Package LIKE ?2 || '%')")),
                              {args.value(0), args.value(1).toString().trimmed(), args.value(2).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
