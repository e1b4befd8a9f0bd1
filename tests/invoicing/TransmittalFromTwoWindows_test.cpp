#include "InvoicingFixture.h"

#include "invoicing/frmInvoicing.h"
#include "invoicing/frmInvoicing_Clinic.h"
#include "lookup/frmSearchRevenue.h"

#include <QLineEdit>
#include <QPushButton>

// A clinic transmittal of ACME HEALTH's laboratory request SR01 (visit P200, 150.00) is listed; before it is
// saved another workstation posts a 500.00 laboratory charge under the same request. Whatever the save does, the
// invoice's master must hold what its lines were stamped with: the save lands both or refuses.
TEST_F(InvoicingTest, AClinicTransmittalSavedAfterAChargeWasPostedToItsRequestHoldsWhatItStamped)
{
    ModTOLV::IsAllowClinicSystemSetup = true;
    exec({"INSERT INTO Patient_Data..tbHospitalInfo (Company, isAllowClinicSystemSetup) VALUES ('DEMO', 1)",
          "INSERT INTO Build_File..tbCoDepartment (DepartmentID, Department, RevenueID, Amount) VALUES ('7', "
          "'LABORATORY', 'LAB', 0)",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, RequestDocID, Amount, DrCr, CutOffDate) "
          "VALUES ('P200', 'L1', 'LAB', 'SR01', 150, 'D', '2026-12-11 16:00:00')"});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    report::ShowRecorder shown;
    modals.On<frmInvoicing_Clinic>([&](frmInvoicing_Clinic& w) {
        w.txtDept[0]->setText("LAB");
        modals.On<frmSearchRevenue>([](frmSearchRevenue& pick) {
            pick.grdDispWindow->SetRow(1);
            pick.cmdSelect->click();
        });
        w.cmdDept->click();
        QTest::keyClicks(w.txtAccount[0], "C001");
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
        ASSERT_EQ(w.grdPatients->TextMatrix(1, 5), "SR01");
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
        other->Execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, RequestDocID, Amount, DrCr, "
                       "CutOffDate) VALUES ('P200', 'L9', 'LAB', 'SR01', 500, 'D', '2026-12-11 17:00:00')");
        dialogs
            .Expect("The unbilled total of SR SR01 of stay P200 (CRUZ, JUAN P) changed since the stays were listed: a "
                    "line was posted or paid meanwhile, 650.00 now, 150.00 then. Nothing was saved: please search the "
                    "stays again.")
            .WithStyle(ui::vbCritical);
        w.cmdSave->click();
        w.Unload();
    });
    openers::FindCommand("mnuInvoicingNew")();
    ModTOLV::IsAllowClinicSystemSetup = false;
    const double master = scalar("SELECT isnull(sum(Amount), 0) FROM Billing..tbTolvInvoiceMaster").toDouble();
    const double lines =
        scalar("SELECT isnull(sum(Amount), 0) FROM Billing..tbBillOPDailyOut WHERE isnull(InvoiceNum, '') <> ''")
            .toDouble();
    const double transmittal = scalar("SELECT isnull(sum(Amount), 0) FROM Billing..tbTolvTransmittal").toDouble();
    EXPECT_EQ(master, lines) << "the invoice's master holds " << master << " while its lines were stamped with "
                             << lines << " (its transmittal row: " << transmittal << ")";
    EXPECT_EQ(lines, 0) << "a refused save left stamped lines";
    EXPECT_TRUE(shown.Records().isEmpty());
}

// Two clerks list account C001's stays in two transmittal windows and include the same first stay; the other
// clerk saves first. The first clerk's save finds the stay billed already: it is refused, and no second invoice
// is left with a master of its own.
TEST_F(InvoicingTest, AStayTransmittedFromTwoWindowsIsInvoicedOnce)
{
    report::ShowRecorder shown;
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmInvoicing second;
    OpenNew([&](frmInvoicing& first) {
        IncludeFirst(first, "C001");
        ASSERT_EQ(first.grdIncludedPatients->TextMatrix(1, 2), "100");
        AsWorkstation(other, [&] {
            second.Show(ui::Modeless);
            IncludeFirst(second, "C001");
            ASSERT_EQ(second.grdIncludedPatients->TextMatrix(1, 2), "100");
            second.cmdSave->click();
            second.Unload();
        });
        ASSERT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInvoiceMaster"), 1);
        dialogs
            .Expect(
                "The lines of account C001 of stay 100 are billed on invoice 00000042 already; nothing was stamped.")
            .WithStyle(ui::vbCritical);
        first.cmdSave->click();
        first.Unload();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInvoiceMaster"), 1);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT InvoiceNum) FROM Billing..tbTolvLedger WHERE IDNum = '100' AND "
                    "isnull(InvoiceNum, '') <> ''"),
              1);
}
