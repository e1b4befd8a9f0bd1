/*
 * Drives the allocation window for two HMOs from opening to save or cancel, against the fixture's
 * stay '100'. Each test puts any rows it needs into the database, then hands openAllocation a
 * script that types into the grids, presses the buttons and reads the boxes. Dialogs are announced
 * before the action that raises them. The saving tests then check the stored rows once the script
 * has run, and one also checks the statements sent.
 */
#include "BreakdownFixture.h"

#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/ui/ControlArray.h"
#include "support/OddAmounts.h"

namespace {

// The room's 3,000 shared as 1,000 for the primary and 500 for the secondary account C002, which
// leaves 1,500 in the window. The costs of 150 and 50 belong to the two accounts, not to the room.
const char* kStoredRoom = "INSERT INTO Billing..tbBillHMOCharges (IDNum, RevenueID, ItemID, HMO, HMO2, Amount, "
                          "SecondaryAccount, PrimaryInCost, SecondaryInCost) VALUES ('100', 'RB', '', 1000, 500, "
                          "1500, 'C002', 150, 50)";

} // namespace

// Rows 1, 3 and 5 of the hospital grid are group headings and rows 2, 4, 6 and 7 are lines. In
// that grid column 5 is the primary share, 6 the secondary share and 7 the excess.
TEST_F(BreakdownTest, TwoHMOWindowOpensWithGroupSubtotalsAndTheStoredSecondaryAccount)
{
    exec({kStoredRoom, "INSERT INTO Billing..tbBillingPHICShare (IDNum, RevenueID, Amount) VALUES ('100', 'XR', 75)"});
    openAllocation<frmSOABreakDownPartitionVer2>([](frmSOABreakDownPartitionVer2& w) {
        const ctlGrid& g = *w.grdHospCharges;
        EXPECT_EQ(gridColumn(g, 1), (QStringList{"ROOM AND BOARD", ">>ROOM", "DRUGS AND MEDICINES", ">>MEDICINE MED1",
                                                 "LAB/X-RAY/OTHERS", ">>LABORATORY CBC", ">>X-RAY CXR", ""}));
        // The group's PhilHealth share shows on its heading, and the X-ray's on its line.
        EXPECT_EQ(gridColumn(g, 4), (QStringList{"", "", "", "", "75.00", "", "75.00", ""}));
        EXPECT_EQ(g.GetText(2, 5), "1000.00");
        EXPECT_EQ(g.GetText(2, 6), "500.00");
        EXPECT_EQ(g.GetText(2, 7), "1500.00");
        // A group's heading carries its amounts, primary shares and excess.
        EXPECT_EQ(g.GetText(1, 2), "3,000.00");
        EXPECT_EQ(g.GetText(1, 5), "1,000.00");
        // 3,000 less the primary's 1,000; the secondary's 500 comes off the line in row 2 but not
        // off its heading.
        EXPECT_EQ(g.GetText(1, 7), "2,000.00");
        EXPECT_EQ(g.GetText(5, 2), "3,000.00");
        // 3,000 less the laboratory's discount of 100 and the X-ray's 75. With the room's 1,500
        // and the medicine's 500 this makes the hospital's 4,825 in the total below.
        EXPECT_EQ(g.GetText(5, 7), "2,825.00"); // less the group's PhilHealth share
        EXPECT_TRUE(w.chkMultipleCompany->isChecked());
        EXPECT_TRUE(w.Frame3->isEnabled());
        EXPECT_EQ(w.txtAccount->text(), "C002");
        EXPECT_EQ(w.txtCompany->text(), "BETA CARE");
        EXPECT_EQ(w.txtPrimaryIncremental->text(), "150");
        // 150 for the primary account and 50 for the secondary.
        EXPECT_EQ(w.txtTotalIncremental->text(), "200.00");
        EXPECT_EQ(w.txtHMOAmount->text(), "1,000.00");
        EXPECT_EQ(w.txtExcess->text(), "500.00");
        EXPECT_EQ(w.txtSecondaryHB->text(), "500.00");
        EXPECT_EQ(w.txtSecondaryPF->text(), "0.00");
        // The secondary account found opens the Secondary HMO columns of both grids.
        support::Activate(&w);
        // The Secondary HMO column is 6 in the hospital grid but 7 in the doctors' grid. The
        // hospital grid is tried at row 2 because row 1 is a heading.
        for (ctlGrid* grid : {w.grdHospCharges.data(), w.grdProfFee.data()}) {
            grid->SetRow(grid == w.grdHospCharges ? 2 : 1);
            grid->SetCol(grid == w.grdHospCharges ? 6 : 7);
            grid->ShowEntry();
            EXPECT_TRUE(grid->txtEntry->isVisible());
        }
        // 4,825 of the hospital (what PhilHealth pays is no excess), 4,000 of the doctor, 200
        EXPECT_EQ(w.txtTotalExcess->text(), "9,025.00");
        w.optOptions[1]->click();
    });
}

TEST_F(BreakdownTest, TwoHMOSecondaryAccountRefusesAnUnknownOrInactiveCompany)
{
    openAllocation<frmSOABreakDownPartitionVer2>([&](frmSOABreakDownPartitionVer2& w) {
        support::Activate(&w);
        // No secondary account is stored here, so the box has to be ticked before the account can
        // be entered.
        w.chkMultipleCompany->click();
        ASSERT_TRUE(w.Frame3->isEnabled());
        // Tells whether the Secondary HMO column takes entries by trying to open one on the
        // doctor's line. The entry box is hidden again so that one probe cannot make the next look
        // open.
        auto secondaryOpen = [&] {
            ctlGrid& grid = *w.grdProfFee;
            grid.SetRow(1);
            grid.SetCol(7);
            grid.ShowEntry();
            const bool open = grid.txtEntry->isVisible();
            grid.txtEntry->hide();
            return open;
        };
        // Nothing is picked from the list an unknown code opens.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        const struct {
            const char* code;
            const char* message;
            // Set for a code that is not found; only then are the columns checked to be closed,
            // and the inactive company's case says nothing about them.
            bool unknown;
        } cases[] = {{"ZZZ9", "Account Code does not exist...", true},
                     {"C009", "Transfer to an INACTIVE ACCOUNT is not allowed.", false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code);
            // The code is checked when the clerk leaves the box, so the box needs the focus first
            // and Tab sets off the refusal.
            support::Focus(w.txtAccount);
            w.txtAccount->setText(c.code);
            dialogs.Expect(c.message);
            QTest::keyClick(w.txtAccount, Qt::Key_Tab);
            EXPECT_EQ(w.txtAccount->text(), "");
            EXPECT_EQ(w.txtCompany->text(), "");
            // A code not found leaves the Secondary HMO columns closed.
            if (c.unknown)
                EXPECT_FALSE(secondaryOpen());
        }
        w.optOptions[1]->click();
    });
}

TEST_F(BreakdownTest, TwoHMOSaveReplacesTheStaysAllocationLineByLine)
{
    exec({kStoredRoom});
    openAllocation<frmSOABreakDownPartitionVer2>([&](frmSOABreakDownPartitionVer2& w) {
        support::Activate(&w);
        // The blood count's 2,000 less its discount of 100 leaves 1,900, which 1,000 and 900 use
        // up exactly.
        typeInto(*w.grdHospCharges, 6, 5, "1000");
        typeInto(*w.grdHospCharges, 6, 6, "900");
        EXPECT_EQ(w.grdHospCharges->GetText(6, 7), "0.00");
        // Shares and costs typed with a grouping comma count whole.
        typeInto(*w.grdProfFee, 1, 6, "1,500");
        // The fee of 5,000 less the 1,000 already paid and the share of 1,500. Had the comma cut
        // the share to 1, this would show 3999.00.
        EXPECT_EQ(w.grdProfFee->GetText(1, 8), "2500.00");
        w.txtPrimaryIncremental->setText("1,500");
        EXPECT_EQ(w.txtTotalIncremental->text(), "1550.00");
        // Drops what opening the window sent, so that the positions checked below count from the
        // save.
        connection_->Log().Clear();
        dialogs.Expect("Data successfully saved!");
        w.optOptions[2]->click(); // "Save/Print" saves as "Save" does
        EXPECT_FALSE(w.IsLoaded());
    });
    const QStringList all = sent();
    // The old allocation is cleared before any line is saved. Reading with value gives an empty
    // text, not a crash, if fewer statements were sent.
    EXPECT_EQ(all.value(1), "Billing..sp_BILLING_ClearPxHMO '100'");
    const QStringList saves = sentStarting("BILLING..sp_BILLING_SaveHMO ");
    // Four hospital lines and one doctor's line; the group headings are rows of the grid but are
    // not saved.
    ASSERT_EQ(saves.size(), 5);
    EXPECT_EQ(saves[0],
              "BILLING..sp_BILLING_SaveHMO  '100' ,  'RB' ,  '' ,  'ROOM' ,  '3000.00' ,  '0.00' ,  "
              "'1000.00' ,  '1500.00' ,  '0.00' ,  'D',  '',  '0',  '1',  '500.00',  'C001',  'C002', '1500', "
              "'50'");
    // The typed share goes out with its grouping comma, while the cost typed as 1,500 goes out as
    // 1500. The doctor's paid 1,000 takes the place where a hospital line has 0.
    EXPECT_EQ(saves[4], "BILLING..sp_BILLING_SaveHMO  '100' ,  'MD' ,  '1001' ,  'ALCANTARA, RAMON SISON' ,  "
                        "'5000.00' ,  '0.00' ,  '1,500.00' ,  '2500.00' ,  '0.00' ,  'P',  'F',   '1000.00', '', "
                        "'0.00',  'C001', 'C002',  '1500', '50'");
    // Five and not six: the stored room was replaced, not added to.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOCharges WHERE IDNum = '100'").toInt(), 5);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbBillHMOCharges WHERE RevenueID = 'LB'").toDouble(), 1900);
    // The next opening takes the accounts' incremental costs back from any line.
    EXPECT_EQ(scalar("SELECT max(PrimaryInCost) FROM Billing..tbBillHMOCharges").toDouble(), 1500);
    // The costs travel with the lines, so max reads one copy where a sum would count them
    // repeatedly.
    EXPECT_EQ(scalar("SELECT max(SecondaryInCost) FROM Billing..tbBillHMOCharges").toDouble(), 50);
}

// The incremental costs and the HMOs' shares are amounts as any box's: each odd amount shows the cents it stores
// once left, or is refused with the clerk kept in the box or cell, and the save stores what they show.
TEST_F(BreakdownTest, TwoHMOCostsAndSharesKeepTheCentsTheyStore)
{
    exec({kStoredRoom});
    openAllocation<frmSOABreakDownPartitionVer2>([&](frmSOABreakDownPartitionVer2& w) {
        support::Activate(&w);
        for (const support::OddAmount& odd : support::OddAmounts()) {
            SCOPED_TRACE(odd.typed);
            const QString stored = QString::fromLatin1(odd.stored);
            // An empty stored text marks an amount that must be refused.
            if (stored.isEmpty())
                dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbCritical).WithTitle("MESSAGE");
            support::Focus(w.txtPrimaryIncremental);
            // Replaces whatever the last round left in the box, which may be a refused text.
            w.txtPrimaryIncremental->selectAll();
            support::Type(w.txtPrimaryIncremental, odd.typed);
            support::Press(w.txtPrimaryIncremental, Qt::Key_Tab);
            EXPECT_EQ(w.txtPrimaryIncremental->text(), stored.isEmpty() ? QString::fromLatin1(odd.typed) : stored);
            EXPECT_EQ(w.focusWidget() == w.txtPrimaryIncremental, stored.isEmpty());
        }
        w.txtPrimaryIncremental->selectAll();
        support::Type(w.txtPrimaryIncremental, "0"); // the clerk mends the cost
        support::Press(w.txtPrimaryIncremental, Qt::Key_Tab);
        ctlGrid& shares = *w.grdProfFee;
        for (const support::OddAmount& odd : support::OddAmounts()) {
            SCOPED_TRACE(odd.typed);
            const QString stored = QString::fromLatin1(odd.stored);
            // A refused share must leave the cell as it was, so its text is kept for the
            // comparison.
            const QString before = shares.GetText(1, 6);
            if (stored.isEmpty()) // told at each Enter that leaves the text as it is
                for (int enter = 0; enter < 2; ++enter)
                    dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbCritical).WithTitle("MESSAGE");
            typeInto(shares, 1, 6, odd.typed);
            // An accepted share shows in the cell with grouping commas and the cents it will
            // store.
            EXPECT_EQ(shares.GetText(1, 6),
                      stored.isEmpty() ? before : lang::GroupedAmount(lang::CurrencyOrZero(stored)));
            // The refused text is still in the open entry box; a valid 0 closes it before the next
            // amount is typed.
            if (stored.isEmpty()) { // the clerk mends the share
                shares.txtEntry->selectAll();
                QTest::keyClicks(shares.txtEntry, "0");
                QTest::keyClick(shares.txtEntry, Qt::Key_Return);
            }
        }
        support::Focus(w.txtPrimaryIncremental);
        w.txtPrimaryIncremental->selectAll();
        support::Type(w.txtPrimaryIncremental, "100.125");
        typeInto(*w.grdProfFee, 1, 6, "0.005");
        dialogs.Expect("Data successfully saved!");
        w.optOptions[0]->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    // Half a cent rounds up: 100.125 is stored as 100.13 and 0.005 as 0.01. Rounding halves to
    // even would give 100.12 and 0.00.
    EXPECT_EQ(scalar("SELECT max(PrimaryInCost) FROM Billing..tbBillHMOCharges").toString(), "100.13");
    EXPECT_EQ(scalar("SELECT HMO FROM Billing..tbBillHMOCharges WHERE RevenueID = 'MD'").toString(), "0.01");
}

TEST_F(BreakdownTest, TwoHMOSaveAsksForTheSecondaryAccountAndKeepsTheStoredAllocationOnAFailure)
{
    exec({kStoredRoom});
    // Fetched before the replacement goes in, so that the replacement can pass the other calls on
    // to the real procedure.
    const localserver::ProcedureFn save = localserver::Registry::FindProcedure("Billing", "sp_BILLING_SaveHMO");
    int calls = 0;
    replace("sp_BILLING_SaveHMO", [&](localserver::ProcedureContext& context, const localserver::Arguments& args) {
        // The fifth call is the doctor's line, the last of the save, so the clearing and four
        // saved lines already stand when it fails.
        if (++calls == 5)
            throw db::Error("The line was refused.");
        return save(context, args);
    });
    openAllocation<frmSOABreakDownPartitionVer2>([&](frmSOABreakDownPartitionVer2& w) {
        w.txtAccount->clear();
        dialogs.Expect("Please indicate the secondary account of the patient.").WithTitle("IMPORTANT");
        w.optOptions[0]->click();
        // The missing account stops the save before any line is sent.
        EXPECT_EQ(calls, 0);
        w.txtAccount->setText("C002");
        // The database's own message comes first, then the window's.
        dialogs.Expect("The line was refused.\nThere was an error in saving the data!");
        w.optOptions[0]->click();
        // The window stays open after a failure, so the clerk's entries are not lost.
        EXPECT_TRUE(w.IsLoaded());
        w.optOptions[1]->click();
    });
    // All five calls belong to the second attempt, and none follows the failure.
    EXPECT_EQ(calls, 5);
    // The stored room is back and the four new lines are gone, so the clearing and the saves are
    // undone together.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillHMOCharges").toInt(), 1);
    EXPECT_EQ(scalar("SELECT HMO2 FROM Billing..tbBillHMOCharges").toDouble(), 500);
}
