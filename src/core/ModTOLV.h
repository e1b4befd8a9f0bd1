#pragma once

#include "platform/lang/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace components {
class clsCurrentUser;
class clsCodeSearch;
class clsPatientSearch;
class clsPatientClass;
class clsAdmission;
class clsBilling;
class FileSystemObject;
} // namespace components

namespace db {
class Connection;
} // namespace db

class ActivityLogWriter;

// The main module: start-up, the process-wide values it sets and shared routines.
namespace ModTOLV {

// ---- Process-wide values set by start-up (they live until the process ends) ----
extern QString LoginTime;
extern QString LoginLogText;
extern std::shared_ptr<components::clsCurrentUser> CurrentUser;
extern std::shared_ptr<components::clsCodeSearch> CodeSearch;
extern std::shared_ptr<components::clsPatientSearch> PatientSearch;
extern std::shared_ptr<components::clsBilling> BillingComponent;
extern QString CurrentEmployeeCode;
extern QString LoginConnectionString;
extern components::clsPatientClass* PatientQuery; // PatientSearch's PatientClass
extern components::clsAdmission* AdmissionRecord; // PatientSearch's Admission (the stay opened last)
extern QString ReportsFolder;

// ---- Keyed list window ----
// The list that the keyed list window (frmUtilities) shows next: 14000 the aging window's companies,
// 14200 its business classes, 20005 the movement window's companies. 0 at start-up; kept after the
// window closes.
extern int UtilityListCode;

// ---- Hospital settings (Patient_Data..tbHospitalInfo), read once at start-up ----
extern QString HospitalName;
extern QString HospitalAddress;
extern QString HospitalTinNo;
extern QString HospitalContactNo;
extern QString FinanceOfficer;
extern QString BusinessDate;
extern QString MtsServer;
extern QString StoredReceivablePassword;
extern lang::Currency HealthPlanLimit;
extern QString ClientCode;
extern bool IsChargeUnusedPackageItems;
extern bool IsHMOItemized;
extern bool IsHMOTabular;
extern bool IsLoyaltyCard;
extern bool IsSOAColumnar;
extern QString ReportViewerZoom;
extern bool IsAllowDiscountRange;
extern bool IsAllowZeroHBAllocate;
extern bool IsAllowClinicSystemSetup;
extern bool IsAllowTransmittalValidateCancel;

// ---- Feature switches (columns of Billing..tbHospitalInfo), on when 1 ----
extern int ActivateVatDoctor;
extern int ActivateAutoVatPharmacy;
extern int ActivateDefaultSOAPHIC;
extern int ActivateBIRPrintSequence;
extern int ActivateSalaryDeduction;
extern int ActivateSplitConsolidation;
extern int ActivateTOLVSplitPayrol;
extern int ActivateRevenueMatch;
extern int ActivatePartitionV2;
extern int ActivateTOLVBatchAllocationPP;
extern int ActivateTOLVPNV2;
extern int ActivatePHICPNF;
extern int ActivateSOABlockV2;
extern int ActivateBillingPartitionFix;

// Puts every process-wide value of this module back to its start (a part of process::ResetAll).
void ResetProcessState();

// ---- Shared text, number and date routines ----

// Length of the text trimmed of spaces.
int TrimLen(const QString& text);
// Every apostrophe doubled.
QString EscapeQuotes(const QString& text);
// Every apostrophe replaced by a backtick.
QString ReplaceQuoteWithBacktick(const QString& text);
// The value of a numeric text, else 0. Raises lang::Error "Overflow" beyond the double range.
double TextAsDouble(const QString& text); // not money: flags and counts kept as numbers
// An amount text with two decimals: style 1 without grouping ("-1234.50", for SQL text), any other
// style grouped ("-1,234.50", for display). "" gives "0.00"; a text that is not numeric comes back
// unchanged.
QString FormatAmount(const QString& amount, int style);
// True for a blank text or a date from 01/01/1998 on; otherwise shows "Invalid date!" and gives false.
bool ValidateDate(const QString& dateText);
// The aging bucket of a date: 0 for a date in the future or no date, then 1 to 5 for under 30, 60,
// 90, 120 days old and 120 days or more.
int GetAgingBucket(const QString& dateText);

// ---- Start-up (the process's entry point) ----
// The file-system object created at start-up.
extern std::shared_ptr<components::FileSystemObject> FileSystem;

// Logs the user in, reads the settings and switches, connects the components, opens the log row
// of the log-in and shows frmMain modeless. Returns early, silently, when the log-in is given up.
void Main();
// The next log sequence of Billing..tbBilling_UserLogin (NULL when the table is empty).
QVariant GetNextLogSequence();
// Opens a log row of the employee (the log-in statement with `logText` and `loginTime`), numbered while the log
// table is held against every other workstation. The employee's rows still open are closed first: a session that
// ended without its exit (a crash) left its row open, and the actions of this one must not go on into it.
void OpenLogRow(db::Connection& connection, const QString& employeeCode, const QString& logText,
                const QString& loginTime);

// The fourteen switch columns of Billing..tbHospitalInfo, in the order they are added and read.
extern const QStringList SwitchColumns;
// Start-up's steps 6 to 8: the settings row, the missing switch columns, the switch values.
void ReadHospitalSettings(db::Connection& connection);
void AddMissingSwitchColumns(db::Connection& connection);
void ReadSwitches(db::Connection& connection);
// The statement that adds one switch column when the billing table lacks it.
QString SwitchColumnStatement(const QString& column);
// The statement that reads every switch.
QString SwitchReadStatement();
// A switch's stored value as a 16-bit integer; text that is not a whole number is an error.
int SwitchValue(const QVariant& value);

// The folder of the report layouts: the program's folder, "\REPORTS_" and the client code. A client
// code that is not made of letters and digits never reaches a path: it raises an error instead.
QString ReportsFolderFor(const QString& applicationFolder, const QString& clientCode);
// The client code of the reports folder that ships every layout (REPORTS_DEMO): a hospital's own folder holds
// only the layouts it prints its own way.
inline const QString kDefaultReportsClient = QStringLiteral("DEMO");
// The layout file a report opens for the path a window built: the path itself when the file is there, else, for a
// path in a client's REPORTS_<code> folder, the shipped layout of the same name in REPORTS_DEMO beside it (the
// path as given when neither is there, so that the failure names the client's own).
QString LayoutFile(const QString& path);
// The program's folder: where the REPORTS_<client> folders are (the AR_APP_PATH environment value
// when set, else the folder holding the shipped reports next to or above the executable).
QString ApplicationFolder();
// The log-in statement of the user's log row.
QString LogInStatement(const QVariant& logSequence, const QString& employeeCode, const QString& logText,
                       const QString& loginTime);
// The log-out statement that closes the user's open log row.
QString LogOutStatement(const QString& employeeCode);
// The workstation's general date-and-time form: "12/13/2026 8:05:10 AM" (the date alone at midnight).
QString GeneralDateText(const QDateTime& moment);

// ---- Billing-statement numbers ----
// The counter text formatted by client: VOQ "yy-" and at least 5 digits, PYO "yy" and at least 5
// digits, YUTE at least 6 digits, any other client at least 8 digits; the year is the business date's.
QString FormatBSNumber(const QString& clientCode, const QString& counter, const QString& businessDate);
// The next billing-statement number ("" when the counter table has no row). The procedure that
// advances the counter and the read of it are one transaction, so no two workstations share a number.
QString GetNewBSNumber();
QString GetNewBSNumber(db::Connection& connection);
// The next number of the in-patient ("IPD", exactly) or out-patient (any other type) counter.
QString GetNewBSNumberByType(const QString& patientType);
QString GetNewBSNumberByType(const QString& patientType, db::Connection& connection);

// ---- Shared look-up queries ----
extern QString CollectorName1;
extern QString CollectorName2;
extern QString CollectorName3;
extern QString CollectorName4;
extern QString CollectorName5;
extern QString CollectionHead;
extern QString CollectionHeadTitle;
extern QString HeadName;

// Whether a stay is split among several accounts (numeric stay numbers are in-patient stays).
bool IsMultipleAccount(const QString& stayNumber);
// Whether the stay's account has a transmittal invoice number.
bool IsInvoiced(const QString& admissionNumber, const QString& accountNumber);
// Whether the account's status is "A".
bool IsAccountActive(const QString& accountNumber);
// Whether an out-patient stay has pending requests.
bool HasPendingRequest(const QString& stayNumber);
// The five collectors printed on reports; no row clears them.
void LoadCollectorNames();
// The collection head and title (and, for client JELTO, the head's name); no row or a NULL column
// leaves the value empty.
void LoadCollectionHead();

// ---- Current patient, user rights and the activity log ----
// The searcher's selected row as the per-patient commands last copied it.
extern QString SelectedHospNum;
extern QString SelectedAdmissionNumber;
extern QString SelectedAccountNum;
extern bool SelectedIsDischarged;
// Copies the searcher's selected row into the Selected values; true when a row was copied. With no
// searched list, no selected row or any error it shows "Please select patient's record from the
// grid!" (with its note) and gives false.
bool GetSelectedPatient();
// Opens the patient's ledger of the searcher's selected stay in the layout the partition switch
// names; with no selected row only GetSelectedPatient's message. A user without the Patient Ledger
// right is refused by the ledger's command, whichever path asked (the menu, the toolbar, the searcher's
// Enter, double click or a search that finds one stay).
void OpenPatientsLedger();
// Opens the receivable header of the searcher's selected stay (mode "NEW": a new visit of that
// patient; every other mode: the selected stay). Nothing when no row is selected (the selection's own
// message is shown) or no window is registered; the window's command refuses a user without the Manual
// Posting right.
void OpenManualPosting(const QString& mode);

// The ledger layout that the partition switch chooses: "frmPatientsLedger" when it is 1, else
// "frmPatientsLedgerV1".
QString LedgerLayout(int activatePartitionV2);
// Enables or disables the guarded menu items and toolbar buttons of the main window (rights::Table) from the
// user's rights row of an application type; no row withholds them all.
void ApplyUserRights(const QString& userId, const QString& formType);
// The rights statement of a user and application type.
QString UserRightsStatement(const QString& userId, const QString& formType);
// The one process-wide activity-log writer, created on first use.
ActivityLogWriter& ActivityLog();

} // namespace ModTOLV
