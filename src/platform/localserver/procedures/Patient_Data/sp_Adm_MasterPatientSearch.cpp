#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

// The patients of the master file that may be the person being registered:
// 'last','first','middle','sex','hospNum','birthKey',lowerAge,upperAge. A hospital number finds that
// patient alone; otherwise every name given must begin the stored one, a sex must match, a birth-date
// key (yyyy, yyyy.mm or yyyy.mm.dd) must begin the birth date, and an upper age above 0 bounds the age
// in whole years on the server's date. Columns: LastName, FirstName, MiddleName, HospNum (the fourth),
// Sex, BirthDate, Age.
namespace localserver::procedures {

void Register_Patient_Data_sp_Adm_MasterPatientSearch()
{
    Registry::AddProcedure(
        QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_MasterPatientSearch"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString today = StoredDateTime(context.Now()).left(10);
            const QString age =
                QStringLiteral("(CAST(strftime('%Y', ?9) AS INTEGER) - CAST(strftime('%Y', BirthDate) AS INTEGER)"
                               " - (strftime('%m-%d', ?9) < strftime('%m-%d', BirthDate)))");
            QList<QVariant> values{text(0),
                                   text(1),
                                   text(2),
                                   text(3),
                                   text(4),
                                   text(5),
                                   IntArgument(args.value(6)),
                                   IntArgument(args.value(7)),
                                   today};
            QString where;
            if (!text(4).isEmpty()) {
                where = QStringLiteral("HospNum = ?5");
            } else {
                where = QStringLiteral("ifnull(FirstName,'') LIKE ?2 || '%'"
                                       " AND ifnull(MiddleName,'') LIKE ?3 || '%' AND (?4 = '' OR Sex = ?4)"
                                       " AND (?6 = '' OR strftime('%Y.%m.%d', BirthDate) LIKE ?6 || '%')"
                                       " AND (?8 <= 0 OR (BirthDate IS NOT NULL AND ") +
                        age + QStringLiteral(" BETWEEN ?7 AND ?8))");
                // A last name given is served by the name index (a NULL name matches no beginning), and found as the
                // box can type it.
                const QString name = TypedNameCondition(QStringLiteral("LastName"), text(0), values);
                where = (name.isEmpty() ? QStringLiteral("ifnull(LastName,'') LIKE ?1 || '%'") : name) +
                        QStringLiteral(" AND ") + where;
            }
            ProcedureResult result;
            result.results.append(
                context.Query(QStringLiteral("SELECT LastName, FirstName, MiddleName, HospNum, Sex, BirthDate, "
                                             "CASE WHEN BirthDate IS NULL THEN NULL ELSE ") +
                                  age +
                                  QStringLiteral(" END AS Age "
                                                 "FROM Patient_Data.tbMaster WHERE ") +
                                  where + QStringLiteral(" ORDER BY LastName, FirstName, MiddleName"),
                              values));
            return result;
        });
}

} // namespace localserver::procedures
