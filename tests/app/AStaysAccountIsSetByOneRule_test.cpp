#include "ClerksAtTheWindows.h"
#include "accounts/frmUpdateStockcardAccountNum.h"

// Whichever window sets a stay's account (the move window, the receivable header, the account box of transaction
// entry, the partition), the same account is refused or taken, and the stay, its header and its lines follow alike.
namespace app_tests {

class AStaysAccountIsSetByOneRule : public ClerksAtTheWindows {};

// A company whose file says inactive is refused by every window that would put the stay or a line on it: nothing
// is owed by it afterwards, and the stay stays on its account.
TEST_F(AStaysAccountIsSetByOneRule, AnInactiveCompanyIsRefusedByThePartition)
{
    laboratoryOf(1000);
    Answers told(Answers::Questions::Yes);
    typeInPartition("C0888", "600");
    EXPECT_TRUE(owes("C0888").IsZero()) << told.all();
    EXPECT_EQ(owes("E0777"), lang::Currency(1000)) << told.all();
    // An active company typed alike is given its share.
    typeInPartition("C0777", "600");
    EXPECT_EQ(owes("C0777"), lang::Currency(600)) << told.all();
}

TEST_F(AStaysAccountIsSetByOneRule, AnInactiveCompanyIsRefusedByTheMoveWindow)
{
    laboratoryOf(1000);
    Answers told(Answers::Questions::Yes);
    typeInMoveWindow("C0888");
    EXPECT_EQ(accountOfStay(), "E0777") << told.all();
    EXPECT_EQ(accountOfHeader(), "E0777") << told.all();
    EXPECT_TRUE(owes("C0888").IsZero()) << told.all();
    EXPECT_FALSE(told.saidSuccess()) << told.all();
}

TEST_F(AStaysAccountIsSetByOneRule, AnInactiveCompanyIsRefusedByTheReceivableHeader)
{
    laboratoryOf(1000);
    Answers told(Answers::Questions::Yes);
    typeInHeader(stay, "C0888");
    EXPECT_EQ(accountOfStay(), "E0777") << told.all();
    EXPECT_EQ(accountOfHeader(), "E0777") << told.all();
    EXPECT_TRUE(owes("C0888").IsZero()) << told.all();
}

// A charge typed under a closed company's account in transaction entry's account box is not owed by it.
TEST_F(AStaysAccountIsSetByOneRule, AnInactiveCompanyIsRefusedByTransactionEntrysAccountBox)
{
    laboratoryOf(1000);
    Answers told(Answers::Questions::Yes);
    typeInTransactionEntry("C0888", {"LB", "LB101", "CS7782", "3", "", "", ""});
    EXPECT_TRUE(owes("C0888").IsZero()) << told.all();
    // An active company typed alike is charged the line.
    typeInTransactionEntry("C0777", {"LB", "LB101", "CS7783", "3", "", "", ""});
    EXPECT_GT(owes("C0777"), lang::Currency()) << told.all();
}

// The right to move a stay is the Update Account right wherever the clerk types the account: without it the move
// window is not offered, and the receivable header does not move the stay either.
TEST_F(AStaysAccountIsSetByOneRule, AClerkWithoutTheUpdateAccountRightMovesNoStayFromTheHeader)
{
    laboratoryOf(1000);
    data_->Execute("Update Billing..tbFinancialUserSettings Set UpdateAccount = 0 Where UserID = '00101' And "
                   "FormType = '3'");
    Answers told(Answers::Questions::Yes);
    typeInMoveWindow("C0777");
    ASSERT_EQ(accountOfStay(), "E0777") << "the move window moved the stay without the right: " << told.all();
    typeInHeader(stay, "C0777");
    EXPECT_EQ(accountOfStay(), "E0777") << told.all();
    EXPECT_EQ(accountOfHeader(), "E0777") << told.all();
    EXPECT_TRUE(owes("C0777").IsZero()) << told.all();
    EXPECT_EQ(owes("E0777"), lang::Currency(1000)) << told.all();
}

// With the right, the header and the move window move the stay with every line it owes: the new account owes the
// whole bill and the old one nothing, as each window leaves it.
TEST_F(AStaysAccountIsSetByOneRule, TheHeaderAndTheMoveWindowMoveTheStayWithItsLines)
{
    laboratoryOf(1000);
    {
        Answers told(Answers::Questions::Yes);
        typeInHeader(stay, "C0777");
        EXPECT_EQ(accountOfStay(), "C0777") << told.all();
        EXPECT_EQ(accountOfHeader(), "C0777") << told.all();
        EXPECT_EQ(owes("C0777"), lang::Currency(1000)) << told.all();
        EXPECT_TRUE(owes("E0777").IsZero()) << told.all();
    }
    moveStayTo("E0777");
    EXPECT_EQ(accountOfHeader(), "E0777");
    EXPECT_EQ(owes("E0777"), lang::Currency(1000));
    EXPECT_TRUE(owes("C0777").IsZero());
}

// A stay moved, then paid in transaction entry (the account box left as the window offers it), then refunded its
// excess: the payment and the refund land on the account the stay was moved to, which owes nothing at the end, and
// the first account is left owing nothing.
TEST_F(AStaysAccountIsSetByOneRule, AStayMovedThenPaidThenRefundedSettlesOnTheAccountItWasMovedTo)
{
    laboratoryOf(1000);
    moveStayTo("C0777");
    // 1,700.00 paid on the laboratory's 1,000.00 and the doctor's 500.00: 200.00 to refund.
    transactionEntry(3, {"PY", "PY7001", "1", "1700", ""});
    EXPECT_EQ(owesInAll("C0777"), lang::Currency(-200));
    EXPECT_TRUE(owesInAll("E0777").IsZero());
    refundVoucher(stay, "200", 0);
    EXPECT_TRUE(owesInAll("C0777").IsZero());
    EXPECT_TRUE(owesInAll("E0777").IsZero());
    EXPECT_TRUE(owesInAll().IsZero());
}

// A stay not yet discharged is moved as a discharged one is: the stay and its header alike.
TEST_F(AStaysAccountIsSetByOneRule, AStayWithNoDischargeIsMovedWhole)
{
    laboratoryOf(1000);
    data_->Execute("Update Patient_Data..tbPatient Set DcrDate = NULL Where IDNum = '7000771'");
    moveStayTo("C0777");
    EXPECT_EQ(accountOfStay(), "C0777");
    EXPECT_EQ(accountOfHeader(), "C0777");
}

// The charge-slip window shows a slip of a moved stay under the account the stay was moved to: the account the slip
// is charged to is the stay's now, as every other reader of the slip's lines says.
TEST_F(AStaysAccountIsSetByOneRule, TheChargeSlipWindowShowsAMovedStaysSlipUnderItsNewAccount)
{
    laboratoryOf(1000);
    data_->Execute("INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('7000771', 'CS7781', "
                   "'E0777')");
    moveStayTo("C0777");
    ASSERT_EQ(owes("C0777"), lang::Currency(1000));
    Answers told(Answers::Questions::Yes);
    frmMain::Default().Item("mnuUpdateAccount")->trigger();
    frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
    ASSERT_TRUE(w.IsLoaded());
    support::Activate(&w);
    support::Focus(w.txtRefNum);
    QTest::keyClicks(w.txtRefNum, "CS7781");
    QTest::keyClick(w.txtRefNum, Qt::Key_Return);
    EXPECT_EQ(w.txtCurrentAccount->text(), "C0777") << told.all();
    w.Unload();
}

} // namespace app_tests
