#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace components {
class clsCurrentUser;
class clsCodeSearch;
class clsPatientSearch;
class clsPatientClass;
class clsAdmission;
class clsBilling;
} // namespace components

namespace report {
class Report;
} // namespace report

// The main module: start-up, the process-wide values it sets, the report routines and shared routines.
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
extern components::clsPatientClass* PatientQuery;     // PatientSearch's PatientClass
extern components::clsAdmission* AdmissionRecord;     // PatientSearch's Admission (the stay opened last)
extern QString ReportsFolder;

// ---- Hospital settings (Patient_Data..tbHospitalInfo), read once at start-up ----
extern QString HospitalName;
extern QString HospitalAddress;
extern QString HospitalTinNo;
extern QString HospitalContactNo;
extern QString FinanceOfficer;
extern QString BusinessDate;
extern QString MtsServer;
extern QString StoredReceivablePassword;
extern double HealthPlanLimit;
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
extern short ActivateVatDoctor;
extern short ActivateAutoVatPharmacy;
extern short ActivateDefaultSOAPHIC;
extern short ActivateBIRPrintSequence;
extern short ActivateSalaryDeduction;
extern short ActivateSplitConsolidation;
extern short ActivateTOLVSplitPayrol;
extern short ActivateRevenueMatch;
extern short ActivatePartitionV2;
extern short ActivateTOLVBatchAllocationPP;
extern short ActivateTOLVPNV2;
extern short ActivatePHICPNF;
extern short ActivateSOABlockV2;
extern short ActivateBillingPartitionFix;

// ---- Reports ----
extern std::shared_ptr<report::Report> CurrentReport;
extern bool ReportReady;

// Puts every process-wide value of this module back to its start (tests).
void ResetProcessState();

// ---- Shared text, number and date routines ----

// Length of the text trimmed of spaces.
short TrimLen(const QString& text);
// Every apostrophe doubled.
QString EscapeQuotes(const QString& text);
// Every apostrophe replaced by a backtick.
QString ReplaceQuoteWithBacktick(const QString& text);
// The value of a numeric text, else 0. Raises lang::Error "Overflow" beyond the double range.
double TextAsDouble(const QString& text);
// An amount text with two decimals: style 1 without grouping ("-1234.50", for SQL text), any other
// style grouped ("-1,234.50", for display). "" gives "0.00"; a text that is not numeric comes back
// unchanged.
QString FormatAmount(const QString& amount, short style);
// True for a blank text or a date from 01/01/1998 on; otherwise shows "Invalid date!" and gives false.
bool ValidateDate(const QString& dateText);
// The aging bucket of a date: 0 for a date in the future or no date, then 1 to 5 for under 30, 60,
// 90, 120 days old and 120 days or more.
short GetAgingBucket(const QString& dateText);

} // namespace ModTOLV
