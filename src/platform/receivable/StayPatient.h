#pragma once

#include <QString>

// The patient of a stay, one definition for every statement of the embedded server that names a stay's patient.
// A stay's hospital number is its admission's or visit's record's; a stay registered with its opening balance has no
// such record, only its receivable header, whose number is taken then. The name is the person's master record's; the
// address is the master record's street, barangay and town, each one the record leaves empty taken from the second
// record the registration of an opening balance writes (its two address lines and the town of its zip code), as the
// patient search reads a person.
namespace receivable {

// The hospital number of the stay whose number is the SQL `stay`, as a scalar.
QString StayHospNumSql(const QString& stay);
// A table of every stay with its patient's number, columns IDNum and HospNum; the text goes between parentheses.
QString StaysWithPatientsSql();

// The joins that bring the person numbered by the SQL `hospNum` into a statement, appended after the table that holds
// the number: the master record under `alias`, and for the address the second record under `alias`2 and the zip
// code's town under `alias`Z.
enum class PatientParts {
    NameAndAddress,
    Name
};
QString PatientJoinSql(const QString& hospNum, const QString& alias, PatientParts parts = PatientParts::NameAndAddress);

enum class NameForm {
    LastFirstMiddle,
    LastFirst
};
// "LAST, FIRST MIDDLE" (or "LAST, FIRST") of the person PatientJoinSql brought under `alias`, trimmed.
QString PatientNameSql(const QString& alias, NameForm form = NameForm::LastFirstMiddle);
// "STREET BARANGAY TOWN" of the same person, trimmed.
QString PatientAddressSql(const QString& alias);
// The name as a scalar of the SQL `hospNum`, for a statement that reads one value of it per row.
QString PatientNameOfSql(const QString& hospNum, NameForm form = NameForm::LastFirstMiddle);

} // namespace receivable
