/*
 * Holds the arithmetic, checks and postings behind allocating a receipt to a stay's hospital bill
 * and doctors' fees, or taking an allocation back. The windows' texts pass through the tax and net
 * helpers, then through the checks, which answer with a CheckResult instead of showing a message
 * themselves. BuildAllocationLines turns the accepted entry into lines, and PostAllocation locks
 * the receipt's remaining money, compares it with what the lines draw and executes them. Form type
 * "P" allocates and "A" adjusts by sending the same lines negated. The statement builders at the
 * end supply the readings that the limits and balances rest on.
 */
#include "allocation/AllocationRules.h"

#include "allocation/BatchStatements.h"
#include "core/StayKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Error.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cmath>

namespace allocation {

using lang::Currency;

namespace {

// What the regional number format shows: two decimals, halves away from zero.
Currency ToShownDecimals(Currency value)
{
    // Works on the raw integer, so no binary fraction enters. If Scale is 10000, step is 100 and
    // half is 50: raw 12350 (1.2350) becomes 12400 and raw 12349 becomes 12300. Integer division
    // cuts toward zero, so a negative value is rounded as its positive counterpart and negated
    // again, which makes -1.2350 into -1.24.
    const qint64 step = Currency::Scale / 100;
    const qint64 raw = value.Raw();
    const qint64 half = step / 2;
    const qint64 rounded = raw >= 0 ? (raw + half) / step * step : -((-raw + half) / step * step);
    return Currency::FromRaw(rounded);
}

const QString kRemittanceMessage = QStringLiteral("Total amount entered is greater than remaining remittance.\r\n"
                                                  "Please edit the amount before proceeding.");
const QString kAdjustmentMessage =
    QStringLiteral("Total amount entered is greater than remaining amount for adjustment.\r\n"
                   "Please check your entry before proceeding.");

// Builds a failed result; a default CheckResult, returned as {}, stands for a pass. The checks for
// negative amounts override the title and icon given here.
CheckResult Refuse(const QString& message, const QString& title = QStringLiteral("Information"),
                   int icon = ui::vbInformation)
{
    CheckResult result;
    result.passed = false;
    result.message = message;
    result.title = title;
    result.icon = icon;
    return result;
}

// The fee rows with a code, their Amounts added; the first with a negative Amount refuses.
CheckResult FeeTotal(const QList<FeeRow>& rows, Currency& total)
{
    // The total is reset here and built up row by row, so after a refusal it holds only the rows
    // before the refused one.
    total = Currency();
    for (int i = 0; i < rows.size(); ++i) {
        const FeeRow& row = rows[i];
        if (row.code.isEmpty())
            continue;
        const Currency amount = lang::ValCurrency(row.amount);
        if (amount < Currency()) {
            CheckResult refused = Refuse(QStringLiteral("You are not allowed to enter a negative amount for the "
                                                        "exam.") +
                                             row.description + QStringLiteral("."),
                                         QString(), ui::vbOKOnly);
            // Counted from 1, while i counts from 0.
            refused.feeRow = i + 1;
            return refused;
        }
        total += amount;
    }
    return {};
}

} // namespace

// The result can be below zero, for instance when the discount exceeds the amount;
// CheckHospitalBill is what refuses that. 1000 less a discount of 100 and a tax of 20 gives 880.
QString NetAmount(const QString& amount, const QString& discount, const QString& tax)
{
    return lang::CStr(lang::ValCurrency(amount) - lang::ValCurrency(discount) - lang::ValCurrency(tax));
}

// Gives the percent as typed, not a fraction: "10" gives 10, and the callers divide by 100. A
// blank text means no withholding.
double PercentOf(const QString& percentText)
{
    if (percentText.trimmed().isEmpty())
        return 0;
    return lang::Val(percentText);
}

namespace {

// A rate of an amount as the allocation windows show it: to the cent, a half away from zero.
Currency Withheld(double rate, Currency amount)
{
    // Rounding to four decimals first takes out the noise of the binary rate. 5 percent of 250.50
    // is 12.525, but the product may come out a hair below it; four decimals restore 12.5250, and
    // the second step then gives 12.53 where rounding at once could give 12.52.
    return lang::RoundHalfAway(lang::RoundHalfEven(rate, amount, 4), 2);
}

} // namespace

// The text form of the divisor that FeeRowWithholding reads back; "0" tells it not to divide at
// all.
QString VatDivisorText(bool vat)
{
    return vat ? QStringLiteral("1.12") : QStringLiteral("0");
}

HospitalBillTax HospitalBillWithholding(const QString& amount, const QString& percentText, bool vat)
{
    // With no percent or no amount nothing is withheld: the tax is left empty, not "0.00", and the
    // net is the amount's own text, not reformatted.
    if (percentText.trimmed().isEmpty() || amount.isEmpty())
        return {QString(), amount};
    const double percent = PercentOf(percentText);
    const Currency value = lang::ValCurrency(amount);
    // With VAT the rate applies to the amount without its VAT. For 1120 at 2 percent the tax is
    // 1120 / 1.12 * 0.02 = 20.00 and the net 1100.00; without VAT the tax is 22.40 and the net
    // 1097.60.
    const Currency tax = Withheld(vat ? percent / 100 / 1.12 : percent / 100, value);
    HospitalBillTax result;
    result.tax = lang::Format(tax, QStringLiteral("#########0.00"));
    result.net = lang::Format(value - tax, QStringLiteral("########0.00"));
    return result;
}

std::optional<FeeRowTax> FeeRowWithholding(const QString& code, const QString& gross, const QString& percentText,
                                           const QString& divisorText)
{
    const Currency grossAmount = lang::ValCurrency(gross);
    // A row without a code, or whose gross is zero or negative, has no withholding to work out;
    // the empty optional tells the caller so, as distinct from a tax of 0.00.
    if (code.trimmed().isEmpty() || !(grossAmount > Currency()))
        return std::nullopt;
    const double divisor = lang::Val(divisorText); // not money: the VAT divisor (1.12, or 0 for none)
    double rate = PercentOf(percentText) / 100;
    // Divided only when the divisor is not zero, since 0 stands for no VAT. A gross of 5600 at 10
    // percent with 1.12 gives a tax of 500.00 and leaves 5100.00.
    if (divisor != 0)
        rate /= divisor;
    const Currency tax = Withheld(rate, grossAmount);
    FeeRowTax result;
    result.tax = lang::Format(tax, QStringLiteral("#######0.00"));
    result.amount = lang::Format(grossAmount - tax, QStringLiteral("#######0.00"));
    return result;
}

// The rate is applied to the net itself, with no grossing up and no VAT divisor: 1000 at 2 percent
// gives "20.00". A blank in either text gives an empty tax.
QString TaxFromNet(const QString& net, const QString& percentText)
{
    if (percentText.trimmed().isEmpty() || net.trimmed().isEmpty())
        return QString();
    return lang::Format(Withheld(lang::Val(percentText) / 100, lang::ValCurrency(net)),
                        QStringLiteral("#########0.00"));
}

bool ZeroBillStops(const QString& formType, bool allowZeroBill, const QString& hospBillText)
{
    // Only a payment is stopped; an adjustment has to work on a bill that is already paid. A bill
    // below zero stops it just like one of zero.
    return formType == QLatin1String("P") && !allowZeroBill && lang::ValCurrency(hospBillText) <= Currency();
}

QString ZeroBillMessage(const QString& account)
{
    return QStringLiteral("Hospital Bill for ") + account + QStringLiteral(" account was already zero!");
}

namespace {

// An amount beyond the money type is more than any remittance or amount left to adjust: the check's own
// refusal, where the arithmetic would stop on its overflow.
template <class Check>
CheckResult refusedBeyondRange(const QString& formType, Check check)
{
    // The check runs as a callable so that its whole arithmetic falls inside this try. Only an
    // overflow becomes a refusal; any other error goes on to the caller.
    try {
        return check();
    } catch (const lang::Error& error) {
        if (error.Number() != lang::Error::Overflow)
            throw;
        return Refuse(formType == QLatin1String("A") ? kAdjustmentMessage : kRemittanceMessage);
    }
}

CheckResult checkAllocation(const QString& formType, const QList<FeeRow>& rows, const QString& remittance,
                            const QString& net, const AdjustmentLimits& limits)
{
    // The steps go from the entry itself to the money behind it: a negative fee is refused before
    // any limit is looked at, so the caller can point to the row.
    Currency feeTotal;
    if (CheckResult rows_ = FeeTotal(rows, feeTotal); !rows_.passed)
        return rows_;
    // Both sides are cut to the two decimals that the clerk sees, so fees of 100.0040 against a
    // remittance of 100.0000 compare as equal and pass.
    const Currency shownRemittance = ToShownDecimals(lang::CurrencyOrZero(remittance));
    feeTotal = ToShownDecimals(feeTotal);
    // Only the fees are measured here for a payment; CheckRemittance adds the hospital part.
    if (formType == QLatin1String("P") && shownRemittance < feeTotal)
        return Refuse(kRemittanceMessage);
    // The two limits are called only for an adjustment, so a payment never asks for them.
    if (formType == QLatin1String("A")) {
        if (limits.receiptBalance().IsZero())
            return Refuse(QStringLiteral("There are zero amount remaining for adjustment\r\n"
                                         "Please check your entry before proceeding."));
        // A receipt with no line on the stay has nothing there to reverse.
        const Currency allocated = limits.stayAllocation().value_or(Currency());
        // Measured against what this stay got from the receipt, not against the whole receipt.
        // With 500 allocated, a net of 300 and fees of 200 pass; fees of 200.01 are refused.
        if (lang::CentsOrVal(net) + feeTotal > allocated)
            return Refuse(kAdjustmentMessage);
    }
    return {};
}

} // namespace

// Names the box to send the clerk back to, testing in the order of the boxes, so the first
// negative one wins.
std::optional<HospitalBillBox> BillBoxBelowZero(const BillAmounts& bill)
{
    if (bill.amount < Currency())
        return AmountBox;
    if (bill.discount < Currency())
        return DiscountBox;
    if (bill.tax < Currency())
        return TaxBox;
    // The amount, discount and tax are known to be zero or more here, so a negative net comes from
    // deducting too much, and the blame goes to a deduction. Amount 100, no discount and tax 120
    // point to the tax; discount 30 and tax 80 point to the discount.
    if (bill.net < Currency())
        return bill.discount.IsZero() ? TaxBox : DiscountBox;
    return std::nullopt;
}

QString NegativeBillMessage()
{
    return QStringLiteral("You are not allowed to enter a negative amount for the hospital bill.");
}

CheckResult CheckHospitalBill(const QString& amount, const QString& discount, const QString& tax, const QString& net)
{
    // An amount beyond the money range is below zero by its sign alone.
    const auto value = [](const QString& text) {
        // Only the sign matters to BillBoxBelowZero, so -1 or 1 stands in for a number too large
        // to convert, which could otherwise end in an overflow.
        return lang::IsAmountInRange(text) ? lang::CentsOrVal(text)
                                           : Currency(text.trimmed().startsWith(u'-') ? -1 : 1);
    };
    // The net is taken as given, not worked out again, so the caller must pass the one that
    // belongs to these amounts.
    const std::optional<HospitalBillBox> box =
        BillBoxBelowZero({.amount = value(amount), .discount = value(discount), .tax = value(tax), .net = value(net)});
    if (!box)
        return {};
    CheckResult refused = Refuse(NegativeBillMessage(), QString(), ui::vbOKOnly);
    refused.billBox = *box;
    return refused;
}

CheckResult CheckAllocation(const QString& formType, const QList<FeeRow>& rows, const QString& remittance,
                            const QString& net, const AdjustmentLimits& limits)
{
    // The named entry point adds only the overflow handling; the rules themselves are in
    // checkAllocation.
    return refusedBeyondRange(formType, [&] { return checkAllocation(formType, rows, remittance, net, limits); });
}

CheckResult CheckRemittance(const QString& formType, const QList<FeeRow>& rows, const QString& remittance,
                            const QString& net)
{
    // A blank net means that no hospital part is being paid, so the fees alone are left to
    // CheckAllocation, as are adjustments.
    if (formType != QLatin1String("P") || net.trimmed().isEmpty())
        return {};
    return refusedBeyondRange(formType, [&]() -> CheckResult {
        Currency feeTotal;
        // Only the total is wanted; refusing a negative fee belongs to CheckAllocation.
        FeeTotal(rows, feeTotal);
        const Currency netValue = lang::CentsOrVal(net);
        const Currency remittanceValue = lang::CentsOrVal(remittance);
        // The net is tested alone first, so the sum is formed only for a net that fits. With a
        // remittance of 1000, a net of 700 and fees of 300 pass, and fees of 300.01 are refused.
        if (netValue > remittanceValue || netValue + ToShownDecimals(feeTotal) > remittanceValue)
            return Refuse(kRemittanceMessage);
        return {};
    });
}

// Each fee row gives a payment line and a paired "AI" line, plus a tax and a discount line where
// those are not zero; a net that is not blank then adds the hospital pairs. The fee and hospital
// lines stay in separate lists because PostAllocation refreshes between them.
AllocationLines BuildAllocationLines(const AllocationEntry& entry)
{
    const bool adjustment = entry.formType == QLatin1String("A");
    // An adjustment sends every amount negated, so that it reverses what the allocation posted.
    auto sent = [&](const QString& text) { return adjustment ? lang::Str(-lang::ValCurrency(text)) : text; };
    auto isZeroText = [](const QString& text) {
        const QString t = text.trimmed();
        return t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("0.00");
    };
    AllocationLines result;
    // The line lambda captures this by reference, so each line carries the balance as it stands
    // when that line is built. Moving a line before or after the subtraction below changes what it
    // sends.
    Currency balance = entry.runningBalance;
    auto line = [&](const QString& stay, const QString& code, const QString& amount) {
        AllocationLine l;
        // Taken from the entry, not from the stay argument, which is empty on a paired line.
        l.patientType = staykind::PatientType(entry.admissionNumber);
        l.stay = stay;
        l.hospNum = entry.hospNum;
        l.revenueCode = code;
        l.amount = amount;
        l.user = entry.user;
        l.remark = entry.remark;
        l.arCode = QStringLiteral("AR");
        l.orNumber = entry.orNumber;
        l.runningBalance = lang::Str(balance);
        l.account = entry.account;
        return l;
    };
    auto feeLine = [&](const QString& stay, const QString& code, const QString& amount, const QString& item,
                       const QString& doctor) {
        AllocationLine l = line(stay, code, amount);
        l.lineClass = QStringLiteral("P");
        l.item = item;
        l.bill = QStringLiteral("P");
        l.companyOrDoctor = doctor;
        return l;
    };
    // The disbursement mark and the posting date go together, and only onto the payment line of
    // each fee.
    const QString disbursement = entry.arProfessionalFee ? QStringLiteral("AR") : QString();
    const QString postingDate = entry.arProfessionalFee ? entry.postingDate : QString();
    for (const FeeRow& row : entry.fees) {
        const QString code = row.code.trimmed();
        // A row with a zero amount is dropped whole, so it gets no tax or discount line either.
        if (code.isEmpty() || lang::ValCurrency(row.amount).IsZero())
            continue;
        // A blank or zero tax becomes a plain "0", so that the payment line always has a number to
        // send and the test below can leave out the tax line.
        const QString taxCell = lang::ValCurrency(row.tax).IsZero() ? QStringLiteral("0") : row.tax;
        const QString taxSent = sent(taxCell);
        AllocationLine payment = feeLine(entry.admissionNumber, QStringLiteral("FP"), sent(row.amount),
                                         adjustment ? QStringLiteral("MA506") : QStringLiteral("MM506"), row.code);
        payment.disbursement = disbursement;
        payment.taxAmount = lang::ValCurrency(taxSent);
        // The percent is sent only when tax was really withheld from this row, even if the entry
        // has a percent.
        payment.taxPercent = lang::ValCurrency(taxCell).IsZero() ? 0 : lang::Val(entry.percent);
        payment.vatDivisor = entry.vat ? lang::Val(row.divisor) : 0;
        payment.postingDate = postingDate;
        result.fees.append(payment);
        // A fee typed in by hand has no loaded gross: its gross is what is paid plus the tax withheld.
        const QString gross = row.gross.trimmed().isEmpty()
                                  ? lang::CStr(lang::ValCurrency(row.amount) + lang::ValCurrency(row.tax))
                                  : row.gross;
        const QString grossSent = sent(gross);
        // The paired line carries the gross, not the amount paid, and has no stay. Its item code
        // trades places between allocation and adjustment.
        result.fees.append(feeLine(QString(), QStringLiteral("AI"), grossSent,
                                   adjustment ? QStringLiteral("HM801") : QStringLiteral("HA801"), row.code));
        // The balance falls by the gross, after the first two lines of the row. With a balance of
        // 1000, an amount of 90 and a tax of 10, the payment and "AI" lines carry 1000, while the
        // row's tax and discount lines and the next row carry 900. In an adjustment the gross is
        // negative, so the balance rises to 1100.
        balance -= lang::ValCurrency(grossSent);
        if (!isZeroText(taxSent)) {
            AllocationLine tax = feeLine(entry.admissionNumber, QStringLiteral("66"), taxSent,
                                         adjustment ? QStringLiteral("MA500") : QStringLiteral("MM504"), row.code);
            // Replaces the "AR" that every line starts with; the discount line below does the same
            // with its own code.
            tax.arCode = QStringLiteral("WT");
            result.fees.append(tax);
        }
        const QString discountSent = sent(row.discount);
        if (!isZeroText(discountSent)) {
            AllocationLine discount = feeLine(entry.admissionNumber, QStringLiteral("FD"), discountSent,
                                              adjustment ? QStringLiteral("MA500") : QStringLiteral("MM500"), row.code);
            discount.arCode = QStringLiteral("DS");
            result.fees.append(discount);
        }
    }
    // Handed back to the caller after the fees. The hospital lines below all carry this same
    // balance and do not lower it.
    result.runningBalance = balance;

    // A blank net leaves out the hospital part entirely, its discount and tax included.
    if (entry.net.trimmed().isEmpty())
        return result;
    auto hospitalPair = [&](const QString& code, const QString& amount, const QString& item, const QString& pairedItem,
                            const QString& company) {
        // Both lines of a pair carry the same amount; the first is booked on the stay and the
        // second has an empty stay.
        AllocationLine own = line(entry.admissionNumber, code, sent(amount));
        AllocationLine paired = line(QString(), QStringLiteral("AI"), sent(amount));
        for (AllocationLine* l : {&own, &paired}) {
            l->lineClass = QStringLiteral("C");
            l->bill = QStringLiteral("H");
            l->companyOrDoctor = company;
        }
        own.item = item;
        paired.item = pairedItem;
        result.hospital.append(own);
        result.hospital.append(paired);
    };
    // A net of zero still gets its pair, as only a blank one was turned away above, while the
    // discount and tax pairs need an amount other than zero. The item codes swap sides in an
    // adjustment, and the company goes on this pair alone.
    hospitalPair(QStringLiteral("CP"), entry.net, adjustment ? QStringLiteral("HA801") : QStringLiteral("HM801"),
                 adjustment ? QStringLiteral("HM801") : QStringLiteral("HA801"), entry.companyId);
    if (!lang::ValCurrency(entry.discount).IsZero())
        hospitalPair(QStringLiteral("CD"), entry.discount, QString(), QString(), QString());
    if (!lang::ValCurrency(entry.tax).IsZero())
        hospitalPair(QStringLiteral("WT"), entry.tax, QString(), QString(), QString());
    return result;
}

Currency CashDrawn(const AllocationLines& lines)
{
    // Counts only the lines whose revenue code is paid out of the receipt's money, so the paired,
    // tax and discount lines do not have to be told apart here. An adjustment's amounts are
    // negative, and so is what they add.
    Currency drawn;
    for (const QList<AllocationLine>* part : {&lines.fees, &lines.hospital})
        for (const AllocationLine& line : *part)
            if (documents::ReceiptPaidOut(line.revenueCode))
                drawn += lang::ValCurrency(line.amount);
    return drawn;
}

Currency HeldLumpSumLeft(db::Connection& connection, const QString& orNumber)
{
    // Locked before it is read, so that two workstations cannot both see the same money as still
    // free. The caller must be in a transaction for the hold to last until the save ends.
    connection.LockForUpdate(QStringLiteral("Billing..tbCashLumpSum"));
    db::Recordset rs = connection.Execute(LumpSumLeftSql(orNumber));
    // No row means that the receipt is unknown or no longer holds money; either way zero is left,
    // and any positive draw is refused.
    const Currency left = !rs.IsOpen() || rs.Eof() ? Currency() : lang::CCur(rs.Fields(QStringLiteral("Amount")));
    rs.Close();
    return left;
}

std::optional<QString> OverdrawnReceipt(Currency drawn, Currency left, const QString& refusal,
                                        const QString& leftCaption)
{
    // Drawing exactly what is left is allowed. An empty result means that there is no objection.
    if (!(drawn > left))
        return std::nullopt;
    return refusal + QStringLiteral("\r\n") + leftCaption + lang::GroupedAmount(left);
}

std::optional<QString> PostAllocation(db::Connection& connection, const AllocationLines& lines, const QString& orNumber,
                                      const QString& refresh, const std::optional<QString>& postingDateRecord)
{
    // The remittance the window shows was read when the receipt was chosen: another workstation may have spent
    // part of it since. What is left now, held until this save ends, is what this save may draw.
    const Currency drawn = CashDrawn(lines);
    // An adjustment gives money back and so draws nothing; it skips both the lock and the reading.
    // A refusal returns before anything is executed, so the caller gets the message with nothing
    // written by this function.
    if (drawn > Currency())
        if (std::optional<QString> refusal =
                OverdrawnReceipt(drawn, HeldLumpSumLeft(connection, orNumber), kRemittanceMessage,
                                 QStringLiteral("Remaining remittance: ")))
            return refusal;
    // The posting date is stored ahead of the lines, and only when the caller supplies a statement
    // for it.
    if (postingDateRecord)
        connection.Execute(*postingDateRecord);
    for (const AllocationLine& line : lines.fees)
        connection.Execute(AllocationLineStatement(line));
    // Run once after the fees and again after the hospital lines, so the second group is posted on
    // refreshed figures. It runs even when a group has no lines.
    connection.Execute(refresh);
    for (const AllocationLine& line : lines.hospital)
        connection.Execute(AllocationLineStatement(line));
    connection.Execute(refresh);
    return std::nullopt;
}

void RefuseBalancesChangedSince(db::Connection& connection, bool fromInvoice, const QString& user,
                                const QList<ListedStay>& stays, const QList<LoadedDoctorBalance>& loaded)
{
    // A stay's balances are read from the lines of both kinds of stay, so both are held.
    connection.LockForUpdate(QStringLiteral("Billing..tbBillDailyBill"));
    connection.LockForUpdate(QStringLiteral("Billing..tbBillOPDailyOut"));
    // Differences are gathered over all stays before anything is thrown, so the clerk sees them in
    // one message. The three lists stay apart because each has its own wording and decides the
    // closing advice.
    QStringList bills;
    QStringList entered;
    QStringList changed;
    for (const ListedStay& listed : stays) {
        const QString stay = listed.stay.trimmed();
        // The list's reading of one patient gives what the listed account owes of the stay's hospital bill now,
        // and the doctors' payments stored for the clerk.
        lang::Currency billNow;
        lang::Currency storedPayments;
        {
            db::Recordset row = connection.Execute(PatientForAdditionStatement(user, stay));
            // Remembered so that the recordset can be closed before the loop goes on to the next
            // stay or opens the doctors' list.
            const bool found = row.IsOpen() && !row.Eof();
            if (found) {
                billNow = lang::CurrencyOrZero(row.Fields(QStringLiteral("HospFee")).Text());
                storedPayments = lang::CurrencyOrZero(row.Fields(QStringLiteral("FP")).Text());
            }
            row.Close();
            if (!found) {
                bills << QStringLiteral("stay %1 is no longer listed").arg(stay);
                // Without a row there is no figure to compare, so the stay's payments and doctors
                // are not looked at.
                continue;
            }
        }
        if (billNow != listed.hospitalBill)
            bills << QStringLiteral("stay %1 is owed %2 now, %3 then")
                         .arg(stay, lang::GroupedAmount(billNow), lang::GroupedAmount(listed.hospitalBill));
        QStringList paidDoctors;
        for (db::Recordset doctors = connection.Execute(LoadBatchDoctorStatement(fromInvoice, user, stay));
             doctors.IsOpen() && !doctors.Eof(); doctors.MoveNext()) {
            const auto amount = [&](const char* column) {
                return lang::CurrencyOrZero(doctors.Fields(QLatin1String(column)).Text());
            };
            // What is stored against this doctor's fee: payment, discount and tax together.
            // Doctors with none of it are passed over, since this batch posts nothing for them.
            const lang::Currency deductions = amount("FP") + amount("FD") + amount("ProfTax");
            if (deductions.IsZero())
                continue; // nothing of his is posted
            const QString doctor = doctors.Fields(QStringLiteral("Itemid")).Text().trimmed();
            const QString name = doctors.Fields(QStringLiteral("DoctorName")).Text().trimmed();
            // Collected for the message about stored payments below, so that it can name the
            // doctors concerned.
            paidDoctors << QStringLiteral("%1 (%2)").arg(doctor, name);
            const lang::Currency now = amount("MedFee");
            // Matched on stay and doctor together, both trimmed, since the same doctor can appear
            // on several stays.
            const auto then = std::find_if(loaded.begin(), loaded.end(), [&](const LoadedDoctorBalance& d) {
                return d.stay.trimmed() == stay && d.doctor.trimmed() == doctor;
            });
            const QString who = QStringLiteral("doctor %1 (%2) of stay %3 is owed %4 now")
                                    .arg(doctor, name, stay, lang::GroupedAmount(now));
            // A balance this window loaded must be unchanged. For a doctor it never loaded there
            // is no earlier figure, so the only test is whether the stored deductions still fit:
            // against 500 owed, 600 stored is reported and 400 is not.
            if (then != loaded.end() && then->balance != now)
                changed << who + QStringLiteral(", %1 then").arg(lang::GroupedAmount(then->balance));
            else if (then == loaded.end() && deductions > now)
                changed << who +
                               QStringLiteral(", less than the %1 stored for him").arg(lang::GroupedAmount(deductions));
        }
        // The clerk's work rows are one list for all his workstations: payments stored there that this window
        // did not hand back were entered in another window, and would be posted under this receipt.
        if (storedPayments != listed.feePayment)
            entered << QStringLiteral("stay %1 has %2 stored%3, %4 in this window")
                           .arg(stay, lang::GroupedAmount(storedPayments),
                                paidDoctors.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" for doctors ") + paidDoctors.join(QStringLiteral(", ")),
                                lang::GroupedAmount(listed.feePayment));
    }
    // The normal way out: nothing differs and the caller may go on to post.
    if (bills.isEmpty() && entered.isEmpty() && changed.isEmpty())
        return;
    QString refusal;
    if (!bills.isEmpty())
        refusal += QStringLiteral("The hospital bills of this batch were changed on another workstation since they "
                                  "were listed: ") +
                   bills.join(QStringLiteral("; ")) + QStringLiteral(". ");
    if (!entered.isEmpty())
        refusal += QStringLiteral("The doctors' payments of this batch were entered again in another window of the "
                                  "same clerk: ") +
                   entered.join(QStringLiteral("; ")) + QStringLiteral(". ");
    if (!changed.isEmpty())
        refusal += QStringLiteral("The doctors' balances of this batch were changed on another workstation since "
                                  "they were loaded: ") +
                   changed.join(QStringLiteral("; ")) + QStringLiteral(". ");
    // When only doctors' balances moved, opening the fees of the stay again is enough. A changed
    // bill or payment is a figure of the patients' list, so that list has to be loaded again.
    refusal += bills.isEmpty() && entered.isEmpty()
                   ? QStringLiteral("Nothing was saved: please open the professional fees of the stay again before "
                                    "allocating.")
                   : QStringLiteral("Nothing was saved: please load the patients' list again before allocating.");
    throw db::Error(refusal);
}

// HeldLumpSumLeft reads the Amount column by this alias and takes a missing row as zero.
QString LumpSumLeftSql(const QString& orNumber)
{
    // A cancelled receipt has nothing left to spend.
    return QStringLiteral("Select isnull(Amount,0) as Amount from Billing..tbCashLumpSum where RefNum = ") +
           db::Quote(orNumber) + QStringLiteral(" and ") +
           documents::ReceiptHoldsMoneySql(db::Quote(orNumber), QStringLiteral("Billing..tbCashLumpSum"));
}

// Takes the stay first and the account second, by position.
QString LoadProfFeesSql(const QString& admissionNumber, const QString& account)
{
    return QStringLiteral("Billing..sp_TOLV_LoadProfFees ") + db::Quote(admissionNumber) + QStringLiteral(", ") +
           db::Quote(account);
}

QString ORDateSql(const QString& orNumber)
{
    // no receipt's money: the receipt's date, shown
    return QStringLiteral("Select isnull(Transdate, getdate()) as TransDate from Billing..tbCashORMaster where "
                          "refnum = ") +
           db::Quote(orNumber);
}

// The current date stands in only for a row whose date is null; a receipt with no row in this
// table gives no row at all.
QString PostingDateSql(const QString& orNumber)
{
    return QStringLiteral("Select isnull(Transdate, getdate()) as TransDate from Billing..tbTOLVARTransdate  where "
                          "refnum = ") +
           db::Quote(orNumber);
}

// Serves to tell whether such lines exist, as it selects nothing but the receipt number. 'WT' and
// 'CD' are the codes that BuildAllocationLines gives to the hospital tax and discount lines.
QString ORInfoSql(const QString& orNumber, const QString& account)
{
    return QStringLiteral("Select refnum from Billing..tbbillopdailyout where refnum = ") + db::Quote(orNumber) +
           QStringLiteral(" and revenueid in ('WT','CD') and idnum = ") + db::Quote(account);
}

// What was received less what is left: 1000 with 300 left gives 700. The left join keeps a receipt
// that has no lump-sum row, which then counts as allocated in full. A result of zero makes
// checkAllocation refuse the adjustment.
QString ReceiptBalanceSql(const QString& orNumber)
{
    // no receipt's money: what was allocated from the receipt, which an adjustment may take back also after the
    // receipt was cancelled
    return QStringLiteral("Select isnull(z.Amount,0)  - isnull(y.Amount,0) as Amount from Billing..tbCashORMaster z "
                          "left join Billing..tbCashLumpSum y on z.RefNum = y.RefNum where z.RefNum = ") +
           db::Quote(orNumber);
}

// Lines posted by an earlier adjustment are negative and lower the sum: 500 allocated and 200
// taken back leave 300 to adjust. With no matching line the sum is null, not zero, which is why
// the limit is optional and checkAllocation falls back to zero.
QString StayAllocationSql(const QString& orNumber, const QString& admissionNumber)
{
    // An adjustment takes back what the receipt paid the stay, never the discounts and the tax withheld with it.
    return (staykind::IsInPatient(admissionNumber)
                ? QStringLiteral("Select sum(isnull(Amount,0)) as Amount from Billing..tbBillDailyBill ")
                : QStringLiteral("Select sum(isnull(Amount,0)) as Amount from Billing..tbBillOPDailyOut ")) +
           QStringLiteral(" where RefNum = ") + db::Quote(orNumber) + QStringLiteral(" and IDNum = ") +
           db::Quote(admissionNumber) + QStringLiteral(" and ") + documents::ReceiptPaidOutSql(QString());
}

// The date is passed on as the text given, so its format is up to the caller.
QString InsertARTransdateSql(const QString& orNumber, const QString& postingDate)
{
    return QStringLiteral("Billing..sp_Tolv_InsertARTransdate ") + db::Quote(orNumber) + QStringLiteral(", ") +
           db::Quote(postingDate);
}

} // namespace allocation
