/*
 * Exercises the options windows for the receivable aging and movement reports, from their rules up
 * to the report that is shown. Two table tests call the period check and the aging report chooser
 * directly, without a window. The fixture's tests open each window through its menu command, drive
 * it with clicks and keys, and compare what a recorder caught of the reports shown. Modal scripts
 * and expected dialogs are set up before the click that raises them. Dates rest on a fixed clock,
 * and both windows work through one shared search recordset, which has to be closed again after
 * each use.
 */
#include "ArReportsFixture.h"

#include "arreports/frmAgingOptions.h"
#include "arreports/frmMovementOptions.h"
#include "core/SharedRecordsets.h"
#include "lookup/frmUtilities.h"
#include "platform/lang/Clock.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using arreports::PeriodCheck;

// The period's checks on the pickers' texts, today being 03/15/2027.
TEST(ZuqPeriod, DatesAreCheckedByCalendarDayAndEmptyOnesTakeTheirDefaults)
{
    const QString invalid = "Invalid date format. You must follow Year 2000 format: mm/dd/yyyy";
    // A blank message means the period is accepted, and the last two columns then hold the dates
    // to print; a refused row leaves both blank. The "start after end" row uses two past dates, so
    // it gets by the comparisons with today and reaches the one between the dates. 02/30 has the
    // right shape but is no calendar day, and 13/01 must be refused, not read with the day first.
    const struct {
        const char* name;
        const char* start;
        const char* end;
        QString message;
        // Tells which picker is at fault, which the message alone cannot do: both "not a date"
        // rows share one text and differ only here.
        PeriodCheck::Field focus;
        const char* checkedStart;
        const char* checkedEnd;
    } cases[] = {
        {"a past period", "02/01/2027", "02/28/2027", "", PeriodCheck::None, "02/01/2027", "02/28/2027"},
        {"ending yesterday", "03/01/2027", "03/14/2027", "", PeriodCheck::None, "03/01/2027", "03/14/2027"},
        {"starting today", "03/15/2027", "", "Start date cannot be greater than or equal to today's date.",
         PeriodCheck::Start, "", ""},
        {"ending today", "03/01/2027", "03/15/2027", "Ending date cannot be greater than or equal to today's date.",
         PeriodCheck::End, "", ""},
        {"start after end", "03/10/2027", "03/01/2027", "Start date cannot be greater than the ending date.",
         PeriodCheck::Start, "", ""},
        {"start not a date", "02/30/2027", "03/01/2027", invalid, PeriodCheck::Start, "", ""},
        {"end not a date", "03/01/2027", "13/01/2027", invalid, PeriodCheck::End, "", ""},
        {"both empty", "", "", "You did not specify the date range.", PeriodCheck::Start, "", ""},
        {"no end: yesterday", "02/01/2027", "", "", PeriodCheck::None, "02/01/2027", "03/14/2027"},
        // Without a start the end is not checked at all.
        {"no start, end tomorrow", "", "03/16/2027", "", PeriodCheck::None, "01/01/1990", "03/16/2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Today is passed in, so this test needs neither the fixture nor its clock.
        const PeriodCheck check = arreports::CheckPeriod(c.start, c.end, QDate(2027, 3, 15));
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus);
        EXPECT_EQ(check.start, c.checkedStart);
        EXPECT_EQ(check.end, c.checkedEnd);
    }
}

// The aging report of each choice: the file and kind of the rule, the viewer caption and group tree.
TEST(ZuqAgingReports, TheTwelveFilesAndKinds)
{
    using arreports::AgingSelection;
    // Two layouts, fees or none, and three selections make the twelve rows. Including fees adds 6
    // to the kind, as in 1 to 7 or 5 to 11, and leaves the caption alone. The classification
    // kinds, 6 and 12, serve both detailed and summary, so there only the file and caption tell
    // the layouts apart.
    const struct {
        bool summary;
        bool fees;
        AgingSelection selection;
        const char* file;
        const char* kind;
        const char* caption;
    } cases[] = {
        {false, false, AgingSelection::Account, "\\agingcompany_ZUQ.rpt", "1", "Aging Detailed [Specific Company]"},
        {false, false, AgingSelection::PersonalOnly, "\\agingpersonal_ZUQ.rpt", "2",
         "Aging Detailed [Personal Accounts]"},
        {false, false, AgingSelection::Classification, "\\agingspecification_ZUQ.rpt", "6",
         "Aging Detailed [Specific Company Business Class]"},
        {true, false, AgingSelection::Account, "\\agingcompanysummary_ZUQ.rpt", "4",
         "Aging Summary [Specific Company]"},
        {true, false, AgingSelection::PersonalOnly, "\\agingpersonalsummary_ZUQ.rpt", "5",
         "Aging Summary [Personal Accounts]"},
        {true, false, AgingSelection::Classification, "\\agingspecificationsummary_ZUQ.rpt", "6",
         "Aging Summary [Specific Company Business Class]"},
        {false, true, AgingSelection::Account, "\\agingcompanyWithPF_ZUQ.rpt", "7",
         "Aging Detailed [Specific Company]"},
        {false, true, AgingSelection::PersonalOnly, "\\agingpersonalWithPF_ZUQ.rpt", "8",
         "Aging Detailed [Personal Accounts]"},
        {false, true, AgingSelection::Classification, "\\agingspecificationWithPF_ZUQ.rpt", "12",
         "Aging Detailed [Specific Company Business Class]"},
        {true, true, AgingSelection::Account, "\\agingcompanysummaryWithPF_ZUQ.rpt", "10",
         "Aging Summary [Specific Company]"},
        {true, true, AgingSelection::PersonalOnly, "\\agingpersonalsummaryWithPF_ZUQ.rpt", "11",
         "Aging Summary [Personal Accounts]"},
        {true, true, AgingSelection::Classification, "\\agingspecificationsummaryWithPF_ZUQ.rpt", "12",
         "Aging Summary [Specific Company Business Class]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const arreports::AgingReport report = arreports::AgingReportOf(c.summary, c.fees, c.selection);
        EXPECT_EQ(report.file, c.file);
        EXPECT_EQ(report.kind, c.kind);
        EXPECT_EQ(report.caption, c.caption);
        // The group tree follows from the selection alone, so it has no column in the table: the
        // four classification rows have it, the other eight do not.
        EXPECT_EQ(report.groupTree, c.selection == AgingSelection::Classification);
    }
}

// Runs each test as client ZUQ on a fixed day, and adds helpers for opening a window, pressing OK
// and toggling a picker.
class ZuqOptions : public ArReportsTest {
protected:
    void SetUp() override
    {
        ArReportsTest::SetUp();
        ModTOLV::ClientCode = "ZUQ";
        // Dates expected further down derive from this day: the previous month is 12/01/2026 to
        // 12/31/2026, across the turn of the year, and yesterday is 01/30/2027. Moving the clock
        // means changing those expectations too.
        lang::SetNow(QDateTime(QDate(2027, 1, 31), QTime(10, 0)));
    }

    // Registers the script for the window type first and then runs the menu command, as the script
    // has to be waiting when the window appears. The window is activated so that focus and key
    // presses reach its controls. A script may close the window itself, as the Esc test does; one
    // still loaded at the end is unloaded here.
    template <class Window>
    void open(const char* item, std::function<void(Window&)> script)
    {
        modals.On<Window>([script](Window& w) {
            w.activateWindow();
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)();
    }

    // The search set is never left open by the window.
    static bool searchOpen() { return shared::HasSearchRecordset() && shared::SearchRecordset().IsOpen(); }

    // Takes the form class both windows can be passed as, so one helper serves both. It checks the
    // search set after refused and accepted OKs alike; a caller that provokes a refusal has to
    // queue the expected dialog first.
    static void ok(ReceivableOptionsForm& w)
    {
        support::Click(w.cmdOk);
        EXPECT_FALSE(searchOpen());
    }

    // The click toggles the picker's check box, so a second call on the same picker ticks it again
    // and brings its date back into use.
    static void untick(ui::DatePicker* picker) { support::Click(picker->findChild<QCheckBox*>()); }
};

// Each opening starts from the previous month of the workstation's date.
TEST_F(ZuqOptions, BothWindowsOpenOnThePreviousMonth)
{
    // The rows cover a plain month, a January that falls back into the previous year, and a leap
    // year whose February ends on the 29th.
    const struct {
        QDate today;
        QDate start;
        QDate end;
    } cases[] = {{QDate(2027, 3, 15), QDate(2027, 2, 1), QDate(2027, 2, 28)},
                 {QDate(2027, 1, 10), QDate(2026, 12, 1), QDate(2026, 12, 31)},
                 {QDate(2028, 3, 2), QDate(2028, 2, 1), QDate(2028, 2, 29)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        lang::SetNow(QDateTime(c.today, QTime(9, 0)));
        open<frmAgingOptions>("mnuZUQReceivableAging", [&](frmAgingOptions& w) {
            EXPECT_EQ(w.DTPicker1->Value(), c.start);
            EXPECT_EQ(w.DTPicker2->Value(), c.end);
            EXPECT_TRUE(w.optDetailed->isChecked());
            EXPECT_TRUE(w.optCompanyRange->isChecked());
            EXPECT_FALSE(w.txtClassification->isEnabled());
            EXPECT_FALSE(w.chkProfFee->isChecked());
            EXPECT_EQ(shared::SearchRecordset().CursorLocation(), db::CursorLocation::Client);
        });
        // The defaults are opposite to the aging window's: this one opens on the summary with
        // professional fees ticked, the other on the detailed report with them unticked.
        open<frmMovementOptions>("mnuReceivableMovement", [&](frmMovementOptions& w) {
            EXPECT_EQ(w.DTPicker1->Value(), c.start);
            EXPECT_EQ(w.DTPicker2->Value(), c.end);
            EXPECT_TRUE(w.optSummary->isChecked());
            EXPECT_TRUE(w.chkProfFee->isChecked() && w.chkDebit->isChecked() && w.chkCredit->isChecked());
            EXPECT_FALSE(w.chkPrintAddress->isChecked());
        });
    }
}

// The aging's selections resolved as OK runs: an account by name, else by number; a class by its code
// (a one-letter code that none has prints for no class); personal accounts without a search. Every
// refusal keeps the window and its choices; the search set is closed after every OK.
TEST_F(ZuqOptions, AgingResolvesTheSelectionAndRefusesWhatItCannotFind)
{
    // Declared outside the script so that the records are still there to be compared once the
    // window has closed.
    report::ShowRecorder shows;
    open<frmAgingOptions>("mnuZUQReceivableAging", [this](frmAgingOptions& w) {
        untick(w.DTPicker1);
        untick(w.DTPicker2);
        dialogs.Expect("You did not specify the date range.").WithStyle(ui::vbOKOnly).WithTitle("Notification");
        ok(w);
        // This second call ticks the start again while the end stays off. The period is then
        // accepted, with the end defaulting to yesterday, and OK gets as far as the missing
        // account.
        untick(w.DTPicker1);
        dialogs.Expect("You must specify the account code.");
        ok(w);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtFirstCompany));
        EXPECT_EQ(w.DTPicker1->Value(), QDate(2026, 12, 1));
        // The default end was written back into the picker although OK was then refused for want
        // of an account: the period is settled before the selection is looked at.
        EXPECT_EQ(w.DTPicker2->Value(), QDate(2027, 1, 30));

        support::Type(w.txtFirstCompany, "zzz");
        EXPECT_EQ(w.txtFirstCompany->text(), "ZZZ");
        dialogs.Expect("Account code does not exist.");
        ok(w);
        // The name and the lower-case number both have to resolve to C0021, giving the first two
        // records the same parameters.
        for (const char* typed : {"TALA HEALTH SHIELD (HMO)", "c0021"}) {
            w.txtFirstCompany->clear();
            support::Type(w.txtFirstCompany, typed);
            ok(w);
        }
        EXPECT_TRUE(sent().contains("Billing..sp_billing_searchcompany 'C0021', 1"));

        support::Click(w.optSpecific);
        EXPECT_FALSE(w.txtFirstCompany->isEnabled());
        EXPECT_TRUE(w.txtClassification->isEnabled());
        dialogs.Expect("You must enter a company classification.");
        ok(w);
        // "Z" is accepted and prints with a blank class code, while the full name resolves to "H";
        // these are the third and fourth records. The two-letter "ZZ" below is refused instead.
        for (const char* typed : {"Z", "HEALTH MAINTENANCE ORGANIZATION"}) {
            w.txtClassification->clear();
            support::Type(w.txtClassification, typed);
            ok(w);
        }
        w.txtClassification->clear();
        support::Type(w.txtClassification, "ZZ");
        dialogs.Expect("Business class does not exist.");
        ok(w);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtClassification));

        // "ZZ" was the last class typed, yet the personal accounts report must carry a blank
        // selection. Summary with fees then gives kind 11.
        support::Click(w.optPersonalOnly);
        EXPECT_FALSE(w.txtClassification->isEnabled() || w.cmdHelp3->isEnabled() || w.txtFirstCompany->isEnabled());
        support::Click(w.optSummary);
        support::Click(w.chkProfFee);
        ok(w);
        EXPECT_TRUE(w.IsLoaded());
    });
    const QString start = "12/01/2026", end = "01/30/2027";
    // Ten OKs were pressed and five were refused, so five reports remain. The assertion stops the
    // test here on a wrong count, since the lines below index the records.
    ASSERT_EQ(shows.Records().size(), 5);
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"C0021", start, end, "1"}));
    EXPECT_EQ(shows.Records()[1].parameters, (QVariantList{"C0021", start, end, "1"}));
    EXPECT_EQ(shows.Records()[2].parameters, (QVariantList{"", start, end, "6"}));
    EXPECT_TRUE(shows.Records()[3].layoutPath.endsWith("\\agingspecification_ZUQ.rpt"));
    EXPECT_EQ(shows.Records()[3].parameters, (QVariantList{"H", start, end, "6"}));
    EXPECT_TRUE(shows.Records()[3].showGroupTree);
    EXPECT_TRUE(shows.Records()[4].layoutPath.endsWith("\\agingpersonalsummaryWithPF_ZUQ.rpt"));
    EXPECT_EQ(shows.Records()[4].parameters, (QVariantList{"", start, end, "11"}));
    EXPECT_EQ(shows.Records()[4].caption, "Aging Summary [Personal Accounts]");
    EXPECT_FALSE(shows.Records()[4].showGroupTree);
    EXPECT_TRUE(shows.Records()[4].modalViewer);
}

// The "..." buttons and F1 list every company or class in the keyed list; the row chosen fills the box.
TEST_F(ZuqOptions, ListsFillTheirBoxes)
{
    open<frmAgingOptions>("mnuZUQReceivableAging", [this](frmAgingOptions& w) {
        modals.On<frmUtilities>([](frmUtilities& list) {
            EXPECT_EQ(list.Caption(), "List of Companies");
            EXPECT_GE(list.DataRows(), 3);
            list.grid1->setFocus();
            support::Press(list.grid1, Qt::Key_Return);
        });
        // The account box is still empty here, so the list is not narrowed. The test asks for at
        // least three rows and a filled box, without tying itself to a particular company.
        support::Click(w.cmdHelp1);
        EXPECT_FALSE(searchOpen());
        const QString first = w.txtFirstCompany->text();
        EXPECT_FALSE(first.isEmpty());
        support::Click(w.optSpecific);
        modals.On<frmUtilities>([](frmUtilities& list) {
            EXPECT_EQ(list.Caption(), "List of Business Classes");
            list.grid1->setFocus();
            support::Press(list.grid1, Qt::Key_Return);
        });
        support::Press(w.txtClassification, Qt::Key_F1);
        EXPECT_FALSE(searchOpen());
        EXPECT_EQ(w.txtClassification->text(), "CORPORATE"); // the first class by name
    });
    open<frmMovementOptions>("mnuReceivableMovement", [this](frmMovementOptions& w) {
        // Text already in the box narrows the list: "tala" is sent in upper case and leaves one
        // row, whose name, not its number, fills the box. With "NOBODY" nothing matches, and a
        // message comes up in place of the list.
        support::Type(w.txtFirstCompany, "tala");
        modals.On<frmUtilities>([](frmUtilities& list) {
            EXPECT_EQ(list.DataRows(), 1);
            list.grid1->setFocus();
            support::Press(list.grid1, Qt::Key_Return);
        });
        support::Click(w.cmdHelp1);
        EXPECT_TRUE(sent().contains("Billing..sp_billing_searchcompany 'TALA', 3"));
        EXPECT_EQ(w.txtFirstCompany->text(), "TALA HEALTH SHIELD (HMO)");
        w.txtFirstCompany->setText("NOBODY");
        dialogs.Expect("The company build file has no record. You may contact your local EDP for support.");
        support::Click(w.cmdHelp1);
        EXPECT_FALSE(searchOpen());
    });
}

// The movement report of each choice, with the account's name, address and place read by the kind of
// account; the viewer's caption is the same for all and the title travels last.
TEST_F(ZuqOptions, MovementChoosesItsReportAndReadsTheAccount)
{
    // The mixed-case street and lower-case barangay show that the address is joined with a comma
    // and put in upper case: "12 LUNA ST., POBLACION". Zip code 4101 is one the place search
    // knows, 9999 one it does not.
    exec({"UPDATE Build_File..tbCoCompany SET Housestreet = '12 Luna St.', Barangay = 'poblacion', ZipCode = '4101' "
          "WHERE AccountNum = 'C0021'",
          "UPDATE Build_File..tbCoCompany SET Housestreet = '1 Plaza', Barangay = 'CENTRO', ZipCode = '9999' "
          "WHERE AccountNum = 'C0022'",
          // A patient's account kept in the company file under the hospital number.
          "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) "
          "VALUES ('00001032', 'PERSONAL ACCOUNT', 'P', 'A')"});
    // Debit alone is kind 1, both are 2 and credit alone is 3; a summary without fees adds 3,
    // giving 4, 5 and 6. The detailed report has no rows without fees, because its fee box is
    // locked. Neither debit nor credit is no row either, as OK refuses it.
    const struct {
        bool detailed;
        bool fees;
        bool debit;
        bool credit;
        const char* file;
        const char* kind;
        const char* title;
    } cases[] = {
        {false, true, true, true, "\\receivablemovementsummaryall.rpt", "2",
         "Over-all Statement of Accounts (Summary)"},
        {false, true, true, false, "\\receivablemovementsummaryall.rpt", "1", "Summary of Unpaid Bills"},
        {false, true, false, true, "\\receivablemovementsummarycredit.rpt", "3",
         "Summary Of Overpayments (PHIC/Company)"},
        {false, false, true, true, "\\receivablemovementsummaryallwithoutpf.rpt", "5",
         "Over-all Statement of Accounts (Summary)"},
        {false, false, true, false, "\\receivablemovementsummaryallwithoutpf.rpt", "4", "Summary of Unpaid Bills"},
        {false, false, false, true, "\\receivablemovementsummaryallwithoutpf.rpt", "6",
         "Summary Of Overpayments (PHIC/Company)"},
        {true, true, true, true, "\\receivablemovementdetailedall.rpt", "2",
         "Over-all Statement of Accounts (Detailed)"},
        {true, true, true, false, "\\receivablemovementdetailedall.rpt", "1", "Unpaid Bills (Detailed)"},
        {true, true, false, true, "\\receivablemovementdetailedall.rpt", "3", "Overpayments (PHIC/Company) (Detailed"},
    };
    report::ShowRecorder shows;
    open<frmMovementOptions>("mnuReceivableMovement", [&](frmMovementOptions& w) {
        support::Type(w.txtFirstCompany, "c0021");
        // Both boxes start ticked, so these clicks clear them, and the loop below begins with
        // neither set.
        support::Click(w.chkDebit);
        support::Click(w.chkCredit);
        dialogs.Expect("You must toggle at least one of the check boxes on the Print Options frame.");
        ok(w);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.chkDebit));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file);
            // Clicking a layout ticks the fee box again, even when that layout is already chosen.
            // Each row without fees therefore has to untick it anew, whereas debit and credit keep
            // their state between rows and are clicked only where they differ.
            support::Click(c.detailed ? w.optDetailed : w.optSummary);
            EXPECT_TRUE(w.chkProfFee->isChecked());
            EXPECT_EQ(w.chkProfFee->isEnabled(), !c.detailed);
            if (!c.fees)
                support::Click(w.chkProfFee);
            if (w.chkDebit->isChecked() != c.debit)
                support::Click(w.chkDebit);
            if (w.chkCredit->isChecked() != c.credit)
                support::Click(w.chkCredit);
            ok(w);
            // Guards the call to last(), which needs a non-empty list. A failure here leaves only
            // the script; open() then still unloads the window.
            ASSERT_FALSE(shows.Records().isEmpty());
            const report::ShowRecord& shown = shows.Records().last();
            EXPECT_TRUE(shown.layoutPath.endsWith(c.file));
            QVariantList values{"C0021",
                                "12/01/2026",
                                "12/31/2026",
                                c.kind,
                                "From: 12/01/2026 - 12/31/2026",
                                "TALA HEALTH SHIELD (HMO)",
                                "12 LUNA ST., POBLACION",
                                "SAN ISIDRO, DEMO PROVINCE"};
            // The summary takes four more values, a date and three blanks, placed before the
            // title. It thus has thirteen parameters against the detailed report's nine, and the
            // first eight keep their positions in both.
            if (!c.detailed)
                values << "February 28, 2027"
                       << ""
                       << ""
                       << "";
            values << c.title;
            EXPECT_EQ(shown.parameters, values);
            EXPECT_EQ(shown.caption, "Schedule of Collection");
            EXPECT_FALSE(shown.showGroupTree);
        }
        // A zip code the place search does not know is passed as it stands; a hospital number is a patient's.
        w.txtFirstCompany->clear();
        support::Type(w.txtFirstCompany, "c0022");
        ok(w);
        EXPECT_EQ(shows.Records().last().parameters.mid(5, 3),
                  (QVariantList{"BITUIN HEALTH CARE (HMO)", "1 PLAZA, CENTRO", "9999"}));
        w.txtFirstCompany->clear();
        // The company file holds this account as "PERSONAL ACCOUNT", but the name printed has to
        // be the patient's, found by the hospital number search.
        support::Type(w.txtFirstCompany, "00001032");
        ok(w);
        EXPECT_TRUE(sent().contains("Billing..sp_billing_searchhospnum '00001032', '', '',99"));
        EXPECT_EQ(shows.Records().last().parameters.value(5), "UMALI, CORAZON GONZALES");
    });
    // Nine table rows and the two further accounts; the OK refused at the start showed nothing.
    EXPECT_EQ(shows.Records().size(), 11);
}

// Enter moves between the two pickers; a letter typed in a picker is dropped; Esc closes the window.
TEST_F(ZuqOptions, PickerKeysAndEsc)
{
    open<frmAgingOptions>("mnuZUQReceivableAging", [](frmAgingOptions& w) {
        w.DTPicker1->Editor()->setFocus();
        support::Press(w.DTPicker1->Editor(), Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.DTPicker2->Editor()));
        // Up in the second picker's editor goes back to the first.
        support::Press(w.DTPicker2->Editor(), Qt::Key_Up);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.DTPicker1->Editor()));
        support::Type(w.DTPicker1->Editor(), "x");
        EXPECT_EQ(w.DTPicker1->Value(), QDate(2026, 12, 1));
        support::Press(w.DTPicker1->Editor(), Qt::Key_Escape);
        // The window object can still be asked after it is unloaded, and open() relies on the same
        // answer to avoid unloading it twice.
        EXPECT_FALSE(w.IsLoaded());
    });
}

} // namespace
