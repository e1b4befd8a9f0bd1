#include "PostingToolsFixture.h"
#include "accounts/frmUpDateAccountNum.h"

#include "lookup/ctlGrid.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "posting/InterestCharging.h"
#include "posting/frmInterest.h"
#include "posting/frmUnpaidBill.h"
#include "support/PinnedClock.h"

#include <QLineEdit>
#include <QPushButton>

TEST(InterestCharging, StatementsCarryPlainNumbersAndQuoteEveryText)
{
    EXPECT_EQ(posting::InsertUnpaidBillsStatement("C001", "00123", "03/01/2026", "03/06/2026"),
              "Billing..TOLV_InsertUnpaidBills 'C001', '00123', '03/01/2026', '03/06/2026 23:59:59.99'");
    EXPECT_EQ(posting::LoadUnpaidBillsStatement("00123", 2.5), "BILLING..TOLV_LoadUnpaidBills '00123', 2.5");
    EXPECT_EQ(posting::ChargeInterestStatement("00001234", "100", lang::Currency::FromDouble(1234.57), "00123",
                                               "03/31/2026", 2.5, 1500),
              "BILLING..TOLV_ChargeInterestUnpaid '00001234', '100' , 1234.57, '00123', '03/31/2026', 2.5, 1500");
    EXPECT_EQ(posting::InsertUnpaidBillsStatement("O'NEIL", "00123", "03/01/2026", "03/06/2026"),
              "Billing..TOLV_InsertUnpaidBills 'O''NEIL', '00123', '03/01/2026', '03/06/2026 23:59:59.99'");
    const struct {
        const char* text;
        double rate;
    } rates[] = {{"2.5", 2.5}, {"2.5%", 2.5}, {"", 0}, {"abc", 0}, {"-1", -1}};
    for (const auto& r : rates)
        EXPECT_EQ(lang::Val(r.text), r.rate) << r.text;
    EXPECT_EQ(lang::NumberOrZeroWithoutCommas("1,234.57"), 1234.57);
    EXPECT_EQ(lang::NumberOrZeroWithoutCommas(""), 0);
}

class InterestTest : public PostingToolsTest {
protected:
    // Opens the unpaid bills of C001 discharged in March 2026 at 2.5 per cent and runs `withList` on the
    // interest window.
    void OpenList(std::function<void(frmInterest&)> withList, const QString& account = "C001",
                  const QString& name = "ACME HEALTH")
    {
        modals.On<frmUnpaidBill>([account, name](frmUnpaidBill& w) {
            EXPECT_EQ(w.txtAccount[0]->text(), "PERSONAL");
            w.txtRate->setText("2.5%");
            w.txtAccount[0]->setText(account.toLower());
            w.cmdFind->click(); // the company search finds the code without a list
            EXPECT_EQ(w.txtAccount[0]->text(), account);
            EXPECT_EQ(w.txtAccount[1]->text(), name);
            w.dtpStartDate->SetValue(QDate(2026, 3, 1));
            w.dtpEndDate->SetValue(QDate(2026, 3, 6));
            w.optOptions[0]->click();
        });
        modals.On<frmInterest>(std::move(withList));
        run("mnuChargeInterest");
    }
    support::PinnedClock clock{QDateTime(QDate(2026, 3, 31), QTime(9, 0))};
};

TEST_F(InterestTest, ChargesTheRowsMarkedYInOneTransaction)
{
    OpenList([this](frmInterest& w) {
        EXPECT_EQ(w.Interest, 2.5);
        EXPECT_EQ(w.AccountNum, "C001");
        EXPECT_EQ(w.StartDate, "03/01/2026");
        ctlGrid& grid = *w.grdCharges;
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(grid.GetText(1, 2), "100");
        EXPECT_EQ(grid.GetText(1, 3), "CRUZ, JUAN P");
        EXPECT_EQ(grid.GetText(1, 4), "1,100.00");
        EXPECT_EQ(grid.GetText(1, 5), "27.50");
        EXPECT_EQ(grid.GetText(2, 2), "P500");
        EXPECT_EQ(grid.GetText(2, 4), "1,250.00");
        EXPECT_EQ(grid.GetText(2, 5), "31.25");
        grid.SetText(1, 6, "Y ");
        screenshot(w);
        grid.SetText(2, 6, "YES"); // only a Y charges
        dialogs.Expect("Data was successfully saved.").WithTitle("Information");
        w.fltAssess->click();
    });
    EXPECT_EQ(sent().filter("TOLV_").first(),
              "Billing..TOLV_InsertUnpaidBills 'C001', '00123', '03/01/2026', '03/06/2026 23:59:59.99'");
    EXPECT_EQ(sent().filter("TOLV_").mid(1),
              (QStringList{"BILLING..TOLV_LoadUnpaidBills '00123', 2.5",
                           "BILLING..TOLV_ChargeInterestUnpaid '00001234', '100' , 27.5, '00123', '03/31/2026', 2.5, "
                           "1100"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'IN' "
                    "AND Amount = 27.5"),
              1);
    EXPECT_FALSE(frmUnpaidBill::Default().IsLoaded());
}

// Stay 100 (owing 600.00 of hospital bill and 500.00 of fees) is partitioned 700.00 to ACME and 400.00 to a second
// company, each with a part of both: each account's list
// holds its own share, and the interest charged on a share is owed by the account that holds it.
TEST_F(InterestTest, EachAccountIsListedAndChargedOnItsOwnShare)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'BETA INSURANCE')",
          "Billing..sp_TOLV_MultipleCompany '100', 'C001', 'C002', '', '', '', '', '700', '400', '0', '0', '0', '0', "
          "'00123', '300', '300', '0', '0', '0', '0', '400', '100', '0', '0', '0', '0'"});
    OpenList([](frmInterest& w) {
        ctlGrid& grid = *w.grdCharges;
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(grid.GetText(1, 2), "100");
        EXPECT_EQ(grid.GetText(1, 4), "700.00");
        EXPECT_EQ(grid.GetText(2, 2), "P500");
        EXPECT_EQ(grid.GetText(2, 4), "1,250.00");
        w.Unload();
    });
    OpenList(
        [this](frmInterest& w) {
            ctlGrid& grid = *w.grdCharges;
            ASSERT_EQ(grid.Rows(), 2);
            EXPECT_EQ(grid.GetText(1, 2), "100");
            EXPECT_EQ(grid.GetText(1, 4), "400.00");
            EXPECT_EQ(grid.GetText(1, 5), "10.00");
            grid.SetText(1, 6, "Y");
            dialogs.Expect("Data was successfully saved.");
            w.fltAssess->click();
        },
        "C002", "BETA INSURANCE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE IDNum = '100' AND AccountNum = 'C002' AND "
                    "RevenueID = 'IN' AND Amount = 10"),
              1);
}

TEST_F(InterestTest, ARowWhoseInterestIsZeroIsNeverCharged)
{
    // Stay 100 owes 0.10: at 2.5 per cent its interest rounds to nothing.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('100', 'OR000003', 'PY', 1, 1099.90, '2026-03-04 10:00:00', 'C')"});
    OpenList([this](frmInterest& w) {
        ASSERT_EQ(w.grdCharges->GetText(1, 2), "100");
        EXPECT_EQ(w.grdCharges->GetText(1, 5), "0.00");
        w.grdCharges->SetText(1, 6, "Y");
        w.grdCharges->SetText(2, 6, "Y");
        dialogs.Expect("Data was successfully saved.");
        w.fltAssess->click();
    });
    const QStringList charges = sent().filter("TOLV_ChargeInterestUnpaid");
    ASSERT_EQ(charges.size(), 1);
    EXPECT_TRUE(charges[0].contains("'P500'")) << charges[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'IN'"), 0);
}

TEST_F(InterestTest, AFailedChargeTakesBackTheWholeRunAndKeepsTheWindow)
{
    OpenList([this](frmInterest& w) {
        w.grdCharges->SetText(1, 6, "Y");
        w.grdCharges->SetText(2, 6, "Y");
        // The second stay stops being a receivable after the list was read: its charge is refused.
        connection_->Execute("DELETE FROM Billing..tbTolvMaster WHERE IDNum = 'P500'");
        dialogs.Expect("Stay P500 is not a receivable; no interest was charged.");
        w.fltAssess->click();
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'IN'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInterestCharge"), 0);
}

TEST_F(InterestTest, RefusalsSendNothingAndPrintListClosesBeforeTheViewer)
{
    modals.On<frmUnpaidBill>([this](frmUnpaidBill& w) {
        for (const char* rate : {"0", "", "abc"}) {
            w.txtRate->setText(rate);
            dialogs.Expect("Please enter the Interest Rate.").WithTitle("IMPORTANT");
            w.optOptions[0]->click();
        }
        w.txtRate->setText("3");
        w.txtAccount[0]->setText("  ");
        dialogs.Expect("Please enter the Company Account to be generated.").WithTitle("IMPORTANT");
        w.optOptions[0]->click();
        // An unknown code empties both boxes.
        w.txtAccount[0]->setText("NOSUCH'");
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        EXPECT_FALSE(w.ValidateAccount());
        EXPECT_EQ(w.txtAccount[1]->text(), "");
        // PERSONAL needs no look-up; a numeric code keeps the name box.
        w.txtAccount[0]->setText("PERSONAL");
        EXPECT_TRUE(w.ValidateAccount());
        EXPECT_EQ(w.txtAccount[1]->text(), "PERSONAL");
        w.txtAccount[0]->setText("12345");
        w.txtAccount[1]->setText("KEPT");
        EXPECT_TRUE(w.ValidateAccount());
        EXPECT_EQ(w.txtAccount[1]->text(), "KEPT");
        EXPECT_TRUE(sent().filter("TOLV_").isEmpty());
        w.txtAccount[0]->setText("C001");
        w.optOptions[0]->click();
    });
    report::ShowRecorder shows;
    modals.On<frmInterest>([](frmInterest& w) { w.cmdPrint->click(); });
    run("mnuChargeInterest");
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_TRUE(shown.layoutPath.endsWith("\\SubjectforInterestCharging.rpt"));
    const QString today = QDate(2026, 3, 31).toString("MM/dd/yyyy");
    EXPECT_EQ(shown.parameters,
              (QVariantList{"00123", 3.0, "DEMO GENERAL HOSPITAL", "1 Main St.", "C001", "KEPT", today, today, "3"}));
    EXPECT_EQ(shown.caption, "List of Patients Subject for Interest Charging");
    EXPECT_FALSE(frmInterest::Default().IsLoaded());
}

// Two clerks list the unpaid bills of C001 and mark stay 100 before either charges. The first charge lands; the
// second would charge the period's interest again, on a balance that already carries it: it charges nothing and
// says the stay was charged already. A payment posted while a list is open refuses the whole run, naming the stay's
// balance now and as listed.
TEST_F(InterestTest, AStayChangedSinceTheListWasLoadedIsNeverCharged)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmInterest second;
    OpenList([&](frmInterest& first) {
        AsWorkstation(other, [&] {
            second.Interest = 2.5;
            second.AccountNum = "C001";
            second.Show(ui::Modeless);
            ASSERT_EQ(second.grdCharges->GetText(1, 5), "27.50");
            second.grdCharges->SetText(1, 6, "Y");
        });
        first.grdCharges->SetText(1, 6, "Y");
        dialogs.Expect("Data was successfully saved.");
        first.fltAssess->click();
    });
    AsWorkstation(other, [&] {
        dialogs
            .Expect("No interest was charged. Interest for March 2026 was charged already on stay 100: it was not "
                    "charged again.")
            .WithStyle(ui::vbInformation);
        second.fltAssess->click();
        EXPECT_FALSE(second.IsLoaded());
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'IN'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'IN'"), 0);

    OpenList([this](frmInterest& w) {
        ASSERT_EQ(w.grdCharges->GetText(2, 2), "P500");
        w.grdCharges->SetText(2, 6, "Y");
        exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('P500', 'OR000003', 'PY', 1, 1250, '2026-03-30 10:00:00', 'C')"});
        dialogs.Expect("The balance of stay P500 was changed on another workstation since the list was loaded: it is "
                       "0.00 now, 1,250.00 then. Nothing was saved: please load the unpaid bills again.");
        w.fltAssess->click();
        w.Unload();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'IN'"), 0);
}

// A personal account's stay owes on the patient's own lines: its interest is charged when nothing changed since the
// list.
TEST_F(InterestTest, APersonalStayIsChargedOnItsOwnLines)
{
    exec({"UPDATE Billing..tbTolvLedger SET AccountNum = '' WHERE IDNum = '100'"});
    modals.On<frmUnpaidBill>([](frmUnpaidBill& w) {
        w.txtRate->setText("2.5");
        w.dtpStartDate->SetValue(QDate(2026, 3, 1));
        w.dtpEndDate->SetValue(QDate(2026, 3, 6));
        w.optOptions[0]->click();
    });
    modals.On<frmInterest>([this](frmInterest& w) {
        ASSERT_EQ(w.grdCharges->GetText(1, 2), "100");
        w.grdCharges->SetText(1, 6, "Y");
        dialogs.Expect("Data was successfully saved.");
        w.fltAssess->click();
    });
    run("mnuChargeInterest");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'IN'"), 1);
    // Kept as the patient's own account's charge, whichever of his lines carry no account.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInterestCharge WHERE IDNum = '100' AND AccountNum = "
                    "'00001234'"),
              1);
}

// A month's interest is charged once on each stay however often the run is repeated: a second run of March lists the
// stays with the first run's interest in their balances, charges nothing on them, names the stays charged already,
// and charges a stay it has not charged yet; April is a period of its own.
TEST_F(InterestTest, ARepeatedRunOfTheMonthChargesEachStayOnce)
{
    OpenList([this](frmInterest& w) {
        w.grdCharges->SetText(1, 6, "Y");
        dialogs.Expect("Data was successfully saved.");
        w.fltAssess->click();
    });
    const struct {
        QDate date;
        int marked; // rows marked, from the first
        const char* said;
        int charges; // of stay 100, after the run
    } runs[] = {
        {QDate(2026, 3, 15), 1,
         "No interest was charged. Interest for March 2026 was charged already on stay 100: it was not charged again.",
         1},
        {QDate(2026, 3, 31), 2,
         "Data was successfully saved.\nInterest for March 2026 was charged already on stay 100: it was not charged "
         "again.",
         1},
        {QDate(2026, 4, 1), 2, "Data was successfully saved.", 2},
        {QDate(2026, 4, 30), 2,
         "No interest was charged. Interest for April 2026 was charged already on stays 100, P500: it was not charged "
         "again.",
         2},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.date.toString().toStdString());
        OpenList([&](frmInterest& w) {
            ASSERT_EQ(w.grdCharges->GetText(1, 2), "100");
            ASSERT_EQ(w.grdCharges->GetText(2, 2), "P500");
            w.dtpDate->SetValue(run.date);
            for (int row = 1; row <= run.marked; ++row)
                w.grdCharges->SetText(row, 6, "Y");
            dialogs.Expect(run.said).WithStyle(ui::vbInformation).WithTitle("Information");
            w.fltAssess->click();
        });
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'IN'"),
                  run.charges);
    }
    // April's interest is charged on what March left owing: 1,127.50 and 1,281.25.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'IN' AND "
                    "Amount = 28.19"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE IDNum = 'P500' AND RevenueID = 'IN'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE IDNum = 'P500' AND RevenueID = 'IN' AND "
                    "Amount = 32.03"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInterestCharge WHERE AccountNum = 'C001'"), 4);
}

// March's interest charged under ACME, then the stay given to BETA: what ACME had not paid went to BETA with the
// interest in it, and March's charge went with it, so BETA's run of March charges no interest on the interest.
TEST_F(InterestTest, AStayMovedToAnotherAccountIsChargedAPeriodsInterestOnce)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'BETA INSURANCE')",
          "INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, UpdateAccount) VALUES ('00123', '3', 1)"});
    OpenList([this](frmInterest& w) {
        w.grdCharges->SetText(1, 6, "Y");
        dialogs.Expect("Data was successfully saved.");
        w.fltAssess->click();
    });
    frmUpDateAccountNum& move = frmUpDateAccountNum::Default();
    move.Open("00001234", "100", ui::Modeless);
    support::Activate(&move);
    support::Focus(move.txtAccount[0]);
    support::Type(move.txtAccount[0], "C002");
    QTest::keyClick(move.txtAccount[0], Qt::Key_Tab);
    dialogs.Expect("Data successfully saved!");
    support::Click(move.optOptions[0]);
    ASSERT_FALSE(move.IsLoaded());
    OpenList(
        [this](frmInterest& w) {
            ASSERT_EQ(w.grdCharges->GetText(1, 2), "100");
            EXPECT_EQ(w.grdCharges->GetText(1, 4), "1,127.50");
            w.grdCharges->SetText(1, 6, "Y");
            dialogs.Expect("No interest was charged. Interest for March 2026 was charged already on stay 100: it was "
                           "not charged again.");
            w.fltAssess->click();
        },
        "C002", "BETA INSURANCE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'IN'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInterestCharge WHERE IDNum = '100' AND AccountNum = 'C002'"),
              1);
}

// Assess with no row marked Y, or on an empty list, charges nothing and says so; the list stays for the clerk.
TEST_F(InterestTest, AnAssessThatChargesNothingSaysSo)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C003', 'GAMMA CARE')"});
    for (const char* account : {"C001", "C003"}) {
        SCOPED_TRACE(account);
        OpenList(
            [this](frmInterest& w) {
                dialogs.Expect("No interest was charged: no stay of the list is marked Y with an interest to charge.")
                    .WithStyle(ui::vbInformation)
                    .WithTitle("Information");
                w.fltAssess->click();
                EXPECT_TRUE(w.IsLoaded());
                w.Unload();
            },
            account, QString(account) == "C003" ? "GAMMA CARE" : "ACME HEALTH");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvInterestCharge"), 0);
}
