#include "platform/localserver/Values.h"

#include "platform/db/Error.h"
#include "platform/lang/Currency.h"
#include "platform/lang/Error.h"
#include "platform/localserver/dialect/DateText.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstring>

namespace localserver {

QString StoredDateTime(const QDateTime& moment)
{
    return dialect::StoredDateTime(moment);
}

namespace {

int digits(const char* p, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

} // namespace

QDateTime MomentCache::Moment(const QDate& date, const QTime& time)
{
    const qint64 key = date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
    auto it = moments_.constFind(key);
    if (it != moments_.constEnd())
        return *it;
    if (moments_.size() >= 16384)
        moments_.clear();
    return *moments_.insert(key, QDateTime(date, time));
}

bool ParseStoredMoment(const char* p, int n, QDate* date, QTime* time)
{
    // yyyy-mm-dd[( |T)hh:mm[:ss[.fff]]]
    if (n < 10 || p[4] != '-' || p[7] != '-')
        return false;
    *date = QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    if (!date->isValid())
        return false;
    if (n == 10) {
        *time = QTime(0, 0);
        return true;
    }
    if (n < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':')
        return false;
    int second = 0, ms = 0;
    if (n >= 19) {
        if (p[16] != ':')
            return false;
        second = digits(p + 17, 2);
        if (n > 19) {
            if (p[19] != '.' || n > 23 || n == 20)
                return false;
            ms = digits(p + 20, n - 20);
            for (int i = n - 20; i < 3; ++i)
                ms *= 10;
        }
    } else if (n != 16) {
        return false;
    }
    *time = QTime(digits(p + 11, 2), digits(p + 14, 2), second, ms);
    return time->isValid();
}

QDateTime ParseStoredDateTime(const char* p, int n, MomentCache* moments)
{
    QDate date;
    QTime time;
    if (!ParseStoredMoment(p, n, &date, &time))
        return {};
    return moments ? moments->Moment(date, time) : QDateTime(date, time);
}

QString ToStoredDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? StoredDateTime(value.toDateTime()) : QString();
    case QMetaType::QDate:
        return value.toDate().isValid() ? StoredDateTime(QDateTime(value.toDate(), QTime(0, 0))) : QString();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    const QByteArray utf8 = text.toUtf8();
    QDateTime moment = ParseStoredDateTime(utf8.constData(), int(utf8.size()));
    if (!moment.isValid() && !text.isEmpty())
        moment = dialect::ParseDateTimeText(text).value_or(QDateTime());
    return moment.isValid() ? StoredDateTime(moment) : QString();
}

void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QByteArray text = ToStoredDateTime(value).toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

ColumnKind KindOfDeclaredType(const char* declared)
{
    if (!declared)
        return ColumnKind::Expression;
    char lower[32];
    size_t n = 0;
    for (; declared[n] && n + 1 < sizeof lower; ++n)
        lower[n] = char(std::tolower(static_cast<unsigned char>(declared[n])));
    lower[n] = 0;
    if (std::strstr(lower, "money"))
        return ColumnKind::Money;
    if (std::strncmp(lower, "datetime", 8) == 0 || std::strcmp(lower, "smalldatetime") == 0 ||
        std::strcmp(lower, "date") == 0)
        return ColumnKind::DateTime;
    return ColumnKind::Plain;
}

bool ReadsAsText(ColumnKind kind, const char* text, int length)
{
    switch (kind) {
    case ColumnKind::Plain:
        return true;
    case ColumnKind::Expression:
        // only the full stored form "yyyy-mm-dd hh:mm:ss.fff" of an expression is a date: shorter text such
        // as a CONVERT(varchar(10), ...) stays text, as on the hospital's server
        return !(length == 23 && text[10] == ' ');
    case ColumnKind::Money:
    case ColumnKind::DateTime:
        break;
    }
    return false;
}

QVariant ReadColumn(sqlite3_stmt* stmt, int column, ColumnKind kind, MomentCache* moments)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        if (kind == ColumnKind::Money)
            return double(sqlite3_column_int64(stmt, column));
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(stmt, column);
        if (kind == ColumnKind::Money)
            return std::round(value * 10000.0) / 10000.0;
        return value;
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int length = sqlite3_column_bytes(stmt, column);
        if (kind != ColumnKind::Money && !ReadsAsText(kind, text, length)) {
            const QDateTime moment = ParseStoredDateTime(text, length, moments);
            if (moment.isValid())
                return moment;
        }
        if (kind == ColumnKind::Money) {
            // Money typed in as text (an unconverted literal) still reads as an amount when it is one.
            bool ok = false;
            const double value = QByteArray::fromRawData(text, length).toDouble(&ok);
            if (ok)
                return std::round(value * 10000.0) / 10000.0;
        }
        return QString::fromUtf8(text, length);
    }
    }
}

double MoneyArgument(const QString& text)
{
    std::optional<lang::Currency> amount;
    try {
        amount = lang::Currency::Parse(text);
    } catch (const lang::Error&) {
        throw db::Error(QStringLiteral("Arithmetic overflow error converting expression to data type money."));
    }
    if (!amount)
        throw db::Error(QStringLiteral("Error converting data type varchar to money."));
    return amount->ToDouble();
}

double MoneyArgumentOrZero(const QVariant& value)
{
    const QString text = value.toString();
    return value.isNull() || text.trimmed().isEmpty() ? 0.0 : MoneyArgument(text);
}

} // namespace localserver
