#include "PartitionFixture.h"

#include "core/BrowseRequest.h"
#include "platform/components/frmCodeList.h"
#include "platform/ui/TabbedDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Types a code into an account or share box and leaves it with Tab, as a user coming from a button.
void Enter(TransferAccountBase& w, QLineEdit* box, const QString& text)
{
    for (int tab = 0; tab < w.SSTab1->Tabs(); ++tab)
        if (w.SSTab1->Page(tab)->isAncestorOf(box))
            w.SSTab1->SetTab(tab);
    support::Focus(w.cmdAccountCancel);
    support::Focus(box);
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace

class PartitionEntryTest : public PartitionTest {
protected:
    void SetUp() override
    {
        PartitionTest::SetUp();
        // The company list: the code the test names is picked; without one the list is closed unpicked.
        modals.OnClass("frmCodeList", [this](ui::Form& form) {
            auto& list = static_cast<components::frmCodeList&>(form);
            for (int i = 0; !pick_.isEmpty() && i < list.lvwList->topLevelItemCount(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0) == pick_) {
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
                    list.cmdSelect->click();
                    return;
                }
            list.Unload();
        });
    }
    QString pick_;
};

TEST_F(PartitionEntryTest, FiveAccountCodes)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");

    // A company code, typed in lower case with a stray apostrophe, is looked up and its share box takes the focus.
    Enter(w, w.txtAccount[0], "c0'003");
    EXPECT_EQ(w.txtAccount[0]->text(), "C0003");
    EXPECT_EQ(w.txtCompany[0]->text(), "KALINGA CARE");
    EXPECT_EQ(QApplication::focusWidget(), w.txtHospital[0]);

    // The patient's own number is a personal account: no look-up, the name box left as it is.
    connection_->Log().Clear();
    Enter(w, w.txtAccount[1], "00001001");
    EXPECT_EQ(w.txtAccount[1]->text(), "00001001");
    EXPECT_EQ(w.txtCompany[1]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w.txtHospital[1]);
    EXPECT_FALSE(sent().join("\n").contains("tbCoCompany"));

    // Any other number is erased without a word.
    Enter(w, w.txtAccount[2], "99999");
    EXPECT_EQ(w.txtAccount[2]->text(), "");

    struct Case {
        const char* code;
        int slot;
        const char* message;
        int style;
        const char* title;
        int emptied;
    };
    const Case refusals[] = {
        {"C0007", 4, "Transfer to an INACTIVE ACCOUNT is not allowed.", ui::vbInformation, "Message", 4},
        {"ZZZ", 5, "Account Code does not exist...", ui::vbCritical, "", 5},
        {"C0001", 4, "Account Code is allready in the list..", ui::vbInformation, "Message", 4}, // the primary's
        {"C0003", 2, "Account Code is allready in the list..", ui::vbInformation, "Message", 2}, // partition 1's
        {"C0003", 1, "Account Code is allready in the list..", ui::vbInformation, "Message", 1}, // in partition 2
    };
    for (const Case& c : refusals) {
        dialogs.Expect(c.message).WithStyle(c.style).WithTitle(c.title);
        Enter(w, w.txtAccount[c.slot], c.code);
        dialogs.Verify();
        EXPECT_EQ(w.txtAccount[c.emptied]->text(), "") << c.code;
        EXPECT_EQ(w.txtCompany[c.emptied]->text(), "") << c.code;
    }
    // After a duplicate the focus goes to partition 1's account, whichever pair matched.
    EXPECT_EQ(QApplication::focusWidget(), w.txtAccount[0]);

    // Partitions 2 and 3 are compared with each other too: one company cannot take two partitions.
    Enter(w, w.txtAccount[1], "C0002");
    dialogs.Expect("Account Code is allready in the list..").WithStyle(ui::vbInformation).WithTitle("Message");
    Enter(w, w.txtAccount[2], "C0002");
    dialogs.Verify();
    EXPECT_EQ(w.txtAccount[1]->text(), "C0002");
    EXPECT_EQ(w.txtAccount[2]->text(), "");

    // "..." lists every company whatever the box holds; the pick fills the box beside the button.
    pick_ = "C0001";
    dialogs.Expect("Account Code is allready in the list..");
    w.SSTab1->SetTab(4);
    support::Focus(w.cmdAccountCancel);
    support::Click(w.cmdBuild[5]);
    EXPECT_FALSE(ModTOLV::BrowseRequested);
    EXPECT_EQ(w.txtAccount[5]->text(), "");
}

// A code taken back out of its box is a partition not given: its name and total go, and Tab goes on from it,
// the first partition's box as any other.
TEST_F(PartitionEntryTest, AnEmptiedAccountBoxLetsTabGoOn)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        Enter(w, w.txtAccount[slot], "C0003");
        ASSERT_EQ(w.txtCompany[slot]->text(), "KALINGA CARE");
        Enter(w, w.txtAccount[slot], "");
        EXPECT_EQ(w.txtCompany[slot]->text(), "");
        EXPECT_EQ(w.txtTotal[slot]->text(), "");
        EXPECT_NE(QApplication::focusWidget(), w.txtAccount[slot]);
        EXPECT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
    }
}

TEST_F(PartitionEntryTest, TenAccountCodes)
{
    ModTOLV::ActivatePartitionV2 = 1;
    frmTransferAccountV3& w = OpenWindow<frmTransferAccountV3>("0000501");
    // An empty box is told, and nothing else happens: the browse flag waits for the next company code.
    ModTOLV::BrowseRequested = true;
    dialogs.Expect("You cannot save blank account. Please check your entry before proceeding!")
        .WithStyle(ui::vbCritical)
        .WithTitle("Important!");
    Enter(w, w.txtAccount[3], "");
    EXPECT_TRUE(ModTOLV::BrowseRequested);
    pick_ = "C0002";
    Enter(w, w.txtAccount[0], "C0003");
    EXPECT_EQ(w.txtAccount[0]->text(), "C0002");
    EXPECT_FALSE(ModTOLV::BrowseRequested);

    // The box left is compared with every other: the same company in partitions 2 and 6 is refused.
    Enter(w, w.txtAccount[1], "C0003");
    dialogs.Expect("Account Code is allready in the list..");
    Enter(w, w.txtAccount[5], "C0003");
    EXPECT_EQ(w.txtAccount[5]->text(), "");
    EXPECT_EQ(w.txtAccount[1]->text(), "C0003");
    EXPECT_EQ(QApplication::focusWidget(), w.txtAccount[5]);
}

TEST_F(PartitionEntryTest, TheTenAccountWindowsFirstBrowseButtonsBrowseForTheFirstThreePartitions)
{
    frmTransferAccountV3& w = OpenWindow<frmTransferAccountV3>("0000501");
    // Each button leaves its own empty box, which is told; the code typed next there is browsed for (the
    // primary's code, picked for partition 3, is refused there).
    const char* picks[] = {"C0002", "C0003", "C0001"};
    for (int button : {0, 1, 2}) {
        SCOPED_TRACE(button);
        dialogs.Expect("You cannot save blank account. Please check your entry before proceeding!");
        w.SSTab1->SetTab(button);
        support::Focus(w.cmdAccountCancel);
        support::Click(w.cmdBuild[button]);
        dialogs.Verify();
        EXPECT_TRUE(ModTOLV::BrowseRequested);
        pick_ = picks[button];
        if (button == 2)
            dialogs.Expect("Account Code is allready in the list..");
        Enter(w, w.txtAccount[button], "X");
        dialogs.Verify();
        EXPECT_EQ(w.txtAccount[button]->text(), button == 2 ? "" : picks[button]);
        EXPECT_FALSE(ModTOLV::BrowseRequested);
    }
}

TEST_F(PartitionEntryTest, SharesRecomputeThePrimaryAndTotalsAreChecked)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    Enter(w, w.txtAccount[0], "C0002");
    // Only digits and the point reach a share box, which shows the share as it is saved.
    Enter(w, w.txtHospital[0], "4,0a 00.5");
    EXPECT_EQ(w.txtHospital[0]->text(), "4000.50");
    // The share box is in the Tab order: Shift+Tab from where the share was left comes back to it.
    QWidget* left = QApplication::focusWidget();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left, w.txtHospital[0]);
    support::Press(left, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.txtHospital[0]);
    EXPECT_EQ(w.txtTotal[0]->text(), "4000.50");
    EXPECT_EQ(w.txtHospital[3]->text(), "5999.50");
    EXPECT_EQ(w.txtTotalPF[3]->text(), "5000.00");
    EXPECT_EQ(w.txtTotal[3]->text(), "10999.50");
    // A share above the bill is taken: the primary goes negative.
    Enter(w, w.txtHospital[0], "12000");
    EXPECT_EQ(w.txtHospital[3]->text(), "-2000.00");

    // A slot's total may reach the whole bill, not one cent more, and must be a number: the first partition's
    // total follows its typed share, the second's box is checked as it stands.
    const struct {
        const char* share; // typed into the first partition's share, or nothing
        const char* box;   // the second partition's total box otherwise
        bool accepted;
        const char* message;
    } totals[] = {
        {"15000", nullptr, true, nullptr},
        {"15000.01", nullptr, false, "You are not allowed to allocate amount greater than the total bill"},
        {nullptr, "", true, nullptr},
        {nullptr, "1O0", false, "Please check the amount entered!"},
    };
    for (const auto& t : totals) {
        SCOPED_TRACE(t.share ? t.share : t.box);
        if (t.share)
            Enter(w, w.txtHospital[0], t.share);
        else
            w.txtTotal[1]->setText(t.box);
        if (t.message)
            dialogs.Expect(t.message);
        EXPECT_EQ(w.txtTotal_Validate(t.share ? 0 : 1), t.accepted);
        dialogs.Verify();
    }
}

TEST_F(PartitionEntryTest, ASavedTotalIsCheckedAtItsAmountNotItsLeadingDigits)
{
    // A saved partition shows its total grouped ("12,000.00"); checked against a bill of 15,000 it is
    // within the bill, and once the bill is lower it is refused.
    exec({"INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
          "('0000501', 'C0002', 0, 12000, 12000, 0)"});
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    ASSERT_EQ(w.txtTotal[0]->text(), "12,000.00");
    EXPECT_TRUE(w.txtTotal_Validate(0));
    w.Unload();
    exec({"UPDATE Billing..tbBillDailyBill SET Amount = 6000 WHERE RevenueID = 'RB'"});
    frmTransferAccount& lower = OpenWindow<frmTransferAccount>("0000501");
    ASSERT_EQ(lower.txtHospBill->text(), "6000");
    dialogs.Expect("You are not allowed to allocate amount greater than the total bill");
    EXPECT_FALSE(lower.txtTotal_Validate(0));
    dialogs.Verify();
}

TEST_F(PartitionEntryTest, OkRefusesBeforeSaving)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    dialogs.Expect("You cannot save blank account. Please check your entry before proceeding!");
    support::Click(w.cmdAccountOK);
    Enter(w, w.txtAccount[0], "C0002");
    Enter(w, w.txtHospital[0], "1000");
    // A 4th partition's account emptied after its share was typed: the share would go to no account.
    Enter(w, w.txtAccount[4], "C0003");
    Enter(w, w.txtHospital[4], "500");
    Enter(w, w.txtAccount[4], "");
    dialogs.Expect("You cannot save blank account. Please check your entry before proceeding!");
    support::Click(w.cmdAccountOK);
    EXPECT_EQ(QApplication::focusWidget(), w.txtAccount[4]);
    // A doctor's line moved to the 4th partition, whose account is then emptied.
    Enter(w, w.txtAccount[4], "C0003");
    Enter(w, w.txtHospital[4], "500");
    w.grdDoctor[3]->SetRow(1);
    dialogs.ExpectInput("Amount To Transfer").Answer("10");
    support::Click(w.cmdAdd);
    ASSERT_EQ(w.txtTotalPF[4]->text(), "10");
    Enter(w, w.txtAccount[4], "");
    dialogs.Expect("Please remove doctor(s) on 4th partition.").WithTitle("Important");
    support::Click(w.cmdAccountOK);
    dialogs.Verify();
    EXPECT_FALSE(calls().join("\n").contains("sp_TOLV_MultipleCompany"));
    EXPECT_TRUE(w.IsLoaded());
}

TEST_F(PartitionEntryTest, AddAndRemoveFeeLines)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    Enter(w, w.txtAccount[0], "C0002");
    ui::FlexGrid& primary = *w.grdDoctor[3];
    ui::FlexGrid& first = *w.grdDoctor[0];
    primary.SetRow(1);

    // Part of a line, then the rest of it: one line on the partition, the primary's line removed.
    dialogs.ExpectInput("Amount To Transfer").Answer("1,000");
    support::Click(w.cmdAdd);
    EXPECT_EQ(Lines(first), QStringList{"1001 1000"});
    EXPECT_EQ(Lines(primary), (QStringList{"1001 2000", "1002 2000"}));
    EXPECT_EQ(w.txtTotalPF[0]->text(), "1000");
    EXPECT_EQ(w.txtTotal[3]->text(), "14000");
    EXPECT_EQ(primary.Row(), 1); // the line partly moved stays current
    dialogs.ExpectInput("Amount To Transfer").Answer("2000");
    support::Click(w.cmdAdd);
    EXPECT_EQ(Lines(first), QStringList{"1001 3000"});
    EXPECT_EQ(Lines(primary), QStringList{"1002 2000"});
    EXPECT_EQ(w.txtTotalPF[3]->text(), "2000");

    // Nothing, or no number, or more than the line: refused with the warning.
    primary.SetRow(1);
    for (const char* answer : {"", "abc", "2000.01", "-5"}) {
        dialogs.ExpectInput("Amount To Transfer").Answer(answer);
        dialogs.Expect("Amount entered is either Zero (0) or greater than Total Amount")
            .WithStyle(ui::vbCritical)
            .WithTitle("Warning!");
        support::Click(w.cmdAdd);
        dialogs.Verify();
    }
    EXPECT_EQ(Lines(primary), QStringList{"1002 2000"});

    // A tab without an account moves nothing and asks nothing.
    w.SSTab1->SetTab(1);
    support::Click(w.cmdAdd);
    w.SSTab1->SetTab(0);

    // A line given back while another doctor's line is current comes back as a line of its own.
    first.SetRow(1);
    support::Click(w.cmdRemove);
    EXPECT_EQ(Lines(primary), (QStringList{"1002 2000", "1001 3000"}));
    EXPECT_EQ(Lines(first), QStringList{});
    EXPECT_EQ(first.FormatString(), partition::kPartitionHeader);
    EXPECT_EQ(first.Rows(), 2);
    EXPECT_EQ(w.txtTotalPF[0]->text(), "0.00");
    EXPECT_EQ(w.txtTotal[0]->text(), "0.00");
    EXPECT_EQ(w.txtTotalPF[3]->text(), "5000");
    EXPECT_EQ(primary.TextMatrix(2, 4), "MD") << "the line given back keeps its revenue code";

    // A partition line of no amount stays where it is.
    first.SetTextMatrix(1, 1, "1009");
    first.SetTextMatrix(1, 2, "NO AMOUNT");
    first.SetTextMatrix(1, 3, "");
    first.SetRow(1);
    support::Click(w.cmdRemove);
    EXPECT_EQ(Lines(first), QStringList{"1009 "});

    EXPECT_EQ(logRemarks().mid(1), (QStringList{"Click Add", "Click Add", "Click Add", "Click Add", "Click Add",
                                                "Click Add", "Click Add", "Click Remove", "Click Remove"}));
}

TEST_F(PartitionEntryTest, AReopenedWindowMovesAFeeAtTheAmountTypedNotWithWhatTheLastOpeningMoved)
{
    // Opens the window and moves part of the first doctor's fee to the first partition, C0002.
    const auto openAndMove = [this](const char* answer) -> frmTransferAccount& {
        frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
        Enter(w, w.txtAccount[0], "C0002");
        w.grdDoctor[3]->SetRow(1);
        dialogs.ExpectInput("Amount To Transfer").Answer(answer);
        support::Click(w.cmdAdd);
        return w;
    };
    // The first opening is cancelled: nothing is saved.
    frmTransferAccount& first = openAndMove("1000");
    ASSERT_EQ(Lines(*first.grdDoctor[0]), QStringList{"1001 1000"});
    support::Click(first.cmdAccountCancel);
    frmTransferAccount& w = openAndMove("500");
    EXPECT_EQ(Lines(*w.grdDoctor[0]), QStringList{"1001 500"});
    EXPECT_EQ(Lines(*w.grdDoctor[3]), (QStringList{"1001 2500", "1002 2000"}));
}

TEST_F(PartitionEntryTest, TenAccountsShowTwoDecimalsAndTheLastLineLeavesTheNarrowHeader)
{
    exec({"UPDATE Patient_Data..tbOutPatient SET AccountNum = 'C0001'"});
    frmTransferAccountV3& w = OpenWindow<frmTransferAccountV3>("P0000701");
    Enter(w, w.txtAccount[0], "C0002");
    w.grdDoctor[13]->SetRow(1);
    dialogs.ExpectInput("Amount To Transfer").Answer("500");
    support::Click(w.cmdAdd);
    EXPECT_EQ(w.txtTotalPF[0]->text(), "500.00");
    EXPECT_EQ(w.txtTotal[13]->text(), "1500.00");
    EXPECT_EQ(w.grdDoctor[13]->FormatString(), partition::kPrimaryClearedHeader);
    EXPECT_EQ(w.grdDoctor[13]->Rows(), 2);
}

TEST_F(PartitionEntryTest, SelectionListTransfersAndMergesByAccountAndCode)
{
    SavedPartition();
    frmTransferAccountV2& w = OpenWindow<frmTransferAccountV2>("0000501");
    EXPECT_EQ(w.label2[0]->text(), "Multiple Company V2");
    EXPECT_EQ(w.cmdRemove->text(), "<<Remove from List");
    // The load's last step empties the selection; the saved line stays listed under its account.
    EXPECT_EQ(w.txtAccount[0]->text(), "");
    ui::FlexGrid& list = *w.grdDoctor[0];
    EXPECT_EQ(Lines(list, 2, 3, 4), QStringList{"1001 500"});
    EXPECT_EQ(list.TextMatrix(1, 1), "C0002");

    dialogs.Expect("Please select account!");
    support::Click(w.vkCommand1);
    Enter(w, w.txtAccount[0], "C0002");
    w.grdDoctor[3]->SetRow(1);
    dialogs.ExpectInput("Amount To Transfer").Answer("100");
    support::Click(w.vkCommand1);
    dialogs.ExpectInput("Amount To Transfer").Answer("100");
    support::Click(w.cmdAdd); // on the first tab Add transfers too
    EXPECT_EQ(Lines(list, 2, 3, 4), QStringList{"1001 700"});
    EXPECT_EQ(list.TextMatrix(1, 0), "MD");
    EXPECT_EQ(Lines(*w.grdDoctor[3]), (QStringList{"1001 2300", "1002 2000"}));
    support::Click(w.vkCommand2); // does nothing
    list.SetRow(1);
    support::Click(w.cmdRemove);
    EXPECT_EQ(Lines(list, 2, 3, 4), QStringList{});
    EXPECT_EQ(Lines(*w.grdDoctor[3]), (QStringList{"1001 3000", "1002 2000"}));
}

TEST_F(PartitionEntryTest, AFeeLineKeepsItsFourDecimalsThroughMovesAndTheSave)
{
    // A fee of fifteen digits, four of them decimals; the amount typed to move is read to the cent.
    exec({"UPDATE Billing..tbBillDailyBill SET Amount = 98765432109.8765 WHERE RefNum = 'C3'"});
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    Enter(w, w.txtAccount[0], "C0002");
    ui::FlexGrid& primary = *w.grdDoctor[3];
    ui::FlexGrid& first = *w.grdDoctor[0];
    EXPECT_EQ(Lines(primary), (QStringList{"1001 3000", "1002 98765432109.8765"}));
    const auto move = [&](const char* answer, const char* refusal = nullptr) {
        primary.SetRow(2);
        dialogs.ExpectInput("Amount To Transfer").Answer(answer);
        if (refusal)
            dialogs.Expect(refusal);
        support::Click(w.cmdAdd);
        dialogs.Verify();
    };
    move("98,765,432,109.87");
    EXPECT_EQ(Lines(primary), (QStringList{"1001 3000", "1002 0.0065"}));
    EXPECT_EQ(Lines(first), QStringList{"1002 98765432109.87"});
    // What is left is below a cent: its answer reads as 0.01, above the line, and is refused.
    move("0.0065", "Amount entered is either Zero (0) or greater than Total Amount");
    EXPECT_EQ(Lines(primary), (QStringList{"1001 3000", "1002 0.0065"}));
    // Given back onto its own line, the fee is whole again.
    first.SetRow(1);
    support::Click(w.cmdRemove);
    EXPECT_EQ(Lines(primary), (QStringList{"1001 3000", "1002 98765432109.8765"}));
    EXPECT_EQ(Lines(first), QStringList{});

    move("98765432109.87");
    connection_->Log().Clear();
    dialogs.Expect("Account successfully transferred... ");
    support::Focus(w.cmdAccountCancel);
    support::Click(w.cmdAccountOK);
    EXPECT_TRUE(calls().contains(
        "Billing..sp_TOLV_UpdateAccountProfessionalFees '0000501', '1002', 'C0002', 'C0001', 98765432109.87, '00123'"));
}

// A share is refused at OK when the primary would be left owing less than nothing, or when its account box is
// empty (the duplicate check emptied it after the share was typed); nothing is stored and the focus goes to the
// box to mend, on its tab.
TEST_F(PartitionEntryTest, ASharePastTheBillOrWithoutItsAccountIsRefusedAtOk)
{
    const struct {
        const char* name;
        std::function<void(frmTransferAccount&)> type;
        const char* message;
        std::function<QLineEdit*(frmTransferAccount&)> mend;
    } cases[] = {
        {"12,000 of a 10,000 hospital bill",
         [](frmTransferAccount& w) {
             Enter(w, w.txtAccount[0], "C0002");
             Enter(w, w.txtHospital[0], "12000");
         },
         "The shares are more than the patient owes (10,000.00). Please check your entry before proceeding!",
         [](frmTransferAccount& w) { return w.txtHospital[0]; }},
        {"two shares that together pass the bill",
         [](frmTransferAccount& w) {
             Enter(w, w.txtAccount[0], "C0002");
             Enter(w, w.txtHospital[0], "6000");
             Enter(w, w.txtAccount[1], "C0003");
             Enter(w, w.txtHospital[1], "4000.01");
         },
         "The shares are more than the patient owes (10,000.00). Please check your entry before proceeding!",
         [](frmTransferAccount& w) { return w.txtHospital[1]; }},
        {"a share whose account the duplicate check emptied",
         [&](frmTransferAccount& w) {
             Enter(w, w.txtAccount[0], "C0002");
             Enter(w, w.txtHospital[0], "5000");
             Enter(w, w.txtAccount[1], "C0003");
             Enter(w, w.txtHospital[1], "1000");
             dialogs.Expect("Account Code is allready in the list..");
             Enter(w, w.txtAccount[1], "C0002");
             EXPECT_EQ(w.txtAccount[1]->text(), "");
             EXPECT_EQ(w.txtHospital[1]->text(), "1000.00") << "the box shows the amount it stores";
         },
         "You cannot save blank account. Please check your entry before proceeding!",
         [](frmTransferAccount& w) { return w.txtAccount[1]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
        c.type(w);
        dialogs.Expect(c.message).WithStyle(ui::vbCritical).WithTitle("Important!");
        support::Focus(w.cmdAccountCancel);
        support::Click(w.cmdAccountOK);
        dialogs.Verify();
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(QApplication::focusWidget(), c.mend(w));
        EXPECT_FALSE(calls().join("\n").contains("sp_TOLV_MultipleCompany"));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '0000501'").toInt(), 0);
        w.Unload();
    }
}

TEST_F(PartitionEntryTest, AShareIsSavedAsItsBoxShowsIt)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    Enter(w, w.txtAccount[0], "C0002");
    Enter(w, w.txtHospital[0], "100.125");
    EXPECT_EQ(w.txtHospital[0]->text(), "100.13");
    dialogs.Expect("Account successfully transferred... ");
    support::Focus(w.cmdAccountCancel);
    support::Click(w.cmdAccountOK);
    EXPECT_EQ(scalar("SELECT HospBill FROM Billing..tbTolvPartition WHERE IDNum = '0000501' AND AccountNum = 'C0002'")
                  .toString(),
              "100.13");
}

// A partition's hospital share is stored as its box shows it once left. The box takes digits and the point only,
// so some odd amounts change as they are typed ("1e15" arrives as "115", "1-2" as "12"); text that is still no
// amount keeps the clerk in the box, and OK stores nothing and tells no success.
TEST_F(PartitionEntryTest, EveryTypedShareIsStoredAsItsBoxShowsItOrRefused)
{
    const struct {
        const char* typed;
        const char* shown; // nullptr where the box refuses it
    } cases[] = {
        {"-0.01", "0.01"}, {"0.005", "0.01"}, {"100.125", "100.13"}, {"1,000.50", "1000.50"}, {"1e15", "115.00"},
        {"-", ""},         {"abc", ""},       {"1-2", "12.00"},      {"1.2.3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        exec({"DELETE FROM Billing..tbTolvPartition"});
        frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
        Enter(w, w.txtAccount[0], "C0002");
        if (!c.shown)
            dialogs.Expect("Please check the amount entered!").WithStyle(ui::vbCritical);
        Enter(w, w.txtHospital[0], c.typed);
        dialogs.Verify();
        if (!c.shown) {
            EXPECT_EQ(QApplication::focusWidget(), w.txtHospital[0]);
            EXPECT_EQ(w.txtHospital[0]->text(), c.typed);
            dialogs.Expect("Please check the amount entered!").WithStyle(ui::vbCritical);
            support::Click(w.cmdAccountOK);
            dialogs.Verify();
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition").toInt(), 0);
            w.Unload();
            continue;
        }
        EXPECT_EQ(w.txtHospital[0]->text(), c.shown);
        dialogs.Expect("Account successfully transferred... ");
        support::Focus(w.cmdAccountCancel);
        support::Click(w.cmdAccountOK);
        dialogs.Verify();
        EXPECT_EQ(
            QString::number(
                scalar("SELECT HospBill FROM Billing..tbTolvPartition WHERE AccountNum = 'C0002'").toDouble(), 'f', 2),
            QString::number(QString::fromLatin1(c.shown).toDouble(), 'f', 2));
    }
}
