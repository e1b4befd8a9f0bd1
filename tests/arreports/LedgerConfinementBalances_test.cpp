/*
 * Opens a patient's ledger by its command, triggers "Confinement Balances" from inside it and
 * checks the one report that this shows. Control runs through nested window handlers: the ledger's
 * handler is in place before the command runs, and it registers the balances window's handler
 * before triggering the menu action. The ModTOLV globals carry the chosen stay and must be set
 * before either window opens. The recorder keeps the report, so its parameters and rendered text
 * are checked after the windows are done.
 */
#include "ArReportsFixture.h"

#include "arreports/frmOpenItemsReport.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/PatientSearch.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "support/PdfText.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The ledger of a demo patient's discharged stay with a balance: "Confinement Balances" opens the patient's balances
// with the name and address the ledger shows, and they print with the patient's stays.
TEST_F(ArReportsTest, LedgerConfinementBalancesPrintThePatientsStays)
{
    ModTOLV::CurrentEmployeeCode = "00123";
    ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
    ModTOLV::PatientSearch->UseConnection(connection_);
    // Both raw pointers lead into the object PatientSearch owns, so replacing that object means
    // setting them again.
    ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
    ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
    ModTOLV::ActivatePartitionV2 = 1;
    ledger::RegisterCommands();
    // Rounding to two decimals keeps a remnant such as 0.004 from passing as a balance, and min
    // settles on one stay when several qualify.
    const QString stay =
        scalar("SELECT min(T.IDNum) FROM Billing..tbTolvMaster T JOIN Patient_Data..tbPatient P ON "
               "P.IDNum = T.IDNum WHERE P.DcrDate IS NOT NULL AND T.AccountNum <> '' AND T.IDNum IN (SELECT IDNum "
               "FROM Billing..tbTolvLedger GROUP BY IDNum HAVING ROUND(sum(Amount), 2) <> 0)")
            .toString();
    const QString hospNum = scalar("SELECT HospNum FROM Billing..tbTolvMaster WHERE IDNum = '" + stay + "'").toString();
    const QString account =
        scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '" + stay + "'").toString();
    ModTOLV::SelectedAdmissionNumber = stay;
    ModTOLV::SelectedIsDischarged = true;
    report::ShowRecorder shows;
    QString salutation, address;
    modals.On<frmPatientsLedger>([&](frmPatientsLedger& ledger) {
        salutation = ledger.SalutationName;
        address = ledger.FullAddress;
        modals.On<frmOpenItemsReport>([this](frmOpenItemsReport& w) {
            EXPECT_EQ(w.lblTitle->text(), "Confinement Balances");
            EXPECT_TRUE(w.optOption[0]->isChecked());
            support::Click(w.chkExclude);

            support::Click(w.optOptions[0]);
            // optOption holds the choice checked above, while optOptions is a separate array whose
            // first button must leave the window unloaded.
            EXPECT_FALSE(w.IsLoaded());
        });
        ledger.mnuConfinementBalances->trigger();
        ledger.Unload();
    });
    openers::FindCommand("frmPatientsLedger")({.hospNum = hospNum,
                                               .admissionNumber = stay,
                                               .accountNum = account,
                                               .layout = ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2)});
    // An empty salutation would make the page check below pass on any text, since a QString
    // contains the empty string.
    ASSERT_FALSE(salutation.isEmpty());
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_EQ(shown.parameters, (QVariantList{hospNum, "Rizal Ave.", salutation, address, "", "TRUE"}));
    // Rendered and read back: the patient's name and the stay with its balance.
    ASSERT_TRUE(shown.report);
    // The directory is deleted with this object, so the PDF must be read within its scope.
    QTemporaryDir out;
    report::WritePdf(*shown.report, out.filePath("r.pdf"));
    const QString page = support::PdfText(out.filePath("r.pdf"));
    EXPECT_TRUE(page.contains(salutation)) << page.toStdString();
    EXPECT_TRUE(page.contains(stay)) << page.toStdString();
}

} // namespace
