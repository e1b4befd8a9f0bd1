#include "LateChangeReaders.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QComboBox>

namespace a_change_at_another_workstation {

using app_tests::Answers;
using lang::Currency;

// The first clerk has a document's window open over the stay when clerk BEN, at another workstation, changes the
// stay's lines; the first clerk then saves. Whatever the save does (made or refused), no peso is lost: the stay owes
// what its lines say, each account is billed whole, and a refusal says why and changes nothing.
class AChangeAtAnotherWorkstation : public app_tests::LateChangeReaders {
protected:
    // The account's transmittal with the stay moved into the list to include; `meanwhile` runs before Generate
    // Report, and what the save tells is kept. Answers the invoice saved, empty when none was.
    QString transmitWhile(const QString& account, const std::function<void()>& meanwhile, QStringList& told)
    {
        recompute(stay);
        const QString before = lastInvoice(account);
        report::ShowRecorder shows;
        const auto said = std::make_shared<QStringList>();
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
            meanwhile();
            Answers answers(Answers::Questions::Yes);
            w.cmdSave->click();
            *said = answers.told;
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        told = *said;
        const QString after = lastInvoice(account);
        return after == before ? QString() : after;
    }
    // The account's transmittal of the stay from the main menu alone (no recompute: the ledger may be open under
    // another window); the invoice saved.
    QString transmitFromTheMenu(const QString& account)
    {
        report::ShowRecorder shows;
        modals.On<frmInvoicing>([this, account](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == stay) {
                    w.grdPatients->SetRow(row);
                    w.cmdOptions[0]->click();
                }
            w.cmdSave->click();
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        return lastInvoice(account);
    }
    // The employees' salary deduction list of the class S: 100.00 of the stay's bill and 50.00 of doctor 1001's fee
    // typed; `meanwhile` runs before the Save, and what the save tells is kept.
    void deductWhile(const std::function<void()>& meanwhile, QStringList& told)
    {
        const QString client = ModTOLV::ClientCode;
        ModTOLV::ClientCode = "QWT";
        const auto said = std::make_shared<QStringList>();
        modals.On<frmSalaryDeduction>([=, this](frmSalaryDeduction& w) {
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
            modals.On<frmSalaryDeductionMD>([](frmSalaryDeductionMD& p) {
                ASSERT_GE(p.grdProf->GridRows(), 2);
                support::TypeInCell(*p.grdProf, 1, 4, "50");
                p.cmdSave->click();
                if (p.IsLoaded())
                    p.Unload();
            });
            support::TypeInCell(grid, row, frmSalaryDeduction::colMDDeduction, "1");
            meanwhile();
            Answers answers(Answers::Questions::Yes);
            support::Click(w.cmdOptions[2]);
            *said = answers.told;
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuSalaryDeduction")->trigger();
        told = *said;
        ModTOLV::ClientCode = client;
    }
    // Charge slip `slip` charged to `account` from the main window's update of a slip's account.
    void chargeSlipTo(const QString& slip, const QString& account)
    {
        frmMain::Default().Item("mnuUpdateAccount")->trigger();
        frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
        support::Type(w.txtRefNum, slip);
        support::Press(w.txtRefNum, Qt::Key_Return);
        support::Type(w.txtAccount[0], account);
        support::Focus(w.txtAccount[1]);
        dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
        dialogs.Expect("Account has been successfully changed.");
        support::Click(w.cmdOK);
        w.Unload();
    }
};

// BEN reverses the laboratory (and recomputes) while the first clerk's transmittal lists the stay at 1,500.00: no
// invoice asks 1,500.00 of a stay owing 500.00; the invoice saved, if any, asks what the stay owes, and a refusal says
// so.
TEST_F(AChangeAtAnotherWorkstation, ATransmittalSavedAfterTheBillWasReversedAsksWhatIsOwed)
{
    const support::PinnedClock clock(pinBothClocks());
    QStringList told;
    const QString invoice = transmitWhile(
        "E0777",
        [this] {
            atOtherWorkstation([this] {
                slipReversed();
                recompute(stay);
            });
        },
        told);
    if (invoice.isEmpty())
        EXPECT_FALSE(told.isEmpty());
    else
        EXPECT_EQ(invoiceAmount(invoice), Currency(500)) << told.join(" | ").toStdString();
    EXPECT_EQ(owes("E0777"), Currency(500));
    expectEachAccountBilledWhole({"E0777"});
}

// BEN gives C0002 a share of 300.00 (and recomputes) while the first clerk's transmittal of the employer lists the
// stay at 1,500.00: the employer is not billed the company's share.
// BEN's partition, saved at his own workstation, reads the stay's bill through his own connection: the first clerk's
// open list holds nothing, and the partition neither waits for it nor is refused.
TEST_F(AChangeAtAnotherWorkstation, ATransmittalSavedAfterAPartitionBillsTheEmployerItsOwnPart)
{
    const support::PinnedClock clock(pinBothClocks());
    QStringList told;
    const QString invoice = transmitWhile(
        "E0777",
        [this] {
            atOtherWorkstation([this] {
                partitionFromLedger({{"C0002", "300", ""}});
                recompute(stay);
            });
        },
        told);
    if (!invoice.isEmpty())
        EXPECT_EQ(invoiceAmount(invoice), Currency(1200)) << told.join(" | ").toStdString();
    EXPECT_EQ(owes("E0777"), Currency(1200));
    EXPECT_EQ(owes("C0002"), Currency(300));
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// The first clerk has the employer's invoice typed in the cancellation window when BEN posts a charge of 500.00: the
// cancellation frees the whole stay, charge included, to the next transmittal.
TEST_F(AChangeAtAnotherWorkstation, AnInvoiceCancelledAfterALateChargeOffersTheWholeStay)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString invoice = transmit("E0777", stay);
    modals.On<frmInvoiceCancellation>([=, this](frmInvoiceCancellation& w) {
        support::Activate(&w);
        w.txtAccount[0]->setFocus();
        QTest::keyClicks(w.txtAccount[0], invoice);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        atOtherWorkstation([this] { lateCharge(); });
        dialogs.Expect("Are you sure you want to cancel invoice #: " + invoice + "?").Answer(ui::vbYes);
        dialogs.Expect("Invoice # " + invoice + " was successfully cancelled");
        w.fltOptions[0]->click();
        w.Unload();
    });
    frmMain::Default().Item("mnuInvoiceCancellation")->trigger();
    dialogs.Verify();
    EXPECT_EQ(owes("E0777"), Currency(2000));
    EXPECT_EQ(invoiced("E0777"), Currency());
    recompute(stay);
    EXPECT_EQ(offered("E0777"), Currency(2000));
    expectEachAccountBilledWhole({"E0777"});
}

// The first clerk has C0002 and a share of 300.00 typed in the partition window when BEN allocates the employer's
// receipt to the whole stay: the partition saved over a stay owing nothing would leave the employer's bill side less
// than nothing; it is refused saying why, or made without any account below nothing, and the receipt keeps every peso.
TEST_F(AChangeAtAnotherWorkstation, APartitionSavedAfterTheStayWasPaidLeavesNoAccountBelowNothing)
{
    const support::PinnedClock clock(pinBothClocks());
    const auto said = std::make_shared<QStringList>();
    const auto typedWhilePaid = [this, said](TransferAccountBase& w) {
        const int slot = w.Spec().partitionSlots[0];
        enterInPartition(w, w.txtAccount[slot], "C0002");
        enterInPartition(w, w.txtHospital[slot], "300");
        atOtherWorkstation([this] { EXPECT_EQ(allocateReceipt("1000"), Currency(-500)); });
        support::Focus(w.cmdAccountCancel);
        Answers answers(Answers::Questions::Yes);
        support::Click(w.cmdAccountOK);
        *said = answers.told;
        if (w.IsLoaded())
            w.Unload();
    };
    modals.On<frmTransferAccount>(typedWhilePaid);
    modals.On<frmTransferAccountV3>(typedWhilePaid);
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    const QStringList told = *said;
    EXPECT_EQ(owes("E0777") + owes("C0002"), Currency()) << told.join(" | ").toStdString();
    EXPECT_GE(aged(false, "E0777"), Currency()) << told.join(" | ").toStdString();
    EXPECT_GE(aged(false, "C0002"), Currency()) << told.join(" | ").toStdString();
    EXPECT_EQ(receiptCollected(), Currency(5000));
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// The first clerk has 400.00 of the bill typed in the allocation of the employer's receipt when BEN gives the stay to
// C0003: whatever the save does, the receipt keeps every peso it collected (left or paid out on the stay), and the
// stay owes its 1,500.00 less what the receipt paid, each account billed whole.
TEST_F(AChangeAtAnotherWorkstation, AnAllocationSavedAfterTheStayMovedLosesNoPesoOfTheReceipt)
{
    const support::PinnedClock clock(pinBothClocks());
    const auto said = std::make_shared<QStringList>();
    modals.On<frmShowAllocation>([this, said](frmShowAllocation& picker) {
        support::Activate(&picker);
        support::Type(picker.txtORNum, "LS7771");
        support::Click(picker.cmdFind[1]);
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        support::Click(picker.cmdFind[0]);
        for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
            if (picker.lvwPatients->TextMatrix(row, 6) == stay)
                picker.lvwPatients->SetRow(row);
        modals.On<frmAllocationPayment>([this, said](frmAllocationPayment& w) {
            support::Focus(w.txtAmount[3]);
            support::Type(w.txtAmount[3], "400");
            dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
            support::Press(w.txtAmount[3], Qt::Key_Return);
            atOtherWorkstation([this] { moveStayTo("C0003"); });
            Answers answers(Answers::Questions::Yes);
            support::Click(w.cmdOptions[0]);
            *said = answers.told;
            if (w.IsLoaded())
                w.Unload();
        });
        support::Click(picker.cmdSelect);
        if (picker.IsLoaded())
            picker.Unload();
    });
    frmMain::Default().Item("mnuSubAllocationOfPayment")->trigger();
    dialogs.Verify();
    const QStringList told = *said;
    EXPECT_EQ(receiptCollected(), Currency(5000)) << told.join(" | ").toStdString();
    EXPECT_EQ(owes("E0777") + owes("C0003"), Currency(1500) - (Currency(5000) - receiptLeft()))
        << told.join(" | ").toStdString();
    expectEachAccountBilledWhole({"E0777", "C0003"});
}

// The first clerk has 400.00 of the bill typed in the allocation of the employer's receipt when BEN charges slip CS7771
// to C0003: the receipt keeps every peso it collected, and the stay owes its 1,500.00 less what the receipt paid, each
// account billed whole.
TEST_F(AChangeAtAnotherWorkstation, AnAllocationSavedAfterTheSlipMovedLosesNoPesoOfTheReceipt)
{
    const support::PinnedClock clock(pinBothClocks());
    const auto said = std::make_shared<QStringList>();
    modals.On<frmShowAllocation>([this, said](frmShowAllocation& picker) {
        support::Activate(&picker);
        support::Type(picker.txtORNum, "LS7771");
        support::Click(picker.cmdFind[1]);
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        support::Click(picker.cmdFind[0]);
        for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
            if (picker.lvwPatients->TextMatrix(row, 6) == stay)
                picker.lvwPatients->SetRow(row);
        modals.On<frmAllocationPayment>([this, said](frmAllocationPayment& w) {
            support::Focus(w.txtAmount[3]);
            support::Type(w.txtAmount[3], "400");
            dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
            support::Press(w.txtAmount[3], Qt::Key_Return);
            atOtherWorkstation([this] { chargeSlipTo("CS7771", "C0003"); });
            Answers answers(Answers::Questions::Yes);
            support::Click(w.cmdOptions[0]);
            *said = answers.told;
            if (w.IsLoaded())
                w.Unload();
        });
        support::Click(picker.cmdSelect);
        if (picker.IsLoaded())
            picker.Unload();
    });
    frmMain::Default().Item("mnuSubAllocationOfPayment")->trigger();
    dialogs.Verify();
    const QStringList told = *said;
    EXPECT_EQ(receiptCollected(), Currency(5000)) << told.join(" | ").toStdString();
    EXPECT_EQ(owes("E0777") + owes("C0003"), Currency(1500) - (Currency(5000) - receiptLeft()))
        << told.join(" | ").toStdString();
    expectEachAccountBilledWhole({"E0777", "C0003"});
}

// The first clerk's salary deduction list has 100.00 of the bill and 50.00 of the fee typed when BEN gives the stay to
// C0003: whatever the save does, the stay owes its 1,500.00 less what was deducted, and each account is billed whole.
TEST_F(AChangeAtAnotherWorkstation, ASalaryDeductionSavedAfterTheStayMovedLosesNoPeso)
{
    const support::PinnedClock clock(pinBothClocks());
    QStringList told;
    deductWhile([this] { moveStayTo("C0003"); }, told);
    const Currency deducted = Answers::saidSuccess(told) ? Currency(150) : Currency();
    EXPECT_EQ(owes("E0777") + owes("C0003"), Currency(1500) - deducted) << told.join(" | ").toStdString();
    expectEachAccountBilledWhole({"E0777", "C0003"});
}

// The first clerk has Delete Doctor's fee typed when BEN applies 100.00 of the patient's deposit to the fee: the
// delete is refused saying why, and the fee and what the deposit paid stay.
TEST_F(AChangeAtAnotherWorkstation, DeleteDoctorAfterTheDepositPaidTheFeeIsRefused)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
                   "VALUES ('7000771', 'DP7771', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
    const auto said = std::make_shared<QStringList>();
    modals.On<frmTransactionEntry>([this, said](frmTransactionEntry& w) {
        type(w, {"MD", "1001"});
        atOtherWorkstation([this] { applyDepositToFees("100", "AF7771"); });
        Answers answers(Answers::Questions::Yes);
        support::Click(w.cmdOptions[3]);
        *said = answers.told;
        if (w.IsLoaded())
            w.Unload();
    });
    const Currency owed = Currency(1300);
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    const QStringList told = *said;
    EXPECT_FALSE(Answers::saidSuccess(told)) << told.join(" | ").toStdString();
    EXPECT_EQ(
        lang::CurrencyOrZero(scalar("Select IsNull(Sum(Amount), 0) From Billing..tbBillDailyBill Where IDNum = '" +
                                    stay + "' And ItemID = '1001' And RevenueID = 'MD'")
                                 .toString()),
        Currency(500));
    EXPECT_EQ(owes("E0777"), owed);
}

// The first clerk's salary deduction list has 100.00 of the bill and 50.00 of the fee typed when BEN bills the stay:
// the deduction saved after the invoice is netted by the employer's next transmittal, never lost between the invoice
// and what the employer owes.
TEST_F(AChangeAtAnotherWorkstation, ASalaryDeductionSavedAfterTheInvoiceIsNettedByTheNextTransmittal)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    QStringList told;
    deductWhile([this] { EXPECT_FALSE(transmit("E0777", stay).isEmpty()); }, told);
    EXPECT_EQ(invoiced("E0777"), Currency(1500));
    if (Answers::saidSuccess(told))
        EXPECT_EQ(owes("E0777"), Currency(1350));
    else
        EXPECT_EQ(owes("E0777"), Currency(1500));
    expectEachAccountBilledWhole({"E0777"});
}

// The first clerk has the employer's invoice typed in the cancellation window when BEN allocates 400.00 of the
// employer's receipt to the stay (and the fee the window proposes): whatever the cancellation does, the receipt keeps
// every peso, and the employer's standing invoices and next offer are what it owes.
TEST_F(AChangeAtAnotherWorkstation, AnInvoiceCancelledWhileAnotherClerkAllocatesAPaymentLeavesTheEmployerBilledWhole)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString invoice = transmit("E0777", stay);
    const auto said = std::make_shared<QStringList>();
    modals.On<frmInvoiceCancellation>([this, invoice, said](frmInvoiceCancellation& w) {
        support::Activate(&w);
        w.txtAccount[0]->setFocus();
        QTest::keyClicks(w.txtAccount[0], invoice);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        atOtherWorkstation([this] { EXPECT_EQ(allocateReceipt("400"), Currency(-500)); });
        Answers answers(Answers::Questions::Yes);
        w.fltOptions[0]->click();
        *said = answers.told;
        if (w.IsLoaded())
            w.Unload();
    });
    frmMain::Default().Item("mnuInvoiceCancellation")->trigger();
    const QStringList told = *said;
    EXPECT_EQ(owes("E0777"), Currency(600)) << told.join(" | ").toStdString();
    EXPECT_EQ(receiptLeft(), Currency(4100));
    EXPECT_EQ(receiptCollected(), Currency(5000));
    expectEachAccountBilledWhole({"E0777"});
}

// The first clerk has Delete Doctor's fee typed when BEN posts the in-patients' disbursement that pays the fee the
// cashier collected to the doctor: the delete is refused naming the disbursement, and the fee stays.
TEST_F(AChangeAtAnotherWorkstation, DeleteDoctorAfterAnotherClerkDisbursedTheFeeIsRefused)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                   "PaymentType, Amount, Rate, ClearingDays) VALUES ('2026-12-03 10:00:00', '1001', '7000771', "
                   "'ZAMORA, LUIS R', 'I', 'CC', 500, 0, 0)");
    const auto said = std::make_shared<QStringList>();
    modals.On<frmTransactionEntry>([this, said](frmTransactionEntry& w) {
        type(w, {"MD", "1001"});
        atOtherWorkstation([this] {
            frmMain::Default().Item("mnuDetails")->trigger();
            frmPerDoctorPerOR& d = frmPerDoctorPerOR::Default();
            for (int i = 0; i <= 5; i += 2) {
                d.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
                d.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 10));
            }
            d.optInPatient->click();
            dialogs.Expect("Disbursement successfully posted!");
            d.cmdPost->click();
            d.cmdCancel->click();
        });
        Answers answers(Answers::Questions::Yes);
        support::Click(w.cmdOptions[3]);
        *said = answers.told;
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    const QStringList told = *said;
    const QString disbursement =
        scalar("Select IsNull(Max(DisbDocNumber), '') From Billing..tbBillDoctorsFee Where IDNum = '" + stay + "'")
            .toString();
    ASSERT_FALSE(disbursement.isEmpty());
    EXPECT_TRUE(anyNames(told, disbursement)) << told.join(" | ").toStdString();
    EXPECT_FALSE(Answers::saidSuccess(told));
    EXPECT_EQ(
        lang::CurrencyOrZero(scalar("Select IsNull(Sum(Amount), 0) From Billing..tbBillDailyBill Where IDNum = '" +
                                    stay + "' And ItemID = '1001'")
                                 .toString()),
        Currency(500));
    EXPECT_EQ(owes("E0777"), Currency(1500));
}

// The stay paid whole and closed by the recompute; the first clerk has a charge of 500.00 typed in transaction entry
// when BEN runs the purge: the charge is not lost between them. Saved, the stay keeps a header, owes the charge and is
// offered it; refused, nothing was posted and the window said why.
TEST_F(AChangeAtAnotherWorkstation, AChargeTypedWhileAnotherClerkPurgesTheStayIsNotLost)
{
    const support::PinnedClock clock(pinBothClocks());
    data_->Execute("UPDATE Billing..tbTolvMaster SET DischargeDate = '2026-12-08 10:00:00' WHERE IDNum = '" + stay +
                   "'");
    paymentOf("E0777", "PY7790", "1500");
    throughTheGate("Recompute AR - In Patient");
    ASSERT_TRUE(owes("E0777").IsZero());
    const auto said = std::make_shared<QStringList>();
    modals.On<frmTransactionEntry>([this, said](frmTransactionEntry& w) {
        type(w, {"LB", "LB101", "CS7772", "5", "", "", ""});
        atOtherWorkstation([this] { throughTheGate("Purging"); });
        Answers answers(Answers::Questions::Yes);
        support::Click(w.cmdOptions[0]);
        *said = answers.told;
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    const QStringList told = *said;
    const int charged =
        scalar("Select Count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay + "' And RefNum = 'CS7772'")
            .toInt();
    if (Answers::saidSuccess(told)) {
        EXPECT_EQ(charged, 1);
        EXPECT_EQ(headers(), 1) << told.join(" | ").toStdString();
        EXPECT_EQ(owes("E0777"), Currency(500));
        expectEachAccountBilledWhole({"E0777"});
    } else {
        EXPECT_EQ(charged, 0) << told.join(" | ").toStdString();
        EXPECT_FALSE(told.isEmpty());
    }
}

// The first clerk has the senior citizen's discount computed in the discount window when BEN bills the stay: the
// discount saved after the invoice is netted by the employer's next transmittal, the invoice asking what it asked.
TEST_F(AChangeAtAnotherWorkstation, ADiscountSavedWhileAnotherClerkBillsTheStayIsNettedByTheNextTransmittal)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    const auto said = std::make_shared<QStringList>();
    const auto billed = std::make_shared<QString>();
    modals.On<frmDiscountComputation>([this, said, billed](frmDiscountComputation& w) {
        w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("CF", Qt::MatchStartsWith));
        support::Click(w.cmdGo);
        if (!w.chkSeniorCitizen->isChecked())
            w.chkSeniorCitizen->click();
        support::Click(w.cmdCompute);
        atOtherWorkstation([this, billed] { *billed = transmitFromTheMenu("E0777"); });
        Answers answers(Answers::Questions::Yes);
        support::Click(w.cmdSaveDiscount);
        *said = answers.told;
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[14]->click(); });
    const QStringList told = *said;
    ASSERT_FALSE(billed->isEmpty());
    EXPECT_EQ(invoiceAmount(*billed), Currency(1500));
    if (Answers::saidSuccess(told))
        EXPECT_LT(owes("E0777"), Currency(1500));
    else
        EXPECT_EQ(owes("E0777"), Currency(1500)) << told.join(" | ").toStdString();
    expectEachAccountBilledWhole({"E0777"});
}

} // namespace a_change_at_another_workstation
