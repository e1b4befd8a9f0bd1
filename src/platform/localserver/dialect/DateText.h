#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace localserver::dialect {

// The moment as the hospital's server keeps a datetime: to the three-hundredth of a second (.001 is .000, .002 is
// .003, .005 is .007, .999 the next second).
QDateTime ServerMoment(const QDateTime& when);

// The stored form of a date and time: 'yyyy-mm-dd hh:mm:ss.fff', kept as ServerMoment keeps it.
QString StoredDateTime(const QDateTime& when);

// Reads a date written as the server accepts it: the stored form and other year-first forms
// (yyyy-mm-dd, yyyy/mm/dd, yyyymmdd, with or without a time), month-first dates ('03/02/2026',
// '03/02/2026 23:59:59.99', '12/13/2026 8:05:10 AM', '12/13/2026 8 PM', also with '-' or '.'), month names
// ('Dec 13 2026 8:05AM', '13 Dec 2026', '13-Dec-2026', 'Dec 2026' for its first day) and a time alone (on
// 1900-01-01). Empty text is 1900-01-01.
// dayFirst reads d/m/y instead of m/d/y (styles 103, 104, 105). No value when the text is not a date.
std::optional<QDateTime> ParseDateTimeText(const QString& text, bool dayFirst = false);

// The day a text names when the server makes it a date (no time): the time is dropped, not rounded, so
// '2026-03-01 23:59:59.999' is March 1 (made a datetime first, it is March 2). At midnight; no value when the text
// is not a date.
std::optional<QDateTime> ParseDayText(const QString& text, bool dayFirst = false);

// A date as CONVERT(varchar, date, style) writes it; style 0 or 100 is 'Mon dd yyyy hh:miAM'.
// Empty for a style that has no date form.
QString FormatDateTimeStyle(const QDateTime& when, int style);

} // namespace localserver::dialect
