/*
 * Tests the daily charges window, which three menu items open with different titles, controls and
 * layouts, and the function that picks the daily charges file. The beginning date comes from the
 * business date and the ending date from the pinned clock, and these are kept three days apart so
 * that a mix-up shows. Codes are typed and entered so that their look-ups run, then the report is
 * printed and the recorded path, parameters and caption are compared. Company and business class
 * exclude each other throughout: opening one box closes the other.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/DatePicker.h"
#include "reportwindows/frmOPDCharges.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The client counts only together with the new format. Without it, TRUO and KRV share
// DailyOPDCharges.rpt; with it, TRUO gets DailyCharges_HMO.rpt and QWT gets
// DailyOPDCharges_Summary.rpt. Choosing by class adds BC to the name in all four pairings.
TEST(DailyChargesFile, NewFormatPrintsASummaryOrClientTruosHmoLayout)
{
    const struct {
        bool newFormat, byClass;
        const char* client;
        const char* file;
    } cases[] = {
        {false, false, "TRUO", "\\DailyOPDCharges.rpt"},  {false, false, "KRV", "\\DailyOPDCharges.rpt"},
        {false, true, "TRUO", "\\DailyOPDChargesBC.rpt"}, {false, true, "", "\\DailyOPDChargesBC.rpt"},
        {true, false, "TRUO", "\\DailyCharges_HMO.rpt"},  {true, false, "QWT", "\\DailyOPDCharges_Summary.rpt"},
        {true, true, "TRUO", "\\DailyChargesBC_HMO.rpt"}, {true, true, "KRV", "\\DailyOPDChargesBC_Summary.rpt"},
    };
    // The name comes back with its leading backslash, so the comparison includes it.
    for (const auto& c : cases)
        EXPECT_EQ(opdcharges::ChargesFile(c.newFormat, c.byClass, c.client), c.file)
            << c.newFormat << c.byClass << c.client;
}

// A company with an address, a business class and a certifying section head; business date 12/10/2026,
// today 12/13/2026.
class DailyCharges : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ModTOLV::BusinessDate = "12/10/2026";
        // The company is stored in mixed case on purpose: the boxes show it as stored, while the
        // report receives ACME HEALTH and MAKATI.
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Housestreet) VALUES ('C0001', 'Acme Health', "
              "'Makati')",
              "INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('GOV', 'GOVERNMENT')",
              "INSERT INTO Build_File..tbCoSectionHead (Code, Name, Title, Status) VALUES ('SH1', 'CRUZ, ROSA', "
              "'Credit Head', 'Y')"});
        layouts({"DailyOPDCharges.rpt", "DailyOPDChargesBC.rpt", "DailyOPDCharges_Summary.rpt",
                 "DailyOPDChargesBC_Summary.rpt", "OPDAccountStatus.rpt", "AccountReceivableReportDetail.rpt"});
    }

    void open(const char* item, const std::function<void(frmOPDCharges&)>& script)
    {
        modals.On<frmOPDCharges>(script);
        const openers::Command command = openers::FindCommand(item);
        ASSERT_TRUE(command) << item;
        command();
    }

    // Types a code and presses Enter, which moves on as Tab does, so the box's look-up runs.
    static void enter(QLineEdit* box, const QString& text)
    {
        support::Type(box, text);
        support::Press(box, Qt::Key_Return);
    }

    // Three days after the business date, so the two date boxes cannot pass by both reading the
    // same source.
    support::PinnedClock clock_{QDate(2026, 12, 13)};
};

TEST_F(DailyCharges, EachOpenerDressesTheWindowForItsReportWhichStaysOpen)
{
    const QString begin = "12/10/2026", end = "12/13/2026";
    const struct {
        const char* item;
        const char* title;
        // What the opener sets, in order: patient type frame visible, business class ticked,
        // business class changeable, New Format visible, business class row visible.
        bool patientType, byClass, byClassEnabled, newFormatShown, classRowShown;
        std::function<void(frmOPDCharges&)> fill;
        const char* file;
        QVariantList parameters;
        const char* caption;
    } cases[] = {
        {"mnuOPDCharges",
         "Daily Charges",
         true,
         false,
         true,
         true,
         true,
         [](frmOPDCharges& w) {
             // Lower-case entry for both codes; the report gets "C0001", the certifier's name and
             // the title, all found through the look-ups.
             enter(w.txtAccount[0], "c0001");
             enter(w.txtCollector[0], "sh1");
             support::Click(w.optOutPatient);
         },
         "DailyOPDCharges.rpt",
         {"C0001", "1 Main St.", "ACME HEALTH", "MAKATI", "CRUZ, ROSA", "Credit Head", begin, end, "O", ""},
         "Daily Charges"},
        {"mnuARVer1Detailed",
         "Account Receivable Report - Detailed",
         false,
         true,
         false,
         false,
         true,
         [](frmOPDCharges& w) { enter(w.txtAccount[3], "gov"); },
         "AccountReceivableReportDetail.rpt",
         {begin, end, "DEMO GENERAL HOSPITAL", "1 Main St.", "GOV"},
         "ACCOUNT RECEIVABLE REPORT - DETAILED"},
        {"mnuOutPatientAccountStatus",
         "Out-Patient Account Status",
         false,
         false,
         true,
         false,
         false,
         [](frmOPDCharges& w) { enter(w.txtAccount[0], "C0001"); },
         "OPDAccountStatus.rpt",
         {begin, end, "1 Main St.", "C0001"},
         "Out-Patient Account Status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Counted before each opening, so the check after it proves exactly one new record per
        // case.
        const qsizetype before = shows.Records().size();
        open(c.item, [&](frmOPDCharges& w) {
            EXPECT_EQ(w.lblTitle->text(), c.title);
            EXPECT_EQ(w.lblSTitle->text(), c.title);
            EXPECT_EQ(w.dtpBeginningDate->Value(), QDate(2026, 12, 10));
            EXPECT_EQ(w.dtpEndDate->Value(), QDate(2026, 12, 13));
            EXPECT_EQ(w.fraPatientType->isVisible(), c.patientType);
            EXPECT_EQ(w.chkBC->isChecked(), c.byClass);
            EXPECT_EQ(w.chkBC->isEnabled(), c.byClassEnabled);
            EXPECT_EQ(w.chkNewFormat->isVisible(), c.newFormatShown);
            EXPECT_EQ(w.txtAccount[3]->isVisible(), c.classRowShown);
            EXPECT_EQ(w.cmdBC->isVisible(), c.classRowShown);
            EXPECT_TRUE(w.txtCollector[0]->isVisible());
            // The account status window is cut down to 3150 twips.
            if (!c.classRowShown)
                EXPECT_EQ(w.height(), 3150 / 15);
            // The class box opens only by business class; the company box then closes.
            EXPECT_EQ(w.txtAccount[3]->isEnabled(), c.byClass);
            EXPECT_EQ(w.txtAccount[0]->isEnabled(), !c.byClass);
            c.fill(w);
            support::Click(w.optOptions[0]);
            // Printing leaves the window loaded, and Escape is what unloads it.
            EXPECT_TRUE(w.IsLoaded());
            support::Press(w.optOptions[0], Qt::Key_Escape);
            EXPECT_FALSE(w.IsLoaded());
        });
        ASSERT_EQ(shows.Records().size(), before + 1);
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, c.parameters);
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_TRUE(shown.showGroupTree);
        EXPECT_TRUE(shown.modalViewer);
    }
}

TEST_F(DailyCharges, ByBusinessClassEmptiesTheCompanyAndTurnsToTheSummaryLayout)
{
    open("mnuOPDCharges", [&](frmOPDCharges& w) {
        enter(w.txtAccount[0], "C0001");
        EXPECT_EQ(w.txtAccount[1]->text(), "Acme Health");
        // One click has several effects: the company's code and name go, its find button is
        // disabled, and New Format is ticked without being touched.
        support::Click(w.chkBC);
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.txtAccount[1]->text(), "");
        EXPECT_FALSE(w.cmdFind->isEnabled());
        EXPECT_TRUE(w.chkNewFormat->isChecked());
        enter(w.txtAccount[3], "GOV");
        // Business class and New Format are now both on, so the first record uses
        // DailyOPDChargesBC_Summary.rpt.
        support::Click(w.optOptions[0]);
        // Cleared again: the class goes, New Format stays.
        support::Click(w.chkBC);
        EXPECT_EQ(w.txtAccount[3]->text(), "");
        EXPECT_FALSE(w.cmdBC->isEnabled());
        EXPECT_TRUE(w.chkNewFormat->isChecked());
        // New Format is still ticked but the class is not, which leads to
        // DailyOPDCharges_Summary.rpt and an empty tenth parameter.
        support::Click(w.optOptions[0]);
        support::Click(w.optOptions[1]);
        EXPECT_FALSE(w.IsLoaded());
    });
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[0].layoutPath, path("DailyOPDChargesBC_Summary.rpt"));
    // No company: the look-up has no row, so its name and address print empty.
    EXPECT_EQ(shows.Records()[0].parameters.mid(0, 4), QVariantList({"", "1 Main St.", "", ""}));
    // Index 9 is the business class, the last of the ten daily charges parameters.
    EXPECT_EQ(shows.Records()[0].parameters.value(9), "GOV");
    EXPECT_EQ(shows.Records()[1].layoutPath, path("DailyOPDCharges_Summary.rpt"));
    EXPECT_EQ(shows.Records()[1].parameters.value(9), "");
}

TEST_F(DailyCharges, CodesAreLookedUpOrTakenAsTypedAndAMissingCertifierSaysNothing)
{
    open("mnuOPDCharges", [&](frmOPDCharges& w) {
        // A number is taken as typed, even one not on file; the name box keeps its text.
        enter(w.txtAccount[0], "C0001");
        // Typing adds to what the box holds, so the old code has to be cleared first. Clearing
        // leaves the company name as it was.
        w.txtAccount[0]->clear();
        enter(w.txtAccount[0], "9999");
        EXPECT_EQ(w.txtAccount[1]->text(), "Acme Health");
        enter(w.txtCollector[0], "SH1");
        EXPECT_EQ(w.CertifierTitle, "Credit Head");
        // Leaving the name box looks the code box up again; a head no longer on file empties both and the
        // title, with no message.
        exec({"DELETE FROM Build_File..tbCoSectionHead"});
        // The failed look-up opens the code list, and closing it without a choice is what leaves
        // both boxes empty.
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        support::Focus(w.txtCollector[1]);
        support::Press(w.txtCollector[1], Qt::Key_Tab);
        EXPECT_EQ(w.txtCollector[0]->text(), "");
        EXPECT_EQ(w.txtCollector[1]->text(), "");
        EXPECT_EQ(w.CertifierTitle, "");
        // Tab does not move on after a failed look-up; the focus stays in the box it was pressed
        // in.
        EXPECT_EQ(w.focusWidget(), w.txtCollector[1]);
        support::Click(w.optOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    // The name and address are empty although the window still shows "Acme Health": they are
    // looked up by the code 9999 when printing, not read from the name box. The certifier's two
    // values are empty because the head is gone.
    EXPECT_EQ(shows.Records()[0].parameters.mid(0, 6), QVariantList({"9999", "1 Main St.", "", "", "", ""}));
}

TEST_F(DailyCharges, ClientKrvIsOfferedTheExportBeforeThePreview)
{
    ModTOLV::ClientCode = "KRV";
    // Answering No skips the export but not the preview, so one record is still expected.
    dialogs.Expect("Do you wish to export the report?").WithTitle("Export Report to Disk").Answer(ui::vbNo);
    open("mnuOutPatientAccountStatus", [&](frmOPDCharges& w) { support::Click(w.optOptions[0]); });
    EXPECT_EQ(shows.Records().size(), 1);
}

TEST_F(DailyCharges, PictureOfTheDailyChargesWindowWhenAsked)
{
    const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
    // Without a folder to write to, the test reports itself as skipped instead of passing without
    // having done anything.
    if (folder.isEmpty())
        GTEST_SKIP() << "AR_SCREENSHOT_DIR not set";
    open("mnuOPDCharges", [&](frmOPDCharges& w) {
        enter(w.txtAccount[0], "C0001");
        enter(w.txtCollector[0], "SH1");
        // Pending layout and paint events are handled before the grab, so the picture shows the
        // finished window.
        support::ProcessEvents();
        EXPECT_TRUE(w.grab().save(folder + "/frmOPDCharges.png"));
    });
    // Taken a second time because this opener hides controls and gives the window a smaller
    // height.
    open("mnuOutPatientAccountStatus", [&](frmOPDCharges& w) {
        support::ProcessEvents();
        EXPECT_TRUE(w.grab().save(folder + "/frmOPDCharges_AccountStatus.png"));
    });
}

} // namespace
