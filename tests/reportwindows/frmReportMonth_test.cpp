/*
 * Checks how a report type finds its row, how a picked day becomes the bounds of its month, and
 * what the month window prints for several main-window items. A window test lays out the report
 * files, then lets open() run the item's command and drive the window by script. The click ends as
 * a record in shows, as statements in sent() or as rows the test reads back with scalar(). The
 * window under test is the shared frmReportMonth::Default(), whose period outlasts its closing, so
 * a test whose window stays open after printing unloads it before it ends.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/DatePicker.h"
#include "reportwindows/ReportFrame.h"
#include "reportwindows/frmReportMonth.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The three kinds of table the report windows search: a dispatch table, the month window's rows and a
// window's own array of reports.
TEST(ReportRows, ATypeFindsItsRowWhateverItsCaseAndAnUnknownOneNone)
{
    struct OwnReport {
        const char* key;
        int file;
    };
    const OwnReport own[] = {{"OVER ALL COLLECTION REPORT", 1}, {"OVER ALL COLLECTION BY YEAR", 2}};
    // The order matters: the cases below name a row by its index, 0 for the census and 1 for the
    // charges.
    const QList<reportwindows::ReportRow<int>> dispatch = {{"MONTHLY CENSUS", {}}, {"CHARGES", {}}};
    const QList<monthreports::MonthRow>& months = monthreports::Rows();

    // "Over All Collection" begins both keys of the window's own array and still finds neither, so
    // a key has to match as a whole. The empty type matches no row either.
    const struct {
        const char* type;
        int ownFile;       // 0: none
        int dispatchIndex; // -1: none
    } cases[] = {
        {"Over All Collection By Year", 2, -1},
        {"OVER ALL COLLECTION REPORT", 1, -1},
        {"Monthly Census", 0, 0},
        {"charges", 0, 1},
        {"Over All Collection", 0, -1},
        {"", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const OwnReport* found = reportwindows::FindRow(own, c.type);
        EXPECT_EQ(found ? found->file : 0, c.ownFile);
        const reportwindows::ReportRow<int>* row = reportwindows::FindRow(dispatch, c.type);
        // The subtraction gives an index because FindRow returns a pointer into the list's own
        // storage: "charges" lies one row past data(), hence 1. The list is const, so data() does
        // not detach it and move the rows.
        EXPECT_EQ(row ? int(row - dispatch.data()) : -1, c.dispatchIndex);
    }
    const monthreports::MonthRow* month = reportwindows::FindRow(months, "summary of monthly extension - in patient");
    // Stops the test here on a null row, since the next line reads through the pointer.
    ASSERT_NE(month, nullptr);
    EXPECT_STREQ(month->key, "SUMMARY OF MONTHLY EXTENSION - IN PATIENT");
    EXPECT_EQ(reportwindows::FindRow(months, "No Such Month"), nullptr);
}

TEST(MonthBounds, TheFirstAndLastDayOfThePickedDaysMonth)
{
    // February is taken in a leap year (29 days) and in a common one (28), and the last day of
    // December has to stay within its own year.
    const struct {
        QDate day, first, last;
    } cases[] = {
        {QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 2, 28), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2024, 12, 31), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {QDate(2024, 3, 15), QDate(2024, 3, 1), QDate(2024, 3, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        EXPECT_EQ(monthreports::MonthBounds(c.day), std::make_pair(c.first, c.last));
    }
}

class ReportMonth : public ReportWindowTest {
protected:
    // Drives the window whether the command shows it modally or not. A modal one runs the script
    // while the command is still under way, so the script is registered first. If the count of
    // modal showings has not moved afterwards, the window is modeless and the script runs here on
    // the default instance; without that comparison a modal window would be driven twice.
    void open(const char* item, const std::function<void(frmReportMonth&)>& script)
    {
        modals.On<frmReportMonth>(script);
        const int modal = modals.Shown<frmReportMonth>();
        openers::FindCommand(item)();
        if (modals.Shown<frmReportMonth>() == modal)
            script(frmReportMonth::Default());
    }
    // The picker is left alone in most tests, so this date decides the period: 15 March 2024 gives
    // 03/01/2024 to 03/31/2024.
    support::PinnedClock clock_{QDate(2024, 3, 15)};
};

TEST_F(ReportMonth, EachItemPrintsTheWholeMonthAndClosesButTheComparative)
{
    // The flags travel as int, and the type check below would reject a bool or a double of the
    // same value.
    const QVariant off = QVariant::fromValue<int>(0);
    const QVariant on = QVariant::fromValue<int>(1);
    // A null statement means that none is looked for. The end of the period differs by report:
    // text for most, a QDate for the discharges, and text with 23:59:59.99 added for the
    // comparative.
    const struct {
        const char* item;
        const char* file;
        QVariantList parameters;
        const char* caption;
        const char* statement;
        bool staysOpen;
    } cases[] = {
        {"mnuExtensionOut",
         "MonthlyExtension.rpt",
         {"03/01/2024", "03/31/2024", "O", "Summary of Monthly Extension - Out Patient"},
         "Summary of Monthly Extension - Out Patient",
         nullptr,
         false},
        {"mnuPerformanceCollectionReport",
         "PerformanceCollection.rpt",
         {"03/01/2024", "03/31/2024", "1 Main St.", "", "", "", "", ""},
         "Monthly Performance Collection Report",
         "Billing..sp_Tolv_GetCollectors",
         false},
        {"mnuDischarges",
         "TotalDischargesPerCompany.rpt",
         {QDate(2024, 3, 31), "DEMO GENERAL HOSPITAL"},
         "Total Discharges Per Company",
         nullptr,
         false},
        {"mnuFiscal(1)",
         "YearEndComparativeReport.rpt",
         {"00123", "03/31/2024", on, off, "DEMO GENERAL HOSPITAL", "1 Main St."},
         "Year-End Comparative Report",
         nullptr,
         false},
        {"mnuFiscal(2)",
         "ARSummaryReport.rpt",
         {"00123", "03/31/2024", "", on, "DEMO GENERAL HOSPITAL", "1 Main St."},
         "FISCAL AGING REPORT - BREAKDOWN",
         "Billing..TOLV_GenerateARSummaryReport '03/31/2024', '00123', 1",
         false},
        {"mnuReportComparative",
         "ReportCreditAndCollectionComparative.rpt",
         {"03/01/2024", "03/31/2024 23:59:59.99"},
         "Comparative Credit and Collection Report",
         "BILLING..sp_Tolv_Load_CreditAndCollectionComparative '03/01/2024', '03/31/2024 23:59:59.99'",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        layout(c.file, {"Breakdown"});
        exec({}); // forgets the statements of the cases before
        open(c.item, [&](frmReportMonth& w) {
            // The fiscal reports show the whole ending date; the cut-off is ticked where it shows.
            if (w.chkCutoff->isVisible())
                support::Click(w.chkCutoff);
            // Button 0 prints; button 1, used further down, cancels.
            support::Click(w.cmdOptions[0]);
            EXPECT_EQ(w.IsLoaded(), c.staysOpen);
        });
        // last() needs a record to return, so a case that printed nothing has to stop here.
        ASSERT_FALSE(shows.Records().isEmpty());
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, c.parameters);
        // QVariant holds numbers of different types equal, such as int 1 and double 1.0, so the
        // types are compared on their own.
        for (qsizetype i = 0; i < c.parameters.size(); ++i)
            EXPECT_EQ(shown.parameters[i].typeId(), c.parameters[i].typeId()) << "position " << i;
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_FALSE(shown.showGroupTree);
        if (c.statement)
            EXPECT_TRUE(sent().contains(c.statement)) << sent().join('\n').toStdString();
        // The comparative is still loaded at this point; unloading keeps it from being carried
        // into a later open.
        frmReportMonth::Default().Unload();
    }
    // Index 4 is the fifth case, mnuFiscal(2), as each case adds one record. Its sub-report takes
    // the first four of the main report's six values.
    EXPECT_EQ(shows.Records()[4].subreports,
              (QList<std::pair<QString, QVariantList>>{
                  {"Breakdown", {"00123", "03/31/2024", "", QVariant::fromValue<int>(1)}}}));
}

// The fiscal aging gives each account what its stays owe by the one reading of a line: a package deal's income
// line (EP, a debit) and a discount of a doctor's fee (FD, a doctor's line) lower it.
TEST_F(ReportMonth, TheFiscalAgingReadsWhatEachStayOwes)
{
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, DischargeDate) VALUES ('0000100', "
          "'00000001', 'C1', '2024-03-10 10:00:00')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) VALUES "
          "('0000100', 'C1', 'LB', 1000, '2024-03-02 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) VALUES "
          "('0000100', 'PK1', 'EP', 400, '2024-03-03 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, DrCr) VALUES "
          "('0000100', 'F1', 'MD', 'D01', 500, '2024-03-02 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, DrCr) VALUES "
          "('0000100', 'DS1', 'FD', 'D01', 100, '2024-03-04 09:00:00', 'P')"});
    layout("ARSummaryReport.rpt", {"Breakdown"});
    open("mnuFiscal(2)", [](frmReportMonth& w) { support::Click(w.cmdOptions[0]); });
    // 1000 (LB) + 500 (MD) - 400 (EP) - 100 (FD) = 1000. Adding up the amounts without regard to
    // their class would give 2000.
    EXPECT_EQ(scalar("SELECT Balance FROM Billing..tbTolvARSummaryReport WHERE AccountNum = 'C1'").toDouble(), 1000.0);
}

// The comparative's collections are the lines that lower what a stay owes, whatever their class: a package deal's
// income line (EP, a debit) with the receipts; its charges the rest.
TEST_F(ReportMonth, TheComparativeCountsWhatLowersAStaysBillAsCollected)
{
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('0000100', '00000001', 'C1')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) VALUES "
          "('0000100', 'C1', 'LB', 1000, '2024-03-02 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) VALUES "
          "('0000100', 'PK1', 'EP', 400, '2024-03-03 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) VALUES "
          "('0000100', 'OR1', 'PY', 300, '2024-03-04 09:00:00', 'C')"});
    layout("ReportCreditAndCollectionComparative.rpt");
    open("mnuReportComparative", [](frmReportMonth& w) { support::Click(w.cmdOptions[0]); });
    const QString read = "SELECT %1 FROM Billing..tbTolvCreditCollectionComparative WHERE AccountNum = 'C1'";
    EXPECT_EQ(scalar(read.arg("Charges")).toDouble(), 1000.0);
    // 400 (EP) + 300 (PY) = 700. Going by the debit mark alone would put the 400 among the
    // charges, making them 1400 and the collections 300.
    EXPECT_EQ(scalar(read.arg("Collections")).toDouble(), 700.0);
    frmReportMonth::Default().Unload();
}

TEST_F(ReportMonth, ThePeriodOutlivesTheWindowAndCancelEmptiesIt)
{
    layout("TotalDischargesPerCompany.rpt");
    open("mnuDischarges", [](frmReportMonth& w) {
        // The label writes "per" where the printed caption has "Per": they are two separate texts.
        EXPECT_EQ(w.label2[0]->text(), "Total Discharges per Company");
        w.dtpReportDate->SetValue(QDate(2023, 2, 14));
        support::Click(w.cmdOptions[0]);
    });
    // Printing has closed the window by now, yet the default instance still holds the period as
    // text: 14 February 2023 became 02/01/2023 to 02/28/2023.
    EXPECT_EQ(frmReportMonth::Default().StartDate, "02/01/2023");
    EXPECT_EQ(frmReportMonth::Default().EndDate, "02/28/2023");

    // Cancel leaves the comparative command no date, which it shows as it stands (empty).
    dialogs.Expect("");
    open("mnuReportComparative", [](frmReportMonth& w) { support::Click(w.cmdOptions[1]); });
    EXPECT_EQ(frmReportMonth::Default().StartDate, "");
    // The one record is that of the discharges; the cancelled comparative added none.
    EXPECT_TRUE(shows.Records().size() == 1);
}

TEST_F(ReportMonth, AFailingPreparationShowsItsTextAndNoReport)
{
    layout("ReportCreditAndCollectionComparative.rpt");
    // Makes the statement that loads the comparative fail, so the print stops before a report is
    // shown.
    fail("sp_Tolv_Load_CreditAndCollectionComparative");
    open("mnuReportComparative", [&](frmReportMonth& w) {
        // Registered before the click, because the message comes up while the click is being
        // handled.
        dialogs.Expect("The server refused.");
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
    });
    EXPECT_TRUE(shows.Records().isEmpty());
}

} // namespace
