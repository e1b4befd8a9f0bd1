/*
 * Tests a keyed pick list whose caption, width and returned column depend on a list code. The
 * fixture builds a record set, hands it to the window with a target box and the shared
 * UtilityListCode, then shows it modally under a script. Keys typed in the search box or the grid
 * move the current row, and Enter writes that row's value to the box while Escape leaves it alone.
 */
#include "LookupFixture.h"

#include "core/SharedRecordsets.h"
#include "lookup/frmUtilities.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class KeyedListTest : public LookupTest {
protected:
    // Companies as the search procedure lists them: a hidden first field, the name, the account.
    void open(short listCode, int count, std::function<void(frmUtilities&)> script)
    {
        QStringList rows;
        const char* names[] = {"ACME CORP", "ABACUS INC", "ABBOTT LAB", "BETA BANK", "BRAVO FOODS"};
        // The first five rows take the fixed names and later ones are numbered: i = 5 gives ZETA
        // 005 with account C005. Grid rows count from 1 below the header, so row 3 holds i = 2,
        // account C002.
        for (int i = 0; i < count; ++i)
            rows << QString("Select %1 as ID, '%2' as Company, 'C%3' as AccountNum")
                        .arg(i)
                        .arg(i < 5 ? names[i] : QString("ZETA %1").arg(i, 3, 10, QChar('0')))
                        .arg(i, 3, 10, QChar('0'));
        modals.On<frmUtilities>(std::move(script));
        frmUtilities& w = frmUtilities::Default();
        // Data, target box and list code must all be set before Show, which blocks until the
        // script has closed the window.
        w.SetDataSource(connection_->Execute(rows.join(" UNION ALL ")));
        w.TargetBox = &box;
        ModTOLV::UtilityListCode = listCode;
        w.Show(ui::Modal);
    }
    QLineEdit box;
};

TEST_F(KeyedListTest, TypeAheadFindsTheFirstRowThatBeginsWithTheText)
{
    box.setText("UNCHANGED");
    open(14000, 5, [](frmUtilities& w) {
        w.activateWindow();
        EXPECT_EQ(w.Caption(), "List of Companies");
        EXPECT_EQ(w.grid1->TextMatrix(0, 1), "Company Name");
        EXPECT_EQ(w.grid1->ColWidth(0), 0);
        EXPECT_EQ(w.lblRecNum->text(), "1  out of  5");
        QTest::keyClicks(w.txtSearch, "ab");
        EXPECT_EQ(w.txtSearch->text(), "AB");
        EXPECT_EQ(w.grid1->Row(), 2); // ABACUS INC
        QTest::keyClicks(w.txtSearch, "b");
        EXPECT_EQ(w.grid1->Row(), 3);                    // ABBOTT LAB
        QTest::keyClick(w.txtSearch, Qt::Key_Backspace); // searches with the text before the deletion
        // The search still used ABB and stayed on row 3; the remaining AB would have gone back to
        // row 2.
        EXPECT_EQ(w.grid1->Row(), 3);
        w.txtSearch->setText("A");
        QTest::keyClick(w.txtSearch, Qt::Key_Backspace); // a single character: row 1
        EXPECT_EQ(w.grid1->Row(), 1);
        QTest::keyClicks(w.txtSearch, ","); // a comma into an empty box is dropped
        EXPECT_EQ(w.txtSearch->text(), "");
        // Starts from row 1, where the single-character Backspace left the list, so two steps
        // reach row 3.
        QTest::keyClick(w.txtSearch, Qt::Key_Down);
        QTest::keyClick(w.txtSearch, Qt::Key_Down);
        EXPECT_EQ(w.grid1->Row(), 3);
        EXPECT_EQ(w.lblRecNum->text(), "3  out of  5");
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
    });
    EXPECT_EQ(box.text(), "C002"); // the aging company list returns the account number
}

TEST_F(KeyedListTest, ListKeysAndTheMovementListReturnsTheName)
{
    open(20005, 5, [](frmUtilities& w) {
        w.grid1->setFocus();
        QTest::keyClick(w.grid1, Qt::Key_B);
        EXPECT_EQ(w.grid1->Row(), 4);
        // Repeating the letter does not step on to BRAVO FOODS in row 5.
        QTest::keyClick(w.grid1, Qt::Key_B); // only the first character counts
        EXPECT_EQ(w.grid1->Row(), 4);
        // With Shift the letter is not taken as a search, or the list would have jumped to ACME
        // CORP in row 1.
        QTest::keyClick(w.grid1, Qt::Key_A, Qt::ShiftModifier);
        EXPECT_EQ(w.grid1->Row(), 4);
        QTest::keyClick(w.grid1, Qt::Key_End);
        EXPECT_EQ(w.grid1->Row(), 5);
        QTest::keyClick(w.grid1, Qt::Key_Home);
        EXPECT_EQ(w.grid1->Row(), 1);
        QTest::keyClick(w.grid1, Qt::Key_Return);
    });
    // Same rows as in the test above, but this list code returns the name column, not the account.
    EXPECT_EQ(box.text(), "ACME CORP");

    box.setText("KEEP");
    open(14200, 2, [](frmUtilities& w) {
        EXPECT_EQ(w.Caption(), "List of Business Classes");
        QTest::keyClick(w.txtSearch, Qt::Key_Escape);
    });
    EXPECT_EQ(box.text(), "KEEP");
}

TEST_F(KeyedListTest, PagesMoveTwentyTwoRows)
{
    open(14000, 60, [](frmUtilities& w) {
        QTest::keyClick(w.txtSearch, Qt::Key_PageDown);
        EXPECT_EQ(w.grid1->Row(), 23);
        // A full page up from 24 would end on row 2, yet the list goes to row 1. From 25 it moves
        // the whole 22 rows, to row 3.
        w.grid1->SetRow(24);
        QTest::keyClick(w.txtSearch, Qt::Key_PageUp);
        EXPECT_EQ(w.grid1->Row(), 1);
        w.grid1->SetRow(25);
        QTest::keyClick(w.txtSearch, Qt::Key_PageUp);
        EXPECT_EQ(w.grid1->Row(), 3);
        w.grid1->SetRow(40);
        // 40 + 22 would be row 62 of 60, so the move stops at the last row.
        QTest::keyClick(w.txtSearch, Qt::Key_PageDown); // 20 rows follow: to the last
        EXPECT_EQ(w.grid1->Row(), 60);
        QTest::keyClick(w.txtSearch, Qt::Key_Down);
        EXPECT_EQ(w.grid1->Row(), 60);
        w.cmdExit->click();
    });
}

TEST_F(KeyedListTest, ShowingOverASearchLeavesTheSharedSetClientSideAndTheListsWidth)
{
    shared::SharedRecordset& search = shared::SearchRecordset();
    search.Open("select 1 as ID, 'ACME CORP' as Company, 'C001' as AccountNum");
    // The shared set begins with a server-side cursor, so the client-side one found below comes
    // from showing the list.
    EXPECT_EQ(search.CursorLocation(), db::CursorLocation::Server);
    frmUtilities::Default().SetDataSource(search.Rows());
    // The shared set is closed before the list is shown, and open then replaces the list's data
    // with its own rows.
    search.Close();
    open(14000, 5, [](frmUtilities& w) {
        EXPECT_EQ(w.width(), ui::Twips(5610));
        w.cmdExit->click();
    });
    EXPECT_EQ(shared::SearchRecordset().CursorLocation(), db::CursorLocation::Client);
    // Another list code on the same default form gives another width, so the width is set anew
    // when the list is shown.
    open(14200, 2, [](frmUtilities& w) {
        EXPECT_EQ(w.width(), ui::Twips(5410));
        w.cmdExit->click();
    });
}
