#include "PayrollFixture.h"

#include "core/Session.h"
#include "payroll/PayrollStatements.h"
#include "payroll/frmSalaryDeduction.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/Registry.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/DatePicker.h"
#include "support/db/Workstations.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

// Client QWT; both employees of the business class S; stay 9001 has a doctor's fee of 400.00 by 1001.
class UnpaidAccountsTest : public PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        ModTOLV::ClientCode = "QWT";
        exec({"UPDATE Build_File..tbCoCompany SET Class = 'S'",
              "INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('S', 'HOSPITAL EMPLOYEES')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1001', 'ALCANTARA', "
              "'RAMON')",
              "UPDATE Billing..tbBillDailyBill SET ItemID = '1001', LGRP = 'F' WHERE RevenueID = 'MD'"});
    }
    static void typeInto(ui::BillingGrid& grid, int row, int col, const QString& text)
    {
        support::TypeInCell(grid, row, col, text);
    }
};

TEST_F(UnpaidAccountsTest, GenerateListsTheStaysAndSavePostsTheDeductions)
{
    modals.On<frmSalaryDeduction>([this](frmSalaryDeduction& w) {
        support::Activate(&w);
        EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 12, 10));
        // The list opens as ten numbered empty rows.
        ASSERT_EQ(w.grdList->GridRows(), 11);
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(w.grdList->CellText(r, 0), QString::number(r));
        // A class that does not exist is refused and the cursor stays in its box.
        support::Focus(w.txtClass[0]);
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        support::Type(w.txtClass[0], "zz");
        support::Press(w.txtClass[0], Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.txtClass[0]);
        w.txtClass[0]->clear();
        support::Type(w.txtClass[0], "s");
        support::Press(w.txtClass[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtClass[1]->text(), "HOSPITAL EMPLOYEES");
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(sent().contains("Billing..sp_TOLV_ShowEmployeesUnpaidAccount_Ver2 '12/10/2026', 'S', '00123'"));
        ui::BillingGrid& grid = *w.grdList;
        ASSERT_EQ(grid.GridRows(), 4);
        EXPECT_EQ(grid.CellText(1, frmSalaryDeduction::colIDNum), "P9002");
        EXPECT_EQ(grid.CellText(1, frmSalaryDeduction::colHB), "600");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colIDNum), "9001");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colMD), "400");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colHBDeduction), "0");
        EXPECT_EQ(grid.CurrentRow(), 3);
        EXPECT_EQ(grid.CurrentCol(), frmSalaryDeduction::colHBDeduction);
        typeInto(grid, 1, frmSalaryDeduction::colHBDeduction, "-5"); // not posted
        typeInto(grid, 2, frmSalaryDeduction::colHBDeduction, "500");
        // A cancelled pop-up changes nothing; a saved one records the doctors' deductions.
        modals.On<frmSalaryDeductionMD>([](frmSalaryDeductionMD& p) { p.cmdCancel->click(); });
        typeInto(grid, 2, frmSalaryDeduction::colMDDeduction, "7");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colMDDeduction), "7.00");
        modals.On<frmSalaryDeductionMD>([this](frmSalaryDeductionMD& p) {
            EXPECT_EQ(p.lblIDNum->text(), "9001");
            EXPECT_EQ(p.lblPxName->text(), "REYES, PEDRO MARTIN");
            ASSERT_EQ(p.grdProf->GridRows(), 3);
            EXPECT_EQ(p.grdProf->CellText(1, 2), "DR. ALCANTARA, RAMON");
            EXPECT_EQ(p.grdProf->CellText(1, 3), "400");
            typeInto(*p.grdProf, 1, 4, "150");
            p.cmdSave->click();
            EXPECT_EQ(p.lblTotalDeduction->text(), "150");
        });
        typeInto(grid, 2, frmSalaryDeduction::colMDDeduction, "1");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colMDDeduction), "150");
        EXPECT_EQ(grid.EntryText(), "150") << "the box over the cell shows the total, not what was typed";
        EXPECT_EQ(sent().filter("TOLV_UpdateProfDeduction"),
                  QStringList{"Billing..TOLV_UpdateProfDeduction '9001', '00123', '1001', 150"});
        dialogs.Expect("Data sucessfully save!").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[2]);
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where IDNum = '9001' and RevenueID = 'SD' and "
                    "Amount = 500 and DrCr = 'C' and Quantity = 1"),
              1);
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where IDNum = '9001' and RevenueID = 'SF' and "
                    "ItemID = '1001' and Amount = 150"),
              1);
    EXPECT_EQ(count("select count(*) from Billing..tbBillOPDailyOut where RevenueID = 'SD'"), 0);
    EXPECT_EQ(count("select count(*) from Billing..tbTolvProfSalaryDeduction"), 0);
}

// The report date counts whole: a visit admitted at any time of that day is offered, one admitted the next day is not.
TEST_F(UnpaidAccountsTest, AVisitAdmittedDuringTheReportDateIsListed)
{
    const struct {
        const char* admitted;
        bool listed;
    } cases[] = {{"2026-12-10 10:00:00", true}, {"2026-12-10 23:59:59", true}, {"2026-12-11 00:00:00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.admitted);
        exec({QStringLiteral("UPDATE Patient_Data..tbOutPatient SET AdmDate = '%1' WHERE IDNum = 'P9002'")
                  .arg(QLatin1String(c.admitted))});
        modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& w) {
            support::Activate(&w);
            support::Click(w.cmdOptions[0]);
            QStringList stays;
            for (int r = 1; r < w.grdList->GridRows(); ++r)
                stays << w.grdList->CellText(r, frmSalaryDeduction::colIDNum);
            EXPECT_EQ(stays.contains("P9002"), c.listed) << stays.join(',').toStdString();
            EXPECT_TRUE(stays.contains("9001"));
            w.Unload();
        });
        run("mnuSalaryDeduction");
    }
}

// The list reads each side of a stay as the stay owes it: a package deal's income line (EP) lowers the hospital bill,
// a doctor's salary deduction (SF) stays on the doctors' side, and a doctor's fee paid in full through allocation
// (FP, a credit naming the doctor) is no longer offered for deduction.
TEST_F(UnpaidAccountsTest, EachSideIsListedAsTheStayOwesIt)
{
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1002', 'BAUTISTA', 'ANA')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Quantity, Amount, DrCr) "
          "VALUES ('9001', 'EP', 1, 300, 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, DrCr) "
          "VALUES ('9001', 'SF', '1001', 1, 100, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, DrCr) "
          "VALUES ('9001', 'MD', '1002', 1, 300, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr) "
          "VALUES ('9001', 'OR7', 'FP', '1002', 1, 300, 'C')"});
    // What the doctor's salary deduction moves his fee by, as the line is stored.
    const lang::Currency deducted = lang::Currency(100) * receivable::MeaningOf("SF", "P").owed;
    modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]);
        ui::BillingGrid& grid = *w.grdList;
        ASSERT_EQ(grid.CellText(2, frmSalaryDeduction::colIDNum), "9001");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colHB), "700");
        EXPECT_EQ(lang::CurrencyOrZero(grid.CellText(2, frmSalaryDeduction::colMD)), lang::Currency(400) + deducted);
        modals.On<frmSalaryDeductionMD>([=, this](frmSalaryDeductionMD& p) {
            ASSERT_EQ(p.grdProf->GridRows(), 3) << "only the doctor still owed";
            EXPECT_EQ(p.grdProf->CellText(1, 1), "1001");
            EXPECT_EQ(lang::CurrencyOrZero(p.grdProf->CellText(1, 3)), lang::Currency(400) + deducted);
            p.cmdCancel->click();
        });
        typeInto(grid, 2, frmSalaryDeduction::colMDDeduction, "1");
        w.Unload();
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(modals.Shown<frmSalaryDeductionMD>(), 1);
}

// Printed: HB 9,000.00 for the employee's son's stay (a laboratory charge of 1,000.00 and a slip of 8,000.00 charged to
// an HMO), and in its doctors' pop-up a fee of 500.00 the HMO owes. The list and its pop-up offer what the employee's
// account owes of the stay by its own lines, 1,000.00 and the fee of 400.00, the HMO's slip and fee none of them.
// The emergency room registered a visit under admission 9001's number, not yet discharged: the stay is listed once,
// with what E0001 owes of it.
TEST_F(UnpaidAccountsTest, AnAdmissionAlsoRegisteredAsAVisitIsListedOnce)
{
    exec({"INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('9001', '00009001', "
          "'E0001', '2026-11-20 07:00:00')"});
    modals.On<frmSalaryDeduction>([](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]);
        QStringList stays;
        for (int r = 1; r < w.grdList->GridRows(); ++r)
            if (w.grdList->CellText(r, frmSalaryDeduction::colIDNum) == "9001")
                stays << w.grdList->CellText(r, frmSalaryDeduction::colHB);
        EXPECT_EQ(stays.size(), 1) << stays.join(',').toStdString();
        EXPECT_EQ(lang::CurrencyOrZero(stays.value(0)), lang::Currency(1000));
        w.Unload();
    });
    run("mnuSalaryDeduction");
    // The preparation's stay picker finds it among the admissions alone.
    const auto found = [this](const char* kind) {
        return !connection_->Execute(payroll::SearchPatientQuery("9001", kind, "E0001")).Eof();
    };
    EXPECT_TRUE(found("1"));
    EXPECT_FALSE(found("0"));
}

TEST_F(UnpaidAccountsTest, TheListOffersWhatTheEmployeesAccountOwesAndNotAnotherAccountsSlip)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('H0001', 'MABUHAY HMO', '')",
          "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1002', 'BAUTISTA', 'ANA')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, AccountNum) "
          "VALUES ('9001', 'PH-8', 'PH', 1, 8000, 'D', 'H0001')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP, AccountNum) "
          "VALUES ('9001', 'MD', '1002', 1, 500, 'P', 'F', 'H0001')"});
    QString offered;
    QStringList doctors;
    modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]);
        int row = 0;
        for (int r = 1; r < w.grdList->GridRows(); ++r)
            if (w.grdList->CellText(r, frmSalaryDeduction::colIDNum) == "9001")
                row = r;
        ASSERT_GT(row, 0);
        offered = w.grdList->CellText(row, frmSalaryDeduction::colHB);
        EXPECT_EQ(lang::CurrencyOrZero(w.grdList->CellText(row, frmSalaryDeduction::colMD)), lang::Currency(400));
        modals.On<frmSalaryDeductionMD>([&doctors](frmSalaryDeductionMD& p) {
            for (int r = 1; r < p.grdProf->GridRows() - 1; ++r)
                doctors << p.grdProf->CellText(r, 1) + " " + p.grdProf->CellText(r, 3);
            p.cmdCancel->click();
        });
        typeInto(*w.grdList, row, frmSalaryDeduction::colMDDeduction, "1");
        w.Unload();
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(lang::CurrencyOrZero(offered), lang::Currency(1000));
    EXPECT_EQ(doctors, QStringList{"1001 400"});
}

// Printed: the employee's son's stay given to the HMO after its laboratory (1,000.00) and fee (400.00) were charged to
// the employee, with a pharmacy slip of 8,000.00 the HMO owes: a deduction of 1,000.01 from the salary was saved
// against the stay's 9,000.00, and the deductions lowered the HMO's account while the employee's still owed the bill.
// The save holds the deduction to what the employee's account owes and posts it under that account.
TEST_F(UnpaidAccountsTest, ADeductionIsHeldToAndPostedUnderTheEmployeesAccount)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('H0001', 'MABUHAY HMO', '')",
          "UPDATE Patient_Data..tbPatient SET AccountNum = 'H0001' WHERE IDNum = '9001'",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, AccountNum) "
          "VALUES ('9001', 'PH-8', 'PH', 1, 8000, 'D', 'H0001')"});
    modals.On<frmSalaryDeduction>([this](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]);
        ui::BillingGrid& grid = *w.grdList;
        ASSERT_EQ(grid.CellText(2, frmSalaryDeduction::colIDNum), "9001");
        modals.On<frmSalaryDeductionMD>([this](frmSalaryDeductionMD& p) {
            typeInto(*p.grdProf, 1, 4, "150");
            p.cmdSave->click();
        });
        typeInto(grid, 2, frmSalaryDeduction::colMDDeduction, "1");
        typeInto(grid, 2, frmSalaryDeduction::colHBDeduction, "1000.01");
        dialogs
            .Expect("A salary deduction cannot pass what the hospital bill owes: the hospital bill of stay 9001 owes "
                    "1,000.00, against a deduction of 1,000.01. Nothing was saved: please lower the deduction or "
                    "generate the list again.")
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[2]);
        typeInto(grid, 2, frmSalaryDeduction::colHBDeduction, "1000");
        dialogs.Expect("Data sucessfully save!").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[2]);
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(count("select count(*) from Billing..tbTolvLedger where IDNum = '9001' and RevenueID in ('SD', 'SF') "
                    "and AccountNum = 'E0001'"),
              2);
    EXPECT_EQ(count("select count(*) from Billing..tbTolvLedger where IDNum = '9001' and RevenueID in ('SD', 'SF')"),
              2);
}

TEST_F(UnpaidAccountsTest, ADoctorsDeductionTheServerRefusesRecordsNoneOfTheStaysDoctors)
{
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1002', 'BAUTISTA', 'ANA')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP) "
          "VALUES ('9001', 'MD', '1002', 1, 300, 'P', 'F')"});
    dynamic_cast<localserver::LocalConnection&>(*connection_)
        .RunNative("CREATE TRIGGER Billing.trRefuseSecondDoctor BEFORE INSERT ON tbTolvProfSalaryDeduction WHEN "
                   "NEW.DoctorID = '1002' BEGIN SELECT RAISE(ABORT, 'The doctor is on hold.'); END");
    modals.On<frmSalaryDeduction>([this](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]);
        ui::BillingGrid& grid = *w.grdList;
        modals.On<frmSalaryDeductionMD>([this](frmSalaryDeductionMD& p) {
            ASSERT_EQ(p.grdProf->GridRows(), 4);
            typeInto(*p.grdProf, 1, 4, "150");
            typeInto(*p.grdProf, 2, 4, "100");
            dialogs.Expect("The doctor is on hold.").WithStyle(ui::vbCritical);
            support::Click(p.cmdSave);
            EXPECT_TRUE(p.IsLoaded()) << "the pop-up stays as the user filled it";
            EXPECT_EQ(p.grdProf->CellText(1, 4), "150.00");
            p.Unload();
        });
        typeInto(grid, 2, frmSalaryDeduction::colMDDeduction, "1");
        w.Unload();
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(count("select count(*) from Billing..tbTolvProfSalaryDeduction"), 0);
}

TEST_F(UnpaidAccountsTest, DoctorsDeductionsAddUpToTheCentBeyondTheDigitsOfADouble)
{
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1002', 'BAUTISTA', 'ANA')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP) "
          "VALUES ('9001', 'MD', '1002', 1, 300, 'P', 'F')"});
    modals.On<frmSalaryDeduction>([this](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]);
        ui::BillingGrid& grid = *w.grdList;
        modals.On<frmSalaryDeductionMD>([this](frmSalaryDeductionMD& p) {
            typeInto(*p.grdProf, 1, 4, "12345678901234.56");
            typeInto(*p.grdProf, 2, 4, "0.03");
            support::Click(p.cmdSave);
            EXPECT_EQ(p.lblTotalDeduction->text(), "12345678901234.59");
        });
        typeInto(grid, 2, frmSalaryDeduction::colMDDeduction, "1");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colMDDeduction), "12345678901234.59");
        EXPECT_EQ(sent().filter("TOLV_UpdateProfDeduction"),
                  (QStringList{"Billing..TOLV_UpdateProfDeduction '9001', '00123', '1001', 12345678901234.56",
                               "Billing..TOLV_UpdateProfDeduction '9001', '00123', '1002', 0.03"}));
        w.Unload();
    });
    run("mnuSalaryDeduction");
}

TEST_F(UnpaidAccountsTest, ARefusedLineIsNamedAndNoSuccessIsShown)
{
    bool closed = true;
    const localserver::ProcedureFn save = localserver::Registry::FindProcedure("Billing", "sp_TOLV_SaveCharges");
    localserver::Registry::AddProcedure(
        "Billing", "sp_TOLV_SaveCharges",
        [&](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            if (closed && args.value(1).toString() == "P9002")
                throw db::Error("The visit is closed.");
            return save(context, args);
        });
    modals.On<frmSalaryDeduction>([this, &closed](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]); // every class
        ui::BillingGrid& grid = *w.grdList;
        typeInto(grid, 1, frmSalaryDeduction::colHBDeduction, "100");
        typeInto(grid, 2, frmSalaryDeduction::colHBDeduction, "200.5");
        dialogs.Expect("The visit is closed.").WithStyle(ui::vbCritical).WithTitle("Error!");
        dialogs.Expect("The salary deduction of these stays was not posted: P9002").WithStyle(ui::vbExclamation);
        support::Click(w.cmdOptions[2]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colHBDeduction), "0") << "posted once";
        // Once the visit takes it, a second Save posts the refused line and names no line of the first.
        closed = false;
        dialogs.Expect("Data sucessfully save!").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[2]);
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuSalaryDeduction");
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_SaveCharges", save);
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where RevenueID = 'SD' and Amount = 200.5"), 1);
}

// A deduction is an amount as any box's: the cell keeps and the save posts the cents it stores, text that is no
// amount is refused in its cell, and a row left at zero posts nothing.
TEST_F(UnpaidAccountsTest, ATypedDeductionKeepsItsCentsAndOneThatIsNoAmountIsRefused)
{
    modals.On<frmSalaryDeduction>([this](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]); // every class
        ui::BillingGrid& grid = *w.grdList;
        ASSERT_EQ(grid.CellText(1, frmSalaryDeduction::colHBDeduction), "0"); // left as listed
        dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbCritical).WithTitle("MESSAGE");
        typeInto(grid, 2, frmSalaryDeduction::colHBDeduction, "1-2");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colHBDeduction), "0");
        EXPECT_EQ(w.focusWidget(), grid.Entry());
        // Save takes the entry still open: refused again, nothing posted and no success told.
        dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbCritical).WithTitle("MESSAGE");
        w.cmdOptions[2]->click();
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(sent().filter("sp_TOLV_SaveCharges").size(), 0);
        typeInto(grid, 2, frmSalaryDeduction::colHBDeduction, "100.125");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colHBDeduction), "100.13");
        dialogs.Expect("Data sucessfully save!").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[2]);
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(sent().filter("sp_TOLV_SaveCharges").size(), 1);
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where RevenueID = 'SD' and Amount = 100.13"), 1);
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where RevenueID = 'SD'"), 1);
}

// The window's heading stands above its top frame; each caption of the frame reads on its own, to the
// left of its box, on the box's line; Cancel closes the window.
TEST_F(UnpaidAccountsTest, EachCaptionStandsLeftOfItsBoxAndCancelCloses)
{
    modals.On<frmSalaryDeduction>([](frmSalaryDeduction& w) {
        support::Activate(&w);
        EXPECT_EQ(w.Caption(), "Salary Deduction");
        QLabel* heading = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == QLatin1String("Salary Deduction"))
                heading = l;
        ASSERT_NE(heading, nullptr);
        const QRect frame(w.dtpPeriod[0]->parentWidget()->mapTo(&w, QPoint()), w.dtpPeriod[0]->parentWidget()->size());
        EXPECT_LT(heading->geometry().bottom(), frame.top());
        const struct {
            const char* caption;
            QWidget* box;
        } rows[] = {
            {"Report Period", w.dtpPeriod[0]}, {"Classification", w.txtClass[0]}, {"Payroll Date", w.cboPayrollDate}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.caption);
            EXPECT_EQ(support::CaptionBeforeBox(&w, row.caption, row.box), QString());
            EXPECT_EQ(row.box->mapTo(&w, QPoint()).x(), w.dtpPeriod[0]->mapTo(&w, QPoint()).x()) << "the boxes line up";
        }
        // The look-up button and the name follow the code, apart.
        const QRect code(w.txtClass[0]->mapTo(&w, QPoint()), w.txtClass[0]->size());
        const QRect find(w.cmdFind->mapTo(&w, QPoint()), w.cmdFind->size());
        const QRect name(w.txtClass[1]->mapTo(&w, QPoint()), w.txtClass[1]->size());
        EXPECT_LT(code.right(), find.left());
        EXPECT_LT(find.right(), name.left());
        support::Click(w.cmdOptions[1]); // Cancel closes the window
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuSalaryDeduction");
}

// A Generate that finds no stay leaves nothing of the earlier list to post.
TEST_F(UnpaidAccountsTest, AGenerateThatFindsNothingLeavesNoStayOfTheEarlierList)
{
    exec({"INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('OTH', 'OTHERS')"});
    modals.On<frmSalaryDeduction>([this](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]); // every class
        ui::BillingGrid& grid = *w.grdList;
        ASSERT_EQ(grid.CellText(1, frmSalaryDeduction::colIDNum), "P9002");
        typeInto(grid, 1, frmSalaryDeduction::colHBDeduction, "100");
        support::Focus(w.txtClass[0]);
        support::Type(w.txtClass[0], "OTH");
        support::Press(w.txtClass[0], Qt::Key_Tab);
        ASSERT_EQ(w.txtClass[1]->text(), "OTHERS");
        support::Click(w.cmdOptions[0]);
        ASSERT_EQ(grid.GridRows(), 11);
        for (int r = 1; r < grid.GridRows(); ++r) {
            EXPECT_EQ(grid.CellText(r, frmSalaryDeduction::colIDNum), "") << r;
            EXPECT_EQ(grid.CellText(r, frmSalaryDeduction::colHBDeduction), "") << r;
        }
        dialogs.Expect("Data sucessfully save!").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[2]);
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(sent().filter("sp_TOLV_SaveCharges").size(), 0);
}

// Two clerks deduct doctor 1001's fee of 400.00 on stay 9001 from salary, each in a window opened and filled before
// either saves: the second save finds the fee deducted already, names the doctor with his balance now and then, and
// deducts nothing more.
TEST_F(UnpaidAccountsTest, ADoctorsFeeDeductedMeanwhileOnAnotherWorkstationIsNotDeductedAgain)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    // The other workstation's clerk, whose doctors' deductions the server keeps apart from this one's.
    auto asOtherClerk = [&](const std::function<void()>& work) {
        AsWorkstation(other, [&] {
            ModTOLV::CurrentUser->Adopt(other, {"00456", "CLERK, BEN", "", "", "", false});
            work();
        });
    };
    frmSalaryDeduction second;
    auto fill = [this](frmSalaryDeduction& w) {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]);
        ui::BillingGrid& grid = *w.grdList;
        ASSERT_EQ(grid.CellText(2, frmSalaryDeduction::colIDNum), "9001");
        modals.On<frmSalaryDeductionMD>([](frmSalaryDeductionMD& p) {
            ASSERT_EQ(p.grdProf->CellText(1, 3), "400");
            typeInto(*p.grdProf, 1, 4, "400");
            p.cmdSave->click();
        });
        typeInto(grid, 2, frmSalaryDeduction::colMDDeduction, "1");
        EXPECT_EQ(grid.CellText(2, frmSalaryDeduction::colMDDeduction), "400");
    };
    modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& first) {
        fill(first);
        asOtherClerk([&] {
            second.Show(ui::Modeless);
            fill(second);
        });
        dialogs.Expect("Data sucessfully save!");
        support::Click(first.cmdOptions[2]);
    });
    run("mnuSalaryDeduction");
    asOtherClerk([&] {
        dialogs
            .Expect("The doctors' fees were changed on another workstation since they were loaded: doctor 1001's "
                    "balance on stay 9001 is 0.00 now, 400.00 then, against a deduction of 400.00. Nothing was saved: "
                    "please open the doctors' deductions of the stay again.")
            .WithStyle(ui::vbCritical);
        support::Click(second.cmdOptions[2]);
        EXPECT_TRUE(second.IsLoaded());
        second.Unload();
    });
    EXPECT_EQ(count("select count(*) from Billing..tbBillDailyBill where IDNum = '9001' and RevenueID = 'SF' and "
                    "ItemID = '1001'"),
              1);
}

// A pop-up opened again for the stay replaces the deduction it recorded (400.00 by 150.00); the other clerk deducts
// 250.00 meanwhile, and what each window deducts still fits the fee: both are saved.
TEST_F(UnpaidAccountsTest, DeductionsThatStillFitTheFeeAreSavedFromBothWorkstations)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmSalaryDeduction second;
    auto deduct = [this](frmSalaryDeduction& w, const char* amount) {
        modals.On<frmSalaryDeductionMD>([amount](frmSalaryDeductionMD& p) {
            typeInto(*p.grdProf, 1, 4, amount);
            p.cmdSave->click();
        });
        typeInto(*w.grdList, 2, frmSalaryDeduction::colMDDeduction, "1");
        EXPECT_EQ(w.grdList->CellText(2, frmSalaryDeduction::colMDDeduction), amount);
    };
    modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& first) {
        support::Activate(&first);
        support::Click(first.cmdOptions[0]);
        deduct(first, "400");
        deduct(first, "150");
        AsWorkstation(other, [&] {
            ModTOLV::CurrentUser->Adopt(other, {"00456", "CLERK, BEN", "", "", "", false});
            second.Show(ui::Modeless);
            support::Activate(&second);
            support::Click(second.cmdOptions[0]);
            deduct(second, "250");
            dialogs.Expect("Data sucessfully save!");
            support::Click(second.cmdOptions[2]);
        });
        dialogs.Expect("Data sucessfully save!");
        support::Click(first.cmdOptions[2]);
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(
        scalar("select sum(Amount) from Billing..tbBillDailyBill where IDNum = '9001' and RevenueID = 'SF'").toDouble(),
        400);
}

// Two workstations saving the same doctor's deduction at one moment, over several rounds: one is saved, the other
// refused on the balance read inside its save, and the fee is never deducted beyond what it was.
TEST(SalaryDeductionWorkstations, TwoDeductionsOfOneFeeAtOnceDeductItOnce)
{
    QTemporaryDir folder;
    {
        auto setup = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        // The fee is charged to an employee's account, whose fees a salary deduction may take.
        setup->Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, EmployeeID) VALUES ('E0001', "
                       "'REYES, ANA', '2019-0101')");
        setup->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP, "
                       "AccountNum) VALUES ('9001', 'MD', '1001', 1, 400, 'P', 'F', 'E0001')");
    }
    const QList<payroll::RecordedDeduction> recorded{{"9001", "1001", lang::Currency(400), lang::Currency(400)}};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int workstation, int) {
                const QString user = QString("0012%1").arg(workstation);
                connection.Execute(payroll::UpdateProfDeductionStatement("9001", user, "1001", lang::Currency(400)));
                session::InTransaction(connection, [&] {
                    if (const std::optional<QString> refusal =
                            payroll::SaveSalaryDeductions(connection, user, recorded))
                        throw db::Error(*refusal);
                });
                return QStringLiteral("saved");
            });
        EXPECT_EQ(outcomes.count("saved"), 1) << outcomes.join(" | ").toStdString();
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_EQ(reader->Execute("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RevenueID = 'SF'")
                      .Fields(0)
                      .Value()
                      .toDouble(),
                  400);
        reader->Execute("DELETE FROM Billing..tbBillDailyBill WHERE RevenueID = 'SF'");
        reader->Execute("DELETE FROM Billing..tbTolvProfSalaryDeduction");
    }
}
