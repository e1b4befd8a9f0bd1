/*
 * Opens the modal pick-list windows of the look-ups on an embedded server holding a few known
 * rows, and checks which SQL they send, what the user can choose and what the caller reads back. A
 * test first registers a script with modals.On, then fills the window's caption, criteria and
 * query, directly or through a search class, and shows it. The script plays the user while the
 * modal show is still running, so the result fields are read after it returns. The windows are
 * shared Default() instances that keep their fields between showings, which is why several tests
 * check that an old result does not pass for a new one. Statements are compared through sent(),
 * where the fixtures' own inserts do not appear.
 */
#include "LookupFixture.h"

#include "lookup/LookupSupport.h"
#include "lookup/clsMultipleCompany.h"
#include "lookup/clsSearchDepartment.h"
#include "lookup/frmARSearcher.h"
#include "lookup/frmSearchCompany.h"
#include "lookup/frmSearchPatient.h"
#include "lookup/frmSearchPatientBatch.h"
#include "lookup/frmSearchRevenue.h"
#include "lookup/frmSearchVend.h"
#include "platform/ui/FlexGrid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

TEST(PickListText, PlaceholderTakesTheSearchTextEverywhere)
{
    // Each ## in the query is replaced, not just the first.
    EXPECT_EQ(lookup::ReplaceCriteria("X '##','##'", "AB"), "X 'AB','AB'");
    EXPECT_EQ(lookup::ReplaceCriteria("X '##'", ""), "X ''");
    // Without a ## the criteria is dropped and the query comes back as it was; the windows rely on
    // this for queries that take no search text.
    EXPECT_EQ(lookup::ReplaceCriteria("X '0'", "AB"), "X '0'");
    // The quote is doubled, so O'HARA stays inside its SQL string literal instead of ending it
    // early.
    EXPECT_EQ(lookup::ReplaceCriteria("X '##'", "O'HARA"), "X 'O''HARA'");
}

// Companies and departments whose names are picked so that each search text gives a known count: A
// finds two companies, B one, and an empty text all three. NU finds D1 and D2, which also share
// the revenue code RN, while D2 has no amount.
class PickListTest : public LookupTest {
protected:
    void SetUp() override
    {
        // The base opens the database, so it has to run before the inserts.
        LookupTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C001', 'ACME CORP')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'ACME FOODS')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C003', 'BETA BANK')",
              "INSERT INTO Build_File..tbCoDepartment (DepartmentID, Department, RevenueID, Amount) VALUES ('D1', "
              "'NURSING', 'RN', 100)",
              "INSERT INTO Build_File..tbCoDepartment (DepartmentID, Department, RevenueID, Amount) VALUES ('D2', "
              "'NUTRITION', 'RN', NULL)",
              "INSERT INTO Build_File..tbCoDepartment (DepartmentID, Department, RevenueID, Amount) VALUES ('D3', "
              "'PHARMACY', 'PH', 5)"});
    }
};

// The query is a template: its ## takes Criteria when the window opens, then the content of the
// search box after each key. Rows have the company name first and the account second, and the
// account is what comes back as ResultCode.
TEST_F(PickListTest, VendorListReRunsTheQueryAsTheUserTypes)
{
    ModTOLV::HospitalName = "ST. LUKE GENERAL HOSPITAL";
    // Registered before Show, because the modal call does not return until this script has closed
    // the window.
    modals.On<frmSearchVend>([this](frmSearchVend& w) {
        EXPECT_EQ(w.Caption(), "Vendors");
        // The name is set in capitals above and shown in proper case.
        EXPECT_EQ(w.lblHospital->text(), "St. Luke General Hospital");
        EXPECT_EQ(sent(),
                  QStringList{"Select Company, AccountNum From Build_File..tbCoCompany Where Company Like 'A%'"});
        EXPECT_EQ(w.lblTotal->text(), "2");
        EXPECT_EQ(w.txtSearchStr->text(), ""); // the criteria is not put into the box
        // The box turns typed letters into capitals, and the query is built from the converted
        // text.
        QTest::keyClicks(w.txtSearchStr, "b");
        EXPECT_EQ(w.txtSearchStr->text(), "B");
        EXPECT_EQ(sent().last(), "Select Company, AccountNum From Build_File..tbCoCompany Where Company Like 'B%'");
        EXPECT_EQ(w.lblTotal->text(), "1");
        QTest::keyClick(w.txtSearchStr, Qt::Key_Backspace); // Backspace is typing too
        // The box is empty again, so the pattern is a bare % and all three companies return.
        EXPECT_EQ(sent().last(), "Select Company, AccountNum From Build_File..tbCoCompany Where Company Like '%'");
        EXPECT_EQ(w.lblTotal->text(), "3");
        // Moving in the list copies column 1 into the box without running the query.
        const int before = sent().size();
        w.grdDispWindow->setFocus();
        QTest::keyClick(w.grdDispWindow, Qt::Key_Down);
        // The list starts on its first data row, ACME CORP, so one Down lands on ACME FOODS;
        // Return then chooses that row, giving C002 below.
        EXPECT_EQ(w.txtSearchStr->text(), "ACME FOODS");
        EXPECT_EQ(sent().size(), before);
        QTest::keyClick(w.grdDispWindow, Qt::Key_Return);
    });
    frmSearchVend& w = frmSearchVend::Default();
    w.SearchCaption = "Vendors";
    w.Criteria = "A";
    w.Query = "Select Company, AccountNum From Build_File..tbCoCompany Where Company Like '##%'";
    w.Show(ui::Modal);
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "C002");
}

// With no match the grid still has a row under its header, and that blank row must not be taken
// for a choice: Select is disabled and Enter, in the box or in the grid, leaves the window open.
TEST_F(PickListTest, NoRowsLeavesAHeaderAndABlankRowAndNothingToChoose)
{
    modals.On<frmSearchVend>([](frmSearchVend& w) {
        EXPECT_EQ(w.lblTotal->text(), "0");
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        EXPECT_EQ(w.grdDispWindow->Rows(), 2);
        QTest::keyClick(w.txtSearchStr, Qt::Key_Return);
        w.grdDispWindow->setFocus();
        QTest::keyClick(w.grdDispWindow, Qt::Key_Return);
        EXPECT_TRUE(w.IsLoaded());
        QTest::keyClick(w.grdDispWindow, Qt::Key_Escape); // Esc cancels in this window
    });
    frmSearchVend& w = frmSearchVend::Default();
    // Set to true beforehand so that the false checked at the end can only come from this showing.
    w.Valid = true; // a result of an earlier showing does not count
    w.SearchCaption = "Vendors";
    w.Criteria = "ZZZ";
    w.Query = "Select Company, AccountNum From Build_File..tbCoCompany Where Company Like '##%'";
    w.Show(ui::Modal);
    EXPECT_FALSE(w.Valid);
}

TEST_F(PickListTest, RevenueListHasNoSearchBoxAndReadsTheAmount)
{
    // Shows the list once and takes the given grid row, counted from 1 because row 0 is the
    // header. The pointer returned is the shared default window, so a second pick overwrites the
    // fields of the first.
    auto pick = [this](int row) {
        modals.On<frmSearchRevenue>([row](frmSearchRevenue& w) {
            // Asks whether the box would show within its window, which does not depend on the
            // window itself being on screen.
            EXPECT_FALSE(w.txtSearchStr->isVisibleTo(&w));
            EXPECT_EQ(w.cmdSelect->text(), "&OK");
            w.grdDispWindow->SetRow(row);
            w.cmdSelect->click();
        });
        frmSearchRevenue& w = frmSearchRevenue::Default();
        w.SearchCaption = "Department List";
        w.Query = "Billing..sp_Tolv_SearchDepartment 'RN'";
        w.Show(ui::Modal);
        return &w;
    };
    frmSearchRevenue* w = pick(1);
    EXPECT_EQ(sent(), QStringList{"Billing..sp_Tolv_SearchDepartment 'RN'"});
    EXPECT_TRUE(w->Valid);
    EXPECT_EQ(w->ResultCode, "D1");
    EXPECT_EQ(w->Description, "NURSING");
    EXPECT_EQ(w->Amount, lang::Currency(100));
    w = pick(2); // a NULL amount reads as 0
    EXPECT_EQ(w->Amount, lang::Currency());

    // For this client code the list gives column 1 no width and leaves Amount alone. D1, the first
    // row, has an amount of 100, so a value still at zero shows that it was not read.
    ModTOLV::ClientCode = "ZORBIL";
    w->Amount = 0;
    modals.On<frmSearchRevenue>([](frmSearchRevenue& f) {
        EXPECT_EQ(f.grdDispWindow->ColWidth(1), 0);
        f.cmdSelect->click();
    });
    w->Show(ui::Modal);
    EXPECT_EQ(w->ResultCode, "D1");
    EXPECT_EQ(w->Amount, lang::Currency()); // not read for this client
}

// An exact code is answered by mode '0' of the procedure without a window. Text that is no code,
// such as NU, opens the list, which is filled by mode '1'.
TEST_F(PickListTest, DepartmentByExactCodeOrFromTheList)
{
    clsSearchDepartment department;
    EXPECT_TRUE(department.SearchDepartment("D3"));
    EXPECT_EQ(department.Code(), "D3");
    EXPECT_EQ(department.Description(), "PHARMACY");
    EXPECT_EQ(modals.Shown<frmARSearcher>(), 0);
    EXPECT_EQ(sent(), QStringList{"BILLING..sp_TOLV_SearchDepartment '0','D3'"});

    modals.On<frmARSearcher>([this](frmARSearcher& w) {
        EXPECT_EQ(w.Caption(), "List of Departments");
        EXPECT_TRUE(w.grdDispWindow->horizontalHeader()->font().bold());
        EXPECT_EQ(sent().last(), "BILLING..sp_TOLV_SearchDepartment '1','NU'");
        EXPECT_EQ(w.RowCount(), 2);
        // Typing runs the query with the trimmed text and leaves Criteria as it was.
        QTest::keyClicks(w.txtSearchStr, "nur' ");
        // The apostrophe is not accepted and the letters become capitals, but the trailing space
        // stays in the box; only the text sent in the query is trimmed.
        EXPECT_EQ(w.txtSearchStr->text(), "NUR ");
        EXPECT_EQ(sent().last(), "BILLING..sp_TOLV_SearchDepartment '1','NUR'");
        EXPECT_EQ(w.Criteria, "NU");
        EXPECT_EQ(w.RowCount(), 1);
        QTest::keyClick(w.txtSearchStr, Qt::Key_Return); // chooses the top visible row
    });
    EXPECT_TRUE(department.SearchDepartment("NU"));
    EXPECT_EQ(department.Code(), "D1");
    EXPECT_EQ(department.Description(), "NURSING");

    modals.On<frmARSearcher>([](frmARSearcher& w) { QTest::keyClick(w.txtSearchStr, Qt::Key_Escape); });
    // XX is no department, so the list opens, and Escape in the search box cancels it.
    EXPECT_FALSE(department.SearchDepartment("XX"));
    EXPECT_EQ(department.Code(), "D1"); // the last successful search stays
}

TEST_F(PickListTest, ARSearcherChoosesNothingWithoutADataRow)
{
    modals.On<frmARSearcher>([](frmARSearcher& w) {
        EXPECT_EQ(w.RowCount(), 0);
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        w.grdDispWindow->setFocus();
        // A Qt item view receives its mouse events on the viewport, so the double click is sent
        // there rather than to the grid.
        QTest::mouseDClick(w.grdDispWindow->viewport(), Qt::LeftButton);
        QTest::keyClick(w.txtSearchStr, Qt::Key_Return); // no rows: Enter moves on instead
        EXPECT_TRUE(w.IsLoaded());
        w.cmdCancel->click();
    });
    frmARSearcher& w = frmARSearcher::Default();
    w.SearchCaption = "List of Companies";
    w.Criteria = "QQQ";
    w.Query = "BILLING..sp_TOLV_SearchDepartment '1','##'";
    w.Show(ui::Modal);
    EXPECT_FALSE(w.Valid);
}

// Admission 100 gets two accounts to choose from: company C001 from its billing master row, and
// the patient's own account, whose number equals the hospital number 00001234. They are listed in
// that order, the second as PERSONAL.
class CompanyPickListTest : public PickListTest {
protected:
    void SetUp() override
    {
        PickListTest::SetUp();
        exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
              // The patient's own account answers for the admission, whose guarantor answers to it.
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', "
              "'00001234')",
              "INSERT INTO Patient_Data..tbPatientGuarantor (IDNum, GuarantorName) VALUES ('100', 'PEDRO')"});
    }
};

TEST_F(CompanyPickListTest, ChoosingAPersonalAccountAndCancelling)
{
    modals.On<frmSearchCompany>([this](frmSearchCompany& w) {
        EXPECT_EQ(w.Caption(), "Companies");
        EXPECT_EQ(sent(), QStringList{"billing..sp_Tolv_SearchMultipleCompany '100'"});
        ASSERT_EQ(w.lvwDispWindow->topLevelItemCount(), 2);
        EXPECT_EQ(w.lvwDispWindow->topLevelItem(1)->text(0), "PERSONAL");
        // Typing re-runs the same query: it has no placeholder.
        QTest::keyClicks(w.txtSearchStr, "x");
        // One run on opening and one for the single key typed.
        EXPECT_EQ(sent().size(), 2);
        EXPECT_EQ(sent().last(), "billing..sp_Tolv_SearchMultipleCompany '100'");
        w.lvwDispWindow->setCurrentItem(w.lvwDispWindow->topLevelItem(1));
        w.cmdSelect->click();
    });
    // The same object serves the three calls below, so that what a cancelled call leaves in it can
    // be seen.
    clsMultipleCompany account;
    EXPECT_TRUE(account.Validate("100"));
    EXPECT_EQ(account.AccountNum(), "00001234");
    EXPECT_EQ(account.Company(), "PERSONAL");
    // The chosen account is looked up among the companies afterwards. No company was inserted
    // under 00001234, yet the name stays PERSONAL.
    EXPECT_EQ(sent().last(), "select * from BUILD_FILE..tbCoCompany where AccountNum = '00001234'");

    // The close box counts as Cancel, although the window opens with the last choice's Valid.
    modals.On<frmSearchCompany>([](frmSearchCompany& w) {
        EXPECT_TRUE(w.Valid);
        w.close();
    });
    EXPECT_FALSE(account.Validate("100"));
    // Cancel gives false; the earlier code stays in ResultCode and the class keeps its account.
    modals.On<frmSearchCompany>([](frmSearchCompany& w) { w.cmdCancel->click(); });
    EXPECT_FALSE(account.Validate("100"));
    // ResultCode alone does not tell a choice from a cancel; the caller has to go by the returned
    // value.
    EXPECT_EQ(frmSearchCompany::Default().ResultCode, "00001234");
    EXPECT_EQ(account.Company(), "PERSONAL");
}

TEST_F(CompanyPickListTest, ACompanyAccountAndAnEmptyList)
{
    modals.On<frmSearchCompany>([](frmSearchCompany& w) {
        w.lvwDispWindow->setCurrentItem(w.lvwDispWindow->topLevelItem(0));
        w.lvwDispWindow->setFocus();
        QTest::keyClick(w.lvwDispWindow, Qt::Key_Return);
    });
    clsMultipleCompany account;
    EXPECT_TRUE(account.Validate("100"));
    EXPECT_EQ(account.AccountNum(), "C001");
    EXPECT_EQ(account.Company(), "ACME CORP");

    modals.On<frmSearchCompany>([](frmSearchCompany& w) {
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        // Admission 999 has no accounts, so the list's frame is disabled along with Select, and
        // Enter in the box does not close the window.
        EXPECT_FALSE(w.fraDispWinFrame->isEnabled());
        QTest::keyClick(w.txtSearchStr, Qt::Key_Return);
        EXPECT_TRUE(w.IsLoaded());
        w.cmdCancel->click();
    });
    EXPECT_FALSE(account.Validate("999"));
}

// Builds on the bare schema rather than on PickListTest, so C001 is an employee's account here and
// not ACME CORP. Stays 100, 101 and 103 have hospital charges under RN; stay 102 has only an MD
// charge.
class PayrollPickListTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // The stays are charged to an employee's account, whose hospital bill a salary deduction may take.
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, EmployeeID) VALUES ('C001', 'CRUZ, ANA', "
              "'2019-0101')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, DrCr, Amount, AccountNum) "
              "VALUES ('100', 'RN', 'D', 800, 'C001')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, DrCr, Amount, AccountNum) "
              "VALUES ('101', 'RN', 'D', 300, 'C001')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, DrCr, Amount, AccountNum) "
              "VALUES ('102', 'MD', 'D', 300, 'C001')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, DrCr, Amount, AccountNum) "
              "VALUES ('103', 'RN', 'D', 50, 'C001')"});
    }
    // The stays as the salary-deduction windows' procedure would give them.
    static QString query()
    {
        // The totals are literals, independent of the charges inserted above. Stay 101 has 300
        // charged but a total of 0, so it passes the check for being listed and is still refused
        // when chosen; 103 does the same with NULL.
        return "Select 'CRUZ, JUAN' as [Patient Name], '100' as IDNUM, 800 as HB, 0 as PF, 800 as [Hospital Bill], "
               "'C001' as AccountNum, '01/05/2024' as AdmDate "
               "UNION ALL Select 'CRUZ, JUAN', '101', 300, 0, 0, 'C001', '02/05/2024' "
               "UNION ALL Select 'CRUZ, JUAN', '102', 0, 300, 300, 'C001', '03/05/2024' "
               "UNION ALL Select 'CRUZ, JUAN', '103', NULL, NULL, NULL, 'C001', '04/05/2024'";
    }
    // Runs one showing from start to end. The script must close the window, and the reference
    // returned is the shared default instance with the result of that showing.
    frmSearchPatient& show(std::function<void(frmSearchPatient&)> script)
    {
        modals.On<frmSearchPatient>(std::move(script));
        frmSearchPatient& w = frmSearchPatient::Default();
        w.SearchCaption = "Patient's List";
        w.Criteria = "CRUZ";
        w.Criteria1 = "X";
        w.Query = query();
        w.Show(ui::Modal);
        return w;
    }
};

TEST_F(PayrollPickListTest, OnlyStaysWithABillForDeductionAreListedAndAPositiveTotalIsChosen)
{
    frmSearchPatient& w = show([this](frmSearchPatient& f) {
        // Each stay's bill is checked on the server before it is listed. For 102 the function
        // gives nothing above zero, so three of the query's four rows remain.
        EXPECT_TRUE(sent().contains("Select 1 where Billing.dbo.fn_ComputeHospitalBillForDeduction('102') > 0  "));
        ASSERT_EQ(f.lvwDispWindow->topLevelItemCount(), 3); // 102 is all professional fees
        EXPECT_EQ(f.lvwDispWindow->headerItem()->text(4), "Total Hospital Bill");
        f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
        f.cmdSelect->click();
    });
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "100");
    EXPECT_EQ(w.HBAmount, lang::Currency(800));
    EXPECT_EQ(w.Amount, lang::Currency(800));
}

TEST_F(PayrollPickListTest, AZeroOrNullTotalIsRefusedWithItsMessage)
{
    // These are positions in the filtered list: with 102 left out, 100 is row 0, 101 is row 1 and
    // 103 is row 2.
    for (int row : {1, 2}) { // 101 has a total of 0, 103 a NULL one
        // The message appears while the modal window is still running, so it has to be expected
        // before the window is shown.
        dialogs.Expect("Cannot Proceed. Patient must have greater than zero Hospital Bill!")
            .WithStyle(ui::vbInformation)
            .WithTitle("Message");
        frmSearchPatient& w = show([row](frmSearchPatient& f) {
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(row));
            f.lvwDispWindow->setFocus();
            QTest::keyClick(f.lvwDispWindow, Qt::Key_Return);
        });
        EXPECT_FALSE(w.Valid) << row;
        // The refusal also closes the window; the user does not get to pick another row in the
        // same showing.
        EXPECT_FALSE(w.IsLoaded());
        EXPECT_EQ(w.Amount, lang::Currency());
    }
}

TEST_F(PickListTest, BatchPatientListRunsItsCompleteQueryAndReturnsStayAndInvoice)
{
    modals.On<frmSearchPatientBatch>([this](frmSearchPatientBatch& w) {
        EXPECT_EQ(w.cmdSelect->text(), "&OK");
        QTest::keyClick(w.grdDispWindow, Qt::Key_Escape); // Esc does nothing in this window
        EXPECT_TRUE(w.IsLoaded());
        QTest::keyClicks(w.txtSearchStr, "z"); // no placeholder: the same query again
        // QStringList(2, text) is a list of two equal entries: the run on opening and the one
        // after the z.
        EXPECT_EQ(
            sent(),
            QStringList(
                2,
                "Select '100' as IDNum, 'CRUZ, JUAN' as Name, 1 as A, 2 as B, 'INV-7' as InvoiceNum, 'X' as Hidden"));
        // Grid columns count the query's columns from 1, so 6 is the one named Hidden, kept in the
        // grid at zero width.
        EXPECT_EQ(w.grdDispWindow->ColWidth(6), 0);
        w.cmdSelect->click();
    });
    frmSearchPatientBatch& w = frmSearchPatientBatch::Default();
    w.SearchCaption = "Patient's List";
    w.Query = "Select '100' as IDNum, 'CRUZ, JUAN' as Name, 1 as A, 2 as B, 'INV-7' as InvoiceNum, 'X' as Hidden";
    w.Show(ui::Modal);
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "100");
    // The invoice comes from the query's fifth column, the stay in ResultCode from its first.
    EXPECT_EQ(w.InvoiceNum, "INV-7");
}

// Uses stored procedures in place of plain selects, with the ## as one of the procedure's
// arguments.
TEST_F(PickListTest, CallersProcedureQueriesFillTheLists)
{
    exec({"INSERT INTO ACCOUNTING..VEND (VENDORID, VendorName, VendorClass) VALUES ('V1', 'DELA CRUZ, PEDRO', 'C')",
          "INSERT INTO ACCOUNTING..VEND (VENDORID, VendorName, VendorClass) VALUES ('V2', 'DRUGSTORE INC', 'S')",
          "UPDATE Build_File..tbCoCompany SET Class = 'CORP' WHERE AccountNum = 'C002'"});
    modals.On<frmSearchVend>([](frmSearchVend& w) {
        // Both vendor names begin with D; the class argument 'C' leaves only V1.
        EXPECT_EQ(w.RowCount(), 1); // the disbursing officers only
        w.cmdSelect->click();
    });
    frmSearchVend& vend = frmSearchVend::Default();
    vend.SearchCaption = "Disbursing Officers";
    vend.Criteria = "D";
    vend.Query = "ACCOUNTING..sp_Search_Vend '0', '##', 'C'";
    vend.Show(ui::Modal);
    EXPECT_EQ(vend.ResultCode, "V1");

    modals.On<frmARSearcher>([](frmARSearcher& w) {
        // Row 2 is the second data row, ACME FOODS, after ACME CORP.
        w.grdDispWindow->SetRow(2);
        w.cmdSelect->click();
    });
    frmARSearcher& companies = frmARSearcher::Default();
    companies.SearchCaption = "List of Companies";
    companies.Criteria = "ACME";
    companies.Query = "BILLING..sp_TOLV_SearchCompany '0','##'";
    companies.Show(ui::Modal);
    EXPECT_EQ(companies.ResultCode, "C002");
    EXPECT_EQ(companies.Description, "ACME FOODS");
    // Code carries the company's class, which the update at the start of the test gave to C002,
    // while ResultCode carries the account number.
    EXPECT_EQ(companies.Code, "CORP");
}
