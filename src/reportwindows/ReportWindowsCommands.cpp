/*
 * Ties the names of main-window items to the code that opens the report windows. RegisterCommands
 * goes through small tables and single registrations, handing over lambdas that run only when
 * their item is chosen. Such a lambda usually goes through a helper like openPeriod, openDate,
 * openMonth or OpenDateEntry, which takes the window class's shared Default() instance, passes a
 * report type and applies the item's adjustments to the controls. Because the instance is shared,
 * changes made by one item can still be there for the next while the window stays open.
 */
#include "reportwindows/ReportWindowsCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowOpener.h"
#include "reportwindows/ChargesCommands.h"
#include "reportwindows/ReportFrame.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmDateRangeFinancial.h"
#include "reportwindows/frmIncomeReportDate.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReporeRangeFinancial.h"
#include "reportwindows/frmReportCollectorArea.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "reportwindows/frmReportPeriodFinancial.h"
#include "reportwindows/frmSubsidiary.h"
#include "reportwindows/frmUploadCCReport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace reportwindows {

namespace {

using PeriodAdjust = std::function<void(frmReportPeriod&)>;

// A main-window item that opens the period report window.
struct PeriodItem {
    // The command name to register. A row that stops after the report type opens modally and
    // adjusts no controls.
    const char* item;
    const char* reportType;
    ui::ShowMode mode = ui::Modal;
    PeriodAdjust adjust = {};
};

// The width an opener gives the window, in twips; the height stays what the controls shown need.
void setWidth(ui::Form& w, int twips)
{
    // At 96 dots per inch a pixel is 15 twips, so 9315 twips become 621 pixels and 9210 become
    // 614. Only the minimum is set; the window may still be wider.
    w.setMinimumWidth(twips / 15);
}

// The adjustment of both discount items below; DiscountLayout hands it on to the
// additional-reports window.
void discountLayout(frmReportPeriod& w)
{
    w.chkWithProf->hide();
    w.Frame1->hide();
    w.fraBC->hide();
    w.fraPatientType->show();
    w.FraDiscount->show();
    setWidth(w, 9210);
}

const QList<PeriodItem>& periodItems()
{
    // Built on the first call and kept for the run. The lambdas capture nothing and get the window
    // as an argument, so no window needs to exist while the table is made.
    static const QList<PeriodItem> items = {
        {"mnuAccountsReceivableSummary", "Summary Report - Accounts Receivable", ui::Modal,
         [](frmReportPeriod& w) { setWidth(w, 9315); }},
        {"mnuAccountsReceivableByClassification", "Accounts Receivable - By Classification"},
        {"mnuARVer1Summary", "Account Receivable Report - Summary", ui::Modal,
         [](frmReportPeriod& w) { w.chkBC->show(); }},
        {"mnuARVer2Summary", "Account Receivable Report - Summary (Version 2)"},
        {"mnuARVer2Detailed", "Account Receivable Report - Detailed (Version 2)"},
        {"mnuAgingSchedulebyYear", "Schedule - By Year", ui::Modal,
         [](frmReportPeriod& w) {
             w.chkWithProf->hide();
             w.fraRentals->show();
             setWidth(w, 9210);
         }},
        {"mnuAgingScheduleByMonthDetailed", "Schedule - By Month(Detailed)"},
        {"mnuAgingScheduleByMonthSummarized", "Schedule - By Month(Summary)"},
        {"mnuUnallocatedCollection", "Unallocated Collections"},
        {"mnuDoubtfulAccountPayments", "Doubtful Account Payments"},
        {"mnuBadDebtAccountpayments", "Bad Debt Account Payments"},
        {"mnuScheduleOfCollections", "Schedule of Collection"},
        {"mnuOverallSOAPersonal", "Overall Statement of Accounts"},
        {"mnuKRVAging", "Aging Report", ui::Modal,
         [](frmReportPeriod& w) {
             // The first date is hidden, leaving the second as the single date asked for, so its
             // label changes to match.
             w.Label1[0]->hide();
             w.dtpPeriod[0]->hide();
             w.fraRentals->show();
             w.Label1[1]->setText(QStringLiteral("REPORT DATE"));
         }},
        {"mnuMonthlyCensus", "Monthly Census"},
        {"mnuOPDSOABatchDetailed", "Detailed OPD SOA", ui::Modeless},
        {"mnuOPDSOABatchSummary", "Summarized OPD SOA", ui::Modeless},
        {"mnuReceivableDischargesFortheDay", "Receivable Discharges"},
        {"mnuReceivableDischargesSummary", "Receivable Discharges Summary", ui::Modeless},
        {"mnuScheduleofDiscountReport", "Schedule of Discount", ui::Modal, discountLayout},
        {"mnuSummaryofDiscount", "Summary of Discount", ui::Modal, discountLayout},
        {"mnuSpecialProcedues", "Special Procedures Report", ui::Modeless},
        {"mnuMultipleCompany", "Multiple Company Patients Report"},
        {"mnuMedicareBalances", "Medicare Balances Report"},
        {"mnuLumpsum", "UnAllocated Lumpsum Payments"},
        {"mnuFringeBenefit", "Fringe Benefit", ui::Modeless,
         [](frmReportPeriod& w) {
             w.fraRentals->show();
             w.fraFooter->hide();
         }},
        {"mnuPersonalAccountsWithBalances", "Personal Accounts With Balances"},
        {"mnuPersonalAccounts5tUp", "Personal Accounts ( 5,000.00 Up)", ui::Modal,
         [](frmReportPeriod& w) {
             w.lblAmount->show();
             w.txtAmount->show();
             w.SetCaption(QStringLiteral("INDIVIDUAL ACCOUNTS"));
         }},
        {"mnuDoctorCommissionLaboratory", "Doctors Commission - Laboratory"},
        {"mnuDoctorCommissionPT", "Doctors Commission - Physical Therapy"},
    };
    return items;
}

// The period window left open takes a new report type and its opener's adjustments but keeps its set-up (its title,
// dates, cut-off box and discount list): the next OK runs the new type's report.
void openPeriod(const QString& reportType, ui::ShowMode mode, const PeriodAdjust& adjust = {})
{
    ui::OpenReportWindow<frmReportPeriod>(frmReportPeriod::Default(), reportType,
                                          {.mode = mode, .keepSetUpForAnotherType = true}, adjust);
}

// A main-window item that opens the report date window, modally.
struct DateItem {
    const char* item;
    const char* reportType;
    const char* dateCaption; // nullptr keeps the window's own
};

const QList<DateItem>& dateItems()
{
    static const QList<DateItem> items = {
        {"mnuDailyColectionReport", "Daily Collection Report", nullptr},
        {"mnuBreakdownOfDailyCollection", "Breakdown of Daily Collection", nullptr},
        {"mnuPaymentSummaryReport", "Payment Summary Report", nullptr},
        {"mnuBreakdownAnalysis", "Breakdown Analysis", nullptr},
        {"mnuQAPart1", "QA PART 1", "Report Period"},
        {"mnuQAPart2", "QA PART 2", "Report Period"},
        {"mnuCompanyAging", "QA AGING", "Report Period"},
    };
    return items;
}

void openDate(const QString& reportType, const char* dateCaption)
{
    // The lambda keeps the bare pointer, not a copy of the text. The captions passed in are string
    // literals or nullptr, so the pointer stays good however long the window is open.
    ui::OpenReportWindow<frmReportDate>(frmReportDate::Default(), reportType, ui::Modal,
                                        [dateCaption](frmReportDate& w) {
                                            if (dateCaption)
                                                w.Label1[0]->setText(dateCaption);
                                        });
}

void openMonth(const QString& reportType, ui::ShowMode mode, const std::function<void(frmReportMonth&)>& adjust = {})
{
    // Unlike openPeriod, this passes the plain mode and does not ask to keep the set-up for
    // another type.
    ui::OpenReportWindow<frmReportMonth>(frmReportMonth::Default(), reportType, mode, adjust);
}

// The fiscal-year reports ask for an ending date, shown whole.
void fiscalLayout(frmReportMonth& w, bool excludePF)
{
    // Only the year-end comparative report passes true for excludePF; the breakdown report gets
    // the date and the cut-off box without the PF box. The date starts at the workstation's own
    // date, not at the BusinessDate read at log-in.
    w.Label1->setText(QStringLiteral("Ending Date"));
    w.dtpReportDate->SetValue(lang::Now().date());
    w.dtpReportDate->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    w.chkCutoff->show();
    if (excludePF)
        w.chkPF->show();
}

} // namespace

void RegisterCommands()
{
    // Local to this function, yet the lambdas outlive it: each copies the pointer to a string
    // literal, and literals last for the whole run.
    const QList<std::pair<const char*, const char*>> overall = {
        {"mnuOverCollectionDetail", "Over All Collection Report"},
        {"mnuOverCollectionSummary", "Over All Collection Summary Report"},
        {"mnuOverCollectionByYear", "Over All Collection By Year"},
        {"mnuOverCollectionByMonth", "Over All Collection By Month"},
    };
    for (const auto& [item, reportType] : overall)
        openers::RegisterCommand(item, [reportType = reportType] {
            ui::OpenReportWindow<frmPaymentSummary>(frmPaymentSummary::Default(), reportType, ui::Modeless);
        });
    // The same window as for the four items above, but modal.
    openers::RegisterCommand("mnuPaymentReport", [] {
        ui::OpenReportWindow<frmPaymentSummary>(frmPaymentSummary::Default(), "Payment Summary Report", ui::Modal);
    });
    openers::RegisterCommand("mnuCollectorsArea", [] {
        // This item has no report type of its own, so the type the window already holds is handed
        // back to it.
        frmReportCollectorArea& w = frmReportCollectorArea::Default();
        ui::OpenReportWindow<frmReportCollectorArea>(w, w.ReportType, ui::Modal);
    });
    openers::RegisterCommand("mnuDischarges", [] { openMonth("Total Discharges per Company", ui::Modeless); });
    openers::RegisterCommand("mnuExtensionInPatient",
                             [] { openMonth("Summary of Monthly Extension - In Patient", ui::Modeless); });
    openers::RegisterCommand("mnuExtensionOut",
                             [] { openMonth("Summary of Monthly Extension - Out Patient", ui::Modeless); });
    openers::RegisterCommand("mnuPerformanceCollectionReport",
                             [] { openMonth("Monthly Performance Collection Report", ui::Modal); });
    openers::RegisterCommand("mnuReportComparative", [] {
        // Opened modally so that the lines after it run once the window has closed and its
        // StartDate has settled. The modeless openings above have nothing to read back.
        openMonth("Comparative Credit and Collection Report", ui::Modal);
        // It reads the month back; a month never chosen is shown as it stands.
        const QString start = frmReportMonth::Default().StartDate;
        // StartDate is text, so it is tested rather than converted; a text that is a date brings
        // no message.
        if (!lang::IsDate(start))
            ui::MsgBox(start);
    });
    openers::RegisterCommand("mnuFiscal(1)", [] {
        openMonth("YEAR-END COMPARATIVE REPORT", ui::Modal, [](frmReportMonth& w) { fiscalLayout(w, true); });
    });
    openers::RegisterCommand("mnuFiscal(2)", [] {
        openMonth("FISCAL AGING REPORT - BREAKDOWN", ui::Modal, [](frmReportMonth& w) { fiscalLayout(w, false); });
    });
    for (const DateItem& item : dateItems())
        openers::RegisterCommand(item.item, [item] { openDate(item.reportType, item.dateCaption); });
    openers::RegisterCommand("frmReportDate", [](const openers::Request& request) {
        // Set before the window opens, so the type is already in GatedType while the window is
        // being set up. The rows of dateItems leave GatedType alone.
        frmReportDate::Default().GatedType = request.formType;
        openDate(request.formType, nullptr);
    });
    // The captured row is a copy and carries its adjustment function with it.
    for (const PeriodItem& item : periodItems())
        openers::RegisterCommand(item.item, [item] { openPeriod(item.reportType, item.mode, item.adjust); });
    // Client KRV prints the discharges proof list day by day; the cut-off box the set-up ticks still counts.
    openers::RegisterCommand("mnuProoflist", [] {
        // The client is tested each time the item is chosen, not when it is registered. Every
        // other client gets the same report type as mnuReceivableDischargesFortheDay, but here
        // modeless and with the cut-off box hidden.
        openPeriod(ModTOLV::ClientCode == "KRV" ? "Receivable Discharges - KRV" : "Receivable Discharges", ui::Modeless,
                   [](frmReportPeriod& w) { w.chkCutOff->hide(); });
    });
    // The rental menus: the batch assessment beside the main window, and the rental reports.
    for (const char* item : {"mnuAssess", "mnuAssess2"})
        openers::RegisterCommand(item, [] {
            ui::OpenReportWindow<frmReportDate>(
                frmReportDate::Default(), "Assess Rentals", ui::Modeless,
                [](frmReportDate& w) { w.Label1[0]->setText(QStringLiteral("Report Date")); });
        });
    // The three rental items use one shared window and differ in the frames they set: this one
    // shows rentals and footer, the next shows rentals without touching the footer, and the last
    // hides rentals.
    openers::RegisterCommand("mnuRentals", [] {
        openPeriod("KRV Rentals", ui::Modeless, [](frmReportPeriod& w) {
            w.fraRentals->show();
            w.fraFooter->show();
        });
    });
    openers::RegisterCommand("mnuRentalReport", [] {
        openPeriod("Rentals", ui::Modeless, [](frmReportPeriod& w) { w.fraRentals->show(); });
    });
    openers::RegisterCommand("mnuMonthlyRental", [] {
        // A window still open keeps what an earlier item showed, so the frame is hidden outright
        // rather than assumed to be hidden.
        openPeriod("Monthly Rentals", ui::Modeless, [](frmReportPeriod& w) { w.fraRentals->hide(); });
    });
    // The password gate hands over the maintenance operation it opened.
    openers::RegisterCommand("frmReportPeriod", [](const openers::Request& request) {
        frmReportPeriod& w = frmReportPeriod::Default();
        // GatedType has to be filled before openPeriod, which opens the window modally and comes
        // back only after it closes.
        w.GatedType = request.formType;
        openPeriod(request.formType, ui::Modal);
    });
    // The charges, refund, transaction, posted-transactions, lump-sum, diagnosis and income windows.
    RegisterChargesCommands();
    // The finance side's windows. Subsidiary Ledger's two items choose the ledger, also in a window
    // already open, which keeps its account and dates.
    for (const auto& [item, unpaid] : {std::pair{"mnuUnpaid", true}, std::pair{"mnuFullyPaid", false}})
        openers::RegisterCommand(item, [unpaid = unpaid] {
            // As with mnuCollectorsArea, the window's own report type is passed back to it; only
            // the ledger choice changes.
            frmSubsidiary& w = frmSubsidiary::Default();
            ui::OpenReportWindow<frmSubsidiary>(w, w.ReportType, ui::Modeless, [unpaid](frmSubsidiary& w) {
                // mnuUnpaid checks option 0 and clears option 1, and mnuFullyPaid does the
                // reverse. Both buttons are set, so the result does not depend on what was chosen
                // before.
                w.optOption[0]->setChecked(unpaid);
                w.optOption[1]->setChecked(!unpaid);
            });
        });
    openers::RegisterCommand("RevTrans", [] {
        ui::OpenReportWindow<frmIncomeReportDate>(frmIncomeReportDate::Default(), "Revenue Transactions", ui::Modal);
    });
    // As the additional-reports window opens them: the report type, and a caption where it gives one.
    openers::RegisterCommand("frmSubsidiary", [](const openers::Request& r) {
        // Here the type comes from the request, whereas the two ledger items above keep the
        // window's own. The ledger buttons are not touched.
        ui::OpenReportWindow<frmSubsidiary>(frmSubsidiary::Default(), r.formType,
                                            {.mode = ui::Modeless, .caption = r.caption});
    });
    openers::RegisterCommand("frmIncomeReportDate", [](const openers::Request& r) {
        ui::OpenReportWindow<frmIncomeReportDate>(frmIncomeReportDate::Default(), r.formType, {.caption = r.caption});
    });
    // Its one opener prints with the hospital bill and fees offered.
    openers::RegisterCommand("frmReporeRangeFinancial", [](const openers::Request& r) {
        ui::OpenReportWindow<frmReporeRangeFinancial>(frmReporeRangeFinancial::Default(), r.formType,
                                                      {.caption = r.caption},
                                                      [](frmReporeRangeFinancial& w) { w.chkHBPF->show(); });
    });
    openers::RegisterCommand("frmReportPeriodFinancial", [](const openers::Request& r) {
        ui::OpenReportWindow<frmReportPeriodFinancial>(frmReportPeriodFinancial::Default(), r.formType,
                                                       {.caption = r.caption});
    });
    // No report type goes with these two commands: their windows are shown directly, without
    // OpenReportWindow.
    openers::RegisterCommand("frmDateRangeFinancial", [] { frmDateRangeFinancial::Default().Show(ui::Modal); });
    openers::RegisterCommand("frmUploadCCReport", [] { frmUploadCCReport::Default().Show(ui::Modal); });

    // The date-range reports of the main window, and the additional-reports window beside it.
    const struct {
        const char* item;
        const char* reportType;
        // Handed to OpenDateEntry, where it decides how the dates are preset; only the ROQ report
        // uses 6 here.
        int formType;
        bool cutOffShown;
    } dateRangeItems[] = {
        {"mnuAgingTransmittal", "TRANSMITTAL AGING", 1, true},
        {"mnuTransAgingDetailed", "TRANSMITTAL AGING - DETAILED", 1, true},
        {"mnuTransSOASummary", "TRANSMITTED SOA - SUMMARY", 1, true},
        {"mnuTransSOADetailed", "TRANSMITTED SOA - DETAILED", 1, true},
        {"mnuHMOLedger", "HMO LEDGER", 1, false},
        {"mnuHBPayments", "ALLOCATED HOSPITAL BILL PAYMENTS", 1, false},
        {"mnuHBPaymentsDetailed", "ALLOCATED HOSPITAL BILL PAYMENTS - DETAILED", 1, false},
        {"mnuROQ", "ROQ REPORT", 6, false},
    };
    // The array is local and gone when this function returns, so each lambda takes a copy of its
    // row.
    for (const auto& item : dateRangeItems)
        openers::RegisterCommand(item.item,
                                 [item] { OpenDateEntry(item.reportType, item.formType, item.cutOffShown); });
    openers::RegisterCommand("mnuAdditionalReport", [] {
        frmAdditionalReports& w = frmAdditionalReports::Default();
        // A menu window already on screen is brought to the front and not shown again. One that is
        // loaded but hidden goes on to Show.
        if (w.IsLoaded() && w.Visible()) {
            w.raise();
            w.activateWindow();
            return;
        }
        w.Show(ui::Modeless);
    });
}

// The period window's own layouts, for the additional-reports window's items.
void SetWidthTwips(ui::Form& w, int twips)
{
    // Gives other report windows the use of the file-local setWidth, so the conversion from twips
    // stays in one place.
    setWidth(w, twips);
}

void DiscountLayout(frmReportPeriod& w)
{
    discountLayout(w);
}

void OpenDateEntry(const QString& reportType, int formType, bool cutOffShown)
{
    frmReportDateEntry& w = frmReportDateEntry::Default();
    // Has to be stored before the window opens, since the dates are preset from it.
    w.FormType = formType;
    // The adjustment sets the box either way, so one shown for an earlier report is hidden again
    // for a report without it: TRANSMITTAL AGING passes true, HMO LEDGER passes false.
    ui::OpenReportWindow<frmReportDateEntry>(
        w, reportType, ui::Modal, [cutOffShown](frmReportDateEntry& w) { w.chkCutOff->setVisible(cutOffShown); });
}

} // namespace reportwindows
