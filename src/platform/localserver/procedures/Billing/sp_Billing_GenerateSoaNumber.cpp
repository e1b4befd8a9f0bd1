#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Issues a statement-of-account number to a stay: 'stay', 'Y' for a final statement or 'N' for a
// temporary one. Final numbers are eight digits ("00000001"), temporary ones "T" and eight digits,
// each from its own counter of tbBillSOANumberCounter. The counter's advance, its read and the stay's
// row in tbBillSOANumber land together, so no two workstations share a number. Selects the number.
namespace localserver::procedures {

void Register_Billing_sp_Billing_GenerateSoaNumber()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_GenerateSoaNumber"),
        [](ProcedureContext& context, const Arguments& args) {
            const bool isFinal = args.value(1).toString().trimmed().toUpper() == QLatin1String("Y");
            const QString column = isFinal ? QStringLiteral("LastFinalNum") : QStringLiteral("LastTemporaryNum");
            QString number;
            context.Atomically([&] {
                if (!context.Scalar(QStringLiteral("SELECT 1 FROM Billing.tbBillSOANumberCounter")).isValid())
                    context.Execute(QStringLiteral(
                        "INSERT INTO Billing.tbBillSOANumberCounter (LastFinalNum, LastTemporaryNum) VALUES (0, 0)"));
                context.Execute(QStringLiteral("UPDATE Billing.tbBillSOANumberCounter SET %1 = ifnull(%1, 0) + 1 "
                                               "WHERE rowid = (SELECT min(rowid) FROM Billing.tbBillSOANumberCounter)")
                                    .arg(column));
                const qlonglong counter =
                    context
                        .Scalar(QStringLiteral("SELECT %1 FROM Billing.tbBillSOANumberCounter ORDER BY rowid LIMIT 1")
                                    .arg(column))
                        .toLongLong();
                number = (isFinal ? QString() : QStringLiteral("T")) +
                         QStringLiteral("%1").arg(counter, 8, 10, QLatin1Char('0'));
                context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbBillSOANumber (IDNum, SOANumber, IsFinal, TransDate) "
                                   "VALUES (?1, ?2, ?3, ?4)"),
                    {args.value(0).toString().trimmed(), number, isFinal ? QStringLiteral("Y") : QStringLiteral("N"),
                     StoredDateTime(context.Now())});
            });
            ProcedureResult result;
            result.results << db::ResultSet{{QStringLiteral("SOANumber")}, {{number}}};
            result.rowsAffected = 1;
            return result;
        });
}

} // namespace localserver::procedures
