#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// The check's sample: three numbers of the caller's text converted unchecked (one with an ok flag nobody reads),
// and what the check takes: the checked reading, an ok flag refused on, values the procedure read itself and a
// conversion said to be lenient. toInt() in a comment is no conversion; a lenient mark on a line without one is named.
namespace localserver::procedures {

void Register_Billing_sp_Sample_SaveCounted()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Sample_SaveCounted"),
        [](ProcedureContext& context, const Arguments& args) {
            const auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const int kind = args.value(0).toInt();
            bool ignored = false;
            const qint64 sequence = text(1).toLongLong(&ignored);
            const double rate = text(2).toDouble();
            const int count = IntArgument(args.value(3));
            bool ok = false;
            const int copies = text(4).toInt(&ok);
            if (!ok)
                throw db::Error(QStringLiteral("Error converting data type varchar to int."));
            const qint64 next =
                context.Scalar(QStringLiteral("SELECT ifnull(max(Sequence), 0) + 1 FROM Billing.tbSample"))
                    .toLongLong();
            for (const QList<QVariant>& row : context.Query(QStringLiteral("SELECT Kind FROM Billing.tbSample")).rows)
                if (row.value(0).toInt() == kind)
                    return ProcedureResult();
            const int loose = text(5).toInt(); // lenient: the sample's own
            context.Execute(QStringLiteral("INSERT INTO Billing.tbSample VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                            {kind, sequence, rate, count, copies, next, loose});
            return ProcedureResult(); // lenient: a mark with no conversion on its line
        });
}

} // namespace localserver::procedures
