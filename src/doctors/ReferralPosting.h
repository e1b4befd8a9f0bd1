#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The doctors' referral discount of a period posted under a document number of its own.
namespace doctors {

// The texts the posting sends: dates "M/d/yyyy", the posting time "M/d/yyyy h:mm:ss AM".
QString ReferralDateText(const QDate& date);
QString ReferralTimeText(const QDateTime& moment);
QString ReferralHeaderInsert(const QString& docNum, const QString& employeeCode, const QDate& start, const QDate& end,
                             const QDateTime& postedAt);
QString ReferralPostedCheck(const QDate& start, const QDate& end);

// What posting a period on a connection did: the number it drew, or the number the period was already posted
// under; firstCounter when the counter had no row before (its first number is written by the insert).
struct ReferralPosting {
    QString newNumber;
    QString postedNumber;
    bool firstCounter = false;
    // Set when postedNumber's period is another that shares days with the one asked: nothing was posted.
    QDate postedStart, postedEnd;
    bool overlaps = false;
};
// Posts the period on `connection`, inside its open transaction: the counter is held against every other
// workstation while the number is drawn, so no two postings share a document number.
ReferralPosting PostReferralPeriodOn(db::Connection& connection, const QDate& start, const QDate& end,
                                     const QString& employeeCode);

// Prints the summary report of the period.
void PrintReferralSummary(const QDate& start, const QDate& end);
// Posts the period under the next document number and shows its detailed report; a period already posted is
// reprinted or viewed instead. A start after the end, and a period sharing days with another posted one, are
// refused.
void PostReferralPeriod(const QDate& start, const QDate& end);

} // namespace doctors
