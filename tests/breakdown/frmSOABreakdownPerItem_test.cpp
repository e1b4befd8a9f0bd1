/*
 * Drives the per-item statement of account window against an embedded server and checks what it
 * shows, what it sends and what ends up in the tables. The tests share stay '100': four hospital
 * items netting 6,400.00 and a doctor still owed 4,000.00, with ACME HEALTH (C001) as primary
 * account. A test opens the window with openAllocation, enters shares in the two grids, queues
 * expected messages with dialogs.Expect before the click that raises them, then saves or cancels.
 * A save sends the hospital items, the partition if one is due, the doctors' lines and last the
 * summary, in one transaction, and several tests depend on that order.
 */
#include "BreakdownFixture.h"
#include "platform/lang/Amounts.h"

namespace {

// ACME HEALTH's whole 6,000 item by item: the laboratory test's net, the room and 1,100 of the doctor's fee.
void allocateItems(frmSOABreakdownPerItem& w)
{
    support::Activate(&w);
    // The hospital side gets 1,900 + 3,000 = 4,900, so the medicine (500) and the X-ray (1,000)
    // stay uncovered: 1,500. These figures come back in the partition tests, so changing an amount
    // here changes their expected numbers too.
    typeInto(*w.grdHospCharges, 1, 7, "1900");
    typeInto(*w.grdHospCharges, 3, 7, "3000");
    // The doctors' grid holds the covered share in column 8, where the hospital grid uses column
    // 7. Of the 4,000 still owed to the doctor, 1,100 is covered and 2,900 is left.
    typeInto(*w.grdProfFee, 1, 8, "1100");
}

} // namespace

TEST_F(BreakdownTest, ItemizedWindowOpensWithItemsDoctorsAndTheStoredSecondaryAccount)
{
    // The stored master row is what makes the window open on C002; without one, the direct
    // partition test below sees the patient's own account, 00001234.
    exec({"INSERT INTO Billing..tbTolvMultipleCompanyMaster (IDNum, PrimaryAccount, Account1, Account1Amount) VALUES "
          "('100', 'C001', 'C002', 4000)"});
    openAllocation<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& w) {
        EXPECT_EQ(w.windowTitle(), "Statement of Account per Item");
        EXPECT_EQ(w.txtAccount->text(), "C002");
        EXPECT_EQ(w.txtCompany->text(), "BETA CARE");
        EXPECT_FALSE(w.chkMultipleCompany->isChecked());
        // The last, empty entry is the blank row that ends the hospital grid; the doctors' grid
        // has no such row.
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 0), (QStringList{"LB", "PH", "RB", "XR", ""}));
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 1), (QStringList{"LABORATORY", "MEDICINE", "ROOM", "X-RAY", ""}));
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 3), (QStringList{"CBC", "MED1", "ROOM", "CXR", ""}));
        // Before anything is allocated, column 8 shows the whole net amount of a line. The
        // laboratory test shows 1,900: its charge of 2,000 less a discount of 100.
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 8), (QStringList{"1900.00", "500.00", "3000.00", "1000.00", ""}));
        EXPECT_EQ(w.grdProfFee->GetText(1, 1), "ALCANTARA, RAMON SISON");
        EXPECT_EQ(w.grdProfFee->GetText(1, 5), "1000.00");
        // The fee of 5,000 less the 1,000 already paid, which column 5 shows.
        EXPECT_EQ(w.grdProfFee->GetText(1, 9), "4000.00");
        EXPECT_EQ(w.grdProfFee->GetText(1, 10), "1001");
        EXPECT_EQ(w.GetCompanyName("00001234"), "PERSONAL");
        w.optOptionsCancel->click();
    });
}

// A doctor's fee posted as a debit under a doctor's revenue is a doctor's line, not a hospital charge.
TEST_F(BreakdownTest, ADoctorsFeePostedAsADebitIsListedWithTheDoctors)
{
    acmeTakesTheWholeBill();
    // The second doctor's fee needs three things: a revenue code marked as a professional fee, the
    // doctor in the master file, and a bill line that posts it as a debit.
    exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, DrCr, LGRP) VALUES ('MD', 'PROFESSIONAL "
          "FEE', 'P', 'F')",
          "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('1002', "
          "'BUENAVENTURA', 'CARMELA', 'YAP')",
          line("MD", "1002", 2000, "D")});
    openAllocation<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& w) {
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 0), (QStringList{"LB", "PH", "RB", "XR", ""}));
        EXPECT_EQ(gridColumn(*w.grdProfFee, 10), (QStringList{"1001", "1002"}));
        EXPECT_EQ(w.grdProfFee->GetText(2, 4), "2000.00");
        w.chkHMO->click();
        // The two totals show which side the fee was counted on. The hospital side stays at 1,900
        // + 500 + 3,000 + 1,000 = 6,400, and the fees come to 4,000 + 2,000 = 6,000; taken as a
        // hospital charge, the new fee would have raised the first figure to 8,400.
        EXPECT_EQ(w.txtPrimaryHB->text(), "6,400.00");
        EXPECT_EQ(w.txtPrimaryPF->text(), "6,000.00");
        w.optOptionsCancel->click();
    });
}

// A package deal's income line (EP, a debit) lowers the hospital's charges: it lists as what it takes off.
TEST_F(BreakdownTest, APackageDealsIncomeLineListsAsWhatItTakesOffTheCharges)
{
    exec({line("EP", "", 400, "D")});
    openAllocation<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& w) {
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 0), (QStringList{"EP", "LB", "PH", "RB", "XR", ""}));
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 8),
                  (QStringList{"-400.00", "1900.00", "500.00", "3000.00", "1000.00", ""}));
        w.optOptionsCancel->click();
    });
}

TEST_F(BreakdownTest, ItemizedSaveSendsEveryItemTheDoctorsAndTheSummaryInOneGo)
{
    // The saved lines carry the server's time, so the clock is fixed to make their full text
    // comparable.
    server_->SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 10)));
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        allocateItems(w);
        // 6,000 less 1,900, 3,000 and 1,100 leaves nothing of ACME HEALTH's amount to give out.
        EXPECT_EQ(w.HMOBalance->text(), "0.00");
        // Emptied just before the save, so that the statements checked afterwards are the save's
        // and not those that filled the window.
        connection_->Log().Clear();
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    // The window is closed by now, so the wish to print is read from the default instance, where
    // it outlasts the window.
    EXPECT_TRUE(frmSOABreakdownPerItem::Default().PrintSOA());
    const QStringList saves = sentStarting("BILLING..sp_BILLING_SaveHMO_Detailed_TEMP");
    // Four hospital items and one doctor. The uncovered medicine and X-ray are sent as well, not
    // only the lines that were given a share.
    ASSERT_EQ(saves.size(), 5);
    // The amounts account for the whole charge: 1,900 covered + 0 excess + 100 discount = 2,000.
    EXPECT_EQ(saves[0], "BILLING..sp_BILLING_SaveHMO_Detailed_TEMP  '100' ,  'LB' ,  'CBC' ,  'CBC' ,  '2000.00' ,  "
                        "'0.00' ,  '1900.00' ,  '0.00' ,  '100.00' ,  'D',  '',  '0',  '', 'C001', "
                        "'0','12/14/2026 9:05:10 AM'");
    // A doctor's line also carries what was paid: 1,100 covered + 2,900 excess + 1,000 paid =
    // 5,000.
    EXPECT_EQ(saves[4], "BILLING..sp_BILLING_SaveHMO_Detailed_TEMP  '100' ,  'MD' ,  '1001' ,  'ALCANTARA, RAMON "
                        "SISON' ,  '5000.00' ,  '0.00' ,  '1100.00' ,  '2900.00' ,  '0.00' ,  'P',  'F',   '1000.00', "
                        "'', 'C001', '2900','12/14/2026 9:05:10 AM'");
    // The summary is the save's last statement, in the same transaction.
    EXPECT_EQ(sent().mid(sent().size() - 2),
              (QStringList{"Billing..sp_BILLING_SaveHMO_Summary '100'", "COMMIT TRANSACTION"}));
    // The box for a second company was not ticked, so the save leaves the partition alone.
    EXPECT_TRUE(sentStarting("Billing..sp_TOLV_MultipleCompany").isEmpty());
    // The save looks up what accounts other than the one being saved already hold of the same
    // item, latest first.
    EXPECT_EQ(sentStarting("Select ExcessHMO ,HMO").first(),
              "Select ExcessHMO ,HMO from Billing..tbBillHMOChargesDetailed_TEMP where IDNum = '100' and RevenueID = "
              "'LB' and isnull(ItemID,'') = 'CBC' and Accountnum <> 'C001' order by TransDate Desc");
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOChargesDetailed_TEMP").toInt(), 5);
    // The reset clears the stay's itemized allocations.
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        // The window opens with the stored shares filled in, which also shows that the save can be
        // read back.
        EXPECT_EQ(w.grdHospCharges->GetText(3, 7), "3000.00");
        dialogs.Expect("Are you sure you want to Reset HMO Allocation? ").Answer(ui::vbYes);
        dialogs.Expect("Reset HMO Allocation successfully done");
        w.cmdReset->click();
    });
    EXPECT_EQ(sentStarting("Billing..sp_Tolv_ResetHMOAllocation "),
              QStringList{"Billing..sp_Tolv_ResetHMOAllocation '100', '00123'"});
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOChargesDetailed_TEMP").toInt(), 0);
}

// Apply All gives every line its whole net amount; each line's share and excess, as stored, add up to the
// line, so nothing is left in excess and the save stores the stay once.
TEST_F(BreakdownTest, ApplyAllLeavesNoExcessAndTheSaveStoresEachLineOnce)
{
    // 10,400 is the whole of what is owed, 6,400 for the items and 4,000 for the doctor, so Apply
    // All can cover each line in full.
    exec({"UPDATE Billing..tbTolvPartition SET Amount = 10400 WHERE IDNum = '100' AND AccountNum = 'C001'"});
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        support::Activate(&w);
        w.chkHMO->click();
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 7), (QStringList{"1900.00", "500.00", "3000.00", "1000.00", ""}));
        EXPECT_EQ(gridColumn(*w.grdHospCharges, 8), (QStringList{"0.00", "0.00", "0.00", "0.00", ""}));
        EXPECT_EQ(w.grdProfFee->GetText(1, 8), "4000.00");
        EXPECT_EQ(w.grdProfFee->GetText(1, 9), "0.00");
        EXPECT_EQ(w.HMOBalance->text(), "0.00");
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    // The sums are taken over the stored rows: a line stored twice would push the total past
    // 10,400 and the count past five.
    EXPECT_EQ(scalar("SELECT sum(HMO) FROM Billing..tbBillHMOChargesDetailed_TEMP").toDouble(), 10400);
    EXPECT_EQ(scalar("SELECT sum(Excess) FROM Billing..tbBillHMOChargesDetailed_TEMP").toDouble(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOChargesDetailed_TEMP").toInt(), 5);
}

TEST_F(BreakdownTest, ItemizedSavePartitionsTheStayDirectlyWhenAskedTo)
{
    // With 0 the save uses the procedure that takes five accounts beside the primary. The
    // ten-account test leaves the setting as it finds it and expects the _Ver2 procedure.
    ModTOLV::ActivatePartitionV2 = 0;
    QString secondaryHB, secondaryPF, excess;
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        allocateItems(w);
        w.chkMultipleCompany->click();
        EXPECT_EQ(w.txtAccount->text(), "00001234");
        // The box shows a formatted amount; it is read as currency and written back plain, the
        // form the statement holds.
        secondaryHB = lang::CStr(lang::CurrencyOrZero(w.txtSecondaryHB->text()));
        // The 1,000.00 paid of the doctor's fee stays out of the patient's share: he owes what the doctor's line
        // moved to him says.
        secondaryPF = lang::CStr(lang::CurrencyOrZero(w.txtSecondaryPF->text()) - 1000);
        // Less the payment, the excess is what the second account takes on: 1,500 of the items and
        // 2,900 of the fee, 4,400 together.
        excess = lang::CStr(lang::CurrencyOrZero(w.txtExcess->text()) - 1000);
        connection_->Log().Clear();
        dialogs.Expect("Do you want to directly partition the allocated amounts?")
            .Answer(ui::vbYes)
            .WithTitle("IMPORTANT")
            .WhileShown([=, this] {
                // Runs while the question is on screen. A transaction open at that point would
                // hold its locks for as long as the clerk takes to answer.
                EXPECT_EQ(connection_->TransactionLevel(), 0) << "nobody waits on the clerk's answer";
                EXPECT_TRUE(sentStarting("BILLING..sp_BILLING_SaveHMO_Detailed_TEMP").isEmpty());
            });
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    // The arguments run in groups of six, the primary and five others: the account codes, the
    // totals, then after the user the hospital shares and the fees. For the primary, 4,900 + 1,100
    // = 6,000.
    EXPECT_EQ(sentStarting("Billing..sp_TOLV_MultipleCompany"),
              QStringList{"Billing..sp_TOLV_MultipleCompany '100', 'C001', '00001234','','','','', 6000, " + excess +
                          ", 0, 0, 0, 0, '00123', 4900, " + secondaryHB + ", 0, 0, 0, 0, 1100, " + secondaryPF +
                          ", 0, 0, 0, 0"});
    // What ACME HEALTH does not cover of the doctor's fee goes to the patient.
    EXPECT_EQ(sentStarting("Billing..sp_TOLV_UpdateAccountProfessionalFees"),
              QStringList{"Billing..sp_TOLV_UpdateAccountProfessionalFees '100', '1001', '00001234', 'C001', 2900.00, "
                          "'00123'"});
    // The partition is sent after the items and before the doctor's line.
    const QStringList all = sent();
    const qsizetype partition = all.indexOf(sentStarting("Billing..sp_TOLV_MultipleCompany").value(0));
    // Saves 0 to 3 are the hospital items and save 4 is the doctor's line. If no partition was
    // sent its index is -1, and this check fails.
    EXPECT_LT(all.indexOf(sentStarting("BILLING..sp_BILLING_SaveHMO_Detailed_TEMP").value(3)), partition);
    EXPECT_GT(all.indexOf(sentStarting("BILLING..sp_BILLING_SaveHMO_Detailed_TEMP").value(4)), partition);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbTolvPartition WHERE IDNum = '100' AND AccountNum = '00001234'")
                  .toString(),
              excess);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbTolvPartitionPF WHERE IDNum = '100' AND AccountNum = '00001234'")
                  .toDouble(),
              2900);
}

TEST_F(BreakdownTest, ADirectPartitionOnATenAccountHospitalKeepsAccountsSixToTenAndTheirFees)
{
    // AccountIndex counts from 0, so C002 at 0 takes the first slot after the primary and C009 at
    // 5 takes the sixth, the first that the five-account procedure has no room for. C009's 700 is
    // 200 of the hospital bill and 500 of fees.
    exec({"UPDATE Billing..tbTolvPartition SET AccountIndex = 0 WHERE AccountNum = 'C002'",
          "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, "
          "ProfFee) VALUES ('100', 'C009', 0, 5, 700, 200, 500)",
          "INSERT INTO Billing..tbTolvPartitionPF (IDNum, ItemID, AccountNum, Amount, RevenueID) VALUES ('100', "
          "'1001', 'C009', 500, 'MD')",
          "INSERT INTO Billing..tbTolvMultipleCompanyMaster (IDNum, PrimaryAccount, Account1, Account1Amount) VALUES "
          "('100', 'C001', 'C002', 4000)"});
    QString secondaryHB, secondaryPF, excess;
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        allocateItems(w);
        w.chkMultipleCompany->click();
        EXPECT_EQ(w.txtAccount->text(), "C002"); // the stored secondary account
        // The secondary takes what is left once C009 keeps its shares (700: 200 of the hospital bill, 500 of fees).
        secondaryHB = lang::CStr(lang::CurrencyOrZero(w.txtSecondaryHB->text()) - 200);
        // Less what the kept account C009 holds, and less the 1,000.00 paid of the doctor's fee.
        secondaryPF = lang::CStr(lang::CurrencyOrZero(w.txtSecondaryPF->text()) - 500 - 1000);
        // Of the 4,400 that ACME HEALTH does not cover, C009 keeps 700, which leaves 3,700 for
        // C002.
        excess = lang::CStr(lang::CurrencyOrZero(w.txtExcess->text()) - 700 - 1000);
        connection_->Log().Clear();
        dialogs.Expect("Data successfully saved!"); // a stored partition asks nothing
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    const QStringList partition = sentStarting("Billing..sp_TOLV_MultipleCompany_Ver2");
    ASSERT_EQ(partition.size(), 1);
    // Codes, totals, the user, then every account's hospital share and then its fees, slot by slot.
    EXPECT_EQ(partition[0], "Billing..sp_TOLV_MultipleCompany_Ver2 '100', 'C001', 'C002', '', '', '', '', 'C009', '', "
                            "'', '', '', 6000, " +
                                excess + ", 0, 0, 0, 0, 700, 0, 0, 0, 0, '00123', 4900, " + secondaryHB +
                                ", 0, 0, 0, 0, 200, 0, 0, 0, 0, 1100, " + secondaryPF +
                                ", 0, 0, 0, 0, 500, 0, 0, 0, 0");
    EXPECT_NE(secondaryHB, secondaryPF) << "the fixture tells the two apart";
    // C009 must come back in the slot it had, not move up into the empty ones before it.
    EXPECT_EQ(
        scalar("SELECT AccountIndex FROM Billing..tbTolvPartition WHERE IDNum = '100' AND AccountNum = 'C009'").toInt(),
        5);
    EXPECT_EQ(
        scalar("SELECT Amount FROM Billing..tbTolvPartitionPF WHERE IDNum = '100' AND AccountNum = 'C009'").toDouble(),
        500);
    EXPECT_EQ(
        scalar("SELECT Amount FROM Billing..tbTolvPartitionPF WHERE IDNum = '100' AND AccountNum = 'C002'").toDouble(),
        2900);
}

// Saving again over a stored partition: the same secondary account with the same amount is left as it is
// (no partition, no fee moved); another account is partitioned and given the uncovered fees.
TEST_F(BreakdownTest, ASecondSaveRepartitionsOnlyWhenTheSecondaryAccountChanged)
{
    ModTOLV::ActivatePartitionV2 = 0;
    for (const char* stored : {"00001234", "C002"}) {
        SCOPED_TRACE(stored);
        // The first pass saves its own rows, so the second starts again from an empty allocation
        // and a single stored partition.
        exec({"DELETE FROM Billing..tbTolvMultipleCompanyMaster", "DELETE FROM Billing..tbBillHMOChargesDetailed_TEMP",
              QString("INSERT INTO Billing..tbTolvMultipleCompanyMaster (IDNum, PrimaryAccount, Account1, "
                      "Account1Amount) VALUES ('100', 'C001', '%1', 5400)")
                  .arg(stored)});
        openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
            allocateItems(w);
            w.chkMultipleCompany->click();
            w.txtAccount->setFocus();
            w.txtAccount->selectAll();
            // Typed over the selected text and left with Tab, as a clerk would. In the first pass
            // this enters the code already stored, which must not count as a change.
            QTest::keyClicks(w.txtAccount, "00001234");
            QTest::keyClick(w.txtAccount, Qt::Key_Tab);
            // The stored amount has to equal the excess the window shows, or the first pass would
            // differ by its amount and no longer test an unchanged partition.
            ASSERT_EQ(lang::CurrencyOrZero(w.txtExcess->text()), lang::Currency(5400));
            connection_->Log().Clear();
            dialogs.Expect("Data successfully saved!");
            w.optOptions->click();
            EXPECT_FALSE(w.IsLoaded());
        });
        const bool moved = QString(stored) != "00001234";
        EXPECT_EQ(sentStarting("Billing..sp_TOLV_MultipleCompany").size(), moved ? 1 : 0);
        EXPECT_EQ(sentStarting("Billing..sp_TOLV_UpdateAccountProfessionalFees").size(), moved ? 1 : 0);
    }
}

// The summary is the last statement before the commit, so making it fail proves that everything
// sent before it is undone.
TEST_F(BreakdownTest, AFailingSummaryRollsTheItemsAndThePartitionBack)
{
    replace("sp_BILLING_SaveHMO_Summary",
            [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                throw db::Error("Summary refused.");
            });
    ModTOLV::ActivatePartitionV2 = 0;
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        allocateItems(w);
        w.chkMultipleCompany->click();
        dialogs.Expect("Do you want to directly partition the allocated amounts?").Answer(ui::vbYes);
        // The server's own message comes first, with the window's line below it.
        dialogs.Expect("Summary refused.\nThere was an error in saving the data!");
        w.optOptions->click();
        // After a failed save the window stays open with the clerk's entries, and PrintSOA stays
        // false so that no statement is printed from unsaved shares.
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_FALSE(w.PrintSOA());
        w.optOptionsCancel->click();
    });
    // The partition did reach the server; the empty tables checked next are therefore the work of
    // the rollback, not of a save that stopped early.
    EXPECT_EQ(sentStarting("Billing..sp_TOLV_MultipleCompany").size(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOChargesDetailed_TEMP").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPartition WHERE AccountNum = '00001234'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPartitionPF").toInt(), 0);
}

// The items are the stay's charges before its payments. Payments saved before the window opened lower what the
// primary account keeps, never the partition's refusal; payments saved on another workstation while it is open are
// refused at the save, naming what the stay owes now and when its shares were worked out.
TEST_F(BreakdownTest, ADirectPartitionRefusesOnlyPaymentsSavedSinceItsSharesWereWorkedOut)
{
    ModTOLV::ActivatePartitionV2 = 0;
    // A second connection to the same server plays the other workstation.
    auto other = server_->Connect();
    // One call saves fifty payments of 1.00 against C001, so the hospital bill drops by 50 each
    // time this runs.
    const auto pay = [&] {
        for (int payment = 0; payment < 50; ++payment)
            other->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','100','00001234','CP','1.00','00456','C',"
                           "'HM801','H','','AR','C001','OR9',' 0','C001','',0,0,0,''");
    };
    // Adds up an account's ledger without the doctors' fee lines. ISNULL keeps the lines that have
    // no Kind, which NOT IN would otherwise drop.
    const auto owedOnTheBill = [&](const QString& account) {
        return scalar("SELECT SUM(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '100' AND AccountNum = '" + account +
                      "' AND ISNULL(Kind, '') NOT IN ('FEE', 'FEEPAYMENT', 'FEEDEDUCTION')")
            .toDouble();
    };
    pay();
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        allocateItems(w);
        w.chkMultipleCompany->click();
        // These payments arrive after the window worked out its shares: it counted 6,400 - 50 =
        // 6,350, and the stay now owes 6,300. The first fifty are in both figures, so they are not
        // what causes the refusal.
        pay();
        dialogs.Expect("Do you want to directly partition the allocated amounts?").Answer(ui::vbYes);
        dialogs
            .Expect("The stay was changed on another workstation since its shares were worked out: it owes 6,300.00 "
                    "of its hospital bill and 4,000.00 of its doctors' fees now, 6,350.00 and 4,000.00 then. Nothing "
                    "was saved: please close the window and open it again.\nThere was an error in saving the data!")
            .WithStyle(ui::vbCritical);
        w.optOptions->click();
        // Checks that the refusal was really shown before the window's state is looked at.
        dialogs.Verify();
        EXPECT_TRUE(w.IsLoaded());
        w.optOptionsCancel->click();
    });
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '100' AND AccountNum = '00001234'").toInt(),
        0);
    // The refused save undoes only its own work: both rounds of payments, 100 in all, are still
    // there.
    EXPECT_EQ(scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR9'").toDouble(), 100);

    // Opened again over the hundred payments: the patient takes what ACME HEALTH does not cover of the items, and
    // ACME HEALTH keeps what its payments left of its share.
    openAllocation<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        allocateItems(w);
        w.chkMultipleCompany->click();
        // The items are listed before payments, so the patient's part is still 6,400 - 4,900 =
        // 1,500.
        EXPECT_EQ(lang::CurrencyOrZero(w.txtSecondaryHB->text()), lang::Currency(1500));
        dialogs.Expect("Do you want to directly partition the allocated amounts?").Answer(ui::vbYes);
        dialogs.Expect("Data successfully saved!");
        w.optOptions->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    // The hundred payments come off the primary account's share: 4,900 - 100 = 4,800. With the
    // patient's 1,500 that makes the 6,300 still owed.
    EXPECT_EQ(scalar("SELECT HospBill FROM Billing..tbTolvPartition WHERE IDNum = '100' AND IsPrimary = 1").toDouble(),
              4800);
    // The ledger must agree with the partition, account by account.
    EXPECT_EQ(owedOnTheBill("00001234"), 1500);
    EXPECT_EQ(owedOnTheBill("C001"), 4800);
}
