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
    editor->selectAll();
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }
}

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
        QList<ReviewLeave> leaves;
    };
    const QList<ReviewLeave> all = {ReviewLeave::Enter, ReviewLeave::Tab, ReviewLeave::Down,
                                    ReviewLeave::ClickAnotherCell, ReviewLeave::Save};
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
            exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'",
                  "UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'"});
            frmAllocationPayment& w = OpenReviewAllocation();
            ui::FlexGrid& grid = *w.grdRevenueEntry;
            ClickReviewFlexCell(grid, 1, 5);
            ASSERT_EQ(grid.Col(), 5);
            PutIntoEditor(w.txtRevenueEntry, c.entry, c.paste);
            const QString stored = c.stored;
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
                ClickReviewFlexCell(grid, 2, 4);
                break;
            case ReviewLeave::Save:
                support::Click(w.cmdOptions[0]);
                break;
            case ReviewLeave::Esc:
                support::Press(w.txtRevenueEntry, Qt::Key_Escape);
                break;
            }
            if (stored.isEmpty()) {
                EXPECT_EQ(grid.TextMatrix(1, 5), "1000.00");
                EXPECT_EQ(QList<int>({grid.Row(), grid.Col()}), QList<int>({1, 5}));
                EXPECT_EQ(w.focusWidget(), w.txtRevenueEntry.data());
                w.Unload();
                EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
                continue;
            }
            if (leave != ReviewLeave::Save) {
                EXPECT_EQ(grid.TextMatrix(1, 5), stored);
                dialogs.Expect(kReviewSaveQuestion).Answer(ui::vbYes);
                dialogs.Expect("Data has been successfully saved!");
                support::Click(w.cmdOptions[0]);
            }
            EXPECT_FALSE(w.IsLoaded());
            const QVariant fp = scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND "
                                       "ItemID = '1001' AND RevenueID = 'FP'");
            EXPECT_EQ(fp.isNull() ? QString() : lang::PlainAmount(lang::CCur(fp)), stored);
            EXPECT_EQ(lang::CCur(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'")),
                      lang::Currency(10000) - lang::CCur(stored) - lang::Currency(500));
        }
    }
}

// A fee typed as no amount and left by a click on another row's cell, then Save: the save refuses it with the
// editor back on that cell, and nothing is stored.
TEST_F(AllocationTest, AFeeLeftByAClickIsStillCheckedAtSave)
{
    for (const char* typed : {"abc", "-"}) {
        SCOPED_TRACE(typed);
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'",
              "UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'"});
        frmAllocationPayment& w = OpenReviewAllocation();
        ui::FlexGrid& grid = *w.grdRevenueEntry;
        ClickReviewFlexCell(grid, 1, 5);
        PutIntoEditor(w.txtRevenueEntry, typed, false);
        // The click is refused as every way of leaving the cell is; Save asks again.
        dialogs.Expect(kReviewNoAmount);
        ClickReviewFlexCell(grid, 2, 4);
        const QString left = grid.TextMatrix(1, 5);
        dialogs.Expect(kReviewNoAmount);
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(QList<int>({grid.Row(), grid.Col()}), QList<int>({1, 5})) << "the cell shows " << left.toStdString();
        EXPECT_EQ(w.focusWidget(), w.txtRevenueEntry.data());
        if (w.IsLoaded())
            w.Unload();
        EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
        EXPECT_EQ(lang::CCur(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'")),
                  lang::Currency(10000));
    }
}

// The hospital bill's discount typed and then the save button clicked straight from the box: the discount,
// the net and the lines stored agree to the cent.
TEST_F(AllocationTest, ADiscountLeftByTheSaveButtonIsStoredAsShown)
{
    {
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'",
              "UPDATE Billing..tbCashLumpSum SET Amount = 10000 WHERE RefNum = 'LS1'",
              "UPDATE Billing..tbTolvPartition SET Amount = 6500, HospBill = 5000, ProfFee = 1500 WHERE IDNum = "
              "'100' AND AccountNum = 'C001'"});
        frmAllocationPayment& w = OpenReviewAllocation();
        support::Focus(w.txtAmount[3]);
        support::Type(w.txtAmount[3], "5000");
        dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
        support::Press(w.txtAmount[3], Qt::Key_Return);
        support::Focus(w.txtAmount[1]);
        support::Type(w.txtAmount[1], "100.125");
        // The boxes as the question is asked are what the clerk confirms.
        QString discountShown, netShown;
        dialogs.Expect(kReviewSaveQuestion).Answer(ui::vbYes).WhileShown([&] {
            discountShown = w.txtAmount[1]->text();
            netShown = w.txtAmount[0]->text();
        });
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        EXPECT_EQ(discountShown, "100.13");
        EXPECT_EQ(lang::CurrencyOrZero(netShown), lang::CCur(QString("4899.87"))) << netShown.toStdString();
        const QString line = "SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1' AND IDNum = '100' "
                             "AND RevenueID = '%1'";
        EXPECT_EQ(scalar(line.arg("CD")).toString(), "100.13");
        EXPECT_EQ(scalar(line.arg("CP")).toString(), "4899.87");
    }
}

namespace {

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
    // The platform does not report a window shown again as active by itself: the support call makes it so.
    support::Activate(grid.window());
    ClickReviewGridCell(grid, row, col);
    QTest::keyClick(grid.txtEntry, Qt::Key_Return);
    if (grid.Row() != row || grid.Col() != col)
        ClickReviewGridCell(grid, row, col);
    ASSERT_TRUE(grid.txtEntry->isVisible());
    PutIntoEditor(grid.txtEntry, text, paste);
}

} // namespace

// The hospital bill's discount of the batch list left in the open editor when the clerk clicks "Allocate
// Payments": it is taken as Enter takes it (the row's payment recomputed), and the cell and the list's discount
// total shown when the clerk confirms are what is posted; a text that is no amount is refused wherever it is left,
// with the editor kept on the cell and nothing posted.
TEST_F(BatchTest, AListDiscountNotConfirmedByEnterIsPostedAsShown)
{
    VerificationLayout layout;
    report::ShowRecorder printed;
    struct Case {
        const char* entry;
        bool paste;
        ReviewLeave leave;
        const char* shown; // "" where the cell refuses the entry
    };
    const QList<Case> cases = {
        {"100.125", false, ReviewLeave::Save, "100.13"},
        {"0.005", false, ReviewLeave::Save, "0.01"},
        {"5+", false, ReviewLeave::Tab, ""},
        {"5+", false, ReviewLeave::Save, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2, left by %3")
                         .arg(c.paste ? "pasted" : "typed", c.entry, ReviewLeaveName(c.leave))
                         .toStdString());
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1'",
              "DELETE FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'",
              "UPDATE Billing..tbCashLumpSum SET Amount = 20000 WHERE RefNum = 'OR1'"});
        QString cell;
        QString total;
        QString payment;
        const bool refused = !*c.shown;
        batch([&](frmBatchAllocation& w) {
            loadInvoice(w, "TI-1");
            w.txtORNumber->setText("OR1");
            w.cmdReceipt->click();
            ctlGrid& grid = *w.grdPatient;
            OpenReviewCell(grid, 1, 8, c.entry, c.paste);
            EXPECT_EQ(grid.txtEntry->text(), c.entry);
            const auto confirm = [&] {
                dialogs.Expect(kReviewSaveQuestion)
                    .Answer(ui::vbYes)
                    .WhileShown([&cell, &total, &payment, grid = &grid, window = &w] {
                        cell = grid->GetText(1, 8);
                        total = window->txtCD->text();
                        payment = grid->GetText(1, 7);
                    });
                dialogs.Expect("Lumpsum Payment has been successfully allocated!");
            };
            if (refused)
                dialogs.Expect(kReviewNoAmount);
            else if (c.leave == ReviewLeave::Save)
                confirm();
            if (c.leave == ReviewLeave::Save)
                QTest::mouseClick(w.cmdAllocate, Qt::LeftButton);
            else
                QTest::keyClick(grid.txtEntry, c.leave == ReviewLeave::Tab ? Qt::Key_Tab : Qt::Key_Return);
            if (refused) {
                EXPECT_EQ(grid.GetText(1, 8), "0.00");
                EXPECT_EQ(w.txtCD->text(), "0.00");
                EXPECT_EQ(w.focusWidget(), grid.txtEntry)
                    << (w.focusWidget() ? w.focusWidget()->metaObject()->className() : "no focus");
                w.Unload();
                return;
            }
            if (c.leave != ReviewLeave::Save) {
                confirm();
                QTest::mouseClick(w.cmdAllocate, Qt::LeftButton);
            }
        });
        const QVariant cd = scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND "
                                   "RefNum = 'OR1' AND RevenueID = 'CD'");
        const lang::Currency posted = cd.isNull() ? lang::Currency() : lang::CCur(cd);
        if (refused) {
            EXPECT_EQ(posted, lang::Currency());
            continue;
        }
        EXPECT_EQ(cell, c.shown);
        EXPECT_EQ(total, cell);
        EXPECT_EQ(posted, lang::CurrencyOrZero(cell))
            << "the cell showed " << cell.toStdString() << ", the row's payment " << payment.toStdString();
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
    const QList<Case> cases = {{"100.125", false, "100.13"}, {"0.005", false, "0.01"}, {"5+", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.paste ? "pasted" : "typed", c.entry).toStdString());
        exec({"DELETE FROM Billing..BatchInvoicePatientList_PF"});
        const QString shown = c.shown;
        batch([&](frmBatchAllocation& w) {
            loadInvoice(w, "TI-1");
            w.grdPatient->SetRow(1);
            w.grdPatient->SetCol(11);
            modals.On<frmBatchInvoiceProf>([=, this](frmBatchInvoiceProf& f) {
                OpenReviewCell(*f.grdProf, 1, 6, c.entry, c.paste);
                EXPECT_EQ(f.grdProf->txtEntry->text(), c.entry);
                if (shown.isEmpty())
                    dialogs.Expect(kReviewNoAmount);
                QTest::mouseClick(f.cmdSave, Qt::LeftButton);
                if (shown.isEmpty()) {
                    EXPECT_TRUE(f.IsLoaded());
                    EXPECT_EQ(f.grdProf->GetText(1, 6), "0.00");
                    EXPECT_EQ(f.lblTotalDeduction->text(), "0.00");
                    EXPECT_EQ(f.focusWidget(), f.grdProf->txtEntry);
                    f.cmdCancel->click();
                    return;
                }
                if (f.IsLoaded()) {
                    ADD_FAILURE() << "the window stayed open with " << f.grdProf->GetText(1, 6).toStdString();
                    f.cmdCancel->click();
                }
            });
            emit w.grdPatient->Browse();
            EXPECT_EQ(w.grdPatient->GetText(1, 11), shown.isEmpty() ? "0.00" : shown);
            EXPECT_EQ(lang::CurrencyOrZero(w.txtFP->text()), lang::CurrencyOrZero(shown));
        });
        const QVariant fp = scalar("SELECT sum(FP) FROM Billing..BatchInvoicePatientList_PF WHERE IDNum = '100' AND "
                                   "Itemid = '1001'");
        EXPECT_EQ(fp.isNull() ? lang::Currency() : lang::CCur(fp), lang::CurrencyOrZero(shown));
    }
}
