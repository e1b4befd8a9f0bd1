#include "platform/localserver/Registry.h"

// The exams and items of a section (Build_File..tbCoExam): '1', 'section', 'code' gives the item of
// exactly that code; '2', 'section', 'text' lists the items whose code or description starts with the
// text. Columns: Code, Description, RateA ... RateH.
namespace localserver::procedures {

void Register_Build_File_Help_SearchExams()
{
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("Help_SearchExams"),
        [](ProcedureContext& context, const Arguments& args) {
            const bool exact = args.value(0).toString().trimmed() == QLatin1String("1");
            const QString section = args.value(1).toString().trimmed();
            const QString text = args.value(2).toString().trimmed();
            const QString columns = QStringLiteral(
                "SELECT ExamID AS Code, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH "
                "FROM Build_File.tbCoExam WHERE RevenueID = ?1 AND ");
            ProcedureResult result;
            result.results.append(
                exact ? context.Query(columns + QStringLiteral("ExamID = ?2"), {section, text})
                      : context.Query(columns + QStringLiteral("(ExamID LIKE ?2 || '%' OR Description LIKE ?2 || '%') "
                                                               "ORDER BY Description"),
                                      {section, text}));
            return result;
        });
}

} // namespace localserver::procedures
