#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// The log rows of the users: 'mode', 'text', 'start', 'end'.
//   '2': the rows of the user 'text' that logged in at 'start' (to the second), in their order: one, or the rows
//        a long log-in went on in once a row was full: EmployeeID, Name, LoginDate, LogoutDate, Remarks.
//   '3': every log-in from 'start' to 'end'; '4': those of the users whose id begins with 'text';
//   '5': those whose remarks name the stay 'text'. Columns LogSequence, EmployeeID, Name, LoginDate,
//        LogOutDate, Remarks, in log-in order.
namespace localserver::procedures {

void Register_Billing_sp_Billing_Search_User()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_Search_User"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString mode = args.value(0).toString().trimmed();
            const QString text = args.value(1).toString().trimmed();
            const QString start = StoredDateArgument(args.value(2));
            const QString end = StoredDateArgument(args.value(3));
            const QString name = QStringLiteral(
                "trim(ifnull(p.LastName, '') || ', ' || ifnull(p.FirstName, '') || ' ' || ifnull(p.MiddleName, ''))");
            const QString from = QStringLiteral(" FROM Billing.tbBilling_UserLogin l LEFT JOIN "
                                                "Password.tbPasswordMaster p ON p.EmployeeID = l.EmployeeID ");
            ProcedureResult result;
            if (mode == QLatin1String("2")) {
                result.results.append(context.Query(
                    QStringLiteral("SELECT l.EmployeeID AS EmployeeID, %1 AS Name, l.LoginDate AS LoginDate, "
                                   "l.LogOutDate AS LogoutDate, l.Remarks AS Remarks%2"
                                   "WHERE l.EmployeeID = ?1 AND substr(l.LoginDate, 1, 19) = substr(?2, 1, 19) "
                                   "ORDER BY l.LogSequence")
                        .arg(name, from),
                    {text, start}));
                return result;
            }
            QString condition = QStringLiteral("l.LoginDate BETWEEN ?2 AND ?3");
            if (mode == QLatin1String("4"))
                condition += QStringLiteral(" AND l.EmployeeID LIKE ?1 || '%'");
            else if (mode == QLatin1String("5"))
                condition += QStringLiteral(" AND l.Remarks LIKE '%' || ?1 || '%'");
            result.results.append(context.Query(
                QStringLiteral("SELECT l.LogSequence AS LogSequence, l.EmployeeID AS EmployeeID, %1 AS Name, "
                               "l.LoginDate AS LoginDate, l.LogOutDate AS LogOutDate, l.Remarks AS Remarks%2"
                               "WHERE %3 ORDER BY l.LoginDate, l.LogSequence")
                    .arg(name, from, condition),
                {text, start, end}));
            return result;
        });
}

} // namespace localserver::procedures
