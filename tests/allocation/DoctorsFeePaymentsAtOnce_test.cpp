#include "AllocationFixture.h"
#include "BatchFixture.h"

#include "allocation/BatchStatements.h"
#include "core/Session.h"
#include "support/db/Workstations.h"

// Stay 100 holds a deposit of 3,000.00 against doctor 1001's 2,000.00 and doctor 1002's 1,000.00. Two clerks open
// it before either saves. What the second window asks still fits after the first save (doctor 1002 only): it is
// saved. A window whose payments no longer fit is refused, names the figures as they are now, stores nothing, and
// the same clerk's next save in it, lowered to those figures, lands.
TEST_F(BatchTest, TheSecondWindowSavesWhatStillFitsAndARefusedOneSavesTheFreshFigures)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmApplyPF fits;
    frmApplyPF beyond;
    auto openOn = [](frmApplyPF& a, const QString& document) {
        a.InitializeParms("100", "00001234", "", lang::Currency(7000), lang::Currency(3000), lang::Currency(3000),
                          "CRUZ, JUAN P");
        ASSERT_EQ(a.grdDoctor->GetText(1, 1), "1001");
        ASSERT_EQ(a.grdDoctor->GetText(2, 1), "1002");
        a.txtRvNum->setText(document);
    };
    auto fpOf = [this](const QString& doctor) {
        return scalar("SELECT coalesce(sum(Amount), 0) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP' AND "
                      "ItemID = '" +
                      doctor + "'")
            .toDouble();
    };
    modals.On<frmShowAllocationPF>([&](frmShowAllocationPF& w) {
        modals.On<frmApplyPF>([this, other, &openOn, &fits, &beyond](frmApplyPF& first) {
            AsWorkstation(other, [&] {
                openOn(fits, "RV2");
                fits.grdDoctor->SetText(1, 4, ""); // doctor 1002 only
                openOn(beyond, "RV3");
            });
            first.grdDoctor->SetText(1, 4, "1,500.00");
            first.grdDoctor->SetText(2, 4, "");
            first.txtRvNum->setText("RV1");
            dialogs.Expect("Data was successfully saved.");
            first.cmdIssue->click();
        });
        w.txtORNum->setText("CRUZ");
        w.cmdFind[1]->click();
    });
    openers::FindCommand("mnuDepositToPF")();
    // Deposit 1,500.00 left; doctor 1001 owed 500.00, doctor 1002 1,000.00.
    AsWorkstation(other, [&] {
        dialogs.Expect("Data was successfully saved.");
        fits.cmdIssue->click();
        EXPECT_FALSE(fits.IsLoaded());
    });
    EXPECT_EQ(fpOf("1002"), 1000);
    // Deposit 500.00 left; the other window still asks 2,000.00 and 1,000.00.
    AsWorkstation(other, [&] {
        dialogs
            .Expect("The deposit or the doctors' balances of this stay were changed on another workstation since "
                    "this window was opened: the deposit now holds 500.00 against payments of 3,000.00; doctor "
                    "1001's balance is now 500.00 against a payment of 2,000.00; doctor 1002's balance is now 0.00 "
                    "against a payment of 1,000.00. Nothing was saved: please close the window and open it again.")
            .WithStyle(ui::vbCritical);
        beyond.cmdIssue->click();
        EXPECT_TRUE(beyond.IsLoaded());
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'RV3'").toInt(), 0);
        beyond.grdDoctor->SetText(1, 4, "500.00");
        beyond.grdDoctor->SetText(2, 4, "");
        dialogs.Expect("Data was successfully saved.");
        beyond.cmdIssue->click();
        EXPECT_FALSE(beyond.IsLoaded());
    });
    EXPECT_EQ(fpOf("1001"), 2000);
    EXPECT_EQ(fpOf("1002"), 1000);
    EXPECT_EQ(scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RevenueID = 'AF'").toDouble(), 3000);
}

// The deposit (5,000.00) holds both payments; doctor 1001's fee (2,000.00) holds only one of them. Two
// workstations paying him 1,500.00 each at one moment, over several rounds: one lands, the other is refused on the
// doctor's balance read inside its save.
TEST(DepositWorkstationsReview, TwoPaymentsAtOnceNeverPayADoctorBeyondHisFee)
{
    QTemporaryDir folder;
    {
        auto setup = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        for (const char* sql : {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) VALUES ('100', '00001234')",
                                "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, "
                                "DrCr) VALUES ('100', 'R', 'MD', '1001', 2000, 'D')",
                                "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, "
                                "DrCr) VALUES ('100', 'R', 'DP', '', 5000, 'C')"})
            setup->Execute(sql);
    }
    const allocation::DepositApplication application{
        .stay = "100", .hospNum = "00001234", .document = "RV", .user = "00123", .payments = {{"1001", 1500}}};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int, int) {
                session::InTransaction(connection, [&] {
                    if (const std::optional<QString> refusal = allocation::ApplyDepositToFees(connection, application))
                        throw db::Error(*refusal);
                });
                return QStringLiteral("saved");
            });
        EXPECT_EQ(outcomes.count("saved"), 1) << outcomes.join(" | ").toStdString();
        EXPECT_TRUE(outcomes.join(" | ").contains("doctor 1001's balance is now 500.00 against a payment of 1,500.00"))
            << outcomes.join(" | ").toStdString();
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_EQ(reader->Execute("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP'")
                      .Fields(0)
                      .Value()
                      .toDouble(),
                  1500);
        reader->Execute("DELETE FROM Billing..tbBillDailyBill WHERE RevenueID IN ('AF', 'FP')");
    }
}
