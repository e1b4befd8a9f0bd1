#include "dataclasses/clsMaster.h"

#include "core/ModCompany.h"
#include "dataclasses/Instances.h"
#include "dataclasses/clsSearchProcedures.h"
#include "platform/lang/Conversions.h"

#include <QDateTime>

namespace {

QString upperText(const shared::SharedRecordset& row, const char* column)
{
    return ModCompany::UpperTrim(row.Fields(QString::fromLatin1(column)).Text());
}

// A set bit, the text True or a number other than 0; a NULL or empty column is no senior citizen.
bool seniorCitizen(const db::Field& column)
{
    const QString text = column.Text();
    return !text.trimmed().isEmpty() && lang::CBool(text);
}

// The birth date as the master keeps it, in its own case; "0" for none, which the master also writes as
// 1 January 1900.
QString birthDate(const db::Field& column)
{
    if (column.IsNull())
        return QStringLiteral("0");
    const QVariant& value = column.Value();
    const int type = value.metaType().id();
    const bool dated = type == QMetaType::QDateTime || type == QMetaType::QDate;
    if (dated && value.toDateTime() == QDateTime(QDate(1900, 1, 1), QTime(0, 0)))
        return QStringLiteral("0");
    const QString text = lang::Trim(column.Text());
    return text == QLatin1String("01/01/1900") ? QStringLiteral("0") : text;
}

} // namespace

bool clsMaster::OpenMasterFile(const QString& ParamHospitalNumber, bool BasicInformationOnly)
{
    shared::SharedRecordset& row = dataclasses::SearchProcedures().Master_File(ParamHospitalNumber, QString(), 1);
    if (row.IsOpen() && row.RecordCount() > 0) {
        HospitalNumber = upperText(row, "HospNum");
        LastName = upperText(row, "LastName");
        FirstName = upperText(row, "FirstName");
        MiddleName = upperText(row, "MiddleName");
        Housestreet = upperText(row, "Housestreet");
        Barangay = upperText(row, "Barangay");
        Town = upperText(row, "Province");
        if (!BasicInformationOnly) {
            Sex = upperText(row, "Sex");
            Telephone = upperText(row, "TelNum");
            SeniorCitizen = seniorCitizen(row.Fields(QStringLiteral("SeniorCitizen")));
            Nationality = upperText(row, "Nationality");
            Religion = upperText(row, "Religion");
            Spouse = upperText(row, "Spouse");
            EmployerName = upperText(row, "Employer");
            EmployerAddress = upperText(row, "EmployerAddress");
            EmployerTelNum = upperText(row, "EmployerTelNum");
            ContactName = upperText(row, "ContactName");
            ContactAddress = upperText(row, "ContactAddress");
            ContactTelNum = upperText(row, "ContactTelNum");
            ContactRelation = upperText(row, "ContactRelation");
            BarangayCaptain = upperText(row, "BarangayCaptain");
            SpouseName = upperText(row, "Spouse");
            SpouseAddress = upperText(row, "SpouseAddress");
            SpouseTelNum = upperText(row, "SpouseTelNum");
            FatherName = upperText(row, "Father");
            FatherAddress = upperText(row, "FatherAddress");
            FatherTelNum = upperText(row, "FatherTelNum");
            MotherName = upperText(row, "Mother");
            MotherAddress = upperText(row, "MotherAddress");
            MotherTelNum = upperText(row, "MotherTelNum");
            SSSGSISNum = upperText(row, "SSSGSISNum");
            CivilStatus = upperText(row, "CivilStatus");
            PatientStatus = upperText(row, "PatientStatus");
            BirthDate = birthDate(row.Fields(QStringLiteral("BirthDate")));
            Occupation = upperText(row, "Occupation");
        }
    }
    if (row.IsOpen())
        row.Close();
    return true;
}
