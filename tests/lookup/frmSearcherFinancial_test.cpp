/*
 * Tests a modal search over revenue codes that hands its pick back through two line edits owned by
 * the caller. The fixture seeds the codes, fills both boxes with old text and gives each test a
 * script that drives the window while it is modal. What the boxes hold is checked after Show
 * returns, because the buttons decide what is written back.
 */
#include "LookupFixture.h"

#include "lookup/frmSearcherFinancial.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class FinancialSearchTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // LX is inactive and LY is no financial code, yet both names begin with LA, so a lost
        // condition would show up in the LA% search as a second or third row.
        exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, isFinancialReport, RecordStatus) VALUES "
              "('LB', 'LABORATORY', 1, 'A')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, isFinancialReport, RecordStatus) VALUES "
              "('LX', 'LAB EXTRA', 1, 'I')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, isFinancialReport, RecordStatus) VALUES "
              "('LY', 'LAUNDRY', 0, 'A')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, isFinancialReport, RecordStatus) VALUES "
              "('XR', 'X-RAY', 1, 'A')"});
        // Old text in the boxes tells a cancelled search, which keeps it, from an accepted empty
        // one, which clears it.
        code.setText("OLD");
        name.setText("OLD NAME");
    }
    void open(const QString& text, std::function<void(frmSearcherFinancial&)> script)
    {
        // The script must be registered before Show, since the modal call does not come back until
        // the window is done.
        modals.On<frmSearcherFinancial>(std::move(script));
        frmSearcherFinancial& w = frmSearcherFinancial::Default();
        w.TargetCode = &code;
        w.TargetName = &name;
        w.SetSearchText(text);
        w.Show(ui::Modal);
    }
    QLineEdit code;
    QLineEdit name;
};

TEST_F(FinancialSearchTest, ListsActiveFinancialCodesAndNarrowsAsTheUserTypes)
{
    open("", [this](frmSearcherFinancial& w) {
        EXPECT_EQ(sent(),
                  QStringList{"select RevenueID as Code,ItemName as RevenueName from BUILD_FILE..TbCoRevenueCode "
                              "where isFinancialReport = 1 and RecordStatus = 'A' and ItemName Like '%'"});
        EXPECT_EQ(w.RowCount(), 2); // LABORATORY and X-RAY
        // The apostrophe is dropped at the keyboard, so the LIKE pattern becomes LA% with no quote
        // in it.
        QTest::keyClicks(w.txtSearch, "L'A");
        EXPECT_EQ(w.txtSearch->text(), "LA");
        EXPECT_EQ(sent().last(), "select RevenueID as Code,ItemName as RevenueName from BUILD_FILE..TbCoRevenueCode "
                                 "where isFinancialReport = 1 and RecordStatus = 'A' and ItemName Like 'LA%'");
        EXPECT_EQ(w.RowCount(), 1);
        w.cmdOk->click();
    });
    EXPECT_EQ(code.text(), "LB");
    EXPECT_EQ(name.text(), "LABORATORY");
}

TEST_F(FinancialSearchTest, ProcessAfterNothingFoundEmptiesTheBoxesAndCancelLeavesThem)
{
    open("X-RAY", [](frmSearcherFinancial& w) { w.cmdCancel->click(); });
    EXPECT_EQ(code.text(), "OLD");
    open("NOTHING", [](frmSearcherFinancial& w) {
        EXPECT_FALSE(w.MSHFlexGrid1->isEnabled());
        // The grid is disabled but the button still works: accepting without a row writes empty
        // texts over OLD.
        w.cmdOk->click();
    });
    EXPECT_EQ(code.text(), "");
    EXPECT_EQ(name.text(), "");
}
