#include "BatchFixture.h"

namespace {

const QStringList kStay100{"100",      "CRUZ, JUAN P", "7,000.00", "3,000.00", "0.00", "0.00", "7,000.00",
                           "0.00",     "0.00",         "0.00",     "0.00",     "0.00", "0.00"};
const QStringList kVisitP200{"P200",     "REYES, ANA L", "1,500.50", "500.00", "0.00", "0.00", "1,500.50",
                             "0.00",     "0.00",         "0.00",     "0.00",   "0.00", "0.00"};

} // namespace

TEST_F(BatchTest, InvoiceLoadListsItsPatientsAndAccount)
{
    batch([this](frmBatchAllocation& w) {
        EXPECT_EQ(w.windowTitle(), "Company Payment (Batch Allocation)");
        EXPECT_FALSE(w.fraList->isEnabled());
        EXPECT_FALSE(w.cmdAllocate->isEnabled());
        EXPECT_TRUE(w.Frame5->isEnabled());
        EXPECT_EQ(w.lblTotalPayment->text(), "0.00");
        EXPECT_EQ(w.grdPatient->Rows(), 2);

        loadInvoice(w, "TI-1");
        EXPECT_EQ(w.txtAccountNum->text(), "C001");
        EXPECT_EQ(w.txtCompany->text(), "ACME HEALTH");
        EXPECT_EQ(w.lblCompanyID->text(), "CID-77");
        EXPECT_TRUE(w.txtInvoiceNumber->isReadOnly());
        EXPECT_FALSE(w.fraList->isEnabled()); // the receipt check enables it
        ASSERT_EQ(w.grdPatient->Rows(), 3);   // no blank row after the last patient
        EXPECT_EQ(row(*w.grdPatient, 1), kStay100);
        EXPECT_EQ(row(*w.grdPatient, 2), kVisitP200);
        EXPECT_EQ(w.txtHB->text(), "8,500.50");
        EXPECT_EQ(w.txtPF->text(), "3,500.00");
        EXPECT_EQ(w.txtHBBal->text(), "0.00");
        EXPECT_EQ(w.lblTotalPayment->text(), "8,500.50");
        EXPECT_TRUE(sent().contains("Billing..TOLV_DumpBatchInvoicePayment 'TI-1', 'C001', '00123'"));

        // The options filter the user's work list; a second load starts again from an empty list.
        w.optIn->click();
        EXPECT_EQ(w.grdPatient->Rows(), 2);
        EXPECT_EQ(row(*w.grdPatient, 1), kStay100);
        w.OptOut->click();
        EXPECT_EQ(w.grdPatient->GetText(1, 1), "P200");
        w.txtInvoiceNumber->setReadOnly(false);
        w.grdPatient->SetText(1, 7, "1.00");
        loadInvoice(w, "TI-1");
        EXPECT_EQ(row(*w.grdPatient, 1), kStay100);
        EXPECT_TRUE(w.OptOut->isChecked());
    });
}

TEST_F(BatchTest, InvoiceRefusals)
{
    batch([this](frmBatchAllocation& w) {
        dialogs.Expect("No Invoice Number was entered!").WithStyle(ui::vbCritical).WithTitle("MESSAGE");
        w.cmdLoad->click();

        loadInvoice(w, "TI-1");
        w.txtInvoiceNumber->setReadOnly(false);
        dialogs
            .Expect("The entered invoice was cancelled! Please make sure that you entered the right Invoice Number.")
            .WithStyle(ui::vbCritical)
            .WithTitle("MESSAGE");
        loadInvoice(w, "TI-9");
        EXPECT_EQ(w.txtAccountNum->text(), "");
        EXPECT_EQ(w.txtCompany->text(), "");
        EXPECT_EQ(w.lblCompanyID->text(), "");
        EXPECT_FALSE(w.fraList->isEnabled());

        loadInvoice(w, "NO'SUCH"); // unknown: no message, nothing prepared
        EXPECT_EQ(sent().filter("TOLV_CheckInvoiceNumber 'NO''SUCH'").size(), 1);
        EXPECT_TRUE(sent().filter("TOLV_DumpBatchInvoicePayment 'NO").isEmpty());
    });
}

TEST_F(BatchTest, PatientsAddedUnderTheAccount)
{
    batch([this](frmBatchAllocation& w) {
        w.txtAccount->setText("c001");
        ASSERT_TRUE(w.AccountCheck());
        EXPECT_EQ(w.txtAccount->text(), "C001");
        EXPECT_EQ(w.txtCompany->text(), "ACME HEALTH");

        // P200 is on invoice TI-1: the invoice's account boxes are taken.
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) {
            EXPECT_TRUE(pick.Query.startsWith("Billing..TOLV_LoadBatchPatientListDetails_BatchPerPatient '00123', 'A','"));
            EXPECT_EQ(pick.RowCount(), 1) << pick.Query.toStdString();
            pick.cmdSelect->click();
        });
        w.txtIDNum->setText("P2");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.lblCompanyID->text(), "CID-77");
        ASSERT_EQ(w.grdPatient->Rows(), 3); // a blank row follows the patient
        EXPECT_EQ(row(*w.grdPatient, 1), kVisitP200);
        EXPECT_EQ(w.txtIDNum->text(), "");
        EXPECT_TRUE(w.txtInvoiceNumber->isReadOnly());

        dialogs.Expect("Patient is already in the list!").WithStyle(ui::vbCritical).WithTitle("Warning!");
        w.txtIDNum->setText("P2");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.grdPatient->Rows(), 3);

        // Stay 300 was never invoiced: the user is asked, and the account admits it.
        dialogs.Expect("This Patient was not yet invoiced. Do you still want to proceed?")
            .WithStyle(ui::vbQuestion | ui::vbYesNo)
            .WithTitle("Verification")
            .Answer(ui::vbYes);
        w.txtIDNum->setText("30");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.grdPatient->GetText(2, 1), "300");
        EXPECT_EQ(w.lblCompanyID->text(), "CID-77"); // the account's identifier from its invoices
        EXPECT_EQ(w.grdPatient->Rows(), 4);

        // A choice that the work list cannot read back is no patient, and never the one chosen before.
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) {
            pick.ResultCode = "999";
            pick.Valid = true;
            pick.Hide();
        });
        dialogs.Expect("Patient does not exist...").WithStyle(ui::vbCritical);
        w.txtIDNum->setText("9");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.PickedIDNum, "");
        EXPECT_EQ(w.txtIDNum->text(), "9");
        EXPECT_EQ(w.grdPatient->Rows(), 4);
    });
}

TEST_F(BatchTest, PatientAddedAfterAnInvoiceListTakesANewRow)
{
    batch([this](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.txtAccount->setText("C001");
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
        dialogs.Expect("This Patient was not yet invoiced. Do you still want to proceed?").Answer(ui::vbYes);
        w.txtIDNum->setText("30");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.grdPatient->GetText(2, 1), "P200");
        EXPECT_EQ(w.grdPatient->GetText(3, 1), "300");
        EXPECT_EQ(w.grdPatient->Rows(), 5);
        EXPECT_EQ(w.txtHB->text(), "9,300.50");
    });
}

TEST_F(BatchTest, PerDoctorDeductionsAreStoredAndComeBack)
{
    batch([this](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            EXPECT_EQ(f.BatchType, "INVOICE");
            EXPECT_EQ(f.lblIDNum->text(), "100");
            EXPECT_EQ(f.lblPxName->text(), "CRUZ, JUAN P");
            ASSERT_EQ(f.grdProf->Rows(), 3);
            EXPECT_EQ(f.grdProf->GetText(1, 2), "ALCANTARA, RAMON S");
            EXPECT_EQ(f.grdProf->GetText(1, 3), "2,000.00");
            EXPECT_EQ(f.grdProf->GetText(2, 3), "1,000.00");
            f.txtDiscount->setText("10");
            f.txtWtax->setText("2");
            f.cmdApply->click();
            EXPECT_EQ(f.lblTotalDeduction->text(), "2,640.00");
            f.cmdSave->click();
            EXPECT_FALSE(f.IsLoaded());
        });
        emit w.grdPatient->Browse();
        EXPECT_EQ(w.grdPatient->GetText(1, 11), "2,640.00");
        EXPECT_EQ(w.grdPatient->GetText(1, 12), "300.00");
        EXPECT_EQ(w.grdPatient->GetText(1, 13), "60.00");
        EXPECT_EQ(w.txtFP->text(), "2,640.00");
        EXPECT_EQ(w.txtPFBal->text(), "500.00");
        EXPECT_TRUE(
            sent().contains("Billing..TOLV_BatchUpdateProfDeduction '00123', '100', '1001', 1760, 200, 40, 10, 2, 0"));

        // The next opening shows what was stored; closing by the close box hands back the stored totals.
        w.grdPatient->SetText(1, 11, "0.00");
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            EXPECT_EQ(f.grdProf->GetText(1, 6), "1,760.00");
            EXPECT_EQ(f.grdProf->GetText(2, 7), "100.00");
            EXPECT_EQ(f.txtDiscount->text(), "10");
            f.grdProf->SetText(1, 6, "5.00");
        });
        emit w.grdPatient->Browse();
        EXPECT_EQ(w.grdPatient->GetText(1, 11), "2,640.00");
    });
}

TEST_F(BatchTest, FailedPerDoctorSaveStoresNothingAndStaysOpen)
{
    refuse("TOLV_BatchUpdateProfDeduction", "Transaction was deadlocked");
    batch([this](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.grdPatient->SetRow(2);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([this](frmBatchInvoiceProf& f) {
            EXPECT_EQ(f.BatchType, "INVOICE");
            f.grdProf->SetText(1, 6, "100.00");
            dialogs.Expect("Transaction was deadlocked").WithStyle(ui::vbCritical);
            f.cmdSave->click();
            EXPECT_TRUE(f.IsLoaded());
            EXPECT_EQ(scalar("SELECT count(*) FROM Billing..BatchInvoicePatientList_PF").toInt(), 0);
        });
        emit w.grdPatient->Browse();
        EXPECT_EQ(w.grdPatient->GetText(2, 11), "0.00"); // the stored (empty) totals
    });
}

TEST_F(BatchTest, DeleteRowTakesTheStaysFeesOutOfTheBatch)
{
    batch([this](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.grdPatient->SetRow(1);
        w.cdmDelete->click();
        EXPECT_TRUE(sent().contains("Update Billing..BatchInvoicePatientList Set isPF = '0' Where IDNum = '100' and "
                                    "UserID = '00123' and isnull(MedFee,0) <> 0"));
        EXPECT_EQ(scalar("SELECT isPF FROM Billing..BatchInvoicePatientList WHERE IDNum = '100'").toString(), "0");
        EXPECT_EQ(w.grdPatient->GetText(1, 1), "P200");
        EXPECT_EQ(w.txtHB->text(), "8,500.50"); // not recomputed until the next recompute
    });
}

TEST_F(BatchTest, CancelKeepsTheAccountAndDropsTheUsersDoctorRows)
{
    batch([this](frmBatchAllocation& w) {
        w.txtAccount->setText("C001");
        loadInvoice(w, "TI-1");
        w.txtDiscount->setText("5");
        w.chkNetAmount->setChecked(true);
        exec({"INSERT INTO Billing..BatchInvoicePatientList_PF (UserID, IDNum, Itemid) VALUES ('00123', '100', "
              "'1001')"});
        w.cmdCancel->setEnabled(true);
        w.fraList->setEnabled(true);
        w.cmdCancel->click();
        EXPECT_EQ(w.txtInvoiceNumber->text(), "");
        EXPECT_FALSE(w.txtInvoiceNumber->isReadOnly());
        EXPECT_EQ(w.txtAccount->text(), "C001");
        EXPECT_EQ(w.txtDiscount->text(), "0");
        EXPECT_FALSE(w.chkNetAmount->isChecked());
        EXPECT_EQ(w.grdPatient->Rows(), 2);
        EXPECT_EQ(w.grdPatient->GetText(1, 1), "");
        EXPECT_FALSE(w.cmdAllocate->isEnabled());
        EXPECT_EQ(sent().last(), "Delete Billing..BatchInvoicePatientList_PF where UserID = '00123'");
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..BatchInvoicePatientList_PF").toInt(), 0);
    });
}
