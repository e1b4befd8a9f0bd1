/*
 * Drives a billing grid placed between two line edits with synthetic keys, and checks what each
 * column accepts, when the entry's text reaches the cell and where focus goes. The fixture shapes
 * the grid, records the entry's key and completion signals in two lists, then shows and activates
 * the window so that Tab moves real focus.
 */
#include "platform/ui/BillingGrid.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class BillingGridTest : public support::UiTest {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->SetGridCols(3);
        grid->SetGridRows(3);
        grid->SetColumnEditable(1, true);
        grid->SetColumnEditable(2, true);
        grid->SetColumnEntryType(2, 2);
        grid->SetColumnStyle(2, 2);
        grid->SetCurrentRow(1);
        grid->SetCurrentCol(1);
        // The key arrives by reference, as the signal passes it; this handler records it and
        // leaves it unchanged.
        QObject::connect(grid, &ui::BillingGrid::EntryKeyPress, [this](int& key) { keys << key; });
        QObject::connect(grid, &ui::BillingGrid::EntryCompleted, [this] { completed << grid->EntryText(); });
        window.show();
        support::Activate(&window);
    }
    QWidget window;
    // The children are built with &window as parent, so they must stay declared after window; it
    // also deletes them.
    QLineEdit* before = new QLineEdit(&window);
    ui::BillingGrid* grid = new ui::BillingGrid(&window);
    QLineEdit* after = new QLineEdit(&window);
    QList<int> keys;
    QStringList completed;
};

TEST_F(BillingGridTest, TheEntryTypesIntoTheCurrentCellAndCompletesWhenLeft)
{
    support::Focus(before);
    support::Press(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid->Entry());
    support::Type(grid->Entry(), "md1");
    EXPECT_EQ(grid->EntryText(), "MD1"); // a text column upper-cases
    support::Press(grid->Entry(), Qt::Key_Return);
    EXPECT_EQ(keys.last(), 13);
    EXPECT_EQ(grid->CellText(1, 1), ""); // Enter is the host's: nothing written
    grid->SetCurrentCol(2);
    support::Type(grid->Entry(), "1a2.5");
    EXPECT_EQ(grid->EntryText(), "12.5"); // an amount column takes digits and a point
    support::Press(grid->Entry(), Qt::Key_Tab);
    EXPECT_EQ(grid->CellText(1, 2), "12.50"); // an amount keeps the cents it stores
    // One entry proves that neither Enter nor the move to column 2 counted as completing; Tab
    // alone did.
    EXPECT_EQ(completed, QStringList{"12.50"});
    EXPECT_EQ(QApplication::focusWidget(), after);

    grid->ClearGrid();
    EXPECT_EQ(grid->GridRows(), 1);
    EXPECT_EQ(grid->CellText(1, 2), "");
}

} // namespace
