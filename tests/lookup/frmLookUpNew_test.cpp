/*
 * Checks the search for a code by typed text, for doctors and tenants, revenue items and doctor
 * categories. The SQL text is compared on its own first; the classes then search a small seeded
 * database. A search that finds exactly one row loads its code at once, while none, several or a
 * failed statement bring up the window, whose choice comes back through LookupResult. Window
 * scripts are registered before the search call, since that call does not return until the window
 * has closed.
 */
#include "LookupFixture.h"

#include "lookup/clsDocCategory.h"
#include "lookup/clsDoctor.h"
#include "lookup/clsRevenue.h"
#include "lookup/frmLookUpNew.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The text is trimmed and put in upper case before the statement is chosen. A code is compared
// with "=", a name with a prefix pattern: "0012" looks for DoctorID '0012', while " cruz " becomes
// Like 'CRUZ%'. Letters can still be a code, as RN is for revenue, whereas RA is searched as a
// name. Type 1 reads doctors and tenants with UNION ALL, so a code present in both tables yields
// two rows.
TEST(LookUpNewSql, ByCodeOrByNameAndType)
{
    struct Case {
        const char* name;
        short type;
        const char* text;
        const char* sql;
    };
    const Case cases[] = {
        {"doctor by name", 1, " cruz ",
         "Select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName, '') as DoctorName, "
         "DoctorID as "
         "Code "
         "From Build_File..tbCoDoctor Where LastName Like 'CRUZ%' UNION ALL  Select isnull(Name,'') as DoctorName, "
         "TenantID as Code From Build_File..tbCoTenant Where Name Like 'CRUZ%'"},
        {"doctor by code", 1, "0012",
         "Select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName, '') as DoctorName, "
         "DoctorID as "
         "Code "
         "From Build_File..tbCoDoctor Where DoctorID = '0012' UNION ALL  Select isnull(Name,'') as DoctorName, "
         "TenantID as Code From Build_File..tbCoTenant Where TenantID = '0012'"},
        {"revenue RN is a code", 2, " rn ",
         "Select isnull(ItemName,'') as ItemName, RevenueID as Code From Build_File..tbCoRevenueCode Where RevenueID = "
         "'RN' ORDER by ItemName"},
        {"revenue by name", 2, "RA",
         "Select isnull(ItemName,'') as ItemName, RevenueID as Code From Build_File..tbCoRevenueCode Where ItemName "
         "Like 'RA%' ORDER by ItemName"},
        {"empty text lists everything", 3, "",
         "Select isnull(Category,'') as ItemName, CategoryID as Code From Build_File..tbCoDocCategory Where Category "
         "Like '%' ORDER by Category"},
        {"apostrophe doubled", 3, "o'neil",
         "Select isnull(Category,'') as ItemName, CategoryID as Code From Build_File..tbCoDocCategory Where Category "
         "Like 'O''NEIL%' ORDER by Category"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup::LookUpNewSql(c.type, QString::fromLatin1(c.text)), QString::fromLatin1(c.sql)) << c.name;
}

// The rows are picked for the number of matches they give: CRUZ is also the start of CRUZADO, 200
// is a code in both tables, and MEDC begins just one name.
class CodeLookupTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('101', 'CRUZ', "
              "'JUAN', 'P')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('102', "
              "'CRUZADO', 'ANA', NULL)",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('200', 'SANTOS', "
              "'REY', 'L')",
              "INSERT INTO Build_File..tbCoTenant (TenantID, Name) VALUES ('200', 'SANTOS PHARMACY')",
              "INSERT INTO Build_File..tbCoTenant (TenantID, Name) VALUES ('300', 'MEDCARE CLINIC')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('RN', 'ROOM AND BOARD')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('RA', 'RADIOLOGY')",
              "INSERT INTO Build_File..tbCoDocCategory (CategoryID, Category) VALUES ('1', 'SURGEON')"});
    }
};

TEST_F(CodeLookupTest, OneMatchIsTakenWithoutTheWindow)
{
    clsDoctor doctor;
    EXPECT_TRUE(doctor.SearchDoctor("MEDC")); // a name prefix gives the tenant's code
    EXPECT_EQ(doctor.Code(), "300");
    EXPECT_EQ(doctor.Description(), "MEDCARE CLINIC");
    EXPECT_EQ(modals.Shown<frmLookUpNew>(), 0);
    // The search yields only the code; this second statement, by that code, is the one that fills
    // in the description.
    EXPECT_EQ(
        sent().last(),
        "Select DoctorID, isnull(LastName,'') + ', ' + isnull(FirstName,'') +  ' ' + isnull(MiddleName, '') as "
        "DoctorName "
        "From Build_File..tbCoDoctor Where DoctorID = '300' UNION ALL Select TenantID as DoctorID, isnull(Name, '') as "
        "DoctorName From Build_File..tbCoTenant Where TenantID = '300'");

    // Emptying the log first lets the next check see what LoadDoctor alone sends; the statements
    // of the search would otherwise still be listed.
    connection_->Log().Clear();
    EXPECT_TRUE(doctor.LoadDoctor("300")); // already loaded: no statement
    EXPECT_TRUE(sent().isEmpty());

    clsRevenue revenue;
    EXPECT_TRUE(revenue.SearchRevenue(" rn"));
    EXPECT_EQ(revenue.Code(), "RN");
    EXPECT_EQ(revenue.Description(), "ROOM AND BOARD");
}

TEST_F(CodeLookupTest, SeveralMatchesShowTheWindowAndSelectTakesTheCode)
{
    // 200 is both a doctor and a tenant: two rows, so the window is shown; the first row wins.
    modals.On<frmLookUpNew>([](frmLookUpNew& w) {
        EXPECT_EQ(w.Caption(), "Rental Account");
        EXPECT_EQ(w.RowCount(), 2);
        EXPECT_EQ(w.grdLookup->TextMatrix(1, 0), "SANTOS, REY L");
        w.grdLookup->setFocus();
        // The script sets no row, so Enter takes the row the grid starts on, the first.
        QTest::keyClick(w.grdLookup, Qt::Key_Return);
    });
    clsDoctor doctor;
    EXPECT_TRUE(doctor.SearchDoctor("200"));
    EXPECT_EQ(LookupResult, "200");
    // Both rows carry code 200, so the code cannot tell them apart. Loading by it meets the doctor
    // and the tenant again, and the doctor's row, being first, gives the description.
    EXPECT_EQ(doctor.Description(), "SANTOS, REY L");
}

TEST_F(CodeLookupTest, CancelLeavesTheClassAsItWas)
{
    clsDoctor doctor;
    // Loading 101 first gives the class something to lose; a cancelled search must leave both its
    // code and its description alone.
    ASSERT_TRUE(doctor.LoadDoctor("101"));
    modals.On<frmLookUpNew>([](frmLookUpNew& w) {
        EXPECT_FALSE(w.blnExactMatch);
        QTest::keyClick(w.txtSearch, Qt::Key_Escape);
    });
    EXPECT_FALSE(doctor.SearchDoctor("CRUZ"));
    EXPECT_EQ(LookupResult, "");
    EXPECT_EQ(doctor.Code(), "101");
    EXPECT_EQ(doctor.Description(), "CRUZ, JUAN P");
}

TEST_F(CodeLookupTest, SearchingInTheWindowAndItsKeys)
{
    modals.On<frmLookUpNew>([](frmLookUpNew& w) {
        // Nothing found: grid and Select disabled.
        EXPECT_EQ(w.RowCount(), 0);
        EXPECT_FALSE(w.cmdOptions[1]->isEnabled());
        // Key clicks add to what the box already holds, so it is emptied before typing.
        w.txtSearch->clear();
        QTest::keyClicks(w.txtSearch, "cru");
        EXPECT_EQ(w.txtSearch->text(), "CRU");
        QTest::keyClick(w.txtSearch, Qt::Key_Return); // search: two doctors, focus to the grid
        EXPECT_EQ(w.RowCount(), 2);
        EXPECT_TRUE(w.cmdOptions[1]->isEnabled());
        EXPECT_FALSE(w.blnExactMatch);
        // Backspace in the grid shortens the search text by one character; a letter starts anew.
        w.txtSearch->setText("CRU ");
        QTest::keyClick(w.grdLookup, Qt::Key_Backspace);
        // The trailing space does not count as the character removed: "CRU " is trimmed to "CRU"
        // and then loses its U. Cutting the raw text would have left "CRU".
        EXPECT_EQ(w.txtSearch->text(), "CR");
        QTest::keyClick(w.grdLookup, Qt::Key_S);
        EXPECT_EQ(w.txtSearch->text(), "S");
        // Changing the text does not search again by itself, so the grid still lists the two
        // doctors found for CRU, and row 2 is CRUZADO.
        w.grdLookup->SetRow(2);
        w.cmdOptions[1]->click();
    });
    clsDoctor doctor;
    EXPECT_TRUE(doctor.SearchDoctor("XYZ"));
    EXPECT_EQ(doctor.Code(), "102");
    // The middle name is NULL, which isnull turns into empty text; the space put before it remains
    // at the end. Without isnull, the NULL would make the whole joined name NULL.
    EXPECT_EQ(doctor.Description(), "CRUZADO, ANA ");
}

TEST_F(CodeLookupTest, DoctorCategoryAndAFailingLookUp)
{
    clsDocCategory category;
    EXPECT_TRUE(category.SearchDoctorCategory("1"));
    EXPECT_EQ(category.Description(), "SURGEON");
    // A blank code counts as a successful load that empties the class, unlike the unknown code 9
    // below, which is reported as a failure.
    EXPECT_TRUE(category.LoadDoctorCategory(""));
    EXPECT_EQ(category.Code(), "");
    EXPECT_FALSE(category.LoadDoctorCategory("9"));

    // A statement the server refuses: the error text, then the window with nothing to select.
    static_cast<localserver::LocalConnection&>(*connection_).RunNative("DROP TABLE Build_File.tbCoRevenueCode");
    dialogs.Expect("no such table: Build_File.tbCoRevenueCode").WithStyle(ui::vbOKOnly);
    // After the error message the search goes on as if nothing had been found, so the window still
    // opens and needs a script to close it.
    modals.On<frmLookUpNew>([](frmLookUpNew& w) {
        EXPECT_FALSE(w.grdLookup->isEnabled());
        EXPECT_FALSE(w.cmdOptions[1]->isEnabled());
        w.cmdOptions[0]->click();
    });
    clsRevenue revenue;
    EXPECT_FALSE(revenue.SearchRevenue("RA"));
}
