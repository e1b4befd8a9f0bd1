#include "core/ModTOLV.h"

#include "core/ModCompany.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"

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

short TrimLen(const QString& text)
{
    return lang::CInt(double(lang::Trim(text).size()));
}

QString EscapeQuotes(const QString& text)
{
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

QString ReplaceQuoteWithBacktick(const QString& text)
{
    return QString(text).replace(u'\'', u'`');
}

double TextAsDouble(const QString& text)
{
    return lang::IsNumeric(text) ? lang::CDbl(text) : 0.0;
}

QString FormatAmount(const QString& amount, short style)
{
    if (amount.isEmpty())
        return QStringLiteral("0.00");
    if (!lang::IsNumeric(amount))
        return amount;
    return lang::Format(amount, style == 1 ? QStringLiteral("####0.00") : QStringLiteral("#,##0.00"));
}

bool ValidateDate(const QString& dateText)
{
    if (ModCompany::IsBlank(dateText))
        return true;
    // Compared as dates rather than as "yyyy/MM/dd" texts, so that a year of fewer than four digits
    // cannot slip past the limit.
    if (!lang::IsDate(dateText) || lang::CDate(dateText).date() < QDate(1998, 1, 1)) {
        ui::MsgBox(QStringLiteral("Invalid date!"), ui::vbExclamation);
        return false;
    }
    return true;
}

short GetAgingBucket(const QString& dateText)
{
    const QString text = lang::Trim(dateText);
    if (!lang::IsDate(text))
        return 0;
    const qint64 days = lang::CDate(text).date().daysTo(lang::Date());
    if (days < 0)
        return 0;
    if (days < 30)
        return 1;
    if (days < 60)
        return 2;
    if (days < 90)
        return 3;
    if (days < 120)
        return 4;
    return 5;
}

} // namespace ModTOLV
