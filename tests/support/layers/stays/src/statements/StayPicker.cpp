// A sample for the house check: a window's list of an account's stays by their admission's account.
#include <QString>
QString StaysOf(const QString& account)
{
    return "Select IDNum From Patient_Data..tbPatient Where AccountNum = '" + account + "'";
}
