/*
 * Drives the rental assessment entry window with the keys and clicks a clerk would use, against
 * the demo data, and checks the grid, the messages, the statements sent, the rows stored and the
 * report shown. A test hands open() a function that works the window while it is up and closes it
 * before returning. Handlers for the pick-list and expectations for message boxes have to be
 * registered before the key or click that raises them, since the answer is taken from them while
 * that key or click is still being handled. Numbers and counts rest on the demo counter standing
 * at 104, so the first line a test posts is 105R.
 */
#include "RentalsFixture.h"
#include "lookup/frmSearchRevenue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/Registry.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "rentals/frmIndividualAssess.h"
#include "support/OddAmounts.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

using EntryCol = frmIndividualAssess::Column;
using Cell = std::pair<int, int>;

// Holds the steps that the tests share. The static helpers need only the window, while those that
// script a pick-list, expect a message or read the statements sent use the fixture's own members.
class AssessmentEntry : public RentalsTest {
protected:
    // Registers `drive` for the next assessment window and then runs the menu command that shows
    // it. Anything the test wants to check after the window has gone goes after this call.
    void open(std::function<void(frmIndividualAssess&)> drive)
    {
        // A test may open the window several times, so the count is compared with what it was
        // before this call and not with one.
        const int before = modals.Shown<frmIndividualAssess>();
        modals.On<frmIndividualAssess>(std::move(drive));
        run("mnuIndividualAssess");
        // An assertion that fails inside run() leaves run() alone, and an expectation inside
        // `drive` that is never reached reports nothing. This check makes a window that was never
        // shown fail the test.
        ASSERT_EQ(modals.Shown<frmIndividualAssess>(), before + 1);
    }

    // Row first, then column. Row 0 holds the headings, so the first line a clerk can enter is row
    // 1.
    static Cell at(frmIndividualAssess& w) { return {w.grdEntry->Row(), w.grdEntry->Col()}; }
    static QString cell(frmIndividualAssess& w, int row, int col) { return w.grdEntry->TextMatrix(row, col); }
    // Reads the five cells from code to amount in the order shown, so one comparison covers a
    // whole line. Row 0 gives the headings.
    static QStringList line(frmIndividualAssess& w, int row)
    {
        QStringList texts;
        for (int c = EntryCol::colCode; c <= EntryCol::colAmount; ++c)
            texts << cell(w, row, c);
        return texts;
    }

    // Types into the cell editor (which selects what it shows when it opens, so typing replaces it) and
    // presses Enter there.
    static void enter(frmIndividualAssess& w, const QString& text = QString())
    {
        // A null text, the default, types nothing, so Enter confirms what the editor already
        // shows, such as the listed price or the proposed quantity of one.
        if (!text.isNull())
            QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }

    // Selecting all first makes the typed text replace what the box held. The closing Enter is
    // what sets off the lookup in the occupant and revenue boxes.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Moves down the revenue pick-list to its row `row` with the arrow keys and takes it with Select.
    static void pick(frmSearchRevenue& list, int row)
    {
        // The arrow keys go to the grid, so it needs the focus first. The loop starts from the row
        // the list stands on and can only move down.
        list.grdDispWindow->setFocus();
        for (int at = list.grdDispWindow->Row(); at < row; ++at)
            QTest::keyClick(list.grdDispWindow, Qt::Key_Down);
        // Down stops moving at the end of a list, so a list with fewer rows than expected fails
        // here instead of handing over the wrong item.
        ASSERT_EQ(list.grdDispWindow->Row(), row);
        list.cmdSelect->click();
    }

    // The occupant and revenue as a clerk picks them: code and Enter in each box.
    static void chooseOccupantAndRevenue(frmIndividualAssess& w, const QString& occupant = "1001",
                                         const QString& revenue = "28")
    {
        // The revenue comes last because a valid one opens the editor over the grid's current
        // cell, which leaves the window ready for addLine().
        typeInto(w.txtDoctorID, occupant);
        typeInto(w.txtRevenueID, revenue);
    }

    // The item typed in the code cell, taken from row `pick` of the pick-list; then the price confirmed
    // and the quantity typed.
    void addLine(frmIndividualAssess& w, const QString& search, int pick, const QString& quantity)
    {
        // The handler is set before the search text is entered because that Enter opens the
        // pick-list. The parameter `pick` hides the function of the same name, hence the renamed
        // capture and the qualified call. The editor must already be open on the code cell of the
        // line to fill, and the listed price is accepted unchanged by the second Enter.
        modals.On<frmSearchRevenue>([row = pick](frmSearchRevenue& list) { AssessmentEntry::pick(list, row); });
        enter(w, search);
        enter(w);
        enter(w, quantity);
    }

    // Call it before clicking Save. The second button, No, is the default, so a stray Enter in the
    // real window does not save.
    void expectSaveQuestion(int answer = ui::vbYes)
    {
        dialogs.Expect("Are you sure you want to save the data?")
            .WithStyle(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
            .WithTitle("Verification")
            .Answer(answer);
    }

    // Picks the posting calls out of the statements sent, in their order, so a test can compare
    // both how many lines were posted and the exact arguments of each.
    QStringList savedBills() const
    {
        QStringList calls;
        for (const QString& text : sent())
            if (text.startsWith("Billing..sp_Tolv_SaveBill"))
                calls << text;
        return calls;
    }
};

// Twenty-one rows are the heading and twenty lines. Description and amount are locked because they
// come from the pick-list and from price times quantity, while the other three cells start open.
TEST_F(AssessmentEntry, OpensWithTwentyEntryRowsAndTheirLocks)
{
    open([](frmIndividualAssess& w) {
        EXPECT_EQ(w.windowTitle(), "Rental Assessment Entry");
        ui::FlexGrid& grid = *w.grdEntry;
        EXPECT_EQ(grid.Rows(), 21);
        EXPECT_EQ(grid.Cols(), 6);
        EXPECT_EQ(grid.ColWidth(0), 0);
        EXPECT_EQ(line(w, 0), QStringList({"Code", "Description", "Price", "Quantity", "Amount"}));
        EXPECT_FALSE(w.Locked(EntryCol::colCode));
        EXPECT_TRUE(w.Locked(EntryCol::colDescription));
        EXPECT_FALSE(w.Locked(EntryCol::colPrice));
        EXPECT_FALSE(w.Locked(EntryCol::colQuantity));
        EXPECT_TRUE(w.Locked(EntryCol::colAmount));
        // The period starts at the pinned clock's day, not at the day the test happens to run.
        EXPECT_EQ(w.dtpPeriod->Value(), QDate(2026, 12, 10));
        EXPECT_EQ(w.txtGross->text(), "0.00");
        EXPECT_EQ(at(w), Cell(1, EntryCol::colCode));
        support::Click(w.cmdCancel);
        EXPECT_FALSE(w.IsLoaded());
    });
    // A second window shows that Escape closes it too, even when pressed in the remarks box.
    open([](frmIndividualAssess& w) {
        QTest::keyClick(w.txtRemarks, Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    });
}

// The occupant and the revenue each read code, "...", name, none over another.
TEST_F(AssessmentEntry, EachCodeRowReadsCodeSearchThenName)
{
    open([](frmIndividualAssess& w) {
        const QWidget* rows[][3] = {{w.txtDoctorID, w.cmdSearchDoctor, w.txtOccupant},
                                    {w.txtRevenueID, w.cmdSearchRevenue, w.txtRevenueName}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row[0]->objectName().toStdString());
            // QRect::right() is the last pixel inside the box: one at 10 that is 20 wide ends at
            // 29. A neighbour starting at 30 passes, and one starting at 29 overlaps and fails.
            EXPECT_LT(row[0]->geometry().right(), row[1]->geometry().left());
            EXPECT_LT(row[1]->geometry().right(), row[2]->geometry().left());
        }
        support::Click(w.cmdCancel);
    });
}

TEST_F(AssessmentEntry, OccupantAndRentalRevenueComeFromTheirSearches)
{
    open([this](frmIndividualAssess& w) {
        // No pick-list is scripted for this search: the name, typed in lower case, resolves to its
        // tenant on the click alone. The code then replaces the search text in the box.
        QTest::keyClicks(w.txtDoctorID, "san isidro");
        support::Click(w.cmdSearchDoctor);
        EXPECT_EQ(w.txtDoctorID->text(), "T003") << "a tenant found by name";
        EXPECT_EQ(w.txtOccupant->text(), "SAN ISIDRO DENTAL CENTER");
        typeInto(w.txtDoctorID, "1001");
        EXPECT_EQ(w.txtDoctorID->text(), "1001");
        EXPECT_EQ(w.txtOccupant->text(), "ALCANTARA, RAMON SISON");

        // A revenue that is not a rental one leaves the boxes as they were.
        dialogs.Expect("Revenue Not Valid For Rental Entry.").WithStyle(ui::vbInformation).WithTitle("Information!");
        // The refused text stays in the box, turned to upper case, but no name is filled in and
        // the grid's editor stays closed, so no line can be started from it.
        typeInto(w.txtRevenueID, "laboratory");
        EXPECT_EQ(w.txtRevenueID->text(), "LABORATORY");
        EXPECT_EQ(w.txtRevenueName->text(), "");
        EXPECT_FALSE(w.txtEntry->isVisible());

        // The message box came between, so the window is made active again before more keys are
        // sent to it.
        support::Activate(&w);
        typeInto(w.txtRevenueID, "28");
        EXPECT_EQ(w.txtRevenueName->text(), "CLINIC RENTAL");
        // The grid's current cell is entered at once.
        EXPECT_TRUE(w.txtEntry->isVisible());
        EXPECT_EQ(at(w), Cell(1, EntryCol::colCode));
        // CellRect() gives the place within the grid, while the editor is placed in the window's
        // coordinates. mapTo() brings the two together before they are compared.
        const QRect cellRect = w.grdEntry->CellRect(1, EntryCol::colCode);
        EXPECT_EQ(w.txtEntry->geometry().topLeft(), w.grdEntry->mapTo(&w, cellRect.topLeft()))
            << "the editor lies over the cell";
        w.Unload();
    });
}

TEST_F(AssessmentEntry, EnterWalksALineFromItsItemToItsAmount)
{
    open([this](frmIndividualAssess& w) {
        // No revenue yet: the code cell refuses to look anything up.
        QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {},
                          w.grdEntry->CellRect(1, EntryCol::colCode).center() - w.grdEntry->viewport()->pos());
        ASSERT_TRUE(w.txtEntry->isVisible());
        dialogs.Expect("Please select a revenue to continue!").WithStyle(ui::vbInformation).WithTitle("Message");
        // The lookup is refused for want of a revenue, yet the typed text is kept in the cell, so
        // the clerk can choose the revenue and carry on.
        enter(w, "cr");
        EXPECT_EQ(cell(w, 1, EntryCol::colCode), "CR") << "typed upper case";

        chooseOccupantAndRevenue(w);
        // A cancelled pick-list keeps the code cell.
        modals.On<frmSearchRevenue>([](frmSearchRevenue& list) { list.cmdCancel->click(); });
        // The cell already holds CR and the editor selects it on opening, so this replaces the
        // text. The pick-list is opened and cancelled, which must leave the line on its code.
        enter(w, "CR'");
        EXPECT_EQ(at(w), Cell(1, EntryCol::colCode));
        EXPECT_EQ(cell(w, 1, EntryCol::colCode), "CR") << "an apostrophe never reaches a cell";

        // The handler captures by value and the list is gone by the time the query is checked.
        // Both copies of the shared pointer lead to the same string, so what the handler stores is
        // still there afterwards.
        const auto query = std::make_shared<QString>();
        modals.On<frmSearchRevenue>([=, this](frmSearchRevenue& list) {
            *query = list.Query;
            EXPECT_EQ(list.Caption(), "Revenue List");
            pick(list, 2);
        });
        enter(w);
        // The query carries the chosen revenue and the cell's text as the earlier Enter left it,
        // without the apostrophe.
        EXPECT_EQ(*query, "Billing..sp_Tolv_SearchRevenueRentals '28','CR'");
        EXPECT_EQ(line(w, 1), QStringList({"CR-302", "CLINIC ROOM MAB-302", "12000", "", ""}))
            << "the price as the list gives it";
        EXPECT_EQ(at(w), Cell(1, EntryCol::colPrice));
        EXPECT_EQ(w.txtEntry->text(), "12000");

        // Dropping the letter leaves 1250.5, which the cell shows as 1250.50. Confirming the price
        // also locks the price column and moves on to the quantity, where one is filled in at
        // once, before any Enter.
        enter(w, "12a50.5");
        EXPECT_EQ(cell(w, 1, EntryCol::colPrice), "1250.50") << "letters are dropped, the price shown with cents";
        EXPECT_TRUE(w.Locked(EntryCol::colPrice));
        EXPECT_EQ(at(w), Cell(1, EntryCol::colQuantity));
        EXPECT_EQ(w.txtEntry->text(), "1") << "a quantity of one is proposed";
        EXPECT_EQ(cell(w, 1, EntryCol::colQuantity), "1");

        // The amount appears only when the quantity is confirmed: 2 times 1250.50 is 2501.00. As
        // this is the only line, the gross is the same.
        enter(w, "2x");
        EXPECT_EQ(line(w, 1), QStringList({"CR-302", "CLINIC ROOM MAB-302", "1250.50", "2", "2501.00"}));
        EXPECT_EQ(w.txtGross->text(), "2501.00");
        EXPECT_EQ(at(w), Cell(2, EntryCol::colCode)) << "the locked price is passed over to the next line";
        QTest::keyClicks(w.txtEntry, "PK");
        screenshot(w, "frmIndividualAssess");

        // A second line reopens the price for itself; an empty quantity goes back to its price.
        modals.On<frmSearchRevenue>([](frmSearchRevenue& list) { pick(list, 1); });
        // Taking an item from the list unlocks the price again, so the lock left by the first line
        // does not stop this one from being priced.
        enter(w);
        EXPECT_FALSE(w.Locked(EntryCol::colPrice));
        enter(w);
        EXPECT_EQ(at(w), Cell(2, EntryCol::colQuantity));
        dialogs.Expect("Input quantity.").WithStyle(ui::vbExclamation);
        // The proposed quantity is selected when the editor opens, so one Backspace empties it.
        // Enter on the empty cell gives the message and steps back to the price, which was
        // confirmed a moment ago and therefore does not open.
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        enter(w);
        EXPECT_EQ(at(w), Cell(2, EntryCol::colPrice));
        EXPECT_FALSE(w.txtEntry->isVisible()) << "a confirmed price stays closed";
        // The grid holds the focus itself then; Tab leaves it as it leaves any control.
        ASSERT_EQ(w.focusWidget(), w.grdEntry);
        // With no editor open the grid has the focus itself. Tab must go on to Save without moving
        // the current cell.
        QTest::keyClick(w.grdEntry, Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.cmdSave);
        EXPECT_EQ(at(w), Cell(2, EntryCol::colPrice));
        w.Unload();
    });
}

// Tab goes round the window through the grid, where the editor opens over the current cell, and Shift+Tab goes round
// the other way: neither the grid nor its editor holds the focus.
TEST_F(AssessmentEntry, TabAndShiftTabGoRoundTheWindowThroughTheGrid)
{
    open([](frmIndividualAssess& w) {
        support::Activate(&w);
        // The date picker passes the focus to a child widget, so the child's parent is named in
        // its place. Other widgets report their own name.
        const auto focused = [&w] {
            QWidget* f = w.focusWidget();
            if (qobject_cast<ui::DatePicker*>(f->parentWidget()))
                f = f->parentWidget();
            return f->objectName();
        };
        // The grid itself is not in the list: its place in the round is taken by the editor, which
        // opens over the current cell when the focus arrives.
        const QStringList round = {"txtDoctorID",      "cmdSearchDoctor", "txtOccupant", "txtRevenueID",
                                   "cmdSearchRevenue", "txtRevenueName",  "dtpPeriod",   "txtRemarks",
                                   "txtEntry",         "cmdSave",         "cmdCancel"};
        w.txtDoctorID->setFocus();
        // The first pass ends on the box it began with, so the Shift+Tab pass starts from the same
        // place without setting the focus again.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
            QStringList walked;
            for (qsizetype step = 0; step < round.size(); ++step) {
                walked << focused();
                if (walked.last() == "txtEntry") {
                    EXPECT_TRUE(w.txtEntry->isVisible());
                    EXPECT_EQ(at(w), Cell(1, EntryCol::colCode));
                }
                QTest::keyClick(w.focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            }
            // Eleven key presses visit the eleven stops, and this twelfth entry shows that the
            // last press came back to the start.
            walked << focused();
            QStringList expected = round;
            // Both rounds start at txtDoctorID, so only the names after it are reversed: going
            // back, cmdCancel comes second and cmdSearchDoctor last before the return.
            if (key == Qt::Key_Backtab)
                std::reverse(expected.begin() + 1, expected.end());
            expected << "txtDoctorID";
            EXPECT_EQ(walked, expected);
        }
        w.Unload();
    });
}

TEST_F(AssessmentEntry, APastedGroupedPriceIsReadWhole)
{
    open([this](frmIndividualAssess& w) {
        chooseOccupantAndRevenue(w);
        modals.On<frmSearchRevenue>([](frmSearchRevenue& list) { pick(list, 2); });
        enter(w, "CR");
        ASSERT_EQ(at(w), Cell(1, EntryCol::colPrice));
        // The text is pasted so that the comma arrives as part of the whole text. It must read as
        // 1000.50, and two of them come to 2001.00; a reading that stopped at the comma would give
        // 1.
        QGuiApplication::clipboard()->setText("1,000.50");
        w.txtEntry->selectAll();
        QTest::keyClick(w.txtEntry, Qt::Key_V, Qt::ControlModifier);
        enter(w);
        EXPECT_EQ(cell(w, 1, EntryCol::colPrice), "1000.50");
        enter(w, "2");
        EXPECT_EQ(cell(w, 1, EntryCol::colAmount), "2001.00");
        EXPECT_EQ(w.txtGross->text(), "2001.00");
        w.Unload();
    });
}

// Each odd amount put into the price cell shows, once Enter confirms it, the cents the line is computed
// from and posted with; a text that is no amount is refused in the cell, which stays open with the focus
// for the clerk to mend, and nothing is posted. A negative price is the save's to refuse.
TEST_F(AssessmentEntry, ThePriceShowsWhatIsPostedOrIsRefusedInItsCell)
{
    report::ShowRecorder shows;
    // All the amounts run in one test on one database, each in a window of its own, and the trace
    // names the one that failed.
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        // Removes what the previous pass posted, so the sum below covers this pass alone. The
        // comparison is between texts, which works as long as the numbers have three digits.
        exec({"Delete from Billing..tbCashAssessment where RefNum > '104R'"});
        // An empty `stored` marks a text that must be refused. Otherwise it is the amount as the
        // cell must show it and as it must be posted.
        const QString stored = odd.stored;
        open([&](frmIndividualAssess& w) {
            chooseOccupantAndRevenue(w);
            modals.On<frmSearchRevenue>([](frmSearchRevenue& list) { pick(list, 2); });
            enter(w, "CR");
            ASSERT_EQ(at(w), Cell(1, EntryCol::colPrice));
            QGuiApplication::clipboard()->setText(odd.typed);
            w.txtEntry->selectAll();
            QTest::keyClick(w.txtEntry, Qt::Key_V, Qt::ControlModifier);
            // On refusal the price keeps its cell, its focus and its unlocked state, and the whole
            // text is selected so that the next typing replaces it. The line has no amount yet.
            if (stored.isEmpty()) {
                dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbInformation).WithTitle("Message");
                enter(w);
                EXPECT_EQ(at(w), Cell(1, EntryCol::colPrice));
                EXPECT_EQ(w.focusWidget(), w.txtEntry.data());
                EXPECT_EQ(w.txtEntry->selectedText(), odd.typed);
                EXPECT_FALSE(w.Locked(EntryCol::colPrice));
                EXPECT_EQ(cell(w, 1, EntryCol::colAmount), "");
                w.Unload();
                return;
            }
            enter(w);
            enter(w); // the quantity of one proposed
            // With a quantity of one the amount equals the price, so both cells must show the same
            // cents.
            EXPECT_EQ(line(w, 1), QStringList({"CR-302", "CLINIC ROOM MAB-302", stored, "1", stored}));
            expectSaveQuestion();
            // A negative price passes the cell and is stopped after the save question has been
            // answered Yes, so both messages are expected in that order.
            if (stored.startsWith('-'))
                dialogs.Expect("You are not allowed to enter a negative amount.CLINIC ROOM MAB-302.");
            else
                dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdSave);
            w.Unload();
        });
        // Checking the expected messages on each pass ties a missing one to the amount that caused
        // it.
        dialogs.Verify();
        const QVariant posted = scalar("Select sum(Amount) from Billing..tbCashAssessment where RefNum > '104R'");
        // A sum over no rows is null and is read here as an empty text. That fits the refused
        // amounts, whose `stored` is empty, and the negative ones, for which nothing may be
        // posted.
        EXPECT_EQ(posted.isNull() ? QString() : lang::PlainAmount(lang::CCur(posted)),
                  stored.startsWith('-') ? QString() : stored);
    }
}

// A quantity that is no number is refused where it stands; the line keeps no amount until it is mended. A
// quantity finer than the hundredth the line keeps shows, and prices the line, as it is kept.
TEST_F(AssessmentEntry, AQuantityIsPricedAsItIsKeptOrIsRefusedInItsCell)
{
    report::ShowRecorder shows;
    open([this](frmIndividualAssess& w) {
        chooseOccupantAndRevenue(w);
        modals.On<frmSearchRevenue>([](frmSearchRevenue& list) { pick(list, 2); });
        enter(w, "CR");
        enter(w);
        ASSERT_EQ(at(w), Cell(1, EntryCol::colQuantity));
        // Both texts get past the keyboard filter but are no number. Unlike an empty quantity,
        // they keep the clerk in the quantity cell, with the text selected for retyping.
        for (const char* typed : {"1.2.3", "-"}) {
            SCOPED_TRACE(typed);
            dialogs.Expect("Input quantity.").WithStyle(ui::vbExclamation);
            enter(w, typed);
            EXPECT_EQ(at(w), Cell(1, EntryCol::colQuantity));
            EXPECT_EQ(w.focusWidget(), w.txtEntry.data());
            EXPECT_EQ(w.txtEntry->selectedText(), typed);
            EXPECT_EQ(cell(w, 1, EntryCol::colAmount), "");
        }
        enter(w, "1.5");
        EXPECT_EQ(line(w, 1), QStringList({"CR-302", "CLINIC ROOM MAB-302", "12000.00", "1.5", "18000.00"}));
        modals.On<frmSearchRevenue>([](frmSearchRevenue& list) { pick(list, 1); });
        enter(w, "CR");
        enter(w);
        enter(w, "2.555");
        // 2.555 is kept as 2.56 and the amount follows the kept figure: 2.56 times 15,000 is
        // 38,400, where the typed figure would give 38,325.
        EXPECT_EQ(line(w, 2), QStringList({"CR-301", "CLINIC ROOM MAB-301", "15000.00", "2.56", "38400.00"}));
        expectSaveQuestion();
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdSave);
        w.Unload();
    });
    // The counter stands at 104, so the first line takes 105R and this second one 106R. The stored
    // row must agree with what the grid showed.
    EXPECT_EQ(scalar("Select Quantity from Billing..tbCashAssessment where RefNum = '106R'").toString(), "2.56");
    EXPECT_EQ(scalar("Select Amount from Billing..tbCashAssessment where RefNum = '106R'").toString(), "38400");
}

// Two lines each within what money holds whose gross is not: the quantity that carries the gross past it is
// refused in its cell, the line and the gross as they were, and a quantity that fits is then taken.
TEST_F(AssessmentEntry, AQuantityThatCarriesTheGrossBeyondTheMoneyRangeIsRefusedInItsCell)
{
    open([this](frmIndividualAssess& w) {
        chooseOccupantAndRevenue(w);
        modals.On<frmSearchRevenue>([](frmSearchRevenue& list) { pick(list, 2); });
        // Money here is the Currency type, which ends a little above 922 trillion. One line of 500
        // trillion fits, but two make 1,000 trillion, so the message is expected on the second row
        // alone.
        for (int row : {1, 2}) {
            enter(w, "CR");
            enter(w, "500000000000000");
            ASSERT_EQ(at(w), Cell(row, EntryCol::colQuantity));
            if (row == 2)
                dialogs.Expect("Please enter a valid amount!");
            enter(w);
        }
        EXPECT_EQ(at(w), Cell(2, EntryCol::colQuantity));
        EXPECT_EQ(w.focusWidget(), w.txtEntry.data());
        EXPECT_EQ(cell(w, 2, EntryCol::colAmount), "");
        EXPECT_EQ(w.txtGross->text(), "500000000000000.00");
        // Half of 500 trillion brings the gross to 750 trillion, which fits, so the same line is
        // accepted without starting it again.
        enter(w, "0.5");
        EXPECT_EQ(cell(w, 2, EntryCol::colAmount), "250000000000000.00");
        EXPECT_EQ(w.txtGross->text(), "750000000000000.00");
        w.Unload();
    });
}

TEST_F(AssessmentEntry, ThePriceLockIsOneForAllRowsAndTheTwentiethRowIsTheLast)
{
    open([this](frmIndividualAssess& w) {
        ui::FlexGrid& grid = *w.grdEntry;
        // The row is scrolled into view first, since the twentieth may lie outside it. The model
        // does not count the heading, hence row - 1. CellRect() is relative to the grid and the
        // click to its viewport, so the viewport's offset is taken off.
        auto click = [&grid](int row, int col) {
            grid.scrollTo(grid.model()->index(row - 1, col));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.CellRect(row, col).center() - grid.viewport()->pos());
        };
        chooseOccupantAndRevenue(w);
        addLine(w, "CR", 1, "3");
        EXPECT_EQ(cell(w, 1, EntryCol::colAmount), "45000.00");
        // Entering an earlier quantity puts 1 there at once; its amount waits for Enter.
        click(1, EntryCol::colQuantity);
        EXPECT_EQ(at(w), Cell(1, EntryCol::colQuantity));
        EXPECT_EQ(cell(w, 1, EntryCol::colQuantity), "1");
        EXPECT_EQ(cell(w, 1, EntryCol::colAmount), "45000.00");
        // Enter accepts the 1 that replaced the earlier 3, so the amount falls from 45,000 to
        // 15,000. The move then goes on to the next line's code.
        enter(w);
        EXPECT_EQ(cell(w, 1, EntryCol::colAmount), "15000.00");
        EXPECT_EQ(at(w), Cell(2, EntryCol::colCode));

        modals.On<frmSearchRevenue>([](frmSearchRevenue& list) { pick(list, 1); });
        enter(w, "PK");
        // Row 2 now has an item with an unconfirmed price. The rest of the test depends on leaving
        // it like that.
        EXPECT_FALSE(w.Locked(EntryCol::colPrice));
        // The clerk goes on at the twentieth row before confirming the price; moving onto an empty cell
        // begins the line at its code.
        click(20, EntryCol::colPrice);
        EXPECT_EQ(at(w), Cell(20, EntryCol::colCode));
        // The handler set for row 2 still answers, so this search also takes the list's second
        // item, CR-301. The next Enter confirms its price and locks the price column for the whole
        // grid.
        enter(w, "CR");
        enter(w);
        EXPECT_TRUE(w.Locked(EntryCol::colPrice));
        dialogs.Expect("Data entry is limited to 20 items only.").WithStyle(ui::vbInformation);
        // There is no next line to move to, so the message is shown and the cell stays where it
        // is, but the amount has already been worked out and is kept.
        enter(w, "1");
        EXPECT_EQ(at(w), Cell(20, EntryCol::colQuantity));
        EXPECT_EQ(cell(w, 20, EntryCol::colAmount), "15000.00");

        // The twentieth row's confirmed price closed the second row's too.
        click(2, EntryCol::colPrice);
        EXPECT_EQ(at(w), Cell(2, EntryCol::colPrice));
        EXPECT_FALSE(w.txtEntry->isVisible());
        // The price still reads as the list gave it, without cents, because it was never
        // confirmed. It can no longer be opened, as the lock belongs to the column and not to the
        // row.
        EXPECT_EQ(cell(w, 2, EntryCol::colPrice), "1500");
        // Moving with the keys enters the cell moved to.
        click(1, EntryCol::colPrice);
        // The locked price cell opens no editor, so the grid itself receives the arrow key.
        QTest::keyClick(w.grdEntry, Qt::Key_Right);
        EXPECT_EQ(at(w), Cell(1, EntryCol::colQuantity));
        EXPECT_TRUE(w.txtEntry->isVisible());
        w.Unload();
    });
}

TEST_F(AssessmentEntry, SaveTakesANumberPerLineAndPrintsTheOccupantsAssessment)
{
    report::ShowRecorder shows;
    open([this](frmIndividualAssess& w) {
        chooseOccupantAndRevenue(w);
        typeInto(w.txtRemarks, "december");
        w.dtpPeriod->SetValue(QDate(2026, 12, 1));
        // The remarks and the period took the focus away from the grid. Clicking the code cell
        // opens the editor that addLine() types into.
        QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {},
                          w.grdEntry->CellRect(1, EntryCol::colCode).center() - w.grdEntry->viewport()->pos());
        addLine(w, "CR", 1, "1");
        addLine(w, "PK", 1, "2");
        addLine(w, "CR", 2, "1.5");
        // 15,000 for one CR-301, 3,000 for two PK-01 and 18,000 for one and a half CR-302.
        EXPECT_EQ(w.txtGross->text(), "36000.00");
        expectSaveQuestion();
        dialogs.Expect("Data has been successfully saved!").WithStyle(ui::vbInformation).WithTitle("Notification");
        support::Click(w.cmdSave);
        // One call goes out per line, top to bottom, with numbers following the counter's 104.
        // Each passes the line's amount and not the unit price, so two slots at 1,500 go as 3000,
        // 2. The remarks were typed in lower case and are posted in upper case.
        EXPECT_EQ(savedBills(),
                  QStringList({"Billing..sp_Tolv_SaveBill '01001R', '01001B', 'ALCANTARA, RAMON SISON', '105R', '28', "
                               "'12/01/2026', '00123', 15000, 1,'CR-301','1001','DECEMBER'",
                               "Billing..sp_Tolv_SaveBill '01001R', '01001B', 'ALCANTARA, RAMON SISON', '106R', '28', "
                               "'12/01/2026', '00123', 3000, 2,'PK-01','1001','DECEMBER'",
                               "Billing..sp_Tolv_SaveBill '01001R', '01001B', 'ALCANTARA, RAMON SISON', '107R', '28', "
                               "'12/01/2026', '00123', 18000, 1.5,'CR-302','1001','DECEMBER'"}));
        // The window stays, cleared for the next occupant.
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(w.txtDoctorID->text(), "");
        EXPECT_EQ(w.txtOccupant->text(), "");
        EXPECT_EQ(w.txtRevenueID->text(), "");
        EXPECT_EQ(w.txtRemarks->text(), "");
        // The period goes back to the workstation's day and does not keep the one just posted.
        EXPECT_EQ(w.dtpPeriod->Value(), QDate(2026, 12, 10));
        EXPECT_EQ(w.txtGross->text(), "0.00");
        EXPECT_EQ(line(w, 1), QStringList({"", "", "", "", ""}));
        EXPECT_EQ(line(w, 0), QStringList({"Code", "Description", "Price", "Quantity", "Amount"}));
        w.Unload();
    });
    // Three lines moved the counter from 104 to 107, the last number used.
    EXPECT_EQ(count("Select RentalNum from Billing..tbAssessmentNum"), 107);
    db::Recordset rs = connection_->Execute("Select RefNum, HospNum, IDNum, RevenueID, ItemID, Amount, Quantity, "
                                            "DoctorID, Remarks from Billing..tbCashAssessment where RefNum in "
                                            "('105R','106R','107R') order by RefNum");
    QStringList rows;
    // Joining a row's fields into one text lets a single comparison show any column that differs.
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << rs.Fields(i).Text();
        rows << values.join('|');
    }
    EXPECT_EQ(rows, QStringList({"105R|01001R|01001B|28|CR-301|15000|1|1001|DECEMBER",
                                 "106R|01001R|01001B|28|PK-01|3000|2|1001|DECEMBER",
                                 "107R|01001R|01001B|28|CR-302|18000|1.5|1001|DECEMBER"}));
    // The three lines share one report. Its parameters give the period as both the first and the
    // last day, then the occupant's code and the hospital's name and address from the fixture.
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records().first();
    EXPECT_TRUE(shown.layoutPath.endsWith("REPORTS_DEMO\\RentalDetailed.rpt"));
    EXPECT_EQ(shown.parameters,
              (QVariantList{"12/01/2026", "12/01/2026", "1001", "DEMO GENERAL HOSPITAL", "1 Main St."}));
    EXPECT_EQ(shown.caption, "RENTALS");
    EXPECT_FALSE(shown.showGroupTree);
    EXPECT_FALSE(shown.directPrint);
    EXPECT_TRUE(shown.modalViewer);
}

TEST_F(AssessmentEntry, TheOccupantAndRemarksTakeNoMoreThanTheirColumnsHold)
{
    report::ShowRecorder shows;
    open([this](frmIndividualAssess& w) {
        chooseOccupantAndRevenue(w);
        // The occupant's name can be typed over after the lookup, and the typed name is the one
        // posted. Both boxes cut the typing off at their limit, 100 of 120 characters and 200 of
        // 220.
        w.txtOccupant->selectAll();
        support::Type(w.txtOccupant, QString(120, 'N'));
        support::Type(w.txtRemarks, QString(220, 'R'));
        EXPECT_EQ(w.txtOccupant->text(), QString(100, 'N'));
        EXPECT_EQ(w.txtRemarks->text().size(), 200);
        QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {},
                          w.grdEntry->CellRect(1, EntryCol::colCode).center() - w.grdEntry->viewport()->pos());
        addLine(w, "CR", 1, "1");
        expectSaveQuestion();
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdSave);
        w.Unload();
    });
    // The stored lengths match what the boxes showed, so nothing more was cut on the way to the
    // table.
    EXPECT_EQ(scalar("Select Name from Billing..tbCashAssessment where RefNum = '105R'").toString(), QString(100, 'N'));
    EXPECT_EQ(scalar("Select Remarks from Billing..tbCashAssessment where RefNum = '105R'").toString().size(), 200);
}

TEST_F(AssessmentEntry, ALineWhoseCodeWasEmptiedIsNotPosted)
{
    report::ShowRecorder shows;
    open([this](frmIndividualAssess& w) {
        chooseOccupantAndRevenue(w);
        addLine(w, "CR", 1, "1");
        addLine(w, "PK", 1, "2");
        QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {},
                          w.grdEntry->CellRect(2, EntryCol::colCode).center() - w.grdEntry->viewport()->pos());
        // The code cell follows the editor at once, without Enter. The other cells keep their
        // values, which leaves a line with an amount but no code.
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        ASSERT_EQ(line(w, 2), QStringList({"", "PARKING SLOT", "1500.00", "2", "3000.00"}));
        expectSaveQuestion();
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdSave);
        // Two lines still show an amount, but the one without a code is passed over and the save
        // succeeds with the other.
        EXPECT_EQ(savedBills().size(), 1);
        w.Unload();
    });
    EXPECT_EQ(count("Select count(*) from Billing..tbCashAssessment where RefNum > '104R'"), 1);
    EXPECT_EQ(count("Select count(*) from Billing..tbCashAssessment where ItemID = 'PK-01' and RefNum > '104R'"), 0);
}

TEST_F(AssessmentEntry, RefusedSavesWriteNothing)
{
    // Each case fills the window and sets up the messages that its save must raise. The shared
    // loop below then clicks Save and checks that nothing was written.
    const struct {
        const char* name;
        std::function<void(frmIndividualAssess&)> prepare;
    } cases[] = {
        {"no line on the first row",
         [this](frmIndividualAssess& w) {
             chooseOccupantAndRevenue(w);
             QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {},
                               w.grdEntry->CellRect(2, EntryCol::colCode).center() - w.grdEntry->viewport()->pos());
             // The line is put on row 2 with row 1 left empty. An empty first row counts as no
             // entry, even though a complete line stands below it.
             addLine(w, "CR", 1, "1");
             dialogs.Expect("There are no entry to be saved!").WithStyle(ui::vbExclamation).WithTitle("Message");
         }},
        {"no occupant",
         [this](frmIndividualAssess& w) {
             // A revenue is enough to open the grid and fill a line, so the missing occupant first
             // shows at Save.
             typeInto(w.txtRevenueID, "28");
             addLine(w, "CR", 1, "1");
             dialogs.Expect("Please select an occupant to continue!").WithStyle(ui::vbInformation).WithTitle("Message");
         }},
        {"no revenue",
         [this](frmIndividualAssess& w) {
             chooseOccupantAndRevenue(w);
             addLine(w, "CR", 1, "1");
             // The revenue is emptied after the line was entered with it. Save has to look at the
             // box again and not rely on the earlier choice.
             w.txtRevenueID->setFocus();
             QTest::keyClick(w.txtRevenueID, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(w.txtRevenueID, Qt::Key_Backspace);
             dialogs.Expect("Please select a revenue to continue!").WithStyle(ui::vbInformation).WithTitle("Message");
         }},
        {"answered No",
         [this](frmIndividualAssess& w) {
             chooseOccupantAndRevenue(w);
             addLine(w, "CR", 1, "1");
             expectSaveQuestion(ui::vbNo);
         }},
        {"a zero line",
         [this](frmIndividualAssess& w) {
             chooseOccupantAndRevenue(w);
             addLine(w, "CR", 1, "1");
             // The first line is valid and must not be posted either: the lines are checked before
             // any of them is sent. The item's name follows the message text with no space
             // between.
             addLine(w, "PK", 1, "0");
             expectSaveQuestion();
             dialogs.Expect("You are not allowed to save zero quantityPARKING SLOT.").WithStyle(ui::vbOKOnly);
         }},
        {"a negative line",
         [this](frmIndividualAssess& w) {
             chooseOccupantAndRevenue(w);
             // The price is positive, but a quantity of -1 makes the amount -15,000, which is
             // refused like a negative price.
             addLine(w, "CR", 1, "-1");
             expectSaveQuestion();
             dialogs.Expect("You are not allowed to enter a negative amount.CLINIC ROOM MAB-301.")
                 .WithStyle(ui::vbOKOnly);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open([&](frmIndividualAssess& w) {
            c.prepare(w);
            // Entering the lines sent statements of its own. Clearing the log leaves only what the
            // Save click sends.
            connection_->Log().Clear();
            support::Click(w.cmdSave);
            dialogs.Verify();
            EXPECT_TRUE(savedBills().isEmpty());
            EXPECT_NE(w.txtGross->text(), "0.00") << "the lines stay for the clerk to mend";
            w.Unload();
        });
        // No number is used up by a refused save. The cases share one database, so a row or number
        // left by one would also show in those after it.
        EXPECT_EQ(count("Select RentalNum from Billing..tbAssessmentNum"), 104);
        EXPECT_EQ(count("Select count(*) from Billing..tbCashAssessment where RefNum > '104R'"), 0);
    }
}

// Puts a posting procedure in place for one test and the original back after it.
class ProcedureStandIn {
public:
    ProcedureStandIn(const QString& name, localserver::ProcedureFn standIn)
        : name_(name), original_(localserver::Registry::FindProcedure("Billing", name))
    {
        localserver::Registry::AddProcedure("Billing", name_, std::move(standIn));
    }
    ~ProcedureStandIn() { localserver::Registry::AddProcedure("Billing", name_, original_); }
    const localserver::ProcedureFn& Original() const { return original_; }

private:
    QString name_;
    localserver::ProcedureFn original_;
};

TEST_F(AssessmentEntry, AFailedLineLeavesTheLinesPostedBeforeItOutOfTheGrid)
{
    int calls = 0;
    bool failing = true;
    ProcedureStandIn saveBill("sp_Tolv_SaveBill", {});
    localserver::Registry::AddProcedure(
        "Billing", "sp_Tolv_SaveBill", [&](localserver::ProcedureContext& context, const localserver::Arguments& args) {
            // The count goes up on each call, failed or not. The first line posts, the second
            // fails, and once `failing` is cleared the later calls go through.
            if (++calls == 2 && failing)
                throw db::Error("The line could not be posted.");
            return saveBill.Original()(context, args);
        });
    report::ShowRecorder shows;
    open([&](frmIndividualAssess& w) {
        chooseOccupantAndRevenue(w);
        addLine(w, "CR", 1, "1");
        addLine(w, "PK", 1, "2");
        addLine(w, "CR", 2, "1");
        expectSaveQuestion();
        dialogs.Expect("The line could not be posted.").WithStyle(ui::vbCritical);
        support::Click(w.cmdSave);
        dialogs.Verify();
        EXPECT_TRUE(shows.Records().isEmpty()) << "no report after a failure";
        // The posted line left the grid; the lines below moved up.
        EXPECT_EQ(line(w, 1), QStringList({"PK-01", "PARKING SLOT", "1500.00", "2", "3000.00"}));
        EXPECT_EQ(line(w, 2), QStringList({"CR-302", "CLINIC ROOM MAB-302", "12000.00", "1", "12000.00"}));
        EXPECT_EQ(line(w, 3), QStringList({"", "", "", "", ""}));
        EXPECT_EQ(w.grdEntry->Rows(), 21);
        // The posted 15,000 for CR-301 is gone from the gross. What remains is 3,000 plus 12,000,
        // which happens to give the same figure.
        EXPECT_EQ(w.txtGross->text(), "15000.00");
        EXPECT_EQ(w.txtDoctorID->text(), "1001");

        // The retry sends just the two lines still in the grid. The occupant was kept as well, so
        // nothing has to be entered again.
        failing = false;
        expectSaveQuestion();
        dialogs.Expect("Data has been successfully saved!").WithStyle(ui::vbInformation).WithTitle("Notification");
        support::Click(w.cmdSave);
        w.Unload();
    });
    db::Recordset rs = connection_->Execute("Select RefNum + ' ' + ItemID from Billing..tbCashAssessment where "
                                            "RefNum > '104R' order by RefNum");
    QStringList posted;
    for (; !rs.Eof(); rs.MoveNext())
        posted << rs.Fields(0).Text();
    // PK-01 gets 106R, the number its failed attempt had taken, so the series has no gap.
    EXPECT_EQ(posted, QStringList({"105R CR-301", "106R PK-01", "107R CR-302"}))
        << "the failed line's number was given back; no line posted twice";
    EXPECT_EQ(shows.Records().size(), 1);
}

TEST_F(AssessmentEntry, WithoutACounterRowNothingIsPosted)
{
    // With the row gone there is no number to issue. The save must stop with its message before
    // the first posting call and keep both lines in the grid.
    exec({"Delete from Billing..tbAssessmentNum"});
    open([this](frmIndividualAssess& w) {
        chooseOccupantAndRevenue(w);
        addLine(w, "CR", 1, "1");
        addLine(w, "PK", 1, "1");
        expectSaveQuestion();
        dialogs
            .Expect("No assessment number could be issued: the rental assessment counter is missing. Nothing was "
                    "saved.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Message");
        support::Click(w.cmdSave);
        EXPECT_EQ(line(w, 1)[0], "CR-301");
        EXPECT_EQ(line(w, 2)[0], "PK-01");
        w.Unload();
    });
    EXPECT_TRUE(savedBills().isEmpty());
    // Counts the whole table rather than the rows above 104R, because a line numbered 0R would
    // sort below that and be missed.
    EXPECT_EQ(count("Select count(*) from Billing..tbCashAssessment"), 10) << "the demo's lines only, no 0R";
}

} // namespace
