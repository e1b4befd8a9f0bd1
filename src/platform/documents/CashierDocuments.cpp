#include "platform/documents/CashierDocuments.h"

namespace documents {

namespace {

const char kCancelled[] = "C";
// The type a voucher keeps when tax was withheld from what it moved to a doctor's fee, and the one it is listed
// under.
const char kFeeWithTax[] = "D";
const char kFee[] = "C";

} // namespace

bool ReceiptHoldsMoney(const QString& lumpSumStatus)
{
    return lumpSumStatus.trimmed().compare(QLatin1String(kCancelled), Qt::CaseInsensitive) != 0;
}

QString ReceiptHoldsMoneySql(const QString& receiptNumber, const QString& lumpSums)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 XCancelled WHERE XCancelled.RefNum = %2 AND "
                          "XCancelled.Status = '%3')")
        .arg(lumpSums, receiptNumber, QLatin1String(kCancelled));
}

QString CancelledReceiptStatus()
{
    return QLatin1String(kCancelled);
}

QString ListedRefundType(const QString& storedType)
{
    const QString type = storedType.trimmed().toUpper();
    return type == QLatin1String(kFeeWithTax) ? QLatin1String(kFee) : type;
}

QString ListedRefundTypeSql(const QString& row)
{
    return QStringLiteral("(CASE WHEN %1RefundType = '%2' THEN '%3' ELSE %1RefundType END)")
        .arg(row, QLatin1String(kFeeWithTax), QLatin1String(kFee));
}

} // namespace documents
