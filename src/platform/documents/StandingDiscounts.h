#pragma once

#include <QString>

// Whether a discount still stands, decided in one place: the discount window's look-up and save, the allocation
// windows' discount column, the statements' discount names and the discount reports all read a stay's discounts
// through these forms. A discount is what one save of the discount window posted under its control number (RefNum):
// its credit and VAT lines, of the discount type's code, and its doctors' shares, on the doctors' side. It stands
// while its lines, with every reversal posted under the same number since (the next save's, the correction
// window's), still take something off what the stay owes; what it takes off is what those lines add up to. A
// discount made of doctors' shares alone is known by the details its save stored under its number.
namespace documents {

// The tables the forms read, as the SQL that carries them names them: the hospital's server and a layout's
// "Billing.dbo.tbBillDailyBill", a procedure of the embedded server "Billing.tbBillDailyBill".
struct DiscountTables {
    QString inPatientLines;
    QString visitLines;
    QString details; // the discount details (Billing..tbBillingDiscountDetails)
    QString types;   // the discount types (Build_File..tbcoDiscountType)
};
// The names as T-SQL writes them (layouts, statements the windows send).
DiscountTables ServerTables();
// The names as the embedded server's own SQL writes them.
DiscountTables EmbeddedTables();

// Whether a stay's line (its columns RevenueID, DrCr, Amount, `row` their qualifier) posted under a discount's number
// belongs to the discount of type `type` (an SQL expression): a line of the type's code, or one of its doctors' shares.
QString IsDiscountLineSql(const QString& row, const QString& type);

// One row per discount that stands: IDNum, RefNum, DiscountType, PatientType ('I' or 'O'), Granted (its first line's
// date), Amount (what it takes off, to the ten-thousandth), HospitalPart (of that, its lines of the type's code) and
// DoctorsPart (its doctors' shares). `stay` an SQL expression narrowing it to one stay (empty: every stay); `before` an
// SQL expression of the moment its lines are read up to, exclusive (empty: every line), so that a period's report
// reads the discounts as they stood at the period's end; `from` an SQL expression of the period's first moment
// (empty: none), leaving out a discount granted before it (its first line posted earlier), so that a period's report
// holds the discounts granted in the period alone. Both compare with the lines' own dates, as each server reads a
// date written as text.
QString StandingDiscountsSql(const DiscountTables& tables, const QString& stay = QString(),
                             const QString& before = QString(), const QString& from = QString());

// The details (the discounts per charge) a stay's discounts that stand were saved with, every column of the details'
// table, as a statement for FROM: `stay` an SQL expression of the stay. With `hospitalPart`, only the details of a
// discount that takes something off the hospital bill still. A reader of what a stay's discounts lower reads them here,
// never the details' table whole: a discount taken back keeps its details.
QString StandingDetailsSql(const DiscountTables& tables, const QString& stay, bool hospitalPart = false);

} // namespace documents
