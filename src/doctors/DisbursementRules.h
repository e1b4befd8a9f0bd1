#pragma once

#include "platform/lang/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace db {
class Connection;
} // namespace db

// The statements and choices of the doctors' fee disbursement that need no window.
namespace disbursement {

// The patient class of the disbursement window's main tab.
enum class PatientClass {
    InPatient,
    OutPatient,
    Cash,
    AR
};

// What a final posting or an unposting of a class sends: the class letter ("I", "O", "C", "A"), the
// transaction kind ("CC" cash, "CH" check, "CD" card, "CA" cash patients, "AR" AR patients) and the
// posting procedure.
struct Posting {
    QString classLetter;
    QString kind;
    QString procedure;
};
Posting FinalPosting(PatientClass patientClass, bool checkTransaction);

// The kind of in-patient lines the remittance date and the accounting report address.
enum class TransType {
    Cash,
    Check,
    Card
};
// Class letter and kind of a remittance-date update: out-patients always address "CC".
Posting RemittancePosting(PatientClass patientClass, TransType transType);

// Dates as the disbursement statements send them: "MM/dd/yyyy", and the fixed short date "M/d/yyyy".
QString MonthFirst(const QDate& date);
QString ShortDate(const QDate& date);

// The card or check lines of a period and class not posted yet.
QString ListStatement(bool check, const QDate& start, const QDate& end, const QString& classLetter);
// The test whether the period's posting of a kind and class was made already (rows: UserId, DatePosted).
QString CheckPostedStatement(const QString& start, const QString& end, const QString& user, const QString& kind,
                             const QString& classLetter);
QString PostDoctorsReportStatement(const QString& start, const QString& end, const QString& user, const QString& kind,
                                   const QString& classLetter);
QString PostDisbursementStatement(const QString& procedure, const QString& start, const QString& end,
                                  const QString& doctor, int copy);
// The remittance date of a document's posted header, as the hospital's own module reads it.
QString RemittanceUpdateStatement(const QString& remittanceDate, const QString& docNumber);
QString RemittanceLogStatement(const QString& docNumber, const QString& remittanceDate, const QString& user);
QString UnpostStatement(bool ar, const QString& start, const QString& end, const QString& user, const QString& kind,
                        const QString& classLetter);
// The program's record of each posting (Billing..tbTolvDisbPosting, by the posting's key: fees::PostingKey),
// kept by the triggers of the fee lines beside the hospital's posted header of the posting's document, which two
// postings that end on one day share: its period, class, kind, copy, when it was posted and its remittance date. The
// doctors' layouts read a posting there. An unposting, whoever runs it, records the lines it undid and removes the
// record by itself (the embedded server's procedure, the hospital's server's trigger on the fee lines): the window only
// calls it.
struct PostingOfPeriod {
    QString classLetter, kind;
    QDate start, end;
    QString key() const;
    QString document() const;
};
// Tells the server, in the open transaction of `connection`, the posting it is about to make (its period and copy): the
// record of the posting follows its lines' marks, whoever marks them (the trigger trTolvFeePosted of either server),
// once it took fees (a part of the period that took none leaves no record, as it leaves no header); its first part
// writes the record with its copy, a later part of another copy makes it both (3). DoneAskingOn takes it back before
// the transaction ends.
void AskPostingOn(db::Connection& connection, const PostingOfPeriod& posting, int copy);
void DoneAskingOn(db::Connection& connection);
// Sets the remittance date of a posting on its record and on its document's header; answers whether the posting was
// found: its own record, or a header the hospital's own procedures wrote for its document while no posting of the
// program's shares that document.
bool RecordRemittanceOn(db::Connection& connection, const PostingOfPeriod& posting, const QString& remittanceDate);

// A bank-remittance procedure run for a period ("mm/dd/yyyy" dates).
QString BankRemittanceStatement(const QString& procedure, const QDate& start, const QDate& end);

// Why a period's posting of a kind and class is refused: it was made already ("Transaction for ... has
// already been posted by ... last ..."), or nullopt. Run inside the posting's transaction: the postings of
// the doctors' reports are held against every other workstation until it ends, so that of two clerks
// posting one period at once the second is told of the first.
std::optional<QString> PostedAlready(db::Connection& connection, const QString& start, const QString& end,
                                     const QString& user, const QString& kind, const QString& classLetter);

// A period's final disbursement of a class (one doctor's, or every doctor's when `doctor` is empty), posted on
// `connection` inside its open transaction after the test of PostedAlready; answers the refusal, or nullopt
// when it was posted.
struct FinalRequest {
    Posting posting;
    QString start, end; // "MM/dd/yyyy"
    QString doctor;
    int copy = 3;
    QString user;
};
std::optional<QString> PostFinalOn(db::Connection& connection, const FinalRequest& request);
// The facts of the lines a final posting took (its key, the doctor's rate of today) that no posting recorded: the
// lines of its class and period (of its doctor, when one is given) that its document holds and that have no row of
// Billing..tbTolvFeeLine. On the hospital's server the posting procedures are the hospital's own, which mark the
// lines' document alone; the embedded server's record them themselves, and then nothing is left to record here.
QString RecordFinalLinesStatement(const PostingOfPeriod& posting, const QString& doctor);

// A card or check list as it was generated: its kind, class and period, and the lines it showed, as each was listed
// (the rows the clerk held back with Exclude Row taken out).
struct ListedLine {
    QString doctor, stay;
    QDateTime transDate;
    lang::Currency amount;
    double rate = 0; // the doctor's withholding rate the list showed
};
struct CardOrCheckList {
    bool check = false;
    QString classLetter;
    QDate start, end;
    QList<ListedLine> lines;
};
// The lines of a list's kind, class and period that no disbursement took yet, with their doctors' rates of today
// (rows: DoctorID, IDNum, TransDate, Amount, Rate).
QString ListedCandidatesStatement(const CardOrCheckList& list);
// The work row (Billing..tbTolvListedFeeLine, the session's) of a line listed or held back.
QString ListedLineRow(const ListedLine& line);
// What the session's work rows name: the lines a posting marks, or those it holds back of the lines still to post.
enum class WorkRows {
    Listed,
    HeldBack
};
// Marks posted by the posting of a list the lines still to post of its kind, class and period that the session's work
// rows name (Listed) or do not name (HeldBack), alike in doctor, stay, date and amount as the server keeps them:
// records the posting's key and the doctor's rate of today withheld as the lines' facts (fees::RecordFeeLinesSql), then
// marks the lines with the posted date and the document. Two statements however long the list.
QStringList MarkListedStatements(const CardOrCheckList& list, const QString& postedDate, WorkRows rows);
// A listed line as its grid row carries it (ctlGrid::RowData), and back: nothing for a row that lists no line.
QVariant RowDataOf(const ListedLine& line);
std::optional<ListedLine> ListedLineOf(const QVariant& rowData);
// Marks exactly the lines the list showed, inside the posting, with the fee lines held: each listed line is found
// among the lines of the list's kind, class and period still to post, and marked by its values. When a listed line is
// no longer there as listed (posted, changed or taken away on another workstation since the list was generated), its
// doctor's rate is no longer the one the list showed, or lines alike in every value were listed in part (the rest
// held back with Exclude Row: no record could tell which were posted), nothing is marked and the refusal names each
// such line or doctor; nullopt when every listed line was marked.
std::optional<QString> MarkListedLines(db::Connection& connection, const CardOrCheckList& list);

// What a bank file of a period pays becomes a payment when the file is exported: the lines that the trigger on the
// file's rows (trTolvBankFileLines, on either server) recorded for this workstation's file of that kind (`file`: the
// class letter of a final disbursement's file, "CD" card, "CH" check) and period are marked with the file (their
// posting's key). When one of them is no longer taken by the posting it was prepared with (unposted, or posted again,
// on another workstation since the file was prepared), or when the file's rows pay a doctor other than the net of the
// lines recorded for him (a remittance procedure that found fees by their document, which another posting shares),
// nothing is marked and the db::Error raised says so.
void RecordBankFilePaid(db::Connection& connection, const QString& file, const QDate& start, const QDate& end);

// The diskette file's text rewritten for the bank: empty lines dropped, one leading blank taken off
// every other line, lines joined by CR LF.
QString CleanExportText(const QString& exported);

// A report of the window: its file in the reports folder and its values by position.
struct Report {
    QString file; // empty: no report for the choice
    QVariantList parameters;
};

} // namespace disbursement
