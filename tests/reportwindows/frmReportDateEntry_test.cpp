/*
 * Tests the date entry window in its two roles: a plain picker that hands its range to the
 * StatementRange command and closes on OK, and a report window that prints on OK and stays open.
 * The first fixture shows the window directly and captures the range. The second opens it through
 * the menu commands, so that the report to print is chosen as in use, and reads the recorded
 * shows. The later tests fill real layouts from inserted rows and compare the lines with values
 * worked out from the same data.
 */
#include "reportwindows/frmReportDateEntry.h"

#include "ReportWindowFixture.h"

#include "core/Openers.h"
#include "platform/lang/Amounts.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmAdditionalReports.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QPushButton>

namespace {

class ReportDateEntry : public support::UiTest {
protected:
    void SetUp() override
    {
        // The window returns its range by running this command, so registering it here puts both
        // dates, joined by a hyphen, where the tests can read them.
        openers::RegisterCommand("StatementRange", [this](const openers::Request& range) {
            range_ = range.startDate + "-" + range.endDate;
        });
    }

    void show(std::function<void(frmReportDateEntry&)> script)
    {
        // The script has to be registered before Show, which is modal and does not return until
        // the window closes.
        modals.On<frmReportDateEntry>(std::move(script));
        frmReportDateEntry::Default().FormType = 1;
        frmReportDateEntry::Default().Show(ui::Modal);
    }
    // Tells a command that never ran from one that ran with empty dates, which would leave just
    // "-".
    QString range_ = "none";
};

TEST_F(ReportDateEntry, PresetsTodayAndHandsTheRangeBackOnOK)
{
    // The workstation's date, whatever the business date.
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    show([](frmReportDateEntry& w) {
        EXPECT_EQ(w.dtStartDate->Value(), QDate(2026, 12, 14));
        EXPECT_EQ(w.dtEndDate->Value(), QDate(2026, 12, 14));
        EXPECT_FALSE(w.chkCutOff->isVisible());
        EXPECT_EQ(w.lblTitle->text(), "Enter Report Date");
        EXPECT_FALSE(w.CloseForm);
        // A From date after the To date is passed as it is.
        w.dtStartDate->SetValue(QDate(2026, 12, 20));
        w.dtEndDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.cmdOptions[0]);
    });
    EXPECT_EQ(range_, "12/20/2026-12/01/2026");
    EXPECT_FALSE(frmReportDateEntry::Default().IsLoaded());
}

TEST_F(ReportDateEntry, CancelHandsNothingBackAndSetsCloseForm)
{
    show([](frmReportDateEntry& w) { support::Click(w.cmdOptions[1]); });
    EXPECT_EQ(range_, "none");
    // Read after the window has unloaded: the flag has to outlive the unload for a caller to learn
    // that the user cancelled.
    EXPECT_TRUE(frmReportDateEntry::Default().CloseForm);
    EXPECT_FALSE(frmReportDateEntry::Default().IsLoaded());
}

} // namespace

namespace {

// The window's reports, opened as the main window and the additional-reports window open them.
class DateRangeReports : public ReportWindowTest {
protected:
    // Opens the window by a main-window command or an additional-reports item and runs the script in it.
    void open(const QString& opener, const std::function<void(frmReportDateEntry&)>& script)
    {
        modals.On<frmReportDateEntry>(script);
        // A name that is no main-window command gives an empty command, which tests false;
        // "OPDCensus", for example, then goes on to the additional-reports menu below.
        if (const openers::Command command = openers::FindCommand(opener)) {
            command();
            return;
        }
        frmAdditionalReports& menu = frmAdditionalReports::Default();
        menu.Show(ui::Modeless);
        QAction* item = menu.Item(opener);
        // A failed assertion here leaves only this helper, not the test that called it, so callers
        // also check the number of records.
        ASSERT_TRUE(item) << opener.toStdString();
        item->trigger();
    }

    // Both dates are preset from this clock, so a test that leaves them alone prints 12/14/2026
    // twice.
    support::PinnedClock clock_{QDate(2026, 12, 14)};
};

TEST_F(DateRangeReports, EachReportPrintsItsFileWithItsValuesAndTheWindowStaysOpen)
{
    const QString t = "12/14/2026";
    const QString hn = "DEMO GENERAL HOSPITAL";
    const QString ha = "1 Main St.";
    // Held as an int on purpose, because the loop below compares the type of each parameter as
    // well as its value.
    const QVariant off = QVariant::fromValue<int>(0);
    const struct {
        const char* opener;
        short formType;
        // Whether the cut-off box shows does not settle whether its value is passed:
        // mnuPatientLedgerDateRange shows the box but expects only four parameters.
        bool cutOffShown;
        const char* file;
        QVariantList parameters;
        QString caption;
        bool groupTree;
        bool asksExportFile; // "Do you want to export the file?", every client
    } cases[] = {
        {"mnuROQ",
         6,
         false,
         "DailyOPDChargesBC_ROQ.rpt",
         {"", ha, "", "", "", "", t, "M", t},
         "Daily Charges",
         false,
         false},
        {"mnuRevenueSummary",
         1,
         true,
         "TotalRevenueReportSummary.rpt",
         {t, t, off},
         "Total Revenue Report Summary",
         false,
         false},
        {"mnuDetailed", 1, true, "TotalRevenueReport.rpt", {t, t, off}, "Total Revenue Report", false, false},
        {"mnuListCharges",
         1,
         false,
         "SOA_PerChargeslip.rpt",
         {t, t},
         "Summary List of CHarges/Cash Assessment",
         false,
         false},
        {"mnuTransSOASummary",
         1,
         true,
         "ListOfTransmittedSOA.rpt",
         {t, t, hn, ha, off},
         "List of Transmitted SOA",
         false,
         false},
        {"mnuTransSOADetailed",
         1,
         true,
         "ListOfTransmittedSOADetailed.rpt",
         {t, t, hn, ha, off},
         "List of Transmitted SOA",
         false,
         false},
        {"mnuMAIP", 1, true, "MAIPCharges.rpt", {t, t, hn, ha, off}, "MAIP CHARGES", false, false},
        {"mnuBreakdownAssistance",
         1,
         true,
         "AssistanceBreakdown.rpt",
         {t, t, hn, ha, off},
         "BREAKDOWN ASSISTANCE",
         false,
         false},
        {"mnuReimburseReport",
         1,
         true,
         "ReimbursementReport.rpt",
         {t, t, hn, ha, off},
         "REIMBURSEMENT REPORT",
         false,
         false},
        {"mnuAssistanceMonitoring",
         1,
         true,
         "AssistanceMonitoring.rpt",
         {t, t, hn, ha, off},
         "ASSISTANCE MONITORING",
         false,
         false},
        {"mnuAgingTransmittal",
         1,
         true,
         "TransmittalAging.rpt",
         {t, t, hn, ha, "CLERK, ANA", off},
         "Aging - Transmitted Accounts (Summary)",
         false,
         false},
        {"mnuTransAgingDetailed",
         1,
         true,
         "TransmittalAgingDetailed.rpt",
         {t, t, hn, ha, "CLERK, ANA", off},
         "Aging - Transmitted Accounts (Detailed)",
         false,
         false},
        {"mnuHMOLedger",
         1,
         false,
         "TransmittedOutstandingBalances.rpt",
         {t, t, "", hn, ha, "CLERK, ANA"},
         "HMO LEDGER",
         true,
         true},
        {"mnuHBPayments", 1, false, "SummaryOfHospitalBillPayments.rpt", {t, t, hn, ha}, "", false, false},
        {"mnuHBPaymentsDetailed",
         1,
         false,
         "SummaryOfHospitalBillPaymentsDetailed.rpt",
         {t, t, hn, ha},
         "Summary of Allocated Hospital Bill Payments",
         false,
         false},
        {"mnuPatientLedgerDateRange",
         1,
         true,
         "ReceivableLedgerDateRange.rpt",
         {t, t, hn, ha},
         "Patients Ledger with Date Range",
         false,
         false},
        {"OPDCensus", 1, false, "OPDCensusByAnciliary.rpt", {t, t, hn, ha}, "OPD Census Report", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        // Only the layout of the current case is added, just before the window that prints it is
        // opened.
        layout(c.file);
        const qsizetype before = shows.Records().size();
        // The checks inside the script see the window as the opener left it, before OK; the record
        // is examined after the command has returned.
        open(c.opener, [&](frmReportDateEntry& w) {
            EXPECT_EQ(w.FormType, c.formType);
            EXPECT_EQ(w.chkCutOff->isVisible(), c.cutOffShown);
            if (c.asksExportFile)
                dialogs.Expect("Do you want to export the file?")
                    .WithStyle(ui::vbYesNo | ui::vbInformation)
                    .WithTitle("")
                    .Answer(ui::vbNo);
            support::Click(w.cmdOptions[0]);
            // Printing leaves the window open for another period, unlike the plain picker, which
            // unloads on OK.
            EXPECT_TRUE(w.IsLoaded());
        });
        // Must hold before the last record is read; otherwise an opener that printed nothing would
        // be judged by the record of the case before it.
        ASSERT_EQ(shows.Records().size(), before + 1);
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, c.parameters);
        // QVariant equality can hold between different numeric types, such as an int 0 and a
        // 64-bit 0, so the types are compared one by one. The loop stops at the shorter list
        // because a size mismatch above does not end the test.
        for (qsizetype i = 0; i < c.parameters.size() && i < shown.parameters.size(); ++i)
            EXPECT_EQ(shown.parameters[i].typeId(), c.parameters[i].typeId()) << "position " << i;
        EXPECT_TRUE(shown.subreports.isEmpty());
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.showGroupTree, c.groupTree);
        EXPECT_TRUE(shown.modalViewer);
        EXPECT_FALSE(shown.directPrint);
    }
}

TEST_F(DateRangeReports, TheExportOfferGoesByClientAndReportAndIsNeverMadeTwice)
{
    layouts({"TotalRevenueReport.rpt", "TransmittalAging.rpt", "TransmittalAgingDetailed.rpt",
             "TransmittedOutstandingBalances.rpt"});
    const char* const wish = "Do you wish to export the report?";
    const char* const file = "Do you want to export the file?";
    // The HMO ledger asks its own question for each of the three clients, and for KRV it takes the
    // place of the general offer instead of adding to it. For the other reports listed, KRV is
    // asked both times, PYO for the two aging reports only, and DEMO not at all.
    const struct {
        const char* client;
        const char* opener;
        const char* question; // nullptr: none
    } cases[] = {
        {"KRV", "mnuDetailed", wish},
        {"KRV", "mnuHMOLedger", file},
        {"KRV", "mnuAgingTransmittal", wish},
        {"PYO", "mnuAgingTransmittal", wish},
        {"PYO", "mnuTransAgingDetailed", wish},
        {"PYO", "mnuDetailed", nullptr},
        {"PYO", "mnuHMOLedger", file},
        {"DEMO", "mnuHMOLedger", file},
        {"DEMO", "mnuAgingTransmittal", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.opener);
        ModTOLV::ClientCode = c.client;
        open(c.opener, [&](frmReportDateEntry& w) {
            if (c.question) {
                // Taken by reference, so that the style and title set below apply to the
                // expectation already queued.
                auto& asked = dialogs.Expect(c.question).Answer(ui::vbNo);
                if (QLatin1String(c.question) == QLatin1String(wish))
                    asked.WithStyle(ui::vbYesNo).WithTitle("Export Report to Disk");
            }
            support::Click(w.cmdOptions[0]);
        });
    }
    // Answering No to the export, or not being asked, still shows the report, so there is one
    // record for each case.
    EXPECT_EQ(shows.Records().size(), std::size(cases));
}

TEST_F(DateRangeReports, TheCutOffIsReadAtEachOKAndTheReportIsForgottenWhenTheWindowCloses)
{
    layout("TotalRevenueReportSummary.rpt");
    QString range = "none";
    // Registered to prove that the command stays unused while the window prints, and that it runs
    // once the window is a plain picker again.
    openers::RegisterCommand("StatementRange",
                             [&](const openers::Request& r) { range = r.startDate + "-" + r.endDate; });
    // Prints three times from one opening, with the cut-off off, on and off again, then cancels.
    // The flags 0, 1, 0 show that the box is read at each OK and not kept from the first.
    open("mnuRevenueSummary", [](frmReportDateEntry& w) {
        w.dtStartDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.cmdOptions[0]);
        support::Click(w.chkCutOff);
        support::Click(w.cmdOptions[0]);
        support::Click(w.chkCutOff);
        support::Click(w.cmdOptions[0]);
        support::Click(w.cmdOptions[1]);
    });
    ASSERT_EQ(shows.Records().size(), 3);
    // The cut-off is the third parameter of this layout, after the two dates.
    const auto flag = [&](int i) { return shows.Records()[i].parameters.value(2); };
    EXPECT_EQ(flag(0), QVariant::fromValue<int>(0));
    EXPECT_EQ(flag(1), QVariant::fromValue<int>(1));
    EXPECT_EQ(flag(2), QVariant::fromValue<int>(0));
    EXPECT_EQ(shows.Records()[1].parameters.mid(0, 2), QVariantList({"12/01/2026", "12/14/2026"}));
    // Three OKs and a Cancel have passed by now, and none of them handed a range back.
    EXPECT_EQ(range, "none");

    // Opened next as the statements' date picker, it prints nothing: the range goes back and the window closes.
    modals.On<frmReportDateEntry>([](frmReportDateEntry& w) { support::Click(w.cmdOptions[0]); });
    // The revenue summary also opens with FormType 1, so the type cannot tell the two uses apart;
    // only a forgotten report makes this OK return a range.
    frmReportDateEntry::Default().FormType = 1;
    frmReportDateEntry::Default().Show(ui::Modal);
    EXPECT_EQ(shows.Records().size(), 3);
    // The start is today again and not the 12/01 typed earlier, so the dates are preset anew for
    // this opening.
    EXPECT_EQ(range, "12/14/2026-12/14/2026");
    EXPECT_FALSE(frmReportDateEntry::Default().IsLoaded());
}

// ROQ's daily out-patient charges are grouped under each visit's business class as the class file names it:
// each class's subtotal on paper is the sum of its companies' visits' charges of the period, by SQL.
TEST_F(DateRangeReports, RoqChargesPrintTheBusinessClassOfEachVisit)
{
    // Three visits with one charge each: an HMO company's, a government company's, and one whose
    // account is the patient's own number. That last account has no company row, so its 300
    // belongs under PERSONAL.
    exec({"INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('HMO', 'HEALTH MAINTENANCE "
          "ORGANIZATION')",
          "INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('GOV', 'GOVERNMENT')",
          "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0001', 'KALINGA "
          "CARE', 'HMO')",
          "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0002', 'CITY "
          "HALL', 'GOV')",
          "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P0000701', '00000701', "
          "'C0001')",
          "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P0000702', '00000702', "
          "'C0002')",
          "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P0000703', '00000703', "
          "'00000703')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, TransDate, Amount, DrCr) VALUES "
          "('P0000701', 'CS1', 'LB', '12/02/2026 09:00', 1250.50, 'D')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, TransDate, Amount, DrCr) VALUES "
          "('P0000702', 'CS2', 'XR', '12/03/2026 09:00', 800, 'D')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, TransDate, Amount, DrCr) VALUES "
          "('P0000703', 'CS3', 'LB', '12/04/2026 09:00', 300, 'D')"});
    // Points at the layouts in the source tree, found through AR_SOURCE_DIR, because this test
    // reads the lines of a filled report and not just the parameters it was shown with.
    ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
    open("mnuROQ", [](frmReportDateEntry& w) {
        // Moves the start back from the preset 12/14, so that the charges of 12/02 to 12/04 fall
        // inside the period.
        w.dtStartDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.cmdOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    // The record must carry a report before it can be filled below.
    ASSERT_TRUE(shows.Records()[0].report);
    // Each class heading with the subtotal that closes it.
    QMap<QString, QString> subtotals;
    // A subtotal line is filed under the heading met last, so this carries the class name from a
    // group's header to its footer.
    QString heading;
    for (const report::Line& line : shows.Records()[0].report->Fill().body) {
        if (line.kind == report::LineKind::GroupHeader)
            heading = line.cells.value(0).text.trimmed();
        else if (line.kind == report::LineKind::GroupFooter)
            subtotals[heading] = line.cells.value(1).text.trimmed();
    }
    // Works out the expected subtotal from the stored charges and formats it as grouped text for
    // comparison with the printed cell. The left join keeps visits without a company, which the
    // PERSONAL condition picks out by a null account. For HMO the sum is 1250.50 and for GOV 800.
    const auto charged = [this](const QString& where) {
        return lang::GroupedAmount(lang::CurrencyOrZero(
            scalar("SELECT round(sum(B.Amount), 4) FROM Billing..tbBillOPDailyOut B JOIN Patient_Data..tbOutPatient P "
                   "ON P.IDNum = B.IDNum LEFT JOIN Build_File..tbCoCompany C ON C.AccountNum = P.AccountNum WHERE " +
                   where)
                .toString()));
    };
    // Comparing whole maps also fails on a class too many or one missing, not only on a wrong
    // amount.
    EXPECT_EQ(subtotals, (QMap<QString, QString>{{"HEALTH MAINTENANCE ORGANIZATION", charged("C.Class = 'HMO'")},
                                                 {"GOVERNMENT", charged("C.Class = 'GOV'")},
                                                 {"PERSONAL", charged("C.AccountNum IS NULL")}}));
}

// Admission 0000501 and visit P0000701 were transmitted on invoice INV-1; their receivable headers name the other
// kind (an older header's), and so do the transmittal rows the hospital's procedure wrote from them. The list of
// transmitted statements prints each stay by the kind its number gives: the admission "I", the visit "O".
TEST_F(DateRangeReports, TheTransmittedStatementsPrintEachStayByTheKindItsNumberGives)
{
    // The stored kinds are the reverse of what is expected, in the headers and the transmittal
    // rows alike, so a report that copied either would print "O" for 0000501 and fail.
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('0000501', '00000501', "
          "'C0001', 'O')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('P0000701', "
          "'00000701', 'C0001', 'I')",
          "INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, Status) VALUES ('INV-1', 'C0001', 'A')",
          "INSERT INTO Billing..tbTolvTransmittal (InvoiceNum, IDNum, AccountNum, PatientType, TransmittalDate, "
          "Amount) VALUES ('INV-1', '0000501', 'C0001', 'O', '12/03/2026', 1500)",
          "INSERT INTO Billing..tbTolvTransmittal (InvoiceNum, IDNum, AccountNum, PatientType, TransmittalDate, "
          "Amount) VALUES ('INV-1', 'P0000701', 'C0001', 'I', '12/03/2026', 700)"});
    ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
    open("mnuTransSOADetailed", [](frmReportDateEntry& w) {
        // The transmittals are dated 12/03, before the preset start of 12/14, so the period has to
        // be opened from 12/01.
        w.dtStartDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.cmdOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    ASSERT_TRUE(shows.Records()[0].report);
    // Keyed by the stay's number from the first cell, with the printed kind from the second, so
    // the order of the lines does not matter.
    QMap<QString, QString> kinds;
    for (const report::Line& line : shows.Records()[0].report->Fill().body)
        if (line.kind == report::LineKind::Detail)
            kinds[line.cells.value(0).text.trimmed()] = line.cells.value(1).text.trimmed();
    EXPECT_EQ(kinds, (QMap<QString, QString>{{"0000501", "I"}, {"P0000701", "O"}}));
}

// The allocated professional fees' layout is shared with the receivable reports' window, whose list puts an
// account where this window's puts the hospital's name: the period alone chooses the fees paid.
TEST_F(DateRangeReports, TheAllocatedFeesOfThePeriodPrintWhateverTheAccount)
{
    // Two receipts that paid a doctor's fee, one in December and one in November; the period's end is read on the
    // day of the print, as the server's clock has it.
    server_->SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    // Each receipt has a master row and a matching credit line for the doctor's fee. With the
    // period running from 12/01 to 12/14, FR0501 of 12/02 falls inside it and FR0502 of 11/02
    // outside.
    exec({"INSERT INTO Patient_Data..tbHospitalInfo (Company, Address1) VALUES ('DEMO GENERAL HOSPITAL', '1 Main St.')",
          "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('FR0501', '12/02/2026', 1500)",
          "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('FR0502', '11/02/2026', 800)",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('0000501', 'FR0501', 'FP', 'D01', 1, 1500, '12/02/2026', 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('0000502', 'FR0502', 'FP', 'D02', 1, 800, '11/02/2026', 'C')"});
    ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
    ModTOLV::ClientCode = "PYO";
    // The script is registered here because the window is opened directly further down, not
    // through the open helper.
    modals.On<frmReportDateEntry>([&](frmReportDateEntry& w) {
        w.dtStartDate->SetValue(QDate(2026, 12, 1));
        // Queued before the click, since the question comes up while OK is being handled; No lets
        // the report be shown without a file.
        dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        support::Click(w.cmdOptions[0]);
    });
    // As the receivable reports' allocated-fees item opens it for PYO.
    reportwindows::OpenDateEntry("PF ALLOCATED PAYMENTS", 1, false);
    ASSERT_EQ(shows.Records().size(), 1);
    // The report shown, filled.
    ASSERT_TRUE(shows.Records()[0].report);
    // A list and not a set, so a fee printed twice for the same stay would fail the comparison.
    QStringList stays;
    for (const report::Line& line : shows.Records()[0].report->Fill().body)
        if (line.kind == report::LineKind::Detail)
            stays << line.cells.value(0).text.trimmed();
    // Only the December stay is left. A layout that filtered on the account would compare it with
    // the hospital's name, which this window passes in that position, and could lose this line as
    // well.
    EXPECT_EQ(stays, QStringList{"0000501"});
}

} // namespace
