#include "AccountsFixture.h"
#include "accounts/StayAccountMove.h"
#include "accounts/frmManualPosting.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "core/Session.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/LocalServer.h"
#include "platform/receivable/LineAccount.h"
#include "platform/ui/MaskedEdit.h"
#include "support/db/Workstations.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <latch>

namespace {

using lang::Currency;

// What an account owes of the stay, on its hospital bill and its doctors' fees.
struct Owed {
    Currency bill, fees;
    friend bool operator==(const Owed&, const Owed&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Owed& owed)
    {
        return out << owed.bill.ToString().toStdString() << " / " << owed.fees.ToString().toStdString();
    }
};

// Stay 0000501 of MABUHAY HEALTH PLAN (C0001): a laboratory charge of 1,000.00 and a doctor's fee of 500.00, of which
// the account paid 1,200.00 of the bill (200.00 beyond it) and 100.00 of the fee.
class StayAccountMoveTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('0000501', '00001001', 'C0001')",
              "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, LogInDate, Remarks) VALUES ('00123', "
              "'2026-12-13 08:00:00', '')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000501', "
              "'LB1', 'LB', 1000, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
              "('0000501', 'MD1', 'MD', '1001', 500, 'P')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, AccountNum) VALUES "
              "('0000501', 'OR1', 'CP', 1200, 'C', 'C0001')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, AccountNum) "
              "VALUES ('0000501', 'OR1', 'FP', '1001', 100, 'C', 'C0001')"});
    }
    Owed owed(const QString& account)
    {
        const receivable::AccountBalance balance =
            receivable::BalanceOf(receivable::AccountBalancesOf(*connection_, "0000501"), account);
        return {balance.hospitalBill, balance.doctorsFees};
    }
    QString accountOfLine(const QString& refNum, const QString& code)
    {
        return scalar("SELECT AccountNum FROM Billing..tbTolvLedger WHERE RefNum = '" + refNum + "' AND RevenueID = '" +
                      code + "'")
            .toString();
    }
    // The account-number window of the stay, its new account typed and saved.
    void moveThroughTheWindow(const QString& account)
    {
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        w.Open("00001001", "0000501", ui::Modeless);
        support::Activate(&w);
        support::Focus(w.txtAccount[0]);
        support::Type(w.txtAccount[0], account);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        dialogs.Expect("Data successfully saved!");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    }
};

// A stay given another account takes there what the old account had not paid of it, on each side; what the old
// account paid stays its own, a payment beyond its bill too, and a line posted later without an account of its own
// goes to the new account. The receivable header's save moves a stay the same way.
TEST_F(StayAccountMoveTest, TheNewAccountOwesWhatTheOldHadNotPaidAndTheOldKeepsWhatItPaid)
{
    moveThroughTheWindow("C0002");
    EXPECT_EQ(owed("C0002"), (Owed{Currency(), Currency(400)}));
    EXPECT_EQ(owed("C0001"), (Owed{Currency(-200), Currency()}));
    EXPECT_EQ(accountOfLine("LB1", "LB"), "C0002");
    EXPECT_EQ(accountOfLine("OR1", "CP"), "C0001");
    EXPECT_EQ(scalar("SELECT AccountNum FROM Billing..tbBillDailyBill WHERE RefNum = 'MD1'").toString(), "C0002");
    EXPECT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toString(), "C0002");

    // The receivable header given the personal account moves the stay as the account-number window does.
    frmManualPosting& header = frmManualPosting::Default();
    header.HospNum = "00001001";
    header.AdmissionNumber = "0000501";
    header.Show(ui::Modeless);
    support::Activate(&header);
    EXPECT_EQ(header.txtAccount[0]->text(), "C0002");
    header.txtDueDate->SetText("01/31/2027");
    support::Focus(header.txtAccount[0]);
    header.txtAccount[0]->selectAll();
    support::Type(header.txtAccount[0], "00001001");
    QTest::keyClick(header.txtAccount[0], Qt::Key_Tab);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(header.optOptions[0]);
    EXPECT_FALSE(header.IsLoaded());
    EXPECT_EQ(owed("00001001"), (Owed{Currency(), Currency(400)}));
    EXPECT_EQ(owed("C0002"), Owed{});
    EXPECT_EQ(owed("C0001"), (Owed{Currency(-200), Currency()}));
    for (const char* stayAccount : {"SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '0000501'",
                                    "SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '0000501'"})
        EXPECT_EQ(scalar(stayAccount).toString(), "00001001") << stayAccount;

    // A discount posted without an account of its own lowers the account that holds the stay's bill now.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('0000501', "
          "'DS1', 'FD', '1001', 50, 'P')"});
    EXPECT_EQ(owed("00001001"), (Owed{Currency(), Currency(350)}));
    EXPECT_EQ(scalar("SELECT sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '0000501'").toDouble(), 150.0);
}

// Printed: the charge-slip window showed slip PH-100 of a stay moved to C0002 under C0001, the account its stock card
// kept. The window shows a slip under the account its lines are owed by, and moves it from there; a slip with no line
// on the bill yet under the stock card's account.
TEST_F(StayAccountMoveTest, AMovedStaysChargeSlipShowsUnderTheAccountItsLinesAreOwedBy)
{
    exec(
        {"INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('0000501', 'PH-100', 'C0001')",
         "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000501', "
         "'PH-100', 'PH', 250, 'D')",
         "INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('0000501', 'PH-300', '00001001')"});
    moveThroughTheWindow("C0002");
    EXPECT_EQ(accountOfLine("PH-100", "PH"), "C0002");

    frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
    w.Show(ui::Modeless);
    const struct {
        const char* slip;
        const char* account;
        const char* name;
    } slips[] = {{"PH-100", "C0002", "LUNTIAN SHIPPING"}, {"PH-300", "00001001", "PERSONAL"}};
    for (const auto& slip : slips) {
        SCOPED_TRACE(slip.slip);
        w.txtRefNum->clear();
        support::Type(w.txtRefNum, slip.slip);
        support::Press(w.txtRefNum, Qt::Key_Return);
        EXPECT_EQ(w.txtCurrentAccount->text(), slip.account);
        EXPECT_EQ(w.txtCurrentAccountName->text(), slip.name);
    }
    // The slip given back to C0001 from there takes its line with it. (C0001 had paid every line the move gave C0002,
    // so C0002 owes the slip only once it is charged beyond what C0001 paid: a move that left it less than nothing, a
    // credit C0001 paid, is refused.)
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, AccountNum) VALUES "
          "('0000501', 'LB-200', 'LB', 250, 'D', 'C0002')"});
    w.txtRefNum->clear();
    support::Type(w.txtRefNum, "PH-100");
    support::Press(w.txtRefNum, Qt::Key_Return);
    support::Type(w.txtAccount[0], "C0001");
    support::Focus(w.txtAccount[1]);
    dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
    dialogs.Expect("Account has been successfully changed.");
    support::Click(w.cmdOK);
    EXPECT_EQ(accountOfLine("PH-100", "PH"), "C0001");
    w.Unload();
}

// The window let the stay's account be changed while it was neither invoiced nor shared; another workstation may
// change that before the Save, which then decides again and moves nothing.
TEST_F(StayAccountMoveTest, AStayChangedOnAnotherWorkstationSinceTheWindowOpenedIsNotMoved)
{
    const struct {
        const char* change;
        const char* elsewhere;
        const char* refusal;
    } cases[] = {
        {"invoiced", "Billing..sp_Tolv_UpdateBSNum '0000501', 'INV-7','MABUHAY HEALTH PLAN'",
         "Stay 0000501 was invoiced on another workstation since it was loaded: it is on invoice INV-7 of account "
         "C0001 now, on none then. Nothing was saved: an invoiced stay keeps its account."},
        {"shared", "Update PATIENT_DATA..tbPatient set ismultiple = 1 where idnum =  '0000501'",
         "Stay 0000501 was shared among accounts on another workstation since it was loaded: it has several accounts "
         "now, one then. Nothing was saved: a stay shared among accounts keeps its primary account."},
        {"given another account", "Billing..sp_TOLV_UpdateAccountNum '0000501',  '00001001', '00999'",
         "The account of stay 0000501 was changed on another workstation since it was loaded: it is 00001001 now, "
         "C0001 then. Nothing was saved: please close the window and open it again."},
    };
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        w.Open("00001001", "0000501", ui::Modeless);
        support::Activate(&w);
        support::Focus(w.txtAccount[0]);
        support::Type(w.txtAccount[0], "C0002");
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        const Owed before = owed("C0001");
        other->Execute(c.elsewhere);
        const Owed elsewhere = owed("C0001");
        dialogs.Expect(QString(c.refusal) + "\nThere was an error in saving the data!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error");
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(owed("C0002"), Owed{});
        EXPECT_EQ(owed("C0001"), elsewhere);
        w.Unload();
        // The stay as it was for the next case.
        other->Execute("Update PATIENT_DATA..tbPatient set ismultiple = 0 where idnum =  '0000501'");
        other->Execute("UPDATE Billing..tbTolvLedger SET InvoiceNum = NULL");
        if (owed("C0001") != before)
            other->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'C0001', '00999'");
        ASSERT_EQ(owed("C0001"), before);
    }
}

// Two clerks give one stay two accounts at one moment: one move stands and the other is refused, naming the account
// the stay has now; the stay's lines are moved once.
TEST(StayAccountMoveWorkstations, OneStayMovedFromTwoWorkstationsAtOnceMovesOnce)
{
    QTemporaryDir folder;
    {
        auto setup = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::None)->Connect("Billing");
        for (const char* sql :
             {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('0000501', '00001001', "
              "'C0001')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('0000501', '00001001', 'C0001')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000501', 'LB1', "
              "'LB', 1000, 'D')",
              "INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, UpdateAccount) VALUES ('CLERK', '3', "
              "1)"})
            setup->Execute(sql);
        for (int round = 0; round < 4; ++round)
            for (int workstation = 0; workstation < 2; ++workstation)
                setup->Execute(QString("INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C9%1%2', "
                                       "'COMPANY %1%2')")
                                   .arg(round)
                                   .arg(workstation));
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::latch ready(2);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int workstation, int) {
                // Each window loaded the stay's account before either saves.
                const QString loaded =
                    connection.Execute("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '0000501'")
                        .Fields(0)
                        .Value()
                        .toString();
                const QString to = QString("C9%1%2").arg(round).arg(workstation);
                ready.arrive_and_wait();
                session::InTransaction(connection, [&] {
                    accounts::MoveStayToAccount(connection, {"0000501", loaded, to}, "CLERK");
                });
                return "moved to " + to;
            });
        ASSERT_EQ(outcomes.filter("moved to ").size(), 1) << outcomes.join(" | ").toStdString();
        const QString winner = outcomes.filter("moved to ").first().mid(9);
        EXPECT_TRUE(outcomes.filter("refused: ")
                        .value(0)
                        .startsWith("refused: The account of stay 0000501 was changed on another workstation since it "
                                    "was loaded: it is " +
                                    winner + " now"))
            << outcomes.join(" | ").toStdString();
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect("Billing");
        const auto value = [&](const QString& sql) { return reader->Execute(sql).Fields(0).Value(); };
        EXPECT_EQ(value("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toString(), winner);
        EXPECT_EQ(value("SELECT sum(Amount) FROM Billing..tbTolvLedger WHERE AccountNum = '" + winner + "'").toDouble(),
                  1000.0);
        EXPECT_EQ(value("SELECT count(*) FROM Billing..tbTolvLedger WHERE AccountNum <> '" + winner + "'").toInt(), 0);
    }
}

} // namespace

// Both windows that give a stay another account (the account-number window and the receivable header) refuse the
// move alike to a clerk without the Update Account right and to an inactive company: the refusal names why, and the
// stay, its header and its lines keep their account.
TEST_F(StayAccountMoveTest, EveryWindowThatGivesAStayAnotherAccountRefusesAlike)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C0009', 'CLOSED CLINIC', 'I')"});
    const struct {
        const char* name;
        const char* to;
        bool holdsTheRight;
        const char* refusal;
    } cases[] = {
        {"a clerk without the right", "C0002", false,
         "You are not authorized to use Update Account. Nothing was saved."},
        {"an inactive company", "C0009", true, "Transfer to an INACTIVE ACCOUNT is not allowed. Nothing was saved."},
    };
    const QString stayAccount = "SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '0000501'";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec({QString("UPDATE Billing..tbFinancialUserSettings SET UpdateAccount = %1").arg(c.holdsTheRight ? 1 : 0)});
        {
            SCOPED_TRACE("the account-number window");
            frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
            w.Open("00001001", "0000501", ui::Modeless);
            support::Activate(&w);
            support::Focus(w.txtAccount[0]);
            support::Type(w.txtAccount[0], c.to);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            dialogs.Expect(QString(c.refusal) + "\nThere was an error in saving the data!");
            support::Click(w.optOptions[0]);
            w.Unload();
        }
        {
            SCOPED_TRACE("the receivable header");
            frmManualPosting& header = frmManualPosting::Default();
            header.HospNum = "00001001";
            header.AdmissionNumber = "0000501";
            header.Show(ui::Modeless);
            support::Activate(&header);
            header.txtDueDate->SetText("01/31/2027");
            support::Focus(header.txtAccount[0]);
            header.txtAccount[0]->selectAll();
            support::Type(header.txtAccount[0], c.to);
            QTest::keyClick(header.txtAccount[0], Qt::Key_Tab);
            dialogs.Expect(c.refusal).WithTitle("Error!");
            support::Click(header.optOptions[0]);
            EXPECT_TRUE(header.IsLoaded());
            header.Unload();
        }
        EXPECT_EQ(scalar(stayAccount).toString(), "C0001");
        EXPECT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toString(), "C0001");
        EXPECT_EQ(accountOfLine("LB1", "LB"), "C0001");
        EXPECT_EQ(owed("C0002"), Owed{});
    }
}
