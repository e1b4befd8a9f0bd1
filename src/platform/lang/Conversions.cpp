/*
 * Converts numbers, money, dates and variants to text and back, and reads whole numbers, amounts
 * and moments out of what was typed. Numbers to be written or read go through Decimal, so their
 * digits are cut, shifted and rounded in decimal, and moments cross over to numbers as serial days
 * through ToSerial and FromSerial. Format sorts a value into date, number or plain text, swaps a
 * named format for its pattern, then hands it to formatNumber or formatDate. The C-named readers
 * raise lang::Error on null, unreadable or out-of-range input, while Val settles for the leading
 * number and Format returns unreadable text as it came. Besides constant tables and regular
 * expressions built once, nothing is kept between calls.
 */
#include "platform/lang/Conversions.h"

#include "platform/lang/Decimal.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace lang {

using detail::Decimal;

namespace {

// Serial day 0. Days count from here, so 1 January 1900 is serial 2, and a value with this date
// and a time other than midnight is treated as a time alone.
const QDate kSerialBase(1899, 12, 30);

// Indexed by month minus one. The same table serves reading and writing, and the three-letter
// forms are cut from it, so a changed name changes both what is shown and what is accepted.
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
// Sunday comes first, so QDate's day of week (Monday 1 to Sunday 7) indexes it after "% 7", which
// turns Sunday's 7 into 0.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

bool isBlankChar(QChar c)
{
    // Just the space counts: a tab or line break at either end survives Trim, LTrim and RTrim,
    // unlike with QString::trimmed.
    return c == u' ';
}

// ---- Number text ----

// Exponent form for what is too large or too small to show plainly with 15 digits.
QString numberText(const Decimal& d, bool leadingZero)
{
    if (d.IsZero())
        return QStringLiteral("0");
    // The power of ten of the first digit: digits "12345" with exponent -2 (123.45) give 5 - 2 - 1
    // = 2. Powers -4 to 14 are written plainly; a 1 with exponent 15 gives 15 and is written
    // "1E+15", and 0.00001 gives -5 and is written "1E-05".
    const int firstDigitPower = int(d.digits.size()) + d.exponent - 1;
    if (firstDigitPower >= 15 || firstDigitPower < -4) {
        QString text = d.negative ? QStringLiteral("-") : QString();
        text += d.digits.left(1);
        if (d.digits.size() > 1)
            text += u'.' + d.digits.mid(1);
        text += firstDigitPower < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        text += QStringLiteral("%1").arg(std::abs(firstDigitPower), 2, 10, QChar(u'0'));
        return text;
    }
    return d.PlainText(leadingZero);
}

// Str's form: a number that is not negative gets a space where the minus would stand, and a
// fraction is asked for without its leading zero. CStr uses numberText directly and so has neither
// trait.
QString strText(const Decimal& d)
{
    const QString text = numberText(d, false);
    return d.negative ? text : u' ' + text;
}

// Bool is left out on purpose of this list, so callers that take True as a number test for it
// themselves. Currency has no constant of its own in QMetaType, hence the comparison by type in
// the default branch.
bool isNumberVariant(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Currency>();
    }
}

// Tells the kinds whose value is a whole number, which callers convert without going through a
// double and so without losing digits of a large 64-bit value.
bool isIntegerVariant(const QVariant& v)
{
    return isNumberVariant(v) && v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float &&
           v.metaType() != QMetaType::fromType<Currency>();
}

bool isDateVariant(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

// Fills in the missing half of a lone date or time: a date gets midnight, a time gets serial day
// 0, so that ToSerial of a time alone is just its fraction of a day. Callers check isDateVariant
// first.
QDateTime variantDate(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(kSerialBase, v.toTime());
    default:
        return v.toDateTime();
    }
}

bool isTextVariant(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// The exact decimal value of a number-like variant.
Decimal variantDecimal(const QVariant& v)
{
    // Currency is taken from its raw count and integers from their digits, so neither passes
    // through a double; just the floating kinds reach the last line. True counts as -1, as it does
    // in CDbl.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return detail::FromCurrencyRaw(v.value<Currency>().Raw());
    if (v.metaType().id() == QMetaType::Bool)
        return detail::FromDouble(v.toBool() ? -1 : 0);
    if (isIntegerVariant(v)) {
        Decimal d;
        const bool isUnsigned = v.metaType().id() == QMetaType::ULongLong || v.metaType().id() == QMetaType::ULong;
        if (isUnsigned) {
            d.digits = QString::number(v.toULongLong());
        } else {
            const qint64 n = v.toLongLong();
            d.negative = n < 0;
            // The magnitude is worked out unsigned because the smallest qint64 has no positive
            // counterpart: -9223372036854775808 still yields the digits 9223372036854775808.
            d.digits = QString::number(n < 0 ? quint64(0) - quint64(n) : quint64(n));
        }
        d.Normalize();
        return d;
    }
    return detail::FromDouble(v.toDouble());
}

// ---- Date text ----

int monthFromName(const QString& name)
{
    // Accepts the full name or its first three letters in either case, plus "sept"; "Janu" is no
    // month. The 0 for an unknown name is what parseDate's month check turns into a refusal.
    const QString lower = name.toLower();
    if (lower == u"sept")
        return 9;
    for (int i = 0; i < 12; ++i) {
        const QString full = QString::fromLatin1(kMonthNames[size_t(i)]).toLower();
        if (lower == full || lower == full.left(3))
            return i + 1;
    }
    return 0;
}

// The length of the text decides, not its value: up to two digits fall in 1930 to 2029 ("29" is
// 2029, "30" is 1930), while "099" stays 99 and is then refused by parseDate as a year below 100.
int yearFromText(const QString& text)
{
    const int year = text.toInt();
    if (text.size() <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// Reads a time with a colon, an am/pm mark or both. A bare "5" is refused so that a lone number is
// not taken for an hour, while "5p" is 17:00. The whole text must match; parseDate trims it
// beforehand.
std::optional<QTime> parseTime(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})(?::(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,9}))?)?)?\s*(am|pm|a|p)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool hasMinutes = m.capturedLength(2) > 0;
    const QString mark = m.captured(5).toLower();
    if (!hasMinutes && mark.isEmpty())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = hasMinutes ? m.captured(2).toInt() : 0;
    const int second = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
    int msec = 0;
    // Rounded to milliseconds and held at 999, because ".9996" rounds to 1000, which no QTime
    // accepts and which would otherwise have to carry into the seconds.
    if (m.capturedLength(4) > 0)
        msec = std::min(999, int(std::lround((QStringLiteral("0.") + m.captured(4)).toDouble() * 1000)));
    if (!mark.isEmpty()) {
        // With a mark the hour must be on the twelve-hour clock, so "13:00 pm" is refused. 12 am
        // becomes 0 and 12 pm stays 12; the other pm hours gain 12.
        if (hour > 12)
            return std::nullopt;
        const bool pm = mark.startsWith(u'p');
        if (hour == 12)
            hour = pm ? 12 : 0;
        else if (pm)
            hour += 12;
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second, msec);
}

// Recognises the date part at the front of the text, then requires whatever follows to be a time.
// Nothing is returned for text that fails at any stage, and IsDate, CDate and Format each build
// their own answer on that.
std::optional<QDateTime> parseDate(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    // These expressions are anchored at the start but not at the end, since a time may follow; the
    // length of the match tells where the rest begins. With numbers alone, a year in front needs
    // four digits, and otherwise the month comes before the day.
    static const QRegularExpression yearFirst(QStringLiteral(R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2}))"));
    static const QRegularExpression monthFirst(QStringLiteral(R"(^(\d{1,2})[-/](\d{1,2})[-/](\d{1,4}))"));
    static const QRegularExpression monthName(QStringLiteral(R"(^([a-z]{3,9})\.?\s+(\d{1,2}),?\s+(\d{1,4}))"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dayMonthName(QStringLiteral(R"(^(\d{1,2})[\s-]+([a-z]{3,9})\.?[\s-]+(\d{1,4}))"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression monthYear(QStringLiteral(R"(^([a-z]{3,9})\.?\s+(\d{4}))"),
                                              QRegularExpression::CaseInsensitiveOption);

    int year = 0, month = 0, day = 0;
    qsizetype consumed = 0;
    QRegularExpressionMatch m;
    if ((m = yearFirst.match(text)).hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else if ((m = monthFirst.match(text)).hasMatch()) {
        month = m.captured(1).toInt();
        day = m.captured(2).toInt();
        year = yearFromText(m.captured(3));
    } else if ((m = monthName.match(text)).hasMatch()) {
        month = monthFromName(m.captured(1));
        day = m.captured(2).toInt();
        year = yearFromText(m.captured(3));
    } else if ((m = dayMonthName.match(text)).hasMatch()) {
        day = m.captured(1).toInt();
        month = monthFromName(m.captured(2));
        year = yearFromText(m.captured(3));
    } else if ((m = monthYear.match(text)).hasMatch()) {
        // A month and a four-digit year without a day stand for the first of the month: "March
        // 2024" is 3/1/2024.
        month = monthFromName(m.captured(1));
        day = 1;
        year = m.captured(2).toInt();
    } else {
        // A time alone falls on serial day 0.
        const std::optional<QTime> time = parseTime(text);
        if (!time)
            return std::nullopt;
        return QDateTime(kSerialBase, *time);
    }
    consumed = m.capturedLength(0);

    // Also catches the 0 that monthFromName gives for an unknown name. Month and day are not
    // swapped to rescue a date: "13/1/2024" is refused, and "2/30/2024" fails the validity check
    // below.
    if (year < 100 || year > 9999 || month < 1 || month > 12)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;

    QString rest = text.mid(consumed);
    if (rest.isEmpty())
        return QDateTime(date, QTime(0, 0));
    // Without a separator the rest belongs to a longer number or word: "1/2/20245" matches as far
    // as 2024, and the leftover "5" makes the whole text no date. A "T" is accepted for the
    // "2024-01-02T10:30" form, but must be followed by a time.
    if (!(rest[0].isSpace() || rest[0] == u'T' || rest[0] == u't'))
        return std::nullopt;
    const std::optional<QTime> time = parseTime(rest.mid(1).trimmed());
    if (!time)
        return std::nullopt;
    return QDateTime(date, *time);
}

// ---- Format: numbers ----

// Splits a pattern at ";" outside quoted text and escapes.
QStringList sections(const QString& pattern)
{
    // Quotes and backslashes are kept in the parts because numberTokens still has to read them.
    // The last part is added even when empty, so the result holds at least one entry and
    // formatNumber may take parts[0] unchecked.
    QStringList parts;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        }
        if (!quoted && c == u';') {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

// One element of a number pattern. The text is filled for a Literal and stays empty for the other
// kinds, whose meaning lies in the kind and in their position around the point.
struct NumberToken {
    enum Kind {
        Zero,
        Hash,
        Point,
        Percent,
        Comma,
        Literal
    } kind;
    QString text;
};

QList<NumberToken> numberTokens(const QString& section)
{
    QList<NumberToken> tokens;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            // A quote that is never closed makes everything up to the end of the section literal.
            // A backslash as the very last character has nothing to escape and writes nothing.
            const qsizetype close = section.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            tokens.append(NumberToken{NumberToken::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                tokens.append(NumberToken{NumberToken::Literal, QString(section[++i])});
        } else if (c == u'0') {
            tokens.append(NumberToken{NumberToken::Zero, QString()});
        } else if (c == u'#') {
            tokens.append(NumberToken{NumberToken::Hash, QString()});
        } else if (c == u'.') {
            tokens.append(NumberToken{NumberToken::Point, QString()});
        } else if (c == u'%') {
            tokens.append(NumberToken{NumberToken::Percent, QString()});
        } else if (c == u',') {
            tokens.append(NumberToken{NumberToken::Comma, QString()});
        } else {
            tokens.append(NumberToken{NumberToken::Literal, QString(c)});
        }
    }
    return tokens;
}

bool isPlace(const NumberToken& t)
{
    return t.kind == NumberToken::Zero || t.kind == NumberToken::Hash;
}

// Puts a comma before each place with a multiple of three digits to its right: "1234567" becomes
// "1,234,567". Expects bare digits with neither sign nor point.
QString grouped(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// Works in stages that depend on one another: choose the section, split it into tokens, learn from
// them the scaling and the number of places, shift and round the value, then write the tokens with
// the digits dealt out to them.
QString formatNumber(Decimal value, const QString& pattern)
{
    const QStringList parts = sections(pattern);
    QString section = parts[0];
    bool minus = value.negative;
    // The section for negatives brings its own marks, so the automatic minus is dropped: -5 in
    // "$#,##0.00;($#,##0.00)" is "($5.00)". An empty second or third section falls back on the
    // first. The choice is made on the value before rounding.
    if (value.negative && parts.size() >= 2 && !parts[1].isEmpty()) {
        section = parts[1];
        minus = false;
    } else if (value.IsZero() && parts.size() >= 3 && !parts[2].isEmpty()) {
        section = parts[2];
    }
    // From here on the value is a magnitude and "minus" alone remembers the sign.
    value.negative = false;

    const QList<NumberToken> tokens = numberTokens(section);
    // The first point divides whole places from fraction places; without one the position is past
    // the last token, so all places count as whole.
    qsizetype point = tokens.size();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == NumberToken::Point) {
            point = i;
            break;
        }
    }

    // Commas before the point: between digit places they group thousands; after the last digit
    // place they scale the value down by a thousand each.
    bool grouping = false;
    int scaling = 0;
    qsizetype lastWholePlace = -1, firstWholePlace = -1;
    for (qsizetype i = 0; i < point; ++i) {
        if (isPlace(tokens[i])) {
            lastWholePlace = i;
            if (firstWholePlace < 0)
                firstWholePlace = i;
        }
    }
    for (qsizetype i = 0; i < point; ++i) {
        if (tokens[i].kind != NumberToken::Comma)
            continue;
        // In "#,##0" the comma lies between places and groups. In "0," it follows the last place
        // and scales, so 1234567 shows as 1235. "#,##0," does both and shows 1,235. A comma before
        // the first place has no effect.
        if (firstWholePlace >= 0 && i > firstWholePlace && i < lastWholePlace)
            grouping = true;
        else if (lastWholePlace >= 0 && i > lastWholePlace)
            ++scaling;
    }

    bool percent = false;
    int wholePlaces = 0, firstZeroWhole = -1, fractionPlaces = 0, requiredFraction = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const NumberToken& t = tokens[i];
        if (t.kind == NumberToken::Percent)
            percent = true;
        if (!isPlace(t))
            continue;
        if (i < point) {
            // Every place from the first "0" on shows a digit.
            if (t.kind == NumberToken::Zero && firstZeroWhole < 0)
                firstZeroWhole = wholePlaces;
            ++wholePlaces;
        } else {
            ++fractionPlaces;
            if (t.kind == NumberToken::Zero)
                requiredFraction = fractionPlaces;
        }
    }

    // How many whole digits must show: "#,##0" has four places with the first "0" in the fourth,
    // so 4 - 3 = 1, while "000" needs three and shows 5 as "005".
    const int requiredWhole = firstZeroWhole < 0 ? 0 : wholePlaces - firstZeroWhole;
    if (percent)
        value.exponent += 2;
    value.exponent -= 3 * scaling;
    // Rounding has to follow the shifts by percent and thousands, because the places in the
    // pattern count digits as shown: 0.12345 in "0.00%" becomes 12.345 and then 12.35, where
    // rounding first would leave 12.00.
    value.RoundHalfAway(fractionPlaces);
    // Tested after rounding so that -0.004 in "0.00" shows "0.00" and not "-0.00".
    if (value.IsZero())
        minus = false;

    QString whole = value.IntegerDigits();
    if (whole.size() < requiredWhole)
        whole = QString(requiredWhole - whole.size(), u'0') + whole;
    QString fraction = value.FractionDigits();
    fraction += QString(std::max<qsizetype>(0, fractionPlaces - fraction.size()), u'0');
    int keepFraction = requiredFraction;
    // Walks back over the optional "#" places and stops at the last digit that is not zero: 1.25
    // in "0.0##" has the fraction "250", of which one digit is required and two are kept.
    for (int k = fractionPlaces - 1; k >= keepFraction; --k) {
        if (fraction[k] != u'0') {
            keepFraction = k + 1;
            break;
        }
    }

    // Digits for each whole place, filled from the right; the first place takes whatever is left.
    QStringList placeDigits(wholePlaces);
    // With grouping the whole number, commas included, is written at the first place and the
    // remaining places stay empty, so a literal standing between places comes after all the whole
    // digits.
    if (grouping) {
        if (wholePlaces > 0)
            placeDigits[0] = grouped(whole);
    } else {
        // Dealing digits out from the right keeps literals at their position in the pattern:
        // 5551234 in "000-0000" gives "555-1234". The first place takes the surplus, so a number
        // longer than its pattern loses no digit.
        qsizetype remaining = whole.size();
        for (int p = wholePlaces - 1; p >= 0; --p) {
            if (p == 0) {
                placeDigits[p] = whole.left(remaining);
            } else if (remaining > 0) {
                placeDigits[p] = whole.mid(remaining - 1, 1);
                --remaining;
            }
        }
    }

    QString out;
    int wholeIndex = 0, fractionIndex = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const NumberToken& t = tokens[i];
        // A pattern such as ".00" has no whole place to carry the digits, so they are written just
        // before the point: 12.5 shows as "12.50".
        if (i == point && wholePlaces == 0)
            out += whole;
        switch (t.kind) {
        case NumberToken::Zero:
        case NumberToken::Hash:
            if (i < point) {
                out += placeDigits[wholeIndex++];
            } else {
                if (fractionIndex < keepFraction)
                    out += fraction[fractionIndex];
                ++fractionIndex;
            }
            break;
        // The point is written even if no fraction digit is kept: 5 in "0.##" shows as "5.".
        case NumberToken::Point:
            out += u'.';
            break;
        case NumberToken::Percent:
            out += u'%';
            break;
        case NumberToken::Comma:
            break;
        case NumberToken::Literal:
            out += t.text;
            break;
        }
    }
    if (point == tokens.size() && wholePlaces == 0)
        out += whole;
    return minus ? u'-' + out : out;
}

// ---- Format: dates ----

// The pattern's own letters, lower-cased: what is "quoted" and what follows a backslash is
// literal text and left out.
QString patternLetters(const QString& pattern)
{
    QString plain;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'\\') {
            ++i;
            continue;
        }
        plain += c.toLower();
    }
    return plain;
}

// Looks through the entire pattern because the mark usually stands after the hour it affects: in
// "h:nn AM/PM" the hour is already written when the mark is reached.
bool hasTwelveHourMark(const QString& pattern)
{
    const QString plain = patternLetters(pattern);
    return plain.contains(u"am/pm") || plain.contains(u"a/p") || plain.contains(u"ampm");
}

// Declared ahead because the two call each other: formatDate's "c" writes the general form, and
// the general form uses formatDate for years outside 1 to 9999. The patterns it passes hold no
// "c", so the calls end.
QString generalDate(const QDateTime& value);

// Reads the pattern from left to right, one run of equal letters at a time. Letters are matched in
// the lower-cased copy, but literal text is taken from the pattern itself so that it keeps its
// case.
QString formatDate(const QDateTime& value, const QString& pattern)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const bool twelveHour = hasTwelveHourMark(pattern);
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    auto hourText = [&](bool padded) {
        int h = time.hour();
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        if (twelveHour)
            h = h % 12 == 0 ? 12 : h % 12;
        return padded ? two(h) : QString::number(h);
    };

    QString out;
    // Remembers that the last date or time letter was an hour, which turns a following "m" or "mm"
    // into minutes: "h:mm" shows minutes, "m/d" the month. Separators and literals leave it set,
    // any other token clears it.
    bool afterHour = false;
    const QString lower = pattern.toLower();
    qsizetype i = 0;
    auto runOf = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < lower.size() && lower[i + n] == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = lower[i];
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < pattern.size())
                out += pattern[i + 1];
            i += 2;
            continue;
        }
        // The marks are tested before single letters are read, since the "m" in them would
        // otherwise be written as a month. The case of the first letter decides the case of the
        // mark, except for "ampm", which is written in capitals.
        if (lower.mid(i, 5) == u"am/pm") {
            const bool upper = pattern[i].isUpper();
            const QString mark = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? mark : mark.toLower();
            i += 5;
            continue;
        }
        if (lower.mid(i, 4) == u"ampm") {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        if (lower.mid(i, 3) == u"a/p") {
            const bool upper = pattern[i].isUpper();
            const QString mark = time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += upper ? mark : mark.toLower();
            i += 3;
            continue;
        }
        const qsizetype n = runOf(c);
        bool token = true;
        switch (c.unicode()) {
        // One or two letters give the day's number, three or four its name; five stand for the
        // short date and six or more for the long one, each written by a nested call whose pattern
        // has shorter runs.
        case u'd':
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += two(date.day());
            else if (n == 3)
                out += QString::fromLatin1(kDayNames[size_t(date.dayOfWeek() % 7)]).left(3);
            else if (n == 4)
                out += QString::fromLatin1(kDayNames[size_t(date.dayOfWeek() % 7)]);
            else if (n == 5)
                out += formatDate(value, QStringLiteral("m/d/yyyy"));
            else
                out += formatDate(value, QStringLiteral("dddd, mmmm d, yyyy"));
            break;
        case u'm':
            // Three or more letters mean the month's name even right after an hour; just the one-
            // and two-letter forms can turn into minutes.
            if (n >= 3) {
                const QString name = QString::fromLatin1(kMonthNames[size_t(date.month() - 1)]);
                out += n == 3 ? name.left(3) : name;
            } else if (afterHour) {
                out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            } else {
                out += n == 1 ? QString::number(date.month()) : two(date.month());
            }
            break;
        case u'n':
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            break;
        case u'y':
            // A single "y" is the day of the year, 1 to 366, and not a short year; three letters
            // give the full year just as four do.
            if (n == 1)
                out += QString::number(date.dayOfYear());
            else if (n == 2)
                out += two(date.year() % 100);
            else
                out += QString::number(date.year());
            break;
        case u'h':
            out += hourText(n >= 2);
            break;
        case u's':
            out += n == 1 ? QString::number(time.second()) : two(time.second());
            break;
        case u'w':
            if (n == 1) {
                // Sunday is 1 and Saturday 7.
                out += QString::number(date.dayOfWeek() % 7 + 1);
            } else {
                // Week 1 is the one holding January 1; weeks start on Sunday.
                const QDate first(date.year(), 1, 1);
                // The offset is the number of days in the first week before January 1. In 2024
                // that day is a Monday, offset 1: Saturday the 6th gives (5 + 1) / 7 + 1 = 1, and
                // Sunday the 7th gives (6 + 1) / 7 + 1 = 2.
                out += QString::number((date.dayOfYear() - 1 + first.dayOfWeek() % 7) / 7 + 1);
            }
            break;
        case u'q':
            out += QString::number((date.month() - 1) / 3 + 1);
            break;
        case u'c':
            out += generalDate(value);
            break;
        case u't':
            // Five letters stand for the long time; a shorter run is no token and is copied out as
            // plain letters.
            if (n >= 5) {
                out += formatDate(value, QStringLiteral("h:nn:ss AM/PM"));
                break;
            }
            token = false;
            break;
        default:
            token = false;
            break;
        }
        if (token) {
            afterHour = c == u'h';
            // Runs of d, m, y and t are used up whole, since their length chooses the form. The
            // other letters have at most a two-letter form, so "hhh" is read as "hh" followed by
            // "h".
            i += (c == u'd' || c == u'm' || c == u'y' || c == u't') ? n : std::min<qsizetype>(n, 2);
            continue;
        }
        out += pattern[i];
        ++i;
    }
    return out;
}

// Appends n in decimal, padded with zeros to at least `width` digits (n >= 0).
void appendNumber(QString& out, int n, int width)
{
    // Digits come out lowest first and are then written in reverse. Ten characters hold the
    // largest int; a width above 12 would run past the buffer.
    char16_t digits[12];
    int length = 0;
    do {
        digits[length++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (length < width)
        digits[length++] = u'0';
    while (length > 0)
        out += QChar(digits[--length]);
}

// The general date form, written directly rather than through the pattern reader: it is what every list
// and box shows of a moment, and a search can list hundreds of thousands of them.
QString generalDate(const QDate& date, const QTime& time)
{
    // An invalid time counts as midnight, and midnight is not shown. On serial day 0 a time shows
    // without its date, but midnight of that day still has to show something and gives
    // "12/30/1899".
    const bool midnight = time == QTime(0, 0) || !time.isValid();
    const bool timeOnly = date == kSerialBase && !midnight;
    // Leaves years of up to four digits to the direct writing below, whose appendNumber cannot
    // take the negative years QDate allows.
    if (!timeOnly && (date.year() < 1 || date.year() > 9999))
        return formatDate(QDateTime(date, time),
                          midnight ? QStringLiteral("m/d/yyyy") : QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
    QString out;
    // The longest result, such as "12/30/1899 12:00:00 PM", has 22 characters, so the text grows
    // without a second allocation.
    out.reserve(22);
    if (!timeOnly) {
        appendNumber(out, date.month(), 1);
        out += u'/';
        appendNumber(out, date.day(), 1);
        out += u'/';
        appendNumber(out, date.year(), 1);
        if (midnight)
            return out;
        out += u' ';
    }
    appendNumber(out, time.hour() % 12 == 0 ? 12 : time.hour() % 12, 1);
    out += u':';
    appendNumber(out, time.minute(), 2);
    out += u':';
    appendNumber(out, time.second(), 2);
    out += time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM");
    return out;
}

QString generalDate(const QDateTime& value)
{
    return generalDate(value.date(), value.time());
}

// A single "0" or "#" outside literal text makes it a number pattern, whatever letters stand
// beside it. A pattern with neither digits nor date letters also goes to formatNumber.
bool isDatePattern(const QString& pattern)
{
    bool dateLetter = false;
    for (const QChar c : patternLetters(pattern)) {
        if (c == u'0' || c == u'#')
            return false;
        if (QStringView(u"dmyhnswqct").contains(c))
            dateLetter = true;
    }
    return dateLetter;
}

// The named formats and the patterns they stand for.
struct NamedFormat {
    QStringView name; // lower case
    const char* pattern;
};
// Names are swapped for patterns before isDatePattern looks, because "standard" or "fixed" would
// pass for date patterns by their letter d. "General Number" and "General Date" are absent since
// no pattern expresses them; formatDecimal and formatDateTime handle those two.
constexpr NamedFormat kNamedFormats[] = {
    {u"fixed", "0.00"},
    {u"standard", "#,##0.00"},
    {u"percent", "0.00%"},
    {u"currency", "$#,##0.00;($#,##0.00)"},
    {u"long date", "dddd, mmmm d, yyyy"},
    {u"medium date", "d-mmm-yy"},
    {u"short date", "m/d/yyyy"},
    {u"long time", "h:nn:ss AM/PM"},
    {u"medium time", "hh:nn AM/PM"},
    {u"short time", "hh:nn"},
};

QString namedPattern(const QString& pattern)
{
    const QString name = pattern.toLower();
    for (const NamedFormat& named : kNamedFormats)
        if (name == named.name)
            return QString::fromLatin1(named.pattern);
    return pattern;
}

// A number under a date pattern is taken as a serial day: 45000 in "m/d/yyyy" shows "3/15/2023".
// "General Number" must be tested first, as its own letters n and m would make it a date pattern.
QString formatDecimal(const Decimal& value, const QString& pattern)
{
    if (pattern.compare(u"General Number", Qt::CaseInsensitive) == 0)
        return numberText(value, true);
    if (isDatePattern(pattern))
        return formatDate(FromSerial(detail::ToDouble(value)), pattern);
    return formatNumber(value, pattern);
}

// The mirror of formatDecimal: a moment under a number pattern is written as its serial, so
// 3/15/2023 in "0" shows "45000".
QString formatDateTime(const QDateTime& value, const QString& pattern)
{
    if (pattern.compare(u"General Date", Qt::CaseInsensitive) == 0)
        return generalDate(value);
    if (isDatePattern(pattern))
        return formatDate(value, pattern);
    return formatNumber(detail::FromDouble(ToSerial(value)), pattern);
}

// ---- Rounding to whole numbers ----

double roundHalfEven(double value)
{
    // Using the floor makes negatives work the same way: -2.5 has floor -3 and fraction 0.5, and
    // as -3 is odd the result is -2. Likewise 2.5 gives 2 and 3.5 gives 4.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0))
        return floor + 1;
    return floor;
}

// The range is checked on the rounded value, so for a short 32767.4 is accepted as 32767 while
// 32767.5 rounds to 32768 and raises Overflow. Both checks must come before the cast, which is
// undefined for NaN, infinities and values out of range.
template <typename Int>
Int roundedInteger(double value)
{
    if (!std::isfinite(value))
        throw Error(Error::Overflow);
    const double rounded = roundHalfEven(value);
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        throw Error(Error::Overflow);
    return Int(rounded);
}

// Rounds money in integers alone, with halves to even as for doubles. Division truncates toward
// zero, so the remainder's size decides whether to step one further out: 3.5 leaves whole 3, odd,
// and gives 4, while -2.5 stays at -2.
template <typename Int>
Int roundedInteger(Currency value)
{
    const qint64 raw = value.Raw();
    qint64 whole = raw / Currency::Scale;
    const qint64 remainder = std::abs(raw % Currency::Scale);
    // The direction comes from the raw amount because the whole part may have lost the sign: -0.6
    // has whole 0 and must become -1.
    if (remainder * 2 > Currency::Scale || (remainder * 2 == Currency::Scale && whole % 2 != 0))
        whole += raw < 0 ? -1 : 1;
    if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max())
        throw Error(Error::Overflow);
    return Int(whole);
}

// Null raises InvalidUseOfNull. Money and integers keep to integer arithmetic; the other kinds,
// text and dates among them, are first made a double by CDbl, which raises TypeMismatch for text
// that is no number.
template <typename Int>
Int roundedInteger(const QVariant& value)
{
    if (value.isNull())
        throw Error(Error::InvalidUseOfNull);
    if (value.metaType() == QMetaType::fromType<Currency>())
        return roundedInteger<Int>(value.value<Currency>());
    if (isIntegerVariant(value)) {
        const bool isUnsigned = value.metaType().id() == QMetaType::ULongLong;
        if (isUnsigned && value.toULongLong() > quint64(std::numeric_limits<Int>::max()))
            throw Error(Error::Overflow);
        const qint64 n = value.toLongLong();
        if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
            throw Error(Error::Overflow);
        return Int(n);
    }
    return roundedInteger<Int>(CDbl(value));
}

} // namespace

// ---- Text ----

QString Trim(const QString& text)
{
    return RTrim(LTrim(text));
}

QString LTrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlankChar(text[i]))
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlankChar(text[end - 1]))
        --end;
    return text.left(end);
}

// ---- Numbers and dates to text ----

QString Str(double value)
{
    return strText(detail::FromDouble(value));
}
QString Str(int value)
{
    return Str(qint64(value));
}
QString Str(qint64 value)
{
    // Follows the same rule as strText, a space in place of the minus, but writes the digits
    // directly so that a large 64-bit value keeps them all.
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}
QString Str(Currency value)
{
    return strText(detail::FromCurrencyRaw(value.Raw()));
}

QString CStr(double value)
{
    return numberText(detail::FromDouble(value), true);
}
QString CStr(int value)
{
    return QString::number(value);
}
QString CStr(qint64 value)
{
    return QString::number(value);
}
QString CStr(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
QString CStr(Currency value)
{
    return value.ToString();
}
QString CStr(const QDateTime& value)
{
    return generalDate(value);
}
QString GeneralDate(const QDate& date, const QTime& time)
{
    return generalDate(date, time);
}

QString CStr(const QDate& value)
{
    return generalDate(QDateTime(value, QTime(0, 0)));
}

// Null raises an error here; ToText is the variant of it for callers that want empty text instead.
// Integers are written digit for digit, while doubles and money go through numberText and may come
// out in exponent form.
QString CStr(const QVariant& value)
{
    if (value.isNull())
        throw Error(Error::InvalidUseOfNull);
    if (value.metaType().id() == QMetaType::Bool)
        return CStr(value.toBool());
    if (isIntegerVariant(value))
        return value.toString();
    if (isNumberVariant(value))
        return numberText(variantDecimal(value), true);
    if (isDateVariant(value))
        return generalDate(variantDate(value));
    return value.toString();
}

QString ToText(const QVariant& value)
{
    return value.isNull() ? QString() : CStr(value);
}

namespace {

// An amount in the pattern of nearly every amount a report prints, "#,##0.00", written straight from its
// ten-thousandths: the digits grouped by thousands, two decimals rounded half away from zero, a minus only where
// the rounded amount is not zero; as formatNumber writes it, without reading the pattern for every amount of a
// long report. Nothing for another pattern, or for a number that is no whole count of ten-thousandths below
// 10^15 (which formatNumber writes from its decimal digits).
std::optional<QString> groupedAmount(const QVariant& value, const QString& pattern)
{
    // Compared with the pattern as given, before names are replaced, so "Standard" takes the
    // longer way through formatNumber.
    if (pattern != u"#,##0.00")
        return std::nullopt;
    qint64 raw = 0;
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        raw = value.value<Currency>().Raw();
    } else if (value.metaType().id() == QMetaType::Double) {
        const double number = value.toDouble(); // not money: a number of the row, as detail::FromDouble reads it
        const double scaled = std::nearbyint(number * 10000);
        // Written as a negated "less than" so that NaN, which fails every comparison, is turned
        // away along with infinities and large values. Dividing back proves that no digit was
        // lost: 1234.5 passes, 0.12345 does not and is left to formatNumber.
        if (!(std::fabs(scaled) < 1e15) || scaled / 10000 != number)
            return std::nullopt;
        raw = qint64(scaled);
    } else {
        return std::nullopt;
    }
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    // Adding half a cent to the magnitude rounds halves away from zero for both signs: 0.125 is
    // 1250 ten-thousandths and gives 13 cents. A raw -49 gives 0 cents, and the test below then
    // leaves out the minus.
    const quint64 cents = (magnitude + 50) / 100;
    const QString whole = QString::number(cents / 100);
    QString out;
    out.reserve(whole.size() + whole.size() / 3 + 4);
    if (raw < 0 && cents != 0)
        out += u'-';
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += u',';
        out += whole[i];
    }
    out += u'.';
    out += QChar(u'0' + int(cents % 100 / 10));
    out += QChar(u'0' + int(cents % 10));
    return out;
}

} // namespace

// The order of the tests is the rule: null gives empty text, an empty pattern means CStr, and
// typed dates and numbers are written as what they are. Text is tried as a number first and as a
// date second, so "1234.5" in "Standard" gives "1,234.50"; text that is neither comes back
// unchanged.
QString Format(const QVariant& value, const QString& pattern)
{
    if (value.isNull())
        return QString();
    if (pattern.isEmpty())
        return CStr(value);
    if (std::optional<QString> amount = groupedAmount(value, pattern))
        return *std::move(amount);
    const QString effective = namedPattern(pattern);
    if (isDateVariant(value))
        return formatDateTime(variantDate(value), effective);
    if (isNumberVariant(value) || value.metaType().id() == QMetaType::Bool)
        return formatDecimal(variantDecimal(value), effective);
    const QString text = value.toString();
    if (const std::optional<Decimal> number = detail::ScanNumeric(text))
        return formatDecimal(*number, effective);
    if (const std::optional<QDateTime> date = parseDate(text))
        return formatDateTime(*date, effective);
    return text;
}

QString Format(double value, const QString& pattern)
{
    return Format(QVariant(value), pattern);
}
QString Format(int value, const QString& pattern)
{
    return Format(QVariant(value), pattern);
}
QString Format(qint64 value, const QString& pattern)
{
    return Format(QVariant(value), pattern);
}
QString Format(Currency value, const QString& pattern)
{
    return Format(QVariant::fromValue(value), pattern);
}
QString Format(const QDateTime& value, const QString& pattern)
{
    return Format(QVariant(value), pattern);
}
QString Format(const QDate& value, const QString& pattern)
{
    return Format(QVariant(value), pattern);
}
QString Format(const QString& value, const QString& pattern)
{
    return Format(QVariant(value), pattern);
}
QString Format(const char* value, const QString& pattern)
{
    return Format(QString::fromUtf8(value), pattern);
}

// ---- Text to numbers ----

Decimal detail::ValDecimal(const QString& text)
{
    // Blanks are dropped wherever they stand, not just in front, so "1 234" reads as 1234.
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;
    }

    // "&H" starts a hexadecimal and "&O" an octal number, read up to the first character that is
    // no digit of the base. "&H10" is 16 and "&O17" is 15, while "&HFFFF" is -1 through the signed
    // reading further down. Without any digits the result is 0.
    if (s.size() >= 2 && s[0] == u'&' && (s[1] == u'h' || s[1] == u'H' || s[1] == u'o' || s[1] == u'O')) {
        const int base = (s[1] == u'h' || s[1] == u'H') ? 16 : 8;
        quint64 n = 0;
        int count = 0;
        for (qsizetype i = 2; i < s.size(); ++i) {
            const int digit = QStringView(s).mid(i, 1).toInt(nullptr, base);
            const bool ok = s[i].isDigit() || (base == 16 && QStringView(u"abcdefABCDEF").contains(s[i]));
            if (!ok || (base == 8 && s[i] > u'7'))
                break;
            n = n * base + quint64(digit);
            // Sixteen hexadecimal digits fill the 64 bits of n. Digits are counted, not value, so
            // a seventeenth raises Overflow even behind leading zeros.
            if (++count > 16)
                throw Error(Error::Overflow);
        }
        // Like the language's literals: up to 16 bits reads as a signed 16-bit value, up to 32 bits as
        // a signed 32-bit value.
        qint64 value = 0;
        if (n <= 0xFFFF)
            value = qint16(quint16(n));
        else if (n <= 0xFFFFFFFFull)
            value = qint32(quint32(n));
        else
            throw Error(Error::Overflow);
        Decimal d;
        d.negative = value < 0;
        d.digits = QString::number(value < 0 ? -value : value);
        d.Normalize();
        return d;
    }

    // Collects the longest front part that forms a number and leaves the rest unread, so "12a"
    // gives 12 and "1,234" stops at the comma and gives 1.
    qsizetype i = 0;
    QString mantissa;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        mantissa += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        mantissa += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        mantissa += s[i++];
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            mantissa += s[i++];
            digits = true;
        }
    }
    // A sign or a point by itself is no number: "-", "." and "abc" all give zero.
    if (!digits)
        return Decimal();
    // D marks an exponent as well as E and is rewritten as "e" for ScanNumeric. The exponent is
    // added to the mantissa if at least one digit follows, so "1d3" is 1000 and "12e" is still 12.
    if (i < s.size() && QStringView(u"eEdD").contains(s[i])) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent += s[j++];
        const qsizetype firstDigit = j;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9')
            exponent += s[j++];
        if (j > firstDigit)
            mantissa += exponent;
    }
    const std::optional<Decimal> d = detail::ScanNumeric(mantissa);
    return d.value_or(Decimal());
}

double Val(const QString& text)
{
    return detail::ToDouble(detail::ValDecimal(text));
}

bool IsNumeric(const QString& text)
{
    return detail::ScanNumeric(text).has_value();
}

// Bool counts as numeric, null and dates do not, although CDbl converts a date without complaint.
bool IsNumeric(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (isNumberVariant(value) || value.metaType().id() == QMetaType::Bool)
        return true;
    if (isTextVariant(value))
        return IsNumeric(value.toString());
    return false;
}

bool IsDate(const QString& text)
{
    return parseDate(text).has_value();
}

// Asks whether the value is a date or reads as one. A number is refused here even though CDate
// would take it as a serial day.
bool IsDate(const QVariant& value)
{
    if (isDateVariant(value))
        return true;
    return isTextVariant(value) && IsDate(value.toString());
}

// The CInt family answers with 16 bits and the CLng family with int; all of them round halves to
// even and raise Overflow beyond their range, so CInt of 2.5 is 2 and CInt of 40000 is an error.
short CInt(double value)
{
    return roundedInteger<short>(value);
}
short CInt(Currency value)
{
    return roundedInteger<short>(value);
}
short CInt(const QString& text)
{
    return roundedInteger<short>(CDbl(text));
}
short CInt(const QVariant& value)
{
    return roundedInteger<short>(value);
}
int CLng(double value)
{
    return roundedInteger<int>(value);
}
int CLng(Currency value)
{
    return roundedInteger<int>(value);
}
int CLng(const QString& text)
{
    return roundedInteger<int>(CDbl(text));
}
int CLng(const QVariant& value)
{
    return roundedInteger<int>(value);
}

Currency CCur(double value)
{
    return Currency::FromDouble(value);
}

// The amount is parsed from the text itself, with no double in between, and text that gives none
// raises TypeMismatch.
Currency CCur(const QString& text)
{
    if (const std::optional<Currency> c = Currency::Parse(text))
        return *c;
    throw Error(Error::TypeMismatch);
}

Currency CCur(const QVariant& value)
{
    if (value.isNull())
        throw Error(Error::InvalidUseOfNull);
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    if (isIntegerVariant(value) || value.metaType().id() == QMetaType::Bool) {
        const Decimal d = variantDecimal(value);
        // Passing whole numbers on as text keeps every digit; a double would begin to drop them
        // above 2^53. True arrives here as -1.
        return CCur(d.PlainText());
    }
    if (isNumberVariant(value))
        return Currency::FromDouble(value.toDouble());
    if (isDateVariant(value))
        return Currency::FromDouble(ToSerial(variantDate(value)));
    return CCur(value.toString());
}

double CDbl(const QString& text)
{
    if (const std::optional<Decimal> d = detail::ScanNumeric(text))
        return detail::ToDouble(*d);
    throw Error(Error::TypeMismatch);
}

// True is -1, matching variantDecimal, and a date gives its serial. Whatever is not a number, date
// or Bool is read as text and raises TypeMismatch if that fails.
double CDbl(const QVariant& value)
{
    if (value.isNull())
        throw Error(Error::InvalidUseOfNull);
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().ToDouble();
    if (isNumberVariant(value))
        return value.toDouble();
    if (isDateVariant(value))
        return ToSerial(variantDate(value));
    return CDbl(value.toString());
}

// Text may be "True" or "False" in either case, with blanks around, or a number, where anything
// but zero is true. Other text such as "yes" raises TypeMismatch, and so does a date.
bool CBool(const QVariant& value)
{
    if (value.isNull())
        throw Error(Error::InvalidUseOfNull);
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (isNumberVariant(value))
        return CDbl(value) != 0;
    if (isTextVariant(value)) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        return CDbl(text) != 0;
    }
    throw Error(Error::TypeMismatch);
}

QDateTime CDate(const QString& text)
{
    if (const std::optional<QDateTime> date = parseDate(text))
        return *date;
    throw Error(Error::TypeMismatch);
}

// NaN and infinities must be stopped here, since FromSerial turns the whole part into an integer
// without any check of its own. The upper limit is excluded because it is already the first day of
// the year 10000.
QDateTime CDate(double serial)
{
    // Serials of the years 100 to 9999.
    if (!std::isfinite(serial) || serial < -657435.0 || serial >= 2958466.0)
        throw Error(Error::Overflow);
    return FromSerial(serial);
}

// Only a typed number is taken as a serial day. The number 45000 is 3/15/2023, but the text
// "45000" goes to parseDate, which finds no date in it, and raises TypeMismatch.
QDateTime CDate(const QVariant& value)
{
    if (value.isNull())
        throw Error(Error::InvalidUseOfNull);
    if (isDateVariant(value))
        return variantDate(value);
    if (isNumberVariant(value) || value.metaType().id() == QMetaType::Bool)
        return CDate(CDbl(value));
    return CDate(value.toString());
}

// Days from the base date plus the time as a fraction of a day, to the millisecond; an invalid
// time counts as midnight. 29 December 1899 at 6:00 is day -1 with fraction 0.25 and gives -1.25,
// which FromSerial reads back the same way.
double ToSerial(const QDateTime& value)
{
    const double days = double(kSerialBase.daysTo(value.date()));
    const double fraction = value.time().isValid() ? value.time().msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // Before the base day the whole part counts back while the fraction still counts forward.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime FromSerial(double serial)
{
    // Truncating, not flooring, matches ToSerial for days before the base: -1.25 splits into day
    // -1 and 0.25, which is 6:00 on 29 December 1899.
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    qint64 msec = std::llround(fraction * 86400000.0);
    qint64 days = qint64(whole);
    // Rounding to milliseconds can reach a full day, which no QTime can hold: 1.9999999999 comes
    // to 86400000 and becomes midnight of day 2.
    if (msec >= 86400000) {
        msec = 0;
        days += serial < 0 ? -1 : 1;
    }
    return QDateTime(kSerialBase.addDays(days), QTime::fromMSecsSinceStartOfDay(int(msec)));
}

} // namespace lang
