/*
 * Runs the transaction report window through its menu command and checks how the chosen scope
 * turns into report parameters. Scripts are registered before the command opens the window; they
 * pick an option, type a code and leave the box so that its name is looked up. The print click
 * then closes the window, and the test compares the values given to the main report and to its
 * "Summary" subreport. The last test prints nothing and follows which boxes are enabled, where the
 * focus goes and which codes are looked up.
 */
#include "ReportWindowFixture.h"

#include "core/BrowseRequest.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmTransactionReport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class TransactionReport : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Set before any window opens, because both report dates come from it. The text is month
        // first: the ending date reads back as 10 December 2026.
        ModTOLV::BusinessDate = "12/10/2026";
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C0001', 'Acme Health')",
              "INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('GOV', 'GOVERNMENT')"});
        // Both layouts carry a subreport named "Summary", which the parameter test expects in
        // every record.
        layout("TransactionReportbyRevenue.rpt", {"Summary"});
        layout("TransactionReportbyRevenue_Summary.rpt", {"Summary"});
    }

    // Opens the window, lets the script make its choices, then prints. The handler captures its
    // own copy of the script, so it does not rely on the caller's argument staying alive.
    void run(const std::function<void(frmTransactionReport&)>& script)
    {
        modals.On<frmTransactionReport>([=, this](frmTransactionReport& w) {
            script(w);
            support::Click(w.optOptions[0]);
            EXPECT_FALSE(w.IsLoaded());
        });
        openers::FindCommand("mnuTransaction")();
    }
};

TEST_F(TransactionReport, EachScopePassesItsFlagCodesAndNamesToTheReportAndItsSummary)
{
    const QString day = "12/10/2026";
    // The main report takes both dates, the address, the self-pay flag, the company code, the
    // class code and then their two names. The subreport takes only the dates, the flag and the
    // two codes. A scope that is not chosen leaves its code and name empty.
    const struct {
        const char* name;
        std::function<void(frmTransactionReport&)> script;
        const char* file;
        QVariantList parameters;
        QVariantList summary;
    } cases[] = {
        {"untouched",
         [](frmTransactionReport&) {},
         "TransactionReportbyRevenue.rpt",
         {day, day, "1 Main St.", "N", "", "", "", ""},
         {day, day, "N", "", ""}},
        {"self-pay",
         [](frmTransactionReport& w) { support::Click(w.optOption[0]); },
         "TransactionReportbyRevenue.rpt",
         {day, day, "1 Main St.", "Y", "", "", "", ""},
         {day, day, "Y", "", ""}},
        {"company",
         [](frmTransactionReport& w) {
             support::Click(w.optOption[1]);
             support::Type(w.txtAccount[0], "c0001");
             // The Tab makes the look-up fill in "Acme Health". The code reaches the report as
             // C0001 although it was typed in lower case.
             support::Press(w.txtAccount[0], Qt::Key_Tab);
         },
         "TransactionReportbyRevenue.rpt",
         {day, day, "1 Main St.", "N", "C0001", "", "Acme Health", ""},
         {day, day, "N", "C0001", ""}},
        {"class summary",
         [](frmTransactionReport& w) {
             support::Click(w.optOption[2]);
             support::Type(w.txtClass[0], "gov");
             support::Press(w.txtClass[0], Qt::Key_Tab);
             // The check box changes only the layout file; the parameters keep the same order.
             support::Click(w.chkClassSum);
         },
         "TransactionReportbyRevenue_Summary.rpt",
         {day, day, "1 Main St.", "N", "", "GOV", "", "GOVERNMENT"},
         {day, day, "N", "", "GOV"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.script);
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, c.parameters);
        // This has to stop the test on failure, since the next lines index the first subreport.
        ASSERT_EQ(shown.subreports.size(), 1);
        EXPECT_EQ(shown.subreports[0].first, "Summary");
        EXPECT_EQ(shown.subreports[0].second, c.summary);
        EXPECT_EQ(shown.caption, "Transaction Report");
        EXPECT_FALSE(shown.showGroupTree);
    }
    EXPECT_EQ(shows.Records().size(), std::size(cases));
}

TEST_F(TransactionReport, OptionsSwitchTheBoxesAndANumericClassIsStillLookedUp)
{
    modals.On<frmTransactionReport>([&](frmTransactionReport& w) {
        // Company is chosen at opening, yet both code boxes wait for a click.
        EXPECT_TRUE(w.optOption[1]->isChecked());
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        EXPECT_FALSE(w.cmdClass->isEnabled());
        EXPECT_EQ(w.dtpEndingDate->Value(), QDate(2026, 12, 10));
        // Choosing the class opens its boxes, moves the focus there and leaves the company's
        // browse button disabled.
        support::Click(w.optOption[2]);
        EXPECT_TRUE(w.txtClass[0]->isEnabled());
        EXPECT_FALSE(w.cmdFind->isEnabled());
        EXPECT_EQ(w.focusWidget(), w.txtClass[0]);
        support::Type(w.txtClass[0], "12");
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        // The refusal of a class code uses the same "Account Code" wording as that of a company
        // code.
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        support::Press(w.txtClass[0], Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.txtClass[0]);
        // Self-pay needs no code, so both browse buttons are disabled.
        support::Click(w.optOption[0]);
        EXPECT_FALSE(w.cmdFind->isEnabled());
        EXPECT_FALSE(w.cmdClass->isEnabled());
        // A company code typed as a number is taken without a look-up; its browse button raises the flag.
        support::Click(w.optOption[1]);
        support::Type(w.txtAccount[0], "4321");
        support::Click(w.cmdFind);
        EXPECT_TRUE(ModTOLV::BrowseRequested);
        EXPECT_EQ(w.txtAccount[0]->text(), "4321");
        // Esc closes the window from a button too, and nothing is printed.
        support::Press(w.optOptions[1], Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    });
    openers::FindCommand("mnuTransaction")();
    EXPECT_TRUE(shows.Records().isEmpty());
}

} // namespace
