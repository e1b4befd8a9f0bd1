#include "ReceivableStay.h"
#include "accounts/frmManualPosting.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "core/Openers.h"
#include "core/frmMain.h"
#include "core/frmReportViewervbModal.h"
#include "core/frmTransferPassword.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmPackageEntry.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "invoicing/frmInvoiceCancellation.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmInvoicing.h"
#include "notes/frmPromisory.h"
#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Currency.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/MaskedEdit.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReportDate.h"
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
    using ReceivableStay::allocateReceipt;
    using ReceivableStay::moveStayTo;
    using ReceivableStay::partitionFromLedger;
    using ReceivableStay::paymentOf;
    using ReceivableStay::pickPostedLine;
    using ReceivableStay::salaryDeduction;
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

public:
    Currency owes(const QString& account) { return aged(true, account); }

protected:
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
    // Each account's invoices that stand and what its transmittal offers next add up to what it owes, as the aging and
    // the open items state it (a payment that named no invoice is netted by the next transmittal); the next invoice
    // asks what was offered, and nothing is offered after it.
    void expectEveryAccountBilledWhole()
    {
        recompute(stay);
        for (const QString& account : kAccounts) {
            SCOPED_TRACE(account.toStdString());
            // The open items of the account print what it owes of the stay.
            EXPECT_EQ(lastOfEach(printed("\\OpenItem.rpt", {account, "A", "Rizal Ave.", 0.0, 0.0, "", "", "", ""},
                                         report::LineKind::Detail, stay)),
                      owes(account));
            const Currency left = offered(account);
            const Currency next = left == kNotListed ? Currency() : left;
            // A credit of an account that no invoice bills is paid back or allocated, never billed.
            if (left == kNotListed && invoiced(account).IsZero() && owes(account) < Currency())
                continue;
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
    {"ThePatientsShareMovedToAnotherCompanyAfterTheInvoice",
     [](LateChanges& t) {
         t.partitionFromLedger({{"00007771", "300", ""}});
         EXPECT_FALSE(t.transmit("E0777", t.stay).isEmpty());
         t.partitionFromLedger({{"C0003", "300", ""}});
         // The patient's share went to the company: the patient owes nothing, and the employer's invoice and the
         // company's next one bill the stay's 1,500.00 once.
         EXPECT_EQ(t.owes("00007771"), Currency());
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

// A credit that leaves the employer charged nothing of the bill, no less, is carried: 800.00 of the laboratory given
// to C0002, then the senior citizen's discount of 200.00 of the bill and 100.00 of the fee.
TEST_F(LateChanges, ACreditThatLeavesTheEmployerNothingOfWhatThePartitionLeftIsCarried)
{
    const support::PinnedClock clock(pinBothClocks());
    partitionFromLedger({{"C0002", "800", ""}});
    const auto [bill, fees] = seniorDiscount();
    EXPECT_EQ(bill + fees, Currency(-300));
    EXPECT_EQ(owes("E0777"), Currency(400));
    EXPECT_EQ(owes("C0002"), Currency(800));
}

// The employer paid 2,000.00 of the stay's 1,500.00 and the stay was then given C0003, which owes the fee alone: the
// laboratory's slip reversed under C0003 would leave it a credit of 1,000.00 the employer paid. The correction is
// refused naming the employer, to which the clerk gives the stay back for the change; nothing is stored.
TEST_F(LateChanges, ACorrectionAfterTheStayMovedIsRefusedWhereItWouldLeaveTheNewAccountACreditTheOldOnePaid)
{
    const support::PinnedClock clock(pinBothClocks());
    paymentOf("E0777", "PY7781", "2000");
    moveStayTo("C0003");
    ASSERT_EQ(owes("C0003"), Currency(500));
    modals.On<frmTransactionEntry>([this](frmTransactionEntry& w) {
        pickPostedLine("CS7771");
        type(w, {"LB", "", "", ""});
        dialogs.Expect("Stay 7000771 was given C0003 after E0777 paid 1,000.00 of its lines, and this change would "
                       "leave C0003 charged -1,000.00 of the hospital bill, less than nothing: a credit it never paid, "
                       "where E0777 paid it. Give the stay back to E0777 first, make the change there and give the "
                       "stay to C0003 again. Nothing was saved.");
        w.cmdOptions[0]->click();
        w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[8]->click(); });
    dialogs.Verify();
    EXPECT_EQ(owes("E0777"), Currency(-1000));
    EXPECT_EQ(owes("C0003"), Currency(500));
}

// 900.00 of the stay's laboratory of 1,000.00 given to C0002 by the partition, then a credit saved on the stay beyond
// the 100.00 the employer keeps: the employer would hold a credit of the share it never paid while C0002 owes a share
// of charges the credit took back. Each window refuses the save naming the shares, and nothing is stored: what each
// account owes and is offered stays as it was.
TEST_F(LateChanges, ACreditBeyondWhatThePartitionLeftTheEmployerIsRefused)
{
    const support::PinnedClock clock(pinBothClocks());
    const struct {
        const char* credit;
        const char* left; // what the employer would be charged of the bill
        std::function<void(const QString& refused)> saved;
    } credits[] = {
        // 20% of the laboratory, 200.00.
        {"the senior citizen's discount", "-100.00",
         [this](const QString& refused) {
             modals.On<frmDiscountComputation>([refused, this](frmDiscountComputation& w) {
                 w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("CF", Qt::MatchStartsWith));
                 support::Click(w.cmdGo);
                 if (!w.chkSeniorCitizen->isChecked())
                     w.chkSeniorCitizen->click();
                 support::Click(w.cmdCompute);
                 dialogs.Expect(refused);
                 support::Click(w.cmdSaveDiscount);
                 w.cmdCancelDiscount->click();
             });
             openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[14]->click(); });
         }},
        // The package's price of 500.00 for the laboratory of 1,000.00.
        {"the package deal", "-400.00",
         [this](const QString& refused) {
             modals.On<frmPackageEntry>([refused, this](frmPackageEntry& w) {
                 w.txtPackageCode->setFocus();
                 w.txtPackageCode->clear();
                 QTest::keyClicks(w.txtPackageCode, "PKE01");
                 QTest::keyClick(w.txtPackageCode, Qt::Key_Return);
                 dialogs.Expect(refused);
                 w.Command2->click();
                 if (w.IsLoaded())
                     w.Unload();
             });
             openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions_Click(15); });
         }},
    };
    partitionFromLedger({{"C0002", "900", ""}});
    const Currency employer = owes("E0777"), hmo = owes("C0002");
    ASSERT_EQ(hmo, Currency(900));
    for (const auto& credit : credits) {
        SCOPED_TRACE(credit.credit);
        credit.saved(QString("The partition of stay 7000771 gives its other accounts 900.00 of the hospital bill, and "
                             "this change would leave E0777 charged %1 of it, less than nothing: a credit it never "
                             "paid. Reset the partition or lower its shares first. Nothing was saved.")
                         .arg(credit.left));
        dialogs.Verify();
        EXPECT_EQ(owes("E0777"), employer);
        EXPECT_EQ(owes("C0002"), hmo);
    }
    expectEveryAccountBilledWhole();
}

} // namespace late_changes

namespace late_changes {

// A document the stay's lines rest on, issued through its window before the change.
struct Document {
    const char* name;
    std::function<void(LateChanges&)> issued;
    // What the clerk does first to change the stay after it, as the program asks; nothing for most.
    std::function<void(LateChanges&)> reopened = {};
};
// A change of the stay's lines after the document, through its window; answers by how much it changed what the stay
// owes.
struct Change {
    const char* name;
    std::function<Currency(LateChanges&)> made;
};

// The stay's documents and changes beyond the employer's invoice, each through its window, and the readers of them.
class LateDocuments : public LateChanges {
public:
    // Doctor 1001's fee of the stay as the cashier collected it (12/03), disbursed to the doctor by the in-patients'
    // final disbursement of the month's first ten days.
    void disburseTheFee()
    {
        data_->Execute("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                       "PaymentType, Amount, Rate, ClearingDays) VALUES ('2026-12-03 10:00:00', '1001', '7000771', "
                       "'ZAMORA, LUIS R', 'I', 'CC', 500, 0, 0)");
        frmMain::Default().Item("mnuDetails")->trigger();
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 10));
        }
        w.optInPatient->click();
        dialogs.Expect("Disbursement successfully posted!");
        w.cmdPost->click();
        w.cmdCancel->click();
        ASSERT_FALSE(
            scalar("Select DisbDocNumber From Billing..tbBillDoctorsFee Where IDNum = '7000771'").toString().isEmpty());
    }

    // The stay's promissory note saved and printed from its ledger.
    void signANote()
    {
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        modals.On<frmPromisory>([this](frmPromisory& w) {
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
        ASSERT_EQ(scalar("Select Count(*) From Billing..tbTolvPromisory Where IDNum = '7000771'").toInt(), 1);
    }

    // The year's end: the stay paid whole, the receivables of the in-patients recomputed (a stay owing nothing is
    // closed) and the closed headers purged, each through the maintenance gate.
    void closeTheYear()
    {
        // The admitting module's discharge on the stay's header, which the purge reads.
        data_->Execute("UPDATE Billing..tbTolvMaster SET DischargeDate = '2026-12-08 10:00:00' WHERE IDNum = '" + stay +
                       "'");
        paymentOf("E0777", "PY7790", owes("E0777").ToString());
        ASSERT_TRUE(owes("E0777").IsZero());
        throughTheGate("Recompute AR - In Patient", "AR In Patient was successfully recomputed");
        ASSERT_EQ(status(), "C");
        throughTheGate("Purging", "Purging as of 12/10/2026 successfull!");
        ASSERT_EQ(scalar("Select Count(*) From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toInt(), 0);
    }
    // The purged stay registered a receivable again from the manual posting window (Confinement/consultation), as
    // the ledger sends the clerk there for a stay with no header, its account and due date typed.
    void registerAgain()
    {
        openLedger(stay, [](PatientsLedgerBase&) {});
        modals.On<frmManualPosting>([this](frmManualPosting& w) {
            support::Focus(w.txtAccount[0]);
            w.txtAccount[0]->selectAll();
            QTest::keyClicks(w.txtAccount[0], "E0777");
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            if (!lang::IsDate(w.txtDueDate->Text())) {
                support::Focus(w.txtDueDate);
                QTest::keyClicks(w.txtDueDate, "12202026");
            }
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.optOptions[0]);
        });
        frmMain::Default().Item("mnuManualPostingSelect")->trigger();
        ASSERT_EQ(scalar("Select Count(*) From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toInt(), 1);
    }

    // The stay given another account, or the window's refusal to open for it, as the table of refusals says.
    void moveStay(const QString& account)
    {
        if (refusal_.isEmpty()) {
            moveStayTo(account);
            return;
        }
        openLedger(stay, [](PatientsLedgerBase&) {});
        dialogs.Expect(refusal_);
        frmMain::Default().Item("mnuUpdateOfAccountNumber")->trigger();
        EXPECT_FALSE(frmUpDateAccountNum::Default().IsLoaded());
        dialogs.Verify();
    }

    // A charge slip charged to another account (mnuUpdateAccount), as the clerk does, or refused as the table of
    // refusals says.
    void chargeSlipTo(const QString& slip, const QString& account)
    {
        frmMain::Default().Item("mnuUpdateAccount")->trigger();
        frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
        support::Type(w.txtRefNum, slip);
        support::Press(w.txtRefNum, Qt::Key_Return);
        support::Type(w.txtAccount[0], account);
        support::Focus(w.txtAccount[1]);
        dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
        dialogs.Expect(refusal_.isEmpty() ? QString("Account has been successfully changed.") : refusal_);
        support::Click(w.cmdOK);
        w.Unload();
        dialogs.Verify();
    }

    // Charge slip `slip`'s laboratory line reversed in the correction window, or the save refused as the table of
    // refusals says; answers what it took off the stay.
    Currency slipReversed(const QString& slip)
    {
        if (refusal_.isEmpty()) {
            pickPostedLine(slip);
            transactionEntry(8, {"LB", "", "", ""});
            return Currency(-1000);
        }
        modals.On<frmTransactionEntry>([this, slip](frmTransactionEntry& w) {
            pickPostedLine(slip);
            type(w, {"LB", "", "", ""});
            dialogs.Expect(refusal_);
            w.cmdOptions[0]->click();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[8]->click(); });
        dialogs.Verify();
        return Currency();
    }

    // Delete Doctor of doctor 1001 in transaction entry, or its refusal; answers what it took off the stay.
    Currency deleteDoctor()
    {
        modals.On<frmTransactionEntry>([this](frmTransactionEntry& w) {
            type(w, {"MD", "1001"});
            dialogs.Expect("This action cannot be undone. Are you sure?").Answer(ui::vbYes);
            for (const QString& told : refusal_.isEmpty()
                                           ? QStringList{"Medical Transaction(s) has successfully been deleted."}
                                           : QStringList{refusal_, "No Record was deleted."})
                dialogs.Expect(told);
            support::Click(w.cmdOptions[3]);
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
        dialogs.Verify();
        return refusal_.isEmpty() ? Currency(-500) : Currency();
    }

    // What the window of the change says when it refuses the change after the document; empty where it makes it.
    QString refusal_;

    QString status()
    {
        return scalar("Select IsNull(AccountStatus, '') From Billing..tbTolvMaster Where IDNum = '" + stay + "'")
            .toString()
            .trimmed();
    }

protected:
    void SetUp() override
    {
        LateChanges::SetUp();
        // The cashier's receipt behind the lump sum, and the charging module's stock card of the stay's slip.
        data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS7771', "
                       "'2026-12-09 10:00:00', 5000)");
        data_->Execute("INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('7000771', 'CS7771', "
                       "'E0777')");
    }

    void throughTheGate(const QString& operation, const QString& told)
    {
        modals.On<frmReportDate>([=, this](frmReportDate& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 10));
            dialogs.Expect(told);
            support::Click(w.cmdOptions[0]);
        });
        modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
            support::Type(gate.txtPassword, "qubrat");
            support::Click(gate.cmdOption[0]);
        });
        frmTransferPassword::Default().FormType = operation;
        frmTransferPassword::Default().Show(ui::Modal);
        dialogs.Verify();
    }

    // The text of the stay's promissory note reprinted from its ledger; empty when the stay has none.
    QString noteReprint()
    {
        if (scalar("Select Count(*) From Billing..tbTolvPromisory Where IDNum = '" + stay + "'").toInt() == 0)
            return {};
        report::ShowRecorder shows;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        modals.On<frmPromisory>([](frmPromisory& w) {
            support::Click(w.cmdOptions[2]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
        for (const report::ShowRecord& shown : shows.Records())
            if (shown.layoutPath.endsWith("PromissoryNote.rpt", Qt::CaseInsensitive))
                return support::PrintedReportText(shown.report);
        ADD_FAILURE() << "no note reprinted";
        return {};
    }

    // The doctors' report `item` of the month's first ten days with balances: what the doctors were paid and are
    // owed of what the cashier collected for them.
    QString doctorsReport(const char* item)
    {
        report::ShowRecorder shows;
        modals.On<frmMedicalFeeCollection>([](frmMedicalFeeCollection& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            if (w.chkWBalances->isVisible() && !w.chkWBalances->isChecked())
                support::Click(w.chkWBalances);
            support::Click(w.cmdOK);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)();
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    // What the collection report of every account prints of the month's first ten days: what each receipt collected,
    // from which account, whatever changed the stay's lines since.
    QString collections()
    {
        report::ShowRecorder shows;
        const auto run = [](frmPaymentSummary& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 12, 10));
            support::Click(w.optOption[0]);
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<frmPaymentSummary>(run);
        const int shown = modals.Shown<frmPaymentSummary>();
        openers::FindCommand("mnuPaymentReport")();
        if (modals.Shown<frmPaymentSummary>() == shown)
            run(frmPaymentSummary::Default());
        if (shows.Records().isEmpty()) {
            ADD_FAILURE() << "no collection report printed";
            return {};
        }
        return support::PrintedReportText(shows.Records().last().report);
    }

    // What the company payments' summary of the month's first ten days prints of every account: what each account paid,
    // which stays its own when the stay is given another account.
    QString companyPayments()
    {
        report::ShowRecorder shows;
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            if (list.lvwList->topLevelItemCount() > 0)
                list.lvwList->setCurrentItem(list.lvwList->topLevelItem(0));
            list.cmdSelect_Click();
        });
        const auto run = [](frmAccountsReceivable_byPeriod& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 12, 10));
            if (w.optAll->isVisible())
                support::Click(w.optAll);
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<frmAccountsReceivable_byPeriod>(run);
        const int shown = modals.Shown<frmAccountsReceivable_byPeriod>();
        openers::FindCommand("mnuCompanyPaymentSummary")();
        if (modals.Shown<frmAccountsReceivable_byPeriod>() == shown)
            run(frmAccountsReceivable_byPeriod::Default());
        if (shows.Records().isEmpty()) {
            ADD_FAILURE() << "no company payments printed";
            return {};
        }
        return support::PrintedReportText(shows.Records().last().report);
    }

    // What every reprint of the stay's documents prints, by document, what the doctors' reports print of the fees
    // collected for the doctors and what the collection report prints, which no change of the stay's receivable
    // touches.
    std::map<QString, QString> reprints()
    {
        std::map<QString, QString> printed{
            {"note", noteReprint()}, {"collections", collections()}, {"company payments", companyPayments()}};
        for (const char* item : {"mnuOutstandingDoctorCharges", "mnuPFPatientLedger(0)", "mnuPFPatientLedger(1)"})
            printed[item] = doctorsReport(item);
        for (const QList<QVariant>& row : rowsOf("Select Distinct L.InvoiceNum From Billing..tbTolvLedger L Join "
                                                 "Billing..tbTolvInvoiceMaster I On I.InvoiceNum = L.InvoiceNum Where "
                                                 "L.IDNum = '7000771' And IsNull(I.Status, '') <> 'C'"))
            printed["invoice " + row.value(0).toString()] = invoiceReprint(row.value(0).toString());
        return printed;
    }

    Currency stayOwes()
    {
        Currency owed;
        for (const QString& account : kAccounts)
            owed += owes(account);
        return owed;
    }

    // What the statement of account states is due: of each account of a stay shared among accounts (the multiple
    // company summary), of the whole stay otherwise (its statement with a running balance).
    void expectEveryStatementStatesWhatIsOwed()
    {
        if (scalar("Select IsNull(isMultiple, 0) From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toInt() ==
            1) {
            for (const QString& account : kAccounts)
                if (!owes(account).IsZero())
                    EXPECT_EQ(statementOf(account, 10), owes(account)) << account.toStdString();
            return;
        }
        report::ShowRecorder shows;
        modals.On<frmStatementOfAccountOptions>([](frmStatementOfAccountOptions& w) {
            w.optOptions[6]->click();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        ASSERT_FALSE(shows.Records().isEmpty());
        const QString text = support::PrintedReportText(shows.Records().last().report);
        EXPECT_EQ(support::PrintedAfter(text, "BALANCE DUE"), stayOwes()) << text.toStdString();
    }

    // The employer's receipt paid out on the stay what it no longer holds.
    void expectTheReceiptWhole()
    {
        const Currency paidOut =
            Currency() - lang::CurrencyOrZero(scalar("Select IsNull(Sum(" + receivable::OwedSql("") +
                                                     "), 0) From Billing..tbBillDailyBill Where RefNum = 'LS7771'")
                                                  .toString());
        EXPECT_EQ(paidOut + lang::CurrencyOrZero(
                                scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toString()),
                  Currency(5000));
    }
};

// The changes a document refuses, with what the change's window says (naming the stay's {invoice} or {disbursement}):
// the stay keeps its account once its part is billed or shared, an invoiced charge slip keeps its account, a fee an
// invoice bills or a disbursement paid is not deleted, and a charge is not taken off an account the partition's shares
// would leave less than nothing.
struct Refused {
    const char* document;
    const char* change;
    const char* told;
};
const Refused kRefused[] = {
    {"Invoice", "AStayMoved",
     "You cannot update primary account number \nPatient's account has already been invoiced."},
    {"Invoice", "ASlipMoved",
     "Charge slip CS7771 is on invoice {invoice}: an invoiced charge slip keeps its account. Nothing was changed."},
    {"Partition", "AStayMoved", "You cannot update primary account number because this patient has multiple accounts."},
    // The partition gave C0002 300.00 of the bill out of the employer's 1,000.00: taking the slip off the employer
    // leaves the employer a credit of the share it never paid, and C0002 owing for a charge that no longer stands.
    {"Partition", "ASlipReversed",
     "The partition of stay 7000771 gives its other accounts 300.00 of the hospital bill, and this change would leave "
     "E0777 charged -300.00 of it, less than nothing: a credit it never paid. Reset the partition or lower its shares "
     "first. Nothing was saved."},
    {"Partition", "ASlipMoved",
     "The partition of stay 7000771 gives its other accounts 300.00 of the hospital bill, and this change would leave "
     "E0777 charged -300.00 of it, less than nothing: a credit it never paid. Reset the partition or lower its shares "
     "first. Nothing was saved."},
    {"Invoice", "ADoctorDeleted",
     "The fee of doctor 1001 of stay 7000771 is billed on invoice {invoice}: an invoiced fee is taken back by a "
     "correction, not deleted."},
    {"Allocation", "ADoctorDeleted", "A payment has been made for this doctor with O.R.# LS7771"},
    {"SalaryDeduction", "ADoctorDeleted", "A payment has been made for this doctor with O.R.# "},
    {"Disbursement", "ADoctorDeleted",
     "The fee of doctor 1001 of stay 7000771 was disbursed to the doctor on document {disbursement}: a disbursed fee "
     "is "
     "not deleted."},
};

class ChangeAfterADocument : public LateDocuments,
                             public ::testing::WithParamInterface<std::tuple<Document, Change>> {};

void PrintTo(const std::tuple<Document, Change>& c, std::ostream* out)
{
    *out << std::get<1>(c).name << "After" << std::get<0>(c).name;
}

// A change after any document keeps every reader of every account agreed with the lines: what the stay owes moved by
// the change alone; each account's aging, open items, statement, standing invoices and next transmittal add up to
// what it owes; the reprints of the invoices and the note, the doctors' reports of what was collected for them, the
// collection report and each account's payments print what they printed before the change; the stay keeps its header,
// open while it owes, and the receipt every peso it collected.
TEST_P(ChangeAfterADocument, KeepsEveryReaderOfEveryAccountAgreed)
{
    const support::PinnedClock clock(pinBothClocks());
    const auto& [document, change] = GetParam();
    document.issued(*this);
    if (HasFatalFailure())
        return;
    if (document.reopened)
        document.reopened(*this);
    for (const Refused& refused : kRefused)
        if (QString(refused.document) == document.name && QString(refused.change) == change.name)
            refusal_ =
                QString(refused.told)
                    .replace("{invoice}",
                             scalar("Select Max(InvoiceNum) From Billing..tbTolvLedger Where IDNum = '" + stay + "'")
                                 .toString())
                    .replace("{disbursement}", scalar("Select Max(DisbDocNumber) From Billing..tbBillDoctorsFee "
                                                      "Where IDNum = '" +
                                                      stay + "'")
                                                   .toString());
    const Currency before = stayOwes();
    const std::map<QString, QString> issued = reprints();
    const Currency changed = change.made(*this);
    EXPECT_EQ(stayOwes(), before + changed);
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toInt(), 1);
    if (!stayOwes().IsZero())
        EXPECT_NE(status(), "C");
    EXPECT_EQ(reprints(), issued);
    expectTheReceiptWhole();
    expectEveryStatementStatesWhatIsOwed();
    expectEveryAccountBilledWhole();
}

const Document kDocuments[] = {
    {"Invoice", [](LateChanges& t) { EXPECT_FALSE(t.transmit("E0777", t.stay).isEmpty()); }},
    {"Allocation", [](LateChanges& t) { t.allocateReceipt("400"); }},
    {"Partition",
     [](LateChanges& t) {
         t.partitionFromLedger({{"C0002", "300", ""}});
     }},
    {"Disbursement", [](LateChanges& t) { static_cast<LateDocuments&>(t).disburseTheFee(); }},
    {"SalaryDeduction", [](LateChanges& t) { EXPECT_FALSE(t.salaryDeduction("100", "50").isEmpty()); }},
    {"Note", [](LateChanges& t) { static_cast<LateDocuments&>(t).signANote(); }},
    // The purge took the paid stay's header: the ledger posts to it again once the stay is registered a receivable
    // anew, as it tells the clerk of a stay with none.
    {"YearEnd", [](LateChanges& t) { static_cast<LateDocuments&>(t).closeTheYear(); },
     [](LateChanges& t) { static_cast<LateDocuments&>(t).registerAgain(); }},
};

const Change kChanges[] = {
    {"ALateCharge",
     [](LateChanges& t) {
         t.transactionEntry(3, {"LB", "LB101", "CS7772", "5", "", "", ""});
         return Currency(500);
     }},
    {"ASlipReversed", [](LateChanges& t) { return static_cast<LateDocuments&>(t).slipReversed("CS7771"); }},
    {"ADiscount",
     [](LateChanges& t) {
         const auto [bill, fees] = t.seniorDiscount();
         return bill + fees;
     }},
    {"AStayMoved",
     [](LateChanges& t) {
         static_cast<LateDocuments&>(t).moveStay("C0003");
         return Currency();
     }},
    {"ADoctorDeleted", [](LateChanges& t) { return static_cast<LateDocuments&>(t).deleteDoctor(); }},
    {"ASlipMoved",
     [](LateChanges& t) {
         static_cast<LateDocuments&>(t).chargeSlipTo("CS7771", "C0003");
         return Currency();
     }},
};

INSTANTIATE_TEST_SUITE_P(DocumentsAndChanges, ChangeAfterADocument,
                         ::testing::Combine(::testing::ValuesIn(kDocuments), ::testing::ValuesIn(kChanges)),
                         [](const ::testing::TestParamInfo<std::tuple<Document, Change>>& info) {
                             return std::string(std::get<1>(info.param).name) + "After" + std::get<0>(info.param).name;
                         });

} // namespace late_changes

namespace late_changes {

// A move of what the employer's receipt paid, after the allocation: its window's save, and what the employer and C0003
// owe after it.
struct Move {
    const char* name;
    std::function<void(LateDocuments&)> made;
    Currency employer, company;
};

void PrintTo(const Move& move, std::ostream* out)
{
    *out << move.name;
}

class AllocationTakenBackAfterAMove : public LateDocuments, public ::testing::WithParamInterface<Move> {};

// The employer's receipt allocated to the stay (400.00 of the bill and the fee the window proposes), then the stay or
// its charge slip given C0003, and 300.00 of the payment taken back through the allocation's adjustment: the take-back
// is the employer's, which paid, and goes back to the receipt; C0003 owes what the move gave it, neither more nor
// less, and every reader of each account agrees.
TEST_P(AllocationTakenBackAfterAMove, IsTheAccountsThatPaid)
{
    const support::PinnedClock clock(pinBothClocks());
    EXPECT_EQ(allocateReceipt("400"), Currency(-500));
    GetParam().made(*this);
    ASSERT_EQ(owes("E0777"), GetParam().employer);
    ASSERT_EQ(owes("C0003"), GetParam().company);
    allocateReceipt("300", "LS7771", "mnuAdjustmentCorrection");
    EXPECT_EQ(owes("E0777"), GetParam().employer + Currency(300));
    EXPECT_EQ(owes("C0003"), GetParam().company);
    EXPECT_EQ(
        lang::CurrencyOrZero(scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toString()),
        Currency(4400));
    expectTheReceiptWhole();
    expectEveryStatementStatesWhatIsOwed();
    expectEveryAccountBilledWhole();
}

// The employer paid 900.00 of the stay's 1,500.00: a stay moved carries what the employer still owed (600.00); a slip
// moved carries its whole 1,500.00 and leaves the employer the credit of what it paid.
const Move kMoves[] = {
    {"TheStayMoved", [](LateDocuments& t) { t.moveStayTo("C0003"); }, Currency(), Currency(600)},
    {"TheSlipMoved", [](LateDocuments& t) { t.chargeSlipTo("CS7771", "C0003"); }, Currency(-900), Currency(1500)},
};

INSTANTIATE_TEST_SUITE_P(Moves, AllocationTakenBackAfterAMove, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

} // namespace late_changes
