#include "BatchFixture.h"

#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Currency.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/Printing.h"
#include "support/db/PrintedReport.h"

#include <QTableWidget>
#include <QTemporaryDir>

namespace {

const QStringList kStay100{"100",  "CRUZ, JUAN P", "7,000.00", "3,000.00", "0.00", "0.00", "7,000.00",
                           "0.00", "0.00",         "0.00",     "0.00",     "0.00", "0.00"};
const QStringList kVisitP200{"P200", "REYES, ANA L", "1,500.50", "500.00", "0.00", "0.00", "1,500.50",
                             "0.00", "0.00",         "0.00",     "0.00",   "0.00", "0.00"};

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
        dialogs.Expect("The entered invoice was cancelled! Please make sure that you entered the right Invoice Number.")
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

// The emergency room registered a visit under admission 100's number: the batch over the invoice's stays lists it once,
// and the patients' pick-list of the account finds it once.
TEST_F(BatchTest, ABatchOverSeveralStaysListsAnAdmissionAlsoRegisteredAsAVisitOnce)
{
    exec({"INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')"});
    batch([this](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        ASSERT_EQ(w.grdPatient->Rows(), 3);
        EXPECT_EQ(row(*w.grdPatient, 1), kStay100);
        EXPECT_EQ(row(*w.grdPatient, 2), kVisitP200);
        EXPECT_EQ(w.lblTotalPayment->text(), "8,500.50");
    });
    batch([this](frmBatchAllocation& w) {
        w.txtAccount->setText("C001");
        ASSERT_TRUE(w.AccountCheck());
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) {
            EXPECT_EQ(pick.RowCount(), 1) << pick.Query.toStdString();
            pick.cmdSelect->click();
        });
        w.txtIDNum->setText("10");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.grdPatient->GetText(1, 1), "100");
        EXPECT_EQ(w.grdPatient->GetText(2, 1), "");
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
            EXPECT_TRUE(
                pick.Query.startsWith("Billing..TOLV_LoadBatchPatientListDetails_BatchPerPatient '00123', 'A','"));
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

// A fee deducted from the salary of the patient's employee (SF, a doctor's line as the deduction window saves it)
// moves what the stay owes the doctor, in the list of the stay's fees and in its doctors' window alike; a package
// deal's income line (EP) lowers the hospital bill.
TEST_F(BatchTest, TheListsReadEachSideAsTheStayOwesIt)
{
    exec({line("tbBillDailyBill", "100", "SF", "1001", "500", "P"),
          line("tbBillDailyBill", "100", "EP", "", "200", "D")});
    const lang::Currency deducted = lang::Currency(500) * receivable::MeaningOf("SF", "P").owed;
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        EXPECT_EQ(w.txtHB->text(), "8,300.50");
        EXPECT_EQ(w.txtPF->text(), lang::GroupedAmount(lang::Currency(3500) + deducted));
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([=, this](frmBatchInvoiceProf& f) {
            ASSERT_EQ(f.grdProf->Rows(), 3);
            EXPECT_EQ(f.grdProf->GetText(1, 3), lang::GroupedAmount(lang::Currency(2000) + deducted));
            EXPECT_EQ(f.grdProf->GetText(2, 3), "1,000.00");
            f.Unload();
        });
        emit w.grdPatient->Browse();
    });
    EXPECT_EQ(modals.Shown<frmBatchInvoiceProf>(), 1);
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

TEST_F(BatchTest, ReceiptCheckRefusesAndAccepts)
{
    batch([this](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        const struct {
            const char* receipt;
            const char* message; // "" accepted or silently ignored
            bool parametersOpen;
        } cases[] = {
            {"OR2",
             "Sorry but the Receipt Number that you have entered was cancelled! Please make sure that you entered the "
             "correct Receipt Number.",
             true},
            {"OR3", "The entered receipt belongs to OTHER CORP. Please check if you entered the right receipt number.",
             true},
            {"OR4", "The entered Receipt has 0 UnAllocated Amount. Please enter a different receipt number.", true},
            {"OR6", "", false}, // accepted, but its deductions were already posted
            {"NONE", "", true}, // no such receipt: nothing but the parameters frame changes
        };
        for (const auto& c : cases) {
            w.txtORNumber->setReadOnly(false);
            w.txtORNumber->setText(c.receipt);
            w.txtAmount->setText("x");
            if (*c.message)
                dialogs.Expect(c.message).WithStyle(ui::vbCritical).WithTitle("MESSAGE");
            w.cmdReceipt->click();
            EXPECT_EQ(w.Frame5->isEnabled(), c.parametersOpen) << c.receipt;
            if (*c.message) {
                EXPECT_EQ(w.txtAmount->text(), "") << c.receipt;
                EXPECT_FALSE(w.txtORNumber->isReadOnly()) << c.receipt;
                EXPECT_FALSE(w.cmdAllocate->isEnabled()) << c.receipt;
            }
        }
        w.txtORNumber->setReadOnly(false);
        w.txtORNumber->setText("OR5");
        w.cmdReceipt->click();
        EXPECT_EQ(w.txtUnAllocatedAmount->text(), "0.01");
        EXPECT_TRUE(w.txtORNumber->isReadOnly());
        EXPECT_TRUE(w.fraList->isEnabled());
        EXPECT_TRUE(w.cmdAllocate->isEnabled());

        // Forgetting the receipt also stops the posting until a receipt passes the check again.
        w.cmdReset->click();
        EXPECT_EQ(w.txtORNumber->text(), "");
        EXPECT_FALSE(w.txtORNumber->isReadOnly());
        EXPECT_FALSE(w.cmdAllocate->isEnabled());
        EXPECT_TRUE(w.fraList->isEnabled());
    });
}

namespace {

// The doctors of the first patient paid in full through the per-doctor window.
void payDoctorsInFull(frmBatchAllocation& w, support::ModalHooks& modals)
{
    w.grdPatient->SetRow(1);
    w.grdPatient->SetCol(11);
    modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
        f.cmdApply->click();
        f.cmdSave->click();
    });
    emit w.grdPatient->Browse();
}

// The batch of TI-1 under receipt OR1: 10% discount and 2% tax on both bills, and the doctors of stay
// 100 paid in full through the per-doctor window.
void prepareBatch(frmBatchAllocation& w, support::ModalHooks& modals)
{
    w.txtInvoiceNumber->setText("TI-1");
    w.cmdLoad->click();
    w.txtORNumber->setText("OR1");
    w.cmdReceipt->click();
    w.txtDiscount->setText("10");
    w.txtWtax->setText("2");
    w.cmdApply->click();
    payDoctorsInFull(w, modals);
}

} // namespace

TEST_F(BatchTest, AllocationPostsEveryLineAndTheFeesThenPrintsAndResets)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        prepareBatch(w, modals);
        EXPECT_EQ(w.lblTotalPayment->text(), "10,480.44");
        exec({});
        dialogs.Expect("Are you sure you want to save the allocated entries?")
            .WithStyle(ui::vbYesNo)
            .WithTitle("CONFIRMATION")
            .Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!")
            .WithStyle(ui::vbInformation)
            .WithTitle("MESSAGE");
        w.cmdAllocate->click();

        const QStringList statements = sent();
        const QStringList lines = statements.filter("sp_TOLV_SaveAllocatedCharges");
        ASSERT_EQ(lines.size(), 12);
        EXPECT_EQ(lines[0], "Billing..sp_TOLV_SaveAllocatedCharges  'I', '100' ,  '', 'CP' ,  '6160','00123',  'C', "
                            "'HM801', 'H',  'P', 'AR', 'CID-77',  'OR1', '10000', 'C001',  '', 0, 0,  0, ''");
        EXPECT_EQ(lines[1], "Billing..sp_TOLV_SaveAllocatedCharges  'I', '' ,  '', 'AI' ,  '6160','00123',  'C', "
                            "'HM801', 'H',  'P', 'AR', 'CID-77',  'OR1', '10000', 'C001',  '', 0, 0,  0, ''");
        EXPECT_EQ(lines[2], "Billing..sp_TOLV_SaveAllocatedCharges  'I', '100' ,  '', 'CD' ,  '700','00123',  'C', "
                            "'', 'H',  'P', 'AR', '',  'OR1', '10000', 'C001',  '', 0, 0,  0, ''");
        EXPECT_EQ(lines[6], "Billing..sp_TOLV_SaveAllocatedCharges  'O', 'P200' ,  '', 'CP' ,  '1320.44','00123',  "
                            "'C', 'HM801', 'H',  'P', 'AR', 'CID-77',  'OR1', '2000.5', 'C001',  '', 0, 0,  0, ''");
        // The refresh of a stay follows its payment lines and precedes its deductions.
        const int refresh = statements.indexOf("Billing..spTolv_UpdateReceivableInfo '100', NULL ,'00123'");
        EXPECT_EQ(refresh, statements.indexOf(lines[1]) + 1);
        EXPECT_EQ(statements.filter("BatchAllocationSaveProf").value(0),
                  "Billing..BatchAllocationSaveProf '00123', 'OR1', 'A'");

        EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR1'").toDouble(), 9519.56);
        EXPECT_EQ(
            scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP' AND IDNum = '100'").toInt(),
            2);
        ASSERT_EQ(shown.Records().size(), 1);
        const report::ShowRecord& printed = shown.Records()[0];
        EXPECT_EQ(printed.layoutPath, layout.dir.path() + "\\AllocationVerification.rpt");
        EXPECT_EQ(printed.parameters, (QVariantList{"OR1", "1 Hospital Road"}));
        EXPECT_EQ(printed.caption, "Payment Allocation Verification");
        EXPECT_FALSE(printed.showGroupTree);
        EXPECT_FALSE(printed.directPrint);
        EXPECT_TRUE(printed.modalViewer);
        // The verification prints the lines just posted under the receipt.
        ASSERT_TRUE(printed.report);
        const QString printedText = support::PrintedReportText(printed.report);
        EXPECT_TRUE(printedText.contains("PAYMENT ALLOCATION VERIFICATION")) << printedText.toStdString();
        EXPECT_TRUE(printedText.contains("Reference No. OR1"));
        EXPECT_TRUE(printedText.contains("P200"));

        EXPECT_EQ(w.txtInvoiceNumber->text(), "");
        EXPECT_EQ(w.grdPatient->GetText(1, 1), "");
        EXPECT_FALSE(w.cmdAllocate->isEnabled());
    });
}

TEST_F(BatchTest, ARefusedPostingLeavesNoLineAndTheWindowAsEntered)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    refuse("BatchAllocationSaveProf", "The receipt is locked by another user.");
    batch([&](frmBatchAllocation& w) {
        prepareBatch(w, modals);
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("The receipt is locked by another user.").WithStyle(ui::vbCritical);
        w.cmdAllocate->click();
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID IN ('CP','CD','WT')").toInt(),
                  0);
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'").toInt(), 0);
        EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR1'").toDouble(), 20000.0);
        EXPECT_TRUE(shown.Records().isEmpty());
        EXPECT_EQ(w.txtORNumber->text(), "OR1");
        EXPECT_EQ(w.grdPatient->GetText(1, 7), "6,160.00");
        EXPECT_TRUE(w.cmdAllocate->isEnabled());

        // A check that fails posts nothing either.
        w.grdPatient->SetText(2, 7, "1,500.51");
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Total Deduction is greater than the Hospital Bill Charges for patient P200 - REYES, ANA L. "
                       "Can't Proceed with the saving process.");
        w.cmdAllocate->click();
    });
}

TEST_F(BatchTest, ARowDeletedFromTheListHasItsFeesLeftOut)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        prepareBatch(w, modals);
        w.grdPatient->SetRow(1);
        w.cdmDelete->click();
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        w.cmdAllocate->click();
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID IN "
                         "('CP','FP')")
                      .toInt(),
                  0);
        EXPECT_EQ(
            scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE IDNum = 'P200' AND RevenueID = 'CP'").toInt(),
            1);
    });
}

TEST_F(BatchTest, TheReceiptBoxAsksForAnAccountFirst)
{
    batch([this](frmBatchAllocation& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.txtInvoiceNumber->setFocus();
        dialogs.Expect("Please load first the patient's list before entering the Receipt to be Allocated!")
            .WithStyle(ui::vbCritical)
            .WithTitle("MESSAGE");
        QTest::keyClick(w.txtInvoiceNumber, Qt::Key_Tab);
        EXPECT_TRUE(w.txtInvoiceNumber->hasFocus());

        // With an account typed, the receipt box can be entered before any list exists.
        w.txtAccount->setText("12345");
        w.txtInvoiceNumber->setFocus();
        QTest::keyClick(w.txtInvoiceNumber, Qt::Key_Tab);
        EXPECT_TRUE(w.txtORNumber->hasFocus());
    });
}

namespace {

// Stay 400 of REYES, ANA L is under C001, but its invoice TI-2 was made out to C002 (OTHER CORP).
const QStringList kStay400OnAnotherAccountsInvoice{
    "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('400', '00001235', 'C001')",
    "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('400', '00001235', 'C001')",
    "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('400', 'R', 'RB', "
    "'', 900, 'D')",
    "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, InvoiceNum) VALUES ('400', 'C002', 'TI-2')",
    "INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, CompanyID, Status) VALUES ('TI-2', 'C002', "
    "'CID-88', 'A')"};

const char kListKeepsC001[] = "The list is allocated to ACME HEALTH (C001); OTHER CORP cannot join it. Allocate the "
                              "list or cancel it before taking another account.";

} // namespace

TEST_F(BatchTest, AReceiptOfOneCompanyIsNeverPostedUnderAnother)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    exec(kStay400OnAnotherAccountsInvoice);
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        ASSERT_TRUE(w.cmdAllocate->isEnabled());

        // A patient whose invoice is another company's is refused, and the list keeps its account.
        w.txtAccount->setText("C001");
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
        dialogs.Expect(kListKeepsC001).WithStyle(ui::vbCritical).WithTitle("MESSAGE");
        w.txtIDNum->setText("400");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.txtAccountNum->text(), "C001");
        EXPECT_EQ(w.txtCompany->text(), "ACME HEALTH");
        EXPECT_EQ(w.lblCompanyID->text(), "CID-77");
        EXPECT_EQ(w.grdPatient->GetText(1, 1), "100");
        EXPECT_EQ(w.grdPatient->GetText(2, 1), "P200");
        EXPECT_EQ(w.grdPatient->Rows(), 3);

        // So is the other company typed as the account: the boxes stay, and no work row is dropped.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.txtAccount->setFocus();
        w.txtAccount->clear();
        QTest::keyClicks(w.txtAccount, "C002");
        dialogs.Expect(kListKeepsC001);
        QTest::keyClick(w.txtAccount, Qt::Key_Return);
        dialogs.Verify();
        EXPECT_EQ(w.txtAccountNum->text(), "C001");
        EXPECT_EQ(w.txtAccount->text(), "C001");
        w.txtAccount->setText("12345");
        dialogs.Expect("The list is allocated to ACME HEALTH (C001); 12345 cannot join it. Allocate the list or "
                       "cancel it before taking another account.");
        w.cmdSearchPatient->click();
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..BatchInvoicePatientList WHERE AccountNum = 'C001'").toInt(), 3);

        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        w.cmdAllocate->click();
    });
    EXPECT_EQ(
        scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1' AND AccountNum = 'C001'").toInt(),
        1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1' AND AccountNum <> "
                     "'C001'")
                  .toInt(),
              0);
    EXPECT_EQ(
        scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1' AND AccountNum <> 'C001'").toInt(),
        0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE IDNum = '400' AND RefNum = 'OR1'").toInt(),
              0);
}

TEST_F(BatchTest, AnAcceptedReceiptOrAListedPatientBindsTheAccount)
{
    batch([this](frmBatchAllocation& w) {
        // Typed into the account box and left with Enter, the window active again after any pick-list.
        const auto typeAccount = [&w](const char* code) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.txtAccount->setFocus();
            w.txtAccount->clear();
            QTest::keyClicks(w.txtAccount, code);
            QTest::keyClick(w.txtAccount, Qt::Key_Return);
        };
        // Nothing listed and no receipt yet: the account may still change.
        typeAccount("C001");
        typeAccount("C002");
        EXPECT_EQ(w.txtAccountNum->text(), "C002");
        typeAccount("C001");

        // A receipt accepted for the account binds it, before any patient is listed.
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        ASSERT_TRUE(w.txtORNumber->isReadOnly());
        dialogs.Expect(kListKeepsC001);
        typeAccount("C002");
        dialogs.Verify();
        EXPECT_EQ(w.txtAccountNum->text(), "C001");

        // Without the receipt, one listed patient binds it too.
        w.cmdReset->click();
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
        w.txtIDNum->setText("P2");
        w.cmdSearchPatient->click();
        ASSERT_EQ(w.grdPatient->GetText(1, 1), "P200");
        ASSERT_EQ(w.grdPatient->GetText(2, 1), "");
        dialogs.Expect(kListKeepsC001);
        typeAccount("C002");
        dialogs.Verify();
        EXPECT_EQ(w.txtAccountNum->text(), "C001");
    });
}

TEST_F(BatchTest, TheReceiptIsCheckedAgainAtPosting)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        ASSERT_TRUE(w.cmdAllocate->isEnabled());
        // Another workstation cancels the receipt meanwhile.
        exec({"UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = 'OR1'"});
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs
            .Expect("Sorry but the Receipt Number that you have entered was cancelled! Please make sure that you "
                    "entered the correct Receipt Number.")
            .WithStyle(ui::vbCritical);
        w.cmdAllocate->click();
        EXPECT_TRUE(w.cmdAllocate->isEnabled());
        EXPECT_EQ(w.grdPatient->GetText(1, 1), "100");
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'").toInt(), 0);
    EXPECT_TRUE(shown.Records().isEmpty());
}

TEST_F(BatchTest, AFeePaymentIsTakenFromThePerDoctorWindowNeverTyped)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        ASSERT_EQ(w.lblTotalPayment->text(), "8,500.50");

        // The clerk types 500.00 into stay 100's fee payment: the cell keeps the stored amount.
        QTableWidget* table = w.grdPatient->grdGrid;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(0, 10)).center());
        ASSERT_TRUE(w.grdPatient->txtEntry->isVisible());
        EXPECT_TRUE(w.grdPatient->txtEntry->isReadOnly());
        w.grdPatient->txtEntry->selectAll();
        QTest::keyClick(w.grdPatient->txtEntry, Qt::Key_Backspace);
        QTest::keyClicks(w.grdPatient->txtEntry, "500");
        QTest::keyClick(w.grdPatient->txtEntry, Qt::Key_Return);
        QTest::keyClick(w.grdPatient->txtEntry, Qt::Key_Return); // the grid refuses its very first entry
        EXPECT_EQ(w.grdPatient->GetText(1, 11), "0.00");
        EXPECT_EQ(w.txtFP->text(), "0.00");
        EXPECT_EQ(w.lblTotalPayment->text(), "8,500.50");
        // The other cells still take typing.
        EXPECT_FALSE(w.grdPatient->txtEntry->isReadOnly());

        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        w.cmdAllocate->click();
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR1'").toDouble(), 20000.0 - 8500.5);
}

// The unallocated amount was read when the receipt was entered; a workstation that allocated part of the
// receipt since leaves less, and the posting may draw no more than what is left when it runs.
TEST_F(BatchTest, APostingBeyondWhatAnotherWorkstationLeftOnTheReceiptIsRefusedNamingIt)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        prepareBatch(w, modals);
        EXPECT_EQ(w.txtUnAllocatedAmount->text(), "20,000.00");
        server_->Connect()->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','300','','CP','15000','00456','C',"
                                    "'HM801','H','P','AR','CID-77','OR1','800','C001','',0,0,0,''");
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs
            .Expect("Total Payment is greater than the UnAllocated Amount. Please check your entries.\r\n"
                    "UnAllocated Amount: 5,000.00")
            .WithStyle(ui::vbCritical)
            .WithTitle("MESSAGE");
        w.cmdAllocate->click();
        EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR1'").toDouble(), 5000.0);
        EXPECT_EQ(
            scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1' AND UserID = '00123'").toInt(),
            0);
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'").toInt(), 0);
        EXPECT_TRUE(shown.Records().isEmpty());
        EXPECT_TRUE(w.cmdAllocate->isEnabled());
        EXPECT_EQ(w.grdPatient->GetText(1, 7), "6,160.00");
    });
}

// Stay 100 shared by its partition: OTHER CORP (C002) takes 1,000.00 of its hospital bill and 500.00 of doctor
// 1001's fee, and is billed for them on TI-2; ACME HEALTH keeps the rest on TI-1. A batch allocation of either
// invoice lists, and pays, what that account owes of the stay on each side and of each doctor; the other account's
// share stays as it was.
TEST_F(BatchTest, AnInvoiceOfOneOfTheStaysAccountsListsAndPaysThatAccountsShareAlone)
{
    exec({"Billing..sp_TOLV_MultipleCompany '100', 'C001', 'C002', '', '', '', '', '8500', '1500', '0', '0', '0', "
          "'0', '00123', '6000', '1000', '0', '0', '0', '0', '2500', '500', '0', '0', '0', '0'",
          "Billing..sp_TOLV_UpdateAccountProfessionalFees '100', '1001', 'C002', 'C001', 500, '00123'",
          "UPDATE Billing..tbTolvLedger SET InvoiceNum = 'TI-2' WHERE IDNum = '100' AND AccountNum = 'C002'",
          "INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, CompanyID, Status) VALUES ('TI-2', "
          "'C002', 'CID-88', 'A')",
          receipt("OR7", "C002", "5000", "")});
    // What an account owes of the stay on the hospital bill (false) or the doctors' fees (true), as its receivable
    // lines keep it.
    const auto owed = [this](const QString& account, bool fees) {
        return lang::Currency::FromDouble(
            scalar(QString("SELECT IsNull(Sum(Amount), 0) FROM Billing..tbTolvLedger WHERE IDNum = '100' AND "
                           "AccountNum = '%1' AND IsNull(Kind, '') %2 %3")
                       .arg(account, fees ? "IN" : "NOT IN", receivable::DoctorsSideKinds()))
                .toDouble());
    };
    const struct {
        const char* invoice;
        const char* account;
        const char* bill;
        const char* fees;
        QStringList doctors; // each doctor's balance, as the per-doctor window lists them
    } invoices[] = {
        {"TI-1", "C001", "6,000.00", "2,500.00", {"1001", "1,500.00", "1002", "1,000.00"}},
        {"TI-2", "C002", "1,000.00", "500.00", {"1001", "500.00"}},
    };
    for (const auto& invoice : invoices) {
        SCOPED_TRACE(invoice.invoice);
        batch([&](frmBatchAllocation& w) {
            loadInvoice(w, invoice.invoice);
            EXPECT_EQ(w.txtAccountNum->text(), invoice.account);
            EXPECT_EQ(w.grdPatient->GetText(1, 1), "100");
            EXPECT_EQ(w.grdPatient->GetText(1, 3), invoice.bill);
            EXPECT_EQ(w.grdPatient->GetText(1, 4), invoice.fees);
            w.grdPatient->SetRow(1);
            w.grdPatient->SetCol(11);
            modals.On<frmBatchInvoiceProf>([=, this](frmBatchInvoiceProf& f) {
                QStringList doctors;
                for (short r = 1; r < f.grdProf->Rows(); ++r)
                    doctors << f.grdProf->GetText(r, 1) << f.grdProf->GetText(r, 3);
                EXPECT_EQ(doctors, invoice.doctors);
                f.Unload();
            });
            emit w.grdPatient->Browse();
        });
    }

    // Added patient by patient under ACME HEALTH, the stay is listed with ACME HEALTH's share and its own invoice.
    batch([&](frmBatchAllocation& w) {
        w.txtAccount->setText("C001");
        ASSERT_TRUE(w.AccountCheck());
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
        w.txtIDNum->setText("100");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.PickedInvoiceNum, "TI-1");
        EXPECT_EQ(w.txtAccountNum->text(), "C001");
        EXPECT_EQ(w.grdPatient->GetText(1, 3), "6,000.00");
        EXPECT_EQ(w.grdPatient->GetText(1, 4), "2,500.00");
    });

    // OTHER CORP's receipt pays its whole share of TI-2, the doctor's fee less a discount of 10% and a tax of 2% as
    // the per-doctor window applies them.
    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-2");
        w.txtORNumber->setText("OR7");
        w.cmdReceipt->click();
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            f.txtDiscount->setText("10");
            f.txtWtax->setText("2");
            f.cmdApply->click();
            f.cmdSave->click();
        });
        emit w.grdPatient->Browse();
        EXPECT_EQ(w.lblTotalPayment->text(), "1,440.00");
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        w.cmdAllocate->click();
    });
    EXPECT_EQ(owed("C002", false), lang::Currency());
    EXPECT_EQ(owed("C002", true), lang::Currency());
    EXPECT_EQ(owed("C001", false), lang::Currency(6000));
    EXPECT_EQ(owed("C001", true), lang::Currency(2500));
    // The doctor's payment, its discount and the tax withheld, each under the invoice's account.
    for (const auto& [code, amount] : {std::pair{"FP", 440}, {"FD", 50}, {"66", 10}})
        EXPECT_EQ(scalar(QString("SELECT AccountNum FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID "
                                 "= '%1' AND ItemID = '1001' AND Amount = %2")
                             .arg(code)
                             .arg(amount))
                      .toString(),
                  "C002")
            << code;
}

namespace {

// What a clerk types into an amount cell of the batch grids, and what the cell then shows: the grids' key filter
// drops a minus sign, letters and commas as they are typed; what is left is kept as the cents it stores, and
// `shown` is empty where the cell refuses it (or keeps nothing, for text the filter emptied: `blank`).
struct TypedCell {
    const char* typed;
    const char* shown;
    bool refused = false;
};

const QList<TypedCell>& TypedCells()
{
    static const QList<TypedCell> cells = {
        {"-0.01", "0.01"},
        {"0.005", "0.01"},
        {"100.125", "100.13"},
        {"1,000.50", "1,000.50"},
        {"1e15", "115.00"},
        {"-", ""},
        {"abc", ""},
        {"5+", "", true},
        {"1000000000000000", "", true},
        {"99999999999999.99", "99,999,999,999,999.99"},
    };
    return cells;
}

} // namespace

// A hospital-bill discount typed into the list is posted as the cell shows it, or refused with the cell as it
// was and the editor on it.
TEST_F(BatchTest, EveryTypedAmountOfTheListIsPostedAsTheCellShowsIt)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    for (const TypedCell& typed : TypedCells()) {
        SCOPED_TRACE(typed.typed);
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1'",
              "DELETE FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'",
              "UPDATE Billing..tbCashLumpSum SET Amount = 20000 WHERE RefNum = 'OR1'"});
        const QString shownText = typed.shown;
        // A discount beyond the bill of 7,000.00 would leave a payment below zero: the cell refuses it as the
        // allocation window's discount box does.
        const bool beyond = !typed.refused && lang::CurrencyOrZero(shownText) > lang::Currency(7000);
        const bool posted = !typed.refused && !beyond && lang::CurrencyOrZero(shownText) < lang::Currency(7000);
        batch([&](frmBatchAllocation& w) {
            loadInvoice(w, "TI-1");
            w.txtORNumber->setText("OR1");
            w.cmdReceipt->click();
            if (typed.refused)
                dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbCritical).WithTitle("MESSAGE");
            if (beyond)
                dialogs.Expect("You are not allowed to enter a negative amount for the hospital bill.")
                    .WithStyle(ui::vbExclamation);
            TypeIntoCell(*w.grdPatient, 1, 8, typed.typed);
            if (typed.refused || beyond) {
                EXPECT_EQ(w.focusWidget(), w.grdPatient->txtEntry);
                EXPECT_EQ(QList<int>({w.grdPatient->Row(), w.grdPatient->Col()}), QList<int>({1, 8}));
                EXPECT_EQ(w.grdPatient->GetText(1, 8), "0.00");
                w.Unload();
                return;
            }
            EXPECT_EQ(w.grdPatient->GetText(1, 8), shownText);
            if (!posted) {
                w.Unload();
                return;
            }
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect("Lumpsum Payment has been successfully allocated!");
            w.cmdAllocate->click();
        });
        const lang::Currency discount = lang::CurrencyOrZero(shownText);
        const QVariant cd = scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND "
                                   "RefNum = 'OR1' AND RevenueID = 'CD'");
        EXPECT_EQ(cd.isNull() ? lang::Currency() : lang::CCur(cd), posted ? discount : lang::Currency());
        EXPECT_EQ(lang::CCur(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR1'")),
                  posted ? lang::Currency(20000) - (lang::Currency(7000) - discount) - lang::CurrencyOrZero("1500.50")
                         : lang::Currency(20000));
    }
}

// A doctor's payment typed into his row is stored in the batch as the cell shows it, or refused with the cell as
// it was and the editor on it.
TEST_F(BatchTest, EveryTypedFeeOfADoctorIsStoredAsTheCellShowsIt)
{
    for (const TypedCell& typed : TypedCells()) {
        SCOPED_TRACE(typed.typed);
        exec({"DELETE FROM Billing..BatchInvoicePatientList_PF"});
        const QString shownText = typed.shown;
        const bool stored = !typed.refused && lang::CurrencyOrZero(shownText) <= lang::Currency(2000);
        batch([&](frmBatchAllocation& w) {
            loadInvoice(w, "TI-1");
            w.grdPatient->SetRow(1);
            w.grdPatient->SetCol(11);
            modals.On<frmBatchInvoiceProf>([=, this](frmBatchInvoiceProf& f) {
                if (typed.refused)
                    dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbCritical).WithTitle("MESSAGE");
                TypeIntoCell(*f.grdProf, 1, 6, typed.typed);
                if (typed.refused) {
                    EXPECT_EQ(f.focusWidget(), f.grdProf->txtEntry);
                    EXPECT_EQ(QList<int>({f.grdProf->Row(), f.grdProf->Col()}), QList<int>({1, 6}));
                    EXPECT_EQ(f.grdProf->GetText(1, 6), "0.00");
                    f.cmdCancel->click();
                    return;
                }
                EXPECT_EQ(f.grdProf->GetText(1, 6), shownText);
                if (!stored)
                    dialogs.Expect("Please check your entries for doctor ALCANTARA, RAMON S. Total deduction is "
                                   "greater than the professional fee.");
                f.cmdSave->click();
                if (f.IsLoaded())
                    f.cmdCancel->click();
            });
            emit w.grdPatient->Browse();
            EXPECT_EQ(w.grdPatient->GetText(1, 11), stored && !shownText.isEmpty() ? shownText : "0.00");
        });
        const QVariant fp = scalar("SELECT sum(FP) FROM Billing..BatchInvoicePatientList_PF WHERE IDNum = '100' AND "
                                   "Itemid = '1001'");
        EXPECT_EQ(fp.isNull() ? lang::Currency() : lang::CCur(fp),
                  stored ? lang::CurrencyOrZero(shownText) : lang::Currency());
    }
}

// Two clerks list invoice TI-1 at their workstations, each under a receipt of the company, and each pays stay 100's
// doctors in full through the per-doctor window before either allocates. The first posting pays them and the bills;
// the second finds them paid, names each bill and doctor with the balance now and as listed, and posts nothing.
TEST_F(BatchTest, ADoctorsFeeListedAtTwoWorkstationsIsPaidOnce)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    exec({receipt("OR7", "C001", "20000", "")});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    const components::UserIdentity otherClerk{"00456", "Other Clerk", "", "", "", false};
    const auto fill = [this](frmBatchAllocation& w, const QString& receipt) {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText(receipt);
        w.cmdReceipt->click();
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            f.cmdApply->click(); // no discount nor tax: each fee paid whole
            f.cmdSave->click();
        });
        w.grdPatient->cmdEntry->click();
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "3,000.00");
    };
    frmBatchAllocation second;
    batch([&](frmBatchAllocation& first) {
        fill(first, "OR1");
        AsWorkstation(other, otherClerk, [&] {
            second.Load();
            fill(second, "OR7");
        });
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        first.cmdAllocate->click();
    });
    AsWorkstation(other, otherClerk, [&] {
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs
            .Expect("The hospital bills of this batch were changed on another workstation since they were listed: "
                    "stay 100 is owed 0.00 now, 7,000.00 then; stay P200 is owed 0.00 now, 1,500.50 then. "
                    "The doctors' balances of this batch were changed on another workstation since they were loaded: "
                    "doctor 1001 (ALCANTARA, RAMON S) of stay 100 is owed 0.00 now, 2,000.00 then; doctor 1002 "
                    "(BUENAVENTURA, CARMELA Y) of stay 100 is owed 0.00 now, 1,000.00 then. Nothing was saved: "
                    "please load the patients' list again before allocating.")
            .WithStyle(ui::vbCritical);
        second.cmdAllocate->click();
        EXPECT_EQ(second.txtORNumber->text(), "OR7");
        second.Unload();
    });
    EXPECT_EQ(
        scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'FP'").toDouble(),
        3000);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR7'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR7'").toDouble(), 20000);
}

// Deductions stored in an earlier opening stay in the clerk's work list: listed again without a new preparation,
// they are posted only while each doctor is still owed them.
TEST_F(BatchTest, DeductionsStoredInAnEarlierOpeningArePaidOnlyWhileStillOwed)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    exec({receipt("OR7", "C001", "20000", "")});
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            f.cmdApply->click();
            f.cmdSave->click();
        });
        w.grdPatient->cmdEntry->click();
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "3,000.00");
        w.Unload(); // closed without Cancel: the work list keeps the deductions
    });
    server_->Connect()->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','100','','FP','2000','00456','P',"
                                "'MM506','P','','AR','1001','OR7','3000','C001','',0,0,0,''");
    batch([&](frmBatchAllocation& w) {
        w.txtAccount->setText("C001");
        w.cmdSearchAccount->click();
        w.optAll->click(); // the clerk's work list as it was left
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "3,000.00");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("The doctors' balances of this batch were changed on another workstation since they were "
                       "loaded: doctor 1001 (ALCANTARA, RAMON S) of stay 100 is owed 0.00 now, less than the 2,000.00 "
                       "stored for him. Nothing was saved: please open the professional fees of the stay again before "
                       "allocating.");
        w.cmdAllocate->click();
    });
    EXPECT_EQ(
        scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'FP'").toDouble(),
        2000);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1'").toInt(), 0);
}
