#pragma once

#include <QHash>
#include <QList>
#include <QString>

// What a report layout does with the values its command reads. A layout's file (.rpt) or shared part (.part) is
// read as text with the parts it includes, so that a group in one part finds the column another part's command
// defines.
namespace house {

struct LayoutFinding {
    QString where; // "File.rpt:12"
    QString how;
};

// A file sent out (a bank's diskette layout, DiskString*.rpt, exported as plain text at twelve characters to the
// inch) carries the whole of every value that says where the money goes and how much: a field of an account (a
// column whose name holds "Account", read as it is, through ISNULL or REPLACE) narrower than the column's width in
// the schema, or of a figure made to a fixed width (RIGHT(..., N) AS alias) narrower than N, cuts it. Every such
// field of the layouts in `folder`; `schema` holds the CREATE TABLE texts that give the columns' widths.
QList<LayoutFinding> NarrowBankFields(const QString& folder, const QString& schema);

// A group or sort of a layout on a date turned to text whose order is not the days' (an alias its command, or an
// included part's, defines as CONVERT(varchar(n), column, style) with a style that does not write the year first):
// "01/05/2027" comes before "12/31/2026", so a stay's or a period's days across
// the year end print out of order and a running balance with them. Every such <Group> and <By> of the layouts and parts
// in `folder`.
QList<LayoutFinding> DatesGroupedAsText(const QString& folder);

// The patient's name as a print's heading shows it (the parameter ?PatientName in a text or a field) wraps onto
// further lines: the name holds up to fifty letters of family name and a hundred of given and middle names, more than
// any heading's width, and a text that does not wrap is cut at its width. Every such text or field that does not wrap,
// of the layouts and parts in `folder`.
QList<LayoutFinding> UnwrappedPatientNames(const QString& folder);

// A period's bound that compares a moment with a day at midnight: a column of dates compared "> bound" or "<= bound",
// the bound a parameter (a day "mm/dd/yyyy") or a year or month before it (DATEADD(year, -1, {?EndDate})), puts the
// afternoon of the bound's day on the wrong side (a stay discharged on the last afternoon of a year in the next year).
// The sound forms are ">= DATEADD(day, 1, bound)" and "< DATEADD(day, 1, bound)". Every such comparison of the
// layouts and parts in `folder`.
QList<LayoutFinding> DayBoundsOnMoments(const QString& folder);

// Where the program posts a rental assessment's charge lines (the procedures sp_Tolv_SaveBill,
// sp_Tolv_SaveReAssessBill, sp_Tolv_SaveLightBill): a list generated earlier posts through electricbills::PostRows,
// which refuses an assessment another workstation charged or re-assessed since; any other poster is named here, to be
// seen to. The files of `sources` that name one of the procedures, each once.
QStringList RentalChargePosters(const QList<struct SourceFile>& sources);

// A statement that marks rental assessment lines (UPDATE of Billing..tbCashAssessment, in the sources under src/ but
// the embedded server's) by their assessment and revenue leaves a revoked line as it is: its condition names the
// line's status (RecordStatus) or takes open lines only (no receipt). Every such statement that does not, as
// "path:line".
QStringList MarksReachingRevokedLines(const QList<struct SourceFile>& sources);

// The embedded server's procedures that charge a doctor from the doctor file (they insert assessment lines into
// Billing.tbCashAssessment and read Build_File.tbCoDoctor) and do not look at whether the file still has him active
// (its Status): a doctor who left would be charged for the months after. Their paths.
QStringList ChargesOfDoctorsWhoLeft(const QList<struct SourceFile>& sources);

// The embedded server's procedures that list a stay's lines with PhilHealth's share of each (a column "AS PHIC") and
// give a line none: a constant PHIC, or no reading of the stay's shares (Billing.tbBillingPHICShare), or, listing the
// hospital's charges (LineKind::Charge), none of what PhilHealth paid beyond the shares by code
// (PhilHealthBeyondSharesSql). What PhilHealth pays then stands on no line, and an account is given it. Their paths.
QStringList LinesWithoutPhilHealth(const QList<struct SourceFile>& sources);

// A sum of the amounts of rental assessment lines read from Billing..tbCashAssessment as stored, rather than through
// what a line owes (documents::AssessmentOwedSql, which a layout reads through {DocumentsAsOf:...:tbCashAssessment}): a
// balance brought forward (BB) is then owed a second time, by the month that shows it beside the assessments it
// repeats. Every such sum of `files` (sources and layouts), as "path:line".
QStringList AssessmentAmountsSummedAsStored(const QList<struct SourceFile>& files);

// A month's rent told by the remark the monthly batch writes on its lines ('MONTHLY RENTAL'): a comparison of an
// assessment line's Remarks with it. The individual assessment saves the clerk's own remarks, so such a reader misses
// the month's rent typed by hand (and a batch assesses it again). Every such comparison of `files` (sources, layouts
// and T-SQL), as "path:line".
QStringList RentToldByTheBatchsRemark(const QList<struct SourceFile>& files);

// A print of revenue or income (a layout whose file name says "Revenue" or "Income") that takes the charges by their
// kind ('CHARGE'), or reads the bill's lines (tbBillDailyBill, tbBillOPDailyOut) whatever their kind, without leaving
// out the lines a refund voucher posted ({Refunded:...}): the money paid back to an overpaid patient is counted as
// earned. Every such layout of `layouts`, as "path: n of m", the charges' filters that
// leave refunds in of those it has.
QStringList RevenueCountingRefunds(const QList<struct SourceFile>& layouts);

// A plain-text file the program writes for a bank (an export offered as report::FormatPlainText, which the report
// engine writes with LF line ends) has its lines rewritten as the bank reads them, CR LF, through
// diskexports::CleanExportFile in the function that offers it (its afterWrite). Every offer of `sources` under src/
// that is not, as "path:line".
QStringList PlainTextFilesWithoutTheBanksLineEnds(const QList<struct SourceFile>& sources);

// A bank file pays every line to an account: a file prepared from the bank-remittance procedures (prepareRemittance)
// is refused, naming the doctors, when one of them has no account (refusedUnbanked, in the function that prepares it),
// before anything is written or the clerk is told it was exported. Every preparation of `sources` under src/ that is
// not, as "path:line".
QStringList BankFilesWrittenWithoutAnAccount(const QList<struct SourceFile>& sources);

// A print of revenue or income by company (a layout whose file name says "Revenue" or "Income", that takes the charges
// by their kind ('CHARGE') and names the companies, Build_File..tbCoCompany) that reads no partition's shares (the
// receivable lines a partition writes, {ShareLine:P.} of {LedgerAsOf:...}, or {PartitionAsOf:...}): a stay shared by
// several accounts is then printed wholly under the one account of the stay; one that takes the shares by hand
// (LineTable 'P') leaves out what an account that left the partition kept of what it paid. Every such layout of
// `layouts`, by path.
QStringList IncomeByCompanyWithoutShares(const QList<struct SourceFile>& layouts);

// A print of an account's movement in a period (its charges and credits counted by the lines' dates from the period's
// start, beside the balance at its end) that reads the lines under the account that owed them at the end
// ({LedgerAsOf:...}) without comparing them with the lines at the period's start ({LedgerAsOfStart:...}): a stay
// given another account in the period, or entering the print, moves its balance by lines dated before the period, in
// no column of the period, so that last period's balance plus the charges less the credits is not the balance. Every
// such layout of `layouts`.
QStringList MovementsWithoutTheirOpening(const QList<struct SourceFile>& layouts);

// A rental print of one occupant that takes the assessment lines naming him (a doctor code or hospital number compared
// with a parameter) rather than the lines of his assessments (RefNum IN the assessments naming him): the electric
// bill's lines, which name no doctor, are left out of his print. Every such layout of `layouts`.
QStringList OccupantsLinesTakenByTheirOwnCode(const QList<struct SourceFile>& layouts);

// The embedded server's procedures that copy a stay's bill lines (Billing.tbBillDailyBill, Billing.tbBillOPDailyOut)
// into a work list (INSERT INTO Billing.tmp...) without reading each line through the one definition of its meaning,
// its kind and what it adds to what is owed (receivable::KindSql and receivable::OwedSql): a list of charges then holds
// the payments of the bill's side, and a package deal's line raises its total. Their paths.
QStringList WorkListsOfLinesAsStored(const QList<struct SourceFile>& sources);

} // namespace house
