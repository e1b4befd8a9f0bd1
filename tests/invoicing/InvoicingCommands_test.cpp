/*
 * Drives the Transmittal menu of the main window and checks which window each item opens. The
 * fixture registers the commands and connects the components after the base set-up. The test then
 * gives each window type a handler, triggers the items and compares how often each window was
 * shown. A global clinic flag decides which window New opens, so the test switches it on midway
 * and triggers New again.
 */
#include "accounts/AccountsFixture.h"
#include "core/MainWindowFixture.h"
#include "invoicing/InvoicingCommands.h"
#include "invoicing/frmInvoiceCancellation.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmInvoicing.h"
#include "invoicing/frmInvoicing_Clinic.h"
#include "support/UiDriver.h"

#include <QAction>

// The Transmittal menu of the main window, as the clerk opens it.
class InvoicingCommands : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        invoicing::RegisterCommands();
        rights("00123", true);
        ConnectComponents(connection_);
        ModTOLV::BusinessDate = "12/13/2026 9:00:00 AM";
    }
};

TEST_F(InvoicingCommands, TheTransmittalMenuOpensItsThreeWindows)
{
    frmMain& main = showMain();
    modals.On<frmInvoicing>([](frmInvoicing& w) { EXPECT_EQ(w.windowTitle(), "Invoicing"); });
    modals.On<frmInvoiceReprinting>([](frmInvoiceReprinting& w) { EXPECT_EQ(w.ReportType, ""); });
    modals.On<frmInvoiceCancellation>([](frmInvoiceCancellation&) {});
    // Leaves an old value on the default window. The handler above expects an empty ReportType, so
    // opening from the menu must not carry it over.
    frmInvoiceReprinting::Default().ReportType = "UNPAID BILLS";
    for (const char* item : {"mnuInvoicingNew", "mnuInvoicingReprint", "mnuInvoiceCancellation"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(main.Item(item)->isEnabled());
        support::Trigger(main.Item(item));
    }
    EXPECT_EQ(modals.Shown<frmInvoicing>(), 1);
    EXPECT_EQ(modals.Shown<frmInvoiceReprinting>(), 1);
    EXPECT_EQ(modals.Shown<frmInvoiceCancellation>(), 1);
    for (const char* item : {"mnuInvoicingIn", "mnuInvoicingOut", "mnuInvoicingAll"})
        EXPECT_FALSE(main.Item(item)->isVisible()) << item;

    // In the clinic set-up New opens the clinic's window instead.
    ModTOLV::IsAllowClinicSystemSetup = true;
    modals.On<frmInvoicing_Clinic>([](frmInvoicing_Clinic& w) { EXPECT_FALSE(w.frmDept->isHidden()); });
    support::Trigger(main.Item("mnuInvoicingNew"));
    // Still 1 from the loop above: New did not open both windows.
    EXPECT_EQ(modals.Shown<frmInvoicing>(), 1);
    EXPECT_EQ(modals.Shown<frmInvoicing_Clinic>(), 1);
}
