/*
 * Tests one window that serves two reports, the menu item deciding which. As the list of posted
 * transactions it takes a department, section, user and patient type, and closes once printed; as
 * the refund voucher summary it shows a refund type instead of the department and stays open.
 * Scripts work the controls while the window is shown, and the recorded previews are compared
 * afterwards, or straight after the click where the window stays up.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/DatePicker.h"
#include "reportwindows/frmListOfPostedTransactions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class PostedTransactions : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Both ends of the period print as this date, since no test here changes them.
        ModTOLV::BusinessDate = "12/10/2026";
        // The sections go in with HEMATOLOGY first, so finding CLINICAL CHEMISTRY at the top of
        // the box shows that the list is sorted by name and not by order of entry.
        exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY')",
              "INSERT INTO Build_File..tbCoSection (SectionID, RevenueID, Section) VALUES ('HEM', 'LB', 'HEMATOLOGY')",
              "INSERT INTO Build_File..tbCoSection (SectionID, RevenueID, Section) VALUES ('CHE', 'LB', "
              "'CLINICAL CHEMISTRY')"});
        layouts({"PostedTransactions.rpt", "RefundVoucherSummary.rpt"});
    }

    void open(const char* item, const std::function<void(frmListOfPostedTransactions&)>& script)
    {
        modals.On<frmListOfPostedTransactions>(script);
        openers::FindCommand(item)();
    }
};

TEST_F(PostedTransactions, TheListTakesDepartmentSectionUserAndPatientTypeAndClosesTheWindow)
{
    const QString day = "12/10/2026";
    // The parameters are the two dates, department, user, patient type letter, hospital address
    // and section, in that order. An untouched window sends empty texts for department, user and
    // section, and "I" for the patient type.
    const struct {
        const char* name;
        std::function<void(frmListOfPostedTransactions&)> script;
        QVariantList parameters;
    } cases[] = {
        {"as opened", [](frmListOfPostedTransactions&) {}, {day, day, "", "", "I", "1 Main St.", ""}},
        {"department, section, user and all patients",
         [](frmListOfPostedTransactions& w) {
             // Leaving the box with Tab is what loads its sections, and the lower-case code
             // reaches the report as "LB".
             support::Type(w.txtRevenueID, "lb");
             support::Press(w.txtRevenueID, Qt::Key_Tab);
             // Two sections and a blank first entry, which stands for no section chosen.
             EXPECT_EQ(w.cboSection->count(), 3);
             EXPECT_EQ(w.cboSection->itemText(0), "");
             EXPECT_EQ(w.cboSection->itemText(1), "CLINICAL CHEMISTRY");
             w.cboSection->setCurrentIndex(2);
             support::Click(w.optOption[1]);
             // Choosing a specific user enables the user box and moves the focus into it.
             EXPECT_EQ(w.focusWidget(), w.txtUserID);
             // The blanks around the number are dropped but the leading zeros stay, so the user is
             // handled as text: " 00123 " prints as "00123".
             support::Type(w.txtUserID, " 00123 ");
             support::Click(w.OptPatientType[2]);
         },
         {day, day, "LB", "00123", "A", "1 Main St.", "H"}},
        {"specific user left empty, out-patients",
         [](frmListOfPostedTransactions& w) {
             // A specific user with nothing typed prints the same empty text as the window's
             // starting choice, and no message stops it.
             support::Click(w.optOption[1]);
             support::Click(w.OptPatientType[1]);
         },
         {day, day, "", "", "O", "1 Main St.", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("mnuListOfPostedTransactions", [&](frmListOfPostedTransactions& w) {
            EXPECT_EQ(w.lblTitle->text(), "List of Posted Transactions");
            EXPECT_FALSE(w.cmbRefundType->isVisible());
            EXPECT_FALSE(w.txtUserID->isEnabled());
            c.script(w);
            support::Click(w.cmdOptions[0]);
            // The script never closes the window itself, so this proves that printing did.
            EXPECT_FALSE(w.IsLoaded());
        });
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path("PostedTransactions.rpt"));
        EXPECT_EQ(shown.parameters, c.parameters);
        EXPECT_EQ(shown.caption, "List of Posted Transactions");
        EXPECT_FALSE(shown.showGroupTree);
    }
}

TEST_F(PostedTransactions, ARefusedDepartmentStaysAsTypedAndReachesTheSectionsQuoted)
{
    open("mnuListOfPostedTransactions", [&](frmListOfPostedTransactions& w) {
        // Pasted text passes the key filter, an apostrophe too.
        w.txtRevenueID->insert("L'B");
        // The refused code brings up the code list, which is closed without a choice.
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        support::Press(w.txtRevenueID, Qt::Key_Tab);
        EXPECT_EQ(w.txtRevenueID->text(), "L'B");
        // Just the blank entry is left, as no section belongs to the code.
        EXPECT_EQ(w.cboSection->count(), 1);
        EXPECT_NE(w.focusWidget(), w.txtRevenueID);
    });
    // The apostrophe is doubled in the statement sent, so L'B stays one text value instead of
    // ending the quoted text early.
    EXPECT_TRUE(sent().contains("Billing..sp_TOLV_LoadSections 'L''B'"));
}

TEST_F(PostedTransactions, TheRefundVoucherSummaryTakesTheRefundTypeAndStaysOpen)
{
    // This client is asked about exporting before the preview, which is why an answer is prepared
    // ahead of each print below.
    ModTOLV::ClientCode = "KRV";
    open("mnuRefundVoucher", [&](frmListOfPostedTransactions& w) {
        // The refund type takes the department box's place; its caption stays the department's.
        EXPECT_TRUE(w.cmbRefundType->isVisible());
        EXPECT_FALSE(w.txtRevenueID->isVisible());
        EXPECT_EQ(w.lblDepartment->text(), "Department");
        EXPECT_EQ(w.cmbRefundType->currentText(), "A - Excess of Hospital Payment");
        EXPECT_EQ(w.cmbRefundType->count(), 9);
        // The entry's position does not give its letter: counting from A, entry 7 would be H, yet
        // it must send "I". The code and the description therefore travel as two separate
        // parameters taken from the entry's own text.
        const struct {
            int entry;
            const char* code;
            const char* description;
        } types[] = {{0, "A", "Excess of Hospital Payment"},
                     {7, "I", "Professional Fee to Hospital Fee Payment"},
                     {8, "J", "Professional Fee"}};
        for (const auto& t : types) {
            w.cmbRefundType->setCurrentIndex(t.entry);
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            support::Click(w.cmdOptions[0]);
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_EQ(shows.Records().last().parameters,
                      QVariantList({"12/10/2026", "12/10/2026", "", "I", t.code, t.description}));
        }
        // The window is still loaded after three prints, so Escape is used to leave it.
        support::Press(w.cmdOptions[0], Qt::Key_Escape);
    });
    ASSERT_EQ(shows.Records().size(), 3);
    EXPECT_EQ(shows.Records()[0].layoutPath, path("RefundVoucherSummary.rpt"));
    EXPECT_EQ(shows.Records()[0].caption, "Refund Voucher");
}

} // namespace
