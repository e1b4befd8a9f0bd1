#include "ReceivableStay.h"
#include "core/frmMain.h"
#include "invoicing/frmInvoiceCancellation.h"
#include "invoicing/frmInvoicing.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/report/ShowRecorder.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <map>

namespace late_changes {

using lang::Currency;

// What the transmittal window offers of a stay an account has nothing of to bill.
const Currency kNotListed = Currency::FromDouble(-777777);

// The accounts a change after a document can leave owing the stay: the employer (the stay's own), the HMO and another
// company a partition gives shares to.
const QStringList kAccounts{"E0777", "C0002", "C0003"};

// The employee's stay 7000771 (E0777) with laboratory of 1,000.00 and doctor 1001's fee of 500.00, billed by its
// account's transmittal and then changed through the program's windows.
class LateChanges : public app_tests::ReceivableStay {
public:
    // The saves a story makes, each through its window.
    using ReceivableStay::partitionFromLedger;
    using ReceivableStay::paymentOf;
    using ReceivableStay::pickPostedLine;
    using ReceivableStay::seniorDiscount;
    using ReceivableStay::stay;
    using ReceivableStay::transactionEntry;
    using ReceivableStay::transmit;

protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
    }

    Currency owes(const QString& account) { return aged(true, account); }

    // What the account's invoices that stand (none cancelled) ask of the stay, as the reprint window lists them.
    Currency invoiced(const QString& account)
    {
        Currency asked;
        for (const QList<QVariant>& row : rowsOf("Billing..sp_TOLV_LoadInvoices_PerIDNum '" + account + "'"))
            if (row.value(2).toString() == stay)
                asked += lang::CurrencyOrZero(row.value(4).toString());
        return asked;
    }

    // What the account's transmittal window offers of the stay.
    Currency offered(const QString& account)
    {
        const auto listed = std::make_shared<Currency>(kNotListed);
        modals.On<frmInvoicing>([=, this](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            if (rowsOf("Billing..sp_TOLV_LoadPatientsPerAccountNum_New '" + account +
                       "', 'A', '12/01/2026', '12/10/2026', '', '1'")
                    .isEmpty())
                dialogs.Expect("No stay of the account is left to bill in the period.");
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == stay)
                    *listed = lang::CurrencyOrZero(w.grdPatients->TextMatrix(row, 4));
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        return *listed;
    }

public:
    // The main window's invoice cancellation, the whole invoice.
    void cancelInvoice(const QString& account, const QString& invoice)
    {
        modals.On<frmInvoiceCancellation>([=, this](frmInvoiceCancellation& w) {
            support::Activate(&w);
            w.txtAccount[0]->setFocus();
            QTest::keyClicks(w.txtAccount[0], account);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            for (int row = 1; row < w.grdInvoices->Rows(); ++row)
                if (w.grdInvoices->TextMatrix(row, 2) == invoice)
                    w.grdInvoices->SetRow(row);
            dialogs.Expect("Are you sure you want to cancel invoice #: " + invoice + "?").Answer(ui::vbYes);
            dialogs.Expect("Invoice # " + invoice + " was successfully cancelled");
            w.fltOptions[0]->click();
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoiceCancellation")->trigger();
        dialogs.Verify();
    }

protected:
    // Each account's invoices that stand and what its transmittal offers next add up to what it owes, as the aging
    // states it (a payment that named no invoice is netted by the next transmittal); the next invoice asks what was
    // offered, and nothing is offered after it.
    void expectEveryAccountBilledWhole()
    {
        recompute(stay);
        for (const QString& account : kAccounts) {
            SCOPED_TRACE(account.toStdString());
            const Currency left = offered(account);
            const Currency next = left == kNotListed ? Currency() : left;
            EXPECT_EQ(invoiced(account) + next, owes(account))
                << "invoiced " << invoiced(account).ToString().toStdString() << ", offered "
                << next.ToString().toStdString();
            if (left == kNotListed)
                continue;
            const QString invoice = transmit(account, stay);
            EXPECT_EQ(lang::CurrencyOrZero(
                          scalar("Select Amount From Billing..tbTolvInvoiceMaster Where InvoiceNum = '" + invoice + "'")
                              .toString()),
                      left);
            EXPECT_EQ(offered(account), kNotListed);
            EXPECT_EQ(invoiced(account), owes(account));
        }
    }
};

// A story of the stay told through the windows; it answers what the employer (E0777) owes at its end.
struct Story {
    const char* name;
    std::function<Currency(LateChanges&)> told;
};

void PrintTo(const Story& story, std::ostream* out)
{
    *out << story.name;
}

class LateChangeAfterTheInvoice : public LateChanges, public ::testing::WithParamInterface<Story> {};

// Each change after the employer's invoice is billed by the employer's next transmittal (or by the account the
// change gave a share), never lost between the invoice and what the account owes.
TEST_P(LateChangeAfterTheInvoice, IsBilledByTheNextTransmittal)
{
    const support::PinnedClock clock(pinBothClocks());
    const Currency employerOwes = GetParam().told(*this);
    EXPECT_EQ(owes("E0777"), employerOwes);
    expectEveryAccountBilledWhole();
}

const Story kStories[] = {
    {"ALateCharge",
     [](LateChanges& t) {
         EXPECT_FALSE(t.transmit("E0777", t.stay).isEmpty());
         t.transactionEntry(3, {"LB", "LB101", "CS7772", "5", "", "", ""});
         return Currency(2000);
     }},
    {"ALateChargeAndAPaymentThatNamedNoInvoice",
     [](LateChanges& t) {
         EXPECT_FALSE(t.transmit("E0777", t.stay).isEmpty());
         t.paymentOf("E0777", "PY7782", "400");
         t.transactionEntry(3, {"LB", "LB101", "CS7772", "5", "", "", ""});
         return Currency(1600);
     }},
    {"ASlipReversed",
     [](LateChanges& t) {
         EXPECT_FALSE(t.transmit("E0777", t.stay).isEmpty());
         t.pickPostedLine("CS7771");
         t.transactionEntry(8, {"LB", "", "", ""});
         return Currency(500);
     }},
    {"ADiscountSaved",
     [](LateChanges& t) {
         EXPECT_FALSE(t.transmit("E0777", t.stay).isEmpty());
         const auto [bill, fees] = t.seniorDiscount();
         EXPECT_LT(bill + fees, Currency());
         return Currency(1500) + bill + fees;
     }},
    {"AnInvoiceCancelledAfterAPartitionWasBilled",
     [](LateChanges& t) {
         const QString first = t.transmit("E0777", t.stay);
         EXPECT_FALSE(first.isEmpty());
         t.partitionFromLedger({{"C0002", "300", ""}});
         const QString second = t.transmit("E0777", t.stay);
         EXPECT_NE(second, first);
         t.cancelInvoice("E0777", first);
         return Currency(1200);
     }},
    {"AShareMovedToAnotherCompanyAfterBothWereBilled",
     [](LateChanges& t) {
         t.partitionFromLedger({{"C0002", "300", ""}});
         EXPECT_FALSE(t.transmit("E0777", t.stay).isEmpty());
         EXPECT_FALSE(t.transmit("C0002", t.stay).isEmpty());
         t.partitionFromLedger({{"C0003", "300", ""}});
         return Currency(1200);
     }},
};

INSTANTIATE_TEST_SUITE_P(Stories, LateChangeAfterTheInvoice, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& info) { return std::string(info.param.name); });

} // namespace late_changes

namespace late_changes {

// Delete Doctor in transaction entry for doctor 1001, the messages it answers with expected.
class DeleteDoctorOverDocuments : public LateChanges {
protected:
    void deleteDoctor(const QStringList& messages)
    {
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            type(w, {"MD", "1001"});
            ASSERT_TRUE(w.cmdOptions[3]->isEnabled());
            dialogs.Expect("This action cannot be undone. Are you sure?").Answer(ui::vbYes);
            for (const QString& message : messages)
                dialogs.Expect(message);
            support::Click(w.cmdOptions[3]);
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
        dialogs.Verify();
    }
    Currency feeLines()
    {
        return lang::CurrencyOrZero(
            scalar("Select IsNull(Sum(Amount), 0) From Billing..tbBillDailyBill Where IDNum = '" + stay +
                   "' And ItemID = '1001'")
                .toString());
    }
};

// A fee another document rests on is not deleted: the window names the document, and the fee, what each account owes
// and what the document asks stay as they were.
TEST_F(DeleteDoctorOverDocuments, RefusesAFeeInvoicedSharedOrDisbursedNamingTheDocument)
{
    const support::PinnedClock clock(pinBothClocks());
    const struct {
        const char* story;
        std::function<QString()> told; // answers the refusal
    } stories[] = {
        // Told in turn on the one stay: each document the story adds is the one named first.
        {"disbursed",
         [this] {
             // What the cashier's collection of the fee and its disbursement to the doctor left, the payment since
             // taken back by a correction.
             data_->Execute("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientClass, "
                            "PaymentType, Amount, PostingDate, DisbDocNumber) VALUES ('2026-12-03 09:00:00', '1001', "
                            "'7000771', 'I', 'CC', 500, '2026-12-05 09:00:00', 'DV0042')");
             return QString("The fee of doctor 1001 of stay 7000771 was disbursed to the doctor on document DV0042: a "
                            "disbursed fee is not deleted.");
         }},
        {"shared by the partition",
         [this] {
             partitionFromLedger({{"C0002", "300", "50"}});
             return QString("The partition of stay 7000771 gives account C0002 a share of the fee of doctor 1001: take "
                            "the share out of the partition first.");
         }},
        {"invoiced",
         [this] {
             const QString invoice = transmit("E0777", stay);
             return "The fee of doctor 1001 of stay 7000771 is billed on invoice " + invoice +
                    ": an invoiced fee is taken back by a correction, not deleted.";
         }},
    };
    for (const auto& story : stories) {
        SCOPED_TRACE(story.story);
        const QString refusal = story.told();
        const Currency employer = owes("E0777"), hmo = owes("C0002"), asked = invoiced("E0777");
        deleteDoctor({refusal, "No Record was deleted."});
        EXPECT_EQ(feeLines(), Currency(500));
        EXPECT_EQ(owes("E0777"), employer);
        EXPECT_EQ(owes("C0002"), hmo);
        EXPECT_EQ(invoiced("E0777"), asked);
    }
}

} // namespace late_changes

namespace late_changes {

// The employer's receipt LS7771 of 5,000.00 allocated in part to the stay; a correction of its line.
class ReceiptLineCorrected : public LateChanges {
protected:
    Currency receiptLeft()
    {
        return lang::CurrencyOrZero(
            scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toString());
    }
};

// The correction window refuses to reverse a line an allocation paid out of the receipt, sending the clerk to the
// allocation's adjustment, which gives the receipt back what the line took: nothing is posted, and the receipt, the
// stay and the account keep what they held. Reversed here, 400.00 collected stood neither on the stay nor on the
// receipt.
TEST_F(ReceiptLineCorrected, IsRefusedAndSentToTheAllocationsAdjustment)
{
    const support::PinnedClock clock(pinBothClocks());
    const Currency fees = allocateReceipt("400");
    const Currency left = receiptLeft();
    EXPECT_EQ(left, Currency(5000) - Currency(400) + fees);
    const Currency owed = owes("E0777");
    modals.On<frmTransactionEntry>([this](frmTransactionEntry& w) {
        pickPostedLine("LS7771");
        type(w, {"CP", "", "", ""});
        dialogs.Expect("The CP line of receipt LS7771 was paid out of the receipt by its allocation: take it back "
                       "through Allocation of Payment > Adjustment/Correction, which gives the receipt back what the "
                       "line took. Nothing was saved.");
        w.cmdOptions[0]->click();
        w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[8]->click(); });
    dialogs.Verify();
    EXPECT_EQ(receiptLeft(), left);
    EXPECT_EQ(owes("E0777"), owed);
    EXPECT_EQ(lang::CurrencyOrZero(scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where RefNum = 'LS7771' "
                                          "And RevenueID = 'CP'")
                                       .toString()),
              Currency(400));
}

// A payment typed in transaction entry under the lump sum's number is refused: the allocation spends the receipt,
// drawing on what it has left. Saved, 5,000.00 paid the stay while the receipt still offered its 5,000.00.
TEST_F(ReceiptLineCorrected, APaymentTypedUnderTheLumpSumsNumberIsRefusedAndTheReceiptKeepsItsMoney)
{
    const Currency owed = owes("E0777");
    modals.On<frmTransactionEntry>([this](frmTransactionEntry& w) {
        type(w, {"PY", "LS7771", "1", "5000", ""});
        dialogs.Expect("Receipt LS7771 is a lump sum's: pay the stay out of it through Allocation of Payment, which "
                       "draws the PY line on what the receipt has left. Nothing was saved.");
        w.cmdOptions[0]->click();
        w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    dialogs.Verify();
    EXPECT_EQ(receiptLeft(), Currency(5000));
    EXPECT_EQ(owes("E0777"), owed);
    EXPECT_EQ(scalar("Select count(*) From Billing..tbBillDailyBill Where RefNum = 'LS7771'").toInt(), 0);
}

} // namespace late_changes

namespace late_changes {

// The employer paid 2,000.00 of a stay of 1,500.00 and the stay was then given another company: the employer keeps the
// credit of its hospital bill (1,000.00), the company owes the fee. The refund of the stay's excess the ledger issues
// (its account box showing the new company) pays the employer's credit out; posted under the new company, it had the
// company owe 1,000.00 and left the employer's credit whole.
TEST_F(LateChanges, ARefundAfterTheStayMovedPaysOutTheCreditOfTheAccountThatPaid)
{
    const support::PinnedClock clock(pinBothClocks());
    paymentOf("E0777", "PY7781", "2000");
    moveStayTo("C0003");
    ASSERT_EQ(owes("E0777"), Currency(-1000));
    ASSERT_EQ(owes("C0003"), Currency(500));
    refundVoucher(stay, "500", 0);
    EXPECT_EQ(owes("E0777"), Currency(-500));
    EXPECT_EQ(owes("C0003"), Currency(500));
    EXPECT_EQ(
        scalar("Select AccountNum From Billing..tbBillRefundVoucher Where IDNum = '" + stay + "'").toString().trimmed(),
        "E0777");
}

} // namespace late_changes
