/*
 * Gives SQLite, which does not itself hold a value to these declared types, a function that turns
 * a value into what such a column keeps or ends the statement with an error. StoredTypeOf reads
 * the declared type into a family with its range or digits; storeValue keeps that reading with the
 * statement and hands the value to the family's converter. A converter sets a result on the SQLite
 * context or refuses through refuseStore. Nulls and blobs pass through beforehand, so converters
 * meet integers, floats and text only. RegisterStoredTypes must have run on a connection before
 * its statements can call the function.
 */
#include "platform/localserver/dialect/StoredTypes.h"

#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Money.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace localserver::dialect {

// The name decides the family; the bracketed numbers count for decimals only, so "varchar(20)" is
// Text and its width is dropped here. A name that matches no branch comes back Untyped with its
// lower-cased name in base, and text the pattern cannot read comes back as a default StoredType.
StoredType StoredTypeOf(const QString& declared)
{
    // Anchored at the start only, so words after the type, as in "int NOT NULL", are ignored.
    static const QRegularExpression pattern(
        QStringLiteral("^([a-z0-9_]+)\\s*(?:\\(\\s*(\\d+|max)\\s*(?:,\\s*(\\d+)\\s*)?\\))?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(declared.trimmed());
    StoredType type;
    if (!m.hasMatch())
        return type;
    type.base = m.captured(1).toLower();
    const auto whole = [&](qint64 least, qint64 most) {
        type.family = StoredType::Whole;
        type.least = least;
        type.most = most;
    };
    const QString& b = type.base;
    if (b == QLatin1String("int") || b == QLatin1String("integer")) {
        whole(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        // Both spellings become "int" because base is the name put into the error messages.
        type.base = QStringLiteral("int");
    } else if (b == QLatin1String("smallint")) {
        whole(-32768, 32767);
    } else if (b == QLatin1String("tinyint")) {
        whole(0, 255);
    } else if (b == QLatin1String("bigint")) {
        whole(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    } else if (b == QLatin1String("bit")) {
        type.family = StoredType::Bit;
    } else if (b == QLatin1String("numeric") || b == QLatin1String("decimal")) {
        type.family = StoredType::Decimal;
        // A bare "numeric" keeps the default precision of 18.
        if (!m.captured(2).isEmpty())
            type.precision = std::clamp(m.captured(2).toInt(), 1, 38);
        // A missing scale is an empty capture, which toInt reads as 0. The scale may not pass the
        // precision, since storeDecimal casts their difference to an unsigned size.
        type.scale = std::clamp(m.captured(3).toInt(), 0, type.precision);
    } else if (b == QLatin1String("money") || b == QLatin1String("smallmoney")) {
        type.family = StoredType::Money;
    } else if (b == QLatin1String("float") || b == QLatin1String("real")) {
        type.family = StoredType::Float;
    } else if (b == QLatin1String("datetime") || b == QLatin1String("smalldatetime") || b == QLatin1String("date") ||
               b == QLatin1String("datetime2")) {
        type.family = StoredType::Date;
    } else if (b == QLatin1String("varchar") || b == QLatin1String("char") || b == QLatin1String("nvarchar") ||
               b == QLatin1String("nchar") || b == QLatin1String("text") || b == QLatin1String("ntext")) {
        type.family = StoredType::Text;
    }
    return type;
}

namespace {

QString storedText(sqlite3_value* v)
{
    // The text is asked for before its byte count: the first call may convert the value, and the
    // count has to be that of the converted UTF-8.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void refuseStore(sqlite3_context* ctx, const QString& message)
{
    // SQLite copies the message, so the buffer need only last until the call returns.
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

QString conversionFailed(const QString& text, const QString& type)
{
    // Both values go into one arg call, so a "%2" typed inside the text is not taken for a place
    // to fill.
    return QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.").arg(text, type);
}

QString overflowText(const QString& type)
{
    return QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(type);
}

// Numbers and text fail with different messages: for a tinyint the number 256 is an arithmetic
// overflow, while the text '256' "overflowed an tinyint column". Text must be a whole number, so
// '1.5' is refused where the number 1.5 becomes 1.
void storeWhole(sqlite3_context* ctx, const StoredType& type, sqlite3_value* v)
{
    qint64 whole = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        whole = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT: {
        // a decimal made whole loses its fraction, as the server converts it
        const double d = std::trunc(sqlite3_value_double(v));
        // The range is tested after truncation, so 255.9 fits a tinyint as 255. The test is
        // written as a negation so that a NaN, which fails every comparison, is refused too.
        if (!(d >= double(type.least) && d <= double(type.most))) {
            refuseStore(ctx, overflowText(type.base));
            return;
        }
        whole = qint64(d);
        break;
    }
    default: {
        const QString text = storedText(v);
        const QString t = text.trimmed();
        // Empty or blank text skips the parsing and is stored as 0.
        if (!t.isEmpty()) {
            bool ok = false;
            whole = t.toLongLong(&ok);
            if (!ok) {
                // toLongLong fails both for text that is no number and for one beyond 64 bits; the
                // pattern tells them apart to choose the message.
                static const QRegularExpression digits(QStringLiteral("^[-+]?\\d+$"));
                refuseStore(ctx,
                            digits.match(t).hasMatch()
                                ? QStringLiteral("The conversion of the varchar value '%1' overflowed an %2 column.")
                                      .arg(text, type.base)
                                : conversionFailed(text, type.base));
                return;
            }
            if (whole < type.least || whole > type.most) {
                refuseStore(ctx, QStringLiteral("The conversion of the varchar value '%1' overflowed an %2 column.")
                                     .arg(text, type.base));
                return;
            }
        }
        sqlite3_result_int64(ctx, whole);
        return;
    }
    }
    if (whole < type.least || whole > type.most)
        refuseStore(ctx, overflowText(type.base));
    else
        sqlite3_result_int64(ctx, whole);
}

// Any number other than zero becomes 1, so 0.5 and -3 both do. Text may be true or false in any
// case, blank for 0, or a signed run of digits.
void storeBit(sqlite3_context* ctx, sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
        return;
    }
    const QString text = storedText(v);
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    if (t.isEmpty() || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    static const QRegularExpression digits(QStringLiteral("^[-+]?\\d+$"));
    if (!digits.match(t).hasMatch()) {
        refuseStore(ctx, conversionFailed(text, QStringLiteral("bit")));
        return;
    }
    // Looking for a nonzero digit instead of parsing lets a run of any length through: '000' gives
    // 0 and '-20' gives 1.
    sqlite3_result_int(ctx, t.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? 1 : 0);
}

// A decimal's sign and digits, before and after its point.
struct DecimalDigits {
    bool negative = false;
    // Digit characters without sign or point; one of them may be empty, as whole is for ".5".
    std::string whole, fraction;
};

// Reads "-12.50" as negative, "12" and "50". At least one digit is required, so "", "-" and "."
// give none, and so do exponents, inner blanks and thousands separators.
std::optional<DecimalDigits> digitsOfText(const QString& input)
{
    const QString text = input.trimmed();
    DecimalDigits d;
    bool point = false, any = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (k == 0 && (c == u'-' || c == u'+'))
            d.negative = c == u'-';
        else if (c >= u'0' && c <= u'9') {
            (point ? d.fraction : d.whole) += char(c.unicode());
            any = true;
        } else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!any)
        return std::nullopt;
    return d;
}

// The decimal a stored number stands for: a whole number's digits, a binary number's shortest decimal.
std::optional<DecimalDigits> digitsOfNumber(sqlite3_value* v)
{
    // Wide enough for any double in fixed notation: the largest has 309 digits before its point,
    // and the smallest need fewer than 330 characters.
    char buffer[400];
    std::to_chars_result written{};
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        written = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_value_int64(v));
    } else {
        const double d = sqlite3_value_double(v);
        if (!std::isfinite(d))
            return std::nullopt;
        // Fixed notation keeps out the exponent that digitsOfText would refuse. The shortest form
        // also makes rounding follow the decimal as written: 2.675 yields "2.675" and rounds to
        // 2.68 at two decimals, though the binary value lies slightly below it.
        written = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    }
    if (written.ec != std::errc())
        return std::nullopt;
    return digitsOfText(QString::fromLatin1(buffer, int(written.ptr - buffer)));
}

// Works on digit characters, so rounding and the precision check are exact, and only the finished
// number is turned into an integer or a double. For numeric(5,2), 123.455 becomes the digits
// 12345, is rounded up to 12346 and is stored as 123.46.
void storeDecimal(sqlite3_context* ctx, const StoredType& type, sqlite3_value* v)
{
    const bool text = sqlite3_value_type(v) == SQLITE_TEXT;
    std::optional<DecimalDigits> d = text ? digitsOfText(storedText(v)) : digitsOfNumber(v);
    if (!d) {
        refuseStore(ctx, text ? QStringLiteral("Error converting data type varchar to numeric.")
                              : QStringLiteral("Arithmetic overflow error converting float to data type numeric."));
        return;
    }
    // the scale's decimals, the first one dropped rounding the rest half away from zero
    const size_t scale = size_t(type.scale);
    // Must be decided before the resize below, which cuts off the digit it looks at.
    const bool up = d->fraction.size() > scale && d->fraction[scale] >= '5';
    // Also pads a short fraction with zeros, so the last scale characters of the joined digits are
    // always the decimals.
    d->fraction.resize(scale, '0');
    std::string all = d->whole + d->fraction;
    if (up) {
        size_t k = all.size();
        // Carries through trailing nines. When every digit was a nine, or there were none, a new
        // leading 1 is added: 999.995 at two decimals goes from 99999 to 100000.
        while (k > 0 && all[k - 1] == '9')
            all[--k] = '0';
        if (k == 0)
            all.insert(all.begin(), '1');
        else
            ++all[k - 1];
    }
    const size_t first = all.find_first_not_of('0');
    const size_t significant = first == std::string::npos ? 0 : all.size() - first;
    const size_t wholeDigits = significant > scale ? significant - scale : 0;
    // Checked after rounding, because the carry can add a digit: 999.995 in a numeric(5,2) has
    // become 1000.00, whose four whole digits exceed the three allowed.
    if (wholeDigits > size_t(type.precision - type.scale)) {
        refuseStore(ctx, QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
        return;
    }
    // No digit but zeros is left, so the sign is dropped and -0.001 at two decimals is stored as
    // 0.
    if (first == std::string::npos) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    std::string number = (d->negative ? "-" : "") + all.substr(0, all.size() - scale);
    // ".5" has no whole digits, so a 0 is put before the point.
    if (number.empty() || number == "-")
        number += '0';
    // Up to 18 digits fit a 64-bit integer, so such whole decimals are stored exactly; wider ones
    // go through a double.
    if (scale == 0 && type.precision <= 18) {
        sqlite3_result_int64(ctx, std::strtoll(number.c_str(), nullptr, 10));
        return;
    }
    if (scale > 0)
        number += '.' + all.substr(all.size() - scale);
    sqlite3_result_double(ctx, std::strtod(number.c_str(), nullptr));
}

// Whole numbers stay integers. Floats and text are first counted in ten-thousandths, then turned
// into the double to keep by HeldMoney.
void storeMoney(sqlite3_context* ctx, sqlite3_value* v)
{
    std::optional<qint64> units;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        // The largest whole amount whose count of ten-thousandths still fits 64 bits,
        // 922337203685477.
        constexpr qint64 mostWhole = std::numeric_limits<qint64>::max() / 10000;
        if (i > mostWhole || i < -mostWhole)
            refuseStore(ctx, QString::fromLatin1(kMoneyOverflow));
        else
            sqlite3_result_int64(ctx, i);
        return;
    }
    case SQLITE_FLOAT:
        units = MoneyUnits(sqlite3_value_double(v));
        break;
    default: {
        const QString text = storedText(v);
        if (text.trimmed().isEmpty()) {
            sqlite3_result_int64(ctx, 0);
            return;
        }
        // Syntax is tested first, so that a missing result from MoneyUnitsOfText can be reported
        // as an overflow.
        if (!IsDecimalText(text)) {
            refuseStore(ctx,
                        QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax."));
            return;
        }
        units = MoneyUnitsOfText(text);
    }
    }
    if (const std::optional<double> held = units ? HeldMoney(*units) : std::nullopt)
        sqlite3_result_double(ctx, *held);
    else
        refuseStore(ctx, QString::fromLatin1(kMoneyOverflow));
}

// Numbers are kept as they come, an integer staying an integer. Blank text gives 0.
void storeFloat(sqlite3_context* ctx, sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, v);
        return;
    }
    const QString t = storedText(v).trimmed();
    bool ok = t.isEmpty();
    const double d = ok ? 0.0 : t.toDouble(&ok);
    if (ok && std::isfinite(d))
        sqlite3_result_double(ctx, d);
    else
        refuseStore(ctx, QStringLiteral("Error converting data type varchar to float."));
}

// The stored form yyyy-mm-dd hh:mm:ss.fff, as the translator writes every date it reads.
bool isStoredForm(const unsigned char* p, int length)
{
    static constexpr char shape[] = "dddd-dd-dd dd:dd:dd.ddd";
    // Comparing the length first keeps the loop within the text.
    if (length != int(sizeof shape) - 1)
        return false;
    for (int k = 0; k < length; ++k) {
        if (shape[k] == 'd' ? (p[k] < '0' || p[k] > '9') : p[k] != static_cast<unsigned char>(shape[k]))
            return false;
    }
    return true;
}

// Text already in the stored form is handed back without parsing. Other text and numbers become a
// QDateTime and are written out again by StoredDateTime.
void storeDate(sqlite3_context* ctx, sqlite3_value* v)
{
    std::optional<QDateTime> when;
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        if (isStoredForm(sqlite3_value_text(v), sqlite3_value_bytes(v))) {
            sqlite3_result_value(ctx, v);
            return;
        }
        when = ParseDateTimeText(storedText(v));
    } else {
        // a number of days after 1900-01-01, as the server reads a number as a date
        const double days = sqlite3_value_double(v);
        // The bound keeps the day count well within what the cast to qint64 can hold.
        if (std::isfinite(days) && std::fabs(days) < 3e6) {
            // Rounding down leaves a part of a day that is never negative: -0.25 is day -1 plus
            // 0.75, which is 1899-12-31 18:00.
            const qint64 whole = qint64(std::floor(days));
            const qint64 ms = qint64(std::llround((days - double(whole)) * 86400000.0));
            when = QDateTime(QDate(1900, 1, 1).addDays(whole), QTime(0, 0), Qt::UTC).addMSecs(ms);
        }
    }
    if (!when) {
        refuseStore(ctx, QStringLiteral("Conversion failed when converting date and/or time from character string."));
        return;
    }
    const QByteArray stored = StoredDateTime(*when).toUtf8();
    // The buffer ends with this function, so SQLite is told to take its own copy.
    sqlite3_result_text(ctx, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
}

// tsql_store(value, declared type)
void storeValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL || sqlite3_value_type(v) == SQLITE_BLOB) {
        sqlite3_result_value(ctx, v);
        return;
    }
    // the declared type is read once per statement: SQLite keeps it with the statement's constant argument
    const auto* type = static_cast<const StoredType*>(sqlite3_get_auxdata(ctx, 1));
    StoredType once;
    if (!type) {
        // This call works from the local copy, because SQLite may delete the kept one as soon as
        // it is handed over. SQLite owns the heap copy and frees it through the given function.
        once = StoredTypeOf(storedText(argv[1]));
        type = &once;
        sqlite3_set_auxdata(ctx, 1, new StoredType(once), [](void* p) { delete static_cast<StoredType*>(p); });
    }
    switch (type->family) {
    case StoredType::Whole:
        storeWhole(ctx, *type, v);
        break;
    case StoredType::Bit:
        storeBit(ctx, v);
        break;
    case StoredType::Decimal:
        storeDecimal(ctx, *type, v);
        break;
    case StoredType::Money:
        storeMoney(ctx, v);
        break;
    case StoredType::Float:
        storeFloat(ctx, v);
        break;
    case StoredType::Date:
        storeDate(ctx, v);
        break;
    default:
        sqlite3_result_value(ctx, v);
    }
}

} // namespace

void RegisterStoredTypes(sqlite3* db)
{
    // The deterministic flag tells SQLite that equal arguments give equal results, so no converter
    // may come to depend on the clock or other outside state.
    sqlite3_create_function_v2(db, "tsql_store", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               storeValue, nullptr, nullptr, nullptr);
}

} // namespace localserver::dialect
