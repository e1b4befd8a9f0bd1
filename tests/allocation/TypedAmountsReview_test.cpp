/*
 * Runs tables of typed and pasted amounts through the editable cells of the allocation windows and
 * compares what the cell shows, what the totals show and what the database stores. A pass resets
 * the rows it will read back, opens a window, puts the entry into the open editor, leaves it in
 * one of the listed ways and saves. A refused entry must leave the cell as it was and nothing
 * posted. The expected dialogs are queued before the key or click that raises them.
 */
#include "AllocationFixture.h"
#include "BatchFixture.h"

#include "allocation/frmAllocationPayment.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How the clerk leaves the amount he typed into a cell.
enum class ReviewLeave {
    Enter,
    Tab,
    Down,
    ClickAnotherCell,
    Save, // the save button clicked while the editor is still open
    Esc,
};

// Words the trace of a failed pass; the empty string after the switch is reached just for a value
// outside the enum.
const char* ReviewLeaveName(ReviewLeave leave)
{
    switch (leave) {
    case ReviewLeave::Enter:
        return "Enter";
    case ReviewLeave::Tab:
        return "Tab";
    case ReviewLeave::Down:
        return "Down arrow";
    case ReviewLeave::ClickAnotherCell:
        return "a click on another cell";
    case ReviewLeave::Save:
        return "the save button";
    case ReviewLeave::Esc:
        return "Esc";
    }
    return "";
}

// Puts text into an editor as the clerk does: typed key by key, or pasted over the whole entry.
void PutIntoEditor(QLineEdit* editor, const QString& text, bool paste)
{
    // The whole entry is selected first, so that both the paste and the Backspace replace the
    // amount the editor opened with.
    editor->selectAll();
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        // The text arrives through the clipboard in one piece, so a filter that looks at single
        // keys does not see its characters.
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        // The old amount is removed by a key of its own, so it is gone even if the first typed
        // character is rejected.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }
}

// Hands out the window's default instance, so a pass has to end with it closed, by a save or by
// Unload, before the next pass opens it. The stay, account and receipt are set before Show because
// the window needs them when it opens.
frmAllocationPayment& OpenReviewAllocation()
{
    frmAllocationPayment& w = frmAllocationPayment::Default();
    w.FormType = "P";
    w.AdmissionNumber = "100";
    w.HospNum = "00001234";
    w.AccountNum = "C001";
    w.CompanyID = "C001";
    w.PxName = "CRUZ, JUAN P";
    w.AdmDate = "12/01/2026";
    w.Remittance = "10000";
    w.CheckNum = "CHK-1";
    w.DocNum = "LS1";
    w.Show(ui::Modeless);
    w.cmdOptions[1]->setFocus();
    return w;
}

// The cell's rectangle is in the grid's coordinates and the click goes to the viewport, so the
// centre is mapped from one to the other.
void ClickReviewFlexCell(ui::FlexGrid& grid, int row, int col)
{
    const QRect cell = grid.CellRect(row, col);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->mapFrom(&grid, cell.center()));
}

const QString kReviewSaveQuestion = "Are you sure you want to save the allocated entries?";
const QString kReviewNoAmount = "Please enter a valid amount!";

} // namespace

// A fee's Amount cell of the allocation window, left by every way a clerk leaves a cell, typed or pasted: the
// cell shows what the fee line stores, or refuses with the cell as it was, the editor on it, and nothing stored.
TEST_F(AllocationTest, AFeeCellLeftByAnyWayShowsWhatItStores)
{
    struct Case {
        const char* entry;
        bool paste;
        const char* stored; // "" where the cell refuses the entry
        // The ways of leaving the cell to run for this entry, each in a pass of its own.
        QList<ReviewLeave> leaves;
    };
    // Esc is not in this list. The first case adds it, and there it is expected to keep the typed
    // amount as 100.13, just as Enter does.
    const QList<ReviewLeave> all = {ReviewLeave::Enter, ReviewLeave::Tab, ReviewLeave::Down,
                                    ReviewLeave::ClickAnotherCell, ReviewLeave::Save};
    // Half a cent rounds up, so 100.125 is stored as 100.13 and 0.005 as 0.01. The pasted 1,000.50
    // loses its comma, since this grid shows plain amounts.
    const QList<Case> cases = {
        {"100.125", false, "100.13", all + QList<ReviewLeave>{ReviewLeave::Esc}},
        {"1,000.50", true, "1000.50", all},
        {"0.005", true, "0.01", {ReviewLeave::ClickAnotherCell, ReviewLeave::Save}},
        {"abc", false, "", all},
        {"12x", true, "", {ReviewLeave::Enter, ReviewLeave::Down, ReviewLeave::Save}},
        // Half a cent more than the money range holds rounds beyond it.
        {"922337203685477.585", false, "", {ReviewLeave::Enter, ReviewLeave::ClickAnotherCell}},
    };
    for (const Case& c : cases) {
        for (ReviewLeave leave : c.leaves) {
            SCOPED_TRACE(QString("%1 %2, left by %3")
                             .arg(c.paste ? "pasted" : "typed", c.entry, ReviewLeaveName(leave))
                             .toStdString());
            // The passes share one database. Without this reset the lines and the spent part of
            // LS1 from one pass would enter the sums and the remaining amount of the next.
            exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'",
                  "UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'"});
            frmAllocationPayment& w = OpenReviewAllocation();
            ui::FlexGrid& grid = *w.grdRevenueEntry;
            // Row 1 is the fee of doctor 1001 and column 5 its Amount, which opens at 1000.00.
            ClickReviewFlexCell(grid, 1, 5);
            ASSERT_EQ(grid.Col(), 5);
            PutIntoEditor(w.txtRevenueEntry, c.entry, c.paste);
            const QString stored = c.stored;
            // A refusal shows one message whichever way the cell is left. A click on Save with a
            // good entry goes on to the question and the notice within the same click, while the
            // other ways raise no dialog yet.
            if (stored.isEmpty()) {
                dialogs.Expect(kReviewNoAmount);
            } else if (leave == ReviewLeave::Save) {
                dialogs.Expect(kReviewSaveQuestion).Answer(ui::vbYes);
                dialogs.Expect("Data has been successfully saved!");
            }
            switch (leave) {
            case ReviewLeave::Enter:
                support::Press(w.txtRevenueEntry, Qt::Key_Return);
                break;
            case ReviewLeave::Tab:
                support::Press(w.txtRevenueEntry, Qt::Key_Tab);
                break;
            case ReviewLeave::Down:
                support::Press(w.txtRevenueEntry, Qt::Key_Down);
                break;
            case ReviewLeave::ClickAnotherCell:
                // The click aims at another row and another column, so the check below can tell
                // whether a refusal kept the grid on row 1, column 5.
                ClickReviewFlexCell(grid, 2, 4);
                break;
            case ReviewLeave::Save:
                support::Click(w.cmdOptions[0]);
                break;
            case ReviewLeave::Esc:
                support::Press(w.txtRevenueEntry, Qt::Key_Escape);
                break;
            }
            // The cell must still hold its opening 1000.00 with the focus in the editor. The
            // window is then closed without a save, so no line of LS1 may exist.
            if (stored.isEmpty()) {
                EXPECT_EQ(grid.TextMatrix(1, 5), "1000.00");
                EXPECT_EQ(QList<int>({grid.Row(), grid.Col()}), QList<int>({1, 5}));
                EXPECT_EQ(w.focusWidget(), w.txtRevenueEntry.data());
                w.Unload();
                EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
                continue;
            }
            // The Save pass has already saved and closed the window. The others compare the cell
            // first and save now.
            if (leave != ReviewLeave::Save) {
                EXPECT_EQ(grid.TextMatrix(1, 5), stored);
                dialogs.Expect(kReviewSaveQuestion).Answer(ui::vbYes);
                dialogs.Expect("Data has been successfully saved!");
                support::Click(w.cmdOptions[0]);
            }
            EXPECT_FALSE(w.IsLoaded());
            const QVariant fp = scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND "
                                       "ItemID = '1001' AND RevenueID = 'FP'");
            // A sum over no rows is NULL and becomes an empty string here, so a missing line fails
            // the comparison instead of passing as zero.
            EXPECT_EQ(fp.isNull() ? QString() : lang::PlainAmount(lang::CCur(fp)), stored);
            // The receipt also pays the second doctor's untouched 500.00. With 100.13 stored,
            // 10000 - 100.13 - 500 leaves 9399.87.
            EXPECT_EQ(lang::CCur(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'")),
                      lang::Currency(10000) - lang::CCur(stored) - lang::Currency(500));
        }
    }
}

// The hospital bill's discount typed and then the save button clicked straight from the box: the discount,
// the net and the lines stored agree to the cent.
TEST_F(AllocationTest, ADiscountLeftByTheSaveButtonIsStoredAsShown)
{
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'",
              "UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'"});
        frmAllocationPayment& w = OpenReviewAllocation();
        support::Focus(w.txtAmount[3]);
        support::Type(w.txtAmount[3], "5000");
        dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
        support::Press(w.txtAmount[3], Qt::Key_Return);
        support::Focus(w.txtAmount[1]);
        // The box has to round 100.125 to 100.13 before the question appears, and the net has to
        // follow: 5000 - 100.13 = 4899.87.
        PutIntoEditor(w.txtAmount[1], "100.125", paste);
        // The boxes as the question is asked are what the clerk confirms.
        QString discountShown, netShown;
        dialogs.Expect(kReviewSaveQuestion).Answer(ui::vbYes).WhileShown([&] {
            discountShown = w.txtAmount[1]->text();
            netShown = w.txtAmount[0]->text();
        });
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        EXPECT_EQ(discountShown, "100.13");
        // The net is compared as money rather than as text, so the way the box formats it does not
        // matter.
        EXPECT_EQ(lang::CurrencyOrZero(netShown), lang::CCur(QString("4899.87"))) << netShown.toStdString();
        const QString line = "SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND IDNum = '100' "
                             "AND RevenueID = '%1'";
        // The discount is stored on the CD line and the net on the CP line, and together they make
        // up the 5000 that was typed.
        EXPECT_EQ(lang::PlainAmount(lang::CCur(scalar(line.arg("CD")))), "100.13");
        EXPECT_EQ(lang::PlainAmount(lang::CCur(scalar(line.arg("CP")))), "4899.87");
    }
}

namespace {

// A reports folder holding a stand-in verification layout, so the posting can print.
struct ReviewLayout {
    // Deleted with its contents when the struct goes, so the struct has to live as long as the
    // test posts and prints.
    QTemporaryDir dir;
    ReviewLayout()
    {
        QFile::copy(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_DEMO/AllocationVerification.rpt",
                    dir.path() + "/AllocationVerification.rpt");
        // This is shared state, so the struct is created before the first batch is posted.
        ModTOLV::ReportsFolder = dir.path();
    }
};

// Rows and columns count from 1 here and from 0 in the table's model, so cell (1, 8) is index (0,
// 7). The rectangle is already in viewport coordinates and needs no mapping.
void ClickReviewGridCell(ctlGrid& grid, int row, int col)
{
    QTableWidget* table = grid.grdGrid;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row - 1, col - 1)).center());
}

// Opens the editor of a batch grid's cell with a click (the grid's first entry is spent first, as the control
// refuses it without a word) and puts the text in, typed or pasted.
void OpenReviewCell(ctlGrid& grid, int row, int col, const QString& text, bool paste)
{
    QWidget* window = grid.window();
    window->activateWindow();
    // The keys and the focus checks that follow depend on the window being active, so wait for
    // that before the first click.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ClickReviewGridCell(grid, row, col);
    QTest::keyClick(grid.txtEntry, Qt::Key_Return);
    // The Enter that spends the first entry may have moved the grid on, so the cell is clicked
    // again if it is no longer the current one.
    if (grid.Row() != row || grid.Col() != col)
        ClickReviewGridCell(grid, row, col);
    ASSERT_TRUE(grid.txtEntry->isVisible());
    PutIntoEditor(grid.txtEntry, text, paste);
}

} // namespace

// The hospital bill's discount of the batch list, left by every way a clerk leaves a cell, typed or pasted past
// the key filter: the cell and the list's discount total show what is posted, or the cell refuses, its total
// unchanged, and nothing is posted.
TEST_F(BatchTest, AListDiscountLeftByAnyWayIsPostedAsShown)
{
    // Declared outside the loops, so the layout and the recorder stay in place for every posting
    // of the test.
    ReviewLayout layout;
    report::ShowRecorder printed;
    struct Case {
        const char* entry;
        bool paste;
        const char* shown; // "" where the cell refuses the entry
        QList<ReviewLeave> leaves;
    };
    // Enter is missing here and is named by the cases that use it.
    const QList<ReviewLeave> all = {ReviewLeave::Tab, ReviewLeave::Down, ReviewLeave::ClickAnotherCell,
                                    ReviewLeave::Save};
    // This grid shows thousands separators, so 1,000.50 keeps its comma. Read as a number, 1e15
    // would lie above the 922,337,203,685,477.5807 a Currency can hold.
    const QList<Case> cases = {
        {"100.125", false, "100.13", all},
        {"100.125", true, "100.13", {ReviewLeave::Enter, ReviewLeave::Save}},
        {"1,000.50", true, "1,000.50", {ReviewLeave::Enter, ReviewLeave::ClickAnotherCell}},
        {"5+", false, "", all},
        {"abc", true, "", {ReviewLeave::Enter, ReviewLeave::Tab, ReviewLeave::Save}},
        {"1e15", true, "", {ReviewLeave::Enter}},
        {"922337203685477.585", false, "", {ReviewLeave::Enter}},
    };
    for (const Case& c : cases) {
        for (ReviewLeave leave : c.leaves) {
            SCOPED_TRACE(QString("%1 %2, left by %3")
                             .arg(c.paste ? "pasted" : "typed", c.entry, ReviewLeaveName(leave))
                             .toStdString());
            // Both line tables are cleared of OR1 and its amount is put back to 20000, so a pass
            // does not see what the one before it posted.
            exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1'",
                  "DELETE FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'",
                  "UPDATE Billing..tbCashLumpSum SET Amount = 20000 WHERE RefNum = 'OR1'"});
            const QString shown = c.shown;
            batch([&](frmBatchAllocation& w) {
                loadInvoice(w, "TI-1");
                w.txtORNumber->setText("OR1");
                w.cmdReceipt->click();
                ctlGrid& grid = *w.grdPatient;
                // Column 8 of the patient list is the hospital bill's discount, and txtCD shows
                // the list's total of it.
                OpenReviewCell(grid, 1, 8, c.entry, c.paste);
                if (shown.isEmpty()) {
                    dialogs.Expect(kReviewNoAmount);
                } else if (leave == ReviewLeave::Save) {
                    dialogs.Expect(kReviewSaveQuestion).Answer(ui::vbYes);
                    dialogs.Expect("Lumpsum Payment has been successfully allocated!");
                }
                switch (leave) {
                case ReviewLeave::Enter:
                    QTest::keyClick(grid.txtEntry, Qt::Key_Return);
                    break;
                case ReviewLeave::Tab:
                    QTest::keyClick(grid.txtEntry, Qt::Key_Tab);
                    break;
                case ReviewLeave::Down:
                    QTest::keyClick(grid.txtEntry, Qt::Key_Down);
                    break;
                case ReviewLeave::ClickAnotherCell:
                    ClickReviewGridCell(grid, 2, 9);
                    break;
                case ReviewLeave::Save:
                    QTest::mouseClick(w.cmdAllocate, Qt::LeftButton);
                    break;
                case ReviewLeave::Esc:
                    QTest::keyClick(grid.txtEntry, Qt::Key_Escape);
                    break;
                }
                if (shown.isEmpty()) {
                    EXPECT_EQ(grid.GetText(1, 8), "0.00");
                    EXPECT_EQ(w.txtCD->text(), "0.00");
                    EXPECT_EQ(w.focusWidget(), grid.txtEntry);
                    // Closed without posting. The return leaves just this script, so the stored
                    // amounts are still checked below.
                    w.Unload();
                    return;
                }
                // The posting has already run in this pass; what it stored is compared after the
                // script.
                if (leave == ReviewLeave::Save)
                    return;
                EXPECT_EQ(grid.GetText(1, 8), shown);
                EXPECT_EQ(w.txtCD->text(), shown);
                dialogs.Expect(kReviewSaveQuestion).Answer(ui::vbYes);
                dialogs.Expect("Lumpsum Payment has been successfully allocated!");
                QTest::mouseClick(w.cmdAllocate, Qt::LeftButton);
            });
            const QVariant cd = scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND "
                                       "RefNum = 'OR1' AND RevenueID = 'CD'");
            // No CD line counts as zero, and so does the empty text of a refused case, so one
            // comparison serves both outcomes.
            EXPECT_EQ(cd.isNull() ? lang::Currency() : lang::CCur(cd), lang::CurrencyOrZero(shown));
            if (shown.isEmpty())
                EXPECT_EQ(lang::CCur(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR1'")),
                          lang::Currency(20000));
        }
    }
}

// A minus sign the key filter keeps out of a batch amount cell, pasted in: the list never posts a negative
// discount or tax, and what it posts is what the cell shows.
TEST_F(BatchTest, APastedNegativeIsNeverPostedFromTheList)
{
    ReviewLayout layout;
    report::ShowRecorder printed;
    for (const int col : {8, 9}) {
        SCOPED_TRACE(col == 8 ? "HB Disc" : "HB WTax");
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1'",
              "DELETE FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'",
              "UPDATE Billing..tbCashLumpSum SET Amount = 20000 WHERE RefNum = 'OR1'"});
        QString shown;
        batch([&](frmBatchAllocation& w) {
            loadInvoice(w, "TI-1");
            w.txtORNumber->setText("OR1");
            w.cmdReceipt->click();
            ctlGrid& grid = *w.grdPatient;
            OpenReviewCell(grid, 1, col, "-500", true);
            QTest::keyClick(grid.txtEntry, Qt::Key_Return);
            // The test does not fix what the cell makes of -500. It reads the result and requires
            // that neither the cell nor a posted line is below zero.
            shown = grid.GetText(1, col);
            dialogs.Expect(kReviewSaveQuestion).Answer(ui::vbYes);
            dialogs.Expect("Lumpsum Payment has been successfully allocated!");
            QTest::mouseClick(w.cmdAllocate, Qt::LeftButton);
        });
        EXPECT_FALSE(lang::CurrencyOrZero(shown) < lang::Currency()) << "the cell shows " << shown.toStdString();
        // The lowest amount is read because a sum could hide one negative line among positive
        // ones. NULL means that no line of the code was posted, which is accepted.
        const QVariant posted = scalar(QString("SELECT min(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100' "
                                               "AND RefNum = 'OR1' AND RevenueID = '%1'")
                                           .arg(col == 8 ? "CD" : "WT"));
        EXPECT_FALSE(!posted.isNull() && lang::CCur(posted) < lang::Currency())
            << "posted " << posted.toString().toStdString();
    }
}

// A doctor's payment typed into the per-doctor window and the save button clicked with the editor still open:
// the cell, the payment total and the stored row agree; a refused entry stores nothing.
TEST_F(BatchTest, ADoctorsFeeLeftByTheSaveButtonIsStoredAsShown)
{
    struct Case {
        const char* entry;
        bool paste;
        const char* shown;
    };
    const QList<Case> cases = {
        {"100.125", false, "100.13"}, {"1,000.50", true, "1,000.50"}, {"5+", false, ""}, {"abc", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.paste ? "pasted" : "typed", c.entry).toStdString());
        // The stored doctor rows are removed, so that the sum at the end of the pass holds just
        // what this pass saved.
        exec({"DELETE FROM Billing..BatchInvoicePatientList_PF"});
        const QString shown = c.shown;
        batch([&](frmBatchAllocation& w) {
            loadInvoice(w, "TI-1");
            // Browse is emitted directly below and opens the per-doctor window for the current
            // cell, so the row, the column and the window's script have to be set first.
            w.grdPatient->SetRow(1);
            w.grdPatient->SetCol(11);
            modals.On<frmBatchInvoiceProf>([&](frmBatchInvoiceProf& f) {
                OpenReviewCell(*f.grdProf, 1, 6, c.entry, c.paste);
                if (shown.isEmpty())
                    dialogs.Expect(kReviewNoAmount);
                QTest::mouseClick(f.cmdSave, Qt::LeftButton);
                if (shown.isEmpty()) {
                    // A refused entry keeps the window open with its cell and total at 0.00, so
                    // the script has to close it with Cancel.
                    EXPECT_TRUE(f.IsLoaded());
                    EXPECT_EQ(f.grdProf->GetText(1, 6), "0.00");
                    EXPECT_EQ(f.lblTotalDeduction->text(), "0.00");
                    EXPECT_EQ(f.focusWidget(), f.grdProf->txtEntry);
                    f.cmdCancel->click();
                    return;
                }
                // An accepted entry is expected to close the window. If it did not, the script
                // records the failure and cancels, so the checks after it can still run.
                if (f.IsLoaded()) {
                    ADD_FAILURE() << "the window stayed open with " << f.grdProf->GetText(1, 6).toStdString();
                    f.cmdCancel->click();
                }
            });
            emit w.grdPatient->Browse();
            // Back in the list, the doctors' payment has to appear both in column 11 of the
            // patient's row and in the txtFP total.
            EXPECT_EQ(w.grdPatient->GetText(1, 11), shown.isEmpty() ? "0.00" : shown);
            EXPECT_EQ(lang::CurrencyOrZero(w.txtFP->text()), lang::CurrencyOrZero(shown));
        });
        const QVariant fp = scalar("SELECT sum(FP) FROM Billing..BatchInvoicePatientList_PF WHERE IDNum = '100' AND "
                                   "Itemid = '1001'");
        EXPECT_EQ(fp.isNull() ? lang::Currency() : lang::CCur(fp), lang::CurrencyOrZero(shown));
    }
}
