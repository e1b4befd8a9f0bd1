#pragma once

#include "platform/lang/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statements, numbers and report choice of a transmittal: what one press of "&Generate Report" sends
// and prints, as free functions of the values the transmittal windows hold. The in-patient and the clinic
// transmittal windows share them.
namespace invoicing {

// ---- The windows' lists and dates ----

// The columns that the patients' and the included lists of both transmittal windows share; the in-patient
// window's company stands in column 5, where the clinic's lists keep the SR number.
inline constexpr int colName = 1;
inline constexpr int colStay = 2;
inline constexpr int colAmount = 4;
inline constexpr int colControl = 7;
// The code of the account a row bills: after the columns shown, column 7 of the patients' list and column 8 of the
// included list (the clinic's lists keep their company's code there). A stay is stamped and read back by it: two
// companies may bear one name.
inline constexpr int colPatientAccount = 7;
inline constexpr int colIncludedAccount = 8;
// A date as the transmittal statements and layouts carry it, "MM/dd/yyyy"; "" for no date.
QString TransmittalDate(const QDate& date);

// ---- Choosing the patients ----

// The choices that select the account's stays.
struct PatientListChoice {
    QString accountCode; // as typed, untrimmed
    QString patientType; // "I", "O" or "A"
    QDate startDate;
    QDate endDate;
    bool byAdmissionDate = false;
    bool byClass = false;
    bool excludeDateRange = false;
    // The clinic set-up lists one department's stays of a company.
    bool byDepartment = false;
    QString department; // trimmed
};
QString LoadPatientsStatement(const PatientListChoice& choice);

// The stay's charge lines (in-patient for a numeric stay number, out-patient otherwise) and stock-card
// lines that no recompute has cut off.
QString UncutChargesStatement(const QString& stayNumber);
// The same lines of many stays, however many: the stays go to the session's work rows (the first statement empties
// them, the others write them in bounded batches), and one statement then reads a row for each such line of any of
// them; the last empties the work rows again.
QStringList ListStaysStatements(const QStringList& stayNumbers);
QString UncutListedStaysStatement();
QString ClearListedStaysStatement();
QString ControlNumberAccountStatement(const QString& accountCode);
// The clinic's department pick-list for the typed text, and the charge lines of one SR number.
QString DepartmentListStatement(const QString& typed);
QString SRChargesStatement(const QString& srNumber);

// ---- Numbering and stamping ----

struct AccountHeader {
    QString name, address, officer, position;
};
QString AccountNameStatement(const QString& accountCode);

// The invoice number: the statement number, or for PYO and FENQ the account code, "-" and the number.
QString InvoiceNumber(const QString& clientCode, const QString& accountCode, const QString& statementNumber);
// JELTO's own counters and stamps: "IPD" for an in-patient transmittal, "OPD" otherwise.
QString JeltoType(bool inPatient);
// The key under which the server keeps the reprint snapshot.
QString ReprintKey(const QString& clientCode, const QString& invoiceNumber, bool inPatient);
// The patient type the invoice master keeps.
QString MasterPatientType(const QString& clientCode, const QString& patientType, bool inPatient);
// The sum of the included amounts as the lists show them (with digit grouping).
lang::Currency TotalOfAmounts(const QStringList& amounts);
// A number as the stamping statements carry it: no grouping, no trailing zeros (12345.6, 0, 1500).
QString PlainNumber(double number);
QString PlainNumber(lang::Currency value);
// The year, the month without a leading zero and the invoice number: "2025-3-000456".
QString DatedInvoiceNumber(const QDate& today, const QString& invoiceNumber);

// One included stay as the press stamps it.
struct IncludedStay {
    QString patientName;
    QString stayNumber;
    QString amount;
    QString company;
    QString controlNumber;
    QString srNumber; // the clinic window's SR number
    // The account whose lines the row bills, as the list gave it (empty where it gave none): the save reads the
    // stamp back by it.
    QString accountCode;
};

// The stamp sends the row's company value, which the hospital's own procedure takes: the server tells two accounts of
// one name apart by the stay's lines, and the save's read-back by the account's code refuses a stamp that took
// another account's lines.
QString UpdateBSNumStatement(const QString& clientCode, const IncludedStay& stay, const QString& invoiceNumber,
                             bool inPatient);
// The clinic's stamp of a stay's SR lines: invoice, department and period (dates as "mm/dd/yyyy").
struct ClinicStamp {
    QString department, periodStart, periodEnd;
};
QString UpdateInvoiceNumStatement(const IncludedStay& stay, const QString& invoiceNumber, const ClinicStamp& stamp);
struct InvoiceMaster {
    QString invoiceNumber, userName, officer, accountCode, patientType;
    lang::Currency total;
    QString employeeCode;
    lang::Currency beginningBalance;
    QString balanceDate;
    // The clinic set-up's master also keeps the department and the due date ("mm/dd/yyyy").
    bool clinic = false;
    QString department, dueDate;
};
QString UpdateInvoiceStatement(const InvoiceMaster& master);
QString EndorsementReprintStatement(const QString& reprintKey);
// The two control-number statements of a stay: the reprint snapshot's row, then the ledger lines.
QStringList ControlNumberStatements(const IncludedStay& stay, const QString& invoiceNumber);
QString RemarksStatement(const QString& invoiceNumber, const QString& remarks);
QString Form3Statement(const QString& invoiceNumber, bool includeDoctors);

// ---- Printing ----

// Which values a layout takes, in its order.
enum class ParameterList {
    OutPatient,   // 8 values
    Form3,        // 10 values
    Statement,    // 11 values
    Clinic,       // 14 values: the clinic set-up's summary
    ClinicDetail, // 11 values
};

// The window's options that choose the printed layout.
struct ReportOptions {
    QString clientCode;
    QString accountCode; // untrimmed, as typed
    bool byClass = false;
    bool outPatient = false; // "Out Patient" selected
    bool printPdf = false;
    bool hmoFormat = false; // "Out-Patient Format"
    // The clinic window: YUTE's out-patient class transmittal takes the Form3 values, and in the clinic
    // set-up a summary and a detail by department are printed.
    bool clinicWindow = false;
    bool clinicSetup = false;
    QString department; // untrimmed, as typed
};
struct ReportChoice {
    QString file; // the layout's name, as "\OriginalBillingStatement.rpt"
    ParameterList list = ParameterList::Statement;
    bool sendsForm3 = false; // YUTE's out-patient form records its Form3 row first
    // The clinic set-up's detail, printed after the summary `file`; empty otherwise.
    QString detailFile;
    // Whether the window keeps its lists after printing (the YORBE detail).
    bool keepsEntries = false;
};
ReportChoice ChooseTransmittalReport(const ReportOptions& options);

// The printed values, as the press derived them.
struct PrintValues {
    QString accountCode; // trimmed
    AccountHeader header;
    QString invoiceNumber;
    QString datedInvoiceNumber;
    QString userName;
    QString patientType;
    QString hospitalAddress, collectionHead, collectionHeadTitle;
    QString department, dueDate, periodStart, periodEnd; // the clinic layouts' (dates "mm/dd/yyyy")
};
QVariantList TransmittalParameters(ParameterList list, const PrintValues& values);

// ---- Reprinting ----

// The lists of values a reprinted layout takes, named by their letters: C class, K clinic, D clinic detail,
// H out-patient format, F Form3, O statement.
enum class ReprintList {
    C,
    K,
    D,
    H,
    F,
    O
};

struct ReprintOptions {
    QString clientCode;
    QString searchText; // the Company/Invoice # box as it stands
    QString patientType;
    QString department;
    bool businessClass = false;
    bool clinic = false;
    bool hmoFormat = false;
    bool printPdf = false;
    bool snapshot = false;
};
struct ReprintReport {
    QString file; // as "OriginalBillingStatement.rpt"
    ReprintList list = ReprintList::O;
    QString caption;
};
// The reports of a reprint, printed in turn (two in the clinic set-up).
QList<ReprintReport> ChooseReprintReports(const ReprintOptions& options);

struct ReprintValues {
    QString accountCode;
    AccountHeader header;
    QString invoiceNumber, patientType, sender, department, dueDate, periodStart, periodEnd, userName;
    QString hospitalAddress, collectionHead, collectionHeadTitle;
};
QVariantList ReprintParameters(ReprintList list, const ReprintValues& values);

// The reprint's reads of the invoice.
QString InvoiceMasterStatement(const QString& invoiceNumber);
QString PeriodStatement(const QString& invoiceNumber);
QString SnapshotStatement(const QString& invoiceNumber);
QString BusinessClassStatement(const QString& code);

// The invoice lists of the reprint and cancellation windows, the receipt record and the cancellations.
QString LoadInvoicesStatement(const QString& searchText);
QString LoadInvoiceStaysStatement(const QString& searchText);
QString SearchInvoiceStaysStatement(const QString& searchText, const QString& patient);
QString SaveReceivedInvoiceStatement(const QString& invoiceNumber, const QString& receiver, const QString& received,
                                     const QString& countered, const QString& remarks);
QString CancelInvoiceStatement(const QString& invoiceNumber);
QStringList CancelStayStatements(const QString& invoiceNumber, const QString& stayNumber);
QString PreparerStatement(const QString& invoiceNumber);
QString PreparerNameStatement(const QString& userId);

} // namespace invoicing
