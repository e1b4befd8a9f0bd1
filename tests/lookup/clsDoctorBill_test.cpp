/*
 * Runs the doctor bill search against three seeded bills and checks which bill the class holds
 * afterwards. A test registers a handler for the lookup window first, because the window opens
 * inside the search call and the handler plays the user. The pick comes back through LookupResult,
 * and the class then loads that row by its number. The connection's log shows which statements
 * this took.
 */
#include "LookupFixture.h"

#include "lookup/clsDoctorBill.h"
#include "lookup/frmLookupDocBill.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class DoctorBillTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // Bill numbers above 32,767 are ordinary numbers here.
        exec({"INSERT INTO Build_File..tbCoDoctorBill (DoctorBillID, DoctorID, Description, Amount) VALUES (40001, "
              "'7', 'CONSULTATION', 500)",
              "INSERT INTO Build_File..tbCoDoctorBill (DoctorBillID, DoctorID, Description, Amount) VALUES (40002, "
              "'7', 'CONSULTATION FOLLOW-UP', 350.25)",
              "INSERT INTO Build_File..tbCoDoctorBill (DoctorBillID, DoctorID, Description, Amount) VALUES (12, '8', "
              "'SURGERY', 20000)"});
    }
};

TEST_F(DoctorBillTest, SelectingABillLoadsIt)
{
    modals.On<frmLookupDocBill>([this](frmLookupDocBill& w) {
        EXPECT_EQ(w.Caption(), "Professional Fee");
        EXPECT_EQ(sent(), QStringList{"Build_File..sp_Bui_SearchDoctorBill '7', 'CONSULT'"});
        EXPECT_EQ(w.RowCount(), 2);
        EXPECT_FALSE(w.blnExactMatch);
        // Grid rows count from 1, so row 2 is the follow-up bill, 40002.
        w.grdLookup->SetRow(2);
        w.grdLookup->setFocus();
        QTest::keyClick(w.grdLookup, Qt::Key_Return);
    });
    clsDoctorBill bill;
    EXPECT_TRUE(bill.SearchDocBill("7", "CONSULT"));
    EXPECT_EQ(LookupResult, "40002");
    EXPECT_EQ(bill.DocCode(), 40002);
    EXPECT_EQ(bill.Description(), "CONSULTATION FOLLOW-UP");
    // The raw value counts ten-thousandths: 350.25 x 10000 = 3502500.
    EXPECT_EQ(bill.Amount(), lang::Currency::FromRaw(3502500));
    EXPECT_EQ(sent().last(), "Select * From Build_File..tbCoDoctorBill Where DoctorBillID = 40002");

    // The bill already held costs no query; 0 resets.
    connection_->Log().Clear();
    EXPECT_TRUE(bill.LoadDoctorBill(40002));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(bill.LoadDoctorBill(0));
    EXPECT_EQ(bill.DocCode(), 0);
    EXPECT_EQ(bill.Description(), "");
}

TEST_F(DoctorBillTest, OneMatchIsStillShownAndNoMatchCancels)
{
    modals.On<frmLookupDocBill>([](frmLookupDocBill& w) {
        EXPECT_EQ(w.RowCount(), 1); // the window is shown for one bill too
        w.cmdOptions[1]->click();
    });
    clsDoctorBill bill;
    // An empty search text still finds the doctor's bill; the handler selects no row, so the
    // button takes the one already current.
    EXPECT_TRUE(bill.SearchDocBill("8", ""));
    EXPECT_EQ(bill.DocCode(), 12);

    modals.On<frmLookupDocBill>([](frmLookupDocBill& w) {
        EXPECT_FALSE(w.grdLookup->isEnabled());
        EXPECT_FALSE(w.cmdOptions[1]->isEnabled());
        QTest::keyClick(w.txtSearch, Qt::Key_Escape);
    });
    EXPECT_FALSE(bill.SearchDocBill("7", "XRAY"));
    EXPECT_EQ(LookupResult, "");
    EXPECT_EQ(bill.DocCode(), 12); // kept
}

TEST_F(DoctorBillTest, ABillGoneFromTheTableResetsTheClass)
{
    modals.On<frmLookupDocBill>([this](frmLookupDocBill& w) {
        // Deleting the row while the window is open leaves a valid pick whose load by number then
        // finds nothing.
        connection_->Execute("DELETE FROM Build_File..tbCoDoctorBill WHERE DoctorBillID = 12");
        w.cmdOptions[1]->click();
    });
    clsDoctorBill bill;
    // A starting value other than 0 makes the 0 at the end proof of a reset.
    bill.SetDocBillID(5);
    EXPECT_FALSE(bill.SearchDocBill("8", "SUR"));
    EXPECT_EQ(bill.DocCode(), 0);
    EXPECT_EQ(bill.DocBillID(), 0);
}

TEST_F(DoctorBillTest, ADoctorCodeThatIsNoNumberFailsBeforeTheWindow)
{
    clsDoctorBill bill;
    EXPECT_ANY_THROW(bill.SearchDocBill("DR7", "X"));
    EXPECT_EQ(modals.Shown<frmLookupDocBill>(), 0);
}
