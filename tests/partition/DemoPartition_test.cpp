/*
 * Opens the partition window over the seeded demo data through the registered commands, once from
 * the menu and once from a ledger for each value of the partition switch. The handlers on modals
 * must be in place first, because they do the checking and pressing while a window is open. Each
 * checked window adds its class name to a shared list, and the test compares that list with the
 * expected route at the end. The login row seeded in SetUp collects the open and close remarks
 * that are counted last.
 */
#include "accounts/AccountsFixture.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "partition/PartitionCommands.h"
#include "partition/frmTransferAccount.h"
#include "platform/components/Billing.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>

// The demo hospital's stay of several doctors, split three ways, opens in the partition window from
// the main window's command and from both ledger layouts, by the partition switch. With
// AR_SCREENSHOT_DIR set, the ten-account window is also saved as a picture there.
class DemoPartitionTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ModTOLV::CurrentEmployeeCode = "00101";
        ConnectComponents(connection_);
        ModTOLV::SelectedIsDischarged = true;
        ledger::RegisterCommands();
        partition::RegisterCommands();
        // An open login with empty remarks: the windows write their remarks to it, and the test
        // finds it by its missing log-out date.
        exec({"INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) VALUES (999, "
              "'00101', '2026-12-13 08:00:00', '')"});
        // The stay is looked up by its secondary account C0005 rather than by a fixed number. If
        // the seed has none, this is empty and the test stops at its first check.
        stay_ = scalar("Select IDNum From Billing..tbTolvPartition Where AccountNum = 'C0005' And IsPrimary = 0")
                    .toString();
        hospNum_ = scalar("Select HospNum From Billing..tbTolvMaster Where IDNum = '" + stay_ + "'").toString();
    }
    // The searcher set by the test captures the fixture, so it is replaced before the fixture is
    // destroyed.
    void TearDown() override { openers::RegisterSearcher({}); }

    // What every opening shows: the header, the totals, the saved partition, the fee lines and the
    // primary's remainder.
    void CheckWindow(TransferAccountBase& w, int personalSlot)
    {
        // The primary's slot is taken from the window's own Spec, so one check serves both window
        // classes.
        const int primary = w.Spec().primarySlot;
        EXPECT_EQ(w.txtHospNum->text(), hospNum_);
        EXPECT_FALSE(w.txtPatientName[0]->text().isEmpty());
        // Hospital bill and fees make 15000 + 10000 = 25000. With 8,000.00 in slot 0 and 15000.00
        // left to the primary, 2000 remains for the personal account.
        EXPECT_EQ(w.txtHospBill->text(), "15000");
        EXPECT_EQ(w.txtProfFee->text(), "10000");
        EXPECT_EQ(w.txtAccount[0]->text(), "C0005");
        EXPECT_EQ(w.txtAccount[personalSlot]->text(), hospNum_);
        EXPECT_EQ(w.txtTotal[0]->text(), "8,000.00");
        EXPECT_EQ(w.grdDoctor[0]->TextMatrix(1, 1), "1003");
        EXPECT_EQ(w.txtAccount[primary]->text(), "C0002");
        EXPECT_EQ(w.txtHospital[primary]->text(), "8000.00");
        EXPECT_EQ(w.txtTotalPF[primary]->text(), "7000.00");
        EXPECT_EQ(w.txtTotal[primary]->text(), "15000.00");
        // Row 0 holds the headings, so two doctors make three rows.
        EXPECT_EQ(w.grdDoctor[primary]->Rows(), 3); // doctors 1001 and 1005
        for (const int slot : {primary, w.Spec().partitionSlots[0]}) {
            const ui::FlexGrid& grid = *w.grdDoctor[slot];
            // The columns together must fit the visible width, so that no fee column needs
            // scrolling sideways.
            EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width()) << "the fee grid of slot " << slot;
        }
        shown_ << w.ClassName();
    }

    QString stay_, hospNum_;
    // Class names in the order the windows were checked; a window that never opened shows up as a
    // gap.
    QStringList shown_;
};

TEST_F(DemoPartitionTest, OpensFromTheMenuAndBothLedgersByTheSwitch)
{
    ASSERT_FALSE(stay_.isEmpty());
    modals.On<frmTransferAccount>([this](frmTransferAccount& w) { CheckWindow(w, 1); });
    modals.On<frmTransferAccountV3>([this](frmTransferAccountV3& w) {
        CheckWindow(w, 1);
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            w.grab().save(folder + "/" + w.ClassName() + ".png");
    });
    // Button 11 of either ledger layout opens the partition window, so the ledger route ends in
    // the same handlers as the menu route.
    auto ledgerButton = [](PatientsLedgerBase& ledger) { ledger.cmdOptions_Click(11); };
    modals.On<frmPatientsLedger>(ledgerButton);
    modals.On<frmPatientsLedgerV1>(ledgerButton);

    openers::PatientSearcher searcher;
    // Stands in for the clerk's choice in the patient search, giving the menu command the demo
    // stay under its primary account C0002.
    searcher.SelectedRow = [this] { return std::optional<SearcherRow>(SearcherRow{hospNum_, stay_, "C0002", true}); };
    openers::RegisterSearcher(searcher);
    // 0 leads to frmTransferAccount and 1 to frmTransferAccountV3; the ledger layout follows the
    // same value.
    for (short partitionSwitch : {0, 1}) {
        ModTOLV::ActivatePartitionV2 = partitionSwitch;
        openers::FindCommand("mnuPartitionAccount")();
        openers::FindCommand("frmPatientsLedger")({.hospNum = hospNum_,
                                                   .admissionNumber = stay_,
                                                   .accountNum = "C0002",
                                                   .layout = ModTOLV::LedgerLayout(partitionSwitch)});
    }
    EXPECT_EQ(shown_, (QStringList{"frmTransferAccount", "frmTransferAccount", "frmTransferAccountV3",
                                   "frmTransferAccountV3"}));
    const QString remarks =
        scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE EmployeeID = '00101' AND LogOutDate IS NULL")
            .toString();
    // Two routes under two switch values make four openings. Finding all four also shows that each
    // remark is added to the earlier ones, not written over them.
    EXPECT_EQ(remarks.count("Open Partition Account;"), 4);
    EXPECT_EQ(remarks.count("Close Partition Account;"), 4);
}
