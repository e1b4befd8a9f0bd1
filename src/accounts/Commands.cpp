/*
 * Connects command names with the accounts windows they open. RegisterCommands hands openers one
 * handler per name, and no window opens until a handler runs. Handlers without an argument either
 * open a window at once or first call SelectPatient, which leaves the chosen patient in the
 * ModTOLV values that the handler then reads. Handlers that take an openers::Request get the stay
 * from their caller and leave those values alone.
 */
#include "accounts/Commands.h"

#include "accounts/CodedBuildFileForm.h"
#include "accounts/frmARInfo.h"
#include "accounts/frmARRegistration.h"
#include "accounts/frmCIFile.h"
#include "accounts/frmCoMakerEntry.h"
#include "accounts/frmCompanyBF.h"
#include "accounts/frmERFile.h"
#include "accounts/frmLOAInfo.h"
#include "accounts/frmManualPosting.h"
#include "accounts/frmMastersImport.h"
#include "accounts/frmPatientMasterFileInfo.h"
#include "accounts/frmPatientProfile.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmUpdateDepartment.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "accounts/frmZoningEntry.h"
#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/StayKind.h"
#include "platform/ui/Dialogs.h"

namespace accounts {

namespace {

// Clears the current-patient values and copies the searcher's selected row; false (after its
// message) when there is none.
bool SelectPatient()
{
    // These values are shared by the handlers below, so numbers left from an earlier choice must
    // not survive a selection that yields no row.
    ModTOLV::SelectedHospNum.clear();
    ModTOLV::SelectedAdmissionNumber.clear();
    return ModTOLV::GetSelectedPatient();
}

// Two conditions stop the change before the window opens: an invoiced account and a stay with
// several accounts. The handler registered as frmUpDateAccountNum opens the same window without
// passing through here, so a rule added here does not reach it.
void UpdateOfAccountNumber()
{
    if (!SelectPatient())
        return;
    if (ModTOLV::IsInvoiced(ModTOLV::SelectedAdmissionNumber, ModTOLV::SelectedAccountNum)) {
        ui::MsgBox(
            QStringLiteral("You cannot update primary account number \nPatient's account has already been invoiced."),
            ui::vbExclamation, QStringLiteral("WARNING!"));
        return;
    }
    if (ModTOLV::IsMultipleAccount(ModTOLV::SelectedAdmissionNumber)) {
        ui::MsgBox(
            QStringLiteral("You cannot update primary account number because this patient has multiple accounts."),
            ui::vbCritical, QStringLiteral("Warning!"));
        return;
    }
    frmUpDateAccountNum::Default().Open(ModTOLV::SelectedHospNum, ModTOLV::SelectedAdmissionNumber, ui::Modeless);
}

void Zoning()
{
    if (!SelectPatient())
        return;
    frmZoningEntry::Default().Open(ModTOLV::SelectedHospNum, ModTOLV::SelectedAdmissionNumber, ui::Modeless);
}

// For in-patient stays. EmergencyRoomFile makes the opposite test with the same function, so a
// selected stay is accepted by exactly one of the two.
void CreditInvestigationFile()
{
    if (!SelectPatient())
        return;
    if (!staykind::IsInPatient(ModTOLV::SelectedAdmissionNumber)) {
        ui::MsgBox(QStringLiteral("This option is only allowed for In-Patients"), ui::vbInformation,
                   QStringLiteral("Notification"));
        return;
    }
    // Default() hands out a shared window, so both numbers are set anew before Show; otherwise it
    // could still hold those of an earlier patient.
    frmCIFile& window = frmCIFile::Default();
    window.HospNum = ModTOLV::SelectedHospNum;
    window.AdmissionNumber = ModTOLV::SelectedAdmissionNumber;
    window.Show(ui::Modal);
}

void EmergencyRoomFile()
{
    if (!SelectPatient())
        return;
    if (staykind::IsInPatient(ModTOLV::SelectedAdmissionNumber)) {
        ui::MsgBox(QStringLiteral("This option is only allowed for Out-Patients"), ui::vbInformation,
                   QStringLiteral("Notification"));
        return;
    }
    frmERFile& window = frmERFile::Default();
    window.AdmissionNumber = ModTOLV::SelectedAdmissionNumber;
    window.Show(ui::Modal);
}

// An empty hospNum stands for a new profile: mnuCompanyProfileNew passes one, while
// mnuCompanyProfileSelect passes the selected patient's number.
void PatientProfile(const QString& hospNum)
{
    frmPatientProfile& window = frmPatientProfile::Default();
    window.HospNum = hospNum;
    window.Show(ui::Modal);
}

} // namespace

// The calls to Default() sit inside the handlers, so registering touches no window. Names are
// plain text that the invoking side must spell the same way.
void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("mnuManualPostingNew"),
                             [] { frmARRegistration::Default().Show(ui::Modeless); });
    openers::RegisterCommand(QStringLiteral("mnuManualPostingSelect"),
                             [] { ModTOLV::OpenManualPosting(QStringLiteral("Select")); });
    openers::RegisterCommand(QStringLiteral("mnuUpdateOfAccountNumber"), &UpdateOfAccountNumber);
    openers::RegisterCommand(QStringLiteral("Zoning"), &Zoning);
    openers::RegisterCommand(QStringLiteral("CIFile"), &CreditInvestigationFile);
    openers::RegisterCommand(QStringLiteral("ER"), &EmergencyRoomFile);
    openers::RegisterCommand(QStringLiteral("mnuCollectors"), [] { frmCollectors::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuSectionHeads"), [] { frmSectionHeads::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuARInfo"), [] { frmARInfo::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuEmpDept"), [] { frmUpdateDepartment::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuUpdateAccount"),
                             [] { frmUpdateStockcardAccountNum::Default().Show(ui::Modeless); });

    openers::RegisterCommand(QStringLiteral("mnuCompanyProfileNew"), [] { PatientProfile(QString()); });
    // Without a selected row nothing opens; falling through with the cleared number would open the
    // profile as if for a new one.
    openers::RegisterCommand(QStringLiteral("mnuCompanyProfileSelect"), [] {
        if (SelectPatient())
            PatientProfile(ModTOLV::SelectedHospNum);
    });
    openers::RegisterCommand(QStringLiteral("mnuCompanyInfo"), [] { frmCompanyBF::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuImportMasters"), [] { frmMastersImport::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuBuildCoMaker"), [] { frmCoMakerEntry::Default().Show(ui::Modal); });

    // The windows of one stay that the ledger and the admission look-up open.
    openers::RegisterCommand(QStringLiteral("frmManualPosting"), [](const openers::Request& stay) {
        frmManualPosting& window = frmManualPosting::Default();
        window.HospNum = stay.hospNum;
        window.AdmissionNumber = stay.admissionNumber;
        window.Show(ui::Modal);
    });
    // The same window as the Zoning command, but modal and for the caller's stay instead of a
    // patient picked in the searcher.
    openers::RegisterCommand(QStringLiteral("frmZoningEntry"), [](const openers::Request& stay) {
        frmZoningEntry::Default().Open(stay.hospNum, stay.admissionNumber, ui::Modal);
    });
    openers::RegisterCommand(QStringLiteral("frmUpDateAccountNum"), [](const openers::Request& stay) {
        frmUpDateAccountNum::Default().Open(stay.hospNum, stay.admissionNumber, ui::Modal);
    });
    // The hospital number has to be handed over before LoadForm. This handler leaves showing the
    // window to those two calls.
    openers::RegisterCommand(QStringLiteral("frmPatientMasterFileInfo"), [](const openers::Request& stay) {
        frmPatientMasterFileInfo& window = frmPatientMasterFileInfo::Default();
        window.InitializeParms(stay.hospNum);
        window.LoadForm();
    });
    // IDNUM takes the admission number, not the hospital number. The patient's name comes with the
    // request, so no look-up is made here.
    openers::RegisterCommand(QStringLiteral("frmLOAInfo"), [](const openers::Request& stay) {
        frmLOAInfo& window = frmLOAInfo::Default();
        window.IDNUM = stay.admissionNumber;
        window.HospNum = stay.hospNum;
        window.PatientName = stay.patientName;
        window.Show(ui::Modal);
    });
}

} // namespace accounts
