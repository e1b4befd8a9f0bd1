#pragma once

#include "platform/lang/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>

// A stay's collection notice as the notice window holds it, and what is sent and printed from it.
namespace notes {

QString LoadNoticeSql(const QString& stay, const QString& kind);
QString SearchReminderDateSql(const QString& stay);
// 'A' the first reminder date, 'B' the second.
QString UpdateReminderDateSql(const QString& stay, const QString& which);
QString LoadNoticeFeesSql(const QString& stay);

struct Notice {
    QString kind, stay, patientName, confinement;
    QString payee, address1, address2, amount, settlement, interest, total;
    QDate due, notice, accountAsOf, totalAsOf, interestFrom, interestTo;
    std::array<QString, 5> doctorCodes, doctorNames, fees;
};

// A box's amount as it is sent and printed: two decimals, no grouping, then read as a number; "" is 0.
lang::Currency NoticeAmount(const QString& text);
// Whether a box can be sent as an amount: empty, or numeric.
bool IsNoticeAmount(const QString& text);

QString UpdateNoticeSql(const Notice& notice, const QString& user);

// The six notices in the order of the window's options.
enum class NoticePrint {
    First,
    Second,
    Third,
    Demand,
    Final,
    Reminder
};
struct NoticeReport {
    QString file;    // "\FirstNotice.rpt"
    QString caption; // the viewer's
    QVariantList values;
    QString reminder; // "A", "B", or "" when the notice records no reminder date
};
NoticeReport NoticeReportFor(NoticePrint print, const Notice& notice, const QString& clientCode, const QString& user);

} // namespace notes
