#include "PostingFixture.h"

#include "core/Session.h"
#include "platform/components/Billing.h"
#include "platform/localserver/LocalServer.h"
#include "posting/EntryGridForm.h"
#include "posting/TransactionRules.h"
#include "support/db/Workstations.h"

#include <QTemporaryDir>

namespace {

using namespace posting;

TEST(TransactionCorrection, APartOfAPickedLineIsItsShareRoundedOnceAndTheLastUnitsTakeWhatIsLeft)
{
    const PickedLine fresh{.amount = 250, .quantity = 3, .leftAmount = 250, .leftQuantity = 3};
    const PickedLine afterAThird{
        .amount = 250, .quantity = 3, .leftAmount = lang::Currency::FromRaw(1666700), .leftQuantity = 2};
    // A clerk who typed more than a unit's share once leaves less than the share of the next unit.
    const PickedLine overTaken{.amount = 250, .quantity = 3, .leftAmount = 50, .leftQuantity = 2};
    const PickedLine noQuantity{.amount = 80, .quantity = 0, .leftAmount = 80, .leftQuantity = 0};
    const struct {
        const char* name;
        PickedLine line;
        double units;
        const char* reversed;
    } cases[] = {
        {"every unit", fresh, 3, "250"},
        {"one of three", fresh, 1, "83.33"},
        {"two of three", fresh, 2, "166.67"},
        {"the two units left", afterAThird, 2, "166.67"},
        {"one of the two left", afterAThird, 1, "83.33"},
        {"a share beyond what is left", overTaken, 1, "50"},
        {"a line of no quantity", noQuantity, 0, "80"},
        {"one unit of a line of no quantity", noQuantity, 1, "80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReversedPart(c.line, c.units).ToString(), c.reversed);
    }
    EXPECT_EQ(PickedUnitPrice(fresh).ToString(), "83.33");
    EXPECT_EQ(PickedUnitPrice(noQuantity).ToString(), "80");
    EXPECT_TRUE(IsBeyondLeftQuantity(afterAThird, 3));
    EXPECT_FALSE(IsBeyondLeftQuantity(afterAThird, 2));
    EXPECT_EQ(LeftOfLineText(afterAThird), "What is left of this line: quantity 2, amount 166.67.");
}

// A charge of three CBC under reference R100, posted to account C77 while the stay's own account is C0001.
class CorrectionTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C77', 'ACME', 'C')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
              "RoomID, AccountNum, TransDate) VALUES ('0000501', 'R100', 'LB', 'CBC', 3, 250, 'D', 'W101', 'C77', "
              "'2026-12-01 09:00:00')"});
    }
    // Opens the correction form and picks R100 into row `row` (the first line listed under R100: the charge,
    // not a reversal posted after it).
    void pickR100(frmTransactionEntry& w, int row = 1)
    {
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            for (int i = list.lvwList->topLevelItemCount() - 1; i >= 0; --i)
                if (list.lvwList->topLevelItem(i)->text(0) == "R100")
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
        goTo(w, row, colDeptCode);
        enter(w, "LB");
    }
    static void click(frmTransactionEntry& w, int row, int col)
    {
        const QRect cell = w.grdRevenueEntry->CellRect(row, col);
        QTest::mouseClick(w.grdRevenueEntry->viewport(), Qt::LeftButton, {},
                          cell.translated(-w.grdRevenueEntry->viewport()->pos()).center());
    }
    void save(frmTransactionEntry& w)
    {
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
    }
    void correct(const std::function<void(frmTransactionEntry&)>& script)
    {
        open("0000501", "Transaction Correction Entry", script);
    }
    // What the stay owes on the charge, and on each account.
    QString leftOnR100()
    {
        return scalar("select round(sum(Amount), 2) from Billing..tbBillDailyBill where RefNum = 'R100'").toString();
    }
    QString owedBy(const QString& account)
    {
        return scalar(
                   "select round(isnull(sum(Amount), 0), 2) from Billing..tbBillDailyBill where IDNum = '0000501' and "
                   "AccountNum = '" +
                   account + "'")
            .toString();
    }
};

TEST_F(CorrectionTest, CancellingEveryUnitReversesThePostedAmountAndPartsAddUpToTheLine)
{
    // Every unit, typed back over the quantity the row offers.
    correct([this](frmTransactionEntry& w) {
        pickR100(w);
        EXPECT_EQ(cell(w, 1, colPrice), "83.33");
        click(w, 1, colQuantity);
        EXPECT_EQ(w.txtRevenueEntry->text(), "3") << "a picked line keeps its quantity";
        enter(w, "3");
        EXPECT_EQ(cell(w, 1, colAmount), "250.00");
        save(w);
    });
    EXPECT_EQ(leftOnR100(), "0");

    // A third, then the two thirds left: the parts make the line.
    exec({"DELETE FROM Billing..tbBillDailyBill WHERE Amount < 0"});
    correct([this](frmTransactionEntry& w) {
        pickR100(w);
        click(w, 1, colQuantity);
        enter(w, "1");
        EXPECT_EQ(cell(w, 1, colAmount), "83.33");
        save(w);
    });
    EXPECT_EQ(leftOnR100(), "166.67");
    correct([this](frmTransactionEntry& w) {
        pickR100(w);
        EXPECT_EQ(cell(w, 1, colQuantity), "2");
        EXPECT_EQ(cell(w, 1, colAmount), "166.67");
        click(w, 1, colQuantity);
        enter(w, "2");
        EXPECT_EQ(cell(w, 1, colAmount), "166.67");
        save(w);
    });
    EXPECT_EQ(leftOnR100(), "0");
    EXPECT_EQ(owedBy("C77"), "0");
}

TEST_F(CorrectionTest, ACorrectionNeverReversesMoreThanIsLeftOfItsLine)
{
    correct([this](frmTransactionEntry& w) {
        pickR100(w);
        // Typed and entered: refused at once, naming what is left.
        dialogs.Expect("Sorry you are not allowed to cancel more than is left of this line!\nWhat is left of this "
                       "line: quantity 3, amount 250.00.");
        enter(w, "5000");
        EXPECT_EQ(at(w), std::make_pair(1, int(colAmount)));
        EXPECT_EQ(cell(w, 1, colAmount), "250.00") << "the refusal puts back what the row held";
        // Typed again and left so with the mouse: refused at Save, the editor back on the amount.
        w.txtRevenueEntry->selectAll();
        QTest::keyClicks(w.txtRevenueEntry, "5000");
        click(w, 2, colDeptCode);
        dialogs.Expect("Sorry you are not allowed to cancel more than is left of this line!\nWhat is left of this "
                       "line: quantity 3, amount 250.00.");
        w.cmdOptions_Click(0);
        EXPECT_EQ(at(w), std::make_pair(1, int(colAmount)));
        EXPECT_TRUE(w.txtRevenueEntry->isVisible());
        // Four units of the three.
        click(w, 1, colQuantity);
        dialogs.Expect("Sorry you are not allowed to cancel more than you have posted!\nWhat is left of this line: "
                       "quantity 3, amount 250.00.");
        enter(w, "4");
        // The same line picked again on a second row: the two rows together are more than the line.
        enter(w, "3");
        pickR100(w, 2);
        dialogs.Expect("Sorry you are not allowed to cancel more than is left of this line!\nWhat is left of this "
                       "line: quantity 3, amount 250.00.");
        w.cmdOptions_Click(0);
        EXPECT_EQ(at(w), std::make_pair(2, int(colAmount)));
        // The clerk empties the second row's code, which drops the row.
        click(w, 2, colDeptCode);
        w.txtRevenueEntry->selectAll();
        QTest::keyClick(w.txtRevenueEntry, Qt::Key_Backspace);
        save(w);
    });
    EXPECT_EQ(leftOnR100(), "0");
    // Nothing is left: the line cannot be picked again.
    correct([this](frmTransactionEntry& w) {
        dialogs
            .Expect("Sorry you are not allowed to cancel this line: nothing is left of it.\nPlease check reference "
                    "number R100 for its earlier cancellations!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Important!");
        pickR100(w);
        EXPECT_EQ(cell(w, 1, colAmount), "");
        EXPECT_EQ(at(w), std::make_pair(1, int(colDeptCode)));
        w.Unload();
    });
    EXPECT_EQ(leftOnR100(), "0");
    EXPECT_EQ(scalar("select count(*) from Billing..tbBillDailyBill where RefNum = 'R100'").toInt(), 2);
}

TEST_F(CorrectionTest, AReversalIsChargedToTheAccountOfTheLineItReverses)
{
    correct([this](frmTransactionEntry& w) {
        EXPECT_EQ(w.txtAccount[0]->text(), "C0001");
        pickR100(w);
        save(w);
    });
    EXPECT_EQ(owedBy("C77"), "0");
    EXPECT_EQ(owedBy("C0001"), "0");
}

// A posted amount of sixteen digits keeps its cents from the posted-line list to the reversal.
TEST_F(CorrectionTest, APostedAmountIsReadFromTheListToTheCent)
{
    exec({"UPDATE Billing..tbBillDailyBill SET Amount = 12345678901234.56, Quantity = 1 WHERE RefNum = 'R100'"});
    correct([this](frmTransactionEntry& w) {
        pickR100(w);
        EXPECT_EQ(cell(w, 1, colAmount), "12345678901234.56");
        save(w);
    });
    EXPECT_EQ(leftOnR100(), "0");
}

// Two clerks pick charge R100 whole, each in a window opened and filled before either saves; the second reverses one
// of its three units first. The first window's Save would take off the whole line it read: it is refused naming what
// is left of the line now and when it was picked, and nothing is posted; picked again, the two units left go.
TEST_F(CorrectionTest, ALineReversedOnAnotherWorkstationSinceItWasPickedIsNotReversedAgain)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    correct([&](frmTransactionEntry& first) {
        pickR100(first);
        EXPECT_EQ(cell(first, 1, colAmount), "250.00");
        AsWorkstation(other, [&] {
            frmTransactionEntry second;
            second.HospNum = "00001001";
            second.AdmissionNumber = "0000501";
            second.FormType = "Transaction Correction Entry";
            second.Load();
            second.Show(ui::Modeless);
            pickR100(second);
            click(second, 1, colQuantity);
            enter(second, "1");
            save(second);
        });
        EXPECT_EQ(leftOnR100(), "166.67");
        dialogs
            .Expect("Line R100 (LB, item CBC) was reversed on another workstation since it was picked: what is left of "
                    "it is quantity 2, amount 166.67 now, quantity 3, amount 250.00 then. Nothing was saved: please "
                    "pick the line again.")
            .WithStyle(ui::vbCritical);
        first.cmdOptions_Click(0);
        EXPECT_TRUE(first.IsLoaded());
        EXPECT_EQ(leftOnR100(), "166.67");
        pickR100(first);
        EXPECT_EQ(cell(first, 1, colAmount), "166.67");
        save(first);
    });
    EXPECT_EQ(leftOnR100(), "0");
}

} // namespace

// Two workstations reverse the whole of charge R100 at one moment, each having picked it before either posts, over
// several rounds: one reversal lands, the other is refused on what is left read inside its save, and the line is
// never reversed beyond what it was.
TEST(CorrectionWorkstations, TwoReversalsOfOneLineAtOnceReverseItOnce)
{
    QTemporaryDir folder;
    {
        auto setup = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        setup->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                       "DrCr) VALUES ('0000501', 'R100', 'LB', 'CBC', 3, 250, 'D')");
    }
    const posting::PickedLine picked{.amount = 250, .quantity = 3, .leftAmount = 250, .leftQuantity = 3};
    posting::LedgerLine reversal;
    reversal.patientType = "I";
    reversal.stay = "0000501";
    reversal.refNum = "R100";
    reversal.revenueId = "LB";
    reversal.itemId = "CBC";
    reversal.quantity = "3";
    reversal.amount = "-250";
    reversal.drCr = "D";
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int workstation, int) {
                session::InTransaction(connection, [&] {
                    if (const std::optional<QString> changed =
                            posting::PickedLineChangedSince(connection, "0000501", "LB", "CBC", "R100", picked, {}))
                        throw db::Error(*changed);
                    posting::LedgerLine line = reversal;
                    line.userId = QString("0012%1").arg(workstation);
                    connection.Execute(posting::LedgerLineStatement(line));
                });
                return QStringLiteral("reversed");
            });
        EXPECT_EQ(outcomes.count("reversed"), 1) << outcomes.join(" | ").toStdString();
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_EQ(reader->Execute("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'R100'")
                      .Fields(0)
                      .Value()
                      .toDouble(),
                  0);
        reader->Execute("DELETE FROM Billing..tbBillDailyBill WHERE Amount < 0");
    }
}

TEST_F(CorrectionTest, ARefusedQuantityIsPutBackAndNeverPosted)
{
    exec({"UPDATE Billing..tbBillDailyBill SET Quantity = 1 WHERE RefNum = 'R100'"});
    const QString beyond =
        "Sorry you are not allowed to cancel more than you have posted!\nWhat is left of this line: quantity 1, "
        "amount 250.00.";
    correct([&](frmTransactionEntry& w) {
        pickR100(w);
        click(w, 1, colQuantity);
        dialogs.Expect(beyond);
        enter(w, "2");
        EXPECT_EQ(at(w), std::make_pair(1, int(colQuantity)));
        EXPECT_EQ(cell(w, 1, colQuantity), "1");
        EXPECT_EQ(w.txtRevenueEntry->text(), "1");
        // Typed again and left with the mouse, the two units reach Save, which refuses them too.
        w.txtRevenueEntry->selectAll();
        QTest::keyClicks(w.txtRevenueEntry, "2");
        click(w, 2, colDeptCode);
        dialogs.Expect(beyond);
        w.cmdOptions_Click(0);
        EXPECT_EQ(at(w), std::make_pair(1, int(colQuantity)));
        EXPECT_TRUE(w.txtRevenueEntry->isVisible());
        w.Unload();
    });
    EXPECT_EQ(leftOnR100(), "250");
}
