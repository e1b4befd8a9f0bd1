/*
 * Drives the window that applies a patient's deposit to doctors' fees, through the menu, the
 * search list and the cells a clerk would use, and checks the statements sent and rows stored. The
 * tests nest: a script for the list window registers a script for frmApplyPF, then searches, and
 * the search itself opens that second window. Scripts and expected dialogs therefore have to be
 * registered before the click that triggers them. Stay 100 starts with a deposit of 3,000.00 and
 * fees of 2,000.00 (doctor 1001) and 1,000.00 (doctor 1002). One test skips the windows and calls
 * the posting function on competing connections.
 */
#include "AllocationFixture.h"
#include "BatchFixture.h"

#include "allocation/BatchStatements.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/ui/ListView.h"
#include "support/db/Workstations.h"

#include <QTest>

namespace {

// Registers the script first and only then runs the menu command, because the window is driven by
// the script while that command is still running.
void deposits(support::ModalHooks& modals, std::function<void(frmShowAllocationPF&)> script)
{
    modals.On<frmShowAllocationPF>(std::move(script));
    openers::FindCommand("mnuDepositToPF")();
}

// The last name goes into txtORNum, and the second find button starts the search. When the search
// finds a stay, frmApplyPF opens within this call, so its script must already be registered.
void searchFor(frmShowAllocationPF& w, const QString& lastName)
{
    w.txtORNum->setText(lastName);
    w.cmdFind[1]->click();
}

} // namespace

TEST_F(BatchTest, DepositAppliedToFeesLandsWholeAndTheNextSearchShowsLowerBalances)
{
    deposits(modals, [this](frmShowAllocationPF& w) {
        EXPECT_EQ(w.FormType, "P");
        modals.On<frmApplyPF>([this](frmApplyPF& a) {
            EXPECT_EQ(a.windowTitle(), "Refund Voucher");
            EXPECT_EQ(a.txtIDNum->text(), "100");
            EXPECT_EQ(a.txtPxName->text(), "CRUZ, JUAN P");
            EXPECT_EQ(a.lblHospBill->text(), "7,000.00");
            EXPECT_EQ(a.lblDeposit->text(), "3,000.00");
            EXPECT_EQ(a.lblProfFee->text(), "3,000.00");
            ASSERT_EQ(a.grdDoctor->Rows(), 3);
            EXPECT_EQ(a.grdDoctor->GetText(1, 1), "1001");
            EXPECT_EQ(a.grdDoctor->GetText(1, 3), "2,000.00");
            EXPECT_EQ(a.grdDoctor->GetText(1, 4), "2,000.00");

            // A payment above the doctor's balance is refused at entry; the balance itself passes.
            ctlGrid& doctors = *a.grdDoctor;
            // The editor opens on the current cell, so row and column are set before ShowEntry.
            // Column 4 is the payment; column 3 is the balance it is checked against.
            doctors.SetRow(1);
            doctors.SetCol(4);
            doctors.ShowEntry();
            doctors.txtEntry->selectAll();
            QTest::keyClicks(doctors.txtEntry, "2,000.01");
            dialogs.Expect("The payment cannot be greater than the doctor's balance.").WithStyle(ui::vbExclamation);
            EXPECT_FALSE(doctors.CommitEntry());
            EXPECT_EQ(doctors.GetText(1, 4), "2,000.00");
            // The refused text has to be replaced, not appended to, hence the new selection before
            // typing.
            doctors.txtEntry->selectAll();
            QTest::keyClicks(doctors.txtEntry, "2000");
            EXPECT_TRUE(doctors.CommitEntry());
            EXPECT_EQ(doctors.GetText(1, 4), "2,000.00");

            a.grdDoctor->SetText(2, 4, ""); // a cleared payment skips the doctor
            // The apostrophe checks the quoting: it must reach the server doubled, as 'RV''1', in
            // both lines.
            a.txtRvNum->setText("RV'1");
            dialogs.Expect("Data was successfully saved.").WithStyle(ui::vbInformation).WithTitle("Information");
            a.cmdIssue->click();
            EXPECT_FALSE(a.IsLoaded());
        });
        searchFor(w, "cruz");
        // One payment gives two lines in a fixed order: AF takes the amount from the deposit
        // without naming a doctor, then FP credits it to doctor 1001. The skipped doctor 1002 must
        // have no FP line.
        const QStringList posted = sent().filter("sp_TOLV_SaveCharges");
        EXPECT_EQ(posted, (QStringList{"BILLING..sp_TOLV_SaveCharges 'I','100','00001234','RV''1','AF','','1',2000,"
                                       "'00123','','D','','',''",
                                       "BILLING..sp_TOLV_SaveCharges 'I','100','00001234','RV''1','FP','1001','1',2000,"
                                       "'00123','','P','','',''"}));
        EXPECT_FALSE(w.lvwLookUp->isEnabled()); // back over the list: empty until the next search
        EXPECT_EQ(w.lvwLookUp->Count(), 0);
        EXPECT_EQ(w.lvwLookUp->ColumnCount(), 7);

        // Script for the second opening. Doctor 1001 is fully paid and no longer listed, so 1002
        // moves up to row 1 and row 2 is blank.
        modals.On<frmApplyPF>([](frmApplyPF& a) {
            EXPECT_EQ(a.lblDeposit->text(), "1,000.00");
            EXPECT_EQ(a.lblProfFee->text(), "1,000.00");
            EXPECT_EQ(a.grdDoctor->GetText(1, 1), "1002");
            EXPECT_EQ(a.grdDoctor->GetText(2, 1), "");
            a.cmdExit->click();
        });
        searchFor(w, "CRUZ");
        // Checks inside a script run only if its window opens; this count proves that both
        // openings happened.
        EXPECT_EQ(modals.Shown<frmApplyPF>(), 2);
    });
}

TEST_F(BatchTest, FailedDepositSaveLeavesNoLineAndKeepsTheWindow)
{
    // The fee line is refused after its deposit line went through.
    const localserver::ProcedureFn post = localserver::Registry::FindProcedure("Billing", "sp_TOLV_SaveCharges");
    // The real procedure was looked up above, before being replaced here; looked up later, it
    // would no longer be the one that posts. The message is a placeholder, since the replacement
    // registered next raises its own.
    refuse("sp_TOLV_SaveCharges", "unused");
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_SaveCharges",
                                        [post](localserver::ProcedureContext& c, const localserver::Arguments& args) {
                                            // Arguments count from 0: 'I', stay, hospital number,
                                            // voucher, then the revenue code at index 4.
                                            if (args.value(4).toString() == "FP")
                                                throw db::Error("Arithmetic overflow error converting money.");
                                            // The AF line is really written by this call, so the
                                            // failure that follows has something to roll back.
                                            return post(c, args);
                                        });
    deposits(modals, [this](frmShowAllocationPF& w) {
        modals.On<frmApplyPF>([this](frmApplyPF& a) {
            dialogs.Expect("Arithmetic overflow error converting money.").WithStyle(ui::vbCritical);
            a.cmdIssue->click();
            EXPECT_TRUE(a.IsLoaded());
            // Counting AF as well as FP matters: FP was never written, so only AF shows whether
            // the transaction was undone.
            EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID IN ('AF','FP')").toInt(),
                      0);
        });
        searchFor(w, "CRUZ");
    });
}

// Covers two ways of not reaching the fee window: selecting from an empty list, and a doctors'
// load that fails after a stay was found.
TEST_F(BatchTest, DepositListWithoutRowsAndAFailingDoctorLoad)
{
    refuse("sp_Tolv_LoadApplyToPF_Admission", "Invalid object name 'tbDoctors'.");
    deposits(modals, [this](frmShowAllocationPF& w) {
        searchFor(w, "NOBODY");
        EXPECT_FALSE(w.lvwLookUp->isEnabled());
        dialogs.Expect("Please select Allocated Payment above!\nNote: Be sure you have searched records")
            .WithStyle(ui::vbInformation);
        w.cmdSelect->click();

        dialogs.Expect("Invalid object name 'tbDoctors'.").WithStyle(ui::vbCritical);
        searchFor(w, "CRUZ");
        // The load fails before the window is shown, so its script count stays 0 and the default
        // instance must not remain loaded.
        EXPECT_EQ(modals.Shown<frmApplyPF>(), 0);
        EXPECT_FALSE(frmApplyPF::Default().IsLoaded());
        // Unlike after a completed visit to the fee window, the list keeps its row, so the clerk
        // can try again.
        EXPECT_EQ(w.lvwLookUp->Count(), 1);
        EXPECT_EQ(w.lvwLookUp->SubItem(1, 5), "3,000.00");
    });
}

TEST_F(BatchTest, EveryHeaderClickOfTheDepositListFlipsTheOrder)
{
    // Stay 300 of the same patient has a deposit of 500.00; the doctors' load is refused, so the list stays.
    exec({line("tbBillDailyBill", "300", "DP", "", "500", "C")});
    refuse("sp_Tolv_LoadApplyToPF_Admission", "Invalid object name 'tbDoctors'.");
    deposits(modals, [this](frmShowAllocationPF& w) {
        dialogs.Expect("Invalid object name 'tbDoctors'.");
        searchFor(w, "CRUZ");
        ui::ListView& list = *w.lvwLookUp;
        ASSERT_EQ(list.Count(), 2);
        // The clicks build on each other, as one direction is shared by all columns. Were it kept
        // per column, the first click on column 5 would sort descending and give 300, 100 instead
        // of 100, 300.
        const struct {
            int column;
            QStringList stays;
        } clicks[] = {
            {0, {"300", "100"}}, // "Admission #", descending: the order starts ascending
            {5, {"100", "300"}}, // "Deposit" as shown, ascending: "3,000.00" before "500.00"
            {0, {"300", "100"}}, // "Admission #", descending
        };
        for (const auto& click : clicks) {
            ClickHeader(list, click.column);
            EXPECT_EQ(QStringList({list.Text(1), list.Text(2)}), click.stays) << click.column;
        }
    });
}

TEST_F(BatchTest, NoMoreOfADepositIsAppliedThanItHolds)
{
    // Stay 100's deposit is 2,000.00 against fees of 3,000.00.
    exec({"UPDATE Billing..tbBillDailyBill SET Amount = 2000 WHERE IDNum = '100' AND RevenueID = 'DP'"});
    deposits(modals, [this](frmShowAllocationPF& w) {
        modals.On<frmApplyPF>([this](frmApplyPF& a) {
            ASSERT_EQ(a.lblDeposit->text(), "2,000.00");
            // Doctor 1002's row still offers its full 1,000.00, so the total is 1,750.50 +
            // 1,000.00 = 2,750.50. Each payment is within its doctor's balance; only the sum
            // breaks the limit.
            a.grdDoctor->SetText(1, 4, "1,750.50");
            dialogs
                .Expect("The payments total 2,750.50 but the deposit holds only 2,000.00. Please lower the "
                        "payments.")
                .WithStyle(ui::vbExclamation);
            a.cmdIssue->click();
            EXPECT_TRUE(a.IsLoaded());
            EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID IN ('AF','FP')").toInt(),
                      0);

            // The whole deposit may go.
            a.grdDoctor->SetText(2, 4, "249.50");
            // 1,750.50 + 249.50 = 2,000.00, exactly the deposit: the limit itself is allowed.
            dialogs.Expect("Data was successfully saved.");
            a.cmdIssue->click();
            EXPECT_FALSE(a.IsLoaded());
        });
        searchFor(w, "CRUZ");
    });
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP'").toDouble(), 2000.0);
}

// Two clerks open the deposit of stay 100 (3,000.00) before either saves and each pays both doctors in full:
// the second save finds the deposit spent and doctor 1001 paid, names both, and writes nothing.
TEST_F(BatchTest, ADepositAppliedFromTwoWorkstationsIsSpentOnce)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    // Declared outside the scripts because it must stay open, with its old balances, after the
    // first clerk's windows have closed.
    frmApplyPF second;
    deposits(modals, [&](frmShowAllocationPF& w) {
        modals.On<frmApplyPF>([this, other, &second](frmApplyPF& first) {
            // The other clerk's window, opened from his own list on his own connection.
            AsWorkstation(other, [&] {
                // Has to run before the first clerk's Issue click: the window then holds 2,000.00
                // and 1,000.00 as payments, which that save makes stale.
                second.InitializeParms("100", "00001234", "", lang::Currency(7000), lang::Currency(3000),
                                       lang::Currency(3000), "CRUZ, JUAN P");
                ASSERT_EQ(second.grdDoctor->GetText(1, 4), "2,000.00");
                second.txtRvNum->setText("RV2");
            });
            first.txtRvNum->setText("RV1");
            dialogs.Expect("Data was successfully saved.");
            first.cmdIssue->click();
            EXPECT_FALSE(first.IsLoaded());
        });
        searchFor(w, "CRUZ");
    });
    AsWorkstation(other, [&] {
        // All three problems are reported in one message: the deposit is 3,000.00 - 3,000.00 =
        // 0.00, and so is each doctor's balance.
        dialogs
            .Expect("The deposit or the doctors' balances of this stay were changed on another workstation since "
                    "this window was opened: the deposit now holds 0.00 against payments of 3,000.00; doctor 1001's "
                    "balance is now 0.00 against a payment of 2,000.00; doctor 1002's balance is now 0.00 against a "
                    "payment of 1,000.00. Nothing was saved: please close the window and open it again.")
            .WithStyle(ui::vbCritical);
        second.cmdIssue->click();
        EXPECT_TRUE(second.IsLoaded());
        // A refused window stays loaded, so the test closes it itself.
        second.Unload();
    });
    EXPECT_EQ(scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP'").toDouble(), 3000);
    // Counts by voucher, whatever the revenue code, so a stray deposit line of the second save
    // would be caught too; the sum above sees only fees.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'RV2'").toInt(), 0);
}

// Two workstations applying the whole deposit at one moment, over several rounds: one lands, the other is
// refused, and the deposit is never applied twice.
TEST(DepositWorkstations, TwoApplicationsAtOnceNeverSpendTheDepositTwice)
{
    QTemporaryDir folder;
    {
        auto setup = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        for (const char* sql : {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) VALUES ('100', '00001234')",
                                "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, "
                                "DrCr) VALUES ('100', 'R', 'MD', '1001', 2000, 'D')",
                                "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, "
                                "DrCr) VALUES ('100', 'R', 'DP', '', 3000, 'C')"})
            setup->Execute(sql);
    }
    // One application takes 2,000 of the 3,000 deposit and all of doctor 1001's fee. That leaves
    // 1,000 and 0, so a second application fits neither.
    const allocation::DepositApplication application{
        .stay = "100", .hospNum = "00001234", .document = "RV", .user = "00123", .payments = {{"1001", 2000}}};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int, int) {
                session::InTransaction(connection, [&] {
                    // A refusal comes back as text, not as an exception. Throwing it inside the
                    // transaction ends that transaction with an error and keeps "saved" from being
                    // returned.
                    if (const std::optional<QString> refusal = allocation::ApplyDepositToFees(connection, application))
                        throw db::Error(*refusal);
                });
                return QStringLiteral("saved");
            });
        // Exactly one: 0 would mean that both blocked each other, 2 that the deposit was applied
        // twice.
        EXPECT_EQ(outcomes.count("saved"), 1) << outcomes.join(" | ").toStdString();
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_EQ(reader->Execute("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP'")
                      .Fields(0)
                      .Value()
                      .toDouble(),
                  2000);
        // Puts the stay back for the next round. AF must go too, or the deposit would hold only
        // 1,000 and both applications would be refused.
        reader->Execute("DELETE FROM Billing..tbBillDailyBill WHERE RevenueID IN ('AF', 'FP')");
    }
}

// The emergency room registered a visit under admission 100's number: the deposits' list shows the stay once.
TEST_F(BatchTest, TheDepositsListShowsAnAdmissionAlsoRegisteredAsAVisitOnce)
{
    exec({"INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('100', '00001234', "
          "'C001', '2026-11-01 07:00:00')"});
    // Shared so that the nested scripts can fill it and the test can read it after the windows are
    // gone.
    const auto listed = std::make_shared<QStringList>();
    deposits(modals, [this, listed](frmShowAllocationPF& w) {
        // The rows are copied while the fee window is open, because the list is emptied once that
        // window returns to it.
        modals.On<frmApplyPF>([listed, lookUp = w.lvwLookUp](frmApplyPF& a) {
            for (int row = 1; row <= lookUp->Count(); ++row)
                *listed << lookUp->Text(row);
            a.cmdExit->click();
        });
        searchFor(w, "cruz");
    });
    EXPECT_EQ(*listed, QStringList{"100"});
}

// Doctor 1001's fee and the deposit left stand at 100.125: his row offers 100.13, the cent the window shows and stores,
// which the deposit pays whole.
TEST_F(BatchTest, AFeeOfHalfACentIsPaidWholeByTheCentItsRowShows)
{
    // The offered 100.13 is half a cent above the stored 100.125, so comparing it with the
    // unrounded deposit or balance would refuse it. Rounding half to even would offer 100.12.
    exec({"UPDATE Billing..tbBillDailyBill SET Amount = 100.125 WHERE IDNum = '100' AND ((RevenueID = 'MD' AND "
          "ItemID = '1001') OR RevenueID = 'DP')"});
    deposits(modals, [this](frmShowAllocationPF& w) {
        modals.On<frmApplyPF>([this](frmApplyPF& a) {
            ASSERT_EQ(a.grdDoctor->GetText(1, 1), "1001");
            EXPECT_EQ(a.grdDoctor->GetText(1, 3), "100.13");
            EXPECT_EQ(a.grdDoctor->GetText(1, 4), "100.13");
            // Doctor 1002's 1,000.00 must be cleared, or the total would exceed the deposit.
            a.grdDoctor->SetText(2, 4, "");
            a.txtRvNum->setText("RV2");
            dialogs.Expect("Data was successfully saved.");
            a.cmdIssue->click();
            EXPECT_FALSE(a.IsLoaded());
        });
        searchFor(w, "cruz");
    });
    const QStringList posted = sent().filter("'FP','1001'");
    ASSERT_EQ(posted.size(), 1);
    // The closing comma pins the whole amount, so a longer fraction such as 100.135 cannot match.
    EXPECT_TRUE(posted[0].contains("'1',100.13,")) << posted[0].toStdString();
}

// A payment typed with half a cent shows the cent it is applied with, however its cell is left (Enter, Tab, or the
// Issue button straight away), and the fee line posted keeps that cent.
TEST_F(BatchTest, ADepositsPaymentCellShowsTheCentItApplies)
{
    const struct {
        const char* typed;
        const char* shown;
        const char* posted;
        int leave; // 0 Enter, 1 Tab, 2 Issue
    } cases[] = {{"100.125", "100.13", "100.13", 0}, {"0.005", "0.01", "0.01", 1}, {"100.125", "100.13", "100.13", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " left by " + std::to_string(c.leave));
        // Without clearing the log, the FP lines of earlier cases would be counted again and the
        // size check of 1 would fail from the second case on.
        connection_->Log().Clear();
        deposits(modals, [this, c](frmShowAllocationPF& w) {
            modals.On<frmApplyPF>([this, c](frmApplyPF& a) {
                ctlGrid& doctors = *a.grdDoctor;
                a.grdDoctor->SetText(2, 4, "");
                doctors.SetRow(1);
                doctors.SetCol(4);
                doctors.ShowEntry();
                doctors.txtEntry->selectAll();
                QTest::keyClicks(doctors.txtEntry, c.typed);
                if (c.leave < 2) {
                    // The editor may still be open after the first key, so the key is sent a
                    // second time only while it is visible.
                    for (int i = 0; i < 2 && doctors.txtEntry->isVisible(); ++i)
                        QTest::keyClick(doctors.txtEntry, c.leave == 0 ? Qt::Key_Return : Qt::Key_Tab);
                    EXPECT_EQ(doctors.GetText(1, 4), c.shown);
                }
                a.txtRvNum->setText("RV1");
                dialogs.Expect("Data was successfully saved.");
                // In the Issue case the editor is still open here, so the click itself has to take
                // over the typed text before posting.
                a.cmdIssue->click();
                if (a.IsLoaded()) {
                    EXPECT_EQ(doctors.GetText(1, 4), c.shown);
                    a.Unload();
                }
            });
            searchFor(w, "cruz");
        });
        const QStringList posted = sent().filter("'FP','1001'");
        ASSERT_EQ(posted.size(), 1) << sent().join("\n").toStdString();
        EXPECT_TRUE(posted[0].contains(QString("'1',%1,").arg(c.posted))) << posted[0].toStdString();
        // Removes both lines of the voucher, so each case starts from the full balances; otherwise
        // doctor 1001 would be owed 2,000.00 - 100.13 = 1,899.87 in the second case.
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'RV1'"});
    }
}
