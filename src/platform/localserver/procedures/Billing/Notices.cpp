#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

#include <QStringList>

// The collection notices of a stay and its reminder dates.
//   sp_TOLV_LoadNotice 'stay', 'kind': the stay's notice of that kind, each value under the names every kind
//     reads it by (the amount as AmountDue, OutstandingAccount and HospitalBill; the payee as PayeeName and
//     Addressee; ...), the doctors' names (DoctorName1 to 5) from the doctors' file by the stored codes.
//   sp_TOLV_UpdateNotice: 1 kind, 2 stay, 3 and 4 address lines, 5 payee, 6 due date, 7 notice date,
//     8 amount, 9 account as-of date, 10 settlement, 11 interest, 12 total, 13 total as-of date, 14 and 15 the
//     interest's dates, 16 to 20 doctor codes, 21 to 25 their fees, 26 user. Stores a new notice or replaces
//     the stored one.
//   sp_TOLV_SearchReminderDate 'stay': FirstReminderDate and SecondReminderdate, or no row.
//   sp_TOLV_UpdateReminderDate 'stay', 'A' or 'B': stamps the first or second reminder date with the server's
//     date, creating the stay's row when missing.
namespace localserver::procedures {

namespace {

QString doctorName(int k)
{
    return QStringLiteral("(SELECT 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') FROM "
                          "Build_File.tbCoDoctor d WHERE d.DoctorID = n.Doctor%1) AS DoctorName%1")
        .arg(k);
}

} // namespace

void Register_Billing_Notices()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadNotice"),
        [](ProcedureContext& context, const Arguments& args) {
            QStringList doctors;
            for (int k = 1; k <= 5; ++k)
                doctors << QStringLiteral("n.Doctor%1, n.DoctorFee%1").arg(k) << doctorName(k);
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT n.IDNum AS IDNUM, n.PayeeName, n.PayeeName AS Addressee, n.Address1, n.Address2, "
                    "n.Amount AS AmountDue, n.Amount AS OutstandingAccount, n.Amount AS HospitalBill, "
                    "n.DueDate, n.NoticeDate, n.Settlement, n.AccountAsOf AS OutstandingAccountAsOf, "
                    "n.Interest, n.InterestStartDate AS StartDate, n.InterestEndDate AS EndDate, "
                    "n.InterestStartDate, n.InterestEndDate, n.TotalAmount AS TotalOutstandingAccount, "
                    "n.TotalAmount AS TotalAccountDue, n.TotalAsOf AS TotalOutstandingAccountAsOf, "
                    "n.TotalAsOf AS TotalAccountDueAsOf, ") +
                    doctors.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM Billing.tbTolvNotice n WHERE n.IDNum = ?1 AND n.NoticeType = ?2"),
                {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()}));
            return result;
        });
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateNotice"),
        [](ProcedureContext& context, const Arguments& args) {
            if (args.size() != 26)
                throw db::Error(
                    QStringLiteral("Procedure sp_TOLV_UpdateNotice expects 26 values, %1 given.").arg(args.size()));
            auto text = [&](int position) { return args.value(position - 1).toString(); };
            auto money = [&](int position) { return QVariant(MoneyAmount(text(position)).ToString()); };
            auto date = [&](int position) -> QVariant {
                const QString stored = StoredDateArgument(text(position).trimmed());
                return stored.isEmpty() ? QVariant() : QVariant(stored);
            };
            const QList<QVariant> values{
                text(1).trimmed(), text(2).trimmed(), text(3),   text(4),   text(5),   date(6),  date(7),
                money(8),          date(9),           text(10),  money(11), money(12), date(13), date(14),
                date(15),          text(16),          text(17),  text(18),  text(19),  text(20), money(21),
                money(22),         money(23),         money(24), money(25), text(26)};
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral(
                    "INSERT OR REPLACE INTO Billing.tbTolvNotice (NoticeType, IDNum, Address1, Address2, "
                    "PayeeName, DueDate, NoticeDate, Amount, AccountAsOf, Settlement, Interest, TotalAmount, "
                    "TotalAsOf, InterestStartDate, InterestEndDate, Doctor1, Doctor2, Doctor3, Doctor4, "
                    "Doctor5, DoctorFee1, DoctorFee2, DoctorFee3, DoctorFee4, DoctorFee5, UserID) VALUES "
                    "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
                    "?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26)"),
                values);
            return result;
        });
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SearchReminderDate"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.results.append(
                                   context.Query(QStringLiteral("SELECT FirstReminderDate, SecondReminderdate FROM "
                                                                "Billing.tbTolvReminderDate WHERE IDNum = ?1"),
                                                 {args.value(0).toString().trimmed()}));
                               return result;
                           });
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateReminderDate"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString which = args.value(1).toString().trimmed().toUpper();
            if (which != QLatin1String("A") && which != QLatin1String("B"))
                throw db::Error(QStringLiteral("'%1' is not a reminder.").arg(which));
            const QString column = which == QLatin1String("A") ? QStringLiteral("FirstReminderDate")
                                                               : QStringLiteral("SecondReminderdate");
            const QString today = StoredDateTime(QDateTime(context.Now().date(), QTime(0, 0)));
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(QStringLiteral("INSERT OR IGNORE INTO Billing.tbTolvReminderDate (IDNum) VALUES (?1)"),
                                {stay});
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Billing.tbTolvReminderDate SET %1 = ?2 WHERE IDNum = ?1").arg(column),
                    {stay, today});
            });
            return result;
        });
}

} // namespace localserver::procedures
