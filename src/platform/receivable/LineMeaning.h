#pragma once

#include <QString>

// What a line of a stay counts as in what the stay owes, decided in one place: the receivable lines of the
// embedded server, the ledger's bill totals, the billing component's balances and the receivable layouts'
// filters all read a line through these rules. A line's meaning follows its revenue code and its line
// class ('D' a debit, 'C' a credit, 'P' a doctor's line); its amount counts as stored, as the clerk typed it, so
// a negative charge (the reversal of a charge) lowers what is owed, and a doctor's payment (FP, WD, 66, RD) or a
// salary deduction (SD, SF), positive whatever its class, lowers it.
namespace receivable {

enum class LineKind {
    Charge,     // the hospital bill
    DoctorsFee, // the doctors' fees, their VAT and their lines of class 'P'
    Medicare,   // the medicare (PhilHealth) deduction
    Payment,    // a payment or credit: receipts, discounts, deposits applied, withholding tax
    Deduction,  // a salary deduction (SD of the hospital bill, SF of the doctors' fees)
    Move,       // a share moved between the stay's accounts by its partition
};

// Which of the stay's two balances a line belongs to.
enum class Side {
    HospitalBill,
    DoctorsFees
};

struct LineMeaning {
    LineKind kind = LineKind::Charge;
    Side side = Side::HospitalBill;
    // The line's amount times this is what it adds to what the stay owes (1, -1).
    int owed = 1;

    friend bool operator==(const LineMeaning&, const LineMeaning&) = default;
};

// The meaning of a bill line by its revenue code and line class (blanks and case do not matter; an empty
// class is a debit).
LineMeaning MeaningOf(const QString& revenueCode, const QString& lineClass);

// Whether a revenue code's line class is the doctors' (a fee, its payments and discounts): an entry grid's row of that
// class takes a doctor for its item and keeps its price and amount open, a zero amount among them.
bool OfDoctorsClass(const QString& lineClass);

// The text a receivable line keeps of its meaning (Billing..tbTolvLedger.Kind), which the layouts filter on:
// "CHARGE", "FEE", "MEDICARE", "PAYMENT" (of the hospital bill), "FEEPAYMENT" (of the doctors' fees),
// "DEDUCTION", "FEEDEDUCTION" or "MOVE".
QString KindText(const LineMeaning& meaning);
// The kinds of the doctors' side, as an SQL list for IN: "('FEE', 'FEEPAYMENT', 'FEEDEDUCTION')".
QString DoctorsSideKinds();

// The same rules as SQL over a bill line's columns RevenueID and DrCr, `row` their qualifier ("NEW.", "B.",
// or empty); the expressions read alike on the hospital's server and the embedded one.
// What the line adds to what the stay owes: its amount times its factor.
QString OwedSql(const QString& row);
// Its factor alone (1, -1).
QString FactorSql(const QString& row);
// Its kind's text (KindText).
QString KindSql(const QString& row);
// 1 on the doctors' fees' side, 0 on the hospital bill's.
QString DoctorsSideSql(const QString& row);
// Whether the line lowers what is owed (its factor is -1), as a plain condition a layout can carry: a credit, or
// a code that lowers whatever its class.
QString LowersSql(const QString& row);
// Whether a receivable line (Billing..tbTolvLedger, over its Kind, RevenueID and Amount) stands among its account's
// credits rather than its charges, as a plain condition a layout can carry: a line whose meaning lowers what is owed
// (a payment, a discount, medicare, a deduction, a doctor's payment or fee discount) is a credit, and so is its
// reversal, which lowers the credits back, so that a discount and its reversal net to nothing among the credits; a
// charge or a doctor's fee, their reversals and a refund paid out stand among the charges. A share moved between the
// stay's accounts (a line without a code) is a credit of the account that gave it and a charge of the one that took
// it. A line the hospital's own procedures wrote without a kind counts as the kind its code and sign give.
QString LedgerLowersSql(const QString& row);
// Whether a receivable line stands among its account's credits in a print of each account's charges and credits as
// of a period's end ({LedgerCredit:L.}): a line LedgerLowersSql puts among the credits, save a share moved between the
// stay's accounts, which stands among the charges of each account with its sign: the account that gave the share has
// its charges lowered by it, the one that took it raised, so that the accounts together were charged what the stay
// was and credited what it received.
QString LedgerCreditSql(const QString& row);
// Whether a receivable line is a share moved between a stay's accounts rather than anything the stay was charged or
// paid, as a plain condition a layout can carry ({LedgerMove:L.}): a line without a revenue code. Every writer of a
// move leaves the code out, whichever side of the bill it moves (the partition's shares and the carry of a stay to
// another account keep the kind of their side, MOVE on the hospital bill's and FEE on the doctors', so that a reader
// of one side takes its own moves), and the hospital's own procedures write a move so too; a charge, a fee or a
// payment always carries its code. A report that prints a stay's charges and credits leaves its moves out by this
// condition, never by a kind.
QString LedgerMoveSql(const QString& row);
// The kind of a receivable line written without one (a posting to the receivable alone), over its RevenueID and
// Amount: its sign stands for its class (a negative amount a credit), and a move (LedgerMoveSql) is a MOVE.
QString ReceivableKindSql(const QString& row);

// The revenue code of the lines that carry an out-patient visit's bill into an in-patient stay's (the
// consolidation): a line of the stay under the visit's number and the same amount taken off the visit under the
// stay's, on the side of the bill and under the account that owed it.
QString ConsolidationCode();

// Whether a receivable line (`row` its qualifier, "L." or empty) is a discount, of the bill (a code of the discount
// types) or of a doctor's fee: it lowers what is owed as a payment does, though nobody paid it.
QString DiscountSql(const QString& row);
// Whether a bill line or a receivable line (over its RevenueID, IDNum and RefNum; `row` a qualifier, never empty) is
// one of the consolidation's carried lines, or of the lines that took them back when the consolidation was undone (over
// TransDate and Amount too), as a plain condition a layout can carry ({Carried:B.}): the stay's bill
// holds the visit's charges from then on and the visit owes nothing of them, but nothing was charged or paid by it. A
// print of what was charged in a period leaves these lines out (the visit's charges stand on the days the visit was
// charged them), and a print of a visit's charges and credits counts what was carried out of it among its credits,
// never as a charge of its own.
QString CarriedSql(const QString& row);

} // namespace receivable
