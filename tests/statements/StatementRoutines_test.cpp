/*
 * Runs the routines that print statements of account and checks what they send to the embedded
 * database, which layout they prepare and which values they hand to it. SetUp fills the database
 * and the state s_; a test then alters s_, calls a routine with it and keeps the result in
 * report_, from which small helpers read the file path and the values by position.
 * PrintHMO2Summary is watched through a ShowRecorder instead. Two inputs lie outside s_ and are
 * shared by the routines: the ModTOLV settings and the flag PHICPackageSummary.
 */
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "ledger/LedgerView.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "statements/StatementRoutines.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

namespace statements {

namespace {

// Stay 100 shared by ACME (primary) and KALINGA, with a charge line, on the shipped layouts.
class StatementRoutines : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser({"00123", "Santos, Ana", "", "", "", false});
        // The folder hangs on the environment variable AR_SOURCE_DIR; when it is unset the path
        // starts at /reports. The tests compare just the end of the path, from the last backslash
        // on, so the root may differ between machines.
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES "
              "('100', 'R1', 'RB', 6000, 'D', '2026-03-02')"});
        s_.admissionNumber = "100";
        s_.hospNum = "00001234";
        s_.patientAddress = "Makati";
        s_.accountCompany = "ACME";
        s_.headerAccountNum = "C001";
        s_.accountBoxText = "KALINGA";
        // The shares split 10,000 into 6,000 for the primary company and 4,000 for the first
        // further one. The primary amount is a number, the further one is text.
        s_.shares.primaryCompany = "ACME";
        s_.shares.primaryAmount = 6000;
        s_.shares.companies[0] = "KALINGA";
        s_.shares.amounts[0] = "4000.00";
        s_.employeeCode = "00123";
        s_.hmoTabular = true;
        s_.clientCode = "DEMO";
    }

    QString preparedFile() const { return report_ ? report_->FilePath() : QString(); }
    // Reads through report_ without a null check, so call it after a routine has given a report
    // back; preparedFile() turns a missing report into an empty path that fails the comparison.
    QVariantList prepared() const { return report_->SuppliedParameters; }
    QVariantList subreport(const QString& name) const { return report_->OpenSubreport(name)->SuppliedParameters; }

    StatementState s_;
    reportoutput::PreparedReport report_; // the report the routine gave back
};

TEST_F(StatementRoutines, MultipleCompanySummaryHonoursTheHMOAllocationTotal)
{
    const struct {
        const char* name;
        QStringList allocation;
        double primaryShare;
    } cases[] = {
        {"no allocation", {}, 6000.0},
        {"allocations summing to 0 count as none", {"500", "-500"}, 6000.0},
        {"a positive allocation zeroes the primary", {"500"}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The allocation rows are removed first, or the sums would run on from case to case: 500
        // and -500 give 0 and leave the primary its 6,000, then 500 alone sets it to 0.
        exec({"DELETE FROM Billing..tbBillHMOCharges"});
        for (const QString& amount : c.allocation)
            exec({"INSERT INTO Billing..tbBillHMOCharges (IDNum, Amount) VALUES ('100', " + amount + ")"});
        s_.chosenAccountNum = "C002";
        report_ = PrintMultipleCompany(10, s_);
        EXPECT_EQ(sent(),
                  (QStringList{HMOAllocationQuery("100"), "BILLING..sp_TOLV_LoadSOA_Ver2 '100','C002','Y','00123'"}));
        EXPECT_TRUE(preparedFile().endsWith("\\StatementOfAccountSummarized_Multiple.rpt"));
        EXPECT_EQ(subreport("MedicalFee")[10], c.primaryShare);
        EXPECT_EQ(subreport("MedicalFee")[11], 0.0); // KALINGA chosen
        // Emptied so that the exact comparison on the next pass, and the check after the loop that
        // nothing was sent, see new statements alone.
        connection_->Log().Clear();
    }
    // The departmental form asks nothing and runs nothing.
    report_ = PrintMultipleCompany(14, s_);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(prepared().size(), 13); // no standard values handed in this fixture: the block and letterhead
}

TEST_F(StatementRoutines, PhicMemberAddressAndFooterQuestion)
{
    s_.clientCode = "KRV";
    report_ = PrintPhic(20, s_);
    EXPECT_EQ(sent().first(), "Billing..sp_Billing_GetPHICMemAddress '100'");
    EXPECT_EQ(prepared()[3], "Makati"); // no member row: the patient's address
    exec({"INSERT INTO Billing..tbBillPHICMember (IDNum, MemAddress) VALUES ('100', 'Member St.')"});
    report_ = PrintPhic(16, s_);
    EXPECT_EQ(prepared()[3], "Member St.");
    EXPECT_EQ(prepared().size(), 36);

    connection_->Log().Clear();
    // For this client the member row added above is not read: the list of statements holds no
    // address query, and value 3 is the patient's address again.
    s_.clientCode = "QWT";
    dialogs.Expect("Do you want to include the FOOTER (Remarks) in the Print-out?")
        .WithStyle(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
        .Answer(ui::vbYes);
    report_ = PrintPhic(19, s_);
    EXPECT_EQ(sent(), QStringList{"BILLING..sp_TOLV_LoadSOA_PHIC_SPLIT_Multiple '100','','Y','00123'"});
    EXPECT_EQ(prepared()[3], "Makati");
    // The Yes answer shows twice: as the Y at position 25 and as the stay number handed to the
    // ReportFooter subreport.
    EXPECT_EQ(prepared()[25], "Y");
    EXPECT_EQ(subreport("ReportFooter"), QVariantList{"100"});
}

TEST_F(StatementRoutines, PhicPackagePrintsItsLayoutOnce)
{
    report_ = PrintPhic(18, s_);
    EXPECT_TRUE(preparedFile().endsWith("\\SOA_Summarized_Columns_PHICPackage.rpt"));
    // Option 18 asks for the package layout through this flag, and printing that layout takes the
    // request back, so the next tabular summary gets the plain layout.
    EXPECT_FALSE(PHICPackageSummary);
    report_ = PrintSummaryTabular(s_, true);
    EXPECT_TRUE(preparedFile().endsWith("\\SOA_Summarized_Columns.rpt"));

    // Without the HMO tabular setting the no-HMO summary prints and the request stays.
    s_.hmoTabular = false;
    report_ = PrintPhic(18, s_);
    EXPECT_TRUE(preparedFile().endsWith("\\SOA_Summarized_Columns_NoHMO.rpt"));
    EXPECT_TRUE(PHICPackageSummary);
}

TEST_F(StatementRoutines, TabularSummaryWithoutALedgerReadsNoCompanyAndOpensNone)
{
    ModTOLV::ActivatePartitionV2 = 1;
    s_.clientCode = "QERN";
    exec({"INSERT INTO Billing..tbBillDiscount (IDNum, Description) VALUES ('100', 'SENIOR')"});
    report_ = PrintSummaryTabular(s_, false);
    EXPECT_EQ(prepared()[6], "");
    // Checked after the call, as the routine must look for an open ledger without creating one.
    EXPECT_EQ(ledger::OpenLedger(), nullptr);
    EXPECT_EQ(prepared()[34], "SENIOR");
    EXPECT_EQ(prepared()[31], ""); // the Medicare type is read for client YUTE only
}

TEST_F(StatementRoutines, SecondHMOSummaryShowsOnlyForAStayWithOne)
{
    report::ShowRecorder shows;
    PrintHMO2Summary(s_, true);
    EXPECT_TRUE(shows.Records().isEmpty());
    // The lookup of a second HMO is the single statement sent here; with no row found, the routine
    // stops before it reads or shows more.
    EXPECT_EQ(sent(), QStringList{"Billing..Billing_GetHMO2 '100'"});

    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C0002', 'KALINGA CARE')",
          "INSERT INTO Billing..tbBillHMOCharges (IDNum, Amount, SecondaryAccount) VALUES ('100', 800, 'C0002')"});
    s_.accountBoxText.clear();
    s_.clientCode = "YUTE";
    exec({"INSERT INTO Billing..tbBillPHICMember (IDNum, MedicareType) VALUES ('100', 'EMPLOYED')"});
    PrintHMO2Summary(s_, true);
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_EQ(shown.caption, "Summarized Statement Of Accounts");
    // The account comes from SecondaryAccount of the charge row, and the name from the company
    // with that number, not from the KALINGA held in s_.
    EXPECT_EQ(shown.parameters[4], "C0002");
    EXPECT_EQ(shown.parameters[5], "KALINGA CARE");
    EXPECT_EQ(shown.parameters[30], "EMPLOYED");
    EXPECT_FALSE(shown.directPrint);
}

} // namespace

} // namespace statements
