/*
 * Holds the decisions of transaction entry apart from its window: how the editor moves and filters
 * keys, how amounts are computed and signed, and how the SQL text is written. The functions keep
 * no state between calls; the window passes in its column flags, cell texts or picked line and
 * acts on the answer. Reversals use the PickedLine helpers together, which share one tolerance for
 * comparing quantities. The statement builders only return text, so running it and reading its
 * rows is left to the caller.
 */
#include "posting/TransactionRules.h"

#include "core/ModTOLV.h"
#include "platform/db/SqlText.h"
#include "platform/documents/StandingDiscounts.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Currency.h"
#include "platform/lang/Error.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/PersonalAccount.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace posting {

using db::Quote;

ColumnFlags ColumnFlags::Initial()
{
    // The arrays start zeroed: every column is unlocked, without look-up and with FilterNone, so
    // only the exceptions are set below. Columns 1, 2, 3, 6, 7, 16 and 17 stay open.
    ColumnFlags flags;
    for (int c : {colDescription, colPrice})
        flags.locked[c] = true;
    for (int c = colWithItems; c <= colARAdjustCode; ++c)
        flags.locked[c] = true;
    flags.lookUp[colItemCode] = true;
    flags.filter[colDeptCode] = FilterUpper;
    flags.filter[colItemCode] = FilterUpper;
    flags.filter[colQuantity] = FilterNumeric;
    return flags;
}

// With the initial flags, leaving column 3 skips the locked 4 and 5 and lands on 6, and leaving 7
// lands on 16. Leaving 17 goes to column 1 of the next row.
NextCell NextEntryCell(int row, int col, const ColumnFlags& flags)
{
    for (int c = col + 1; c < kEntryCols; ++c)
        if (!flags.locked[c])
            return {row, c, false};
    // The same flags serve all rows, so the next row's first open column is found from them. The
    // search stops at column 17 at the latest, which keeps the index inside the array even if
    // every column is locked.
    int first = 1;
    while (first < kEntryCols - 1 && flags.locked[first])
        ++first;
    // Row 15 is the last: leaving its column 17 answers row 15, column 17 with limitReached set,
    // so the caller never gets a row outside the grid.
    if (row >= kLastEntryRow)
        return {row, col, true};
    return {row + 1, first, false};
}

int FilterEntryKey(int filter, int keyCode)
{
    switch (filter) {
    case FilterUpper:
        return QChar(keyCode).toUpper().unicode();
    case FilterNumeric:
        // Codes below 32 are control keys such as Backspace (8); they must pass or the cell could
        // not be edited.
        if (keyCode >= 32 && !QStringLiteral("1234567890.+-").contains(QChar(keyCode)))
            return 0;
        return keyCode;
    default:
        return keyCode;
    }
}

int PreviewEntryKey(int keyCode)
{
    // Zero means a dropped key, as in FilterEntryKey.
    if (keyCode == '\'')
        return 0;
    return QChar(keyCode).toUpper().unicode();
}

bool IsExamDepartment(const QString& code)
{
    static const QStringList exams{"LB", "EL", "XR", "US", "CT", "AU", "PT", "NU", "PA", "HS"};
    return exams.contains(code); // exact, as the codes are validated in upper case
}

RevenueCells CellsForRevenue(const QString& revenue, const QString& withItems, const QString& drCr, bool examDepartment,
                             bool companyPayments)
{
    // The order of the tests matters: a code with items opens its price even in an exam
    // department, because this case is tried before the exam one.
    if (withItems == u"Y" || drCr == u"P" || (companyPayments && revenue == u"CP"))
        return {.priceLocked = false, .itemCodeLocked = false, .next = colItemCode};
    if (examDepartment)
        return {.priceLocked = true, .itemCodeLocked = false, .next = colItemCode};
    return {.priceLocked = false, .itemCodeLocked = true, .next = colDocNum};
}

QString LineAmount(const QString& price, const QString& quantity)
{
    // The product keeps four decimals; the cell shows it to the cent.
    return lang::PlainAmount(lang::ValCurrency(price) * lang::ValCurrency(quantity));
}

lang::Currency EntryTotal(const QList<TotalRow>& rows)
{
    lang::Currency total;
    for (const TotalRow& row : rows) {
        const lang::Currency amount = lang::ValCurrency(row.amount);
        // After a row of 100 in neither class, a "C" row of 30 and a "P" row of 20 in group "F"
        // give 100 - 30 + 20 = 90. With any other group the "P" row subtracts too, giving 50.
        const bool subtracts = row.drCr == QLatin1String("C") || (row.drCr == QLatin1String("P") && row.lgrp != "F");
        total += subtracts ? -amount : amount;
    }
    return total;
}

bool IsPlainAmount(const QString& text)
{
    // At least one digit is required, so "5." and ".5" pass while "." and an empty cell fail.
    // Spaces are allowed only at the ends.
    static const QRegularExpression plain(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return plain.match(text).hasMatch();
}

QString NegatedAmountText(const QString& amount)
{
    return lang::Str(-lang::CurrencyOrZero(amount));
}

namespace {

// Quantities are counts typed and stored to a few decimals; two that agree that far are the same count.
bool sameQuantity(double a, double b) // not money: two quantities
{
    // Doubles seldom match exactly after arithmetic: 0.1 + 0.2 differs from 0.3 by far less than
    // the tolerance, so the two count as equal.
    return std::abs(a - b) < 1e-9;
}

} // namespace

lang::Currency PickedUnitPrice(const PickedLine& line)
{
    // 500.00 for 3 units shows 166.67. A quantity of zero is replaced by 1 to avoid dividing by
    // zero.
    return lang::RoundHalfAway(line.amount, 1, line.quantity == 0 ? 1 : line.quantity, 2);
}

lang::Currency ReversedPart(const PickedLine& line, double units)
{
    // Taking the remainder as it stands absorbs the rounding: 100.00 over 3 units reverses as
    // 33.33, 33.33 and then the 33.34 that is left.
    if (sameQuantity(units, line.leftQuantity))
        return line.leftAmount;
    const lang::Currency part = lang::RoundHalfAway(line.amount, units, line.quantity == 0 ? 1 : line.quantity, 2);
    // Parts rounded up can use up the amount early: 0.02 over 4 units gives 0.01 each, so after
    // two units nothing is left and the third takes 0.00.
    return std::min(part, line.leftAmount);
}

bool IsBeyondLeftQuantity(const PickedLine& line, double units)
{
    // The tolerance keeps a quantity that equals the remainder, but for floating-point noise, from
    // being refused.
    return units > line.leftQuantity && !sameQuantity(units, line.leftQuantity);
}

QString LeftOfLineText(const PickedLine& line)
{
    return "What is left of this line: quantity " + lang::CStr(line.leftQuantity) + ", amount " +
           lang::GroupedAmount(line.leftAmount) + ".";
}

QString VatAmountText(const QString& amount)
{
    static const lang::Currency vatRate = lang::Currency::FromRaw(1200); // twelve per cent
    // The raw rate counts ten-thousandths, so 1200 is 0.12. A fee of 1234.56 gives 148.1472, which
    // is kept to four decimals.
    return lang::Str(lang::CurrencyOrZero(ModTOLV::FormatAmount(amount, 1)) * vatRate);
}

QString ReversedAmountText(const QString& amount)
{
    return lang::PlainAmount(-lang::CurrencyOrZero(ModTOLV::FormatAmount(amount, 1)));
}

bool IsEntryPosting(const QString& formType)
{
    return formType.toUpper() == QLatin1String("TRANSACTION ENTRY");
}

bool IsCorrectionEntry(const QString& formType)
{
    // The case must match here, unlike in IsEntryPosting: the same words in capitals satisfy
    // neither test.
    return formType == QLatin1String("Transaction Correction Entry");
}

bool IsAccountTakenAsTyped(const QString& text)
{
    if (ModTOLV::TrimLen(text) == 0)
        return true;
    return receivable::IsPersonalAccountCode(text);
}

std::optional<char> RateClassLetter(const QString& rateClass)
{
    // The length is tested first, so an empty text never reaches the character access.
    if (rateClass.size() == 1 && rateClass[0] >= QLatin1Char('A') && rateClass[0] <= QLatin1Char('H'))
        return rateClass[0].toLatin1();
    return std::nullopt;
}

lang::Currency RoundedRate(const QString& rate)
{
    return lang::CurrencyOrZero(lang::Format(rate, QStringLiteral("#####.00")));
}

// ---- Statements ----

QString LedgerLineStatement(const LedgerLine& l)
{
    // The procedure takes its values by position, so their order must not change: a swap would
    // still be valid SQL but post a value in the wrong place. The two empty literals hold
    // positions 15 and 16, so that arFlag, arDate and orDate fall on 17 to 19.
    return "BILLING..sp_TOLV_SaveCharges  " + Quote(l.patientType) + ", " + Quote(l.stay) + " ,  " + Quote(l.hospNum) +
           ", " + Quote(l.refNum) + ", " + Quote(l.revenueId) + " ,  " + Quote(l.itemId) + ", " + Quote(l.quantity) +
           ", " + Quote(l.amount) + ",  " + Quote(l.userId) + ", " + Quote(l.roomId) + ",  " + Quote(l.drCr) + ", " +
           Quote(l.arCode) + ", " + Quote(l.requestDocId) + ",  " + Quote(l.accountNum) + ",'',''," + Quote(l.arFlag) +
           ", " + Quote(l.arDate) + ", " + Quote(l.orDate);
}

QString DoctorVatStatement(const QString& patientType, const QString& stay, const QString& hospNum,
                           const QString& doctor, const QString& vatAmount, const QString& userId)
{
    // The values follow the order of the first thirteen in LedgerLineStatement, with the code
    // fixed to 'VT', the doctor as the item, a quantity of 1 and the class 'P'.
    return "BILLING..sp_TOLV_SaveDoctor_Vat  " + Quote(patientType) + ", " + Quote(stay) + " ,  " + Quote(hospNum) +
           ", '', 'VT' ,  " + Quote(doctor) + ", '1', " + Quote(vatAmount) + ",  " + Quote(userId) +
           ", '',  'P', '', ''";
}

QString ReversalLineStatement(const ReversalLine& l)
{
    // The first thirteen positions match LedgerLineStatement. After them accountNum is 14,
    // packageCode 16 and doctorsShare 20; the empty literals between must stay to keep those
    // places.
    return "BILLING..sp_TOLV_SaveCharges  " + Quote(l.patientType) + ", " + Quote(l.stay) + " ,  " + Quote(l.hospNum) +
           ", " + Quote(l.refNum) + ", " + Quote(l.revenueId) + " ,  " + Quote(l.itemId) + ", " + Quote(l.quantity) +
           ", " + Quote(l.amount) + ",  " + Quote(l.userId) + ", " + Quote(l.roomId) + ",  " + Quote(l.drCr) + ", " +
           Quote(l.arCode) + "," + Quote(l.requestDocId) + "," + Quote(l.accountNum) + ",''," + Quote(l.packageCode) +
           ",'','',''," + Quote(l.doctorsShare);
}

QString DeleteDiscountDetailsStatement(const QString& stay, const QString& revenueCode)
{
    return "Billing..sp_BILLING_DeleteExistingDiscountDetails " + Quote(stay) + "," + Quote(revenueCode);
}

QString RevenueMatchStatement(const QString& code)
{
    // ISNULL covers a row whose match is null; a code without a row still gives an empty result.
    return "SELECT ISNULL(MatchID,'') as RevenueId FROM BILLING..tbBilling_RevenueMatch where Revenueid = " +
           Quote(code);
}

QString LinkedLinesStatement(const QString& patientType, const QString& stay, const QString& reference,
                             const QString& rdCode)
{
    // Exactly "I" selects the in-patient table; any other patient type reads the out-patient one.
    const QString from = patientType == QLatin1String("I") ? "select * from billing..tbBillDailyBill where IDNum = "
                                                           : "select * from billing..tbBillopdailyout where IDNUM = ";
    return from + Quote(stay) + " AND RefNum = " + Quote(reference) + " and RevenueID in ('FP','WD'," + Quote(rdCode) +
           ")";
}

// A doctor counts as paid while the lines of his that lower the doctors' fees (a payment typed in transaction
// entry, one allocated from a receipt, a deposit applied, a deduction, a discount of his fee) add up above zero:
// they are stored as typed, and a payment taken back by its reversal leaves nothing to protect. Visits are read
// the same way as stays.
QString DoctorPaymentStatement(const QString& patientType, const QString& stay, const QString& doctor)
{
    const QString lines = patientType == QLatin1String("I") ? QStringLiteral("BILLING..BillingOthersSOA")
                                                            : QStringLiteral("BILLING..OPBillingOthersSOA");
    // Without a GROUP BY the aggregate makes a single row, and HAVING drops it unless the sum is
    // above zero. A payment of 500 with its reversal of -500 therefore returns no row, so the
    // caller need only test for one; max(Refnum) supplies a reference to name.
    return "SELECT max(Refnum) as Refnum From " + lines + " WHERE IDNUM = " + Quote(stay) +
           " AND ItemID = " + Quote(doctor) + " AND " + receivable::DoctorsSideSql(QString()) + " = 1 AND " +
           receivable::LowersSql(QString()) + " having sum(Amount) > 0 ";
}

QString SharesOfCancelledFeeStatement(const QString& patientType, const QString& stay, const QString& doctor)
{
    const QString table = patientType == QLatin1String("I") ? QStringLiteral("billing..tbBillDailyBill")
                                                            : QStringLiteral("billing..tbBillopdailyout");
    // The same kind text serves both tests below: L takes the lines that are not fees, F sums
    // those that are.
    const QString fee = "'" + receivable::KindText({.kind = receivable::LineKind::DoctorsFee}) + "'";
    // L lists the candidate lines and F totals the doctor's fees on the same stay. Fees of 1000.00
    // and -1000.00 sum to 0.00 and let the shares through, while 300.00 left returns nothing.
    // ISNULL makes a doctor with no fee line count as zero too.
    return "select L.* from " + table + " L where L.IDNum = " + Quote(stay) + " AND L.ItemID = " + Quote(doctor) +
           " AND " + receivable::DoctorsSideSql(QStringLiteral("L.")) + " = 1 AND " +
           receivable::KindSql(QStringLiteral("L.")) + " <> " + fee + " AND L.RefNum IN (SELECT S.RefNum FROM (" +
           documents::StandingDiscountsSql(documents::ServerTables(), Quote(stay)) +
           ") S) AND ISNULL((SELECT ROUND(SUM(" + receivable::OwedSql(QStringLiteral("F.")) + "), 2) FROM " + table +
           " F WHERE F.IDNum = " + Quote(stay) + " AND F.ItemID = " + Quote(doctor) + " AND " +
           receivable::KindSql(QStringLiteral("F.")) + " = " + fee + "), 0) = 0";
}

QString LumpSumStatement(const QString& receipt)
{
    // no receipt's money: whether the document is a lump sum's at all, cancelled or not
    return "SELECT RefNum FROM Billing..tbCashLumpSum WHERE RefNum = " + Quote(receipt);
}

QString DeleteDoctorStatement(const QString& stay, const QString& doctor, const QString& patientType)
{
    // The patient type goes last here, though other builders take it first. All three parameters
    // are QString, so the compiler would not notice a swap.
    return "BILLING..spBilling_DeleteDoctorTransaction  " + Quote(stay) + ",  " + Quote(doctor) + ",  " +
           Quote(patientType);
}

QString DisbursementTypeStatement(const QString& stay, const QString& item, const QString& docNum)
{
    return "Billing..sp_Tolv_GetDisbursementType " + Quote(stay) + "," + Quote(item) + "," + Quote(docNum);
}

QString AllowManualStatement()
{
    return QStringLiteral("Select isnull(isAllowManual,0) as isAllowManual from Patient_Data..tbHospitalInfo");
}

QString IsHmoStatement(const QString& stay)
{
    return "Select Billing.dbo.fn_IsHMO(" + Quote(stay) + ") as IsHMO";
}

QString CompanyStatement(const QString& account)
{
    return "select * from BUILD_FILE..tbCoCompany where AccountNum = " + Quote(account);
}

QString NewRefNumStatement()
{
    return QStringLiteral("BILLING..sp_TOLV_GetNewRefNum");
}

QString LastRefNumStatement()
{
    // A null number reads as 0, but an empty table still returns no row.
    return QStringLiteral("Select top 1 isnull(Refnum,0) as RefNum from BILLING..tbTOLVLastRefNum");
}

} // namespace posting
