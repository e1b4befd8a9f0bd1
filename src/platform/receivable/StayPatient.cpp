#include "platform/receivable/StayPatient.h"

#include "platform/receivable/StayKind.h"

#include <QStringList>

namespace receivable {

QString StayHospNumSql(const QString& stay)
{
    // Each of the two lookups seeks its table's key: the record first, which the admitting office keeps up to date.
    return QStringLiteral("coalesce((SELECT StayOf.HospNum FROM (%1) StayOf WHERE StayOf.IDNum = %2), "
                          "(SELECT HeaderOf.HospNum FROM Billing.tbTolvMaster HeaderOf WHERE HeaderOf.IDNum = %2))")
        .arg(staykind::EmbeddedStaysSql({QStringLiteral("IDNum"), QStringLiteral("HospNum")}), stay);
}

QString StaysWithPatientsSql()
{
    const QString recorded = staykind::EmbeddedStaysSql({QStringLiteral("IDNum"), QStringLiteral("HospNum")});
    return QStringLiteral("%1 UNION ALL SELECT HeaderOf.IDNum, HeaderOf.HospNum FROM Billing.tbTolvMaster HeaderOf "
                          "WHERE NOT EXISTS (SELECT 1 FROM (%1) StayOf WHERE StayOf.IDNum = HeaderOf.IDNum)")
        .arg(recorded);
}

QString PatientJoinSql(const QString& hospNum, const QString& alias, PatientParts parts)
{
    if (parts == PatientParts::Name)
        return QStringLiteral(" LEFT JOIN Patient_Data.tbMaster %2 ON %2.HospNum = %1 ").arg(hospNum, alias);
    const QString second = alias + QLatin1Char('2'), town = alias + QLatin1Char('Z');
    return QStringLiteral(" LEFT JOIN Patient_Data.tbMaster %2 ON %2.HospNum = %1 "
                          "LEFT JOIN Patient_Data.tbMaster2 %3 ON %3.HospNum = %1 "
                          "LEFT JOIN Build_File.tbcoAddress %4 ON %4.ZipCode = %3.ZipCode ")
        .arg(hospNum, alias, second, town);
}

QString PatientNameSql(const QString& alias, NameForm form)
{
    return form == NameForm::LastFirst
               ? QStringLiteral("trim(ifnull(%1.LastName, '') || ', ' || ifnull(%1.FirstName, ''))").arg(alias)
               : QStringLiteral("trim(ifnull(%1.LastName, '') || ', ' || ifnull(%1.FirstName, '') || ' ' || "
                                "ifnull(%1.MiddleName, ''))")
                     .arg(alias);
}

QString PatientAddressSql(const QString& alias)
{
    // A part the master record leaves blank is the second record's; a part given there stays as it is written.
    const auto part = [&alias](const char* own, const QString& other) {
        return QStringLiteral("CASE WHEN trim(ifnull(%1.%2, '')) = '' THEN ifnull(%3, '') ELSE %1.%2 END")
            .arg(alias, QLatin1String(own), other);
    };
    return QStringLiteral("trim(%1 || ' ' || %2 || ' ' || %3)")
        .arg(part("Housestreet", alias + QStringLiteral("2.Address1")),
             part("Barangay", alias + QStringLiteral("2.Address2")), part("Town", alias + QStringLiteral("Z.Town")));
}

QString PatientNameOfSql(const QString& hospNum, NameForm form)
{
    // No row for a number the master does not hold: the name is then none, not a lone comma.
    return QStringLiteral("(SELECT %1 FROM Patient_Data.tbMaster NameOf WHERE NameOf.HospNum = %2)")
        .arg(PatientNameSql(QStringLiteral("NameOf"), form), hospNum);
}

} // namespace receivable
