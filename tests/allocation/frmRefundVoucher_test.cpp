/*
 * Checks the refund voucher at two levels. The plain TESTs call the pure rules directly: voucher
 * numbers, posted lines, SQL text and the account a refund is paid from. The others drive the real
 * window against an embedded database: they open it with a stay and a balance, press New, set
 * amount, type and doctor, press Issue, then read back tables, dialogs and recorded reports. An
 * expected dialog is registered before the action that raises it. The window is one shared default
 * instance, so a scenario unloads it before opening it again.
 */
#include "AllocationFixture.h"

#include "allocation/AllocationCommands.h"
#include "allocation/RefundVoucherRules.h"
#include "allocation/frmRefundVoucher.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/Registry.h"
#include "platform/receivable/LineAccount.h"
#include "platform/report/ShowRecorder.h"
#include "support/OddAmounts.h"
#include "support/db/ServerConnection.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using allocation::RefundLine;
using lang::Currency;

namespace {

// Flattens lines to "code item amount class" so that a whole voucher compares as one list and a
// failure prints readably. A line without an item leaves two spaces in a row, hence "RV  900 D".
QStringList Texts(const QList<RefundLine>& lines)
{
    QStringList texts;
    for (const RefundLine& l : lines)
        texts << QString("%1 %2 %3 %4").arg(l.revenueCode, l.item, lang::CStr(l.amount), l.lineClass);
    return texts;
}

} // namespace

TEST(RefundVoucherRules, NumberRowAndLinesOfEachType)
{
    // The number is padded with zeros to eight digits and R is appended.
    EXPECT_EQ(allocation::RefundVoucherNumber(124), "00000124R");
    EXPECT_EQ(allocation::RefundVoucherNumber(1), "00000001R");
    const Currency r(900), p(900), w(100);
    const struct {
        const char* type;
        QStringList lines;
    } cases[] = {
        {"A", {"RV  900 D"}},
        {"B", {"99  900 D"}},
        {"C", {"RV  900 D", "FP 1001 900 P"}},
        {"D", {"RV  1000 D", "FP 1001 900 P", "WD 1001 100 P"}},
        {"E", {"RV  1000 D"}},
        {"F", {"RV  1000 D"}},
        {"G", {"RV  1000 D"}},
        {"H", {"RV  1000 D"}},
        {"I", {"FP 1001 -900 D", "RV 1001 -900 D"}},
        {"J", {"FP 1001 -900 D"}},
    };
    // Streaming the type names the failing row, since the ten cases share this one assertion.
    for (const auto& c : cases)
        EXPECT_EQ(Texts(allocation::RefundLines(c.type, r, p, w, "1001")), c.lines) << c.type;
    EXPECT_EQ(allocation::SpecificationCode("H"), "SP");
    EXPECT_EQ(allocation::SpecificationCode("E"), "CA");
    EXPECT_EQ(allocation::SpecificationCode("C"), "");
    // D has no option of its own and shares index 2 with C, which is why a stored D voucher shows
    // as C in the window. J yields -1, meaning that no option is to be selected when such a
    // voucher is looked up.
    EXPECT_EQ(allocation::OptionOfRefundType("D"), 2);
    EXPECT_EQ(allocation::OptionOfRefundType("H"), 3);
    EXPECT_EQ(allocation::OptionOfRefundType("J"), -1);

    // The apostrophe in O'BRIEN is there on purpose: the SQL text has to double it to 'O''BRIEN'
    // or the string literal would end early.
    allocation::RefundVoucherRow row{"00000124R", "P200", "00001234",    Currency(900), "D",
                                     "1001",      "C001", Currency(100), "O'BRIEN",     "SON"};
    EXPECT_EQ(allocation::SaveRefundVoucherSql(row, "00123"),
              "Billing..sp_Billing_Save_Refund_Voucher '00000124R', 'P200', '00001234', 900, 'D', '1001', 'C001', "
              "100, 'O''BRIEN', 'SON', '00123' ");
    // The leading 'O' goes with visit P200; a voucher for stay 100 sends 'I' in the same place.
    // The line supplies the code, item, amount and class, and the row supplies the visit, voucher
    // and account.
    EXPECT_EQ(allocation::RefundChargeSql(row, {"FP", "1001", Currency(-900), "D"}, "00123"),
              "BILLING..sp_TOLV_SaveCharges 'O','P200','00001234','00000124R','FP','1001','1',-900,'00123','','D','',"
              "'','C001'");
    // The specification text goes out in upper case whatever case it was given in, and the
    // negative amount is passed on as it is.
    EXPECT_EQ(allocation::SpecialProcedureSpecificationSql("100", "00000124R", "Payment for x", "SP", Currency(-300)),
              "Billing..spTolv_SaveSpecialProcedureSpecification '100','00000124R','PAYMENT FOR X','SP',-300,''");
}

// Gives each scenario the same money to work with: stay 100 with 1,500.00 of credit, visit P200
// with 300.00, doctor 1001 taxed at 10% and a voucher counter at 123. Amounts and numbers expected
// further down follow from these rows, so changing one here shifts many results.
class RefundVoucherTest : public AllocationTest {
protected:
    void SetUp() override
    {
        AllocationTest::SetUp();
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        // The counter holds the last number used, so the first voucher saved in a scenario is
        // 00000124R. The user row is needed because a save appends its log text to that row's
        // Remarks.
        exec({"INSERT INTO Billing..tbBillRefundVoucherNumber (LastRVNum) VALUES (123)",
              "INSERT INTO Billing..tbTolvDoctorWithHolding (DoctorID, WithHoldTax) VALUES ('1001', 0.1)",
              "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, Remarks) VALUES ('00123', '')",
              // Stay 100 was overpaid by 1,500.00 (fees of 1,500.00), visit P200 by 300.00.
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'OR9', "
              "'PY', 3000, 'C')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('P200', 'OR8', "
              "'PY', 300, 'C')",
              // Stay 100's receivable lines are its bill lines': C001 holds the credit of 3,000.00 on the hospital
              // bill's side and owes the fees (1001 1,000.00, 1002 500.00).
              "DELETE FROM Billing..tbTolvLedger WHERE IDNum = '100' AND RefNum IN ('C3', 'C4')"});
    }

    // Opens the voucher as the ledger does, for stay 100 with a credit balance of 1,500.00.
    frmRefundVoucher& OpenVoucher(lang::Currency bill = -1500)
    {
        // The parameters go in before Show, because the window takes its stay and balance from
        // them. It is shown modeless so that the call returns and the test can work the controls,
        // and the focus is parked on Exit so that no entry field holds it at the start.
        frmRefundVoucher& w = frmRefundVoucher::Default();
        w.InitializeParms("100", "00001234", "C001", bill);
        w.Show(ui::Modeless);
        w.cmdExit->setFocus();
        return w;
    }

    // Reads back what a voucher posted to the bill, in the order the query returns it. Amounts
    // pass through CCur and CStr, so a stored 900.00 reads "900", and an empty item leaves the
    // double space seen in "RV  1000".
    QStringList lines(const QString& voucher)
    {
        QStringList out;
        db::Recordset rs = connection_->Execute(
            "SELECT RevenueID, ItemID, Amount FROM Billing..tbBillDailyBill WHERE RefNum = '" + voucher + "'");
        while (!rs.Eof()) {
            out << rs.Fields("RevenueID").Text() + " " + rs.Fields("ItemID").Text() + " " +
                       lang::CStr(lang::CCur(rs.Fields("Amount").Value()));
            rs.MoveNext();
        }
        return out;
    }

    // Keeps a record of the reports shown, so a scenario can check layout, parameters and caption.
    // GoogleTest builds a new fixture for each test, so the count starts at zero.
    report::ShowRecorder shows;
};

TEST_F(RefundVoucherTest, NewDoctorVoucherWithTaxIsNumberedPostedAndPrintedOnce)
{
    frmRefundVoucher& w = OpenVoucher();
    EXPECT_EQ(w.Caption(), "Refund Voucher: 100");
    // Issue stays disabled until a refund type is chosen, and the types stay disabled until New is
    // pressed, which forces the order New, type, Issue.
    EXPECT_FALSE(w.cmdIssue->isEnabled());
    EXPECT_FALSE(w.frameRefundType->isEnabled());
    support::Click(w.cmdNew);
    // The excess label keeps the sign of the balance, where a credit is negative; the amount to
    // refund is the same figure with the sign turned.
    EXPECT_EQ(w.lblExcess->text(), "-1,500.00");
    EXPECT_EQ(w.txtAmount->text(), "1,500.00");
    // No number is taken at this point. "NEW" holds the place until a save succeeds, so abandoning
    // the window uses up no number.
    EXPECT_EQ(w.txtRvNum->text(), "NEW");
    EXPECT_FALSE(w.cmdNew->isEnabled());

    w.txtAmount->setText("1000");
    w.optRefundType[2]->click();
    EXPECT_TRUE(w.frameDoctor->isEnabled());
    EXPECT_TRUE(w.cmdIssue->isEnabled());
    support::Type(w.txtDoctor, "1001");
    // The question comes up while Return is being handled, so its answer has to be lined up first.
    // Yes applies the doctor's rate: 1,000.00 x 0.1 = 100.00 withheld, leaving 900.00 to pay.
    dialogs.Expect("Do you wish to withhold tax?").WithStyle(ui::vbYesNo | ui::vbCritical).Answer(ui::vbYes);
    support::Press(w.txtDoctor, Qt::Key_Return);
    EXPECT_EQ(w.lblDoctor->text(), "DR. ALCANTARA, RAMON");
    EXPECT_EQ(w.txtWithHoldingTax->text(), "100.00");
    EXPECT_EQ(w.txtPayment->text(), "900.00");
    // Another type clears the doctor; coming back restores what the look-up computed.
    w.optRefundType[0]->click();
    EXPECT_FALSE(w.frameDoctor->isEnabled());
    EXPECT_EQ(w.txtDoctor->text(), "");
    EXPECT_EQ(w.RefundType(), "A");
    w.optRefundType[2]->click();
    EXPECT_EQ(w.txtDoctor->text(), "1001");
    EXPECT_EQ(w.lblDoctor->text(), "DR. ALCANTARA, RAMON");
    EXPECT_EQ(w.txtWithHoldingTax->text(), "100.00");
    // The type still reads C although 100.00 of tax is on display; it turns to D once the
    // withholding tax check has run.
    EXPECT_EQ(w.RefundType(), "C");
    // 950 and 100 exceed the amount; 900 and 100 make the voucher a D.
    w.txtPayment->setText("950");
    dialogs.Expect("Total of Payment and WithHolding Tax cannot be greater than Refund Amount.")
        .WithStyle(ui::vbCritical)
        .WithTitle("Warning!");
    // 950 + 100 = 1050 is over the 1000 being refunded, so the check fails and sets the payment
    // back to the whole amount.
    EXPECT_FALSE(w.PaymentCheck());
    EXPECT_EQ(w.txtPayment->text(), "1000");
    w.txtPayment->setText("900.00");
    // 900 + 100 equals the amount exactly, and the limit itself is allowed.
    EXPECT_TRUE(w.WithHoldingTaxCheck());
    EXPECT_EQ(w.RefundType(), "D");

    w.txtRecipient->setText("JUAN O'CRUZ");
    connection_->Log().Clear();
    dialogs.Expect("Data was successfully saved.").WithStyle(ui::vbInformation).WithTitle("Information");
    support::Click(w.cmdIssue);
    EXPECT_EQ(w.txtRvNum->text(), "00000124R");
    EXPECT_FALSE(w.txtRvNum->isReadOnly());
    EXPECT_EQ(scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").toInt(), 124);
    // The refund line carries the full 1000 and the other two split it into payment and tax. The
    // voucher row read next stores 900, the amount without the tax, so the two figures differ by
    // design of the rules above.
    EXPECT_EQ(lines("00000124R"), (QStringList{"RV  1000", "FP 1001 900", "WD 1001 100"}));
    db::Recordset v = connection_->Execute("Billing..sp_Billing_Search_Refund_Voucher '00000124R'");
    EXPECT_EQ(v.Fields("RefundType").Text(), "D");
    EXPECT_EQ(lang::CCur(v.Fields("RefundAmount").Value()), Currency(900));
    EXPECT_EQ(v.Fields("Recipient").Text(), "JUAN O'CRUZ");
    // ASSERT rather than EXPECT, because the lines after it index the first record and must not
    // run on an empty list.
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\RefundVoucher.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"00000124R", "D", "100"}));
    EXPECT_EQ(shows.Records()[0].caption, "Refund Voucher");
    EXPECT_TRUE(scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin")
                    .toString()
                    .endsWith("Save Refund Voucher for Patient.# 100 RV#: 00000124R;"));

    // A second press re-saves and reprints the same voucher, posting nothing.
    w.txtRelationship->setText("SON");
    // The window now holds an issued number instead of "NEW", so this press updates the voucher
    // row. The counter stays at 124, the bill keeps its three lines, and the amount stays 900
    // rather than losing the 100 of tax a second time.
    support::Click(w.cmdIssue);
    EXPECT_EQ(lines("00000124R").size(), 3);
    EXPECT_EQ(scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").toInt(), 124);
    EXPECT_EQ(lang::CCur(scalar("SELECT RefundAmount FROM Billing..tbBillRefundVoucher")), Currency(900));
    EXPECT_EQ(scalar("SELECT Relationship FROM Billing..tbBillRefundVoucher").toString(), "SON");
    EXPECT_EQ(shows.Records().size(), 2);
    w.Unload();
}

// Covers a visit instead of a stay, opened with a balance of zero, and the posting of a special
// procedure refund with its specification.
TEST_F(RefundVoucherTest, SpecialProcedureVoucherOfAnOutPatientAndTheAmountCheck)
{
    frmRefundVoucher& w = frmRefundVoucher::Default();
    w.InitializeParms("P200", "00001234", "C001", 0);
    w.Show(ui::Modeless);
    w.cmdExit->setFocus();
    support::Click(w.cmdNew);
    EXPECT_EQ(w.txtAmount->text(), "0.00");
    // Leaving the amount with nothing (or no number) to refund puts the bill back.
    for (const char* text : {"0.00", "abc"}) {
        // Zero and text that is no number meet the same refusal. The field goes back to the
        // opening balance, here 0.00, not to the last amount typed.
        w.txtAmount->setText(text);
        dialogs.Expect("Amount is required.").WithStyle(ui::vbCritical).WithTitle("Warning!");
        EXPECT_FALSE(w.AmountCheck());
        EXPECT_EQ(w.txtAmount->text(), "0.00");
    }
    // The window was opened with a balance of zero, yet 300 can be saved: the seeded visit really
    // holds 300.00 of credit, and the save goes by the database rather than by the figure passed
    // in.
    w.txtAmount->setText("300");
    w.optRefundType[3]->click();
    EXPECT_EQ(w.txtSpecification->text(), "PAYMENT FOR SPECIAL PROCEDURES");
    EXPECT_FALSE(w.frameDoctor->isEnabled());
    // Emptying the log first means that the statements picked out below come from this save alone.
    connection_->Log().Clear();
    dialogs.Expect("Data was successfully saved.");
    support::Click(w.cmdIssue);
    QStringList posted;
    // Picks out the two posting procedures and keeps their order, so the comparison also proves
    // that the charge goes out before its specification. The charge is 300 and the specification
    // the same amount negative.
    for (const QString& sql : sent())
        if (sql.startsWith("BILLING..sp_TOLV_SaveCharges") || sql.startsWith("Billing..spTolv_SaveSpecial"))
            posted << sql;
    EXPECT_EQ(posted, (QStringList{"BILLING..sp_TOLV_SaveCharges 'O','P200','00001234','00000124R','RV','','1',300,"
                                   "'00123','','D','','','C001'",
                                   "Billing..spTolv_SaveSpecialProcedureSpecification 'P200','00000124R','PAYMENT FOR "
                                   "SPECIAL PROCEDURES','SP',-300,''"}));
    w.Unload();
}

// Makes a posting fail halfway through a save, then repeats the save in the same window. The
// voucher row and the counter are written before the charges, so a failing charge leaves a clean
// database only if the transaction is rolled back.
TEST_F(RefundVoucherTest, AFailedSaveKeepsNothingAndARetryIssuesTheVoucher)
{
    const localserver::ProcedureFn real = localserver::Registry::FindProcedure("Billing", "sp_TOLV_SaveCharges");
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_SaveCharges",
                                        [real](localserver::ProcedureContext& c, const localserver::Arguments& args) {
                                            if (args.value(4).toString() == "FP")
                                                throw db::Error("The stay is closed.");
                                            return real(c, args);
                                        });
    // Doctor 1001 was paid 1,500.00 beyond his fee, which the voucher pays back.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', 'OR7', "
          "'FP', '1001', 2500, 'P')"});
    frmRefundVoucher& w = OpenVoucher();
    // New offers 1,500.00, which is exactly the doctor's excess of 2,500.00 paid less a fee of
    // 1,000.00, so no amount needs typing.
    support::Click(w.cmdNew);
    w.optRefundType[8]->click(); // J: one FP line
    w.txtDoctor->setText("1001");
    // The error's own text ends in a full stop and the window adds another before its sentence,
    // hence the two in a row.
    dialogs.Expect("The stay is closed.. Data is not successfully saved. Please try again.")
        .WithStyle(ui::vbCritical)
        .WithTitle("Warning");
    support::Click(w.cmdIssue);
    // The number goes back to "NEW" and the counter to 123, so the retry can take 124 and the
    // sequence has no gap.
    EXPECT_EQ(w.txtRvNum->text(), "NEW");
    EXPECT_EQ(scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").toInt(), 123);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'RV'"), 0);
    EXPECT_TRUE(shows.Records().isEmpty());

    localserver::Registry::AddProcedure("Billing", "sp_TOLV_SaveCharges", real);
    dialogs.Expect("Data was successfully saved.");
    support::Click(w.cmdIssue);
    EXPECT_EQ(w.txtRvNum->text(), "00000124R");
    // A J voucher pays money back, so its single FP line is negative.
    EXPECT_EQ(lines("00000124R"), QStringList{"FP 1001 -1500"});

    // Without a counter row a save refuses and saves nothing.
    exec({"DELETE FROM Billing..tbBillRefundVoucherNumber"});
    // The window is opened afresh because the missing counter is noticed when New is pressed.
    // After the message the window closes itself, and the reference can still be asked whether it
    // is loaded.
    w.Unload();
    frmRefundVoucher& again = OpenVoucher();
    dialogs.Expect("Refund Voucher Number table is not initialized.\r\nPlease contact your EDP Administrator.")
        .WithStyle(ui::vbCritical)
        .WithTitle("Information");
    support::Click(again.cmdNew);
    EXPECT_FALSE(again.IsLoaded());
}

// Looks up vouchers written straight into the table, without bill lines. Whatever the window was
// opened with must not leak into a stored voucher when it is saved again.
TEST_F(RefundVoucherTest, SearchShowsAStoredVoucherAndAReprintKeepsItsAmountAndAccount)
{
    exec({"INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, HospNum, RefundAmount, RefundType, "
          "DoctorCode, AccountNum, WithholdingTax, Recipient, Relationship) VALUES ('00000100R', '100', '00001234', "
          "900, 'D', '1001', 'C001', 100, 'ANA', 'WIFE')",
          "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, HospNum, RefundAmount, RefundType, "
          "AccountNum, WithholdingTax) VALUES ('00000101R', '100', '00001234', 50, 'J', 'C001', 0)"});
    // Opened from another account's ledger.
    frmRefundVoucher& w = frmRefundVoucher::Default();
    // Account C777 and a balance of -10 differ on purpose from the stored C001 and 900, so a
    // reprint that used the window's own values would show up below.
    w.InitializeParms("100", "00001234", "C777", -10);
    w.Show(ui::Modeless);
    w.txtRvNum->setText("NOPE");
    dialogs.Expect("Refund Voucher No. does not exist.").WithStyle(ui::vbInformation).WithTitle("Message");
    support::Click(w.cmdSearch);
    dialogs.Expect("Something went wrong. Kindly open refund voucher window").WithStyle(ui::vbOKOnly).WithTitle("");
    // Called directly rather than through the button. After a failed search there is no voucher to
    // save, neither new nor found, and the method has to stop with this message.
    w.IssueVoucher();

    w.txtRvNum->setText("00000100R");
    // Return in the number field searches just as the Search button does.
    support::Press(w.txtRvNum, Qt::Key_Return);
    EXPECT_TRUE(w.optRefundType[2]->isChecked());
    EXPECT_EQ(w.RefundType(), "C"); // a D voucher shows as C
    EXPECT_EQ(w.txtAmount->text(), "900.00");
    // The excess shown is the stored amount with its sign turned, in place of the -10 passed on
    // opening.
    EXPECT_EQ(w.lblExcess->text(), "-900.00");
    EXPECT_EQ(w.txtPayment->text(), "900.00"); // stored as paid, the tax withheld already off
    EXPECT_EQ(w.txtWithHoldingTax->text(), "100.00");
    EXPECT_EQ(w.lblDoctor->text(), "DR. ALCANTARA, RAMON");
    EXPECT_FALSE(w.frameRefundType->isEnabled());
    EXPECT_TRUE(w.txtAmount->isReadOnly());

    w.txtRecipient->setText("ANA CRUZ");
    support::Click(w.cmdIssue);
    db::Recordset v = connection_->Execute("Billing..sp_Billing_Search_Refund_Voucher '00000100R'");
    EXPECT_EQ(lang::CCur(v.Fields("RefundAmount").Value()), Currency(900));
    EXPECT_EQ(v.Fields("AccountNum").Text(), "C001");
    // The window showed C, but the stored D must survive the save. Writing back the displayed type
    // would lose the fact that tax was withheld.
    EXPECT_EQ(v.Fields("RefundType").Text(), "D");
    EXPECT_EQ(v.Fields("Recipient").Text(), "ANA CRUZ");
    // The voucher was seeded without lines, so zero here proves that saving it again posts no
    // charges.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = '00000100R'"), 0);
    ASSERT_EQ(shows.Records().size(), 1);

    // A J voucher selects no option: the one selected stays.
    w.txtRvNum->setText("00000101R");
    support::Click(w.cmdSearch);
    // Option 2 is left over from the voucher before. RefundType still answers J, so after a search
    // the type comes from the stored voucher and not from the selected option.
    EXPECT_TRUE(w.optRefundType[2]->isChecked());
    EXPECT_EQ(w.RefundType(), "J");
    w.Unload();
}

// A first voucher takes 1,000.00 of the 1,500.00, then a second window still believes in the old
// balance. The limit has to be worked out from the database at save time: 1,500.00 - 1,000.00 =
// 500.00.
TEST_F(RefundVoucherTest, AVoucherRefundsNoMoreThanTheCreditLeftInTheDatabase)
{
    frmRefundVoucher& first = OpenVoucher();
    support::Click(first.cmdNew);
    first.txtAmount->setText("1000");
    first.optRefundType[0]->click();
    dialogs.Expect("Data was successfully saved.");
    support::Click(first.cmdIssue);
    first.Unload();

    // A window opened with the balance from before that voucher offers the old credit; the save refuses
    // anything above the 500.00 left, and takes exactly that.
    frmRefundVoucher& stale = OpenVoucher();
    support::Click(stale.cmdNew);
    EXPECT_EQ(stale.txtAmount->text(), "1,500.00");
    stale.optRefundType[0]->click();
    // The second amount is one cent above the limit, which pins the boundary; exactly 500.00 is
    // accepted further down.
    for (const char* amount : {"1,500.00", "500.01"}) {
        stale.txtAmount->setText(amount);
        dialogs.Expect("Amount to Refund cannot be greater than the credit balance of 500.00.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Warning!");
        support::Click(stale.cmdIssue);
        EXPECT_EQ(stale.txtRvNum->text(), "NEW") << amount;
        // The credit is checked inside the save's transaction, so a refusal also has to end that
        // transaction. One left open would carry over into the next attempt.
        EXPECT_EQ(connection_->TransactionLevel(), 0) << amount;
    }
    // These figures are those of the first voucher alone: number 124, one row, one refund line and
    // one report.
    EXPECT_EQ(scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").toInt(), 124);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'RV'"), 1);
    EXPECT_EQ(shows.Records().size(), 1);
    // A doctor's voucher counts its withholding tax in the amount refunded.
    stale.txtAmount->setText("500.00");
    stale.optRefundType[2]->click();
    stale.txtDoctor->setText("1001");
    // 450.00 + 50.00 uses up the 500.00 exactly. The refund line is the sum of both, so the tax
    // counts against the credit as well.
    stale.txtPayment->setText("450.00");
    stale.txtWithHoldingTax->setText("50.00");
    dialogs.Expect("Data was successfully saved.");
    support::Click(stale.cmdIssue);
    EXPECT_EQ(stale.txtRvNum->text(), "00000125R");
    EXPECT_EQ(lines("00000125R"), (QStringList{"RV  500", "FP 1001 450", "WD 1001 50"}));
    stale.Unload();
}

// Pins the exact statements of a save and their order when the connection is to a server, then
// repeats a save on the embedded connection.
TEST_F(RefundVoucherTest, OnAServerTheCounterIsLockedForTheWholeSave)
{
    auto server = std::make_shared<support::ServerConnection>(connection_);
    ModTOLV::CurrentUser->Adopt(server, {"00123", "Clerk", "", "billing-srv", "", false});
    frmRefundVoucher& w = OpenVoucher();
    support::Click(w.cmdNew);
    w.txtAmount->setText("100");
    w.optRefundType[0]->click();
    // Opening the window and pressing New have already sent statements; clearing them makes the
    // first BEGIN found that of the save.
    server->calls.clear();
    dialogs.Expect("Data was successfully saved.");
    support::Click(w.cmdIssue);
    const qsizetype begin = server->calls.indexOf("BEGIN");
    ASSERT_GE(begin, 0);
    // The table lock comes before the number is read, and HOLDLOCK keeps it until COMMIT. Without
    // it two clerks could both read 123 and issue 124 twice. The balances are read under the same
    // lock, so a second save waits and then sees the credit the first one left. COMMIT as the
    // ninth entry shows that nothing else runs in between.
    EXPECT_EQ(server->calls.mid(begin, 9),
              (QStringList{"BEGIN", "SELECT COUNT(*) FROM BILLING..tbBillRefundVoucherNumber WITH (TABLOCKX, HOLDLOCK)",
                           "SELECT ( ISNULL(LastRVNum, 0 ) + 1 ) as RVNum FROM BILLING..tbBillRefundVoucherNumber",
                           "Billing..sp_TOLV_LoadConfinementBill '100'",
                           "SELECT LTRIM(RTRIM(AccountNum)) AS AccountNum, ISNULL(SUM(Amount), 0) AS Balance FROM "
                           "Billing..tbTolvLedger WHERE IDNum = '100' AND LTRIM(RTRIM(ISNULL(AccountNum, ''))) <> '' "
                           "GROUP BY LTRIM(RTRIM(AccountNum))",
                           "Billing..sp_Billing_Save_Refund_Voucher '00000124R', '100', '00001234', 100, 'A', '', "
                           "'C001', 0, '', '', '00123' ",
                           "UPDATE Billing..tbBillRefundVoucherNumber SET LastRVNum = 124",
                           "BILLING..sp_TOLV_SaveCharges 'I','100','00001234','00000124R','RV','','1',100,'00123','',"
                           "'D','','','C001'",
                           "COMMIT"}));
    // The embedded server's own connection sends no table hint: its transaction holds the lock.
    ModTOLV::CurrentUser->Adopt(connection_, {"00123", "Clerk", "", "", "", false});
    w.Unload();
    frmRefundVoucher& embedded = OpenVoucher();
    support::Click(embedded.cmdNew);
    embedded.txtAmount->setText("100");
    embedded.optRefundType[0]->click();
    dialogs.Expect("Data was successfully saved.");
    support::Click(embedded.cmdIssue);
    EXPECT_EQ(embedded.txtRvNum->text(), "00000125R");
    EXPECT_FALSE(sent().join('\n').contains("TABLOCKX"));
    embedded.Unload();
}

// Goes through the ledger window and its voucher button twice. After the first voucher has taken
// the whole credit, the ledger must show zero and pass zero on, or the same money would be offered
// again.
TEST_F(RefundVoucherTest, TheLedgerShowsTheBalanceAVoucherLeftAndOffersNoCreditTwice)
{
    ledger::RegisterCommands();
    allocation::RegisterCommands();
    ModTOLV::ActivatePartitionV2 = 1;
    ModTOLV::SelectedAdmissionNumber = "100";
    ModTOLV::SelectedIsDischarged = true;
    QStringList offered;
    // Runs whenever the voucher window opens modally. The size of the list tells the visits apart:
    // a voucher is issued on the first, and on the second the offered amount is just noted. Exit
    // closes the window so that the ledger's click can return.
    modals.On<frmRefundVoucher>([&](frmRefundVoucher& w) {
        support::Click(w.cmdNew);
        offered << w.txtAmount->text();
        if (offered.size() == 1) {
            w.optRefundType[0]->click();
            dialogs.Expect("Data was successfully saved.");
            support::Click(w.cmdIssue);
        }
        support::Click(w.cmdExit);
    });
    modals.On<frmPatientsLedger>([&](frmPatientsLedger& ledger) {
        EXPECT_EQ(ledger.txtTotalBill->text(), "-1,500.00");
        support::Click(ledger.cmdOptions[5]);
        // Read right after the voucher closes, with no reload by the test: the ledger has to
        // refresh its totals itself.
        EXPECT_EQ(ledger.txtTotalBill->text(), "0.00");
        EXPECT_EQ(ledger.txtTotalReceivable->text(), "0.00");
        support::Click(ledger.cmdOptions[5]);
        ledger.Unload();
    });
    // The handlers have to be in place before this call, since the ledger opens and is worked
    // through while it runs. The offers are complete once it returns.
    openers::FindCommand("frmPatientsLedger")({.hospNum = "00001234",
                                               .admissionNumber = "100",
                                               .accountNum = "C001",
                                               .layout = ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2)});
    EXPECT_EQ(offered, (QStringList{"1,500.00", "0.00"}));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher"), 1);
}

// Uses the base fixture, whose set-up does not include the voucher counter, so a counter row is
// added here; without one New would refuse and close the window. The balance of -250 handed to the
// command must reach the window as 250.00.
TEST_F(AllocationTest, LedgerButtonOpensTheVoucherOfItsStay)
{
    allocation::RegisterCommands();
    const openers::Command voucher = openers::FindCommand("frmRefundVoucher");
    // Stops here if the command was not registered, as it is called further down.
    ASSERT_TRUE(voucher);
    exec({"INSERT INTO Billing..tbBillRefundVoucherNumber (LastRVNum) VALUES (1)"});
    modals.On<frmRefundVoucher>([](frmRefundVoucher& w) {
        EXPECT_EQ(w.Caption(), "Refund Voucher: 100");
        support::Click(w.cmdNew);
        EXPECT_EQ(w.txtAmount->text(), "250.00");
    });
    voucher({.hospNum = "00001234", .admissionNumber = "100", .accountNum = "C001", .totalBill = -250});
    EXPECT_EQ(modals.Shown("frmRefundVoucher"), 1);
}

// Types unusual amounts and checks that the figure shown on leaving the field is the one later
// stored, so the clerk sees any rounding or reinterpretation before issuing.
TEST_F(RefundVoucherTest, TheAmountToRefundShowsWhatTheVoucherStores)
{
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        // Clears the voucher of the pass before. The amount is read back below without a voucher
        // number, so just one row may exist.
        exec({"DELETE FROM Billing..tbBillRefundVoucher",
              "DELETE FROM Billing..tbBillDailyBill WHERE RevenueID = 'RV'"});
        frmRefundVoucher& w = OpenVoucher();
        support::Click(w.cmdNew);
        // New has already filled in 1,500.00; selecting it makes the typed text replace it instead
        // of being inserted.
        w.txtAmount->selectAll();
        support::Type(w.txtAmount, odd.typed);
        const QString stored = odd.stored;
        // An empty or negative expected value marks an input that must be refused. The focus then
        // stays in the field, its text matches the excess label again, and the pass ends without a
        // save.
        if (stored.isEmpty() || stored.startsWith('-')) {
            dialogs.Expect("Amount is required.");
            support::Press(w.txtAmount, Qt::Key_Tab);
            EXPECT_EQ(w.focusWidget(), w.txtAmount);
            EXPECT_EQ(w.txtAmount->text(), w.lblExcess->text());
            w.Unload();
            continue;
        }
        support::Press(w.txtAmount, Qt::Key_Tab);
        EXPECT_EQ(w.txtAmount->text(), lang::GroupedAmount(lang::CurrencyOrZero(stored)));
        w.optRefundType[0]->click();
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.cmdIssue);
        EXPECT_EQ(lang::PlainAmount(lang::CCur(scalar("SELECT RefundAmount FROM Billing..tbBillRefundVoucher"))),
                  stored);
        w.Unload();
    }
}

// Types past both limits, 150 characters against 100 and 70 against 50. The surplus is dropped
// while typing, so the window already shows what the table will hold.
TEST_F(RefundVoucherTest, TheRecipientAndRelationshipTakeNoMoreThanTheirColumnsHold)
{
    frmRefundVoucher& w = OpenVoucher();
    support::Click(w.cmdNew);
    w.optRefundType[0]->click();
    support::Focus(w.txtRecipient);
    support::Type(w.txtRecipient, QString(150, 'R'));
    support::Focus(w.txtRelationship);
    support::Type(w.txtRelationship, QString(70, 'S'));
    EXPECT_EQ(w.txtRecipient->text(), QString(100, 'R'));
    EXPECT_EQ(w.txtRelationship->text(), QString(50, 'S'));
    dialogs.Expect("Data was successfully saved.");
    support::Click(w.cmdIssue);
    EXPECT_EQ(scalar("SELECT Recipient FROM Billing..tbBillRefundVoucher").toString(), QString(100, 'R'));
    EXPECT_EQ(scalar("SELECT Relationship FROM Billing..tbBillRefundVoucher").toString(), QString(50, 'S'));
    w.Unload();
}

// An excess of 1,000.00 moved to a doctor's fee, 100.00 of it withheld: the refund line takes the whole 1,000.00, so
// the stay keeps the credit it had and the tax is never refunded again. A reprint by another clerk changes the
// recipient alone: the voucher stays the first clerk's, as issued.
TEST_F(RefundVoucherTest, AnExcessMovedToAFeeWithTaxMakesNoCreditAndItsReprintKeepsItsIssuer)
{
    frmRefundVoucher& w = OpenVoucher();
    support::Click(w.cmdNew);
    w.txtAmount->setText("1,000.00");
    w.optRefundType[2]->click();
    support::Type(w.txtDoctor, "1001");
    dialogs.Expect("Do you wish to withhold tax?").Answer(ui::vbYes);
    support::Press(w.txtDoctor, Qt::Key_Return);
    ASSERT_EQ(w.txtWithHoldingTax->text(), "100.00");
    dialogs.Expect("Data was successfully saved.");
    support::Click(w.cmdIssue);
    // The 1000 taken from the credit equals 900 + 100 put towards the fee, so the stay's balance
    // is unchanged at 1,500.00 of credit.
    EXPECT_EQ(lines("00000124R"), (QStringList{"RV  1000", "FP 1001 900", "WD 1001 100"}));
    w.Unload();

    // Opened with -1600, as though the 100.00 of tax had become credit on top of the 1,500.00. The
    // limit in the message has to be 1,500.00, and one cent more is refused.
    frmRefundVoucher& stale = OpenVoucher(-1600);
    support::Click(stale.cmdNew);
    stale.optRefundType[0]->click();
    stale.txtAmount->setText("1,500.01");
    dialogs.Expect("Amount to Refund cannot be greater than the credit balance of 1,500.00.");
    support::Click(stale.cmdIssue);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher"), 1);
    stale.Unload();

    AdoptUser({"00456", "Other Clerk", "", "", "", false});
    frmRefundVoucher& reprint = OpenVoucher();
    reprint.txtRvNum->setText("00000124R");
    support::Click(reprint.cmdSearch);
    EXPECT_EQ(reprint.RefundType(), "C");
    reprint.txtRecipient->setText("MARIA CRUZ");
    support::Click(reprint.cmdIssue);
    db::Recordset v = connection_->Execute("SELECT * FROM Billing..tbBillRefundVoucher");
    EXPECT_EQ(v.Fields("UserID").Text(), "00123");
    EXPECT_EQ(v.Fields("Recipient").Text(), "MARIA CRUZ");
    EXPECT_EQ(v.Fields("RefundType").Text(), "D");
    EXPECT_EQ(lang::CCur(v.Fields("RefundAmount").Value()), Currency(900));
    EXPECT_EQ(lines("00000124R").size(), 3);
    reprint.Unload();
}

// A refund pays out an account's credit: the ledger's account while it holds the refund's worth, else the account of
// the stay holding the most credit where that covers it, else the ledger's account as before.
TEST(RefundingAccount, IsTheAccountThatHoldsTheCredit)
{
    using allocation::AccountBalance;
    // Negative balances are credit, and the refund is 500 throughout. In the first case exactly
    // 500 is enough, the account matches whatever its letter case, and it wins over C0003 with
    // 800. In the fourth, 300 and 300 would make 600 together, but credits are not pooled across
    // accounts, so the ledger's account remains.
    const struct {
        const char* story;
        QList<AccountBalance> balances;
        const char* ledger;
        const char* paidBy;
    } cases[] = {
        {"the ledger's account holds it",
         {{"E0777", lang::Currency(-500)}, {"C0003", lang::Currency(-800)}},
         "e0777",
         "e0777"},
        {"the account the stay left holds it",
         {{"E0777", lang::Currency(-1000)}, {"C0003", lang::Currency(500)}},
         "C0003",
         "E0777"},
        {"the most credit covers it",
         {{"E0777", lang::Currency(-300)}, {"C0002", lang::Currency(-600)}},
         "E0777",
         "C0002"},
        {"no account covers it", {{"E0777", lang::Currency(-300)}, {"C0002", lang::Currency(-300)}}, "E0777", "E0777"},
        {"no lines", {}, "E0777", "E0777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        EXPECT_EQ(allocation::RefundingAccount(c.balances, c.ledger, lang::Currency(500)), c.paidBy);
    }
}

// Printed: a voucher moving 1,000.00 of the stay's excess to doctor 1002's fee of 500.00 with tax withheld, leaving the
// stay owing -500.00 on his fee, and a second voucher of 50.00 moving the same excess again. A voucher of type C or D
// moves the hospital bill's credit to a fee the stay still owes: out of the credit of the account that holds it
// (whatever account the ledger shows), the payment and tax into a fee that account owes the doctor, the rest of the
// amount paid out to the recipient; beyond the credit or the fee it is refused with nothing posted.
// Doctor 1001 was paid 1,200.00 of his fee of 1,000.00 by C002 (200.00 beyond it); the stay holds 1,700.00 of credit.
// A voucher paying back his excess (J) takes no more than his excess, not the stay's credit, and is booked to the
// account that holds it (C002), not the ledger's (C009).
TEST_F(RefundVoucherTest, APaidBackDoctorsExcessTakesNoMoreThanHisExcessUnderTheAccountHoldingIt)
{
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, AccountNum) VALUES "
          "('100', 'OR7', 'FP', '1001', 1200, 'P', 'C002')"});
    // 1,500.00 lies within the stay's 1,700.00 of credit but above the doctor's 200.00, so the
    // refusal proves which limit applies. The second pass takes the 200.00 exactly and relies on
    // the first having posted nothing.
    for (const auto& [amount, told] :
         {std::pair{"1,500.00", "Amount to Refund cannot be greater than the doctor's excess payment of 200.00."},
          std::pair{"200.00", "Data was successfully saved."}}) {
        SCOPED_TRACE(amount);
        frmRefundVoucher& w = frmRefundVoucher::Default();
        w.InitializeParms("100", "00001234", "C009", -1700);
        w.Show(ui::Modeless);
        support::Click(w.cmdNew);
        w.txtAmount->setText(amount);
        w.optRefundType[8]->click();
        w.txtDoctor->setText("1001");
        dialogs.Expect(told);
        support::Click(w.cmdIssue);
        w.Unload();
    }
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher WHERE AccountNum = 'C002'"), 1);
    // The ledger holds the amount as plus 200, whereas RefundLines gives a J line a negative one.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvLedger WHERE RefNum LIKE '%R' AND RevenueID = 'FP' AND "
                    "Amount = 200 AND AccountNum = 'C002'"),
              1);
}

TEST_F(RefundVoucherTest, AnExcessMovedToADoctorsFeeMovesNoMoreThanTheCreditOrTheFeeStillOwed)
{
    // Doctor 1003's fee of 4,000.00, more than the credit, is C002's; the ledger shows another account, C009,
    // holding none.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, AccountNum) VALUES "
          "('100', 'C6', 'MD', '1003', 4000, 'D', 'C002')"});
    // The vouchers run in this order and each meets what the saved ones before it left. Doctor
    // 1002's fee of 500.00 is paid by the second, so the third finds 0.00 owed. The hospital
    // bill's credit of 3,000.00 falls by 500.00 and 1,000.00, so the last two meet a limit of
    // 1,500.00.
    const struct {
        const char* doctor;
        const char* amount;
        bool withhold;       // answered Yes to "Do you wish to withhold tax?" (1001 at 10%, 1002 none)
        const char* payment; // typed over the payment the look-up computed, when given
        const char* refusal; // empty: saved
    } vouchers[] = {
        {"1002", "1,000.00", true, nullptr,
         "Payment and WithHolding Tax cannot be greater than the doctor's fee of 500.00 still owed."},
        {"1002", "500.00", true, nullptr, ""},
        {"1002", "50.00", false, nullptr,
         "Payment and WithHolding Tax cannot be greater than the doctor's fee of 0.00 still owed."},
        {"1001", "1,000.00", true, "600.00", ""}, // 600.00 and 100.00 of tax; 300.00 paid out to the recipient
        {"1003", "1,500.01", false, nullptr, "Amount to Refund cannot be greater than the credit balance of 1,500.00."},
        {"1003", "1,500.00", false, nullptr, ""},
    };
    // Adds up the balances of the stay's accounts, credits counting as negative, so that money
    // moved between accounts or from bill to fee cancels out and only money paid out changes the
    // total.
    const auto stayOwes = [this] {
        Currency total;
        for (const auto& a : receivable::AccountBalancesOf(*connection_, "100"))
            total += a.Total();
        return total;
    };
    const Currency before = stayOwes();
    int saved = 0;
    for (const auto& v : vouchers) {
        SCOPED_TRACE(std::string(v.doctor) + " " + v.amount);
        frmRefundVoucher& w = frmRefundVoucher::Default();
        w.InitializeParms("100", "00001234", "C009", -1500);
        w.Show(ui::Modeless);
        support::Click(w.cmdNew);
        w.txtAmount->setText(v.amount);
        w.optRefundType[2]->click();
        support::Type(w.txtDoctor, v.doctor);
        dialogs.Expect("Do you wish to withhold tax?").Answer(v.withhold ? ui::vbYes : ui::vbNo);
        support::Press(w.txtDoctor, Qt::Key_Return);
        // Has to follow the look-up, which fills in the payment itself. For doctor 1001 it
        // computed 900.00 and 100.00 of tax; 600.00 replaces the payment and the tax stays.
        if (v.payment)
            w.txtPayment->setText(v.payment);
        // An empty refusal is a pointer to an empty string, not null, so its first character is
        // tested to tell a save from a refusal.
        dialogs.Expect(*v.refusal ? v.refusal : "Data was successfully saved.");
        support::Click(w.cmdIssue);
        saved += *v.refusal ? 0 : 1;
        EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher"), saved);
        EXPECT_EQ(connection_->TransactionLevel(), 0);
        w.Unload();
    }
    // Each saved voucher and its refund line are C001's, which held the credit; the fees it paid are C001's while C001
    // owed them, 1003's C002's; the stay owes what it owed and the 300.00 paid out.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher WHERE AccountNum = 'C001'"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvLedger WHERE RefNum LIKE '%R' AND RevenueID = 'RV' AND "
                    "AccountNum = 'C001'"),
              3);
    // Two vouchers make these three lines: 500.00 paid to 1002, then 600.00 paid and 100.00
    // withheld for 1001. The payment to 1003 falls under C002, which owes that fee, and is counted
    // separately.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvLedger WHERE RefNum LIKE '%R' AND RevenueID IN ('FP', 'WD') "
                    "AND AccountNum = 'C001'"),
              3);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvLedger WHERE RefNum LIKE '%R' AND RevenueID = 'FP' AND "
                    "AccountNum = 'C002'"),
              1);
    // Of the 3,000.00 moved, 2,700.00 went towards fees (500.00, 700.00 and 1,500.00). The other
    // 300.00 left as cash, so the stay owes that much more.
    EXPECT_EQ(stayOwes(), before + Currency(300));
    const QList<receivable::AccountBalance> accounts = receivable::AccountBalancesOf(*connection_, "100");
    // C001's credit is used up: 3,000.00 - 500.00 - 1,000.00 - 1,500.00 = 0. It still owes 1001
    // the 1,000.00 - 700.00 = 300.00, and C002 owes 1003 the 4,000.00 - 1,500.00 = 2,500.00.
    EXPECT_EQ(receivable::BalanceOf(accounts, "C001").hospitalBill, Currency());
    EXPECT_EQ(receivable::BalanceOf(accounts, "C001").doctorsFees, Currency(300));
    EXPECT_EQ(receivable::BalanceOf(accounts, "C002").doctorsFees, Currency(2500));
}
