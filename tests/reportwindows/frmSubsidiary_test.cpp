/*
 * Drives the subsidiary ledger window the way the main window does and checks what reaches the
 * report. Each test opens the window through its menu command, fills the account and sometimes the
 * dates, clicks an option button, and reads the latest entry in the fixture's list of shown
 * reports. The early tests check the parameters and the look-up of codes. The two ledger tests at
 * the end switch to the shipped layouts and export the report to text, so the sums and the choice
 * of stays are checked as well. The window is shared through its default instance and stays loaded
 * until it is unloaded or closed.
 */
#include "ReportWindowFixture.h"

#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmSubsidiary.h"
#include "support/PinnedClock.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Account 1234: a company with its address on file.
class Subsidiary : public ReportWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the insert and the layouts below use the fixture's
        // helpers.
        ReportWindowTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Housestreet, Barangay) VALUES ('1234', "
              "'LUNTIAN SHIPPING LINES', '12 Pier Road', 'Poblacion')"});
        layouts({"SubsidiaryledgerUnpaid.rpt", "SubsidiaryledgerFullPaid.rpt"});
    }

    // Runs the main-window item; the window stays open, modeless.
    frmSubsidiary& open(const char* item)
    {
        const openers::Command command = openers::FindCommand(item);
        // The ASSERT_ macros return nothing, so they cannot stand in a helper that returns a
        // reference.
        EXPECT_TRUE(command) << item;
        command();
        // The default instance is the window the command has just shown. A second call without an
        // Unload in between gives the same window, with what was typed in it.
        frmSubsidiary& w = frmSubsidiary::Default();
        EXPECT_TRUE(w.isVisible());
        return w;
    }

    // This is the "today" that the period check compares with: an end of 02/15/2026 is still
    // accepted and 02/16/2026 is refused.
    support::PinnedClock clock{QDate(2026, 2, 15)};
};

TEST_F(Subsidiary, EachItemPrintsItsLedgerWithTheSameValuesAndJeltoAddsThePeriod)
{
    // The order is account code, hospital name, hospital address, company name, company address.
    // The last one joins the two address columns with a space: '12 Pier Road' and 'Poblacion' give
    // "12 Pier Road Poblacion".
    const QVariantList account{"1234", "DEMO GENERAL HOSPITAL", "1 Main St.", "LUNTIAN SHIPPING LINES",
                               "12 Pier Road Poblacion"};
    // An empty period means that the client has no period: its date controls stay hidden and the
    // report gets five parameters. JELTO's two dates come first and make seven.
    const struct {
        const char* client;
        const char* item;
        const char* file;
        QVariantList period;
    } cases[] = {
        {"QWT", "mnuUnpaid", "SubsidiaryledgerUnpaid.rpt", {}},
        {"QWT", "mnuFullyPaid", "SubsidiaryledgerFullPaid.rpt", {}},
        // JELTO's pickers keep their design dates until the user changes them.
        {"JELTO", "mnuUnpaid", "SubsidiaryledgerUnpaid.rpt", {"07/01/2010", "07/31/2010"}},
        {"JELTO", "mnuFullyPaid", "SubsidiaryledgerFullPaid.rpt", {"07/01/2010", "07/31/2010"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.item);
        // The client is set before the window opens, because the visible controls depend on it.
        ModTOLV::ClientCode = c.client;
        frmSubsidiary& w = open(c.item);
        // The casts give the braced list a single element type, which the loop needs because the
        // labels and pickers are of different classes.
        for (QWidget* period :
             {(QWidget*)w.Label1[2], (QWidget*)w.dtStartDate, (QWidget*)w.Label1[1], (QWidget*)w.dtEndDate})
            EXPECT_EQ(period->isVisible(), !c.period.isEmpty());
        support::Type(w.txtAccount[0], "1234");
        // Leaving the code box runs the look-up that fills in the company name.
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.isVisible());
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, c.period + account);
        EXPECT_EQ(shown.caption, "SUBSIDIARY LEDGER ");
        EXPECT_FALSE(shown.showGroupTree);
        EXPECT_TRUE(shown.modalViewer);
        // Printing leaves the window open, and an open window keeps its account, so it is unloaded
        // to start the next case with empty boxes.
        w.Unload();
    }
    EXPECT_EQ(shows.Records().size(), std::size(cases));
}

TEST_F(Subsidiary, AnAccountWithoutARecordStillPrintsWithEmptyNameAndAddress)
{
    frmSubsidiary& w = open("mnuUnpaid");
    // Nothing was typed, so the code, the company name and its address go out as empty strings.
    // They keep their places, and the hospital's two values do not depend on the account.
    support::Click(w.optOptions[0]);
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].parameters, QVariantList({"", "DEMO GENERAL HOSPITAL", "1 Main St.", "", ""}));
}

TEST_F(Subsidiary, JeltosPeriodMayNotEndAfterTodayNorStartAfterItsEnd)
{
    ModTOLV::ClientCode = "JELTO";
    // Both limits are inclusive of the valid day: an end equal to today passes, one day later
    // fails. The last case ends in the past but one day before its own start, so only the order of
    // the dates refuses it.
    const struct {
        QDate start, end;
        bool refused;
    } cases[] = {
        {{2025, 12, 1}, {2026, 1, 31}, false},
        {{2026, 2, 1}, {2026, 2, 15}, false},
        {{2026, 2, 1}, {2026, 2, 16}, true},
        {{2026, 1, 10}, {2026, 1, 9}, true},
    };
    frmSubsidiary& w = open("mnuUnpaid");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.toString().toStdString());
        w.dtStartDate->SetValue(c.start);
        w.dtEndDate->SetValue(c.end);
        // The records pile up over the cases, so each case compares with the count just before its
        // click.
        const qsizetype before = shows.Records().size();
        if (c.refused)
            dialogs.Expect("Invalid Report Period...").WithTitle("");
        support::Click(w.optOptions[0]);
        EXPECT_EQ(shows.Records().size(), before + (c.refused ? 0 : 1));
        // The window stays open after a refusal and after a print, which lets the loop reuse it.
        EXPECT_TRUE(w.isVisible());
    }
    // Cancel closes without looking at the period.
    support::Click(w.optOptions[1]);
    // The dates of the last case, 01/10 to 01/09, are still in the pickers and no message is
    // expected here, so this click proves that the period is not checked.
    EXPECT_FALSE(w.IsLoaded());
}

TEST_F(Subsidiary, AnOpenWindowTakesTheOtherLedgerAndKeepsItsAccountAndDates)
{
    ModTOLV::ClientCode = "JELTO";
    frmSubsidiary& w = open("mnuUnpaid");
    EXPECT_TRUE(w.optOption[0]->isChecked());
    support::Type(w.txtAccount[0], "1234");
    w.dtStartDate->SetValue(QDate(2026, 1, 1));
    // The window is still loaded, so w goes on referring to it. Only the ledger option changes,
    // while the typed account and the start date must survive.
    open("mnuFullyPaid");
    EXPECT_FALSE(w.optOption[0]->isChecked());
    EXPECT_TRUE(w.optOption[1]->isChecked());
    EXPECT_EQ(w.txtAccount[0]->text(), "1234");
    EXPECT_EQ(w.dtStartDate->Value(), QDate(2026, 1, 1));
    // Esc anywhere in the window closes it.
    support::Press(w.txtAccount[0], Qt::Key_Escape);
    EXPECT_FALSE(w.IsLoaded());
}

TEST_F(Subsidiary, AnAccountCodeNotFoundEmptiesBothBoxes)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C0777', 'BUKID INSURANCE')"});
    frmSubsidiary& w = open("mnuUnpaid");
    support::Type(w.txtAccount[0], "C0777");
    support::Press(w.txtAccount[0], Qt::Key_Tab);
    // Both boxes must be filled first, or finding them empty at the end would prove nothing.
    ASSERT_EQ(w.txtAccount[1]->text(), "BUKID INSURANCE");
    w.txtAccount[0]->setFocus();
    // Selecting everything makes the typed code replace C0777 instead of being added to it.
    support::Press(w.txtAccount[0], Qt::Key_A, Qt::ControlModifier);
    support::Type(w.txtAccount[0], "NOSUCH");
    // The failed look-up offers the code list. Closing it without a choice leaves the code
    // unfound, which leads to the message. Both answers are set up before the click that needs
    // them.
    modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
    dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
    support::Click(w.cmdFind);
    EXPECT_EQ(w.txtAccount[0]->text(), "");
    EXPECT_EQ(w.txtAccount[1]->text(), "");
    EXPECT_EQ(w.focusWidget(), w.txtAccount[0]);
}

// Both boxes of the pair look the code box up when the focus leaves them: a name typed over is put back
// from the code's record, and an empty code is refused from the name box too.
TEST_F(Subsidiary, LeavingTheNameBoxLooksTheCodeUpAgain)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C0777', 'BUKID INSURANCE')"});
    frmSubsidiary& w = open("mnuUnpaid");
    support::Type(w.txtAccount[0], "C0777");
    support::Press(w.txtAccount[0], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[1]->text(), "BUKID INSURANCE");
    w.txtAccount[1]->setFocus();
    support::Press(w.txtAccount[1], Qt::Key_A, Qt::ControlModifier);
    // Only the name is changed. The code box still holds C0777, and that decides which name comes
    // back.
    support::Type(w.txtAccount[1], "SOME OTHER NAME");
    support::Press(w.txtAccount[1], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[0]->text(), "C0777");
    EXPECT_EQ(w.txtAccount[1]->text(), "BUKID INSURANCE");

    // Clearing from code does not move the focus out of a box, so the look-up of the empty code
    // comes with the Tab out of the name box.
    w.txtAccount[0]->clear();
    w.txtAccount[1]->setFocus();
    modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
    dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
    support::Press(w.txtAccount[1], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[1]->text(), "");
    // The focus goes back to the box that was being left, here the name box and not the code box.
    EXPECT_EQ(w.focusWidget(), w.txtAccount[1]);
}

// A stay charged 1,000.01 and 2,000.13 and paid 3,000.14 is fully paid: the ledger adds and compares its
// charges and payments as the amounts they are, not as binary fractions.
TEST_F(Subsidiary, AStayPaidToTheCentIsFullyPaidAndNotUnpaid)
{
    // Payments are rows with a negative amount. PAIDUP comes to 1,000.01 + 2,000.13 - 3,000.14 =
    // 0, while OWING has no payment and keeps its 250.10.
    exec({"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('PAIDUP', '1234', "
          "1000.01, '01/05/2026')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('PAIDUP', '1234', "
          "2000.13, '01/06/2026')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('PAIDUP', '1234', "
          "-3000.14, '01/20/2026')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('OWING', '1234', "
          "250.10, '01/07/2026')"});
    // the layouts the program ships, as the program names their folder
    ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
    // Prints one ledger through the window and returns the exported text, so the tests see which
    // stays the layout itself selects.
    const auto print = [this](const char* item) {
        frmSubsidiary& w = open(item);
        support::Type(w.txtAccount[0], "1234");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        support::Click(w.optOptions[0]);
        // The record still holds the report after the window is gone, so the export can follow the
        // Unload.
        w.Unload();
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_TRUE(shown.report);
        // The folder is deleted when this object goes out of scope. The file object is declared
        // later and so is destroyed first, which closes the file before its folder is removed.
        QTemporaryDir out;
        shown.report->ExportOptions().DestinationType = report::DestinationDiskFile;
        shown.report->ExportOptions().FormatType = report::FormatPlainText;
        shown.report->ExportOptions().DiskFileName = out.filePath("ledger.txt");
        shown.report->Export();
        QFile text(out.filePath("ledger.txt"));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly));
        return QString::fromUtf8(text.readAll());
    };
    const QString unpaid = print("mnuUnpaid");
    EXPECT_FALSE(unpaid.contains("PAIDUP")) << unpaid.toStdString();
    EXPECT_TRUE(unpaid.contains("OWING")) << unpaid.toStdString();
    const QString fullyPaid = print("mnuFullyPaid");
    EXPECT_TRUE(fullyPaid.contains("PAIDUP")) << fullyPaid.toStdString();
    // This amount is both the sum of the two charges and the payment.
    EXPECT_TRUE(fullyPaid.contains("3,000.14")) << fullyPaid.toStdString();
    EXPECT_FALSE(fullyPaid.contains("OWING")) << fullyPaid.toStdString();
}

// Client JELTO's ledger of 2025, printed in February 2026: stay OWING, charged 250.10 on 12/07/2025 and paid on
// 01/05/2026, still owed at the year's end, and the ledger of a period prints the account as it stood at the period's
// end, whenever it is printed; January's shows it paid.
TEST_F(Subsidiary, JeltosLedgerOfAPeriodPrintsTheAccountAsItStoodAtThePeriodsEnd)
{
    ModTOLV::ClientCode = "JELTO";
    exec(
        {"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RevenueID, Amount, TransDate) VALUES ('OWING', '1234', "
         "'XR', 250.10, '12/07/2025')",
         "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RevenueID, Amount, TransDate) VALUES ('OWING', '1234', "
         "'PY', -250.10, '01/05/2026')"});
    // the layouts the program ships for the client, as the program names their folder
    ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_JELTO";
    // Works like the lambda of the test above, but sets the period first and returns only the
    // lines of stay OWING.
    const auto print = [this](const char* item, const QDate& start, const QDate& end) {
        frmSubsidiary& w = open(item);
        w.dtStartDate->SetValue(start);
        w.dtEndDate->SetValue(end);
        support::Type(w.txtAccount[0], "1234");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        support::Click(w.optOptions[0]);
        w.Unload();
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_TRUE(shown.report);
        QTemporaryDir out;
        shown.report->ExportOptions().DestinationType = report::DestinationDiskFile;
        shown.report->ExportOptions().FormatType = report::FormatPlainText;
        shown.report->ExportOptions().DiskFileName = out.filePath("ledger.txt");
        shown.report->Export();
        QFile text(out.filePath("ledger.txt"));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly));
        // Runs of spaces are reduced to one, so the comparison does not depend on the column
        // widths of the text export.
        QStringList lines;
        for (const QString& line : QString::fromUtf8(text.readAll()).split('\n'))
            if (line.contains("OWING"))
                lines << line.simplified();
        return lines;
    };
    // The three amounts are charges, payments and balance. At 12/31/2025 the payment of 01/05/2026
    // does not count yet: 250.10 - 0.00 leaves 250.10, so the stay is unpaid. At 01/31/2026 it
    // does, the balance is 0.00 and the stay moves to the other ledger. The December charge still
    // shows there, although it lies before the start of the period.
    const struct {
        const char* item;
        QDate start, end;
        QStringList lines;
    } cases[] = {
        {"mnuUnpaid", {2025, 1, 1}, {2025, 12, 31}, {"OWING 12/07/2025 , 250.10 0.00 250.10"}},
        {"mnuFullyPaid", {2025, 1, 1}, {2025, 12, 31}, {}},
        {"mnuUnpaid", {2026, 1, 1}, {2026, 1, 31}, {}},
        {"mnuFullyPaid", {2026, 1, 1}, {2026, 1, 31}, {"OWING 12/07/2025 , 250.10 250.10 0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.end.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(print(c.item, c.start, c.end), c.lines);
    }
}

} // namespace
