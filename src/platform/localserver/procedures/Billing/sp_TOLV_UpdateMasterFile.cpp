#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Saves a registered patient's master data: 'hosp', 'last', 'first', 'middle', 'address 1', 'address 2',
// 'zip', 'sex', 'birth date', 'age', 'civil status', 'SSS number'. Names, sex and birth date go to
// Patient_Data..tbMaster (created when the patient is new), the rest to tbMaster2.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_UpdateMasterFile()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_UpdateMasterFile"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString hospNum = text(0);
            const QString birth = StoredDateArgument(args.value(8));
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbMaster (HospNum) VALUES (?1)"),
                                {hospNum});
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = ?2, FirstName = ?3, MiddleName = ?4, "
                                   "Sex = ?5, BirthDate = ?6 WHERE HospNum = ?1"),
                    {hospNum, text(1), text(2), text(3), text(7), birth.isEmpty() ? QVariant() : QVariant(birth)});
                context.Execute(QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbMaster2 (HospNum) VALUES (?1)"),
                                {hospNum});
                context.Execute(
                    QStringLiteral(
                        "UPDATE Patient_Data.tbMaster2 SET Address1 = ?2, Address2 = ?3, ZipCode = ?4, Age = ?5, "
                        "CivilStatus = ?6, SSSNo = ?7 WHERE HospNum = ?1"),
                    {hospNum, text(4), text(5), text(6), text(9), text(10), text(11)});
            });
            return result;
        });
}

} // namespace localserver::procedures
