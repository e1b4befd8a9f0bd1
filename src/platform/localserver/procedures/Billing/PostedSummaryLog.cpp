#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"

// The quality-objective postings: one company's balance and buckets per report date and company.
namespace localserver::procedures {

void Register_Billing_PostedSummaryLog()
{
    // ('mm/dd/yyyy' report date, company): the posting of that day and company, if any.
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_LoadPostedSummaryLog"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT ReportDate, AccountNum, SendDate, TotalAmount, "
                                                  "EmployeeCode, AgeCurrent, Age30Day, Age60Day, Age90Day, "
                                                  "Age120Day, TransDate, UserName "
                                                  "FROM Billing.tbTolvPostedSummaryLog "
                                                  "WHERE ReportDate = ?1 AND AccountNum = ?2"),
                                   {closework::DayStart(args.value(0)), args.value(1).toString().trimmed()}));
                               return result;
                           });
    // (report date, company, send date, total, employee code, the five buckets): the posting stored in
    // place of the day's earlier one of the company, stamped with the server clock and the poster's name.
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_SavePostedSummaryLog"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString day = closework::DayStart(args.value(0));
            const QString account = args.value(1).toString().trimmed();
            const QString employee = args.value(4).toString().trimmed();
            QList<QVariant> amounts;
            for (int position : {3, 5, 6, 7, 8, 9})
                amounts.append(MoneyAmount(args.value(position).toString()).ToString());
            const QVariant name = Registry::FindFunction(QStringLiteral("Billing"),
                                                         QStringLiteral("fncGetUserName"))(context, {employee});
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(
                    QStringLiteral(
                        "DELETE FROM Billing.tbTolvPostedSummaryLog WHERE ReportDate = ?1 AND AccountNum = ?2"),
                    {day, account});
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbTolvPostedSummaryLog (ReportDate, AccountNum, SendDate, "
                                   "TotalAmount, EmployeeCode, AgeCurrent, Age30Day, Age60Day, Age90Day, Age120Day, "
                                   "TransDate, UserName) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"),
                    {day, account, closework::DayStart(args.value(2)), amounts[0], employee, amounts[1], amounts[2],
                     amounts[3], amounts[4], amounts[5], StoredDateTime(context.Now()),
                     name.isNull() ? QVariant(employee) : name});
            });
            return result;
        });
}

} // namespace localserver::procedures
