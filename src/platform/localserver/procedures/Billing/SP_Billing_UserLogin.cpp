#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Opens the log row of a log-in: 'sequence', 'employee', 'log-in text', 'log-in time', 'more remarks'.
// The row is numbered here, under the write lock, when the sequence given is empty or already taken, so two
// workstations logging in at the same moment never share a log row.
namespace localserver::procedures {

void Register_Billing_SP_Billing_UserLogin()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("SP_Billing_UserLogin"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString employee = args.value(1).toString();
            const QString remarks = args.value(2).toString() + args.value(4).toString();
            const QString loginText = args.value(3).toString().trimmed();
            QString loginDate = loginText.isEmpty() ? StoredDateTime(context.Now()) : ToStoredDateTime(loginText);
            if (loginDate.isEmpty())
                throw db::Error(
                    QStringLiteral("Conversion failed when converting date and/or time from character string."));

            ProcedureResult result;
            context.Atomically([&] {
                bool numeric = false;
                qlonglong sequence = args.value(0).toString().trimmed().toLongLong(&numeric);
                if (!numeric || sequence <= 0 ||
                    context
                        .Scalar(QStringLiteral("SELECT 1 FROM Billing.tbBilling_UserLogin WHERE LogSequence = ?1"),
                                {sequence})
                        .isValid())
                    sequence = context
                                   .Scalar(QStringLiteral(
                                       "SELECT ifnull(max(LogSequence), 0) + 1 FROM Billing.tbBilling_UserLogin"))
                                   .toLongLong();
                result.rowsAffected = context.Execute(
                    QStringLiteral(
                        "INSERT INTO Billing.tbBilling_UserLogin (LogSequence, EmployeeID, Remarks, LoginDate) "
                        "VALUES (?1, ?2, ?3, ?4)"),
                    {sequence, employee, remarks, loginDate});
            });
            return result;
        });
}

} // namespace localserver::procedures
