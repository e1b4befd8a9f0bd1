/*
 * Loads the patient-master row of one hospital number into the members of the object.
 * OpenMasterFile runs the Master_File search, copies the columns by name through the small helpers
 * above it, and closes the result set again. That set is shared with the other searches, so the
 * values are copied out as texts and flags before it is closed.
 */
#include "dataclasses/clsMaster.h"

#include "core/ModCompany.h"
#include "dataclasses/Instances.h"
#include "dataclasses/clsSearchProcedures.h"
#include "platform/lang/Conversions.h"

#include <QDateTime>

namespace {

QString columnText(const shared::SharedRecordset& row, const char* column)
{
    return ModCompany::UpperTrim(row.Fields(QString::fromLatin1(column)).Text());
}

// A set bit, the text True or a number other than 0; a NULL or empty column is no senior citizen.
bool seniorCitizen(const db::Field& column)
{
    const QString text = column.Text();
    // The blank test comes first, so CBool is never handed an empty text and a blank column ends
    // as false.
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
    // A date without a time converts to midnight, so both kinds of column match here; 1 January
    // 1900 with a time such as 08:00 does not and goes on as text.
    if (dated && value.toDateTime() == QDateTime(QDate(1900, 1, 1), QTime(0, 0)))
        return QStringLiteral("0");
    const QString text = lang::Trim(column.Text());
    // Catches the same date when the column arrives as text. The spelling must match exactly:
    // 01/01/1900 becomes 0, 1/1/1900 stays as it is.
    return text == QLatin1String("01/01/1900") ? QStringLiteral("0") : text;
}

} // namespace

bool clsMaster::OpenMasterFile(const QString& ParamHospitalNumber, bool BasicInformationOnly)
{
    // row refers to the shared set itself, so no other search may run until the last column below
    // has been read.
    shared::SharedRecordset& row = dataclasses::SearchProcedures().Master_File(ParamHospitalNumber, QString(), 1);
    if (row.IsOpen() && row.RecordCount() > 0) {
        HospitalNumber = columnText(row, "HospNum");
        LastName = columnText(row, "LastName");
        FirstName = columnText(row, "FirstName");
        MiddleName = columnText(row, "MiddleName");
        Housestreet = columnText(row, "Housestreet");
        Barangay = columnText(row, "Barangay");
        Town = columnText(row, "Province");
        if (!BasicInformationOnly) {
            Sex = columnText(row, "Sex");
            Telephone = columnText(row, "TelNum");
            SeniorCitizen = seniorCitizen(row.Fields(QStringLiteral("SeniorCitizen")));
            Nationality = columnText(row, "Nationality");
            Religion = columnText(row, "Religion");
            Spouse = columnText(row, "Spouse");
            EmployerName = columnText(row, "Employer");
            EmployerAddress = columnText(row, "EmployerAddress");
            EmployerTelNum = columnText(row, "EmployerTelNum");
            ContactName = columnText(row, "ContactName");
            ContactAddress = columnText(row, "ContactAddress");
            ContactTelNum = columnText(row, "ContactTelNum");
            ContactRelation = columnText(row, "ContactRelation");
            BarangayCaptain = columnText(row, "BarangayCaptain");
            // The Spouse column feeds two members, Spouse above and SpouseName here.
            SpouseName = columnText(row, "Spouse");
            SpouseAddress = columnText(row, "SpouseAddress");
            SpouseTelNum = columnText(row, "SpouseTelNum");
            FatherName = columnText(row, "Father");
            FatherAddress = columnText(row, "FatherAddress");
            FatherTelNum = columnText(row, "FatherTelNum");
            MotherName = columnText(row, "Mother");
            MotherAddress = columnText(row, "MotherAddress");
            MotherTelNum = columnText(row, "MotherTelNum");
            SSSGSISNum = columnText(row, "SSSGSISNum");
            CivilStatus = columnText(row, "CivilStatus");
            PatientStatus = columnText(row, "PatientStatus");
            BirthDate = birthDate(row.Fields(QStringLiteral("BirthDate")));
            Occupation = columnText(row, "Occupation");
        }
    }
    if (row.IsOpen())
        row.Close();
    return true;
}
