#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The doctors' referral discount of a period posted under a document number of its own.
namespace doctors {

// The texts the posting sends: dates "M/d/yyyy", the posting time "M/d/yyyy h:mm:ss AM".
QString ReferralDateText(const QDate& date);
QString ReferralTimeText(const QDateTime& moment);
QString ReferralHeaderInsert(const QString& docNum, const QString& employeeCode, const QDate& start, const QDate& end,
                             const QDateTime& postedAt);
QString ReferralPostedCheck(const QDate& start, const QDate& end);

// Prints the summary report of the period.
void PrintReferralSummary(const QDate& start, const QDate& end);
// Posts the period under the next document number and shows its detailed report; a period already posted is
// reprinted or viewed instead. A start after the end is refused.
void PostReferralPeriod(const QDate& start, const QDate& end);

} // namespace doctors
