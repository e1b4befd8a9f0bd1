/*
 * Drives the period window from a main-window item to the recorded report and compares layout,
 * values, caption and viewer flags. The fixture's open() runs the command and hands the window to
 * a script, which sets dates and scope and clicks OK; what was printed is then read from shows,
 * and the statements from sent(). The window is the shared frmReportPeriod::Default(), and opening
 * it while loaded changes its type without setting it up again, so tests that open it more than
 * once unload it in between. A second fixture, ProofList, switches the client code to KRV, where
 * the proof list runs day by day and offers exports.
 */
#include "ReportWindowFixture.h"

#include "core/frmMain.h"
#include "core/frmTransferPassword.h"
#include "platform/lang/Clock.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/WindowOpener.h"
#include "reportwindows/PeriodReports.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture for the period window: seeds the lookup tables, pins the day and opens the window by its
// menu item.
class ReportPeriod : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // The tests rely on these rows: the discount box has to hold two entries, with EM first
        // and SC at index 1, and GOV has to be found when its code is typed.
        exec({"INSERT INTO Build_File..tbCoDiscountType (DiscountCode, DiscountName) VALUES ('EM', 'EMPLOYEE')",
              "INSERT INTO Build_File..tbCoDiscountType (DiscountCode, DiscountName) VALUES ('SC', 'SENIOR CITIZEN')",
              "INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('GOV', 'GOVERNMENT')"});
    }

    // Runs a main-window item's command; a modal window runs the script, a modeless one is driven
    // after it.
    void open(const char* item, const std::function<void(frmReportPeriod&)>& script)
    {
        // Registered ahead of the command, since a modal window runs its script before the command
        // returns.
        modals.On<frmReportPeriod>(script);
        const openers::Command command = openers::FindCommand(item);
        // Stops an item without a command here, before the empty function is called. The assertion
        // leaves open() only, so the calling test goes on without its script having run.
        ASSERT_TRUE(command) << item;
        const int modal = modals.Shown<frmReportPeriod>();
        command();
        // An unchanged count means that no modal window ran the script, so the modeless one is
        // driven now.
        if (modals.Shown<frmReportPeriod>() == modal)
            script(frmReportPeriod::Default());
    }

    // Both dates of the period start on this day, so an untouched window prints 12/14/2026 twice.
    support::PinnedClock clock_{QDate(2026, 12, 14)};
};

TEST_F(ReportPeriod, EachItemPrintsItsReportWithItsValues)
{
    const QString today = "12/14/2026";
    // An int, as the type check below demands; a double 1.0 would compare equal and still fail
    // there.
    const QVariant scopeAll = QVariant::fromValue<int>(1);
    // The values are those of an untouched window, in the order the layout takes them. The
    // schedule of discounts shows the defaults of its options: "I", "0" and "EM", the first
    // discount type seeded. The personal accounts pass their amount as the double 5000.0, not as
    // text.
    const struct {
        const char* item;
        const char* file;
        QVariantList parameters;
        const char* caption;
        bool groupTree;
    } cases[] = {
        {"mnuAccountsReceivableSummary",
         "AccountsReceivable.rpt",
         {today, today, "1 Main St.", "", "", scopeAll},
         "Summary Report - Accounts Receivable Discharged Patients",
         true},
        {"mnuAccountsReceivableByClassification",
         "AccountsReceivableByClassification.rpt",
         {today, today, "1 Main St.", "", "", scopeAll},
         "Accounts Receivable - By Classification",
         true},
        {"mnuARVer1Summary",
         "AccountReceivableReport.rpt",
         {today, today, "DEMO GENERAL HOSPITAL", "1 Main St.", ""},
         "Account Receivable Report - Summary",
         true},
        {"mnuAgingSchedulebyYear",
         "ReceivableScheduleDetailed.rpt",
         {today, today, "DEMO GENERAL HOSPITAL", "1 Main St.", "", "", scopeAll},
         "Schedule of Accounts Receivable - By Year",
         false},
        {"mnuKRVAging",
         "SummaryOfAccountsAgingDetails.rpt",
         {today, today + " 23:59:59.99", "", "DEMO GENERAL HOSPITAL", "1 Main St."},
         "Aging Report",
         true},
        {"mnuReceivableDischargesSummary",
         "ReceivableDischargesSummaryrpt_CutOff.rpt",
         {today, today, "CLERK, ANA", "REYES, MARIA"},
         "Receivable Discharges Summary",
         false},
        {"mnuOverallSOAPersonal",
         "OverAllStatementOfAccountAll_CutOff.rpt",
         {"", today, today, "J", "1 Main St.", "CLERK, ANA"},
         "Overall Statement of Accounts",
         false},
        {"mnuPersonalAccounts5tUp",
         "MonthlyPersonalAccounts5TUp_CutOff.rpt",
         {today, today, "1 Main St.", 5000.0},
         "Individual Accounts With Balances",
         false},
        {"mnuOPDSOABatchDetailed",
         "OPDSOA_BatchDetailed.rpt",
         {"1 Main St.", "123-456", "555-0100", today, today},
         "Detailed OPD SOA",
         true},
        {"mnuScheduleOfCollections",
         "ScheduleOfCollection.rpt",
         {today, today, "1 Main St."},
         "Schedule of Collection",
         false},
        {"mnuLumpsum",
         "UnAllocatedCashLumpSum.rpt",
         {today, today, "DEMO GENERAL HOSPITAL", "1 Main St."},
         "UnAllocated Lumpsum Payments",
         false},
        {"mnuScheduleofDiscountReport",
         "ScheduleofDiscounts.rpt",
         {today, today, "[ALL]", "I", "0", "EM", "DEMO GENERAL HOSPITAL", "1 Main St."},
         "Schedule of Discounts Report",
         false},
        {"mnuFringeBenefit",
         "FringeBenefitDetails.rpt",
         {today, today, "DEMO GENERAL HOSPITAL", "1 Main St."},
         "Fringe Benefit",
         false},
        {"mnuDoctorCommissionPT",
         "PTDoctorsCommisionPaid.rpt",
         {today, today, "DEMO GENERAL HOSPITAL", "1 Main St.", "CLERK, ANA"},
         "Doctors Commission - Physical Therapy",
         false},
        {"mnuSpecialProcedues",
         "SpecialProcedures.rpt",
         {today, today, "CLERK, ANA"},
         "Special Procedures Report",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        layout(c.file);
        // Counted per case, so that one click giving two reports, or none, is told apart from the
        // reports of earlier cases.
        const qsizetype before = shows.Records().size();
        open(c.item, [](frmReportPeriod& w) { support::Click(w.cmdOK); });
        ASSERT_EQ(shows.Records().size(), before + 1);
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, c.parameters);
        // Equality of QVariants lets numbers of different types pass, so the type at each position
        // is checked too.
        for (qsizetype i = 0; i < c.parameters.size(); ++i)
            EXPECT_EQ(shown.parameters[i].typeId(), c.parameters[i].typeId()) << "position " << i;
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.showGroupTree, c.groupTree);
        EXPECT_TRUE(shown.modalViewer);
        EXPECT_FALSE(shown.directPrint);
        // Without this the next item would find the window loaded and keep the labels and choices
        // of the one before.
        frmReportPeriod::Default().Unload();
    }
}

TEST_F(ReportPeriod, TheScopeGivesTheCodesAndTheFlag)
{
    layouts({"AccountsReceivable_WithPF.rpt", "AccountsReceivable.rpt"});
    // The flag is 0 for a single company and 1 for the other scopes, business class and personal
    // accounts included.
    const QVariant company = QVariant::fromValue<int>(0);
    const QVariant other = QVariant::fromValue<int>(1);
    // Prints three times from one opened window, changing the scope in between. OK leaves this
    // window loaded, and the three records follow the order of the clicks.
    open("mnuAccountsReceivableSummary", [&](frmReportPeriod& w) {
        EXPECT_EQ(w.label2[0]->text(), "Summary Report - Accounts Receivable");
        EXPECT_FALSE(w.fraCompany->isVisible());
        // A numeric company code is taken as typed; the name box keeps what it showed.
        support::Click(w.optCompany);
        EXPECT_TRUE(w.fraCompany->isVisible());
        support::Type(w.txtAccount[0], "1234");
        support::Click(w.cmdOK);
        // Business class GOV is looked up.
        support::Click(w.optBusinessClass);
        // Choosing another scope empties the company code, so 1234 does not reach the second
        // report.
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        support::Type(w.txtAccount[3], "gov");
        // Return starts the lookup: the code typed in lower case comes back as GOV and the name
        // box is filled with GOVERNMENT.
        support::Press(w.txtAccount[3], Qt::Key_Return);
        EXPECT_EQ(w.txtAccount[3]->text(), "GOV");
        EXPECT_EQ(w.txtAccount[2]->text(), "GOVERNMENT");
        support::Click(w.cmdOK);
        support::Click(w.optPersonal);
        EXPECT_EQ(w.txtAccount[3]->text(), "");
        // Ticking the professional fees prints the summary with them.
        support::Click(w.chkWithProf);
        support::Click(w.cmdOK);
        EXPECT_TRUE(w.IsLoaded());
    });
    ASSERT_EQ(shows.Records().size(), 3);
    // mid(3) drops the two dates and the address, leaving the business class, the account and the
    // flag. The company scope fills the second, the business class the first, and personal
    // accounts put the word PERSONAL in the place of an account.
    EXPECT_EQ(shows.Records()[0].parameters.mid(3), QVariantList({"", "1234", company}));
    EXPECT_EQ(shows.Records()[1].parameters.mid(3), QVariantList({"GOV", "", other}));
    EXPECT_EQ(shows.Records()[2].parameters.mid(3), QVariantList({"", "PERSONAL", other}));
    EXPECT_EQ(shows.Records()[0].layoutPath, path("AccountsReceivable.rpt"));
    // Only the ticked professional fees change the layout; the scope leaves it as it was.
    EXPECT_EQ(shows.Records()[2].layoutPath, path("AccountsReceivable_WithPF.rpt"));
}

TEST_F(ReportPeriod, ACompanyCodeNotFoundEmptiesTheBoxesAndKeepsTheFocus)
{
    open("mnuAccountsReceivableByClassification", [&](frmReportPeriod& w) {
        // The company boxes are hidden until this scope is chosen.
        support::Click(w.optCompany);
        support::Type(w.txtAccount[0], "NOSUCH");
        // The user leaves the company list without choosing.
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        // Tab would normally move on; the focus has to stay so that the user can type another
        // code.
        EXPECT_EQ(w.focusWidget(), w.txtAccount[0]);
    });
}

TEST_F(ReportPeriod, TheProofListOfAnotherClientPrintsTheCutOffItsHiddenBoxKeeps)
{
    layouts({"ReceivableDischarges_CutOff.rpt", "ReceivableDischarges.rpt"});
    // Set before the window opens. With KRV the same item takes the day-by-day run that ProofList
    // tests.
    ModTOLV::ClientCode = "QWT";
    open("mnuProoflist", [](frmReportPeriod& w) {
        EXPECT_FALSE(w.chkCutOff->isVisible());
        // The box is hidden but still ticked, and the print goes by the tick: the _CutOff layout
        // is chosen although the user cannot see why.
        EXPECT_TRUE(w.chkCutOff->isChecked());
        support::Click(w.cmdOK);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].layoutPath, path("ReceivableDischarges_CutOff.rpt"));
    EXPECT_EQ(shows.Records()[0].caption, "Receivable Discharges");
    frmReportPeriod::Default().Unload();

    // Here the box is shown and starts ticked, so one click clears it and the layout without
    // _CutOff is printed.
    open("mnuReceivableDischargesFortheDay", [](frmReportPeriod& w) {
        EXPECT_TRUE(w.chkCutOff->isVisible());
        support::Click(w.chkCutOff);
        support::Click(w.cmdOK);
    });
    EXPECT_EQ(shows.Records().last().layoutPath, path("ReceivableDischarges.rpt"));
}

TEST_F(ReportPeriod, AnOpenWindowTakesTheNewTypeWithoutASecondSetUp)
{
    layouts({"SpecialProcedures.rpt", "OPDSOA_BatchSummary.rpt"});
    // The script changes the start date and prints nothing, leaving the window loaded for the
    // second command.
    open("mnuSpecialProcedues", [](frmReportPeriod& w) { w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1)); });
    frmReportPeriod& w = frmReportPeriod::Default();
    // The empty script keeps open() from touching the window, so what follows shows the effect of
    // the command alone.
    open("mnuOPDSOABatchSummary", [](frmReportPeriod&) {});
    EXPECT_TRUE(w.IsLoaded());
    // The label and the picked date still belong to the first item, which shows that the set-up
    // did not run again; the layout printed below is that of the second.
    EXPECT_EQ(w.label2[0]->text(), "Special Procedures Report");
    EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 12, 1));
    support::Click(w.cmdOK);
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].layoutPath, path("OPDSOA_BatchSummary.rpt"));
    // Position 3 is the start date, after the address and two telephone values, and it carries the
    // day picked under the first item.
    EXPECT_EQ(shows.Records()[0].parameters.value(3), "12/01/2026");
}

TEST_F(ReportPeriod, DiscountReportsPassTheTypeChosen)
{
    layouts({"SummaryofDiscounts.rpt"});
    open("mnuSummaryofDiscount", [](frmReportPeriod& w) {
        EXPECT_FALSE(w.Frame1->isVisible());
        EXPECT_TRUE(w.FraDiscount->isVisible());
        // The choice of a discount type stays hidden until the second discount option is clicked.
        EXPECT_FALSE(w.fraDiscountType->isVisible());
        EXPECT_EQ(w.cmbDiscount->count(), 2);

        // The patient type goes from "I", the value printed by an untouched window, to "O".
        support::Click(w.optPatientType[1]);
        EXPECT_TRUE(w.optPatientType[1]->isChecked());
        support::Click(w.optDiscount[1]);
        EXPECT_TRUE(w.optDiscount[1]->isChecked());
        EXPECT_TRUE(w.fraDiscountType->isVisible());
        // Index 1 is SENIOR CITIZEN in the seeded table, printed by its code SC.
        w.cmbDiscount->setCurrentIndex(1);
        support::Click(w.cmdOK);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    // mid(2, 4) skips the two dates and stops before the hospital's name and address.
    EXPECT_EQ(shows.Records()[0].parameters.mid(2, 4), QVariantList({"[ALL]", "O", "1", "SC"}));
}

TEST_F(ReportPeriod, TheAmountIsTheNumberTheBoxBeginsWith)
{
    layouts({"MonthlyPersonalAccounts5TUp_CutOff.rpt"});
    open("mnuPersonalAccounts5tUp", [](frmReportPeriod& w) {
        EXPECT_EQ(w.Caption(), "INDIVIDUAL ACCOUNTS");
        EXPECT_TRUE(w.txtAmount->isVisible());
        // The box already holds an amount, so it is cleared before typing. "7500.50" prints as
        // 7500.5, and "abc", which begins with no number, as 0.0 without a message.
        for (const char* text : {"7500.50", "abc"}) {
            w.txtAmount->clear();
            support::Type(w.txtAmount, text);
            support::Click(w.cmdOK);
        }
    });
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[0].parameters.value(3), 7500.5);
    EXPECT_EQ(shows.Records()[1].parameters.value(3), 0.0);
}

TEST_F(ReportPeriod, ClosingRowsCloseTheWindowBeforeThePreview)
{
    layouts({"UnallocatedPayments.rpt"});
    open("mnuUnallocatedCollection", [](frmReportPeriod& w) {
        support::Click(w.cmdOK);
        // Checked inside the script: the window is gone as soon as the click returns, in contrast
        // to rows that keep it open for another print.
        EXPECT_FALSE(w.IsLoaded());
    });
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].caption, "List of Unallocated Payments");

    // A missing layout tells the user; the closing row closes the window all the same.
    open("mnuMonthlyCensus", [this](frmReportPeriod& w) {
        // No layout was made for the census in this test, so its file is missing, and the message
        // names the full path looked for.
        dialogs.Expect("Please contact IT Department for update. Reference (File not found. " +
                       path("MonthlyCensus.rpt") + ")");
        support::Click(w.cmdOK);
        EXPECT_FALSE(w.IsLoaded());
    });
    // Still the record of the first print; the missing layout added none.
    EXPECT_EQ(shows.Records().size(), 1);
}

TEST_F(ReportPeriod, TheRentalReportsTakeTheirValuesByPosition)
{
    layouts({"RentalDetailed.rpt", "RentalSummary.rpt", "RentalMonthlyReport.rpt", "OPDSOA_AssessDetailedRentals.rpt",
             "OPDSOA_AssessSummaryRentals.rpt"});
    const QString start = "12/01/2026";
    const QString end = "12/14/2026";
    // Two items come twice, once as detail and once as summary, and differ in the layout alone.
    // The monthly rentals have no such choice, so their frame stays hidden and the empty third
    // value of mnuRentalReport is absent.
    const struct {
        const char* item;
        bool summary;
        bool rentalsShown;
        bool footerShown;
        const char* file;
        QVariantList parameters;
        const char* caption;
        bool groupTree;
    } cases[] = {
        {"mnuRentalReport",
         false,
         true,
         false,
         "RentalDetailed.rpt",
         {start, end, "", "DEMO GENERAL HOSPITAL", "1 Main St.", "CLERK, ANA"},
         "Rentals",
         false},
        {"mnuRentalReport",
         true,
         true,
         false,
         "RentalSummary.rpt",
         {start, end, "", "DEMO GENERAL HOSPITAL", "1 Main St.", "CLERK, ANA"},
         "Rentals",
         false},
        {"mnuMonthlyRental",
         false,
         false,
         false,
         "RentalMonthlyReport.rpt",
         {start, end, "DEMO GENERAL HOSPITAL", "1 Main St.", "CLERK, ANA"},
         "Monthly Rentals",
         false},
        // The footer goes as the date picked, not as text.
        {"mnuRentals",
         false,
         true,
         true,
         "OPDSOA_AssessDetailedRentals.rpt",
         {"1 Main St.", "123-456", "555-0100", start, end, "DEMO GENERAL HOSPITAL", QDate(2026, 12, 15)},
         "KRV Rentals",
         true},
        {"mnuRentals",
         true,
         true,
         true,
         "OPDSOA_AssessSummaryRentals.rpt",
         {"1 Main St.", "123-456", "555-0100", start, end, "DEMO GENERAL HOSPITAL", QDate(2026, 12, 15)},
         "KRV Rentals",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.summary ? " summary" : ""));
        // Taken before opening, so that the comparison after the script can tell whether the
        // window came up modally.
        const int modal = modals.Shown<frmReportPeriod>();
        open(c.item, [&](frmReportPeriod& w) {
            EXPECT_EQ(w.label2[0]->text(), c.caption);
            EXPECT_EQ(w.fraRentals->isVisible(), c.rentalsShown);
            EXPECT_EQ(w.fraFooter->isVisible(), c.footerShown);
            // Only the start is moved; the end stays on the pinned day, hence 12/01/2026 to
            // 12/14/2026.
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            if (c.footerShown)
                w.dtpFooter->SetValue(QDate(2026, 12, 15));
            if (c.summary)
                support::Click(w.optSummary);
            support::Click(w.cmdOK);
        });
        EXPECT_EQ(modals.Shown<frmReportPeriod>(), modal) << "shown beside the main window";
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, c.parameters);
        // Keeps the footer a QDate and the period text, position by position.
        for (qsizetype i = 0; i < c.parameters.size(); ++i)
            EXPECT_EQ(shown.parameters[i].typeId(), c.parameters[i].typeId()) << "position " << i;
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.showGroupTree, c.groupTree);
        // The next case needs a fresh set-up: the same item may follow, and the summary option or
        // the footer of this case would otherwise remain.
        frmReportPeriod::Default().Unload();
    }
    EXPECT_EQ(shows.Records().size(), std::size(cases));
}

TEST_F(ReportPeriod, ATypeNoRowKnowsPrintsNothingAndStaysOpen)
{
    frmReportPeriod& w = frmReportPeriod::Default();
    // Opened directly with a type of the test's own, as no menu item leads to it. Being modeless,
    // the call returns and the click can follow.
    ui::OpenReportWindow<frmReportPeriod>(w, "No Such Report", ui::Modeless);
    support::Click(w.cmdOK);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_TRUE(shows.Records().isEmpty());
    // The maintenance row runs only for the password gate.
    ui::OpenReportWindow<frmReportPeriod>(w, "Transfer Old Transactions", ui::Modeless);
    support::Click(w.cmdOK);
    // The window accepts this type when opened, but OK sends no statement that contains
    // "Transfer".
    EXPECT_FALSE(sent().join('\n').contains("Transfer"));
}

} // namespace

namespace {

// Fixture for the KRV proof list, which gathers, prints and offers an export for each day of the
// period. It adds to ReportPeriod a layout with both sub-reports and a temporary user profile that
// receives the exports.
class ProofList : public ReportPeriod {
protected:
    void SetUp() override
    {
        ReportPeriod::SetUp();
        ModTOLV::ClientCode = "KRV";
        layout("ReceivableDischarges_KRVProoflist.rpt", {"SUMMARY", "ADJUSTMENT"});
        // Exports land in "My Documents" below this folder, so the files can be counted and the
        // real profile is left alone.
        qputenv("USERPROFILE", profile_.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("USERPROFILE");
        ReportPeriod::TearDown();
    }

    // Opens the proof list for a period and presses OK, answering the opening question.
    void run(const QDate& start, const QDate& end, int printDirectly, const std::function<void()>& exports)
    {
        open("mnuProoflist", [=, this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(start);
            w.dtpPeriod[1]->SetValue(end);
            dialogs.Expect("Do you want to directly print the detailed receivable discharges?")
                .WithStyle(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
                .WithTitle("Verification")
                .Answer(printDirectly);
            exports();
            support::Click(w.cmdOK);
            EXPECT_TRUE(w.IsLoaded());
        });
    }
    // The statements that gather a day's data, one for each day run, in the order sent.
    QStringList dumps() const { return sent().filter("DichargeProoflist_DumpData"); }

    // A member, so the folder lasts through TearDown and is removed with the fixture.
    QTemporaryDir profile_;
};

TEST_F(ProofList, EachDayGathersPrintsAndOffersItsOwnList)
{
    // Worked out by the same function as the window's own export, from the layout, the profile
    // folder and the pinned time, so both arrive at one name.
    const QString first = ReportExportPath(path("ReceivableDischarges_KRVProoflist.rpt"), profile_.path(), lang::Now());
    // The second export meets the first one's file name and gets " (2)" before the extension. The
    // copy is needed because replace() changes the string it is called on.
    const QString again = QString(first).replace(".xlsx", " (2).xlsx");
    run(QDate(2026, 3, 1), QDate(2026, 3, 3), ui::vbNo, [&] {
        // One entry for each of the three days. The empty name stands for the second day, where
        // the export is declined and so no success message follows.
        for (const QString& file : {first, QString(), again}) {
            dialogs.Expect("Do you want to export the file?")
                .WithStyle(ui::vbYesNo | ui::vbInformation)
                .WithTitle("")
                .Answer(file.isEmpty() ? ui::vbNo : ui::vbYes);
            if (!file.isEmpty())
                dialogs.Expect("Report was successfully exported to " + file).WithTitle("Information");
        }
    });
    // The period of three days becomes three statements, each with the same day as start and end.
    EXPECT_EQ(dumps(), QStringList({"Billing..DichargeProoflist_DumpData '03/01/2026', '03/01/2026','00123'",
                                    "Billing..DichargeProoflist_DumpData '03/02/2026', '03/02/2026','00123'",
                                    "Billing..DichargeProoflist_DumpData '03/03/2026', '03/03/2026','00123'"}));
    ASSERT_EQ(shows.Records().size(), 3);
    // The second day shows that declining the export does not keep the list from being shown. Its
    // ADJUSTMENT sub-report takes the two dates but not the third value that SUMMARY gets.
    const report::ShowRecord& second = shows.Records()[1];
    EXPECT_EQ(second.parameters, QVariantList({"03/02/2026", "03/02/2026", "00123"}));
    EXPECT_EQ(second.subreports,
              (QList<std::pair<QString, QVariantList>>{{"SUMMARY", {"03/02/2026", "03/02/2026", "00123"}},
                                                       {"ADJUSTMENT", {"03/02/2026", "03/02/2026"}}}));
    EXPECT_EQ(second.caption, "Receivable Discharges - KRV");
    EXPECT_FALSE(second.directPrint);
    // Two exports in the same second: two files.
    EXPECT_EQ(QDir(profile_.filePath("My Documents")).entryList(QDir::Files).size(), 2);
}

// A stay's credits are the lines that lower what it owes, whatever their class: a package deal's income line (EP, a
// debit) and a discount's doctor share (FD, a doctor's line) with the receipts; its charges the rest.
TEST_F(ProofList, AStaysCreditsAreTheLinesThatLowerWhatItOwes)
{
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, DischargeDate) VALUES "
          "('0000100', '00000001', 'C1', 'I', '2026-03-01 10:00:00')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000100', 'C1', "
          "'LB', 1000, 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000100', 'PK1', "
          "'EP', 400, 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('0000100', "
          "'DS1', 'FD', 'D01', 100, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000100', 'OR1', "
          "'PY', 200, 'C')"});
    run(QDate(2026, 3, 1), QDate(2026, 3, 1), ui::vbYes,
        [this] { dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo); });
    EXPECT_EQ(scalar("SELECT Charges FROM Billing..tbTolvDischargeProoflist WHERE IDNum = '0000100'").toDouble(),
              1000.0);
    // 400 (EP) + 100 (FD) + 200 (PY) = 700, which leaves the 1000 of LB as the charges. Going by
    // the debit mark alone would count EP among the charges instead.
    EXPECT_EQ(scalar("SELECT Credits FROM Billing..tbTolvDischargeProoflist WHERE IDNum = '0000100'").toDouble(),
              700.0);
}

TEST_F(ProofList, ADirectPrintStillAsksForEachDaysExportAndAnEmptyPeriodRunsNothing)
{
    run(QDate(2026, 3, 1), QDate(2026, 3, 1), ui::vbYes,
        [this] { dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo); });
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].directPrint);
    // The run leaves the window open; unloading gives the next one a new set-up.
    frmReportPeriod::Default().Unload();

    // The end lies before the start, so there is no day to run. Both counts below stay at 1, left
    // by the first run.
    run(QDate(2026, 3, 2), QDate(2026, 3, 1), ui::vbNo, [] {});
    EXPECT_EQ(dumps().size(), 1);
    EXPECT_EQ(shows.Records().size(), 1);
}

TEST_F(ProofList, ADayWhoseListCannotOpenAsksNothingAndTheRunGoesOn)
{
    // Takes away the layout that SetUp made, so opening the list fails on both days.
    QFile::remove(folder_.filePath("ReceivableDischarges_KRVProoflist.rpt"));
    run(QDate(2026, 3, 1), QDate(2026, 3, 2), ui::vbNo, [this] {
        // One message a day and no question about an export, as there is no list to export.
        for (int day = 1; day <= 2; ++day)
            dialogs.Expect("Please contact IT Department for update. Reference (File not found. " +
                           path("ReceivableDischarges_KRVProoflist.rpt") + ")");
    });
    // The data of both days is still gathered: a list that cannot open ends neither its own day's
    // gathering nor the run.
    EXPECT_EQ(dumps().size(), 2);
    EXPECT_TRUE(shows.Records().isEmpty());
}

} // namespace

namespace {

TEST_F(ProofList, ADayWhoseSubReportIsMissingShowsWhyAndNothingElse)
{
    // Lays the file out again without ADJUSTMENT, in place of the complete one from SetUp. The
    // report file is found this time, so the failure comes from the sub-report and the day ends
    // without a record.
    layout("ReceivableDischarges_KRVProoflist.rpt", {"SUMMARY"});
    run(QDate(2026, 3, 1), QDate(2026, 3, 1), ui::vbNo,
        [this] { dialogs.Expect("The report has no sub-report named ADJUSTMENT.").WithStyle(ui::vbCritical); });
    EXPECT_TRUE(shows.Records().isEmpty());
}

} // namespace

namespace {

TEST_F(ReportPeriod, PictureOfTheDiscountLayoutWhenAsked)
{
    // The picture is made on request: without the variable the test is skipped, and with it the
    // value names the folder to write to.
    const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "AR_SCREENSHOT_DIR not set";
    open("mnuSummaryofDiscount", [&](frmReportPeriod& w) {
        // Lets pending layout and paint events run first, so that the picture shows the window as
        // finally arranged.
        support::ProcessEvents();
        // save() returns false when the file cannot be written, for instance if the folder does
        // not exist, and that fails the test.
        EXPECT_TRUE(w.grab().save(folder + "/frmReportPeriod.png"));
    });
}

} // namespace
