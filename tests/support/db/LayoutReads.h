#pragma once

#include <QString>
#include <QStringList>

namespace report {
struct LayoutDef;
}

namespace support {

// The text of the innermost parenthesised statement around `at` of a command (the whole command when none is).
QString EnclosingStatement(const QString& command, qsizetype at);

// Whether a layout reads its parameter `name`: a table's command names it ({?Name}), or an item of a
// section prints it or prints only when it holds a value (?Name as a source or a condition, {?Name} in a
// text, the title or the subtitle). A sub-report's own parameters are its own: it is asked on its own.
bool ReadsParameter(const report::LayoutDef& layout, const QString& name);

// The parameters a layout declares and never reads, as "Name", and those of its sub-reports as
// "SubReport/Name", in declaration order.
QStringList UnreadParameters(const report::LayoutDef& layout);

// Whether a layout prints the hospital's heading the program sets on every report (#HeaderText1 or
// #HeaderText2), in its own sections or in one of its sub-reports.
bool PrintsHeaderTexts(const report::LayoutDef& layout);

// Where a layout's command puts the lines it reads among charges or credits (or debits and credits, or keeps one side
// of them) by the sign of a line's amount, each as it stands in the command: a line's own amount compared with zero
// ("L.Amount > 0", "0 > L.Amount", "L.Amount <= 0", "SIGN(L.Amount)") where it reads the stay's lines (the receivable
// lines, read from their table, through {LedgerAsOf:...} or as the table's {Location}, and the bill lines) under that
// qualifier, or bare where it reads them without one. A reversal has the sign of the opposite side, so such a split
// counts a discount's reversal as a charge and the discount it cancels as a credit; the house form reads a receivable
// line's side through {LedgerLowers:L.} and a bill line's through {Lowers:B.}. A sum compared with zero
// ("SUM(L.Amount) > 0") splits a balance into debit and credit balances, which is its sign's own meaning, and an
// amount of another table (a receipt's) is no line of a stay: neither is named. `location` the table's location.
QStringList SidesBySign(const QString& command, const QString& location);

// Every such split of the layouts of a folder (*.rpt, with the parts they include and their sub-reports), as
// "File / Table: split".
QStringList LayoutsSidingLinesBySign(const QString& folder);

// What a layout of a period reads past its period's end or short of its last day, each as it stands in its command,
// beside the house forms ("X.TransDate < DATEADD(day, 1, {?EndDate})", {DisbursedBy:f.,EndDate}):
// - an inclusive bound on a parameter the layout declares a date ("BETWEEN {?Start} AND {?End}", "<= {?End}"): the
//   report engine hands a date as that day's midnight, so the last day's lines after it fall out;
// - a read of the payments made on the period's documents (rental payments, salary deductions) with no bound at the
//   period's end: the month's print changes with every payment made later;
// - what the receipts of the period paid out (their allocations, read through {ReceiptPaidOut:...}) in a statement with
//   no bound at the period's end: an allocation made after the period takes a receipt out of the period's list of
//   unallocated payments;
// - whether a doctor's fee was disbursed, read by its mark as it stands today (DisbDocNumber), in any layout, of a
//   period or of a quarter: a disbursement made after the period takes the fee out of what the period's print owes, or
//   puts it into the quarter's tax withheld.
// A layout of a period declares a parameter of its end (a name holding "End"); a layout of one day, a parameter whose
// name holds "Date", which bounds its allocations.
QStringList PeriodEndsReadByItself(const report::LayoutDef& layout);

// Every such read of the layouts of a folder (*.rpt, with their sub-reports), as "File / Table: read".
QStringList LayoutsReadingPastTheirPeriod(const QString& folder);

// What a layout of a period (one that declares a parameter of its end, a name holding "End", or of the day it is as
// of, a name holding "AsOf") reads of the stays' accounts as they stand today, each as it stands in its command: the
// receivable lines read straight from their table by a command that names an account (AccountNum), where a stay or a
// charge slip given another account after the period has restamped them, and the stays' partition (tbTolvPartition, its
// doctors' shares tbTolvPartitionPF), whose shares and accounts are those of today. The house form reads the lines
// through ({LedgerAsOf:<the period's last day>}), each under the account that owed it at the period's end, and the
// partition and its fee lines through ({PartitionAsOf:<the period's last day>}) and ({PartitionFeesAsOf:<the period's
// last day>}), as they stood then (a command that reads the partition's record of them, tbTolvPartitionHistory or
// tbTolvPartitionPFHistory, by itself is named too).
// Every such read of the layouts of a folder (*.rpt, with their sub-reports), as "File / Table: read".
QStringList LayoutsReadingTodaysAccountsInAPeriod(const QString& folder);

// What a layout reads of the receivable lines as of one moment past that moment: the lines read through
// ({LedgerAsOf:<day>}) under an alias whose date the statement that reads them leaves unbounded by that day
// ("L.TransDate < DATEADD(day, 1, {?<day>})" is the house form). A bound counts only where every line the read returns
// is under it: in the top-level AND chain of the statement's WHERE (of the read's branch of a UNION) or of the ON of
// the read's own join, once the parentheses that group an AND chain are resolved; a bound under an OR, a NOT, a CASE or
// in a sub-query lets the other lines through. Such a read counts the lines of today under the
// accounts of the day's end: a stay given another account after it counts its charges under the old account as of
// then and the move's own line of today as well, twice. A print of a period bounds the lines by its end; a print to
// this day reads the lines as they stand, each under the account that owes it today, and says "to this day" in its
// heading (LayoutsReadingTodaysAccountsInAPeriod lets such a layout read today's accounts). Each as "File / Table:
// ({LedgerAsOf:EndDate}) L" (*.rpt of a folder, with the parts they include and their sub-reports).
QStringList LayoutsReadingLinesPastTheirMoment(const QString& folder);

// Whether a layout says in its heading that it prints what is owed to this day ("to this day" in its title, its
// subtitle or a text of its own sections).
bool SaysToThisDay(const report::LayoutDef& layout);

// The same reads in the statement of a procedure, a window or a script (`sql` and `code` as
// PeriodStayReadsOfTodaysAccounts takes them): a statement that reads the lines at a moment (its code calls
// receivable::LedgerAsOfSql or one of `readersAtAMoment`, functions that do; or its text joins the record of the
// lines' accounts, tbTolvLedgerAccount, as the definition written out does) and bounds no line's date where every row
// of its statement is under the bound (TransDate compared by <, <= or BETWEEN in the top-level AND chain of a WHERE or
// an ON, as LayoutsReadingLinesPastTheirMoment counts a bound). As "LedgerAtSql(" (the function called) or
// "JOIN Billing.dbo.tbTolvLedgerAccount H".
QStringList LineReadsPastTheirMoment(const QString& sql, const QString& code, const QStringList& readersAtAMoment = {});

// Every such read of the sources of a folder and its sub-folders whose names match `nameFilters`, each C++ function
// and each script's batch apart, as "path within the folder: read". The definition's own source
// (LineAccount.cpp) is left aside.
QStringList SourcesReadingLinesPastTheirMoment(const QString& folder, const QStringList& nameFilters);

// What a layout of a period (one that declares a parameter of its end, a name holding "End" or "AsOf", or the last day
// of a range) reads of a state the program changes after the period, as it stands today, each as "File / Table: read"
// (*.rpt of a folder, with their sub-reports): a stay's receivable status (AccountStatus of its receivable header,
// tbTolvMaster) and the ledger's bad-debt mark of an admission or a visit (BadDebt), which the clerk sets from the
// ledger; a line's transmittal stamp (InvoiceNum) read straight from the receivable lines or the bill lines, which a
// transmittal sets and a cancellation clears; an invoice's cancel (Status of tbTolvInvoiceMaster); and the transmittal
// rows (tbTolvTransmittal), which a cancellation removes; a lump-sum receipt's cancel (Status of tbCashLumpSum); a
// rental assessment's line revoked or paid (RecordStatus of tbCashAssessment); a referral discount's posting revoked
// (Status of tbDoctorsReferralHeader) with its lines (TbDoctorsReferral) and a salary deduction's preparations
// (tbPayrollDeduct), which a revocation removes. Each read of a table under the qualifier whose column the
// command names (or bare, in the statement that reads the table bare), as "FROM Billing.dbo.tbTolvMaster T:
// AccountStatus". A status set or a transmittal made or cancelled after the period changed the period's print. The
// house forms read them as they stood at the period's end: the status through {StatusAsOf:<the last day>:T.}, the
// stamp through ({LedgerAsOf:<the last day>}), the transmittal rows through ({TransmittalsAsOf:<the last day>}) and
// the cancel through {InvoiceCancelledBy:<the last day>:I.}, a receipt's cancel through {ReceiptHoldsMoney:...}, and
// the rentals, the salary deductions and the referral postings through ({DocumentsAsOf:<the last day>:<the table>}).
QStringList LayoutsReadingTodaysStatesInAPeriod(const QString& folder);

// The date columns of the hospital's tables, as the embedded server's schema (src/platform/localserver/schema/*.sql)
// and the upgrade of the hospital's server (sql/Upgrade.sql) of the source tree at `root` define them: a column of a
// date type of a table, one a table gains, and one the upgrade makes a table of. Sorted, each once.
QStringList HospitalsDateColumns(const QString& root);

// The same reads in the statement of a procedure, a window or a script (`sql` and `code` as
// PeriodStayReadsOfTodaysAccounts takes them), when the statement is of a period, as a layout is that declares its
// end: it bounds one of the hospital's date columns (HospitalsDateColumns of the tree AR_SOURCE_DIR names: a line's, a
// discharge's, a transmittal's, a receipt's, an assessment's, a payroll's, a posting's date...) by a last moment it is
// given (a parameter, a value the code writes in, or an expression of one: "DATEADD(day, 1, @EndDate)") with <, <= or
// BETWEEN, or the other way round; a date compared with another column or a constant bounds no period. Read are a
// state's table with its column, the transmittal rows, the receivable
// lines at an instant written out without their record of stamps and read for their stamp, and the code that reads
// the lines' stamp through the definition without that record (receivable::LedgerAsOfSql given no `stamps`) or
// through a function of `todaysStampReaders` that does, as "LedgerAsOfSql(: InvoiceNum" ("LedgerAtSql(: InvoiceNum").
QStringList PeriodStateReadsOfToday(const QString& sql, const QString& code,
                                    const QStringList& todaysStampReaders = {});
// The functions a C++ source's `code` (one function, as the checks split a source) defines that read the lines at an
// instant through the definition without the record of stamps: a reader of the stamps of today for its callers.
QStringList TodaysStampReaders(const QString& code);

// Every such read of the sources of a folder and its sub-folders whose names match `nameFilters`, each C++ function
// and each script's batch apart, as "path within the folder: read".
QStringList SourcesReadingTodaysStatesInAPeriod(const QString& folder, const QStringList& nameFilters);

// What a layout of a period (one that declares a parameter of its end, a name holding "End" or "AsOf", the last day
// of a range, "To" or a name ending in "To" or "ToDate", or its year, a name ending in "Year") reads of its stays'
// accounts as they stand today, each as it stands in its command: the stays' table through {Stays:...} with their
// accounts (AccountNum), and an admission's, a visit's or a receivable header's own table (tbPatient, tbOutPatient,
// tbTolvMaster) whose account the command reads (under its alias, or unqualified in the statement that reads the
// table), and the account that holds a stay's bill today ({StayAccount:...}). A stay given another account after the
// period took its figures out of the period's print of the account it had. The house form chooses the stays through
// {StaysAsOf:<the period's last day>:...}, each under the account it had at the period's end, and a stay's bill's
// account through {StayAccountAsOf:<the last day>:...}
// ({StayAccountAsOfYear:<the year>:...} in a layout of a year).
// Every such read of the layouts of a folder (*.rpt, with their sub-reports), as "File / Table: read".
QStringList LayoutsChoosingStaysByTodaysAccountsInAPeriod(const QString& folder);

// The same reads in the statement of a procedure, a window or a script: `sql` the statement's text (a C++ function's
// string literals read together, or a script's batch) and `code` the C++ that assembles it (empty for a script). The
// statement is of a period as PeriodStateReadsOfToday takes one: it bounds one of the hospital's date columns (a
// line's, a discharge's, a receipt's, a payroll's, a disbursement's date...) by a last moment it is given; a statement
// with no such bound reads today (a window showing a stay's account, a search), and its reads of today's accounts are
// its own. A statement of a period reads its stays' accounts of today where it reads an
// admission's, a visit's or a receivable header's own table (tbPatient, tbOutPatient, tbTolvMaster) with its account
// (under its alias, or unqualified in the statement that reads the table), or where its code writes in the account of
// today of the stays' one table (staykind::StaysSql or EmbeddedStaysSql with AccountNum) or of the stay's bill
// (receivable::RemainderAccountSql, StayAccountSql, AccountOfLineSql). The house forms read the account at the end:
// staykind::StaysAsOfSql and StayAccountAtSql, receivable::RemainderAccountAtSql and StayAccountAtSql.
QStringList PeriodStayReadsOfTodaysAccounts(const QString& sql, const QString& code);

// Every such read of the sources of a folder and its sub-folders whose names match `nameFilters`, each C++ function
// and each script's batch apart, as SourcesReadingTodaysAccountsInAPeriod reads them. As "path within the folder:
// read".
QStringList SourcesChoosingStaysByTodaysAccountsInAPeriod(const QString& folder, const QStringList& nameFilters);

// The same reads in an SQL text of a period or as of a day (one that bounds any of the hospital's date columns by a
// last moment it is given, as PeriodStateReadsOfToday takes one): the receivable lines read from their table under an
// alias whose account (L.AccountNum) the text reads, and the account of a stay's receivable header, its admission or
// visit, or its partition (M.AccountNum) read beside a sum. The house form reads the
// lines through receivable::LedgerAsOfSql, each under the account that owed it at the end. Each read as it stands.
QStringList PeriodReadsOfTodaysAccounts(const QString& sql);

// Every such read of the sources of a folder and its sub-folders whose names match `nameFilters`: of a C++ source,
// each function's string literals read together (its statements are assembled from them); of a script (a name holding
// ".sql"), each batch apart. As "path within the folder: read".
QStringList SourcesReadingTodaysAccountsInAPeriod(const QString& folder, const QStringList& nameFilters);

// What a layout printed for a statement "without personal payment" leaves out other than the personal payments (the
// lines of revenue PY): a layout whose name says so (NoPayment), and a sub-report handed the choice as its parameter
// PersonalPayment. Each command of it that reads bill or receivable lines (tbBillDailyBill, tbBillOPDailyOut,
// tbTolvSOALines, tbTolvLedger) leaves out the lines of revenue PY ("RevenueID <> 'PY'", or "NOT (Section = 'PY' AND
// RevenueID = 'PY')" over the statement lines; a sub-report as its PersonalPayment says; a command of one other code
// holds none) and no other line that lowers the balance (NOT {Lowers:}). Of the sub-reports of one name, the first is
// the one printed, as the engine finds it. Each finding as "File / Table: what", "keeps the personal payments" or
// "leaves out every line that lowers the balance".
QStringList OtherThanPersonalPaymentsLeftOut(const report::LayoutDef& layout, const QString& file);

// Every such finding of the layouts of a folder (*.rpt, with the parts they include and their sub-reports).
QStringList LayoutsLeavingOutOtherThanPersonalPayments(const QString& folder);

// Every place of the tree at `root` that tells a share moved between a stay's accounts from the other receivable lines
// by itself, beside the one definition (receivable::LedgerMoveSql, {LedgerMove:L.} in a layout): a kind compared with
// 'MOVE', which keeps the moves of the doctors' side (kind FEE) among a stay's charges and credits, and a line's
// revenue code tested for NULL. Read are the layouts and their parts (reports/, *.rpt and *.part), the upgrade script
// of the hospital's server (sql/, *.sql) with the definition's forms written out in it left aside, and the program's
// sources (src/, *.cpp and *.h) but the definition's own. Each as "path:line: what".
QStringList MovesToldByHand(const QString& root);

// Where a layout that reads each receivable line under the account that owed it at a period's end ({LedgerAsOf:...})
// puts a line among its account's credits or charges by {LedgerLowers:...}, which counts a share moved to another
// account as a credit of the account that gave it: the two accounts together then print more charged than the stay
// was and a credit it never received. The house form is {LedgerCredit:...}, by which a move stands among each
// account's charges with its sign. Each as "File / Table: {LedgerLowers:...}" (*.rpt of a folder, with the parts they
// include and their sub-reports).
QStringList LayoutsPuttingMovesAmongAPeriodsCredits(const QString& folder);

// Where a layout of a period reads the bill lines charged in it (a kind compared with 'CHARGE', {Kind:B.} IN
// ('CHARGE', ...)) and counts them wrong, in three ways, each as "File / Table: what": a statement that keeps the
// consolidation's carried lines ("charges what was carried: {Kind:B.}", its branch of a UNION carrying no NOT
// {Carried:B.}), which moved a visit's charges to the stay's bill on the day of the consolidation; and a read of one
// family of bill lines ("one family: tbBillDailyBill"), which leaves out the other family's stays.
QStringList LayoutsCountingCarriedLinesAsCharges(const QString& folder);

// Where a layout of a period chosen by an account (a parameter {?Company}, {?Account...}) sums receivable lines as they
// stood at its end ({LedgerAsOf:...} under an alias whose Amount it reads) without reading the lines' own account:
// a stay shared by two accounts printed whole under the one chosen and not at all under the other. Each as "File /
// Table: ({LedgerAsOf:...}) L".
QStringList LayoutsOfAnAccountReadingAStaysLinesWhole(const QString& folder);

// Where a layout sums a stay's or an account's lines into its "Balance" column from only part of what was owed at the
// period's end, each as "File / Table: what", what being the condition as it stands in the command:
// - "from the period's start: L.TransDate >= {?BeginDate}": the lines of every kind bounded below by the period's
//   start in the statement's WHERE, so a stay charged before the period prints its payments of the period as a
//   balance below zero. A statement that reads one kind of line (a slot {LedgerKind:}, {LedgerCredit:},
//   {LedgerLowers:}, {PaidInMoney:} or {Kind:}) or prints the period's charges beside it (a column Charges) prints the
//   period's own movement and is not named;
// - "by a line's stamp: LTRIM(RTRIM(ISNULL(L.InvoiceNum, ''))) <> ''": the lines chosen one by one by their
//   transmittal stamp, so a payment posted after the transmittal, which carries none, never lowers a billed stay's
//   balance. The house form chooses the stay by its lines' stamps together (in HAVING, max(...) <> '').
// (*.rpt of a folder, with their sub-reports.)
QStringList LayoutsSummingPartOfABalance(const QString& folder);

} // namespace support
