/*
 * Drives the invoice cancellation window from its menu command and checks what the billing tables
 * hold afterwards. Each test bills company C001 through the fixture, registers a handler that
 * works the window while it is open, and queues every message box before the click or key that
 * raises it. The handler has to be registered before the menu command runs; the checks after that
 * command then read what the window left in the database. Both ways of cancelling are covered, the
 * whole invoice and one stay's part, along with a failing procedure and two workstations holding
 * the same invoice.
 */
#include "InvoicingFixture.h"

#include "invoicing/frmInvoiceCancellation.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TEST_F(InvoicingTest, AWholeInvoiceCancelledFreesItsStaysToBeBilledAgain)
{
    GenerateC001();
    modals.On<frmInvoiceCancellation>([this](frmInvoiceCancellation& w) {
        SearchInvoicesFor(w, "C001");
        ASSERT_EQ(w.grdInvoices->TextMatrix(1, 2), "00000042");
        // The X key on the list asks the same question as the button below. Answering No has to
        // leave the three ledger lines of the invoice billed.
        dialogs.Expect("Are you sure you want to cancel invoice #: 00000042?").Answer(ui::vbNo);
        QTest::keyClick(w.grdInvoices, Qt::Key_X);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = '00000042'"), 3);
        dialogs.Expect("Are you sure you want to cancel invoice #: 00000042?")
            .WithStyle(ui::vbQuestion | ui::vbYesNo)
            .Answer(ui::vbYes);
        dialogs.Expect("Invoice # 00000042 was successfully cancelled").WithStyle(ui::vbInformation);
        w.fltOptions[0]->click();
        EXPECT_TRUE(sent().contains("Billing..sp_TOLV_CancelInvoiceMaster '00000042'"));
        // The list is disabled once its invoice is gone, so a second cancellation cannot start
        // from the old row.
        EXPECT_FALSE(w.grdInvoices->isEnabled());
        // Esc does nothing here.
        QTest::keyClick(w.txtAccount[0], Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
    });
    openers::FindCommand("mnuInvoiceCancellation")();
    EXPECT_EQ(scalar("SELECT Status FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '00000042'"), "C");
    // The master row stays with status C, while the ledger lines lose their invoice number and the
    // transmittal rows go. That is what lets the stays be billed again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvTransmittal"), 0);
    OpenNew([](frmInvoicing& w) {
        Search(w, "C001");
        // Four rows are the heading and three entries that C001 is offered again.
        EXPECT_EQ(w.grdPatients->Rows(), 4);
    });
}

TEST_F(InvoicingTest, OnePatientsPartIsCancelledOnlyByThePreparerWhileTheRuleIsOn)
{
    GenerateC001();
    // The invoice is put under 00999, a preparer other than 00123, so the first attempt meets the
    // rule. Changing UserID to 00123 further down is the one thing that lets the second attempt
    // through.
    exec({"INSERT INTO Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) VALUES ('00123', "
          "'SANTOS', 'ANA', 'B')",
          "UPDATE Billing..tbTolvInvoiceMaster SET UserID = '00999' WHERE InvoiceNum = '00000042'"});
    ModTOLV::IsAllowTransmittalValidateCancel = true;
    modals.On<frmInvoiceCancellation>([this](frmInvoiceCancellation& w) {
        w.chkCancel->click();
        EXPECT_TRUE(w.txtSearch->isVisible());
        SearchInvoicesFor(w, "00000042");
        // Per stay, the list has a row for each stay of the invoice: the heading, 100 and 101.
        ASSERT_EQ(w.grdInvoices->Rows(), 3);
        // The filter leaves the heading and stay 101, which moves 101 to row 1. The question that
        // follows names 101, so the cancellation goes by the filtered list.
        QTest::keyClicks(w.txtSearch, "DELA");
        ASSERT_EQ(w.grdInvoices->Rows(), 2);
        EXPECT_EQ(w.grdInvoices->TextMatrix(1, 3), "101");
        dialogs.Expect("Are you sure you want to cancel invoice #: 00000042? and IDNumber: 101").Answer(ui::vbYes);
        dialogs.Expect("You are not allowed to cancel. The Invoice #: 00000042 was prepared by ")
            .WithStyle(ui::vbCritical)
            .WithTitle("Important!");
        w.fltOptions[0]->click();
        // The refusal comes after the Yes, so the ledger is counted to show that nothing was
        // written before the check.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = '00000042'"), 3);

        exec({"UPDATE Billing..tbTolvInvoiceMaster SET UserID = '00123' WHERE InvoiceNum = '00000042'"});
        dialogs.Expect("Are you sure you want to cancel invoice #: 00000042? and IDNumber: 101").Answer(ui::vbYes);
        dialogs.Expect("Invoice # 00000042 and IDNumber: 101 was successfully cancelled");
        w.fltOptions[0]->click();
        // The list shows the invoice's stays again, without the patient filter.
        EXPECT_EQ(w.grdInvoices->Rows(), 2);
        EXPECT_EQ(w.grdInvoices->TextMatrix(1, 3), "100");
    });
    openers::FindCommand("mnuInvoiceCancellation")();
    // Of the three ledger lines one belonged to stay 101; the two of stay 100 remain billed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = '00000042'"), 2);
    // The invoice total is reduced with the stay: the reprint layouts print 13,345.60 for this
    // fixture invoice, and 12,345.60 is left once 101 is taken out.
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '00000042'").toDouble(),
              12345.6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbEndorsementReprint WHERE IDNum = '101'"), 0);
}

TEST_F(InvoicingTest, AFailedPatientCancellationKeepsTheStayBilled)
{
    GenerateC001();
    // The procedure that fails is the one for the invoice's amount. The counts at the end show
    // that the whole cancellation is undone with it: three ledger lines and two transmittal rows,
    // as billed.
    FailingProcedure refused("sp_TOLV_CancelInvoiceMaster_PerIDNum_Amount", "Total refused.");
    modals.On<frmInvoiceCancellation>([this](frmInvoiceCancellation& w) {
        w.chkCancel->click();
        SearchInvoicesFor(w, "C001");
        dialogs.Expect("Are you sure you want to cancel invoice #: 00000042? and IDNumber: 100").Answer(ui::vbYes);
        dialogs.Expect("Total refused.").WithStyle(ui::vbCritical);
        w.fltOptions[0]->click();
    });
    openers::FindCommand("mnuInvoiceCancellation")();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = '00000042'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvTransmittal"), 2);
}

// Two clerks list the same invoice (the whole of it, then one stay's part) in two windows and choose it before either
// confirms. The first cancels it; the second finds it cancelled inside its save and says so, sending nothing.
TEST_F(InvoicingTest, AnInvoiceCancelledOnAnotherWorkstationIsNotCancelledAgain)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    for (const bool perStay : {false, true}) {
        SCOPED_TRACE(perStay);
        GenerateC001();
        // A window of its own, so that each workstation keeps its own list and its own choice.
        frmInvoiceCancellation second;
        QString invoice, stay, what;
        modals.On<frmInvoiceCancellation>([&](frmInvoiceCancellation& first) {
            if (perStay)
                first.chkCancel->click();
            SearchInvoicesFor(first, "C001");
            // The number is read from the list instead of written as 00000042, because the second
            // pass bills C001 again after the first pass has cancelled its invoice.
            invoice = first.grdInvoices->TextMatrix(1, 2);
            stay = perStay ? first.grdInvoices->TextMatrix(1, 3) : QString();
            what = "Invoice # " + invoice + (perStay ? " and IDNumber: " + stay : QString());
            const QString question =
                "Are you sure you want to cancel invoice #: " + invoice + (perStay ? "? and IDNumber: " + stay : "?");
            // The second window must list the invoice before the first one cancels it, or it would
            // have no outdated row to confirm. It is shown modeless because this code already runs
            // inside the first window's handler.
            AsWorkstation(other, [&] {
                second.Show(ui::Modeless);
                if (perStay)
                    second.chkCancel->click();
                SearchInvoicesFor(second, "C001");
                ASSERT_EQ(second.grdInvoices->TextMatrix(1, 2), invoice);
            });
            dialogs.Expect(question).Answer(ui::vbYes);
            dialogs.Expect(what + " was successfully cancelled");
            first.fltOptions[0]->click();
            first.fltOptions[1]->click();
            AsWorkstation(other, [&] {
                // Emptied so that the loop below sees just the statements of this attempt.
                other->Log().Clear();
                dialogs.Expect(question).Answer(ui::vbYes);
                dialogs
                    .Expect(what + " was cancelled on another workstation since it was listed: it is cancelled now, "
                                   "open then. Nothing was saved: please search the invoices again.")
                    .WithStyle(ui::vbCritical);
                second.fltOptions[0]->click();
                // The whole-invoice and the per-stay procedures both start with this name, so one
                // check serves both passes.
                for (const QString& sql : other->Log().Texts())
                    EXPECT_FALSE(sql.contains("sp_TOLV_CancelInvoiceMaster")) << sql.toStdString();
                second.Unload();
            });
        });
        openers::FindCommand("mnuInvoiceCancellation")();
    }
}
