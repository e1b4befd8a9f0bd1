/*
 * Drives the receipt correction window and the lump-sum amount window from key presses and clicks
 * down to the rows left in the Billing tables. The first test pins the statement text and amount
 * helpers; the others run against the fixture's connection. A message is queued in dialogs before
 * the action that raises it, and a modal window's handler is registered in modals before the menu
 * command opens that window. The last two tests interleave a second workstation's save with a
 * window that is already loaded.
 */
#include "AllocationFixture.h"

#include "allocation/AllocationCommands.h"
#include "allocation/frmORDataCorrection.h"
#include "allocation/frmUpdateLumpsum.h"
#include "core/Openers.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/DatePicker.h"
#include "support/OddAmounts.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

// The spacing and quoting are pinned to the character because the window tests below compare the
// logged statements with this same text.
TEST(CorrectionStatements, ReceiptNumbersTrimmedAndEveryValueQuoted)
{
    // The quote inside CL'01 is doubled so that it stays within its literal: CL'01 goes out as
    // 'CL''01'.
    EXPECT_EQ(allocation::UpdateORDataSql("LS1", "C001", "CL'01", "12/14/2026"),
              "Billing..sp_TOLV_UpdateORData  'LS1',  'C001',  'CL''01',  '12/14/2026'");
    // The amount goes into the quotes just as it is passed, leading blank included.
    EXPECT_EQ(allocation::UpdateLumpsumSql("LS1", " 1500.5"), "Billing..sp_TOLV_UpdateLumpsum 'LS1',  ' 1500.5'");
    // The text is rebuilt from the number: 1500.50 loses its last zero and gains a leading blank.
    EXPECT_EQ(allocation::LumpsumAmountText("1500.50"), " 1500.5");
    // Conversion stops at the second point, so 1.2.3 would quietly become 1.2. The window
    // therefore has to refuse such text before it gets this far.
    EXPECT_EQ(allocation::LumpsumAmountText("1.2.3"), " 1.2");
    // The filter returns the key code to let a key through and 0 to swallow it. Code 8 is
    // backspace, which must pass or typing could not be corrected.
    EXPECT_EQ(allocation::AmountKeys('A'), 0);
    EXPECT_EQ(allocation::AmountKeys('7'), '7');
    EXPECT_EQ(allocation::AmountKeys(8), 8);
}

TEST_F(AllocationTest, ORCorrectionLoadsChecksAndSavesWhatTheNextLoadShows)
{
    allocation::RegisterCommands();
    // A code list or account search that comes up is closed with nothing chosen, so the steps
    // below depend only on the typed text.
    modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
    modals.OnClass("frmARSearcher", [](ui::Form& list) { list.Unload(); });
    modals.On<frmORDataCorrection>([&](frmORDataCorrection& w) {
        // Before a receipt is loaded the date box holds 12/14/2026, the business day; loading LS1
        // replaces it with the receipt's own 12/2/2026.
        EXPECT_EQ(w.txtORDate->Value(), QDate(2026, 12, 14));
        // A number not on file keeps the focus; one with blanks around it is looked up trimmed.
        support::Type(w.txtORNum, "NOPE");
        dialogs.Expect("OR Number does not exist!").WithStyle(ui::vbInformation).WithTitle("Notification");
        support::Press(w.txtORNum, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.txtORNum.data());
        // Save refuses a receipt that was not loaded.
        dialogs.Expect("OR Number does not exist!");
        // Called directly instead of through the button, to reach the check while the failed
        // number is still in the box.
        w.Save();
        w.txtORNum->setText(" LS1 ");
        support::Press(w.txtORNum, Qt::Key_Return);
        EXPECT_EQ(w.txtCollector[0]->text(), "CL01");
        EXPECT_EQ(w.txtCollector[1]->text(), "PINEDA");
        EXPECT_EQ(w.txtAccount[1]->text(), "ACME HEALTH");
        EXPECT_EQ(w.txtORDate->Value(), QDate(2026, 12, 2));

        // A refused collector keeps its text; a refused account empties both boxes.
        w.txtCollector[0]->setText("ZZ");
        dialogs.Expect("Collector Code does not exist...").WithStyle(ui::vbCritical);
        support::Click(w.cmdBuild[0]);
        EXPECT_EQ(w.txtCollector[0]->text(), "ZZ");
        EXPECT_EQ(w.focusWidget(), w.txtCollector[0]);
        // Typed in lower case on purpose: the statement checked at the end carries 'CL02'.
        w.txtCollector[0]->setText("cl02");
        support::Press(w.txtCollector[0], Qt::Key_Return);
        EXPECT_EQ(w.txtCollector[1]->text(), "DAVID");
        support::Focus(w.txtAccount[0]);
        w.txtAccount[0]->setText("C9");
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        support::Press(w.txtAccount[0], Qt::Key_Return);
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.txtAccount[1]->text(), "");
        // A hospital number is the patient's own account, taken without a look-up.
        w.txtAccount[0]->setText("00001234X");
        support::Press(w.txtAccount[0], Qt::Key_Return);
        EXPECT_EQ(w.txtAccount[0]->text(), "00001234X");

        // A date after the business day is refused; the business day itself passes.
        w.txtORDate->SetValue(QDate(2026, 12, 15));
        dialogs.Expect("OR Date cannot be later than the business date!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Warning");
        EXPECT_FALSE(w.ORDateCheck());
        w.txtORDate->SetValue(QDate(2026, 12, 14));

        // Answering No must leave the window open with its entries, since the save that follows
        // uses them.
        dialogs.Expect("Are you sure you want to exit w/o saving?").WithTitle("Verification").Answer(ui::vbNo);
        support::Click(w.optOptions[1]);
        EXPECT_TRUE(w.IsLoaded());
        // Clearing the log here leaves only the statements of the save for sent() to return.
        connection_->Log().Clear();
        dialogs.Expect("OR data successfully updated!").WithStyle(ui::vbInformation).WithTitle("Notification");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
        EXPECT_TRUE(sent().contains("Billing..sp_TOLV_UpdateORData  'LS1',  '00001234X',  'CL02',  '12/14/2026'"));
    });
    openers::FindCommand("mnuORCollectionEntry")();
    ASSERT_EQ(modals.Shown("frmORDataCorrection"), 1);
    // Reading back through the load procedure shows that the saved values are those the window
    // would get on its next load.
    db::Recordset rs = connection_->Execute("Billing..sp_TOLV_LoadLumpsum 'LS1'");
    EXPECT_EQ(rs.Fields("CollectorID").Text(), "CL02");
    EXPECT_EQ(rs.Fields("AccountNum").Text(), "00001234X");
    EXPECT_EQ(rs.Fields("TransDate").Value().toDate(), QDate(2026, 12, 14));
}

// Replaces the update procedure with one that throws, then checks that the error's own text is
// shown, the window stays open with its entries and the table keeps CL01.
TEST_F(AllocationTest, ORCorrectionFailedUpdateChangesNothing)
{
    // Kept so that the real procedure can be registered again under the same name once the failing
    // save is over.
    const localserver::ProcedureFn real = localserver::Registry::FindProcedure("Billing", "sp_TOLV_UpdateORData");
    localserver::Registry::AddProcedure(
        "Billing", "sp_TOLV_UpdateORData",
        [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
            throw db::Error("Receipt is locked.");
        });
    frmORDataCorrection& w = frmORDataCorrection::Default();
    // Shown modeless, so the test itself goes on driving the window and needs no modal handler.
    w.Show(ui::Modeless);
    w.txtORNum->setText("LS1");
    support::Press(w.txtORNum, Qt::Key_Return);
    dialogs.Expect("Receipt is locked.").WithStyle(ui::vbCritical).WithTitle("Error in Saving");
    support::Click(w.optOptions[0]);
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_UpdateORData", real);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.txtCollector[0]->text(), "CL01");
    EXPECT_EQ(scalar("SELECT CollectorID FROM Billing..tbCashLumpSum").toString(), "CL01");
    // The failed save leaves the window loaded, so the test has to close it.
    w.Unload();
}

// Walks one window through an unknown number, a found payment, a malformed amount and a good one.
// Only the last closes the window and changes the stored amount.
TEST_F(AllocationTest, LumpsumUpdateNeedsAFoundPaymentAndANumber)
{
    allocation::RegisterCommands();
    modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& w) {
        support::Type(w.txtRefNum, "ZZ");
        dialogs.Expect("Document doesn't exist!").WithStyle(ui::vbInformation).WithTitle("Notification");
        support::Press(w.txtRefNum, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.txtRefNum.data());
        w.txtRefNum->setText(" ls1 ");
        support::Press(w.txtRefNum, Qt::Key_Return);
        EXPECT_EQ(w.txtRefNum->text(), "LS1");
        EXPECT_EQ(w.txtAmount->text(), "10000");
        // Only digits and the point can be typed.
        w.txtAmount->clear();
        // Typing sends single keys through the filter, so the letter is dropped: 9a500.50 arrives
        // as 9500.50.
        support::Type(w.txtAmount, "9a500.50");
        EXPECT_EQ(w.txtAmount->text(), "9500.50");
        // setText goes round the key filter. Each character would pass it anyway; it is the second
        // point that makes the whole text no number.
        w.txtAmount->setText("1.2.3");
        dialogs.Expect("Please enter a valid amount!");
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        w.txtAmount->setText("9500.50");
        connection_->Log().Clear();
        dialogs.Expect("Data successfully saved!").WithStyle(ui::vbInformation);
        support::Click(w.optOptions[0]);
        // Comparing with a list of one entry proves that the update was sent exactly once, refused
        // attempt included, since the log was cleared just before this save.
        EXPECT_EQ(sent().filter("UpdateLumpsum"), QStringList{"Billing..sp_TOLV_UpdateLumpsum 'LS1',  ' 9500.5'"});
        EXPECT_FALSE(w.IsLoaded());
    });
    openers::FindCommand("mnuUpdateLumpsumPayment")();
    ASSERT_EQ(modals.Shown("frmUpdateLumpsum"), 1);
    db::Recordset rs = connection_->Execute("Billing..sp_TOLV_SearchlumpSum 'LS1'");
    EXPECT_EQ(rs.Fields("Amount").Value().toDouble(), 9500.5);
}

// Pastes each odd amount and checks that the box, after Tab, shows the very figure that is then
// stored, or that the payment keeps its 10,000.00.
TEST_F(AllocationTest, ALumpsumShowsTheAmountItStoresOrRefusesIt)
{
    allocation::RegisterCommands();
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        // An accepted round leaves its own amount behind, so both tables are put back to 10000
        // before the next look-up.
        exec({"UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'",
              "UPDATE Billing..tbCashORMaster SET Amount = 10000 WHERE RefNum = 'LS1'"});
        const QString stored = odd.stored;
        // An empty stored text marks input that is no amount at all; a leading minus marks a
        // negative one, which the box may show but Save refuses.
        const bool refused = stored.isEmpty() || stored.startsWith('-');
        modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& w) {
            support::Type(w.txtRefNum, "LS1");
            support::Press(w.txtRefNum, Qt::Key_Return);
            // Pasted, past the key filter.
            QGuiApplication::clipboard()->setText(odd.typed);
            w.txtAmount->selectAll();
            QTest::keyClick(w.txtAmount, Qt::Key_V, Qt::ControlModifier);
            // Text that is no amount is refused twice, once on leaving the box and again on Save.
            // A negative one is refused on Save only.
            if (stored.isEmpty())
                dialogs.Expect("Please enter a valid amount!");
            support::Press(w.txtAmount, Qt::Key_Tab);
            if (!stored.isEmpty())
                EXPECT_EQ(w.txtAmount->text(), stored);
            dialogs.Expect(refused ? "Please enter a valid amount!" : "Data successfully saved!");
            support::Click(w.optOptions[0]);
            // Checked within the round, while SCOPED_TRACE still names the amount being tried.
            dialogs.Verify();
            if (refused) {
                EXPECT_EQ(w.focusWidget(), w.txtAmount.data());
                // A refused save leaves the window open, so the handler closes it before the next
                // round opens another.
                w.Unload();
            }
        });
        openers::FindCommand("mnuUpdateLumpsumPayment")();
        EXPECT_EQ(
            lang::PlainAmount(lang::CCur(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'"))),
            refused ? "10000.00" : stored);
    }
}

// Two clerks look the same payment up before either saves; the second correction would write its amount over
// the first's, so it is refused naming the amount the payment holds now.
TEST_F(AllocationTest, ALumpsumCorrectedOnAnotherWorkstationIsNotWrittenOver)
{
    allocation::RegisterCommands();
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    // Declared outside the handler because the handler, run later by the menu command, uses it by
    // reference.
    frmUpdateLumpsum second;
    // Asserts that the window saw the original 10,000.00 before the new amount is typed. A failed
    // ASSERT leaves only this lambda, not the test.
    auto lookUp = [](frmUpdateLumpsum& w, const QString& amount) {
        w.txtRefNum->setText("LS1");
        support::Press(w.txtRefNum, Qt::Key_Return);
        ASSERT_EQ(w.txtAmount->text(), "10000");
        w.txtAmount->setText(amount);
    };
    modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& first) {
        // The first window must look the payment up before the second one saves; otherwise it
        // would read 4,000.00 and have nothing to refuse.
        lookUp(first, "10500");
        AsWorkstation(other, [&] {
            second.Show(ui::Modeless);
            lookUp(second, "4000");
            dialogs.Expect("Data successfully saved!");
            support::Click(second.optOptions[0]);
            EXPECT_FALSE(second.IsLoaded());
        });
        // The message sets the amount now stored against the one looked up, 4,000.00 against
        // 10,000.00; the 10,500.00 this clerk typed is not mentioned.
        dialogs
            .Expect("The amount of payment LS1 was changed on another workstation since it was looked up: it collected "
                    "4,000.00 now, 10,000.00 then.\r\nThe payment was not updated.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error");
        support::Click(first.optOptions[0]);
        EXPECT_TRUE(first.IsLoaded());
        first.Unload();
    });
    openers::FindCommand("mnuUpdateLumpsumPayment")();
    // The second clerk's 4,000.00 stands, and the refused 10,500.00 has left no trace.
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 4000);
}

// Two clerks look up one receipt before either saves; the second correction would write the first clerk's
// collector back as it was: it is refused naming what changed.
TEST_F(AllocationTest, AReceiptCorrectedOnAnotherWorkstationIsNotWrittenOver)
{
    allocation::RegisterCommands();
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmORDataCorrection second;
    auto lookUp = [](frmORDataCorrection& w, const QString& collector) {
        w.txtORNum->setText("LS1");
        support::Press(w.txtORNum, Qt::Key_Return);
        ASSERT_EQ(w.txtCollector[0]->text(), "CL01");
        w.txtCollector[0]->setText(collector);
        // Return makes the window look the typed collector up, as it would for a clerk.
        support::Press(w.txtCollector[0], Qt::Key_Return);
    };
    modals.On<frmORDataCorrection>([&](frmORDataCorrection& first) {
        // This clerk keeps CL01 and will change only the date. Saving sends the collector along
        // with it, which is how CL02 would be lost.
        lookUp(first, "CL01");
        AsWorkstation(other, [&] {
            second.Show(ui::Modeless);
            lookUp(second, "CL02");
            dialogs.Expect("OR data successfully updated!");
            support::Click(second.optOptions[0]);
            EXPECT_FALSE(second.IsLoaded());
        });
        first.txtORDate->SetValue(QDate(2026, 12, 14));
        // The message lists the fields that differ from what was loaded, and the whole save is
        // refused, the new date included.
        dialogs
            .Expect("Receipt LS1 was changed on another workstation since it was loaded (CollectorID, CollectorName, "
                    "TransDate). "
                    "Nothing was saved: please close the window and open it again.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error in Saving");
        support::Click(first.optOptions[0]);
        EXPECT_TRUE(first.IsLoaded());
        first.Unload();
    });
    openers::FindCommand("mnuORCollectionEntry")();
    db::Recordset rs = connection_->Execute("Billing..sp_TOLV_LoadLumpsum 'LS1'");
    EXPECT_EQ(rs.Fields("CollectorID").Text(), "CL02");
    EXPECT_EQ(rs.Fields("TransDate").Value().toDate(), QDate(2026, 12, 2)); // the first clerk's date is not written
}
