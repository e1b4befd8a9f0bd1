/*
 * Builds the main window's menus and toolbar from two static tables, decides which entries a
 * client sees, and turns clicks into named commands. A click runs through RunCommand, which tries
 * this window's own handlers first and then those registered with openers. Two separate states
 * govern an entry: visibility, set from the tables and VisibilityRules, and enablement, which
 * needs both the user's right and the searcher's filter to agree. BuildControls must come before
 * Form_Load, since loading fills the status panels and changes items that building creates. The
 * report handlers share one pattern: prepare under an hourglass, then show.
 */
#include "core/frmMain.h"

#include "core/ActivityLog.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/UserRights.h"
#include "core/frmUserSettings.h"
#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/FileSystemObject.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Names of the two dynamic properties kept on each action. The rights and the searcher's filter
// each write their own, so neither loses what the other decided when it changes its mind.
constexpr const char* kRightAllowed = "arRightAllowed";
constexpr const char* kFilterAllowed = "arFilterAllowed";

// Reads one layer of an action. A property that was never set counts as allowed, so an action that
// neither the rights nor the filter has touched stays enabled.
bool layer(const QAction* action, const char* name)
{
    const QVariant value = action->property(name);
    return !value.isValid() || value.toBool();
}

// An action is enabled only when both layers allow it: right true and filter false gives disabled,
// and so does right false and filter true. Both setters end here, so the enabled state follows
// from the two properties and not from the order of calls.
void applyLayers(QAction* action)
{
    action->setEnabled(layer(action, kRightAllowed) && layer(action, kFilterAllowed));
}

// A caption without its mnemonic marker ("&Rental" -> "Rental"); a doubled "&&" stays.
QString withoutMnemonic(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A single marker is dropped and the letter after it is copied by the next round. An
        // ampersand that ends the caption marks no letter, fails the size test and is copied as it
        // stands.
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            // Both characters of a doubled marker are copied at once. The i++ together with the
            // loop's own step moves past the pair: in "A&&B" the pair is taken at index 1 and the
            // loop goes on at index 3 with the B.
            if (caption[i + 1] == u'&')
                text += caption.mid(i++, 2);
            continue;
        }
        text += caption[i];
    }
    return text;
}

// A menu bar or menu keeps the Alt+letter of every item, hidden ones too, and alternates between
// items that share a letter: a hidden "&Rental" would take every second Alt+R from "&Reports". So a
// hidden item gives its letter up until it is shown again.
void keepMnemonicOnlyWhileVisible(QAction* action, const QString& caption)
{
    // The lambda keeps the full caption by value, because the action's own text loses the marker
    // while it is hidden and could not give it back.
    const auto apply = [action, caption] { action->setText(action->isVisible() ? caption : withoutMnemonic(caption)); };
    // Run once straight away, since an item that starts hidden sends no change of visibility to
    // react to. This is why BuildMenus sets the visibility before it calls here.
    apply();
    // The action is also the context object, so the connection ends with it. Setting the text does
    // not change the visibility, so the slot does not trigger itself.
    QObject::connect(action, &QAction::visibleChanged, action, apply);
}

} // namespace

// Each row holds parent name, own name, caption and whether it starts hidden; an empty parent
// means the menu bar. A parent must stand above its children: BuildMenus looks up the parent's
// menu while it walks the rows, and the rights pass down the same way. For example mnuQAPart1 gets
// the Reports right through mnuGenerateReport, mnuQO and mnuReports. Names are lookup keys, so a
// repeated one would replace the earlier entry in items_.
const std::vector<MainMenuItem>& MainMenuTable()
{
    // Row order is also the order on screen among items of one parent. A caption of "-" makes a
    // separator, which needs a parent menu. A row becomes a submenu simply because another row
    // names it as parent, and then it runs no command itself.
    static const std::vector<MainMenuItem> table = {
        // ---- File ----
        {"", "mnuFile", "&File", false},
        {"mnuFile", "mnuMasterFile", "Masterfile", false},
        {"mnuMasterFile", "mnuCompanyProfileNew", "New", false},
        {"mnuMasterFile", "mnuCompanyProfileSelect", "Edit", false},
        {"mnuMasterFile", "mnuBlocklist", "Blocklist/Revoke Blocklisting", false},
        {"mnuMasterFile", "mnuConsolidatedPatientsAR", "Consolidated Patient's AR", false},
        {"mnuFile", "mnuConfinement", "&Confinement/consultation", false},
        {"mnuConfinement", "mnuManualPostingNew", "&New", false},
        {"mnuConfinement", "mnuManualPostingSelect", "&Edit", false},
        {"mnuConfinement", "mnuSOA", "Statement of Account", false},
        {"mnuConfinement", "mnuPatientsLedger", "&Patient's Ledger", false},
        {"mnuConfinement", "mnuUpdateOfAccountNumber", "Update of Account Number", false},
        {"mnuConfinement", "mnuPartitionAccount", "Partition Account", false},
        {"mnuFile", "mnuSalaryDeduction", "Salary Deduction", false},
        {"mnuFile", "mnuSalaryDeductCancel", "Salary Deduction Adjustment/Cancellation", false},
        {"mnuFile", "mnuFileSep1", "-", false},
        {"mnuFile", "mnuUserSettings", "User Settings", false},
        {"mnuFile", "mnuPrinterSetup", "Printer Setup", false},
        {"mnuFile", "mnuFileSep2", "-", false},
        {"mnuFile", "mnuExit", "Exit", false},

        // ---- Verification (a command itself) ----
        {"", "mnuVerification", "&Verification", false},

        // ---- Payment Allocation ----
        {"", "mnuAllocationOfPayment", "&Payment Allocation", false},
        {"mnuAllocationOfPayment", "mnuSubAllocationOfPayment", "Allocation of Payment", false},
        {"mnuAllocationOfPayment", "mnuBatchPayment", "Batch (per Invoice) Payment Allocation", false},
        {"mnuAllocationOfPayment", "mnuAdjustmentCorrection", "Adjustment/Correction", false},
        {"mnuAllocationOfPayment", "mnuDepositToPF", "Apply Deposit to Professional Fees", true},

        // ---- Rentals ----
        {"", "mnuRental", "&Rental", false},
        {"mnuRental", "mnuAssess", "Batch Assess Doctor Rentals", false},
        {"mnuRental", "mnuRentals", "Rental Report", false},
        {"", "mnuRental2", "Rental", false},
        {"mnuRental2", "mnuAssess2", "Batch Assess Doctor Rentals", true},
        {"mnuRental2", "mnuElectric2", "Charge Electric Bill", true},
        {"mnuRental2", "mnuIndividualAssess", "Rental Assessment Entry", false},
        {"mnuRental2", "mnuPayment", "Post Partial Payment", false},
        {"mnuRental2", "mnuPaymentAdjust", "Adjust Partial Payment", false},
        {"mnuRental2", "mnuRevoke", "Revoke Assessment", false},
        {"mnuRental2", "mnuRentalReport", "Rental Report", false},
        {"mnuRental2", "mnuMonthlyRental", "Monthy Report", false},

        // ---- Reports ----
        {"", "mnuReports", "&Reports", false},
        {"mnuReports", "mnuSummaryofAccts", "Summary of Accounts", false},
        {"mnuReports", "mnuQO", "Quality Objective Report", false},
        {"mnuQO", "mnuPosting", "Post Aging Data", false},
        {"mnuQO", "mnuGenerateReport", "Generate Report", false},
        {"mnuGenerateReport", "mnuQAPart1", "QA Part 1", false},
        {"mnuGenerateReport", "mnuQAPart2", "QA Part 2", false},
        {"mnuGenerateReport", "mnuCompanyAging", "Company Aging", false},

        {"mnuReports", "mnuAccountsReceivable", "Accounts Receivable", false},
        {"mnuAccountsReceivable", "mnuAccountsReceivableSummary", "Summary", false},
        {"mnuAccountsReceivable", "mnuAccountsReceivableDetail", "Detail", false},
        {"mnuAccountsReceivable", "mnuAccountsReceivableByClassification", "By Classification", false},
        {"mnuAccountsReceivable", "mnuMonthlySummaryOfUnpaidBills", "Monthly Summary", false},
        {"mnuAccountsReceivable", "mnuARVer1", "QWT Ver 01", false},
        {"mnuARVer1", "mnuARVer1Summary", "Summary", false},
        {"mnuARVer1", "mnuARVer1Detailed", "Detailed", false},
        {"mnuAccountsReceivable", "mnuARVer02", "QWT Ver 02", false},
        {"mnuARVer02", "mnuARVer2Summary", "Summary", false},
        {"mnuARVer02", "mnuARVer2Detailed", "Detailed", false},
        {"mnuAccountsReceivable", "mnuAgingSeparator", "-", false},
        {"mnuAccountsReceivable", "mnuAgingSchedule", "Schedule", false},
        {"mnuAgingSchedule", "mnuAgingSchedulebyYear", "By Year", false},
        {"mnuAgingSchedule", "mnuAgingScheduleByMonth", "By Month", false},
        {"mnuAgingScheduleByMonth", "mnuAgingScheduleByMonthDetailed", "Detailed", false},
        {"mnuAgingScheduleByMonth", "mnuAgingScheduleByMonthSummarized", "Summarized", false},
        {"mnuAgingSchedule", "mnuAgingScheduleByAging", "By Aging", false},

        {"mnuReports", "mnuCollection", "Collection Reports", false},
        {"mnuCollection", "mnuDailyColectionReport", "Daily Collection Report", true},
        {"mnuCollection", "mnuBreakdownOfDailyCollection", "Breakdown of Daily Collection", true},
        {"mnuCollection", "mnuPaymentSummaryReport", "Payment Allocation Summary", false},
        {"mnuCollection", "mnuPaymentAllocationVerification", "Payment Allocation Verification", false},
        {"mnuCollection", "mnuUnallocatedCollection", "Unallocated Collection", false},
        {"mnuCollection", "mnuDoubtfulAccountPayments", "Doubtful Account Payments", false},
        {"mnuCollection", "mnuBadDebtAccountpayments", "Bad Debt Account Payments", false},
        {"mnuCollection", "mnuScheduleOfCollections", "Schedule of Collections", true},
        {"mnuCollection", "mnuMedicalFeeCollection", "Medical Fee Collection", false},
        {"mnuMedicalFeeCollection", "mnuMedicalFeeCollectionReport", "New", false},
        {"mnuMedicalFeeCollection", "mnuMedicalFeeCollectionReportReprint", "Reprint", false},
        {"mnuCollection", "mnuPerformanceCollectionReport", "Performance Collection Report", true},
        {"mnuCollection", "mnuBreakdownAnalysis", "Breakdown Analysis", true},
        {"mnuCollection", "mnuCompanyPayment", "Company Payment", false},
        {"mnuCompanyPayment", "mnuCompanyPaymentDetail", "Detail", false},
        {"mnuCompanyPayment", "mnuCompanyPaymentSummary", "Summary", false},
        {"mnuCollection", "mnuOverallCollection", "Overall Collection", false},
        {"mnuOverallCollection", "mnuOverCollectionDetail", "Detail", false},
        {"mnuOverallCollection", "mnuOverCollectionSummary", "Summary", false},
        {"mnuOverallCollection", "mnuOverCollectionByYear", "By Year", false},
        {"mnuOverallCollection", "mnuOverCollectionByMonth", "By Month", false},
        {"mnuCollection", "mnuSeparatorCollection", "-", false},
        {"mnuCollection", "mnuARCollection", "AR Collection", false},
        {"mnuARCollection", "mnuARCollectionSummary", "Summary", false},
        {"mnuARCollection", "mnuARCollectionDetailed", "Detailed", false},
        {"mnuCollection", "mnuHospBill", "Hospital Bill Allocated Payments", false},
        {"mnuHospBill", "mnuHBPayments", "Summary", false},
        {"mnuHospBill", "mnuHBPaymentsDetailed", "Detailed", false},
        {"mnuCollection", "mnuAllocatedPF", "PF Allocated Payments", false},

        {"mnuReports", "mnuAging", "Aging", false},
        {"mnuAging", "mnuAgingDetailed(1)", "Detailed", false},
        {"mnuAging", "mnuAgingDetailed(2)", "Summary", false},
        {"mnuAging", "mnuAgingDetailed(3)", "Fiscal Year", false},
        {"mnuAgingDetailed(3)", "mnuFiscal(1)", "Summary", false},
        {"mnuAgingDetailed(3)", "mnuFiscal(2)", "Breakdown", false},
        {"mnuAging", "mnuAgingEmployees", "Employees", false},
        {"mnuAging", "mnuKRVAging", "KRV Format", false},

        {"mnuReports", "mnuStatement", "Statement Of Account", false},
        {"mnuStatement", "mnuOpenItems", "Open Items", false},
        {"mnuOpenItems", "mnuInpatientOpenIems", "In Patient", false},
        {"mnuOpenItems", "mnuOutPatientOpenItems", "Out Patient", false},
        {"mnuOpenItems", "mnuAllOpenItems", "All", false},
        {"mnuStatement", "mnuOverallSOA", "Overall Statement of Accounts", false},
        {"mnuOverallSOA", "mnuInPatientSOA", "In Patient", false},
        {"mnuOverallSOA", "mnuOutPatientSOA", "Out Patient", false},
        {"mnuOverallSOA", "mnuAllSOA", "All", false},
        {"mnuOverallSOA", "mnuOverallSOAPersonal", "All Personal", false},
        {"mnuStatement", "mnuSummaryOfUnpaidBills", "Summary of Unpaid Bills", false},
        {"mnuSummaryOfUnpaidBills", "mnuSOAInPatient", "In Patient", false},
        {"mnuSummaryOfUnpaidBills", "mnuSOAOutPatient", "Out Patient", false},
        {"mnuSummaryOfUnpaidBills", "mnuSOAAll", "All", false},
        {"mnuSummaryOfUnpaidBills", "mnuUnpaidNoNegative", "No Negative Amounts", false},
        {"mnuSummaryOfUnpaidBills", "mnuUnpaidBillsbyPeriod", "by Period", false},
        {"mnuSummaryOfUnpaidBills", "mnusep", "-", false},
        {"mnuSummaryOfUnpaidBills", "mnuUnpaidbyInvoice", "by Invoice Number", false},
        {"mnuStatement", "mnuAgingbyCompany", "Aging by Company", true},
        {"mnuStatement", "mnuSummaryReport", "Summary Report", true},
        {"mnuSummaryReport", "mnuSummaryReportCompany", "Company", false},
        {"mnuSummaryReport", "mnuSummaryReportPersonal", "Personal", false},
        {"mnuStatement", "mnuOPDCharges", "Daily Charges", false},
        {"mnuStatement", "mnuRefund", "Refund", false},
        {"mnuStatement", "mnuEmployeesReport", "Employees Report", false},
        {"mnuEmployeesReport", "mnuEmployees", "Employees", false},
        {"mnuEmployeesReport", "mnuEmployeesPayments", "Employees Payments", false},
        {"mnuEmployeesReport", "mnuEmployeesMeds", "Employees Medicines", false},
        {"mnuStatement", "mnuSOAVrelFormat", "Statement of Accounts-VREL format", true},
        {"mnuStatement", "mnuROQ", "ROQ Format", false},
        {"mnuStatement", "mnuTransaction", "Transaction Report", false},
        {"mnuStatement", "mnuAccountLedger", "Account's Ledger", false},
        {"mnuStatement", "mnuSubsidiary", "Subsidiary Ledger", true},
        {"mnuSubsidiary", "mnuUnpaid", "Unpaid", false},
        {"mnuSubsidiary", "mnuFullyPaid", "Fully Paid", false},

        {"mnuReports", "mnuInvoicing", "Transmittal", false},
        {"mnuInvoicing", "mnuInvoicingIn", "In Patient", true},
        {"mnuInvoicing", "mnuInvoicingOut", "Out Patient", true},
        {"mnuInvoicing", "mnuInvoicingAll", "All", true},
        {"mnuInvoicing", "mnuInvoicingNew", "New", false},
        {"mnuInvoicing", "mnuInvoicingReprint", "Reprint", false},
        {"mnuInvoicing", "mnuInvoiceCancellation", "Cancellation", false},
        {"mnuInvoicing", "mnuEndorsementSeparator", "-", false},
        {"mnuInvoicing", "mnuEndorsement", "Transmittal Report", false},
        {"mnuEndorsement", "mnuEndorsementSummary", "Summary", false},
        {"mnuEndorsement", "mnuTransDetailed", "Detailed", false},
        {"mnuInvoicing", "HMOAR", "HMO AR Report", false},
        {"HMOAR", "HMOARSum", "Summary", false},
        {"HMOAR", "mnuHMOARReport", "Detailed", false},
        {"mnuInvoicing", "mnuUnTransmittedAccount", "UnTransmitted Accounts", false},
        {"mnuUnTransmittedAccount", "mnuUnTransmittedSummary", "Summary", false},
        {"mnuUnTransmittedAccount", "mnuUnTransmittedDetailed", "Detailed", false},
        {"mnuInvoicing", "mnuTransSOA", "List of Transmitted SOA", true},
        {"mnuTransSOA", "mnuTransSOASummary", "Summary", false},
        {"mnuTransSOA", "mnuTransSOADetailed", "Detailed", false},
        {"mnuInvoicing", "mnuTransAging", "Aging (Transmitted Account)", false},
        {"mnuTransAging", "mnuAgingTransmittal", "Summary", false},
        {"mnuTransAging", "mnuTransAgingDetailed", "Detailed", false},
        {"mnuInvoicing", "mnuHMOLedger", "HMO Ledger (Transmitted Accounts)", true},
        {"mnuInvoicing", "mnuAgingOld", "Aging (from Old Version)", true},
        {"mnuAgingOld", "mnuAgingbyCompanyOPDInvoice", "Aging by Company (OPD Invoice)", false},
        {"mnuAgingOld", "mnuAgingbyCompanyWithInvoice", "Aging by Company w/ Invoice", false},

        {"mnuReports", "mnuDoctorReports", "Doctor Reports", false},
        {"mnuDoctorReports", "mnuDoctorsChargesMenu", "Doctors Charges", false},
        {"mnuDoctorsChargesMenu", "mnuOCDetailed", "Detailed", false},
        {"mnuDoctorsChargesMenu", "mnuDoctorsCharges", "Summary", false},
        {"mnuDoctorReports", "mnuOutstandingDoctorCharges", "Outstanding Charges", false},
        {"mnuDoctorReports", "mnuOC", "Outstanding Charges", true},
        {"mnuDoctorReports", "mnuPaymentstoDoctor", "Payments to Doctor", false},
        {"mnuDoctorReports", "mnuDoctorCommissionLaboratory", "Laboratory", true},
        {"mnuDoctorReports", "mnuDoctorCommissionPT", "Physical Therapy", true},
        {"mnuDoctorReports", "mnuDoctorsCommission", "Commission", true},
        {"mnuDoctorsCommission", "mnuDoctorCommissionOthers", "New", false},
        {"mnuDoctorsCommission", "mnuDoctorCommissionReprint", "Reprint", false},
        {"mnuDoctorReports", "mnuDisbursement", "Disbursement", false},
        {"mnuDisbursement", "mnuDetails", "Details", false},
        {"mnuDisbursement", "mnuSummary", "Summary", false},
        {"mnuDisbursement", "mnuBankCopy", "Bank Copy", false},
        {"mnuBankCopy", "mnuSupport", "Supporting Copy", false},
        {"mnuBankCopy", "mnuATM", "ATM Diskette", false},
        {"mnuDisbursement", "mnuPosted", "Posted Transactions", true},
        {"mnuDoctorReports", "mnuLocalPosting", "Post Local Copy (Per Doctor)", false},
        {"mnuDoctorReports", "mnuAcct", "Accounting Report", false},
        {"mnuDoctorReports", "mnuWTAX", "WithHolding Tax Report", false},
        {"mnuWTAX", "mnuConso", "Consolidated PF Disbursement", false},
        {"mnuWTAX", "mnuForm2307", "FORM 2307", false},
        {"mnuDoctorReports", "mnuPFPatientLedger(0)", "PF Patient's Ledger", false},
        {"mnuDoctorReports", "mnuPFPatientLedger(1)", "PF AR Report", true},

        {"mnuReports", "mnuOtherS", "Others", false},
        {"mnuOtherS", "mnuMonthlyCensus", "Monthly Census", false},
        {"mnuOtherS", "mnuOPDSOABatch", "OPD SOA ( Batch )", false},
        {"mnuOPDSOABatch", "mnuOPDSOABatchDetailed", "Detailed", false},
        {"mnuOPDSOABatch", "mnuOPDSOABatchSummary", "Summary", false},
        {"mnuOtherS", "mnuProoflist", "Daily Discharges Prooflist", false},
        {"mnuOtherS", "mnuReceivableDischarges", "Receivable Discharges", false},
        {"mnuReceivableDischarges", "mnuReceivableDischargesFortheDay", "Detailed", false},
        {"mnuReceivableDischarges", "mnuReceivableDischargesSummary", "Summary", false},
        {"mnuOtherS", "mnuOutPatientAccountStatus", "Out-Patient Account Status", false},
        {"mnuOtherS", "mnuOthersSep1", "-", false},
        {"mnuOtherS", "mnuPaymentReport", "Collection Report", false},
        {"mnuOtherS", "mnuScheduleofDiscountReport", "Schedule of Discount", false},
        {"mnuOtherS", "mnuSummaryofDiscount", "Summary of Discount", false},
        {"mnuOtherS", "mnuPromisoryNote", "Promisory Note", false},
        {"mnuOtherS", "mnuSpecialProcedues", "Special Procedures", false},
        {"mnuOtherS", "mnuMultipleCompany", "Multiple Company", false},
        {"mnuOtherS", "mnuRefundVoucher", "Refund Voucher", false},
        {"mnuOtherS", "mnuMedicareBalances", "Medicare Balances", false},
        {"mnuOtherS", "mnuCoMakerReport", "Co-Maker", false},
        {"mnuOtherS", "mnuLumpsum", "AR Collection List", false},
        {"mnuOtherS", "mnuDischarges", "Total Discharges per Company", false},
        {"mnuOtherS", "mnuFringeBenefit", "Fringe Benefit", false},
        {"mnuOtherS", "mnuOthersSep2", "-", false},
        {"mnuOtherS", "mnuListOfPostedTransactions", "List of Posted Transactions", false},
        {"mnuOtherS", "mnuMedicalStaffBenefits", "List of Medical Staff Benefits", false},
        {"mnuOtherS", "mnuBlocklistedPatients", "List of Blocklisted Patients", false},
        {"mnuOtherS", "mnuSummaryOfPatientWDiagnosis", "Summary of Patients w/ Diagnosis", false},
        {"mnuOtherS", "mnuCollectorsArea", "Collector's Assigned Area", true},
        {"mnuOtherS", "mnuExtensionInPatient", "Monthly Extension - In Patient", true},
        {"mnuOtherS", "mnuExtensionOut", "Monthly Extension - Out Patient", true},
        {"mnuOtherS", "mnuPersonalAccountsWithBalances", "Personal Accounts With Balances", false},
        {"mnuOtherS", "mnuPersonalAccounts5tUp", "Personal Accounts 5,000 and Up", false},
        {"mnuOtherS", "mnuNAROLReport", "Hospital Health Care", false},
        {"mnuOtherS", "mnuOthersSep3", "-", false},
        {"mnuOtherS", "mnuReportComparative", "Comparative Credit and Collection Report", true},
        {"mnuOtherS", "mnuIncomeComp", "Income of All Companies", true},
        {"mnuIncomeComp", "mnuIncomeInDetailed", "[Inpatient] Income All Companies", false},
        {"mnuIncomeComp", "mnuIncomeInSummary", "[Inpatient] Income All Companies Summary", false},
        {"mnuIncomeComp", "mnuIncomeOutSummary", "[Outpatient]Income All Companies", false},

        {"mnuReports", "mnuChargeInterest", "Charge Interest Rate", false},
        {"mnuReports", "mnuAdditionalReport", "Additional Reports", false},

        // ---- ZUQ Reports ----
        {"", "mnuZUQ", "&ZUQ Reports", true},
        {"mnuZUQ", "mnuReceivableMovement", "Receivable Movement", false},
        {"mnuZUQ", "mnuZUQReceivableAging", "Receivable Aging", false},
        {"mnuZUQ", "mnuCommission", "Commission Report", false},

        // ---- Maintenance ----
        {"", "mnuTolvMaintenanceMenu", "&Maintenance", false},
        {"mnuTolvMaintenanceMenu", "mnuCompanyInfo", "Company Info", false},
        {"mnuTolvMaintenanceMenu", "mnuInquiryOfGuarantor", "Inquiry of Guarantor", false},
        {"mnuTolvMaintenanceMenu", "mnuReprintSlip", "Reprint Charge Slip", true},
        {"mnuTolvMaintenanceMenu", "mnuORCollectionEntry", "OR Collection Entry", true},
        {"mnuTolvMaintenanceMenu", "mnuReceivablesWNoAccountNumber", "Receivables W/ no Account #", true},
        {"mnuTolvMaintenanceMenu", "mnuReturnedMedicines", "Returned Medicines", true},
        {"mnuTolvMaintenanceMenu", "mnuUpdateLumpsumPayment", "Update Lumpsum Payment", true},
        {"mnuTolvMaintenanceMenu", "mnuBuildFile", "Build File", false},
        {"mnuBuildFile", "mnuBuildCoMaker", "Co Maker", false},
        {"mnuBuildFile", "mnuARInfo", "AR Info", false},
        {"mnuBuildFile", "mnuSectionHeads", "Section Heads", false},
        {"mnuBuildFile", "mnuCollectors", "Collectors", false},
        {"mnuBuildFile", "mnuDoctor", "Doctor", false},
        {"mnuBuildFile", "mnuEmpDept", "Update Employee's Department", false},
        {"mnuBuildFile", "mnuImportMasters", "Import Masters and Number Series", false},
        {"mnuTolvMaintenanceMenu", "mnuUnpost", "Unpost Posted Disbursement", false},
        {"mnuTolvMaintenanceMenu", "mnuUpdateAccount", "Update Chargeslip Account issued in Pharmacy/CSR", false},
    };
    return table;
}

// The place of a row is its button's number, counted from 1 with the separators included: the two
// empty rows are 4 and 9, so PxLedger is 12 and DocDiscRef 18. ToolbarButton values are used as
// these numbers and the picture list in BuildToolbar runs in parallel, so a row that is inserted
// or moved needs both changed with it.
const std::vector<MainToolbarButton>& MainToolbarTable()
{
    static const std::vector<MainToolbarButton> table = {
        {"ORDataCorrection", "OR Data Correction", {}, false},
        {"Verification", "Verification", {}, false},
        {"ChargeSlip", "Charge Slip Reprinting", {}, false},
        {"", "", {}, false},
        {"ConsolidatedAR", "Consolidated AR Patients", {}, false},
        {"PatientProfile",
         "Patient's Profile",
         {{"PatientProfileSelect", "Select"}, {"PatientProfileNew", "New"}},
         false},
        {"Blocklist", "Blocklist/Revoke Blocklisting", {}, false},
        {"ManualPosting", "Manual Posting", {{"ManualPostingSelect", "Select"}, {"ManualPostingNew", "New"}}, false},
        {"", "", {}, false},
        {"UpdateAccount", "Update Account Number", {}, false},
        {"Zoning", "Zoning Entry", {}, false},
        {"PxLedger", "Patient's Ledger", {}, false},
        {"CIFile", "CI File", {}, false},
        {"ER", "ER Findings", {}, false},
        {"Registration", "Manual Posting of Receivables", {}, false},
        {"Transfer", "Transfer to Other Account", {}, false},
        {"RevTrans", "", {}, true},
        {"DocDiscRef", "Doctors Referral Discount", {}, true},
    };
    return table;
}

// Answers the changes in the order they must be applied; where two rules name the same item, the
// later one wins. The function touches no window, so what a client sees can be worked out from the
// two arguments alone. Items that no rule names keep the state the tables give them.
QList<VisibilityChange> VisibilityRules(const QString& clientCode, int activateSalaryDeduction)
{
    QList<VisibilityChange> rules;
    // Holds for every client: no later rule shows this item again.
    rules.append({.hideItems = {"mnuAgingEmployees"}});
    // The two top-level rental menus are exchanged here: a client other than KRV loses mnuRental
    // and has mnuRental2. Hiding a submenu such as mnuDisbursement takes everything below it out
    // of reach, so its children need no entries.
    if (clientCode != "KRV")
        rules.append({.hideItems = {"mnuDisbursement", "mnuAcct", "mnuWTAX", "mnuQO", "mnuRental", "mnuKRVAging",
                                    "mnuSummaryofAccts", "mnuROQ", "mnuARCollection", "mnuLocalPosting", "mnuUnpost"},
                      .showItems = {"mnuAging", "mnuRental2"}});
    // Hiding mnuAgingDetailed(3) also removes the two mnuFiscal items, which can be reached only
    // through it.
    if (clientCode != "QWT")
        rules.append({.hideItems = {"mnuEmployeesReport", "mnuTransaction", "mnuMonthlyCensus", "mnuARVer1",
                                    "mnuARVer02", "mnuAgingDetailed(3)"}});
    const QStringList salary{"mnuSalaryDeduction", "mnuSalaryDeductCancel"};
    // Only the value 1 shows the two salary deduction items; 0 and every other number hide them.
    if (activateSalaryDeduction == 1)
        rules.append({.showItems = salary});
    else
        rules.append({.hideItems = salary});
    // Must stay after the rule for clients other than KRV, which also applies to ZUQ and shows
    // mnuRental2. In the other order the menu hidden here would come back.
    if (clientCode == "ZUQ")
        rules.append(
            {.hideItems = {"mnuRental2"}, .showItems = {"mnuZUQ"}, .showButtons = {ToolbarButton::DocDiscRef}});
    // Of these five, only mnuTransSOA and mnuHMOLedger start hidden in the table; the other three
    // are visible already, and the rule keeps them so whatever an earlier rule did.
    if (clientCode == "PYO")
        rules.append({.showItems = {"mnuHospBill", "mnuTransAging", "mnuAllocatedPF", "mnuTransSOA", "mnuHMOLedger"}});
    // The three items and the RevTrans button all start hidden in their tables, so this rule is
    // what brings them up.
    if (clientCode == "JELTO")
        rules.append(
            {.showItems = {"mnuIncomeComp", "mnuAgingOld", "mnuSubsidiary"}, .showButtons = {ToolbarButton::RevTrans}});
    // mnuTransSOA and mnuHMOLedger start hidden anyway; the other three are visible by the table
    // and go away only through this rule.
    if (clientCode == "GASPO")
        rules.append(
            {.hideItems = {"HMOAR", "mnuUnTransmittedAccount", "mnuTransSOA", "mnuTransAging", "mnuHMOLedger"}});
    return rules;
}

// Builds a path from the documents folder, the report's base name, the moment and the extension,
// and then looks for a name not yet in use. The extension is given without its dot. Nothing is
// created or reserved here, so the file exists only once the caller has written it.
QString ReportExportPath(const QString& reportPath, const QString& userProfile, const QDateTime& moment,
                         const QString& extension)
{
    const components::FileSystemObject files;
    // A copy, because an empty profile may be replaced below before the folder is formed.
    QString profile = userProfile;
#ifndef Q_OS_WIN
    // A workstation without a Windows profile keeps its documents under the home folder.
    if (profile.isEmpty())
        profile = QDir::homePath();
#endif
    // The fixed folder serves only when the profile is still empty at this point. Outside Windows
    // the home folder has normally filled it by now.
    const QString folder = profile.isEmpty() ? QStringLiteral("C:\\My Documents")
                                             : files.BuildPath(profile, QStringLiteral("My Documents"));
    // Case matters in the format: MM is the month and mm the minutes. With no AM/PM marker hh
    // counts 24 hours, so an afternoon export does not share a name with a morning one. The parts
    // run from year to second, so the names of one report sort by time.
    const QString stem =
        files.BuildPath(folder, files.GetBaseName(reportPath) + "." + moment.toString("yyyy.MM.dd.hh.mm.ss"));
    QString path = stem + "." + extension;
    // Reached when the same report is exported again within one second. The plain name counts as
    // the first, so the next are "stem (2).pdf" and "stem (3).pdf". The extension is added after
    // arg() has run, so a percent sign in it would not be taken for a placeholder.
    for (int counter = 2; files.FileExists(path); ++counter)
        path = stem + QStringLiteral(" (%1).").arg(counter) + extension;
    return path;
}

// Translates a toolbar or drop-down key into the command it runs. Most keys lead to a menu item's
// name, so button and menu share one handler and one check of the right; Registration and
// ManualPostingNew even share mnuManualPostingNew. An unlisted key answers an empty string, which
// the click handlers take as nothing to do, as for the faces of PatientProfile and ManualPosting.
QString ToolbarCommand(const QString& key)
{
    static const QHash<QString, QString> commands = {
        {"ORDataCorrection", "mnuORCollectionEntry"},
        {"UpdateAccount", "mnuUpdateOfAccountNumber"},
        {"ConsolidatedAR", "mnuConsolidatedPatientsAR"},
        {"PxLedger", "mnuPatientsLedger"},
        {"Verification", "mnuVerification"},
        {"Blocklist", "mnuBlocklist"},
        {"Registration", "mnuManualPostingNew"},
        {"ChargeSlip", "mnuReprintSlip"},
        {"Transfer", "mnuPartitionAccount"},
        {"PatientProfileNew", "mnuCompanyProfileNew"},
        {"PatientProfileSelect", "mnuCompanyProfileSelect"},
        {"ManualPostingNew", "mnuManualPostingNew"},
        {"ManualPostingSelect", "mnuManualPostingSelect"},
        // Buttons with a command of their own, connected by the subsystem that owns their window.
        {"Zoning", "Zoning"},
        {"CIFile", "CIFile"},
        {"ER", "ER"},
        {"DocDiscRef", "DocDiscRef"},
        {"RevTrans", "RevTrans"},
    };
    return commands.value(key);
}

namespace mainwindow {

// mnuBlocklist_Click reads the answer to choose its question: "B" means the patient is blocklisted
// now.
QString PatientStatusQuery(const QString& hospNum)
{
    return "Select PatientStatus from Patient_Data..tbMaster Where HospNum = " + db::Quote(hospNum);
}

// The statement carries the patient but no direction. The click handler sends the same text to
// blocklist and to revoke, so the status it read beforehand only words the messages.
QString BlocklistStatement(const QString& hospNum)
{
    return "Billing..sp_Tolv_BlockListOrRevokeBlocklisting " + db::Quote(hospNum);
}

// Has to be executed before the consolidated report is prepared, since the report prints what this
// call leaves behind.
QString ConsolidatedARStatement(const QString& hospNum)
{
    return "Billing..sp_Tolv_RepConsolidatedPatientsAR " + db::Quote(hospNum);
}

// Only whether a row comes back is of interest, so one is enough and no order is given.
QString AnyGuarantorQuery()
{
    return "select top 1 * From Patient_Data..tbPatientGuarantor";
}

} // namespace mainwindow

// Both parts go into one status panel, so the run of spaces is what keeps them apart.
QString frmMain::UserStatusText(const QString& employeeName, const QString& serverName)
{
    return "User: " + employeeName + "           SERVER NAME: " + serverName;
}

// Finds any row of the menu table by name, submenus and separators included. A name the table
// lacks answers null, so callers test the result before they use it.
QAction* frmMain::Item(const QString& name) const
{
    return items_.value(name).data();
}

// Only rows with children have a menu here. For a plain item such as mnuExit the answer is null
// although Item() finds its action.
QMenu* frmMain::Menu(const QString& name) const
{
    return menus_.value(name).data();
}

// Positions count from 1 and include separators, so position 1 is buttons_[0]. Zero, negative
// numbers and positions past the last button answer null instead of reading outside the list.
QAction* frmMain::Button(int position) const
{
    if (position < 1 || position > int(buttons_.size()))
        return nullptr;
    return buttons_[position - 1].data();
}

// Relies on the enum's values being the one-based positions of MainToolbarTable; the cast does no
// other translation.
QAction* frmMain::Button(ToolbarButton button) const
{
    return Button(static_cast<int>(button));
}

// Finds the position by searching the table, not the actions, which works because BuildToolbar
// adds exactly one entry to buttons_ for each row. An empty key is refused, as it would otherwise
// match the first separator.
QAction* frmMain::ButtonByKey(const QString& key) const
{
    const auto& table = MainToolbarTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (!key.isEmpty() && key == QLatin1String(table[i].key))
            return Button(int(i) + 1);
    return nullptr;
}

// For the entries inside a drop-down, such as PatientProfileSelect. They are kept apart from the
// buttons because they have no position on the toolbar.
QAction* frmMain::ButtonMenuItem(const QString& key) const
{
    return buttonMenuItems_.value(key).data();
}

// The widget the toolbar made for an action. Null when the position is out of range, when there is
// no toolbar, or when the widget is not a tool button, as for a separator.
QToolButton* frmMain::ButtonWidget(int position) const
{
    QAction* action = Button(position);
    return action && ToolBar() ? qobject_cast<QToolButton*>(ToolBar()->widgetForAction(action)) : nullptr;
}

// Writes the rights layer. Granting also clears an earlier refusal by the filter, while
// withholding leaves the filter's layer alone. A null action is accepted, so a caller may pass the
// result of a lookup unchecked.
void frmMain::SetRightAllowed(QAction* action, bool allowed)
{
    if (!action)
        return;
    action->setProperty(kRightAllowed, allowed);
    // Applying the rights decides for every item they grant, whatever the searcher's filter said: the
    // filter applies again the next time the searcher acts (whichever ran last decides). What the
    // rights withhold the filter never enables.
    if (allowed)
        action->setProperty(kFilterAllowed, true);
    // Reads both properties, so it has to come after both are written. After a grant the action is
    // enabled even if the filter had refused it a moment before.
    applyLayers(action);
}

// Writes the filter layer only. On an item whose right is withheld, allowing it here changes the
// property but the action stays disabled; where the right is granted or was never applied, the
// filter alone decides.
void MainWindowItems::SetFilterAllowed(QAction* action, bool allowed)
{
    if (!action)
        return;
    action->setProperty(kFilterAllowed, allowed);
    applyLayers(action);
}

// Hands out the default main window as its MainWindowItems interface, so code that enables items
// need not know frmMain.
MainWindowItems& MainWindow()
{
    return frmMain::Default();
}

// Answers a reference to the stored function, so assigning to it replaces how the program ends. It
// may also be set to an empty function, and Form_Unload tests for that before calling it.
std::function<void()>& frmMain::EndProcess()
{
    static std::function<void()> end = [] { QCoreApplication::exit(0); };
    return end;
}

// Creates everything the event handlers later look up: the menu items, the buttons, the three
// status panels and the clock. Data about the user is filled in afterwards by Form_Load.
void frmMain::BuildControls()
{
    SetCaption("TOLV");
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    BuildMenus();
    BuildToolbar();

    sbStatusBar = StatusBar();
    // Panels are added only to an empty bar, so a bar that already has some is not given three
    // more. The order is fixed by use: panel 1 takes the user and server, panel 2 the date, panel
    // 3 the time.
    if (sbStatusBar && sbStatusBar->PanelCount() == 0) {
        sbStatusBar->AddPanel();
        sbStatusBar->AddPanel(QString(), 1500);
        sbStatusBar->AddPanel(QString(), 1500);
    }
    // The window is the timer's parent, so the timer ends with it. It ticks every second although
    // the panel shows minutes, which keeps the shown minute from lagging by much more than a
    // second.
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, [this] { ShowClock(); });
    clock_->start();
    resize(1024, 720);
}

// Walks the menu table twice: first to learn which names are parents, then to create a separator,
// a submenu or a plain item for each row. Every action is recorded in items_ and every submenu in
// menus_, which Item() and Menu() read. The commands this window carries out itself are registered
// last.
void frmMain::BuildMenus()
{
    // The lookups start empty, so none of their entries can point to an action of an earlier
    // build.
    items_.clear();
    menus_.clear();
    commands_.clear();
    QMenuBar* bar = MenuBar();
    const auto& table = MainMenuTable();
    // Which names have children: those become submenus.
    QSet<QString> parents;
    // Needs a pass of its own: a row does not say that it has children, and its children come only
    // after it. The empty parent name gets into the set too, but no row is named that, so it never
    // matches.
    for (const MainMenuItem& item : table)
        parents.insert(QLatin1String(item.parent));

    for (const MainMenuItem& item : table) {
        const QString name = QLatin1String(item.name);
        const QString parentName = QLatin1String(item.parent);
        // Finds a menu only if the parent's row was handled earlier in this loop. Null stands for
        // the menu bar and is right only for rows without a parent.
        QMenu* parentMenu = parentName.isEmpty() ? nullptr : menus_.value(parentName).data();
        QAction* action = nullptr;
        // The separator is added through parentMenu without a test for null, so each "-" row of
        // the table must name a parent menu.
        if (QLatin1String(item.caption) == QLatin1String("-")) {
            action = parentMenu->addSeparator();
        } else if (parents.contains(name)) {
            // The submenu is owned by the menu it hangs in, or by the bar at top level, so it is
            // destroyed together with it.
            auto* menu =
                new QMenu(QString::fromUtf8(item.caption), parentMenu ? static_cast<QWidget*>(parentMenu) : bar);
            menu->setObjectName(name);
            menus_.insert(name, menu);
            action = parentMenu ? parentMenu->addMenu(menu) : bar->addMenu(menu);
        } else {
            action = parentMenu ? parentMenu->addAction(QString::fromUtf8(item.caption))
                                : bar->addAction(QString::fromUtf8(item.caption));
            // The name is captured by value, since the loop variable is gone when the click comes.
            // RunCommand looks the command up at that moment, so a subsystem may register its
            // commands after the menu is built. The guard makes the click a user action, which the
            // rights check on shown windows depends on.
            connect(action, &QAction::triggered, this, [this, name] { ui::Guard([&] { RunCommand(name); }); });
        }
        action->setObjectName(name);
        // Comes before keepMnemonicOnlyWhileVisible, whose first run reads the visibility to
        // decide whether the item keeps its letter.
        action->setVisible(!item.startsHidden);
        if (!action->isSeparator())
            keepMnemonicOnlyWhileVisible(action, QString::fromUtf8(item.caption));
        items_.insert(name, action);
    }

    // Only the commands carried out by this class are listed. A menu item without an entry here is
    // passed on by RunCommand to openers::FindCommand. The keys must match the names in the menu
    // table, since the clicked item's name is what is looked up.
    commands_.insert("mnuBlocklist", [this] { mnuBlocklist_Click(); });
    commands_.insert("mnuConsolidatedPatientsAR", [this] { mnuConsolidatedPatientsAR_Click(); });
    commands_.insert("mnuBlocklistedPatients", [this] { mnuBlocklistedPatients_Click(); });
    commands_.insert("mnuCoMakerReport", [this] { mnuCoMakerReport_Click(); });
    commands_.insert("mnuInquiryOfGuarantor", [this] { mnuInquiryOfGuarantor_Click(); });
    commands_.insert("mnuReceivablesWNoAccountNumber", [this] { mnuReceivablesWNoAccountNumber_Click(); });
    commands_.insert("mnuUserSettings", [this] { mnuUserSettings_Click(); });
    commands_.insert("mnuPrinterSetup", [this] { mnuPrinterSetup_Click(); });
    commands_.insert("mnuExit", [this] { mnuExit_Click(); });
}

// Creates one action for each row of the toolbar table, in order, with a menu for the rows that
// have drop-down entries. Each action, separators too, goes into buttons_ so that the positions
// stay those of the table.
void frmMain::BuildToolbar()
{
    buttons_.clear();
    buttonMenuItems_.clear();
    QToolBar* bar = ToolBar();
    bar->setObjectName("Toolbar1");
    bar->setMovable(false);
    // One picture for each row of MainToolbarTable, found by the same index. SP_CustomBase fills
    // the places of the two separators, where no picture is read; without these fillers the
    // buttons after them would take the wrong pictures.
    static const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_DialogApplyButton,
        QStyle::SP_FileDialogContentsView,
        QStyle::SP_CustomBase,
        QStyle::SP_FileDialogListView,
        QStyle::SP_FileDialogInfoView,
        QStyle::SP_MessageBoxCritical,
        QStyle::SP_FileIcon,
        QStyle::SP_CustomBase,
        QStyle::SP_BrowserReload,
        QStyle::SP_DirHomeIcon,
        QStyle::SP_FileDialogNewFolder,
        QStyle::SP_MessageBoxQuestion,
        QStyle::SP_MessageBoxWarning,
        QStyle::SP_DialogSaveButton,
        QStyle::SP_ArrowForward,
        QStyle::SP_DialogResetButton,
        QStyle::SP_DialogHelpButton,
    };
    const auto& table = MainToolbarTable();
    // Goes by index instead of by element because the same i picks the row and its picture.
    for (size_t i = 0; i < table.size(); ++i) {
        const MainToolbarButton& button = table[i];
        const QString key = QLatin1String(button.key);
        QAction* action = nullptr;
        if (key.isEmpty()) {
            action = bar->addSeparator();
        } else {
            action = new QAction(ui::StandardIcon(pictures[i]), QString::fromUtf8(button.toolTip), bar);
            action->setObjectName(key);
            action->setToolTip(QString::fromUtf8(button.toolTip));
            if (!button.menu.isEmpty()) {
                auto* menu = new QMenu(this);
                for (const auto& [itemKey, caption] : button.menu) {
                    QAction* item = menu->addAction(caption);
                    item->setObjectName(itemKey);
                    buttonMenuItems_.insert(itemKey, item);
                    // The key is copied into a variable of the lambda's own, because itemKey is
                    // only a name bound to an element of the table row and the click comes long
                    // after this loop.
                    connect(item, &QAction::triggered, this,
                            [this, itemKey = itemKey] { ui::Guard([&] { Toolbar1_ButtonMenuClick(itemKey); }); });
                }
                action->setMenu(menu);
            }
            // The toolbar makes the button's widget when the action is added, so this must come
            // before widgetForAction is asked for it below.
            bar->addAction(action);
            // Drop-down buttons are connected here too. A click on their face arrives with a key
            // such as PatientProfile, for which ToolbarCommand has no command, so nothing runs.
            connect(action, &QAction::triggered, this, [this, key] { ui::Guard([&] { Toolbar1_ButtonClick(key); }); });
            if (!button.menu.isEmpty())
                if (auto* widget = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                    widget->setPopupMode(QToolButton::MenuButtonPopup);
        }
        action->setVisible(!button.startsHidden);
        // Separators are stored as well. If they were skipped, every position after the first one
        // would be too low by one, and later ones by two.
        buttons_.push_back(action);
    }
}

// Fills the status bar, lets the searcher show itself and then applies the client's visibility
// rules. The user's rights are not applied here but in Form_Activate.
void frmMain::Form_Load()
{
    // Without a logged-in user the first panel is left as it is, since both the name and the
    // server come from that object.
    if (ModTOLV::CurrentUser)
        sbStatusBar->Panels(1).SetText(
            UserStatusText(ModTOLV::CurrentUser->employeename(), ModTOLV::CurrentUser->ServerName()));
    ShowClock();
    // The searcher is reached through a function that may not be set, so it is tested first;
    // without one the window loads all the same.
    if (const auto& show = openers::Searcher().ShowInMainWindow)
        show();
    ApplyVisibilityRules();
}

// Carries out the rules one after another, and within a rule hides before it shows, so the last
// mention of an item decides. Only visibility changes: an item shown here may still be disabled
// for want of a right. Names and positions that cannot be found are passed over.
void frmMain::ApplyVisibilityRules()
{
    for (const VisibilityChange& rule : VisibilityRules(ModTOLV::ClientCode, ModTOLV::ActivateSalaryDeduction)) {
        for (const QString& name : rule.hideItems)
            if (QAction* item = Item(name))
                item->setVisible(false);
        for (const QString& name : rule.showItems)
            if (QAction* item = Item(name))
                item->setVisible(true);
        for (ToolbarButton position : rule.hideButtons)
            if (QAction* button = Button(position))
                button->setVisible(false);
        for (ToolbarButton position : rule.showButtons)
            if (QAction* button = Button(position))
                button->setVisible(true);
    }
}

// Runs each time the window becomes active, not only the first time, so the items follow the
// rights as they are read then. The search box gets the focus even when no user is set, because
// that step comes first.
void frmMain::Form_Activate()
{
    if (const auto& focus = openers::Searcher().FocusSearchBox)
        focus();
    if (!ModTOLV::CurrentUser)
        return;
    try {
        // The "3" selects the rights row of this application; the same value is the default form
        // type of rights::Row::Read.
        ModTOLV::ApplyUserRights(ModTOLV::CurrentUser->employeecode(), "3");
        // A success arms the message again, so a failure that comes after a recovery is reported
        // and not taken for the old one.
        rightsFailureShown_ = false;
    } catch (...) {
        // Closing the message activates the window again: the same failure is told once, not in a loop.
        if (!rightsFailureShown_) {
            // Set before the report and not after it, so that an activation arriving while the
            // message is still being dealt with already finds it true.
            rightsFailureShown_ = true;
            ui::ReportError(std::current_exception());
        }
    }
}

// Called by rights::HandOver when another user takes over the workstation. An exception is let
// through on purpose of that caller's design: HandOver catches it, goes on with the other windows
// and rethrows the first failure at the end.
void frmMain::ApplyRights()
{
    ModTOLV::ApplyUserRights(session::User().employeecode(), "3");
}

// The names of the commands this window handles itself, without those registered with openers.
// Sorting gives the same order on every call, whatever order the container holds its keys in.
QStringList frmMain::OwnCommands() const
{
    QStringList names = commands_.keys();
    names.sort();
    return names;
}

// Any answer other than Yes keeps the window open. The mode is not looked at, so the question is
// the same however the closing was started.
void frmMain::Form_QueryUnload(bool& cancel, ui::UnloadMode mode)
{
    if (ui::MsgBox("Are you sure you wan tto exit?", ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        cancel = true;
}

// The steps run from recording to ending: write the activity log, record the log-out, close the
// other windows, end the user's components, then end the process. The database work comes first,
// while the session is still in use. Each step that may fail is contained, so the last one is
// still reached.
void frmMain::Form_Unload(bool& cancel)
{
    // The user has confirmed: the program ends whatever happens below, and a failure to record the
    // log-out is shown rather than keeping the user in a program they asked to leave.
    ui::Guard([] { ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, "Exit program;"); });
    // Has a guard of its own, so the log-out is still recorded when writing the activity log has
    // failed.
    ui::Guard([] { session::Connection().Execute(ModTOLV::LogOutStatement(ModTOLV::CurrentEmployeeCode)); });
    // This window is left out because its own unload is what is running here.
    for (ui::Form* form : ui::Form::LoadedForms())
        if (form != this)
            form->Unload(ui::vbAppWindows);
    // Unlike the log-out above, a failure here is dropped without a message, and the program goes
    // on to end.
    try {
        if (ModTOLV::CurrentUser)
            ModTOLV::CurrentUser->ovantaclassess().endprogram();
    } catch (...) {
    }
    if (EndProcess())
        EndProcess()();
}

// Runs a command by name and tells whether one was found. True does not mean that it did its work:
// a user without the right is refused inside RunGuarded, and the answer is still true. This
// window's own commands take precedence over one registered under the same name.
bool frmMain::RunCommand(const QString& name)
{
    auto it = commands_.find(name);
    if (it != commands_.end()) {
        // The form type is empty because a menu command carries no request that could narrow the
        // right. Commands that no right names, such as mnuExit, are run by RunGuarded without a
        // check.
        rights::RunGuarded(name, QString(), it.value());
        return true;
    }
    // Commands of the subsystems above core are registered by those subsystems.
    if (const openers::Command command = openers::FindCommand(name)) {
        command();
        return true;
    }
    // Nobody handles the name, for example because no subsystem has registered it. The menu and
    // toolbar handlers ignore this answer, so such a click does nothing.
    return false;
}

void frmMain::Toolbar1_ButtonClick(const QString& key)
{
    // The drop-down buttons' faces name no command; they act through their menus.
    if (const QString command = ToolbarCommand(key); !command.isEmpty())
        RunCommand(command);
}

// Takes the keys of drop-down entries. PatientProfileNew, for instance, becomes
// mnuCompanyProfileNew, so it runs under the same right as the item in the File menu.
void frmMain::Toolbar1_ButtonMenuClick(const QString& key)
{
    if (const QString command = ToolbarCommand(key); !command.isEmpty())
        RunCommand(command);
}

// Lets the user pick a patient, reads the present status, asks for confirmation in words that fit
// it, and runs the one procedure that serves both directions.
void frmMain::mnuBlocklist_Click()
{
    // The selection is shared by the whole program, so it is emptied first; a patient chosen for
    // an earlier command cannot then be mistaken for this one's choice.
    ModTOLV::SelectedHospNum.clear();
    ModTOLV::SelectedAdmissionNumber.clear();
    if (!ModTOLV::GetSelectedPatient())
        return;
    db::Connection& connection = session::Connection();
    db::Recordset rs = connection.Execute(mainwindow::PatientStatusQuery(ModTOLV::SelectedHospNum));
    // A patient without a row counts as not blocklisted. The answer is kept in a variable because
    // the record set is closed before the question is shown, and the closing message needs it
    // again after the procedure has run.
    const bool blocklisted = !rs.Eof() && rs.Fields("PatientStatus").Text() == "B";
    rs.Close();
    if (ui::MsgBox(QString("Are you sure you want to ") + (blocklisted ? "revoke blocklisting of " : "blocklist ") +
                       "the patient?",
                   ui::vbQuestion | ui::vbYesNo, "Warning") != ui::vbYes)
        return;
    // Starts only after the user has said yes, and is released by hand before the closing message,
    // so that neither message box appears under a busy pointer.
    ui::Hourglass busy;
    connection.Execute(mainwindow::BlocklistStatement(ModTOLV::SelectedHospNum));
    busy.Release();
    ui::MsgBox(blocklisted ? "Revoke blocklisting successfull" : "The patient has been successfully blocklisted",
               ui::vbInformation, "Notification");
}

// Works in two steps on the chosen patient: the procedure fills the rows, then the report reads
// them. Leaving the picker without a choice ends the command before anything is run.
void frmMain::mnuConsolidatedPatientsAR_Click()
{
    ModTOLV::SelectedHospNum.clear();
    ModTOLV::SelectedAdmissionNumber.clear();
    if (!ModTOLV::GetSelectedPatient())
        return;
    // Declared outside the block so that it outlives the hourglass, which ends with the block
    // before the report window opens.
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        // The procedure gathers the patient's stays into the rows that the layout prints.
        session::Connection().Execute(mainwindow::ConsolidatedARStatement(ModTOLV::SelectedHospNum));
        prepared =
            reportoutput::Prepare(ModTOLV::ReportsFolder + "\\ConsolidatedARPatients.rpt", {ModTOLV::HospitalAddress});
    }
    reportoutput::Show(prepared, {.caption = "Consolidated AR Patients"});
}

void frmMain::mnuBlocklistedPatients_Click()
{
    // Kept in a variable because it is needed twice: to prepare the report and again for the offer
    // to export it.
    const QString path = ModTOLV::ReportsFolder + "\\BlockListedPatients.rpt";
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(path, {});
    }
    // The export is offered before the report window opens, and the same prepared report serves
    // both, so it is prepared only once.
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = "Blocklisted Patients"});
}

// The co-maker is chosen through the search, whose results are then read from the search object
// itself. The code selects the rows, and the description goes along in capitals for the printout.
void frmMain::mnuCoMakerReport_Click()
{
    // A reference is needed here: the search leaves CoMakerCode and CoMakerDesc in this object,
    // and they are read from it below.
    components::clsSearch& search = session::Billing().clsSearch();
    if (!search.SearchCoMaker("")) {
        ui::MsgBox("No data to print.", ui::vbCritical);
        return;
    }
    const QString path = ModTOLV::ReportsFolder + "\\CoMakerReport.rpt";
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(
        path, {search.CoMakerCode, ModTOLV::HospitalName, ModTOLV::HospitalAddress, search.CoMakerDesc.toUpper()});
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = "Co-Maker Report"});
}

// Checks that there is at least one guarantor before the user is asked to search for one. If the
// search is then left without a choice, the command ends with no message.
void frmMain::mnuInquiryOfGuarantor_Click()
{
    db::Recordset rs = session::Connection().OpenRecordset(mainwindow::AnyGuarantorQuery(), db::CursorType::Dynamic,
                                                           db::LockType::Optimistic);
    if (rs.Eof()) {
        ui::MsgBox("No data to print.", ui::vbInformation);
        // This early way out closes the record set itself, since it does not reach the close at
        // the end.
        rs.Close();
        return;
    }
    components::clsSearch& search = session::Billing().clsSearch();
    if (search.SearchGuarantor(" ")) {
        // Copied before the report is prepared, so the value no longer depends on the search
        // object, which other commands use as well.
        const QString guarantor = search.ResultCode;
        reportoutput::PreparedReport prepared;
        {
            ui::Hourglass busy;
            prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + "\\InquiryByGuarantor.rpt",
                                             {guarantor, ModTOLV::HospitalAddress});
        }
        reportoutput::Show(prepared, {.caption = "Inquiry By Guarantor"});
    }
    rs.Close();
}

// Needs no choice from the user: the layout takes only the hospital's address, and the report
// covers whatever rows it selects.
void frmMain::mnuReceivablesWNoAccountNumber_Click()
{
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + "\\ReceivableWithNoAccountNumber.rpt",
                                         {ModTOLV::HospitalAddress});
    }
    reportoutput::Show(prepared, {.caption = "Recevables W/ no Account #"});
}

// Checks the user itself, because no entry of rights::Table() names mnuUserSettings or the File
// menu above it, so RunGuarded lets the command through. Without this test every user could open
// the settings.
void frmMain::mnuUserSettings_Click()
{
    // The pointer is tested first, so with nobody logged in the request is refused like that of a
    // user without the permission.
    if (ModTOLV::CurrentUser && ModTOLV::CurrentUser->CheckUserSettings())
        frmUserSettings::Default().Show(ui::Modal);
    else
        ui::MsgBox("You are not authorized to edit USER SETTINGS.", ui::vbInformation, "Message");
}

void frmMain::mnuPrinterSetup_Click()
{
    // The printer dialog titled "Page Setup"; a cancel or any error is ignored and nothing is read back.
    try {
        // The printer object lives only as long as this block, so what is chosen in the dialog is
        // not kept by this window.
        QPrinter printer;
        printer.setDocName("Page Setup");
        ui::CurrentDialogs().AskPrinter(printer);
    } catch (...) {
    }
}

// Goes through the ordinary unload instead of ending the process, so the question in
// Form_QueryUnload and the log-out in Form_Unload apply here as they do when the window is closed
// in another way.
void frmMain::mnuExit_Click()
{
    Unload(ui::vbFormCode);
}

// Called once at load, so the panels are not empty until the first tick, and then by the timer. It
// does nothing while the bar is missing or has fewer than three panels.
void frmMain::ShowClock()
{
    if (!sbStatusBar || sbStatusBar->PanelCount() < 3)
        return;
    // Read once for both panels, so that around midnight the date and the time shown belong to the
    // same moment.
    const QDateTime now = lang::Now();
    // A fixed locale keeps the format the same on every workstation, whatever its regional
    // settings: five past two in the afternoon reads "2:05 PM", without a leading zero.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    sbStatusBar->Panels(2).SetText(us.toString(now.date(), "M/d/yyyy"));
    sbStatusBar->Panels(3).SetText(us.toString(now.time(), "h:mm AP"));
}
