#include "BreakdownFixture.h"

#include "breakdown/BreakdownCommands.h"
#include "breakdown/frmForHMODetailed.h"
#include "core/ReportOutput.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"
#include "support/PdfText.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// The grid row of a prepared line by its revenue code.
int lineRow(const ui::FlexGrid& grid, const QString& revenue)
{
    for (int row = 1; row < grid.Rows(); ++row)
        if (grid.TextMatrix(row, 9) == revenue)
            return row;
    return -1;
}

// Clicks a line of the list, as the user does.
void clickLine(ui::FlexGrid& grid, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.viewport()->mapFrom(&grid, grid.CellRect(row, 6).center()));
}

} // namespace

class ListOfChargesForHMO : public BreakdownTest {
protected:
    void SetUp() override
    {
        BreakdownTest::SetUp();
        exec({"UPDATE Build_File..tbCoRevenueCode SET LocationID = 'PHARM' WHERE RevenueID = 'PH'",
              "UPDATE Billing..tbBillDailyBill SET LocationID = 'PHARM' WHERE RevenueID = 'PH'"});
        ModTOLV::HospitalAddress = "1 Health Ave., Makati";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    }

    void openList(std::function<void(frmForHMODetailed&)> script)
    {
        modals.On<frmForHMODetailed>(std::move(script));
        breakdown::RegisterCommands();
        openers::FindCommand("frmForHMODetailed")({.hospNum = "00001234", .admissionNumber = "100"});
    }
};

TEST_F(ListOfChargesForHMO, AClickMarksALineForHMOAndTheTotalFollows)
{
    exec({"INSERT INTO Billing..tmpHMO (IDNum, Refnum, RevenueiD, ItemID, Description, Amount, isHMO) SELECT IDNum, "
          "RefNum, RevenueID, ItemID, 'X-RAY', Amount, '2' FROM Billing..tbBillDailyBill WHERE RevenueID = 'XR'"});
    openList([&](frmForHMODetailed& w) {
        support::Activate(&w);
        ui::FlexGrid& grid = *w.grdForHMO;
        EXPECT_EQ(w.windowTitle(), "List of Charges for HMO");
        ASSERT_EQ(grid.Rows(), 5); // the hospital bill's four charges; the laboratory's discount and the doctor's
                                   // lines are no charges
        EXPECT_EQ(w.txtTotal->text(), "0.00");
        const int laboratory = lineRow(grid, "LB");
        ASSERT_GT(laboratory, 0);
        grid.SetRow(laboratory);
        grid.SetCol(0);
        EXPECT_EQ(grid.CellPicture().cacheKey(), w.imgEmpty->pixmap().cacheKey());
        clickLine(grid, laboratory);
        EXPECT_EQ(grid.TextMatrix(laboratory, 12), "1");
        grid.SetCol(0);
        EXPECT_EQ(grid.CellPicture().cacheKey(), w.imgPrint->pixmap().cacheKey());
        EXPECT_EQ(w.txtTotal->text(), "2,000.00");
        EXPECT_EQ(sentStarting("Update Billing..tmpHMO").last(),
                  "Update Billing..tmpHMO set isHMO = '1' where IDNum = '100' and Refnum = '" +
                      scalar("SELECT RefNum FROM Billing..tbBillDailyBill WHERE RevenueID = 'LB'").toString() +
                      "' and RevenueiD = 'LB' and ItemID = 'CBC'");
        // A second click takes the mark back; a line that may not change keeps its mark.
        clickLine(grid, laboratory);
        EXPECT_EQ(w.txtTotal->text(), "0.00");
        dialogs.Expect("Patient already selected!");
        const int xray = lineRow(grid, "XR");
        ASSERT_GT(xray, 0);
        EXPECT_EQ(grid.TextMatrix(xray, 12), "2") << grid.TextMatrix(xray, 4).toStdString();
        clickLine(grid, xray);
        EXPECT_EQ(scalar("SELECT isHMO FROM Billing..tmpHMO WHERE RevenueiD = 'XR'"), QVariant("2"));
        clickLine(grid, lineRow(grid, "RB"));
        EXPECT_EQ(w.txtTotal->text(), "3,000.00");
        // The filter narrows the list; the total still counts every marked line.
        QStringList entries;
        for (int i = 0; i < w.cboRevenueID->count(); ++i)
            entries << w.cboRevenueID->itemText(i);
        EXPECT_EQ(entries, (QStringList{"LB - LABORATORY", "RB - ROOM", "XR - X-RAY", "PH - MEDICINE"}));
        w.cboRevenueID->setCurrentIndex(0);
        emit w.cboRevenueID->activated(0);
        ASSERT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.TextMatrix(1, 9), "LB");
        EXPECT_EQ(w.txtTotal->text(), "3,000.00");
        // The arrows move through the list; any other key locks it.
        QTest::keyClick(w.cboRevenueID, Qt::Key_Down);
        EXPECT_TRUE(w.cboRevenueID->isEnabled());
        QTest::keyClick(w.cboRevenueID, Qt::Key_A);
        EXPECT_FALSE(w.cboRevenueID->isEnabled());

        report::ShowRecorder shows;
        dialogs.Expect("Data Successfullt Saved");
        w.cmdSavePrint->click();
        EXPECT_FALSE(w.IsLoaded());
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& r = shows.Records()[0];
        EXPECT_EQ(r.caption, "HMO Statement of Account Detailed");
        EXPECT_TRUE(r.showGroupTree);
        ASSERT_EQ(r.parameters.size(), 19);
        EXPECT_EQ(r.parameters[0], "100");
        EXPECT_EQ(r.parameters[3], "CRUZ, JUAN P");
        EXPECT_EQ(r.parameters[5], "ACME HEALTH");
        EXPECT_EQ(r.parameters[13], "ANA REYES");
    });
    // The marks stay for the next showing; with none, "&OK" prints nothing.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tmpHMO WHERE isHMO = '1'").toInt(), 1);
    exec({"UPDATE Billing..tmpHMO SET isHMO = '' WHERE isHMO = '1'"});
    openList([&](frmForHMODetailed& w) {
        report::ShowRecorder shows;
        dialogs.Expect("There are no entries to save!");
        w.cmdSavePrint->click();
        EXPECT_FALSE(w.IsLoaded());
        EXPECT_TRUE(shows.Records().isEmpty());
    });
}

// A doctor's fee posted as a debit (MD, class D) is on the doctors' side: the list of charges leaves it out.
TEST_F(ListOfChargesForHMO, ADoctorsFeePostedAsADebitIsNoChargeForTheHMO)
{
    exec({line("MD", "1002", 2000, "D")});
    openList([&](frmForHMODetailed& w) {
        EXPECT_EQ(w.grdForHMO->Rows(), 5);
        EXPECT_EQ(lineRow(*w.grdForHMO, "MD"), -1);
        w.Unload();
    });
}

// The list holds the stay's charges alone, each as it adds to the bill: a payment, a discount (also one an earlier
// preparation took, marked) never stand on it, and a package deal's line lowers the total of the marked lines.
TEST_F(ListOfChargesForHMO, TheListHoldsChargesAloneAndAPackageDealLowersItsTotal)
{
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'OR77', 'CA', '', 500, 'C')",
          line("EP", "", 400, "D"),
          "INSERT INTO Billing..tmpHMO (IDNum, Refnum, RevenueiD, ItemID, Description, Amount, isHMO) SELECT IDNum, "
          "RefNum, RevenueID, '', 'EMPLOYEE', Amount, '1' FROM Billing..tbBillDailyBill WHERE RevenueID = 'EM'"});
    openList([&](frmForHMODetailed& w) {
        support::Activate(&w);
        ui::FlexGrid& grid = *w.grdForHMO;
        QStringList codes;
        for (int row = 1; row < grid.Rows(); ++row)
            codes << grid.TextMatrix(row, 9);
        codes.sort();
        EXPECT_EQ(codes, (QStringList{"EP", "LB", "PH", "RB", "XR"}));
        EXPECT_EQ(w.txtTotal->text(), "0.00");
        EXPECT_EQ(grid.TextMatrix(lineRow(grid, "EP"), 7), "-400.00");
        clickLine(grid, lineRow(grid, "RB"));
        clickLine(grid, lineRow(grid, "EP"));
        EXPECT_EQ(w.txtTotal->text(), "2,600.00");
        w.Unload();
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tmpHMO WHERE RevenueiD IN ('EM', 'CA')").toInt(), 0);
}

TEST_F(ListOfChargesForHMO, TheStatementOfMarkedLinesRendersThemByDepartment)
{
    connection_->Execute("Billing..sp_TOLV_RepStatementOfAccountForHMODetailed '100'");
    exec({"UPDATE Billing..tmpHMO SET isHMO = '1' WHERE RevenueiD IN ('LB', 'RB')"});
    QVariantList values(19);
    values[0] = "100";
    values[3] = "CRUZ, JUAN P";
    const reportoutput::PreparedReport prepared =
        reportoutput::Prepare(ModTOLV::ReportsFolder + "\\StatementOfAccountHMOByDepartment.rpt", values);
    ASSERT_TRUE(prepared);
    QTemporaryDir out;
    const QString pdf = out.filePath("hmo.pdf");
    report::WritePdf(*prepared, pdf);
    const QString page = support::PdfText(pdf);
    EXPECT_TRUE(page.contains("CRUZ, JUAN P"));
    EXPECT_TRUE(page.contains("LABORATORY"));
    EXPECT_TRUE(page.contains("5,000.00")) << page.toStdString();
    EXPECT_FALSE(page.contains("X-RAY"));
}
