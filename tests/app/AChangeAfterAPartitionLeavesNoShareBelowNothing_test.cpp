#include "LateChangeReaders.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "posting/frmConsolidation.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QComboBox>

namespace a_change_after_a_partition {

using app_tests::Answers;
using lang::Currency;

class AChangeAfterAPartition : public app_tests::LateChangeReaders {
public:
    // The hospital bill side of an account (its doctors' fees left out) and its doctors' side.
    Currency billSide(const QString& account) { return aged(false, account); }
    Currency feeSide(const QString& account) { return owes(account) - billSide(account); }

    // The senior citizen's discount saved from the ledger, what the window tells kept.
    QStringList tryTheDiscount()
    {
        Answers told(Answers::Questions::Yes);
        modals.On<frmDiscountComputation>([](frmDiscountComputation& w) {
            w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("CF", Qt::MatchStartsWith));
            support::Click(w.cmdGo);
            if (!w.chkSeniorCitizen->isChecked())
                w.chkSeniorCitizen->click();
            support::Click(w.cmdCompute);
            support::Click(w.cmdSaveDiscount);
            if (w.IsLoaded())
                w.cmdCancelDiscount->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[14]->click(); });
        return told.told;
    }
    // Charge slip CS7771 charged to `account` from the main window's update of a slip's account, what it tells kept.
    QStringList trySlipMovedTo(const QString& account)
    {
        Answers told(Answers::Questions::Yes);
        frmMain::Default().Item("mnuUpdateAccount")->trigger();
        frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
        support::Type(w.txtRefNum, "CS7771");
        support::Press(w.txtRefNum, Qt::Key_Return);
        support::Type(w.txtAccount[0], account);
        support::Focus(w.txtAccount[1]);
        support::Click(w.cmdOK);
        if (w.IsLoaded())
            w.Unload();
        return told.told;
    }
    // 100.00 of the stay's hospital bill typed in the employees' salary deduction list of the class S and saved, what
    // the window tells kept.
    QStringList tryTheDeduction()
    {
        Answers told(Answers::Questions::Yes);
        const QString client = ModTOLV::ClientCode;
        ModTOLV::ClientCode = "QWT";
        modals.On<frmSalaryDeduction>([this](frmSalaryDeduction& w) {
            support::Focus(w.txtClass[0]);
            support::Type(w.txtClass[0], "S");
            support::Press(w.txtClass[0], Qt::Key_Tab);
            support::Click(w.cmdOptions[0]);
            ui::BillingGrid& grid = *w.grdList;
            for (int r = 1; r < grid.GridRows(); ++r)
                if (grid.CellText(r, frmSalaryDeduction::colIDNum) == stay)
                    support::TypeInCell(grid, r, frmSalaryDeduction::colHBDeduction, "100");
            support::Click(w.cmdOptions[2]);
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuSalaryDeduction")->trigger();
        ModTOLV::ClientCode = client;
        return told.told;
    }
    // The stay's package deal (PKE01, 500.00 for its laboratory) saved from the package window, what it tells kept.
    QStringList tryThePackage()
    {
        Answers told(Answers::Questions::Yes);
        modals.On<frmPackageEntry>([](frmPackageEntry& w) {
            w.txtPackageCode->setFocus();
            w.txtPackageCode->clear();
            QTest::keyClicks(w.txtPackageCode, "PKE01");
            QTest::keyClick(w.txtPackageCode, Qt::Key_Return);
            w.Command2->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions_Click(15); });
        return told.told;
    }
};

// A change that takes from the hospital bill, saved after a partition gave C0002 a share of it.
struct Taken {
    const char* name;
    const char* share; // C0002's share of the hospital bill
    std::function<QStringList(AChangeAfterAPartition&)> change;
    // What a refusal names: the partition, or for a payment the bill side the partition left the employer.
    const char* refusalNames = "partition";
};

void PrintTo(const Taken& taken, std::ostream* out)
{
    *out << taken.name;
}

class TakenFromAPartitionedBill : public AChangeAfterAPartition, public ::testing::WithParamInterface<Taken> {};

// The change is refused naming the partition and nothing moves, or it is made so that no account is charged less than
// nothing on either side: the stay owes what the change left, and each account is billed whole.
TEST_P(TakenFromAPartitionedBill, IsRefusedNamingThePartitionOrLeavesNoSideBelowNothing)
{
    const support::PinnedClock clock(pinBothClocks());
    partitionFromLedger({{"C0002", GetParam().share, ""}});
    const Currency employer = owes("E0777"), company = owes("C0002");
    ASSERT_EQ(employer + company, Currency(1500));
    const int lines = linesOfStay();
    const QStringList told = GetParam().change(*this);
    if (!Answers::saidSuccess(told)) {
        EXPECT_TRUE(anyNames(told, GetParam().refusalNames)) << told.join(" | ").toStdString();
        EXPECT_EQ(linesOfStay(), lines);
        EXPECT_EQ(owes("E0777"), employer);
        EXPECT_EQ(owes("C0002"), company);
    } else {
        for (const QString& account : {QString("E0777"), QString("C0002"), QString("C0003")}) {
            SCOPED_TRACE(account.toStdString());
            EXPECT_GE(billSide(account), Currency());
            EXPECT_GE(feeSide(account), Currency());
        }
        EXPECT_LE(stayOwes(), Currency(1500));
    }
    expectEachAccountBilledWhole();
}

// Each change below takes from the hospital bill a partition gave to C0002 (the whole bill, or a share of 300.00)
// what would leave the employer's bill side below nothing while C0002 keeps owing its share: the slip reversed, the
// senior citizen's discount, the package deal, the whole slip charged to C0003. Each is refused naming the partition.
const Taken kTaken[] = {
    {"TheSlipReversedAfterTheWholeBillWentToTheCompany", "1000",
     [](AChangeAfterAPartition& t) {
         return t.tryTransactionEntry(8, {"LB", "", "", ""}, "CS7771");
     }},
    {"TheSlipReversedAfterAShareWentToTheCompany", "300",
     [](AChangeAfterAPartition& t) {
         return t.tryTransactionEntry(8, {"LB", "", "", ""}, "CS7771");
     }},
    {"ADiscountAfterTheWholeBillWentToTheCompany", "1000",
     [](AChangeAfterAPartition& t) { return t.tryTheDiscount(); }},
    {"APackageDealAfterTheWholeBillWentToTheCompany", "1000",
     [](AChangeAfterAPartition& t) { return t.tryThePackage(); }},
    {"TheSlipMovedToAnotherCompanyAfterAShareWentToTheCompany", "300",
     [](AChangeAfterAPartition& t) { return t.trySlipMovedTo("C0003"); }},
    {"ASalaryDeductionAfterTheWholeBillWentToTheCompany", "1000",
     [](AChangeAfterAPartition& t) { return t.tryTheDeduction(); }, "owes 0.00"},
};

INSTANTIATE_TEST_SUITE_P(Changes, TakenFromAPartitionedBill, ::testing::ValuesIn(kTaken),
                         [](const ::testing::TestParamInfo<Taken>& info) { return std::string(info.param.name); });

// C0002's share billed and the employer's part billed, then a charge of 500.00: the charge is the employer's, offered
// by its next transmittal alone; the company's invoice asks what it always asked and nothing more is offered to it.
TEST_F(AChangeAfterAPartition, ALateChargeAfterBothPartsWereBilledIsTheStaysOwnAccounts)
{
    const support::PinnedClock clock(pinBothClocks());
    partitionFromLedger({{"C0002", "300", ""}});
    const QString employers = transmit("E0777", stay), companys = transmit("C0002", stay);
    ASSERT_EQ(invoiceAmount(employers), Currency(1200));
    ASSERT_EQ(invoiceAmount(companys), Currency(300));
    lateCharge();
    recompute(stay);
    EXPECT_EQ(owes("E0777"), Currency(1700));
    EXPECT_EQ(owes("C0002"), Currency(300));
    EXPECT_EQ(offered("E0777"), Currency(500));
    EXPECT_EQ(offered("C0002"), Currency());
    EXPECT_EQ(invoiceAmount(companys), Currency(300));
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// The company's share of 300.00 billed on its invoice, then the partition saved again giving it 100.00: the company's
// invoice stands as issued and its next transmittal credits the 200.00 it no longer owes (or the save is refused
// naming the invoice); the stay owes its 1,500.00 between the two accounts either way.
TEST_F(AChangeAfterAPartition, AShareLoweredAfterTheCompanysInvoiceIsCreditedToTheCompany)
{
    const support::PinnedClock clock(pinBothClocks());
    partitionFromLedger({{"C0002", "300", ""}});
    const QString companys = transmit("C0002", stay);
    const QString issued = invoiceReprint(companys);
    ASSERT_FALSE(issued.isEmpty());
    {
        Answers told(Answers::Questions::Yes);
        const auto save = [this](TransferAccountBase& w) {
            const int slot = w.Spec().partitionSlots[0];
            enterInPartition(w, w.txtHospital[slot], "100");
            support::Focus(w.cmdAccountCancel);
            support::Click(w.cmdAccountOK);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<frmTransferAccount>(save);
        modals.On<frmTransferAccountV3>(save);
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
        if (!Answers::saidSuccess(told.told))
            EXPECT_TRUE(anyNames(told.told, companys)) << told.all();
        else
            EXPECT_EQ(owes("C0002"), Currency(100));
    }
    EXPECT_EQ(owes("E0777") + owes("C0002"), Currency(1500));
    EXPECT_EQ(invoiceReprint(companys), issued);
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// C0002 pays 500.00 for its share of 300.00; the refund of its 200.00 excess, issued from the stay's ledger, pays out
// the company's credit (and no more): the employer still owes its 1,200.00 and the company nothing.
TEST_F(AChangeAfterAPartition, ARefundOfTheCompanysExcessPaysOutTheCompanysCredit)
{
    const support::PinnedClock clock(pinBothClocks());
    partitionFromLedger({{"C0002", "300", ""}});
    paymentOf("C0002", "PY7785", "500");
    ASSERT_EQ(owes("C0002"), Currency(-200));
    ASSERT_EQ(owes("E0777"), Currency(1200));
    {
        // Beyond the company's excess, refused naming it, nothing paid out.
        Answers told(Answers::Questions::Yes);
        report::ShowRecorder voucher;
        modals.On<frmRefundVoucher>([](frmRefundVoucher& w) {
            support::Click(w.cmdNew);
            support::Focus(w.txtAmount);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, "250");
            w.optRefundType[0]->click();
            support::Click(w.cmdIssue);
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[5]->click(); });
        EXPECT_TRUE(told.told.contains("Amount to Refund cannot be greater than the credit balance of 200.00."))
            << told.all();
        EXPECT_EQ(owes("C0002"), Currency(-200));
    }
    refundVoucher(stay, "200", 0);
    EXPECT_EQ(owes("C0002"), Currency());
    EXPECT_EQ(owes("E0777"), Currency(1200));
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// The patient's November visit (1,250.00 of E0777) carried into the shared stay: the visit's lines are the
// employer's, the company keeps its share of 300.00, and each is billed whole.
TEST_F(AChangeAfterAPartition, AVisitConsolidatedIntoTheSharedStayIsTheEmployersAndBilledOnce)
{
    const support::PinnedClock clock(pinBothClocks());
    for (const char* sql : {
             "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
             "('P7771', '00007771', 'E0777', '2026-11-20 09:00:00', '2026-11-20 11:00:00')",
             "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
             "TransDate, CutOffDate) VALUES ('P7771', 'CS7773', 'LB', 'LB101', 1, 750, 'D', '2026-11-20 "
             "09:30:00', '2026-11-20 11:00:00')",
             "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
             "TransDate, CutOffDate) VALUES ('P7771', 'CS7773', 'MD', '1001', 1, 500, 'P', '2026-11-20 "
             "09:30:00', '2026-11-20 11:00:00')",
         })
        data_->Execute(sql);
    partitionFromLedger({{"C0002", "300", ""}});
    const QString companys = transmit("C0002", stay);
    modals.On<frmConsolidation>([this](frmConsolidation& w) {
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0) == "P7771")
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
        w.cmdSearch->click();
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
        w.cmdOptions[0]->click();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuConsolidate->trigger(); });
    dialogs.Verify();
    EXPECT_EQ(owes("E0777"), Currency(1200 + 1250));
    EXPECT_EQ(owes("C0002"), Currency(300));
    EXPECT_EQ(invoiceAmount(companys), Currency(300));
    EXPECT_EQ(lang::CurrencyOrZero(
                  scalar("Select IsNull(Sum(Amount), 0) From Billing..tbTolvLedger Where IDNum = 'P7771'").toString()),
              Currency());
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

// The employer's receipt paid the whole stay (the bill and the fee), then the partition gives C0002 300.00 of the
// bill: refused saying why, or made without any account below nothing; the receipt keeps every peso either way.
TEST_F(AChangeAfterAPartition, APartitionOfAStayPaidWholeLeavesNoSideBelowNothing)
{
    const support::PinnedClock clock(pinBothClocks());
    EXPECT_EQ(allocateReceipt("1000"), Currency(-500));
    ASSERT_TRUE(owes("E0777").IsZero());
    auto told = std::make_unique<Answers>(Answers::Questions::Yes);
    const auto save = [this](TransferAccountBase& w) {
        const int slot = w.Spec().partitionSlots[0];
        enterInPartition(w, w.txtAccount[slot], "C0002");
        enterInPartition(w, w.txtHospital[slot], "300");
        support::Focus(w.cmdAccountCancel);
        support::Click(w.cmdAccountOK);
        if (w.IsLoaded())
            w.Unload();
    };
    modals.On<frmTransferAccount>(save);
    modals.On<frmTransferAccountV3>(save);
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    const QStringList said = told->told;
    told.reset();
    if (!Answers::saidSuccess(said))
        EXPECT_FALSE(said.isEmpty());
    for (const QString& account : {QString("E0777"), QString("C0002")}) {
        SCOPED_TRACE(account.toStdString());
        EXPECT_GE(billSide(account), Currency()) << said.join(" | ").toStdString();
        EXPECT_GE(feeSide(account), Currency()) << said.join(" | ").toStdString();
    }
    EXPECT_EQ(owes("E0777") + owes("C0002"), Currency());
    EXPECT_EQ(receiptCollected(), Currency(5000));
    expectEachAccountBilledWhole({"E0777", "C0002"});
}

} // namespace a_change_after_a_partition
