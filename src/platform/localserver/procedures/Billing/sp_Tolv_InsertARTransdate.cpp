#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Records the posting date chosen for the fee lines of a receipt (one row per OR number, replaced by a
// later choice). An empty date is kept as no date, so the receipt's next load proposes today again.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_InsertARTransdate()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_InsertARTransdate"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString orNumber = args.value(0).toString().trimmed();
            const QString dateText = args.value(1).toString().trimmed();
            QVariant date;
            if (!dateText.isEmpty()) {
                date = ToStoredDateTime(dateText);
                if (date.toString().isEmpty())
                    throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from "
                                                   "character string: '%1'.")
                                        .arg(dateText));
            }
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.tbTOLVARTransdate WHERE RefNum = ?1"), {orNumber});
                context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbTOLVARTransdate (RefNum, TransDate) VALUES (?1, ?2)"),
                    {orNumber, date});
            });
            ProcedureResult result;
            result.rowsAffected = 1;
            return result;
        });
}

} // namespace localserver::procedures
