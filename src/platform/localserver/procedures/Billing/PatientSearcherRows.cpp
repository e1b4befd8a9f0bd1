/*
 * Turns what a user typed about a patient into SQL conditions and runs the searcher's query with
 * them. SearchPatientRows has the typed values made into one filter, then puts its text into a
 * SELECT over stays, visits, both or the master rows. The name helpers, which other procedures use
 * too, pair a comparison without apostrophes and backticks with ranges on the raw column that an
 * index can serve. They all append to one shared values list, and a condition's ?n is a position
 * in it, so text and list must travel together.
 */
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"

#include <QStringList>

namespace localserver::procedures {

namespace {

// The ?n in where count from 1 into values; adding or moving a value without its condition shifts
// the later slots.
struct Filter {
    QString where;
    QList<QVariant> values;
};

// The conditions on the master row m and, for stays, the stay s.
Filter filterOf(const Arguments& args, bool stays)
{
    Filter filter;
    QStringList conditions;
    const QStringList nameParts = args.value(0).toString().split(QLatin1Char(','));
    static const char* const nameColumns[] = {"m.LastName", "m.FirstName", "m.MiddleName"};
    // "CRUZ,,REYES" filters on last and middle name and skips the empty first name; parts after
    // the third are ignored.
    for (int i = 0; i < nameParts.size() && i < 3; ++i) {
        const QString part = nameParts[i].trimmed();
        if (part.isEmpty())
            continue;
        const QString column = QLatin1String(nameColumns[i]);
        // The last name leads the name index; the first and middle names are checked on its rows.
        if (i == 0) {
            conditions.append(TypedNameCondition(column, part, filter.values));
            continue;
        }
        filter.values.append(part);
        conditions.append(QStringLiteral("%1 LIKE ?%2 || '%'").arg(TypableNameSql(column)).arg(filter.values.size()));
    }
    // Stored 00123 is found by 123, as both sides lose their leading zeros. An empty value adds no
    // condition.
    const auto number = [&](const QString& column, const QString& value) {
        if (value.trimmed().isEmpty())
            return;
        filter.values.append(value.trimmed());
        const int slot = int(filter.values.size());
        // Both sides are served: the key by its own index, the number without its zeros by an index
        // on that expression.
        conditions.append(QStringLiteral("(%1 = ?%2 OR ltrim(%1, '0') = ltrim(?%2, '0'))").arg(column).arg(slot));
    };
    number(QStringLiteral("m.HospNum"), args.value(1).toString());
    // The master file query has no stay s in its outer FROM, so a condition on s.IDNum would make
    // it fail.
    if (stays)
        number(QStringLiteral("s.IDNum"), args.value(2).toString());
    filter.where = conditions.isEmpty() ? QStringLiteral("1 = 1") : conditions.join(QStringLiteral(" AND "));
    return filter;
}

// Both tables yield the same columns in the same order, which the UNION ALL of the two relies on.
// A stay with no master row is not listed.
QString staysOf(const char* table, const char* patientType, const QString& where)
{
    return QStringLiteral("SELECT m.HospNum AS HospNum, s.IDNum AS IDNUM, m.LastName AS LastName, "
                          "m.FirstName AS FirstName, m.MiddleName AS MiddleName, s.AdmDate AS AdmDate, "
                          "s.DcrDate AS dcrDate, s.BillingDate AS BillingDate, s.AccountNum AS AccountNum, "
                          "'%1' AS PatientType FROM Patient_Data.tbMaster m JOIN Patient_Data.%2 s "
                          "ON s.HospNum = m.HospNum WHERE %3")
        .arg(QLatin1String(patientType), QLatin1String(table), where);
}

} // namespace

QString PrefixRange(const QString& column, const QString& text, QList<QVariant>& values)
{
    // For "DEL%A" the prefix is "DEL" and the bounds are "DEL" and "DEL" plus U+FFFF. Stopping
    // early only widens the range.
    QString prefix;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            break;
        prefix += c;
    }
    if (prefix.isEmpty())
        return QString();
    values.append(prefix);
    // U+FFFF sorts after every character a name holds, whichever way the collation compares the rest.
    values.append(prefix + QChar(0xFFFF));
    const qsizetype high = values.size();
    return QStringLiteral("%1 >= ?%2 AND %1 < ?%3").arg(column).arg(high - 1).arg(high);
}

QString TypableNameSql(const QString& column)
{
    return QStringLiteral("replace(replace(%1, '''', ''), '`', '')").arg(column);
}

QString WithoutNameMarks(QString text)
{
    return text.remove(QLatin1Char('\'')).remove(QLatin1Char('`'));
}

QString TypedNameCondition(const QString& column, const QString& text, QList<QVariant>& values)
{
    if (text.isEmpty())
        return QString();
    QStringList ranges;
    const QString plain = PrefixRange(column, text, values);
    if (!plain.isEmpty())
        ranges << plain;
    qsizetype plainLength = 0;
    while (plainLength < text.size() && text[plainLength] != QLatin1Char('%') &&
           text[plainLength] != QLatin1Char('_') && text[plainLength] != QLatin1Char('['))
        ++plainLength;
    // "OBRIEN" has five inner places and two marks, so ten ranges join the plain one; k = 1 gives
    // O'BRIEN.
    for (qsizetype k = 1; k < plainLength; ++k)
        for (const QChar mark : {QLatin1Char('\''), QLatin1Char('`')})
            ranges << PrefixRange(column, text.left(k) + mark + text.mid(k), values);
    // Added after all the bounds, so that values.size() is its slot.
    values.append(text);
    QString condition = QStringLiteral("%1 LIKE ?%2 || '%'").arg(TypableNameSql(column)).arg(values.size());
    if (!ranges.isEmpty())
        condition = QStringLiteral("(%1) AND %2").arg(ranges.join(QStringLiteral(" OR ")), condition);
    return condition;
}

// The served condition also lets OBRIENS through for "O'Brien"; the equality drops it. An empty
// text returns before anything is appended.
QString TypedNameEqualsCondition(const QString& column, const QString& text, QList<QVariant>& values)
{
    const QString typed = WithoutNameMarks(text.trimmed());
    const QString served = TypedNameCondition(column, typed, values);
    if (served.isEmpty())
        return QString();
    values.append(typed);
    return QStringLiteral("%1 AND %2 COLLATE TSQL_CI = ?%3").arg(served, TypableNameSql(column)).arg(values.size());
}

// Joining NULL with || gives NULL, so without the ifnull a missing middle name would lose the
// whole name.
QString TypableFullNameSql(const QString& alias)
{
    return TypableNameSql(QStringLiteral("trim(ifnull(%1.LastName, '')) || ', ' || trim(ifnull(%1.FirstName, '')) || "
                                         "' ' || trim(ifnull(%1.MiddleName, ''))")
                              .arg(alias));
}

ProcedureResult SearchPatientRows(ProcedureContext& context, const Arguments& args, SearcherKind kind)
{
    const Filter filter = filterOf(args, kind != SearcherKind::MasterFile);
    QString sql;
    switch (kind) {
    case SearcherKind::InPatients:
        sql = staysOf("tbPatient", "IN", filter.where);
        break;
    case SearcherKind::OutPatients:
        sql = staysOf("tbOutPatient", "OUT", filter.where);
        break;
    case SearcherKind::AllStays:
        // Both halves use the same numbered slots, so the values are passed once.
        sql = staysOf("tbPatient", "IN", filter.where) + QStringLiteral(" UNION ALL ") +
              staysOf("tbOutPatient", "OUT", filter.where);
        break;
    case SearcherKind::MasterFile:
        // AccountNum comes from the patient's latest admission in tbPatient and is NULL when there
        // is none; visits are not looked at.
        sql = QStringLiteral("SELECT m.HospNum AS HospNum, m.LastName AS LastName, m.FirstName AS FirstName, "
                             "m.MiddleName AS MiddleName, m.BirthDate AS BirthDate, "
                             "(SELECT s.AccountNum FROM Patient_Data.tbPatient s WHERE s.HospNum = m.HospNum "
                             "ORDER BY s.AdmDate DESC LIMIT 1) AS AccountNum "
                             "FROM Patient_Data.tbMaster m WHERE %1")
                  .arg(filter.where);
        break;
    }
    // Stays come in the order the name index reads them (in-patients, then visits): the searcher lists
    // them by stay number whatever their order, and sorting ten thousands of stays by name again cost a
    // sixth of the search. Patients keep their name order, which the searcher's name sort leaves in place.
    if (kind == SearcherKind::MasterFile)
        sql += QStringLiteral(" ORDER BY LastName, FirstName, HospNum");
    ProcedureResult result;
    result.results.append(context.Listing(sql, filter.values));
    return result;
}

} // namespace localserver::procedures
