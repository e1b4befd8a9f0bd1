#include "PostingToolsFixture.h"

#include "core/Session.h"
#include "ledger/LedgerConsolidation.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/FlexGrid.h"
#include "posting/Consolidation.h"
#include "posting/frmConsolidation.h"
#include "support/db/Workstations.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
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
    // Each amount goes to the cent, a half away from zero.
    const posting::VisitAmounts halves =
        posting::VisitAmountsOf(lang::Currency::FromDouble(100.005), lang::Currency::FromDouble(-0.005));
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
    // Picks a visit (the first listed, P500, by default) in the consolidation window's pick-list.
    void PickVisit(frmConsolidation& w, const QString& visit = {})
    {
        modals.On<components::frmCodeList>([visit](components::frmCodeList& list) {
            for (int i = 0; i < list.lvwList->topLevelItemCount() && !visit.isEmpty(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0) == visit)
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            QTest::keyClick(list.lvwList, Qt::Key_Return);
        });
        w.cmdSearch->click();
    }
    QString visitAdmNum() { return scalar("SELECT ISNULL(AdmNum, '') FROM Patient_Data..tbOutPatient").toString(); }
    // What a stay owes on its hospital bill and its doctors' fees, by its receivable lines (of one account).
    struct Owed {
        lang::Currency bill, fees;
        friend bool operator==(const Owed&, const Owed&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Owed& o)
        {
            return out << o.bill.ToString().toStdString() << " / " << o.fees.ToString().toStdString();
        }
    };
    Owed owed(const QString& stay, const QString& account = {})
    {
        const QString of = "FROM Billing..tbTolvLedger WHERE IDNum = '" + stay + "'" +
                           (account.isEmpty() ? QString() : " AND AccountNum = '" + account + "'");
        const auto sum = [&](const QString& side) {
            return lang::CurrencyOrZero(scalar("SELECT ISNULL(SUM(Amount), 0) " + of + " AND ISNULL(Kind, '') " + side +
                                               " ('FEE', 'FEEPAYMENT', 'FEEDEDUCTION')")
                                            .toString());
        };
        return {sum("NOT IN"), sum("IN")};
    }
    // Two clerks open the consolidation of stay 100 and each picks a visit (`firstVisit`, `secondVisit`) before
    // either confirms; the first saves, then the second, which is refused with `refusal` and stays open.
    void ConsolidateFromTwoWorkstations(const QString& firstVisit, const QString& secondVisit,
                                        const QString& secondTotal, const QString& refusal)
    {
        const std::shared_ptr<db::Connection> other = SecondWorkstation();
        // The second workstation's window lasts as long as the hook below that reaches it.
        const auto second = std::make_shared<frmConsolidation>();
        modals.On<frmConsolidation>([=, this](frmConsolidation& first) {
            PickVisit(first, firstVisit);
            AsWorkstation(other, [&] {
                second->AdmissionNumber = "100";
                second->HospNum = "00001234";
                second->Show(ui::Modeless);
                PickVisit(*second, secondVisit);
                ASSERT_EQ(second->txtTotalPayment->text(), secondTotal);
            });
            dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
            dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
            first.cmdOptions[0]->click();
        });
        ledger_->mnuConsolidate_Click();
        AsWorkstation(other, [&] {
            dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
            dialogs.Expect(refusal + "\nAn error occurred while consolidating the patients").WithStyle(ui::vbCritical);
            second->cmdOptions[0]->click();
            EXPECT_TRUE(second->IsLoaded());
            second->Unload();
        });
    }
    frmPatientsLedger* ledger_ = nullptr;
    localserver::ProcedureFn refusePF_;
};

// A visit whose request the clinic's transmittal billed is not carried into the stay: the invoice asks for its
// charges, and the stay's transmittal would bill them again (a visit owing 1,250.00 billed 2,250.00).
TEST_F(ConsolidationTest, AVisitOnAnInvoiceIsNotConsolidated)
{
    exec({"UPDATE Billing..tbBillOPDailyOut SET InvoiceNum = 'INV9' WHERE IDNum = 'P500' AND DrCr = 'D'",
          "UPDATE Billing..tbTolvLedger SET InvoiceNum = 'INV9' WHERE IDNum = 'P500' AND Kind = 'CHARGE'"});
    const Owed stay = owed("100"), visit = owed("P500");
    modals.On<frmConsolidation>([this](frmConsolidation& w) {
        PickVisit(w);
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs
            .Expect("Out-patient visit P500 is billed on invoice INV9: its charges stay with the invoice that asks "
                    "for them. Nothing was consolidated.\nAn error occurred while consolidating the patients")
            .WithStyle(ui::vbCritical);
        w.cmdOptions[0]->click();
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    });
    ledger_->mnuConsolidate_Click();
    EXPECT_EQ(visitAdmNum(), "");
    EXPECT_EQ(owed("100"), stay);
    EXPECT_EQ(owed("P500"), visit);
}

TEST_F(ConsolidationTest, ConsolidatesTheVisitAndUnconsolidatesIt)
{
    server_->SetClock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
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
    EXPECT_TRUE(sent().contains("Billing..sp_BILLING_Consolidate '100', 'P500','00001234', '1250', '00123'"));
    EXPECT_EQ(visitAdmNum(), "100");
    EXPECT_EQ(owed("P500"), (Owed{0, 0}));
    EXPECT_EQ(owed("100"), (Owed{600 + 750, 500 + 500}));

    // Consolidated once: the menu refuses a second time.
    dialogs.Expect("The patient has already been consolidated").WithStyle(ui::vbInformation);
    ledger_->mnuConsolidate_Click();
    EXPECT_EQ(modals.Shown<frmConsolidation>(), 1);

    server_->SetClock(QDateTime(QDate(2026, 3, 20), QTime(14, 0)));
    dialogs.Expect("Are you sure you want to unconsolidate OPD with In patient bill?").Answer(ui::vbYes);
    dialogs.Expect("In patient charges has been successfully unconsolidated with OPD charges");
    ledger_->mnuUnconsolidate_Click();
    EXPECT_TRUE(sent().contains("Billing..sp_BILLING_UnConsolidate '100', '00001234', '00123'"));
    EXPECT_EQ(visitAdmNum(), "");
    EXPECT_EQ(owed("P500"), (Owed{750, 500}));
    EXPECT_EQ(owed("100"), (Owed{600, 500}));
    // The carried lines keep their day (a period printed keeps them); lines dated the undo take them back, on the
    // stay's bill and on the visit's, each side and account by itself.
    const auto lines = [&](const QString& table) {
        QStringList found;
        db::Recordset rs = session::Connection().Execute(
            "SELECT CONVERT(varchar(16), TransDate, 120) AS D, DrCr, UserID, SUM(Amount) AS A FROM Billing.." + table +
            " WHERE RevenueID = 'OC' GROUP BY TransDate, DrCr, UserID ORDER BY TransDate, DrCr");
        for (; !rs.Eof(); rs.MoveNext())
            found << rs.Fields("D").Text() + " " + rs.Fields("DrCr").Text() + " " + rs.Fields("UserID").Text() + " " +
                         lang::CurrencyOrZero(rs.Fields("A").Text()).ToString();
        return found;
    };
    EXPECT_EQ(lines("tbBillDailyBill"),
              QStringList({"2026-03-10 09:00 D 00123 750", "2026-03-10 09:00 P 00123 500",
                           "2026-03-20 14:00 D 00123 -750", "2026-03-20 14:00 P 00123 -500"}));
    EXPECT_EQ(lines("tbBillOPDailyOut"), QStringList({"2026-03-10 09:00 D 00123 -750", "2026-03-10 09:00 P 00123 -500",
                                                      "2026-03-20 14:00 D 00123 750", "2026-03-20 14:00 P 00123 500"}));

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
    ConsolidateFromTwoWorkstations(
        {}, {}, "750",
        "The out-patient visit P500 was changed on another workstation since it was loaded: it is consolidated with "
        "100 owing 0.00 of its hospital bill and 0.00 of its doctors' fees now, not consolidated owing 750.00 of its "
        "hospital bill and 500.00 of its doctors' fees then. Nothing was saved: please pick the visit again.");
    // One line of each side, into the stay and off the visit.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'OC'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'OC'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillConsolidation"), 1);
    EXPECT_EQ(owed("100"), (Owed{600 + 750, 500 + 500}));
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
                       "consolidated owing 50.00 of its hospital bill and 500.00 of its doctors' fees now, not "
                       "consolidated owing 750.00 of its hospital bill and 500.00 of its doctors' fees then. Nothing "
                       "was saved: please pick the visit again.\nAn error occurred while consolidating the patients");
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

// The visit's doctor's fee is paid and one of its charges is another account's: each side goes over as the visit
// owes it, to the same side and account of the stay, whether the halves are sent apart or as one amount; the visit
// owes nothing after, and unconsolidated it owes again what it did.
TEST_F(ConsolidationTest, EachSideIsCarriedAsTheVisitOwesItToTheSameSideAndAccount)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'BETA CARE')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('P500', 'OR000003', 'FP', 'D01', 1, 500, '2026-03-06 10:30:00', 'P')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr, "
          "AccountNum) VALUES ('P500', 'C000021AR', 'XR', 1, 300, '2026-03-06 10:40:00', 'D', 'C002')"});
    const struct {
        short split;
        QStringList sent;
    } cases[] = {{1,
                  {"Billing..sp_BILLING_Consolidate_HB '100', 'P500','00001234', '1050', '00123'",
                   "Billing..sp_BILLING_Consolidate_PF '100', 'P500','00001234', '0', '00123'"}},
                 {0, {"Billing..sp_BILLING_Consolidate '100', 'P500','00001234', '1050', '00123'"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.split);
        ModTOLV::ActivateSplitConsolidation = c.split;
        modals.On<frmConsolidation>([this](frmConsolidation& w) {
            PickVisit(w);
            EXPECT_EQ(w.txtTotalPayment->text(), "1050");
            dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
            dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
            w.cmdOptions[0]->click();
        });
        ledger_->mnuConsolidate_Click();
        for (const QString& statement : c.sent)
            EXPECT_TRUE(sent().contains(statement)) << statement.toStdString();
        // Each line carried names the clerk who carried it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'OC' AND UserID <> '00123'"),
                  0);
        EXPECT_EQ(owed("P500"), (Owed{0, 0}));
        EXPECT_EQ(owed("100", "C001"), (Owed{600 + 750, 500}));
        EXPECT_EQ(owed("100", "C002"), (Owed{300, 0}));

        dialogs.Expect("Are you sure you want to unconsolidate OPD with In patient bill?").Answer(ui::vbYes);
        dialogs.Expect("In patient charges has been successfully unconsolidated with OPD charges");
        ledger_->mnuUnconsolidate_Click();
        EXPECT_EQ(owed("P500", "C001"), (Owed{750, 0}));
        EXPECT_EQ(owed("P500", "C002"), (Owed{300, 0}));
        EXPECT_EQ(owed("100"), (Owed{600, 500}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillConsolidation"), 0);
    }
}

// Two doctors' fees on the visit, one of them partly paid there: each doctor's fee goes over as the visit owes it to
// that doctor, on a line naming the doctor (the stay's discounts, deposits and doctors' reports read the fee by its
// doctor, not by the consolidation's kind), and the undo gives each doctor's fee back to the visit.
TEST_F(ConsolidationTest, EachDoctorsFeeIsCarriedUnderItsDoctorAndGivenBack)
{
    exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('P500', 'C000020AR', 'MD', 'D02', 1, 300, '2026-03-06 09:30:00', 'P')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('P500', 'OR000003', 'FP', 'D01', 1, 200, '2026-03-06 10:30:00', 'P')"});
    const auto fees = [&](const QString& table, const QString& stay) {
        QStringList found;
        db::Recordset rs = session::Connection().Execute(
            "SELECT ISNULL(ItemID, '') AS Doctor, SUM(Amount) AS A FROM Billing.." + table + " WHERE IDNum = '" + stay +
            "' AND RevenueID = 'OC' AND DrCr = 'P' GROUP BY ItemID ORDER BY ItemID");
        for (; !rs.Eof(); rs.MoveNext())
            found << rs.Fields("Doctor").Text() + " " + lang::CurrencyOrZero(rs.Fields("A").Text()).ToString();
        return found;
    };
    for (const short split : {0, 1}) {
        SCOPED_TRACE(split);
        ModTOLV::ActivateSplitConsolidation = split;
        modals.On<frmConsolidation>([this](frmConsolidation& w) {
            PickVisit(w);
            dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
            dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
            w.cmdOptions[0]->click();
        });
        ledger_->mnuConsolidate_Click();
        EXPECT_EQ(fees("tbBillDailyBill", "100"), QStringList({"D01 300", "D02 300"}));
        EXPECT_EQ(fees("tbBillOPDailyOut", "P500"), QStringList({"D01 -300", "D02 -300"}));
        EXPECT_EQ(owed("100"), (Owed{600 + 750, 500 + 600}));
        EXPECT_EQ(owed("P500"), (Owed{0, 0}));
        // Deleting the doctors' own fees on the stay leaves what was carried: only the undo gives it back.
        exec({"BILLING..spBilling_DeleteDoctorTransaction '100', 'D02', 'I'"});
        EXPECT_EQ(fees("tbBillDailyBill", "100"), QStringList({"D01 300", "D02 300"}));

        dialogs.Expect("Are you sure you want to unconsolidate OPD with In patient bill?").Answer(ui::vbYes);
        dialogs.Expect("In patient charges has been successfully unconsolidated with OPD charges");
        ledger_->mnuUnconsolidate_Click();
        EXPECT_EQ(fees("tbBillDailyBill", "100"), QStringList({"D01 0", "D02 0"}));
        EXPECT_EQ(fees("tbBillOPDailyOut", "P500"), QStringList({"D01 0", "D02 0"}));
        EXPECT_EQ(owed("100"), (Owed{600, 500}));
        EXPECT_EQ(owed("P500"), (Owed{750, 600}));
    }
}

// Two clerks open the consolidation of stay 100 and each picks another visit of the patient before either
// confirms. The stay takes the first visit's charges; the second is refused at its save, naming the visit the stay
// took, and its own visit keeps its charges.
TEST_F(ConsolidationTest, TwoVisitsConsolidatedIntoOneStayFromTwoWorkstationsAreRefusedTheSecond)
{
    exec({"INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
          "VALUES ('P501', '00001234', 'C001', '2026-03-07 09:00:00', '2026-03-07 11:00:00')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('P501', 'C000030AR', 'LB', 1, 800, '2026-03-07 09:30:00', 'D')"});
    ConsolidateFromTwoWorkstations("P500", "P501", "800",
                                   "The admission 100 was consolidated with the out-patient visit P500 on another "
                                   "workstation since this window was opened: an admission takes one visit's charges. "
                                   "Nothing was saved.");
    EXPECT_EQ(scalar("SELECT ISNULL(AdmNum, '') FROM Patient_Data..tbOutPatient WHERE IDNum = 'P501'").toString(), "");
    EXPECT_EQ(owed("P501"), (Owed{800, 0}));
    EXPECT_EQ(owed("100"), (Owed{600 + 750, 500 + 500}));
}

// The same two consolidations saved at one moment, round after round: the stay always takes one visit's charges.
TEST(ConsolidationWorkstations, OneStayTakesOneVisitWhateverIsSavedAtTheSameMoment)
{
    QTemporaryDir folder;
    {
        auto setup = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        for (const char* sql :
             {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P500', '00001234', 'C001')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P501', '00001234', 'C001')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('P500', 'C1', "
              "'LB', 1000, 'D')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('P501', 'C2', "
              "'LB', 800, 'D')"})
            setup->Execute(sql);
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int workstation, int) {
                const QString visit = workstation == 0 ? "P500" : "P501";
                const posting::VisitAmounts loaded{workstation == 0 ? lang::Currency(1000) : lang::Currency(800), {}};
                try {
                    session::InTransaction(connection, [&] {
                        for (const std::optional<QString>& changed :
                             {posting::VisitChangedSince(connection, visit, loaded),
                              posting::StayConsolidatedSince(connection, "100", visit)})
                            if (changed)
                                throw db::Error(*changed);
                        connection.Execute(posting::ConsolidateStatement(
                            "sp_BILLING_Consolidate", "100", visit, "00001234", loaded.hospitalBillBalance, "00123"));
                    });
                    return visit;
                } catch (const db::Error&) {
                    return QString("refused");
                }
            });
        EXPECT_EQ(outcomes.count("refused"), 1) << outcomes.join(", ").toStdString();
        auto check = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_EQ(check->Execute("SELECT COUNT(*) FROM Patient_Data..tbOutPatient WHERE AdmNum = '100'")
                      .Fields(0)
                      .Value()
                      .toInt(),
                  1);
        check->Execute("Billing..sp_BILLING_UnConsolidate '100', '00001234', '00123'");
    }
}

// A line the consolidation carried that is billed on an invoice stays where it is: unconsolidating would take it off
// the stay under the invoice that bills it.
TEST_F(ConsolidationTest, AnUnconsolidationOfACarriedLineOnAnInvoiceIsRefused)
{
    modals.On<frmConsolidation>([this](frmConsolidation& w) {
        PickVisit(w);
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
        w.cmdOptions[0]->click();
    });
    ledger_->mnuConsolidate_Click();
    // The stay billed to its account by a transmittal.
    exec({"Billing..sp_Tolv_UpdateBSNum '100', '00000042','C001'"});
    const QString refusal = "The out-patient charges consolidated into admission 100 are billed on invoice 00000042. "
                            "Nothing was unconsolidated: cancel the stay's part of the invoice first.";
    dialogs.Expect("Are you sure you want to unconsolidate OPD with In patient bill?").Answer(ui::vbYes);
    dialogs.Expect(refusal + "\nAn error occurred while consolidating the patients").WithStyle(ui::vbCritical);
    ledger_->mnuUnconsolidate_Click();
    EXPECT_TRUE(sent().filter("sp_BILLING_UnConsolidate").isEmpty());
    // The server refuses it alike, whoever sends it.
    try {
        connection_->Execute(ledger::UnconsolidateStatement("100", "00001234", "00123"));
        ADD_FAILURE() << "the carried lines were taken back from under their invoice";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Description(), refusal);
    }
    EXPECT_EQ(visitAdmNum(), "100");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'OC'"), 2);
    EXPECT_EQ(owed("P500"), (Owed{0, 0}));
}
