#include "WorkTables.h"

#include <QDir>

#include <gtest/gtest.h>

namespace worktables {

QString sourceTree()
{
    return qEnvironmentVariable("AR_SOURCE_DIR");
}

const QString kProcedures = QStringLiteral("src/platform/localserver/procedures/Billing/");

// Every work table of the program with the files that own it: the procedure that fills it, the window or rule that
// runs it and the layouts that print it.
QList<house::WorkTable> workTables()
{
    return {
        // the batch allocation's patients and their doctors' fees
        {"BatchInvoicePatientList", {"src/allocation/BatchStatements.cpp", kProcedures + "*Batch*.cpp"}},
        {"BatchInvoicePatientList_PF", {"src/allocation/BatchStatements.cpp", kProcedures + "*Batch*.cpp"}},
        // the unpaid bills, the consolidated receivable, the aging by account, the credit and collection comparative,
        // the interest run's bills, the summary of accounts' balances, the statement's lines, the discharges' proof
        // list and the summary aging: each filled by its procedure for the layouts that print it
        {"tbTolvRepUnpaidBills", {kProcedures + "sp_Tolv_RepUnpaidBills.cpp", "reports/*/UnpaidBills*.rpt"}},
        {"tbTolvRepConsolidatedAR",
         {kProcedures + "sp_Tolv_RepConsolidatedPatientsAR.cpp", "reports/*/ConsolidatedARPatients.rpt"}},
        {"tbTolvRepAgingByAccount",
         {kProcedures + "sp_BILLING_RepAgingRecompute_ByAccount.cpp", "reports/*/Aging*.rpt"}},
        {"tbTolvCreditCollectionComparative",
         {kProcedures + "sp_Tolv_Load_CreditAndCollectionComparative.cpp",
          "reports/*/ReportCreditAndCollectionComparative.rpt"}},
        {"tbTolvUnpaidBills", {kProcedures + "UnpaidBills.cpp", "reports/*/SubjectforInterestCharging.rpt"}},
        {"tbTolvSummaryOfAccounts_Balance",
         {kProcedures + "sp_TOLV_SummaryOfAccounts_Balance_DumpTable.cpp",
          "reports/*/SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt"}},
        {"tbTolvSOALines",
         {kProcedures + "sp_TOLV_LoadSOA.cpp", "reports/*/SOA_*", "reports/*/OPD_SOA_*",
          "reports/*/StatementOfAccount*.rpt"}},
        {"tbTolvDischargeProoflist",
         {kProcedures + "DichargeProoflist_DumpData.cpp", "reports/*/ReceivableDischarges_KRVProoflist.rpt"}},
        {"tbTolvARSummaryReport", {kProcedures + "TOLV_GenerateARSummaryReport.cpp", "reports/*/ARSummaryReport.rpt"}},
        // the commission run's receivable lines
        {"tbTolvReceivableMorvik",
         {kProcedures + "sp_Tolv_Delete_tbTolvReceivableMorvik.cpp",
          kProcedures + "sp_Tolv_Tag_Transactions_To_Be_Given_Commission.cpp",
          kProcedures + "sp_tolv_insert_to_tbtolvReceivableMorvik.cpp"}},
        // the salary deduction's list of employees and what they owe
        {"tbTolvProfSalaryDeduction",
         {"src/payroll/PayrollStatements.cpp", kProcedures + "UnpaidAccountsForDeduction.cpp"}},
        {"tbTolvSalaryDeductionList", {kProcedures + "UnpaidAccountsForDeduction.cpp"}},
        // the doctors' disbursement: the bank file's rows and lines and the postings asked for
        {"tbTolvBankRemittance",
         {"src/doctors/DisbursementRules.cpp", "src/doctors/DiskExports.cpp", "src/platform/fees/DoctorsFees.*",
          kProcedures + "DoctorsDisbursement.cpp", "reports/*/DiskStringReport*.rpt"}},
        {"tbTolvBankFileLine", {"src/doctors/DisbursementRules.cpp", "src/platform/fees/DoctorsFees.*"}},
        {"tbTolvDisbPostingAsked", {"src/doctors/DisbursementRules.cpp", "src/platform/fees/DoctorsFees.*"}},
        // the transmittal's stays listed for its check of charges not yet cut off
        {"tbTolvListedStay", {"src/invoicing/TransmittalRules.cpp"}},
    };
}

// Where every table is made and carried: the embedded server's schemas and carry-over, and the upgrade script.
const QStringList kMade = {"src/platform/localserver/schema/*", "src/platform/localserver/LocalServer.cpp",
                           "sql/Upgrade.sql"};

// The tables whose rows belong to a record, each emptied by the record's key (its DELETE names the stay, document, run
// or code), not one clerk's work; "file:name" for a name the code puts together.
QStringList recordTables()
{
    return {
        // a stay's lines, charges, partition, package, discounts, HMO allocation, consolidation and notice
        "tbBillDailyBill", "tbBillOPDailyOut", "tbTolvLedger", "tbTolvMaster", "tbTolvPartition", "tbTolvPartitionPF",
        "tbTolvMultipleCompanyMaster", "tbPackage_Transaction", "tbPackage_Unused", "tbBillingDiscountDetails",
        "tbBillingSeniorDiscount", "tbBillSpecialProcedure", "tbBillHMOCharges", "tbBillHMOCharges_Ver1",
        "tbBillHMOChargesDetailed_TEMP", "tbBillConsolidation", "tbNurseDischargeNotice",
        // a transmittal's, a receipt's, a disbursement's, a referral's and a deduction's own rows
        "tbTolvTransmittal", "tbEndorsementReprint", "tbTOLVARTransdate", "tbbillPostedDisbHeader", "tbTolvDisbPosting",
        "tbTolvFeeLine", "tbBillPostedDoctorsReport", "TbDoctorsReferral", "tbPayrollDeduct",
        // a day's remark and an account's summary log of a report date, a co-maker, a user's rights
        "tbTolvSummaryOfAccounts_Remarks", "tbTolvPostedSummaryLog", "tbTolvCoMaker", "tbFinancialUserSettings",
        // the recompute's balances, emptied and read by the one transaction of its maintenance
        "tbTolvCloseBalance",
        // a member of the delete class that nothing calls, whose statement is the hospital's
        "tbbillinpatienttotalbill",
        // the doctors' fees a promissory note was signed for, kept per stay; the HMO's marks of a stay's charge lines,
        // one set per stay whoever marks them
        "tbTolvPromisoryFee", "tmpHMO",
        // the marks and histories the hospital's server keeps by trigger, each row its document's or its stay's
        "tbTolvLumpSumCancel", "tbTolvInvoiceCancel", "tbCashAssessmentRevoked", "tbTolvPartitionHistory",
        "tbTolvPartitionPFHistory"};
}

TEST(WorkTablesOfOneClerk, EachWorkTableIsReachedByItsOwnerAloneAndEmptiedByTheClerksKey)
{
    const QStringList found = house::WorkTableFindings(sourceTree(), workTables(), kMade, recordTables());
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

// The check is shown a work table emptied and set outside its owner in every syntax it reads (a procedure, a window's
// two statements with and without the user's key, a T-SQL file through an alias, an update, a truncation by two
// literals, a lambda given the table's name, a name put together from a piece and a value), its owner's emptying by a
// key that lets every row of no user through and by a key compared with itself or joined by a condition that always
// holds, a table emptied by a workstation's key that no owner is declared for, a work table named nowhere and a
// record's entry that exempts nothing.
TEST(WorkTablesOfOneClerk, TheWorkTableCheckNamesAWorkTableReachedOutsideItsOwnerAndEmptiedForEveryone)
{
    const QString root = QDir(sourceTree()).filePath(QStringLiteral("tests/support/layers/worktables"));
    const QList<house::WorkTable> work = {
        {"tbTolvReportRows", {kProcedures + "Keyed.cpp", kProcedures + "NullKey.cpp", "reports/*/ReportRows.rpt"}},
        {"tbTolvGoneRows", {"src/reportwindows/Gone.cpp"}}};
    const QString procedures = kProcedures;
    const QString owner = " a work table its owner alone reaches (" + kProcedures + "Keyed.cpp)";
    EXPECT_EQ(house::WorkTableFindings(root, work, {}, {"tbTolvReportHistory"}).join('\n').toStdString(),
              QStringList(
                  {
                      procedures + "NullKey.cpp:2: empties Billing.tbTolvReportRows of every clerk's rows: DELETE FROM "
                                   "Billing.tbTolvReportRows WHERE IFNULL(UserID, ?1) = ?1",
                      procedures + "NullKey.cpp:4: empties Billing.tbTolvStrayRows by a clerk's key, a work table no "
                                   "owner is declared for",
                      procedures + "NullKey.cpp:6: empties Billing.tbTolvReportRows of every clerk's rows: DELETE FROM "
                                   "Billing.tbTolvReportRows WHERE UserID = UserID",
                      procedures + "NullKey.cpp:8: empties Billing.tbTolvReportRows of every clerk's rows: DELETE FROM "
                                   "Billing.tbTolvReportRows WHERE SPID = ?1 OR ?1 IS NOT NULL",
                      procedures + "Unkeyed.cpp:2: empties Billing.tbTolvReportRows of every clerk's rows: DELETE FROM "
                                   "Billing.tbTolvReportRows",
                      "src/reportwindows/EveryonesRows.cpp:2: empties Billing..tbTolvReportRows of every clerk's rows: "
                      "DELETE FROM Billing..tbTolvReportRows WHERE UserID = {?} OR UserID IS NULL",
                      "src/reportwindows/EveryonesRows.cpp:4: empties Billing..tbTolvReportRows of every clerk's rows: "
                      "TRUNCATE TABLE Billing..tbTolvReportRows",
                      "src/reportwindows/OtherWays.cpp:10: empties Billing..tbTolvReportRows of every clerk's rows: "
                      "TRUNCATE TABLE Billing..tbTolvReportRows",
                      "src/reportwindows/OtherWays.cpp:16: empties Billing..tbTolvReportRows of every clerk's rows: "
                      "DELETE FROM Billing..tbTolvReportRows",
                      "sql/procedures/Billing/Purging.sql:5: empties Billing..tbTolvReportRows of every clerk's rows: "
                      "DELETE R FROM Billing..tbTolvReportRows R WHERE R.AsOfDate < @Until",
                      "tbTolvReportHistory: a record's table that no statement empties exempts nothing",
                      procedures + "Unkeyed.cpp:2: names tbTolvReportRows," + owner,
                      "src/reportwindows/EveryonesRows.cpp:2: names tbTolvReportRows," + owner,
                      "src/reportwindows/NamePutTogether.cpp:4: names tbTolvReportRows," + owner,
                      "src/reportwindows/OtherWays.cpp:5: names tbTolvReportRows," + owner,
                      "sql/procedures/Billing/Purging.sql:5: names tbTolvReportRows," + owner,
                      "tbTolvGoneRows: a work table the tree names nowhere",
                      "tbTolvGoneRows: its owner src/reportwindows/Gone.cpp does not name it",
                  })
                  .join('\n')
                  .toStdString());
}

} // namespace worktables
