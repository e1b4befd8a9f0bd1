/*
 * Drives the credit and collection upload window over rows saved in a test database and checks its
 * list, its indicator and its double click. SetUp adds two companies, save writes an account's
 * figures, and open registers a script before it issues the window's command, so rows must be
 * saved first to be listed. The scripts run while the window is up and end by unloading it.
 */
#include "ReportWindowFixture.h"

#include "platform/ui/ListView.h"
#include "reportwindows/frmUpdateCCReportItem.h"
#include "reportwindows/frmUploadCCReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTest>

namespace {

class UploadCC : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0003', 'LUNTIAN SHIPPING "
              "LINES', 'C')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0001', 'MABUHAY HEALTH "
              "PLAN', NULL)"});
    }

    void save(const QString& account, const QString& beginning, const QString& ar, const QString& collection)
    {
        // The figures go into the statement unquoted, so a caller can pass NULL to store no
        // figure; the account is quoted here.
        exec({"INSERT INTO Billing..tbTolvCreditAndCollectionReportForJEX (AccountNum, BeginningBalance, AR, "
              "Collection) VALUES ('" +
              account + "', " + beginning + ", " + ar + ", " + collection + ")"});
    }

    // The window as a caller opens it, driven while it is shown.
    void open(const std::function<void(frmUploadCCReport&)>& script)
    {
        modals.On<frmUploadCCReport>(script);
        const openers::Command command = openers::FindCommand("frmUploadCCReport");
        ASSERT_TRUE(command);
        command();
    }

    static QStringList row(const ui::ListView& list, int index)
    {
        // Rows count from 1 here, where topLevelItem counts from 0; the cells run from the item's
        // own text to the sum in sub-item 6.
        QStringList cells{list.Text(index)};
        for (int sub = 1; sub <= 6; ++sub)
            cells << list.SubItem(index, sub);
        return cells;
    }
};

TEST_F(UploadCC, EachSavedAccountShowsItsFiguresAndTheirSum)
{
    save("C0003", "1000", "250.50", "100");
    // A negative collection is added as it stands: 1,234,567.89 + 0.00 - 34,567.89 = 1,200,000.00.
    save("C0001", "1234567.89", "0", "-34567.89");
    // An account the company file does not know, with a figure never saved.
    save("C0099", "0", "1800", "NULL");
    open([&](frmUploadCCReport& w) {
        EXPECT_EQ(w.windowTitle(), "Upload Credit And Collection Report");
        ASSERT_EQ(w.lvwMain->Count(), 3);
        // Rows come by company name and not in the order saved: C0099, with a blank company,
        // stands first, and its NULL collection counts as 0.00.
        EXPECT_EQ(row(*w.lvwMain, 1), QStringList({"", "C0099", "", "0.00", "1,800.00", "0.00", "1,800.00"}));
        EXPECT_EQ(row(*w.lvwMain, 2),
                  QStringList({"LUNTIAN SHIPPING LINES", "C0003", "C", "1,000.00", "250.50", "100.00", "1,350.50"}));
        EXPECT_EQ(row(*w.lvwMain, 3), QStringList({"MABUHAY HEALTH PLAN", "C0001", "", "1,234,567.89", "0.00",
                                                   "-34,567.89", "1,200,000.00"}));
        w.Unload();
    });
}

TEST_F(UploadCC, DisplaySavedDataStartsTheIndicatorEvenWithoutItsAnimation)
{
    save("C0003", "1000", "250.50", "100");
    open([&](frmUploadCCReport& w) {
        // Saved after the window has read its list, so a second read would show two rows.
        save("C0001", "1", "1", "1");
        support::Click(w.cmdGetData);
        ASSERT_NE(w.aniLoading->movie(), nullptr);
        EXPECT_TRUE(w.aniLoading->movie()->fileName().endsWith("findcomp.avi"));
        EXPECT_FALSE(w.picLoading->isVisible());
        // The list is not read again.
        EXPECT_EQ(w.lvwMain->Count(), 1);
        w.Unload();
    });
}

TEST_F(UploadCC, ADoubleClickOnARowOrTheEmptyListOpensTheEmptyItemWindow)
{
    save("C0003", "1000", "250.50", "100");
    int opened = 0;
    modals.On<frmUpdateCCReportItem>([&](frmUpdateCCReportItem& item) {
        ++opened;
        EXPECT_EQ(item.windowTitle(), "Update Report Item");
        for (QLineEdit* box :
             {item.Text3.data(), item.txtBeginningBalance.data(), item.Text1.data(), item.Text2.data()})
            EXPECT_EQ(box->text(), "");
        item.Unload();
    });
    open([&](frmUploadCCReport& w) {
        QWidget* area = w.lvwMain->viewport();
        const QRect first = w.lvwMain->visualItemRect(w.lvwMain->topLevelItem(0));
        QTest::mouseDClick(area, Qt::LeftButton, {}, first.center());
        // Five pixels above the bottom edge is below the one row, so this click lands on no item.
        QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(area->width() / 2, area->height() - 5));
        EXPECT_EQ(w.lvwMain->Count(), 1);
        w.Unload();
    });
    // Without this count, the checks in the item window's script could go unrun unnoticed.
    EXPECT_EQ(opened, 2);
}

TEST_F(UploadCC, NoSavedRowsLeaveTheListEmpty)
{
    open([](frmUploadCCReport& w) {
        EXPECT_EQ(w.lvwMain->Count(), 0);
        w.Unload();
    });
}

} // namespace
