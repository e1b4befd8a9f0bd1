#include "core/ModTOLV.h"
#include "core/ReportOutput.h"

#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/Layout.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Guard.h"

#include "support/PdfText.h"
#include "support/UiTest.h"
#include "support/db/LayoutReads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

// Every layout shipped for the demo client, prepared as the program prepares it (every table pointed at
// the billing database through the user's connection) and filled from the demo hospital.
namespace {

using namespace ModTOLV;

QString ShippedFolder()
{
    return QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports/REPORTS_DEMO");
}

// A house check's findings are its list of reads let through, each with its reason, and nothing else: a read of the
// list no longer found is refused too, so the list stays short and true.
void ExpectOnlyLetThrough(QStringList found, const QMap<QString, QString>& letThrough)
{
    for (auto it = letThrough.cbegin(); it != letThrough.cend(); ++it) {
        // One entry lets through every read of its text in its file: the same read twice has one reason.
        EXPECT_TRUE(found.removeAll(it.key()) > 0) << "no longer read: " << it.key().toStdString();
    }
    for (const QString& read : found)
        ADD_FAILURE() << read.toStdString();
}

// "Billing" for Billing.dbo.tbX: the database a location names before its first dot.
QString DatabaseOf(const QString& location)
{
    return location.section(u'.', 0, 0);
}

// A table of another database that reads its location (or has no command, which reads it too) reads
// the billing database's table of that name once the report is prepared: missing, or the wrong rows.
void ExpectNoRepointedReads(const report::LayoutDef& layout, const QString& file)
{
    for (const report::TableDef& table : layout.tables) {
        if (DatabaseOf(table.location).compare("Billing", Qt::CaseInsensitive) == 0)
            continue;
        EXPECT_FALSE(table.command.trimmed().isEmpty())
            << file.toStdString() << ": table " << table.name.toStdString() << " of " << table.location.toStdString()
            << " has no command, so it would read "
            << ("Billing" + table.location.mid(table.location.indexOf('.'))).toStdString();
        EXPECT_FALSE(table.command.contains("{Location}", Qt::CaseInsensitive))
            << file.toStdString() << ": table " << table.name.toStdString() << " of " << table.location.toStdString()
            << " reads {Location}; name its database in the command";
    }
    for (const auto& sub : layout.subreports)
        ExpectNoRepointedReads(*sub, file + " / " + sub->name);
}

class ShippedLayoutsOnDemo : public support::UiTest {
protected:
    static void SetUpTestSuite() { server_ = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo); }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariable("AR_SOURCE_DIR").isEmpty()) << "AR_SOURCE_DIR names the source tree";
        connection_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
        CurrentUser = std::make_shared<components::clsCurrentUser>();
        CurrentUser->Adopt(connection_,
                           components::UserIdentity{"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        db::Recordset settings = connection_->Execute("Select Company, Address1 From Patient_Data..tbHospitalInfo");
        HospitalName = settings.Fields("Company").Text();
        HospitalAddress = settings.Fields("Address1").Text();
        // As the program builds it: the folder, a backslash and the file name.
        ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
    }

    // The report the test prepared last, as a window prepares it.
    reportoutput::PreparedReport prepared_;
    void prepare(const QString& fileName, const QVariantList& parameters)
    {
        prepared_ = reportoutput::Prepare(fileName, parameters);
    }
    void prepareSubreport(const QString& name, const QVariantList& parameters)
    {
        reportoutput::PrepareSubreport(prepared_, name, parameters);
    }

    QString scalar(const QString& sql) { return connection_->Execute(sql).Fields(0).Text().trimmed(); }
    QString dateOf(const QString& sql)
    {
        return connection_->Execute(sql).Fields(0).Value().toDateTime().toString("MM/dd/yyyy");
    }

    static std::shared_ptr<localserver::LocalServer> server_;
    std::shared_ptr<db::Connection> connection_;
    // The prepared report written to paper and read back as pdftotext lays it out.
    QString paperText(const QString& name)
    {
        const QString pdf = out_.filePath(name + ".pdf");
        report::WritePdf(*prepared_, pdf);
        return support::PdfText(pdf);
    }

    QTemporaryDir out_;
};

std::shared_ptr<localserver::LocalServer> ShippedLayoutsOnDemo::server_;

TEST_F(ShippedLayoutsOnDemo, NoTableOfAnotherDatabaseReadsItsRepointedLocation)
{
    const QStringList files = QDir(ShippedFolder()).entryList({"*.rpt"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << ShippedFolder().toStdString();
    for (const QString& file : files)
        ExpectNoRepointedReads(report::LoadLayout(QDir(ShippedFolder()).filePath(file)), file);
}

TEST_F(ShippedLayoutsOnDemo, EveryLayoutFillsFromTheDemoHospital)
{
    // Codes the demo hospital has rows for, so each report has something to print.
    const QString coMaker = scalar("Select Min(Code) From Billing..tbTolvCoMaker");
    const QString coMakerName =
        scalar("Select LastName + ', ' + FirstName From Billing..tbTolvCoMaker Where Code = '" + coMaker + "'");
    // A guarantor's code is the account of the admission it answers for.
    const QString guarantor = scalar("Select Min(P.AccountNum) From Patient_Data..tbPatientGuarantor G Join "
                                     "Patient_Data..tbPatient P On P.IDNum = G.IDNum");
    const QString stay = scalar("Select Min(IDNum) From Billing..tbTolvLedger");
    const QString user = scalar("Select Min(EmployeeID) From Billing..tbBilling_UserLogin");
    const QString sequence = scalar("Select Min(LogSequence) From Billing..tbBilling_UserLogin");
    const QString firstLogin = dateOf("Select Min(LoginDate) From Billing..tbBilling_UserLogin");
    const QString lastLogin = dateOf("Select Max(LoginDate) From Billing..tbBilling_UserLogin");
    const QString patient = scalar("Select Min(T.HospNum) From Billing..tbTolvMaster T Where Exists "
                                   "(Select 1 From Billing..tbTolvLedger L Where L.IDNum = T.IDNum)");
    const QString roomStay = scalar("Select Min(IDNum) From Billing..tbBillDailyBill Where RevenueID = 'RB'");
    // The verification layouts print the lines of a charge slip and of a receipt; the interest list the
    // work list its procedure collected for the user.
    const QString refNum = scalar("Select Min(RefNum) From Billing..tbBillDailyBill Where DrCr = 'D'");
    const QString orNum = scalar("Select Min(O.RefNum) From Billing..tbCashORMaster O Where Exists "
                                 "(Select 1 From Billing..tbBillDailyBill B Where B.RefNum = O.RefNum)");
    connection_->Execute("Billing..TOLV_InsertUnpaidBills 'PERSONAL', '00101', '01/01/2020', '12/31/2026 23:59:59.99'");
    const QString voucher = scalar("Select Min(VoucherNum) From Billing..tbBillRefundVoucher");
    const QString voucherStay =
        scalar("Select IDNum From Billing..tbBillRefundVoucher Where VoucherNum = '" + voucher + "'");
    const QString visit = scalar("Select Min(IDNum) From Billing..tbBillOPDailyOut");
    // The standard values of the statements of one account (and the letterhead flag of the complete ones).
    auto statement = [&](const QString& stayNumber, bool complete) {
        QVariantList values{stayNumber, "", HospitalAddress, "A PATIENT", "AN ADDRESS", "A COMPANY", patient};
        for (int i = 0; i < 6; ++i)
            values << "";
        values << "CLERK"
               << ""
               << "";
        for (int i = 0; i < 8; ++i)
            values << "FOOTER";
        values << "TIN"
               << "CONTACT" << 0.0 << ""
               << ""
               << "0";
        if (complete)
            values << "N";
        return values;
    };
    // The consolidated receivable layout prints what its procedure gathered for one patient.
    connection_->Execute("Billing..sp_Tolv_RepConsolidatedPatientsAR '" +
                         scalar("Select Min(HospNum) From Billing..tbTolvMaster") + "'");

    // The collection reports of one date print its receipts; the KRV proof list the discharges of a day
    // the dump gathered for the user.
    const QString receiptDay = dateOf("Select Min(TransDate) From Billing..tbCashORMaster");
    const QString dischargeDay = dateOf("Select Min(DcrDate) From Patient_Data..tbPatient");
    connection_->Execute("Billing..DichargeProoflist_DumpData '" + dischargeDay + "', '" + dischargeDay + "','00101'");
    // The comparative and the fiscal aging reports print what their procedures gathered for the month.
    connection_->Execute("BILLING..sp_Tolv_Load_CreditAndCollectionComparative '12/01/2026', '12/31/2026 23:59:59.99'");
    connection_->Execute("Billing..TOLV_GenerateARSummaryReport '12/31/2026', '00101', 0");

    // The period reports take the demo's months of discharges, and the scope flag as the window passes it.
    const QString from = "09/01/2026", to = "12/31/2026";
    const QVariant company = QVariant::fromValue<short>(0), personal = QVariant::fromValue<short>(1);

    // The daily charges window's ten values for a company or a business class, over the demo's months.
    auto dailyCharges = [&](const QString& account, const QString& patientType, const QString& businessClass) {
        return QVariantList{account,       HospitalAddress, "A COMPANY",  "AN ADDRESS", "CRUZ, ROSA",
                            "Credit Head", "09/01/2026",    "12/31/2026", patientType,  businessClass};
    };

    // The finance side's reports: the charges of the demo's days by revenue code and item, an account's
    // subsidiary ledger with a stay that owes and one fully paid, and the receipts of a day.
    const QString chargeFrom = dateOf("Select Min(TransDate) From Billing..tbBillDailyBill");
    const QString chargeTo = dateOf("Select Max(TransDate) From Billing..tbBillDailyBill");
    const QString chargedItem = scalar("Select Min(ItemID) From Billing..tbBillDailyBill Where DrCr = 'D'");
    const QString itemCode =
        scalar("Select Min(RevenueID) From Billing..tbBillDailyBill Where ItemID = '" + chargedItem + "'");
    const auto charges = [&](const QString& code, const QVariant& withTax) {
        return QVariantList{chargeFrom, code, "A", chargeTo, withTax};
    };
    const auto ledgerOf = [&](const QString& having) {
        const QString account = scalar("Select Min(AccountNum) From (Select AccountNum From Billing..tbTolvLedger "
                                       "Group By AccountNum, IDNum Having " +
                                       having + ") X");
        db::Recordset record = connection_->Execute("Billing..sp_Tolv_GetAccountName '" + account + "'");
        return QVariantList{account, HospitalName, HospitalAddress, record.Fields("Company").Text(),
                            record.Fields("Address").Text()};
    };

    const QVariantList agingDetail{
        "01/01/2026", "12/14/2026 23:59:59.99", HospitalAddress, "C0021", "", "0", "0", "1", "0", "0"};
    const QVariantList agingSummary{
        "01/01/2026", "12/14/2026 23:59:59.99", HospitalAddress, "", "", "1", "0", "00101", "0", "0"};
    const QVariantList accountsOfDay{
        "12/10/2026", "12/10/2026 23:59:59.99", "C0021", HospitalName, HospitalAddress, "12/10/2026", "SANTOS, ANA"};
    const struct {
        const char* file;
        QVariantList parameters; // as the program passes them, by position
        int minimumRows;
    } cases[] = {
        {"BlockListedPatients.rpt", {}, 1},
        {"CoMakerReport.rpt", {coMaker, HospitalName, HospitalAddress, coMakerName}, 1},
        {"ConsolidatedARPatients.rpt", {HospitalAddress}, 1},
        {"InquiryByGuarantor.rpt", {guarantor, HospitalAddress}, 1},
        {"ListOfAREntries.rpt", {stay, HospitalAddress}, 2},
        {"ReceivableWithNoAccountNumber.rpt", {HospitalAddress}, 1},
        {"listcompany.rpt", {HospitalAddress, HospitalName, "", "8"}, 2},
        {"listcompany.rpt", {HospitalAddress, HospitalName, "", "9"}, 1},
        {"listcompany.rpt", {HospitalAddress, HospitalName, "", "1"}, 3},
        {"listuserlogs.rpt", {"3", "", firstLogin, lastLogin + " 23:59:59.99", HospitalName, HospitalAddress}, 2},
        {"listuserlogs.rpt", {"1", user, "", "", HospitalName, HospitalAddress}, 1},
        {"listuserlogs.rpt", {"2", sequence, "", "", HospitalName, HospitalAddress}, 1},
        {"ReceivableLedger.rpt", {patient, "P", HospitalAddress, "A PATIENT", "AN ADDRESS"}, 2},
        {"ReceivableLedger.rpt", {patient, "E", HospitalAddress, "", ""}, 1},
        {"HistoryOfRoomAccomodation.rpt", {roomStay, "Mr. Juan Cruz"}, 1},
        {"PatientInformation.rpt", {roomStay, HospitalAddress}, 1},
        {"AccountNumHistory.rpt", {stay, "Mr. Juan Cruz"}, 1},
        {"HBPSCommunication.rpt", {stay, HospitalAddress}, 0},
        {"RefundVoucher.rpt", {voucher, "A", voucherStay}, 1},
        {"Certification.rpt",
         {stay, "Mr. Juan Cruz", "Manila", "03/01/2026 8:00:00 AM", "03/05/2026 9:00:00 AM", "Issued this day", "HEAD",
          "Credit Head", "M", "recovered"},
         0},
        {"Verification.rpt", {refNum, HospitalAddress, "ADMINISTRATOR, SYSTEM"}, 1},
        {"ChargeSlip.rpt", {refNum, HospitalAddress, "ADMINISTRATOR, SYSTEM"}, 1},
        {"DiscountForm.rpt", {"0000500", "CF", "ADMINISTRATOR, SYSTEM", " SENIOR CITIZEN"}, 0},
        {"AllocationVerification.rpt", {orNum, HospitalAddress}, 1},
        {"MedicarePaymentReportDetails.rpt", {orNum}, 0},
        {"MedicareDoctorPayment.rpt", {orNum}, 0},
        {"SubjectforInterestCharging.rpt",
         {"00101", 2.5, HospitalName, HospitalAddress, "PERSONAL", "PERSONAL ACCOUNTS", "01/01/2020", "12/31/2026",
          "2.5"},
         1},
        {"SOADetailed.rpt", statement(roomStay, false), 1},
        {"OPD_SOADetailed.rpt", statement(visit, false), 1},
        {"SOA_ConfinementDepartmental.rpt", statement(roomStay, false), 1},
        {"OPD_SOA_ConfinementDepartmental.rpt", statement(visit, false), 1},
        {"SOA_ConfinementByUser.rpt", statement(roomStay, false), 1},
        {"OPD_SOA_ConfinementByUser.rpt", statement(visit, false), 1},
        {"SOA_ConfinementChargeslip.rpt", statement(roomStay, false), 1},
        {"OPD_SOA_ConfinementChargeslip.rpt", statement(visit, false), 1},
        {"SOACompleteDetailed.rpt", statement(roomStay, true), 1},
        {"OPD_SOACompleteDetailed.rpt", statement(visit, true), 1},
        {"SOA_CompleteByUser.rpt", statement(visit, true), 1},
        {"SOA_CompleteDepartmental.rpt", statement(roomStay, true), 1},
        {"OPD_SOA_CompleteDepartmental.rpt", statement(visit, true), 1},
        {"SOA_CompleteDepartmental_NOPayment.rpt", statement(roomStay, true), 1},
        {"OPD_SOA_CompleteDepartmental_NOPayment.rpt", statement(visit, true), 1},
        {"SOACompleteByDate.rpt", statement(roomStay, true), 1},
        {"OPD_SOACompleteByDate.rpt", statement(visit, true), 1},
        {"SOA_CompleteChargeslip.rpt", statement(roomStay, true), 1},
        {"OPD_SOA_CompleteChargeslip.rpt", statement(visit, true), 1},
        {"AccountViewing.rpt", {roomStay, "D"}, 1},
        {"DailyCollection.rpt", {receiptDay, HospitalAddress}, 1},
        {"BreakdownOfDailyCollection.rpt", {receiptDay, HospitalAddress, "SANTOS", "", "", "", ""}, 1},
        {"PaymentSummaryReport.rpt", {receiptDay, HospitalAddress}, 1},
        {"BreakdownAnalysis.rpt", {receiptDay, HospitalAddress}, 1},
        {"TolvQAPart1.rpt", {"11/30/2026"}, 1},
        {"TolvQAPart2.rpt", {"11/30/2026"}, 1},
        // A line a company: no detail rows.
        {"QA_SummaryOfAccountAging.rpt", {receiptDay, HospitalName, HospitalAddress}, 0},
        {"ReceivableDischarges_KRVProoflist.rpt", {dischargeDay, dischargeDay, "00101"}, 1},
        {"ReceivableDischarges.rpt", {dischargeDay, dischargeDay}, 1},
        {"ReceivableDischarges_CutOff.rpt", {dischargeDay, dischargeDay}, 1},
        {"Report_SalaryDeduction.rpt", {"11/30/2026", "12/31/2026", HospitalName, HospitalAddress, ""}, 2},
        {"EmployeesPayments.rpt", {"11/01/2026", "12/31/2026", "S", "HOSPITAL EMPLOYEES", HospitalAddress}, 1},
        {"EmployeesPayments_All.rpt", {"11/01/2026", "12/31/2026", "", HospitalAddress}, 1},
        {"EmployeesMeds.rpt", {"E0001", HospitalAddress, "HEAD", "Credit Head", "REYES, ANA", "", "2026"}, 1},
        {"EmployeesMeds_Summary.rpt", {HospitalAddress}, 1},
        {"EmployeesMeds_SummaryPerYear.rpt", {HospitalAddress}, 1},
        {"ListofOPDPendingRequests.rpt",
         {scalar("Select Max(IDNum) From Billing..tbBillPendingRequest"), "A PATIENT", HospitalName, HospitalAddress},
         1},
        // The charges, refund, transaction, posted-transactions, income and diagnosis windows' layouts.
        {"DailyOPDCharges.rpt", dailyCharges("", "O", ""), 1},
        {"DailyOPDChargesBC.rpt", dailyCharges("", "A", "H"), 2},
        {"DailyOPDCharges_Summary.rpt", dailyCharges("C0001", "A", ""), 1},
        {"DailyOPDChargesBC_Summary.rpt", dailyCharges("", "I", "H"), 1},
        {"DailyCharges_HMO.rpt", dailyCharges("C0021", "A", ""), 2},
        {"DailyChargesBC_HMO.rpt", dailyCharges("", "A", ""), 2},
        {"OPDAccountStatus.rpt", {"09/01/2026", "12/31/2026", HospitalAddress, ""}, 2},
        {"AccountReceivableReportDetail.rpt", {"09/01/2026", "12/31/2026", HospitalName, HospitalAddress, "H"}, 1},
        {"ReportRefund.rpt", {"", HospitalAddress, "", "", "2"}, 1},
        {"ReportRefundWD.rpt", {"", "09/01/2026", "12/31/2026", HospitalAddress, "", "", "1"}, 1},
        {"TransactionReportbyRevenue.rpt", {"09/01/2026", "12/31/2026", HospitalAddress, "Y", "", "", "", ""}, 2},
        {"TransactionReportbyRevenue_Summary.rpt",
         {"09/01/2026", "12/31/2026", HospitalAddress, "N", "", "H", "", "HEALTH MAINTENANCE ORGANIZATION"},
         1},
        {"PostedTransactions.rpt", {"09/01/2026", "12/31/2026", "LB", "", "A", HospitalAddress, "H"}, 2},
        {"RefundVoucherSummary.rpt", {"09/01/2026", "12/31/2026", "", "I", "A", "Excess of Hospital Payment"}, 1},
        {"ListOfLumpsumPayments.rpt", {"C", "D", HospitalAddress}, 2},
        {"ListOfLumpsumPayments.rpt", {"A", "A", HospitalAddress}, 3},
        // The diagnosis summary with the diagnosis window's values, then with the aging window's.
        {"SummaryOfPatientWithDiagnosis.rpt", {"09/01/2026", "12/31/2026", "", HospitalAddress}, 2},
        {"SummaryOfPatientWithDiagnosis.rpt",
         {"09/01/2026", "12/31/2026", HospitalAddress, "H", "HEALTH MAINTENANCE ORGANIZATION", 0.0},
         2},
        {"IncomeAll_Inpatient.rpt", {"09/01/2026", "12/31/2026", HospitalName, HospitalAddress}, 2},
        {"IncomeAll_Inpatient_Summary.rpt", {"09/01/2026", "12/31/2026", HospitalName, HospitalAddress}, 2},
        {"IncomeAll_Outpatient_Summary.rpt", {"09/01/2026", "12/31/2026", HospitalName, HospitalAddress}, 2},
        {"IncomeAll_patient_Summary.rpt", {"09/01/2026", "12/31/2026", "H"}, 2},
        // The aging window's reports, with the values by position its lists give them.
        {"AgingWAdd_Ver2.rpt", agingDetail, 5},
        {"AgingWAdd_Ver2_Confined.rpt", agingDetail, 0},
        {"Aging_WAdd_Ver2_PFNew.rpt", agingDetail, 5},
        {"Aging_PF_Ver2.rpt", agingDetail, 5},
        {"Aging_Ver2.rpt", agingDetail, 5},
        {"AgingWAdd_PerARType_Ver2.rpt", agingDetail, 5},
        {"AgingSummary_Ver2.rpt", agingSummary, 0},
        {"AgingSummary_PF_Ver2.rpt", agingSummary, 0},
        {"AgingSummary_PerARType_Ver2.rpt", agingSummary, 0},
        {"AgingSummary_PF_PerARType_Ver2.rpt", agingSummary, 0},
        {"AgingByYear.rpt", {"01/01/2026", "12/14/2026", "", "", HospitalAddress, "SANTOS, ANA"}, 0},
        {"SummaryOfAccounts.rpt", accountsOfDay, 0},
        {"SummaryOfAccountsCompany.rpt", accountsOfDay, 5},
        {"SummaryOfAccountsCompanyPFPayment.rpt", accountsOfDay, 5},
        {"SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt",
         {HospitalName, HospitalAddress, "12/10/2026", "SANTOS, ANA", "00101", "12/10/2026 23:59:59.99"},
         0},
        // The period, month, payment-summary and collector-area reports, over the demo's discharges.
        {"AccountsReceivableByClassification.rpt", {from, to, HospitalAddress, "", "", company}, 3},
        {"AccountsReceivableByClassification.rpt", {from, to, HospitalAddress, "H", "", personal}, 1},
        {"AccountsReceivable.rpt", {from, to, HospitalAddress, "", "", company}, 3},
        {"AccountsReceivable_WithPF.rpt", {from, to, HospitalAddress, "", "PERSONAL", personal}, 1},
        {"AccountReceivable_Clinic_Summary.rpt", {from, to, ""}, 3},
        {"AccountReceivable_Clinic_Summary_Monthly.rpt", {from, to, "C0001"}, 1},
        {"Tolv_DailyCharges_Summary.rpt", {from, to}, 3},
        {"AccountReceivableReport.rpt", {from, to, HospitalName, HospitalAddress, ""}, 3},
        {"AccountReceivableReportByBC.rpt", {from, to, HospitalName, HospitalAddress, ""}, 2},
        {"AccountReceivableSummaryVer2.rpt", {from, to, HospitalName, HospitalAddress}, 3},
        {"AccountReceivableDetailVer2.rpt", {from, to, HospitalName, HospitalAddress}, 3},
        {"ReceivableSchedule.rpt", {from, to, HospitalName, HospitalAddress, "", "", company}, 1},
        {"ReceivableScheduleDetailed.rpt", {from, to, HospitalName, HospitalAddress, "", "C0021", company}, 3},
        {"ReceivableSchedule_Monthly.rpt", {from, to, HospitalName, HospitalAddress}, 4},
        {"ReceivableSchedule_MonthlyDetailed.rpt", {from, to, HospitalName, HospitalAddress}, 4},
        {"SummaryOfAccountsAgingSummary.rpt", {to, to + " 23:59:59.99", "", HospitalName, HospitalAddress}, 3},
        {"SummaryOfAccountsAgingDetails.rpt", {to, to + " 23:59:59.99", "", HospitalName, HospitalAddress}, 5},
        {"ReceivableDischargesSummaryrpt.rpt", {from, to, "ADMINISTRATOR, SYSTEM", "ROSARIO B. DEMETRIO"}, 3},
        {"ReceivableDischargesSummaryrpt_CutOff.rpt", {from, to, "ADMINISTRATOR, SYSTEM", "ROSARIO B. DEMETRIO"}, 3},
        {"MedicareBalances.rpt", {from, to, "ADMINISTRATOR, SYSTEM"}, 1},
        {"MedicareBalances_CutOff.rpt", {from, to, "ADMINISTRATOR, SYSTEM"}, 1},
        {"OverAllStatementOfAccountAll.rpt", {"", from, to, "J", HospitalAddress, "ADMINISTRATOR, SYSTEM"}, 2},
        {"OverAllStatementOfAccountAll_CutOff.rpt", {"", from, to, "J", HospitalAddress, "ADMINISTRATOR, SYSTEM"}, 2},
        {"MonthlyPersonalAccountsWithBalances.rpt", {from, to, HospitalAddress}, 1},
        {"MonthlyPersonalAccounts5TUp.rpt", {from, to, HospitalAddress, 1000.0}, 1},
        {"MonthlyPersonalAccounts5TUp_CutOff.rpt", {from, to, HospitalAddress, 1000.0}, 1},
        {"PersonalAccountsSummary.rpt", {from, to, HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM"}, 2},
        {"PersonalAccountsDetailed.rpt", {from, to, HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM"}, 2},
        {"OPDSOA_BatchDetailed.rpt", {HospitalAddress, "000-111-222-000", "(02) 8555-0100", from, to}, 3},
        {"OPDSOA_BatchSummary.rpt", {HospitalAddress, "000-111-222-000", "(02) 8555-0100", from, to}, 2},
        {"MultipleCompany.rpt", {from, to, "ADMINISTRATOR, SYSTEM"}, 2},
        {"ScheduleOfCollection.rpt", {from, to, HospitalAddress}, 5},
        {"UnallocatedPayments.rpt", {from, to}, 3},
        {"UnAllocatedCashLumpSum.rpt", {from, to, HospitalName, HospitalAddress}, 2},
        {"DoubtfulPayments.rpt", {from, to}, 1},
        {"BadDebtPayments.rpt", {from, to}, 1},
        {"ScheduleofDiscounts.rpt", {from, to, "[ALL]", "I", "0", "", HospitalName, HospitalAddress}, 1},
        {"ScheduleofDiscounts.rpt", {from, to, "[ALL]", "O", "1", "EM", HospitalName, HospitalAddress}, 1},
        {"SummaryofDiscounts.rpt", {from, to, "[ALL]", "I", "0", "", HospitalName, HospitalAddress}, 1},
        {"Report_SummaryDiscount.rpt", {from, to, "O", "0", "", HospitalName, HospitalAddress}, 1},
        {"Report_EmployeeDiscount.rpt", {from, to, HospitalName, HospitalAddress}, 1},
        {"EMA.rpt", {from, to, HospitalName, HospitalAddress}, 1},
        {"FringeBenefitDetails.rpt", {from, to, HospitalName, HospitalAddress}, 3},
        {"FringeBenefitSummary.rpt", {from, to, HospitalName, HospitalAddress}, 2},
        {"LabDoctorsCommisionPaid.rpt", {from, to, HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM"}, 1},
        {"PTDoctorsCommisionPaid.rpt", {from, to, HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM"}, 1},
        {"DoctorsPostedReferralSummary.rpt", {from, to, HospitalName, HospitalAddress}, 1},
        {"DoctorsPostedReferralDetailed.rpt", {from, to, HospitalName, HospitalAddress}, 2},
        {"SpecialProcedures.rpt", {from, to, "ADMINISTRATOR, SYSTEM"}, 1},
        {"MonthlyCensus.rpt", {from, to, HospitalAddress}, 20},
        {"PCSOMonitoring.rpt", {from, to, HospitalName, HospitalAddress}, 1},
        {"MonthlyExtension.rpt", {"12/01/2026", "12/31/2026", "I", "Summary of Monthly Extension - In Patient"}, 3},
        {"MonthlyExtension.rpt", {"11/01/2026", "11/30/2026", "O", "Summary of Monthly Extension - Out Patient"}, 2},
        {"PerformanceCollection.rpt",
         {"12/01/2026", "12/31/2026", HospitalAddress, "EDUARDO M. PINEDA", "MARILOU S. DAVID", "", "", ""},
         2},
        {"ReportCreditAndCollectionComparative.rpt", {"12/01/2026", "12/31/2026 23:59:59.99"}, 2},
        {"TotalDischargesPerCompany.rpt", {QDate(2026, 10, 31), HospitalName}, 3},
        {"YearEndComparativeReport.rpt", {"00101", "12/31/2026", company, personal, HospitalName, HospitalAddress}, 3},
        {"YearEndComparativeReport_ToThisDay.rpt",
         {"00101", "12/31/2026", company, personal, HospitalName, HospitalAddress},
         3},
        {"ARSummaryReport.rpt", {"00101", "12/31/2026", "", company, HospitalName, HospitalAddress}, 3},
        {"OverAllCollection.rpt", {from, to, "1", HospitalName, HospitalAddress, "2"}, 5},
        {"OverAllCollectionSummary.rpt", {from, to, "0", HospitalName, HospitalAddress, "2"}, 3},
        {"OverAllCollectionByYear.rpt", {"01/01/2026", to, "1", HospitalName, HospitalAddress, "5"}, 1},
        {"OverAllCollectionByMonth.rpt", {"01/01/2026", to, "1", HospitalName, HospitalAddress, "1"}, 3},
        {"PaymentReport.rpt",
         {"C0001", HospitalAddress, from, to, "MABUHAY HEALTH PLAN, INC.", "", "N", "N", "ADMINISTRATOR, SYSTEM"},
         2},
        {"PaymentReport.rpt", {"", HospitalAddress, from, to, "", "", "Y", "Y", "ADMINISTRATOR, SYSTEM"}, 5},
        {"CollectorsAssignedArea.rpt", {from, to, "", 0.0, HospitalAddress}, 2},
        {"CollectorsAssignedArea.rpt", {from, to, "Z2", 100.0, HospitalAddress}, 1},
        {"DailyRevenueCharges.rpt", charges("ALL", "N"), 2},
        {"DailyRevenueChargesGross.rpt", charges("ALL", "Y"), 2},
        {"DailyRevenueChargesGross.rpt", {chargeFrom, itemCode, "A", chargeTo, QVariant(), QVariant()}, 1},
        {"DailyRevenueChargesSummary.rpt", charges("ALL", "N"), 2},
        {"DailyRevenueChargesSummaryGross.rpt", charges("ALL", "N"), 2},
        {"DailyRevenueChargesOC.rpt", charges("OC", "N"), 1},
        {"DailyRevenueChargesGrossOC.rpt", charges("OC", "N"), 1},
        {"DailyRevenueChargesGross_PerItem.rpt",
         {chargeFrom, itemCode, "A", chargeTo, chargedItem, QVariant(), QVariant()},
         1},
        {"DailyRevenueChargesGross_WithHBPF.rpt", {chargeFrom, itemCode, "A", chargeTo, QVariant(), QVariant()}, 1},
        {"DailyCollectionReportDetailed.rpt",
         {"00101", receiptDay, receiptDay, "", "", HospitalAddress, "", "", HospitalName},
         1},
        {"SubsidiaryledgerUnpaid.rpt", ledgerOf("Sum(Amount) > 0"), 1},
        {"SubsidiaryledgerFullPaid.rpt",
         ledgerOf("Sum(Amount) <= 0 And Sum(Case When Amount > 0 Then Amount Else 0 End) > 0"), 1},
        // The date-range reports, over the demo hospital's whole history; the cut-off flag as the window passes it.
        {"DailyOPDChargesBC_ROQ.rpt", {"", HospitalAddress, "", "", "", "", "01/01/2020", "M", "12/31/2026"}, 1},
        {"TotalRevenueReportSummary.rpt", {"01/01/2020", "12/31/2026", QVariant::fromValue<short>(0)}, 3},
        {"TotalRevenueReport.rpt", {"01/01/2020", "12/31/2026", QVariant::fromValue<short>(1)}, 3},
        {"SOA_PerChargeslip.rpt", {"01/01/2020", "12/31/2026"}, 2},
        {"ListOfTransmittedSOA.rpt",
         {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress, QVariant::fromValue<short>(0)},
         1},
        {"ListOfTransmittedSOADetailed.rpt",
         {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress, QVariant::fromValue<short>(1)},
         1},
        {"MAIPCharges.rpt",
         {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress, QVariant::fromValue<short>(0)},
         1},
        {"AssistanceBreakdown.rpt",
         {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress, QVariant::fromValue<short>(0)},
         1},
        {"ReimbursementReport.rpt",
         {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress, QVariant::fromValue<short>(0)},
         1},
        {"AssistanceMonitoring.rpt",
         {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress, QVariant::fromValue<short>(0)},
         1},
        {"TransmittalAging.rpt",
         {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM",
          QVariant::fromValue<short>(0)},
         1},
        {"TransmittalAgingDetailed.rpt",
         {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM",
          QVariant::fromValue<short>(1)},
         1},
        {"TransmittedOutstandingBalances.rpt",
         {"01/01/2020", "12/31/2026", "", HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM"},
         1},
        {"SummaryOfHospitalBillPayments.rpt", {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress}, 1},
        {"SummaryOfHospitalBillPaymentsDetailed.rpt", {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress}, 1},
        {"ReceivableLedgerDateRange.rpt", {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress}, 2},
        {"OPDCensusByAnciliary.rpt", {"01/01/2020", "12/31/2026", HospitalName, HospitalAddress}, 1},
        {"RentalDetailed.rpt", {"11/01/2026", "11/30/2026", "", HospitalName, HospitalAddress}, 10},
        {"RentalDetailed.rpt", {"11/01/2026", "11/01/2026", "1001", HospitalName, HospitalAddress}, 3},
        // The rentals of the demo's assessed month.
        {"RentalSummary.rpt",
         {"11/01/2026", "11/30/2026", "", HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM"},
         4},
        {"RentalMonthlyReport.rpt",
         {"11/01/2026", "11/30/2026", HospitalName, HospitalAddress, "ADMINISTRATOR, SYSTEM"},
         4},
        {"OPDSOA_AssessDetailedRentals.rpt",
         {HospitalAddress, "TIN", "CONTACT", "11/01/2026", "11/30/2026", HospitalName, QDate(2026, 12, 15)},
         10},
        {"OPDSOA_AssessSummaryRentals.rpt",
         {HospitalAddress, "TIN", "CONTACT", "11/01/2026", "11/30/2026", HospitalName, QDate(2026, 12, 15)},
         4},
    };

    QStringList covered;
    QHash<QString, qsizetype> declared, given;
    for (const auto& c : cases) {
        const QString label = QString("%1 %2").arg(c.file, QVariant(c.parameters).toStringList().join('|'));
        SCOPED_TRACE(label.toStdString());
        covered << c.file;
        // Any message (the "Please contact IT Department" of a failed preparation) fails the test.
        prepare(ReportsFolder + "\\" + c.file, c.parameters);
        ASSERT_TRUE(prepared_);
        if (QString(c.file) == "PatientInformation.rpt") {
            prepareSubreport("Diagnosis", {c.parameters[0]});
            prepareSubreport("Exams", {c.parameters[0], "CRUZ, JUAN P", c.parameters[0], patient});
        } else if (QStringList{"SOADetailed.rpt", "OPD_SOADetailed.rpt", "SOACompleteDetailed.rpt",
                               "OPD_SOACompleteDetailed.rpt"}
                       .contains(c.file)) {
            prepareSubreport("HospitalBill", {c.parameters[0], ""});
            prepareSubreport("MedicalFee", {c.parameters[0], ""});
        } else if (QString(c.file) == "ReceivableDischarges_KRVProoflist.rpt") {
            prepareSubreport("SUMMARY", c.parameters);
            prepareSubreport("ADJUSTMENT", c.parameters.mid(0, 2));
        } else if (QString(c.file).startsWith("TransactionReportbyRevenue")) {
            const QVariantList& p = c.parameters;
            prepareSubreport("Summary", {p[0], p[1], p[3], p[4], p[5]});
        } else if (QString(c.file) == "ARSummaryReport.rpt") {
            prepareSubreport("Breakdown", c.parameters.mid(0, 4));
        } else if (QString(c.file) == "Certification.rpt") {
            prepareSubreport("HospitalBill", {stay});
            prepareSubreport("MedicalFee", {stay});
        }
        // Every declared parameter has a value in a case of the layout (a layout two windows print takes the
        // longer list from one of them): a layout that gains one needs its case brought up to date.
        declared[c.file] = prepared_->ParameterFields().size();
        given[c.file] = std::max(given.value(c.file), c.parameters.size());
        for (const report::DatabaseTable& table : prepared_->Tables())
            EXPECT_EQ(DatabaseOf(table.Location()), "Billing") << table.Name().toStdString();

        const report::Document* doc = nullptr;
        try {
            doc = &prepared_->Fill();
        } catch (...) {
            ADD_FAILURE() << "filling failed: " << ui::ErrorText(std::current_exception()).toStdString();
            continue;
        }
        QStringList firstCells;
        for (const report::Line& line : doc->body)
            if (line.kind == report::LineKind::Detail && !line.cells.isEmpty())
                firstCells << line.cells[0].text.trimmed();
        EXPECT_GE(firstCells.size(), c.minimumRows);

        // The same rows reach paper: the plain-text export prints the header and the first row.
        prepared_->ExportOptions().DestinationType = report::DestinationDiskFile;
        prepared_->ExportOptions().FormatType = report::FormatPlainText;
        prepared_->ExportOptions().DiskFileName = out_.filePath("report.txt");
        ASSERT_NO_THROW(prepared_->Export());
        QFile text(out_.filePath("report.txt"));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        const QString printed = QString::fromUtf8(text.readAll());
        EXPECT_TRUE(printed.contains(HospitalName, Qt::CaseInsensitive)) << printed.toStdString();
        if (!firstCells.isEmpty())
            EXPECT_TRUE(printed.contains(firstCells[0])) << printed.toStdString();
        // And renders on paper.
        const QString pdf = out_.filePath("report.pdf");
        ASSERT_NO_THROW(report::WritePdf(*prepared_, pdf));
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        // With AR_SCREENSHOT_DIR set, each layout's first rendering is kept there to look at.
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty() && !QFileInfo::exists(folder + "/" + c.file + ".pdf"))
            QFile::copy(pdf, folder + "/" + c.file + ".pdf");
    }

    // A layout shipped without a case here would go unchecked, unless the tests of the library that
    // prints it render it (the statements of account: tests/statements and tests/breakdown; the transmittals:
    // tests/invoicing; the receivable reports: tests/arreports).
    const QStringList renderedElsewhere = QDir(ShippedFolder())
                                              .entryList({"SOA_Summarized_*.rpt",
                                                          "SOA_Detailed_HMO_TEMP*.rpt",
                                                          "SOA_CompleteDepartmental_Multiple*.rpt",
                                                          "*SOA_CompleteDepartmental_ByORDate.rpt",
                                                          "*SOA_CompleteDepartmental_NOCREDIT.rpt",
                                                          "*SOA_CompleteDepartmental_Specific.rpt",
                                                          "StatementOfAccountSummarized_Multiple*.rpt",
                                                          "StatementOfAccountPatientsLedgerByDepartmentPackage.rpt",
                                                          "StatementOfAccount.rpt",
                                                          "StatementOfAccountII.rpt",
                                                          "StatementOfAccountVrelFormat.rpt",
                                                          "OverAllStatementOfAccount*.rpt",
                                                          "Kestal*.rpt",
                                                          "Aging*.rpt",
                                                          "Endorsement*.rpt",
                                                          "TransmittalDetails.rpt",
                                                          "OriginalBillingStatement*.rpt",
                                                          "Transmittal_*.rpt",
                                                          "StatementOfAccountHMOByDepartment.rpt",
                                                          "UnpaidBillsInvoice.rpt",
                                                          "AccountReceivable_Clinic_Detailed.rpt",
                                                          "AccountsReceivableDetail*.rpt",
                                                          "Tolv_DailyCharges.rpt",
                                                          "CompanyPayment*.rpt",
                                                          "HealthCare.rpt",
                                                          "rptARCollection*.rpt",
                                                          "HMODetailedAccountReceivableReport.rpt",
                                                          "HMOAccountReceivableSummary.rpt",
                                                          "UnTransmittedAccounts*.rpt",
                                                          "AccountLedgerReport*.rpt",
                                                          "DoctorsAllocatedPayment*.rpt",
                                                          "OpenItem.rpt",
                                                          "ConfinementBalances.rpt",
                                                          "UnpaidBills.rpt",
                                                          "UnpaidBills_*.rpt",
                                                          "UnpaidBillsMonthlySummary.rpt",
                                                          "Employees.rpt",
                                                          "Employees_All.rpt",
                                                          "aging*_ZUQ.rpt",
                                                          "receivablemovement*.rpt"},
                                                         QDir::Files);
    // The promissory notes and collection notices: tests/notes.
    const QStringList renderedByNotes = QDir(ShippedFolder())
                                            .entryList({"PromissoryNote*.rpt", "DoctorsNote.rpt", "ListOfPromisory.rpt",
                                                        "*Notice.rpt", "DemandLetter.rpt", "Reminder.rpt"},
                                                       QDir::Files);
    // The doctors' fees: tests/doctors.
    const QStringList renderedByDoctors =
        QDir(ShippedFolder())
            .entryList({"rptDoctors*.rpt", "DiskString*.rpt", "Doctors*.rpt", "PFARReport.rpt",
                        "MedicalFeeCollection.rpt", "WTaxQuarter.rpt", "MedicalStaffBenefits.rpt", "commission*.rpt",
                        "examswithoutcommission.rpt", "listdoctors*.rpt"},
                       QDir::Files);
    for (const QString& file : QDir(ShippedFolder()).entryList({"*.rpt"}, QDir::Files))
        EXPECT_TRUE(covered.contains(file) || renderedElsewhere.contains(file) || renderedByDoctors.contains(file) ||
                    renderedByNotes.contains(file))
            << file.toStdString() << " has no case";
    for (auto file = declared.cbegin(); file != declared.cend(); ++file)
        EXPECT_GE(given.value(file.key()), file.value())
            << file.key().toStdString() << " has a parameter no case gives";
}

// What a clerk reads at the top of every page stays tidy on every shipped layout: a period prints its days
// (not the moment a query ends on, "23:59:59.99"), dates in the program's form (mm/dd/yyyy, never ISO), and an
// empty certifier leaves no "Certified by: ,". Each layout is filled from the demo hospital with values of the
// kinds its windows pass: the end of a period as the aging window sends it, with its time of day, and no
// certifier. (The paper's text may join "fi" into one letter.)
QStringList UntidyHeadings(const QString& printed)
{
    static const QRegularExpression untidy(
        R"(\d\d:\d\d:\d\d\.\d\d|23:59:59|\b(19|20)\d\d-(0[1-9]|1[0-2])(-\d\d)?\b|Certi(fi|\x{FB01})ed by:\s*,)");
    QStringList found;
    for (QRegularExpressionMatchIterator it = untidy.globalMatch(printed); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

enum class Sample {
    EndWithTime,
    BareDays,
    BlankAsZero
};

QVariant SampleValue(const report::ParameterField& parameter, const QString& hospitalName,
                     const QString& hospitalAddress, Sample kind)
{
    const QString name = parameter.Name().toLower();
    switch (parameter.Type()) {
    case report::ParameterType::Number:
    case report::ParameterType::Currency:
        return 0;
    case report::ParameterType::Boolean:
        return false;
    case report::ParameterType::Date:
        return QDate(2026, 12, 14);
    case report::ParameterType::DateTime:
        return QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59));
    case report::ParameterType::String:
        break;
    }
    if (name.contains("hospitalname"))
        return hospitalName;
    if (name.contains("address"))
        return hospitalAddress;
    const bool date = name.contains("date") || name.contains("start") || name.contains("end") ||
                      name.contains("begin") || name.contains("from") || name == "to" || name.contains("asof") ||
                      name.contains("period");
    if (date && (name.contains("end") || name == "to"))
        return kind == Sample::EndWithTime ? "12/14/2026 23:59:59.99" : "12/14/2026";
    if (date)
        return "09/01/2026";
    return kind == Sample::BlankAsZero ? "0" : "";
}

// Every layout is printed to paper and read back, the longest work of the suite: the layouts are taken in slices
// (every n-th file by name), each slice a test of its own that a shard of the program runs beside the others. The
// slices follow one another in the program, so that GoogleTest's sharding deals them out in turn: as many slices as
// a multiple of the program's shards (tests/core/CMakeLists.txt) gives every shard as many of them.
constexpr int HeadingSlices = 10;

class ShippedLayoutHeadings : public ShippedLayoutsOnDemo, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(EveryNthLayout, ShippedLayoutHeadings, ::testing::Range(0, HeadingSlices));

TEST_P(ShippedLayoutHeadings, AreTidyOnEveryLayoutOfTheSlice)
{
    QStringList untidy, unfilled;
    const QStringList files = QDir(ShippedFolder()).entryList({"*.rpt"}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), HeadingSlices) << ShippedFolder().toStdString();
    for (qsizetype i = GetParam(); i < files.size(); i += HeadingSlices) {
        const QString& file = files[i];
        SCOPED_TRACE(file.toStdString());
        const report::LayoutDef layout = report::LoadLayout(QDir(ShippedFolder()).filePath(file));
        // The title stands above the column headings: a centred bold title in the report header would print
        // under the page header's headings.
        const auto holds = [](const report::SectionDef& section, const auto& rowTest) {
            return std::any_of(section.rows.begin(), section.rows.end(), rowTest);
        };
        const bool columnHeadings = holds(layout.pageHeader, [](const report::RowDef& row) {
            return std::count_if(row.items.begin(), row.items.end(), [](const report::ItemDef& item) {
                       return item.kind == report::ItemKind::Text && item.bold;
                   }) >= 3;
        });
        const bool titleBelow = holds(layout.reportHeader, [](const report::RowDef& row) {
            return std::any_of(row.items.begin(), row.items.end(), [](const report::ItemDef& item) {
                return item.kind == report::ItemKind::Text && item.bold && item.align == Qt::AlignHCenter;
            });
        });
        if (columnHeadings && titleBelow)
            untidy << file + ": the title prints under the column headings";
        // A layout whose window sends the period's end as a bare day, or amounts where others send text, is
        // filled again with values of that kind.
        QString failure;
        for (const Sample kind : {Sample::EndWithTime, Sample::BareDays, Sample::BlankAsZero}) {
            const auto valuesOf = [&](const QList<report::ParameterField>& parameters) {
                QVariantList values;
                for (const report::ParameterField& p : parameters)
                    values << SampleValue(p, HospitalName, HospitalAddress, kind);
                return values;
            };
            prepare(ReportsFolder + "\\" + file,
                    valuesOf(report::Report::Open(QDir(ShippedFolder()).filePath(file))->ParameterFields()));
            ASSERT_TRUE(prepared_);
            for (const auto& sub : layout.subreports)
                prepareSubreport(sub->name, valuesOf(prepared_->OpenSubreport(sub->name)->ParameterFields()));
            try {
                const QStringList found = UntidyHeadings(paperText(file));
                if (!found.isEmpty())
                    untidy << file + ": " + found.join(", ");
                failure.clear();
                break;
            } catch (...) {
                failure = file + ": " + ui::ErrorText(std::current_exception());
            }
        }
        if (!failure.isEmpty())
            unfilled << failure;
    }
    EXPECT_TRUE(untidy.isEmpty()) << untidy.join('\n').toStdString();
    EXPECT_TRUE(unfilled.isEmpty()) << unfilled.join('\n').toStdString();
}

// The amounts printed on a line of paper, in order.
QList<lang::Currency> AmountsOf(const QString& line)
{
    QList<lang::Currency> amounts;
    static const QRegularExpression amount(R"((?:^|\s)(-?[\d,]+\.\d\d)(?=\s|$))");
    for (QRegularExpressionMatchIterator it = amount.globalMatch(line); it.hasNext();)
        amounts << lang::CurrencyOrZero(it.next().captured(1));
    return amounts;
}

// The lines of the paper that begin with (after blanks) a text matching the pattern.
QStringList LinesLike(const QString& text, const QString& pattern)
{
    QStringList lines;
    const QRegularExpression start("^\\s*(" + pattern + ")");
    for (const QString& line : text.split('\n'))
        if (start.match(line).hasMatch())
            lines << line;
    return lines;
}

// The collection reports of one day each print what their title names, and their totals add up their rows
// on paper: the day's receipts, the same receipts by how they were paid, their allocation to the hospital bill
// and the doctors' fees, and the receipts' revenues all come to the day's collection.
TEST_F(ShippedLayoutsOnDemo, CollectionReportsOfADayAddUpTheirOwnRows)
{
    const QString day = "12/08/2026";
    const auto print = [&](const char* file, const QVariantList& values) {
        prepare(ReportsFolder + "\\" + file, values);
        EXPECT_TRUE(prepared_) << file;
        return paperText(file);
    };
    const auto sum = [](const QStringList& lines, int column) {
        lang::Currency total;
        for (const QString& line : lines)
            total += AmountsOf(line).value(column);
        return total;
    };
    const auto only = [](const QStringList& lines) {
        EXPECT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        return lines.isEmpty() ? QList<lang::Currency>() : AmountsOf(lines[0]);
    };

    const QString daily = print("DailyCollection.rpt", {day, HospitalAddress});
    // The company's check CR000002 of 20,000.00 was cancelled: it collected nothing.
    const QStringList receipts = LinesLike(daily, "(OR|CR|LS|RR)\\d{6}");
    ASSERT_EQ(receipts.size(), 3) << daily.toStdString();
    EXPECT_FALSE(daily.contains("CR000002"));
    const lang::Currency collection = only(LinesLike(daily, "Total collection")).value(0);
    EXPECT_EQ(collection, lang::Currency(15750));
    EXPECT_EQ(sum(receipts, 0), collection);

    // By how they were paid: the day's only check was cancelled, so all of it is cash.
    const QString breakdown =
        print("BreakdownOfDailyCollection.rpt", {day, HospitalAddress, "SANTOS", "REYES", "", "", ""});
    EXPECT_FALSE(breakdown.contains("CR000002")) << breakdown.toStdString();
    EXPECT_TRUE(LinesLike(breakdown, "Total CHECK").isEmpty()) << breakdown.toStdString();
    const lang::Currency cash = only(LinesLike(breakdown, "Total CASH")).value(0);
    EXPECT_EQ(cash, only(LinesLike(breakdown, "Total collection")).value(0));
    EXPECT_EQ(cash, collection);

    // Each receipt's amount is what went to the hospital bill, to the doctors' fees and what is left.
    const QString allocation = print("PaymentSummaryReport.rpt", {day, HospitalAddress});
    const QStringList allocated = LinesLike(allocation, "(OR|CR|LS|RR)\\d{6}");
    ASSERT_EQ(allocated.size(), 3) << allocation.toStdString();
    for (const QString& line : allocated) {
        const QList<lang::Currency> a = AmountsOf(line);
        ASSERT_EQ(a.size(), 4) << line.toStdString();
        EXPECT_EQ(a[1] + a[2] + a[3], a[0]) << line.toStdString();
    }
    const QList<lang::Currency> allocationTotal = only(LinesLike(allocation, "Total"));
    ASSERT_EQ(allocationTotal.size(), 4);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(allocationTotal[column], sum(allocated, column)) << column;
    EXPECT_EQ(allocationTotal[0], collection);
    EXPECT_EQ(allocationTotal[1], lang::Currency(15750)) << allocation.toStdString();

    // By revenue: the day's receipts name none, so all of it is payments of bills.
    const QString revenues = print("BreakdownAnalysis.rpt", {day, HospitalAddress});
    EXPECT_TRUE(revenues.contains(QRegularExpression(R"(PAYMENTS OF BILLS\s+3\s+15,750\.00)")))
        << revenues.toStdString();
    EXPECT_EQ(only(LinesLike(revenues, "Total collection")).value(0), collection);
    // A day of the clinics' rentals: the rent and the electricity apart.
    const QString rentals = print("BreakdownAnalysis.rpt", {"12/03/2026", HospitalAddress});
    const QStringList rentalLines = LinesLike(rentals, "\\d\\d\\s");
    EXPECT_EQ(sum(rentalLines, 0) + sum(LinesLike(rentals, "PAYMENTS OF BILLS"), 0),
              only(LinesLike(rentals, "Total collection")).value(0))
        << rentals.toStdString();
    EXPECT_TRUE(rentals.contains(QRegularExpression(R"(13\s+\S.*\s1\s+1,500\.00)"))) << rentals.toStdString();

    // The companies' balances by age at the day: each company's line adds its buckets, the total its lines.
    const QString aging = print("QA_SummaryOfAccountAging.rpt", {day, HospitalName, HospitalAddress});
    const QStringList companies = LinesLike(aging, "[A-Z][A-Z .,()&-]+\\s+-?[\\d,]+\\.\\d\\d");
    ASSERT_GE(companies.size(), 4) << aging.toStdString();
    lang::Currency balances;
    for (const QString& line : companies) {
        const QList<lang::Currency> a = AmountsOf(line);
        if (line.trimmed().startsWith("Total") || a.size() != 6)
            continue;
        EXPECT_EQ(a[0] + a[1] + a[2] + a[3] + a[4], a[5]) << line.toStdString();
        balances += a[5];
    }
    EXPECT_EQ(only(LinesLike(aging, "Total")).value(5), balances);
    EXPECT_FALSE(aging.contains("Total collection"));
}

// A few period reports on paper: the demo's guarantee stay of the charity office, its receipt and its day of
// admission come out with their own figures.
TEST_F(ShippedLayoutsOnDemo, PeriodReportsPrintTheDemoFiguresOnPaper)
{
    connection_->Execute("Billing..TOLV_GenerateARSummaryReport '12/31/2026', '00101', 0");
    const QVariant company = QVariant::fromValue<short>(0);
    const struct {
        const char* file;
        QVariantList parameters;
        const char* subreport;
        QStringList printed; // patterns of whole lines' parts, blanks between columns as \\s+
    } cases[] = {
        {"AccountsReceivable_WithPF.rpt",
         {"10/01/2026", "10/31/2026", HospitalAddress, "", "", company},
         nullptr,
         {R"(CHARITY SWEEPSTAKES OFFICE \(DEMO\)\s+1\s+2,550\.00\s+1,240\.00\s+1,310\.00)"}},
        {"PCSOMonitoring.rpt",
         {"10/01/2026", "10/31/2026", HospitalName, HospitalAddress},
         nullptr,
         {R"(0000951\s+MANALASTAS, GLORIA\s+10/16/2026\s+2,550\.00\s+1,240\.00\s+1,310\.00)"}},
        {"ScheduleOfCollection.rpt",
         {"10/20/2026", "10/20/2026", HospitalAddress},
         nullptr,
         {R"(10/20/2026\s+OR900951\s+0000951\s+MANALASTAS, GLORIA\s+CASH\s+1,000\.00)",
          R"(Total collection\s+1,000\.00)"}},
        {"DoubtfulPayments.rpt",
         {"10/01/2026", "10/31/2026"},
         nullptr,
         // The senior citizen's discount of the 16th is no payment.
         {R"(10/20/2026\s+OR900951\s+0000951)", R"(Total payments\s+1,000\.00)"}},
        {"MonthlyCensus.rpt",
         {"10/12/2026", "10/16/2026", HospitalAddress},
         nullptr,
         {R"(10/12/2026\s+2\s+0\s+0\s+0)"}},
        {"ARSummaryReport.rpt",
         {"00101", "12/31/2026", "", company, HospitalName, HospitalAddress},
         "Breakdown",
         {R"(PCSO01\s+CHARITY SWEEPSTAKES OFFICE \(DEMO\)\s+1,310\.00)", "Breakdown by business class"}},
        // The personal accounts of the aging each print their own balance under their own number.
        {"AgingSummary_Ver2.rpt",
         {"01/01/2026", "12/14/2026 23:59:59.99", HospitalAddress, "", "", "1", "0", "00101", "0", "0"},
         nullptr,
         {R"(00000952\s+PERSONAL\s+850\.00\s+0\.00\s+0\.00\s+0\.00\s+0\.00\s+850\.00)",
          R"(00001035\s+PERSONAL\s+9,501\.00\s+0\.00\s+0\.00\s+0\.00\s+0\.00\s+9,501\.00)",
          // The stay whose doctors' fees alone are owed: the summary comes with the fees ("1" at 5).
          R"(00000953\s+PERSONAL\s+5,500\.00\s+0\.00\s+0\.00\s+0\.00\s+0\.00\s+5,500\.00)",
          R"(GRAND TOTAL\s+185,290\.00\s+90,509\.50\s+102,096\.00\s+56,007\.00\s+10,600\.00\s+444,502\.50)"}},
        {"Aging_Ver2.rpt",
         {"01/01/2026", "12/14/2026 23:59:59.99", HospitalAddress, "", "", "0", "0", "1", "0", "0"},
         nullptr,
         {R"(00001001\s+PERSONAL\s*\n\s*DELA CRUZ, JUAN)", R"(00001035\s+PERSONAL\s*\n\s*ZAMORA, ROMEO)",
          // The hospital bill alone ("0" at 5): the personal stays' doctors' fees left out.
          R"(Total PERSONAL\s+84,553\.00\s+14,078\.00\s+14,228\.80\s+18,952\.60\s+0\.00\s+131,812\.40)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        prepare(ReportsFolder + "\\" + c.file, c.parameters);
        ASSERT_TRUE(prepared_);
        if (c.subreport)
            prepareSubreport(c.subreport, c.parameters.mid(0, 4));
        QString text;
        ASSERT_NO_THROW(text = paperText(c.file));
        EXPECT_TRUE(text.contains(HospitalName)) << text.toStdString();
        for (const QString& pattern : c.printed)
            EXPECT_TRUE(text.contains(QRegularExpression(pattern))) << pattern.toStdString() << "\n"
                                                                    << text.toStdString();
    }
}

// The summarized and the detailed batch statement of the out-patients add up the same receivable lines of the
// same visits, so both print one grand total.
TEST_F(ShippedLayoutsOnDemo, OutPatientBatchStatementsAgreeOnTheGrandTotal)
{
    const QVariantList parameters = {HospitalAddress, "000-111-222-000", "(02) 8555-0100", "09/01/2026", "12/31/2026"};
    const QRegularExpression grandTotal(R"(Grand Total\s+(?:[-\d,.]+\s+)*([-\d,]+\.\d\d)\s*\n)");
    QStringList totals;
    for (const char* file : {"OPDSOA_BatchSummary.rpt", "OPDSOA_BatchDetailed.rpt"}) {
        SCOPED_TRACE(file);
        prepare(ReportsFolder + "\\" + file, parameters);
        ASSERT_TRUE(prepared_);
        const QString text = paperText(file);
        const QRegularExpressionMatch match = grandTotal.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        totals << match.captured(1);
    }
    EXPECT_NE(totals[0], "0.00");
    EXPECT_EQ(totals[0], totals[1]);
}

// Every heading of the charge and referral listings prints whole, apart from its neighbours.
TEST_F(ShippedLayoutsOnDemo, ListingHeadingsPrintWhole)
{
    const QString from = "09/01/2026", to = "12/31/2026";
    const QString chargeHeadings = R"(Date\s+Stay\s+Type\s+Reference\s+Item\s+Qty\s+Amount)";
    const QVariantList charges = {from, "ALL", "A", to, "N"};
    const struct {
        const char* file;
        QVariantList parameters;
        QString headings;
    } cases[] = {
        {"DailyRevenueCharges.rpt", charges, chargeHeadings},
        {"DailyRevenueChargesGross.rpt", charges, chargeHeadings},
        {"DailyRevenueChargesOC.rpt", {from, "OC", "A", to, "N"}, chargeHeadings},
        {"DailyRevenueChargesGrossOC.rpt", {from, "OC", "A", to, "N"}, chargeHeadings},
        {"DailyRevenueChargesGross_PerItem.rpt",
         {from, "ALL", "A", to, QVariant(), QVariant(), QVariant()},
         chargeHeadings},
        {"DoctorsPostedReferralDetailed.rpt",
         {from, to, HospitalName, HospitalAddress},
         R"(Date\s+Document No\.\s+Stay No\.\s+Patient\s+Charges\s+Discount)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        prepare(ReportsFolder + "\\" + c.file, c.parameters);
        ASSERT_TRUE(prepared_);
        const QString text = paperText(c.file);
        EXPECT_TRUE(text.contains(QRegularExpression(c.headings))) << text.toStdString();
    }
}

// The doctors' fees "by WTax" print the rows of their plain twin under one heading per withholding-tax rate,
// each rate's subtotal adding its doctors, and come to the plain report's total; the plain report prints no
// such heading.
TEST_F(ShippedLayoutsOnDemo, DoctorsFeesByWithholdingTaxGroupThePlainReportsRows)
{
    const QVariantList cash{"12/01/2026",
                            "12/10/2026",
                            "",
                            HospitalName,
                            3,
                            HospitalAddress,
                            "CLERK",
                            "W",
                            " - ALL",
                            "I",
                            "IN-PATIENT TRANSACTIONS (CASH)"};
    const QVariantList card{"12/01/2026",
                            "12/10/2026",
                            "",
                            HospitalName,
                            3,
                            HospitalAddress,
                            "CLERK",
                            "W",
                            "I",
                            "BOTH BANK",
                            "IN-PATIENT TRANSACTIONS (CARD)"};
    const QVariantList check{"12/01/2026",    "12/10/2026", "",  HospitalName, 3,
                             HospitalAddress, "CLERK",      "W", "BOTH",       "I"};
    // November's cash fees, disbursed under one document.
    const QVariantList posted{
        "11/01/2026", "11/30/2026", "",       HospitalName, 3,    HospitalAddress,
        "CLERK",      "W",          " - ALL", "I",          "CC", "IN-PATIENT TRANSACTION - CASH"};
    const struct {
        const char *plain, *byTax;
        QVariantList parameters;
        int rates;
    } cases[] = {
        {"rptDoctorsReport.rpt", "rptDoctorsReport_GroupbyWTax.rpt", cash, 2},
        {"rptDoctorsReport_Card.rpt", "rptDoctorsReport_Card_GroupbyWTax.rpt", card, 2},
        {"rptDoctorsReport_Check.rpt", "rptDoctorsReport_Check_GroupbyWTax.rpt", check, 1},
        {"rptDoctorsReport_AR_POSTED.rpt", "rptDoctorsReport_AR_POSTED_GroupbyWTax.rpt", posted, 1},
    };
    const QString doctorLine = R"(DR\. [A-Z]+, [A-Z]+\s+[\d-]+\s+\d+\s+[\d,]+\.\d\d)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byTax);
        prepare(ReportsFolder + "\\" + c.plain, c.parameters);
        ASSERT_TRUE(prepared_);
        const QString plain = paperText(c.plain);
        prepare(ReportsFolder + "\\" + c.byTax, c.parameters);
        ASSERT_TRUE(prepared_);
        const QString byTax = paperText(c.byTax);

        EXPECT_TRUE(LinesLike(plain, "WTax %:").isEmpty()) << plain.toStdString();
        EXPECT_TRUE(byTax.contains("BY WITHHOLDING TAX")) << byTax.toStdString();
        const QStringList headings = LinesLike(byTax, "WTax %:");
        EXPECT_EQ(headings.size(), c.rates) << byTax.toStdString();
        // Each rate's doctors print under its heading with that rate.
        QString rate;
        lang::Currency sinceHeading;
        QList<lang::Currency> subtotals;
        for (const QString& line : byTax.split('\n')) {
            if (line.trimmed().startsWith("WTax %:")) {
                rate = line.section(':', 1).trimmed();
                sinceHeading = lang::Currency();
            } else if (QRegularExpression("^\\s*" + doctorLine).match(line).hasMatch()) {
                EXPECT_EQ(line.section(QRegularExpression(R"(\s{2,})"), 2, 2).trimmed(), rate) << line.toStdString();
                sinceHeading += AmountsOf(line).value(0);
            } else if (line.trimmed().startsWith("Subtotal")) {
                EXPECT_EQ(AmountsOf(line).value(0), sinceHeading) << line.toStdString();
                subtotals << AmountsOf(line).value(0);
            }
        }
        EXPECT_EQ(subtotals.size(), c.rates);
        const lang::Currency total = AmountsOf(LinesLike(plain, "Total").value(0)).value(0);
        EXPECT_FALSE(total.IsZero()) << plain.toStdString();
        EXPECT_EQ(AmountsOf(LinesLike(byTax, "Total").value(0)).value(0), total);
        EXPECT_EQ(std::accumulate(subtotals.begin(), subtotals.end(), lang::Currency()), total);
        EXPECT_EQ(LinesLike(byTax, doctorLine).size(), LinesLike(plain, doctorLine).size());
    }
}

// The assistance reports of a period: the summary of charges prints each assisted stay once, its charges
// split into what the assistance carries and what is left to the patient; the monitoring lists each
// guaranteeing account's share in the order the receivables began, with its transmittal, and no patient's own
// share. Both come to the same assistance.
TEST_F(ShippedLayoutsOnDemo, AssistanceSummaryOfChargesAndMonitoringPrintTheirOwnLines)
{
    const QVariantList period{"01/01/2026", "12/31/2026", HospitalName, HospitalAddress, QVariant::fromValue<short>(0)};
    prepare(ReportsFolder + "\\MAIPCharges.rpt", period);
    ASSERT_TRUE(prepared_);
    const QString charges = paperText("MAIPCharges");
    prepare(ReportsFolder + "\\AssistanceMonitoring.rpt", period);
    ASSERT_TRUE(prepared_);
    const QString monitoring = paperText("AssistanceMonitoring");

    const QString stay = R"((P?\d{7})\s+[A-Z ]+, [A-Z]+\s)";
    const QStringList stays = LinesLike(charges, stay);
    ASSERT_EQ(stays.size(), 6) << charges.toStdString();
    QSet<QString> seen;
    lang::Currency assistance;
    for (const QString& line : stays) {
        const QList<lang::Currency> a = AmountsOf(line);
        ASSERT_EQ(a.size(), 5) << line.toStdString();
        EXPECT_EQ(a[0] + a[1], a[2]) << line.toStdString();
        EXPECT_EQ(a[3] + a[4], a[2]) << line.toStdString();
        EXPECT_FALSE(a[3].IsZero()) << line.toStdString();
        seen << line.trimmed().section(' ', 0, 0);
        assistance += a[3];
    }
    EXPECT_EQ(seen.size(), stays.size()) << "a stay printed twice\n" << charges.toStdString();
    // The stay carried by two accounts: 25,000.00 of charges, 23,000.00 of them assistance.
    EXPECT_TRUE(charges.contains(QRegularExpression(
        R"(0000525\s+GARCIA, PEDRO\s+15,000\.00\s+10,000\.00\s+25,000\.00\s+23,000\.00\s+2,000\.00)")))
        << charges.toStdString();
    EXPECT_EQ(AmountsOf(LinesLike(charges, "Total").value(0)).value(3), assistance);

    const QStringList shares = LinesLike(monitoring, stay);
    EXPECT_EQ(shares.size(), 7) << monitoring.toStdString();
    EXPECT_EQ(LinesLike(monitoring, "0000525").size(), 2) << monitoring.toStdString();
    EXPECT_FALSE(monitoring.contains("PERSONAL")) << monitoring.toStdString();
    EXPECT_TRUE(
        monitoring.contains(QRegularExpression(R"(0000509\s+DEL MUNDO, JUAN\s+10/10/2026\s+TI-000006\s+4,800\.30)")))
        << monitoring.toStdString();
    EXPECT_TRUE(
        monitoring.contains(QRegularExpression(R"(0000505\s+BAUTISTA, ANDRES\s+11/08/2026\s+not yet\s+6,600\.60)")))
        << monitoring.toStdString();
    EXPECT_EQ(AmountsOf(LinesLike(monitoring, "Total").value(0)).value(0), assistance);
}

// The two menu items of the summary of discounts print one report: each window's choices at its own positions
// give the same paper.
TEST_F(ShippedLayoutsOnDemo, BothSummariesOfDiscountsPrintOneReport)
{
    for (const char* patientType : {"I", "O"}) {
        SCOPED_TRACE(patientType);
        prepare(ReportsFolder + "\\SummaryofDiscounts.rpt",
                {"01/01/2026", "12/31/2026", "[ALL]", patientType, "0", "SE", HospitalName, HospitalAddress});
        ASSERT_TRUE(prepared_);
        const QString menu = paperText("SummaryofDiscounts");
        prepare(ReportsFolder + "\\Report_SummaryDiscount.rpt",
                {"01/01/2026", "12/31/2026", patientType, "0", "SE", HospitalName, HospitalAddress});
        ASSERT_TRUE(prepared_);
        EXPECT_EQ(paperText("Report_SummaryDiscount"), menu);
        EXPECT_TRUE(menu.contains("Grand Total")) << menu.toStdString();
    }
}

// A discount saved, saved again (the first taken back) and given a doctor's share: the discount reports list and count
// each discount once, with what it takes off the stay as the lines stood at the period's end; a period ending before
// the second save prints the first discount, as it stood then.
TEST_F(ShippedLayoutsOnDemo, EachDiscountIsCountedOnceAsItStoodAtThePeriodsEnd)
{
    const QStringList lines{"('0000951', 'D9001', 'EM', '', 1, 1340, '2026-10-17 09:00:00', 'C')",
                            "('0000951', 'D9001', 'EM', '', -1, -1340, '2026-11-03 09:00:00', 'C')",
                            "('0000951', 'D9002', 'EM', '', 1, 1340, '2026-11-03 09:00:00', 'C')",
                            "('0000951', 'D9002', 'FD', '1001', 1, 100, '2026-11-03 09:00:00', 'P')"};
    for (const QString& values : lines)
        connection_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                             "Amount, TransDate, DrCr) VALUES " +
                             values);
    const auto removed = qScopeGuard(
        [this] { connection_->Execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum IN ('D9001', 'D9002')"); });
    const auto employeeLines = [this](const QString& end) {
        prepare(ReportsFolder + "\\Report_EmployeeDiscount.rpt", {"10/01/2026", end, HospitalName, HospitalAddress});
        return LinesLike(paperText("Report_EmployeeDiscount"), R"(\d\d/\d\d/\d{4}\s+D\w+)").join("\n");
    };
    const QString november = employeeLines("11/30/2026");
    EXPECT_EQ(november.count('\n'), 1) << november.toStdString();
    EXPECT_TRUE(november.contains(QRegularExpression(R"(D9002\s+0000951.*1,440\.00)"))) << november.toStdString();
    EXPECT_TRUE(november.contains(QRegularExpression(R"(DC0009520\s+P0000952.*150\.00)"))) << november.toStdString();
    const QString october = employeeLines("10/31/2026");
    EXPECT_EQ(october.count('\n'), 0) << october.toStdString();
    EXPECT_TRUE(october.contains(QRegularExpression(R"(D9001\s+0000951.*1,340\.00)"))) << october.toStdString();

    prepare(ReportsFolder + "\\SummaryofDiscounts.rpt",
            {"10/01/2026", "11/30/2026", "[ALL]", "I", "0", "", HospitalName, HospitalAddress});
    const QString summary = paperText("SummaryofDiscounts");
    EXPECT_TRUE(summary.contains(QRegularExpression(R"(EMPLOYEE\s+1\s+1,440\.00)"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QRegularExpression(R"(SENIOR CITIZEN\s+1\s+240\.00)"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QRegularExpression(R"(Grand Total\s+2\s+1,680\.00)"))) << summary.toStdString();
}

// A certifier chosen without a title prints as the name alone; with a title, the name, a comma and the title.
TEST_F(ShippedLayoutsOnDemo, CertifierPrintsItsTitleOnlyWhenItHasOne)
{
    const struct {
        const char* title;
        const char* printed;
    } certifiers[] = {{"", R"(Certi(fi|\x{FB01})ed by: MARIA REYES\s*(\n|$|\s{2}))"},
                      {"   ", R"(Certi(fi|\x{FB01})ed by: MARIA REYES\s*(\n|$|\s{2}))"},
                      {"CHIEF ACCOUNTANT", R"(Certi(fi|\x{FB01})ed by: MARIA REYES, CHIEF ACCOUNTANT)"}};
    for (const char* file : {"UnpaidBills.rpt", "UnpaidBills_SortedByPxName.rpt", "UnpaidBills_NoNegativeAmounts.rpt",
                             "UnpaidBills_NoNegativeAmountsSortedByPxName.rpt", "OpenItem.rpt"}) {
        const QList<report::ParameterField> parameters =
            report::Report::Open(QDir(ShippedFolder()).filePath(file))->ParameterFields();
        for (const auto& certifier : certifiers) {
            SCOPED_TRACE(std::string(file) + " title '" + certifier.title + "'");
            QVariantList values;
            for (const report::ParameterField& p : parameters)
                values << (p.Name() == "CertifiedBy" ? QVariant("MARIA REYES")
                           : p.Name() == "CertifiedByTitle"
                               ? QVariant(certifier.title)
                               : SampleValue(p, HospitalName, HospitalAddress, Sample::BareDays));
            prepare(ReportsFolder + "\\" + file, values);
            ASSERT_TRUE(prepared_);
            const QString text = paperText(file);
            EXPECT_TRUE(text.contains(QRegularExpression(certifier.printed))) << text.toStdString();
            EXPECT_FALSE(text.contains(QRegularExpression(R"(REYES\s*,\s*(\n|$|\s{2}))"))) << text.toStdString();
        }
    }
}

// The list of posted transactions names the section the clerk chose by its name where the letter the window
// passes names one section of the department, and keeps the letter where it could be several.
TEST_F(ShippedLayoutsOnDemo, PostedTransactionsNameTheChosenSection)
{
    const struct {
        const char *department, *letter, *heading;
    } cases[] = {
        {"LB", "H", R"(Section: HEMATOLOGY\s+User:)"},
        {"XR", "C", R"(Section: COMPUTED TOMOGRAPHY\s+User:)"},
        // The laboratory's clinical chemistry and radiology's computed tomography.
        {"", "C", R"(Section: C\s+User:)"},
        {"LB", "", R"(Section:\s+User:)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.department) + "/" + c.letter);
        prepare(ReportsFolder + "\\PostedTransactions.rpt",
                {"12/01/2026", "12/10/2026", c.department, "", "A", HospitalAddress, c.letter});
        ASSERT_TRUE(prepared_);
        const QString text = paperText("PostedTransactions");
        EXPECT_TRUE(text.contains(QRegularExpression(c.heading))) << text.toStdString();
    }
}

// The company statements of accounts: each stay discharged in the period on a line whose charges less its
// credits are its balance; the cut-off counts only the lines dated by the end of the period, so a stay paid
// after it still owes there; the detailed cut-off lists those lines; the foundation's and client QWT's formats
// print the figures of their overall statement; the summarized salary deductions split the credits.
TEST_F(ShippedLayoutsOnDemo, CompanyStatementsPrintTheirCutOffDetailAndFormats)
{
    // A stay with a receivable line after its discharge day: the end of the period is that day.
    const QString stay = scalar(
        "SELECT min(S.IDNum) FROM Patient_Data..tbPatient S WHERE S.DcrDate >= '2026-01-01' AND EXISTS (SELECT 1 FROM "
        "Billing..tbTolvLedger L WHERE L.IDNum = S.IDNum AND L.TransDate >= DATEADD(day, 1, "
        "CONVERT(varchar(10), S.DcrDate, 101)))");
    ASSERT_FALSE(stay.isEmpty());
    const QString end = dateOf("SELECT DcrDate FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'");
    const QVariantList values{"", HospitalAddress, "01/01/2026", end, "", "", "", "", "a", HospitalName};
    const auto print = [&](const char* file) {
        prepare(ReportsFolder + "\\" + file, values);
        EXPECT_TRUE(prepared_) << file;
        return paperText(file);
    };
    const auto total = [](const QString& text) { return AmountsOf(LinesLike(text, "Total").value(0)); };
    const QString stayLine = R"(P?\d{7}\s+[A-Z .]+, [A-Z .]+\s+\d\d/\d\d/\d{4}\s)";

    const QString overall = print("OverAllStatementOfAccount.rpt");
    const QString cutOff = print("OverAllStatementOfAccount_CutOff.rpt");
    for (const QString* text : {&overall, &cutOff}) {
        const QStringList stays = LinesLike(*text, stayLine);
        ASSERT_FALSE(stays.isEmpty()) << text->toStdString();
        lang::Currency balances;
        for (const QString& line : stays) {
            const QList<lang::Currency> a = AmountsOf(line);
            ASSERT_EQ(a.size(), 3) << line.toStdString();
            EXPECT_EQ(a[0] - a[1], a[2]) << line.toStdString();
            balances += a[2];
        }
        EXPECT_EQ(total(*text).value(2), balances) << text->toStdString();
    }
    const auto balanceOf = [&](const QString& text) { return AmountsOf(LinesLike(text, stay).value(0)).value(2); };
    EXPECT_NE(balanceOf(overall), balanceOf(cutOff)) << overall.toStdString() << cutOff.toStdString();
    EXPECT_TRUE(cutOff.contains("WITH CUT-OFF DATE"));

    // The detailed cut-off: the stay's lines one by one, none after the end, adding up to the cut-off.
    const QString details = print("KestalFoundation_withCutOff_Details.rpt");
    EXPECT_EQ(total(details), total(cutOff)) << details.toStdString();
    const QStringList lines = LinesLike(details, stay + R"(\s+\d\d/\d\d/\d{4})");
    ASSERT_FALSE(lines.isEmpty()) << details.toStdString();
    for (const QString& line : lines)
        EXPECT_LE(QDate::fromString(line.trimmed().section(QRegularExpression("\\s+"), 1, 1), "MM/dd/yyyy"),
                  QDate::fromString(end, "MM/dd/yyyy"))
            << line.toStdString();

    // The formats: their own titles over their overall statement's figures.
    const QString foundation = print("KestalFoundation.rpt");
    EXPECT_TRUE(foundation.contains("FOUNDATION FORMAT"));
    EXPECT_EQ(total(foundation), total(overall));
    EXPECT_EQ(total(print("StatementOfAccount.rpt")), total(overall));
    EXPECT_EQ(total(print("KestalFoundation_withCutOff.rpt")), total(cutOff));

    const QString salary = print("StatementOfAccountII.rpt");
    EXPECT_TRUE(salary.contains("SALARY DEDUCTIONS SUMMARIZED"));
    for (const QString& line : LinesLike(salary, stayLine)) {
        const QList<lang::Currency> a = AmountsOf(line);
        ASSERT_EQ(a.size(), 4) << line.toStdString();
        EXPECT_EQ(a[0] - a[1] - a[2], a[3]) << line.toStdString();
    }
    EXPECT_EQ(total(salary).value(3), total(overall).value(2));
}

// The commands of a layout and of its sub-reports, each named by where it stands.
void CollectCommands(const report::LayoutDef& layout, const QString& where, QList<QPair<QString, QString>>& out)
{
    for (const report::TableDef& table : layout.tables)
        out.append({where + " / " + table.name, table.command});
    for (const auto& sub : layout.subreports)
        CollectCommands(*sub, where + " / " + sub->name, out);
}

// What a line owes, and on which side, is the program's one definition of a line's meaning: a layout reads it
// from the receivable line's stored kind or through the meaning's slots, never by comparing a revenue code with
// a code of the doctors' side, which leaves out the other codes of that side (a doctor's payment of FP or WD
// fell on the hospital bill). The doctors' codes are those the definition puts on the doctors' side as a debit or
// a credit, so a code the definition moves is refused as soon as it moves.
TEST(ShippedLayoutMeaning, NoLayoutDecidesALinesSideByItsRevenueCode)
{
    const auto doctorsCode = [](const QString& code) {
        return receivable::MeaningOf(code, "D").side == receivable::Side::DoctorsFees ||
               receivable::MeaningOf(code, "C").side == receivable::Side::DoctorsFees;
    };
    ASSERT_TRUE(doctorsCode("MD"));
    ASSERT_FALSE(doctorsCode("PH"));
    // "RevenueID = 'X'", "<> 'X'", "IN ('X', ...)" and "NOT IN (...)", qualified or in ISNULL.
    static const QRegularExpression compared(
        R"(RevenueID\s*(?:,\s*'[^']*'\s*\))?\s*(?:=|<>|!=|(?:NOT\s+)?IN\s*\()\s*('[^']*'(?:\s*,\s*'[^']*')*))",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression literal("'([^']*)'");
    // A meaning slot the report engine does not know would reach the server as text.
    static const QRegularExpression slot(R"(\{(\w+):[^}]*\})");
    const QSet<QString> known{"Owed",
                              "Kind",
                              "DoctorsSide",
                              "Lowers",
                              "LedgerLowers",
                              "LedgerCredit",
                              "LedgerMove",
                              "Carried",
                              "ShareLine",
                              "StayAccount",
                              "LedgerKind",
                              "ReceiptHoldsMoney",
                              "ReceiptPaidOut",
                              "PaidInMoney",
                              "ReceiptCollected",
                              "ListedRefundType",
                              "Refunded",
                              "ReceiptStay",
                              "SalaryDeducted",
                              "CommissionGivenBy",
                              "StandingDiscounts",
                              "FeeRate",
                              "FeeTax",
                              "FeeCharge",
                              "FeeNet",
                              "FeePart",
                              "FeePartTax",
                              "FeePartCharge",
                              "FeePartNet",
                              "FinalTakes",
                              "FeeFigures",
                              "PostedBy",
                              "DisbursedBy",
                              "DisbursedIn",
                              "Disbursed",
                              "Stays",
                              "StaysAsOf",
                              "StayAccountAsOf",
                              "StayAccountAsOfYear",
                              "StayKind",
                              "ConfinementPeriod",
                              "LedgerAsOf",
                              "LedgerAsOfStart",
                              "PartitionAsOf",
                              "PartitionFeesAsOf",
                              "StatusAsOf",
                              "TransmittalsAsOf",
                              "InvoiceCancelledBy",
                              "InvoiceCancelled",
                              "ReferralPosted",
                              "DocumentsAsOf"};
    const QString folder = ShippedFolder();
    int read = 0;
    for (const QString& file : QDir(folder).entryList({"*.rpt"}, QDir::Files, QDir::Name)) {
        QList<QPair<QString, QString>> commands;
        CollectCommands(report::LoadLayout(QDir(folder).filePath(file)), file, commands);
        for (const auto& [where, text] : commands) {
            ++read;
            // The definition's own condition, written out where a statement's lines are read in SQL of its own.
            QString command = text;
            for (const QString& row : {"X.", "B.", "L.", ""})
                command.remove(receivable::LowersSql(row));
            for (auto m = compared.globalMatch(command); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                for (auto l = literal.globalMatch(match.captured(1)); l.hasNext();) {
                    const QString code = l.next().captured(1).trimmed();
                    EXPECT_FALSE(doctorsCode(code)) << where.toStdString() << " decides a line's side by its code "
                                                    << code.toStdString() << ": " << match.captured(0).toStdString();
                }
            }
            for (auto m = slot.globalMatch(command); m.hasNext();) {
                const QString name = m.next().captured(1);
                EXPECT_TRUE(known.contains(name))
                    << where.toStdString() << " names an unknown slot " << name.toStdString();
            }
        }
    }
    EXPECT_GT(read, 400);
}

// Where a layout's command reads a stay's lines as discounts by itself, what it reads; empty when it reads none so.
// A discount is counted once, as it stands, through the one definition of a standing discount
// ({StandingDiscounts:...}); the lines of a discount type's code count a discount's reversals as discounts of their
// own and leave its doctors' shares out. Reading them by itself is joining the discount types to a line's code, or
// comparing a line's code with a discount type, anywhere but in a condition that leaves the discounts out.
QString DiscountsReadByItsLines(const QString& command)
{
    QString text = command;
    // "NOT EXISTS (SELECT 1 FROM ... tbcoDiscountType ...)": a line that is no discount.
    static const QRegularExpression leftOut(R"(NOT\s+EXISTS\s*\(\s*SELECT\s+1\s+FROM\s+[\w.]*tbcoDiscountType[^)]*\))",
                                            QRegularExpression::CaseInsensitiveOption);
    text.remove(leftOut);
    // The discount types the program knows, and a window's discount code.
    static const QRegularExpression byItself(
        R"((DiscountCode\s*=\s*\w+\.RevenueID|\w*\.?RevenueID\s*=\s*\w+\.DiscountCode|RevenueID\s*(=|IN\s*\()\s*('(CF|PW|S1|S2|EM|CH|SC|SE)'|\{\?DiscountCode\})))",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = byItself.match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

// Where a layout's command decides by itself which discounts its period holds, what decides it; empty when the one
// definition is given the period whole ({StandingDiscounts:StartDate:EndDate}). A grant date compared with a
// parameter in the layout's own SQL is a derived column the embedded server compares as text, so that every discount
// granted before the period was printed in it.
QString DiscountPeriodReadByItself(const QString& command)
{
    static const QRegularExpression slot(R"(\{\s*StandingDiscounts\s*(:[^}]*)?\})",
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression whole(R"(^:\s*\w+\s*:\s*\w+\s*$)");
    for (auto m = slot.globalMatch(command); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        if (!whole.match(match.captured(1)).hasMatch())
            return match.captured(0);
    }
    static const QRegularExpression granted(R"(\w*\.?Granted\s*(<|>|=|<>|!=|&[lg]t;|BETWEEN)[^\n]*)",
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = granted.match(command);
    return match.hasMatch() ? match.captured(0) : QString();
}

// Every layout that prints a stay's discounts reads them as they stand, each once, and those of its period alone.
TEST(ShippedLayoutMeaning, EveryLayoutReadsADiscountAsItStands)
{
    const QString folder = ShippedFolder();
    QStringList standing;
    for (const QString& file : QDir(folder).entryList({"*.rpt"}, QDir::Files, QDir::Name)) {
        QList<QPair<QString, QString>> commands;
        CollectCommands(report::LoadLayout(QDir(folder).filePath(file)), file, commands);
        for (const auto& [where, text] : commands) {
            EXPECT_EQ(DiscountsReadByItsLines(text), "") << where.toStdString() << " counts a discount by its lines";
            if (text.contains("{StandingDiscounts", Qt::CaseInsensitive)) {
                standing << file;
                EXPECT_EQ(DiscountPeriodReadByItself(text), "")
                    << where.toStdString() << " decides the discounts of its period by itself";
            }
        }
    }
    EXPECT_EQ(standing, (QStringList{"Report_EmployeeDiscount.rpt", "Report_SummaryDiscount.rpt",
                                     "ScheduleofDiscounts.rpt", "SummaryofDiscounts.rpt"}));
}

// The check itself, on the summary of discounts as it counted a discount's lines, and on the conditions that leave the
// discounts out or read them as they stand.
TEST(ShippedLayoutMeaning, TheDiscountCheckRefusesALayoutThatCountsADiscountsLines)
{
    const struct {
        const char* command;
        bool refused;
    } cases[] = {
        {"SELECT D.DiscountName AS GroupName, COUNT(*) AS Items FROM Billing.dbo.tbBillDailyBill B JOIN "
         "Build_File.dbo.tbcoDiscountType D ON D.DiscountCode = B.RevenueID WHERE B.DrCr = 'C'",
         true},
        {"SELECT B.Amount FROM Billing.dbo.tbBillDailyBill B WHERE B.RevenueID = 'EM' AND B.DrCr = 'C'", true},
        {"SELECT B.Amount FROM Billing.dbo.tbBillDailyBill B WHERE ({?DiscountFlag} = '0' OR B.RevenueID = "
         "{?DiscountCode})",
         true},
        {"SELECT B.Amount FROM Billing.dbo.tbBillDailyBill B WHERE B.DrCr = 'C' AND NOT EXISTS (SELECT 1 FROM "
         "Build_File.dbo.tbcoDiscountType D WHERE D.DiscountCode = B.RevenueID)",
         false},
        {"SELECT X.Amount FROM ({StandingDiscounts:EndDate}) X JOIN Build_File.dbo.tbcoDiscountType D ON "
         "D.DiscountCode = X.DiscountType WHERE X.DiscountType = 'EM'",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(!DiscountsReadByItsLines(c.command).isEmpty(), c.refused);
    }
}

// The period check, on the discount reports as they left the period's start to a grant date of their own, and on the
// period given whole.
TEST(ShippedLayoutMeaning, ThePeriodCheckRefusesALayoutThatDecidesTheDiscountsOfItsPeriodByItself)
{
    const struct {
        const char* command;
        bool refused;
    } cases[] = {
        {"SELECT X.Amount FROM ({StandingDiscounts:EndDate}) X WHERE X.Granted &gt;= {?StartDate} AND X.PatientType = "
         "{?PatientType}",
         true},
        {"SELECT X.Amount FROM ({StandingDiscounts:EndDate}) X WHERE X.DiscountType = 'EM'", true},
        {"SELECT X.Amount FROM ({StandingDiscounts}) X WHERE X.Granted BETWEEN {?StartDate} AND {?EndDate}", true},
        {"SELECT X.Amount FROM ({StandingDiscounts:StartDate:EndDate}) X WHERE X.Granted >= {?StartDate}", true},
        {"SELECT X.Granted AS TransDate, X.Amount FROM ({StandingDiscounts:StartDate:EndDate}) X WHERE "
         "X.DiscountType = 'EM'",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(!DiscountPeriodReadByItself(c.command).isEmpty(), c.refused);
    }
}

// A layout puts a stay's lines among its charges or its credits by what each line is, through the one definition of a
// line's meaning, never by its amount's sign: a discount's reversal, above zero, was printed among the charges and the
// discount it cancels among the credits, so that the company's statements showed a stay charged 4,400.00 of 4,100.00.
TEST(ShippedLayoutMeaning, NoLayoutSidesALineByItsAmountsSign)
{
    for (const QString& found : support::LayoutsSidingLinesBySign(ShippedFolder()))
        ADD_FAILURE() << found.toStdString();
}

// The check itself, shown a layout that splits lines by their sign in each way it is written, and one that splits them
// through the definition, a balance by its sign and receipts by their amount.
TEST(ShippedLayoutMeaning, TheSignCheckNamesEverySplitByAnAmountsSign)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/linesigns");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(support::LayoutsSidingLinesBySign(folder),
              (QStringList{"SidesBySign.rpt / R: L.Amount > 0", "SidesBySign.rpt / R: 0 > L.Amount",
                           "SidesBySign.rpt / E: SIGN(E.Amount", "SidesBySign.rpt / E: E.Amount <= 0",
                           "SidesBySign.rpt / B: Amount >= 0"}));
}

// A share moved between a stay's accounts is told from its charges and credits by the one definition
// ({LedgerMove:L.}), in every layout, the upgrade script and the program's sources: the receivable discharges and the
// out-patients' account status left the moves out by their kind MOVE, so a doctor's fee the partition gave a company
// (a move of kind FEE) was printed among both the stay's charges and its credits.
TEST(ShippedLayoutMeaning, NothingTellsAMoveBetweenAccountsByItself)
{
    for (const QString& found : support::MovesToldByHand(qEnvironmentVariable("AR_SOURCE_DIR")))
        ADD_FAILURE() << found.toStdString();
}

// The check itself, on a sample tree: a layout that compares a kind with 'MOVE' and tests a code for NULL, a procedure
// that leaves the moves out by their kind, an upgrade script's procedure that tests a code for NULL; neither a part
// that reads the moves through the definition nor the definition written out in the script, nor the definition's own
// source.
TEST(ShippedLayoutMeaning, TheMoveCheckNamesEveryMoveToldByHand)
{
    const QString sample = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/linemoves");
    ASSERT_TRUE(QDir(sample).exists("reports/MovesByDefinition.part")) << sample.toStdString();
    EXPECT_EQ(support::MovesToldByHand(sample),
              (QStringList{"reports/MovesByHand.rpt:7: 'MOVE'", "reports/MovesByHand.rpt:8: RevenueID IS NOT NULL",
                           "sql/Upgrade.sql:5: RevenueID IS NULL", "src/Sample.cpp:2: 'MOVE'",
                           "src/Sample.cpp:3: \"MOVE\""}));
}

// A print of each account's charges and credits as of a period's end counts a share moved between a stay's accounts
// among the charges of each, with its sign, through the one definition ({LedgerCredit:L.}): the movement and the
// schedules by month and by year put a partition's move among the credits of the account that gave it, so that the
// two accounts of a stay charged 1,500.00 printed 1,800.00 charged and 300.00 credited of no payment. The company
// statements of an account or of every account (the overall statements in every format, the foundation formats, the
// statements of account) count alike: printed for every account, their totals charged the stay 1,800.00 and credited
// it 300.00 too.
TEST(ShippedLayoutMeaning, NoPrintOfAPeriodPutsAMoveBetweenAccountsAmongTheCredits)
{
    for (const QString& found : support::LayoutsPuttingMovesAmongAPeriodsCredits(ShippedFolder()))
        ADD_FAILURE() << found.toStdString();
}

// The check itself, shown a period's print that sides its lines by {LedgerLowers:} in its columns and in a
// sub-report's collections, beside a list of lines read with no account at the end and the same print through the
// house form.
TEST(ShippedLayoutMeaning, TheMoveCreditCheckNamesEveryPeriodPrintThatCreditsAMove)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/movecredits");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(support::LayoutsPuttingMovesAmongAPeriodsCredits(folder),
              (QStringList{"MovesAmongCredits.rpt / R: {LedgerLowers:L.}",
                           "MovesAmongCredits.rpt / Collections / P: { LedgerLowers:L. }"}));
}

// A print of what was charged in a period reads the charges of in-patients and out-patients alike and leaves the
// consolidation's carried lines out ({Carried:B.}): the daily charges printed a visit consolidated into an admission
// as -200.00 charged to the visit and 200.00 to the admission on the day of the consolidation, and the detailed daily
// charges read the in-patients' bill lines alone, so that it listed no visit and the carried 200.00 among the
// admission's charges.
TEST(ShippedLayoutMeaning, NoPrintOfAPeriodChargesTheConsolidationsCarriedLines)
{
    for (const QString& found : support::LayoutsCountingCarriedLinesAsCharges(ShippedFolder()))
        ADD_FAILURE() << found.toStdString();
}

// A print of one account's stays sums each stay's lines as of the period's end under the account that owed them: the
// out-patient account status printed a visit partitioned between two accounts whole under the one chosen and not at
// all under the other.
TEST(ShippedLayoutMeaning, NoPrintOfAnAccountSumsAStaysLinesWhole)
{
    for (const QString& found : support::LayoutsOfAnAccountReadingAStaysLinesWhole(ShippedFolder()))
        ADD_FAILURE() << found.toStdString();
}

// Both checks themselves, shown the charges of a period read from one family with the carried lines, a union whose
// second branch keeps them, a range's sub-report reading one family, and an account's print of whole stays, beside the
// same through the house forms and a stay's own statement, which keeps its carried lines.
TEST(ShippedLayoutMeaning, TheCarriedChargeChecksNameEachReadOfTheirKind)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/carriedcharges");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(support::LayoutsCountingCarriedLinesAsCharges(folder),
              (QStringList{"ChargesOfDays.rpt / R: charges what was carried: tbBillDailyBill B",
                           "ChargesOfDays.rpt / R: one family: tbBillDailyBill",
                           "ChargesOfDays.rpt / U: charges what was carried: tbBillOPDailyOut B",
                           "ChargesOfDays.rpt / G: charges what was carried: tbBillDailyBill",
                           "ChargesOfDays.rpt / Visits / O: one family: tbBillOPDailyOut"}));
    EXPECT_EQ(support::LayoutsOfAnAccountReadingAStaysLinesWhole(folder),
              (QStringList{"ChargesOfDays.rpt / S: ({LedgerAsOf:EndDate}) L"}));
}

// A period's print of what its stays owed sums each stay's lines to the period's end: the health care report and the
// untransmitted accounts summed only the lines of the period, so a stay charged before it printed its payments of the
// period as a balance below zero; the HMO receivables summed only the lines stamped by a transmittal, so the HMO's
// payment of a billed stay never lowered its balance.
TEST(ShippedLayoutMeaning, APeriodsBalanceIsWhatTheStayOwedAtTheEnd)
{
    for (const QString& found : support::LayoutsSummingPartOfABalance(ShippedFolder()))
        ADD_FAILURE() << found.toStdString();
}

// The check itself, shown balances of the period's lines alone and of the stamped lines alone (also in a summary's
// inner statement and in a sub-report), beside the house forms and a period's collections.
TEST(ShippedLayoutMeaning, ThePartialBalanceCheckNamesEachReadOfItsKind)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/partialbalances");
    EXPECT_EQ(
        support::LayoutsSummingPartOfABalance(folder),
        (QStringList{"BalancesOfAPeriod.rpt / P: from the period's start: L.TransDate >= {?BeginDate}",
                     "BalancesOfAPeriod.rpt / S: by a line's stamp: LTRIM(RTRIM(ISNULL(L.InvoiceNum, ''))) <> ''",
                     "BalancesOfAPeriod.rpt / Untransmitted / U: from the period's start: L.TransDate >= {?BeginDate}",
                     "BalancesOfAPeriod.rpt / Untransmitted / U: by a line's stamp: LTRIM(RTRIM(ISNULL(L.InvoiceNum, "
                     "''))) = ''"}));
}

// A statement printed "without personal payment" leaves out the patient's own payments (revenue PY) and nothing else:
// the multiple-company statement by department left out every line that lowers the balance (the discounts, the
// deductions, the companies' payments), so that its balance was the charges alone.
TEST(ShippedLayoutMeaning, AStatementWithoutPersonalPaymentLeavesOutThoseAlone)
{
    for (const QString& found : support::LayoutsLeavingOutOtherThanPersonalPayments(ShippedFolder()))
        ADD_FAILURE() << found.toStdString();
}

// The check itself, shown a statement that leaves out every lowering line with a sub-report that never reads the
// choice it is handed, and one that leaves out the personal payments alone.
TEST(ShippedLayoutMeaning, ThePersonalPaymentCheckNamesWhatElseIsLeftOutOrKept)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/personalpayments");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(support::LayoutsLeavingOutOtherThanPersonalPayments(folder),
              (QStringList{"LinesNoPayment.rpt / L: keeps the personal payments",
                           "LinesNoPayment.rpt / L: leaves out every line that lowers the balance",
                           "LinesNoPayment.rpt / Side / S: keeps the personal payments"}));
}

// A layout of a period prints what stood at its end: its last day counted whole, and nothing after the end changing
// it. A salary deduction at 23:30 on the last day fell out of the employees' payments, a rental payment made after the
// month changed the month's rentals, a fee disbursed after the month left the month's doctors' charges with
// balances (and added to a past quarter's tax withheld), and a receipt allocated after the month dropped out of the
// month's unallocated payments.
TEST(ShippedLayoutMeaning, EveryLayoutOfAPeriodReadsToItsEndAndNoFurther)
{
    for (const QString& found : support::LayoutsReadingPastTheirPeriod(ShippedFolder()))
        ADD_FAILURE() << found.toStdString();
}

// The check itself, shown a layout that reads short of its last day and past its end in each way (a quarter's tax by
// the fees' marks of today and a day's allocations to this day among them), and one that reads the same to its end.
TEST(ShippedLayoutMeaning, ThePeriodEndCheckNamesEveryReadPastTheEnd)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/periodends");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(support::LayoutsReadingPastTheirPeriod(folder),
              (QStringList{"PastTheEnd.rpt / S: BETWEEN {?StartDate} AND {?EndDate}",
                           "PastTheEnd.rpt / R: FROM Billing.dbo.tbRentalLumpSum",
                           "PastTheEnd.rpt / F: f.DisbDocNumber IS NULL", "PastTheEnd.rpt / U: {ReceiptPaidOut:B.}",
                           "PastTheEnd.rpt / Logs / L: <= {?DateEnd}",
                           "PastTheEnd.rpt / Quarter / W: ISNULL(f.DisbDocNumber, '') <> ''",
                           "PastTheEnd.rpt / Day / P: {ReceiptPaidOut:B.}"}));
}

// A layout of a period reads each receivable line under the account that owed it at the period's end, and the stays'
// partitions as they stood then: a stay given another account after the period moved its charges out of the period's
// receivables of its account (its new account owing them and the old one its payments as a credit), a partition saved
// after the period listed the stay among the period's multiple company patients, and a partition saved or reset after
// the period changed the period's assistance and allocated doctors' fees.
TEST(ShippedLayoutMeaning, EveryLayoutOfAPeriodReadsEachLineUnderTheAccountThatOwedItAtItsEnd)
{
    for (const QString& found : support::LayoutsReadingTodaysAccountsInAPeriod(ShippedFolder()))
        ADD_FAILURE() << found.toStdString();
}

// The check itself, shown a layout of a period that reads the lines' accounts, the partition and its fee lines as they
// stand today, in a sub-report too and in one as of a day, and one that reads them as of its end beside a sub-report
// of no period.
TEST(ShippedLayoutMeaning, ThePeriodAccountCheckNamesEveryReadOfTodaysAccounts)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/periodaccounts");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(support::LayoutsReadingTodaysAccountsInAPeriod(folder),
              (QStringList{"TodaysAccounts.rpt / R: FROM Billing.dbo.tbTolvLedger",
                           "TodaysAccounts.rpt / P: FROM Billing.dbo.tbTolvPartition",
                           "TodaysAccounts.rpt / F: JOIN Billing..tbTolvPartitionPF",
                           "TodaysAccounts.rpt / H: FROM Billing.dbo.tbTolvPartitionHistory",
                           "TodaysAccounts.rpt / Stays / S: FROM Billing..tbTolvLedger",
                           "TodaysAccounts.rpt / Employees / E: JOIN Billing..tbTolvLedger"}));
}

// A layout of a period reads what the program changes after the period as it stood at the period's end: a stay's
// receivable status and the ledger's bad-debt mark, a line's transmittal stamp, an invoice's cancel and the transmittal
// rows a cancellation removes, a lump sum's cancel, a rental assessment's line revoked or paid, a salary deduction's
// preparation and a referral discount's posting revoked (with the rows their revocation removes). November's doubtful
// account payments, printed again after the clerk marked a stay doubtful in December, gained the stay's November
// payment, and November's untransmitted accounts lost a stay billed by a transmittal in December. The reads listed
// below are let through with their reason.
TEST(ShippedLayoutMeaning, EveryLayoutOfAPeriodReadsTheStatesOfItsEnd)
{
    // A transmittal's own print, found by its invoice number: it prints the stays the invoice bills as they stand, its
    // PeriodStart and PeriodEnd the period the invoice bills, printed in its heading; a cancelled invoice prints no
    // stays, as its reprint shows none.
    const QString ownPrint = "a transmittal's own print of its invoice's stays as they stand";
    const QMap<QString, QString> letThrough{
        {"Transmittal_Clinic.rpt / S: FROM Billing.dbo.tbTolvTransmittal T", ownPrint},
        {"Transmittal_Clinic_Detailed.rpt / S: FROM Billing.dbo.tbTolvTransmittal T", ownPrint},
        {"Transmittal_Clinic_Detailed_YORBE.rpt / S: FROM Billing.dbo.tbTolvTransmittal T", ownPrint},
        // A referral posting's own print, printed with its document's number as it is posted: it prints the lines the
        // document holds as they stand; a revoked posting prints none.
        {"DoctorsReferralDiscountReportDetailed.rpt / R: FROM Billing.dbo.TbDoctorsReferral r",
         "a referral posting's own print of its lines as they stand"},
        // The electric bills' charging loads the assessments that stand to be charged now, with the balance the
        // occupant owes now: a line revoked is charged to nobody.
        {"platform/localserver/procedures/Billing/RentalCharging.cpp: FROM Billing.tbCashAssessment E: RecordStatus",
         "the charging reads what stands to be charged now"},
        {"platform/localserver/procedures/Billing/RentalCharging.cpp: FROM Billing.tbCashAssessment C: RecordStatus",
         "the charging reads what stands to be charged now"},
        // It offers again an assessment whose line was revoked, by what of its revenue stands in its stead now.
        {"platform/localserver/procedures/Billing/RentalCharging.cpp: FROM Billing.tbCashAssessment B: RecordStatus",
         "the charging reads what stands to be charged now"},
        {"platform/localserver/procedures/Billing/RentalCharging.cpp: FROM Billing.tbCashAssessment V: RecordStatus",
         "the charging reads what stands to be charged now"},
        // The revocation window's search lists the preparations standing now whose payroll dates meet the range it is
        // given, with whether the payroll has taken each (which decides whether it can still be revoked): a window of
        // today, which prints nothing.
        {"platform/localserver/procedures/Billing/PayrollDeduction.cpp: FROM Billing.tbPayrollDeduct",
         "the revocation window's search lists the preparations standing now"},
        // The purge of closed receivable headers deletes the headers closed now of the stays discharged by its date: a
        // maintenance of today, which prints nothing.
        {"procedures/Billing/sp_Tolv_Purging.sql: FROM Billing..tbTolvMaster C: AccountStatus",
         "the purge deletes the headers closed now"},
        {"procedures/Billing/sp_Tolv_Purging.sql: FROM Billing..tbTolvMaster: AccountStatus",
         "the purge deletes the headers closed now"},
        // The carrying over of an older folder splits a consolidated fee doctor by doctor: it leaves a closed stay's
        // line whole (a line added would open it) and copies the receivable line it splits with its stamp, as they
        // stand now: a carrying over of today, which prints nothing.
        {"platform/localserver/LocalServer.cpp: FROM Billing.tbTolvMaster M: AccountStatus",
         "the carrying over reads the stays closed now"},
        {"platform/localserver/LocalServer.cpp: FROM Billing.tbTolvLedger: InvoiceNum",
         "the carrying over copies the line it splits as it stands"},
        // The commission run tags the examinations of its period that no run has tagged yet: a run of today, whose
        // report prints what it tagged.
        {"platform/localserver/procedures/Billing/sp_Tolv_Tag_Transactions_To_Be_Given_Commission.cpp: CommissionNum =",
         "the commission run tags what no run has tagged now"},
    };
    const QDir root(qEnvironmentVariable("AR_SOURCE_DIR"));
    const QStringList found = support::LayoutsReadingTodaysStatesInAPeriod(ShippedFolder()) +
                              support::SourcesReadingTodaysStatesInAPeriod(root.filePath("src"), {"*.cpp"}) +
                              support::SourcesReadingTodaysStatesInAPeriod(root.filePath("sql"), {"*.sql"});
    ExpectOnlyLetThrough(found, letThrough);
}

// The check itself, shown a layout of a period that reads each such state as it stands today (a status of a header
// aliased and in a sub-report of a range, a visit's bad-debt mark read bare, the stamp of the receivable lines and of
// the out-patient lines, an invoice's cancel and the transmittal rows, a rental line's revocation, its receipt and
// mark of a payment read through the lines as of the end, a lump sum's
// cancel, the salary deductions' preparations read bare and through what the payroll took, a referral posting's
// status and its lines), beside one that
// reads the status, the stamp, the rentals, the salary deductions and the referral postings as of its end with a
// sub-report of no period that reads them as they stand; and shown procedures and a
// script's batches of a period that read the status, the stamp through the lines at an instant without their record
// of stamps, the invoice's cancel and the transmittal rows, a referral posting's status in a statement bounded by the
// posting's date and the salary deductions' preparations in one bounded by the payroll's date, beside the stamp read
// through the record and reads of no period (a date compared with other columns or a constant) or of no stamp.
TEST(ShippedLayoutMeaning, ThePeriodStateCheckNamesEveryReadOfTodaysStates)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/periodstates");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(
        support::LayoutsReadingTodaysStatesInAPeriod(folder),
        (QStringList{"TodaysStates.rpt / D: JOIN Billing.dbo.tbTolvMaster T: AccountStatus",
                     "TodaysStates.rpt / B: FROM Patient_Data.dbo.tbOutPatient: BadDebt",
                     "TodaysStates.rpt / U: FROM Billing.dbo.tbTolvLedger L: InvoiceNum",
                     "TodaysStates.rpt / U: FROM Billing..tbBillOPDailyOut AS O: InvoiceNum",
                     "TodaysStates.rpt / A: JOIN Billing.dbo.tbTolvInvoiceMaster I: Status",
                     "TodaysStates.rpt / A: FROM Billing.dbo.tbTolvTransmittal T",
                     "TodaysStates.rpt / R: FROM Billing..tbCashAssessment AS A: RecordStatus",
                     "TodaysStates.rpt / G: ({DocumentsAsOf:EndDate:tbCashAssessment}) A: ORNumber",
                     "TodaysStates.rpt / G: ({DocumentsAsOf:EndDate:tbCashAssessment}) A: isPartial",
                     "TodaysStates.rpt / C: FROM Billing.dbo.tbCashLumpSum P: Status",
                     "TodaysStates.rpt / P: FROM Billing..tbPayrollDeduct", "TodaysStates.rpt / E: {SalaryDeducted:S.}",
                     "TodaysStates.rpt / F: JOIN Billing.dbo.tbDoctorsReferralHeader H: Status",
                     "TodaysStates.rpt / F: FROM Billing.dbo.TbDoctorsReferral R",
                     "TodaysStates.rpt / K: ISNULL(X.CommissionNum",
                     "TodaysStates.rpt / Statuses / S: FROM Billing..tbTolvMaster AS H: AccountStatus"}));
    const QString sources = QDir(folder).filePath("sources");
    ASSERT_EQ(QDir(sources).entryList({"*.sample"}).size(), 2) << sources.toStdString();
    EXPECT_EQ(support::SourcesReadingTodaysStatesInAPeriod(sources, {"*.sample"}),
              (QStringList{"Procedures.cpp.sample: JOIN Billing.tbTolvMaster T: AccountStatus",
                           "Procedures.cpp.sample: LedgerAtSql(: InvoiceNum",
                           "Procedures.cpp.sample: FROM Billing.tbDoctorsReferralHeader H: Status",
                           "Upgrade.sql.sample: FROM Billing.dbo.tbTolvLedger L: InvoiceNum",
                           "Upgrade.sql.sample: JOIN Billing.dbo.tbTolvInvoiceMaster I: Status",
                           "Upgrade.sql.sample: FROM Billing.dbo.tbTolvTransmittal T",
                           "Upgrade.sql.sample: JOIN Billing.dbo.tbPayrollDeduct D"}));
}

// A layout of a period chooses its stays by the account each had at the period's end: a stay given another account
// after the month took its charges, income and refunds out of the month's print of the account it had (the income and
// transaction reports by revenue, the refunds, the posted transactions, the revenue and charges lists by account). The
// embedded server's procedures, the windows' statements and the upgrade script's batches of a period choose them
// alike: the proof list of a day's discharges and the comparative credit and collection report put a stay given
// another account after the period under its new account, as the employees' medicines, the monthly extension and the
// payment report did through the account that holds a stay's bill today.
TEST(ShippedLayoutMeaning, EveryLayoutOfAPeriodChoosesItsStaysByTheAccountTheyHadAtItsEnd)
{
    const QDir root(qEnvironmentVariable("AR_SOURCE_DIR"));
    const QStringList found =
        support::LayoutsChoosingStaysByTodaysAccountsInAPeriod(ShippedFolder()) +
        support::SourcesChoosingStaysByTodaysAccountsInAPeriod(root.filePath("src"), {"*.cpp"}) +
        support::SourcesChoosingStaysByTodaysAccountsInAPeriod(root.filePath("sql"), {"Upgrade.sql"});
    ExpectOnlyLetThrough(found, {});
}

// The check itself, shown a layout of a period that reads its stays' accounts of today through the stays' table, an
// admission's and a visit's own tables (aliased, and unqualified), a receivable header, the account that holds a
// stay's bill and a sub-report of a range, beside one that reads them as of its end with a sub-report of no period,
// and a read of an admission without its account; and shown the same reads in a procedure, a window's statement and a
// script's batch (one bounded by a payroll's date) beside the same through the accounts at the end and statements of
// today that no day bounds (a payroll's date compared with a preparation's start).
TEST(ShippedLayoutMeaning, ThePeriodStaysCheckNamesEveryReadOfTodaysAccounts)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/periodstays");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 2) << folder.toStdString();
    EXPECT_EQ(support::LayoutsChoosingStaysByTodaysAccountsInAPeriod(folder),
              (QStringList{"StaysOfToday.rpt / S: {Stays:IDNum, HospNum, AccountNum}",
                           "StaysOfToday.rpt / P: JOIN Patient_Data.dbo.tbPatient P",
                           "StaysOfToday.rpt / P: JOIN Patient_Data..tbOutPatient AS V",
                           "StaysOfToday.rpt / V: FROM Patient_Data.dbo.tbOutPatient",
                           "StaysOfToday.rpt / H: FROM Billing.dbo.tbTolvMaster H",
                           "StaysOfToday.rpt / A: {StayAccount:B.IDNum}",
                           "StaysOfToday.rpt / Posted / L: {Stays:IDNum, HospNum, AccountNum}",
                           "StaysOfToday.rpt / Year / M: {StayAccount:B.IDNum}"}));
    const QString sources = QDir(folder).filePath("sources");
    ASSERT_EQ(QDir(sources).entryList({"*.sample"}).size(), 3) << sources.toStdString();
    EXPECT_EQ(support::SourcesChoosingStaysByTodaysAccountsInAPeriod(sources, {"*.sample"}),
              (QStringList{"Procedures.cpp.sample: RemainderAccountSql(",
                           "Procedures.cpp.sample: JOIN Patient_Data.tbPatient p",
                           "Upgrade.sql.sample: FROM Billing.dbo.tbTolvMaster AS M",
                           "Upgrade.sql.sample: JOIN Patient_Data.dbo.tbPatient P",
                           "Windows.cpp.sample: FROM Patient_Data..tbOutPatient", "Windows.cpp.sample: StaysSql("}));
}

// What the layouts of a period read, the embedded server's procedures and the windows' statements read too: a sum of a
// period or as of a day reads each receivable line under the account that owed it at the end. The aging "With
// Cut-Off" and the summary of accounts of November summed the lines under the account they carry today, so a stay
// given another account in December left E0777's November; the hospital's copies of the agings (sql/Upgrade.sql)
// read alike, and the fiscal aging's sums by account gave a stay to the account its receivable header names today. The
// reads listed below are let through with their reason.
TEST(ShippedLayoutMeaning, EveryProcedureAndStatementOfAPeriodReadsEachLineUnderTheAccountThatOwedItAtItsEnd)
{
    // The salary deduction window lists the stays admitted by its report date with what each employee's account owes
    // of them now, to post the deductions of today. A window of today, which prints nothing.
    const QString deductedNow = "the salary deduction window lists what employees owe now, to deduct it now";
    const QDir root(qEnvironmentVariable("AR_SOURCE_DIR"));
    ExpectOnlyLetThrough(
        support::SourcesReadingTodaysAccountsInAPeriod(root.filePath("src"), {"*.cpp"}) +
            support::SourcesReadingTodaysAccountsInAPeriod(root.filePath("sql"), {"*.sql"}),
        {{"platform/localserver/procedures/Billing/UnpaidAccountsForDeduction.cpp: JOIN Billing.tbTolvLedger l",
          deductedNow},
         // The carrying over of an older folder gives a consolidated fee its doctor from the visit's own fees under the
         // line's account: a carrying over of today, which prints nothing.
         {"platform/localserver/LocalServer.cpp: FROM Billing.tbTolvLedger L",
          "the carrying over reads the visit's fees under the carried line's account"}});
}

// The check itself, shown an aging that sums the lines under today's accounts in C++ and in a script's procedure, a
// fiscal aging that sums under the receivable header's account, and sums of a period bounded by another date than a
// line's (collections by their receipts' date under their lines' accounts, doctors' fees by their paid date under the
// receivable header's account), beside the same read through the one definition, the stays found by their lines'
// dates, today's balances, which no day bounds, and fees paid up to the clock.
TEST(ShippedLayoutMeaning, ThePeriodAccountCheckNamesEveryProcedureThatReadsTodaysAccounts)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/periodaccounts/sources");
    ASSERT_EQ(QDir(folder).entryList({"*.sample"}).size(), 3) << folder.toStdString();
    EXPECT_EQ(support::SourcesReadingTodaysAccountsInAPeriod(folder, {"*.sample"}),
              (QStringList{"Aging.sql.sample: FROM Billing.dbo.tbTolvLedger L",
                           "Aging.sql.sample: JOIN Billing.dbo.tbTolvMaster M",
                           "TodaysAccounts.cpp.sample: FROM Billing.tbTolvLedger L",
                           "TodaysAccounts.cpp.sample: JOIN Billing.tbTolvMaster M",
                           "TodaysAccounts.cpp.sample: JOIN Billing.tbTolvLedger C"}));
}

// A print reads each receivable line either as of one moment, under the account that owed it then and only the lines
// dated by then, or to this day, every line under the account that owes it today, saying "to this day" in its
// heading. The company statements of November with the cut-off unticked (and the QWT format) read the lines under the
// accounts of November's end but every line to the moment of printing: a stay given another account on 12/05 counted
// its charges under the old account as of November and the move's own line of 12/05 as well, so E0777 was charged
// 1,400.00 for a stay of 700.00. The procedures, the windows' statements and the upgrade script's batches that read
// the lines at a moment bound them alike.
TEST(ShippedLayoutMeaning, EveryReadOfTheLinesAtAMomentStopsAtThatMoment)
{
    const QDir root(qEnvironmentVariable("AR_SOURCE_DIR"));
    QStringList found = support::LayoutsReadingLinesPastTheirMoment(ShippedFolder()) +
                        support::SourcesReadingLinesPastTheirMoment(root.filePath("src"), {"*.cpp"}) +
                        support::SourcesReadingLinesPastTheirMoment(root.filePath("sql"), {"Upgrade.sql"});
    // The report engine writes out a layout's {LedgerAsOf:...} slot: the statement is the layout's, judged above.
    EXPECT_TRUE(found.removeOne("platform/report/Fill.cpp: receivableAsOfSql("))
        << "the layouts' slot is no longer read";
    // The fiscal aging reads the lines at its date only with the cut-off, when its "?3 = 0 OR" is false and the bound
    // holds for every line; without the cut-off it reads the lines of today from their table, under today's accounts.
    EXPECT_TRUE(
        found.removeOne("platform/localserver/procedures/Billing/TOLV_GenerateARSummaryReport.cpp: LedgerAtSql("))
        << "the fiscal aging's reading at its date is no longer let through";
    for (const QString& read : found)
        ADD_FAILURE() << read.toStdString();
}

// The check itself, shown layouts that read the lines as of a day with no bound on their date, a bound by another day
// or for another alias, a bound under an OR, a bound in the ON of another table's join, and in a sub-report of a day,
// beside the same bounded by the day they are read at (in parentheses among other conditions, in the ON of the
// lines' own join); a layout
// that says it prints to this day, whose reads of today's lines and accounts the period-account check lets through
// but for the one that bounds them by the period's end; and procedures and a script's batches that read the lines at
// a moment through the definition, a function of it and the definition written out, and written out with a bound under
// an OR, beside the same bounded (in parentheses among other conditions too), today's balances and the record's own
// trigger.
TEST(ShippedLayoutMeaning, TheLineMomentCheckNamesEveryReadPastItsMoment)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/support/linemoments");
    ASSERT_EQ(QDir(folder).entryList({"*.rpt"}).size(), 3) << folder.toStdString();
    EXPECT_EQ(support::LayoutsReadingLinesPastTheirMoment(folder),
              (QStringList{
                  "PastTheMoment.rpt / R: ({LedgerAsOf:EndDate}) L", "PastTheMoment.rpt / B: ({LedgerAsOf:EndDate}) L",
                  "PastTheMoment.rpt / T: ({LedgerAsOf:EndDate}) B", "PastTheMoment.rpt / O: ({LedgerAsOf:EndDate}) L",
                  "PastTheMoment.rpt / J: ({LedgerAsOf:EndDate}) L",
                  "PastTheMoment.rpt / Day / D: ({LedgerAsOf:AsOf}) AS L"}));
    EXPECT_EQ(support::LayoutsReadingTodaysAccountsInAPeriod(folder),
              (QStringList{"PastTheMoment.rpt / A: FROM Billing.dbo.tbTolvLedger",
                           "ToThisDay.rpt / E: FROM Billing.dbo.tbTolvLedger"}));
    const QString sources = QDir(folder).filePath("sources");
    ASSERT_EQ(QDir(sources).entryList({"*.sample"}).size(), 2) << sources.toStdString();
    EXPECT_EQ(support::SourcesReadingLinesPastTheirMoment(sources, {"*.sample"}),
              (QStringList{"Procedures.cpp.sample: ledgerAt(", "Procedures.cpp.sample: LedgerAsOfSql(",
                           "Upgrade.sql.sample: JOIN Billing.dbo.tbTolvLedgerAccount H",
                           "Upgrade.sql.sample: JOIN Billing.dbo.tbTolvLedgerAccount P"}));
}

// Every parameter a shipped layout declares is read (by a table's command, a printed item or a condition),
// or it stands below with the reason the print leaves it: a window hands it by position and this layout has
// no use for it. The hospital's name and address are read where the layout prints the heading the program
// sets on every report from the same settings. A row that no longer excuses anything is refused too, so the
// list stays short and true.
TEST(ShippedLayoutParameters, EveryDeclaredParameterIsReadOrListedWithItsReason)
{
    const QString statementHeader = "the statement windows hand one list by position to every statement of a kind; "
                                    "this statement prints the stay's loaded lines under the patient, the stay and "
                                    "the account, and leaves the rest of the header out";
    const struct {
        const char* files; // a pattern of whole file names
        QStringList parameters;
        QString reason;
    } listed[] = {
        {R"(((OPD_)?SOA.*|StatementOfAccount(Summarized_Multiple.*|PatientsLedgerByDepartmentPackage))\.rpt)",
         {"PatientAddress",
          "AccountNum",
          "AccountName",
          "LedgerCompany",
          "AdmDate",
          "DcrDate",
          "Room",
          "RoomRate",
          "AdmTime",
          "DcrTime",
          "Zero1",
          "Zero2",
          "PreparedBy",
          "AccountNum2",
          "Age",
          "Complete",
          "Doctor",
          "CreditLine",
          "CreditLineAmount",
          "Blank1",
          "Blank2",
          "Blank3",
          "Blank4",
          "Blank5",
          "Blank6",
          "Remarks",
          "UserID",
          "UserName",
          "TinNo",
          "ContactNo",
          "Letterhead",
          "MedicareType",
          "ControlNum",
          "DiscountName",
          "PositionOrA",
          "Position",
          "BillingDate",
          "BillingTime",
          "Footer1",
          "Footer2",
          "Footer3",
          "Footer4",
          "Footer5",
          "Footer6",
          "Footer7",
          "Footer8",
          "Footer9",
          "Footer10",
          "FooterFlag",
          "BreakdownAccount",
          "PrimaryCompany",
          "Company1",
          "Company2",
          "Company3",
          "Company4",
          "Company5",
          "SharePrimary",
          "Share1",
          "Share2",
          "Share3",
          "Share4",
          "Share5",
          "Flag"},
         statementHeader},
        {R"(((OPD_)?SOA.*|StatementOfAccountSummarized_Multiple.*)\.rpt)",
         {"HospitalBill/AccountNum", "HospitalBill/Complete", "HospitalBill/UserID", "HospitalBill/PersonalPayment",
          "MedicalFee/AccountNum", "MedicalFee/Complete", "MedicalFee/UserID", "MedicalFee/PersonalPayment",
          "BillLessTotal/AccountNum", "BillLessTotal/Complete", "BillLessTotal/UserID", "BillLessTotal/PersonalPayment",
          "BillGrandTotal/AccountNum", "BillGrandTotal/Complete", "BillGrandTotal/UserID",
          "BillGrandTotal/PersonalPayment"},
         "the shared stay's sub-reports take the statement's account block by position and print the stay's "
         "latest loaded lines, which the loading procedure already chose"},
        {R"(rptDoctorsReport.*\.rpt)",
         {"CopyType", "TaxCriterion", "StartDateAgain"},
         "the doctors' fee windows hand the copy kind, the tax criterion and the start date again; the fees printed "
         "rest on the period and the patient class the window passes"},
        {R"(OriginalBillingStatement.*\.rpt)",
         {"CollectionHeadTitle"},
         "the statement is signed with the collection head's name alone"},
        {R"((KestalFoundation.*|OverAllStatementOfAccount(_CutOff)?|StatementOfAccount(II)?)\.rpt)",
         {"HospitalNameOrZero"},
         "the hospital's name, or 0 in QWT's format: the heading prints the header texts"},
        {R"((AccountsReceivable.*|ReceivableSchedule.*)\.rpt)",
         {"ScopeFlag"},
         "the scope flag repeats what the company code says ('' all, PERSONAL, one account)"},
        {R"(AgingSummary_(PF_)?(PerARType_)?Ver2\.rpt)",
         {"UserID"},
         "the summaries take the user's code where the detailed files take With Address; they read the aging's "
         "rows directly, with no work table of the user"},
        {R"((AgingWAdd_.*|Aging_.*Ver2.*)\.rpt)",
         {"WithAddress"},
         "every caller hides With Address for the detailed agings: the WAdd files print the address, the others "
         "do not"},
        {R"((Aging_PF_Ver2|Aging_WAdd_Ver2_PFNew|AgingSummary_PF_.*)\.rpt)",
         {"WithProfFee"},
         "the file's name carries the doctors' fees, which it always adds"},
        {R"((DoctorsReportDetailed|MedicalFeeCollection|YearEndComparativeReport(_ToThisDay)?)\.rpt)",
         {"UserID"},
         "the user's code, which these reports neither print nor need to find their rows"},
        {R"(OverAllCollection.*\.rpt)", {"PeriodCode"}, "the period code chose the file, which prints its own period"},
        {R"((OriginalBillingStatement_Form3|Transmittal_HMO.*|Transmittal_Clinic.*)\.rpt)",
         {"PatientType", "Department", "PeriodStart", "PeriodEnd", "DueDate"},
         "the invoice number finds the stays; the patient type, department, period and due date are the invoice's"},
        {R"(SummaryOfAccounts.*\.rpt)",
         {"Balance/ReportDateText", "Balance/ReportDateEnd"},
         "the balance sub-report prints the figures; the date stands in the main report's heading"},
        {R"(listdoctors.*\.rpt)",
         {"DoctorID", "Flag1", "Flag2", "Flag3", "Mode", "Remarks"},
         "the doctors' list window's search values; each file lists the doctors of its status"},
        {R"(receivablemovementsummary.*\.rpt)", {"Blank1", "Blank2", "Blank3"}, "three blanks the window always sends"},
        {R"(AccountLedgerReport.*\.rpt)", {"UserCode"}, "the ledger is signed with the user's name"},
        {R"(OverAllStatementOfAccountAll.*\.rpt)",
         {"Kind"},
         "the personal accounts' statement covers both kinds of stay"},
        {R"((ScheduleofDiscounts|SummaryofDiscounts)\.rpt)",
         {"AllDiscounts"},
         "always \"[ALL]\"; the discount flag that follows says all discounts or one"},
        {R"(commission(unpaid)?\.rpt)", {"Unused"}, "a value the commission window sends and no commission list uses"},
        {R"(YearEndComparativeReport(_ToThisDay)?\.rpt)",
         {"CutOff"},
         "the cut-off chose the file, which prints the balances at the year's end or to this day and says which"},
        {R"(ARSummaryReport\.rpt)",
         {"CutOff", "Breakdown/EndDate", "Breakdown/CutOff"},
         "the user's work table holds the figures of the date and cut-off it was filled for"},
        {R"(DailyCollectionReportDetailed\.rpt)",
         {"Blank3", "Blank4", "Blank6", "Blank7"},
         "blanks the window always sends"},
        {R"(DailyOPDChargesBC_ROQ\.rpt)",
         {"Company", "RevenueID", "PatientType", "Section", "Mode"},
         "ROQ's window sends '' at 2 to 5 and \"M\" at 7: the out-patients of every company"},
        {R"(DoctorsReferralDiscountReport(Detailed|Summary)\.rpt)",
         {"Mode", "DocNum"},
         "the referral window's search mode and document; the report lists the period's documents"},
        {R"(EmployeesPayments_All\.rpt)", {"ClassName"}, "every class: the window's class name is empty"},
        {R"(FinalNotice\.rpt)", {"IDNum2"}, "the stay again, after the doctors' fees"},
        {R"(HMOAccountReceivableSummary\.rpt)", {"AccountName"}, "the summary names each account on its own line"},
        {R"(ReceivableDischarges_KRVProoflist\.rpt)",
         {"EndDate", "SUMMARY/StartDate", "SUMMARY/EndDate"},
         "the proof list prints the discharges of its begin date; the summary totals them"},
    };
    QSet<int> used;
    const QString folder = ShippedFolder();
    for (const QString& file : QDir(folder).entryList({"*.rpt"}, QDir::Files, QDir::Name)) {
        const report::LayoutDef layout = report::LoadLayout(QDir(folder).filePath(file));
        const bool heading = support::PrintsHeaderTexts(layout);
        for (const QString& unread : support::UnreadParameters(layout)) {
            const QString name = unread.section(u'/', -1);
            if (heading && (name == u"HospitalName" || name == u"HospitalAddress"))
                continue;
            bool excused = false;
            for (int i = 0; i < int(std::size(listed)); ++i)
                if (QRegularExpression(QRegularExpression::anchoredPattern(listed[i].files)).match(file).hasMatch() &&
                    listed[i].parameters.contains(unread)) {
                    excused = true;
                    used.insert(i);
                }
            EXPECT_TRUE(excused) << file.toStdString() << " declares " << unread.toStdString() << " and never reads it";
        }
    }
    for (int i = 0; i < int(std::size(listed)); ++i)
        EXPECT_TRUE(used.contains(i)) << listed[i].files << " excuses nothing any longer";
}

// Where a layout's command lists doctors' fees as charged, what reads them so; empty where it reads no fee line by its
// kind, or reads the fee with what the doctors' side took off it (their payments, discount shares and deductions) or
// through the notices' list of what each fee still owes (Billing..sp_TOLV_LoadProfFees).
QString FeesReadAsCharged(const QString& command)
{
    static const QRegularExpression feeByKind(
        R"(\{(?:Kind|LedgerKind):[^}]*\}\s*(?:=\s*'FEE'|IN\s*\([^)]*'FEE'[^)]*\)))",
        QRegularExpression::CaseInsensitiveOption);
    if (command.contains("{DoctorsSide", Qt::CaseInsensitive))
        return {};
    return feeByKind.match(command).captured(0);
}

// A layout that lists doctors' fees where they are asked for or promised (a promissory note, a notice) lists what each
// still owes, as the notices do: the promissory note listed doctor's fee of 500.00 as charged while its PF box held the
// 250.00 it still owed after a payment, a discount's share and a deduction. The fee as charged is meant only among
// charges: the day's and the period's charges and revenues, the census, a charge slip's statement, the commissions on
// what was charged, and a statement's section of charges (its payments and credits follow and are taken off).
TEST(ShippedLayoutMeaning, DoctorsFeesAreListedAsChargedOnlyAmongCharges)
{
    const QString folder = ShippedFolder();
    QStringList asCharged;
    for (const QString& file : QDir(folder).entryList({"*.rpt"}, QDir::Files, QDir::Name)) {
        QList<QPair<QString, QString>> commands;
        CollectCommands(report::LoadLayout(QDir(folder).filePath(file)), file, commands);
        for (const auto& [where, text] : commands)
            if (!FeesReadAsCharged(text).isEmpty())
                asCharged << where;
    }
    // The charges and income of a day, a period or a charge slip; a statement's section of charges (its payments and
    // credits taken off after it); the commissions on examinations charged and not yet run.
    EXPECT_EQ(asCharged,
              (QStringList{"DailyOPDChargesBC_ROQ.rpt / R", "IncomeAll_Inpatient.rpt / I",
                           "IncomeAll_Inpatient_Summary.rpt / I", "IncomeAll_Outpatient_Summary.rpt / I",
                           "IncomeAll_patient_Summary.rpt / I", "OPD_SOACompleteDetailed.rpt / MedicalFee / F",
                           "OPD_SOADetailed.rpt / MedicalFee / F", "SOACompleteDetailed.rpt / MedicalFee / F",
                           "SOADetailed.rpt / MedicalFee / F", "SOA_PerChargeslip.rpt / R", "Tolv_DailyCharges.rpt / R",
                           "TotalRevenueReport.rpt / R", "TotalRevenueReportSummary.rpt / R",
                           "TransactionReportbyRevenue.rpt / L", "TransactionReportbyRevenue.rpt / Summary / S",
                           "TransactionReportbyRevenue_Summary.rpt / L",
                           "TransactionReportbyRevenue_Summary.rpt / Summary / S", "commissionunpaid.rpt / U"}))
        << asCharged.join("\n").toStdString();
}

// The check itself, on the promissory note's list as it read the fees as charged, and on a list of what each fee owes.
TEST(ShippedLayoutMeaning, TheFeeCheckNamesAListOfFeesAsCharged)
{
    const struct {
        const char* command;
        bool refused;
    } cases[] = {
        {"SELECT L.ItemID, L.Amount FROM (SELECT ItemID, Amount FROM Billing.dbo.tbBillDailyBill WHERE IDNum = "
         "{?IDNum} "
         "AND {Kind:} = 'FEE') L",
         true},
        {"SELECT B.ItemID, B.Amount FROM Billing.dbo.tbBillDailyBill B WHERE {Kind:B.} IN ('CHARGE', 'FEE')", true},
        {"SELECT L.ItemID, sum(L.Amount) FROM Billing.dbo.tbTolvLedger L WHERE {LedgerKind:L.} = 'FEE' GROUP BY "
         "L.ItemID",
         true},
        {"SELECT B.ItemID, sum({Owed:B.}) FROM Billing.dbo.tbBillDailyBill B WHERE {DoctorsSide:B.} = 1 GROUP BY "
         "B.ItemID HAVING sum(CASE WHEN {Kind:B.} = 'FEE' THEN 1 ELSE 0 END) > 0",
         false},
        {"Billing..sp_TOLV_LoadProfFees {?IDNum}, ''", false},
        {"SELECT B.RevenueID, sum({Owed:B.}) FROM Billing.dbo.tbBillDailyBill B WHERE {Kind:B.} = 'CHARGE'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(!FeesReadAsCharged(c.command).isEmpty(), c.refused);
    }
}

} // namespace
