/*
 * Checks the LOA window: which accounts it offers, which letter it loads for the chosen one and
 * what a save stores. The accounts come from a ledger view that the fixture replaces with
 * FakeLedger through LedgerSource, while the letters live in the test database. Opening the window
 * or choosing an account loads the letter of that stay and account. A save writes the letter and
 * reads it back, so the boxes then show what was stored. The first test needs no window and fixes
 * the texts the statements are built from.
 */
#include "AccountsFixture.h"
#include "accounts/frmLOAInfo.h"
#include "ledger/LedgerView.h"
#include "platform/ui/DatePicker.h"
#include "support/OddAmounts.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>

TEST(LOAStatements, AmountsMomentsAndBothCalls)
{
    // A null pointer marks text that is refused. Empty text is refused too and not taken as zero;
    // a readable amount loses its grouping, outer blanks and trailing zeros.
    const std::pair<const char*, const char*> amounts[] = {{"1,500.00", "1500"}, {"1500.50", "1500.5"}, {" 0.00", "0"},
                                                           {"12", "12"},         {"abc", nullptr},      {"", nullptr}};
    for (const auto& [typed, sent] : amounts) {
        SCOPED_TRACE(typed);
        const std::optional<QString> amount = accounts::LOAAmountText(typed);
        EXPECT_EQ(amount.has_value(), sent != nullptr);
        if (sent && amount)
            EXPECT_EQ(*amount, sent);
    }
    // Month first, and a twelve-hour clock whose hour has no leading zero: 21:05:07 becomes
    // 9:05:07 PM.
    EXPECT_EQ(accounts::LOAMomentText(QDate(2026, 3, 4), QTime(21, 5, 7)), "03/04/2026 9:05:07 PM");
    // Loading trims both keys, whereas the save below sends them with their blanks.
    EXPECT_EQ(accounts::LoadLOAInfoSql(" 0000501 ", "C0001 "), "Billing..Billing_LoadLOAInfo '0000501','C0001'");
    accounts::LOALetter l{" 0000501", "A'1", "1500", "i", "REX", "r", "Covered", "OK", "00123", "C0001 ", "NEW"};
    EXPECT_EQ(accounts::SaveLOAInfoSql(l), "Billing..Billing_SaveLOAInfo ' 0000501', 'A''1','1500', 'i', 'REX', 'r', "
                                           "'Covered', 'OK', '00123','C0001 ','NEW'");
    // The order in which ledger rows are offered: one row is put in front, 13 or 3, and the others
    // follow upwards. In the second list 3 is not repeated.
    EXPECT_EQ(accounts::LOASlots(true), (QList<int>{13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(accounts::LOASlots(false), (QList<int>{3, 0, 1, 2, 4, 5}));
}

// The ledger's account rows, by the layout's index.
class FakeLedger : public ledger::LedgerView {
public:
    std::map<int, std::pair<QString, QString>> rows; // company, account number
    QString HospNumText() const override { return "00001001"; }
    QString AdmissionNumberText() const override { return "0000501"; }
    QString AccountNumText() const override { return "C0001"; }
    QString BillingDate() const override { return {}; }
    QString Bill(ledger::BillBox) const override { return {}; }
    int PrimaryIndex() const override { return 13; }
    QList<int> PartitionIndexes() const override { return {}; }
    // The window also asks for indexes that have no row here. std::map::at would throw for those,
    // so they answer with empty text.
    QString AccountTransfer(int index) const override { return rows.count(index) ? rows.at(index).second : ""; }
    QString Company(int index) const override { return rows.count(index) ? rows.at(index).first : ""; }
    QString TransferAmount(int) const override { return {}; }
    QString PartitionShare(int) const override { return {}; }
    QString Invoice(int) const override { return {}; }
    void Unload() override {}
};

class LOAInfoTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // The flag is global and one test below sets it to 0, so it is set anew for each test.
        ModTOLV::ActivatePartitionV2 = 1;
        // Index 1 ends in a blank, index 2 is the patient's own account under the hospital number,
        // and 13 and 3 share a company name but not an account number.
        ledger.rows = {{13, {"MABUHAY HEALTH PLAN", "C0001"}},
                       {1, {"LUNTIAN SHIPPING ", "C0002"}},
                       {2, {"PERSONAL", "00001001"}},
                       {3, {"MABUHAY HEALTH PLAN", "C0009"}}};
        frmLOAInfo::LedgerSource() = [this] { return &ledger; };
    }
    void TearDown() override
    {
        // The source set in SetUp captures this fixture. Left in place, it would point to a
        // destroyed ledger once the test object is gone.
        frmLOAInfo::LedgerSource() = [] { return ledger::OpenLedger(); };
        AccountsTest::TearDown();
    }
    frmLOAInfo& open()
    {
        frmLOAInfo& w = frmLOAInfo::Default();
        // The keys have to be in place before Show, since opening already loads the letter for
        // them.
        w.IDNUM = "0000501";
        w.HospNum = "00001001";
        w.PatientName = "CRUZ, JUAN PEREZ";
        w.Show(ui::Modeless);
        return w;
    }
    static void choose(frmLOAInfo& w, int index)
    {
        w.cboAccount->setCurrentIndex(index);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so it is sent by
        // hand.
        emit w.cboAccount->activated(index);
    }
    int saves() const { return sent().filter("Billing_SaveLOAInfo").size(); }
    FakeLedger ledger;
};

TEST_F(LOAInfoTest, AccountsInSlotOrderANewLetterIsNumberedAndReadBack)
{
    frmLOAInfo& w = open();
    QStringList entries;
    for (int i = 0; i < w.cboAccount->count(); ++i)
        entries << w.cboAccount->itemText(i);
    // Index order 13, 1, 2, 3: indexes without a row are skipped, the trailing blank is gone and
    // the repeated company name appears twice.
    EXPECT_EQ(entries, (QStringList{"MABUHAY HEALTH PLAN", "LUNTIAN SHIPPING", "PERSONAL", "MABUHAY HEALTH PLAN"}));
    // No letter yet: the cleared state, today and now in all four pickers.
    EXPECT_EQ(w.txtAccountNum->text(), "C0001");
    EXPECT_EQ(w.txtControlNum->text(), "NEW");
    EXPECT_EQ(w.txtLOAAmount->text(), "0.00");
    EXPECT_TRUE(w.optCovered->isChecked());
    EXPECT_EQ(w.dtpDateReceived->Value(), QDate(2026, 12, 13));
    EXPECT_EQ(w.dtpTimeInformed->Time(), QTime(9, 0));
    EXPECT_EQ(sent().last(), "Billing..Billing_LoadLOAInfo '0000501','C0001'");

    w.txtApprovalNum->setText("AP-77");
    w.txtLOAAmount->setText("1,500.50");
    w.dtpTimeReceived->SetTime(QTime(14, 30, 5));
    w.optUncovered->setChecked(true);
    dialogs.Expect("LOA Details successfully saved.").WithStyle(ui::vbInformation).WithTitle("MESSAGE");
    support::Click(w.cmdSave);
    // Both moments join a date picker with its time picker: the informed one still has the 9:00 of
    // the opening, the received one carries the 14:30:05 set above.
    EXPECT_EQ(sent().filter("Billing_SaveLOAInfo").value(0),
              "Billing..Billing_SaveLOAInfo '0000501', 'AP-77','1500.5', '12/13/2026 9:00:00 AM', '', "
              "'12/13/2026 2:30:05 PM', 'Uncovered', '', '00123','C0001','NEW'");
    // The number has replaced NEW and the amount has lost its comma, which shows that the boxes
    // were filled from the stored letter.
    EXPECT_EQ(w.txtControlNum->text(), "00000001");
    EXPECT_EQ(w.txtLOAAmount->text(), "1500.5");
    EXPECT_EQ(w.dtpTimeReceived->Time(), QTime(14, 30, 5));
    EXPECT_TRUE(w.optUncovered->isChecked());

    // Another account (its ledger box ends in a blank) starts from a cleared letter numbered "NEW".
    choose(w, 1);
    EXPECT_EQ(w.txtAccountNum->text(), "C0002");
    EXPECT_EQ(w.txtControlNum->text(), "NEW");
    EXPECT_EQ(w.txtApprovalNum->text(), "");
    choose(w, 0);
    EXPECT_EQ(w.txtAccountNum->text(), "C0001");
    EXPECT_EQ(w.txtApprovalNum->text(), "AP-77");

    // Saving again updates the same letter.
    w.txtRemarks->setText("RESENT");
    dialogs.Expect("LOA Details successfully saved.");
    support::Click(w.cmdSave);
    // Count and remark come in one text, so a second letter would show as 2 instead of 1.
    EXPECT_EQ(
        scalar("SELECT CAST(count(*) AS varchar(5)) + '|' + max(LOARemarks) FROM Billing..tbTolvLOAInfo").toString(),
        "1|RESENT");
    w.Unload();
}

TEST_F(LOAInfoTest, ALetterOfTheSecondOfTwoSameNamedAccountsIsFiledUnderIt)
{
    exec({"INSERT INTO Billing..tbTolvLOAInfo (ControlNum, IDNum, AccountNum, ApprovalNo, LOAAmount, LOAStatus) "
          "VALUES ('00000005', '0000501', 'C0001', 'AP-5', 800, 'Covered')"});
    frmLOAInfo& w = open();
    ASSERT_EQ(w.cboAccount->itemText(3), "MABUHAY HEALTH PLAN");
    // Index 3 has the same name as index 0, so an account looked up by its name would load AP-5 of
    // C0001 here.
    choose(w, 3);
    EXPECT_EQ(w.txtAccountNum->text(), "C0009");
    EXPECT_EQ(w.txtControlNum->text(), "NEW");
    EXPECT_EQ(w.txtApprovalNum->text(), "");
    w.txtApprovalNum->setText("AP-9");
    w.txtLOAAmount->setText("2,000.00");
    dialogs.Expect("LOA Details successfully saved.");
    support::Click(w.cmdSave);
    // The read-back after the save must stay on C0009 as well, and the letter of C0001 keeps its
    // approval number and its 800.
    EXPECT_EQ(w.txtAccountNum->text(), "C0009");
    EXPECT_EQ(scalar("SELECT ApprovalNo FROM Billing..tbTolvLOAInfo WHERE AccountNum = 'C0001'").toString(), "AP-5");
    EXPECT_EQ(scalar("SELECT LOAAmount FROM Billing..tbTolvLOAInfo WHERE AccountNum = 'C0001'").toDouble(), 800);
    EXPECT_EQ(scalar("SELECT ApprovalNo FROM Billing..tbTolvLOAInfo WHERE AccountNum = 'C0009'").toString(), "AP-9");

    // The first of the two still shows its own letter.
    choose(w, 0);
    EXPECT_EQ(w.txtAccountNum->text(), "C0001");
    EXPECT_EQ(w.txtApprovalNum->text(), "AP-5");
    w.Unload();
}

TEST_F(LOAInfoTest, ALetterWithoutAmountOrDateShowsTheClearedValues)
{
    exec({"INSERT INTO Billing..tbTolvLOAInfo (ControlNum, IDNum, AccountNum, ApprovalNo, LOAAmount, "
          "LOADateInformed, LOADateReceived, LOAStatus) VALUES ('00000005', '0000501', 'C0001', 'AP-5', NULL, NULL, "
          "'2026-12-10 16:45:00', 'Covered')"});
    frmLOAInfo& w = open();
    EXPECT_EQ(w.txtApprovalNum->text(), "AP-5");
    EXPECT_EQ(w.txtControlNum->text(), "00000005");
    EXPECT_EQ(w.txtLOAAmount->text(), "0.00");
    // The two moments are judged separately: the missing one falls back to the now of the opening,
    // the stored one is split into its date and its time.
    EXPECT_EQ(w.dtpDateInformed->Value(), QDate(2026, 12, 13));
    EXPECT_EQ(w.dtpTimeInformed->Time(), QTime(9, 0));
    EXPECT_EQ(w.dtpDateReceived->Value(), QDate(2026, 12, 10));
    EXPECT_EQ(w.dtpTimeReceived->Time(), QTime(16, 45));
    w.Unload();
}

TEST_F(LOAInfoTest, PersonalAndBadAmountsAreRefusedAndNoAccountDisablesSave)
{
    frmLOAInfo& w = open();
    w.txtLOAAmount->setText("ABC");
    dialogs.Expect("Invalid LOA amount.");
    support::Click(w.cmdSave);
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(w.txtLOAAmount->text(), "ABC");

    choose(w, 2);
    dialogs.Expect("Cannot process PERSONAL account.Please check the patient account before proceeding")
        .WithStyle(ui::vbInformation)
        .WithTitle("MESSAGE");
    support::Click(w.cmdSave);
    EXPECT_EQ(saves(), 0);
    w.Unload();

    // The other layout offers its own rows; a ledger without accounts leaves nothing to save.
    ModTOLV::ActivatePartitionV2 = 0;
    // The order is now 3, 0, 1, 2, 4, 5, so index 9 is not offered and index 3 leads although 0 is
    // filled.
    ledger.rows = {{0, {"LUNTIAN SHIPPING", "C0002"}}, {3, {"MABUHAY HEALTH PLAN", "C0001"}}, {9, {"X", "C9"}}};
    // Opens the same default window again, so w still refers to it.
    open();
    EXPECT_EQ(w.cboAccount->count(), 2);
    EXPECT_EQ(w.cboAccount->itemText(0), "MABUHAY HEALTH PLAN");
    w.Unload();
    ledger.rows.clear();
    open();
    EXPECT_FALSE(w.cmdSave->isEnabled());
    w.Unload();
}

// What the letter stores of an amount typed into its box is what the box shows once left: each odd amount is typed,
// left and saved, and read back from the letter; text that is no amount is refused, nothing stored and no save told.
TEST_F(LOAInfoTest, ATypedAmountIsStoredAsTheBoxShowsItOrRefused)
{
    QList<support::OddAmount> amounts = support::OddAmounts();
    amounts << support::OddAmount{"1-2", ""};
    for (const support::OddAmount& odd : amounts) {
        SCOPED_TRACE(odd.typed);
        // Stay and account are the same in each round, so the letter of the round before would
        // otherwise be loaded and counted.
        exec({"DELETE FROM Billing..tbTolvLOAInfo"});
        frmLOAInfo& w = open();
        support::Focus(w.txtApprovalNum);
        support::Type(w.txtApprovalNum, "AP-1");
        support::Focus(w.txtLOAAmount);
        w.txtLOAAmount->selectAll();
        support::Type(w.txtLOAAmount, odd.typed);
        // An empty expected text marks an amount that is refused; its first character is then the
        // end of the string.
        if (*odd.stored) {
            support::Press(w.txtLOAAmount, Qt::Key_Tab);
            EXPECT_EQ(w.txtLOAAmount->text(), odd.stored);
            dialogs.Expect("LOA Details successfully saved.");
            support::Click(w.cmdSave);
            EXPECT_EQ(QString::number(scalar("SELECT LOAAmount FROM Billing..tbTolvLOAInfo").toDouble(), 'f', 2),
                      odd.stored);
        } else {
            dialogs.Expect("Invalid LOA amount.");
            support::Press(w.txtLOAAmount, Qt::Key_Tab);
            EXPECT_EQ(w.txtLOAAmount->text(), odd.typed);
            // The message comes twice, on leaving the box and again on saving, and each needs its
            // own expectation.
            dialogs.Expect("Invalid LOA amount.");
            support::Click(w.cmdSave);
            EXPECT_EQ(saves(), 0);
            EXPECT_FALSE(scalar("SELECT count(*) FROM Billing..tbTolvLOAInfo").toBool());
        }
        w.Unload();
    }
}
