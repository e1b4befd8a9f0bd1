#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Stores the text describing what was done or given on one special-procedure or material line: 'stay',
// 'reference', 'text', 'revenue code', amount, 'request number'. The transaction window sends it for a listed line, the
// refund voucher for the line it has just posted (a negative amount, an empty request). A second save of the same line
// replaces the first.
namespace localserver::procedures {

void Register_Billing_spTolv_SaveSpecialProcedureSpecification()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spTolv_SaveSpecialProcedureSpecification"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString stay = text(0);
            const QString reference = text(1);
            const QString revenue = text(3);
            if (stay.isEmpty() || revenue.isEmpty())
                throw db::Error(QStringLiteral("A specification needs the stay number and the revenue code."));
            const QString specification = text(2);
            if (specification.size() > 50)
                throw db::Error(QStringLiteral("String or binary data would be truncated."));
            // A specification may go without an amount: 0.
            const QString amount = MoneyAmount(text(4).isEmpty() ? QStringLiteral("0") : text(4)).ToString();
            const QString request = text(5);
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.tbBillSpecialProcedure WHERE IDNum = ?1 "
                                               "AND RefNum = ?2 AND RevenueID = ?3 AND RequestNum = ?4"),
                                {stay, reference, revenue, request});
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbBillSpecialProcedure (IDNum, RefNum, RevenueID, RequestNum, "
                                   "Amount, Specification, LastUpdate) "
                                   "VALUES (?1, ?2, ?3, ?4, round(?5, 4), ?6, ?7)"),
                    {stay, reference, revenue, request, amount, specification, StoredDateTime(context.Now())});
            });
            return result;
        });
}

} // namespace localserver::procedures
