#include "platform/localserver/Values.h"

#include "platform/db/Error.h"
#include "platform/db/PackedRows.h"
#include "platform/lang/Currency.h"
#include "platform/lang/Error.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Money.h"

#include <QRegularExpression>
#include <QtEndian>

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace localserver {

QString StoredDateTime(const QDateTime& moment)
{
    return dialect::StoredDateTime(moment);
}

namespace {

// The number written by the Count characters at p, or -1 when one of them is no digit.
template <int Count>
int digits(const char* p)
{
    int value = 0;
    bool other = false;
    for (int i = 0; i < Count; ++i) {
        const unsigned digit = unsigned(static_cast<unsigned char>(p[i])) - unsigned('0');
        other |= digit > 9;
        value = value * 10 + int(digit);
    }
    return other ? -1 : value;
}

// A money column's number as the hospital's server holds it: the decimal it stands for, rounded to the
// ten-thousandth with halves away from zero (0.00015 is 0.0002); a number beyond the money range as it is.
double readMoney(double value) // not money: a REAL as the storage holds it
{
    const std::optional<qint64> units = dialect::MoneyUnits(value);
    return units ? dialect::FromTenThousandths(*units) : value;
}

} // namespace

QDateTime MomentCache::Moment(qint64 julianDay, int msecs)
{
    const qint64 key = julianDay * 86400000 + msecs;
    auto it = moments_.constFind(key);
    if (it != moments_.constEnd())
        return *it;
    if (moments_.size() >= 16384)
        moments_.clear();
    return *moments_.insert(key, QDateTime(QDate::fromJulianDay(julianDay), QTime::fromMSecsSinceStartOfDay(msecs)));
}

namespace {

// The calendar's rules as QDate keeps them (proleptic Gregorian, no year 0: year -1 is the year before
// year 1), worked out here because a listing reads hundreds of thousands of dates and making a QDate for
// each goes through the calendar's general machinery.
bool isLeapYear(int year)
{
    if (year < 1)
        ++year;
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

Q_ALWAYS_INLINE qint64 julianDayOf(int year, int month, int day)
{
    if (year < 1)
        ++year; // counted from the year 0 that the calendar's arithmetic has
    // Years counted from March 4801 before year 0, so that every number below is positive and the leap day is
    // the last day of its counted year.
    const unsigned beforeMarch = month < 3 ? 1 : 0;
    const unsigned y = unsigned(year + 4800) - beforeMarch;
    const unsigned m = unsigned(month) + 12 * beforeMarch - 3;
    return qint64(unsigned(day) + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400) - 32045;
}

// The moment of these fields, when they make one: the day's Julian number and the milliseconds since its
// midnight. A field read as -1 (not all digits) makes none, but a year of -1, as QDate has it, is the year
// before year 1.
bool momentOf(int year, int month, int day, int hour, int minute, int second, int ms, qint64* julianDay, int* msecs)
{
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || ms < 0 || ms > 999)
        return false;
    *julianDay = julianDayOf(year, month, day);
    *msecs = ((hour * 60 + minute) * 60 + second) * 1000 + ms;
    return true;
}

// Eight characters of a stored date laid out as `shape` says: 'd' a digit, '?' any character, any other
// character itself; looked at all eight at once.
class Shape {
public:
    explicit constexpr Shape(const char (&shape)[9])
    {
        for (int i = 0; i < 8; ++i) {
            const quint64 place = quint64(0xFF) << (8 * i);
            if (shape[i] == 'd')
                digits_ |= place;
            else if (shape[i] != '?') {
                othersAt_ |= place;
                others_ |= quint64(static_cast<unsigned char>(shape[i])) << (8 * i);
            }
        }
    }
    // A digit is a character whose high half is 3 and stays 3 when 6 is added to it. (Adding 6 carries into
    // the next character only from one whose high half is not 3.)
    bool Fits(quint64 chars) const
    {
        const quint64 digits = chars & digits_;
        const quint64 threes = kThrees & digits_;
        return ((chars & othersAt_) == others_) & ((digits & kHighHalves) == threes) &
               (((digits + (kSixes & digits_)) & kHighHalves) == threes);
    }
    // Of characters that fit: each digit's value in its place (0 in the other places).
    quint64 Values(quint64 chars) const { return (chars & digits_) - (kThrees & digits_); }

private:
    static constexpr quint64 kHighHalves = 0xF0F0F0F0F0F0F0F0, kThrees = 0x3030303030303030,
                             kSixes = 0x0606060606060606;
    quint64 digits_ = 0, othersAt_ = 0, others_ = 0;
};

// The number of the two digits starting at place i of Shape::Values, and the one digit at place i.
int pairAt(quint64 values, int i)
{
    return int(((values * 10 + (values >> 8)) >> (8 * i)) & 0xFF);
}
int digitAt(quint64 values, int i)
{
    return int((values >> (8 * i)) & 0xFF);
}

// The full stored form "yyyy-mm-dd hh:mm:ss.fff", the one the server writes, read eight characters at a time;
// nothing when the text is not laid out so, for the general reading to decide.
std::optional<bool> parseFullForm(const char* p, qint64* julianDay, int* msecs)
{
    static constexpr Shape dateShape("dddd-dd-"), dayAndTimeShape("dd dd:dd"), secondsShape("?:dd.ddd");
    const auto date = qFromLittleEndian<quint64>(p);
    const auto dayAndTime = qFromLittleEndian<quint64>(p + 8);
    const auto seconds = qFromLittleEndian<quint64>(p + 15);
    if (!(int(dateShape.Fits(date)) & int(dayAndTimeShape.Fits(dayAndTime)) & int(secondsShape.Fits(seconds))))
        return std::nullopt;
    const quint64 dateValues = dateShape.Values(date);
    const quint64 dayAndTimeValues = dayAndTimeShape.Values(dayAndTime);
    const quint64 secondsValues = secondsShape.Values(seconds);
    const int year = pairAt(dateValues, 0) * 100 + pairAt(dateValues, 2);
    const int month = pairAt(dateValues, 5);
    const int day = pairAt(dayAndTimeValues, 0);
    const int hour = pairAt(dayAndTimeValues, 3);
    const int minute = pairAt(dayAndTimeValues, 6);
    const int second = pairAt(secondsValues, 2);
    const int ms = pairAt(secondsValues, 5) * 10 + digitAt(secondsValues, 7);
    return momentOf(year, month, day, hour, minute, second, ms, julianDay, msecs);
}

// Any stored form: yyyy-mm-dd[( |T)hh:mm[:ss[.fff]]]
Q_NEVER_INLINE bool parseAnyForm(const char* p, int n, qint64* julianDay, int* msecs)
{
    if (n < 10 || p[4] != '-' || p[7] != '-')
        return false;
    // A field that is not all digits reads as -1 (see momentOf).
    const int year = digits<4>(p), month = digits<2>(p + 5), day = digits<2>(p + 8);
    if (n == 10)
        return momentOf(year, month, day, 0, 0, 0, 0, julianDay, msecs);
    if (n < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':')
        return false;
    int second = 0, ms = 0;
    if (n >= 19) {
        if (p[16] != ':')
            return false;
        second = digits<2>(p + 17);
        if (n > 19) {
            if (p[19] != '.' || n > 23 || n == 20)
                return false;
            // tenths, hundredths or thousandths
            ms = n == 21 ? digits<1>(p + 20) * 100 : n == 22 ? digits<2>(p + 20) * 10 : digits<3>(p + 20);
        }
    } else if (n != 16) {
        return false;
    }
    return momentOf(year, month, day, digits<2>(p + 11), digits<2>(p + 14), second, ms, julianDay, msecs);
}

} // namespace

bool ParseStoredMoment(const char* p, int n, qint64* julianDay, int* msecs)
{
    if (n == 23)
        if (const std::optional<bool> full = parseFullForm(p, julianDay, msecs))
            return *full;
    return parseAnyForm(p, n, julianDay, msecs);
}

bool ParseStoredMoment(const char* text, int length, QDate* date, QTime* time)
{
    qint64 julianDay = 0;
    int msecs = 0;
    if (!ParseStoredMoment(text, length, &julianDay, &msecs))
        return false;
    *date = QDate::fromJulianDay(julianDay);
    *time = QTime::fromMSecsSinceStartOfDay(msecs);
    return true;
}

QDateTime ParseStoredDateTime(const char* p, int n, MomentCache* moments)
{
    qint64 julianDay = 0;
    int msecs = 0;
    if (!ParseStoredMoment(p, n, &julianDay, &msecs))
        return {};
    return moments ? moments->Moment(julianDay, msecs)
                   : QDateTime(QDate::fromJulianDay(julianDay), QTime::fromMSecsSinceStartOfDay(msecs));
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

QString StoredDateArgument(const QVariant& value)
{
    const QString stored = ToStoredDateTime(value);
    if (stored.isEmpty() && !value.isNull() && !value.toString().trimmed().isEmpty())
        throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return stored;
}

int IntArgument(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    bool ok = true;
    double number = 0;
    if (!value.isNull() && value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray &&
        value.canConvert<double>()) {
        // a number sent as such (a bit, an int, a float) is taken whole
        number = std::trunc(value.toDouble()); // not money: a REAL as the storage holds it
    } else if (!value.isNull() && !text.isEmpty()) {
        static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
        ok = whole.match(text).hasMatch();
        number = text.toDouble(); // not money: a REAL as the storage holds it
    }
    if (!ok)
        throw db::Error(QStringLiteral("Error converting data type varchar to int."));
    if (number < double(std::numeric_limits<int>::min()) || number > double(std::numeric_limits<int>::max()))
        throw db::Error(QStringLiteral("The conversion of the varchar value '%1' overflowed an int column.").arg(text));
    return int(number);
}

double NumberArgument(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    if (value.isNull() || text.isEmpty())
        return 0;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw db::Error(QStringLiteral("Error converting data type varchar to float."));
    return number;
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
        sqlite3_bind_double(stmt, index, value.toDouble()); // not money: a REAL as the storage holds it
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
        const double value = sqlite3_column_double(stmt, column); // not money: a REAL as the storage holds it
        if (kind == ColumnKind::Money)
            return readMoney(value);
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
            const double value = QByteArray::fromRawData(text, length).toDouble(&ok); // not money: stored REAL
            if (ok)
                return readMoney(value);
        }
        return QString::fromUtf8(text, length);
    }
    }
}

void PackRow(sqlite3_stmt* stmt, const std::vector<ColumnKind>& kinds, db::PackedRows& rows, MomentCache* moments)
{
    const int columns = int(kinds.size());
    for (int c = 0; c < columns; ++c) {
        // The cell read once (each sqlite3_column_ call takes the handle's lock), then looked at: its type,
        // its text and its length. A connection's handle serves one thread at a time.
        sqlite3_value* cell = sqlite3_column_value(stmt, c);
        const int type = sqlite3_value_type(cell);
        if (type == SQLITE_NULL) {
            rows.AddNull();
            continue;
        }
        // A number is packed as ReadColumn reads it (a whole number of money as a binary one), without the value.
        if (type == SQLITE_INTEGER) {
            const qint64 number = sqlite3_value_int64(cell);
            if (kinds[size_t(c)] == ColumnKind::Money)
                rows.AddDouble(double(number));
            else
                rows.AddInteger(number);
            continue;
        }
        if (type == SQLITE_FLOAT && kinds[size_t(c)] != ColumnKind::Money) {
            rows.AddDouble(sqlite3_value_double(cell));
            continue;
        }
        if (type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            const int length = sqlite3_value_bytes(cell);
            const ColumnKind kind = kinds[size_t(c)];
            if (ReadsAsText(kind, text, length)) {
                rows.AddText(text, length);
                continue;
            }
            // A stored date keeps its day and time; the local moment is made only if it is read.
            qint64 julianDay = 0;
            int msecs = 0;
            if (kind != ColumnKind::Money && ParseStoredMoment(text, length, &julianDay, &msecs)) {
                rows.AddDateTime(julianDay, msecs);
                continue;
            }
        }
        rows.AddValue(ReadColumn(stmt, c, kinds[size_t(c)], moments));
    }
    rows.EndRow();
}

lang::Currency MoneyAmount(const QString& text)
{
    std::optional<lang::Currency> amount;
    try {
        amount = lang::Currency::Parse(text);
    } catch (const lang::Error&) {
        throw db::Error(QStringLiteral("Arithmetic overflow error converting expression to data type money."));
    }
    if (!amount)
        throw db::Error(QStringLiteral("Error converting data type varchar to money."));
    // rounded to the ten-thousandth as the server rounds money, halves away from zero ("0.00025" is 0.0003)
    const lang::Currency money = [&] {
        if (const std::optional<qint64> units = dialect::MoneyUnitsOfText(text))
            return lang::Currency::FromRaw(*units);
        return *amount;
    }();
    // what a money column cannot hold is refused here, not when the line is written
    if (!dialect::HeldMoney(money.Raw()))
        throw db::Error(QString::fromLatin1(dialect::kMoneyOverflow));
    return money;
}

lang::Currency MoneyAmountOrZero(const QVariant& value)
{
    const QString text = value.toString();
    return value.isNull() || text.trimmed().isEmpty() ? lang::Currency() : MoneyAmount(text);
}

} // namespace localserver
