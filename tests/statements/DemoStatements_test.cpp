#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/FlexGrid.h"
#include "statements/StatementsCommands.h"
#include "statements/frmOPDPendingRequest.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include "lookup/ctlGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

// The demo hospital's statements: a split stay opened from the ledger shows its accounts, footers with
// their users, RUV computations and its consolidated visit. With AR_SCREENSHOT_DIR set, the window is
// saved as a picture there (run under a display to look at it).
class DemoStatementsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::SelectedIsDischarged = true;
        ModTOLV::ActivatePartitionV2 = 1;
        ledger::RegisterCommands();
        statements::RegisterCommands();
    }
};

TEST_F(DemoStatementsTest, ASplitStayOpensFromTheLedgerWithItsFootersAndRUVList)
{
    const QString stay = scalar("SELECT min(IDNum) FROM Patient_Data..tbPatient WHERE isMultiple = 1").toString();
    const QString hospNum =
        scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'").toString();
    ASSERT_FALSE(stay.isEmpty());
    ModTOLV::SelectedAdmissionNumber = stay;
    bool shown = false;
    modals.On<frmStatementOfAccountOptions>([&](frmStatementOfAccountOptions& w) {
        shown = true;
        EXPECT_FALSE(w.PatientName.isEmpty());
        EXPECT_TRUE(w.Frame2->isVisibleTo(&w));
        EXPECT_EQ(w.cboAccount->count(), 2);
        EXPECT_FALSE(w.ChosenAccountNum.isEmpty());
        EXPECT_EQ(w.txtFooter[0]->text(), "PLEASE SETTLE YOUR ACCOUNT AT THE CASHIER.");
        EXPECT_FALSE(w.lblUser[0]->text().isEmpty());
        EXPECT_EQ(w.mshRUV->TextMatrix(1, 2), "APPENDECTOMY");
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            w.show();
            w.grab().save(folder + "/frmStatementOfAccountOptions.png");
        }
    });
    modals.On<frmPatientsLedger>([](frmPatientsLedger& ledger) { ledger.cmdOptions[0]->click(); });
    openers::FindCommand("frmPatientsLedger")(
        {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(1)});
    EXPECT_TRUE(shown);
}

TEST_F(DemoStatementsTest, DemoHoldsAConsolidatedVisitAndOneWithPendingRequests)
{
    const QString visit =
        scalar("SELECT min(IDNum) FROM Patient_Data..tbOutPatient WHERE ISNULL(AdmNum, '') <> ''").toString();
    ASSERT_FALSE(visit.isEmpty());
    frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
    w.HospNum = scalar("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = '" + visit + "'").toString();
    w.AdmissionNumber = visit;
    w.Load();
    EXPECT_TRUE(w.Caption().startsWith("Statement of Accounts ( Consolidated With ADM # "))
        << w.Caption().toStdString();
    w.Unload();

    frmOPDPendingRequest& pending = frmOPDPendingRequest::Default();
    pending.IDNUM = scalar("SELECT max(IDNum) FROM Billing..tbBillPendingRequest").toString();
    pending.Load();
    EXPECT_EQ(pending.grdPendingCharges->GetText(1, 2), "LABORATORY");
    EXPECT_EQ(pending.grdPendingCharges->GetText(1, 3), "2");
    EXPECT_EQ(pending.grdPendingCharges->GetText(2, 2), "RADIOLOGY");
    pending.Unload();
}
