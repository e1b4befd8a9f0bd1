#include "ReceivableStay.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "core/Openers.h"
#include "core/frmMain.h"
#include "core/frmReportViewervbModal.h"
#include "core/frmTransferPassword.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "invoicing/frmInvoiceCancellation.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmInvoicing.h"
#include "notes/frmPromisory.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/ShowRecorder.h"
#include "posting/frmConsolidation.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/InvoiceCancellation.h"
#include "support/PinnedClock.h"
#include "support/db/EmbeddedDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace late_changes_in_any_order {

using lang::Currency;

// The employee's stay 7000771 of E0777 with laboratory of 1,000.00 (charge slip CS7771) and doctor 1001's fee of
// 500.00, changed after its documents in orders and by clerks the obvious table of one document and one change misses:
// two changes in a row, a change and then the cancellation of the document, a change made at another workstation while
// the first clerk has the document's window open.
class LateChangesInAnyOrder : public app_tests::ReceivableStay {
public:
    using ReceivableStay::allocateReceipt;
    using ReceivableStay::moveStayTo;
    using ReceivableStay::partitionFromLedger;
    using ReceivableStay::paymentOf;
    using ReceivableStay::pickPostedLine;
    using ReceivableStay::refundVoucher;
    using ReceivableStay::salaryDeduction;
    using ReceivableStay::seniorDiscount;
    using ReceivableStay::stay;
    using ReceivableStay::transactionEntry;
    using ReceivableStay::transmit;

    Currency owes(const QString& account) { return aged(true, account); }

    // A laboratory charge of 500.00 posted after the documents, on slip CS7772.
    void lateCharge() { transactionEntry(3, {"LB", "LB101", "CS7772", "5", "", "", ""}); }
    // The charge slip's laboratory line reversed in the correction window; `refused` what the window says instead of
    // saving, when it refuses.
    void slipReversed(const QString& slip, const QString& refused = {})
    {
        if (refused.isEmpty()) {
            pickPostedLine(slip);
            transactionEntry(8, {"LB", "", "", ""});
            return;
        }
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            pickPostedLine(slip);
            type(w, {"LB", "", "", ""});
            dialogs.Expect(refused);
            w.cmdOptions[0]->click();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[8]->click(); });
        dialogs.Verify();
    }
    void cancelInvoice(const QString& invoice)
    {
        support::CancelInvoiceThroughItsWindow(modals, dialogs, invoice);
        dialogs.Verify();
    }
    // Delete Doctor of doctor 1001 in transaction entry, what the window tells after the confirmation expected.
    void deleteDoctor(const QStringList& told)
    {
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            type(w, {"MD", "1001"});
            dialogs.Expect("This action cannot be undone. Are you sure?").Answer(ui::vbYes);
            for (const QString& message : told)
                dialogs.Expect(message);
            support::Click(w.cmdOptions[3]);
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
        dialogs.Verify();
    }
    Currency invoiceAmount(const QString& invoice)
    {
        return lang::CurrencyOrZero(
            scalar("Select Amount From Billing..tbTolvInvoiceMaster Where InvoiceNum = '" + invoice + "'").toString());
    }

    // What the account's invoices that stand ask of the stay, as the reprint window lists them.
    Currency invoiced(const QString& account)
    {
        Currency asked;
        for (const QList<QVariant>& row : rowsOf("Billing..sp_TOLV_LoadInvoices_PerIDNum '" + account + "'"))
            if (row.value(2).toString() == stay)
                asked += lang::CurrencyOrZero(row.value(4).toString());
        return asked;
    }

    // What the account's next transmittal offers of the stay; nothing when it does not list it.
    Currency offered(const QString& account, const QString& of = {})
    {
        const QString listedStay = of.isEmpty() ? stay : of;
        const auto listed = std::make_shared<Currency>();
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
                if (w.grdPatients->TextMatrix(row, 2) == listedStay)
                    *listed += lang::CurrencyOrZero(w.grdPatients->TextMatrix(row, 4));
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        dialogs.Verify();
        return *listed;
    }

    // Each account's standing invoices and its next transmittal's offer add up to what it owes; billed, the offer is
    // the next invoice's amount and nothing is offered after it.
    void expectEveryAccountBilledWhole(const QStringList& accounts = {"E0777", "C0002", "C0003"})
    {
        recompute(stay);
        for (const QString& account : accounts) {
            SCOPED_TRACE(account.toStdString());
            const Currency next = offered(account);
            EXPECT_EQ(invoiced(account) + next, owes(account))
                << "invoiced " << invoiced(account).ToString().toStdString() << ", offered "
                << next.ToString().toStdString();
            if (next.IsZero())
                continue;
            const QString invoice = transmit(account, stay);
            EXPECT_EQ(invoiceAmount(invoice), next);
            EXPECT_TRUE(offered(account).IsZero());
            EXPECT_EQ(invoiced(account), owes(account));
        }
    }

protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
    }
    void TearDown() override
    {
        other_.reset();
        ReceivableStay::TearDown();
    }

    // Another workstation of the hospital, where clerk BEN (00456) is logged in, for the length of `work`.
    void atOtherWorkstation(const std::function<void()>& work)
    {
        if (!other_) {
            other_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
            other_->Execute(support::EmbeddedDatabase::RightsRow("00456"));
        }
        support::AsClerk(other_, {"00456", "CLERK, BEN", "", "(local)", "BEN", false}, work);
    }

    QString status()
    {
        return scalar("Select IsNull(AccountStatus, '') From Billing..tbTolvMaster Where IDNum = '" + stay + "'")
            .toString()
            .trimmed();
    }
    int headers() { return scalar("Select Count(*) From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toInt(); }

    // A maintenance operation through the password gate, dated the 10th of December, and what it tells.
    void throughTheGate(const QString& operation, const QString& told)
    {
        modals.On<frmReportDate>([=, this](frmReportDate& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 10));
            dialogs.Expect(told);
            support::Click(w.cmdOptions[0]);
        });
        modals.On<frmReportPeriod>([=, this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            dialogs.Expect("Are you sure you want to transfer transactions from 12/01/2026 to 12/10/2026?")
                .Answer(ui::vbYes);
            dialogs.Expect(told);
            support::Click(w.cmdOK);
            w.Unload();
        });
        modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
            support::Type(gate.txtPassword, "qubrat");
            support::Click(gate.cmdOption[0]);
        });
        frmTransferPassword::Default().FormType = operation;
        frmTransferPassword::Default().Show(ui::Modal);
        dialogs.Verify();
    }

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

    // The clerk's transmittal window of `account` with the stay listed and moved into the list to include; `meanwhile`
    // runs before the clerk presses Generate Report. Answers the invoice saved, empty when none was.
    QString transmitWhile(const QString& account, const std::function<void()>& meanwhile)
    {
        recompute(stay);
        const QString before = lastInvoice(account);
        report::ShowRecorder shows;
        modals.On<frmInvoicing>([=, this](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == stay) {
                    w.grdPatients->SetRow(row);
                    w.cmdOptions[0]->click();
                }
            EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), stay);
            meanwhile();
            w.cmdSave->click();
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        const QString after = lastInvoice(account);
        return after == before ? QString() : after;
    }
    // The account's transmittal of the stay as it stands, no recompute before it (one was made): the invoice saved.
    QString bill(const QString& account, const QString& of = {})
    {
        const QString billed = of.isEmpty() ? stay : of;
        report::ShowRecorder shows;
        modals.On<frmInvoicing>([=, this](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == billed) {
                    w.grdPatients->SetRow(row);
                    w.cmdOptions[0]->click();
                }
            w.cmdSave->click();
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        return lastInvoice(account, billed);
    }
    QString lastInvoice(const QString& account, const QString& of = {})
    {
        return scalar("Select IsNull(Max(InvoiceNum), '') From Billing..tbTolvLedger Where IDNum = '" +
                      (of.isEmpty() ? stay : of) + "' And AccountNum = '" + account + "'")
            .toString();
    }

private:
    std::shared_ptr<db::Connection> other_;
};

// ---- Two changes in a row, and a change and then the cancellation of the document ----

struct Story {
    const char* name;
    // Tells the story through the windows; answers what the employer owes at its end.
    std::function<Currency(LateChangesInAnyOrder&)> told;
};

void PrintTo(const Story& story, std::ostream* out)
{
    *out << story.name;
}

class ChangesAfterTheInvoice : public LateChangesInAnyOrder, public ::testing::WithParamInterface<Story> {};

// Whatever the order of the changes and cancellations after the employer's invoice, what its standing invoices ask and
// its next transmittal offers is what it owes, per account.
TEST_P(ChangesAfterTheInvoice, LeaveEachAccountBilledWhole)
{
    const support::PinnedClock clock(pinBothClocks());
    const Currency employer = GetParam().told(*this);
    EXPECT_EQ(owes("E0777"), employer);
    expectEveryAccountBilledWhole();
}

const Story kStories[] = {
    {"ALateChargeThenTheInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         const QString first = t.transmit("E0777", t.stay);
         t.lateCharge();
         t.cancelInvoice(first);
         EXPECT_EQ(t.offered("E0777"), Currency(2000));
         return Currency(2000);
     }},
    {"ALateChargeBilledThenTheFirstInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         const QString first = t.transmit("E0777", t.stay);
         t.lateCharge();
         const QString second = t.transmit("E0777", t.stay);
         EXPECT_NE(second, first);
         EXPECT_EQ(t.invoiceAmount(second), Currency(500));
         t.cancelInvoice(first);
         EXPECT_EQ(t.offered("E0777"), Currency(1500));
         return Currency(2000);
     }},
    {"ALateChargeBilledThenItsInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         t.transmit("E0777", t.stay);
         t.lateCharge();
         t.cancelInvoice(t.transmit("E0777", t.stay));
         EXPECT_EQ(t.offered("E0777"), Currency(500));
         return Currency(2000);
     }},
    {"ALateChargeThenItsReversal",
     [](LateChangesInAnyOrder& t) {
         t.transmit("E0777", t.stay);
         t.lateCharge();
         t.slipReversed("CS7772");
         return Currency(1500);
     }},
    {"ASlipReversedThenTheInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         const QString first = t.transmit("E0777", t.stay);
         t.slipReversed("CS7771");
         t.cancelInvoice(first);
         EXPECT_EQ(t.offered("E0777"), Currency(500));
         return Currency(500);
     }},
    {"ADiscountThenALateChargeThenTheInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         const QString first = t.transmit("E0777", t.stay);
         const auto [bill, fees] = t.seniorDiscount();
         t.lateCharge();
         t.cancelInvoice(first);
         return Currency(2000) + bill + fees;
     }},
    {"ACancelledInvoiceThenALateCharge",
     [](LateChangesInAnyOrder& t) {
         t.cancelInvoice(t.transmit("E0777", t.stay));
         t.lateCharge();
         EXPECT_EQ(t.offered("E0777"), Currency(2000));
         return Currency(2000);
     }},
    {"APartitionAfterTheInvoiceThenTheInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         const QString first = t.transmit("E0777", t.stay);
         t.partitionFromLedger({{"C0002", "300", ""}});
         t.cancelInvoice(first);
         EXPECT_EQ(t.owes("C0002"), Currency(300));
         return Currency(1200);
     }},
    {"AnAllocationAfterTheInvoiceThenTheInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         const QString first = t.transmit("E0777", t.stay);
         EXPECT_EQ(t.allocateReceipt("400"), Currency(-500));
         t.cancelInvoice(first);
         EXPECT_EQ(t.offered("E0777"), Currency(600));
         return Currency(600);
     }},
    {"ASalaryDeductionAfterTheInvoiceThenTheInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         const QString first = t.transmit("E0777", t.stay);
         EXPECT_FALSE(t.salaryDeduction("100", "50").isEmpty());
         t.cancelInvoice(first);
         return Currency(1350);
     }},
    {"AnInvoiceCancelledThenTheDoctorDeleted",
     [](LateChangesInAnyOrder& t) {
         t.cancelInvoice(t.transmit("E0777", t.stay));
         t.deleteDoctor({"Medical Transaction(s) has successfully been deleted."});
         return Currency(1000);
     }},
    {"AnOverpaymentRefundedAfterTheInvoiceThenTheInvoiceCancelled",
     [](LateChangesInAnyOrder& t) {
         const QString first = t.transmit("E0777", t.stay);
         t.paymentOf("E0777", "PY7783", "2000");
         t.refundVoucher(t.stay, "500", 0);
         EXPECT_TRUE(t.owes("E0777").IsZero());
         t.cancelInvoice(first);
         return Currency();
     }},
    {"ASlipReversedAfterBothSharesWereBilled",
     [](LateChangesInAnyOrder& t) {
         t.partitionFromLedger({{"C0002", "300", ""}});
         t.transmit("E0777", t.stay);
         t.transmit("C0002", t.stay);
         // Taken off the employer, the slip would leave it a credit of the company's share it never paid, and the
         // company billed for a charge that no longer stands: refused, both invoices stand as billed.
         t.slipReversed("CS7771", "The partition of stay 7000771 gives its other accounts 300.00 of the hospital bill, "
                                  "and this change would leave E0777 charged -300.00 of it, less than nothing: a "
                                  "credit it never paid. Reset the partition or lower its shares first. Nothing was "
                                  "saved.");
         EXPECT_EQ(t.owes("C0002"), Currency(300));
         EXPECT_EQ(t.invoiced("C0002"), Currency(300));
         return Currency(1200);
     }},
};

INSTANTIATE_TEST_SUITE_P(Stories, ChangesAfterTheInvoice, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& info) { return std::string(info.param.name); });

// ---- A change at the other workstation while the first clerk has the document's window open ----

// Clerk BEN posts a late charge while the first clerk's transmittal lists the stay at 1,500.00: the first clerk's
// save is refused, saying why, and the next transmittal bills the stay whole.
TEST_F(LateChangesInAnyOrder, AChargePostedAtAnotherWorkstationWhileTheTransmittalIsOpenRefusesItsSave)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString invoice = transmitWhile("E0777", [this] {
        atOtherWorkstation([this] { lateCharge(); });
        dialogs.Expect("There's an adjustment that has been processed. Please recompute bill before proceeding.");
    });
    EXPECT_TRUE(invoice.isEmpty());
    EXPECT_EQ(owes("E0777"), Currency(2000));
    expectEveryAccountBilledWhole({"E0777"});
}

// BEN posts the charge and recomputes the stay while the first clerk's transmittal lists it at 1,500.00, so nothing
// asks for a recompute: the first clerk's save is refused naming the stay and both totals, and the next transmittal
// bills the stay whole.
TEST_F(LateChangesInAnyOrder, AChargePostedAndRecomputedAtAnotherWorkstationIsBilledOnce)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString invoice = transmitWhile("E0777", [this] {
        atOtherWorkstation([this] {
            lateCharge();
            recompute(stay);
        });
        dialogs.Expect("The unbilled total of stay 7000771 of account E0777 (ZAMORA, LUIS REYES) changed since the "
                       "stays were listed: a line was posted or paid meanwhile, 2,000.00 now, 1,500.00 then. Nothing "
                       "was saved: please search the stays again.");
    });
    EXPECT_TRUE(invoice.isEmpty());
    EXPECT_EQ(owes("E0777"), Currency(2000));
    expectEveryAccountBilledWhole({"E0777"});
}

// BEN bills the stay while the first clerk has the partition window open with a share of 300.00 for C0002 typed: the
// partition saved after the invoice leaves the employer's invoice and its next transmittal (a credit of the share)
// adding up to what it owes, and the company owes and is offered its share.
TEST_F(LateChangesInAnyOrder, APartitionSavedWhileAnotherClerkBillsTheStayLeavesEachAccountBilledWhole)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    const auto typedWhileBilled = [this](TransferAccountBase& w) {
        const int slot = w.Spec().partitionSlots[0];
        enterInPartition(w, w.txtAccount[slot], "C0002");
        enterInPartition(w, w.txtHospital[slot], "300");
        atOtherWorkstation([this] { EXPECT_FALSE(bill("E0777").isEmpty()); });
        support::Focus(w.cmdAccountCancel);
        dialogs.Expect("Account successfully transferred... ");
        support::Click(w.cmdAccountOK);
    };
    modals.On<frmTransferAccount>(typedWhileBilled);
    modals.On<frmTransferAccountV3>(typedWhileBilled);
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    dialogs.Verify();
    EXPECT_EQ(invoiced("E0777"), Currency(1500));
    EXPECT_EQ(owes("C0002"), Currency(300));
    EXPECT_EQ(owes("E0777"), Currency(1200));
    expectEveryAccountBilledWhole({"E0777", "C0002"});
}

// The first clerk has Delete Doctor's fee typed in transaction entry when BEN bills the stay: the delete is refused
// naming BEN's invoice, and the fee, the invoice and what the employer owes stay as they were.
TEST_F(LateChangesInAnyOrder, DeleteDoctorPressedAfterAnotherClerkBilledTheFeeIsRefused)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    QString bens;
    modals.On<frmTransactionEntry>([&, this](frmTransactionEntry& w) {
        type(w, {"MD", "1001"});
        atOtherWorkstation([&] { bens = bill("E0777"); });
        dialogs.Expect("This action cannot be undone. Are you sure?").Answer(ui::vbYes);
        dialogs.Expect("The fee of doctor 1001 of stay 7000771 is billed on invoice " + bens +
                       ": an invoiced fee is taken back by a correction, not deleted.");
        dialogs.Expect("No Record was deleted.");
        support::Click(w.cmdOptions[3]);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    dialogs.Verify();
    ASSERT_FALSE(bens.isEmpty());
    EXPECT_EQ(
        lang::CurrencyOrZero(scalar("Select IsNull(Sum(Amount), 0) From Billing..tbBillDailyBill Where IDNum = '" +
                                    stay + "' And ItemID = '1001'")
                                 .toString()),
        Currency(500));
    EXPECT_EQ(invoiceAmount(bens), Currency(1500));
    EXPECT_EQ(owes("E0777"), Currency(1500));
    expectEveryAccountBilledWhole({"E0777"});
}

// BEN reverses the stay's laboratory and recomputes while the first clerk's salary deduction list has 100.00 of the
// bill typed: the save, which reads the bills again, refuses the deduction of a bill owed no more, and nothing is
// deducted.
TEST_F(LateChangesInAnyOrder, ASalaryDeductionOfABillAnotherClerkReversedMeanwhileIsRefusedAtTheSave)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString client = ModTOLV::ClientCode;
    ModTOLV::ClientCode = "QWT";
    modals.On<frmSalaryDeduction>([this](frmSalaryDeduction& w) {
        support::Focus(w.txtClass[0]);
        support::Type(w.txtClass[0], "S");
        support::Press(w.txtClass[0], Qt::Key_Tab);
        support::Click(w.cmdOptions[0]);
        ui::BillingGrid& grid = *w.grdList;
        int row = 0;
        for (int r = 1; r < grid.GridRows(); ++r)
            if (grid.CellText(r, frmSalaryDeduction::colIDNum) == stay)
                row = r;
        ASSERT_GT(row, 0);
        support::TypeInCell(grid, row, frmSalaryDeduction::colHBDeduction, "100");
        atOtherWorkstation([this] {
            slipReversed("CS7771");
            recompute(stay);
        });
        dialogs.Expect("A salary deduction cannot pass what the hospital bill owes: the hospital bill of stay 7000771 "
                       "owes 0.00 now, 1,000.00 when the list was generated, against a deduction of 100.00. Nothing "
                       "was saved: please lower the deduction or generate the list again.");
        support::Click(w.cmdOptions[2]);
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    });
    frmMain::Default().Item("mnuSalaryDeduction")->trigger();
    ModTOLV::ClientCode = client;
    dialogs.Verify();
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay +
                     "' And RevenueID Not In ('LB', 'MD')")
                  .toInt(),
              0);
    EXPECT_EQ(owes("E0777"), Currency(500));
    expectEveryAccountBilledWhole({"E0777"});
}

// BEN deletes doctor 1001's fee (no document rests on it) while the first clerk applies 100.00 of the patient's
// deposit to it: the issue is refused saying what changed, the deposit pays no fee that is gone, and the stay owes its
// laboratory less the deposit.
TEST_F(LateChangesInAnyOrder, ADepositAppliedToAFeeAnotherClerkDeletedMeanwhilePaysNothing)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
                   "VALUES ('7000771', 'DP7771', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
    modals.On<frmShowAllocationPF>([this](frmShowAllocationPF& list) {
        modals.On<frmApplyPF>([this](frmApplyPF& w) {
            ASSERT_GE(w.grdDoctor->Rows(), 2);
            EXPECT_EQ(lang::CurrencyOrZero(typeFeeApplied(w, "100")), Currency(100));
            w.txtRvNum->setText("AF7771");
            atOtherWorkstation([this] { deleteDoctor({"Medical Transaction(s) has successfully been deleted."}); });
            dialogs.Expect("The deposit or the doctors' balances of this stay were changed on another workstation "
                           "since this window was opened: the deposit now holds 200.00 against payments of 100.00; "
                           "doctor 1001's balance is now 0.00 against a payment of 100.00. Nothing was saved: please "
                           "close the window and open it again.");
            support::Click(w.cmdIssue);
            if (w.IsLoaded())
                w.Unload();
        });
        list.txtORNum->setText("ZAMORA");
        list.cmdFind[1]->click();
        list.Unload();
    });
    frmMain::Default().Item("mnuDepositToPF")->trigger();
    dialogs.Verify();
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay +
                     "' And RevenueID Not In ('LB', 'DP')")
                  .toInt(),
              0);
    EXPECT_EQ(owes("E0777"), Currency(800));
}

// The first clerk has the reversal of slip CS7771's laboratory typed in the correction window when BEN does `done`: the
// reversal is saved, or refused saying why, and every account owes what its lines say and is billed whole.
struct Meanwhile {
    const char* name;
    std::function<void(LateChangesInAnyOrder&)> done;
    const char* told;
    Currency employer, company;
};

void PrintTo(const Meanwhile& meanwhile, std::ostream* out)
{
    *out << meanwhile.name;
}

class AReversalTypedWhile : public LateChangesInAnyOrder, public ::testing::WithParamInterface<Meanwhile> {
public:
    using LateChangesInAnyOrder::bill;
    // Charge slip CS7771 charged to `account` from the main window's update of a slip's account.
    void chargeSlipTo(const QString& account)
    {
        frmMain::Default().Item("mnuUpdateAccount")->trigger();
        frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
        support::Type(w.txtRefNum, "CS7771");
        support::Press(w.txtRefNum, Qt::Key_Return);
        support::Type(w.txtAccount[0], account);
        support::Focus(w.txtAccount[1]);
        dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
        dialogs.Expect("Account has been successfully changed.");
        support::Click(w.cmdOK);
        w.Unload();
    }

    // The laboratory of slip CS7771 picked and typed for reversal in the correction window, the slip given to
    // `account` at another workstation before the Save; the Save tells it saved.
    void reverseTheLaboratoryWhileTheSlipGoesTo(const QString& account)
    {
        pickPostedLine("CS7771");
        modals.On<frmTransactionEntry>([this, account](frmTransactionEntry& w) {
            type(w, {"LB", "", "", ""});
            atOtherWorkstation([this, account] { chargeSlipTo(account); });
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions[0]->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[8]->click(); });
        dialogs.Verify();
    }

protected:
    void SetUp() override
    {
        LateChangesInAnyOrder::SetUp();
        data_->Execute("INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('7000771', 'CS7771', "
                       "'E0777')");
    }
};

TEST_P(AReversalTypedWhile, AnotherClerkChangesTheStayIsPostedOnceAndBilledWhole)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    pickPostedLine("CS7771");
    modals.On<frmTransactionEntry>([this](frmTransactionEntry& w) {
        type(w, {"LB", "", "", ""});
        atOtherWorkstation([this] { GetParam().done(*this); });
        dialogs.Expect(GetParam().told);
        w.cmdOptions[0]->click();
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[8]->click(); });
    dialogs.Verify();
    EXPECT_EQ(owes("E0777"), GetParam().employer);
    EXPECT_EQ(owes("C0003"), GetParam().company);
    expectEveryAccountBilledWhole({"E0777", "C0003"});
}

const Meanwhile kMeanwhile[] = {
    {"TheStayIsBilled",
     [](LateChangesInAnyOrder& t) { EXPECT_FALSE(static_cast<AReversalTypedWhile&>(t).bill("E0777").isEmpty()); },
     "Data has been successfully saved!", Currency(500), Currency()},
};

INSTANTIATE_TEST_SUITE_P(Meanwhile, AReversalTypedWhile, ::testing::ValuesIn(kMeanwhile),
                         [](const ::testing::TestParamInfo<Meanwhile>& info) { return std::string(info.param.name); });

// BEN gives slip CS7771 to C0003 while the reversal of its laboratory is typed (the picked line named no account, so
// the box's would take it): the reversal is saved under C0003, which owes the line now, and never leaves the employer a
// credit it never paid nor C0003 owing more than the stay does.
TEST_F(AReversalTypedWhile, AnotherClerkMovesTheSlipIsPostedToTheAccountThatOwesTheLine)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    reverseTheLaboratoryWhileTheSlipGoesTo("C0003");
    // The reversal is the account's that owes the line now: the employer owes nothing of a slip it no longer holds.
    EXPECT_EQ(owes("E0777"), Currency());
    EXPECT_EQ(owes("C0003"), Currency(500));
    expectEveryAccountBilledWhole({"E0777", "C0003"});
}

// The slip given to C0003 before the reversal is picked, so that the picked line names C0003, and given back to the
// employer while the reversal is typed: the reversal follows the line to the employer, not the account it named when
// it was picked.
TEST_F(AReversalTypedWhile, AnotherClerkMovesASlipThatNamedItsAccountIsPostedToTheAccountThatOwesTheLineNow)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    chargeSlipTo("C0003");
    ASSERT_EQ(owes("C0003"), Currency(1500));
    reverseTheLaboratoryWhileTheSlipGoesTo("E0777");
    EXPECT_EQ(owes("E0777"), Currency(500));
    EXPECT_EQ(owes("C0003"), Currency());
    expectEveryAccountBilledWhole({"E0777", "C0003"});
}

// A payment of 400.00 that names no account (as a cashier's line does) is the employer's, and stays the employer's
// when the stay is given C0003; reversed afterwards in the correction window, with C0003 in the account box, it takes
// back the employer's credit, not C0003's: the employer owes what it never paid, and C0003 what it owed.
TEST_F(LateChangesInAnyOrder, APaymentReversedAfterTheStayMovedIsTakenBackFromTheAccountThatPaidIt)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
                   "VALUES ('7000771', 'PY7795', 'PY', 1, 400, 'C', '2026-12-03 09:00:00')");
    ASSERT_EQ(owes("E0777"), Currency(1100));
    moveStayTo("C0003");
    ASSERT_EQ(owes("E0777"), Currency());
    ASSERT_EQ(owes("C0003"), Currency(1100));
    pickPostedLine("PY7795");
    transactionEntry(8, {"PY", "", "", ""});
    EXPECT_EQ(owes("E0777"), Currency(400));
    EXPECT_EQ(owes("C0003"), Currency(1100));
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvLedger Where IDNum = '7000771' And RefNum = 'PY7795' And "
                     "AccountNum = 'E0777'")
                  .toInt(),
              2);
    expectEveryAccountBilledWhole({"E0777", "C0003"});
}

// Doctor 1001's fee payment of 100.00 on voucher RV7795, naming no account, is the employer's and stays the
// employer's when the stay is given C0003; a refund voucher of RV7795 typed afterwards under C0003 takes the payment
// back from the employer, which made it, not from C0003.
TEST_F(LateChangesInAnyOrder, AFeePaymentTakenBackByItsRefundAfterTheStayMovedIsTheAccountsThatPaidIt)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                   "TransDate) VALUES ('7000771', 'RV7795', 'FP', '1001', 1, 100, 'P', '2026-12-03 09:00:00')");
    ASSERT_EQ(owes("E0777"), Currency(1400));
    moveStayTo("C0003");
    ASSERT_EQ(owes("E0777"), Currency());
    transactionEntry(3, {"RV", "RV7795", "10", "1", "", ""});
    EXPECT_EQ(owes("E0777"), Currency(100));
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvLedger Where IDNum = '7000771' And RefNum = 'RV7795' And "
                     "RevenueID = 'FP' And AccountNum = 'E0777'")
                  .toInt(),
              2);
    expectEveryAccountBilledWhole({"E0777", "C0003"});
}

// ---- The year's end, and the documents after it ----

// The stay paid whole and closed by the recompute, then charged 500.00 before the purge: the charge opens the stay
// again, and neither a second recompute nor the purge takes its header; the employer owes and is offered the charge.
TEST_F(LateChangesInAnyOrder, AChargeBetweenTheRecomputeAndThePurgeKeepsTheStayOpenAndOwing)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("UPDATE Billing..tbTolvMaster SET DischargeDate = '2026-12-08 10:00:00' WHERE IDNum = '" + stay +
                   "'");
    paymentOf("E0777", "PY7790", "1500");
    throughTheGate("Recompute AR - In Patient", "AR In Patient was successfully recomputed");
    ASSERT_EQ(status(), "C");
    lateCharge();
    EXPECT_NE(status(), "C");
    throughTheGate("Recompute AR - In Patient", "AR In Patient was successfully recomputed");
    EXPECT_NE(status(), "C");
    throughTheGate("Purging", "Purging as of 12/10/2026 successfull!");
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(owes("E0777"), Currency(500));
    expectEveryAccountBilledWhole({"E0777"});
}

// A stay paid whole and closed by the recompute, then left owing by a take-back of what paid it: the take-back opens
// the stay again, and neither a second recompute nor the purge takes its header; the employer owes and is offered
// what was taken back.
struct TakeBack {
    const char* name;
    std::function<void(LateChangesInAnyOrder&)> paid, takenBack;
    Currency owed;
};

void PrintTo(const TakeBack& takeBack, std::ostream* out)
{
    *out << takeBack.name;
}

class TakenBackAfterTheRecompute : public LateChangesInAnyOrder, public ::testing::WithParamInterface<TakeBack> {
protected:
    void SetUp() override
    {
        LateChangesInAnyOrder::SetUp();
        data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS7771', "
                       "'2026-12-09 10:00:00', 5000)");
        data_->Execute("UPDATE Billing..tbTolvMaster SET DischargeDate = '2026-12-08 10:00:00' WHERE IDNum = '" + stay +
                       "'");
    }
};

TEST_P(TakenBackAfterTheRecompute, OpensTheStayAgainAndKeepsItFromThePurge)
{
    const support::PinnedClock clock(pinBothClocks());
    GetParam().paid(*this);
    ASSERT_TRUE(owes("E0777").IsZero());
    throughTheGate("Recompute AR - In Patient", "AR In Patient was successfully recomputed");
    ASSERT_EQ(status(), "C");
    GetParam().takenBack(*this);
    EXPECT_EQ(owes("E0777"), GetParam().owed);
    EXPECT_NE(status(), "C");
    throughTheGate("Recompute AR - In Patient", "AR In Patient was successfully recomputed");
    EXPECT_NE(status(), "C");
    throughTheGate("Purging", "Purging as of 12/10/2026 successfull!");
    EXPECT_EQ(headers(), 1);
    expectEveryAccountBilledWhole({"E0777"});
}

const TakeBack kTakeBacks[] = {
    {"APaymentReversed", [](LateChangesInAnyOrder& t) { t.paymentOf("E0777", "PY7790", "1500"); },
     [](LateChangesInAnyOrder& t) {
         t.pickPostedLine("PY7790");
         t.transactionEntry(8, {"PY", "", "", ""});
     },
     Currency(1500)},
    {"AnAllocationTakenBack", [](LateChangesInAnyOrder& t) { EXPECT_EQ(t.allocateReceipt("1000"), Currency(-500)); },
     [](LateChangesInAnyOrder& t) { t.allocateReceipt("300", "LS7771", "mnuAdjustmentCorrection"); }, Currency(300)},
};

INSTANTIATE_TEST_SUITE_P(TakeBacks, TakenBackAfterTheRecompute, ::testing::ValuesIn(kTakeBacks),
                         [](const ::testing::TestParamInfo<TakeBack>& info) { return std::string(info.param.name); });

// The stay invoiced and paid whole, then closed by the recompute, its header purged and its lines moved to the history
// by "Transfer Old Transactions": after each step the invoice's reprint prints what it printed, and a charge posted
// after them all is what the stay owes and its next transmittal bills.
TEST_F(LateChangesInAnyOrder, TheInvoiceReprintsAsIssuedThroughTheYearEnd)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("UPDATE Billing..tbTolvMaster SET DischargeDate = '2026-12-08 10:00:00' WHERE IDNum = '" + stay +
                   "'");
    const QString invoice = transmit("E0777", stay);
    paymentOf("E0777", "PY7790", "1500");
    const QString issued = invoiceReprint(invoice);
    ASSERT_FALSE(issued.isEmpty());
    throughTheGate("Recompute AR - In Patient", "AR In Patient was successfully recomputed");
    EXPECT_EQ(invoiceReprint(invoice), issued);
    throughTheGate("Purging", "Purging as of 12/10/2026 successfull!");
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(invoiceReprint(invoice), issued);
    throughTheGate("Transfer Old Transactions", "Transferring of data sucessful!");
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay + "'").toInt(), 0);
    EXPECT_EQ(invoiceReprint(invoice), issued);
    EXPECT_EQ(invoiced("E0777"), Currency(1500));
}

// Transferred to the history while the stay's header stands, a late charge is what the stay owes and is billed by its
// next transmittal; the invoice reprints as issued.
TEST_F(LateChangesInAnyOrder, AChargeAfterTheTransferIsWhatTheStayOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString invoice = transmit("E0777", stay);
    paymentOf("E0777", "PY7790", "1500");
    const QString issued = invoiceReprint(invoice);
    throughTheGate("Transfer Old Transactions", "Transferring of data sucessful!");
    lateCharge();
    EXPECT_EQ(owes("E0777"), Currency(500));
    recompute(stay);
    EXPECT_EQ(offered("E0777"), Currency(500));
    EXPECT_EQ(invoiceAmount(transmit("E0777", stay)), Currency(500));
    EXPECT_EQ(invoiceReprint(invoice), issued);
}

// BEN reverses the stay's laboratory and recomputes while the first clerk has the allocation of the employer's receipt
// open with 400.00 of the bill typed: the bill is owed no more, so the save stops as the window stops an allocation to
// a zero bill, and nothing is posted; the receipt keeps its 5,000.00 and the stay owes its fee. Saved, the receipt
// paid 400.00 of a bill owed no more and the fee, leaving the stay a credit the window would have refused.
TEST_F(LateChangesInAnyOrder, AnAllocationToABillAnotherClerkReversedMeanwhileIsRefusedAtTheSave)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS7771', "
                   "'2026-12-09 10:00:00', 5000)");
    modals.On<frmShowAllocation>([this](frmShowAllocation& picker) {
        support::Activate(&picker);
        support::Type(picker.txtORNum, "LS7771");
        support::Click(picker.cmdFind[1]);
        support::Click(picker.cmdFind[0]);
        for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
            if (picker.lvwPatients->TextMatrix(row, 6) == stay)
                picker.lvwPatients->SetRow(row);
        modals.On<frmAllocationPayment>([this](frmAllocationPayment& w) {
            support::Focus(w.txtAmount[3]);
            support::Type(w.txtAmount[3], "400");
            dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
            support::Press(w.txtAmount[3], Qt::Key_Return);
            atOtherWorkstation([this] {
                slipReversed("CS7771");
                recompute(stay);
            });
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect("Hospital Bill for E0777 account was already zero! Nothing was saved.");
            support::Click(w.cmdOptions[0]);
            EXPECT_TRUE(w.IsLoaded());
            w.Unload();
        });
        support::Click(picker.cmdSelect);
        picker.Unload();
    });
    frmMain::Default().Item("mnuSubAllocationOfPayment")->trigger();
    dialogs.Verify();
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbBillDailyBill Where RefNum = 'LS7771'").toInt(), 0);
    const Currency paidOut =
        Currency() - lang::CurrencyOrZero(scalar("Select IsNull(Sum(" + receivable::OwedSql("") +
                                                 "), 0) From Billing..tbBillDailyBill Where RefNum = 'LS7771'")
                                              .toString());
    EXPECT_EQ(paidOut + lang::CurrencyOrZero(
                            scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toString()),
              Currency(5000));
    EXPECT_EQ(owes("E0777"), Currency(500));
    expectEveryAccountBilledWhole({"E0777"});
}

// The note signed for what the stay owed reprints as signed after a payment and a late charge changed what the stay
// owes.
TEST_F(LateChangesInAnyOrder, ThePromissoryNoteReprintsAsSignedAfterAPaymentAndACharge)
{
    const support::PinnedClock clock(pinBothClocks());
    ASSERT_FALSE(promissoryNote(0).isEmpty());
    const QString reprinted = promissoryNote(2);
    paymentOf("E0777", "PY7782", "400");
    lateCharge();
    EXPECT_EQ(promissoryNote(2), reprinted);
}

// A note saved and printed again after a payment of 400.00 and a charge of 500.00 is the stay's note issued anew: it
// promises the 1,600.00 the stay owes (hospital total 1,100.00), not the 1,500.00 first signed, which its reprint
// keeps printing.
TEST_F(LateChangesInAnyOrder, APromissoryNoteSavedAgainAfterAPaymentPromisesWhatTheStayOwesToday)
{
    const support::PinnedClock clock(pinBothClocks());
    promissoryNote(0);
    paymentOf("E0777", "PY7782", "400");
    lateCharge();
    const QString saved = promissoryNote(0);
    EXPECT_EQ(support::PrintedAfter(saved, "Amount due"), Currency(1600)) << saved.toStdString();
    EXPECT_EQ(support::PrintedAfter(saved, "Hospital total"), Currency(1100)) << saved.toStdString();
    const QString reprinted = promissoryNote(2);
    EXPECT_EQ(support::PrintedAfter(reprinted, "Amount due"), Currency(1600)) << reprinted.toStdString();
}

// ---- A partition saved after each document ----

// A document issued before the partition, and the share of the doctor's fee the partition gives C0002 (none where the
// document paid the fee whole: the window refuses a share of a fee owed no more).
struct Document {
    const char* name;
    std::function<void(LateChangesInAnyOrder&)> issued;
    const char* feeShare;
};

void PrintTo(const Document& document, std::ostream* out)
{
    *out << document.name;
}

class PartitionAfterADocument : public LateChangesInAnyOrder, public ::testing::WithParamInterface<Document> {
public:
    void signNote() { ASSERT_FALSE(promissoryNote(0).isEmpty()); }
    // Doctor 1001's fee as the cashier collected it (12/03), disbursed to the doctor by the in-patients' final
    // disbursement of the month's first ten days.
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
        dialogs.Verify();
    }

protected:
    void SetUp() override
    {
        LateChangesInAnyOrder::SetUp();
        data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS7771', "
                       "'2026-12-09 10:00:00', 5000)");
    }

    // What the doctors' report of outstanding charges prints of the month's first ten days.
    QString doctorsReport()
    {
        report::ShowRecorder shows;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        modals.On<frmMedicalFeeCollection>([](frmMedicalFeeCollection& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            if (w.chkWBalances->isVisible() && !w.chkWBalances->isChecked())
                support::Click(w.chkWBalances);
            support::Click(w.cmdOK);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuOutstandingDoctorCharges")();
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }
    QString noteReprint()
    {
        return scalar("Select Count(*) From Billing..tbTolvPromisory Where IDNum = '" + stay + "'").toInt() == 0
                   ? QString()
                   : promissoryNote(2);
    }
    Currency receiptHeld()
    {
        return lang::CurrencyOrZero(
                   scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toString()) -
               lang::CurrencyOrZero(scalar("Select IsNull(Sum(Amount), 0) From Billing..tbBillDailyBill Where RefNum "
                                           "= 'LS7771'")
                                        .toString());
    }
};

// A partition giving C0002 300.00 of the bill (and a share of the fee), saved after a document: the stay owes what it
// owed, the receipt holds every peso it collected, the note and the doctors' report print what they printed, and each
// account's standing invoices and next transmittal add up to what it owes.
TEST_P(PartitionAfterADocument, KeepsTheDocumentAndBillsEachAccountWhole)
{
    const support::PinnedClock clock(pinBothClocks());
    GetParam().issued(*this);
    const Currency stayOwed = owes("E0777") + owes("C0002");
    const Currency held = receiptHeld();
    const QString note = noteReprint(), doctors = doctorsReport();
    EXPECT_FALSE(doctors.isEmpty());
    partitionFromLedger({{"C0002", "300", GetParam().feeShare}});
    EXPECT_EQ(owes("E0777") + owes("C0002"), stayOwed);
    EXPECT_EQ(receiptHeld(), held);
    EXPECT_EQ(noteReprint(), note);
    EXPECT_EQ(doctorsReport(), doctors);
    expectEveryAccountBilledWhole({"E0777", "C0002"});
}

const Document kDocuments[] = {
    {"Allocation", [](LateChangesInAnyOrder& t) { t.allocateReceipt("400"); }, ""},
    {"SalaryDeduction", [](LateChangesInAnyOrder& t) { EXPECT_FALSE(t.salaryDeduction("100", "50").isEmpty()); }, "50"},
    {"Disbursement", [](LateChangesInAnyOrder& t) { static_cast<PartitionAfterADocument&>(t).disburseTheFee(); }, "50"},
    {"Note", [](LateChangesInAnyOrder& t) { static_cast<PartitionAfterADocument&>(t).signNote(); }, "50"},
    {"InvoiceAndAllocation",
     [](LateChangesInAnyOrder& t) {
         t.transmit("E0777", t.stay);
         t.allocateReceipt("400");
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Documents, PartitionAfterADocument, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<Document>& info) { return std::string(info.param.name); });

// ---- A visit carried into the stay after the stay's invoice ----

class VisitConsolidatedLate : public LateChangesInAnyOrder {
protected:
    void SetUp() override
    {
        LateChangesInAnyOrder::SetUp();
        // The patient's visit of November under the employer: laboratory of 750.00 and doctor 1001's fee of 500.00.
        for (const char* sql : {
                 "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                 "('P7771', '00007771', 'E0777', '2026-11-20 09:00:00', '2026-11-20 11:00:00')",
                 // Cut off by the clinic when the visit ended.
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate, CutOffDate) VALUES ('P7771', 'CS7773', 'LB', 'LB101', 1, 750, 'D', '2026-11-20 "
                 "09:30:00', '2026-11-20 11:00:00')",
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate, CutOffDate) VALUES ('P7771', 'CS7773', 'MD', '1001', 1, 500, 'P', '2026-11-20 "
                 "09:30:00', '2026-11-20 11:00:00')",
             })
            data_->Execute(sql);
    }
    void consolidate()
    {
        modals.On<frmConsolidation>([this](frmConsolidation& w) {
            modals.On<components::frmCodeList>([](components::frmCodeList& list) {
                for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                    if (list.lvwList->topLevelItem(i)->text(0) == "P7771")
                        list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
                list.cmdSelect_Click();
            });
            w.cmdSearch->click();
            ASSERT_EQ(w.txtOPDID->text(), "P7771");
            dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
            dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
            w.cmdOptions[0]->click();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuConsolidate->trigger(); });
        dialogs.Verify();
    }
    void unconsolidate(const QString& told)
    {
        dialogs.Expect("Are you sure you want to unconsolidate OPD with In patient bill?").Answer(ui::vbYes);
        dialogs.Expect(told);
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuUnconsolidate->trigger(); });
        dialogs.Verify();
    }
    Currency visitOwes()
    {
        return lang::CurrencyOrZero(
            scalar("Select IsNull(Sum(Amount), 0) From Billing..tbTolvLedger Where IDNum = 'P7771'").toString());
    }
};

// The visit carried into the stay after the stay's invoice is billed by the stay's next transmittal, once; the carry
// is undone while no invoice asks for the carried lines, refused naming the invoice that does, and undone again once
// that invoice is cancelled, the visit then owing and offered its own 1,250.00.
TEST_F(VisitConsolidatedLate, IsBilledOnceAndUndoneOnlyWhileNoInvoiceAsksForIt)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString first = transmit("E0777", stay);
    EXPECT_EQ(invoiceAmount(first), Currency(1500));
    const QString undone = "In patient charges has been successfully unconsolidated with OPD charges";

    consolidate();
    EXPECT_EQ(owes("E0777"), Currency(2750));
    EXPECT_EQ(visitOwes(), Currency());
    recompute(stay);
    EXPECT_EQ(offered("E0777"), Currency(1250));
    // The stay's own invoice bills none of the carried lines: the carry is undone.
    unconsolidate(undone);
    EXPECT_EQ(owes("E0777"), Currency(1500));
    EXPECT_EQ(visitOwes(), Currency(1250));

    consolidate();
    const QString second = transmit("E0777", stay);
    EXPECT_EQ(invoiceAmount(second), Currency(1250));
    unconsolidate("The out-patient charges consolidated into admission 7000771 are billed on invoice " + second +
                  ". Nothing was unconsolidated: cancel the stay's part of the invoice first.\nAn error occurred "
                  "while consolidating the patients");
    EXPECT_EQ(owes("E0777"), Currency(2750));
    EXPECT_EQ(visitOwes(), Currency());
    EXPECT_EQ(offered("E0777", "P7771"), Currency());

    cancelInvoice(second);
    unconsolidate(undone);
    EXPECT_EQ(owes("E0777"), Currency(1500));
    EXPECT_EQ(visitOwes(), Currency(1250));
    EXPECT_EQ(offered("E0777", "P7771"), Currency(1250));
    expectEveryAccountBilledWhole({"E0777"});
}

// The visit carried into the stay, then 1,500.00 of the stay's hospital bill of 1,750.00 given to C0002 by the
// partition: the undo would take the visit's 750.00 off the employer, which then holds a credit of the share it never
// paid while C0002 owes a share of charges no longer on the stay. The undo is refused naming the shares; reset, the
// partition gives nothing and the undo is carried.
TEST_F(VisitConsolidatedLate, IsNotUndoneUnderAPartitionItWouldLeaveAnAccountACreditOf)
{
    const support::PinnedClock clock(pinBothClocks());
    consolidate();
    partitionFromLedger({{"C0002", "1500", ""}});
    ASSERT_EQ(owes("C0002"), Currency(1500));
    unconsolidate("The partition of stay 7000771 gives its other accounts 1,500.00 of the hospital bill, and this "
                  "change would leave E0777 charged -500.00 of it, less than nothing: a credit it never paid. Reset "
                  "the partition or lower its shares first. Nothing was saved.\nAn error occurred while consolidating "
                  "the patients");
    EXPECT_EQ(owes("E0777"), Currency(1250));
    EXPECT_EQ(owes("C0002"), Currency(1500));
    EXPECT_EQ(visitOwes(), Currency());

    openLedger(stay, [this](PatientsLedgerBase& w) {
        dialogs.Expect("Are you sure you want to Reset Partation Account? ").Answer(ui::vbYes);
        dialogs.Expect("Reset Partition  successfully done");
        w.vkResetPartation->click();
    });
    unconsolidate("In patient charges has been successfully unconsolidated with OPD charges");
    EXPECT_EQ(owes("E0777"), Currency(1500));
    EXPECT_EQ(owes("C0002"), Currency());
    EXPECT_EQ(visitOwes(), Currency(1250));
    expectEveryAccountBilledWhole({"E0777", "C0002"});
}

// One invoice of the employer billing the stay (1,500.00) and the visit (1,250.00); a charge of 500.00 posted on the
// stay after it, then the visit's part of the invoice cancelled alone: the stay's part stands and its next transmittal
// offers the late charge, the visit is offered whole again, and what each owes is what it is billed and offered.
TEST_F(VisitConsolidatedLate, OnePatientsPartCancelledAfterALateChargeLeavesEachBilledWhole)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    report::ShowRecorder shows;
    modals.On<frmInvoicing>([this](frmInvoicing& w) {
        w.chkExcludeDate->click();
        w.optPatientType[2]->click();
        QTest::keyClicks(w.txtAccount[0], "E0777");
        w.cmdSearchPatients->click();
        for (const QString& listed : {stay, QString("P7771")})
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == listed) {
                    w.grdPatients->SetRow(row);
                    w.cmdOptions[0]->click();
                    break;
                }
        EXPECT_EQ(w.grdIncludedPatients->Rows(), 3);
        w.cmdSave->click();
        w.Unload();
    });
    frmMain::Default().Item("mnuInvoicingNew")->trigger();
    const QString invoice = lastInvoice("E0777");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(invoiceAmount(invoice), Currency(2750));
    EXPECT_EQ(offered("E0777", "P7771"), Currency());

    lateCharge();
    modals.On<frmInvoiceCancellation>([=, this](frmInvoiceCancellation& w) {
        support::Activate(&w);
        w.chkCancel->click();
        w.txtAccount[0]->setFocus();
        QTest::keyClicks(w.txtAccount[0], invoice);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        for (int row = 1; row < w.grdInvoices->Rows(); ++row)
            if (w.grdInvoices->TextMatrix(row, 3) == "P7771")
                w.grdInvoices->SetRow(row);
        dialogs.Expect("Are you sure you want to cancel invoice #: " + invoice + "? and IDNumber: P7771")
            .Answer(ui::vbYes);
        dialogs.Expect("Invoice # " + invoice + " and IDNumber: P7771 was successfully cancelled");
        w.fltOptions[0]->click();
        w.Unload();
    });
    frmMain::Default().Item("mnuInvoiceCancellation")->trigger();
    dialogs.Verify();

    EXPECT_EQ(owes("E0777"), Currency(2000));
    EXPECT_EQ(visitOwes(), Currency(1250));
    EXPECT_EQ(offered("E0777", "P7771"), Currency(1250));
    // The invoice's master asks the stay's part alone now.
    EXPECT_EQ(invoiceAmount(invoice), Currency(1500));
    expectEveryAccountBilledWhole({"E0777"});
    EXPECT_EQ(invoiceAmount(bill("E0777", "P7771")), Currency(1250));
    EXPECT_EQ(offered("E0777", "P7771"), Currency());
}

} // namespace late_changes_in_any_order
