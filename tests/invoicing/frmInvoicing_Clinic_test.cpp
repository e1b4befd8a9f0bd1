/*
 * Covers the invoicing window in its clinic form, where out-patient charges are billed by SR
 * number and department instead of by whole visit. The fixture class adds two departments and
 * three SRs to the base data, and its helpers open the window, pick a department and load the
 * laboratory's SRs. A typical test loads the list, moves a row to the included list, saves, and
 * then compares the statements sent, the tables and the recorded reports. Settings such as
 * ClientCode are made before the window opens, because they change its controls, its statements
 * and the layouts it prints.
 */
#include "InvoicingFixture.h"

#include "invoicing/frmInvoicing_Clinic.h"
#include "lookup/frmSearchRevenue.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hourglass.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// The clinic set-up over the transmittal fixture: departments 7 LABORATORY (revenue LAB) and 2 RADIOLOGY
// (RAD), and SR-numbered out-patient charges of ACME HEALTH's visits:
//   P200  CRUZ, JUAN P: SR01 laboratory 150.00 and SR02 radiology 100.00, cut off;
//   P201  DELA PAZ, ANA M, a visit of 12/12/2026: SR03 laboratory 1,200.50, one line not cut off.
class ClinicTest : public InvoicingTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the rows below build on its data, such as visit P200 and
        // company C001, which are not inserted here.
        InvoicingTest::SetUp();
        ModTOLV::IsAllowClinicSystemSetup = true;
        exec({"INSERT INTO Patient_Data..tbHospitalInfo (Company, isAllowClinicSystemSetup) VALUES ('DEMO', 1)",
              "INSERT INTO Build_File..tbCoDepartment (DepartmentID, Department, RevenueID, Amount) VALUES ('7', "
              "'LABORATORY', 'LAB', 0)",
              "INSERT INTO Build_File..tbCoDepartment (DepartmentID, Department, RevenueID, Amount) VALUES ('2', "
              "'RADIOLOGY', 'RAD', 0)",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES ('P201', "
              "'00001235', 'C001', '2026-12-12 09:00:00', '2026-12-12 15:00:00')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, RequestDocID, Amount, DrCr, "
              "CutOffDate) VALUES ('P200', 'L1', 'LAB', 'SR01', 150, 'D', '2026-12-11 16:00:00')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, RequestDocID, Amount, DrCr, "
              "CutOffDate) VALUES ('P200', 'R1', 'RAD', 'SR02', 100, 'D', '2026-12-11 16:00:00')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, RequestDocID, Amount, DrCr, "
              "CutOffDate) VALUES ('P201', 'L2', 'LAB', 'SR03', 1200.5, 'D', NULL)"});
    }
    void TearDown() override
    {
        // The flag belongs to ModTOLV and not to the fixture, so it would carry over into the next
        // test of the same run.
        ModTOLV::IsAllowClinicSystemSetup = false;
        InvoicingTest::TearDown();
    }

    const QString adjustment =
        "There's an adjustment that has been processed. Please recompute bill before proceeding.";

    void OpenClinic(std::function<void(frmInvoicing_Clinic&)> drive)
    {
        // The count is compared before and after because a test may open the window more than
        // once. Without the check, a menu command that opened another window would leave `drive`
        // unrun and its expectations unnoticed. A failed ASSERT leaves this helper only, not the
        // calling test.
        const int before = modals.Shown<frmInvoicing_Clinic>();
        modals.On<frmInvoicing_Clinic>(std::move(drive));
        openers::FindCommand("mnuInvoicingNew")();
        ASSERT_EQ(modals.Shown<frmInvoicing_Clinic>(), before + 1);
    }

    // Picks the department listed on `row` of the pick-list opened by the department button.
    void PickDepartment(frmInvoicing_Clinic& w, const QString& typed, int row)
    {
        // The text in the box is what the department search is given. The handler for the
        // pick-list is registered before the click, since the list opens during it. Rows count
        // from 1, row 0 being the heading.
        w.txtDept[0]->setText(typed);
        modals.On<frmSearchRevenue>([row](frmSearchRevenue& pick) {
            EXPECT_EQ(pick.Caption(), "Department List");
            pick.grdDispWindow->SetRow(row);
            pick.cmdSelect->click();
        });
        w.cmdDept->click();
    }

    // The laboratory's SRs of C001.
    void SearchLaboratory(frmInvoicing_Clinic& w)
    {
        // The department is chosen first, because a load by company is refused without one.
        PickDepartment(w, "LAB", 1);
        QTest::keyClicks(w.txtAccount[0], "C001");
        // A click made in code does not move the focus in Qt. Moving it by hand makes the account
        // box lose the focus before the search, as it would for a user with a mouse.
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
    }
};

TEST_F(ClinicTest, NewOpensTheClinicWindowForOutPatientsWithDepartmentAndDueDate)
{
    OpenClinic([](frmInvoicing_Clinic& w) {
        EXPECT_EQ(w.windowTitle(), "Invoicing");
        EXPECT_EQ(w.PatientType, "O");
        EXPECT_TRUE(w.optPatientType[1]->isChecked());
        EXPECT_FALSE(w.optPatientType[0]->isEnabled());
        EXPECT_FALSE(w.optPatientType[2]->isEnabled());
        EXPECT_FALSE(w.frmDept->isHidden());
        EXPECT_FALSE(w.dtpDueDate->isHidden());
        // The due date starts on the day that the load also sends as the end of its period,
        // 12/14/2026; the period starts on the first of that month.
        EXPECT_EQ(w.dtpDueDate->Value(), QDate(2026, 12, 14));
        EXPECT_EQ(w.dtpStartDate->Value(), QDate(2026, 12, 1));
        // RowTexts leaves out column 0, so an index here is one less than the column: SR # is
        // fifth in this list and is read as TextMatrix(row, 5).
        EXPECT_EQ(RowTexts(*w.grdPatients, 0),
                  QStringList({"Patient Name", "Adm #", "Disch. Date", "Amount", "SR #", "Class", "Company", ""}));
        // The included list has Control # before Company, so the company sits one column further
        // right than in the patient list. Moves in either direction have to allow for that.
        EXPECT_EQ(RowTexts(*w.grdIncludedPatients, 0), QStringList({"Patient Name", "Adm #", "Disch. Date", "Amount",
                                                                    "SR #", "Class", "Control #", "Company"}));
        EXPECT_TRUE(w.frmCharges->isHidden());
        EXPECT_TRUE(w.frmAdjustment->isHidden());
    });
    // Without the clinic set-up the window keeps its department hidden.
    ModTOLV::IsAllowClinicSystemSetup = false;
    // Shown directly instead of through the menu, as OpenClinic expects the menu to lead here with
    // the set-up on.
    frmInvoicing_Clinic& w = frmInvoicing_Clinic::Default();
    modals.On<frmInvoicing_Clinic>([](frmInvoicing_Clinic& w) {
        EXPECT_TRUE(w.frmDept->isHidden());
        EXPECT_EQ(w.PatientType, "O");
    });
    w.Show(ui::Modal);
}

TEST_F(ClinicTest, TheDepartmentComesFromThePickListAndACancelLeavesTheBoxes)
{
    OpenClinic([this](frmInvoicing_Clinic& w) {
        PickDepartment(w, "RAD", 1);
        EXPECT_TRUE(sent().contains("Billing..sp_Tolv_SearchDepartment 'RAD'"));
        // The pick fills the code and the name, and DepartmentCode takes the same code that later
        // goes into the statements.
        EXPECT_EQ(w.txtDept[0]->text(), "2");
        EXPECT_EQ(w.txtDept[1]->text(), "RADIOLOGY");
        EXPECT_EQ(w.DepartmentCode, "2");

        // Enter in the box opens the list too; a cancelled pick is not a department.
        modals.On<frmSearchRevenue>([](frmSearchRevenue& pick) { pick.cmdCancel->click(); });
        // A cancelled pick brings this message, and the name picked earlier has to survive it.
        dialogs.Expect("Department Not Found.").WithStyle(ui::vbInformation).WithTitle("Information!");
        w.txtDept[0]->setFocus();
        QTest::keyClick(w.txtDept[0], Qt::Key_Return);
        EXPECT_EQ(w.txtDept[1]->text(), "RADIOLOGY");
    });
}

TEST_F(ClinicTest, TheLoadListsTheDepartmentsSRsAndRefusesACompanyWithoutDepartment)
{
    OpenClinic([this](frmInvoicing_Clinic& w) {
        QTest::keyClicks(w.txtAccount[0], "C001");
        w.cmdSearchPatients->setFocus();
        dialogs.Expect("Please Select Department to Proceed!").WithStyle(ui::vbInformation).WithTitle("Information!");
        w.cmdSearchPatients->click();
        // The refused load leaves the list with its headings.
        EXPECT_EQ(w.grdPatients->TextMatrix(0, 5), "SR #");

        PickDepartment(w, "LAB", 1);
        w.cmdSearchPatients->click();
        // The department is added as a seventh value after the six that a load without department
        // sends.
        EXPECT_TRUE(sent().contains(
            "Billing..sp_TOLV_LoadPatientsPerAccountNum_New 'C001', 'O', '12/01/2026', '12/14/2026', '', '0','7'"));
        // The heading, SR01 and SR03. SR02 belongs to radiology and stays out, while SR03 is
        // listed although its charge is not cut off; it is refused later, when it is moved.
        ASSERT_EQ(w.grdPatients->Rows(), 3);
        EXPECT_EQ(RowTexts(*w.grdPatients, 1).mid(0, 7),
                  QStringList({"CRUZ, JUAN P", "P200", "12/11/2026", "150.00", "SR01", "Corporate", "ACME HEALTH"}));
        EXPECT_EQ(w.grdPatients->TextMatrix(2, 4), "1,200.50");

        // By class the class code goes in its place and no department is sent.
        w.optClass->click();
        // Typed without clearing the box: the statement carries CORP alone, so changing to class
        // has already emptied it of C001.
        QTest::keyClicks(w.txtAccount[0], "CORP");
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
        EXPECT_TRUE(sent().contains(
            "Billing..sp_TOLV_LoadPatientsPerAccountNum_New '', 'O', '12/01/2026', '12/14/2026', 'CORP', '0'"));
    });
}

// An SR's amount is what its lines add to what the visit owes: a package deal's income line (EP, a debit) lowers it.
TEST_F(ClinicTest, AnSRsAmountIsWhatItsLinesOwe)
{
    // SR01 then has a laboratory debit of 150.00 and this EP debit of 40.00. The EP line counts
    // against the sum, so 150.00 - 40.00 = 110.00 is expected, not 190.00. SR02 stays at 100.00
    // because the line names SR01.
    exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, RequestDocID, Amount, DrCr, CutOffDate) "
          "VALUES ('P200', 'K1', 'EP', 'SR01', 40, 'D', '2026-12-11 16:00:00')"});
    OpenClinic([this](frmInvoicing_Clinic& w) {
        w.optClass->click();
        QTest::keyClicks(w.txtAccount[0], "CORP");
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
        // A load by class brings SRs of more than one department, so the amounts are looked up by
        // SR number instead of by row.
        QMap<QString, QString> amounts;
        for (int r = 1; r < w.grdPatients->Rows(); ++r)
            amounts[w.grdPatients->TextMatrix(r, 5)] = w.grdPatients->TextMatrix(r, 4);
        EXPECT_EQ(amounts.value("SR01"), "110.00");
        EXPECT_EQ(amounts.value("SR02"), "100.00");
    });
}

TEST_F(ClinicTest, MovesCarryTheCompanyAndRefuseUncutCharges)
{
    OpenClinic([this](frmInvoicing_Clinic& w) {
        SearchLaboratory(w);
        ui::FlexGrid& patients = *w.grdPatients;
        ui::FlexGrid& included = *w.grdIncludedPatients;
        // Row 2 is SR03, whose charge has no cut-off date. Moving it is refused, and the included
        // list keeps its blank first row.
        ClickCell(patients, 2, 1);
        dialogs.Expect(adjustment).WithStyle(ui::vbCritical).WithTitle("Important!");
        w.cmdOptions[0]->click();
        EXPECT_EQ(included.TextMatrix(1, 2), "");

        // The same text comes from both move buttons, critical from the first and as information
        // from the second, which also lists the visit in grdAdjustment.
        dialogs.Expect(adjustment).WithStyle(ui::vbInformation).WithTitle("Important!");
        w.cmdOptions[1]->click();
        EXPECT_EQ(RowTexts(*w.grdAdjustment, 1), QStringList({"DELA PAZ, ANA M", "P201"}));

        ClickCell(patients, 1, 1);
        w.cmdOptions[0]->click();
        // The blank before the company is the control number, which the patient list does not have
        // and which has not been entered yet.
        EXPECT_EQ(RowTexts(included, 1), QStringList({"CRUZ, JUAN P", "P200", "12/11/2026", "150.00", "SR01",
                                                      "Corporate", "", "ACME HEALTH"}));
        ClickCell(included, 1, 1);
        w.cmdOptions[2]->click();
        EXPECT_EQ(included.TextMatrix(0, 1), "Patient Name");
        // Heading, SR03 and SR01: the row moved back is added at the end, so it is now row 2
        // although it was loaded as row 1. Its control number column is dropped, which puts the
        // company back in its old place.
        EXPECT_EQ(patients.Rows(), 3);
        EXPECT_EQ(RowTexts(patients, 2).mid(0, 7),
                  QStringList({"CRUZ, JUAN P", "P200", "12/11/2026", "150.00", "SR01", "Corporate", "ACME HEALTH"}));
    });
}

// A visit consolidated into a stay owes its requests there: its SRs are not offered, and a stamp of one is refused.
TEST_F(ClinicTest, AConsolidatedVisitsRequestsAreBilledWithItsStay)
{
    // Moves the requests of visit P200 to stay 100, so its SR01 leaves the laboratory's list and
    // SR03 of P201 is the one row left.
    exec({"Billing..sp_BILLING_Consolidate '100', 'P200','00001234', '500', '00123'"});
    OpenClinic([this](frmInvoicing_Clinic& w) {
        SearchLaboratory(w);
        ASSERT_EQ(w.grdPatients->Rows(), 2);
        EXPECT_EQ(w.grdPatients->TextMatrix(1, 5), "SR03");
    });
    // Calls the stamping procedure directly, past the list, to show that the database refuses the
    // SR as well. The count after it confirms that no charge was stamped.
    EXPECT_THROW(exec({"Billing..sp_TOLV_UpdateInvoiceNum 'P200', 'INV9', 'C001', '7', '12/01/2026', '12/14/2026', "
                       "'SR01'"}),
                 db::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE InvoiceNum IS NOT NULL"), 0);
}

TEST_F(ClinicTest, ViewSRChargesShowsTheSRsLines)
{
    OpenClinic([this](frmInvoicing_Clinic& w) {
        SearchLaboratory(w);
        // Row 0 is the heading, so this stands for no SR chosen. The window then asks for one and
        // keeps the charges panel closed.
        w.grdPatients->SetRowSel(0);
        w.grdPatients->SetRow(0);
        dialogs.Expect("Please select a SR # to view.").WithStyle(ui::vbInformation).WithTitle("Information!");
        w.cmdView->click();
        EXPECT_TRUE(w.frmCharges->isHidden());

        ClickCell(*w.grdPatients, 2, 1);
        w.cmdView->click();
        // The SR number of the clicked row is sent, not the visit number, so just the lines of
        // that request are shown.
        EXPECT_TRUE(sent().contains("Billing..TOLV_Transmittal_Clinic_ViewCharges 'SR03'"));
        EXPECT_FALSE(w.frmCharges->isHidden());
        EXPECT_EQ(w.grdCharges->TextMatrix(1, 1), "LAB");
        EXPECT_EQ(w.grdCharges->TextMatrix(1, 2), "1,200.50");
        w.ToolbarButton2->click();
        EXPECT_TRUE(w.frmCharges->isHidden());
    });
}

TEST_F(ClinicTest, GenerateStampsTheSRsAndPrintsSummaryThenDetail)
{
    report::ShowRecorder shown;
    OpenClinic([this](frmInvoicing_Clinic& w) {
        SearchLaboratory(w);
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
        exec({});
        w.cmdSave->click();
        QStringList writes;
        // Keeps the statements that write and leaves out the reads between them, so that the list
        // below compares the order of the save exactly.
        for (const QString& sql : sent())
            if (sql.contains("Update") || sql.contains("UpdateBSNum") || sql.contains("EndorsementReprint"))
                writes << sql;
        // The order is part of the check. The visit and then its SR get the invoice number before
        // the master row is written with the amount of 150. The snapshot is made next, and the
        // control number updates follow it because one of them changes the snapshot's own rows.
        EXPECT_EQ(writes,
                  QStringList({"Billing..sp_Tolv_UpdateBSNum 'P200', '00000042','ACME HEALTH'",
                               "Billing..sp_TOLV_UpdateInvoiceNum 'P200', '00000042', 'ACME HEALTH', '7', "
                               "'12/01/2026', '12/14/2026', 'SR01'",
                               "Billing..sp_TOLV_UpdateInvoice_TransDeptID '00000042', 'Clerk', 'MARIA SANTOS', "
                               "'C001','O', 150 , '00123', '0', '', '7', '12/14/2026'",
                               "Billing..sp_TOLV_EndorsementReprint '00000042'",
                               "Update Billing..tbEndorsementReprint set ControlNum = '' where IDNum ='P200' and "
                               "InvoiceNumber ='00000042'",
                               "Update Billing..tbTolvLedger set ControlNum = '' where IDNum ='P200' and InvoiceNum "
                               "='00000042'"}));
        // The company is cleared after a save but the department stays, ready for the next company
        // of the same department.
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.txtDept[0]->text(), "7");
    });
    // The stamp is made by request: SR01 gets the invoice number, the department and the period,
    // while SR02 of the same visit stays unbilled. LIKE compares the date alone and ignores the
    // time stored with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE InvoiceNum = '00000042' AND "
                    "RequestDocID = 'SR01' AND TransDeptID = '7' AND TransStartDate LIKE '2026-12-01%' AND "
                    "TransEndDate LIKE '2026-12-14%'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RequestDocID = 'SR02' AND InvoiceNum IS "
                    "NULL"),
              1);
    EXPECT_EQ(scalar("SELECT TransDeptID FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '00000042'"), "7");
    EXPECT_TRUE(scalar("SELECT DueDate FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '00000042'")
                    .toString()
                    .startsWith("2026-12-14"));
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbTolvTransmittal WHERE InvoiceNum = '00000042'").toDouble(), 150.0);
    // The invoice holds the request's receivable lines alone: the visit's other lines are left to be billed.
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbTolvLedger WHERE InvoiceNum = '00000042'").toDouble(), 150.0);
    // Two ledger lines of P200 keep a null invoice number, which leaves them open for a later
    // invoice.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE IDNum = 'P200' AND InvoiceNum IS NULL"), 2);
    // The summary is shown before the detail. The summary takes 14 values and the detail 11, so
    // the two lists cannot be exchanged.
    ASSERT_EQ(shown.Records().size(), 2);
    EXPECT_TRUE(shown.Records()[0].layoutPath.endsWith("\\Transmittal_Clinic.rpt"));
    EXPECT_EQ(shown.Records()[0].parameters,
              QVariantList({"C001", "1 Hospital Road", "ACME HEALTH", "", "MARIA SANTOS", "HR HEAD", "00000042", "O",
                            "7", "Clerk", "", "12/14/2026", "12/01/2026", "12/14/2026"}));
    EXPECT_TRUE(shown.Records()[1].layoutPath.endsWith("\\Transmittal_Clinic_Detailed.rpt"));
    EXPECT_EQ(shown.Records()[1].parameters.size(), 11);
    EXPECT_EQ(shown.Records()[1].caption, "");

    // The stamped SR leaves the next load; the radiology SR of the same visit is still there.
    OpenClinic([this](frmInvoicing_Clinic& w) {
        PickDepartment(w, "RAD", 1);
        QTest::keyClicks(w.txtAccount[0], "C001");
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
        ASSERT_EQ(w.grdPatients->Rows(), 2);
        EXPECT_EQ(w.grdPatients->TextMatrix(1, 5), "SR02");
    });
}

TEST_F(ClinicTest, JeltoStampsTheSRNumberAndAFailureLeavesNothing)
{
    ModTOLV::ClientCode = "JELTO";
    report::ShowRecorder shown;
    // The snapshot comes after the stamps and the master row, so a failure there shows whether the
    // earlier writes are undone.
    FailingProcedure refused("sp_TOLV_EndorsementReprint", "Snapshot refused.");
    OpenClinic([this](frmInvoicing_Clinic& w) {
        SearchLaboratory(w);
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
        dialogs.Expect("Snapshot refused.").WithStyle(ui::vbCritical);
        w.cmdSave->click();
        // For this client the number goes out with SR01 and OPD where others send the company
        // name, and the separate stamp by sp_TOLV_UpdateInvoiceNum is not sent.
        EXPECT_TRUE(sent().contains("Billing..sp_Tolv_UpdateBSNum 'P200', '00000010','SR01', 'OPD'"));
        EXPECT_FALSE(sent().join('\n').contains("sp_TOLV_UpdateInvoiceNum"));
        // The included row stays after the failure, so the clerk can save again without another
        // search. The tables hold neither the ledger stamps nor the master row, and no report is
        // shown.
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), "P200");
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInvoiceMaster"), 0);
    EXPECT_TRUE(shown.Records().isEmpty());
}

TEST_F(ClinicTest, WithoutTheSetUpQwtSendsTheNineValueMasterAndItsRemarks)
{
    ModTOLV::IsAllowClinicSystemSetup = false;
    ModTOLV::ClientCode = "QWT";
    report::ShowRecorder shown;
    modals.On<frmInvoicing_Clinic>([this](frmInvoicing_Clinic& w) {
        QTest::keyClicks(w.txtAccount[0], "C001");
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
        // Without the set-up the load sends six values and no department, and the list has three
        // entries under its heading.
        EXPECT_TRUE(sent().contains(
            "Billing..sp_TOLV_LoadPatientsPerAccountNum_New 'C001', 'O', '12/01/2026', '12/14/2026', '', '0'"));
        ASSERT_EQ(w.grdPatients->Rows(), 4);
        ClickCell(*w.grdPatients, 2, 1);
        w.cmdOptions[0]->click();
        QTest::keyClicks(w.txtRemarks, "rush");
        w.cmdSave->click();
        const QString all = sent().join('\n');
        EXPECT_FALSE(all.contains("sp_TOLV_UpdateInvoiceNum"));
        // The line break that ends the expected text comes from the join, and proves that the
        // statement stops after nine values. The clinic form sends eleven, adding the department
        // and the due date.
        EXPECT_TRUE(all.contains("Billing..sp_TOLV_UpdateInvoice '00000042', 'Clerk', 'MARIA SANTOS', 'C001','O', 100 "
                                 ", '00123', '0', ''\n"));
        EXPECT_TRUE(all.contains("Billing..TOLV_SaveTransmittalRemarks '00000042', 'RUSH'"));
        EXPECT_EQ(w.txtRemarks->text(), "");
    });
    frmInvoicing_Clinic::Default().Show(ui::Modal);
    ASSERT_EQ(shown.Records().size(), 1);
    // One plain statement is shown here instead of the clinic's summary and detail.
    EXPECT_TRUE(shown.Records()[0].layoutPath.endsWith("\\OriginalBillingStatement.rpt"));
}

TEST_F(ClinicTest, TheYorbeDetailKeepsTheWindowAsItWas)
{
    // The code is changed in the company, the visits and the ledger together, because the load and
    // the save match them by account number.
    exec({"UPDATE Build_File..tbCoCompany SET AccountNum = 'H307' WHERE AccountNum = 'C001'",
          "UPDATE Patient_Data..tbOutPatient SET AccountNum = 'H307'",
          "UPDATE Billing..tbTolvLedger SET AccountNum = 'H307'"});
    report::ShowRecorder shown;
    OpenClinic([this](frmInvoicing_Clinic& w) {
        // Department 2 is one of the two that give H307 the YORBE detail.
        PickDepartment(w, "RAD", 1);
        QTest::keyClicks(w.txtAccount[0], "H307");
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
        w.cmdSave->click();
        // After an ordinary clinic save the account box is emptied; with this layout both the
        // company and the included SR remain.
        EXPECT_EQ(w.txtAccount[0]->text(), "H307");
        EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 5), "SR02");
    });
    ASSERT_EQ(shown.Records().size(), 2);
    EXPECT_TRUE(shown.Records()[1].layoutPath.endsWith("\\Transmittal_Clinic_Detailed_YORBE.rpt"));
    // The recorder keeps the path and the parameters, so the report can be run again here to read
    // its text. The 100.00 is the amount of SR02.
    const QString printed = PrintedText(shown.Records()[1].layoutPath, shown.Records()[1].parameters);
    EXPECT_TRUE(printed.contains("CRUZ, JUAN P")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("100.00"));
}

TEST_F(ClinicTest, AFailingLoadOrChargesViewShowsTheServersTextAndKeepsTheWindow)
{
    for (const char* procedure : {"sp_TOLV_LoadPatientsPerAccountNum_New", "TOLV_Transmittal_Clinic_ViewCharges"}) {
        SCOPED_TRACE(procedure);
        OpenClinic([&](frmInvoicing_Clinic& w) {
            const bool load = QString(procedure).contains("Load");
            // The charges view needs a loaded list, so that load is done before the failure is set
            // up. In the other pass the load itself is what has to fail.
            if (!load)
                SearchLaboratory(w);
            FailingProcedure failing(procedure, "Server unavailable.");
            dialogs.Expect("Server unavailable.").WithStyle(ui::vbCritical);
            if (load) {
                SearchLaboratory(w);
            } else {
                ClickCell(*w.grdPatients, 1, 1);
                w.cmdView->click();
            }
            EXPECT_TRUE(w.isVisible());
            // The wait cursor has to be taken down on the failure path too, or the window would
            // stay open but look busy.
            EXPECT_FALSE(ui::Hourglass::Active());
        });
    }
}

TEST_F(ClinicTest, PyoNumbersByAccountAndKeepsTheBeginningBalanceWithTheDepartment)
{
    ModTOLV::ClientCode = "PYO";
    report::ShowRecorder shown;
    OpenClinic([this](frmInvoicing_Clinic& w) {
        SearchLaboratory(w);
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
        // The beginning balance is sent as the eighth value, where the other saves here send 0.
        // The ninth then carries a date instead of being empty, and the department and the due
        // date still follow.
        QTest::keyClicks(w.txtBegBalance, "1500");
        w.cmdSave->click();
        const QString all = sent().join('\n');
        // The invoice number starts with the account code for this client, and the same number has
        // to reach the SR stamp, the master row and the snapshot.
        EXPECT_TRUE(all.contains("Billing..sp_TOLV_UpdateInvoiceNum 'P200', 'C001-2600042', 'ACME HEALTH', '7', "
                                 "'12/01/2026', '12/14/2026', 'SR01'"));
        EXPECT_TRUE(all.contains("Billing..sp_TOLV_UpdateInvoice_TransDeptID 'C001-2600042', 'Clerk', 'MARIA SANTOS', "
                                 "'C001','O', 150 , '00123', '1500', '12/14/2026', '7', '12/14/2026'"));
        EXPECT_TRUE(all.contains("Billing..sp_TOLV_EndorsementReprint 'C001-2600042'"));
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE InvoiceNum = 'C001-2600042'"), 1);
    EXPECT_EQ(shown.Records().size(), 2);
}

TEST_F(ClinicTest, TruoOutPatientFormatGivesBackBothAndTheHmoLayoutBeforeTheClinicPair)
{
    ModTOLV::ClientCode = "TRUO";
    report::ShowRecorder shown;
    OpenClinic([this](frmInvoicing_Clinic& w) {
        EXPECT_FALSE(w.chkHMOFormat->isHidden());
        // Switched on and off again: afterwards the third patient type is enabled, which it is not
        // when the window opens for the default client.
        w.chkHMOFormat->click();
        w.chkHMOFormat->click();
        EXPECT_TRUE(w.optPatientType[2]->isEnabled());
        w.optPatientType[2]->click();
        EXPECT_EQ(w.PatientType, "A");
        SearchLaboratory(w);
        EXPECT_TRUE(sent().contains(
            "Billing..sp_TOLV_LoadPatientsPerAccountNum_New 'C001', 'A', '12/01/2026', '12/14/2026', '', '0','7'"));
        // Ticking the format puts the patient type back from A to O. The rows loaded under type A
        // are still there to be moved and saved.
        w.chkHMOFormat->click();
        EXPECT_TRUE(w.optPatientType[1]->isChecked());
        EXPECT_EQ(w.PatientType, "O");
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
        w.cmdSave->click();
    });
    // The out-patient format is tested before the clinic rule here, so one HMO report is shown in
    // place of the summary and the detail.
    ASSERT_EQ(shown.Records().size(), 1);
    EXPECT_TRUE(shown.Records()[0].layoutPath.endsWith("\\Transmittal_HMO.rpt"));
    EXPECT_EQ(shown.Records()[0].caption, "Billing Statement");
}
