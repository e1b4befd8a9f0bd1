// A sample for the house checks of lists that grow: a window of a short list that counts its rows in 16 bits
// and posts its lines by a statement that grows with them.
#include "FeeList.h"

void FeeList::Fill(db::Recordset& rs)
{
    short row = 0;
    while (!rs.Eof()) {
        ++row;
        grid->SetRows(row + 1);
        rs.MoveNext();
    }
    const QString shown = "a short date";
}

QString FeeList::MarkStatement(const QList<Line>& lines)
{
    QStringList each;
    for (const Line& line : lines)
        each << QStringLiteral("(DoctorID = %1 AND IDNum = %2)").arg(db::Quote(line.doctor), db::Quote(line.stay));
    return "UPDATE Billing..tbBillDoctorsFee SET PostingDate = GETDATE() WHERE " + each.join(QStringLiteral(" OR "));
}

QString FeeList::StaysStatement(const QStringList& stays)
{
    QStringList quoted;
    for (const QString& stay : stays)
        quoted << db::Quote(stay);
    return QStringLiteral("SELECT IDNum FROM Billing..tbTolvMaster WHERE IDNum IN (%1)").arg(quoted.join(u", "));
}

QString FeeList::Message(const QStringList& doctors)
{
    // Joined into a message, never into a statement: neither check names it.
    return QStringLiteral("Doctors %1 were not posted.").arg(doctors.join(QStringLiteral(", ")));
}
