#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

// Deletes a co-maker ('code'). A code not on file, and a co-maker who stands on a promissory note, are
// refused, so that no note is left naming a co-maker who is gone.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Delete_CoMaker()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Delete_CoMaker"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString code = args.value(0).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                if (context
                        .Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbTolvPromisory WHERE ?1 IN "
                                               "(CoMakerCode, CoMaker3, CoMaker4, CoMaker5)"),
                                {code})
                        .toInt() > 0)
                    throw db::Error(
                        QStringLiteral("Co-maker %1 stands on a promissory note and cannot be deleted.").arg(code));
                result.rowsAffected =
                    context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvCoMaker WHERE Code = ?1"), {code});
                if (result.rowsAffected == 0)
                    throw db::Error(QStringLiteral("Co-maker %1 is not on file.").arg(code));
            });
            return result;
        });
}

} // namespace localserver::procedures
