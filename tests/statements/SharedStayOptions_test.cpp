#include "StatementsFixture.h"

#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmReportDateEntry.h"
#include "statements/DepartmentStatements.h"
#include "statements/StatementLayouts.h"
#include "statements/StatementRoutines.h"

#include <QAction>
#include <QApplication>
#include <QTest>

// The options of the statement window that the shared-stay, PHIC and summarized statements answer,
// and its statements by department, on the split stay 100 and the single-account stay 101.
namespace {

const char* kCaption = "Statement Of Account Patients Ledger";

class SharedStayOptions : public StatementsTest {
protected:
    // Opens the window of a stay with the shares the ledger hands over, the boxes as the window
    // opens them.
    frmStatementOfAccountOptions& open(const QString& stay, const QString& account = "C001")
    {
        frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
        w.Unload();
        w.HospNum = "00001234";
        w.AdmissionNumber = stay;
        w.AccountNum = account;
        w.PrimaryCompany = stay == "100" ? "ACME HEALTH" : "BETA CARE";
        w.PrimaryAmount = stay == "100" ? 6000 : 0;
        for (int n = 1; n <= 10; ++n) {
            w.Company(n).clear();
            w.SetAmount(n, 0);
        }
        if (stay == "100") {
            w.Company(1) = "CRUZ, JUAN P";
            w.SetAmount(1, 4000);
        }
        w.Load();
        return w;
    }

    // Previews an option of the window of a stay, as a click on it does.
    report::ShowRecord preview(frmStatementOfAccountOptions& w, int option)
    {
        report::ShowRecorder shows;
        w.SetOption(option);
        EXPECT_EQ(shows.Records().size(), 1) << option;
        return shows.Records().value(0);
    }
};

TEST_F(SharedStayOptions, MultipleCompanyOptionsLoadPrepareAndPreview)
{
    exec({"INSERT INTO Billing..tbBillHMOCharges (IDNum, Amount) VALUES ('100', 900)"});
    frmStatementOfAccountOptions& w = open("100");
    EXPECT_EQ(w.cboAccount->currentText(), "ACME HEALTH");
    connection_->Log().Clear();
    const report::ShowRecord summary = preview(w, 10);
    EXPECT_EQ(summary.layoutPath, ModTOLV::ReportsFolder + "\\StatementOfAccountSummarized_Multiple.rpt");
    EXPECT_EQ(summary.caption, kCaption);
    EXPECT_FALSE(summary.showGroupTree);
    EXPECT_EQ(summary.parameters.size(), 26);
    EXPECT_EQ(sentStarting({"Select sum(isnull(Amount,0))", "BILLING..sp_TOLV_LoadSOA"}),
              (QStringList{statements::HMOAllocationQuery("100"),
                           "BILLING..sp_TOLV_LoadSOA_Ver2 '100','" + w.ChosenAccountNum + "','Y','00123'"}));
    ASSERT_EQ(summary.subreports.size(), 3);
    const QVariantList fee = summary.subreports[1].second;
    ASSERT_EQ(fee.size(), 27); // the partition switch is on: ten partition accounts
    EXPECT_EQ(fee[15], 0.0);   // the stay's HMO allocation zeroes the primary's share
    EXPECT_EQ(fee[16], 4000.0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM Billing..tbTolvSOALines WHERE IDNum = '100' AND UserID = '00123'").toInt(),
              0);

    const report::ShowRecord departmental = preview(w, 14);
    EXPECT_EQ(departmental.layoutPath, ModTOLV::ReportsFolder + "\\SOA_CompleteDepartmental_MultipleNew.rpt");
    ASSERT_EQ(departmental.parameters.size(), 43);
    EXPECT_EQ(departmental.parameters[36], 0.0); // the primary is the chosen company
    EXPECT_EQ(departmental.parameters[37], 4000.0);

    w.chkWIthPersonalPayment->click(); // the clerk leaves the personal payments out
    const report::ShowRecord tabular = preview(w, 15);
    EXPECT_EQ(tabular.layoutPath, ModTOLV::ReportsFolder + "\\SOA_Summarized_Columns_Multiple_NoPayment.rpt");
    EXPECT_EQ(tabular.parameters.size(), 48);
}

// With the patient's own account chosen in the list, the primary account's share goes out as held,
// except to the summary and tabular statements of a stay with HMO allocations, which deduct the HMO's
// part already.
TEST_F(SharedStayOptions, APartitionAccountChosenAndThePrimarysShare)
{
    for (bool hmo : {false, true}) {
        SCOPED_TRACE(hmo);
        if (hmo)
            exec({"INSERT INTO Billing..tbBillHMOCharges (IDNum, Amount) VALUES ('100', 900)"});
        frmStatementOfAccountOptions& w = open("100");
        w.show();
        QTest::keyClick(w.cboAccount, Qt::Key_Down);
        EXPECT_EQ(w.cboAccount->currentText(), "CRUZ, JUAN P");
        const QVariantList summary = preview(w, 10).subreports.value(1).second;
        ASSERT_EQ(summary.size(), 27);
        EXPECT_EQ(summary[15], hmo ? 0.0 : 6000.0);
        EXPECT_EQ(summary[16], 0.0); // the chosen account
        const QVariantList tabular = preview(w, 15).parameters;
        ASSERT_EQ(tabular.size(), 48);
        EXPECT_EQ(tabular[25], "ACME HEALTH");
        EXPECT_EQ(tabular[36], hmo ? 0.0 : 6000.0);
        EXPECT_EQ(tabular[37], 0.0);
        EXPECT_EQ(preview(w, 14).parameters[36], 6000.0); // the departmental one reads no HMO allocation
        w.Unload();
    }
}

TEST_F(SharedStayOptions, PhicOptionsOfSharedAndSingleStays)
{
    frmStatementOfAccountOptions& shared = open("100");
    const report::ShowRecord summary = preview(shared, 16);
    EXPECT_EQ(summary.layoutPath, ModTOLV::ReportsFolder + "\\SOA_Summarized_Columns_PHIC.rpt");
    EXPECT_EQ(summary.parameters.size(), 36);
    EXPECT_EQ(summary.parameters[4], ""); // the account list shows a company
    const report::ShowRecord split = preview(shared, 19);
    EXPECT_EQ(split.layoutPath, ModTOLV::ReportsFolder + "\\SOA_Summarized_Columns_PHIC_New_Split.rpt");
    EXPECT_EQ(split.parameters[5], shared.PartitionCompanyList);

    frmStatementOfAccountOptions& single = open("101", "C002");
    connection_->Log().Clear();
    const report::ShowRecord alone = preview(single, 20);
    EXPECT_EQ(alone.parameters[4], "C002");
    EXPECT_EQ(alone.parameters[15], "C002");
    EXPECT_EQ(alone.parameters[5], "");
    EXPECT_EQ(sentStarting({"BILLING..sp_TOLV_LoadSOA"}),
              QStringList{"BILLING..sp_TOLV_LoadSOA_PHIC_SPLIT '101','','Y','00123'"});
}

TEST_F(SharedStayOptions, SummaryAndExecutivePlanFollowTheFormatMenu)
{
    ModTOLV::IsHMOTabular = true;
    const struct {
        int option;
        bool tabular;
        const char* file;
        int values;
    } cases[] = {
        {4, true, "\\SOA_Summarized_Columns.rpt", 35}, {4, false, "\\SOA_Summarized_Block.rpt", 24},
        {5, true, "\\SOA_Summarized_Columns.rpt", 35}, {5, false, "\\SOA_Summarized_Block.rpt", 24},
        {7, true, "\\SOA_Summarized_Columns.rpt", 27}, {7, false, "\\SOA_Summarized_Block.rpt", 26},
        {1, true, "\\SOA_Summarized_Block.rpt", 26}, // the complete executive plan is always in blocks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.option).arg(c.tabular).toStdString());
        // A fresh window each time: the print command takes the lowest option selected in either frame.
        frmStatementOfAccountOptions& w = open("101", "C002");
        const QString company = w.AccountCompany;
        const QString remarks = w.AdmissionRemarks;
        (c.tabular ? w.mnuFormat1 : w.mnuFormat2)->setChecked(true);
        // The other frame's selection must stand below the option tried.
        w.optOptions[16]->setChecked(true);
        const report::ShowRecord shown = preview(w, c.option);
        EXPECT_EQ(shown.layoutPath, ModTOLV::ReportsFolder + c.file);
        EXPECT_EQ(shown.parameters.size(), c.values);
        EXPECT_EQ(shown.caption, kCaption);
        // The block summaries leave the stay's company and remarks to later statements.
        EXPECT_EQ(w.AccountCompany, company);
        EXPECT_EQ(w.AdmissionRemarks, remarks);
    }
}

TEST_F(SharedStayOptions, AFailingLoadingProcedureIsToldAndTheWindowStaysOpen)
{
    refuse("sp_TOLV_LoadSOA_Ver2", "The statement could not be loaded.");
    frmStatementOfAccountOptions& w = open("100");
    report::ShowRecorder shows;
    dialogs.Expect("The statement could not be loaded.").WithStyle(ui::vbCritical);
    w.optOptions[10]->click();
    EXPECT_TRUE(shows.Records().isEmpty());
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SharedStayOptions, StatementsByDepartmentFromTheMenu)
{
    exec({"UPDATE Patient_Data..tbPatient SET Age = '45' WHERE IDNum = '100'"});
    frmStatementOfAccountOptions& w = open("100");
    report::ShowRecorder shows;
    modals.On<frmReportDateEntry>([](frmReportDateEntry& dates) {
        dates.dtStartDate->SetValue(QDate(2026, 3, 1));
        dates.dtEndDate->SetValue(QDate(2026, 3, 5));
        support::Click(dates.cmdOptions[0]);
    });
    w.mnuSOAByDeptAll->trigger();
    EXPECT_EQ(w.StartDate, "03/01/2026");
    EXPECT_EQ(w.EndDate, "03/05/2026");
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].parameters.mid(0, 4), (QVariantList{"100", "", "03/01/2026", "03/05/2026"}));
    EXPECT_EQ(shows.Records()[0].parameters[31], "45");

    // Cancel keeps the range of the earlier run.
    modals.On<frmReportDateEntry>([](frmReportDateEntry& dates) { support::Click(dates.cmdOptions[1]); });
    w.mnuSOAByDeptAll->trigger();
    EXPECT_EQ(shows.Records()[1].parameters[2], "03/01/2026");

    w.mnuORDate->trigger();
    EXPECT_EQ(shows.Records()[2].caption, "Statement of Account By Date of Company Payment ");
    w.mnuWoCancellation->trigger();
    EXPECT_EQ(shows.Records()[3].layoutPath, ModTOLV::ReportsFolder + "\\SOA_CompleteDepartmental_NOCREDIT.rpt");
    w.mnuSOAByDeptPackage->trigger();
    EXPECT_TRUE(shows.Records()[4].showGroupTree);
    EXPECT_EQ(shows.Records().size(), 5);
}

} // namespace
