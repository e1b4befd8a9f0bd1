#include "platform/documents/CashierDocuments.h"

#include "platform/receivable/LineMeaning.h"

#include <QStringList>

namespace documents {

namespace {

const char kCancelled[] = "C";
// Our own table of when the cashiering module cancelled a lump-sum receipt (RefNum, CancelDate).
const char kCancelDates[] = "tbTolvLumpSumCancel";
// The type a voucher keeps when tax was withheld from what it moved to a doctor's fee, and the one it is listed
// under.
const char kFeeWithTax[] = "D";
const char kFee[] = "C";
// The refund vouchers issued, by number (VoucherNum).
const char kRefundVouchers[] = "tbBillRefundVoucher";
// The codes posted under a receipt's number that are no money of it: discounts, tax withheld, the account's side.
const char* const kNoMoneyOfTheReceipt[] = {"CD", "FD", "WT", "66", "WD", "AI"};

} // namespace

bool ReceiptHoldsMoney(const QString& lumpSumStatus)
{
    // As the server compares Status = 'C' (ReceiptHoldsMoneySql): case and trailing blanks are no matter, a leading
    // blank is.
    QString status = lumpSumStatus;
    while (status.endsWith(u' '))
        status.chop(1);
    return status.compare(QLatin1String(kCancelled), Qt::CaseInsensitive) != 0;
}

QString ReceiptHoldsMoneySql(const QString& receiptNumber, const QString& lumpSums, const QString& asOf)
{
    // When a receipt was cancelled is kept in our own table beside the cashiering module's, in the same database and
    // named the same way ("Billing.dbo.", "Billing..", "Billing.").
    const QString cancels = lumpSums.left(lumpSums.lastIndexOf(u'.') + 1) + QLatin1String(kCancelDates);
    const QString cancelledBy =
        asOf.isEmpty() ? QString()
                       : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 XCancelDate WHERE XCancelDate.RefNum = "
                                        "XCancelled.RefNum AND XCancelDate.CancelDate >= %2)")
                             .arg(cancels, asOf);
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 XCancelled WHERE XCancelled.RefNum = %2 AND "
                          "XCancelled.Status = '%3'%4)")
        .arg(lumpSums, receiptNumber, QLatin1String(kCancelled), cancelledBy);
}

QString CancelledReceiptStatus()
{
    return QLatin1String(kCancelled);
}

QString AssessmentOwedSql(const QString& row)
{
    // Without a comma, so that a list of columns holds it whole.
    return QStringLiteral("CASE WHEN %1RevenueID = '%2' OR %1Remarks = 'RE-ASSESSED' THEN NULL ELSE %1Amount END")
        .arg(row, BroughtForwardBalanceCode());
}

QString BroughtForwardBalanceCode()
{
    return QStringLiteral("BB");
}

QString ReferralPostedSql(const QString& header)
{
    return QStringLiteral("%1Status = 'P'").arg(header);
}

QString ReceiptStatusColumnSql(const QString& receiptNumber, const QString& lumpSums)
{
    return QStringLiteral("CASE WHEN %1 THEN '' ELSE '%2' END AS Status")
        .arg(ReceiptHoldsMoneySql(receiptNumber, lumpSums), QLatin1String(kCancelled));
}

bool ReceiptPaidOut(const QString& revenueCode)
{
    const QString code = revenueCode.trimmed().toUpper();
    for (const char* other : kNoMoneyOfTheReceipt)
        if (code == QLatin1String(other))
            return false;
    return true;
}

QString ReceiptPaidOutSql(const QString& row)
{
    QStringList codes;
    for (const char* other : kNoMoneyOfTheReceipt)
        codes << QStringLiteral("'%1'").arg(QLatin1String(other));
    return QStringLiteral("UPPER(LTRIM(RTRIM(COALESCE(%1RevenueID, '')))) NOT IN (%2)").arg(row, codes.join(u", "));
}

QString RefundVoucherLineSql(const QString& row, const QString& billing)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1.%2 XVoucher WHERE XVoucher.VoucherNum = %3RefNum)")
        .arg(billing, QLatin1String(kRefundVouchers), row);
}

QString PaidInMoneySql(const QString& row, const QString& buildFile, const QString& billing, const QString& asOf)
{
    // A refund voucher pays out of money the stay already holds, whatever its type: to the patient, to a doctor's fee
    // (with or without tax withheld, the doctor paid all of it or a part), or a doctor's excess back to the bill.
    // Every line it posts is under its own number, which the voucher's row keeps: none of them is money received.
    const QString voucher = QStringLiteral("NOT %1").arg(RefundVoucherLineSql(row, billing));
    // A deposit applied to a doctor's fee is no voucher: it posts, under the number the clerk gives it, the bill's
    // side raised by a line of its own code and the fee's side lowered by the same amount. The money was counted when
    // the deposit came in, so the fee's side is no money received. A line sold and paid under one receipt is no
    // move, whatever its amount: its payment lowers the bill's side under that number, which a move never does.
    const QString lines = QStringLiteral("(SELECT IDNum, RefNum, RevenueID, Amount, DrCr FROM %1.tbBillDailyBill UNION "
                                         "ALL SELECT IDNum, RefNum, RevenueID, Amount, DrCr FROM %1.tbBillOPDailyOut)")
                              .arg(billing);
    const QString fee = QStringLiteral("XFeeSide.");
    const QString bill = QStringLiteral("XBillSide.");
    const QString paid = QStringLiteral("XBillPaid.");
    const QString billPaid = QStringLiteral("EXISTS (SELECT 1 FROM %1 XBillPaid WHERE XBillPaid.IDNum = XFeeSide.IDNum "
                                            "AND XBillPaid.RefNum = XFeeSide.RefNum AND %2 = 0 AND %3)")
                                 .arg(lines, receivable::DoctorsSideSql(paid), receivable::LowersSql(paid));
    const QString move =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 XFeeSide JOIN %1 XBillSide ON XBillSide.IDNum = XFeeSide.IDNum "
                       "AND XBillSide.RefNum = XFeeSide.RefNum AND XBillSide.Amount = XFeeSide.Amount WHERE "
                       "XFeeSide.IDNum = %2IDNum AND XFeeSide.RefNum = %2RefNum AND XFeeSide.RevenueID = %2RevenueID "
                       "AND %3 = 1 AND %4 AND %5 = 0 AND NOT %6 AND XBillSide.RevenueID <> XFeeSide.RevenueID AND NOT "
                       "%7)")
            .arg(lines, row, receivable::DoctorsSideSql(fee), receivable::LowersSql(fee),
                 receivable::DoctorsSideSql(bill), receivable::LowersSql(bill), billPaid);
    // Read as of a moment, a line counts only if its receipt still held its money then: an allocation from a lump
    // sum cancelled by that moment is no money received, nor is the adjustment that takes it back, which posts under
    // the same number.
    const QString held = asOf.isEmpty() ? QString()
                                        : QStringLiteral(" AND ") +
                                              ReceiptHoldsMoneySql(row + QStringLiteral("RefNum"),
                                                                   billing + QStringLiteral(".tbCashLumpSum"), asOf);
    return QStringLiteral("(%1 AND NOT EXISTS (SELECT 1 FROM %3.tbcoDiscountType XDiscountType WHERE "
                          "XDiscountType.DiscountCode = %2RevenueID) AND %4 AND %5%6)")
        .arg(ReceiptPaidOutSql(row), row, buildFile, voucher, move, held);
}

QString ReceiptStaySql(const QString& receiptNumber, const QString& database)
{
    // The lesser of the two line tables' least stays, each found through the table's index of the lines' numbers: a
    // sub-query of the two tables' union is read whole (or indexed anew) for every receipt, the number being the outer
    // row's.
    const QString line = QStringLiteral("XStayPaid.");
    const auto paidIn = [&](const char* lines) {
        return QStringLiteral("(SELECT MIN(XStayPaid.IDNum) FROM %1.%2 XStayPaid WHERE XStayPaid.RefNum = %3 AND %4 "
                              "AND %5)")
            .arg(database, QLatin1String(lines), receiptNumber, receivable::LowersSql(line), ReceiptPaidOutSql(line));
    };
    const QString in = paidIn("tbBillDailyBill"), out = paidIn("tbBillOPDailyOut");
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM %1.tbCashLumpSum XStayLump WHERE XStayLump.RefNum = %2) "
                          "THEN NULL WHEN %3 IS NULL THEN %4 WHEN %4 IS NULL OR %3 <= %4 THEN %3 ELSE %4 END)")
        .arg(database, receiptNumber, in, out);
}

QString ReceiptCollectedSql(const QString& lumpSum, const QString& database)
{
    const QString line = QStringLiteral("XPaid.");
    return QStringLiteral("ISNULL((SELECT ROUND(SUM(XReceipt.Amount), 4) FROM %2.tbCashORMaster XReceipt WHERE "
                          "XReceipt.RefNum = %1RefNum), ISNULL(%1Amount, 0) + ISNULL((SELECT ROUND(SUM(XPaid.Amount), "
                          "4) FROM (SELECT RefNum, RevenueID, Amount, DrCr FROM %2.tbBillDailyBill UNION ALL SELECT "
                          "RefNum, RevenueID, Amount, DrCr FROM %2.tbBillOPDailyOut) XPaid WHERE XPaid.RefNum = "
                          "%1RefNum AND %3 AND %4), 0))")
        .arg(lumpSum, database, receivable::LowersSql(line), ReceiptPaidOutSql(line));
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
