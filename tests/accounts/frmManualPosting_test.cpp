/*
 * Checks the manual posting window, which registers the receivable header of one stay. A test sets
 * HospNum and AdmissionNumber, opens the window, changes boxes and saves with optOptions[0]. The
 * load reads the stay and its credit row; the save reads that row again and sends the header
 * inside a transaction. What went out is read through billingCalls(), what was kept from the
 * master table. A save that succeeds closes the window, a refused one leaves it open with the
 * typing. Some tests also call the header's procedure directly, without the window.
 */
#include "AccountsFixture.h"
#include "accounts/frmManualPosting.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/MaskedEdit.h"
#include "support/OddAmounts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST(ManualPostingStatements, HeaderTextWithBareAmounts)
{
    // Eighteen values in the procedure's order. The first fourteen go out in quotes with outer
    // blanks cut, the last four are amounts and go out bare.
    const QStringList values = {" 00001001 ", "0000501", "12/10/2026", "12/10/2026", "C0001 ",  "01/09/2027",
                                "O`BRIEN",    "MAKATI",  "",           "555-0101",   "",        "00123",
                                "12/01/2026", "46",      "1250.50",    "0.00",       "1000.00", "250.50"};
    EXPECT_EQ(accounts::ManualPostingHeaderSql(values),
              "Billing..sp_Tolv_ManualPosting  '00001001' , '0000501', '12/10/2026', '12/10/2026', 'C0001',  "
              "'01/09/2027', 'O`BRIEN', 'MAKATI', '', '555-0101', '', '00123', '12/01/2026', '46', "
              "1250.50, 0.00, 1000.00, 250.50");
    QStringList bad = values;
    // Index 14 is the first of the bare amounts. With no quotes around it, such text would become
    // part of the statement, so it has to throw before a statement is returned.
    bad[14] = "1;DROP";
    EXPECT_THROW(accounts::ManualPostingHeaderSql(bad), std::invalid_argument);
    EXPECT_EQ(accounts::CreditLimitSql("0000501"), "Billing..spTolv_Search_CreditLimit '0000501'");

    // A part that is no amount counts as zero, so a half-typed box still gives a sum: 1000,
    // nothing and 250.5 make 1250.50, and a lone minus, a lone point and X make 0.00.
    struct Case {
        const char* check;
        const char* card;
        const char* loa;
        const char* sum;
    } sums[] = {{"1000", "", "250.5", "1250.50"}, {"-", ".", "X", "0.00"}, {"1,250.5", "0", "0", "1250.50"}};
    for (const Case& c : sums)
        EXPECT_EQ(accounts::CreditLimitFromParts(c.check, c.card, c.loa), c.sum) << c.check;
}

class ManualPostingTest : public AccountsTest {
protected:
    frmManualPosting& open(const QString& hospNum, const QString& stay)
    {
        frmManualPosting& w = frmManualPosting::Default();
        // Both keys go in before Show because the load runs on opening and reads them.
        w.HospNum = hospNum;
        w.AdmissionNumber = stay;
        w.Show(ui::Modeless);
        support::Activate(&w);
        return w;
    }
};

TEST_F(ManualPostingTest, AnAdmissionLoadsItsCreditRowAndSavesTheHeaderInATransaction)
{
    // Seeds a header through the procedure itself. Its stored limit is 0 while its parts are 300,
    // 1000 and 200, so the 1500.00 expected below can come only from adding up the parts.
    exec({"Billing..sp_Tolv_ManualPosting '00001001', '0000501', '', '', 'C0001', '', '', '', '', '', '', '00123', "
          "'12/01/2026', '46', 0, 300, 1000, 200"});
    frmManualPosting& w = open("00001001", "0000501");
    EXPECT_EQ(billingCalls(),
              (QStringList{"Billing..sp_TOLV_LoadDueDate '0000501'", "Billing..spTolv_Search_CreditLimit '0000501'"}));
    // The credit limit is the sum of its parts and cannot be typed into.
    EXPECT_EQ(w.txtCreditLimit->text(), "1500.00");
    EXPECT_TRUE(w.txtCreditLimit->isReadOnly());
    EXPECT_EQ(w.txtCheck->text(), "1000.00");
    w.txtCheck->setText("1,250.5");
    // The sum follows the box at once: 300 + 1250.50 + 200.
    EXPECT_EQ(w.txtCreditLimit->text(), "1750.50");
    EXPECT_EQ(w.txtPatientName[0]->text(), "CRUZ");
    EXPECT_FALSE(w.txtPatientName[0]->isEnabled());
    EXPECT_FALSE(w.txtGuarantor[0]->isEnabled()); // came with the stay
    EXPECT_TRUE(w.txtGuarantor[3]->isEnabled());
    EXPECT_TRUE(w.txtDcrDate->isEnabled());

    w.txtDueDate->SetText("01/31/2027");
    w.txtGuarantor[3]->setText("MERALCO");
    // Drops the calls of the load, so the list below is the save alone, from BEGIN to COMMIT.
    connection_->Log().Clear();
    dialogs.Expect("Data has been successfully saved!").WithTitle("Notification");
    support::Click(w.optOptions[0]);
    EXPECT_EQ(billingCalls(),
              (QStringList{"BEGIN TRANSACTION",
                           // the credit row is read again: the header goes only over the one the window read
                           "Billing..spTolv_Search_CreditLimit '0000501'",
                           "Billing..sp_Tolv_ManualPosting  '00001001' , '0000501', '', '', 'C0001',  '01/31/2027', "
                           "'O`BRIEN', 'MAKATI', 'MERALCO', '555-0101', '', '00123', '12/01/2026', '46', "
                           "1750.50, 300.00, 1250.50, 200.00",
                           "COMMIT TRANSACTION"}));
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(scalar("SELECT GuarantorEmployer FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toString(),
              "MERALCO");
    EXPECT_EQ(scalar("SELECT CheckAmount FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toDouble(), 1250.5);
}

TEST_F(ManualPostingTest, AVisitWithoutACreditRowShowsZerosAndItsDischargeDateIsKept)
{
    // With no credit row there are no parts to add up, so here the limit itself can be typed,
    // unlike in the test above.
    frmManualPosting& w = open("00001001", "P0000701");
    for (QLineEdit* box : {w.txtCreditLimit.data(), w.txtCheck.data(), w.txtCard.data(), w.txtLOA.data()})
        EXPECT_EQ(box->text(), "0.00");
    EXPECT_TRUE(w.txtCheck->isVisible());
    EXPECT_EQ(w.txtDcrDate->Text(), "01/15/2026");
    EXPECT_FALSE(w.txtDcrDate->isEnabled());
    EXPECT_EQ(w.txtGuarantor[4]->text(), "PORT AREA");
    EXPECT_EQ(w.txtRoom->text(), "");

    // A credit limit typed with grouping and one decimal goes out in the "####0.00" form.
    w.txtCreditLimit->selectAll();
    support::Type(w.txtCreditLimit, "1,500.5");
    w.txtDueDate->SetText("01/31/2027");
    connection_->Log().Clear();
    dialogs.Expect("Data has been successfully saved!");
    support::Click(w.optOptions[0]);
    // Stops here if the count is off, since the next line indexes the third call. The four are
    // begin, credit row, header and commit.
    ASSERT_EQ(billingCalls().size(), 4);
    EXPECT_TRUE(billingCalls()[2].endsWith("'46', 1500.50, 0.00, 0.00, 0.00")) << billingCalls()[2].toStdString();
}

TEST_F(ManualPostingTest, AFailedLoadIsToldAndShowsNothingOfTheStay)
{
    // The credit row fails after the stay and its patient were shown: none of it stays.
    ProcedureRefused refused("spTolv_Search_CreditLimit");
    dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
    // The refusal and its dialog have to be in place before this line, as the load runs during
    // open().
    frmManualPosting& w = open("00001001", "0000501");
    EXPECT_TRUE(w.IsLoaded());
    // The stay number comes from the caller, not from the load, and remains. An admission date
    // that was not filled shows the bare mask, not an empty text.
    EXPECT_EQ(w.txtIDNum->text(), "0000501");
    for (QLineEdit* box : {w.txtPatientName[0], w.txtGuarantor[0], w.txtAccount[0], w.txtRoom.data(),
                           w.txtCreditLimit.data(), w.txtAddress[0]})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_EQ(w.txtAdmDate->Text(), "  /  /    ");
    w.Unload();
}

TEST_F(ManualPostingTest, ARefusedHeaderRollsBackAndKeepsTheTyping)
{
    frmManualPosting& w = open("00001001", "0000501");
    w.txtDueDate->SetText("01/31/2027");
    // Caught in the window: the message comes before any header is sent, and the focus goes to the
    // faulty box.
    w.txtCard->setText("12X");
    dialogs.Expect("Invalid amount!");
    support::Click(w.optOptions[0]);
    EXPECT_EQ(QApplication::focusWidget(), w.txtCard.data());
    w.txtCard->setText("12");
    // The server refuses the header (no stay number): its text, the transaction rolled back, the
    // window still open with what was typed.
    w.AdmissionNumber = "";
    // The stay number was emptied only after the load, which needed it. The window's own checks
    // pass now, so the refusal comes from the procedure within the open transaction.
    dialogs.Expect("The stay number of a manual posting is empty.").WithTitle("Error!");
    support::Click(w.optOptions[0]);
    EXPECT_EQ(billingCalls().last(), "ROLLBACK TRANSACTION");
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.txtCard->text(), "12.00");
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvMaster").toInt(), 0);
}

TEST_F(ManualPostingTest, ACreditLimitShowsWhatIsStoredAndNeverGoesBelowZero)
{
    // An odd amount carries the typed text and the text expected in the box and the table. An
    // empty expectation marks text that is no amount, one starting with a minus an amount below
    // zero.
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        // The rounds share one stay, so a header left from the round before would be loaded, or
        // counted as a save of this one.
        exec({"DELETE FROM Billing..tbTolvMaster"});
        frmManualPosting& w = open("00001001", "P0000701");
        w.txtDueDate->SetText("01/31/2027");
        support::Focus(w.txtCreditLimit);
        w.txtCreditLimit->selectAll();
        support::Type(w.txtCreditLimit, odd.typed);
        const QString stored = odd.stored;
        if (stored.isEmpty() || stored.startsWith('-')) {
            dialogs.Expect(stored.isEmpty() ? "Invalid amount!" : "A credit limit cannot be below zero!")
                .WithStyle(ui::vbCritical);
            support::Click(w.optOptions[0]);
            EXPECT_EQ(QApplication::focusWidget(), w.txtCreditLimit.data());
            EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvMaster").toInt(), 0);
            // A refused save leaves the window loaded, and the next round opens the same default
            // one. After a successful save it has closed itself.
            w.Unload();
            continue;
        }
        support::Press(w.txtCreditLimit, Qt::Key_Tab);
        EXPECT_EQ(w.txtCreditLimit->text(), stored);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.optOptions[0]);
        EXPECT_EQ(lang::PlainAmount(lang::CCur(scalar("SELECT CreditLimit FROM Billing..tbTolvMaster"))), stored);
    }
}

TEST_F(ManualPostingTest, ANewVisitIsSavedUnderTheIssuedOutPatientNumber)
{
    exec({"INSERT INTO Patient_Data..tbNumberCounter (CounterName, LastNumber) VALUES ('OPDID', 800)"});
    frmManualPosting& w = open("00001001", "NEW");
    w.txtDueDate->SetText("01/31/2027");
    dialogs.Expect("Data has been successfully saved!");
    support::Click(w.optOptions[0]);
    // The word NEW must not reach the table as a stay number: the header stands under an issued
    // number starting with P, and its kind is O.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvMaster WHERE IDNum = 'NEW'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT PatientType FROM Billing..tbTolvMaster").toString(), "O");
    EXPECT_TRUE(scalar("SELECT IDNum FROM Billing..tbTolvMaster").toString().startsWith("P"));
}

TEST_F(ManualPostingTest, DatesAndAccountAreCheckedWhenLeft)
{
    frmManualPosting& w = open("00001001", "0000501");
    const QString admitted = w.txtAdmDate->Text();
    w.txtDueDate->SetText("01/31/2027"); // an empty due date would hold the focus too
    support::Focus(w.txtDcrDate);
    // 11/30 lies before the admission and is refused first. 12/13 is today for these tests and is
    // refused next, because the date has to be earlier than today.
    w.txtDcrDate->SetText("11/30/2026");
    // Both date messages come, the focus stays; a valid date is the billing date, the admission date stays.
    dialogs.Expect("Please enter a date not earlier than the Admission Date or Admission Date!").WithTitle("Warning");
    QTest::keyClick(w.txtDcrDate, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.txtDcrDate.data());
    w.txtDcrDate->SetText("12/13/2026");
    dialogs.Expect("Please enter a date earlier than today!");
    QTest::keyClick(w.txtDcrDate, Qt::Key_Tab);
    w.txtDcrDate->SetText("12/10/2026");
    QTest::keyClick(w.txtDcrDate, Qt::Key_Tab);
    EXPECT_EQ(w.txtAdmDate->Text(), admitted);
    EXPECT_EQ(w.txtBillingDate->Text(), "12/10/2026");

    // The order matters. The first code triggers no look-up and shows the name still there from
    // the load; the second is upper-cased and looked up; the empty one clears the name.
    struct Case {
        const char* typed;
        const char* code;
        const char* name;
    } accounts[] = {{"12345678", "12345678", "MABUHAY HEALTH PLAN"}, // a hospital number: no look-up
                    {"c0002", "C0002", "LUNTIAN SHIPPING"},
                    {"", "", ""}};
    for (const Case& c : accounts) {
        support::Focus(w.txtAccount[0]);
        w.txtAccount[0]->setText(c.typed);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtAccount[0]->text(), c.code) << c.typed;
        EXPECT_EQ(w.txtAccount[1]->text(), c.name) << c.typed;
    }
    support::Focus(w.txtAccount[0]);
    w.txtAccount[0]->setText("ZZZ");
    dialogs.Expect("Account Code does not exist...");
    QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
    EXPECT_EQ(w.txtAccount[1]->text(), "");
}

// Printed: the header of stay 0000501 (admitted 12/01) saved with the discharge 12/10 typed kept 12/10 as its
// admission date and the status 'A', which the ledger's statuses (O.K., D.A., B.D.) do not hold. The header keeps
// the admission the stay had and is "O.K."; a discharge before the admission is refused by the header's procedure
// whichever window sends it, the opening balance's shorter form too.
TEST_F(ManualPostingTest, ATypedDischargeKeepsTheAdmissionAndANewHeaderIsOk)
{
    frmManualPosting& w = open("00001001", "0000501");
    const QString admitted = w.txtAdmDate->Text();
    // Without this an empty admission date could make the comparison below pass for nothing, with
    // an invalid date on both sides.
    ASSERT_FALSE(accounts::IsEmptyDateBox(admitted));
    w.txtDueDate->SetText("01/31/2027");
    support::Focus(w.txtDcrDate);
    w.txtDcrDate->SetText("12/10/2026");
    QTest::keyClick(w.txtDcrDate, Qt::Key_Tab);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(w.optOptions[0]);
    const auto header = [this](const char* column) {
        return scalar(QString("SELECT %1 FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").arg(column));
    };
    EXPECT_EQ(header("AdmissionDate").toDate(), QDate::fromString(admitted, "MM/dd/yyyy"));
    EXPECT_EQ(header("DischargeDate").toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(header("BillingDate").toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(header("AccountStatus").toString(), "0");

    // The shorter form has fifteen values and ends in the kind O where the longer one has its four
    // amounts.
    EXPECT_THROW(exec({"Billing..sp_Tolv_ManualPosting '00001001', 'P0000901', '11/30/2026', '11/30/2026', "
                       "'00001001', '12/30/2026', '', '', '', '', '', '00123', '12/01/2026', '46', 'O'"}),
                 db::Error);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvMaster WHERE IDNum = 'P0000901'").toInt(), 0);
}

TEST_F(ManualPostingTest, TypedKeysAreUpperCasedWithoutApostrophesAndEscClosesAtOnce)
{
    frmManualPosting& w = open("00001001", "0000501");
    // The apostrophe is dropped here, not turned into a backtick. Esc then closes the window with
    // typing in it and asks nothing, as no dialog is announced.
    support::Type(w.txtGuarantor[3], "d'mark");
    EXPECT_EQ(w.txtGuarantor[3]->text(), "DMARK");
    support::Press(w.txtGuarantor[3], Qt::Key_Escape);
    EXPECT_FALSE(w.IsLoaded());
}

// Two clerks open one stay's receivable header before either saves and change different boxes: the second save
// would put the first clerk's credit back as it was. It is refused naming what changed, and not told as done.
TEST_F(ManualPostingTest, AHeaderChangedOnAnotherWorkstationIsNotWrittenOver)
{
    exec({"Billing..sp_Tolv_ManualPosting '00001001', '0000501', '', '', 'C0001', '', '', '', '', '', '', '00123', "
          "'12/01/2026', '46', 0, 300, 1000, 200"});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmManualPosting& first = open("00001001", "0000501");
    // A window of its own, not Default(), because both have to be loaded at the same time. It
    // loads before either one saves, so both start from the same credit row.
    frmManualPosting second;
    AsWorkstation(other, [&] {
        second.HospNum = "00001001";
        second.AdmissionNumber = "0000501";
        second.Show(ui::Modeless);
        second.txtDueDate->SetText("01/31/2027");
        // Makes the limit 300 + 2000 + 200 = 2500, which is why the message below names Creditline
        // beside Check though one amount was typed.
        second.txtCheck->setText("2000");
    });
    first.txtDueDate->SetText("01/31/2027");
    // The first clerk touches no box the second one changed, and the save is still refused,
    // because the header goes out whole and would carry the old check of 1000.
    first.txtGuarantor[3]->setText("MERALCO");
    AsWorkstation(other, [&] {
        dialogs.Expect("Data has been successfully saved!");
        support::Click(second.optOptions[0]);
        EXPECT_FALSE(second.IsLoaded());
    });
    dialogs
        .Expect("The receivable header of stay 0000501 was changed on another workstation since it was loaded "
                "(Creditline, Check). Nothing was "
                "saved: please close the window and open it again.")
        .WithStyle(ui::vbCritical)
        .WithTitle("Error!");
    support::Click(first.optOptions[0]);
    EXPECT_TRUE(first.IsLoaded());
    first.Unload();
    // The second clerk's check stands and MERALCO was not stored: the refused save wrote neither.
    EXPECT_EQ(scalar("SELECT CheckAmount FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toDouble(), 2000);
    EXPECT_EQ(scalar("SELECT GuarantorEmployer FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toString(), "");
}

// A header registered for a stay no admitting office recorded takes its kind from its number, as every reader does:
// an admission's number was registered a visit, its record written among the visits, where no reader looks for it.
TEST_F(ManualPostingTest, AStayWithoutARecordIsOfTheKindItsNumberSays)
{
    // A number without the P is an admission and one with it a visit, both for the table its
    // record goes into and for the header's PatientType.
    exec({"Billing..sp_Tolv_ManualPosting '00001001', '0000777', '12/10/2026', '12/10/2026', 'C0001', '', '', '', '', "
          "'', '', '00123', '12/01/2026', '46', 0, 0, 0, 0",
          "Billing..sp_Tolv_ManualPosting '00001001', 'P0000778', '12/10/2026', '12/10/2026', 'C0001', '', '', '', '', "
          "'', '', '00123', '12/01/2026', '46', 0, 0, 0, 0"});
    EXPECT_EQ(scalar("SELECT PatientType FROM Billing..tbTolvMaster WHERE IDNum = '0000777'").toString(), "I");
    EXPECT_EQ(scalar("SELECT count(*) FROM Patient_Data..tbPatient WHERE IDNum = '0000777'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Patient_Data..tbOutPatient WHERE IDNum = '0000777'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT PatientType FROM Billing..tbTolvMaster WHERE IDNum = 'P0000778'").toString(), "O");
    EXPECT_EQ(scalar("SELECT count(*) FROM Patient_Data..tbOutPatient WHERE IDNum = 'P0000778'").toInt(), 1);
    // the opening balance's form, its kind typed against its number
    exec({"Billing..sp_Tolv_ManualPosting '00001001', '0000779', '12/10/2026', '12/10/2026', '00001001', "
          "'01/10/2027', '', '', '', '', '', '00123', '12/01/2026', '46', 'O'"});
    // The number wins over the stated kind: 0000779 is sent with O and is still registered as I,
    // with its record among the admissions.
    EXPECT_EQ(scalar("SELECT PatientType FROM Billing..tbTolvMaster WHERE IDNum = '0000779'").toString(), "I");
    EXPECT_EQ(scalar("SELECT count(*) FROM Patient_Data..tbPatient WHERE IDNum = '0000779'").toInt(), 1);
}
