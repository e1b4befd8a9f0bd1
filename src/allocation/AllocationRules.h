#pragma once

#include "allocation/AllocationLine.h"
#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class Connection;
} // namespace db

// What the allocation window derives and checks, and the lines its save posts, without the window: the
// hospital-bill amounts (amount, discount, withholding tax, net), the withholding-tax percent with or
// without the 12% VAT base, the checks before a save, and the allocation lines of a save in posting order.
namespace allocation {

// ---- Amounts ----
// Net = Amount - Discount - Withholding Tax, an empty text counting as 0, as a plain number ("9300").
QString NetAmount(const QString& amount, const QString& discount, const QString& tax);

// The percent as the computations use it: 0 for an empty text or one whose value is 0.
double PercentOf(const QString& percentText);
// "1.12" with the VAT box ticked, "0" without: the divisor stored in each fee row.
QString VatDivisorText(bool vat);

struct HospitalBillTax {
    QString tax; // Withholding Tax box
    QString net; // Net Amount box
};
// The percent applied to the hospital bill: with a percent and an amount, the tax on the amount (over 1.12
// with VAT) and Net = Amount - tax; otherwise no tax and Net = the Amount text.
HospitalBillTax HospitalBillWithholding(const QString& amount, const QString& percentText, bool vat);

struct FeeRowTax {
    QString tax;    // W/ Tax cell
    QString amount; // Amount cell
};
// The percent applied to a fee row's gross (over the divisor when it is not 0); nothing for a row without a
// code or a positive gross, which keeps its cells.
std::optional<FeeRowTax> FeeRowWithholding(const QString& code, const QString& gross, const QString& percentText,
                                           const QString& divisorText);

// Enter in Net Amount: the tax at the percent of the net, or "" without a percent or a net.
QString TaxFromNet(const QString& net, const QString& percentText);

// An allocation ("P") of a stay whose hospital bill is already zero is stopped at Enter in an amount box,
// unless the hospital allows it.
bool ZeroBillStops(const QString& formType, bool allowZeroBill, const QString& hospBillText);
QString ZeroBillMessage(const QString& account);

// ---- Checks before a save ----
struct FeeRow {
    QString code;        // column 1
    QString description; // column 2
    QString tax;         // column 3
    QString discount;    // column 4
    QString amount;      // column 5
    QString gross;       // column 6, filled only for a loaded fee
    QString divisor;     // column 8
};

struct CheckResult {
    bool passed = true;
    QString message;
    QString title;
    int icon = 0;
    int feeRow = -1;  // the grid row (from 1) whose code cell takes the editor, when a fee row is refused
    int billBox = -1; // the hospital-bill box (HospitalBillBox) that takes the focus, when the bill is refused
};

// The hospital-bill boxes, numbered as the window's box array.
enum HospitalBillBox {
    NetBox = 0,
    DiscountBox = 1,
    TaxBox = 2,
    AmountBox = 3
};
// The one rule of a hospital bill's part of a receipt, in the allocation window and in the batch list alike: none
// of the amount (before deductions), the discount and the withholding tax, and not the net paid in cash that they
// leave, may be below zero. A negative net comes from a discount or tax beyond the amount, so the discount box (or
// the tax box) is the one to mend. The box that breaks the rule, or nothing.
struct BillAmounts {
    lang::Currency amount, discount, tax, net;
};
std::optional<HospitalBillBox> BillBoxBelowZero(const BillAmounts& bill);
// What the clerk is told when the rule is broken.
QString NegativeBillMessage();
// The rule over the hospital-bill boxes as typed.
CheckResult CheckHospitalBill(const QString& amount, const QString& discount, const QString& tax, const QString& net);

// The receipt's and the stay's figures that an adjustment is held against, read only when needed.
struct AdjustmentLimits {
    std::function<lang::Currency()> receiptBalance;
    // Nothing when the stay has no line under the receipt.
    std::function<std::optional<lang::Currency>()> stayAllocation;
};

// Fee rows, then the remittance ("P") or the adjustable amount ("A"). rows[0] is grid row 1.
CheckResult CheckAllocation(const QString& formType, const QList<FeeRow>& rows, const QString& remittance,
                            const QString& net, const AdjustmentLimits& limits);
// The hospital bill's net against the remittance, and with the fee total, so a receipt is never spent twice.
CheckResult CheckRemittance(const QString& formType, const QList<FeeRow>& rows, const QString& remittance,
                            const QString& net);

// ---- The lines of a save ----
struct AllocationEntry {
    QString formType; // "P" or "A"
    QString admissionNumber;
    QString hospNum;
    QString user;
    QString remark;
    QString companyId;
    QString orNumber;
    QString account;
    lang::Currency runningBalance;
    bool arProfessionalFee = true;
    QString postingDate; // "mm/dd/yyyy"
    bool vat = false;
    QString percent;
    QList<FeeRow> fees;
    QString net;
    QString discount;
    QString tax;
};

struct AllocationLines {
    QList<AllocationLine> fees;     // every posted fee row's lines, in grid order
    QList<AllocationLine> hospital; // the hospital-bill lines with their paired lines
    lang::Currency runningBalance;  // after the fee rows
};
AllocationLines BuildAllocationLines(const AllocationEntry& entry);

// ---- A receipt spent by several workstations ----
// What a save draws from the receipt's lump sum: its cash lines, the fee payments and the hospital bill's net
// (an adjustment's negated lines give back).
lang::Currency CashDrawn(const AllocationLines& lines);
// The receipt's lump sum left, read inside the open save with the lump sums held against every other
// workstation until the save ends, so that two saves never both spend what one of them leaves. A receipt
// without a lump sum has nothing left.
lang::Currency HeldLumpSumLeft(db::Connection& connection, const QString& orNumber);
// The refusal of a save that draws more than the receipt has left, naming what is left; none when it fits.
std::optional<QString> OverdrawnReceipt(lang::Currency drawn, lang::Currency left, const QString& refusal,
                                        const QString& leftCaption);
// The allocation window's save on `connection`, inside its open transaction: the receipt held and what it has
// left read first, then the receipt's posting-date record when one is given, the fee lines, the receivable
// refresh, the hospital-bill lines and the refresh again. Answers the refusal, naming what the receipt has
// left, with nothing sent, when the lines draw more than that.
std::optional<QString> PostAllocation(db::Connection& connection, const AllocationLines& lines, const QString& orNumber,
                                      const QString& refresh, const std::optional<QString>& postingDateRecord);

// ---- Doctors' fees of a batch spent by several workstations ----
// A doctor's fee balance on a stay as the batch's per-doctor window loaded it, when the clerk saved his deductions.
struct LoadedDoctorBalance {
    QString stay;
    QString doctor;
    QString name;
    lang::Currency balance;
};
// A stay of the batch as its window shows it: the hospital bill it was listed with and the doctors' payments the
// clerk's per-doctor window handed back for it.
struct ListedStay {
    QString stay;
    lang::Currency hospitalBill;
    lang::Currency feePayment;
};
// The batch posting's check on `connection`, inside its open save, before any line is posted: the stays' lines
// held against every other workstation until the save ends, then each listed stay read again through the list's
// own reading of one patient and each doctor of it through the per-doctor reading the window loaded him with. A
// stay whose hospital bill is no longer the one listed, whose doctors' payments stored for the clerk are not the
// ones this window holds (another window of the same clerk stored its own), or a doctor with deductions stored
// whose balance is no longer the one loaded (or, never loaded here, is below them) refuses the whole posting with
// a db::Error naming each, its amount now and then.
void RefuseBalancesChangedSince(db::Connection& connection, bool fromInvoice, const QString& user,
                                const QList<ListedStay>& stays, const QList<LoadedDoctorBalance>& loaded);

// ---- Statements ----
QString LumpSumLeftSql(const QString& orNumber);
QString LoadProfFeesSql(const QString& admissionNumber, const QString& account);
QString ORDateSql(const QString& orNumber);
QString PostingDateSql(const QString& orNumber);
QString ORInfoSql(const QString& orNumber, const QString& account);
QString ReceiptBalanceSql(const QString& orNumber);
QString StayAllocationSql(const QString& orNumber, const QString& admissionNumber);
QString InsertARTransdateSql(const QString& orNumber, const QString& postingDate);

} // namespace allocation
