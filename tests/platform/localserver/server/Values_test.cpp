#include "platform/localserver/Values.h"

#include "platform/db/Error.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

struct Parsed {
    bool ok = false;
    qint64 julianDay = 0;
    int msecs = 0;
};

Parsed parse(const char* text)
{
    Parsed parsed;
    parsed.ok = localserver::ParseStoredMoment(text, int(std::strlen(text)), &parsed.julianDay, &parsed.msecs);
    return parsed;
}

// Every year a stored date can write, each month and the days around its ends, in the date-only form and in
// the full form the server writes (two ways through the reading): a day is taken exactly when the calendar
// has it, as that day.
TEST(StoredMoment, ReadsEveryDayOfTheCalendarAsTheCalendarHasIt)
{
    char text[32];
    for (int year = 0; year <= 9999; ++year) {
        for (int month = 0; month <= 13; ++month) {
            for (const int day : {0, 1, 15, 28, 29, 30, 31, 32}) {
                const QDate date(year, month, day);
                for (const char* form : {"%04d-%02d-%02d", "%04d-%02d-%02d 23:59:59.999"}) {
                    std::snprintf(text, sizeof text, form, year, month, day);
                    const Parsed parsed = parse(text);
                    ASSERT_EQ(parsed.ok, date.isValid()) << text;
                    if (parsed.ok)
                        ASSERT_EQ(parsed.julianDay, date.toJulianDay()) << text;
                }
            }
        }
    }
}

// Each time of the day's ends in every form of the time, read as QTime reads the same parts.
TEST(StoredMoment, ReadsTheTimeOfEveryFormAsTheClockHasIt)
{
    const struct {
        const char* form;
        int msFactor; // what the fraction's digits are worth
    } forms[] = {
        {"2026-02-28 %02d:%02d", 0},
        {"2026-02-28 %02d:%02d:%02d", 0},
        {"2026-02-28T%02d:%02d:%02d.%01d", 100},
        {"2026-02-28 %02d:%02d:%02d.%02d", 10},
        {"2026-02-28 %02d:%02d:%02d.%03d", 1},
        {"2026-02-28T%02d:%02d:%02d.%03d", 1},
    };
    char text[48];
    for (const auto& f : forms) {
        for (const int hour : {0, 9, 23, 24, 99}) {
            for (const int minute : {0, 59, 60}) {
                for (const int second : {0, 59, 60}) {
                    const int fraction = f.msFactor == 100 ? 7 : f.msFactor == 10 ? 45 : 999;
                    std::snprintf(text, sizeof text, f.form, hour, minute, second, fraction);
                    const bool withSeconds = std::strlen(text) > 16;
                    const QTime time(hour, minute, withSeconds ? second : 0, fraction * f.msFactor);
                    const Parsed parsed = parse(text);
                    ASSERT_EQ(parsed.ok, time.isValid()) << text;
                    if (parsed.ok) {
                        EXPECT_EQ(parsed.julianDay, QDate(2026, 2, 28).toJulianDay()) << text;
                        EXPECT_EQ(parsed.msecs, time.msecsSinceStartOfDay()) << text;
                        QDate asDate;
                        QTime asTime;
                        EXPECT_TRUE(localserver::ParseStoredMoment(text, int(std::strlen(text)), &asDate, &asTime));
                        EXPECT_EQ(QDateTime(asDate, asTime), QDateTime(QDate(2026, 2, 28), time)) << text;
                    }
                }
            }
        }
    }
}

// Text laid out almost as a stored date is no date: a character out of place or one that is no digit
// (those next to the digits too, ':' and '/'), a length the forms do not have.
TEST(StoredMoment, RefusesTextThatIsNotInTheStoredForm)
{
    for (const char* text : {
             "",
             "2026-09-01 ",
             " 2026-09-01",
             "2026-9-01",
             "2026/09/01",
             "2026-09-01 08",
             "2026-09-01 08:05:1",
             "2026-09-01 08:05:10.",
             "2026-09-01 08:05:10.1234",
             "2026-09-01 08:05:10,000",
             "2026-09-01-08:05:10.000",
             "2026-09-01 08.05:10.000",
             "2026-09-01 08:05.10.000",
             "2026-09-0: 08:05:10.000",
             "2026-09-01 08:05:1/.000",
             "2026-09-01 08:05:10.00x",
             "2026-09-01 0 :05:10.000",
             "2026-09-01  8:05:10.000",
             "2026-13-01 08:05:10.000",
             "2026-00-01 08:05:10.000",
             "2026-04-31 08:05:10.000",
             "0000-06-15 08:05:10.000",
         }) {
        EXPECT_FALSE(parse(text).ok) << text;
        QDate date;
        QTime time;
        EXPECT_FALSE(localserver::ParseStoredMoment(text, int(std::strlen(text)), &date, &time)) << text;
    }
}

// A number argument is taken as the hospital's server takes a caller's text for an int or float value; anything else
// is refused with its message, whatever QString's own reading would make of it.
TEST(NumberArguments, TakeWhatTheServerTakesAndRefuseTheRest)
{
    const struct {
        QVariant sent;
        int whole;           // IntArgument's result
        const char* refusal; // IntArgument's message, "" when taken
    } ints[] = {
        {QStringLiteral(" 12 "), 12, ""},
        {QStringLiteral("+7"), 7, ""},
        {QStringLiteral("-2147483648"), -2147483648, ""},
        {QStringLiteral(""), 0, ""},
        {QVariant(), 0, ""},
        {QVariant(12.9), 12, ""},
        {QVariant(qint64(2147483647)), 2147483647, ""},
        {QStringLiteral("ABC"), 0, "Error converting data type varchar to int."},
        {QStringLiteral("12x"), 0, "Error converting data type varchar to int."},
        {QStringLiteral("1.5"), 0, "Error converting data type varchar to int."},
        {QStringLiteral("1 2"), 0, "Error converting data type varchar to int."},
        {QStringLiteral("2147483648"), 0, "The conversion of the varchar value '2147483648' overflowed an int column."},
        {QVariant(qint64(3000000000)), 0, "overflowed an int column."},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.sent.toString().toStdString());
        try {
            EXPECT_EQ(localserver::IntArgument(c.sent), c.whole);
            EXPECT_STREQ(c.refusal, "");
        } catch (const db::Error& e) {
            EXPECT_NE(*c.refusal, 0) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QLatin1String(c.refusal))) << e.Description().toStdString();
        }
    }
    EXPECT_DOUBLE_EQ(localserver::NumberArgument(QStringLiteral(" 12.345 ")), 12.345);
    EXPECT_DOUBLE_EQ(localserver::NumberArgument(QStringLiteral("")), 0);
    for (const char* text : {"ABC", "12x", "inf", "nan"})
        EXPECT_THROW(localserver::NumberArgument(QString::fromLatin1(text)), db::Error) << text;
}

} // namespace
