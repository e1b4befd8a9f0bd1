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

void SetNow(const QDateTime& moment)
{
    pinned() = moment;
}

void ResetClock()
{
    pinned() = QDateTime();
}

} // namespace lang
