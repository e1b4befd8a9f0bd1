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

// The same rule in SQL, evaluated by the statement itself on the hospital's server and on the embedded one alike (a
// scalar function in a statement is called once per row there and keeps the plan serial): `stay` is the SQL of the
// stay number (a column or a parameter). InPatientSql is the condition that it names an admission; PatientTypeSql is
// 'I' or 'O' by it, NULL for no number. The text uses LIKE classes alone, which both servers read the same way: the
// server's own ISNUMERIC takes "$5", "-", "." and "1d2" for numbers, which the rule does not.
QString InPatientSql(const QString& stay);
QString PatientTypeSql(const QString& stay);

// A layout's table of stays, one row per stay number: the in-patients' registrations of the numbers an admission's,
// and the visits' of the others. An admission the emergency room also registered a visit under is in both tables;
// read from both whole it gave every line of the stay twice. `columns` are the two tables' own columns, and
// "PatientType" the stay's kind by its number. The text goes between parentheses.
QString StaysSql(const QStringList& columns);
// The same table in the embedded server's own statements, its kind by PatientTypeSql.
QString EmbeddedStaysSql(const QStringList& columns);
// The same table as it stood at an instant, for a report of a period: "AccountNum" is the account the stay had then
// (a stay given another account since keeps a dated record of the one it had, Patient_Data..tbTolvStayAccount: the one
// whose time spans the instant; with none, the stay has had its account since before it). `before` is the SQL of the
// first instant after the period (DATEADD(day, 1, <its last day>)).
QString StaysAsOfSql(const QStringList& columns, const QString& before);
// The account a stay had at that instant, as a scalar: `records` the record of its accounts as the statement names it
// ("Patient_Data.dbo.tbTolvStayAccount", "Patient_Data.tbTolvStayAccount"), `stay` the SQL of its number and
// `account` of the account its admission or visit holds today. Every reader of a stay's account at an instant
// (the stays' table above, the remainder account as of a day) takes it from here.
QString StayAccountAtSql(const QString& records, const QString& stay, const QString& account, const QString& before);

// Whether a line belongs to its stay's confinement or consultation period: dated on or before the stay's billing day
// (the bill's own receipt, taken after the bill was printed that day, among them), or any line while the stay has no
// billing date. The statements of that period hold these lines and no other, whichever of them prints. `lineDate` and
// `billingDate` are the SQL of the line's date and of its stay's billing date: in a layout's statement, as both
// servers read it, and in the embedded server's own statements (SQLite, dates in their stored form).
QString ConfinementPeriodSql(const QString& lineDate, const QString& billingDate);
QString ConfinementPeriodStoredSql(const QString& lineDate, const QString& billingDate);

} // namespace staykind
