/*
 * Gives a SQLite connection the server's text order and its built-in functions, so that translated
 * statements get the server's results. RegisterSqlFunctions ties each name and argument count to a
 * callback; SQLite hands the callback its arguments as untyped values, which it reads through
 * Text, ToNumber or ToDate and answers with a result or an error set on the context. The
 * optional-returning readers set that error themselves when they fail, so a callback then just
 * returns. Dates pass between functions as text in the form StoredDateTime writes. The clock and
 * the transaction number live in heap objects that the registrations own.
 */
#include "platform/localserver/dialect/Functions.h"

#include "platform/lang/Conversions.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Like.h"
#include "platform/localserver/dialect/Money.h"
#include "platform/localserver/dialect/StoredTypes.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace localserver::dialect {

namespace {

// ---- reading arguments and giving results

QString Text(sqlite3_value* v)
{
    // The text is asked for before its byte count: sqlite3_value_text may convert the value to
    // UTF-8, and the count must be that of the converted text. A NULL gives no pointer and so an
    // empty string, which is why callers that must tell the two apart test IsNull first.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

bool IsNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

void ResultText(sqlite3_context* ctx, const QString& s)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; utf8 is gone at the
    // end of this function, so a static result would be left pointing at freed memory.
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void ResultError(sqlite3_context* ctx, const QString& message)
{
    // SQLite takes its own copy of the message, so the local buffer need not outlive the call. An
    // error set here makes the whole statement fail.
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// The text form of a number as the server writes it when turning it into text.
QString NumberText(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return QString::number(sqlite3_value_int64(v));
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        const double d = sqlite3_value_double(v);
        // A whole value loses its decimal point: 12.0 is written "12". The bound of 1e15 keeps the
        // cast within qint64 and the digits exact.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        // Four decimals, then the trailing zeros go: 2.5 is "2.5000" and ends as "2.5", while
        // 0.00001 is "0.0000", then "0.", then "0". The point stops the loop, so zeros of the
        // whole part (as in 1e15) are never taken off.
        QString s = QString::number(d, 'f', 4);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    }
    return Text(v);
}

// Blanks around the number are allowed and an exponent is read ("1e3"), but a thousands comma is
// not. Empty or blank text gives no value rather than zero.
std::optional<double> ParseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// Keeps a whole number as a 64-bit integer beside the floating form, so that callers can answer
// with an integer where the server would. Only the member that `integer` points to holds the
// number; value() serves both, but a double is exact for whole numbers just up to 2^53.
struct Number {
    bool integer = true;
    qint64 i = 0;
    double d = 0;
    double value() const { return integer ? double(i) : d; }
};

// A value as a number; text that is no number fails as the server's implicit conversion does.
std::optional<Number> ToNumber(sqlite3_context* ctx, sqlite3_value* v, const char* target = "int")
{
    // Callers deal with NULL first: it would reach the default branch as empty text and fail there
    // as a conversion error. An empty result means the error is already set on ctx.
    Number n;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        n.i = sqlite3_value_int64(v);
        return n;
    case SQLITE_FLOAT:
        n.integer = false;
        n.d = sqlite3_value_double(v);
        return n;
    default: {
        const QString t = Text(v).trimmed();
        bool ok = false;
        const qint64 whole = t.toLongLong(&ok);
        if (ok) {
            n.i = whole;
            return n;
        }
        // Reached by text that is no 64-bit whole number. With the default target "int" it fails
        // even when it is a decimal, so '1.5' is an error; for "float", "money", "numeric" or
        // "bit" the same text is read as 1.5.
        const std::optional<double> d = ParseNumber(t);
        if (!d || std::strcmp(target, "int") == 0) {
            ResultError(ctx, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                                 .arg(Text(v), QLatin1String(target)));
            return std::nullopt;
        }
        n.integer = false;
        n.d = *d;
        return n;
    }
    }
}

// A value as a date: stored or written text, or a number of days after 1900-01-01.
std::optional<QDateTime> ToDate(sqlite3_context* ctx, sqlite3_value* v, bool dayFirst = false)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        // The day is found with floor, not truncation, so the fraction is never negative and
        // counts forward from midnight: 1.5 is 1900-01-02 12:00, and -0.25 is day -1 plus 0.75,
        // which is 1899-12-31 18:00.
        const double days = sqlite3_value_double(v);
        const qint64 whole = qint64(std::floor(days));
        const qint64 ms = qint64(std::llround((days - double(whole)) * 86400000.0));
        return QDateTime(QDate(1900, 1, 1).addDays(whole), QTime(0, 0), Qt::UTC).addMSecs(ms);
    }
    // NULL must not get this far: it would be read as empty text, which ParseDateTimeText takes as
    // 1900-01-01.
    const std::optional<QDateTime> when = ParseDateTimeText(Text(v), dayFirst);
    if (!when)
        ResultError(ctx, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return when;
}

// ---- the collation

// The first place where the two texts differ or hold a byte beyond ASCII (`common` where they hold neither). The
// stay, account and invoice numbers an index orders are short ASCII texts that share long prefixes: they are
// passed eight bytes at a time, the rest four at a time (the last four bytes read again where fewer are left), and
// the first differing byte found within a word rather than one byte after another.
int PlainPrefix(const unsigned char* pa, const unsigned char* pb, int common)
{
    int k = 0;
    for (; k + 8 <= common; k += 8) {
        const auto wa = qFromLittleEndian<std::uint64_t>(pa + k), wb = qFromLittleEndian<std::uint64_t>(pb + k);
        // The exclusive-or has bits set in bytes that differ, the masked part in bytes beyond
        // ASCII. Read as little-endian, the earliest byte of the text is the lowest of the word,
        // so the number of trailing zero bits divided by 8 is its offset: "INV00012" against
        // "INV00013" first has a bit set at bit 56, which is byte 7. qFromLittleEndian needs no
        // alignment, so any position may be read.
        if (const std::uint64_t stop = (wa ^ wb) | ((wa | wb) & 0x8080808080808080ULL))
            return k + std::countr_zero(stop) / 8;
    }
    const auto stopsIn = [pa, pb](int at) {
        const auto wa = qFromLittleEndian<std::uint32_t>(pa + at), wb = qFromLittleEndian<std::uint32_t>(pb + at);
        return (wa ^ wb) | ((wa | wb) & 0x80808080U);
    };
    // At most seven bytes are left here; after this step at most three are.
    if (common - k >= 4) {
        if (const std::uint32_t stop = stopsIn(k))
            return k + std::countr_zero(stop) / 8;
        k += 4;
    }
    // Reads back over bytes already passed, which are equal and ASCII and so cannot stop the
    // search early. With common 11, the first loop ends at 8 and this reads bytes 7 to 10. The
    // test common >= 4 keeps the read from starting before the text.
    if (k < common && common >= 4) {
        const std::uint32_t stop = stopsIn(common - 4);
        return stop ? common - 4 + std::countr_zero(stop) / 8 : common;
    }
    // Only texts with fewer than four common bytes come here with anything left to compare; they
    // are too short for a word read.
    while (k < common && pa[k] == pb[k] && pa[k] < 0x80)
        ++k;
    return k;
}

// The collation's comparison: lengths are in bytes, the texts have no closing zero, and the sign
// of the result is the order. It must stay a consistent total order, and indexes built with it are
// laid out by it: a change in the result for any pair of texts makes existing indexes disagree
// with it until they are rebuilt.
int CompareCi(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // Trailing blanks do not count, so 'AB  ' equals 'AB', as on the server.
    while (lengthA > 0 && pa[lengthA - 1] == ' ')
        --lengthA;
    while (lengthB > 0 && pb[lengthB - 1] == ' ')
        --lengthB;
    const int common = std::min(lengthA, lengthB);
    // PlainPrefix also stops where letters differ in case alone ("Ab" and "aB" stop at 0); this
    // loop folds them and goes on byte by byte from there.
    for (int k = PlainPrefix(pa, pb, common); k < common; ++k) {
        unsigned char ca = pa[k];
        unsigned char cb = pb[k];
        // Each byte before k is ASCII in both texts, so k is the start of a character in both, and
        // the rest can be decoded without splitting one.
        if ((ca | cb) & 0x80) {
            // beyond ASCII: compare the rest as Unicode text
            const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(pa + k), lengthA - k);
            const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(pb + k), lengthB - k);
            const int c = sa.compare(sb, Qt::CaseInsensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        // Folding to lower case, not upper, settles where the signs between 'Z' and 'a' sort: '_'
        // comes before the letters.
        if (ca >= 'A' && ca <= 'Z')
            ca = ca - 'A' + 'a';
        if (cb >= 'A' && cb <= 'Z')
            cb = cb - 'A' + 'a';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // One text begins the other, or they are equal; the shorter sorts first.
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

// ---- functions

void GetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The clock is the function object RegisterSqlFunctions put on the heap. When it holds no
    // function, the machine's local time is used. StoredDateTime then rounds the moment to what
    // the server can hold.
    const auto* clock = static_cast<const std::function<QDateTime()>*>(sqlite3_user_data(ctx));
    const QDateTime now = (clock && *clock) ? (*clock)() : QDateTime::currentDateTime();
    ResultText(ctx, StoredDateTime(now));
}

// Rounds half away from zero, or cuts toward zero when truncate is set. Negative digits round left
// of the point: 1234 with -2 is scaled to 12.34, becomes 12 and comes back as 1200.
double RoundDecimal(double value, int digits, bool truncate)
{
    const double scale = std::pow(10.0, digits);
    const double x = value * scale;
    double r;
    if (truncate) {
        r = std::trunc(x);
    } else {
        // 1.005 times 100 is held as 100.49999999999999, which std::round would take down to 100.
        // Its fraction is within 1e-7 of a half, so it becomes 100 + 1 and the result is 1.01;
        // -1.005 gives -1.01 in the same way.
        const double frac = std::fabs(x - std::trunc(x));
        // amounts held in binary: a written .5 may be a hair below; round it away from zero as decimals do
        if (std::fabs(frac - 0.5) < 1e-7)
            r = std::trunc(x) + (x < 0 ? -1.0 : 1.0);
        else
            r = std::round(x);
    }
    return r / scale;
}

// '+' where the translator could not tell text from numbers: text joins text, anything else adds.
// tsql_add(a, b, 'money'): one side is money, so text on the other side is read as money.
void Add(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // The choice is made by how SQLite holds each value when the row is read. Two texts are joined
    // before the money form is looked at, so even tsql_add('1', '2', 'money') gives '12'.
    const bool textA = sqlite3_value_type(argv[0]) == SQLITE_TEXT;
    const bool textB = sqlite3_value_type(argv[1]) == SQLITE_TEXT;
    if (textA && textB) {
        ResultText(ctx, Text(argv[0]) + Text(argv[1]));
        return;
    }
    // The third argument counts by its presence; its value is not read. The sum is rounded to
    // money's four decimals, which drops the binary residue: 0.1 + 0.2 gives 0.3.
    if (argc == 3) {
        double sum = 0;
        for (int k = 0; k < 2; ++k) {
            if (sqlite3_value_type(argv[k]) == SQLITE_TEXT) {
                const std::optional<double> d = ParseNumber(Text(argv[k]));
                if (!d) {
                    ResultError(ctx, QStringLiteral(
                                         "Cannot convert a char value to money. The char value has incorrect syntax."));
                    return;
                }
                sum += *d;
            } else {
                sum += sqlite3_value_double(argv[k]);
            }
        }
        sqlite3_result_double(ctx, RoundDecimal(sum, 4, false));
        return;
    }
    // Here at most one side is text, and it must be a whole number: '5' + 1 gives 6, '1.5' + 1
    // fails. Two integers give an integer; anything else is summed by AddAmounts.
    const std::optional<Number> a = ToNumber(ctx, argv[0]);
    if (!a)
        return;
    const std::optional<Number> b = ToNumber(ctx, argv[1]);
    if (!b)
        return;
    if (a->integer && b->integer)
        sqlite3_result_int64(ctx, a->i + b->i);
    else
        sqlite3_result_double(ctx, AddAmounts(a->value(), b->value()));
}

// Money as the server writes it as text: style 0 (the default) two decimals, style 1 two decimals with
// thousands separators, style 2 (and 126) four decimals.
QString MoneyText(double value, int style)
{
    const int decimals = style == 2 || style == 126 ? 4 : 2;
    // Rounded by RoundDecimal before it is formatted, because the formatter would round the binary
    // value and write 1.005 as 1.00 instead of 1.01.
    const double rounded = RoundDecimal(value, decimals, false);
    QString text = QString::number(rounded, 'f', decimals);
    // An amount such as -0.001 rounds to minus zero; a sign written for it is taken off, so the
    // text is 0.00.
    if (text.startsWith(QLatin1Char('-')) && rounded == 0)
        text.remove(0, 1);
    if (style == 1) {
        // Commas go in from the right, so the positions still to come stay valid: "1234567.50" has
        // its point at 7, takes a comma at 4 and then at 1, and becomes "1,234,567.50". Stopping
        // above digitsStart keeps "-123.00" from becoming "-,123.00".
        const bool negative = text.startsWith(QLatin1Char('-'));
        const int digitsStart = negative ? 1 : 0;
        for (int k = int(text.indexOf(QLatin1Char('.'))) - 3; k > digitsStart; k -= 3)
            text.insert(k, QLatin1Char(','));
    }
    return text;
}

// The target type of a conversion: varchar(20) is base varchar, size "20"; numeric(18,2) has scale 2.
struct TargetType {
    QString base;
    // Digits, "max", or empty when none is written. Conversion to text reads it as the length; for
    // a decimal it is the precision, which the conversion to a number does not look at.
    QString size;
    int scale = 0;
};

bool OneOf(const QString& word, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == QLatin1String(w); });
}

// The text a value becomes: dates in the style asked for, money and decimals with their decimals, other
// numbers as the server writes them, padded for char and cut to the length (a number that does not fit
// shows as *, money or a decimal fails).
void ConvertToText(sqlite3_context* ctx, const TargetType& target, sqlite3_value* value, int style, const QString& kind)
{
    // No length written means 30, as in the server's CONVERT and CAST; -1 stands for no limit.
    const int length = target.size.isEmpty() ? 30 : (target.size == QLatin1String("max") ? -1 : target.size.toInt());
    // With no kind given, only text in the exact 23-character stored form is taken for a date;
    // '2026-03-01' alone stays ordinary text.
    static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    const bool isText = sqlite3_value_type(value) == SQLITE_TEXT;
    const bool decimals = kind == QLatin1String("m") || kind.startsWith(QLatin1Char('s'));
    QString out;
    // The style applies to dates here: 2026-03-07 in style 101 is 03/07/2026, and without a style
    // it is written in style 0. Text that is no date, or a style without a date form, leaves the
    // value's own text.
    if (kind == QLatin1String("d") || (kind.isEmpty() && isText && stored.match(Text(value)).hasMatch())) {
        const std::optional<QDateTime> when = ParseDateTimeText(Text(value));
        const QString formatted = when ? FormatDateTimeStyle(*when, style < 0 ? 0 : style) : QString();
        out = formatted.isEmpty() ? Text(value) : formatted;
    } else if (isText) {
        out = Text(value);
    } else if (kind == QLatin1String("m")) {
        out = MoneyText(sqlite3_value_double(value), style < 0 ? 0 : style);
    } else if (kind.startsWith(QLatin1Char('s'))) {
        // numeric(p,s): exactly s decimals
        const int places = std::clamp(kind.mid(1).toInt(), 0, 38);
        // The decimals of the source type are kept even when they are zeros: 2.5 with kind s2 is
        // "2.50", where NumberText would give "2.5".
        out = QString::number(RoundDecimal(sqlite3_value_double(value), places, false), 'f', places);
    } else {
        out = NumberText(value);
    }
    // Text and dates are cut to the length; numbers never are, since a cut number would read as
    // another number.
    const bool numeric = !isText && kind != QLatin1String("d");
    // Padding comes first and brings the text exactly to the length, so the two tests below then
    // leave it alone.
    if (OneOf(target.base, {"char", "nchar"}) && length > 0 && out.size() < length)
        out = out.leftJustified(length, QLatin1Char(' '));
    // Must come before the star: to varchar(4), money 1234.5 ("1234.50") fails here, the integer
    // 1234567 becomes "*" below, and the text 'abcdef' becomes 'abcd'.
    if (length >= 0 && out.size() > length && decimals && numeric) {
        ResultError(
            ctx, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(target.base));
        return;
    }
    if (length >= 0 && out.size() > length)
        out = numeric ? QStringLiteral("*") : out.left(length);
    ResultText(ctx, out);
}

void ConvertToDate(sqlite3_context* ctx, const TargetType& target, sqlite3_value* value, int style)
{
    std::optional<QDateTime> when;
    const bool day = target.base == QLatin1String("date");
    // The styles whose dates are written day first, with four-digit and two-digit years.
    // Year-first text reads the same either way.
    const bool dayFirst = style == 103 || style == 104 || style == 105 || style == 3 || style == 4 || style == 5;
    if (sqlite3_value_type(value) == SQLITE_TEXT && (style == 112 || day)) {
        QString t = Text(value).trimmed();
        // Style 112 has the day in its first eight characters, so whatever follows is set apart as
        // the time: '20260301 10:15' is rebuilt with one blank between them.
        if (style == 112)
            t = t.left(8) + (t.size() > 8 ? QLatin1Char(' ') + t.mid(8).trimmed() : QString());
        // a text made a date loses its time as it is, never rounded into the next day
        when = day ? ParseDayText(t, dayFirst) : ParseDateTimeText(t);
        // The two parsers called above report failure only by an empty result, so the error is set
        // here; ToDate in the other branch has set its own.
        if (!when) {
            ResultError(ctx,
                        QStringLiteral("Conversion failed when converting date and/or time from character string."));
            return;
        }
    } else {
        when = ToDate(ctx, value, dayFirst);
        if (!when)
            return;
    }
    // Also drops the time of a number: 2.75 made a date is 1900-01-03. The result still has the
    // full stored form, at midnight, so a date and a datetime compare as text.
    if (day)
        when->setTime(QTime(0, 0));
    ResultText(ctx, StoredDateTime(*when));
}

void ConvertToWhole(sqlite3_context* ctx, const TargetType& target, sqlite3_value* value)
{
    // Numbers lose their fraction toward zero and are not rounded: 2.9 gives 2 and -2.9 gives -2.
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        sqlite3_result_int64(ctx, qint64(std::trunc(sqlite3_value_double(value))));
        return;
    }
    bool ok = false;
    // Text must be a whole number; '12.0' and empty text fail, though the number 12.0 converts.
    const qint64 whole = Text(value).trimmed().toLongLong(&ok);
    if (!ok) {
        ResultError(ctx, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                             .arg(Text(value), target.base));
        return;
    }
    sqlite3_result_int64(ctx, whole);
}

void ConvertToBit(sqlite3_context* ctx, sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_TEXT) {
        const QString t = Text(value).trimmed();
        // The words true and false are taken in any case; other text goes on to be read as a
        // number.
        for (const auto& [word, bit] : {std::pair{"true", 1}, std::pair{"false", 0}}) {
            if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
                sqlite3_result_int(ctx, bit);
                return;
            }
        }
    }
    // Anything but zero is 1, so 2 and -1 both give 1. On failure ToNumber has already set the
    // error, which names bit as the type.
    const std::optional<Number> n = ToNumber(ctx, value, "bit");
    if (n)
        sqlite3_result_int(ctx, n->value() != 0 ? 1 : 0);
}

void ConvertToDecimal(sqlite3_context* ctx, const TargetType& target, sqlite3_value* value)
{
    // The three families round differently below, and the name also goes into the conversion
    // error. decimal counts as numeric.
    const char* kind = OneOf(target.base, {"money", "smallmoney"}) ? "money"
                       : OneOf(target.base, {"float", "real"})     ? "float"
                                                                   : "numeric";
    // Runs for money too, so text it cannot read as a number has failed before MoneyUnitsOfText is
    // asked. Further down, numeric without decimals gives an integer (2.5 becomes 3), numeric with
    // a scale is rounded to it, and float is passed on unrounded.
    const std::optional<Number> n = ToNumber(ctx, value, kind);
    if (!n)
        return;
    if (std::strcmp(kind, "money") == 0) {
        std::optional<qint64> units =
            sqlite3_value_type(value) == SQLITE_TEXT ? MoneyUnitsOfText(Text(value)) : std::nullopt;
        // Reached with no units by a value that was not text, or by text MoneyUnitsOfText gave
        // nothing for; the number already read is used then. If there are still no units, or
        // HeldMoney refuses them, the result is the overflow error.
        if (!units)
            units = MoneyUnits(n->value());
        if (const std::optional<double> held = units ? HeldMoney(*units) : std::nullopt)
            sqlite3_result_double(ctx, *held);
        else
            ResultError(ctx, QString::fromLatin1(kMoneyOverflow));
    } else if (std::strcmp(kind, "numeric") == 0 && target.scale == 0)
        sqlite3_result_int64(ctx, n->integer ? n->i : qint64(RoundDecimal(n->value(), 0, false)));
    else if (std::strcmp(kind, "numeric") == 0)
        sqlite3_result_double(ctx, RoundDecimal(n->value(), target.scale, false));
    else
        sqlite3_result_double(ctx, n->value());
}

// CONVERT(type, value[, style]) and CAST(value AS type): (type, value, style, kind of value: d t n m or '';
// m is money, s<n> a number of n decimals).
void Convert(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString type = Text(argv[0]).toLower();
    sqlite3_value* value = argv[1];
    // -1 means that no style was written; text conversion turns it into style 0, and date
    // conversion then uses none of its special readings.
    const int style = IsNull(argv[2]) ? -1 : sqlite3_value_int(argv[2]);
    if (IsNull(value)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The type was lowered above because the pattern takes lower-case letters only.
    // 'numeric(18,2)' gives numeric, 18 and 2; 'varchar(max)' gives varchar and max. Blanks inside
    // the type do not match and end in the error.
    static const QRegularExpression typePattern(QStringLiteral("^([a-z]+)(?:\\((\\d+|max)(?:,(\\d+))?\\))?$"));
    const QRegularExpressionMatch m = typePattern.match(type);
    const TargetType target{m.captured(1), m.captured(2), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt()};
    if (!m.hasMatch())
        ResultError(ctx, QStringLiteral("Type %1 is not a defined system type.").arg(type));
    else if (OneOf(target.base, {"varchar", "nvarchar", "char", "nchar", "text", "ntext"}))
        ConvertToText(ctx, target, value, style, Text(argv[3]));
    else if (OneOf(target.base, {"datetime", "smalldatetime", "date", "datetime2"}))
        ConvertToDate(ctx, target, value, style);
    else if (OneOf(target.base, {"int", "smallint", "bigint", "tinyint"}))
        ConvertToWhole(ctx, target, value);
    else if (target.base == QLatin1String("bit"))
        ConvertToBit(ctx, value);
    else if (OneOf(target.base, {"float", "real", "money", "smallmoney", "decimal", "numeric"}))
        ConvertToDecimal(ctx, target, value);
    else
        ResultError(ctx, QStringLiteral("Type %1 is not a defined system type.").arg(type));
}

// Negative for days before 1900-01-01, which the week count in DateDiff allows for.
qint64 DaysFrom1900(const QDate& d)
{
    return QDate(1900, 1, 1).daysTo(d);
}

// Counts the boundaries crossed between the two moments, not the time elapsed: from 2025-12-31 to
// 2026-01-01 is 1 year, and from 08:59 to 09:01 is 1 hour. Only milliseconds are a true
// difference. An earlier second date gives a negative count.
void DateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[1]) || IsNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Compared as it stands with the full lower-case names, so a short form such as 'dd' ends in
    // the error; DateAdd and DatePart read their part in the same way.
    const QString part = Text(argv[0]);
    const std::optional<QDateTime> a = ToDate(ctx, argv[1]);
    if (!a)
        return;
    const std::optional<QDateTime> b = ToDate(ctx, argv[2]);
    if (!b)
        return;
    const QDate da = a->date();
    const QDate db = b->date();
    qint64 r = 0;
    const qint64 days = da.daysTo(db);
    if (part == QLatin1String("year"))
        r = db.year() - da.year();
    else if (part == QLatin1String("quarter"))
        r = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    else if (part == QLatin1String("month"))
        r = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    else if (part == QLatin1String("day") || part == QLatin1String("dayofyear") || part == QLatin1String("weekday"))
        r = days;
    else if (part == QLatin1String("week")) {
        // weeks start on Sunday; 1900-01-07 was a Sunday
        auto week = [](const QDate& d) {
            // Day 6 is 1900-01-07, so n is 0 on that Sunday. Before it the division must round
            // down: Saturday the 6th has n = -1 and gives -1, where plain division would give 0
            // and merge two weeks. Saturday 2026-03-07 to Sunday 2026-03-08 is therefore 1 week.
            const qint64 n = DaysFrom1900(d) - 6;
            return n >= 0 ? n / 7 : -((-n + 6) / 7);
        };
        r = week(db) - week(da);
    } else if (part == QLatin1String("hour"))
        r = days * 24 + b->time().hour() - a->time().hour();
    else if (part == QLatin1String("minute"))
        r = (days * 24 + b->time().hour() - a->time().hour()) * 60 + b->time().minute() - a->time().minute();
    else if (part == QLatin1String("second"))
        r = ((days * 24 + b->time().hour() - a->time().hour()) * 60 + b->time().minute() - a->time().minute()) * 60 +
            b->time().second() - a->time().second();
    else if (part == QLatin1String("millisecond"))
        r = a->msecsTo(*b);
    else {
        ResultError(ctx, QStringLiteral("'%1' is not a recognized datediff option.").arg(part));
        return;
    }
    sqlite3_result_int64(ctx, r);
}

void DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[1]) || IsNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString part = Text(argv[0]);
    const std::optional<Number> n = ToNumber(ctx, argv[1]);
    if (!n)
        return;
    // A fraction of the amount is dropped toward zero: adding 1.9 days adds 1.
    const qint64 amount = n->integer ? n->i : qint64(std::trunc(n->d));
    std::optional<QDateTime> when = ToDate(ctx, argv[2]);
    if (!when)
        return;
    // Days and longer parts change the date and keep the time of day; a month too short for the
    // day takes its last one, so January 31 plus one month is February 28 or 29. The moments stay
    // in UTC, so no daylight-saving change shifts the hours added.
    QDateTime r = *when;
    if (part == QLatin1String("year"))
        r = QDateTime(r.date().addYears(int(amount)), r.time(), Qt::UTC);
    else if (part == QLatin1String("quarter"))
        r = QDateTime(r.date().addMonths(int(amount * 3)), r.time(), Qt::UTC);
    else if (part == QLatin1String("month"))
        r = QDateTime(r.date().addMonths(int(amount)), r.time(), Qt::UTC);
    else if (part == QLatin1String("day") || part == QLatin1String("dayofyear") || part == QLatin1String("weekday"))
        r = QDateTime(r.date().addDays(amount), r.time(), Qt::UTC);
    else if (part == QLatin1String("week"))
        r = QDateTime(r.date().addDays(amount * 7), r.time(), Qt::UTC);
    else if (part == QLatin1String("hour"))
        r = r.addSecs(amount * 3600);
    else if (part == QLatin1String("minute"))
        r = r.addSecs(amount * 60);
    else if (part == QLatin1String("second"))
        r = r.addSecs(amount);
    else if (part == QLatin1String("millisecond"))
        r = r.addMSecs(amount);
    else {
        ResultError(ctx, QStringLiteral("'%1' is not a recognized dateadd option.").arg(part));
        return;
    }
    // The range of the server's datetime, 1753 to 9999. The check must come before the result is
    // written, since StoredDateTime would put an invalid or earlier date into text without
    // failing.
    if (!r.isValid() || r.date().year() < 1753 || r.date().year() > 9999) {
        ResultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
        return;
    }
    // Rounded to the server's ticks again, so a small step can vanish: .000 plus 1 millisecond is
    // still .000, and plus 2 is .003.
    ResultText(ctx, StoredDateTime(r));
}

void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString part = Text(argv[0]);
    const std::optional<QDateTime> when = ToDate(ctx, argv[1]);
    if (!when)
        return;
    const QDate d = when->date();
    const QTime t = when->time();
    qint64 r = 0;
    if (part == QLatin1String("year"))
        r = d.year();
    else if (part == QLatin1String("quarter"))
        r = (d.month() - 1) / 3 + 1;
    else if (part == QLatin1String("month"))
        r = d.month();
    else if (part == QLatin1String("dayofyear"))
        r = d.dayOfYear();
    else if (part == QLatin1String("day"))
        r = d.day();
    else if (part == QLatin1String("weekday"))
        r = d.dayOfWeek() % 7 + 1; // Sunday is 1
    else if (part == QLatin1String("week")) {
        // Week 1 is the one holding January 1, and weeks begin on Sunday; the weekday of January 1
        // is the number of days of week 1 that fall in the old year. 2026 begins on a Thursday
        // (4): January 3 gives (2 + 4) / 7 + 1 = 1, and Sunday January 4 gives (3 + 4) / 7 + 1 =
        // 2.
        const QDate first(d.year(), 1, 1);
        r = (d.dayOfYear() - 1 + first.dayOfWeek() % 7) / 7 + 1;
    } else if (part == QLatin1String("hour"))
        r = t.hour();
    else if (part == QLatin1String("minute"))
        r = t.minute();
    else if (part == QLatin1String("second"))
        r = t.second();
    else if (part == QLatin1String("millisecond"))
        r = t.msec();
    else {
        ResultError(ctx, QStringLiteral("'%1' is not a recognized datepart option.").arg(part));
        return;
    }
    sqlite3_result_int64(ctx, r);
}

// Text of any value, as the server's implicit conversion to varchar gives it.
QString AsText(sqlite3_value* v)
{
    // Numbers go through NumberText because SQLite's own conversion would write 12.0 as "12.0".
    // NULL comes out as empty text, so callers test for it first.
    return sqlite3_value_type(v) == SQLITE_TEXT ? Text(v) : NumberText(v);
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = AsText(argv[0]);
    // Trailing blanks are not counted but leading ones are: ' AB  ' has length 3. The value itself
    // is left as it is.
    int n = int(s.size());
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    sqlite3_result_int(ctx, n);
}

// Reads the count argument of Left, Right and Substring. False means that the error is set and the
// caller must return without giving a result. A fraction is dropped before the sign is tested, so
// -0.5 counts as 0.
bool Length(sqlite3_context* ctx, sqlite3_value* v, const char* function, qint64* out)
{
    const std::optional<Number> n = ToNumber(ctx, v);
    if (!n)
        return false;
    *out = n->integer ? n->i : qint64(std::trunc(n->d));
    if (*out < 0) {
        ResultError(ctx,
                    QStringLiteral("Invalid length parameter passed to the %1 function.").arg(QLatin1String(function)));
        return false;
    }
    return true;
}

void Left(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // A count beyond the end gives the whole text, and 0 gives empty text, not NULL.
    qint64 n = 0;
    if (Length(ctx, argv[1], "left", &n))
        ResultText(ctx, AsText(argv[0]).left(n));
}

void Right(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 n = 0;
    if (Length(ctx, argv[1], "right", &n))
        ResultText(ctx, AsText(argv[0]).right(n));
}

void Substring(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]) || IsNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::optional<Number> start = ToNumber(ctx, argv[1]);
    if (!start)
        return;
    qint64 length = 0;
    if (!Length(ctx, argv[2], "substring", &length))
        return;
    const QString s = AsText(argv[0]);
    // Positions count from 1, and a start before 1 uses up part of the length: SUBSTRING('abcdef',
    // 0, 3) has from 1 and to 3, which gives 'ab'. The end is therefore reckoned from the start as
    // written, not from the raised one.
    const qint64 from = std::max<qint64>(start->integer ? start->i : qint64(start->d), 1);
    const qint64 to = (start->integer ? start->i : qint64(start->d)) + length; // exclusive
    // Nothing lies in the range, or it begins past the end: the result is empty text, not NULL. An
    // end past the text needs no check, as mid stops there.
    if (to <= from || from > s.size()) {
        ResultText(ctx, QString());
        return;
    }
    ResultText(ctx, s.mid(from - 1, to - from));
}

void CharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]) || (argc > 2 && IsNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString needle = AsText(argv[0]);
    const QString hay = AsText(argv[1]);
    qint64 start = 1;
    if (argc > 2) {
        const std::optional<Number> n = ToNumber(ctx, argv[2]);
        if (!n)
            return;
        start = std::max<qint64>(1, n->integer ? n->i : qint64(n->d));
    }
    // An empty search text has to be caught here, because indexOf would find it at once and give a
    // position instead of 0.
    if (needle.isEmpty() || start > hay.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // indexOf counts from 0 and gives -1 for nothing found, so adding 1 gives both the server's
    // position and its 0: 'b' in 'aBc' is 2.
    sqlite3_result_int64(ctx, hay.indexOf(needle, start - 1, Qt::CaseInsensitive) + 1);
}

void Replace(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]) || IsNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = AsText(argv[0]);
    const QString from = AsText(argv[1]);
    // With an empty search text QString would insert the replacement around each character; the
    // text is left as it is instead. Case is ignored, as in the collation.
    if (!from.isEmpty())
        s.replace(from, AsText(argv[2]), Qt::CaseInsensitive);
    ResultText(ctx, s);
}

void Str(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int k = 0; k < argc; ++k) {
        if (IsNull(argv[k])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const std::optional<Number> n = ToNumber(ctx, argv[0], "float");
    if (!n)
        return;
    // Without the optional arguments the result is 10 characters wide and has no decimals.
    const int length = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    int decimals = argc > 2 ? std::clamp(sqlite3_value_int(argv[2]), 0, 16) : 0;
    if (length <= 0) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = QString::number(RoundDecimal(n->value(), decimals, false), 'f', decimals);
    // Each pass rounds the original number again, not the shortened text, so no rounding builds on
    // another: STR(123.456, 6, 3) is "123.456", one too long, and becomes "123.46".
    while (s.size() > length && decimals > 0) { // fewer decimals before giving up
        --decimals;
        s = QString::number(RoundDecimal(n->value(), decimals, false), 'f', decimals);
    }
    // The whole part alone does not fit: STR(12345, 3) gives '***' rather than a wrong number. A
    // shorter result is filled with blanks on the left.
    if (s.size() > length)
        s = QString(length, QLatin1Char('*'));
    ResultText(ctx, s.rightJustified(length, QLatin1Char(' ')));
}

void Space(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // A negative count gives NULL, not an error; the result stops at 8000 characters, the most a
    // varchar(n) holds.
    const int n = sqlite3_value_int(argv[0]);
    if (n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, QString(std::min(n, 8000), QLatin1Char(' ')));
}

void Replicate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = sqlite3_value_int(argv[1]);
    if (n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // The limit is in whole copies: a text of 3 characters is repeated at most 2666 times, giving
    // 7998, with no part copy after them. The test for empty text keeps the division from being by
    // zero.
    const QString s = AsText(argv[0]);
    ResultText(ctx, s.repeated(std::min<qsizetype>(n, s.isEmpty() ? 0 : 8000 / s.size())));
}

// Text is numeric as the program's one numeric test reads it (lang::IsNumeric): the hospital's server reads "1,234" as
// a number too and "inf" or "nan" as none. It reads "$5", "-", "." and "1d2" as numbers besides, which no statement
// of the program relies on.
void IsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Unlike most functions here, NULL gives 0 and not NULL, so the result can be compared
    // directly.
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    if (type == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int(ctx, lang::IsNumeric(Text(argv[0])) ? 1 : 0);
}

void Round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::optional<Number> n = ToNumber(ctx, argv[0], "float");
    if (!n)
        return;
    const int digits = sqlite3_value_int(argv[1]);
    // A third argument other than 0 cuts instead of rounding: ROUND(2.79, 1, 1) is 2.7. A NULL
    // there counts as 0.
    const bool truncate = argc > 2 && !IsNull(argv[2]) && sqlite3_value_int(argv[2]) != 0;
    // An integer stays an integer. With digits of 0 or more there is nothing to round, and it is
    // given back without passing through a double; with -2, 1250 becomes 1300.
    if (n->integer) {
        if (digits >= 0) {
            sqlite3_result_int64(ctx, n->i);
            return;
        }
        sqlite3_result_int64(ctx, qint64(RoundDecimal(double(n->i), digits, truncate)));
        return;
    }
    sqlite3_result_double(ctx, RoundDecimal(n->d, digits, truncate));
}

// Registered under SQLite's own name, so it replaces the built-in upper, which by default changes
// ASCII letters alone; this one follows Unicode. Lower does the same for lower.
void Upper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, AsText(argv[0]).toUpper());
}

void Lower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, AsText(argv[0]).toLower());
}

// An int the server computes (the sum of an int column) past what an int holds is the server's overflow error, never a
// larger number: SQLite's integers go on to 2^63.
void IntValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Only the range is tested, from -2147483648 to 2147483647; a value that fits is given back
    // with its own type. Text and NULL pass through untouched, so the sum over no rows stays NULL.
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    const bool fits = type == SQLITE_INTEGER
                          ? sqlite3_value_int64(v) >= INT32_MIN && sqlite3_value_int64(v) <= INT32_MAX
                      : type == SQLITE_FLOAT
                          ? sqlite3_value_double(v) >= double(INT32_MIN) && sqlite3_value_double(v) <= double(INT32_MAX)
                          : true;
    if (!fits) {
        ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
        return;
    }
    sqlite3_result_value(ctx, v);
}

} // namespace

// To be called on an open connection before statements that use these names or the collation are
// prepared. It may be called again on the same connection: each registration then replaces the one
// before it. The clock may be empty, in which case GetDate uses local time.
void RegisterSqlFunctions(sqlite3* db, std::function<QDateTime()> serverClock)
{
    // Registered for UTF-8, so CompareCi always receives UTF-8 bytes. The collation's name must be
    // known to a connection before it can use an index or column declared with it.
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, CompareCi, nullptr);

    // SQLite chooses a function by its name and number of arguments, so one with optional
    // arguments needs a row for each count. A count without a row fails when the statement is
    // prepared.
    struct Entry {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Entry entries[] = {
        {"tsql_add", 2, Add},
        {"tsql_add", 3, Add},
        {"tsql_convert", 4, Convert},
        {"tsql_datediff", 3, DateDiff},
        {"tsql_dateadd", 3, DateAdd},
        {"tsql_datepart", 2, DatePart},
        {"tsql_len", 1, Len},
        {"tsql_left", 2, Left},
        {"tsql_right", 2, Right},
        {"tsql_substring", 3, Substring},
        {"tsql_charindex", 2, CharIndex},
        {"tsql_charindex", 3, CharIndex},
        {"tsql_replace", 3, Replace},
        {"tsql_str", 1, Str},
        {"tsql_str", 2, Str},
        {"tsql_str", 3, Str},
        {"tsql_space", 1, Space},
        {"tsql_replicate", 2, Replicate},
        {"tsql_isnumeric", 1, IsNumeric},
        {"tsql_round", 2, Round},
        {"tsql_round", 3, Round},
        {"tsql_int", 1, IntValue},
        {"upper", 1, Upper},
        {"lower", 1, Lower},
    };
    // SQLITE_DETERMINISTIC promises that equal arguments give equal results, and SQLite may then
    // compute a call once and reuse it. A function that reads a clock or a changing number must
    // not join this table, which is why the three below are registered apart without the flag.
    for (const Entry& e : entries)
        sqlite3_create_function_v2(db, e.name, e.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, e.fn, nullptr,
                                   nullptr, nullptr);

    RegisterLike(db);
    RegisterMoney(db);
    RegisterStoredTypes(db);

    // @@SPID: each connection its own number for as long as the server runs, so that a work table a procedure
    // fills for one workstation can tell its rows from another's.
    static std::atomic<int> lastSession{0};
    // The number itself is carried in the user-data pointer, so there is no object to free. The
    // counter is raised once per registration, not per call: the first connection gets 1, and
    // registering again on a connection gives it a new number.
    sqlite3_create_function_v2(
        db, "tsql_spid", 0, SQLITE_UTF8, reinterpret_cast<void*>(static_cast<intptr_t>(++lastSession)),
        [](sqlite3_context* context, int, sqlite3_value**) {
            sqlite3_result_int(context, static_cast<int>(reinterpret_cast<intptr_t>(sqlite3_user_data(context))));
        },
        nullptr, nullptr, nullptr);

    // tsql_transaction(): the number of the transaction the connection is in, another at every commit and rollback
    // (an update outside BEGIN is a transaction of its own), apart from the numbers of the other connections of
    // every process that opens the folder. The record of the lines' stamps tells by it the lines an invoice's first
    // stamping took. The number lives with the function: making the functions again (a handle taken up by another
    // session) drops the last one, and the hooks take the new one.
    struct Transaction {
        int number = nextTransaction();
        static int nextTransaction()
        {
            // Counted on from a start drawn once per process, so that two processes number apart.
            static std::atomic<quint32> count{QRandomGenerator::system()->generate()};
            // The mask keeps the low 31 bits, so the result is never negative as an int. The
            // counter is unsigned and wraps round, so numbers can come again after 2^31 steps.
            return int(++count & 0x7fffffff);
        }
    };
    // Ownership passes to SQLite with the call below: the destructor given there runs when the
    // function is replaced, when the connection closes, and also when the registration fails. It
    // must not be deleted here as well.
    auto* transaction = new Transaction;
    // Made again while a statement runs, the function stays the one it was (SQLite gives the new number back at
    // once), and so do the hooks.
    const int made = sqlite3_create_function_v2(
        db, "tsql_transaction", 0, SQLITE_UTF8, transaction,
        [](sqlite3_context* context, int, sqlite3_value**) {
            sqlite3_result_int(context, static_cast<Transaction*>(sqlite3_user_data(context))->number);
        },
        nullptr, nullptr, [](void* p) { delete static_cast<Transaction*>(p); });
    // After a failure the new object is already freed, so hooking it would leave dangling
    // pointers; the earlier hooks keep the earlier object, which still lives with its function.
    if (made == SQLITE_OK) {
        // A connection has one commit hook and one rollback hook, and setting either replaces the
        // one before. Another hook set elsewhere on this connection would stop the number from
        // changing.
        sqlite3_commit_hook(
            db,
            [](void* p) {
                static_cast<Transaction*>(p)->number = Transaction::nextTransaction();
                // Zero lets the commit go on; any other value would turn it into a rollback.
                return 0;
            },
            transaction);
        sqlite3_rollback_hook(
            db, [](void* p) { static_cast<Transaction*>(p)->number = Transaction::nextTransaction(); }, transaction);
    }

    // Kept on the heap because the function outlives this call. SQLite frees it through the
    // destructor when tsql_getdate is registered again or the connection closes.
    auto* clock = new std::function<QDateTime()>(std::move(serverClock));
    sqlite3_create_function_v2(db, "tsql_getdate", 0, SQLITE_UTF8, clock, GetDate, nullptr, nullptr,
                               [](void* p) { delete static_cast<std::function<QDateTime()>*>(p); });
}

} // namespace localserver::dialect
