#include "platform/receivable/StayKind.h"

#include "platform/lang/Conversions.h"

#include <algorithm>

namespace staykind {

// The embedded server's form of StaysSql below, for its own statements.
QString EmbeddedStaysSql(const QStringList& columns)
{
    const QString kind = PatientTypeSql(QStringLiteral("IDNum"));
    QStringList selected;
    for (const QString& column : columns)
        selected << (column.trimmed().compare(u"PatientType", Qt::CaseInsensitive) == 0
                         ? kind + QStringLiteral(" AS PatientType")
                         : column.trimmed());
    return QStringLiteral("SELECT %1 FROM Patient_Data.tbPatient WHERE %2 = 'I' UNION ALL SELECT %1 FROM "
                          "Patient_Data.tbOutPatient WHERE %2 = 'O'")
        .arg(selected.join(QStringLiteral(", ")), kind);
}

bool IsInPatient(const QString& stayNumber)
{
    return lang::IsNumeric(stayNumber);
}

QString PatientType(const QString& stayNumber)
{
    return IsInPatient(stayNumber) ? QStringLiteral("I") : QStringLiteral("O");
}

namespace {

// The blanks lang::IsNumeric takes around a number: space, tab, line feed, vertical tab, form feed, carriage return and
// the no-break space.
QString blanks()
{
    return QStringLiteral(" \t\n\v\f\r") + QChar(0xA0);
}

// The patterns of a text that lang::IsNumeric refuses although it holds a digit. The number is: blanks, a sign, the
// whole part's digits (grouped by commas into threes after a first group of one to three), a decimal point and its
// digits, an exponent (e, a sign, digits), blanks; a digit before the exponent.
const QStringList& refusedPatterns()
{
    static const QStringList patterns = [] {
        const QString b = blanks();
        return QStringList{
            QStringLiteral("%[^-+0-9.,eE") + b + QStringLiteral("]%"), // a character no number holds
            QStringLiteral("%[^") + b + QStringLiteral("]%[") + b + QStringLiteral("]%[^") + b +
                QStringLiteral("]%"),                               // a blank inside
            QStringLiteral("%[^eE") + b + QStringLiteral("][-+]%"), // a sign neither first nor the exponent's
            QStringLiteral("%.%.%"),                                // two decimal points
            QStringLiteral("%[eE]%[eE.,]%"),                        // the exponent's digits: digits alone
            QStringLiteral("%[eE]"),
            QStringLiteral("%[eE][^-+0-9]%"),
            QStringLiteral("%[eE][-+]"),
            QStringLiteral("%[eE][-+][^0-9]%"),
            QStringLiteral("[eE]%"), // no digit before the exponent
            QStringLiteral(".[eE]%"),
            QStringLiteral("%[^0-9.][eE]%"),
            QStringLiteral("%[^0-9].[eE]%"),
            QStringLiteral(",%"), // a comma after one to three digits of the whole part, before three more
            QStringLiteral("%[^0-9],%"),
            QStringLiteral("%[0-9][0-9][0-9][0-9],%"),
            QStringLiteral("%.%,%"),
            QStringLiteral("%,"),
            QStringLiteral("%,[^0-9]%"),
            QStringLiteral("%,[0-9]"),
            QStringLiteral("%,[0-9][^0-9]%"),
            QStringLiteral("%,[0-9][0-9]"),
            QStringLiteral("%,[0-9][0-9][^0-9]%"),
            QStringLiteral("%,[0-9][0-9][0-9][0-9]%"),
        };
    }();
    return patterns;
}

} // namespace

QString InPatientSql(const QString& stay)
{
    // Digits alone, an admission's usual number, are a number whatever the patterns say: two tests answer it, where
    // the patterns ask some twenty-five of every row. A visit's letter fails the first pattern.
    QString sql = QStringLiteral("((") + stay + QStringLiteral(" NOT LIKE '%[^0-9]%' AND ") + stay +
                  QStringLiteral(" LIKE '%[0-9]%') OR (") + stay + QStringLiteral(" LIKE '%[0-9]%'");
    for (const QString& pattern : refusedPatterns())
        sql += QStringLiteral(" AND ") + stay + QStringLiteral(" NOT LIKE '") + pattern + QLatin1Char('\'');
    return sql + QStringLiteral("))");
}

QString PatientTypeSql(const QString& stay)
{
    return QStringLiteral("CASE WHEN ") + InPatientSql(stay) + QStringLiteral(" THEN 'I' WHEN ") + stay +
           QStringLiteral(" IS NOT NULL THEN 'O' END");
}

QString StaysSql(const QStringList& columns)
{
    // Each number is read from the table its kind names, so the kind of a row is that table's.
    const QString admission = InPatientSql(QStringLiteral("IDNum"));
    QStringList admissions, visits;
    for (const QString& column : columns) {
        const bool kind = column.trimmed().compare(u"PatientType", Qt::CaseInsensitive) == 0;
        admissions << (kind ? QStringLiteral("'I' AS PatientType") : column.trimmed());
        visits << (kind ? QStringLiteral("'O' AS PatientType") : column.trimmed());
    }
    return QStringLiteral("SELECT %1 FROM Patient_Data.dbo.tbPatient WHERE %3 UNION ALL SELECT %2 FROM "
                          "Patient_Data.dbo.tbOutPatient WHERE NOT %3")
        .arg(admissions.join(QStringLiteral(", ")), visits.join(QStringLiteral(", ")), admission);
}

QString StaysAsOfSql(const QStringList& columns, const QString& before)
{
    QStringList read, inner = columns;
    if (!std::any_of(columns.begin(), columns.end(),
                     [](const QString& c) { return c.trimmed().compare(u"IDNum", Qt::CaseInsensitive) == 0; }))
        inner << QStringLiteral("IDNum"); // the record of the stay's accounts is found by it
    for (const QString& column : columns) {
        const QString name = column.trimmed();
        read << (name.compare(u"AccountNum", Qt::CaseInsensitive) == 0
                     ? StayAccountAtSql(QStringLiteral("Patient_Data.dbo.tbTolvStayAccount"), QStringLiteral("T.IDNum"),
                                        QStringLiteral("T.AccountNum"), before) +
                           QStringLiteral(" AS AccountNum")
                     : name);
    }
    return QStringLiteral("SELECT %1 FROM (%2) T").arg(read.join(QStringLiteral(", ")), StaysSql(inner));
}

QString StayAccountAtSql(const QString& records, const QString& stay, const QString& account, const QString& before)
{
    // At most one record spans the instant: the one whose account the stay had then; with none, the stay has had its
    // account since before it. The record's alias is one no caller's statement names.
    return QStringLiteral("COALESCE((SELECT StayHeld.AccountNum FROM %1 StayHeld WHERE StayHeld.IDNum = %2 AND "
                          "StayHeld.Until >= %4 AND (StayHeld.Since IS NULL OR StayHeld.Since < %4)), %3)")
        .arg(records, stay, account, before);
}

QString ConfinementPeriodSql(const QString& lineDate, const QString& billingDate)
{
    return QStringLiteral("(%2 IS NULL OR %1 < DATEADD(day, 1, CONVERT(varchar(10), %2, 101)))")
        .arg(lineDate, billingDate);
}

QString ConfinementPeriodStoredSql(const QString& lineDate, const QString& billingDate)
{
    // The stored form 'yyyy-mm-dd hh:mm:ss.fff' sorts as its moment: before the next day's 'yyyy-mm-dd' is on the day.
    return QStringLiteral("(%2 IS NULL OR %1 < date(%2, '+1 day'))").arg(lineDate, billingDate);
}

} // namespace staykind
