// A sample for the house check: a procedure's stays of an account by their record, the record's table put in the
// statement by a placeholder.
#include <QString>
QString StaysOf(bool inPatient)
{
    const QString stays = inPatient ? "Patient_Data.tbPatient" : "Patient_Data.tbOutPatient";
    return QString("SELECT s.IDNum FROM %1 s WHERE s.AccountNum = ?1").arg(stays);
}
