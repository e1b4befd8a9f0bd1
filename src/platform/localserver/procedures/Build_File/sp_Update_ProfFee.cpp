#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Writes the five professional-fee rates of an exam: 'revenue', 'exam', 'feeA' ... 'feeE' (texts of
// numbers). A fee that is no number is refused.
namespace localserver::procedures {

void Register_Build_File_sp_Update_ProfFee()
{
    Registry::AddProcedure(
        QStringLiteral("Build_File"), QStringLiteral("sp_Update_ProfFee"),
        [](ProcedureContext& context, const Arguments& args) {
            QList<QVariant> values{args.value(0).toString().trimmed(), args.value(1).toString().trimmed()};
            for (int i = 2; i < 7; ++i) {
                values << MoneyAmount(args.value(i).toString()).ToString();
            }
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral(
                    "UPDATE Build_File.tbCoExam SET ProfFeeA = ?3, ProfFeeB = ?4, ProfFeeC = ?5, ProfFeeD = ?6, "
                    "ProfFeeE = ?7 WHERE RevenueID = ?1 AND ExamID = ?2"),
                values);
            return result;
        });
}

} // namespace localserver::procedures
