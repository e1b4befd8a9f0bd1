#pragma once

#include "platform/lang/Currency.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>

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

// The posted disbursement's document number: class letter, the end date as yyMMdd, the kind.
QString DocNumber(const QString& classLetter, const QDate& end, const QString& kind);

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
// Marks one card or check line posted.
QString MarkLineStatement(bool check, const QString& doctor, const QString& stay, const QString& date);
// The lines that marking the card or check lines of these doctors and stays takes: every line of a doctor, stay and
// kind that no disbursement took yet, whatever its date or class (rows: Itemid, IDNUM, Amount).
QString MarkedLinesStatement(bool check, const QList<std::pair<QString, QString>>& lines);
QString PostDisbursementStatement(const QString& procedure, const QString& start, const QString& end,
                                  const QString& doctor, int copy);
QString RemittanceUpdateStatement(const QString& remittanceDate, const QString& docNumber);
QString RemittanceLogStatement(const QString& docNumber, const QString& remittanceDate, const QString& user);
QString UnpostStatement(bool ar, const QString& start, const QString& end, const QString& user, const QString& kind,
                        const QString& classLetter);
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

// What a card or check list showed when it was loaded: the amount of each doctor's lines of a stay in sum, by
// doctor and stay (trimmed).
struct ListedLines {
    bool check = false;
    QMap<std::pair<QString, QString>, lang::Currency> amounts;

    void Add(const QString& doctor, const QString& stay, lang::Currency amount);
};
// Why the posting of a list's lines of the `marked` doctors and stays is refused: inside the posting, with the fee
// lines held, the lines the marking takes are read (MarkedLinesStatement), and a doctor's lines of a stay that no
// longer come to what the list showed (posted, reversed or added to on another workstation since, a line of
// another date) are named with their amount now and then; nullopt when the marking takes what was listed.
std::optional<QString> ListedLinesChanged(db::Connection& connection, const ListedLines& listed,
                                          const QList<std::pair<QString, QString>>& marked);

// The diskette file's text rewritten for the bank: empty lines dropped, one leading blank taken off
// every other line, lines joined by CR LF.
QString CleanExportText(const QString& exported);

// A report of the window: its file in the reports folder and its values by position.
struct Report {
    QString file; // empty: no report for the choice
    QVariantList parameters;
};

} // namespace disbursement
