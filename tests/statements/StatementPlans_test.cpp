/*
 * Checks the builders that turn a StatementState into a StatementPlan: the loading procedure
 * calls, the layout file, the values handed over by position and the sub-reports with values of
 * their own. The tests mostly start from SharedStay, set a few switches or texts, build a plan and
 * compare single positions and counts. They need neither window nor database, since a plan is
 * plain data and the SQL is compared as text. Values are matched by index, so one value added in
 * the middle of a builder's list moves every later position checked here.
 */
#include "statements/StatementPlans.h"

#include <gtest/gtest.h>

namespace statements {

namespace {

// A stay shared by a primary company and partition accounts, every header value distinct so that a
// value at the wrong position shows.
StatementState SharedStay()
{
    // Fields not assigned here keep the defaults of StatementState, and the tests lean on them:
    // personal payments count as included until a test clears withPersonalPayment, which is why
    // the fee sub-report below ends in Y at first and in N later.
    StatementState s;
    s.admissionNumber = "100";
    s.hospNum = "00001234";
    s.patientName = "CRUZ, JUAN";
    s.patientAddress = "Makati";
    s.accountCompany = "ACME";
    // Three account numbers tell apart which account a plan sends: C001 belongs to the header,
    // C002 to the chosen account and C009 to the breakdown. Making two of them equal would let a
    // builder take the wrong field unnoticed.
    s.headerAccountNum = "C001";
    s.admissionDate = "03/01/2026";
    s.dischargeDate = "03/05/2026";
    // Discharge and billing fall on the same day, so the trailing B is what keeps the two texts
    // different.
    s.billingDate = "03/05/2026 B";
    s.patientRoom = "W101";
    s.roomRate = "1,500.00";
    s.admissionTime = "08:05 AM";
    s.dischargeTime = "10:00 AM";
    s.billingTime = "02:30 PM";
    s.attendingDoctor = "DR. REYES";
    s.creditLine = 5000;
    s.partitionCompanyList = "ACME/KALINGA";
    s.chosenAccountNum = "C002";
    s.patientAge = "45";
    s.controlNum = "CN1";
    s.creditLineText = "5,000.00";
    s.admissionRemarks = "remarks";
    s.preparedByName = "PREPARER";
    s.letterheadFlag = "Y";
    // Each standard value carries its own index, so an expected std29 or std2 tells at once which
    // entry landed at a position and by how far the list was shifted.
    for (int k = 0; k < 30; ++k)
        s.standard << QString("std%1").arg(k);
    // The trailing blank separates builders that pass the box text on as it stands from steps that
    // trim it: "ACME " must reach the printed value unchanged, yet still match the company ACME
    // when the chosen share is set to 0.
    s.accountBoxText = "ACME ";
    s.shares.primaryCompany = "ACME";
    s.shares.primaryAmount = 6000;
    // Ten slots, matched by index with the amounts below. Slot 3 repeats the primary's name, to
    // show that a partition account of the chosen company loses its share too. Slots 6 and 10 are
    // filled so that a block of ten accounts can be told from one of five.
    s.shares.companies = QStringList{"KALINGA", "PERSONAL", "ACME", "", "", "SIX", "", "", "", "TEN"};
    // The amounts are held as text and leave the block as doubles; a blank one becomes 0.0.
    s.shares.amounts = QStringList{"3000.00", "1000.00", "500.00", "", "", "60.00", "", "", "", "10.00"};
    s.memberAddress = "Member St.";
    s.ledgerCompany = "LEDGER CO";
    s.medicareType = "EMPLOYED";
    s.discountName = "SENIOR";
    s.breakdownAccountNum = "C009";
    s.breakdownAccountName = "BREAKDOWN CO";
    s.hospitalAddress = "Hospital Rd.";
    s.hospitalTin = "TIN";
    s.hospitalContact = "CONTACT";
    s.clientCode = "DEMO";
    s.employeeCode = "00123";
    s.employeeName = "CLERK, ANA";
    s.position = "BILLING CLERK";
    return s;
}

// Keeps the order of the plan, so comparing the names also pins the sequence of the sub-reports.
QStringList Names(const QList<SubreportPlan>& subs)
{
    QStringList names;
    for (const SubreportPlan& sub : subs)
        names << sub.name;
    return names;
}

} // namespace

// The block has two halves of equal length: the primary's name and N partition names, then the
// primary's amount and N partition amounts, 2 x (N + 1) values in all. The names go out as held,
// even the chosen one; only its amount turns to 0. With ACME chosen, 6000 and 200 become 0, while
// KALINGA's 3000 and Kalinga's 100 stay.
TEST(AccountBlock, SharesFollowTheChosenCompanyAndTheHMORule)
{
    AccountShares shares;
    shares.primaryCompany = "ACME";
    shares.primaryAmount = 6000;
    shares.companies = QStringList{"KALINGA", "ACME", "Kalinga", "", "", "", "", "", "", ""};
    shares.amounts = QStringList{"3000.00", "200.00", "100.00", "", "", "", "", "", "", ""};
    const struct {
        const char* name;
        QString chosen;
        bool primaryZero;
        QVariantList shares; // primary, then partition accounts 1 to 5
    } cases[] = {
        {"primary chosen: every partition as held, two bearing its name both 0",
         "ACME",
         false,
         {0.0, 3000.0, 0.0, 100.0, 0.0, 0.0}},
        {"partition chosen: its share 0, case counts", "KALINGA", false, {6000.0, 0.0, 200.0, 100.0, 0.0, 0.0}},
        {"an HMO allocation zeroes the primary whichever account is chosen",
         "KALINGA",
         true,
         {0.0, 0.0, 200.0, 100.0, 0.0, 0.0}},
        {"empty box: blank partition accounts get 0", "", false, {6000.0, 3000.0, 200.0, 100.0, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantList block = AccountBlock(shares, c.chosen, 5, c.primaryZero);
        // The size is asserted first because the positions read afterwards exist only if it holds;
        // a failed ASSERT leaves the test before an index can run past the list.
        ASSERT_EQ(block.size(), 12);
        EXPECT_EQ(block.mid(0, 6), (QVariantList{"ACME", "KALINGA", "ACME", "Kalinga", "", ""}));
        EXPECT_EQ(block.mid(6), c.shares);
        // QVariant compares numbers by value, so an integer 0 would pass the comparison above. The
        // type is therefore checked apart, for the zeroed shares as well.
        for (const QVariant& share : block.mid(6))
            EXPECT_EQ(share.typeId(), QMetaType::Double);
    }
    EXPECT_EQ(AccountBlock(shares, "ACME", 10, false).size(), 22);
}

TEST(MultipleCompany, SummaryLoadsTheChosenAccountAndSendsTheBlockToTheFees)
{
    // The box holds "ACME ", so the chosen company is ACME while the chosen account number is
    // C002. The account goes to the loading procedure and the fee sub-report, but HospitalBill
    // gets a blank in its place.
    StatementState s = SharedStay();
    s.hmoAllocationTotal = 1500;
    const StatementPlan plan = MultipleCompanySummary(s);
    EXPECT_EQ(plan.statements, QStringList{"BILLING..sp_TOLV_LoadSOA_Ver2 '100','C002','Y','00123'"});
    EXPECT_EQ(plan.file, "\\StatementOfAccountSummarized_Multiple.rpt");
    ASSERT_EQ(plan.values.size(), 26);
    EXPECT_EQ(plan.values[4], "C002");
    EXPECT_EQ(plan.values[5], "ACME "); // the box text untrimmed
    EXPECT_EQ(plan.values[13].typeId(), QMetaType::Int);
    EXPECT_EQ(plan.values[23], "BILLING CLERK");
    EXPECT_EQ(plan.values[25], "02:30 PM");
    EXPECT_EQ(Names(plan.subreports), (QStringList{"HospitalBill", "MedicalFee", "ReportFooter"}));
    EXPECT_EQ(plan.subreports[0].values, (QVariantList{"100", "", "Y", "00123", "Y"}));
    const QVariantList fee = plan.subreports[1].values;
    // Four leading values, the block of 12 and the payments flag make 17. The names therefore sit
    // at 4 to 9, the amounts at 10 to 15 and the flag at 16.
    ASSERT_EQ(fee.size(), 17); // N = 5 without the partition switch
    EXPECT_EQ(fee.mid(0, 4), (QVariantList{"100", "C002", "Y", "00123"}));
    EXPECT_EQ(fee[10], 0.0);    // the HMO allocation zeroes the primary
    EXPECT_EQ(fee[11], 3000.0); // KALINGA
    EXPECT_EQ(fee[13], 0.0);    // ACME chosen (trimmed)
    EXPECT_EQ(fee[16], "Y");

    s.partitionV2 = true;
    s.withPersonalPayment = false;
    s.clientCode = "KAPLE";
    const StatementPlan v2 = MultipleCompanySummary(s);
    // With ten partition accounts the block grows to 22 values, and 4 + 22 + 1 = 27. The names now
    // fill 4 to 14 and the amounts 15 to 25, so the tenth account is found at 14 and 25 and the
    // flag moves to 26.
    ASSERT_EQ(v2.subreports[1].values.size(), 27);
    EXPECT_EQ(v2.subreports[1].values[14], "TEN"); // companies 6 to 10 go out though the box never lists them
    EXPECT_EQ(v2.subreports[1].values[25], 10.0);
    EXPECT_EQ(v2.subreports[1].values[26], "N");
    EXPECT_EQ(v2.subreports[0].values[4], "N");
    // RoomSummary closes the list here, whereas the tabular statement for VOQ puts it ahead of
    // ReportFooter.
    EXPECT_EQ(Names(v2.subreports).last(), "RoomSummary");
}

// The summary's file follows the hospital bill and fee boxes first: one of them alone gives _HB or
// _PF even with pdf set, and _PDF appears when neither is ticked. The tabular file asks in another
// order: pdf wins over everything, then missing payments, then the partition switch. The last case
// has both pdf and v2 set and still expects the _PDF file.
TEST(MultipleCompany, FilesFollowTheBoxes)
{
    const struct {
        bool hb, pf, pdf, personal, v2;
        const char* summary;
        const char* tabular;
    } cases[] = {
        {true, true, false, true, false, "\\StatementOfAccountSummarized_Multiple.rpt",
         "\\SOA_Summarized_Columns_Multiple.rpt"},
        {true, true, false, true, true, "\\StatementOfAccountSummarized_Multiple.rpt",
         "\\SOA_Summarized_Columns_Multiple_V2.rpt"},
        {true, false, true, false, false, "\\StatementOfAccountSummarized_Multiple_HB.rpt",
         "\\SOA_Summarized_Columns_Multiple_PDF.rpt"},
        {false, true, false, false, false, "\\StatementOfAccountSummarized_Multiple_PF.rpt",
         "\\SOA_Summarized_Columns_Multiple_NoPayment.rpt"},
        {false, false, true, true, true, "\\StatementOfAccountSummarized_Multiple_PDF.rpt",
         "\\SOA_Summarized_Columns_Multiple_PDF.rpt"},
    };
    for (const auto& c : cases) {
        // A new state for each case keeps the switches of one from leaking into the next.
        StatementState s = SharedStay();
        s.hospitalBill = c.hb;
        s.profFee = c.pf;
        s.pdf = c.pdf;
        s.withPersonalPayment = c.personal;
        s.partitionV2 = c.v2;
        EXPECT_EQ(MultipleCompanySummary(s).file, c.summary);
        EXPECT_EQ(MultipleCompanyTabular(s).file, c.tabular);
        EXPECT_EQ(MultipleCompanyDepartmental(s).file, c.personal
                                                           ? "\\SOA_CompleteDepartmental_MultipleNew.rpt"
                                                           : "\\SOA_CompleteDepartmental_MultipleNew_NoPayment.rpt");
    }
}

TEST(MultipleCompany, DepartmentalAndTabularPositions)
{
    StatementState s = SharedStay();
    // Without an allocation, the primary's 0 at position 36 can only come from its being the
    // chosen company.
    s.hmoAllocationTotal = 0;
    const StatementPlan departmental = MultipleCompanyDepartmental(s);
    EXPECT_TRUE(departmental.statements.isEmpty());
    EXPECT_TRUE(departmental.subreports.isEmpty());
    // The 30 standard values, the block of 12 and the payments flag make 43: names from 30,
    // amounts from 36, flag at 42.
    ASSERT_EQ(departmental.values.size(), 43);
    EXPECT_EQ(departmental.values[29], "std29");
    EXPECT_EQ(departmental.values[30], "ACME");
    EXPECT_EQ(departmental.values[36], 0.0); // the primary is the chosen company
    EXPECT_EQ(departmental.values[37], 3000.0);
    EXPECT_EQ(departmental.values[42], "Y");

    s.partitionV2 = true;
    s.clientCode = "GUW";
    const StatementPlan tabular = MultipleCompanyTabular(s);
    EXPECT_EQ(tabular.statements, QStringList{"BILLING..sp_TOLV_LoadSOA '100','','Y','00123'"});
    // Here 25 values precede the block, so ten partition accounts give 25 + 22 + 1 = 48, and the
    // five accounts of the plan further down give 25 + 12 + 1 = 38. The payments flag is last in
    // both, at 47 and at 37.
    ASSERT_EQ(tabular.values.size(), 48);
    EXPECT_EQ(tabular.values[4], ""); // an account is shown in the box
    EXPECT_EQ(tabular.values[5], "ACME ");
    EXPECT_EQ(tabular.values[17], "Y");
    EXPECT_EQ(tabular.values[21], "00123");
    EXPECT_EQ(tabular.values[25], "ACME");
    EXPECT_EQ(tabular.values[47], "Y");
    EXPECT_EQ(Names(tabular.subreports), (QStringList{"CashAssessment", "ReportFooter"}));

    // An empty box means no single account is picked: position 4, blank while the box had text,
    // now carries the header account C001, and the company no longer has the box's trailing blank.
    s.accountBoxText.clear();
    s.partitionV2 = false;
    s.clientCode = "VOQ";
    const StatementPlan single = MultipleCompanyTabular(s);
    ASSERT_EQ(single.values.size(), 38);
    EXPECT_EQ(single.values[4], "C001");
    EXPECT_EQ(single.values[15], "C001");
    EXPECT_EQ(single.values[5], "ACME");
    EXPECT_EQ(single.values[37], "Y");
    EXPECT_EQ(Names(single.subreports), (QStringList{"RoomSummary", "ReportFooter"}));
}

// DEMO loads through the general procedure even for several companies; HOJI has PHIC procedures of
// its own, one for a single company and one for several. The arguments stay the same, with the
// account left blank.
TEST(PhicStatements, LoadingProcedureFollowsClientAndAccounts)
{
    const struct {
        const char* client;
        bool multiple;
        const char* statement;
    } cases[] = {
        {"DEMO", true, "BILLING..sp_TOLV_LoadSOA '100','','Y','00123'"},
        {"HOJI", true, "BILLING..sp_TOLV_LoadSOA_PHIC_MULTIPLE '100','','Y','00123'"},
        {"HOJI", false, "BILLING..sp_TOLV_LoadSOA_PHIC '100','','Y','00123'"},
    };
    for (const auto& c : cases) {
        StatementState s = SharedStay();
        s.clientCode = c.client;
        s.multipleCompany = c.multiple;
        EXPECT_EQ(PhicSummary(s).statements, QStringList{c.statement}) << c.client;
    }
    StatementState s = SharedStay();
    s.accountBoxText.clear();
    s.footerFlag = "Y";
    const StatementPlan summary = PhicSummary(s);
    EXPECT_EQ(summary.file, "\\SOA_Summarized_Columns_PHIC.rpt");
    ASSERT_EQ(summary.values.size(), 36);
    EXPECT_EQ(summary.values[3], "Member St.");
    EXPECT_EQ(summary.values[4], "C001");
    EXPECT_EQ(summary.values[5], "ACME");
    EXPECT_EQ(summary.values[14], "CLERK, ANA");
    EXPECT_EQ(summary.values[15], "C001");
    EXPECT_EQ(summary.values[17], "N");
    EXPECT_EQ(summary.values[25], "Y");
    // Positions 28 and 33 are the name and amount of partition account 3. They lie five apart, not
    // six as in AccountBlock, because the primary does not head these lists.
    EXPECT_EQ(summary.values[28], "ACME");
    EXPECT_EQ(summary.values[33], 500.0); // the chosen account's share is passed as held
    EXPECT_EQ(Names(summary.subreports), QStringList{"ReportFooter"});

    // The split statement prints the joined list of companies at position 5 instead of the text of
    // the box.
    const StatementPlan split = PhicSplit(SharedStay(), true);
    EXPECT_EQ(split.statements, QStringList{"BILLING..sp_TOLV_LoadSOA_PHIC_SPLIT_Multiple '100','','Y','00123'"});
    EXPECT_EQ(split.file, "\\SOA_Summarized_Columns_PHIC_New_Split.rpt");
    ASSERT_EQ(split.values.size(), 26);
    EXPECT_EQ(split.values[4], "");
    EXPECT_EQ(split.values[5], "ACME/KALINGA");
    StatementState single = SharedStay();
    // Two settings change together for the second plan: the procedure loses its _Multiple ending
    // and the file gains _NoPayment.
    single.withPersonalPayment = false;
    const StatementPlan splitSingle = PhicSplit(single, false);
    EXPECT_EQ(splitSingle.statements, QStringList{"BILLING..sp_TOLV_LoadSOA_PHIC_SPLIT '100','','Y','00123'"});
    EXPECT_EQ(splitSingle.file, "\\SOA_Summarized_Columns_PHIC_New_Split_NoPayment.rpt");
}

TEST(PhicStatements, HMOAllocationSummaryPositions)
{
    StatementState s = SharedStay();
    // The box names KALINGA while the account sent is the breakdown's C009, both to the procedure
    // and at positions 4 and 15. The block starts at 25, so 31 is the primary's untouched 6000 and
    // 32 is KALINGA's share, set to 0 as the chosen company.
    s.accountBoxText = "KALINGA";
    const StatementPlan plan = HMOAllocationSummary(s);
    EXPECT_EQ(plan.statements, QStringList{"BILLING..sp_TOLV_LoadSOA '100','C009','Y','00123'"});
    EXPECT_EQ(plan.file, "\\SOA_Summarized_Columns_HMO.rpt");
    ASSERT_EQ(plan.values.size(), 38);
    EXPECT_EQ(plan.values[4], "C009");
    EXPECT_EQ(plan.values[15], "C009");
    EXPECT_EQ(plan.values[5], "KALINGA");
    EXPECT_EQ(plan.values[31], 6000.0);
    EXPECT_EQ(plan.values[32], 0.0);
    EXPECT_EQ(plan.values[37], "N");
    s.accountBoxText.clear();
    // With the box and the primary both blank, the ACME expected at position 5 can come from
    // neither of them.
    s.shares.primaryCompany = "";
    const StatementPlan single = HMOAllocationSummary(s);
    EXPECT_EQ(single.values[5], "ACME");
    EXPECT_EQ(single.values[31], 0.0); // a blank primary company equals the empty chosen company
}

// Turning hmoTabular off outranks the other switches: it brings the NoHMO procedure, a blank
// account and the NoHMO file even with package and pdf set. Otherwise package wins over pdf for
// the file, while leaving out personal payments changes the procedure to _NOPAYMENT. The builder's
// second argument becomes the Y or N before the employee code.
TEST(SummaryStatements, TabularLoadsByFlagsAndChoosesItsFile)
{
    const struct {
        bool hmoTabular, personal, package, pdf;
        const char* statement;
        const char* file;
    } cases[] = {
        {true, true, false, false, "BILLING..sp_TOLV_LoadSOA '100','C002','N','00123'", "\\SOA_Summarized_Columns.rpt"},
        {true, false, false, true, "BILLING..sp_TOLV_LoadSOA_NOPAYMENT '100','C002','N','00123'",
         "\\SOA_Summarized_Columns_PDF.rpt"},
        {true, true, true, true, "BILLING..sp_TOLV_LoadSOA '100','C002','N','00123'",
         "\\SOA_Summarized_Columns_PHICPackage.rpt"},
        {false, true, true, true, "BILLING..sp_TOLV_LoadSOA_NoHMO '100','','N','00123'",
         "\\SOA_Summarized_Columns_NoHMO.rpt"},
    };
    for (const auto& c : cases) {
        StatementState s = SharedStay();
        s.hmoTabular = c.hmoTabular;
        s.withPersonalPayment = c.personal;
        s.phicPackage = c.package;
        s.pdf = c.pdf;
        const StatementPlan plan = SummaryTabular(s, false);
        EXPECT_EQ(plan.statements, QStringList{c.statement});
        EXPECT_EQ(plan.file, c.file);
    }
    StatementState s = SharedStay();
    s.accountBoxText.clear();
    s.clientCode = "PYO";
    const StatementPlan plan = SummaryTabular(s, true);
    ASSERT_EQ(plan.values.size(), 35);
    EXPECT_EQ(plan.values[4], "C001");
    EXPECT_EQ(plan.values[6], "LEDGER CO");
    EXPECT_EQ(plan.values[15], "PREPARER");
    EXPECT_EQ(plan.values[18], "Y");
    EXPECT_EQ(plan.values[27].typeId(), QMetaType::Int);
    EXPECT_EQ(plan.values[28], "Y");
    EXPECT_EQ(plan.values[31], "EMPLOYED");
    EXPECT_EQ(plan.values[33], "CN1");
    EXPECT_EQ(plan.values[34], "SENIOR");
    EXPECT_EQ(Names(plan.subreports), (QStringList{"PartitionCharges", "ReportFooter"}));

    // The executive variant shares the ordinary tabular file but adds a fifth argument, Y, to the
    // procedure call, and prints the employee's name where the ordinary one prints the preparer.
    const StatementPlan executive = ExecutiveTabular(SharedStay(), false);
    EXPECT_EQ(executive.statements, QStringList{"BILLING..sp_TOLV_LoadSOA '100','','N','00123','Y'"});
    EXPECT_EQ(executive.file, "\\SOA_Summarized_Columns.rpt");
    ASSERT_EQ(executive.values.size(), 27);
    EXPECT_EQ(executive.values[4], "C001"); // the stay's account whatever the box shows
    EXPECT_EQ(executive.values[15], "CLERK, ANA");
    EXPECT_EQ(executive.values[26], "Y");
}

// One ticked box decides the file and drops the other sub-report, even with pdf set. With neither
// ticked, both sub-reports return, as the last case shows under the _PDF file.
TEST(SummaryStatements, BlockFilesSubreportsAndValues)
{
    const struct {
        bool hb, pf, pdf;
        const char* file;
        QStringList subs;
    } cases[] = {
        {true, false, true, "\\SOA_Summarized_Block_HB.rpt", {"HospitalBill", "ReportFooter"}},
        {false, true, false, "\\SOA_Summarized_Block_PF.rpt", {"MedicalFee", "ReportFooter"}},
        {true, true, false, "\\SOA_Summarized_Block.rpt", {"HospitalBill", "MedicalFee", "ReportFooter"}},
        {false, false, true, "\\SOA_Summarized_Block_PDF.rpt", {"HospitalBill", "MedicalFee", "ReportFooter"}},
    };
    for (const auto& c : cases) {
        StatementState s = SharedStay();
        s.hospitalBill = c.hb;
        s.profFee = c.pf;
        s.pdf = c.pdf;
        const StatementPlan plan = SummaryBlock(s, true);
        EXPECT_EQ(plan.file, c.file);
        EXPECT_EQ(Names(plan.subreports), c.subs);
    }
    StatementState s = SharedStay();
    s.blockV2 = true;
    s.clientCode = "VEXTIN";
    s.packageName = "MATERNITY PACKAGE";
    s.withPersonalPayment = false;
    const StatementPlan plan = SummaryBlock(s, false);
    EXPECT_EQ(plan.statements, QStringList{"BILLING..sp_TOLV_LoadSOA_Ver2 '100','','N','00123'"});
    ASSERT_EQ(plan.values.size(), 24);
    EXPECT_EQ(plan.values[5], "ACME ");
    EXPECT_EQ(plan.values[14], "PREPARER");
    EXPECT_EQ(plan.values[18], "MATERNITY PACKAGE");
    EXPECT_EQ(plan.values[23], "A");
    EXPECT_EQ(Names(plan.subreports),
              (QStringList{"HospitalBill", "MedicalFee", "BillLessTotal", "BillGrandTotal", "ReportFooter"}));
    // BillLessTotal gets the stay, a blank account and the employee code like its neighbours; the
    // closing N reflects the personal payments left out above.
    EXPECT_EQ(plan.subreports[2].values, (QVariantList{"100", "", "N", "00123", "N"}));

    const StatementPlan executive = ExecutiveBlock(s, true);
    EXPECT_EQ(executive.statements, QStringList{"BILLING..sp_TOLV_LoadSOA_Ver2 '100','','Y','00123','Y'"});
    EXPECT_EQ(executive.file, "\\SOA_Summarized_Block.rpt");
    ASSERT_EQ(executive.values.size(), 26);
    EXPECT_EQ(executive.values[14], "CLERK, ANA");
    EXPECT_EQ(executive.values[23], "BILLING CLERK");
    EXPECT_EQ(executive.values[25], "02:30 PM");
    // The executive plan hands HospitalBill six values where the ordinary summaries hand over
    // five.
    EXPECT_EQ(executive.subreports[0].values, (QVariantList{"100", "", "N", "00123", "Y", "Y"}));
}

TEST(SummaryStatements, SecondHMOSummary)
{
    StatementState s = SharedStay();
    // C0002 differs from the chosen account C002 by one zero, so the check at position 15 shows
    // that the second HMO's own account is used. Its company likewise replaces the ACME of the box
    // at position 5.
    s.hmo2Account = "C0002";
    s.hmo2Company = "KALINGA";
    const StatementPlan plan = HMO2Summary(s, true);
    EXPECT_EQ(plan.statements, QStringList{"BILLING..sp_TOLV_LoadSOA '100','','Y','00123'"});
    EXPECT_EQ(plan.file, "\\SOA_Summarized_Columns_HMO2.rpt");
    ASSERT_EQ(plan.values.size(), 32);
    EXPECT_EQ(plan.values[4], "");
    EXPECT_EQ(plan.values[5], "KALINGA");
    EXPECT_EQ(plan.values[30], "EMPLOYED");
    s.accountBoxText.clear();
    EXPECT_EQ(HMO2Summary(s, true).values[15], "C0002");
}

// The list by receipt date keeps the 30 standard positions, with the age passed in taking the last
// one. The department lists open with stay, department and the two dates, then go on from std2, so
// 4 + 27 + 1 = 32 and the age ends at 31. A blank department stands for all of them.
TEST(DepartmentStatements, ListsFilesAndCaptions)
{
    StatementState s = SharedStay();
    const StatementPlan byOR = DepartmentPlan(s, DepartmentStatement::ByORDate, "", "", "");
    EXPECT_EQ(byOR.file, "\\SOA_CompleteDepartmental_ByORDate.rpt");
    ASSERT_EQ(byOR.values.size(), 30);
    EXPECT_EQ(byOR.values[29], ""); // the age the command looked up, not the window's

    const StatementPlan all = DepartmentPlan(s, DepartmentStatement::AllDepartments, "45", "12/01/2026", "12/14/2026");
    ASSERT_EQ(all.values.size(), 32);
    EXPECT_EQ(all.values.mid(0, 5), (QVariantList{"100", "", "12/01/2026", "12/14/2026", "std2"}));
    EXPECT_EQ(all.values[31], "45");
    const StatementPlan specific =
        DepartmentPlan(s, DepartmentStatement::SpecificDepartment, "45", "12/01/2026", "12/14/2026", "LB");
    EXPECT_EQ(specific.values[1], "LB");

    // Only the admission number changes, so the OPD_ files checked next follow from it. The
    // executive plan keeps one file name without that prefix.
    s.admissionNumber = "P500";
    EXPECT_EQ(DepartmentPlan(s, DepartmentStatement::WithoutCancellation, "", "", "").file,
              "\\OPD_SOA_CompleteDepartmental_NOCREDIT.rpt");
    EXPECT_EQ(DepartmentPlan(s, DepartmentStatement::SpecificDepartment, "", "", "").file,
              "\\OPD_SOA_CompleteDepartmental_Specific.rpt");
    const StatementPlan executive = DepartmentPlan(s, DepartmentStatement::ExecutivePlan, "", "", "");
    EXPECT_EQ(executive.file, "\\StatementOfAccountPatientsLedgerByDepartmentPackage.rpt");
    ASSERT_EQ(executive.values.size(), 21);
    EXPECT_EQ(executive.values[15], "std15");
    // The credit line travels here as a number, not as the formatted text 5,000.00 that the state
    // also holds.
    EXPECT_EQ(executive.values[16], 5000.0);

    // The blank at the end belongs to the caption, and the statement without cancellations shares
    // this text; a department's name is appended only where one is given.
    EXPECT_EQ(DepartmentCaption(DepartmentStatement::ByORDate), "Statement of Account By Date of Company Payment ");
    EXPECT_EQ(DepartmentCaption(DepartmentStatement::WithoutCancellation),
              "Statement of Account By Date of Company Payment ");
    EXPECT_EQ(DepartmentCaption(DepartmentStatement::SpecificDepartment, "LABORATORY"),
              "Statement of Account By Department LABORATORY");
}

// A single quote would end the SQL literal early, so each one inside a value is doubled: O'1 goes
// out as 'O''1'. The procedure name is placed unquoted behind BILLING.. and must come from the
// code.
TEST(StatementText, TypedValuesReachSqlQuoted)
{
    EXPECT_EQ(LoadStatement("sp_TOLV_LoadSOA", "O'1", "C'2", "Y", "E'3"),
              "BILLING..sp_TOLV_LoadSOA 'O''1','C''2','Y','E''3'");
    // Grouping and the having clause make the query return no row, rather than a 0, when the stay
    // has no charges or they do not add up to more than zero.
    EXPECT_EQ(HMOAllocationQuery("100"), "Select sum(isnull(Amount,0)) as Amount from Billing..tbBillHMOCharges where "
                                         "IDNum = '100' Group by IDNum having sum(Amount) > 0 ");
}

} // namespace statements
