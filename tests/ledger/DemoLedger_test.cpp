/*
 * Opens one split stay of the demo data in both ledger layouts and runs the same checks on each
 * window. The layout switch picks the window, and the checks run inside the modal handler, while
 * the ledger is still open.
 */
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/frmLookUp.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QLineEdit>
#include <QPixmap>

// The demo hospital's split stays open with their accounts in both layouts. With AR_SCREENSHOT_DIR
// set, each layout is also saved as a picture there (run under a display to look at it).
class DemoLedgerTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        // Needs the database opened above, which supplies the connection.
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::SelectedIsDischarged = true;
        ledger::RegisterCommands();
    }
};

TEST_F(DemoLedgerTest, ASplitStayShowsItsAccountsInBothLayouts)
{
    // Taking the stay from a non-primary row guarantees a partition for the first() calls below.
    // With no such row Min gives null, read as an empty string, and the assertion stops the test.
    const QString stay = scalar("Select Min(IDNum) From Billing..tbTolvPartition Where IsPrimary = 0").toString();
    const QString hospNum = scalar("Select HospNum From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toString();
    ASSERT_FALSE(stay.isEmpty());
    ModTOLV::SelectedAdmissionNumber = stay;
    for (short layoutSwitch : {1, 0}) {
        ModTOLV::ActivatePartitionV2 = layoutSwitch;
        auto check = [&](PatientsLedgerBase& w) {
            ledger::LedgerView* view = ledger::OpenLedger();
            ASSERT_EQ(view, &w);
            EXPECT_FALSE(view->Company(view->PrimaryIndex()).isEmpty());
            EXPECT_EQ(view->AccountTransfer(view->PartitionIndexes().first()), hospNum);
            EXPECT_NE(view->TransferAmount(view->PartitionIndexes().first()), "");
            EXPECT_FALSE(w.txtPatientName[0]->text().isEmpty());
            const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                w.grab().save(folder + "/" + w.ClassName() + ".png");
        };
        // Both handlers are set on each pass because they refer to that pass's check.
        modals.On<frmPatientsLedger>([&](frmPatientsLedger& w) { check(w); });
        modals.On<frmPatientsLedgerV1>([&](frmPatientsLedgerV1& w) { check(w); });
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(layoutSwitch)});
    }
    // One showing each proves the switch changes the window; were it ignored, the counts would be
    // 2 and 0.
    EXPECT_EQ(modals.Shown<frmPatientsLedger>(), 1);
    EXPECT_EQ(modals.Shown<frmPatientsLedgerV1>(), 1);
}
