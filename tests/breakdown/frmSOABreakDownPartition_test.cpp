#include "BreakdownFixture.h"

#include <QLabel>

TEST_F(BreakdownTest, OpensFromEitherLedgerWithAccountsGroupsAndTotals)
{
    for (short layout : {1, 0}) {
        SCOPED_TRACE(layout);
        ModTOLV::ActivatePartitionV2 = layout;
        bool shown = false;
        openDepartmental([&](frmSOABreakDownPartition& w) {
            shown = true;
            EXPECT_EQ(w.windowTitle(), "Statement of Account");
            ASSERT_EQ(w.cboAccount->count(), 2);
            EXPECT_EQ(w.cboAccount->itemText(0), "ACME HEALTH");
            EXPECT_EQ(w.cboAccount->itemText(1), "BETA CARE");
            EXPECT_EQ(w.txtAccountNum->text(), "C001");
            EXPECT_EQ(w.txtPartitionAmount->text(), "6,000.00");
            EXPECT_EQ(breakdown::BreakdownAccountNum, "C001");
            EXPECT_EQ(breakdown::BreakdownAccountName, "ACME HEALTH");
            EXPECT_EQ(w.txtPrimaryAccountNum->text(), "C001");
            EXPECT_EQ(gridColumn(*w.grdHospCharges, 1),
                      (QStringList{"ROOM AND BOARD", ">>ROOM", "DRUGS AND MEDICINES", ">>MEDICINE MED1",
                                   "LAB/X-RAY/OTHERS", ">>LABORATORY CBC", ">>X-RAY CXR", ""}));
            EXPECT_EQ(gridColumn(*w.grdHospCharges, 0), (QStringList{"", "RB", "", "PH", "", "LB", "XR", ""}));
            EXPECT_EQ(w.grdHospCharges->GetText(6, 3), "100.00");
            EXPECT_EQ(w.grdHospCharges->GetText(6, 4), "");
            EXPECT_EQ(w.grdHospCharges->GetText(6, 5), "0.00");
            EXPECT_EQ(w.grdHospCharges->GetText(6, 6), "1900.00");
            EXPECT_EQ(w.grdHospCharges->GetText(6, 10), "3");
            ASSERT_EQ(w.grdProfFee->Rows(), 2);
            EXPECT_EQ(w.grdProfFee->GetText(1, 1), "ALCANTARA, RAMON SISON");
            EXPECT_EQ(w.grdProfFee->GetText(1, 2), "5000.00");
            EXPECT_EQ(w.grdProfFee->GetText(1, 3), "1000.00");
            EXPECT_EQ(w.grdProfFee->GetText(1, 5), "0.00");
            EXPECT_EQ(w.grdProfFee->GetText(1, 7), "4000.00");
            EXPECT_EQ(w.txtHMOAmount->text(), "0.00");
            EXPECT_EQ(w.HMOBalance->text(), "6,000.00");
            EXPECT_FALSE(w.Frame3->isEnabled());
            // With AR_SCREENSHOT_DIR set, the window as it opens is kept there to look at.
            if (const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR"); !folder.isEmpty())
                w.grab().save(folder + QString("/frmSOABreakDownPartition_%1.png").arg(layout));
            // Choosing the other account reloads for it.
            w.cboAccount->setCurrentIndex(1);
            emit w.cboAccount->activated(1);
            EXPECT_EQ(w.txtAccountNum->text(), "C002");
            EXPECT_EQ(w.txtPartitionAmount->text(), "4,000.00");
            EXPECT_EQ(breakdown::BreakdownAccountNum, "C002");
            EXPECT_EQ(w.grdHospCharges->Rows(), 9);
            w.optOptionsCancel->click();
        });
        EXPECT_TRUE(shown);
        EXPECT_FALSE(frmSOABreakDownPartition::Default().PrintSOA());
    }
}

TEST_F(BreakdownTest, GroupRecordsGiveHeadingsAndPHICRowsAndAnEmptyRowBelow)
{
    // The server's records as the hospital's procedure returns them: a group's PHIC record first.
    replace("sp_BILLING_LoadHospCharges_Columns_Ver1", [](localserver::ProcedureContext& context, const auto&) {
        localserver::ProcedureResult result;
        result.results.append(context.Query(
            "SELECT '1' AS MedicareType, '1' AS TransType, '' AS RevenueID, '' AS Description, 0 AS Amount, "
            "0 AS Discount, 250 AS PHIC, 0 AS hmo, '' AS Itemid, '' AS DrCr, '' AS LGRP "
            "UNION ALL SELECT '1', '0', 'RB', 'ROOM', 3000, 0, 0, 1000, '', 'D', '' "
            "UNION ALL SELECT '1', '1', '', '', 0, 0, 75.5, 0, '', '', '' "
            "UNION ALL SELECT NULL, '0', 'OR', 'SUITE', 800, 50, 100, 0, 'S1', 'D', 'X' "
            "UNION ALL SELECT '1', '0', 'RB', 'WARD', 200, 0, 0, 0, 'W', 'D', ''"));
        return result;
    });
    openDepartmental([](frmSOABreakDownPartition& w) {
        const ctlGrid& g = *w.grdHospCharges;
        EXPECT_EQ(gridColumn(g, 1), (QStringList{"ROOM AND BOARD", ">>ROOM", "", "REVENUE CHARGES", ">>SUITE",
                                                 "ROOM AND BOARD", ">>WARD", ""}));
        EXPECT_EQ(gridColumn(g, 4), (QStringList{"250.00", "", "75.50", "", "100.00", "", "", ""}));
        EXPECT_EQ(gridColumn(g, 5), (QStringList{"", "1000.00", "", "", "0.00", "", "0.00", ""}));
        EXPECT_EQ(gridColumn(g, 6), (QStringList{"", "2000.00", "", "", "650.00", "", "200.00", ""}));
        EXPECT_EQ(gridColumn(g, 10), (QStringList{"1", "1", "", "", "", "1", "1", ""}));
        EXPECT_EQ(w.txtPrimaryHB->text(), "1,000.00");
        w.optOptionsCancel->click();
    });
}

TEST_F(BreakdownTest, EachGroupShowsItsPHICShareOnItsHeading)
{
    // The stay's PhilHealth shares by revenue code: the laboratory group's two codes add up, the medicines
    // group has none, and a code with no group of its own counts under the plain revenue charges.
    exec({"INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('100', 'RB', 250)",
          "INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('100', 'LB', 100)",
          "INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('100', 'XR', 50.5)",
          "INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('100', 'ZZ', 30)",
          "INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('200', 'PH', 999)"});
    openDepartmental([](frmSOABreakDownPartition& w) {
        const ctlGrid& g = *w.grdHospCharges;
        EXPECT_EQ(gridColumn(g, 1),
                  (QStringList{"REVENUE CHARGES", "ROOM AND BOARD", ">>ROOM", "DRUGS AND MEDICINES", ">>MEDICINE MED1",
                               "LAB/X-RAY/OTHERS", ">>LABORATORY CBC", ">>X-RAY CXR", ""}));
        // Each line carries its code's share too; a code without a line of the stay stands on its heading alone.
        EXPECT_EQ(gridColumn(g, 4),
                  (QStringList{"30.00", "250.00", "250.00", "", "", "150.50", "100.00", "50.50", ""}));
        EXPECT_EQ(gridColumn(g, 0), (QStringList{"", "", "RB", "", "PH", "", "LB", "XR", ""}));
        // A line's Excess is what PhilHealth and the discount leave of it.
        EXPECT_EQ(g.GetText(7, 6), "1800.00");
        EXPECT_EQ(w.txtPrimaryHB->text(), "0.00");
        w.optOptionsCancel->click();
    });
}

TEST_F(BreakdownTest, SharesTypedRecomputeTheExcessAndTheTotals)
{
    openDepartmental([](frmSOABreakDownPartition& w) {
        support::Activate(&w);
        // A group heading never opens its editor.
        w.grdHospCharges->SetRow(1);
        w.grdHospCharges->SetCol(5);
        w.grdHospCharges->ShowEntry();
        EXPECT_FALSE(w.grdHospCharges->txtEntry->isVisible());

        typeInto(*w.grdHospCharges, 6, 5, "300");
        EXPECT_EQ(w.grdHospCharges->GetText(6, 5), "300.00");
        EXPECT_EQ(w.grdHospCharges->GetText(6, 6), "1600.00");
        // A doctor's share typed with a grouping comma counts whole in the Excess as in the totals.
        typeInto(*w.grdProfFee, 1, 6, "1,500");
        EXPECT_EQ(w.grdProfFee->GetText(1, 6), "1500.00");
        EXPECT_EQ(w.grdProfFee->GetText(1, 7), "2500.00");
        EXPECT_EQ(w.txtPrimaryHB->text(), "300.00");
        EXPECT_EQ(w.txtPrimaryPF->text(), "1,500.00");
        EXPECT_EQ(w.txtHMOAmount->text(), "1,800.00");
        EXPECT_EQ(w.HMOAmount->text(), "1,800.00");
        EXPECT_EQ(w.HMOBalance->text(), "4,200.00");
        // A share on the blank row below the lines counts in no total.
        typeInto(*w.grdHospCharges, 8, 5, "50");
        EXPECT_EQ(w.grdHospCharges->GetText(8, 6), "-50.00");
        EXPECT_EQ(w.txtPrimaryHB->text(), "300.00");
        w.optOptionsCancel->click();
    });
}

namespace {

const char* kRoomLine = "BILLING..sp_BILLING_SaveHMO_Ver1  '100' ,  'RB' ,  '' ,  '>>ROOM' ,  '3000.00' ,  '0.00' ,  "
                        "'3000.00' ,  '0.00' ,  '0.00' ,  'D',  '',  '0',  '1', 'C001', '0','12/14/2026 9:05:10 AM'";
const char* kDoctorLine = "BILLING..sp_BILLING_SaveHMO_Ver1  '100' ,  'MD' ,  '1001' ,  'ALCANTARA, RAMON SISON' ,  "
                          "'5000.00' ,  '0.00' ,  '1100.00' ,  '2900.00' ,  '0.00' ,  'P',  'F',   '1000.00', '', "
                          "'C001', '2900','12/14/2026 9:05:10 AM'";

// ACME HEALTH's whole 6,000: the room, the laboratory test's net and 1,100 of the doctor's fee.
void allocateAcme(frmSOABreakDownPartition& w, const QString& laboratory = "1900", const QString& doctor = "1100")
{
    support::Activate(&w);
    typeInto(*w.grdHospCharges, 2, 5, "3000");
    typeInto(*w.grdHospCharges, 6, 5, laboratory);
    typeInto(*w.grdProfFee, 1, 6, doctor);
}

} // namespace

TEST_F(BreakdownTest, SaveSendsEveryLineInOneGoAndTheAllocationComesBackLocked)
{
    server_->SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 10)));
    // Another account's row of the X-ray with nothing recorded as left of it.
    exec({"INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, Accountnum, RevenueID, ItemID, TransDate) VALUES "
          "('100', 'C002', 'XR', 'CXR', '2026-12-01 10:00:00')"});
    openDepartmental([&](frmSOABreakDownPartition& w) {
        allocateAcme(w);
        connection_->Log().Clear();
        dialogs.Expect("Data successfully saved!").WithStyle(ui::vbInformation);
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_TRUE(frmSOABreakDownPartition::Default().PrintSOA());
    EXPECT_EQ(choice.text, "ACME HEALTH");
    const QStringList saves = sentStarting("BILLING..sp_BILLING_SaveHMO_Ver1");
    ASSERT_EQ(saves.size(), 5); // every hospital line, its share 0 included, then the doctor
    EXPECT_EQ(saves[0], kRoomLine);
    EXPECT_EQ(saves[4], kDoctorLine);
    // What another account left of a line (NULL: nothing) less this share, not the line's own Excess.
    EXPECT_TRUE(saves[3].endsWith("'C001', '0','12/14/2026 9:05:10 AM'")) << saves[3].toStdString();
    // Each line looks up what another account left of it and the server's date, then is sent.
    const QStringList all = sent();
    const qsizetype room = all.indexOf(kRoomLine);
    ASSERT_GE(room, 2);
    EXPECT_EQ(all[room - 2],
              "Select top 1 ExcessHMO from Billing..tbBillHMOCharges_Ver1 where IDNum = '100' and "
              "RevenueID = 'RB' and isnull(ItemID,'') = '' and Accountnum <> 'C001' order by TransDate Desc");
    EXPECT_EQ(all[room - 1], "select GetDate() as Date");
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOCharges_Ver1 WHERE IDNum = '100' AND Accountnum = "
                     "'C001'")
                  .toInt(),
              5);
    EXPECT_EQ(scalar("SELECT HMO FROM Billing..tbBillHMOCharges_Ver1 WHERE RevenueID = 'LB'").toDouble(), 1900);

    // The next opening shows the saved shares, and the hospital shares can no longer be typed over.
    openDepartmental([](frmSOABreakDownPartition& w) {
        EXPECT_EQ(w.grdHospCharges->GetText(2, 5), "3000.00");
        EXPECT_EQ(w.grdProfFee->GetText(1, 6), "1100.00");
        EXPECT_EQ(w.txtHMOAmount->text(), "6,000.00");
        EXPECT_EQ(w.HMOBalance->text(), "0.00");
        EXPECT_FALSE(w.PrintSOA());
        w.grdHospCharges->SetRow(2);
        w.grdHospCharges->SetCol(5);
        w.grdHospCharges->ShowEntry();
        EXPECT_FALSE(w.grdHospCharges->txtEntry->isVisible());
        w.optOptionsCancel->click();
    });
}

TEST_F(BreakdownTest, SaveChecksEachShareAgainstWhatAnotherAccountLeftOfTheLine)
{
    struct Case {
        const char* name;
        double otherLeft;
        double otherTook;
        const char* message;
        int answer;
        bool saved;
        const char* remainingSent;
    };
    const Case cases[] = {
        {"more left than the share, the user goes on", 1900, 100,
         "There is Already an Existing Allocation for >>LABORATORY CBC. You can only Allocate 1900 for C001.Do you "
         "wish to continue?",
         ui::vbYes, true, "'900'"},
        {"more left than the share, the user stops", 1900, 100,
         "There is Already an Existing Allocation for >>LABORATORY CBC. You can only Allocate 1900 for C001.Do you "
         "wish to continue?",
         ui::vbNo, false, nullptr},
        {"share above what is left", 500, 1400,
         "Allocated Amount for >>LABORATORY CBC is greater than the partition Amount. Please check your entry "
         "before proceeding.",
         ui::vbOK, false, nullptr},
        {"nothing left", 0, 1900,
         "There is already an existing allocation for >>LABORATORY CBC. Please check your entry before proceeding",
         ui::vbOK, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec({"DELETE FROM Billing..tbBillHMOCharges_Ver1",
              QString("INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, Accountnum, RevenueID, ItemID, HMO, "
                      "ExcessHMO, TransDate) VALUES ('100', 'C002', 'LB', 'CBC', %1, %2, '2026-12-01 10:00:00')")
                  .arg(c.otherTook)
                  .arg(c.otherLeft)});
        openDepartmental([&](frmSOABreakDownPartition& w) {
            allocateAcme(w, "1000", "2000");
            connection_->Log().Clear();
            dialogs.Expect(c.message).Answer(c.answer);
            if (c.saved)
                dialogs.Expect("Data successfully saved!");
            w.optOptions->click();
            EXPECT_EQ(w.IsLoaded(), !c.saved);
            if (w.IsLoaded())
                w.optOptionsCancel->click();
        });
        const QStringList saves = sentStarting("BILLING..sp_BILLING_SaveHMO_Ver1");
        EXPECT_EQ(saves.size(), c.saved ? 5 : 0);
        if (c.saved)
            EXPECT_TRUE(saves[2].contains(QString("'C001', ") + c.remainingSent)) << saves[2].toStdString();
        // The doctors' check ran all the same.
        EXPECT_EQ(sentStarting("Select ExcessHMO ,HMO").size(), 3);
    }
}

TEST_F(BreakdownTest, SaveRefusesPersonalAndAShareTotalOtherThanThePartition)
{
    openDepartmental([&](frmSOABreakDownPartition& w) {
        allocateAcme(w, "1000");
        dialogs
            .Expect("HMO Itemized Amount is not equal to the Allocated Amount. Plase verify your entry before "
                    "proceeding!")
            .WithStyle(ui::vbExclamation)
            .WithTitle("Important!");
        w.optOptions->click();
        EXPECT_TRUE(w.IsLoaded());
        w.cboAccount->lineEdit()->selectAll();
        QTest::keyClicks(w.cboAccount->lineEdit(), "PERSONAL");
        EXPECT_EQ(breakdown::BreakdownAccountName, "PERSONAL");
        dialogs.Expect("You cannot save PERSONAL account.\nPlase verify your entry before proceeding!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Important!");
        w.optOptions->click();
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(choice.text, "");
        w.optOptionsCancel->click();
    });
    EXPECT_EQ(sentStarting("BILLING..sp_BILLING_SaveHMO_Ver1").size(), 0);
}

// A name typed into the account box that names none of the stay's accounts is compared with no partition
// amount: the save goes on to its line checks and saves under the account shown.
TEST_F(BreakdownTest, AnAccountNamedByNoneOfTheStaysIsSavedWithoutTheTotalCheck)
{
    openDepartmental([&](frmSOABreakDownPartition& w) {
        allocateAcme(w, "1000");
        w.cboAccount->lineEdit()->selectAll();
        QTest::keyClicks(w.cboAccount->lineEdit(), "ACME HEALTH CARE");
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    const QStringList saves = sentStarting("BILLING..sp_BILLING_SaveHMO_Ver1");
    ASSERT_EQ(saves.size(), 5);
    EXPECT_TRUE(saves[0].contains("'C001'")) << saves[0].toStdString();
}

// What was paid of a doctor's fee is every line of his that lowers it, whatever its class and group: a payment
// allocated from a receipt (FP, a credit), a salary deduction (SF), a discount's doctor share (FD); a reversal takes
// its line back. The excess offered to the accounts is what is still owed.
TEST_F(BreakdownTest, AFeesPaymentsDeductionsAndDiscountsAreNeverOfferedAgain)
{
    const struct {
        const char* name;
        QString line;
        const char* paid;
        const char* excess;
    } cases[] = {
        {"a payment allocated", line("FP", "1001", 500, "C"), "1500.00", "3500.00"},
        {"a salary deduction", line("SF", "1001", 300, "P"), "1800.00", "3200.00"},
        {"a discount's doctor share", line("FD", "1001", 200, "C"), "2000.00", "3000.00"},
        {"the allocated payment reversed", line("FP", "1001", -500, "C"), "1500.00", "3500.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec({c.line});
        openDepartmental([&](frmSOABreakDownPartition& w) {
            ASSERT_EQ(w.grdProfFee->Rows(), 2);
            EXPECT_EQ(w.grdProfFee->GetText(1, 2), "5000.00");
            EXPECT_EQ(w.grdProfFee->GetText(1, 3), c.paid);
            EXPECT_EQ(w.grdProfFee->GetText(1, 7), c.excess);
            w.optOptionsCancel->click();
        });
    }
}

TEST_F(BreakdownTest, AnAllocationOfDoctorsLinesAloneIsSaved)
{
    exec({"UPDATE Billing..tbTolvPartition SET Amount = 4000 WHERE IDNum = '100' AND AccountNum = 'C001'"});
    openDepartmental([&](frmSOABreakDownPartition& w) {
        support::Activate(&w);
        typeInto(*w.grdProfFee, 1, 6, "4000");
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_EQ(sentStarting("BILLING..sp_BILLING_SaveHMO_Ver1").size(), 5);
}

TEST_F(BreakdownTest, AFailingLineLeavesTheAllocationsAsTheyWereAndTheWindowOpen)
{
    exec({"INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, Accountnum, RevenueID, ItemID, HMO, ExcessHMO, "
          "TransDate) VALUES ('100', 'C001', 'XR', 'CXR', 0, 1000, '2026-12-01 10:00:00')",
          "UPDATE Billing..tbTolvPartition SET Amount = 4000 WHERE IDNum = '100' AND AccountNum = 'C001'"});
    const localserver::ProcedureFn save = localserver::Registry::FindProcedure("Billing", "sp_BILLING_SaveHMO_Ver1");
    int calls = 0;
    replace("sp_BILLING_SaveHMO_Ver1", [&](localserver::ProcedureContext& context, const localserver::Arguments& args) {
        if (++calls == 5)
            throw db::Error("Arithmetic overflow error converting numeric to data type money.");
        return save(context, args);
    });
    openDepartmental([&](frmSOABreakDownPartition& w) {
        // The stay's saved row locks the hospital shares: the doctor's fee takes it all.
        support::Activate(&w);
        typeInto(*w.grdProfFee, 1, 6, "4000");
        dialogs.Expect("Arithmetic overflow error converting numeric to data type money.\nThere was an error in "
                       "saving the data!");
        w.optOptions->click();
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_FALSE(w.PrintSOA());
        w.optOptionsCancel->click();
    });
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOCharges_Ver1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT ExcessHMO FROM Billing..tbBillHMOCharges_Ver1").toDouble(), 1000);
}

TEST_F(BreakdownTest, ResetClearsEveryAccountOfTheStayAfterItsQuestion)
{
    openDepartmental([&](frmSOABreakDownPartition& w) {
        dialogs.Expect("There are no Allocation for C001 to revoke.")
            .WithStyle(ui::vbExclamation)
            .WithTitle("Warning!");
        w.cmdReset->click();
        EXPECT_TRUE(w.IsLoaded());
        w.optOptionsCancel->click();
    });
    exec({"INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, Accountnum, RevenueID, HMO) VALUES ('100', 'C002', "
          "'RB', 10)"});
    openDepartmental([&](frmSOABreakDownPartition& w) {
        w.cmdPrint->click(); // an earlier print request...
    });
    ASSERT_TRUE(frmSOABreakDownPartition::Default().PrintSOA());
    openDepartmental([&](frmSOABreakDownPartition& w) {
        dialogs.Expect("Are you sure you want to Reset HMO Allocation? ").Answer(ui::vbNo).WithTitle("IMPORTANT!");
        w.cmdReset->click();
        EXPECT_TRUE(w.IsLoaded());
        dialogs.Expect("Are you sure you want to Reset HMO Allocation? ").Answer(ui::vbYes);
        dialogs.Expect("Reset HMO Allocation successfully done");
        w.cmdReset->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_FALSE(frmSOABreakDownPartition::Default().PrintSOA());
    EXPECT_EQ(sentStarting("Billing..sp_Tolv_ResetHMOAllocation_Ver1"),
              QStringList{"Billing..sp_Tolv_ResetHMOAllocation_Ver1 '100', '00123'"});
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOCharges_Ver1").toInt(), 0);
}

TEST_F(BreakdownTest, PrintOnlyAsksForTheStatementAndTheCloseBoxNeverDoes)
{
    openDepartmental([&](frmSOABreakDownPartition& w) {
        w.cboAccount->setCurrentIndex(1);
        emit w.cboAccount->activated(1);
        w.cmdPrint->click();
    });
    EXPECT_TRUE(frmSOABreakDownPartition::Default().PrintSOA());
    EXPECT_EQ(choice.text, "BETA CARE");
    EXPECT_EQ(breakdown::BreakdownAccountNum, "C002");
    // Closed with its close box, after the print request above.
    choice.visible = false;
    choice.text.clear();
    openDepartmental([](frmSOABreakDownPartition&) {});
    EXPECT_FALSE(frmSOABreakDownPartition::Default().PrintSOA());
    openDepartmental([](frmSOABreakDownPartition& w) { w.cmdPrint->click(); });
    EXPECT_EQ(choice.text, "");
}

TEST_F(BreakdownTest, ApplyAllGivesEveryLineItsNetAmountOnlyWhileNoShareExists)
{
    acmeTakesTheWholeBill();
    openDepartmental([&](frmSOABreakDownPartition& w) {
        w.chkHMO->click();
        // Written as the shares the window loads, so that the column reads one way.
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 5),
                  (QStringList{"", "3000.00", "", "500.00", "", "1900.00", "1000.00", ""}));
        EXPECT_EQ(w.grdProfFee->GetText(1, 6), "4000.00");
        EXPECT_EQ(w.txtHMOAmount->text(), "10,400.00");
        // Unchecking while the shares are there changes nothing.
        dialogs
            .Expect("There are existing allocation for HMO. Please reset partition first before check apply all "
                    "for HMO.")
            .WithTitle("Information!");
        w.chkHMO->click();
        EXPECT_EQ(w.grdProfFee->GetText(1, 6), "4000.00");
        w.optOptionsCancel->click();
    });
}

// The discount column carries what the stay's standing discounts take off each charge: a discount saved by revenue
// code spread over the code's lines in proportion to their amounts, to the cent; a discount taken back gives nothing.
// "Apply All" then bills the account each line net of its discount.
TEST_F(BreakdownTest, TheDiscountColumnCarriesTheStandingDiscountOfEachCharge)
{
    acmeTakesTheWholeBill();
    exec({line("LB", "FBS", 1000, "D"),
          "INSERT INTO Billing..tbBillingDiscountDetails (IDNum, RevenueID, ItemRevenueID, Amount, ControlNum) VALUES "
          "('100', 'CF', 'LB', 200, 'D0002')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'D0002', 'CF', '', 200, 'C')",
          // A discount whose credit was cancelled: its detail counts no more.
          "INSERT INTO Billing..tbBillingDiscountDetails (IDNum, RevenueID, ItemRevenueID, Amount, ControlNum) VALUES "
          "('100', 'CH', 'XR', 50, 'D0003')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'D0003', 'CH', '', 50, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'D0003', 'CH', '', -50, 'C')"});
    openDepartmental([&](frmSOABreakDownPartition& w) {
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 1),
                  (QStringList{"ROOM AND BOARD", ">>ROOM", "DRUGS AND MEDICINES", ">>MEDICINE MED1", "LAB/X-RAY/OTHERS",
                               ">>LABORATORY CBC", ">>LABORATORY FBS", ">>X-RAY CXR", ""}));
        // CBC: its own 100 and two thirds of the laboratory's 200; FBS the third left.
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 3),
                  (QStringList{"", "0.00", "", "0.00", "", "233.33", "66.67", "0.00", ""}));
        w.chkHMO->click();
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 5),
                  (QStringList{"", "3000.00", "", "500.00", "", "1766.67", "933.33", "1000.00", ""}));
        w.optOptionsCancel->click();
    });
}

TEST_F(BreakdownTest, MultipleCompanyProposesThePersonalAccountAndChecksACompanyCode)
{
    exec({"INSERT INTO Billing..tbTolvMultipleCompanyMaster (IDNum, PrimaryAccount) VALUES ('100', 'C001')"});
    openDepartmental([&](frmSOABreakDownPartition& w) {
        EXPECT_TRUE(w.chkMultipleCompany->isChecked());
        EXPECT_TRUE(w.Frame3->isEnabled());
        EXPECT_EQ(w.txtAccount->text(), "00001234");
        EXPECT_EQ(w.txtCompany->text(), "PERSONAL");
        EXPECT_EQ(w.txtSecondaryHB->text(), w.txtHospitalBill->text().isEmpty() ? "0.00" : w.txtSecondaryHB->text());
        support::Activate(&w);
        support::Focus(w.txtAccount);
        w.txtAccount->setText("C009");
        dialogs.Expect("Transfer to an INACTIVE ACCOUNT is not allowed.").WithTitle("Message");
        QTest::keyClick(w.txtAccount, Qt::Key_Tab);
        EXPECT_EQ(w.txtAccount->text(), "");
        EXPECT_EQ(w.txtCompany->text(), "");
        w.chkMultipleCompany->click();
        EXPECT_FALSE(w.Frame3->isEnabled());
        w.optOptionsCancel->click();
    });
    // The patient's own account takes no share.
    openDepartmental(
        [](frmSOABreakDownPartition& w) {
            EXPECT_FALSE(w.chkMultipleCompany->isEnabled());
            w.grdProfFee->SetRow(1);
            w.grdProfFee->SetCol(6);
            w.grdProfFee->ShowEntry();
            EXPECT_FALSE(w.grdProfFee->txtEntry->isVisible());
            w.optOptionsCancel->click();
        },
        "00001234", "CRUZ, JUAN P");
}

// The window's controls each keep a place of their own: none lies over another; the three totals read
// on the account's line below it, each after its caption; the secondary account's code stands beside its
// "..." button with the company under them.
TEST_F(BreakdownTest, EachControlHasAPlaceOfItsOwn)
{
    openDepartmental([](frmSOABreakDownPartition& w) {
        support::Activate(&w);
        const auto place = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
        EXPECT_EQ(support::OverlappingControls(&w, 21), QStringList());
        const QRect account = place(w.cboAccount);
        for (QLineEdit* total : {w.txtPartitionAmount.data(), w.HMOAmount.data(), w.HMOBalance.data()}) {
            const QRect box = place(total);
            EXPECT_GT(box.top(), account.bottom()) << total->objectName().toStdString();
            EXPECT_LT(box.top(), account.bottom() + 2 * account.height()) << total->objectName().toStdString();
            EXPECT_EQ(box.top(), place(w.txtPartitionAmount).top());
        }
        const QRect code = place(w.txtAccount), build = place(w.cmdBuild), company = place(w.txtCompany);
        EXPECT_LT(code.right(), build.left());
        EXPECT_TRUE(build.center().y() >= code.top() && build.center().y() <= code.bottom());
        EXPECT_GT(company.top(), code.bottom());
        w.optOptionsCancel->click();
    });
}
