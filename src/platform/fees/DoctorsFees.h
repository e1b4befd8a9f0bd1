#pragma once

#include "platform/lang/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What a doctor's fee line comes to when it is disbursed, and which posting took it, decided in one place: the
// windows compute a line with the functions, the embedded server's procedures and the doctors' layouts (through the
// report engine's slots, reports/README.md) with the SQL forms, which read alike on the hospital's server and the
// embedded one.
//
// The tax withheld is the fee times the rate withheld, rounded once to the cent with a half away from zero (1,234.50
// at 5% is 61.73); the charge of a card or a check is the fee times its rate, rounded the same way; what the doctor is
// paid is the fee less both (1,172.77). So fee = tax + charge + net on every line, and a list, a report and a bank
// file that add the same lines agree to the centavo.
namespace fees {

// The tax withheld from a fee at a rate (a percentage, 5 for 5%).
lang::Currency Tax(lang::Currency fee, double ratePercent);
// The card's or check's charge on a fee at its rate (a percentage).
lang::Currency Charge(lang::Currency fee, double ratePercent);
// What the doctor is paid of a fee.
lang::Currency Net(lang::Currency fee, double taxRatePercent, double chargeRatePercent);

// What the program knows of a disbursed fee line of the doctors' module's table Billing..tbBillDoctorsFee: the
// posting that took it (DisbPosting), the tax rate withheld from it (WTaxRate) and the bank file that paid it
// (BankFile). They are kept in the program's own table Billing..tbTolvFeeLine, a row per line as the line's own
// values tell it (date, doctor, stay, class, payment, amount and the document that took it), so that the doctors'
// module's table keeps its shape; lines that no value tells apart share their row. A line no document took has none.
// The table as a statement names it: a layout's or window's statement (T-SQL), and the embedded server's procedures.
inline const QString kFeeLines = QStringLiteral("Billing.dbo.tbTolvFeeLine");
inline const QString kFeeLinesNative = QStringLiteral("Billing.tbTolvFeeLine");
// The line's values that tell it, in the order of the table's columns.
inline const QString kFeeLineValues =
    QStringLiteral("TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount, DisbDocNumber");
// The same values of a fee line (`fee`) as its row of Billing..tbTolvFeeLine keeps them (blanks for nulls), with the
// document `document` (SQL; the line's own by default).
QString FeeLineValuesSql(const QString& fee, const QString& document = QString());
// The condition that the row `line` of Billing..tbTolvFeeLine is the one of the fee line `fee`, taken into the
// document `document` (SQL; the line's own by default).
QString FeeLineIsSql(const QString& line, const QString& fee, const QString& document = QString());
// One fact of a fee line (`fact`: DisbPosting, WTaxRate, BankFile, or FeeLineID, its row's key), null when none is
// known; `lines` names the table.
QString FeeLineFactSql(const QString& fee, const QString& fact, const QString& lines = kFeeLines);
// Records the posting `posting` and rate `rate` (SQL) of the lines of `fees` (the doctors' module's table as the
// statement names it, qualified "f.") that `taken` (a condition over "f.") holds, as taken into the document
// `document` (SQL; the lines' own by default): a row for each line that has none.
QString RecordFeeLinesSql(const QString& lines, const QString& fees, const QString& taken, const QString& posting,
                          const QString& rate, const QString& document = QString());

// The same as SQL over a fee line of Billing..tbBillDoctorsFee (its columns qualified by `fee`: "f.") and its
// doctor of Build_File..tbCoDoctor (`doctor`: "d.", joined by DoctorID, possibly missing); `lines` names the table of
// the lines' facts.
// The rate withheld: the one fixed on the line when it was disbursed (WTaxRate), else the doctor's rate of today.
QString RateSql(const QString& fee, const QString& doctor, const QString& lines = kFeeLines);
// The doctor's rate of today of a row of Build_File..tbCoDoctor (`doctor`: "d."), 0 when he has none.
QString DoctorsRateSql(const QString& doctor);
// The doctor's rate of today of a fee line (`fee` qualifies it), read by a sub-query of the doctors' table (`doctors`
// as the statement names it): 0 when he has none, NULL when the line's doctor is none of the table's. The rate a
// disbursement fixes on the lines it takes.
QString RateOfTodaySql(const QString& fee, const QString& doctors = QStringLiteral("Build_File..tbCoDoctor"));
QString TaxSql(const QString& fee, const QString& doctor, const QString& lines = kFeeLines);
QString ChargeSql(const QString& fee);
QString NetSql(const QString& fee, const QString& doctor, const QString& lines = kFeeLines);
// The fee lines of Billing.dbo.tbBillDoctorsFee with what each comes to, as a derived table named `alias`: every
// column of the table, and FeeRate, FeeTax, FeeCharge and FeeNet as the definitions above give them. The rate is read
// by a sub-query, and the hospital's server adds or groups by no expression holding one (its messages 130 and 144):
// a statement that totals or groups fees by these figures reads them from here.
QString FeeFiguresSql(const QString& alias, const QString& lines = kFeeLines);

// An account's part of a fee line, for a report that prints the fees of one account's stays: a stay shared by
// several accounts owes each of them a part of its doctors' fees, its fee lines in the receivable (the kind FEE: the
// fees charged and the shares a partition moved, never what was paid of them) added up account by account. `part`
// qualifies a row of the stay's such sums as of the report's end: Part the account's, Whole the stay's. The fee's part
// is the fee times Part over Whole, rounded once to the cent; its tax and charge are those of the part, at the fee's
// rates, and its net the part less both, so that each account's print adds up as a whole fee's does. A fee with no
// such row (Whole NULL: every account's print, or a stay whose fees the receivable holds none of) is taken whole.
// `fee` qualifies a row of FeeFiguresSql, whose FeeRate is the rate withheld: no sub-query stands inside a total.
QString PartSql(const QString& fee, const QString& part);
QString PartTaxSql(const QString& fee, const QString& part);
QString PartChargeSql(const QString& fee, const QString& part);
QString PartNetSql(const QString& fee, const QString& part);

// The lines a class's final disbursement takes, as a condition over the line: the in-patients' lines paid in cash
// (their card and check lines are the card and check lists'), and every line of the out-patients, the cash patients
// and the AR patients, whatever they were paid with (no list of theirs takes a card or a check line).
QString FinalTakesSql(const QString& fee);

// The posting of a disbursement: its class letter ("I", "O", "C", "A"), period and kind ("CC", "CH", "CD", "CA",
// "AR"). Every line a posting takes keeps its key (DisbPosting, a fact of the line), and the program's record of the
// posting (a row of Billing..tbTolvDisbPosting) carries it too: two postings that end on one day share a document
// number, never a key. The parts of one period posted doctor by doctor and then for the rest are one posting.
QString PostingKey(const QString& classLetter, const QDate& start, const QDate& end, const QString& kind);
// The document number of a posting: the class letter, the period's end as yyMMdd and the kind (I200331CD).
QString DocumentNumber(const QString& classLetter, const QDate& end, const QString& kind);
// The condition that a fee line (`fee`) was taken by the posting whose record is `header` (a row of
// Billing..tbTolvDisbPosting): by its key; a line the hospital's own procedures took, which keeps none, by its
// document number.
// `lines` names the table of the lines' facts.
QString PostedBySql(const QString& header, const QString& fee, const QString& lines = kFeeLines);
// When a fee line (`fee`) was disbursed, as SQL of a datetime; NULL while no posting holds it. It is the day and
// time the posting that took it was made, one fact for every kind of posting: the date of the posting's record (the
// program's, Billing..tbTolvDisbPosting), else the line's posting date (a line the hospital's own procedures took and
// keep no record of), else, with neither known, the fee's own date (the line counts as disbursed, as its posting's
// mark says, from the moment it was charged). `billing` names the database as the statement does: "Billing.dbo." in a
// layout's, a window's or the upgrade's statement, "Billing." in the embedded server's own.
QString DisbursedOnSql(const QString& fee, const QString& billing = QStringLiteral("Billing.dbo."));
// The program's record of the fee lines each unposting undid (Billing..tbTolvFeeUnposted): a row per line of the
// posting with its own values (as Billing..tbTolvFeeLine keeps them, the document that took it included), when it was
// disbursed (Disbursed) and when the unposting undid it (Unposted). A print of a period made after an unposting reads
// here what the line was then, as the print made before it did.
inline const QString kUnpostedLines = QStringLiteral("Billing.dbo.tbTolvFeeUnposted");
// Records the fee lines an unposting is freeing, each as it stood while its posting still held it, with the moment it
// was disbursed and the unposting's moment `now` (SQL): the lines of `freed` (a table of the doctors' module's rows as
// the statement names it, qualified "f.") that `freeing` (a condition over "f.") holds and a document took. Whoever
// unposts, the record follows: the embedded server's unposting procedure writes it before it frees the lines, the
// hospital's server's trigger on the doctors' module's table (sql/Upgrade.sql) from the rows an update freed; the
// posting's record (tbTolvDisbPosting) must still stand. `billing` as for DisbursedOnSql.
QString RecordUnpostedSql(const QString& freed, const QString& freeing, const QString& now,
                          const QString& billing = QStringLiteral("Billing.dbo."));
// The postings the disbursement window is making (Billing..tbTolvDisbPostingAsked): a row per posting of a session
// (SPID) with its key, document, period, kind, class and copy, written in the posting's transaction before the posting
// marks its lines and removed before it ends, so that the record of a posting tells its period and copy.
inline const QString kPostingsAsked = QStringLiteral("Billing.dbo.tbTolvDisbPostingAsked");
// Records the postings of the fee lines a statement is giving a document now, whoever posts (the program's record of a
// posting, Billing..tbTolvDisbPosting): the lines of `fresh` (the doctors' module's rows as they are now, qualified
// "f.", as the statement names them) that `newly` (a condition over "f.") says had not that document before. A
// posting the session `session` (SQL) asked for its document is recorded by its key, period and copy once it takes
// lines (made both copies, 3, when a part of another copy takes more); a document no session asked for, the posting of
// a caller that tells no period (another program calling a posting procedure), by its document alone, once. `now` is
// the moment of the posting (SQL). The statements of the triggers trTolvFeePosted on the doctors' module's table of
// both servers (the embedded schema's row by row, the upgrade's over the rows an update changed). `billing` as for
// DisbursedOnSql.
QStringList RecordPostedSql(const QString& fresh, const QString& newly, const QString& now, const QString& session,
                            const QString& billing = QStringLiteral("Billing.dbo."));
// The condition that a posting holds the fee line now, whenever it took it: what the doctor has been paid of it.
QString DisbursedSql(const QString& fee);
// The condition that a fee line (`fee`) had been disbursed before the moment `before` (SQL of a datetime, the day after
// a period's end): a posting took it before then and no unposting undid it before then, whether the posting holds it
// now or an unposting since undid it. A period's report of what is still owed to the doctors asks this of its end, so
// that a disbursement, an unposting or a posting again made after the period leaves the period's print as it was.
QString DisbursedBeforeSql(const QString& fee, const QString& before);
// The condition that a fee line was disbursed before `before` and not yet before the moment `from`: the tax withheld
// from a fee is withheld when it is disbursed, so a quarter's tax is that of the fees disbursed within it, each in one
// quarter only, and a disbursement, an unposting or a posting again after the quarter leaves the quarter's print as
// it was.
QString DisbursedWithinSql(const QString& fee, const QString& from, const QString& before);

// A bank file: the class letter of a final disbursement's file ("I", "O", "C", "A"), or "CD" for the card postings'
// and "CH" for the check postings'. It pays the lines the period's postings of its kind took: those of its class, or
// of the in- and out-patients for the card and check files.
struct BankFile {
    QString classes; // the class letters of the postings it pays
    QString kind;    // their kind
};
BankFile BankFileOf(const QString& file);
// The keys of the postings of a period that a bank file pays.
QStringList BankFilePostings(const QString& file, const QDate& start, const QDate& end);
// The condition that the posting whose record is `posting` (a row of Billing..tbTolvDisbPosting) is one that the bank
// file of the remittance row `row` pays (its Kind: the file's letter, as above; its StartDate and EndDate: the period).
QString BankFilePaysSql(const QString& row, const QString& posting);

// What a bank file pays, whoever writes its rows: a remittance procedure (the hospital's own on its server) writes
// the file's rows of Billing..tbTolvBankRemittance, a row per doctor or per line, with the doctor, his net, the file's
// kind and its period, and knows nothing of the workstation nor of the lines. The statements of the triggers
// trTolvBankFileLines on that table of both servers (the embedded schema's row by row, the upgrade's over the rows an
// insert wrote) then give the rows `rows` (the rows written, as the trigger names them) the workstation of the
// session `session` (SQL), as every work table's rows take it (db::WorkRowsTakeTheSessionSql), and record, in the
// program's own table Billing..tbTolvBankFileLine, the fee lines the file pays for that session: the lines of each
// row's doctor that the period's postings of the file's kind took (BankFilePaysSql), with the posting that took them.
// The session's lines of another file, of the doctors written again and of lines no longer held go first. `billing` as
// for DisbursedOnSql.
QStringList RecordBankFileLinesSql(const QString& rows, const QString& session,
                                   const QString& billing = QStringLiteral("Billing.dbo."));

} // namespace fees
