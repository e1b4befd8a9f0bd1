#include "platform/localserver/Registry.h"

// The head of credit and collection and the title: 'head', 'title'. Billing..tbTolvHeadInfo keeps one
// row, which this adds when there is none; the signatory's own name (HeadName) is kept.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateTOLVInfo()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateTOLVInfo"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString head = args.value(0).toString();
            const QString title = args.value(1).toString();
            ProcedureResult result;
            context.Atomically([&] {
                if (context.Query(QStringLiteral("SELECT 1 FROM Billing.tbTolvHeadInfo LIMIT 1")).rows.isEmpty())
                    context.Execute(
                        QStringLiteral("INSERT INTO Billing.tbTolvHeadInfo (CollectionHead, Title, HeadName) "
                                       "VALUES (?1, ?2, '')"),
                        {head, title});
                result.rowsAffected =
                    context.Execute(QStringLiteral("UPDATE Billing.tbTolvHeadInfo SET CollectionHead = ?1, Title = ?2, "
                                                   "HeadName = ifnull(HeadName, '')"),
                                    {head, title});
            });
            return result;
        });
}

} // namespace localserver::procedures
