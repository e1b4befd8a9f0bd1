#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Transaction entry and posting without their widgets: the columns of the entry grid and their
// rules, the amounts and texts a posting sends, and the statements it sends. Values reach SQL only
// through db::Quote.
namespace posting {

// ---- The entry grid ----
// Columns of the entry grid (1 to 17; column 0 is a hidden fixed column).
enum EntryColumn {
    colDeptCode = 1,
    colItemCode = 2,
    colDocNum = 3,
    colDescription = 4,
    colPrice = 5,
    colQuantity = 6,
    colAmount = 7,
    colWithItems = 8,
    colPriceOpen = 9,
    colSearchInventory = 10,
    colLocationID = 11,
    colDrCr = 12,
    colLGRP = 13,
    colARCode = 14,
    colARAdjustCode = 15,
    colAccountNum = 16,
    colRoomId = 17,
};
inline constexpr int kEntryCols = 18;
inline constexpr int kEntryRows = 16; // the heading row and 15 entry rows
inline constexpr int kLastEntryRow = kEntryRows - 1;

// Key filters of the columns: upper case (Dept. Code, Item Code), digits and signs (Quantity), none.
enum KeyFilterKind {
    FilterNone = 0,
    FilterUpper = 1,
    FilterNumeric = 2,
};

// The per-column tables of the window, indexed by column (entry 0 unused).
struct ColumnFlags {
    std::array<bool, kEntryCols> locked{};
    std::array<bool, kEntryCols> lookUp{};
    std::array<int, kEntryCols> filter{};
    // As a window load sets them: 4, 5 and 8 to 15 locked; look-up on Item Code; filters on 1, 2 and 6.
    static ColumnFlags Initial();
};

// Where the editor goes after a finished cell: the first unlocked column after `col` on the same row,
// else the first unlocked column of the next row. Past the last entry row `limitReached` is set and
// the cell stays where it was.
struct NextCell {
    int row = 1;
    int col = 1;
    bool limitReached = false;
};
NextCell NextEntryCell(int row, int col, const ColumnFlags& flags);

// What a key typed in the entry editor becomes in a column of a filter kind (0 drops it).
int FilterEntryKey(int filter, int keyCode);
// The window's own key preview: an apostrophe is dropped, every other character upper-cased.
int PreviewEntryKey(int keyCode);

// The exam departments of the entry grid.
bool IsExamDepartment(const QString& code);

// What a revenue code accepted in the Dept. Code cell opens on its row, and where the editor goes next.
struct RevenueCells {
    bool priceLocked = false;
    bool itemCodeLocked = false;
    int next = colItemCode;
};
// A code with items or a doctor's payment ("P") opens both the price and the item code; an exam department
// prices from the exam picked, so only its item code opens; any other code takes a typed price and a
// reference, its item code closed. Transaction entry posts a company's payment ("CP") against the account
// picked as its item code; salary-deduction entry has no such code (companyPayments false).
RevenueCells CellsForRevenue(const QString& revenue, const QString& withItems, const QString& drCr, bool examDepartment,
                             bool companyPayments);

// ---- Amounts ----
// Price x quantity of a row, "0.00".
QString LineAmount(const QString& price, const QString& quantity);
// One row of the running total: its amount and its line class and group.
struct TotalRow {
    QString amount;
    QString drCr;
    QString lgrp;
};
// Charges and doctors' fees add; credits and the other doctors' lines subtract.
lang::Currency EntryTotal(const QList<TotalRow>& rows);
// Whether an Amount cell holds a plain number ("250", "-.5", " 1500.00 "), not "12abc" or "1,500".
bool IsPlainAmount(const QString& text);
// A correction's amount: the posted amount negated, in the language's Str form (250.00 "-250",
// -250 " 250", .5 "-.5").
QString NegatedAmountText(const QString& amount);
// A posted line picked for reversal, as the posted-line list gives it: its amount and quantity, and what
// is left of them after the reversals already posted under its reference, item and code.
struct PickedLine {
    lang::Currency amount;
    double quantity = 0;
    lang::Currency leftAmount;
    double leftQuantity = 0;
};
// The price shown for one unit of a picked line (a line of no quantity is one unit).
lang::Currency PickedUnitPrice(const PickedLine& line);
// What reversing `units` of a picked line takes off: every unit left takes exactly what is left, so that
// the parts of a line add up to the line; fewer take the line's amount x units / its quantity, rounded
// once to the cent, and never more than is left.
lang::Currency ReversedPart(const PickedLine& line, double units);
// Whether `units` is more than is left of the line to reverse.
bool IsBeyondLeftQuantity(const PickedLine& line, double units);
// The line of a refusal that names what is left: "What is left of this line: quantity 2, amount 166.67."
QString LeftOfLineText(const PickedLine& line);
// The doctors' VAT: twelve per cent of the fee's amount, unrounded, in the Str form (" 148.1472").
QString VatAmountText(const QString& amount);
// A linked line re-posted negated: "0.00" form (1500 "-1500.00", -200 "200.00").
QString ReversedAmountText(const QString& amount);

// ---- Stay ----
// The entry form proper ("TRANSACTION ENTRY" in any case) rather than the correction form, as posting
// tells them.
bool IsEntryPosting(const QString& formType);
// The correction form as the entry rules tell it: exactly "Transaction Correction Entry".
bool IsCorrectionEntry(const QString& formType);
// An account box taken without a company search: empty, or more than 4 characters whose first six
// form a number (a hospital number).
bool IsAccountTakenAsTyped(const QString& text);
// The rate class's price of an exam record: "A" to "H" exactly (a lower-case letter or a blank counts
// as no class); nullopt without a class.
std::optional<char> RateClassLetter(const QString& rateClass);
// A rate rounded to two decimals ("#####.00" read back as an amount).
lang::Currency RoundedRate(const QString& rate);

// ---- Statements ----
// The twenty positions of a ledger line as transaction entry fills them (values 15, 16 and 20 unsent).
struct LedgerLine {
    QString patientType, stay, hospNum, refNum, revenueId, itemId, quantity, amount, userId, roomId, drCr, arCode,
        requestDocId, accountNum, arFlag, arDate, orDate;
};
QString LedgerLineStatement(const LedgerLine& line);
// The doctors' VAT line of a doctor's-fee row.
QString DoctorVatStatement(const QString& patientType, const QString& stay, const QString& hospNum,
                           const QString& doctor, const QString& vatAmount, const QString& userId);
// A linked line re-posted (twenty positions; 14, 15, 17, 18 and 19 empty).
struct ReversalLine {
    QString patientType, stay, hospNum, refNum, revenueId, itemId, quantity, amount, userId, roomId, drCr, arCode,
        requestDocId, packageCode, doctorsShare;
    // The account that owes or holds the line reversed (receivable::AccountNamedByLine); empty for the stay's
    // remainder account.
    QString accountNum;
};
QString ReversalLineStatement(const ReversalLine& line);
QString DeleteDiscountDetailsStatement(const QString& stay, const QString& revenueCode);
QString RevenueMatchStatement(const QString& code);
QString LinkedLinesStatement(const QString& patientType, const QString& stay, const QString& reference,
                             const QString& rdCode);
QString DoctorPaymentStatement(const QString& patientType, const QString& stay, const QString& doctor);
// The lines of a doctor's shares of the discounts that still stand on a stay, once his fees there add up to nothing
// (the columns LinkedLinesStatement reads): every line of his on the doctors' side but his fees, posted under the
// number of a standing discount. None while a fee of his is left.
QString SharesOfCancelledFeeStatement(const QString& patientType, const QString& stay, const QString& doctor);
// The lump-sum row of a receipt (Billing..tbCashLumpSum): a receipt an allocation pays out of.
QString LumpSumStatement(const QString& receipt);
QString DeleteDoctorStatement(const QString& stay, const QString& doctor, const QString& patientType);
QString DisbursementTypeStatement(const QString& stay, const QString& item, const QString& docNum);
QString AllowManualStatement();
QString IsHmoStatement(const QString& stay);
QString CompanyStatement(const QString& account);
QString NewRefNumStatement();
QString LastRefNumStatement();

} // namespace posting
