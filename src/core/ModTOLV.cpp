#include "core/ModTOLV.h"

namespace ModTOLV {

QString LoginTime;
QString LoginLogText;
std::shared_ptr<components::clsCurrentUser> CurrentUser;
std::shared_ptr<components::clsCodeSearch> CodeSearch;
std::shared_ptr<components::clsPatientSearch> PatientSearch;
std::shared_ptr<components::clsBilling> BillingComponent;
QString CurrentEmployeeCode;
QString LoginConnectionString;
components::clsPatientClass* PatientQuery = nullptr;
components::clsAdmission* AdmissionRecord = nullptr;
QString ReportsFolder;

QString HospitalName;
QString HospitalAddress;
QString HospitalTinNo;
QString HospitalContactNo;
QString FinanceOfficer;
QString BusinessDate;
QString MtsServer;
QString StoredReceivablePassword;
double HealthPlanLimit = 0;
QString ClientCode;
bool IsChargeUnusedPackageItems = false;
bool IsHMOItemized = false;
bool IsHMOTabular = false;
bool IsLoyaltyCard = false;
bool IsSOAColumnar = false;
QString ReportViewerZoom;
bool IsAllowDiscountRange = false;
bool IsAllowZeroHBAllocate = false;
bool IsAllowClinicSystemSetup = false;
bool IsAllowTransmittalValidateCancel = false;

short ActivateVatDoctor = 0;
short ActivateAutoVatPharmacy = 0;
short ActivateDefaultSOAPHIC = 0;
short ActivateBIRPrintSequence = 0;
short ActivateSalaryDeduction = 0;
short ActivateSplitConsolidation = 0;
short ActivateTOLVSplitPayrol = 0;
short ActivateRevenueMatch = 0;
short ActivatePartitionV2 = 0;
short ActivateTOLVBatchAllocationPP = 0;
short ActivateTOLVPNV2 = 0;
short ActivatePHICPNF = 0;
short ActivateSOABlockV2 = 0;
short ActivateBillingPartitionFix = 0;

std::shared_ptr<report::Report> CurrentReport;
bool ReportReady = false;

void ResetProcessState()
{
    LoginTime.clear();
    LoginLogText.clear();
    CurrentUser.reset();
    CodeSearch.reset();
    PatientSearch.reset();
    BillingComponent.reset();
    CurrentEmployeeCode.clear();
    LoginConnectionString.clear();
    PatientQuery = nullptr;
    AdmissionRecord = nullptr;
    ReportsFolder.clear();

    HospitalName.clear();
    HospitalAddress.clear();
    HospitalTinNo.clear();
    HospitalContactNo.clear();
    FinanceOfficer.clear();
    BusinessDate.clear();
    MtsServer.clear();
    StoredReceivablePassword.clear();
    HealthPlanLimit = 0;
    ClientCode.clear();
    IsChargeUnusedPackageItems = IsHMOItemized = IsHMOTabular = IsLoyaltyCard = IsSOAColumnar = false;
    ReportViewerZoom.clear();
    IsAllowDiscountRange = IsAllowZeroHBAllocate = IsAllowClinicSystemSetup = false;
    IsAllowTransmittalValidateCancel = false;

    ActivateVatDoctor = ActivateAutoVatPharmacy = ActivateDefaultSOAPHIC = ActivateBIRPrintSequence = 0;
    ActivateSalaryDeduction = ActivateSplitConsolidation = ActivateTOLVSplitPayrol = ActivateRevenueMatch = 0;
    ActivatePartitionV2 = ActivateTOLVBatchAllocationPP = ActivateTOLVPNV2 = ActivatePHICPNF = 0;
    ActivateSOABlockV2 = ActivateBillingPartitionFix = 0;

    CurrentReport.reset();
    ReportReady = false;
}

} // namespace ModTOLV
