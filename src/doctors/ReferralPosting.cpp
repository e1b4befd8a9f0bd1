/*
 * Posts a referral discount period under a document number and shows the matching report.
 * PostReferralPeriod checks the dates, runs PostReferralPeriodOn inside a transaction and then
 * chooses a report or message from the ReferralPosting that it filled. PostReferralPeriodOn talks
 * to the database and shows nothing, so no window waits on the user while the counter is held. Its
 * order matters: lock the counter, read it, look for a posted period, and write the header and the
 * new counter only when there is none.
 */
#include "doctors/ReferralPosting.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"

#include <QVariant>

namespace doctors {

namespace {

const QString kDetailed = QStringLiteral("\\DoctorsReferralDiscountReportDetailed.rpt");
const QString kDetailedCaption = QStringLiteral("Doctors Referral Discount Detailed Report");

// Report parameters are zero-padded, 03/05/2024, while ReferralDateText gives the SQL texts
// 3/5/2024; the two formats are not interchangeable.
QString parameterDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

void showReport(const QString& file, const QString& caption, const QVariantList& parameters)
{
    reportoutput::PreparedReport prepared;
    {
        // The hourglass lives in this inner block, so the normal pointer is back before the report
        // window opens.
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + file, parameters);
    }
    reportoutput::Show(prepared, {.caption = caption});
}

bool validPeriod(const QDate& start, const QDate& end)
{
    // Equal dates pass as a period of one day. The message is shown here, so callers just return
    // on false.
    if (start <= end)
        return true;
    ui::MsgBox(QStringLiteral("Invalid Report Period..."));
    return false;
}

} // namespace

QString ReferralDateText(const QDate& date)
{
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QString ReferralTimeText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString ReferralHeaderInsert(const QString& docNum, const QString& employeeCode, const QDate& start, const QDate& end,
                             const QDateTime& postedAt)
{
    // The insert names no columns, so the values must stay in the table's column order: number,
    // employee, start, end, posting time and the constant 'P'.
    return QStringLiteral("Insert into Billing..tbDoctorsReferralHeader values(") + db::Quote(docNum) +
           QStringLiteral(",") + db::Quote(employeeCode) + QStringLiteral(",") + db::Quote(ReferralDateText(start)) +
           QStringLiteral(",") + db::Quote(ReferralDateText(end)) + QStringLiteral(",") +
           db::Quote(ReferralTimeText(postedAt)) + QStringLiteral(",'P')");
}

QString ReferralPostedCheck(const QDate& start, const QDate& end)
{
    // The procedure is called by its bare name, which SQL Server accepts only for the first
    // statement of a batch, so nothing may be put in front of it.
    return QStringLiteral("Billing.dbo.[TOLV_CheckIfPosted] ") + db::Quote(ReferralDateText(start)) +
           QStringLiteral(",") + db::Quote(ReferralDateText(end));
}

void PrintReferralSummary(const QDate& start, const QDate& end)
{
    if (!validPeriod(start, end))
        return;
    // The parameters go by position. A summary belongs to no document, so the third one, where the
    // detailed report takes a new document number, stays empty.
    showReport(QStringLiteral("\\DoctorsReferralDiscountReportSummary.rpt"),
               QStringLiteral("Doctors Referral Discount Summary Report"),
               {parameterDate(start), parameterDate(end), QString(), QStringLiteral("1")});
}

ReferralPosting PostReferralPeriodOn(db::Connection& connection, const QDate& start, const QDate& end,
                                     const QString& employeeCode)
{
    ReferralPosting posting;
    // Held even while the counter has no row yet, so the very first number is drawn once.
    connection.LockForUpdate(QStringLiteral("Billing..tbDoctorLastNum"));
    db::Recordset last =
        connection.OpenRecordset(QStringLiteral("Billing.dbo.[TOLV_GetLastDocNum]"), db::CursorType::Static);
    posting.firstCounter = last.Eof();
    // A missing row counts as 0, so the first number drawn is 1; a stored 41 gives 42.
    const qint64 lastNumber = posting.firstCounter ? 0 : last.Fields(QStringLiteral("DocNum")).Value().toLongLong();
    last.Close();
    // The new row already holds 1, the first number to be drawn, which is why the update at the
    // end is skipped in this case.
    if (posting.firstCounter)
        connection.Execute(QStringLiteral("Insert into Billing..tbDoctorLastNum values(1)"));
    db::Recordset posted = connection.OpenRecordset(ReferralPostedCheck(start, end), db::CursorType::Static);
    // A period found here ends the work before a number is drawn or a header written; the caller
    // learns of it from an empty newNumber.
    if (!posted.Eof()) {
        posting.postedNumber = posted.Fields(QStringLiteral("DocNum")).Text();
        // A posted period that only shares days with this one is not this one: its days' discounts must not
        // stand under a second document.
        if (posted.HasField(QStringLiteral("StartDate")) && posted.HasField(QStringLiteral("EndDate"))) {
            posting.postedStart = lang::CDate(posted[QStringLiteral("StartDate")]).date();
            posting.postedEnd = lang::CDate(posted[QStringLiteral("EndDate")]).date();
            // With 1/1 to 1/15 posted, asking for 1/10 to 1/31 sets overlaps, while asking for 1/1
            // to 1/15 again leaves it false. Without the two date columns it also stays false, and
            // the period is treated as the same one.
            posting.overlaps = posting.postedStart != start || posting.postedEnd != end;
        }
        posted.Close();
        return posting;
    }
    posted.Close();
    posting.newNumber = QString::number(lastNumber + 1);
    connection.Execute(ReferralHeaderInsert(posting.newNumber, employeeCode, start, end, lang::Now()));
    if (!posting.firstCounter)
        connection.Execute(QStringLiteral("Update Billing..tbDoctorLastNum set DocNum = ") +
                           db::Quote(posting.newNumber));
    return posting;
}

void PostReferralPeriod(const QDate& start, const QDate& end)
{
    if (!validPeriod(start, end))
        return;
    ReferralPosting posting;
    // The header and the counter land together or not at all.
    const bool done = session::SaveInTransaction([&](db::Connection& connection) {
        posting = PostReferralPeriodOn(connection, start, end, session::User().employeecode());
    });
    // After a save that did not go through, posting may still hold a number that was never kept,
    // so it is not looked at.
    if (!done)
        return;
    // This test comes first because a fresh posting can have firstCounter set as well; a new
    // number means that the header was written.
    if (!posting.newNumber.isEmpty()) {
        showReport(kDetailed, kDetailedCaption,
                   {parameterDate(start), parameterDate(end), posting.newNumber, QString()});
        return;
    }
    if (posting.overlaps) {
        ui::MsgBox(QStringLiteral("This Date Range overlaps the period ") + parameterDate(posting.postedStart) +
                       QStringLiteral(" - ") + parameterDate(posting.postedEnd) +
                       QStringLiteral(" posted by Document Number: ") + posting.postedNumber +
                       QStringLiteral(". Its referral discounts cannot be posted twice."),
                   ui::vbCritical);
        return;
    }
    // Reached when the counter had no row and yet the period was found posted.
    if (posting.firstCounter) {
        ui::MsgBox(QStringLiteral("This Date Range has been Posted"), ui::vbInformation);
        return;
    }
    const int answer = ui::MsgBox(QStringLiteral("This Date Range has been Posted by Document Number: ") +
                                      posting.postedNumber + QStringLiteral("\r\nClick YES to REPRINT and NO to VIEW."),
                                  ui::vbInformation | ui::vbYesNo);
    // No new number was drawn, so the third parameter is empty and the fourth carries the choice:
    // YES sends "0" to reprint, NO sends "1" to view.
    showReport(kDetailed, kDetailedCaption,
               {parameterDate(start), parameterDate(end), QString(),
                answer == ui::vbYes ? QStringLiteral("0") : QStringLiteral("1")});
}

} // namespace doctors
