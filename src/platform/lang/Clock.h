#pragma once

#include <QDateTime>
#include <QString>

// The workstation's clock. Every "today" and "now" the program reads off the workstation goes
// through here, so that tests can pin it.
namespace lang {

QDateTime Now();
QDate Date();

// A period's end as the windows send it to a statement or a layout: the day's text (as the window writes it) followed
// by " 23:59:59.99", the day's last instant to the hundredth, so that a query bounding the period counts the whole
// day.
QString DayEndText(const QString& day);

// Has the C library read the local time zone once for the whole run. Called first thing in main, before any other
// thread starts: it may set the process's environment.
void ReadTimeZoneOnce();

// Pins the workstation clock to a fixed moment (tests); an invalid value restores the real clock.
void SetNow(const QDateTime& moment);
void ResetClock();

} // namespace lang
