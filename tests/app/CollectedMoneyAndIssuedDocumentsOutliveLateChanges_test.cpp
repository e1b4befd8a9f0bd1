#include "LateChangeReaders.h"
#include "notes/frmPromisory.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QComboBox>

namespace collected_money_and_issued_documents {

using app_tests::Answers;
using lang::Currency;

class LateChangesOverMoneyAndDocuments : public app_tests::LateChangeReaders {
protected:
    // The stay's promissory note from its ledger: saved and printed (`button` 0) or reprinted (2); what it printed.
    QString promissoryNote(int button)
    {
        report::ShowRecorder shows;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        modals.On<frmPromisory>([this, button](frmPromisory& w) {
            if (button == 0)
                dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[button]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
        dialogs.Verify();
        for (const report::ShowRecord& shown : shows.Records())
            if (shown.layoutPath.endsWith("PromissoryNote.rpt", Qt::CaseInsensitive))
                return support::PrintedReportText(shown.report);
        ADD_FAILURE() << "no note printed";
        return {};
    }
    // What the account's open items print of the stay.
    Currency openItems(const QString& account)
    {
        return lastOfEach(printed("\\OpenItem.rpt", {account, "A", "Rizal Ave.", 0.0, 0.0, "", "", "", ""},
                                  report::LineKind::Detail, stay));
    }
    void dischargedOnThe8th()
    {
        data_->Execute("UPDATE Billing..tbTolvMaster SET DischargeDate = '2026-12-08 10:00:00' WHERE IDNum = '" + stay +
                       "'");
    }
    // The employer's receipt allocated (`bill` typed in the window of `command`), what the window tells kept.
    QStringList tryAllocation(const QString& bill, const char* command)
    {
        Answers told(Answers::Questions::Yes);
        told.no << "With WithHolding Tax?";
        modals.On<frmShowAllocation>([this, bill](frmShowAllocation& picker) {
            support::Activate(&picker);
            support::Type(picker.txtORNum, "LS7771");
            support::Click(picker.cmdFind[1]);
            ASSERT_EQ(picker.lvwLookUp->Count(), 1);
            support::Click(picker.cmdFind[0]);
            for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
                if (picker.lvwPatients->TextMatrix(row, 6) == stay)
                    picker.lvwPatients->SetRow(row);
            modals.On<frmAllocationPayment>([bill](frmAllocationPayment& w) {
                support::Focus(w.txtAmount[3]);
                support::Type(w.txtAmount[3], bill);
                support::Press(w.txtAmount[3], Qt::Key_Return);
                support::Click(w.cmdOptions[0]);
                if (w.IsLoaded())
                    w.Unload();
            });
            support::Click(picker.cmdSelect);
            if (picker.IsLoaded())
                picker.Unload();
        });
        frmMain::Default().Item(command)->trigger();
        return told.told;
    }
    int vouchers()
    {
        return scalar("Select Count(*) From Billing..tbBillRefundVoucher Where IDNum = '" + stay + "'").toInt();
    }
};

// ---- What was collected ----

// The employer's payment of 400.00 after the invoice, reversed in the correction window: the employer owes the whole
// stay again, which the standing invoice asks; nothing more is offered and no peso is counted twice.
TEST_F(LateChangesOverMoneyAndDocuments, APaymentReversedAfterTheInvoiceLeavesTheInvoiceAskingWhatIsOwed)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString invoice = transmit("E0777", stay);
    paymentOf("E0777", "PY7782", "400");
    ASSERT_EQ(owes("E0777"), Currency(1100));
    pickPostedLine("PY7782");
    transactionEntry(8, {"PY", "", "", ""});
    EXPECT_EQ(owes("E0777"), Currency(1500));
    EXPECT_EQ(openItems("E0777"), Currency(1500));
    EXPECT_EQ(invoiceAmount(invoice), Currency(1500));
    recompute(stay);
    EXPECT_EQ(offered("E0777"), Currency());
    expectEachAccountBilledWhole({"E0777"});
}

// The adjustment of an allocation takes back no more than the allocation paid out of the receipt: 1,000.00 of the
// bill taken back from an allocation of 400.00 is refused saying why, and the receipt and the stay keep what they
// held.
TEST_F(LateChangesOverMoneyAndDocuments, TheAllocationsAdjustmentTakesBackNoMoreThanWasAllocated)
{
    const support::PinnedClock clock(pinBothClocks());
    allocateReceipt("400");
    const Currency left = receiptLeft(), owed = owes("E0777");
    const int lines = linesOfStay();
    const QStringList told = tryAllocation("1000", "mnuAdjustmentCorrection");
    EXPECT_FALSE(Answers::saidSuccess(told)) << told.join(" | ").toStdString();
    EXPECT_FALSE(told.isEmpty());
    EXPECT_EQ(receiptLeft(), left);
    EXPECT_EQ(owes("E0777"), owed);
    EXPECT_EQ(linesOfStay(), lines);
    EXPECT_EQ(receiptCollected(), Currency(5000));
}

// A refund of 800.00 of an employer's credit of 500.00 is refused saying why: no voucher stands and the credit is
// whole.
TEST_F(LateChangesOverMoneyAndDocuments, ARefundOfMoreThanTheCreditIsRefused)
{
    const support::PinnedClock clock(pinBothClocks());
    paymentOf("E0777", "PY7781", "2000");
    ASSERT_EQ(owes("E0777"), Currency(-500));
    Answers told(Answers::Questions::Yes);
    modals.On<frmRefundVoucher>([](frmRefundVoucher& w) {
        support::Click(w.cmdNew);
        support::Focus(w.txtAmount);
        w.txtAmount->selectAll();
        support::Type(w.txtAmount, "800");
        w.optRefundType[0]->click();
        support::Click(w.cmdIssue);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[5]->click(); });
    EXPECT_FALSE(told.saidSuccess()) << told.all();
    EXPECT_FALSE(told.told.isEmpty());
    EXPECT_EQ(vouchers(), 0);
    EXPECT_EQ(owes("E0777"), Currency(-500));
}

// The employer paid 400.00, then the stay went to C0003, then a charge of 500.00 was posted: the charge is C0003's,
// which owes the rest of the stay and the charge; the employer's payment stays its own.
TEST_F(LateChangesOverMoneyAndDocuments, ALateChargeAfterTheStayMovedIsTheNewAccounts)
{
    const support::PinnedClock clock(pinBothClocks());
    paymentOf("E0777", "PY7782", "400");
    moveStayTo("C0003");
    ASSERT_EQ(owes("E0777") + owes("C0003"), Currency(1100));
    const Currency employer = owes("E0777");
    lateCharge();
    EXPECT_EQ(owes("E0777"), employer);
    EXPECT_EQ(owes("C0003"), Currency(1600) - employer);
    EXPECT_EQ(openItems("C0003"), owes("C0003"));
    expectEachAccountBilledWhole({"E0777", "C0003"});
}

// The package deal saved after the employer's invoice: what it moved on the bill is netted by the employer's next
// transmittal, the invoice asking what it asked.
TEST_F(LateChangesOverMoneyAndDocuments, APackageDealAfterTheInvoiceIsNettedByTheNextTransmittal)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString invoice = transmit("E0777", stay);
    const Currency moved = savePackageDeal();
    EXPECT_FALSE(moved.IsZero());
    EXPECT_EQ(owes("E0777"), Currency(1500) + moved);
    EXPECT_EQ(invoiceAmount(invoice), Currency(1500));
    expectEachAccountBilledWhole({"E0777"});
}

// The employer's invoice, a partition giving C0002 300.00, a charge of 500.00 and a payment of 400.00 reversed: the
// statement of each account (the multiple company summary), its aging and its open items state the same balance.
TEST_F(LateChangesOverMoneyAndDocuments, EveryAccountsStatementStatesWhatItsAgingSaysAfterTheChanges)
{
    const support::PinnedClock clock(pinBothClocks());
    transmit("E0777", stay);
    partitionFromLedger({{"C0002", "300", ""}});
    lateCharge();
    paymentOf("E0777", "PY7782", "400");
    pickPostedLine("PY7782");
    transactionEntry(8, {"PY", "", "", ""});
    EXPECT_EQ(owes("E0777"), Currency(1700));
    EXPECT_EQ(owes("C0002"), Currency(300));
    for (const QString& account : {QString("E0777"), QString("C0002")}) {
        SCOPED_TRACE(account.toStdString());
        EXPECT_EQ(statementOf(account, 10), owes(account));
        EXPECT_EQ(openItems(account), owes(account));
    }
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// ---- The year's end ----

// The employer paid 1,000.00 of the discharged stay; the recompute and the purge leave its header, its account and
// what it owes (500.00), which the aging, the open items and the next transmittal all carry.
TEST_F(LateChangesOverMoneyAndDocuments, ThePurgeKeepsTheHeaderOfAStayThatStillOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    dischargedOnThe8th();
    paymentOf("E0777", "PY7790", "1000");
    throughTheGate("Recompute AR - In Patient");
    throughTheGate("Purging");
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(scalar("Select AccountNum From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toString().trimmed(),
              "E0777");
    EXPECT_EQ(owes("E0777"), Currency(500));
    EXPECT_EQ(openItems("E0777"), Currency(500));
    expectEachAccountBilledWhole({"E0777"});
}

// "Transfer Old Transactions" of the month's first ten days over an invoiced stay that nobody paid: the employer
// still owes its 1,500.00 on the aging and the open items, and the invoice asks it; the transfer leaves the unpaid
// stay's lines or every reader reads them where they went.
TEST_F(LateChangesOverMoneyAndDocuments, TransferringOldTransactionsKeepsWhatAnUnpaidStayOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    dischargedOnThe8th();
    const QString invoice = transmit("E0777", stay);
    const QString issued = invoiceReprint(invoice);
    const QStringList told = throughTheGate("Transfer Old Transactions");
    EXPECT_EQ(owes("E0777"), Currency(1500)) << told.join(" | ").toStdString();
    EXPECT_EQ(openItems("E0777"), Currency(1500));
    EXPECT_EQ(invoiced("E0777"), Currency(1500));
    EXPECT_EQ(invoiceReprint(invoice), issued);
    expectEachAccountBilledWhole({"E0777"});
}

// Paid whole and closed by the recompute, the stay is overpaid by a late payment of 300.00: the credit opens the stay
// (or keeps it from the purge), and the purge leaves its header, so the credit can still be refunded.
TEST_F(LateChangesOverMoneyAndDocuments, APaymentAfterTheRecomputeClosedTheStayKeepsItsCreditFromThePurge)
{
    const support::PinnedClock clock(pinBothClocks());
    dischargedOnThe8th();
    paymentOf("E0777", "PY7790", "1500");
    throughTheGate("Recompute AR - In Patient");
    paymentOf("E0777", "PY7791", "300");
    throughTheGate("Purging");
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(owes("E0777"), Currency(-300));
    refundVoucher(stay, "300", 0);
    EXPECT_EQ(owes("E0777"), Currency());
}

// A stay shared with C0002 (300.00), the employer's part paid whole: the stay still owes the company's share, so
// the recompute leaves it open, the purge keeps its header, and "Transfer Old Transactions" leaves the company owing
// its share on every reader and offered it by its transmittal.
TEST_F(LateChangesOverMoneyAndDocuments, TheYearEndKeepsASharedStayWhoseCompanyStillOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    dischargedOnThe8th();
    partitionFromLedger({{"C0002", "300", ""}});
    paymentOf("E0777", "PY7790", "1200");
    ASSERT_TRUE(owes("E0777").IsZero());
    ASSERT_EQ(owes("C0002"), Currency(300));
    throughTheGate("Recompute AR - In Patient");
    EXPECT_NE(scalar("Select IsNull(AccountStatus, '') From Billing..tbTolvMaster Where IDNum = '" + stay + "'")
                  .toString()
                  .trimmed(),
              "C");
    throughTheGate("Purging");
    EXPECT_EQ(headers(), 1);
    const QStringList told = throughTheGate("Transfer Old Transactions");
    EXPECT_EQ(owes("C0002"), Currency(300)) << told.join(" | ").toStdString();
    EXPECT_EQ(openItems("C0002"), Currency(300));
    EXPECT_TRUE(owes("E0777").IsZero());
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// ---- Documents as issued ----

// Invoice 1 (1,500.00), a late charge billed on invoice 2 (500.00), a partition giving C0002 300.00, then invoice 2
// cancelled: invoice 1 reprints as issued, and each account's standing invoices and next offer are what it owes.
TEST_F(LateChangesOverMoneyAndDocuments, AnInvoiceReprintsAsIssuedThroughAPartitionAndALaterCancellation)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString first = transmit("E0777", stay);
    const QString issued = invoiceReprint(first);
    ASSERT_FALSE(issued.isEmpty());
    lateCharge();
    const QString second = transmit("E0777", stay);
    ASSERT_NE(second, first);
    EXPECT_EQ(invoiceAmount(second), Currency(500));
    partitionFromLedger({{"C0002", "300", ""}});
    cancelInvoice(second);
    EXPECT_EQ(invoiceReprint(first), issued);
    EXPECT_EQ(owes("E0777") + owes("C0002"), Currency(2000));
    EXPECT_EQ(owes("C0002"), Currency(300));
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// The note signed for the stay's 1,500.00 reprints as signed after the laboratory is reversed and the senior
// citizen's discount saved.
TEST_F(LateChangesOverMoneyAndDocuments, ThePromissoryNoteReprintsAsSignedAfterAReversalAndADiscount)
{
    const support::PinnedClock clock(pinBothClocks());
    ASSERT_FALSE(promissoryNote(0).isEmpty());
    const QString signed_ = promissoryNote(2);
    EXPECT_EQ(support::PrintedAfter(signed_, "Amount due"), Currency(1500)) << signed_.toStdString();
    slipReversed();
    seniorDiscount();
    EXPECT_EQ(promissoryNote(2), signed_);
}

} // namespace collected_money_and_issued_documents
