/*
 * Drives the partition windows against the fixture's server and checks what pressing OK does: the
 * statements in their order, the rows left behind, the remarks logged and the dialogs shown. A
 * test typically stores a partition, opens a window on the stay and clears the connection's log,
 * so that calls() holds just what the save sent. The expected dialog is queued before OK is
 * pressed. Later tests post payments through a second connection after the shares were worked out,
 * to show that both the window and the stored procedure refuse shares from an older bill.
 */
#include "PartitionFixture.h"

#include "core/Openers.h"
#include "core/frmMain.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/ui/Hourglass.h"
#include "support/db/ServerConnection.h"

#include <QMap>
#include <QPushButton>

namespace {

// Presses OK as a user coming from the Cancel button, so that no box is checked on the way.
void PressOK(TransferAccountBase& w)
{
    support::Focus(w.cmdAccountCancel);
    support::Click(w.cmdAccountOK);
}

// Keeps the fee-line updates, whose forms all contain the name searched for, and the two queries
// sent ahead of them, in the order sent. The match is case-sensitive, so Select RevenueID and
// SELECT SUM have to be spelt as the window sends them.
QStringList FeeStatements(const QStringList& calls)
{
    QStringList out;
    for (const QString& sql : calls)
        if (sql.contains("UpdateAccountProfessionalFees") || sql.startsWith("Select RevenueID") ||
            sql.startsWith("SELECT SUM"))
            out << sql;
    return out;
}

} // namespace

TEST_F(PartitionTest, FiveAccountSaveSendsItsStatementsInOneTransaction)
{
    SavedPartition();
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    // Drops the statements of the opening, so the list below starts with the save's own BEGIN.
    connection_->Log().Clear();
    dialogs.Expect("Account successfully transferred... ").WithStyle(ui::vbInformation);
    PressOK(w);
    // The split covers a bill of 15,000, the totals 7,500 + 4,500 + 1,000 + 2,000, of which 10,000
    // is hospital bill and 5,000 fees; the primary comes first in each group. The reread, the
    // partition, the fee line, the recompute and the flags all lie between BEGIN and COMMIT, so
    // that a failure in one of them can undo the others.
    EXPECT_EQ(calls(),
              (QStringList{
                  "BEGIN TRANSACTION",
                  // The stored partition, read again under the save's lock to be sure nothing changed it.
                  "Billing..sp_TOLV_LoadMultipleCompanies_Ver2 '0000501'",
                  "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '00001001', 'C0003', '', '', "
                  "7500.00, 4500.00, 1000.00, 2000.00, 0.00, 0.00, '00123', 3000.00, 4000.00, 1000.00, 2000.00, "
                  "0.00, 0.00, 4500.00, 500.00, 0.00, 0.00, 0.00, 0.00",
                  "Billing..sp_TOLV_UpdateAccountProfessionalFees '0000501', '1001', 'C0002', 'C0001', 500, '00123'",
                  "Billing..sp_Tolv_RecomputeInpatient '0000501'",
                  // No ledger has shown this stay: its stored status is kept.
                  "Billing..spTolv_UpdateReceivableInfo '0000501', NULL ,'00123'",
                  "Update Billing..tbtolvmaster set ismultiple = 1 where idnum =  '0000501'",
                  "Update PATIENT_DATA..tbPatient set ismultiple = 1 where idnum =  '0000501'",
                  "COMMIT TRANSACTION",
              }));
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(logRemarks(),
              (QStringList{"Open Partition Account", "Click OK 0000501", "Account Partition #0000501",
                           "Primary Account : C0001", "Partition Account #1: C0002", "Partition Account #2: 00001001",
                           "Partition Account #3: C0003",
                           "Partition Account #4: ", "Partition Account #5: ", "Close Partition Account"}));
    EXPECT_EQ(scalar("SELECT isMultiple FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT isMultiple FROM Patient_Data..tbPatient WHERE IDNum = '0000501'").toInt(), 1);
    // The ledger's readers see the primary and the partitions in their slots.
    EXPECT_EQ(scalar("SELECT AccountIndex FROM Billing..tbTolvPartition WHERE AccountNum = 'C0003'").toInt(), 2);
    // Four rows stand for the primary and three partitions; the two empty slots store none.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '0000501'").toInt(), 4);

    frmTransferAccount& again = OpenWindow<frmTransferAccount>("0000501");
    EXPECT_EQ(again.txtAccount[2]->text(), "C0003");
    EXPECT_EQ(again.txtTotal[0]->text(), "4,500.00");
    // Doctor 1001's fee is split, 500 on slot 0 and the remaining 2500 on the primary's slot 3,
    // while 1002 stays whole with the primary.
    EXPECT_EQ(Lines(*again.grdDoctor[0]), QStringList{"1001 500"});
    EXPECT_EQ(Lines(*again.grdDoctor[3]), (QStringList{"1001 2500", "1002 2000"}));
}

// Each account's share moves on both sides apart: the aging of the hospital bill alone gives each account its
// hospital-bill share, the whole aging its whole share.
TEST_F(PartitionTest, EachAccountOwesItsHospitalBillShareApartFromItsFees)
{
    exec({"UPDATE Billing..tbBillDailyBill SET TransDate = '2026-12-02 10:00:00' WHERE IDNum = '0000501'"});
    SavedPartition();
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    dialogs.Expect("Account successfully transferred... ").WithStyle(ui::vbInformation);
    PressOK(w);
    // Adds up the report's amount column per account for this stay, since an account may come back
    // in more than one row. withFees is passed on as the report's '0' or '1'.
    auto aged = [this](const QString& withFees) {
        QMap<QString, double> owed;
        const db::Recordset aging = connection_->Execute(
            "Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/31/2099', '', '', '0', '" + withFees + "', 'N'");
        for (const QList<QVariant>& row : aging.Data().rows)
            if (row.value(1).toString() == "0000501")
                owed[row.value(0).toString()] += row.value(5).toDouble();
        return owed;
    };
    EXPECT_EQ(aged("0"),
              (QMap<QString, double>{{"00001001", 1000}, {"C0001", 3000}, {"C0002", 4000}, {"C0003", 2000}}));
    // What the fees add to the figures above is 4,500 for the primary, from 3,000 to 7,500, and
    // 500 for C0002, from 4,000 to 4,500. The other two accounts carry no fee share and stay the
    // same.
    EXPECT_EQ(aged("1"),
              (QMap<QString, double>{{"00001001", 1000}, {"C0001", 7500}, {"C0002", 4500}, {"C0003", 2000}}));
    // Saving the same partition again moves nothing.
    const int lines = scalar("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE LineTable = 'P'").toInt();
    frmTransferAccount& again = OpenWindow<frmTransferAccount>("0000501");
    dialogs.Expect("Account successfully transferred... ").WithStyle(ui::vbInformation);
    PressOK(again);
    // An unchanged split must add no ledger lines of this kind, otherwise every repeated save
    // would make the ledger longer.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE LineTable = 'P'").toInt(), lines);
}

TEST_F(PartitionTest, FeeLinesByWindowSwitchAndClient)
{
    const QString plain =
        "Billing..sp_TOLV_UpdateAccountProfessionalFees '0000501', '1001', 'C0002', 'C0001', 500, '00123'";
    const QString paid =
        "Billing..sp_TOLV_UpdateAccountProfessionalFees_PaidAccounts '0000501', '1001', 'C0002', 'C0001', 500, '00123'";
    const QString soa = "SELECT SUM(AMOUNT) AS AMOUNT FROM BILLING..BILLINGOTHERSSOA where itemID ='1001' and idnum "
                        "='0000501' and accountnum ='C0002'";
    const QString revenue = "Select RevenueID from billing..tbbilldailybill where itemID ='1001' and idnum ='0000501'";
    const QString ver2 =
        "Billing..sp_TOLV_UpdateAccountProfessionalFeesVer2 '0000501', '1001', 'C0002', 'C0001', 500, '00123', 'MD '";
    // The ten-account window also sends the primary's own lines, the primary in both account places.
    const QStringList primaryLines{
        "Billing..sp_TOLV_UpdateAccountProfessionalFees '0000501', '1001', 'C0001', 'C0001', 2500, '00123'",
        "Billing..sp_TOLV_UpdateAccountProfessionalFees '0000501', '1002', 'C0001', 'C0001', 2000, '00123'"};
    const QString zeroLine =
        "Billing..sp_TOLV_UpdateAccountProfessionalFees_PaidAccounts '0000501', '1002', 'C0002', 'C0001', 0, '00123'";

    struct Case {
        const char* name;
        partition::Variant variant;
        short fix;
        const char* client;
        bool othersPaid; // the doctor's statement lines on the account do not sum to zero
        QStringList expected;
    };
    // With the switch on, the five-account window sums the statement lines first, and that sum
    // decides whether the Paid form goes out ahead of the plain one. With the switch off, the
    // client code turns a line into a pair: the revenue id query and then the Ver2 update. The
    // ten-account window sends the primary's own lines in the plain form in both of its cases.
    const QList<Case> cases{
        {"five, switch on, nothing paid", partition::Variant::Five, 1, "DEMO", false, {soa, paid, plain}},
        {"five, switch on, paid lines", partition::Variant::Five, 1, "DEMO", true, {soa, plain}},
        {"five, client", partition::Variant::Five, 0, "JELTO", false, {revenue, ver2}},
        {"selection, switch not read", partition::Variant::Selection, 1, "DEMO", false, {plain}},
        {"ten, switch on", partition::Variant::Ten, 1, "DEMO", false, QStringList{plain, zeroLine} + primaryLines},
        {"ten, client", partition::Variant::Ten, 0, "JELTO", false,
         QStringList{revenue, ver2,
                     "Select RevenueID from billing..tbbilldailybill where itemID ='1002' and idnum "
                     "='0000501'",
                     "Billing..sp_TOLV_UpdateAccountProfessionalFeesVer2 '0000501', '1002', 'C0002', 'C0001', 0, "
                     "'00123', 'MD '"} +
             primaryLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the partition, its doctors' lines and the 'P' lines
        // left by the case before are removed before the split is stored again.
        exec({"DELETE FROM Billing..tbTolvPartition", "DELETE FROM Billing..tbTolvPartitionPF",
              "DELETE FROM Billing..tbBillDailyBill WHERE DrCr = 'P'"});
        SavedPartition();
        // For C0002 the doctor's lines come to 100, but over both accounts 100 - 100 = 0. A sum
        // taken without the account would therefore find nothing paid, and the Paid statement
        // would be sent when it should not be.
        if (c.othersPaid)
            exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, DrCr, AccountNum) VALUES "
                  "('0000501', 'FP', '1001', 100, 'P', 'C0002')",
                  "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, DrCr, AccountNum) VALUES "
                  "('0000501', 'FP', '1001', -100, 'P', 'C0009')"});
        // These are globals, so each case sets both and takes nothing over from the one before.
        ModTOLV::ActivateBillingPartitionFix = c.fix;
        ModTOLV::ClientCode = c.client;
        TransferAccountBase& w = c.variant == partition::Variant::Five
                                     ? static_cast<TransferAccountBase&>(OpenWindow<frmTransferAccount>("0000501"))
                                 : c.variant == partition::Variant::Selection
                                     ? static_cast<TransferAccountBase&>(OpenWindow<frmTransferAccountV2>("0000501"))
                                     : static_cast<TransferAccountBase&>(OpenWindow<frmTransferAccountV3>("0000501"));
        if (c.variant == partition::Variant::Selection)
            w.txtAccount[0]->setText("C0002");
        if (c.variant == partition::Variant::Ten) {
            // A line of no amount on the first partition; the personal account's zero fee share sends nothing,
            // nor does a primary line of no amount.
            w.grdDoctor[0]->AddItem("\t1002\tBUENAVENTURA, CARMELA YAP\t0");
            w.grdDoctor[1]->AddItem("\t1002\tBUENAVENTURA, CARMELA YAP\t100");
            w.grdDoctor[13]->AddItem("\t1003\tDIMAGIBA, ERNESTO\t0");
        }
        connection_->Log().Clear();
        dialogs.Expect("Account successfully transferred... ");
        PressOK(w);
        dialogs.Verify();
        EXPECT_EQ(FeeStatements(calls()), c.expected);
        if (w.IsLoaded())
            w.Unload();
    }
}

TEST_F(PartitionTest, TheFiveAccountWindowSendsTheFeeLinesOfAPartitionWithoutAFeeShare)
{
    // Partition 3 (C0003) holds a doctor's line though its fee share was saved empty.
    SavedPartition();
    // The row is written straight into the table, so the partition's fee total stays empty while a
    // line of 250 exists.
    exec({"INSERT INTO Billing..tbTolvPartitionPF (IDNum, ItemID, AccountNum, Amount) VALUES ('0000501', '1002', "
          "'C0003', 250)"});
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    EXPECT_EQ(w.txtTotalPF[2]->text(), "");
    connection_->Log().Clear();
    dialogs.Expect("Account successfully transferred... ");
    PressOK(w);
    // The line of 250 is sent although its fee box is empty: this window goes by the doctors'
    // lines, unlike the ten-account window, which skips a partition with a zero fee share.
    EXPECT_EQ(FeeStatements(calls()),
              (QStringList{
                  "Billing..sp_TOLV_UpdateAccountProfessionalFees '0000501', '1001', 'C0002', 'C0001', 500, '00123'",
                  "Billing..sp_TOLV_UpdateAccountProfessionalFees '0000501', '1002', 'C0003', 'C0001', 250, '00123'"}));
}

TEST_F(PartitionTest, VisitSaveWithoutBillingDateKeepsTheStoredStatus)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("P0000701");
    w.txtAccount[0]->setText("C0003");
    w.txtHospital[0]->setText("1500");
    // The check that a user would set off by leaving the box is called by hand. It leaves the
    // primary 2,000 - 1,500 = 500, the figure in the statement below.
    w.txtHospital_Validate(0);
    connection_->Log().Clear();
    dialogs.Expect("Account successfully transferred... ");
    PressOK(w);
    // Compared with the inpatient save, no fee line and no recompute go out, and the patient's
    // flag is set in the outpatient table.
    EXPECT_EQ(calls(), (QStringList{
                           "BEGIN TRANSACTION",
                           "Billing..sp_TOLV_LoadMultipleCompanies_Ver2 'P0000701'",
                           "Billing..sp_TOLV_MultipleCompany 'P0000701', 'C0002', 'C0003', '', '', '', '', 500.00, "
                           "1500.00, 0.00, 0.00, 0.00, 0.00, '00123', 0.00, 1500.00, 0.00, 0.00, 0.00, 0.00, 500.00, "
                           "0.00, 0.00, 0.00, 0.00, 0.00",
                           "Billing..spTolv_UpdateReceivableInfo 'P0000701', NULL ,'00123'",
                           "Update Billing..tbtolvmaster set ismultiple = 1 where idnum =  'P0000701'",
                           "Update PATIENT_DATA..tbOutPatient set ismultiple = 1 where idnum =  'P0000701'",
                           "COMMIT TRANSACTION",
                       }));

    // The next opening shows the share; with every partition back at zero the flags go back to 0.
    frmTransferAccount& again = OpenWindow<frmTransferAccount>("P0000701");
    EXPECT_EQ(again.txtHospital[0]->text(), "1,500.00");
    // The account box is not touched: a share of zero is enough for the save to treat the visit as
    // no longer split.
    again.txtHospital[0]->setText("0");
    again.txtHospital_Validate(0);
    dialogs.Expect("Account successfully transferred... ");
    PressOK(again);
    EXPECT_EQ(scalar("SELECT isMultiple FROM Billing..tbTolvMaster WHERE IDNum = 'P0000701'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT isMultiple FROM Patient_Data..tbOutPatient WHERE IDNum = 'P0000701'").toInt(), 0);
}

TEST_F(PartitionTest, RefusedFeeLineLeavesTheStoredPartition)
{
    SavedPartition();
    // Makes the server fail on the doctor's line, which comes after the partition statement in the
    // same transaction, so there is already something to roll back.
    Refuse("sp_TOLV_UpdateAccountProfessionalFees", "The doctor's line was refused.");
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    w.txtAccount[4]->setText("C0007"); // a change the save would have stored
    connection_->Log().Clear();
    dialogs.Expect("The doctor's line was refused.\nThere was a problem while saving the data... ")
        .WithStyle(ui::vbCritical);
    PressOK(w);
    dialogs.Verify();
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.txtAccount[4]->text(), "C0007");
    EXPECT_FALSE(ui::Hourglass::Active());
    EXPECT_EQ(calls().last(), "ROLLBACK TRANSACTION");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '0000501'").toInt(), 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartitionPF WHERE IDNum = '0000501'").toInt(), 1);
    // Not even the Click OK remark is there, although OK was pressed: a refused save leaves none
    // of the remarks that a successful one writes.
    EXPECT_EQ(logRemarks(), QStringList{"Open Partition Account"});
}

TEST_F(PartitionTest, OpenedFromTheMenuAndTheLedgerByTheSwitch)
{
    // Answers the menu's patient search at once with this stay, so that no search window has to be
    // worked.
    openers::PatientSearcher searcher;
    searcher.SelectedRow = [] {
        return std::optional<SearcherRow>(SearcherRow{"00001001", "0000501", "C0001", false});
    };
    openers::RegisterSearcher(searcher);
    QStringList shown;
    modals.On<frmTransferAccount>([&](frmTransferAccount& f) { shown << "five " + f.txtAccountNum->text(); });
    modals.On<frmTransferAccountV3>([&](frmTransferAccountV3& f) { shown << "ten " + f.txtIDNum->text(); });

    // The toolbar's Transfer runs the menu's command, so it follows the switch too.
    EXPECT_EQ(ToolbarCommand("Transfer"), "mnuPartitionAccount");
    const openers::Command menu = openers::FindCommand("mnuPartitionAccount");
    ASSERT_TRUE(menu);
    menu();
    // The same command object is run again after the change, so the switch has to be read at each
    // run and not when the command is looked up.
    ModTOLV::ActivatePartitionV2 = 1;
    menu();
    const openers::Command ledgerButton = openers::FindCommand("frmTransferAccount");
    ledgerButton({.hospNum = "00001001", .admissionNumber = "0000501"});
    ModTOLV::ActivatePartitionV2 = 0;
    ledgerButton({.hospNum = "00001001", .admissionNumber = "0000501"});
    EXPECT_EQ(shown, (QStringList{"five C0001 - MABUHAY HEALTH PLAN", "ten 0000501", "ten 0000501",
                                  "five C0001 - MABUHAY HEALTH PLAN"}));
    // Registers an empty searcher so that later tests do not get this one's answer.
    openers::RegisterSearcher({});
}

// The shares and the primary's remainder were worked out from the partition and the bill as they stood when
// the window opened: written back after payments posted since on another workstation, they would undo them.
TEST_F(PartitionTest, PaymentsPostedElsewhereWhileThePartitionIsOpenAreNeverUndone)
{
    SavedPartition();
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    auto other = server_->Connect();
    // Sixty payments of 1.00 on C0002 bring its stored hospital share from 4,000 to 3,940, while
    // the open window still holds 4,000.
    for (int payment = 0; payment < 60; ++payment)
        other->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','0000501','00001001','CP','1.00','00456','C',"
                       "'HM801','H','','AR','C0002','OR9',' 0','C0002','',0,0,0,''");
    auto share = [&] {
        return scalar("SELECT HospBill FROM Billing..tbTolvPartition WHERE IDNum = '0000501' AND AccountNum = 'C0002'")
            .toDouble();
    };
    ASSERT_EQ(share(), 3940);
    dialogs
        .Expect("The account partition of this patient was changed on another workstation (a payment or a partition "
                "was saved) since this window was opened. Nothing was saved: please close the window and open it "
                "again.")
        .WithStyle(ui::vbExclamation)
        .WithTitle("Partition Account");
    // The save reads the stored partition again and finds that it differs from what was loaded, so
    // the window stores nothing, stays open and logs nothing. Writing its 4,000 back would put the
    // 60 already paid on the account again.
    PressOK(w);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(share(), 3940);
    EXPECT_EQ(scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR9'").toDouble(), 60);
    EXPECT_EQ(logRemarks(), QStringList{"Open Partition Account"});

    // Opened again, the window reads what is left, and its save keeps it.
    w.Unload();
    frmTransferAccount& again = OpenWindow<frmTransferAccount>("0000501");
    EXPECT_EQ(again.txtHospital[0]->text(), "3,940.00");
    dialogs.Expect("Account successfully transferred... ");
    // This save is accepted because the window was loaded after the payments, and it stores the
    // same 3,940 that it read.
    PressOK(again);
    EXPECT_FALSE(again.IsLoaded());
    EXPECT_EQ(share(), 3940);
}

// On a server the stored partitions are held with the exclusive table lock before the partition is read again.
TEST_F(PartitionTest, OnAServerThePartitionsAreLockedBeforeTheyAreReadAgain)
{
    SavedPartition();
    // Wraps the fixture's own connection, so the data are the same while the user's session counts
    // as one on a server and its calls are recorded.
    auto server = std::make_shared<support::ServerConnection>(connection_);
    ModTOLV::CurrentUser->Adopt(server, {"00123", "Clerk", "", "billing-srv", "", false});
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    server->calls.clear();
    dialogs.Expect("Account successfully transferred... ");
    PressOK(w);
    const qsizetype begin = server->calls.indexOf("BEGIN");
    ASSERT_GE(begin, 0);
    // The order matters: TABLOCKX with HOLDLOCK keeps other sessions from changing the table until
    // the transaction ends, so no payment can alter the partition between the reread and the
    // statement that stores it. Reading first and locking second would leave that gap open.
    EXPECT_EQ(server->calls.mid(begin, 6),
              (QStringList{"BEGIN", "SELECT COUNT(*) FROM Billing..tbTolvPartition WITH (TABLOCKX, HOLDLOCK)",
                           "Billing..sp_TOLV_LoadMultipleCompanies_Ver2 '0000501'",
                           // Then the stay's record, whose account is the primary one.
                           "SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WITH (TABLOCKX, HOLDLOCK)",
                           "Select AccountNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '0000501'",
                           "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '00001001', 'C0003', '', "
                           "'', 7500.00, 4500.00, 1000.00, 2000.00, 0.00, 0.00, '00123', 3000.00, 4000.00, 1000.00, "
                           "2000.00, 0.00, 0.00, 4500.00, 500.00, 0.00, 0.00, 0.00, 0.00"}));
    // Gives the user the fixture's connection back, so the recording one is no longer in use after
    // this test.
    ModTOLV::CurrentUser->Adopt(connection_, {"00123", "Clerk", "", "", "", false});
}

// The server holds the partition and reads what the stay owes before it stores one, whoever sends it: a partition
// worked out before payments posted on another workstation would give the accounts back what those payments paid,
// and a share sent without its account would be dropped, leaving the stored partition short of the bill.
TEST_F(PartitionTest, TheServerRefusesAPartitionThatWouldUndoPaymentsOrDropAShare)
{
    SavedPartition();
    const QString asTheWindowSendsIt =
        "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '00001001', 'C0003', '', '', 7500.00, 4500.00, "
        "1000.00, 2000.00, 0.00, 0.00, '00123', 3000.00, 4000.00, 1000.00, 2000.00, 0.00, 0.00, 4500.00, 500.00, "
        "0.00, 0.00, 0.00, 0.00";
    // Accepted while the hospital bill still stands at 10,000, which shows that the refusal
    // further down comes from the payments and not from the statement itself.
    connection_->Execute(asTheWindowSendsIt);
    auto share = [&] {
        return scalar("SELECT HospBill FROM Billing..tbTolvPartition WHERE IDNum = '0000501' AND AccountNum = 'C0002'")
            .toDouble();
    };
    auto other = server_->Connect();
    for (int payment = 0; payment < 60; ++payment)
        other->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','0000501','00001001','CP','1.00','00456','C',"
                       "'HM801','H','','AR','C0002','OR9',' 0','C0002','',0,0,0,''");
    ASSERT_EQ(share(), 3940);
    try {
        // The same text now asks for 3,000 + 4,000 + 1,000 + 2,000 = 10,000 of the hospital bill
        // when 9,940 is owed. It goes straight to the server without the window's own reread, so
        // the procedure has to catch it.
        connection_->Execute(asTheWindowSendsIt);
        ADD_FAILURE() << "the partition was stored over the payments";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Description(),
                  "The partition gives the accounts 10,000.00 of the hospital bill, more than the 9,940.00 "
                  "the stay owes now: a payment was saved since its shares were worked out. Nothing was "
                  "saved.");
    }
    EXPECT_EQ(share(), 3940);
    EXPECT_EQ(scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR9'").toDouble(), 60);

    // A share beside an empty account is refused, not dropped.
    const QString accountless =
        "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '', '', '', '', 8940.00, 6000.00, "
        "1000.00, 0.00, 0.00, 0.00, '00123', 3940.00, 5000.00, 1000.00, 0.00, 0.00, 0.00, 5000.00, 0.00, "
        "0.00, 0.00, 0.00, 0.00";
    // The hospital shares 3,940 + 5,000 + 1,000 make exactly the 9,940 owed, so the limit met
    // above is not what stops this one; the 1,000 has an empty account beside it.
    EXPECT_THROW(connection_->Execute(accountless), db::Error);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '0000501'").toInt(), 4);
    EXPECT_EQ(share(), 3940);
}
