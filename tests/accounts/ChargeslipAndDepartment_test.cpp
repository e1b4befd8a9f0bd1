/*
 * Exercises two windows that move charges or people between accounts: one gives a charge slip to
 * another account, the other ties an account to a department. The statement builders are checked
 * as text first, then the windows are driven on the embedded server with a slip, its bill lines
 * and a department added to the common patient. For a slip, the stock card, the daily bill and the
 * ledger have to agree afterwards, so the scenarios read all three. Where a window refuses or the
 * user declines, the statement log or the stored rows show that nothing was changed.
 */
#include "AccountsFixture.h"
#include "accounts/frmUpdateDepartment.h"
#include "accounts/frmUpdateStockcardAccountNum.h"

#include <QLineEdit>
#include <QPushButton>

TEST(ChargeslipAndDepartmentStatements, QuotedSlipTrimmedDepartmentAsTyped)
{
    // The slip number loses its outer blanks before it is quoted, and its inner quote is doubled.
    EXPECT_EQ(accounts::LoadChargeslipAccountSql(" PH'1 "), "Billing..TOLV_Load_ChargeslipAccount 'PH''1'");
    EXPECT_EQ(accounts::UpdateChargeslipAccountSql(" PH-100 ", "C0002 "),
              "Billing..TOLV_UpdateChargeslipAccount 'PH-100', 'C0002'");
    // The trailing blank of the account is kept here, unlike in the two slip statements above.
    EXPECT_EQ(accounts::UpdateEmployeesDepartmentSql("C0001 ", "D'1"),
              "Billing..sp_TOLV_UpdateEmployeesDepartment 'C0001 ', 'D''1'");
}

class ChargeslipAndDepartmentTest : public AccountsTest {
protected:
    // The base set-up comes first because it opens the database and connects the components that
    // these inserts and windows use.
    void SetUp() override
    {
        AccountsTest::SetUp();
        // PH-100 has two stock-card lines and two bill lines, 250 + 150 = 400, beside 1000 on
        // LB-200. PH-300 is on the stock card with no bill line, which gives the case of a slip
        // with nothing to move.
        exec({"INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('0000501', 'PH-100', 'C0001')",
              "INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('0000501', 'PH-100', 'C0001')",
              // The slip's two lines on the stay's bill, beside a charge of another slip.
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000501', "
              "'PH-100', 'PH', 250, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000501', "
              "'PH-100', 'PH', 150, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000501', "
              "'LB-200', 'LB', 1000, 'D')",
              "INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('0000501', 'PH-300', 'C0001')",
              "INSERT INTO Build_File..tbCoDepartment (DepartmentID, Department) VALUES ('D01', 'NURSING')"});
        // A code the department search does not find opens its pick-list, closed without a pick.
        modals.OnClass("frmARSearcher", [](ui::Form& list) { list.Unload(); });
    }
    double owedBy(const QString& account)
    {
        return scalar("SELECT sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '0000501' AND AccountNum = '" +
                      account + "'")
            .toDouble();
    }
    // Charges slip `refNum` to C0002 through the window, as the clerk does; the server refuses it with `refusal`.
    void chargeRefused(frmUpdateStockcardAccountNum& w, const QString& refNum, const QString& refusal)
    {
        // Return loads the slip, and moving the focus off the code box looks the new account up,
        // so both are settled before OK is clicked. The two messages are queued in the order they
        // appear: the question, then the refusal.
        support::Type(w.txtRefNum, refNum);
        support::Press(w.txtRefNum, Qt::Key_Return);
        support::Type(w.txtAccount[0], "C0002");
        support::Focus(w.txtAccount[1]);
        dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
        dialogs.Expect(refusal).WithStyle(ui::vbCritical).WithTitle("MESSAGE");
        support::Click(w.cmdOK);
    }
    bool anyUpdateSent() const
    {
        // Looks through the logged statements for the word in either case. Callers empty the log
        // first, or an earlier save would count too.
        for (const QString& sql : sent())
            if (sql.contains("Update", Qt::CaseInsensitive))
                return true;
        return false;
    }
};

TEST_F(ChargeslipAndDepartmentTest, ChargeslipLoadsRefusesAsksAndSavesEveryLine)
{
    frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
    w.Show(ui::Modeless);
    // Typed in lower case on purpose: the slip is still found as PH-100.
    support::Type(w.txtRefNum, "ph-100");
    support::Press(w.txtRefNum, Qt::Key_Return);
    EXPECT_EQ(w.txtCurrentAccount->text(), "C0001");
    EXPECT_EQ(w.txtCurrentAccountName->text(), "MABUHAY HEALTH PLAN");

    // A slip not on file leaves the last slip's account on screen.
    w.txtRefNum->setText("PH-999");
    dialogs.Expect("Chargeslip doesn't exists.").WithStyle(ui::vbInformation).WithTitle("MESSAGE");
    support::Press(w.txtRefNum, Qt::Key_Return);
    EXPECT_EQ(w.txtCurrentAccount->text(), "C0001");
    w.txtRefNum->setText("PH-100");

    // A short code is looked up; one not found empties both boxes without a word. A hospital number is
    // taken as typed.
    support::Type(w.txtAccount[0], "ZZ");
    // Leaving the box starts the look-up. ZZ opens the pick-list, which the set-up closes without
    // a pick, so the code is emptied.
    support::Focus(w.txtAccount[1]);
    EXPECT_EQ(w.txtAccount[0]->text(), "");
    connection_->Log().Clear();
    dialogs.Expect("Please enter the reference number and the new account.");
    support::Click(w.cmdOK);
    EXPECT_FALSE(anyUpdateSent());
    support::Type(w.txtAccount[0], "00001001");
    support::Focus(w.txtAccount[1]);
    EXPECT_EQ(w.txtAccount[0]->text(), "00001001");
    EXPECT_EQ(w.txtAccount[1]->text(), "");

    // setText skips the key handling, so the lower-case code reaches the look-up button as it is;
    // the box holds C0002 afterwards.
    w.txtAccount[0]->setText("c0002");
    support::Click(w.cmdBuild[2]);
    EXPECT_EQ(w.txtAccount[1]->text(), "LUNTIAN SHIPPING");
    connection_->Log().Clear();
    // Answering No must send no update and leave the new account in its box, so the same entry can
    // be confirmed next.
    dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbNo);
    support::Click(w.cmdOK);
    EXPECT_FALSE(anyUpdateSent());
    EXPECT_EQ(w.txtAccount[0]->text(), "C0002");

    dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
    dialogs.Expect("Account has been successfully changed.").WithTitle("MESSAGE");
    support::Click(w.cmdOK);
    // Both PH-100 lines move, while the PH-300 line stays with C0001.
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory..tbinvstockcard WHERE AccountNum = 'C0002'").toInt(), 2);
    // The slip's bill lines went with it, and so does what each account owes.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'PH-100' AND AccountNum = "
                     "'C0002'")
                  .toInt(),
              2);
    // The slip's 250 + 150 now stands against C0002, and C0001 keeps the 1000 of LB-200 out of its
    // former 1400.
    EXPECT_EQ(owedBy("C0002"), 400.0);
    EXPECT_EQ(owedBy("C0001"), 1000.0);
    for (QLineEdit* box : {w.txtRefNum.data(), w.txtCurrentAccount.data(), w.txtCurrentAccountName.data(),
                           w.txtAccount[0], w.txtAccount[1]})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_TRUE(w.IsLoaded());
    w.Unload();
}

// A slip on an invoice keeps its account, and a slip with nothing on the bill to move is not told as changed: the
// server's reason is shown, nothing moves and the boxes keep what the clerk entered.
TEST_F(ChargeslipAndDepartmentTest, ASlipOnAnInvoiceOrWithNothingToMoveIsRefusedWithNothingChanged)
{
    // Puts an invoice number on the slip's ledger lines, the condition behind the first refusal.
    // PH-300 needs no preparation, having no bill line.
    exec({"UPDATE Billing..tbTolvLedger SET InvoiceNum = 'INV-9' WHERE RefNum = 'PH-100'"});
    frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
    w.Show(ui::Modeless);
    const struct {
        const char* slip;
        const char* reason;
    } refusals[] = {{"PH-100", "Charge slip PH-100 is on invoice INV-9: an invoiced charge slip keeps its account. "
                               "Nothing was changed."},
                    {"PH-300", "Charge slip PH-300 has no line on the patient's bill that is not charged to C0002 "
                               "already. Nothing was changed."}};
    for (const auto& refused : refusals) {
        SCOPED_TRACE(refused.slip);
        // A refusal leaves the boxes filled, so they are emptied before the next slip is typed.
        w.ClearAll();
        chargeRefused(w, refused.slip, refused.reason);
        EXPECT_EQ(w.txtRefNum->text(), refused.slip);
        EXPECT_EQ(w.txtAccount[0]->text(), "C0002");
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory..tbinvstockcard WHERE AccountNum = 'C0002'").toInt(), 0);
    EXPECT_EQ(owedBy("C0002"), 0.0);
    // 250 + 150 + 1000: the full bill is still owed by the first account.
    EXPECT_EQ(owedBy("C0001"), 1400.0);
    w.Unload();
}

TEST_F(ChargeslipAndDepartmentTest, DepartmentChecksBothCodesAndSaves)
{
    frmUpdateDepartment& w = frmUpdateDepartment::Default();
    w.Show(ui::Modeless);
    support::Type(w.txtAccount[0], "c0001");
    support::Press(w.txtAccount[0], Qt::Key_Return);
    EXPECT_EQ(w.txtAccount[1]->text(), "MABUHAY HEALTH PLAN");

    // The department box reports an unknown code with the account wording. The pick-list closes
    // without a pick, and the focus stays on the code to be corrected.
    dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
    support::Type(w.txtDepartment[0], "zz");
    support::Click(w.cmdDepartment);
    EXPECT_EQ(w.focusWidget(), w.txtDepartment[0]);
    EXPECT_EQ(w.txtDepartment[1]->text(), "");

    support::Type(w.txtDepartment[0], "d01");
    support::Press(w.txtDepartment[0], Qt::Key_Return);
    EXPECT_EQ(w.txtDepartment[1]->text(), "NURSING");

    // A blank code is refused before anything is sent.
    w.txtAccount[0]->setText("  ");
    connection_->Log().Clear();
    dialogs.Expect("Please enter the account and the department.");
    w.Save();
    EXPECT_FALSE(anyUpdateSent());

    w.txtAccount[0]->setText("C0001");
    dialogs.Expect("Department was successfully updated.").WithStyle(ui::vbInformation);
    // This option saves and, on success, closes the window, so the stored department is read from
    // the table.
    support::Click(w.optOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(
        scalar("SELECT DepartmentID FROM Billing..tbTolvEmployeeDepartment WHERE AccountNum = 'C0001'").toString(),
        "D01");
}

TEST_F(ChargeslipAndDepartmentTest, DepartmentTakesANumericAccountWithoutALookUp)
{
    frmUpdateDepartment& w = frmUpdateDepartment::Default();
    w.Show(ui::Modeless);
    support::Type(w.txtAccount[0], "00001001");
    // Cleared after the typing, so the empty log below speaks for the button alone: an all-digit
    // account is accepted without asking the server.
    connection_->Log().Clear();
    support::Click(w.cmdAccount);
    EXPECT_EQ(w.txtAccount[0]->text(), "00001001");
    EXPECT_TRUE(sent().isEmpty());
    w.Unload();
}
