/*
 * Runs the batch allocation and deposit windows against the demo database, each opened by its menu
 * command. Expected figures are queried or fixed beforehand, and the window handlers are
 * registered before the command that needs them. The batch test loads one invoice that lists stays
 * and one that is refused as cancelled; the deposit test searches by patient name and reaches the
 * doctors' window through a nested handler.
 */
#include "allocation/AllocationCommands.h"
#include "allocation/frmApplyPF.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmShowAllocationPF.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "lookup/ctlGrid.h"
#include "platform/components/Billing.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

// The demo hospital's December transmittal builds a batch list, and a stay with a deposit opens its
// doctors. With AR_SCREENSHOT_DIR set, the batch window is also saved as a picture there.
class DemoBatchTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    // The billing component is given the same connection the test queries, so both see one
    // database. Open must therefore come first.
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        allocation::RegisterCommands();
    }
};

TEST_F(DemoBatchTest, TheDecemberTransmittalListsItsStays)
{
    // Distinct, because a stay may have several ledger rows under one invoice but takes one row in
    // the grid.
    const int stays =
        scalar("Select count(distinct IDNum) From Billing..tbTolvLedger Where InvoiceNum = 'TI-900001'").toInt();
    ASSERT_GT(stays, 1);
    modals.On<frmBatchAllocation>([&](frmBatchAllocation& w) {
        w.txtInvoiceNumber->setText("TI-900001");
        w.cmdLoad->click();
        EXPECT_EQ(w.txtAccountNum->text(), "C0001");
        // One row more than the stays, for the heading: 3 stays would give 4 rows.
        EXPECT_EQ(w.grdPatient->Rows(), stays + 1);
        EXPECT_FALSE(w.grdPatient->GetText(1, 2).isEmpty());
        EXPECT_NE(w.txtHB->text(), "0.00");
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            // Enabled for the picture only, after the checks are done.
            w.fraList->setEnabled(true);
            w.grab().save(folder + "/frmBatchAllocation.png");
        }
    });
    openers::FindCommand("mnuBatchPayment")();

    dialogs.Expect("The entered invoice was cancelled! Please make sure that you entered the right Invoice Number.");
    // Takes over from the handler above for the second opening, which loads the cancelled invoice
    // and expects the message queued just before.
    modals.On<frmBatchAllocation>([](frmBatchAllocation& w) {
        w.txtInvoiceNumber->setText("TI-900002");
        w.cmdLoad->click();
    });
    openers::FindCommand("mnuBatchPayment")();
}

TEST_F(DemoBatchTest, AStayWithADepositOpensItsDoctors)
{
    // Goes from a deposit row (RevenueID 'DP') to its stay, then to the patient's last name, which
    // the window can search by. The lowest stay number comes first.
    const QString lastName = scalar("Select p.LastName From Billing..tbBillDailyBill b, Patient_Data..tbPatient s, "
                                    "Patient_Data..tbMaster p Where b.RevenueID = 'DP' and s.IDNum = b.IDNum and "
                                    "p.HospNum = s.HospNum Order By b.IDNum")
                                 .toString();
    ASSERT_FALSE(lastName.isEmpty());
    modals.On<frmShowAllocationPF>([&](frmShowAllocationPF& w) {
        // Registered inside the outer handler, ahead of the search click that brings up the
        // doctors' window.
        modals.On<frmApplyPF>([](frmApplyPF& a) {
            EXPECT_EQ(a.lblDeposit->text(), "5,000.00");
            EXPECT_FALSE(a.grdDoctor->GetText(1, 1).isEmpty());
        });
        w.txtORNum->setText(lastName);
        w.cmdFind[1]->click();
    });
    openers::FindCommand("mnuDepositToPF")();
    // At least one, not exactly one, since several stays may share the last name.
    EXPECT_GE(modals.Shown<frmApplyPF>(), 1);
}
