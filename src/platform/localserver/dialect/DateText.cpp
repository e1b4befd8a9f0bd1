#include "platform/localserver/dialect/DateText.h"

#include <QStringList>

namespace localserver::dialect {

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// A month is named by its full name or its three letters (and September also by "Sept", as the windows read
// it); any other word, even one that begins like a month ("Marzipan", "Junk"), names none.
int MonthOfName(const QString& word)
{
    if (word.compare(QLatin1String("Sept"), Qt::CaseInsensitive) == 0)
        return 9;
    for (int m = 0; m < 12; ++m) {
        if (word.compare(QLatin1String(kMonths[m]), Qt::CaseInsensitive) == 0 ||
            word.compare(QLatin1String(kMonthNames[m]), Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    return 0;
}

int FullYear(int year, int digits)
{
    if (digits <= 2)
        return year < 50 ? 2000 + year : 1900 + year; // the server's two-digit year cut-off (2049)
    return year;
}

bool IsDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Reads "h:mm[:ss[.fff]][ ]AM|PM" or "hh:mm:ss.fff"; false when it is no time.
bool ParseTime(QString text, QTime* time)
{
    text = text.trimmed();
    if (text.isEmpty()) {
        *time = QTime(0, 0);
        return true;
    }
    int half = 0; // 1 AM, 2 PM
    const QString upper = text.toUpper();
    if (upper.endsWith(QLatin1String("AM")) || upper.endsWith(QLatin1String("PM"))) {
        half = upper.endsWith(QLatin1String("AM")) ? 1 : 2;
        text = text.left(text.size() - 2).trimmed();
    }
    QStringList hms = text.split(QLatin1Char(':'));
    if (hms.size() == 1 && half) // "2PM", "2 PM": the hour alone
        hms << QStringLiteral("00");
    if (hms.size() < 2 || hms.size() > 3)
        return false;
    bool ok = false;
    int h = hms[0].toInt(&ok);
    if (!ok || !IsDigits(hms[0]) || hms[0].size() > 2)
        return false;
    const int mi = hms[1].toInt(&ok);
    if (!ok || !IsDigits(hms[1]) || hms[1].size() != 2)
        return false;
    int s = 0;
    int ms = 0;
    if (hms.size() == 3) {
        QString sec = hms[2];
        QString frac;
        const int dot = int(sec.indexOf(QLatin1Char('.')));
        if (dot >= 0) {
            frac = sec.mid(dot + 1);
            sec = sec.left(dot);
        }
        s = sec.toInt(&ok);
        if (!ok || !IsDigits(sec) || sec.size() != 2)
            return false;
        if (!frac.isEmpty()) {
            for (QChar c : frac) {
                if (!c.isDigit())
                    return false;
            }
            // thousandths, rounded from whatever precision was written
            const double value = QStringLiteral("0.%1").arg(frac).toDouble();
            ms = int(value * 1000.0 + 0.5);
        }
    }
    if (half) {
        if (h < 1 || h > 12)
            return false;
        if (half == 1 && h == 12)
            h = 0;
        else if (half == 2 && h != 12)
            h += 12;
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    QTime t(h, mi, s);
    if (!t.isValid())
        return false;
    *time = t.addMSecs(ms);
    if (ms >= 1000 && *time < t) // rolled past midnight: not supported for a stored time
        return false;
    return true;
}

// A year written with a name of a month: two digits or four, no sign.
bool IsYear(const QString& s)
{
    return IsDigits(s) && (s.size() == 2 || s.size() == 4);
}

std::optional<QDateTime> Make(int y, int m, int d, const QTime& time)
{
    if (y < 1753 || y > 9999)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC); // calendar values: no daylight-saving gaps
}

// Whether one of the first three words names a month: the text is then a date written with a month's name.
bool NamesAMonth(const QStringList& words)
{
    for (qsizetype k = 0; k < words.size() && k < 3; ++k)
        if (MonthOfName(words[k]))
            return true;
    return false;
}

// A date written with a month's name, in the words of the text (commas dropped), then a time: in the orders the
// hospital's server reads ("Mar 7 2025", "7 Mar 2025", "Mar 2025 7", "2025 Mar 7", "2025 7 Mar", and "Mar 2025"
// alone for the month's first day). A day has one or two digits; a year four, or two where the day comes before
// it beside the month.
std::optional<QDateTime> NamedMonthDate(const QStringList& words)
{
    struct Order {
        int month, day, year; // positions among the words; day -1: the month's first day
        bool shortYear;       // a two-digit year is read too
    };
    static const Order orders[] = {
        {0, 1, 2, true}, {1, 0, 2, true}, {0, 2, 1, false}, {1, 2, 0, false}, {2, 1, 0, false},
    };
    const auto isDay = [](const QString& w) { return IsDigits(w) && w.size() <= 2; };
    for (const Order& o : orders) {
        if (words.size() < 3)
            break;
        const int month = MonthOfName(words[o.month]);
        const QString& year = words[o.year];
        if (!month || !isDay(words[o.day]) || !(o.shortYear ? IsYear(year) : IsDigits(year) && year.size() == 4))
            continue;
        QTime time;
        if (!ParseTime(words.mid(3).join(QLatin1Char(' ')), &time))
            return std::nullopt;
        return Make(FullYear(year.toInt(), int(year.size())), month, words[o.day].toInt(), time);
    }
    if (words.size() == 2 && MonthOfName(words[0]) && IsDigits(words[1]) && words[1].size() == 4)
        return Make(words[1].toInt(), MonthOfName(words[0]), 1, QTime(0, 0));
    return std::nullopt;
}

} // namespace

// The hospital's server keeps a datetime to the three-hundredth of a second: the milliseconds of a second end in
// 0, 3 or 7, and .999 is the next second ('23:59:59.999' the next day), so a period's end written so takes the
// next day's first moment as the server does.
QDateTime ServerMoment(const QDateTime& when)
{
    if (!when.isValid())
        return when;
    const int ms = when.time().msec();
    const int ticks = (ms * 3 + 5) / 10;
    const int kept = (ticks * 10 + 1) / 3;
    if (kept == ms)
        return when;
    const QDateTime moved = when.addMSecs(kept - ms);
    // the server's last moment is 9999-12-31 23:59:59.997: nothing is kept past it
    return moved.date().year() > 9999 ? when.addMSecs(997 - ms) : moved;
}

QString StoredDateTime(const QDateTime& moment)
{
    const QDateTime when = ServerMoment(moment);
    const QDate date = when.date();
    const QTime time = when.time();
    if (!when.isValid() || date.year() < 0 || date.year() > 9999)
        return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Written digit by digit: every stamp and every date a statement compares is written so, and the
    // general formatter reads its pattern anew at each call.
    char text[] = "0000-00-00 00:00:00.000";
    const auto put = [&text](int at, int value, int width) {
        for (int k = at + width - 1; k >= at; --k, value /= 10)
            text[k] = char('0' + value % 10);
    };
    put(0, date.year(), 4);
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    put(11, time.hour(), 2);
    put(14, time.minute(), 2);
    put(17, time.second(), 2);
    put(20, time.msec(), 3);
    return QString::fromLatin1(text, qsizetype(sizeof text - 1));
}

static std::optional<QDateTime> ReadDateTimeText(const QString& input, bool dayFirst)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);

    // split the date from the time at the first blank or 'T' after the date
    QString datePart = text;
    QString timePart;
    const int space = int(text.indexOf(QLatin1Char(' ')));
    const int tee = text.size() > 10 && text[10] == QLatin1Char('T') ? 10 : -1;

    // month names: "Dec 13 2026 8:05AM", "13 Dec 2026", "Dec 13, 2026", "2026 Dec 13", "Dec 2026"; a text that
    // begins with a word names a month or is no date
    const QStringList words = text.simplified().remove(QLatin1Char(',')).split(QLatin1Char(' '));
    if (text[0].isLetter() || NamesAMonth(words))
        return NamedMonthDate(words);
    if (tee > 0) {
        datePart = text.left(tee);
        timePart = text.mid(tee + 1);
    } else if (space > 0) {
        datePart = text.left(space);
        timePart = text.mid(space + 1);
    }
    // a time alone, "2PM" and "2 PM" among them
    if (datePart.contains(QLatin1Char(':')) || text.endsWith(QLatin1String("AM"), Qt::CaseInsensitive) ||
        text.endsWith(QLatin1String("PM"), Qt::CaseInsensitive)) {
        QTime time;
        if (ParseTime(text, &time))
            return QDateTime(QDate(1900, 1, 1), time, Qt::UTC);
    }
    if (datePart.contains(QLatin1Char(':'))) {
        QTime time;
        if (!ParseTime(text, &time))
            return std::nullopt;
        return QDateTime(QDate(1900, 1, 1), time, Qt::UTC);
    }
    QTime time;
    if (!ParseTime(timePart, &time))
        return std::nullopt;
    if (IsDigits(datePart)) {
        if (datePart.size() == 4) // a year alone: its first day
            return Make(datePart.toInt(), 1, 1, time);
        if (datePart.size() == 8)
            return Make(datePart.left(4).toInt(), datePart.mid(4, 2).toInt(), datePart.mid(6, 2).toInt(), time);
        if (datePart.size() == 6)
            return Make(FullYear(datePart.left(2).toInt(), 2), datePart.mid(2, 2).toInt(), datePart.mid(4, 2).toInt(),
                        time);
        return std::nullopt;
    }
    QChar separator;
    for (QChar c : datePart) {
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            separator = c;
            break;
        }
    }
    if (separator.isNull())
        return std::nullopt;
    const QStringList p = datePart.split(separator);
    if (p.size() == 3 && separator == QLatin1Char('-') && IsDigits(p[0]) && p[0].size() <= 2 && MonthOfName(p[1]) &&
        IsYear(p[2])) // "7-Mar-2025"
        return Make(FullYear(p[2].toInt(), int(p[2].size())), MonthOfName(p[1]), p[0].toInt(), time);
    if (p.size() != 3 || !IsDigits(p[0]) || !IsDigits(p[1]) || !IsDigits(p[2]))
        return std::nullopt;
    if (p[0].size() == 4) // year first
        return Make(p[0].toInt(), p[1].toInt(), p[2].toInt(), time);
    if (p[2].size() != 4 && p[2].size() != 2)
        return std::nullopt;
    const int year = FullYear(p[2].toInt(), int(p[2].size()));
    if (dayFirst)
        return Make(year, p[1].toInt(), p[0].toInt(), time);
    return Make(year, p[0].toInt(), p[1].toInt(), time);
}

QString FormatDateTimeStyle(const QDateTime& when, int style)
{
    const QDate d = when.date();
    const QTime t = when.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const QString yy = two(d.year() % 100);
    const QString yyyy = QString::number(d.year());
    const QString mm = two(d.month());
    const QString dd = two(d.day());
    const QString hms = two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
    auto monDd = [&]() {
        return QString::fromLatin1(kMonths[d.month() - 1]) + QLatin1Char(' ') + QStringLiteral("%1").arg(d.day(), 2);
    };
    auto clock12 = [&](bool seconds) {
        int h = t.hour() % 12;
        if (h == 0)
            h = 12;
        QString s = QStringLiteral("%1").arg(h, 2) + QLatin1Char(':') + two(t.minute());
        if (seconds)
            s += QLatin1Char(':') + two(t.second()) + QLatin1Char(':') +
                 QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
        return s + (t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    };
    switch (style) {
    case 0:
    case 100:
        return monDd() + QLatin1Char(' ') + yyyy + QLatin1Char(' ') + clock12(false);
    case 1:
        return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yy;
    case 101:
        return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yyyy;
    case 2:
        return yy + QLatin1Char('.') + mm + QLatin1Char('.') + dd;
    case 102:
        return yyyy + QLatin1Char('.') + mm + QLatin1Char('.') + dd;
    case 3:
        return dd + QLatin1Char('/') + mm + QLatin1Char('/') + yy;
    case 103:
        return dd + QLatin1Char('/') + mm + QLatin1Char('/') + yyyy;
    case 4:
        return dd + QLatin1Char('.') + mm + QLatin1Char('.') + yy;
    case 104:
        return dd + QLatin1Char('.') + mm + QLatin1Char('.') + yyyy;
    case 5:
        return dd + QLatin1Char('-') + mm + QLatin1Char('-') + yy;
    case 105:
        return dd + QLatin1Char('-') + mm + QLatin1Char('-') + yyyy;
    case 6:
        return dd + QLatin1Char(' ') + QString::fromLatin1(kMonths[d.month() - 1]) + QLatin1Char(' ') + yy;
    case 106:
        return dd + QLatin1Char(' ') + QString::fromLatin1(kMonths[d.month() - 1]) + QLatin1Char(' ') + yyyy;
    case 7:
        return QString::fromLatin1(kMonths[d.month() - 1]) + QLatin1Char(' ') + dd + QStringLiteral(", ") + yy;
    case 107:
        return QString::fromLatin1(kMonths[d.month() - 1]) + QLatin1Char(' ') + dd + QStringLiteral(", ") + yyyy;
    case 8:
    case 108:
        return hms;
    case 9:
    case 109:
        return monDd() + QLatin1Char(' ') + yyyy + QLatin1Char(' ') + clock12(true);
    case 10:
        return mm + QLatin1Char('-') + dd + QLatin1Char('-') + yy;
    case 110:
        return mm + QLatin1Char('-') + dd + QLatin1Char('-') + yyyy;
    case 11:
        return yy + QLatin1Char('/') + mm + QLatin1Char('/') + dd;
    case 111:
        return yyyy + QLatin1Char('/') + mm + QLatin1Char('/') + dd;
    case 12:
        return yy + mm + dd;
    case 112:
        return yyyy + mm + dd;
    case 20:
    case 120:
        return yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char(' ') + hms;
    case 21:
    case 121:
        return StoredDateTime(when);
    case 23:
        return yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd;
    case 126:
        return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    default:
        return QString();
    }
}

std::optional<QDateTime> ParseDateTimeText(const QString& input, bool dayFirst)
{
    const std::optional<QDateTime> read = ReadDateTimeText(input, dayFirst);
    return read ? std::optional<QDateTime>(ServerMoment(*read)) : std::nullopt;
}

std::optional<QDateTime> ParseDayText(const QString& input, bool dayFirst)
{
    const std::optional<QDateTime> read = ReadDateTimeText(input, dayFirst);
    return read ? std::optional<QDateTime>(QDateTime(read->date(), QTime(0, 0))) : std::nullopt;
}

} // namespace localserver::dialect
