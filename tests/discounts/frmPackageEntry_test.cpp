#include "DiscountsFixture.h"
#include "core/Session.h"
#include "discounts/PackageConsumption.h"
#include "discounts/PackageRules.h"
#include "discounts/frmPackageEntry.h"
#include "discounts/frmPassword.h"
#include "lookup/frmHelpSearch.h"
#include "platform/ui/FlexGrid.h"
#include "support/UiDriver.h"
#include "support/db/Workstations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The demo's delivery package on the stay of Mrs. Villareal: laboratory, one medicine of the group, two
// room days, all in the package but the chest X-ray, and an X-ray beyond it.
class PackageWindowTest : public DiscountsDemoTest {
protected:
    void openFromLedger(const std::function<void(frmPackageEntry&)>& script)
    {
        // The package button stays hidden on the ledger; its command opens the window for the stay.
        openThroughLedger<frmPackageEntry>(
            "00000999", "0000499", 0,
            [](PatientsLedgerBase& ledger) {
                EXPECT_FALSE(ledger.cmdOptions[15]->isVisibleTo(&ledger));
                ledger.cmdOptions_Click(15);
            },
            script);
    }

    static void doubleClick(ui::FlexGrid& grid, int row)
    {
        grid.scrollTo(grid.model()->index(row - 1, 1));
        const QRect cell = grid.CellRect(row, 1);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center() - grid.viewport()->pos());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center() - grid.viewport()->pos());
    }

    static void clickCell(ui::FlexGrid& grid, int row, int col)
    {
        grid.scrollTo(grid.model()->index(row - 1, col));
        const QRect cell = grid.CellRect(row, col);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center() - grid.viewport()->pos());
    }

    static void search(frmPackageEntry& w, const QString& code)
    {
        w.txtPackageCode->setFocus();
        w.txtPackageCode->clear();
        QTest::keyClicks(w.txtPackageCode, code);
        QTest::keyClick(w.txtPackageCode, Qt::Key_Return);
    }

    double sum(const QString& sql) { return scalar(sql).toDouble(); }
};

TEST_F(PackageWindowTest, APackageIsFoundComparedMovedAndSavedTwiceWithoutDoubledLines)
{
    {
        openFromLedger([&](frmPackageEntry& w) {
            EXPECT_EQ(w.IDNUM(), "0000499");
            EXPECT_EQ(w.Gender, "F");
            EXPECT_TRUE(w.IsInPatient);
            EXPECT_EQ(w.Room, "W150");
            search(w, "PK001");
            EXPECT_EQ(w.txtPackageName->text(), "NORMAL DELIVERY PACKAGE");
            ui::FlexGrid& items = *w.grdDetails;
            ui::FlexGrid& actual = *w.grdPackage;
            ASSERT_EQ(items.Rows(), 7);
            EXPECT_EQ(items.TextMatrix(0, 1), "RevID ");
            EXPECT_EQ(items.TextMatrix(1, 4), "350.00");
            // Consumed by codes (light green), by group (cyan), and the chest X-ray unused.
            const QStringList marks{"*", "*", "*", "*", "*", ""};
            for (int row = 1; row <= 6; ++row)
                EXPECT_EQ(items.TextMatrix(row, 0), marks[row - 1]) << row;
            EXPECT_EQ(w.DetailColours->Colour(1), QColor(207, 243, 218));
            EXPECT_EQ(w.DetailColours->Colour(3), QColor(0, 255, 255));
            EXPECT_FALSE(w.DetailColours->Colour(6).isValid());
            ASSERT_EQ(actual.Rows(), 6);
            EXPECT_EQ(actual.TextMatrix(0, 1), "RevenueID") << "the stay's charges under their columns' names";
            EXPECT_EQ(w.PackageColours->Colour(3), QColor(255, 128, 128)) << "the medicine of the group";
            EXPECT_EQ(w.lblActualPackage->text(), "3420.00");
            EXPECT_EQ(w.lblPackageDeal->text(), "8000.00");
            EXPECT_EQ(w.txtNotCharged->text(), "600.00");
            EXPECT_EQ(w.LblPackage->text(), "Package Deal Income");
            EXPECT_EQ(w.LblPackageDiff->text(), "PK P4580.00");
            EXPECT_EQ(w.txtDiscount->text(), "-3,980.00");
            // With AR_SCREENSHOT_DIR set, the compared package is kept there as a picture.
            if (const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR"); !folder.isEmpty())
                w.grab().save(folder + "/frmPackageEntry.png");

            // The other charges: only the X-ray beyond the package.
            w.Command1->click();
            ui::FlexGrid& others = *w.MSHFlexGrid1;
            ASSERT_EQ(others.Rows(), 2);
            EXPECT_EQ(others.TextMatrix(1, 2), "XR-01");
            // The lone charge moves in and leaves an empty row; moving it back fills that row again.
            doubleClick(others, 1);
            EXPECT_EQ(actual.Rows(), 7);
            EXPECT_EQ(others.Rows(), 2);
            EXPECT_EQ(others.TextMatrix(1, 2), "");
            EXPECT_EQ(w.lblActualPackage->text(), "4220.00");
            EXPECT_EQ(w.LblPackageDiff->text(), "PK P3780.00");
            doubleClick(actual, 6);
            EXPECT_EQ(others.TextMatrix(1, 2), "XR-01");
            EXPECT_EQ(actual.Rows(), 6);
            doubleClick(others, 1);
            EXPECT_EQ(actual.TextMatrix(6, 2), "XR-01");

            // The right button empties the medicine's reference, and the save sends it so.
            const QRect medicine = actual.CellRect(3, 2);
            QTest::mouseClick(actual.viewport(), Qt::RightButton, {}, medicine.center() - actual.viewport()->pos());
            w.cmdBreakdown->click();
            EXPECT_TRUE(w.picBreakdown->isVisible());
            // The breakdown is the window's own arithmetic: its boxes take no typing.
            for (QLineEdit* box :
                 {w.txtActual.data(), w.txtCharged.data(), w.txtNotCharged.data(), w.txtDiscount.data()}) {
                const QString shown = box->text();
                support::Type(box, "9");
                EXPECT_EQ(box->text(), shown) << box->objectName().toStdString();
            }
            connection_->Log().Clear();
            dialogs.Expect("Data successfully saved!").WithStyle(ui::vbInformation);
            w.Command2->click();
            EXPECT_FALSE(w.IsLoaded());
        });
        const QStringList statements = sent();
        EXPECT_TRUE(statements.contains("BILLING..spPre_SavePDeal_Reverse '0000499','00101'"));
        EXPECT_TRUE(
            statements.contains("BILLING..spPre_SavePackageUnused '0000499','XR','XR-02','CHEST X-RAY','600.00',"
                                "'1','PK001'"));
        EXPECT_TRUE(statements.contains("BILLING..sp_Bill_SavePackage 'PK001','0000499'"));
        EXPECT_TRUE(statements.contains("BILLING..spPre_SavePackage '0000499','PH','PH-002','PHARMACY','520.00','1',"
                                        "'PK001','0','','12/06/2026 11:00:00'"));
        EXPECT_EQ(statements.filter("spPre_SavePackage '0000499','").size(), 8) << "six charges and two summaries";
        // The summaries: the actual package, then the price less it (an income here).
        EXPECT_TRUE(statements.contains(
            "BILLING..spPre_SavePackage '0000499','','','NORMAL DELIVERY PACKAGE','4220.00','','PK001','','',''"));
        EXPECT_TRUE(statements.contains(
            "BILLING..spPre_SavePackage '0000499','','','NORMAL DELIVERY PACKAGE','3780.00','','PK001','','',''"));
    }
    // Saved again: the actual package is the one saved, the X-ray beyond the package among it.
    openFromLedger([&](frmPackageEntry& w) {
        search(w, "PK001");
        ASSERT_EQ(w.grdPackage->Rows(), 7);
        EXPECT_EQ(w.grdPackage->TextMatrix(6, 2), "XR-01");
        EXPECT_EQ(w.lblActualPackage->text(), "4220.00");
        w.Command1->click();
        EXPECT_EQ(w.MSHFlexGrid1->Rows(), 2);
        dialogs.Expect("Data successfully saved!");
        w.Command2->click();
    });
    // Every save reversed the one before: one deal's worth of package lines stands.
    EXPECT_DOUBLE_EQ(
        sum("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000499' AND RevenueID = 'PK'"), 600);
    EXPECT_DOUBLE_EQ(
        sum("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000499' AND RevenueID = 'EP'"), -3180);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbPackage_Transaction WHERE IDNum = '0000499'").toInt(), 8);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbPackage_Unused WHERE IDNum = '0000499'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT PackageID FROM Patient_Data..tbPatient2 WHERE IDNum = '0000499'").toString(), "PK001");
}

TEST_F(PackageWindowTest, AnActualPackageWhoseChargesAllMovedOutSavesNoEmptyLine)
{
    ModTOLV::IsChargeUnusedPackageItems = true;
    openFromLedger([this](frmPackageEntry& w) {
        search(w, "PK001");
        ui::FlexGrid& actual = *w.grdPackage;
        w.Command1->click();
        // The colours of the charges below one moved out move up with them.
        ASSERT_EQ(w.PackageColours->Colour(3), QColor(255, 128, 128));
        doubleClick(actual, 1);
        EXPECT_EQ(w.PackageColours->Colour(2), QColor(255, 128, 128));
        // Each double-click moves the charge clicked, the room days without an item code too.
        while (!actual.TextMatrix(1, 1).trimmed().isEmpty()) {
            const QString reference = actual.TextMatrix(1, 6);
            doubleClick(actual, 1);
            EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(w.MSHFlexGrid1->Rows() - 1, 6), reference);
        }
        EXPECT_EQ(actual.Rows(), 2) << "the empty row the grid keeps";
        EXPECT_FALSE(w.PackageColours->Bold(1)) << "the empty row is left plain";
        EXPECT_EQ(w.lblActualPackage->text(), "0.00");
        EXPECT_EQ(w.LblPackageDiff->text(), "PK P8000.00");
        connection_->Log().Clear();
        dialogs.Expect("Data successfully saved!");
        w.Command2->click();
    });
    const QStringList statements = sent();
    EXPECT_EQ(statements.filter("spPre_SavePackage '0000499','").size(), 2) << "the two summaries alone";
    EXPECT_TRUE(statements.filter("spPre_SavePackageUnused '0000499','',''").isEmpty());
    // The unused chest X-ray is charged on a line of its own, under its revenue and item codes.
    EXPECT_EQ(statements.filter("'XR','XR-02','1.00','600.00','00101','W150'").size(), 1);
    // Every ledger line of the deal has its revenue code (the fifth value).
    for (const QString& statement : statements.filter("BILLING..sp_TOLV_SaveCharges '"))
        EXPECT_FALSE(statement.section("','", 4, 4).isEmpty()) << statement.toStdString();
}

TEST_F(PackageWindowTest, AFailedSaveLeavesEveryTableAndTheWindowAsTheyWere)
{
    const auto counts = [this] {
        QStringList out;
        for (const char* sql :
             {"SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '0000499'",
              "SELECT COUNT(*) FROM Billing..tbPackage_Transaction", "SELECT COUNT(*) FROM Billing..tbPackage_Unused",
              "SELECT COUNT(*) FROM Billing..tbBillChargeSlip"})
            out << scalar(sql).toString();
        return out.join('/');
    };
    const QString before = counts();
    openFromLedger([this](frmPackageEntry& w) {
        search(w, "PK001");
        ProcedureRefused refused("sp_Bill_SavePackage");
        dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
        w.Command2->click();
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    });
    EXPECT_EQ(counts(), before);
}

TEST_F(PackageWindowTest, ASaveNamesADealWithinItsPriceAnIncomeThoughTheLastMoveLeftTheSummary)
{
    exec({"UPDATE Build_File..tbCoAdmPackage_Items SET TotalGross = 3100 WHERE PackageID = 'PK001'"});
    openFromLedger([this](frmPackageEntry& w) {
        search(w, "PK001");
        ASSERT_EQ(w.LblPackage->text(), "Package Deal Discount") << "3,420 is above the price";
        // The first charge moves out to the empty other charges: the summary is left as it was.
        doubleClick(*w.grdPackage, 1);
        ASSERT_EQ(w.lblActualPackage->text(), "3070.00");
        ASSERT_EQ(w.LblPackage->text(), "Package Deal Discount");
        ProcedureRefused refused("sp_Bill_SavePackage");
        dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
        w.Command2->click();
        ASSERT_TRUE(w.IsLoaded());
        EXPECT_EQ(w.LblPackage->text(), "Package Deal Income");
        w.Unload();
    });
}

// Two clerks open the package of one stay before either saves. The first moves the X-ray beyond the package in and
// saves; the second save would put back the deal the first replaced: it is refused, naming the deal as it stands,
// and the package searched again saves over the first clerk's deal.
TEST_F(PackageWindowTest, ADealSavedOnAnotherWorkstationSinceItWasLoadedIsNeverSavedOver)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmPackageEntry second;
    openFromLedger([&](frmPackageEntry& first) {
        search(first, "PK001");
        AsWorkstation(other, [&] {
            second.SetIDNUM("0000499");
            second.HospNum = "00000999";
            second.Gender = "F";
            second.Room = "W150";
            second.Show(ui::Modeless);
            search(second, "PK001");
            ASSERT_EQ(second.lblActualPackage->text(), "3420.00");
        });
        first.Command1->click();
        doubleClick(*first.MSHFlexGrid1, 1);
        ASSERT_EQ(first.lblActualPackage->text(), "4220.00");
        dialogs.Expect("Data successfully saved!");
        first.Command2->click();
    });
    AsWorkstation(other, [&] {
        dialogs
            .Expect("The package deal of this stay was changed on another workstation since it was loaded: it is "
                    "package PK001 of 6 charges totalling 4,220.00 now, no saved deal then. Nothing was saved: please "
                    "search the package again.")
            .WithStyle(ui::vbCritical);
        second.Command2->click();
        ASSERT_TRUE(second.IsLoaded());
        EXPECT_DOUBLE_EQ(
            sum("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000499' AND RevenueID = 'EP'"),
            -3180);
        search(second, "PK001");
        EXPECT_EQ(second.lblActualPackage->text(), "4220.00");
        dialogs.Expect("Data successfully saved!");
        second.Command2->click();
    });
    EXPECT_DOUBLE_EQ(
        sum("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000499' AND RevenueID = 'PK'"), 600);
    EXPECT_DOUBLE_EQ(
        sum("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000499' AND RevenueID = 'EP'"), -3180);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbPackage_Transaction WHERE IDNum = '0000499'").toInt(), 8);
}

// Two workstations save the delivery package of one stay at one moment, both over the deal as it stood before,
// over several rounds: one deal lands, the other is refused, and the stay carries one deal's lines. Each round
// starts with the package lines cleared, as the window's hidden clearing does, so both load no saved deal.
TEST(PackageWorkstations, TwoSavesAtOnceLeaveTheStayOneDeal)
{
    using namespace discounts;
    QTemporaryDir folder;
    const auto server = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo);
    std::shared_ptr<db::Connection> reader(server->Connect("Billing"));
    // The deal as the window builds it at a search, the clerk logged in on the reader: the package's items marked
    // by the stay's charges.
    const std::shared_ptr<components::clsCurrentUser> before = ModTOLV::CurrentUser;
    ModTOLV::CurrentUser = std::make_shared<components::clsCurrentUser>();
    ModTOLV::CurrentUser->Adopt(reader, {"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
    struct Back {
        std::shared_ptr<components::clsCurrentUser> user;
        ~Back() { ModTOLV::CurrentUser = user; }
    } back{before};
    SessionPackageData data(*reader);
    PackageDeal deal{.line = {.inPatient = true,
                              .stay = "0000499",
                              .hospNum = "00000999",
                              .user = "00101",
                              .room = "W150",
                              .account = "",
                              .package = "PK001"},
                     .name = "NORMAL DELIVERY PACKAGE"};
    deal.items = PackageItems(data, "PK001").rows;
    deal.actual = ActualPackage(data, "0000499", "PK001").rows;
    const QList<ItemMark> marks = ConsumedItems(deal.actual, deal.items);
    for (qsizetype i = 0; i < marks.size(); ++i)
        if (marks[i] != ItemMark::Open)
            deal.items[i].mark = "*";
    deal.actualTotal = ShownSum(deal.actual);
    deal.price = PackagePrice(data, "PK001").value_or(lang::Currency());
    deal.notCharged = NotChargedSum(deal.items);
    deal.discount = SummarizePackage(deal.actualTotal, deal.actualTotal, deal.notCharged, deal.price).discount;
    ASSERT_EQ(deal.discount, lang::Currency(-3980));
    const auto sum = [&reader](const QString& revenue) {
        return reader
            ->Execute("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000499' AND RevenueID = '" +
                      revenue + "'")
            .Fields(0)
            .Value()
            .toDouble();
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        reader->Execute(ClearPackageTransactionsStatement("0000499"));
        const SavedDeal loaded = SavedDealOf(*reader, "0000499");
        ASSERT_EQ(loaded, SavedDeal{});
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int, int) {
                PackageDeal own = deal;
                session::InTransaction(connection, [&] { SaveLoadedPackageDeal(connection, own, loaded, false); });
                return QStringLiteral("saved");
            });
        EXPECT_EQ(outcomes.count("saved"), 1) << outcomes.join(" | ").toStdString();
        EXPECT_TRUE(outcomes.join(" | ").contains("it is package PK001 of 5 charges totalling 3,420.00 now, no saved "
                                                  "deal then"))
            << outcomes.join(" | ").toStdString();
        EXPECT_DOUBLE_EQ(sum("PK"), 600);
        EXPECT_DOUBLE_EQ(sum("EP"), -3980);
    }
}

TEST(PackageRules, StatementsAndReferences)
{
    using namespace discounts;
    EXPECT_EQ(PackageSearchStatement(true, "PK'1", "F"), "Build_file.dbo.Help_SearchAdmPackage '1', 'PK''1','F'");
    EXPECT_EQ(PackageSearchStatement(false, "PK", "M"), "Build_file.dbo.Help_SearchAdmPackage '2', 'PK','M'");
    EXPECT_EQ(PackageReference("000123", true, true), "AR2000123");
    EXPECT_EQ(PackageReference("000123", false, true), "AR1000123");
    EXPECT_EQ(PackageReference("C000123AR", false, false), "C000123AR");
    EXPECT_EQ(SavePackageLineStatement(
                  " 0000499 ",
                  {"", " LB ", "LB-CBC", "O'NEIL TEST ", "350.00", "1", " LB499001 ", "D", "12/6/2026 9:00:00 AM", "0"},
                  " PK001 "),
              "BILLING..spPre_SavePackage '0000499','LB','LB-CBC','O''NEIL TEST','350.00','1','PK001','LB499001','',"
              "'12/06/2026 09:00:00'");
    EXPECT_EQ(ReversePackageDealStatement(false, "P0000701 ", "00101"),
              "BILLING..spPre_SavePDealOut_Reverse 'P0000701','00101'");
    EXPECT_EQ(PackageLedgerStatement({.inPatient = false,
                                      .stay = "P0000701",
                                      .hospNum = "00001001",
                                      .reference = "AR1000123",
                                      .revenue = "EP",
                                      .quantity = "1",
                                      .amount = "-250.00",
                                      .user = "00101",
                                      .room = "",
                                      .account = "C0001",
                                      .package = " PK001 "}),
              "BILLING..sp_TOLV_SaveCharges 'O','P0000701','00001001','AR1000123','EP','','1','-250.00','00101','','D',"
              "'','','C0001','PK',' PK001 '");
}

TEST_F(PackageWindowTest, ThePasswordUnlocksEditingTheActualPackageForItsUserOnly)
{
    openFromLedger([this](frmPackageEntry& w) {
        EXPECT_FALSE(w.cmdModify->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdClearPackage->isVisibleTo(&w));
        search(w, "PK001");
        ui::FlexGrid& actual = *w.grdPackage;
        // The right button clears a charge's colour, keeps its bold type and empties its reference.
        ASSERT_EQ(w.PackageColours->Colour(3), QColor(255, 128, 128));
        const QRect cell = actual.CellRect(3, 2);
        QTest::mouseClick(actual.viewport(), Qt::RightButton, {}, cell.center() - actual.viewport()->pos());
        EXPECT_EQ(w.PackageColours->Colour(3), QColor(255, 255, 255));
        EXPECT_TRUE(w.PackageColours->Bold(3));
        EXPECT_EQ(actual.TextMatrix(3, 6), "0");
        EXPECT_EQ(actual.TextMatrix(2, 6), "LB499002");

        // Locked: a click on an amount opens no editor.
        clickCell(actual, 1, 4);
        EXPECT_FALSE(w.txtEntry->isVisible());

        frmPassword& password = frmPassword::Default();
        const struct {
            const char* typed;
            bool accepted;
        } tries[] = {{"", false}, {"PACKAGE", false}, {" PACKAGE ", false}, {" package", true}};
        for (const auto& t : tries) {
            SCOPED_TRACE(t.typed);
            w.cmdModify->click();
            ASSERT_TRUE(password.IsLoaded());
            EXPECT_FALSE(packagepassword::PackageEditUnlocked());
            QTest::keyClicks(password.txtPassword, t.typed);
            if (!t.accepted)
                dialogs.Expect("Unauthorized access!").WithTitle("MESSAGE").WithStyle(ui::vbExclamation);
            QTest::keyClick(password.txtPassword, Qt::Key_Return);
            EXPECT_EQ(password.IsLoaded(), !t.accepted);
            if (!t.accepted) {
                EXPECT_EQ(password.txtPassword->text(), "");
                password.Unload();
            }
        }
        EXPECT_TRUE(packagepassword::PackageEditUnlocked());
        EXPECT_TRUE(w.lblNote->isVisible());

        // Unlocked: the amount is typed, confirmed with Enter and counted once the cell is left.
        clickCell(actual, 1, 4);
        ASSERT_TRUE(w.txtEntry->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.txtEntry.data());
        EXPECT_EQ(w.txtEntry->text(), "350.00");
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, "400");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(actual.TextMatrix(1, 4), "400");
        QTest::keyClick(w.txtEntry, Qt::Key_Down);
        EXPECT_EQ(actual.Row(), 2);
        EXPECT_EQ(w.txtEntry->text(), "150.00");
        EXPECT_EQ(w.lblActualPackage->text(), "3470.00");

        // Another user at the workstation after the stand-by lock finds editing locked.
        ModTOLV::CurrentEmployeeCode = "00102";
        EXPECT_FALSE(packagepassword::PackageEditUnlocked());
        ModTOLV::CurrentEmployeeCode = "00101";
        EXPECT_FALSE(packagepassword::PackageEditUnlocked());

        // Cancel right after opening leaves editing locked.
        packagepassword::SetPackageEditUnlocked(true);
        w.cmdModify->click();
        password.cmdCancel->click();
        EXPECT_FALSE(packagepassword::PackageEditUnlocked());
        w.Unload();
    });
}

TEST_F(PackageWindowTest, EachControlHasAPlaceOfItsOwnAndEachTotalStandsAfterItsCaption)
{
    openFromLedger([this](frmPackageEntry& w) {
        support::Activate(&w);
        search(w, "PK001");
        w.cmdBreakdown->click();
        support::ProcessEvents();
        const auto place = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
        const auto caption = [&w](const QString& text) {
            for (QLabel* label : w.findChildren<QLabel*>())
                if (label->text() == text)
                    return label;
            ADD_FAILURE() << "no caption " << text.toStdString();
            return static_cast<QLabel*>(nullptr);
        };
        EXPECT_EQ(support::OverlappingControls(&w, 21), QStringList());
        // The totals follow their captions on the top line; each grid's caption stands over it.
        for (auto [total, text] : {std::pair{w.lblActualPackage.data(), "Actual Package Total P"},
                                   std::pair{w.lblPackageDeal.data(), "Package Deal Total P"}}) {
            const QLabel* before = caption(text);
            ASSERT_NE(before, nullptr);
            EXPECT_GT(place(total).left(), place(before).right()) << text;
            EXPECT_EQ(place(total).center().y(), place(before).center().y()) << text;
        }
        for (auto [grid, text] :
             {std::pair{w.grdPackage.data(), "Actual Package"}, std::pair{w.MSHFlexGrid1.data(), "Other Charges"}}) {
            const QLabel* over = caption(text);
            ASSERT_NE(over, nullptr);
            EXPECT_LT(place(over).bottom(), place(grid).top()) << text;
            EXPECT_GT(place(over).bottom(), place(grid).top() - 2 * place(over).height()) << text;
        }
        w.Unload();
    });
}

TEST_F(PackageWindowTest, APackagePickedFromTheListColoursTheFirstItemOfEachUsedGroupAgain)
{
    openFromLedger([this](frmPackageEntry& w) {
        modals.On<frmHelpSearch>([](frmHelpSearch& list) {
            EXPECT_EQ(list.GetCaption, "List Of Packages ");
            EXPECT_EQ(list.gridRecord->TextMatrix(list.gridRecord->Row(), 1), "PK001");
            list.cmdSelect->click();
        });
        search(w, "PK");
        EXPECT_EQ(w.txtPackageCode->text(), "PK001");
        ASSERT_EQ(w.grdDetails->Rows(), 7);
        EXPECT_EQ(w.DetailColours->Colour(3), QColor(207, 243, 218)) << "the group's first item";
        EXPECT_EQ(w.DetailColours->Colour(4), QColor(0, 255, 255));
        EXPECT_EQ(w.grdDetails->TextMatrix(3, 0), "*");
        w.Unload();
    });
}

// A package deal leaves the stay owing the package's price for what the package covers, and the charges
// beyond it, whether its charges come to more or less than the price, after its first save and after a
// later one.
TEST_F(PackageWindowTest, APackageDealLeavesTheStayOwingItsPrice)
{
    // The X-ray beyond the package (800.00) stays outside it; the package's charges come to 3,420.00.
    for (const int price : {8000, 3000}) {
        SCOPED_TRACE(price);
        exec({QString("UPDATE Build_File..tbCoAdmPackage_Items SET TotalGross = %1 WHERE PackageID = 'PK001'")
                  .arg(price)});
        for (int save = 0; save < 2; ++save) {
            SCOPED_TRACE(save);
            openFromLedger([&](frmPackageEntry& w) {
                search(w, "PK001");
                EXPECT_EQ(w.lblPackageDeal->text(), QString("%1.00").arg(price));
                EXPECT_EQ(w.lblActualPackage->text(), "3420.00");
                dialogs.Expect("Data successfully saved!");
                w.Command2->click();
            });
            const Owed after = owed("00000999", "0000499");
            EXPECT_EQ(after.ledger, lang::Currency(800 + price));
            EXPECT_EQ(after.receivable, lang::Currency(800 + price));
        }
    }
}
