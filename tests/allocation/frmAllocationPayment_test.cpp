/*
 * Exercises the allocation window for one stay from opening to posting: what it loads, how remark,
 * amount, percent, VAT and discount lead to the net and the fees, how the fee grid's editor moves,
 * and what a save sends. The window tests open it through OpenAllocation, enter amounts by real
 * keys or by setting the boxes, queue the expected dialogs and click cmdOptions[0]; then the
 * database or the connection's log is read back. A save has to be whole, so its lines, its
 * refreshes and the receipt's remaining amount change together. Other tests bypass the window and
 * post lines through PostAllocation or the stored procedure, to check that a receipt is not
 * overdrawn when workstations compete.
 */
#include "AllocationFixture.h"

#include "allocation/AllocationRules.h"
#include "allocation/frmAllocationPayment.h"
#include "core/Session.h"
#include "ledger/ReceivableRefresh.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "support/OddAmounts.h"
#include "support/db/ServerConnection.h"
#include "support/db/Workstations.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Opens the default instance for one stay, account and receipt, where form type P is a payment and
// A an adjustment. The instance is shared, so a test that opens it more than once closes it in
// between, by a save or by Unload.
frmAllocationPayment& OpenAllocation(const QString& formType, const QString& stay = "100",
                                     const QString& account = "C001", const QString& receipt = "LS1")
{
    frmAllocationPayment& w = frmAllocationPayment::Default();
    w.FormType = formType;
    w.AdmissionNumber = stay;
    w.HospNum = "00001234";
    w.AccountNum = account;
    w.CompanyID = account;
    w.PxName = "CRUZ, JUAN P";
    w.AdmDate = "12/01/2026";
    // A fixed figure, not read from the receipt, so a test that changes tbCashLumpSum beforehand
    // still opens a window that shows 10000.
    w.Remittance = "10000";
    w.CheckNum = "CHK-1";
    w.DocNum = receipt;
    w.Show(ui::Modeless);
    // Start from a button that leaves no box, so no box's check runs before the test's own keys.
    w.cmdOptions[1]->setFocus();
    return w;
}

// The click goes to the viewport, so the cell's centre is first mapped out of the grid's own
// coordinates.
void ClickCell(ui::FlexGrid& grid, int row, int col)
{
    const QRect cell = grid.CellRect(row, col);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->mapFrom(&grid, cell.center()));
}

const QString kPaymentSaveQuestion = "Are you sure you want to save the allocated entries?";

} // namespace

TEST_F(AllocationTest, LoadsBalancesFeesDatesAndEarlierDeductions)
{
    frmAllocationPayment& w = OpenAllocation("P");
    EXPECT_EQ(w.lblTitle->text(), "Allocation of Payment");
    EXPECT_EQ(w.txtHospBill->text(), "5000");
    EXPECT_EQ(w.txtProfFee->text(), "1500");
    // The running balance is the two sides of the bill together, 5000 + 1500.
    EXPECT_EQ(w.RunningBalance, lang::Currency(6500));
    EXPECT_EQ(w.txtPaymentCode->text(), "RECEIVABLE");
    EXPECT_EQ(w.txtRemittance->text(), "10000");
    ui::FlexGrid& grid = *w.grdRevenueEntry;
    // The header and fifteen entry rows, of which the fixture's two fees fill the first two.
    EXPECT_EQ(grid.Rows(), 16);
    EXPECT_EQ(grid.Cols(), 9);
    EXPECT_EQ(QStringList({grid.TextMatrix(1, 1), grid.TextMatrix(1, 2), grid.TextMatrix(1, 5), grid.TextMatrix(1, 6)}),
              QStringList({"1001", "DR. ALCANTARA, RAMON", "1000.00", "1000.00"}));
    EXPECT_EQ(grid.TextMatrix(2, 1), "1002");
    EXPECT_EQ(grid.TextMatrix(3, 1), "");
    // Column 6 keeps the fee before tax. Its width of zero hides it from the clerk, so it can be
    // checked just through its text.
    EXPECT_EQ(grid.ColWidth(6), 0);
    // The receipt's date; the posting date (none saved for it) is today's. Both pickers are the KRV client's.
    EXPECT_EQ(w.dtpORDate->Value(), QDate(2026, 12, 2));
    EXPECT_EQ(w.dtpPostingDate->Value(), QDate(2026, 12, 14));
    EXPECT_FALSE(w.dtpORDate->isVisible());
    EXPECT_TRUE(w.txtModeOfPayment->isVisible());
    EXPECT_TRUE(w.txtAmount[1]->isEnabled());

    // A WT or CD line of the receipt against the account closes the deductions.
    exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount) VALUES ('C001', 'LS1', 'CD', 50)"});
    // The line was inserted while the window was open, so the receipt's lines are read again by
    // hand.
    w.GetORInfo();
    EXPECT_FALSE(w.txtAmount[1]->isEnabled());
    EXPECT_FALSE(w.txtAmount[2]->isEnabled());
    EXPECT_FALSE(w.txtPaymentFor->isEnabled());
    w.Unload();

    // An account without a share of the stay has nothing to allocate.
    ModTOLV::ClientCode = "KRV";
    // With a posting date on file for LS1, the posting picker has to show that date, 10 December,
    // instead of today's.
    exec({"INSERT INTO Billing..tbTOLVARTransdate (RefNum, TransDate) VALUES ('LS1', '2026-12-10')"});
    frmAllocationPayment& other = OpenAllocation("A", "100", "C999");
    EXPECT_EQ(other.lblTitle->text(), "Adjustment/Correction");
    EXPECT_EQ(other.txtHospBill->text(), "0");
    EXPECT_EQ(other.RunningBalance, lang::Currency(0));
    EXPECT_TRUE(other.dtpORDate->isVisible());
    EXPECT_FALSE(other.txtModeOfPayment->isVisible());
    EXPECT_EQ(other.dtpPostingDate->Value(), QDate(2026, 12, 10));
    other.Unload();
}

TEST_F(AllocationTest, MoreThanFifteenFeesEachGetARow)
{
    // Sixteen fees with the codes 2001 to 2016 join the fixture's two, so row 18 holds 2016 and
    // row 19 is blank. With the header that makes 20 rows.
    QStringList rows;
    for (int i = 0; i < 16; ++i)
        rows << QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
                        "('100', 'X%1', 'MD', '%2', 100, 'D')")
                    .arg(i)
                    .arg(2001 + i);
    exec(rows);
    frmAllocationPayment& w = OpenAllocation("P");
    ui::FlexGrid& grid = *w.grdRevenueEntry;
    EXPECT_EQ(grid.Rows(), 20); // 18 fees, then the blank row added each time the last one filled
    EXPECT_EQ(grid.TextMatrix(18, 1), "2016");
    EXPECT_EQ(grid.TextMatrix(19, 1), "");
    w.Unload();
}

TEST_F(AllocationTest, RemarkAmountPercentVatAndDiscountWithRealKeys)
{
    // The pick-list that an unknown remark opens is closed without a choice, so the key press can
    // return to the test.
    modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
    frmAllocationPayment& w = OpenAllocation("P");
    ui::FlexGrid& grid = *w.grdRevenueEntry;
    // A remark not on file keeps the focus, yet still proposes the hospital bill as the amount.
    support::Focus(w.txtRemarks[0]);
    support::Type(w.txtRemarks[0], "zz");
    support::Press(w.txtRemarks[0], Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.txtRemarks[0]);
    EXPECT_EQ(w.txtAmount[3]->text(), "5000");
    // Both boxes are emptied so that the 5000 seen next is proposed afresh by the remark on file,
    // not left over from the unknown one.
    w.txtAmount[3]->clear();
    w.txtRemarks[0]->clear();
    support::Type(w.txtRemarks[0], "rm01");
    support::Press(w.txtRemarks[0], Qt::Key_Return);
    EXPECT_EQ(w.txtRemarks[0]->text(), "RM01");
    EXPECT_EQ(w.txtRemarks[1]->text(), "FOR FOLLOW-UP");
    EXPECT_EQ(w.txtAmount[3]->text(), "5000");

    // Yes leads on to the percent box, txtPaymentFor, where the tax is worked out.
    dialogs.Expect("With WithHolding Tax?").WithStyle(ui::vbYesNo).WithTitle("MESSAGE").Answer(ui::vbYes);
    support::Press(w.txtAmount[3], Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.txtPaymentFor.data());
    EXPECT_EQ(w.txtAmount[3]->text(), "5000.00"); // left, so validated

    support::Type(w.txtPaymentFor, "2");
    support::Press(w.txtPaymentFor, Qt::Key_Return);
    // Two percent of 5000 is 100.00 of tax, which leaves a net of 4900.00. The percent goes to the
    // fee rows too: 1000 splits into 20.00 and 980.00, and 500 into 10.00 and 490.00.
    EXPECT_EQ(w.txtAmount[2]->text(), "100.00");
    EXPECT_EQ(w.txtAmount[0]->text(), "4900.00");
    EXPECT_EQ(QStringList({grid.TextMatrix(1, 3), grid.TextMatrix(1, 5), grid.TextMatrix(2, 3), grid.TextMatrix(2, 5),
                           grid.TextMatrix(1, 8)}),
              QStringList({"20.00", "980.00", "10.00", "490.00", "0"}));

    // The VAT base, on and off again.
    w.chkVAT->click();
    // With the VAT base the percent is taken of the amount divided by 1.12. For the hospital bill
    // 5000 / 1.12 is 4464.29, two percent of that is 89.29, and 4910.71 remains. For the first fee
    // 1000 / 1.12 gives 892.86 and a tax of 17.86.
    EXPECT_EQ(grid.TextMatrix(1, 8), "1.12");
    // Row 5 holds no fee, yet it carries the factor as well.
    EXPECT_EQ(grid.TextMatrix(5, 8), "1.12");
    EXPECT_EQ(grid.TextMatrix(1, 3), "17.86");
    EXPECT_EQ(w.txtAmount[2]->text(), "89.29");
    EXPECT_EQ(w.txtAmount[0]->text(), "4910.71");
    w.chkVAT->click();
    EXPECT_EQ(grid.TextMatrix(1, 8), "0");
    EXPECT_EQ(grid.TextMatrix(1, 3), "20.00");
    EXPECT_EQ(w.txtAmount[0]->text(), "4900.00");

    // A discount typed after the percent comes off the net; the percent again sets Net = Amount - tax.
    support::Type(w.txtAmount[1], "500");
    // This is 4900.00 less 500, worked out while typing, before the net has been formatted with
    // cents.
    EXPECT_EQ(w.txtAmount[0]->text(), "4400");
    support::Press(w.txtPaymentFor, Qt::Key_Return);
    EXPECT_EQ(w.txtAmount[0]->text(), "4900.00");

    // A box left with text that is no amount keeps the focus.
    w.txtAmount[1]->setText("5O0");
    // The middle character of the entry is the letter O. It was put in with setText, so no key had
    // a chance to be rejected.
    support::Focus(w.txtAmount[1]);
    dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbInformation).WithTitle("Warning");
    support::Press(w.txtAmount[1], Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.txtAmount[1]);
    w.Unload();
}

TEST_F(AllocationTest, ZeroHospitalBillStopsAnAllocationButNotAnAdjustment)
{
    // An earlier receipt of C001 paid its hospital bill of the stay whole.
    exec({"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, Kind) VALUES "
          "('100', 'C001', 'OR9', 'PY', -5000, '2026-12-02 09:00:00', 'PAYMENT')"});
    // The payment line of -5000 cancels the 5000 of hospital bill, so C001 owes nothing on that
    // side when the window opens.
    frmAllocationPayment& w = OpenAllocation("P");
    w.txtAmount[3]->setText("100");
    dialogs.Expect("Hospital Bill for C001 account was already zero!")
        .WithStyle(ui::vbInformation)
        .WithTitle("Information");
    // Enter is pressed in the discount box, not in the Amount box, and the zero bill still has to
    // be noticed and the amount emptied.
    support::Press(w.txtAmount[1], Qt::Key_Return);
    EXPECT_EQ(w.txtAmount[3]->text(), "");
    w.Unload();

    // An adjustment gives back what was paid, so a bill already paid whole must not stop it.
    frmAllocationPayment& a = OpenAllocation("A");
    a.txtAmount[3]->setText("100");
    dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
    support::Press(a.txtAmount[3], Qt::Key_Return);
    EXPECT_EQ(a.txtAmount[0]->text(), "100.00");
    a.Unload();
}

TEST_F(AllocationTest, FeeGridEditorWithRealKeys)
{
    // A code that matches no doctor opens the pick-list, which the user closes.
    modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
    frmAllocationPayment& w = OpenAllocation("P");
    ui::FlexGrid& grid = *w.grdRevenueEntry;
    QLineEdit* editor = w.txtRevenueEntry;

    // Row 3 is the first blank row after the fixture's two fees.
    ClickCell(grid, 3, 1);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(grid.Row(), 3);
    support::Type(editor, "zz");
    dialogs.Expect("Invalid Code").WithStyle(ui::vbOKOnly).WithTitle("");
    support::Press(editor, Qt::Key_Return);
    // The unknown code keeps the grid on the code column, so it can be corrected in place.
    EXPECT_EQ(grid.Col(), 1);

    // The refused code is selected so that the new one replaces it instead of being added to it.
    editor->selectAll();
    support::Type(editor, "1003");
    support::Press(editor, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(3, 2), "DR. DIMAGIBA, ERNESTO");
    EXPECT_EQ(grid.Col(), 3); // the description is locked
    support::Type(editor, "10");
    support::Press(editor, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(3, 3), "10.00");
    EXPECT_EQ(grid.Col(), 4);
    // Enter with nothing typed turns the empty cell into 0.00 and moves on to the Amount column.
    support::Press(editor, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(3, 4), "0.00");
    support::Type(editor, "490");
    support::Press(editor, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(3, 5), "490.00");
    // Amount is the last cell the editor visits in a row, so Enter there goes on to the code
    // column of the next row.
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 1);

    // Up moves the editor a row; Esc puts it away.
    support::Press(editor, Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_TRUE(editor->isVisible());
    support::Press(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(w.IsLoaded());

    // Excluding row 1 moves the rows below up; a blank row asks nothing.
    {
        ui::FlexGrid::WindowMove move(grid);
        grid.SetRow(1);
    }
    dialogs.Expect("Are you sure you want to exclude this entry?")
        .WithStyle(ui::vbQuestion | ui::vbYesNo)
        .Answer(ui::vbYes);
    // The two remaining fees close the gap and a blank row follows them, so the grid keeps its 16
    // rows.
    support::Click(w.cmdExclude);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1002");
    EXPECT_EQ(grid.TextMatrix(2, 1), "1003");
    EXPECT_EQ(grid.TextMatrix(3, 1), "");
    EXPECT_EQ(grid.Rows(), 16);
    {
        ui::FlexGrid::WindowMove move(grid);
        grid.SetRow(5);
    }
    support::Click(w.cmdExclude);
    EXPECT_TRUE(w.BlankRow(5));
    w.Unload();
}

// The Billing statements of a save, in order, without the reads.
QStringList Posted(const QStringList& sent)
{
    QStringList posted;
    // The transaction statements are kept beside the procedure calls, so a test can see that the
    // lines lie between BEGIN and COMMIT and that a refused save did not even begin.
    for (const QString& sql : sent)
        if (sql.startsWith("Billing..sp") || sql.startsWith("Billing..spTolv") || sql.contains("TRANSACTION"))
            posted << sql;
    return posted;
}

TEST_F(AllocationTest, SavePostsEveryLineAndBothRefreshesInOneTransaction)
{
    frmAllocationPayment& w = OpenAllocation("P");
    w.txtRemarks[0]->setText("RM01");
    // Two percent of 3000 is 60.00 of tax. Together with the discount of 100 set below, that
    // leaves 3000 - 60 - 100 = 2840, the amount of the CP line.
    w.txtAmount[3]->setText("3000");
    w.txtPaymentFor->setText("2");
    // Setting a box's text presses no Enter, so the percent is applied by a direct call. The
    // discount comes after it, because applying the percent sets the net to the amount less tax
    // and would drop a discount taken off before.
    w.ApplyPercent();
    w.txtAmount[1]->setText("100");
    ui::FlexGrid& grid = *w.grdRevenueEntry;
    grid.SetTextMatrix(2, 5, "0"); // the second doctor is not paid this time
    // Empties the log of what the window read while loading, so that what follows is the save's
    // own traffic.
    connection_->Log().Clear();
    dialogs.Expect(kPaymentSaveQuestion).WithStyle(ui::vbYesNo).WithTitle("CONFIRMATION").Answer(ui::vbYes);
    dialogs.Expect("Data has been successfully saved!").WithStyle(ui::vbInformation).WithTitle("Notification");
    support::Click(w.cmdOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    const QString head = "Billing..sp_TOLV_SaveAllocatedCharges ";
    // Expected twice with the same text, once after the doctors' lines and once after the hospital
    // bill's.
    const QString refresh = "Billing..spTolv_UpdateReceivableInfo '100', NULL ,'00123'";
    // The paid fee gives three lines: 980.00 paid, 1000.00 as the whole fee and 20.00 of tax. The
    // first two carry the balance of 6500; from the tax line on it is 5500, the fee having been
    // taken off. The second doctor, set to 0, gives no line. On the hospital side the net, the
    // discount and the tax are each followed by an AI line of the same amount with an empty stay
    // number.
    EXPECT_EQ(Posted(sent()),
              (QStringList{"BEGIN TRANSACTION",
                           head + "'I','100','00001234','FP','980.00','00123','P','MM506','P','RM01','AR','1001',"
                                  "'LS1',' 6500','C001','AR',20,2,0,'12/14/2026'",
                           head + "'I','','00001234','AI','1000.00','00123','P','HA801','P','RM01','AR','1001','LS1',"
                                  "' 6500','C001','',0,0,0,''",
                           head + "'I','100','00001234','66','20.00','00123','P','MM504','P','RM01','WT','1001','LS1',"
                                  "' 5500','C001','',0,0,0,''",
                           refresh,
                           head + "'I','100','00001234','CP','2840','00123','C','HM801','H','RM01','AR','C001','LS1',"
                                  "' 5500','C001','',0,0,0,''",
                           head + "'I','','00001234','AI','2840','00123','C','HA801','H','RM01','AR','C001','LS1',"
                                  "' 5500','C001','',0,0,0,''",
                           head + "'I','100','00001234','CD','100','00123','C','','H','RM01','AR','','LS1',' 5500',"
                                  "'C001','',0,0,0,''",
                           head + "'I','','00001234','AI','100','00123','C','','H','RM01','AR','','LS1',' 5500','C001',"
                                  "'',0,0,0,''",
                           head + "'I','100','00001234','WT','60.00','00123','C','','H','RM01','AR','','LS1',' 5500',"
                                  "'C001','',0,0,0,''",
                           head + "'I','','00001234','AI','60.00','00123','C','','H','RM01','AR','','LS1',' 5500',"
                                  "'C001','',0,0,0,''",
                           refresh, "COMMIT TRANSACTION"}));
    // The fee of 1000 alone lowers this figure, 6500 - 1000; the hospital bill's lines leave it as
    // it is.
    EXPECT_EQ(w.RunningBalance, lang::Currency(5500));
    // What was paid to the doctor and the hospital bill's net draw on the receipt. Tax and
    // discount do not, so 6180 is left.
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 10000 - 980 - 2840);
    EXPECT_EQ(scalar("SELECT LastUpdatedBy FROM Billing..tbTolvMaster WHERE IDNum = '100'").toString(), "00123");
}

TEST_F(AllocationTest, AFailureMidSaveLeavesNoLineAndTheWindowAsEntered)
{
    const QString name = "sp_TOLV_SaveAllocatedCharges";
    // Kept for two uses: the replacement passes the other lines on to it, and it is put back after
    // the save.
    const localserver::ProcedureFn real = localserver::Registry::FindProcedure("Billing", name);
    localserver::Registry::AddProcedure("Billing", name,
                                        [real](localserver::ProcedureContext& c, const localserver::Arguments& args) {
                                            // Argument 3, counted from 0, is the revenue code. The
                                            // doctors' lines come before CP, so some have already
                                            // been posted when the error is thrown, and the
                                            // rollback has to remove them.
                                            if (args.value(3).toString() == "CP")
                                                throw db::Error("The receipt is closed for posting.");
                                            return real(c, args);
                                        });
    frmAllocationPayment& w = OpenAllocation("P");
    w.txtAmount[3]->setText("3000");
    w.txtAmount[0]->setText("3000");
    dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
    dialogs.Expect("The receipt is closed for posting.").WithStyle(ui::vbCritical);
    support::Click(w.cmdOptions[0]);
    // Procedures are registered for the whole process, so the real one goes back right after the
    // click, before the results are checked.
    localserver::Registry::AddProcedure("Billing", name, real);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.txtAmount[0]->text(), "3000");
    // The window has to show the opening balance again, not one lowered by the lines that were
    // undone, or a second attempt would start from the wrong figure.
    EXPECT_EQ(w.RunningBalance, lang::Currency(6500));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'LS1'"), 0);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 10000);
    w.Unload();
}

TEST_F(AllocationTest, AdjustmentReversesTheFeeAndRaisesTheBalance)
{
    // What an earlier allocation of the receipt left on the stay.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'LS1', 'FP', '1001', 980, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'LS1', '66', '1001', 20, 'C')",
          "UPDATE Billing..tbCashLumpSum SET Amount = 9020"});
    // The receipt stands at 9020 when the window opens, because the earlier payment of 980 was
    // drawn from it. The reversal has to bring it back to 10000.
    frmAllocationPayment& w = OpenAllocation("A");
    ui::FlexGrid& grid = *w.grdRevenueEntry;
    // The fee that allocation paid, typed back with its tax.
    grid.SetTextMatrix(1, 1, "1001");
    // The tax of 20.00 and the amount of 980.00 add up to the 1000.00 put into the hidden column
    // 6.
    grid.SetTextMatrix(1, 3, "20.00");
    grid.SetTextMatrix(1, 5, "980.00");
    grid.SetTextMatrix(1, 6, "1000.00");
    // Without a code the second row counts as blank, so just the fee of doctor 1001 is reversed.
    grid.SetTextMatrix(2, 1, "");
    w.txtPaymentFor->setText("2");
    connection_->Log().Clear();
    dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(w.cmdOptions[0]);
    const QStringList posted = Posted(sent());
    // BEGIN and COMMIT, three lines for the one fee and the two refreshes make seven.
    ASSERT_EQ(posted.size(), 7);
    // The reversal sends the same three revenue codes as a payment, with the sign of the amounts
    // turned.
    EXPECT_TRUE(posted[1].contains("'FP','-980','00123','P','MA506'")) << posted[1].toStdString();
    EXPECT_TRUE(posted[2].contains("'AI','-1000','00123','P','HM801'")) << posted[2].toStdString();
    EXPECT_TRUE(posted[3].contains("'66','-20','00123','P','MA500'")) << posted[3].toStdString();
    // C001 owed 5,500.00 after the allocation; its reversal brings it back to the 6,500.00 owed before.
    EXPECT_TRUE(posted[3].contains("' 6500'")) << posted[3].toStdString();
    EXPECT_EQ(w.RunningBalance, lang::Currency(6500));
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 10000);
}

TEST_F(AllocationTest, ChecksRefuseBeforeAnythingIsPosted)
{
    frmAllocationPayment& w = OpenAllocation("P");
    ui::FlexGrid& grid = *w.grdRevenueEntry;
    // Answers the save question with Yes and then expects the message, because the checks run
    // after that question. A message that starts with "You" has the plain OK style and the others
    // the information style. Since Posted also keeps the transaction statements, an empty result
    // means that not even a BEGIN was sent.
    auto refused = [&](const QString& message) {
        connection_->Log().Clear();
        dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
        dialogs.Expect(message).WithStyle(message.startsWith("You") ? ui::vbOKOnly : ui::vbInformation);
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_TRUE(Posted(sent()).isEmpty()) << message.toStdString();
    };
    grid.SetTextMatrix(2, 5, "-5");
    refused("You are not allowed to enter a negative amount for the exam.DR. BUENAVENTURA, CARMELA.");
    // The refusal opens the editor on the code cell of the row at fault, not on the amount itself.
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_TRUE(w.txtRevenueEntry->isVisible());

    const QString overRemittance =
        "Total amount entered is greater than remaining remittance.\r\nPlease edit the amount before proceeding.";
    // With the first fee's 1000.00 this makes 10000.01, one cent more than the remittance.
    grid.SetTextMatrix(2, 5, "9000.01");
    refused(overRemittance);
    // The fees are back at 1500, so now the net alone is a cent too high, and the focus has to go
    // to the net box.
    grid.SetTextMatrix(2, 5, "500");
    w.txtAmount[0]->setText("10000.01");
    refused(overRemittance);
    EXPECT_EQ(w.focusWidget(), w.txtAmount[0]);
    // Fees and the hospital bill together may not spend the receipt twice.
    w.txtAmount[0]->setText("8600");
    // The fees of 1500 and the net of 8600 would each fit into 10000, but together they come to
    // 10100.
    refused(overRemittance);
    // A net or a fee beyond the money range is more than any remittance, not an overflow.
    w.txtAmount[0]->selectAll();
    support::Type(w.txtAmount[0], "1000000000000000");
    refused(overRemittance);
    // The net is made small again, so that the oversized fee is what causes the next refusal.
    w.txtAmount[0]->setText("500");
    grid.SetTextMatrix(2, 5, "1000000000000000");
    refused(overRemittance);
    w.Unload();

    // An adjustment of a receipt still wholly held as lump sum; then of one with nothing on this stay.
    frmAllocationPayment& a = OpenAllocation("A");
    // LS1 still holds its whole 10000, so nothing of it has been allocated that an adjustment
    // could take back.
    refused("There are zero amount remaining for adjustment\r\nPlease check your entry before proceeding.");
    // With 4000 left, 6000 of the receipt has been used, but none of it on stay 100, so the
    // amounts entered are more than can be taken back here.
    exec({"UPDATE Billing..tbCashLumpSum SET Amount = 4000"});
    refused("Total amount entered is greater than remaining amount for adjustment.\r\n"
            "Please check your entry before proceeding.");
    a.txtAmount[0]->setText("1000000000000000");
    refused("Total amount entered is greater than remaining amount for adjustment.\r\n"
            "Please check your entry before proceeding.");
    a.Unload();
}

// Each balance is what the account's own lines owe on that side of the bill: nothing on a side it has no line of.
TEST_F(AllocationTest, EachSideShowsWhatTheAccountsOwnLinesOweThereAndTheStayIsStillAllocated)
{
    // Visit P200 owes C001 its 800.00 of hospital bill and no fee; the patient's own account a fee of 200.00 alone.
    exec({"INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
          "('P200', '00001234', 0, 200, NULL, 200)",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, Kind) VALUES "
          "('P200', '00001234', 'C6', 'MD', 200, '2026-12-03 09:00:00', 'FEE')"});
    frmAllocationPayment& personal = OpenAllocation("P", "P200", "00001234");
    // A side without a line shows 0 instead of staying empty, and the balance is the sum of both
    // sides: 0 + 200 here, and 800 + 0 for C001 below.
    EXPECT_EQ(personal.txtHospBill->text(), "0");
    EXPECT_EQ(personal.txtProfFee->text(), "200");
    EXPECT_EQ(personal.RunningBalance, lang::Currency(200));
    personal.Unload();

    frmAllocationPayment& w = OpenAllocation("P", "P200");
    EXPECT_EQ(w.txtHospBill->text(), "800");
    EXPECT_EQ(w.txtProfFee->text(), "0");
    EXPECT_EQ(w.RunningBalance, lang::Currency(800));
    support::Type(w.txtAmount[3], "500");
    dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
    support::Press(w.txtAmount[3], Qt::Key_Return);
    EXPECT_EQ(w.txtAmount[0]->text(), "500.00");
    dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(w.cmdOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    // For this visit the CP line is looked for in tbBillOPDailyOut, while that of stay 100 is
    // found in tbBillDailyBill.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'LS1' AND IDNum = 'P200' AND "
                    "RevenueID = 'CP'"),
              1);
}

TEST_F(AllocationTest, EachAccountSeesAndPaysOnlyItsShareOfADoctorsFee)
{
    // The partition gives C002 600.00 of Dr. ALCANTARA's 1,000.00; C001, the primary, keeps the other 400.00
    // and Dr. BUENAVENTURA's 500.00.
    exec(
        {"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'OTHER CORP')",
         "UPDATE Billing..tbTolvPartition SET ProfFee = 900 WHERE IDNum = '100' AND AccountNum = 'C001'",
         "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
         "('100', 'C002', 0, 600, 0, 600)",
         "INSERT INTO Billing..tbTolvPartitionPF (IDNum, ItemID, AccountNum, Amount) VALUES ('100', '1001', 'C002', "
         "600)",
         // The pair of lines that moved the fee's share from C001 to C002.
         "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, Kind) VALUES "
         "('100', 'C001', '', '', -600, '2026-12-02 09:00:00', 'FEE'), ('100', 'C002', '', '', 600, "
         "'2026-12-02 09:00:00', 'FEE')",
         // The company pays with a receipt of its own.
         "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS2', '2026-12-02 10:00:00', 10000)",
         "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, Amount) "
         "VALUES ('LS2', 'C002', 'C002', 'CL01', 'CHK-2', '2026-12-02 10:00:00', 10000)"});
    // Lists the fee rows as code and amount, stopping at the first row without a code.
    auto fees = [](frmAllocationPayment& w) {
        QStringList rows;
        for (int r = 1; r < w.grdRevenueEntry->Rows() && !w.grdRevenueEntry->TextMatrix(r, 1).isEmpty(); ++r)
            rows << w.grdRevenueEntry->TextMatrix(r, 1) + " " + w.grdRevenueEntry->TextMatrix(r, 5);
        return rows;
    };
    frmAllocationPayment& company = OpenAllocation("P", "100", "C002", "LS2");
    EXPECT_EQ(company.txtProfFee->text(), "600");
    // C002 is offered its 600.00 of the 1,000.00. The second doctor does not appear, since C002
    // has no share of that fee.
    EXPECT_EQ(fees(company), QStringList{"1001 600.00"});
    dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(company.cmdOptions[0]);
    EXPECT_FALSE(company.IsLoaded());
    // The stored line has to name the account that paid, because both accounts have a share in the
    // fee of the same doctor.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP' AND ItemID = '1001' AND "
                    "AccountNum = 'C002' AND Amount = 600"),
              1);

    // The company's payment leaves the primary account's share as it was, and the company has nothing left.
    frmAllocationPayment& primary = OpenAllocation("P", "100", "C001");
    // C001 still owes 1000 - 600 = 400.00 of the first fee and the whole 500.00 of the second.
    EXPECT_EQ(fees(primary), (QStringList{"1001 400.00", "1002 500.00"}));
    primary.Unload();
    frmAllocationPayment& again = OpenAllocation("P", "100", "C002", "LS2");
    // The payment of 600 used up the share of 600, so no fee row is offered a second time.
    EXPECT_EQ(fees(again), QStringList{});
    again.Unload();
}

TEST_F(AllocationTest, AFeeWhoseTaxWasClearedSendsNoTaxPercent)
{
    frmAllocationPayment& w = OpenAllocation("P");
    ui::FlexGrid& grid = *w.grdRevenueEntry;
    support::Type(w.txtPaymentFor, "2");
    support::Press(w.txtPaymentFor, Qt::Key_Return);
    ASSERT_EQ(grid.TextMatrix(2, 3), "10.00");
    // The clerk clears Dr. BUENAVENTURA's tax and pays the fee whole.
    ClickCell(grid, 2, 3);
    // The 0 goes into the tax cell. The first Enter moves to column 4, the second passes that cell
    // with nothing typed, and the 500 then lands in Amount.
    support::Type(w.txtRevenueEntry, "0");
    support::Press(w.txtRevenueEntry, Qt::Key_Return);
    support::Press(w.txtRevenueEntry, Qt::Key_Return);
    support::Type(w.txtRevenueEntry, "500");
    support::Press(w.txtRevenueEntry, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(2, 3), "0.00");
    connection_->Log().Clear();
    dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(w.cmdOptions[0]);
    // Keeps the one payment line that is sent for each of the two doctors.
    const QStringList payments = sent().filter("'FP'");
    ASSERT_EQ(payments.size(), 2);
    // After 'AR' come the tax and the percent. The first fee sends 20 and 2. The second sends 0
    // for both, although the percent box still holds 2, and its balance is 5500 because the first
    // fee's 1000 has been taken off by then.
    EXPECT_TRUE(payments[0].endsWith("'1001','LS1',' 6500','C001','AR',20,2,0,'12/14/2026'"))
        << payments[0].toStdString();
    EXPECT_TRUE(payments[1].endsWith("'1002','LS1',' 5500','C001','AR',0,0,0,'12/14/2026'"))
        << payments[1].toStdString();
}

TEST_F(AllocationTest, ATypedHospitalBillAmountIsAppliedHoweverItIsLeftAndNeverSavedUnapplied)
{
    struct Case {
        const char* name;
        // Leaves the Amount box in the case's own way and ends with the save under way.
        std::function<void(frmAllocationPayment&)> leaveAndSave;
    };
    const QList<Case> cases = {
        {"left with Tab, then Save clicked",
         [](frmAllocationPayment& w) {
             support::Press(w.txtAmount[3], Qt::Key_Tab);
             EXPECT_EQ(w.txtAmount[0]->text(), "3000");
             support::Click(w.cmdOptions[0]);
         }},
        {"Save clicked from the Amount box", [](frmAllocationPayment& w) { support::Click(w.cmdOptions[0]); }},
        {"Save by its access key, the focus still in the box",
         [](frmAllocationPayment& w) {
             support::Activate(&w);
             support::Press(w.txtAmount[3], Qt::Key_S, Qt::AltModifier);
             QTest::qWait(300); // an access key presses the button and lets it go a moment later
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the fixture's receipt and balances.
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'",
              "UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'",
              "UPDATE Billing..tbTolvPartition SET Amount = 6500, HospBill = 5000, ProfFee = 1500 WHERE IDNum = '100' "
              "AND AccountNum = 'C001'"});
        frmAllocationPayment& w = OpenAllocation("P");
        // The withholding question is not queued in these cases: it comes with Enter, and here the
        // box is left without it.
        support::Focus(w.txtAmount[3]);
        support::Type(w.txtAmount[3], "3000");
        dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
        dialogs.Expect("Data has been successfully saved!");
        c.leaveAndSave(w);
        EXPECT_FALSE(w.IsLoaded());
        EXPECT_EQ(
            scalar("SELECT Amount FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND RevenueID = 'CP'").toString(),
            "3000");
    }

    // An amount changed after its net was applied, or emptied, is saved as it stands, never the earlier net.
    exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"});
    frmAllocationPayment& w = OpenAllocation("P");
    support::Focus(w.txtAmount[3]);
    support::Type(w.txtAmount[3], "3000");
    dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
    support::Press(w.txtAmount[3], Qt::Key_Return);
    EXPECT_EQ(w.txtAmount[0]->text(), "3000.00");
    // The net of 3000.00 was worked out from the amount that is now being emptied, so it no longer
    // matches the box.
    w.txtAmount[3]->selectAll();
    support::Press(w.txtAmount[3], Qt::Key_Backspace);
    // No is the answer, so the window stays open and the net box can be read after the click has
    // brought it into line with the emptied amount.
    dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbNo);
    support::Click(w.cmdOptions[0]);
    EXPECT_EQ(w.txtAmount[0]->text(), "");
    EXPECT_TRUE(w.IsLoaded());
    w.Unload();
}

TEST_F(AllocationTest, AnAmountLeftWithoutEnterOnAZeroBillIsStoppedAsEnterStopsIt)
{
    // An earlier receipt of C001 paid its hospital bill of the stay whole.
    exec({"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, Kind) VALUES "
          "('100', 'C001', 'OR9', 'PY', -5000, '2026-12-02 09:00:00', 'PAYMENT')"});
    frmAllocationPayment& w = OpenAllocation("P");
    support::Focus(w.txtAmount[3]);
    support::Type(w.txtAmount[3], "3000");
    dialogs.Expect("Hospital Bill for C001 account was already zero!").WithTitle("Information");
    // Leaving by Tab has to run the same check as Enter does: the focus stays, the amount is
    // emptied and no net is set.
    support::Press(w.txtAmount[3], Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.txtAmount[3]);
    EXPECT_EQ(w.txtAmount[3]->text(), "");
    EXPECT_EQ(w.txtAmount[0]->text(), "");
    w.Unload();
}

// The remittance the window shows was read when the receipt was chosen. Another workstation that allocated
// part of the receipt since leaves less, and the save draws no more than what is left when it runs.
TEST_F(AllocationTest, ASaveBeyondWhatAnotherWorkstationLeftOnTheReceiptIsRefusedNamingIt)
{
    frmAllocationPayment& w = OpenAllocation("P");
    // Sent over a connection of its own after the window has opened. It draws 8000 of LS1 for
    // visit P200, so 2000 is left while the window still shows 10000.
    server_->Connect()->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'O','P200','00001234','CP','8000','00456','C',"
                                "'HM801','H','','AR','C001','LS1',' 800','C001','',0,0,0,''");
    // With the 1500 of fees this asks for 4500, which fits the 10000 shown. It takes the reading
    // made during the save to find that there is less.
    w.txtAmount[3]->setText("3000");
    w.txtAmount[0]->setText("3000");
    dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
    dialogs
        .Expect("Total amount entered is greater than remaining remittance.\r\nPlease edit the amount before "
                "proceeding.\r\nRemaining remittance: 2,000.00")
        .WithStyle(ui::vbInformation)
        .WithTitle("Information");
    support::Click(w.cmdOptions[0]);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.txtAmount[0]->text(), "3000");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 2000);

    // What is left may still be spent, to the cent.
    w.txtAmount[3]->setText("500");
    // The fees of 1500 and this net of 500 come to exactly the 2000 that is left.
    w.txtAmount[0]->setText("500");
    dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(w.cmdOptions[0]);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 0);
}

// Whatever sends it, a line never draws more than its receipt has left; an adjustment's line gives back.
TEST_F(AllocationTest, TheServerNeverLetsALineDrawMoreThanItsReceiptHasLeft)
{
    // Builds a single CP line for stay 100 that goes straight to the procedure, so none of the
    // window's checks stands in front of it.
    auto cashLine = [](const QString& amount) {
        return "Billing..sp_TOLV_SaveAllocatedCharges 'I','100','00001234','CP','" + amount +
               "','00123','C','HM801','H','','AR','C001','LS1',' 6500','C001','',0,0,0,''";
    };
    // One cent more than the receipt holds has to throw and leave the receipt's 10000 untouched.
    EXPECT_THROW(connection_->Execute(cashLine("10000.01")), db::Error);
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 10000);
    // A line for the full 10000 is allowed and empties the receipt. The line of -250 then gives
    // 250 back, so the stored lines add up to 9750.
    connection_->Execute(cashLine("10000"));
    connection_->Execute(cashLine("-250"));
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 250);
    EXPECT_EQ(scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'").toDouble(), 9750);
}

namespace {

// The lines of a payment of stay 100 (C001) from receipt LS1.
allocation::AllocationLines paymentOfStay100FromLS1(const QString& net, lang::Currency runningBalance)
{
    // No fee is entered, so the lines are those of the hospital bill and the net is what the
    // receipt has to cover.
    allocation::AllocationEntry entry;
    entry.formType = "P";
    entry.admissionNumber = "100";
    entry.hospNum = "00001234";
    entry.user = "00123";
    entry.companyId = "C001";
    entry.orNumber = "LS1";
    entry.account = "C001";
    entry.runningBalance = runningBalance;
    entry.net = net;
    return allocation::BuildAllocationLines(entry);
}

} // namespace

// Two workstations saving 6,000 each from one receipt of 10,000 at the same moment: one lands, the other is
// told what is left, and the receipt never goes below nothing.
TEST(AllocationWorkstations, TwoSavesAtOnceNeverSpendMoreThanTheReceiptHolds)
{
    // The database lives in a folder, so that separate connections opened on it share the data as
    // workstations do.
    QTemporaryDir folder;
    {
        // The setup connection is confined to this block and is released before the competing
        // saves start.
        auto setup = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        for (const char* sql :
             {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
              "INSERT INTO Billing..tbCashORMaster (RefNum, Amount) VALUES ('LS1', 10000)",
              "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, Amount) VALUES ('LS1', 'C001', "
              "'C001', 10000)",
              "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
              "('100', 'C001', 1, 20000, 20000, 0)"})
            setup->Execute(sql);
    }
    // Built once and used by both saves, so neither starts from a balance the other has already
    // changed.
    const allocation::AllocationLines lines = paymentOfStay100FromLS1("6000", lang::Currency(20000));
    const QString refresh = ledger::ReceivableRefreshNullStatement("100", "00123");
    // The rounds repeat the race, and the receipt is refilled at the end of each so that the next
    // starts from 10000 again.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int, int) {
                // The check of what is left and the posting have to share one transaction. With
                // the receipt read outside it, both saves could find 10000 and each post its 6000.
                session::InTransaction(connection, [&] {
                    // A refusal comes back as text, not as an exception. Throwing it here makes
                    // the transaction fail and turns it into this save's outcome.
                    if (const std::optional<QString> refusal =
                            allocation::PostAllocation(connection, lines, "LS1", refresh, std::nullopt))
                        throw db::Error(*refusal);
                });
                return QStringLiteral("saved");
            });
        EXPECT_EQ(outcomes.count("saved"), 1) << outcomes.join(" | ").toStdString();
        // If neither save was refused, value(0) gives an empty string and the comparison fails
        // without reading past the list. The amount named is 10000 - 6000.
        EXPECT_EQ(outcomes.filter("refused: ").value(0),
                  "refused: Total amount entered is greater than remaining remittance.\r\nPlease edit the amount "
                  "before proceeding.\r\nRemaining remittance: 4,000.00");
        // A connection opened after both saves reads what is stored, not what one of them still
        // held.
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        auto value = [&](const QString& sql) { return reader->Execute(sql).Fields(0).Value().toDouble(); };
        EXPECT_EQ(value("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'"), 4000);
        EXPECT_EQ(value("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND RevenueID = 'CP'"),
                  6000);
        reader->Execute("UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'");
        reader->Execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'");
        reader->Execute("DELETE FROM Billing..tbBillOPDailyOut WHERE RefNum = 'LS1'");
    }
}

// On a server the lump sums are held with the exclusive table lock before what the receipt has left is read;
// a receipt without a lump sum has nothing left; the receipt's posting-date record, where the hospital keeps
// one, follows the check.
TEST_F(AllocationTest, OnAServerTheLumpSumsAreLockedBeforeWhatIsLeftIsRead)
{
    // Notes the statements in calls and still passes them to the fixture's database, so the stored
    // result can be checked as well: 10000 - 3000 leaves 7000.
    support::ServerConnection server(connection_);
    const allocation::AllocationLines lines = paymentOfStay100FromLS1("3000", lang::Currency());
    const QString refresh = ledger::ReceivableRefreshNullStatement("100", "00123");
    server.BeginTrans();
    EXPECT_EQ(allocation::PostAllocation(server, lines, "LS1", refresh,
                                         allocation::InsertARTransdateSql("LS1", "12/14/2026")),
              std::nullopt);
    server.CommitTrans();
    // The order of these first four calls is the point. Were the amount read before the lock, two
    // saves could read the same one; HOLDLOCK keeps the lock until the transaction ends. The
    // Select gives no row for a receipt that has a lump sum of status C.
    EXPECT_EQ(server.calls.mid(0, 4),
              (QStringList{"BEGIN", "SELECT COUNT(*) FROM Billing..tbCashLumpSum WITH (TABLOCKX, HOLDLOCK)",
                           "Select isnull(Amount,0) as Amount from Billing..tbCashLumpSum where RefNum = 'LS1' and "
                           "NOT EXISTS (SELECT 1 FROM Billing..tbCashLumpSum XCancelled WHERE XCancelled.RefNum = "
                           "'LS1' AND XCancelled.Status = 'C')",
                           "Billing..sp_Tolv_InsertARTransdate 'LS1', '12/14/2026'"}));
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 7000);

    server.calls.clear();
    server.BeginTrans();
    // LS9 has no lump sum, so what is left counts as 0.00 and the 3000 is refused.
    EXPECT_EQ(allocation::PostAllocation(server, lines, "LS9", refresh, std::nullopt),
              "Total amount entered is greater than remaining remittance.\r\nPlease edit the amount before "
              "proceeding.\r\nRemaining remittance: 0.00");
    // The refusal was returned, not thrown, so the transaction is still open and it is up to the
    // caller to roll it back.
    server.RollbackTrans();
    EXPECT_EQ(server.calls.filter("sp_TOLV_SaveAllocatedCharges"), QStringList());
}

TEST_F(AllocationTest, ANegativeHospitalBillIsRefusedWithNothingStoredAndTheFocusOnTheBoxToMend)
{
    const QString refusal = "You are not allowed to enter a negative amount for the hospital bill.";
    struct Case {
        const char* name;
        const char* amount;
        const char* discount;
        int mend; // the box that takes the focus
    };
    // A typed -500 is mended in the Amount box, number 3. In the second case 500 - 600 gives a net
    // of -100, and the discount box, number 1, is the one to mend.
    const QList<Case> cases = {
        {"a negative amount", "-500", "", 3},
        {"a discount beyond the amount", "500", "600", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmAllocationPayment& w = OpenAllocation("P");
        support::Focus(w.txtAmount[3]);
        support::Type(w.txtAmount[3], c.amount);
        dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
        support::Press(w.txtAmount[3], Qt::Key_Return);
        // The first character of an empty string is the terminating zero, so the first case skips
        // the discount.
        if (*c.discount) {
            support::Focus(w.txtAmount[1]);
            support::Type(w.txtAmount[1], c.discount);
        }
        dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
        dialogs.Expect(refusal).WithStyle(ui::vbOKOnly);
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(w.focusWidget(), w.txtAmount[c.mend]);
        EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
        w.Unload();
    }
}

TEST_F(AllocationTest, EveryHospitalBillBoxShowsTheAmountItStores)
{
    // Each entry pairs what is typed with what has to be stored. An empty stored amount means that
    // the box refuses the text; a leading minus means that the box takes it and the save refuses
    // it.
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"});
        frmAllocationPayment& w = OpenAllocation("P");
        support::Focus(w.txtAmount[3]);
        support::Type(w.txtAmount[3], odd.typed);
        const QString stored = odd.stored;
        if (stored.isEmpty()) {
            dialogs.Expect("Please enter a valid amount!");
            support::Press(w.txtAmount[3], Qt::Key_Tab);
            EXPECT_EQ(w.focusWidget(), w.txtAmount[3]);
            EXPECT_EQ(w.txtAmount[3]->text(), QString(odd.typed).toUpper()); // the window upper-cases letters
            w.Unload();
            continue;
        }
        support::Press(w.txtAmount[3], Qt::Key_Tab);
        EXPECT_EQ(w.txtAmount[3]->text(), stored);
        // Tab may leave the net without cents, as in 3000, so it is brought to the plain form
        // before it is compared.
        EXPECT_EQ(lang::PlainAmount(lang::CentsOrVal(w.txtAmount[0]->text())), stored);
        dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
        if (stored.startsWith('-')) {
            dialogs.Expect("You are not allowed to enter a negative amount for the hospital bill.");
            support::Click(w.cmdOptions[0]);
            w.Unload();
        } else {
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdOptions[0]);
        }
        const QString cp = "FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND RevenueID = 'CP'";
        // The line is counted first, so that a missing one reads as an empty string, which is what
        // a refused negative amount has to leave.
        EXPECT_EQ(count("SELECT count(*) " + cp) ? lang::PlainAmount(lang::CCur(scalar("SELECT Amount " + cp)))
                                                 : QString(),
                  stored.startsWith('-') ? QString() : stored);
    }
}

// Each amount cell of a fee row keeps the cents it stores, or refuses, leaving the cell as it was and the editor
// on it to mend, whether the clerk presses Enter or clicks Save.
TEST_F(AllocationTest, EveryFeeCellShowsTheAmountItStores)
{
    struct Cell {
        int col;
        const char* line; // the revenue code of the line the cell's amount is stored on
        const char* held; // what the cell holds when the window opens
    };
    // Columns 3 and 4 are empty when the window opens, while column 5 already holds the fee. Each
    // of the three is stored under a revenue code of its own.
    const QList<Cell> cells = {{3, "66", ""}, {4, "FD", ""}, {5, "FP", "1000.00"}};
    for (const support::OddAmount& odd : support::OddAmounts()) {
        for (const Cell& cell : cells) {
            SCOPED_TRACE(QString("%1 in column %2").arg(odd.typed).arg(cell.col).toStdString());
            exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'",
                  "UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'"});
            frmAllocationPayment& w = OpenAllocation("P");
            ui::FlexGrid& grid = *w.grdRevenueEntry;
            // An empty cell is reached by Enter from the doctor's code, as the clerk moves along the row.
            ClickCell(grid, 1, cell.col == 5 ? 5 : 1);
            // The step from column 1 goes to 3 because the description in column 2 is locked.
            // Column 3 therefore takes one Enter and column 4 two; column 5 was clicked directly
            // and takes none.
            for (int col = 1; cell.col < 5 && col < cell.col; col += col == 1 ? 2 : 1)
                support::Press(w.txtRevenueEntry, Qt::Key_Return);
            ASSERT_EQ(grid.Col(), cell.col);
            w.txtRevenueEntry->selectAll();
            support::Type(w.txtRevenueEntry, odd.typed);
            const QString stored = odd.stored;
            // Unlike the hospital bill's boxes, a fee cell already refuses a negative amount when
            // it is left, and the message names the doctor.
            if (stored.isEmpty() || stored.startsWith('-')) {
                const QString refusal = stored.isEmpty()
                                            ? QString("Please enter a valid amount!")
                                            : QString("You are not allowed to enter a negative amount for the "
                                                      "exam.DR. ALCANTARA, RAMON.");
                dialogs.Expect(refusal);
                support::Press(w.txtRevenueEntry, Qt::Key_Return);
                EXPECT_EQ(QList<int>({grid.Row(), grid.Col()}), QList<int>({1, cell.col}));
                EXPECT_EQ(w.focusWidget(), w.txtRevenueEntry.data());
                EXPECT_EQ(grid.TextMatrix(1, cell.col), cell.held);
                dialogs.Expect(refusal);
                support::Click(w.cmdOptions[0]); // refused again, before the save asks anything
                EXPECT_EQ(w.focusWidget(), w.txtRevenueEntry.data());
                w.Unload();
                // After two refusals and an Unload the receipt must have no line at all, not even
                // one for the fee that was never touched.
                EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
                continue;
            }
            support::Press(w.txtRevenueEntry, Qt::Key_Return);
            EXPECT_EQ(grid.TextMatrix(1, cell.col), stored);
            dialogs.Expect(kPaymentSaveQuestion).Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdOptions[0]);
            const QString line = QString("FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND ItemID = '1001' AND "
                                         "RevenueID = '%1'")
                                     .arg(cell.line);
            EXPECT_EQ(lang::PlainAmount(lang::CCur(scalar("SELECT sum(Amount) " + line))), stored);
            // An entry in column 3 or 4 leaves the Amount cell at 1000.00, so that is what the fee
            // draws from the receipt; an entry in column 5 replaces it. The further 500 is the
            // second doctor's fee.
            const lang::Currency paid = cell.col == 5 ? lang::CCur(stored) : lang::Currency(1000);
            EXPECT_EQ(lang::CCur(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'")),
                      lang::Currency(10000) - paid - lang::Currency(500));
        }
    }
}

// A doctor's VAT (VT, a doctor's line) is part of his fee on the doctors' side: the doctor's row offers fee and
// VAT together.
TEST_F(AllocationTest, ADoctorsRowOffersHisFeeWithItsVAT)
{
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
          "'V1', 'VT', '1001', 120, 'P')"});
    frmAllocationPayment& w = OpenAllocation("P");
    // The fee of 1000 and its VAT of 120 appear as one row of 1120.00, not as two rows for the
    // same doctor.
    EXPECT_EQ(QStringList({w.grdRevenueEntry->TextMatrix(1, 1), w.grdRevenueEntry->TextMatrix(1, 5)}),
              QStringList({"1001", "1120.00"}));
    w.Unload();
}
