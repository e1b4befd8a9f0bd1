#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

// Advances a billing-statement counter of the first row of tbTolvBSNum: BSNum without an argument (or with
// an empty one), BSIPDNum for 'IPD', BSOPDNum for 'OPD' (letter case and trailing blanks ignored, as the
// server compares text). An empty counter table stays empty: the callers then issue no number.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_GetNewBSNum()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_GetNewBSNum"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString type = args.value(0).toString().trimmed().toUpper();
            QString column;
            if (type.isEmpty())
                column = QStringLiteral("BSNum");
            else if (type == QLatin1String("IPD"))
                column = QStringLiteral("BSIPDNum");
            else if (type == QLatin1String("OPD"))
                column = QStringLiteral("BSOPDNum");
            else
                throw db::Error(QStringLiteral("Unknown billing statement type '%1'.").arg(args.value(0).toString()));
            ProcedureResult result;
            result.rowsAffected =
                context.Execute(QStringLiteral("UPDATE Billing.tbTolvBSNum SET %1 = ifnull(%1, 0) + 1 "
                                               "WHERE rowid = (SELECT min(rowid) FROM Billing.tbTolvBSNum)")
                                    .arg(column));
            return result;
        });
}

} // namespace localserver::procedures
