/*
 * Ties command names to the receivable report windows. RegisterCommands hands openers one handler
 * per name and opens nothing itself; a handler runs later and opens a window's default instance
 * through ui::OpenReportWindow or ui::OpenWindow, or, for two client codes, goes to a window of
 * another library. The report title does double duty for the receivables-by-period window: it is
 * passed on as the report type, and its capitals choose which options are shown. Several commands
 * share one default instance, so the windows opened here are asked for afresh, except the modeless
 * aging schedule.
 */
#include "arreports/ArReportsCommands.h"

#include "arreports/frmAccountsReceivable.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmAging.h"
#include "arreports/frmAgingOptions.h"
#include "arreports/frmMonthlySummaryOfAR.h"
#include "arreports/frmMovementOptions.h"
#include "arreports/frmOpenItemsReport.h"
#include "arreports/frmQO.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "arreports/frmUnpaidBills_byPeriod.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/WindowOpener.h"
#include "reportwindows/ReportFrame.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "statements/CompanyStatementsCommands.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace arreports {

namespace {
// "All" hidden and neither scope option selected.
void HideAllUnselected(frmAccountsReceivable_byPeriod& w)
{
    w.optOption[0]->hide();
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive set, so exclusivity
    // is off just while the button is cleared. It is switched on again so that a later click still
    // deselects the other option.
    w.optOption[0]->setAutoExclusive(false);
    w.optOption[0]->setChecked(false);
    w.optOption[0]->setAutoExclusive(true);
}

// The options each report type of the window shows or names its own way.
void showTheTypesOptions(frmAccountsReceivable_byPeriod& w, const QString& type)
{
    // The literals must be in capitals, because the caller passes the title through toUpper. The
    // tests are separate and can add up: "DETAILED REPORT - DAILY CHARGES" shows the options frame
    // here and also hides chkPF in the next test.
    if (type == u"SUMMARY REPORT - ACCOUNTS RECEIVABLE" || type == u"DETAILED REPORT - DAILY CHARGES") {
        w.fraOptions->show();
        HideAllUnselected(w);
    }
    if (type == u"AR COLLECTION - SUMMARY" || type == u"AR COLLECTION - DETAILED" ||
        type == u"DETAILED REPORT - DAILY CHARGES")
        w.chkPF->hide();
    // The frame is renamed only for these two titles; other types keep the caption the window was
    // built with.
    if (type == u"PF ALLOCATED PAYMENTS" || type == u"PF ALLOCATED PAYMENTS SUMMARY")
        w.Frame1->setTitle(QStringLiteral("Date of Allocation"));
    // The ledger report takes "All" away altogether, disabled as well as hidden, and is the one
    // type here that brings out the sort frame and chkBC.
    if (type == u"ACCOUNT'S LEDGER REPORT") {
        w.optOption[0]->setEnabled(false);
        w.optOption[0]->hide();
        w.fraSort->show();
        w.chkBC->show();
    }
}
} // namespace

// The title goes to the window as it was given, and only the copy used for matching is
// upper-cased. A title that showTheTypesOptions does not know is no error: the window opens with
// its options as built.
void OpenReceivablesByPeriod(const QString& reportType)
{
    // The adjustment holds reportType by reference, so it has to run before this call returns; a
    // callback kept for later would need its own copy.
    ui::OpenReportWindow<frmAccountsReceivable_byPeriod>(
        frmAccountsReceivable_byPeriod::Default(), reportType, {.afresh = true},
        [&reportType](frmAccountsReceivable_byPeriod& w) { showTheTypesOptions(w, reportType.toUpper()); });
}

namespace {

// The aging window with the opener's report type, then its settings. Only the schedule by age is
// modeless: a modal entry chosen while that one is open closes it and opens the window afresh.
void OpenAging(const QString& reportType, ui::ShowMode mode, const std::function<void(frmAging&)>& adjust = {})
{
    // Derives afresh from the mode: ui::Modal gives true, ui::Modeless gives false, so choosing
    // the schedule again does not ask for a new window. An entry with nothing to adjust, such as
    // mnuAgingEmployees, passes an empty function.
    ui::OpenReportWindow(frmAging::Default(), reportType, {.mode = mode, .afresh = mode == ui::Modal}, adjust);
}

// The detailed agings print without the address; QWT's agings come with the doctors' fees ticked.
void HideAddress(frmAging& w)
{
    w.chkWAdd->hide();
}
void TickProfFeeForQwt(frmAging& w)
{
    // Only ever ticks the box. For another client code it stays as the window set it, rather than
    // being cleared.
    if (ModTOLV::ClientCode == u"QWT")
        w.chkWithPF->setChecked(true);
}

void RegisterAgingCommands()
{
    // JELTO prints its agings from the statement-of-accounts window.
    openers::RegisterCommand(QStringLiteral("mnuAgingDetailed(1)"), [] {
        // The client code is read when the command is chosen, not while registering, because main
        // registers the commands before it calls ModTOLV::Main.
        if (ModTOLV::ClientCode == u"JELTO")
            statements::OpenStatementOfAccounts(QStringLiteral("F"));
        else
            OpenAging(QStringLiteral("Aging - Detail Report"), ui::Modal, [](frmAging& w) {
                HideAddress(w);
                TickProfFeeForQwt(w);
            });
    });
    // Unlike the detailed aging, the summary leaves the address box visible, so the fee tick is
    // its whole adjustment.
    openers::RegisterCommand(QStringLiteral("mnuAgingDetailed(2)"), [] {
        if (ModTOLV::ClientCode == u"JELTO")
            statements::OpenStatementOfAccounts(QStringLiteral("G"));
        else
            OpenAging(QStringLiteral("Aging - Summary Report"), ui::Modal, TickProfFeeForQwt);
    });
    openers::RegisterCommand(QStringLiteral("mnuAgingEmployees"),
                             [] { OpenAging(QStringLiteral("Aging - Employees"), ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuAgingScheduleByAging"),
                             [] { OpenAging(QStringLiteral("Receivable Schedule By Age"), ui::Modeless); });
    openers::RegisterCommand(QStringLiteral("mnuSummaryofAccts"), [] {
        OpenAging(QStringLiteral("SUMMARY OF ACCOUNTS"), ui::Modal, [](frmAging& w) {
            InitializefrmAging();
            w.optOption[0]->hide();
        });
    });
    openers::RegisterCommand(QStringLiteral("mnuSummaryOfPatientWDiagnosis"),
                             [] { OpenAging(QStringLiteral("Summary of Patients with Diagnosis"), ui::Modal); });
    // The additional-reports window names its aging per AR type in the form type.
    openers::RegisterCommand(QStringLiteral("frmAging"), [](const openers::Request& request) {
        // The report type comes from the request instead of a literal, and the window gets the
        // same adjustments as the detailed aging.
        OpenAging(request.formType, ui::Modal, [](frmAging& w) {
            HideAddress(w);
            TickProfFeeForQwt(w);
        });
    });
}

} // namespace

// The one-letter patient type travels in the report type argument. The frmOpenItemsReport command
// passes "Confinement Balances" in the same place, so that value is what tells the two uses of the
// window apart.
void OpenOpenItems(const QString& patientType)
{
    ui::OpenReportWindow(frmOpenItemsReport::Default(), patientType, {.afresh = true});
}

void RegisterCommands()
{
    RegisterAgingCommands();
    // Each title is also the key that showTheTypesOptions matches after upper-casing, so rewording
    // one here can silently drop its options. "AR Collection - Summary" hides chkPF this way,
    // while "Company Payment - Detailed" matches nothing there and opens unadjusted.
    const std::pair<const char*, const char*> byPeriod[] = {
        {"mnuAccountsReceivableDetail", "Summary Report - Accounts Receivable"},
        {"mnuCompanyPaymentDetail", "Company Payment - Detailed"},
        {"mnuCompanyPaymentSummary", "Company Payment - Summarized"},
        {"mnuARCollectionSummary", "AR Collection - Summary"},
        {"mnuARCollectionDetailed", "AR Collection - Detailed"},
        {"mnuAccountLedger", "Account's Ledger Report"},
        {"HMOARSum", "HMO Account Receivable Report - Summary"},
        {"mnuHMOARReport", "HMO Account Receivable Report"},
        {"mnuUnTransmittedSummary", "UnTransmitted Accounts - Summary"},
        {"mnuUnTransmittedDetailed", "UnTransmitted Accounts - Detailed"},
        {"mnuNAROLReport", "Health Care Report"},
    };
    for (const auto& [item, title] : byPeriod) {
        // The handler keeps its own QString by value, since it runs after the loop variables and
        // the local table are gone. The loops below copy their values for the same reason.
        const QString reportType = QString::fromLatin1(title);
        openers::RegisterCommand(QString::fromLatin1(item), [reportType] { OpenReceivablesByPeriod(reportType); });
    }
    // PYO prints its allocated professional fees for a date range.
    openers::RegisterCommand(QStringLiteral("mnuAllocatedPF"), [] {
        // For PYO the title goes to the date entry window, so showTheTypesOptions plays no part.
        // Other clients reach it with "PF ALLOCATED PAYMENTS", which renames the date frame.
        if (ModTOLV::ClientCode == u"PYO")
            reportwindows::OpenDateEntry(QStringLiteral("PF ALLOCATED PAYMENTS"), 1, false);
        else
            OpenReceivablesByPeriod(QStringLiteral("PF Allocated Payments"));
    });
    // The additional-reports window names its report in the form type.
    openers::RegisterCommand(QStringLiteral("frmAccountsReceivable_byPeriod"),
                             [](const openers::Request& request) { OpenReceivablesByPeriod(request.formType); });

    const std::pair<const char*, const char*> openItems[] = {
        {"mnuInpatientOpenIems", "I"}, {"mnuOutPatientOpenItems", "O"}, {"mnuAllOpenItems", "A"}};
    for (const auto& [item, type] : openItems) {
        const QString patientType = QString::fromLatin1(type);
        openers::RegisterCommand(QString::fromLatin1(item), [patientType] { OpenOpenItems(patientType); });
    }
    // The columns are command, patient type and report type. mnuSOAAll and mnuUnpaidNoNegative
    // both take patient type "A" and differ only in the last letter.
    const std::tuple<const char*, const char*, const char*> unpaid[] = {{"mnuSOAInPatient", "I", "C"},
                                                                        {"mnuSOAOutPatient", "O", "C"},
                                                                        {"mnuSOAAll", "A", "C"},
                                                                        {"mnuUnpaidNoNegative", "A", "P"}};
    for (const auto& [item, patientType, reportType] : unpaid) {
        const QString patients = QString::fromLatin1(patientType);
        const QString report = QString::fromLatin1(reportType);
        openers::RegisterCommand(QString::fromLatin1(item), [patients, report] {
            frmSummaryOfUnpaidBills& w = frmSummaryOfUnpaidBills::Default();
            // Has to be set before the window is opened: the opening is modal, so a value assigned
            // after the call would come too late for the report.
            w.PatientType = patients;
            ui::OpenReportWindow(w, report, {.afresh = true});
        });
    }
    openers::RegisterCommand(QStringLiteral("mnuMonthlySummaryOfUnpaidBills"), [] {
        ui::OpenReportWindow<frmMonthlySummaryOfAR>(
            frmMonthlySummaryOfAR::Default(), QStringLiteral("Monthly Summary of AR"), {.afresh = true},
            [](frmMonthlySummaryOfAR& w) {
                // The casts give the labels and the pickers one common pointer type, without which
                // the braced list could not be looped over.
                for (QWidget* period : {static_cast<QWidget*>(w.Label1[3]), static_cast<QWidget*>(w.dtpPeriod[0]),
                                        static_cast<QWidget*>(w.Label1[2]), static_cast<QWidget*>(w.dtpPeriod[1])})
                    period->show();
            });
    });
    openers::RegisterCommand(QStringLiteral("mnuUnpaidBillsbyPeriod"),
                             [] { ui::OpenWindow(frmUnpaidBills_byPeriod::Default(), {.afresh = true}); });
    openers::RegisterCommand(QStringLiteral("mnuEmployees"),
                             [] { ui::OpenWindow(frmAccountsReceivable::Default(), {.afresh = true}); });
    // The patient's ledger: the confinement balances of its patient.
    openers::RegisterCommand(QStringLiteral("frmOpenItemsReport"), [](const openers::Request& request) {
        frmOpenItemsReport& w = frmOpenItemsReport::Default();
        // The patient's details go into the default instance first, so they are in place when the
        // window opens.
        w.HospNum = request.hospNum;
        w.PatientName = request.patientName;
        w.PatientAddress = request.address;
        ui::OpenReportWindow(w, QStringLiteral("Confinement Balances"), {.afresh = true});
    });
    // The quality-objective posting and ZUQ's two option windows open with nothing set.
    openers::RegisterCommand(QStringLiteral("mnuPosting"), [] { ui::OpenWindow(frmQO::Default(), {.afresh = true}); });
    openers::RegisterCommand(QStringLiteral("mnuZUQReceivableAging"),
                             [] { ui::OpenWindow(frmAgingOptions::Default(), {.afresh = true}); });
    openers::RegisterCommand(QStringLiteral("mnuReceivableMovement"),
                             [] { ui::OpenWindow(frmMovementOptions::Default(), {.afresh = true}); });
}

} // namespace arreports
