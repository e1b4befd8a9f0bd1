#include "platform/lang/Clock.h"

namespace lang {
namespace {
QDateTime& pinned()
{
    static QDateTime value;
    return value;
}
} // namespace

QDateTime Now()
{
    return pinned().isValid() ? pinned() : QDateTime::currentDateTime();
}

QDate Date()
{
    return Now().date();
}

void ReadTimeZoneOnce()
{
#ifdef Q_OS_LINUX
    // Without TZ the C library looks at the zone's file again (a call to the system) for every local time it works
    // out, and a transmittal's thousand stamps and its print's dates each paid one. TZ naming that same file has it
    // read once; a zone changed on the machine meanwhile is taken at the program's next start.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
}

void SetNow(const QDateTime& moment)
{
    pinned() = moment;
}

void ResetClock()
{
    pinned() = QDateTime();
}

QString DayEndText(const QString& day)
{
    return day + QStringLiteral(" 23:59:59.99");
}

} // namespace lang
