/*
 * Ties the doctors' menu commands to the windows and reports they open. RegisterCommands hands the
 * openers one handler per command name, and nothing opens until a handler runs. Most handlers go
 * through a small helper that takes a window's default instance, sets what the chosen report needs
 * and shows it. Because several commands share one such instance, each opening has to set the
 * state that tells its report from the others. The quarterly tax report alone is prepared and
 * shown right here, after a dialog has asked for its period.
 */
#include "doctors/DoctorsCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/ReportOutput.h"
#include "doctors/frmAcctConso.h"
#include "doctors/frmCommission.h"
#include "doctors/frmDoctorBF.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmMedicalStaffBenefits.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmReportDocNumRevoke.h"
#include "doctors/frmReportPeriodDocReferral.h"
#include "doctors/frmSelectQuarter.h"
#include "platform/components/FileSystemObject.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/WindowOpener.h"

#include <QCheckBox>
#include <QGroupBox>

namespace doctors {

namespace {

// The disbursement commands in the order of their modes, 1 to 8.
const char* const kDisbursementCommands[] = {"mnuDetails", "mnuSummary", "mnuATM",    "mnuSupport",
                                             "mnuPosted",  "mnuAcct",    "mnuUnpost", "mnuLocalPosting"};

// One window serves all eight disbursement commands, and the mode alone tells it which one was
// chosen. Mode 5 is "mnuPosted", the fifth name in the command table, so reordering that table
// would make another command open modal.
void openDisbursement(int mode)
{
    // Posted transactions opens modal; a window already open modeless cannot turn modal, and comes
    // forward in its new mode.
    frmPerDoctorPerOR& window = frmPerDoctorPerOR::Default();
    ui::OpenWindow(window, {.mode = mode == 5 ? ui::Modal : ui::Modeless}, [&window, mode] { window.ApplyMode(mode); });
}

// The doctors' reports: the type names the report; the charges reports offer "With Balances", the
// medical-fee collection reports the doctor category.
void openDoctorsReport(const QString& type, const QString& form = {})
{
    // The same window shows every report type, so what an earlier report set on it can still be
    // there.
    frmMedicalFeeCollection& window = frmMedicalFeeCollection::Default();
    const bool collection = type == QLatin1String("Medical Fee Collection");
    // Only the collection reports pass a form, "NEW" or empty for the reprint. It is set before
    // the window opens, and for other types the earlier value is left alone.
    if (collection)
        window.ReportForm = form;
    ui::OpenReportWindow<frmMedicalFeeCollection>(window, type, ui::Modal, [&](frmMedicalFeeCollection& w) {
        // Both controls are set on every opening, shown or hidden, so that none keeps its state
        // from the previous report. "Doctors Report" shows the check box and hides the category
        // frame, "Medical Fee Collection" does the reverse, and "PF AR Report" hides both.
        w.chkWBalances->setVisible(type == QLatin1String("Doctors Report") ||
                                   type == QLatin1String("DOCTOR CHARGES DETAILED"));
        w.fraCategory->setVisible(collection);
    });
}

// FORM 2307: the quarterly withholding-tax report of the year and quarter the user picks.
void printQuarterlyWithholdingTax()
{
    // The layout is looked for before the dialog appears, so the user is not asked for a quarter
    // that could not be printed.
    const QString path = ModTOLV::LayoutFile(ModTOLV::ReportsFolder + "\\WTaxQuarter.rpt");
    if (!components::FileSystemObject().FileExists(path)) {
        ui::MsgBox("Cannot load Quarterly Withholding Tax Report because the file '" + path +
                       "' does not exists. Please contact EDP.",
                   ui::vbCritical);
        return;
    }
    frmSelectQuarter& dialog = frmSelectQuarter::Default();
    dialog.Show(ui::Modal);
    // Year and Quarter are used only when the dialog has set Valid; otherwise the command ends
    // without a message.
    if (!dialog.Valid)
        return;
    // Declared outside the block so that it outlives the hourglass, which is destroyed at the
    // closing brace, before the report is shown.
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(
            path, {dialog.Year.toInt(), dialog.Quarter, ModTOLV::HospitalName, ModTOLV::HospitalAddress});
    }
    reportoutput::Show(prepared, {.caption = QStringLiteral("Quarterly Withholding Tax Report"), .groupTree = true});
}

// An empty commission means the type has none: CommissionType is then left as it was. The two
// "Doctors Commission" commands share a type and differ only in the "NEW" or "REPRINT" set here
// before the window opens.
void openStaffBenefits(const QString& type, const QString& commission = {})
{
    frmMedicalStaffBenefits& window = frmMedicalStaffBenefits::Default();
    if (!commission.isEmpty())
        window.CommissionType = commission;
    ui::OpenReportWindow(window, type, ui::Modal);
}

} // namespace

void RegisterCommands()
{
    // Modes count from 1 and the table from 0, hence the index mode - 1: mode 8 takes the last
    // name, "mnuLocalPosting". The handler captures mode by value, since it runs after the loop
    // variable is gone. A ninth mode needs both a new name in the table and a higher bound here.
    for (int mode = 1; mode <= 8; ++mode)
        openers::RegisterCommand(QString::fromLatin1(kDisbursementCommands[mode - 1]),
                                 [mode] { openDisbursement(mode); });
    openers::RegisterCommand(QStringLiteral("mnuDoctorsCharges"), [] { openDoctorsReport("Doctors Report"); });
    openers::RegisterCommand(QStringLiteral("mnuOCDetailed"), [] { openDoctorsReport("DOCTOR CHARGES DETAILED"); });
    openers::RegisterCommand(QStringLiteral("mnuPaymentstoDoctor"),
                             [] { openDoctorsReport("Doctors Payment Report"); });
    openers::RegisterCommand(QStringLiteral("mnuOutstandingDoctorCharges"),
                             [] { openDoctorsReport("Outstanding Doctor Charges"); });
    openers::RegisterCommand(QStringLiteral("mnuPFPatientLedger(0)"), [] { openDoctorsReport("PF Patient's Ledger"); });
    openers::RegisterCommand(QStringLiteral("mnuPFPatientLedger(1)"), [] { openDoctorsReport("PF AR Report"); });
    openers::RegisterCommand(QStringLiteral("mnuConso"), [] { frmAcctConso::Default().Show(ui::Modeless); });
    openers::RegisterCommand(QStringLiteral("mnuMedicalStaffBenefits"),
                             [] { openStaffBenefits("Medical Staff Benefits"); });
    openers::RegisterCommand(QStringLiteral("mnuDoctorCommissionOthers"),
                             [] { openStaffBenefits("Doctors Commission", "NEW"); });
    openers::RegisterCommand(QStringLiteral("mnuDoctorCommissionReprint"),
                             [] { openStaffBenefits("Doctors Commission", "REPRINT"); });
    openers::RegisterCommand(QStringLiteral("mnuForm2307"), [] { printQuarterlyWithholdingTax(); });
    openers::RegisterCommand(QStringLiteral("mnuMedicalFeeCollectionReport"),
                             [] { openDoctorsReport("Medical Fee Collection", "NEW"); });
    openers::RegisterCommand(QStringLiteral("mnuMedicalFeeCollectionReportReprint"),
                             [] { openDoctorsReport("Medical Fee Collection", ""); });

    // The doctor build file.
    openers::RegisterCommand(QStringLiteral("mnuDoctor"), [] { frmDoctorBF::Default().Show(ui::Modal); });
    // The doctors' referral discount and the revocation of its postings.
    openers::RegisterCommand(QStringLiteral("DocDiscRef"), [] {
        ui::OpenReportWindow(frmReportPeriodDocReferral::Default(), QStringLiteral("DOCTOR REFERRAL DISCOUNT"),
                             ui::Modal);
    });
    openers::RegisterCommand(QStringLiteral("mnuPostedCancel"), [] {
        ui::OpenReportWindow(frmReportDocNumRevoke::Default(), QStringLiteral("REVOKE DOCTOR NUM"), ui::Modal);
    });
    // The commission run.
    openers::RegisterCommand(QStringLiteral("mnuCommission"), [] { frmCommission::Default().Show(ui::Modal); });
}

} // namespace doctors
