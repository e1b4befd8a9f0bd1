#include "platform/localserver/Registry.h"

// Saves a co-maker: 'code', 'last', 'first', 'middle', 'street', 'zip', 'tel', 'user', 'relationship',
// 'employer', 'employer address', 'employer tel'. The code "NEW" (or one not on file) adds a co-maker
// under the next code "CM" and three digits; an existing code is updated.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_Save_CoMaker()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_Save_CoMaker"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            ProcedureResult result;
            context.Atomically([&] {
                QString code = text(0);
                const bool known =
                    code.compare(QLatin1String("NEW"), Qt::CaseInsensitive) != 0 &&
                    !context.Scalar(QStringLiteral("SELECT Code FROM Billing.tbTolvCoMaker WHERE Code = ?1"), {code})
                         .isNull();
                if (!known) {
                    const qlonglong last =
                        context
                            .Scalar(QStringLiteral("SELECT ifnull(max(CAST(substr(Code, 3) AS INTEGER)), 0) FROM "
                                                   "Billing.tbTolvCoMaker WHERE Code LIKE 'CM%'"))
                            .toLongLong();
                    code = QStringLiteral("CM%1").arg(last + 1, 3, 10, QLatin1Char('0'));
                    context.Execute(QStringLiteral("INSERT INTO Billing.tbTolvCoMaker (Code) VALUES (?1)"), {code});
                }
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Billing.tbTolvCoMaker SET LastName = ?2, FirstName = ?3, MiddleName = ?4, "
                                   "Barangay = ?5, ZipCode = ?6, TelNo = ?7, UserID = ?8, Relationship = ?9, "
                                   "EmployerName = ?10, EmployerAddress = ?11, EmployerTelNo = ?12 WHERE Code = ?1"),
                    {code, text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8), text(9), text(10),
                     text(11)});
            });
            return result;
        });
}

} // namespace localserver::procedures
