#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statement of account's rules that need no window: the statements it sends, the report file of a
// stay's kind, the standard report values, the function keys and the footer comparison.
namespace statements {

// The report file of a stay's kind: the in-patient file ("\SOADetailed.rpt") for a confinement, its
// out-patient twin for a visit ("\OPD_SOADetailed.rpt" unless a twin of another name is given).
QString StatementFile(const QString& inPatientFile, const QString& stayNumber,
                      const QString& outPatientFile = QString());

// ---- Statements of the options window and its print command ----
QString SOAUserNameQuery(const QString& stayNumber);
QString PatientRoomQuery(const QString& stayNumber);
QString AdmissionPackageQuery(const QString& stayNumber);
QString IsMultipleCompanyQuery(const QString& stayNumber);
QString OPDIdNumSearch(const QString& stayNumber);
QString LoadFooterCall(const QString& stayNumber);
QString ComputeRUVCall(const QString& stayNumber);
QString CreditLineQuery(const QString& stayNumber);
QString PatientMasterQuery(const QString& hospNum);
QString OutPatientQuery(const QString& stayNumber);
QString GenerateSoaNumberCall(const QString& stayNumber, const QString& status);
QString PrintSequenceCall(const QString& stayNumber, const QString& hospitalCharges, const QString& doctorCharges,
                          const QString& employeeCode);
QString UpdateFooterCall(const QString& stayNumber, const QString& footer, const QString& employeeCode, int number);
QString StatementViewingCall(const QString& stayNumber, const QString& sortType);
QString PendingRequestsCall(const QString& stayNumber);

// The caption of a stay consolidated with another: the window's caption, " ( Consolidated With ", the
// other stay's kind and number, and no closing parenthesis, as the statements have always printed it.
QString ConsolidatedCaption(const QString& caption, const QString& stayNumber, const QString& otherStay);

// The option a function key selects (Qt::Key_F1 ...), or -1 for a key that selects none. F6 and F9
// both select the complete summary; F9 only for a stay with a single account and F12 only for one
// with several; F7 selects nothing.
int FunctionKeyOption(int key, bool multipleAccounts);
// Whether the window swallows the function key (it reaches no control), also when it selects nothing.
bool SwallowsFunctionKey(int key);

// The key filter of the window: Enter becomes Tab, an apostrophe is dropped, letters become capitals.
int StatementKeyPress(int keyCode);

// Whether a footer changed since it was loaded: blanks around either text do not count.
bool FooterChanged(const QString& loaded, const QString& now);
// Whether a footer (0 to 14) as it was saved changes only with the footer right: footers 1 to 10 that hold saved
// text; an empty one, and footers 11 to 15, are anybody's.
bool FooterNeedsTheRight(int index, const QString& saved);

// The companies the account list offers for a stay with several accounts: the primary company as it is
// (even empty), then each non-blank partition company of the first five, trimmed. The second list is
// the partition companies alone, each followed by "; ".
struct AccountList {
    QStringList entries;
    QString partitionCompanies;
};
AccountList BuildAccountList(const QString& primaryCompany, const QStringList& companies);

// The options a letterhead question is never asked for (summaries and executive plans, PHIC summary).
bool AsksLetterhead(const QString& clientCode, int optionIndex);

// The stay's header as the statement window was handed it: what every statement prints about the stay.
// The window reads it in one place (frmStatementOfAccountOptions::Header), so a new header value is
// added here and there only.
struct StatementHeader {
    QString admissionNumber, hospNum;
    QString headerAccountNum, accountCompany;
    QString patientName, patientAddress, patientAge;
    QString admissionDate, dischargeDate, billingDate;
    QString admissionTime, dischargeTime, billingTime;
    QString patientRoom, roomRate;
    lang::Currency creditLine;
};

// The thirty values every single-account statement layout receives, by position; the complete-period
// layouts add the letterhead flag as the thirty-first.
struct StandardInputs : StatementHeader {
    QString accountListText; // the chosen entry of the account list; "" for a stay with one account
    QString hospitalAddress;
    QString userName;
    QStringList footers; // footers 1 to 10 as typed
    QString tinNo;
    QString contactNo;
};
QVariantList StandardParameters(const StandardInputs& in);
QVariantList StandardParameters(const StandardInputs& in, const QString& letterheadFlag);

} // namespace statements
