#pragma once

#include <QString>
#include <QStringList>

// Whether a stay number names an in-patient admission or an out-patient visit, decided here for the windows and the
// embedded server's procedures alike. Admissions are numbered by the admitting office (digits); visits get "P" and a
// number. The in-patient family of tables and procedures serves a numeric stay number (surrounding blanks allowed, as
// every numeric box of the program reads them), the out-patient family any other. A stay's kind follows from its
// number alone: a receivable header or a record that names no patient type, or another one, changes nothing.
namespace staykind {

bool IsInPatient(const QString& stayNumber);
// "I" for an in-patient stay, "O" for a visit: the patient type that the posting procedures take.
QString PatientType(const QString& stayNumber);

// The same patient type in the embedded server's own statements: `stay` the SQL of the stay number (a column or a
// parameter). The server answers it through PatientType above.
QString PatientTypeSql(const QString& stay);
// The name of the SQL function that PatientTypeSql calls, which the embedded server registers on each connection.
inline constexpr const char* kPatientTypeFunction = "ar_patienttype";

// A layout's table of stays, one row per stay number: the in-patients' registrations of the numbers an admission's,
// and the visits' of the others. An admission the emergency room also registered a visit under is in both tables;
// read from both whole it gave every line of the stay twice. `columns` are the two tables' own columns, and
// "PatientType" the stay's kind by Billing.dbo.fnTolvPatientType. The text goes between parentheses.
QString StaysSql(const QStringList& columns);
// The same table in the embedded server's own statements, its kind by PatientTypeSql.
QString EmbeddedStaysSql(const QStringList& columns);

} // namespace staykind
