#include "platform/report/Format.h"

#include "platform/lang/Conversions.h"

#include <QLocale>
#include <QRegularExpression>

namespace report {

std::optional<QDateTime> AsDateTime(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        static const char* const forms[] = {"yyyy-MM-dd HH:mm:ss.zzz",
                                            "yyyy-MM-dd HH:mm:ss",
                                            "yyyy-MM-ddTHH:mm:ss",
                                            "yyyy-MM-dd HH:mm",
                                            "yyyy-MM-dd",
                                            "yyyy-MM", // a month, as a report groups by it
                                            "MM/dd/yyyy HH:mm:ss",
                                            "MM/dd/yyyy",
                                            "M/d/yyyy",
                                            "M/d/yyyy H:mm:ss"};
        for (const char* form : forms) {
            const QDateTime parsed = QDateTime::fromString(text, QLatin1String(form));
            if (parsed.isValid())
                return parsed;
        }
        // "12/31/2026 23:59:59.99": hundredths as the program writes an end of day.
        static const QRegularExpression hundredths(
            QStringLiteral("^(\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2})\\.(\\d{1,3})$"));
        const auto m = hundredths.match(text);
        if (m.hasMatch()) {
            QDateTime parsed = QDateTime::fromString(m.captured(1), QStringLiteral("M/d/yyyy H:mm:ss"));
            if (parsed.isValid())
                return parsed.addMSecs(qRound(QString("0." + m.captured(2)).toDouble() * 1000));
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool IsNumberType(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

std::optional<double> AsNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (IsNumberType(value))
        return value.toDouble(); // not money: a value as the layout's numbers are, which it formats
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        QString text = value.toString().trimmed();
        text.remove(u',');
        bool ok = false;
        const double d = text.toDouble(&ok); // not money: a value as the layout's numbers are, which it formats
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default:
        if (value.canConvert<double>() && value.metaType().id() >= QMetaType::User) {
            bool ok = false;
            const double d = value.toDouble(&ok); // not money: a value as the layout's numbers are, which it formats
            if (ok)
                return d;
        }
        return std::nullopt;
    }
}

namespace {

bool isDatePattern(const QString& pattern)
{
    for (QChar c : pattern) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'd' || l == u'm' || l == u'h' || l == u'n' || l == u's')
            return true;
    }
    return false;
}

} // namespace

QString FormatValue(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const int type = value.metaType().id();
    if (!pattern.isEmpty()) {
        // Dates arrive from the database as text in several forms; read them as dates first.
        if (type == QMetaType::QString && isDatePattern(pattern) && !AsNumber(value))
            if (const auto d = AsDateTime(value))
                return lang::Format(*d, pattern);
        return lang::Format(value, pattern);
    }
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        const QDateTime d = *AsDateTime(value);
        return d.time() == QTime(0, 0) ? lang::Format(d, QStringLiteral("mm/dd/yyyy"))
                                       : lang::Format(d, QStringLiteral("mm/dd/yyyy h:nn:ss AM/PM"));
    }
    if (type == QMetaType::Double || type == QMetaType::Float) {
        QString text = QString::number(value.toDouble(), 'f', 4); // not money: a layout's number made text
        while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
            text.chop(1);
        return text == u"-0" ? QStringLiteral("0") : text;
    }
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // The end of a period as the windows send it ("12/10/2026 23:59:59.99", the last instant a query counts)
    // is a day to the reader: a heading prints the day.
    static const QRegularExpression periodEnd(
        QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2}\\.\\d{1,3}\\s*$"));
    // Only a text with a slash and a colon can be one: most texts a report prints (names, codes, the days of its
    // rows) are not looked at further.
    QString text = value.toString();
    if (type == QMetaType::QString && text.contains(u'/') && text.contains(u':') && periodEnd.match(text).hasMatch())
        if (const auto d = AsDateTime(value))
            return lang::Format(*d, QStringLiteral("mm/dd/yyyy"));
    return text;
}

QString FormatInText(const QVariant& value, const QString& pattern)
{
    if (pattern.isEmpty())
        return FormatValue(value, QString());
    const bool fits = isDatePattern(pattern) ? !AsNumber(value) && AsDateTime(value).has_value()
                                             : AsNumber(value).has_value() && !AsDateTime(value);
    return FormatValue(value, fits ? pattern : QString());
}

} // namespace report
