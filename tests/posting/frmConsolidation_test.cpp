#include "PostingToolsFixture.h"

#include "ledger/LedgerConsolidation.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/FlexGrid.h"
#include "posting/Consolidation.h"
#include "posting/frmConsolidation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

TEST(Consolidation, StatementsFollowTheVisitNumberAndQuoteEveryValue)
{
    EXPECT_EQ(posting::ConsolidateStatement("sp_BILLING_Consolidate", "100", "P500", "00001234", 1250, "00123"),
              "Billing..sp_BILLING_Consolidate '100', 'P500','00001234', '1250', '00123'");
    EXPECT_EQ(posting::ConsolidateStatement("sp_BILLING_Consolidate_HB", "1'0", "P500", "0",
                                            lang::Currency::FromDouble(1234.5), "x"),
              "Billing..sp_BILLING_Consolidate_HB '1''0', 'P500','0', '1234.5', 'x'");
    EXPECT_EQ(ledger::UnconsolidateStatement("100", "00001234", "00123"),
              "Billing..sp_BILLING_UnConsolidate '100', '00001234', '00123'");
    const posting::VisitAmounts amounts = posting::VisitAmountsOf(1000, 250, lang::Currency::FromDouble(500.004));
    EXPECT_EQ(amounts.hospitalBillBalance, lang::Currency(750));
    EXPECT_EQ(amounts.professionalFee, lang::Currency(500));
    // Each amount goes to the cent first, a half away from zero.
    const posting::VisitAmounts halves = posting::VisitAmountsOf(
        lang::Currency::FromDouble(100.005), lang::Currency::FromDouble(0.004), lang::Currency::FromDouble(-0.005));
    EXPECT_EQ(halves.hospitalBillBalance, lang::Currency::FromDouble(100.01));
    EXPECT_EQ(halves.professionalFee, lang::Currency::FromDouble(-0.01));
    EXPECT_EQ(posting::AccountBoxText(" ", "PERSONAL"), "PERSONAL");
    EXPECT_EQ(posting::AccountBoxText("C001", "ACME"), "C001 - ACME");
}

class ConsolidationTest : public PostingToolsTest {
protected:
    void SetUp() override
    {
        PostingToolsTest::SetUp();
        ledger_ = &frmPatientsLedger::Default();
        ledger_->HospNum = "00001234";
        ledger_->AdmissionNumber = "100";
    }
    // Picks visit P500 in the consolidation window and confirms with `answer` to the question.
    void PickVisit(frmConsolidation& w)
    {
        modals.On<components::frmCodeList>(
            [](components::frmCodeList& list) { QTest::keyClick(list.lvwList, Qt::Key_Return); });
        w.cmdSearch->click();
    }
    QString visitAdmNum() { return scalar("SELECT ISNULL(AdmNum, '') FROM Patient_Data..tbOutPatient").toString(); }
    frmPatientsLedger* ledger_ = nullptr;
    localserver::ProcedureFn refusePF_;
};

TEST_F(ConsolidationTest, ConsolidatesTheVisitAndUnconsolidatesIt)
{
    modals.On<frmConsolidation>([this](frmConsolidation& w) {
        EXPECT_EQ(w.txtIDNum->text(), "100");
        EXPECT_EQ(w.txtPxName[0]->text(), "CRUZ");
        EXPECT_EQ(w.txtCompany->text(), "C001 - ACME HEALTH");
        EXPECT_EQ(w.txtAdmDate->text(), "03/01/2026");
        // The doctor's fee line (class P) is the medical fee; the payment is in neither box.
        EXPECT_EQ(w.txtHospitalBill->text(), "1000.00");
        EXPECT_EQ(w.txtMedicalFee->text(), "500.00");
        EXPECT_EQ(w.txtTotalBill->text(), "1500.00");
        EXPECT_FALSE(w.cmdOptions[0]->isEnabled());
        PickVisit(w);
        EXPECT_EQ(w.txtOPDID->text(), "P500");
        EXPECT_EQ(w.txtOPDMedFee->text(), "500.00");
        EXPECT_EQ(w.txtOPDTotalBill->text(), "1500.00");
        EXPECT_EQ(w.txtOPDDcrDate->text(), "03/06/2026");
        EXPECT_EQ(w.txtTotalPayment->text(), "750");
        EXPECT_EQ(w.grdList->Rows(), 4); // the heading and the visit's three lines
        EXPECT_TRUE(w.cmdOptions[0]->isEnabled());
        screenshot(w);
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
        w.cmdOptions[0]->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    ledger_->mnuConsolidate_Click();
    EXPECT_TRUE(sent().contains("Billing..sp_Billing_CheckIfConsolidated '100'"));
    EXPECT_TRUE(sent().contains("Billing..sp_TOLV_LoadConfinementBill_QERN'P500'"));
    EXPECT_TRUE(sent().contains("Billing..sp_BILLING_Consolidate '100', 'P500','00001234', '1250', '00123'"));
    EXPECT_EQ(visitAdmNum(), "100");

    // Consolidated once: the menu refuses a second time.
    dialogs.Expect("The patient has already been consolidated").WithStyle(ui::vbInformation);
    ledger_->mnuConsolidate_Click();
    EXPECT_EQ(modals.Shown<frmConsolidation>(), 1);

    dialogs.Expect("Are you sure you want to unconsolidate OPD with In patient bill?").Answer(ui::vbYes);
    dialogs.Expect("In patient charges has been successfully unconsolidated with OPD charges");
    ledger_->mnuUnconsolidate_Click();
    EXPECT_EQ(sent().last(), "Billing..sp_BILLING_UnConsolidate '100', '00001234', '00123'");
    EXPECT_EQ(visitAdmNum(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'OC'"), 0);

    dialogs.Expect("The patient was not consolidated with OPD bill!");
    ledger_->mnuUnconsolidate_Click();
}

TEST_F(ConsolidationTest, OutPatientStaysAndZeroAmountsAreRefused)
{
    for (const char* stay : {"P500", "0700B"}) {
        ledger_->AdmissionNumber = stay;
        dialogs.Expect("Sorry, you are not allowed to use this option to OPD").WithStyle(ui::vbCritical);
        ledger_->mnuConsolidate_Click();
        dialogs.Expect("Sorry, you are not allowed to use this option to OPD").WithStyle(ui::vbCritical);
        ledger_->mnuUnconsolidate_Click();
    }
    EXPECT_TRUE(sent().isEmpty());

    ledger_->AdmissionNumber = "100";
    exec({"DELETE FROM Billing..tbBillOPDailyOut"});
    modals.On<frmConsolidation>([this](frmConsolidation& w) {
        PickVisit(w);
        dialogs.Expect("Sorry! You can't consolidate zero amount").WithStyle(ui::vbCritical);
        w.cmdOptions[0]->click();
        w.cmdOptions[1]->click();
    });
    ledger_->mnuConsolidate_Click();
    EXPECT_TRUE(sent().filter("sp_BILLING_Consolidate").isEmpty());
}

// A visit whose bill totals give no row is never consolidated with the amounts of the visit picked before.
TEST_F(ConsolidationTest, AVisitWithoutABillRowStartsFromZeroAmounts)
{
    exec({"INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
          "VALUES ('P501', '00001234', 'C001', '2026-03-07 09:00:00', '2026-03-07 11:00:00')"});
    const localserver::ProcedureFn bill =
        localserver::Registry::FindProcedure("Billing", "sp_TOLV_LoadConfinementBill_QERN");
    localserver::Registry::AddProcedure(
        "Billing", "sp_TOLV_LoadConfinementBill_QERN",
        [bill](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            if (args.value(0).toString().trimmed() == "P501")
                return localserver::ProcedureResult{};
            return bill(context, args);
        });
    const auto pick = [this](frmConsolidation& w, const QString& visit) {
        modals.On<components::frmCodeList>([visit](components::frmCodeList& list) {
            for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0) == visit)
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
        w.cmdSearch->click();
    };
    modals.On<frmConsolidation>([&](frmConsolidation& w) {
        pick(w, "P500");
        EXPECT_EQ(w.txtTotalPayment->text(), "750");
        pick(w, "P501");
        EXPECT_EQ(w.txtOPDID->text(), "P501");
        EXPECT_EQ(w.txtTotalPayment->text(), "0");
        dialogs.Expect("Sorry! You can't consolidate zero amount").WithStyle(ui::vbCritical);
        w.cmdOptions[0]->click();
        w.cmdOptions[1]->click();
    });
    ledger_->mnuConsolidate_Click();
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_LoadConfinementBill_QERN", bill);
    EXPECT_TRUE(sent().filter("sp_BILLING_Consolidate").isEmpty());
}

TEST_F(ConsolidationTest, ARefusedConsolidationShowsTheServersTextAndKeepsNothing)
{
    const struct {
        short split;
        const char* refused; // the procedure the server refuses
    } cases[] = {{0, "sp_BILLING_Consolidate"}, {1, "sp_BILLING_Consolidate_PF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        ModTOLV::ActivateSplitConsolidation = c.split;
        refusePF_ = localserver::Registry::FindProcedure("Billing", c.refused);
        // With the split on, the professional-fee half is refused after the hospital-bill half has landed.
        localserver::Registry::AddProcedure(
            "Billing", c.refused,
            [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                throw db::Error("The visit is being billed.");
            });
        modals.On<frmConsolidation>([this](frmConsolidation& w) {
            PickVisit(w);
            dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
            dialogs.Expect("The visit is being billed.\nAn error occurred while consolidating the patients")
                .WithStyle(ui::vbCritical);
            w.cmdOptions[0]->click();
            EXPECT_TRUE(w.IsLoaded());
            w.Unload();
        });
        ledger_->mnuConsolidate_Click();
        localserver::Registry::AddProcedure("Billing", c.refused, refusePF_);
        dialogs.Verify();
        EXPECT_EQ(visitAdmNum(), "");
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'OC'"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillConsolidation"), 0);
    }
    EXPECT_TRUE(sent().contains("Billing..sp_BILLING_Consolidate_HB '100', 'P500','00001234', '750', '00123'"));
}

// Two clerks open the consolidation of stay 100 and pick visit P500 before either confirms. The first
// consolidation lands; the second would carry the visit's bill over again: it is refused, naming the visit as it
// stands now, and nothing of it is kept.
TEST_F(ConsolidationTest, AVisitConsolidatedFromTwoWorkstationsIsCarriedOverOnce)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmConsolidation second;
    modals.On<frmConsolidation>([&](frmConsolidation& first) {
        PickVisit(first);
        AsWorkstation(other, [&] {
            second.AdmissionNumber = "100";
            second.HospNum = "00001234";
            second.Show(ui::Modeless);
            PickVisit(second);
            ASSERT_EQ(second.txtTotalPayment->text(), "750");
        });
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
        first.cmdOptions[0]->click();
    });
    ledger_->mnuConsolidate_Click();
    AsWorkstation(other, [&] {
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs
            .Expect("The out-patient visit P500 was changed on another workstation since it was loaded: it is "
                    "consolidated with 100 at a hospital-bill balance of -500.00 and a professional fee of 500.00 now, "
                    "not consolidated at a hospital-bill balance of 750.00 and a professional fee of 500.00 then. "
                    "Nothing was saved: please pick the visit again.\nAn error occurred while consolidating the "
                    "patients")
            .WithStyle(ui::vbCritical);
        second.cmdOptions[0]->click();
        EXPECT_TRUE(second.IsLoaded());
        second.Unload();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'OC'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'OC'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillConsolidation"), 1);
}

// A payment posted to the visit while the window was open changes what the consolidation would carry over: the
// save is refused, and the visit picked again carries its balance as it stands.
TEST_F(ConsolidationTest, APaymentPostedWhileTheWindowWasOpenIsNeverCarriedOverAsOwed)
{
    modals.On<frmConsolidation>([this](frmConsolidation& w) {
        PickVisit(w);
        exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('P500', 'OR000003', 'PY', 1, 700, '2026-03-06 12:00:00', 'C')"});
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs.Expect("The out-patient visit P500 was changed on another workstation since it was loaded: it is not "
                       "consolidated at a hospital-bill balance of 50.00 and a professional fee of 500.00 now, not "
                       "consolidated at a hospital-bill balance of 750.00 and a professional fee of 500.00 then. "
                       "Nothing was saved: please pick the visit again.\nAn error occurred while consolidating the "
                       "patients");
        w.cmdOptions[0]->click();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillConsolidation"), 0);
        PickVisit(w);
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
        w.cmdOptions[0]->click();
    });
    ledger_->mnuConsolidate_Click();
    EXPECT_TRUE(sent().contains("Billing..sp_BILLING_Consolidate '100', 'P500','00001234', '550', '00123'"));
}
