/*
 * Tests the payment window in its three modes: allocating a receipt to an assessment, adjusting an
 * earlier allocation and revoking an assessment line. A test scripts the expected dialogs, opens
 * the window through its menu command, types into its boxes and clicks, then compares the
 * statements sent and the rows stored. The boxes depend on each other: an assessment is loaded
 * first, then a line is chosen, then a receipt is entered and last an amount. What is left on the
 * assessment and on the receipt limits an allocation, and both are followed to the cent.
 */
#include "RentalsFixture.h"
#include "lookup/ctlGrid.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/LocalConnection.h"
#include "rentals/RentalRecords.h"
#include "rentals/frmPayment.h"
#include "support/OddAmounts.h"
#include "support/db/ServerConnection.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using PayCol = frmPayment::Column;

// Ends the refusals that concern the amount. Refusals about the chosen line or a missing receipt
// come without it.
const QString kCheck = "\r\nPlease check your entry before proceeding.";

// 102R: the rent (12,000.00, paid 6,000.00 from RR000102), its withholding tax (-600.00) and electricity
// (950.00), 6,350.00 unpaid. 101R: rent 15,000.00, tax -750.00, electricity 1,200.00, 15,450.00 unpaid.
// RR000103 has 18,600.00 left, RR000104 500.00 of rent (and a laboratory line of 300.00 that pays no rent).
class Payments : public RentalsTest {
protected:
    void SetUp() override
    {
        // The base goes first because server_ is inherited from it. The fixed clock then makes the
        // insert statements predictable, with '12/14/2026 10:30:05 AM' as their TransDate.
        RentalsTest::SetUp();
        server_->SetClock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5)));
    }

    // Runs a menu command with drive as the script for the window it opens. The script is
    // registered before the command runs, and the count of shown windows must rise by exactly one,
    // so a command that opens nothing fails the test instead of skipping every check inside the
    // script.
    void open(const char* command, std::function<void(frmPayment&)> drive)
    {
        const int before = modals.Shown<frmPayment>();
        modals.On<frmPayment>(std::move(drive));
        run(command);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // statement.
        ASSERT_EQ(modals.Shown<frmPayment>(), before + 1);
    }

    // Selecting everything first makes the keys replace the old text, so an empty text would leave
    // the box as it was. Return is what makes the window look up an assessment or a receipt; pass
    // false to leave the text typed but not entered.
    static void typeInto(QLineEdit* box, const QString& text, bool enter = true)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
    }
    // Clicks a line of the grid, as a clerk chooses the line to act on.
    static void chooseLine(frmPayment& w, int row)
    {
        // Rows here count the header as 0 while the table's model counts data rows only, so row 1
        // is model row 0, and the column shifts by one in the same way. The click goes to the
        // viewport because that is the widget of a table that receives mouse events.
        QTableWidget& grid = *w.grdCharges->grdGrid;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(row - 1, PayCol::colRevenueID - 1)).center());
    }
    // Reads the seven columns from RevenueID to the revenue name, leaving out the zero-width
    // column 0. Entry 0 of the result is therefore the RevenueID and entry 4 the receipt number.
    static QStringList line(frmPayment& w, int row)
    {
        QStringList texts;
        for (short c = PayCol::colRevenueID; c <= PayCol::colRevenueName; ++c)
            texts << w.grdCharges->GetText(short(row), c);
        return texts;
    }
    // An assessment loaded, one of its lines chosen, a receipt and an amount typed.
    static void prepare(frmPayment& w, const QString& refNum, int row, const QString& receipt, const QString& amount)
    {
        // The order matters: the receipt box stays closed until a line is chosen, and the amount
        // box until a receipt with a rental line is entered. An empty receipt or amount skips its
        // step, which lets a test stop halfway. The amount is typed without Return.
        typeInto(w.txtAssessmentNum, refNum);
        chooseLine(w, row);
        if (!receipt.isEmpty())
            typeInto(w.txtORNumber, receipt);
        if (!amount.isEmpty())
            typeInto(w.txtORAmount, amount, false);
    }
    // Gives a line's receipt and status as one text: "RR000103/1" when paid, "/0" when open and
    // "REVOKED/R" when revoked. It reads a single value, so it suits only assessments with one
    // line for that revenue.
    QString lineMark(const QString& refNum, const QString& revenue)
    {
        return scalar("Select isnull(ORNumber,'') + '/' + isnull(RecordStatus,'') from Billing..tbCashAssessment "
                      "where RefNum = '" +
                      refNum + "' and RevenueID = '" + revenue + "'")
            .toString();
    }
    // Counts adjustments too, since they are stored in the same table as negative amounts.
    // Comparing the count before and after shows whether a refused action wrote a row.
    int allocations() { return count("Select count(*) from Billing..tbRentalLumpSum"); }
};

// The three commands share one window class and differ in caption, visible buttons and visible
// boxes. They run one after another in one test, so settings left over from an earlier mode would
// show up in the next.
TEST_F(Payments, EachCommandSetsItsModeUp)
{
    open("mnuPayment", [](frmPayment& w) {
        EXPECT_EQ(w.windowTitle(), "Post Payment");
        EXPECT_EQ(w.PaymentType, "P");
        EXPECT_FALSE(w.cmdSave->isHidden());
        EXPECT_EQ(w.cmdSave->text(), "&Allocate");
        for (QWidget* hidden : {static_cast<QWidget*>(w.cmdAdjust), static_cast<QWidget*>(w.cmdRevoke),
                                static_cast<QWidget*>(w.Label7), static_cast<QWidget*>(w.txtAdjustment)})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_EQ(w.txtORAmount->text(), "0");
        // The receipt and its amount open when a line is chosen; the boxes the window fills never do.
        for (QLineEdit* box :
             {w.txtORNumber.data(), w.txtORAmount.data(), w.txtRevenueID.data(), w.txtRevenueName.data(),
              w.txtRemittance.data(), w.txtRevenueAmount.data(), w.txtAdjustment.data()})
            EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
        // Even without an assessment there is a blank line under the header, so an empty grid has
        // two rows, not one.
        EXPECT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(w.grdCharges->Cols(), 8);
        EXPECT_EQ(line(w, 0),
                  QStringList({"RevenueID", "Description", "Quantity", "Amount", "OR Number", "Status", ""}));
        EXPECT_EQ(w.grdCharges->GetColWidth(0), 0);
        EXPECT_TRUE(w.cmdSearchRevenue->isEnabled());
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << "Cancel closes the window";
    });
    open("mnuPaymentAdjust", [](frmPayment& w) {
        EXPECT_EQ(w.windowTitle(), "Post Adjust");
        EXPECT_EQ(w.PaymentType, "A");
        EXPECT_FALSE(w.cmdAdjust->isHidden());
        for (QWidget* hidden : {static_cast<QWidget*>(w.cmdSave), static_cast<QWidget*>(w.cmdRevoke),
                                static_cast<QWidget*>(w.Label5), static_cast<QWidget*>(w.txtRemittance)})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_FALSE(w.txtAdjustment->isHidden());
        w.Unload();
    });
    open("mnuRevoke", [](frmPayment& w) {
        EXPECT_EQ(w.windowTitle(), "Post Payment") << "a caption set for one load lasts that load only";
        EXPECT_FALSE(w.cmdRevoke->isHidden());
        EXPECT_EQ(w.cmdRevoke->text(), "&Revoke Assessment ");
        for (QWidget* hidden : {static_cast<QWidget*>(w.cmdSave), static_cast<QWidget*>(w.cmdAdjust),
                                static_cast<QWidget*>(w.Label3), static_cast<QWidget*>(w.txtORNumber),
                                static_cast<QWidget*>(w.Label4), static_cast<QWidget*>(w.txtORAmount),
                                static_cast<QWidget*>(w.Label5), static_cast<QWidget*>(w.txtRemittance),
                                static_cast<QWidget*>(w.Label7), static_cast<QWidget*>(w.txtAdjustment)})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_TRUE(w.txtRevenueID->isReadOnly());
        // Revoke mode keeps the search button in view but disabled, unlike the boxes it hides.
        EXPECT_FALSE(w.cmdSearchRevenue->isEnabled());
        EXPECT_FALSE(w.cmdSearchRevenue->isHidden());
        EXPECT_FALSE(w.cmdCancel->isHidden());
        w.Unload();
    });
}

TEST_F(Payments, AnAssessmentLoadsItsLinesAndALineAndReceiptFillTheBoxes)
{
    open("mnuPayment", [this](frmPayment& w) {
        typeInto(w.txtAssessmentNum, "101r");
        EXPECT_EQ(w.txtAssessmentNum->text(), "101R");
        EXPECT_EQ(w.txtOccupant->text(), "ALCANTARA, RAMON SISON");
        // The header and three lines: rent, withholding tax and electricity.
        EXPECT_EQ(w.grdCharges->Rows(), 4);
        // Clearing the log here makes the first statement after it the load of 102R.
        connection_->Log().Clear();
        typeInto(w.txtAssessmentNum, "102R");
        EXPECT_EQ(sent().first(), "BILLING..sp_Tolv_LoadAssessmentDetails '102R'");
        EXPECT_EQ(w.txtOccupant->text(), "BUENAVENTURA, CARMELA YAP");
        EXPECT_EQ(line(w, 1),
                  QStringList({"28", "CLINIC ROOM MAB-302", "1.00", "12,000.00", "RR000102", "1", "CLINIC RENTAL"}));
        EXPECT_EQ(line(w, 2), QStringList({"WT", "WITHHOLDING TAX - RENTAL", "1.00", "-600.00", "", "0",
                                           "WITHHOLDING TAX - RENTAL"}));
        // A shorter assessment after a longer one leaves none of the first one's lines.
        typeInto(w.txtAssessmentNum, "104R");
        EXPECT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(line(w, 1)[1], "PARKING SLOT");
        typeInto(w.txtAssessmentNum, "999R");
        EXPECT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(line(w, 1), QStringList({"", "", "", "", "", "", ""})) << "an assessment without lines shows none";

        // The receipt box takes nothing before a line is chosen, and says so.
        typeInto(w.txtAssessmentNum, "102R");
        dialogs.Expect("Please select the assessment entry to be allocated.")
            .WithStyle(ui::vbInformation)
            .WithTitle("IMPORTANT");
        // The expectation is set before the key is sent because the dialog comes up during typing.
        // One letter is enough to trigger it, and that letter must not stay in the box.
        typeInto(w.txtORNumber, "R", false);
        EXPECT_EQ(w.txtORNumber->text(), "");
        chooseLine(w, 3);
        EXPECT_EQ(w.txtRevenueID->text(), "13");
        EXPECT_EQ(w.txtRevenueName->text(), "ELECTRICITY");
        // The chosen electricity line is only 950.00, but the box shows 12,000.00 - 600.00 +
        // 950.00 - 6,000.00 = 6,350.00. Payments are limited by the assessment, not by the line
        // they are booked on.
        EXPECT_EQ(w.txtRevenueAmount->text(), "6350") << "the balance of the whole assessment";
        EXPECT_FALSE(w.txtORNumber->isReadOnly());

        // A receipt without a rental line gives no amount and opens nothing, and the clerk is told why.
        dialogs.Expect("Receipt LS000001 has no rental line, so it cannot pay a rental assessment.")
            .WithStyle(ui::vbInformation)
            .WithTitle("Information");
        typeInto(w.txtORNumber, "LS000001");
        EXPECT_EQ(w.txtORAmount->text(), "0");
        EXPECT_TRUE(w.txtORAmount->isReadOnly());
        EXPECT_EQ(w.txtRemittance->text(), "");
        typeInto(w.txtORNumber, "RR000104");
        EXPECT_EQ(w.txtRemittance->text(), "500") << "only the receipt's rental lines pay rent";
        EXPECT_FALSE(w.txtORAmount->isReadOnly());
        // The key filter drops the letter, the space and the minus sign but keeps digits and the
        // point, which leaves 12.5.
        typeInto(w.txtORAmount, "1a 2.5-", false);
        EXPECT_EQ(w.txtORAmount->text(), "12.5");
        w.Unload();
    });
    open("mnuPaymentAdjust", [](frmPayment& w) {
        prepare(w, "102R", 1, "RR000102", "");
        EXPECT_EQ(w.txtAdjustment->text(), "6000") << "what the receipt paid on the assessment";
        w.Unload();
    });
}

TEST_F(Payments, AllocateMarksTheRevenuesLinesAndWritesTheAllocation)
{
    open("mnuPayment", [this](frmPayment& w) {
        // The amount is the full balance, 15,000.00 - 750.00 + 1,200.00, and the receipt covers it
        // with 18,600.00.
        prepare(w, "101R", 1, "RR000103", "15450");
        dialogs.Expect("Are you sure you want to allocate OR Payment?").WithStyle(ui::vbYesNo).WithTitle("IMPORTANT");
        dialogs.Expect("Payment has been successfully allocated.").WithStyle(ui::vbInformation).WithTitle("MESSAGE");
        connection_->Log().Clear();
        support::Click(w.cmdSave);
        const QStringList statements = sent().filter(QRegularExpression("^(Update|Insert)"));
        // The line is marked first and the allocation inserted second, so the two have to succeed
        // or fail together. The condition on RecordStatus keeps a revoked line of the same revenue
        // from being marked as paid.
        EXPECT_EQ(statements,
                  QStringList({"Update Billing..tbCashassessment set ORNumber = 'RR000103', RecordStatus = '1', "
                               "isPartial = 1 where Refnum = '101R' and RevenueID = '28' and "
                               "isnull(RecordStatus,'') <> 'R'",
                               "Insert Billing..tbRentalLumpSum (TransDate,RevenueID, RefNum, ORNumber,Amount, UserID) "
                               "Values('12/14/2026 10:30:05 AM','28','101R','RR000103','15450','00123')"}));
        // Emptied for the next assessment.
        EXPECT_EQ(w.txtAssessmentNum->text(), "");
        EXPECT_EQ(w.txtRevenueID->text(), "");
        EXPECT_EQ(w.txtORAmount->text(), "0");
        EXPECT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(line(w, 1)[0], "");
        w.Unload();
    });
    EXPECT_EQ(lineMark("101R", "28"), "RR000103/1");
    // Only the lines of the chosen revenue take the receipt number. The tax line stays open
    // although the payment covers the whole assessment.
    EXPECT_EQ(lineMark("101R", "WT"), "/0");
    EXPECT_EQ(count("Select count(*) from Billing..tbCashAssessment where RefNum = '101R' and isPartial = 1"), 1);
    EXPECT_EQ(scalar("Select Amount from Billing..tbRentalLumpSum where ORNumber = 'RR000103'").toDouble(), 15450.0);
}

// A clerk may paste the receipt's amount as printed, with its grouping: the allocation is the amount checked.
TEST_F(Payments, APastedAmountIsAllocatedAsTheAmountChecked)
{
    open("mnuPayment", [this](frmPayment& w) {
        prepare(w, "101R", 1, "RR000103", "");
        QGuiApplication::clipboard()->setText("1,000.50");
        w.txtORAmount->selectAll();
        // Pasting gets past the filter on single keys, so the comma reaches the box. The statement
        // below must still carry the plain number 1000.5.
        QTest::keyClick(w.txtORAmount, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(w.txtORAmount->text(), "1,000.50");
        dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
        dialogs.Expect("Payment has been successfully allocated.");
        connection_->Log().Clear();
        support::Click(w.cmdSave);
        EXPECT_EQ(sent().filter("Insert"),
                  QStringList({"Insert Billing..tbRentalLumpSum (TransDate,RevenueID, RefNum, ORNumber,Amount, UserID) "
                               "Values('12/14/2026 10:30:05 AM','28','101R','RR000103','1000.5','00123')"}));
        w.Unload();
    });
    // The same 1,000.50 comes off both sides: 15,450.00 becomes 14,449.50 on the assessment and
    // 18,600.00 becomes 17,599.50 on the receipt.
    EXPECT_EQ(rentals::GetAssessmentRemaining("101R").ToString(), "14449.5");
    EXPECT_EQ(rentals::GetReceiptRemaining("RR000103").ToString(), "17599.5");
}

// Pasted past the key filter, each odd amount shows, once the box is left, the cents the allocation stores,
// or is refused with nothing stored and the focus on the box.
TEST_F(Payments, ThePaymentShowsWhatIsAllocatedOrRefusesIt)
{
    const QString refusal = "Please input amount for allocation." + kCheck;
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        // Undoes the previous round, so that each amount meets the full balance and the full
        // receipt. Without it, earlier allocations would use up what is left, and later amounts
        // would be refused for the wrong reason.
        exec({"Delete from Billing..tbRentalLumpSum where ORNumber = 'RR000103'",
              "Update Billing..tbCashAssessment set ORNumber = null, RecordStatus = '0', isPartial = 0 where RefNum = "
              "'101R'"});
        const QString stored = odd.stored;
        open("mnuPayment", [&](frmPayment& w) {
            prepare(w, "101R", 1, "RR000103", "");
            QGuiApplication::clipboard()->setText(odd.typed);
            w.txtORAmount->selectAll();
            QTest::keyClick(w.txtORAmount, Qt::Key_V, Qt::ControlModifier);
            // An empty stored value stands for a text that is refused as soon as the box is left.
            // A negative one is accepted and reformatted on leaving, and is refused only when
            // Allocate is clicked.
            if (stored.isEmpty())
                dialogs.Expect(refusal);
            support::Press(w.txtORAmount, Qt::Key_Tab);
            if (!stored.isEmpty()) {
                EXPECT_EQ(w.txtORAmount->text(), stored);
                if (stored.startsWith('-')) {
                    dialogs.Expect(refusal);
                } else {
                    dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
                    dialogs.Expect("Payment has been successfully allocated.");
                }
                support::Click(w.cmdSave);
            }
            // Checked inside the loop so that a dialog that never came up is reported under the
            // amount that missed it.
            dialogs.Verify();
            if (stored.isEmpty() || stored.startsWith('-'))
                EXPECT_EQ(QApplication::focusWidget(), w.txtORAmount.data());
            w.Unload();
        });
        // A sum over no rows is null, which becomes an empty text here. That matches both kinds of
        // refusal: the unreadable amounts and the negative ones.
        const QVariant kept = scalar("Select sum(Amount) from Billing..tbRentalLumpSum where ORNumber = 'RR000103'");
        EXPECT_EQ(kept.isNull() ? QString() : lang::PlainAmount(lang::CCur(kept)),
                  stored.startsWith('-') ? QString() : stored);
    }
}

// The cases follow the order of the window's checks: each gets past the checks of the cases above
// it and fails at its own. The last one passes them all and is stopped by the clerk's No.
TEST_F(Payments, AllocateRefusesInOrderAndWritesNothing)
{
    // Prepares two states that the fixture lacks: a revoked electricity line on 103R, and receipt
    // RR000199, whose 500.00 of rent is already allocated in full to 104R.
    exec({"Update Billing..tbCashAssessment set ORNumber = 'REVOKED', RecordStatus = 'R' where RefNum = '103R' and "
          "RevenueID = '13'",
          "Insert Billing..tbCashORMaster (RefNum, TransDate, Amount, RevenueID) Values ('RR000199', "
          "'12/05/2026', 500, '28')",
          "Insert Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount, UserID) Values "
          "('12/05/2026', '28', '104R', 'RR000199', 500, '00123')"});
    // The amounts sit one cent past their limit. 15450.01 breaks the assessment's balance while
    // the receipt still has 18,600.00; 500.01 is far below that balance but breaks the receipt's
    // 500.00.
    const struct {
        const char* name;
        const char* refNum;
        int row; // 0: no line chosen
        const char* receipt;
        const char* amount;
        QString message;
        int style;
        const char* title;
    } cases[] = {
        {"no line chosen", "101R", 0, "", "", "Please select the assessment entry to be allocated.", ui::vbInformation,
         "IMPORTANT"},
        {"no receipt", "101R", 1, "", "", "Please enter the Receipt Number.", ui::vbCritical, "IMPORTANT"},
        {"a lone point", "101R", 1, "RR000103", ".", "Please input amount for allocation." + kCheck, ui::vbInformation,
         "Information"},
        {"a revoked line", "103R", 3, "RR000103", "100", "Selected entry has been revoked.", ui::vbInformation,
         "MESSAGE"},
        {"a receipt used up", "101R", 1, "RR000199", "100", "There are zero amount remaining for allocation" + kCheck,
         ui::vbInformation, "Information"},
        {"a cent above the balance", "101R", 1, "RR000103", "15450.01",
         "Total amount entered is greater than remaining balance." + kCheck, ui::vbInformation, "Information"},
        {"a cent above the receipt's rent", "101R", 1, "RR000104", "500.01",
         "Total amount entered is greater than remaining amount for allocation." + kCheck, ui::vbInformation,
         "Information"},
        {"answered No", "101R", 1, "RR000104", "500", "Are you sure you want to allocate OR Payment?", ui::vbYesNo,
         "IMPORTANT"},
    };
    // Taken after the preparation above, so the row inserted for RR000199 is already part of the
    // count.
    const int before = allocations();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("mnuPayment", [&](frmPayment& w) {
            // Needed for the case without a chosen line, which never reaches prepare. For the
            // other cases prepare enters the number again and just reloads the assessment.
            typeInto(w.txtAssessmentNum, c.refNum);
            if (c.row > 0)
                prepare(w, c.refNum, c.row, c.receipt, c.amount);
            auto& expected = dialogs.Expect(c.message).WithStyle(c.style).WithTitle(c.title);
            if (c.style == ui::vbYesNo)
                expected.Answer(ui::vbNo);
            support::Click(w.cmdSave);
            // Confirms the refusal before the window is closed, so it must have come from the
            // click on Allocate.
            dialogs.Verify();
            EXPECT_EQ(w.txtAssessmentNum->text(), c.refNum) << "the window keeps its boxes";
            w.Unload();
        });
    }
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(lineMark("101R", "28"), "/0");
}

// What the boxes show was read when the receipt was entered and can be out of date once the clerk
// answers. Allocate must therefore check the remainders again after the Yes and before it writes.
TEST_F(Payments, AllocateReadsTheRemaindersAgainWhenItWrites)
{
    open("mnuPayment", [this](frmPayment& w) {
        prepare(w, "101R", 1, "RR000103", "1000");
        EXPECT_EQ(w.txtRemittance->text(), "18600");
        // Another workstation allocates most of the receipt while the question is up.
        dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes).WhileShown([this] {
            // Takes 18,000.00 of the 18,600.00, which leaves 600.00. The 1,000.00 in the box was
            // within the limit when the question came up and no longer is when it is answered.
            connection_->Execute("Insert Billing..tbRentalLumpSum (TransDate,RevenueID, RefNum, ORNumber,Amount, "
                                 "UserID) Values('12/14/2026','28','103R','RR000103','18000','00777')");
        });
        dialogs.Expect("Total amount entered is greater than remaining amount for allocation." + kCheck)
            .WithStyle(ui::vbInformation)
            .WithTitle("Information");
        support::Click(w.cmdSave);
        EXPECT_EQ(w.txtORAmount->text(), "1000.00");
        w.Unload();
    });
    EXPECT_EQ(lineMark("101R", "28"), "/0");
    // The one row is the other workstation's; the refused allocation added none.
    EXPECT_EQ(count("Select count(*) from Billing..tbRentalLumpSum where ORNumber = 'RR000103'"), 1);
}

// On a server the allocations are held from before the remainders are read again until the rows are written.
TEST_F(Payments, OnAServerAllocateAndAdjustHoldTheAllocations)
{
    // Wraps the local connection and records the calls made through it, which makes the
    // transaction and the lock visible to the test. Adopting it as the current user's connection
    // puts it under the window.
    auto server = std::make_shared<support::ServerConnection>(connection_);
    ModTOLV::CurrentUser->Adopt(server, {"00123", "Clerk", "", "billing-srv", "", false});
    const struct {
        const char* command;
        const char* refNum;
        const char* receipt;
        const char* question;
        const char* done;
    } cases[] = {
        {"mnuPayment", "101R", "RR000103", "Are you sure you want to allocate OR Payment?",
         "Payment has been successfully allocated."},
        {"mnuPaymentAdjust", "102R", "RR000102", "Are you sure you want to adjust OR Payment?",
         "Payment has been successfully adjusted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        open(c.command, [&](frmPayment& w) {
            prepare(w, c.refNum, 1, c.receipt, "1000");
            dialogs.Expect(c.question).Answer(ui::vbYes);
            dialogs.Expect(c.done);
            // Cleared after the boxes are filled, so that only the calls caused by the button
            // remain.
            server->calls.clear();
            // Just one of the two buttons is visible in each mode, so a hidden Allocate means that
            // the window is adjusting.
            support::Click(w.cmdSave->isHidden() ? w.cmdAdjust : w.cmdSave);
            w.Unload();
        });
        ASSERT_FALSE(server->calls.isEmpty());
        // The lock must directly follow BEGIN. TABLOCKX takes the whole table exclusively and
        // HOLDLOCK keeps it until the transaction ends, so no other workstation can add an
        // allocation between the new reading of the remainders and the insert.
        EXPECT_EQ(server->calls.mid(server->calls.indexOf("BEGIN"), 2),
                  QStringList({"BEGIN", "SELECT COUNT(*) FROM Billing..tbRentalLumpSum WITH (TABLOCKX, HOLDLOCK)"}));
        EXPECT_EQ(server->calls.last(), "COMMIT");
    }
}

TEST_F(Payments, AFailureBetweenTheMarkAndTheAllocationLeavesNeither)
{
    // The trigger makes the insert fail after the line has already been marked. The mark then has
    // to be rolled back too, otherwise the line would name a receipt that paid nothing.
    std::static_pointer_cast<localserver::LocalConnection>(connection_)
        ->RunNative("CREATE TEMP TRIGGER refuseAllocation BEFORE INSERT ON \"Billing\".\"tbRentalLumpSum\" "
                    "BEGIN SELECT RAISE(ABORT, 'The allocation could not be written.'); END");
    open("mnuPayment", [this](frmPayment& w) {
        prepare(w, "101R", 1, "RR000103", "1000");
        dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
        // The text raised by the trigger reaches the clerk as it is, in a critical message.
        dialogs.Expect("The allocation could not be written.").WithStyle(ui::vbCritical);
        support::Click(w.cmdSave);
        EXPECT_EQ(w.txtORAmount->text(), "1000.00") << "the window keeps its boxes";
        EXPECT_EQ(w.txtRevenueID->text(), "28");
        w.Unload();
    });
    EXPECT_EQ(lineMark("101R", "28"), "/0");
}

TEST_F(Payments, AdjustWritesTheNegatedAmountAndLeavesTheLine)
{
    open("mnuPaymentAdjust", [this](frmPayment& w) {
        // One cent more than the 6,000.00 that RR000102 paid on 102R. An adjustment is limited by
        // what this receipt paid on this assessment, not by what the receipt has left.
        prepare(w, "102R", 1, "RR000102", "6000.01");
        dialogs.Expect("Total amount entered is greater than remaining amount for adjustment." + kCheck)
            .WithStyle(ui::vbInformation)
            .WithTitle("Information");
        support::Click(w.cmdAdjust);
        // The refusal leaves the window filled in, so only the amount has to be typed again.
        typeInto(w.txtORAmount, "1000.5", false);
        dialogs.Expect("Are you sure you want to adjust OR Payment?").WithStyle(ui::vbYesNo).WithTitle("IMPORTANT");
        dialogs.Expect("Payment has been successfully adjusted.").WithStyle(ui::vbInformation).WithTitle("MESSAGE");
        connection_->Log().Clear();
        support::Click(w.cmdAdjust);
        // An adjustment is a further row with the amount negated; the original allocation is
        // neither changed nor deleted.
        EXPECT_EQ(sent().filter("Insert"),
                  QStringList({"Insert Billing..tbRentalLumpSum (TransDate,RevenueID, RefNum, ORNumber,Amount, UserID) "
                               "Values('12/14/2026 10:30:05 AM','28','102R','RR000102',-1000.5 ,'00123')"}));
        w.Unload();
    });
    // The line keeps its receipt and its status even though part of the payment was taken back:
    // 6,000.00 - 1,000.50 = 4,999.50.
    EXPECT_EQ(lineMark("102R", "28"), "RR000102/1");
    EXPECT_EQ(scalar("Select sum(Amount) from Billing..tbRentalLumpSum where RefNum = '102R'").toDouble(), 4999.5);
}

TEST_F(Payments, AdjustRefusesInOrder)
{
    exec({"Update Billing..tbCashAssessment set ORNumber = 'REVOKED', RecordStatus = 'R' where RefNum = '103R' and "
          "RevenueID = '13'"});
    const struct {
        const char* name;
        const char* refNum;
        int row;
        const char* receipt;
        const char* amount;
        QString message;
        const char* title;
    } cases[] = {
        {"two points", "102R", 1, "RR000102", "..", "Please input amount for adjustment." + kCheck, "Information"},
        {"a revoked line", "103R", 3, "RR000103", "100", "Selected entry has been revoked.", "MESSAGE"},
        {"a receipt that paid nothing here", "102R", 1, "RR000103", "5",
         "There are zero amount remaining for adjustment" + kCheck, "Information"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("mnuPaymentAdjust", [&](frmPayment& w) {
            prepare(w, c.refNum, c.row, c.receipt, c.amount);
            dialogs.Expect(c.message).WithStyle(ui::vbInformation).WithTitle(c.title);
            support::Click(w.cmdAdjust);
            w.Unload();
        });
    }
    // The one row is the fixture's own payment from RR000102, so none of the refusals wrote
    // anything.
    EXPECT_EQ(allocations(), 1);
}

TEST_F(Payments, RevokingTheRentTakesItsOpenTaxLinesAndNothingProcessed)
{
    // Gives the line a paid status without a receipt, to show that the status alone does not block
    // a revoke.
    exec({"Update Billing..tbCashAssessment set RecordStatus = '1' where RefNum = '103R' and RevenueID = '13'"});
    open("mnuRevoke", [this](frmPayment& w) {
        dialogs.Expect("Please select the assessment entry to be revoked.").WithTitle("IMPORTANT");
        support::Click(w.cmdRevoke);

        typeInto(w.txtAssessmentNum, "102R");
        chooseLine(w, 1);
        dialogs.Expect("Can't revoke selected entry. It's already been processed.")
            .WithStyle(ui::vbInformation)
            .WithTitle("MESSAGE");
        support::Click(w.cmdRevoke);

        // A status of 1 without a receipt is no processed line.
        typeInto(w.txtAssessmentNum, "103R");
        chooseLine(w, 3);
        dialogs.Expect("Are you sure you want to revoke entry?").WithStyle(ui::vbYesNo).WithTitle("IMPORTANT");
        dialogs.Expect("Entry has been successfully revoked.").WithStyle(ui::vbInformation).WithTitle("MESSAGE");
        support::Click(w.cmdRevoke);

        typeInto(w.txtAssessmentNum, "101R");
        chooseLine(w, 1);
        dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
        dialogs.Expect("Entry has been successfully revoked.");
        connection_->Log().Clear();
        support::Click(w.cmdRevoke);
        // Revoking the rent (28) takes the withholding tax (WT) with it, as the tax belongs to
        // that rent. The condition on ORNumber leaves out lines that already carry a receipt, so a
        // tax line that was paid stays as it is.
        EXPECT_EQ(sent().filter("Update"),
                  QStringList({"Update Billing..tbCashassessment set ORNumber = 'REVOKED', RecordStatus = 'R' where "
                               "Refnum = '101R' and RevenueID in ('28','WT') and isnull(ORNumber,'') = ''"}));

        typeInto(w.txtAssessmentNum, "101R");
        // The tax line was never chosen for the revoke; it went with the rent and must now be
        // reported as revoked.
        chooseLine(w, 2);
        dialogs.Expect("Entry has already been revoked.").WithStyle(ui::vbInformation).WithTitle("MESSAGE");
        support::Click(w.cmdRevoke);
        w.Unload();
    });
    EXPECT_EQ(lineMark("101R", "28"), "REVOKED/R");
    EXPECT_EQ(lineMark("101R", "WT"), "REVOKED/R");
    // Electricity is a charge of its own and stays open when the rent is revoked.
    EXPECT_EQ(lineMark("101R", "13"), "/0");
    EXPECT_EQ(lineMark("103R", "13"), "REVOKED/R");
    EXPECT_EQ(lineMark("102R", "28"), "RR000102/1");
}

// Complements the refusals one cent above each limit: an amount equal to the limit must pass.
// Comparing rounded or binary fractions could fail here.
TEST_F(Payments, ExactlyWhatIsLeftIsTakenToTheCent)
{
    const struct {
        const char* name;
        const char* command;
        const char* refNum;
        const char* receipt;
        const char* amount;
        const char* question;
        const char* done;
        const char* paidAfter; // what the receipt has paid on the assessment after the action
    } cases[] = {
        {"the whole balance of the assessment", "mnuPayment", "102R", "RR000103", "6350",
         "Are you sure you want to allocate OR Payment?", "Payment has been successfully allocated.", "6350"},
        {"the whole rent of the receipt", "mnuPayment", "101R", "RR000104", "500",
         "Are you sure you want to allocate OR Payment?", "Payment has been successfully allocated.", "500"},
        {"all the receipt paid on the assessment", "mnuPaymentAdjust", "102R", "RR000102", "6000",
         "Are you sure you want to adjust OR Payment?", "Payment has been successfully adjusted.", "0"},
    };
    // The cases share one database and build on each other, so their order counts for the
    // remainders checked after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.command, [&](frmPayment& w) {
            prepare(w, c.refNum, 1, c.receipt, c.amount);
            dialogs.Expect(c.question).Answer(ui::vbYes);
            dialogs.Expect(c.done);
            support::Click(w.cmdSave->isHidden() ? w.cmdAdjust : w.cmdSave);
            w.Unload();
        });
        EXPECT_EQ(rentals::GetAllocatedByReceipt(c.refNum, c.receipt).ToString(), c.paidAfter);
    }
    // The first case brought 102R down to zero, and the third took back the 6,000.00 from
    // RR000102, so exactly that is owed again.
    EXPECT_EQ(rentals::GetAssessmentRemaining("102R").ToString(), "6000");
    EXPECT_EQ(rentals::GetReceiptRemaining("RR000104").ToString(), "0");
}

} // namespace

TEST_F(Payments, ARevokedLineIsOwedNoMoreAndAPaymentBeyondWhatIsLeftIsRefused)
{
    // 102R owes 6,350.00: rent 12,000.00 less its tax of 600.00 and 6,000.00 paid, and electricity of 950.00.
    open("mnuRevoke", [this](frmPayment& w) {
        typeInto(w.txtAssessmentNum, "102R");
        chooseLine(w, 3);
        ASSERT_EQ(w.txtRevenueID->text(), "13");
        dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
        dialogs.Expect("Entry has been successfully revoked.");
        support::Click(w.cmdRevoke);
        w.Unload();
    });
    const int before = allocations();
    open("mnuPayment", [this](frmPayment& w) {
        // Offers the balance from before the revoke. Without the 950.00 of electricity only
        // 5,400.00 is owed, so the old figure must be refused.
        prepare(w, "102R", 1, "RR000103", "6350");
        EXPECT_EQ(w.txtRevenueAmount->text(), "5400");
        dialogs.Expect("Total amount entered is greater than remaining balance." + kCheck);
        support::Click(w.cmdSave);
        // Makes sure that the refusal came up before the amount is corrected and the next dialogs
        // are scripted.
        dialogs.Verify();
        typeInto(w.txtORAmount, "5400", false);
        dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
        dialogs.Expect("Payment has been successfully allocated.");
        support::Click(w.cmdSave);
        w.Unload();
    });
    EXPECT_EQ(allocations(), before + 1);
    EXPECT_TRUE(rentals::GetAssessmentRemaining("102R").IsZero());
}

// 102R's electric bill of 950.00 is revoked and charged again corrected, 800.00: paying the corrected bill marks it
// paid by its receipt and leaves the revoked one revoked.
TEST_F(Payments, PayingTheCorrectedElectricBillLeavesTheRevokedOneRevoked)
{
    open("mnuRevoke", [this](frmPayment& w) {
        typeInto(w.txtAssessmentNum, "102R");
        chooseLine(w, 3);
        ASSERT_EQ(w.txtRevenueID->text(), "13");
        dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
        dialogs.Expect("Entry has been successfully revoked.");
        support::Click(w.cmdRevoke);
        w.Unload();
    });
    // Adds a second electricity line to 102R next to the revoked one, so RevenueID 13 no longer
    // identifies a single line.
    exec({"BILLING..sp_Tolv_SaveBill '01002R', '01002B', 'BUENAVENTURA, CARMELA YAP', '102R', '13', '11/30/2026', "
          "'00123', 800, 64"});
    open("mnuPayment", [this](frmPayment& w) {
        typeInto(w.txtAssessmentNum, "102R");
        int corrected = 0;
        // Finds the corrected bill by its empty receipt column, since a revoked line shows REVOKED
        // there. The search relies on this and not on a fixed row, and the check after it stops
        // the script if no such line was loaded.
        for (int row = 1; row < w.grdCharges->Rows(); ++row)
            if (line(w, row).value(0) == "13" && w.grdCharges->GetText(short(row), PayCol::colORNumber).isEmpty())
                corrected = row;
        ASSERT_GT(corrected, 0);
        chooseLine(w, corrected);
        typeInto(w.txtORNumber, "RR000103");
        typeInto(w.txtORAmount, "800", false);
        dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
        dialogs.Expect("Payment has been successfully allocated.");
        support::Click(w.cmdSave);
        w.Unload();
    });
    // Counts matching lines instead of using lineMark, which would read just one of the two
    // electricity lines. The amounts 950 and 800 tell them apart.
    const auto marks = [this](const char* where) {
        return count("Select count(*) from Billing..tbCashAssessment where RefNum = '102R' and RevenueID = '13' and " +
                     QString(where));
    };
    EXPECT_EQ(marks("ORNumber = 'REVOKED' and RecordStatus = 'R' and Amount = 950"), 1);
    EXPECT_EQ(marks("ORNumber = 'RR000103' and RecordStatus = '1' and Amount = 800"), 1);
}

// 101R's tax line is paid in part from RR000104; revoking the rent then leaves the tax (-750.00) and electricity
// (1,200.00) standing, 450.00. A payment above that would leave the assessment owing less than nothing: the revoke is
// refused and nothing is stored. A payment of exactly 450.00 leaves it owing nothing, and the revoke goes through.
class RevokeAfterAPartialPayment : public Payments {
protected:
    // Pays the tax line first and revokes the rent second. Because the tax line then carries a
    // receipt, it is not revoked along with the rent and still counts in what the assessment owes.
    // The outcome is the text expected after the clerk's Yes, be it a refusal or a success.
    void payTaxThenRevokeRent(const QString& paid, const QString& outcome)
    {
        open("mnuPayment", [this, paid](frmPayment& w) {
            prepare(w, "101R", 2, "RR000104", paid);
            ASSERT_EQ(w.txtRevenueID->text(), "WT");
            dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
            dialogs.Expect("Payment has been successfully allocated.");
            support::Click(w.cmdSave);
            w.Unload();
        });
        open("mnuRevoke", [this, outcome](frmPayment& w) {
            typeInto(w.txtAssessmentNum, "101R");
            chooseLine(w, 1);
            ASSERT_EQ(w.txtRevenueID->text(), "28");
            dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
            dialogs.Expect(outcome).WithStyle(ui::vbInformation).WithTitle("MESSAGE");
            support::Click(w.cmdRevoke);
            w.Unload();
        });
    }
};

TEST_F(RevokeAfterAPartialPayment, APaymentAboveWhatWouldBeLeftRefusesTheRevoke)
{
    // The message names the excess: 456.42 paid less the 450.00 still owed is 6.42.
    payTaxThenRevokeRent("456.42",
                         "Can't revoke selected entry. The payments on assessment 101R would exceed what "
                         "its other entries owe by 6.42.\r\nAdjust the payment first, then revoke the entry.");
    EXPECT_EQ(lineMark("101R", "28"), "/0");
    // The rent is still counted after the refusal: 15,450.00 - 456.42 = 14,993.58.
    EXPECT_EQ(rentals::GetAssessmentRemaining("101R").ToString(), "14993.58");
}

TEST_F(RevokeAfterAPartialPayment, APaymentOfExactlyWhatWouldBeLeftLetsTheRevokeThrough)
{
    // This is the boundary: -750.00 + 1,200.00 - 450.00 is exactly zero, and a balance of zero
    // does not block the revoke.
    payTaxThenRevokeRent("450", "Entry has been successfully revoked.");
    EXPECT_EQ(lineMark("101R", "28"), "REVOKED/R");
    EXPECT_TRUE(rentals::GetAssessmentRemaining("101R").IsZero());
}
