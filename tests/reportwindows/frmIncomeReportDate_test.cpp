/*
 * Drives the income charges report window as a user would and checks what reaches the report
 * viewer. The window's opening command is looked up by key, and the script handed to open() works
 * the controls while the window is up; what it prints lands in shows, which is read once the
 * command has returned. The parameters run in a fixed order: report date, revenue code, patient
 * type letter, ending date and a Y/N for the withholding tax. The tests cover the choice of layout
 * file, the defaults, the tax box, an invalid code and a layout file that is absent.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/Hourglass.h"
#include "reportwindows/frmIncomeReportDate.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The revenue codes the billing component validates: other charges, withholding tax and x-ray.
class IncomeReport : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RecordStatus) VALUES ('OC', 'OTHER "
              "CHARGES', 'A')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RecordStatus) VALUES ('28', 'WITHHOLDING "
              "TAX', 'A')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RecordStatus) VALUES ('XR', 'X-RAY', "
              "'A')"});
        // All six files the window can choose in these tests are put in the test folder, so a
        // wrong choice shows up as a wrong path and not as a failed preview.
        layouts({"DailyRevenueChargesOC.rpt", "DailyRevenueCharges.rpt", "DailyRevenueChargesSummary.rpt",
                 "DailyRevenueChargesGrossOC.rpt", "DailyRevenueChargesGross.rpt",
                 "DailyRevenueChargesSummaryGross.rpt"});
    }

    // The toolbar's button, with the window driven by the script while it is shown.
    void open(const std::function<void(frmIncomeReportDate&)>& script)
    {
        // The script has to be registered before the command runs, since the command does not come
        // back until the window is done.
        modals.On<frmIncomeReportDate>(script);
        const openers::Command command = openers::FindCommand("RevTrans");
        // A failed ASSERT leaves just this helper; the calling test carries on after it.
        ASSERT_TRUE(command);
        command();
    }

    // "Specific", the code typed over what the box held, and Enter.
    static void chooseCode(frmIncomeReportDate& w, const QString& code)
    {
        // The code box is disabled until this option is clicked, so the click has to come before
        // the typing.
        support::Click(w.optButton[1]);
        // Selecting all first makes the typed code replace the old one instead of being added to
        // it, which matters when a test calls this twice on one window.
        support::Press(w.txtRevenue[0], Qt::Key_A, Qt::ControlModifier);
        support::Type(w.txtRevenue[0], code);
        // Enter sets off the look-up that fills txtRevenue[1] with the item's name.
        support::Press(w.txtRevenue[0], Qt::Key_Return);
    }

    // Today is fixed, so a report printed with untouched dates carries 12/10/2026 as both its
    // first and its fourth parameter.
    support::PinnedClock clock{QDate(2026, 12, 10)};
};

TEST_F(IncomeReport, TheFiguresTheLayoutAndTheCodeChooseTheFile)
{
    const char* detailed = "Daily Income Charges Report - Detailed";
    const char* summary = "Daily Income Charges Report - Summary";
    // Gross is the window's starting state, so a false net means that no click is made. For KRV,
    // net with "OC" gives DailyRevenueChargesOC.rpt and "XR" gives DailyRevenueCharges.rpt, while
    // the net summary has one file even for "OC".
    const struct {
        const char* client;
        bool net;
        bool summary;
        const char* code; // "" keeps "All"
        const char* file;
        const char* caption;
    } cases[] = {
        {"KRV", true, false, "OC", "DailyRevenueChargesOC.rpt", detailed},
        {"KRV", true, false, "XR", "DailyRevenueCharges.rpt", detailed},
        {"KRV", true, true, "OC", "DailyRevenueChargesSummary.rpt", summary},
        {"KRV", false, false, "OC", "DailyRevenueChargesGrossOC.rpt", detailed},
        {"KRV", false, false, "", "DailyRevenueChargesGross.rpt", detailed},
        {"KRV", false, true, "", "DailyRevenueChargesSummaryGross.rpt", summary},
        // The other clients never choose the figures, and "OC" has no file of its own for them.
        {"JELTO", false, false, "OC", "DailyRevenueChargesGross.rpt", detailed},
        {"JELTO", false, true, "XR", "DailyRevenueChargesSummaryGross.rpt", summary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.file + " " + c.code);
        ModTOLV::ClientCode = c.client;
        open([&](frmIncomeReportDate& w) {
            EXPECT_EQ(w.fmeDepartment[2]->isVisible(), QString(c.client) == "KRV");
            EXPECT_TRUE(w.optGross->isChecked());
            EXPECT_FALSE(w.txtRevenue[0]->isEnabled());
            if (c.net)
                support::Click(w.optNet);
            if (c.summary)
                support::Click(w.optButton[2]);
            if (*c.code)
                chooseCode(w, c.code);
            support::Click(w.cmdOptions[0]);
            // Printing must leave the window open; it is the second button that closes it.
            EXPECT_TRUE(w.isVisible());
            support::Click(w.cmdOptions[1]);
        });
        // The records pile up over the loop, so the last one belongs to the current case. The
        // count after the loop shows that no case printed twice or not at all.
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.caption, c.caption);
        // With no specific code the report receives the word "ALL", not an empty text.
        EXPECT_EQ(shown.parameters, QVariantList({"12/10/2026", *c.code ? c.code : "ALL", "I", "12/10/2026", "N"}));
        EXPECT_FALSE(shown.showGroupTree);
        EXPECT_TRUE(shown.modalViewer);
    }
    EXPECT_EQ(shows.Records().size(), std::size(cases));
}

TEST_F(IncomeReport, PatientTypeDatesAndACodeKeptAfterAll)
{
    open([&](frmIncomeReportDate& w) {
        EXPECT_EQ(w.CmbPatientType->currentText(), "In Patient");
        // The member is still empty although the box already shows "In Patient"; a report printed
        // without touching the box nevertheless carries "I", as the test above expects.
        EXPECT_EQ(w.PatientType, "");
        // A report date after the ending date goes to the report as it is.
        w.dtpReportDate->SetValue(QDate(2026, 12, 5));
        w.dtpEndDate->SetValue(QDate(2026, 12, 1));
        // The two choices print in turn, giving "O" in the first record and "A" in the second.
        for (const char* type : {"Out Patient", "All"}) {
            w.CmbPatientType->setCurrentText(type);
            support::Click(w.cmdOptions[0]);
        }
        // Back to "All", the boxes keep the code they were given, which is printed.
        chooseCode(w, "xr");
        // The code was typed in lower case and is read back in capitals, with its name from the
        // revenue code table beside it.
        EXPECT_EQ(w.txtRevenue[0]->text(), "XR");
        EXPECT_EQ(w.txtRevenue[1]->text(), "X-RAY");
        // Going back to the first option disables the box but does not clear it, so the third
        // record carries "XR" and not "ALL".
        support::Click(w.optButton[0]);
        EXPECT_FALSE(w.txtRevenue[0]->isEnabled());
        support::Click(w.cmdOptions[0]);
        w.Unload();
    });
    ASSERT_EQ(shows.Records().size(), 3);
    EXPECT_EQ(shows.Records()[0].parameters, QVariantList({"12/05/2026", "ALL", "O", "12/01/2026", "N"}));
    EXPECT_EQ(shows.Records()[1].parameters[2], "A");
    EXPECT_EQ(shows.Records()[2].parameters[1], "XR");
}

TEST_F(IncomeReport, KrvsWithholdingTaxCodeOffersTheTax)
{
    const struct {
        const char* client;
        const char* code;
        bool offered;
    } cases[] = {{"KRV", "28", true}, {"KRV", "XR", false}, {"JELTO", "28", false}};
    // The client and the code must both match: "28" under JELTO and "XR" under KRV leave the tax
    // box hidden. The window starts with it hidden again in the later cases, although the first
    // case showed and ticked it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.code);
        ModTOLV::ClientCode = c.client;
        open([&](frmIncomeReportDate& w) {
            EXPECT_FALSE(w.chkWTax->isVisible());
            chooseCode(w, c.code);
            EXPECT_EQ(w.chkWTax->isVisible(), c.offered);
            support::Click(w.cmdOptions[0]);
            if (c.offered) {
                support::Click(w.chkWTax);
                // Once offered it stays, whatever code follows.
                chooseCode(w, "XR");
                EXPECT_TRUE(w.chkWTax->isVisible());
                support::Click(w.cmdOptions[0]);
            }
            w.Unload();
        });
    }
    // Three cases make four records because the first one prints twice: record 0 with the tax box
    // unticked, record 1 after ticking it and changing the code to "XR".
    ASSERT_EQ(shows.Records().size(), 4);
    EXPECT_EQ(shows.Records()[0].parameters[4], "N");
    // mid(1) leaves out the report date and compares the remaining four values, ending in the "Y"
    // of the ticked box.
    EXPECT_EQ(shows.Records()[1].parameters.mid(1), QVariantList({"XR", "I", "12/10/2026", "Y"}));
    EXPECT_EQ(shows.Records()[3].parameters[4], "N");
}

TEST_F(IncomeReport, AnInvalidCodeEmptiesTheCodeBoxOnly)
{
    open([&](frmIncomeReportDate& w) {
        chooseCode(w, "XR");
        // The message and the code list are both provided for before the click that brings them
        // up. The list is closed with nothing chosen, so no code comes back from it.
        dialogs.Expect("Revenue Code entered is invalid!").WithStyle(ui::vbCritical).WithTitle("Warning!");
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        support::Press(w.txtRevenue[0], Qt::Key_A, Qt::ControlModifier);
        support::Type(w.txtRevenue[0], "ZZ");
        support::Click(w.cmdHelp[0]);
        EXPECT_EQ(w.txtRevenue[0]->text(), "");
        // The name still belongs to the earlier valid code; a refused code empties its own box and
        // leaves this one alone.
        EXPECT_EQ(w.txtRevenue[1]->text(), "X-RAY");
        w.Unload();
    });
    EXPECT_TRUE(shows.Records().isEmpty());
}

// The report is prepared under the normal pointer: the engine's own message about a layout missing
// comes up with no hourglass behind it, and the window stays open.
TEST_F(IncomeReport, ALayoutMissingIsToldWithoutTheHourglass)
{
    ModTOLV::ClientCode = "JELTO";
    // With the controls untouched the window asks for the detailed gross layout, so this is the
    // file to take away.
    QFile::remove(folder_.filePath("DailyRevenueChargesGross.rpt"));
    open([&](frmIncomeReportDate& w) {
        // The hourglass is read while the message is up, because its state after the message is
        // closed would prove nothing about what stood behind it.
        dialogs
            .Expect("Please contact IT Department for update. Reference (File not found. " +
                    path("DailyRevenueChargesGross.rpt") + ")")
            .WhileShown([] { EXPECT_FALSE(ui::Hourglass::Active()); });
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.isVisible());
        w.Unload();
    });
    // A preview that fails for want of its file leaves no record.
    EXPECT_TRUE(shows.Records().isEmpty());
}

} // namespace
