#pragma once

#include "platform/lang/Currency.h"

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
} // namespace db

// The rental records every rental window shares: the counter of assessment numbers, the rental revenues
// and receipts, what of a receipt or an assessment is still open, and the calls that post assessment lines.
namespace rentals {

using lang::Currency;

// The statements, as the rental windows send them.
QString RentalCounterReadSql();
QString RentalCounterAdvanceSql();
QString IsRentalRevenueSql(const QString& revenueId);
QString IsRentalReceiptSql(const QString& receipt);
QString ReceiptRemainingSql(const QString& receipt);
QString AssessmentRemainingSql(const QString& refNum);
QString AllocatedByReceiptSql(const QString& refNum, const QString& receipt);
// The revenues a revocation of the revenue takes: the rent ("28") takes its withholding tax with it. Of them, only the
// open lines (no receipt) are revoked.
QString RevocableRevenuesSql(const QString& revenueId);
QString RevocableOwedSql(const QString& refNum, const QString& revenueId);

// The next rental assessment number, drawn on `connection` under a lock held to the end of its transaction
// (joining the caller's, so a save that fails draws none). Nothing when the counter row is missing: no
// number is ever issued then.
std::optional<qint64> NextRentalAssessmentNum(db::Connection& connection);
// Holds the allocations of receipts to rental assessments to the end of `connection`'s transaction, so that
// a remainder read after it stays true until the allocation that uses it is written.
void LockRentalAllocations(db::Connection& connection);
// The reference number of an assessment number: 15 gives "15R".
QString RentalReferenceNumber(qint64 number);

bool IsRentalRevenue(const QString& revenueId);
bool IsRentalReceipt(const QString& receipt);

// What of the receipt is not yet allocated to rentals: its rental lines, less every allocation and
// adjustment of it. 0 for a receipt without rows.
Currency GetReceiptRemaining(db::Connection& connection, const QString& receipt);
Currency GetReceiptRemaining(const QString& receipt);
// What of the assessment is not yet paid: all its lines but the revoked ones, less every allocation and
// adjustment to it.
Currency GetAssessmentRemaining(db::Connection& connection, const QString& refNum);
Currency GetAssessmentRemaining(const QString& refNum);
// What the assessment would have left to pay once the revenue's open lines were revoked: below zero when its
// payments are more than its standing lines would owe.
Currency GetRemainingAfterRevoke(db::Connection& connection, const QString& refNum, const QString& revenueId);
// The net amount the receipt has paid on the assessment, adjustments included.
Currency GetAllocatedByReceipt(db::Connection& connection, const QString& refNum, const QString& receipt);
Currency GetAllocatedByReceipt(const QString& refNum, const QString& receipt);

// One assessment line as the posting procedures take it. The quantity is sent only when given (the
// watts of an electric bill, the quantity of an individual assessment); the item, the occupant's code and
// the remarks only with an item.
struct AssessmentLine {
    QString hospNum = {};
    QString idNum = {};
    QString occupantName = {};
    QString refNum = {};
    QString revenueId = {};
    QDate transDate = {};
    QString user = {};
    Currency amount = {};
    std::optional<Currency> quantity = std::nullopt;
    struct Item {
        QString code = {};
        QString occupantCode = {};
        QString remarks = {};
    };
    std::optional<Item> item = std::nullopt;
};

// The call of a posting procedure ("Billing..sp_Tolv_SaveBill", "BILLING..sp_Tolv_SaveReAssessBill",
// "BILLING..sp_Tolv_SaveLightBill") with the line's 8, 9 or 12 values; numbers written plainly (1250,
// 1327.09), dates "mm/dd/yyyy".
QString PostingCall(const QString& procedure, const AssessmentLine& line);

} // namespace rentals
