/*
 * Drives the promissory note window as a clerk would and checks what it shows, sends, stores and
 * prints. Most tests open the window through openNote with a stay number, type into its controls,
 * and click cmdOptions, where 0 saves and prints, 1 cancels and 2 reprints. The outcome is then
 * read from three places: the connection's statement log, the row in tbTolvPromisory, and the
 * recorded report shows. Dialogs and modal windows are announced before the action that raises
 * them, and the ModTOLV globals that pick a client's variant are set before the window opens. The
 * last two tests leave the window out and call SavePromisoryNote directly, to check how numbers
 * are drawn under concurrency.
 */
#include "NotesFixture.h"
#include "core/Session.h"

#include "lookup/ctlGrid.h"
#include "lookup/frmARSearcher.h"
#include "notes/PromisoryRules.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/LocalServer.h"
#include "platform/ui/DatePicker.h"
#include "support/OddAmounts.h"
#include "support/UiDriver.h"
#include "support/db/ServerConnection.h"
#include "support/db/Workstations.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Blank entries are kept, so a caller can check that the list starts with an empty choice as well
// as which names follow it.
QStringList comboItems(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// Columns run from 1 to 9 because column 0 is a zero-width column that shows nothing. Row 0 holds
// the headings, so makers start at row 1. An untouched row comes back as nine empty strings, which
// is why the tests compare against QStringList(9, QString()).
QStringList makerRow(frmPromisory& w, int row)
{
    QStringList cells;
    for (int c = 1; c <= 9; ++c)
        cells << w.grdMaker->GetText(row, c);
    return cells;
}

} // namespace

// The stay owes 6000 on the hospital bill and 3000 in doctors' fees, so with no deductions the
// total stays 6000 and the amount due is 6000 + 3000 = 9000. The deduction box stays empty rather
// than showing a zero. The other tests build on these same starting figures.
TEST_F(NotesTest, ANewNoteTakesTheNextNumberTheBusinessDayAndTheStaysCurrentFigures)
{
    // Clearing here, before the window opens, makes sent[0] the first statement of the opening
    // itself, so the checks by position below hold.
    connection_->Log().Clear();
    openNote("100", [&](frmPromisory& w) {
        EXPECT_EQ(w.txtPN->text(), "00000128");
        EXPECT_TRUE(w.txtPN->isVisible());
        EXPECT_FALSE(w.txtBIRPN->isVisible());
        EXPECT_EQ(w.dtpDueDate->Value(), kBusinessDay);
        EXPECT_EQ(w.dtpNoticeDate->Value(), kBusinessDay);
        for (ui::DatePicker* date : w.txtSDate)
            EXPECT_EQ(date->Value(), kBusinessDay);
        EXPECT_EQ(w.txtInterestRate->text(), "0");
        EXPECT_EQ(w.txtARBalance->text(), "6000");
        EXPECT_EQ(w.txtTotal->text(), "6000");
        EXPECT_EQ(w.txtPF->text(), "3,000.00");
        EXPECT_EQ(w.txtAmount->text(), "9000");
        EXPECT_EQ(w.txtDeduction->text(), "");
        EXPECT_EQ(comboItems(*w.cboMD), (QStringList{"", "DR. ALCANTARA, RAMON"}));
        EXPECT_EQ(w.cboMD->currentIndex(), -1);
        EXPECT_EQ(w.grdMaker->Cols(), 10);
        EXPECT_EQ(w.grdMaker->Rows(), 6);
        EXPECT_EQ(w.grdMaker->GetText(0, 1), "ID");
        EXPECT_EQ(w.grdMaker->GetText(0, 9), "REMARKS");
        EXPECT_EQ(w.grdMaker->GetColWidth(0), 0);
        EXPECT_EQ(makerRow(w, 1), QStringList(9, QString()));
        EXPECT_TRUE(w.Frame4->isVisible());
        EXPECT_FALSE(w.Frame3->isVisible());
        EXPECT_FALSE(w.Frame2->isVisible());
    });
    const QStringList sent = connection_->Log().Texts();
    // The checks below index into the list, so a shorter log has to stop the test here instead of
    // reading past its end.
    ASSERT_GE(sent.size(), 6);
    // The note's command checks the right first.
    EXPECT_EQ(sent[0], "Select * From BILLING..tbFinancialUserSettings WHERE UserID = '00123' and FormType = '3'");
    EXPECT_EQ(sent[1], "Billing..sp_TOLV_LoadPromisory '100'");
    // The number is proposed from the highest one stored plus one, padded to eight digits: the
    // query answers 128 and the box shows 00000128. Nothing is reserved by this read, so the
    // number can still be taken by someone else before the save.
    EXPECT_EQ(sent[2], "Select Max(Convert(Int, PnNumber )) + 1 as PnNumber From Billing..tbTolvPromisory");
    EXPECT_EQ(sent.last(), "Billing..sp_Billing_LoadPF '100'");
}

// The note asks for what the stay still owes on both sides: a payment of the doctor's fee leaves the fee, and with it
// the amount due, as much lower as a payment of the hospital bill leaves the bill.
TEST_F(NotesTest, TheFeesAndTheBillAreWhatTheStayStillOwesOfThem)
{
    // Two payments, one on each side. The 'FP' line names doctor 1001 and takes 1000 off the fee,
    // 3000 - 1000 = 2000. The 'PY' line names no item and takes 2000 off the bill, 6000 - 2000 =
    // 4000. The amount due is then 4000 + 2000 = 6000.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', 'F1', "
          "'FP', '1001', 1000, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', 'P1', "
          "'PY', '', 2000, 'C')"});
    openNote("100", [&](frmPromisory& w) {
        EXPECT_EQ(w.txtARBalance->text(), "4000");
        EXPECT_EQ(w.txtPF->text(), "2,000.00");
        EXPECT_EQ(w.txtAmount->text(), "6000");
    });
}

TEST_F(NotesTest, TheFirstNoteOfTheSystemIsNumberOne)
{
    // On an empty table Max() yields NULL, and NULL + 1 is still NULL, so the numbering has to
    // turn that into 1 by itself. This pins that case.
    exec({"DELETE FROM Billing..tbTolvPromisory"});
    openNote("100", [](frmPromisory& w) { EXPECT_EQ(w.txtPN->text(), "00000001"); });
}

// Separates what is read back from what is worked out anew. Dates, remarks, rate, signers and
// schedule come from the row, while the stored Amount 100, HospBill 100, ProfFee 50 and deduction
// 99 are passed over for figures computed at opening.
TEST_F(NotesTest, AStoredNoteShowsAsStoredWithTheStaysCurrentFiguresAndItsSigners)
{
    // The stored amounts are deliberately unlike the stay's real ones, so a window that merely
    // echoed the row would fail. The NULL PromisoryDate checks that a date never stored falls back
    // to the business day, and XX9 is a maker code with no record behind it.
    exec({"INSERT INTO Billing..tbTolvPromisory (IDNum, PnNumber, Amount, DueDate, PromisoryDate, Remarks, "
          "InterestRate, deduction, HospBill, ProfFee, loa, MBF, CreditCard, ApprovedBy, Terms, Add1, Addval1, "
          "Additional1, AdditionalValue1, Guarantee1, Guarantee2, Description1, SAmount1, Sdate1, MakerCode, "
          "CoMakerCode, CoMaker3, CoMaker4, CoMaker5, TCT, PostDated) VALUES ('100', '00000042', 100, "
          "'2027-01-15 00:00:00', NULL, 'PAY MONTHLY', 2.5, 99, 100, 50, 5, 0, 0, 'DR. REYES', 'MONTHLY', 'WATCH', "
          "300, '  RING ', ' 250. ', 500, 300, 'FIRST', 1000, '2027-01-31 00:00:00', 'CM001', 'CM002', 'XX9', '', '', "
          "1, 1)"});
    openNote("100", [&](frmPromisory& w) {
        EXPECT_EQ(w.txtPN->text(), "00000042");
        EXPECT_EQ(w.dtpDueDate->Value(), QDate(2027, 1, 15));
        EXPECT_EQ(w.dtpNoticeDate->Value(), kBusinessDay);
        EXPECT_EQ(w.txtRemarks->toPlainText(), "PAY MONTHLY");
        EXPECT_EQ(w.txtInterestRate->text(), "2.5");
        EXPECT_EQ(w.txtLOA->text(), "5");
        // The deductions are their parts' sum, and the totals the stay's figures now.
        EXPECT_EQ(w.txtDeduction->text(), "5");
        // The bill is still 6000 and the deductions are 5 + 0 + 0 = 5, giving a total of 5995.
        // Adding the fee of 3000 makes 8995. The guarantee total further down is worked out the
        // same way, 500 + 300 = 800.
        EXPECT_EQ(w.txtARBalance->text(), "6000");
        EXPECT_EQ(w.txtTotal->text(), "5995");
        EXPECT_EQ(w.txtPF->text(), "3,000.00");
        EXPECT_EQ(w.txtAmount->text(), "8995");
        EXPECT_EQ(w.txtAdd[0]->text(), "WATCH");
        EXPECT_EQ(w.txtAddVal[0]->text(), "300");
        EXPECT_EQ(w.txtGuaranteeTotal->text(), "800");
        EXPECT_EQ(w.txtDescription[0]->text(), "FIRST");
        EXPECT_EQ(w.txtSAmount[0]->text(), "1000");
        EXPECT_EQ(w.txtSDate[0]->Value(), QDate(2027, 1, 31));
        // The collateral kinds are YUTE's only.
        EXPECT_FALSE(w.chkTCT->isChecked());
        // The row stores only codes for the makers; name, address, telephone and remarks are
        // looked up by code at opening. An unknown code such as XX9 is kept in its cell with the
        // rest of the row blank, so opening a note does not lose it.
        EXPECT_EQ(makerRow(w, 1), (QStringList{"CM001", "LAGMAN, ROBERTO S.", "POBLACION 4100", "555-0142", "BROTHER",
                                               "LUNTIAN SHIPPING", "PIER 4", "555-0300", "GOOD PAYER"}));
        EXPECT_EQ(makerRow(w, 2).mid(0, 4), (QStringList{"CM002", "QUINTO, MARILYN ", "MALIGAYA 4102", "0917-555"}));
        EXPECT_EQ(makerRow(w, 3), (QStringList{"XX9", "", "", "", "", "", "", "", ""}));
    });
}

// One stored row is opened under five client settings. The row carries both pairs of columns for
// the first additional, Add1 with Addval1 and Additional1 with AdditionalValue1, filled
// differently so the text shown tells which pair was read.
TEST_F(NotesTest, TheClientChoosesLabelsFramesAdditionalsAndTheNumbersBox)
{
    exec({"INSERT INTO Billing..tbTolvPromisory (IDNum, PnNumber, Add1, Addval1, Additional1, AdditionalValue1, TCT, "
          "RCM, PostDated, MakerCode, CoMakerCode, CoMaker3, CoMaker4, CoMaker5) VALUES ('100', '00000042', 'WATCH', "
          "300, '  RING ', ' 250. ', 1, 0, 1, '', '', '', '', '')"});
    // The expectations for one setting: the three flags tell which of Frame4, Frame3 and Frame2 is
    // visible, and kinds also tells whether the stored collateral ticks are shown. The last two
    // are the texts of the first additional and its value.
    struct Case {
        const char* client;
        short bir;
        const char* admitting;
        bool deductions, guarantees, kinds;
        const char* add1;
        const char* addVal1;
    };
    // QWT and the setting with the BIR sequence on read the second pair of columns and trim it, so
    // '  RING ' shows as RING and ' 250. ' as 250., with its trailing point kept. The other three
    // read Add1 and Addval1.
    const Case cases[] = {
        {"ZUQ", 0, "P.N. IN CHARGE", true, false, false, "WATCH", "300"},
        {"YUTE", 0, "Admitting", true, false, true, "WATCH", "300"},
        {"GASPO", 0, "Admitting", false, true, false, "WATCH", "300"},
        {"QWT", 0, "Admitting", true, false, false, "RING", "250."},
        {"DEFAULT", 1, "Admitting", true, false, false, "RING", "250."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        ModTOLV::ClientCode = c.client;
        ModTOLV::ActivateBIRPrintSequence = c.bir;
        openNote("100", [&](frmPromisory& w) {
            EXPECT_EQ(w.lblAdmitting->text(), c.admitting);
            if (QString(c.client) == "ZUQ") {
                EXPECT_EQ(w.lblAR->text(), "ACCOUNTANT");
                EXPECT_EQ(w.lblBilling->text(), "ADMIN. ASST.");
            }
            EXPECT_EQ(w.Frame4->isVisible(), c.deductions);
            EXPECT_EQ(w.Frame3->isVisible(), c.guarantees);
            EXPECT_EQ(w.Frame2->isVisible(), c.kinds);
            EXPECT_EQ(w.chkTCT->isChecked(), c.kinds);
            EXPECT_EQ(w.chkPostDated->isChecked(), c.kinds);
            // RCM is stored as 0 and stays unticked under all five settings, YUTE included, so the
            // ticks above come from the row and are not simply all switched on.
            EXPECT_FALSE(w.chkRCM->isChecked());
            EXPECT_EQ(w.txtAdd[0]->text(), c.add1);
            EXPECT_EQ(w.txtAddVal[0]->text(), c.addVal1);
            EXPECT_EQ(w.txtPN->isVisible(), c.bir == 0);
            EXPECT_EQ(w.txtBIRPN->isVisible(), c.bir == 1);
            // With the BIR sequence on, the visible box shows a placeholder, but the hidden txtPN
            // still holds the note's own number.
            if (c.bir == 1) {
                EXPECT_EQ(w.txtBIRPN->text(), "[AUTO]");
                EXPECT_EQ(w.txtPN->text(), "00000042");
            }
        });
    }
}

// Follows the chain of totals: deductions lower the hospital total, and that total plus the fee
// gives the amount due. With 1000 + 500 = 1500 deducted, 6000 - 1500 = 4500 and 4500 + 3000 =
// 7500.
TEST_F(NotesTest, RunningTotalsSettleAsTheBoxesAreTyped)
{
    openNote("100", [&](frmPromisory& w) {
        support::Type(w.txtLOA, "1000");
        support::Type(w.txtCreditCard, "500");
        EXPECT_EQ(w.txtDeduction->text(), "1500");
        EXPECT_EQ(w.txtTotal->text(), "4500");
        EXPECT_EQ(w.txtAmount->text(), "7500");
        // A digit typed into the hospital total is undone at once.
        support::Type(w.txtTotal, "9");
        EXPECT_EQ(w.txtTotal->text(), "4500");
        EXPECT_EQ(w.txtAmount->text(), "7500");
        // A new fee moves the amount due, which keeps what it was given while the total agrees.
        w.txtPF->selectAll();
        // The formatted 3,000.00 is selected first so the typing replaces it. The amount due
        // becomes 4500 + 1000.5 = 5500.5, with the deductions typed earlier still in force.
        support::Type(w.txtPF, "1000.5");
        EXPECT_EQ(w.txtAmount->text(), "5500.5");
    });
    // Where the guarantees show instead, their total follows them and takes no typing.
    ModTOLV::ClientCode = "GASPO";
    openNote("100", [&](frmPromisory& w) {
        // Stops this callback early if the frame is hidden, since the typing below is meant for
        // controls the clerk can see. An ASSERT inside a lambda leaves only the lambda; the
        // enclosing test goes on.
        ASSERT_TRUE(w.Frame3->isVisible());
        support::Type(w.txtGuarantee1, "500");
        support::Type(w.txtGuarantee2, "300");
        EXPECT_EQ(w.txtGuaranteeTotal->text(), "800");
        support::Type(w.txtGuaranteeTotal, "9");
        EXPECT_EQ(w.txtGuaranteeTotal->text(), "800");
    });
}

// Each caption stands in its frame's first column, left of its own box on the same row, and no two controls
// of a frame cover each other; the maker grid takes the width of its frame.
TEST_F(NotesTest, CaptionsStandLeftOfTheirBoxesAndTheMakerGridFillsItsFrame)
{
    // GASPO shows the guarantees in Frame3 in place of the deductions in Frame4, so a second
    // client is needed to have both frames laid out and measured. A frame hidden for the current
    // client is skipped below.
    for (const char* client : {"DEMO", "GASPO"}) {
        SCOPED_TRACE(client);
        ModTOLV::ClientCode = client;
        openNote("100", [&](frmPromisory& w) {
            for (QGroupBox* frame : {w.Frame1.data(), w.Frame3.data(), w.Frame4.data(), w.Frame5.data()}) {
                if (!frame->isVisible())
                    continue;
                SCOPED_TRACE(frame->title().toStdString());
                // Geometry is relative to a widget's parent, so only direct children of the same
                // frame can be compared with each other. The inner parts of a composite control
                // would bring in coordinates from another origin.
                const QList<QWidget*> children = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
                QSet<int> captionEdges;
                for (QWidget* caption : children) {
                    if (!qobject_cast<QLabel*>(caption) || !caption->isVisible())
                        continue;
                    captionEdges << caption->x();
                    const QWidget* box = nullptr; // the nearest control right of the caption, on its row
                    // The point tested uses the control's own left edge as its x, so contains() in
                    // effect asks only whether the caption's vertical centre falls within the
                    // control's height, meaning they share a row. Among those to the right of the
                    // caption, the one with the smallest x wins.
                    for (QWidget* other : children)
                        if (other->isVisible() && !qobject_cast<QLabel*>(other) && other->x() > caption->x() &&
                            other->geometry().contains(other->x(), caption->geometry().center().y()) &&
                            (!box || other->x() < box->x()))
                            box = other;
                    ASSERT_NE(box, nullptr) << caption->property("text").toString().toStdString();
                    EXPECT_LT(caption->geometry().right(), box->x())
                        << caption->property("text").toString().toStdString();
                }
                // The set keeps distinct left edges, so a size of one means the visible captions
                // line up. A frame without any visible caption would fail here too, with a size of
                // zero.
                EXPECT_EQ(captionEdges.size(), 1);
                // Comparing the pointers with < takes each pair once and never a control against
                // itself, which would always intersect.
                for (QWidget* one : children)
                    for (QWidget* other : children)
                        if (one < other && one->isVisible() && other->isVisible())
                            EXPECT_FALSE(one->geometry().intersects(other->geometry()))
                                << one->objectName().toStdString() << " over " << other->objectName().toStdString();
            }
            EXPECT_GT(w.grdMaker->width(), w.Frame6->width() * 9 / 10);
            EXPECT_GE(w.grdMaker->height(), w.grdMaker->minimumHeight());
        });
    }
}

// Covers what the key filter lets through while typing, as opposed to what is judged when a box is
// left.
TEST_F(NotesTest, AmountBoxesTakeDigitsAndAPointAndEveryBoxTakesCapitalsWithoutApostrophes)
{
    openNote("100", [&](frmPromisory& w) {
        for (QLineEdit* box : {w.txtLOA.data(), w.txtGuarantee3.data(), w.txtAddVal[2].data()}) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->clear();
            // The minus, the comma and the letter are dropped and the rest is kept: 1-2,a3.5.
            // becomes 123.5. with its second point. The filter looks at single characters, so text
            // that is no valid amount can still build up and has to be caught on leaving the box.
            support::Type(box, "1-2,a3.5.");
            EXPECT_EQ(box->text(), "123.5.");
            // No amount: the clerk deletes it before leaving the box.
            box->selectAll();
            support::Press(box, Qt::Key_Delete);
        }
        // The schedule amounts do not share that filter: minus and comma both go in. What such a
        // box accepts is decided when it is left.
        support::Type(w.txtSAmount[0], "-1,5");
        EXPECT_EQ(w.txtSAmount[0]->text(), "-1,5");
        w.txtSAmount[0]->selectAll();
        support::Press(w.txtSAmount[0], Qt::Key_Delete);
        support::Type(w.txtApprovedBy, "dr. o'neil");
        EXPECT_EQ(w.txtApprovedBy->text(), "DR. ONEIL");
    });
}

// Tries the first and the last box of the six additionals and of the seven schedule descriptions.
// Of 120 characters typed, 100 stay, so overlong text is cut while typing and never reaches the
// save.
TEST_F(NotesTest, TheAdditionalsAndTheScheduleTakeNoMoreThanTheirColumnsHold)
{
    openNote("100", [&](frmPromisory& w) {
        for (QLineEdit* box : {w.txtAdd[0].data(), w.txtAdd[5].data(), w.txtDescription[0], w.txtDescription[6]}) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->clear();
            support::Type(box, QString(120, 'A'));
            EXPECT_EQ(box->text(), QString(100, 'A'));
        }
    });
}

// Each odd amount pasted into every amount box (past the key filter) shows, once the box is left, what the
// note stores, or is refused with the focus on the box; a refused box put back as it was stores what it held.
// The amount due and the fee keep the sign the stay gives them; what the clerk adds is never below zero.
TEST_F(NotesTest, EveryAmountBoxShowsWhatTheNoteStoresOrIsRefused)
{
    // Ties a box's object name to the column its amount is saved in. takesNegative marks the boxes
    // where a negative amount is stored instead of refused.
    struct Box {
        const char* name;
        const char* column;
        bool takesNegative;
    };
    const struct {
        const char* client;
        QList<Box> boxes; // the amount due last: the boxes before it move it
    } clients[] = {
        {"DEMO",
         {{"txtInterestRate", "InterestRate", false},
          {"txtLOA", "loa", false},
          {"txtCreditCard", "CreditCard", false},
          {"txtMBF", "MBF", false},
          {"txtAddVal1", "Addval1", false},
          {"txtSAmount_0", "SAmount1", false},
          {"txtPF", "ProfFee", true},
          {"txtAmount", "Amount", true}}},
        {"GASPO", {{"txtGuarantee1", "Guarantee1", false}, {"txtGuarantee4", "Guarantee4", false}}},
    };
    for (const auto& client : clients) {
        ModTOLV::ClientCode = client.client;
        for (const support::OddAmount& odd : support::OddAmounts()) {
            SCOPED_TRACE(QString("%1 %2").arg(client.client, odd.typed).toStdString());
            // Each odd amount starts from a stay without a note. Otherwise the window would open
            // with what the previous round stored, and the texts remembered in before would be
            // those.
            exec({"DELETE FROM Billing..tbTolvPromisory WHERE IDNum = '100'"});
            const QString stored = odd.stored;
            QStringList expected;
            openNote("100", [&](frmPromisory& w) {
                for (const Box& b : client.boxes) {
                    SCOPED_TRACE(b.name);
                    auto* box = w.findChild<QLineEdit*>(b.name);
                    ASSERT_NE(box, nullptr);
                    const QString before = box->text();
                    // Pasting over the selection replaces the whole text and goes around the
                    // filter on typed keys, so the check made on leaving the box is the one under
                    // test.
                    auto paste = [&](const QString& text) {
                        support::Focus(box);
                        QGuiApplication::clipboard()->setText(text);
                        box->selectAll();
                        box->paste();
                    };
                    paste(odd.typed);
                    // An empty stored means the text is no amount at all. A negative one is
                    // refused as well, unless the box is one of those that take it. Both cases
                    // give the same message and keep the focus.
                    if (stored.isEmpty() || (stored.startsWith('-') && !b.takesNegative)) {
                        dialogs.Expect("Please enter a valid amount").WithStyle(ui::vbInformation);
                        support::Press(box, Qt::Key_Tab);
                        dialogs.Verify();
                        EXPECT_EQ(QApplication::focusWidget(), box);
                        // Putting the old text back must let the focus leave without a message.
                        // The expectation is then the amount that text stands for, not its
                        // spelling, so a fee shown with a thousands comma still compares equal to
                        // the stored number.
                        paste(before);
                        support::Press(box, Qt::Key_Tab);
                        expected << lang::PlainAmount(lang::CurrencyOrZero(before));
                        continue;
                    }
                    support::Press(box, Qt::Key_Tab);
                    EXPECT_EQ(box->text(), stored);
                    expected << stored;
                }
                dialogs.Expect("Data successfully saved");
                support::Click(w.cmdOptions[0]);
            });
            // Both branches above add exactly one entry per box, so position i in expected belongs
            // to client.boxes[i]. The column is passed through PlainAmount as well, so both sides
            // are written in the same form.
            for (int i = 0; i < expected.size(); ++i)
                EXPECT_EQ(lang::PlainAmount(
                              lang::CCur(scalar(QString("SELECT %1 FROM Billing..tbTolvPromisory WHERE IDNum = '100'")
                                                    .arg(client.boxes[i].column)))),
                          expected[i])
                    << client.boxes[i].column;
        }
    }
}

// The remarks take many lines and have no length of their own: the save refuses more than their column holds,
// with the focus on them and nothing stored.
TEST_F(NotesTest, RemarksLongerThanTheirColumnAreRefusedAtTheSave)
{
    openNote("100", [&](frmPromisory& w) {
        support::Focus(w.txtRemarks);
        // 600 characters, one line break and 400 more make 1001, one over the limit, which shows
        // that the line break counts.
        w.txtRemarks->insertPlainText(QString(600, 'R') + "\n" + QString(400, 'S'));
        dialogs.Expect("Remarks can hold no more than 1000 characters.").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(QApplication::focusWidget(), w.txtRemarks.data());
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toInt(), 0);
        // The cursor stands at the end after the insertion, so one Backspace brings the text down
        // to exactly 1000, the longest that is accepted. The same window then saves without being
        // reopened.
        support::Press(w.txtRemarks, Qt::Key_Backspace);
        dialogs.Expect("Data successfully saved");
        support::Click(w.cmdOptions[0]);
    });
    EXPECT_EQ(scalar("SELECT Remarks FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toString().size(), 1000);
}

// Two clerks open one stay's stored note before either saves. The save sends the whole note back, so the
// second one to save would write the first clerk's collateral back as it was: it is refused naming what
// changed, and not told as saved.
TEST_F(NotesTest, ANoteChangedOnAnotherWorkstationIsNotWrittenOver)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    // Declared outside the callback because it has to stay open across several steps. The order
    // matters: both windows must have loaded the note before either saves, so second loads while
    // first is already open and then saves before it.
    frmPromisory second;
    openNote("200", [&](frmPromisory& first) {
        AsWorkstation(other, [&] {
            second.AdmissionNumber = "200";
            second.HospNum = "00001234";
            second.Load();
            second.Show(ui::Modeless);
            support::Type(second.txtCollateral, "LAND TITLE");
        });
        support::Type(first.txtTermofPayment, "MONTHLY");
        AsWorkstation(other, [&] {
            dialogs.Expect("Data successfully saved");
            support::Click(second.cmdOptions[0]);
        });
        // The clerk at the second window typed only the collateral, yet twenty columns are named,
        // because that save also wrote the figures and dates the window had filled in. Terms is
        // not among them, since the second window left it empty.
        dialogs
            .Expect("The promissory note of stay 200 was changed on another workstation since it was loaded (HospNum, "
                    "Amount, DueDate, PromisoryDate, InterestRate, deduction, HospBill, ProfFee, ARBalance, loa, "
                    "CreditCard, MBF, Collateral, Sdate1, Sdate2, Sdate3, Sdate4, Sdate5, Sdate6, Sdate7). Nothing was "
                    "saved: please close the window and open it again.\r\nAn error occured while saving "
                    "the data!")
            .WithTitle("Error")
            .WithStyle(ui::vbCritical);
        support::Click(first.cmdOptions[0]);
        EXPECT_TRUE(first.IsLoaded());
    });
    EXPECT_EQ(scalar("SELECT Collateral FROM Billing..tbTolvPromisory WHERE IDNum = '200'").toString(), "LAND TITLE");
    // The first window's MONTHLY must not have reached the row. ISNULL makes the check hold
    // whether the column was left NULL or stored as an empty text.
    EXPECT_EQ(scalar("SELECT ISNULL(Terms, '') FROM Billing..tbTolvPromisory WHERE IDNum = '200'").toString(), "");
}

// Plays the co-maker list through handlers that stand in for the clerk: one picks an entry, the
// other closes the list without a choice. The row to fill is the grid's current one, so it is set
// before each browse.
TEST_F(NotesTest, BrowseTakesACoMakerFromTheListOrSaysNone)
{
    openNote("100", [&](frmPromisory& w) {
        w.grdMaker->SetRow(2);
        w.grdMaker->SetCol(1);
        modals.On<frmARSearcher>([](frmARSearcher& list) {
            EXPECT_EQ(list.Caption(), "List of Co-Makers");
            list.Valid = true;
            list.ResultCode = "CM003";
            list.Description = "LAGDAMEO, ANA R.";
            list.Unload();
        });
        w.grdMaker_Browse();
        // The handler hands back only a code and a name; the address in the row therefore comes
        // from a lookup by that code. The telephone cell is blank for this maker.
        EXPECT_EQ(makerRow(w, 2).mid(0, 4), (QStringList{"CM003", "LAGDAMEO, ANA R.", "SAN ROQUE 4103", ""}));
        modals.On<frmARSearcher>([](frmARSearcher& list) {
            list.Valid = false;
            list.Unload();
        });
        w.grdMaker->SetRow(3);
        dialogs.Expect("Co-Maker Code does not exist...").WithStyle(ui::vbCritical);
        w.grdMaker_Browse();
        EXPECT_EQ(makerRow(w, 3), QStringList(9, QString()));
    });
}

// A typed code is matched whatever its case and fills the row, cm002 becoming CM002. An unknown
// one is refused and its cell emptied, unlike an unknown code in a stored note, which stays in the
// grid when the note is opened.
TEST_F(NotesTest, ACodeTypedInTheIdColumnIsLookedUp)
{
    openNote("100", [&](frmPromisory& w) {
        w.grdMaker->SetRow(1);
        w.grdMaker->SetCol(1);
        w.grdMaker->ShowEntry();
        support::Type(w.grdMaker->txtEntry, "cm002");
        support::Press(w.grdMaker->txtEntry, Qt::Key_Return); // the grid refuses its very first entry
        support::Press(w.grdMaker->txtEntry, Qt::Key_Return);
        EXPECT_EQ(makerRow(w, 1).mid(0, 3), (QStringList{"CM002", "QUINTO, MARILYN ", "MALIGAYA 4102"}));

        w.grdMaker->SetRow(2);
        w.grdMaker->SetCol(1);
        w.grdMaker->ShowEntry();
        support::Type(w.grdMaker->txtEntry, "ZZ");
        dialogs.Expect("Invalid Code!").WithStyle(ui::vbCritical);
        support::Press(w.grdMaker->txtEntry, Qt::Key_Return);
        EXPECT_EQ(w.grdMaker->GetText(2, 1), "");
    });
}

// Follows one note through the whole Save/Print: the number drawn, the procedure call, the stored
// row, the two reports, and the next opening.
TEST_F(NotesTest, SavePrintStoresTheNoteUnderTheNumberFreeAtTheSaveAndPrintsItWithItsFees)
{
    openNote("100", [&](frmPromisory& w) {
        // The window proposed 128, then stay 300 takes it. The save must draw again, and the
        // highest number plus one is now 129, which is what the call, the row and the printed note
        // have to carry.
        EXPECT_EQ(w.txtPN->text(), "00000128");
        // Another workstation's note took the number proposed: this one takes the next.
        exec({"INSERT INTO Billing..tbTolvPromisory (IDNum, PnNumber) VALUES ('300', '00000128')"});
        w.txtRemarks->setPlainText("  PAY BY JANUARY  ");
        w.txtApprovedBy->setText("DR. REYES");
        // The percent sign is accepted and left out of the call, which sends 12. The remarks set
        // above are likewise sent trimmed, while the report receives them with their spaces.
        w.txtInterestRate->setText("12%");
        w.grdMaker->SetText(1, 1, "CM001");
        // The cells are set directly, without the lookup a typed code would trigger, so the call
        // carries this name as it stands. After reopening, the name shown is LAGMAN, ROBERTO S.,
        // because it is looked up again by CM001.
        w.grdMaker->SetText(1, 2, "ROBERTO LAGMAN");
        w.cboMD->setCurrentIndex(1);
        // One schedule row entered; the rest stays as the window opened it.
        support::Type(w.txtSAmount[0], "1500");
        connection_->Log().Clear();
        dialogs.Expect("Data successfully saved").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    const QStringList sent = connection_->Log().Texts();
    const QString call = *std::find_if(
        sent.begin(), sent.end(), [](const QString& s) { return s.startsWith("Billing..sp_TOLV_UpdatePromisory"); });
    EXPECT_TRUE(call.startsWith("Billing..sp_TOLV_UpdatePromisory '100', '12/14/2026', '00000129', "
                                "'ROBERTO LAGMAN', '', 9000, 'PAY BY JANUARY', '', '', '', '', 12, 0, 6000, 3000, "
                                "6000, 0, 0, 0, '00001234', '', '12/14/2026', 'DR. REYES'"))
        << call.toStdString();
    // Counts the values by their separators, 69 separators for 70 values. This works because no
    // value here contains a comma followed by a space; one that did would be counted twice.
    EXPECT_EQ(call.count(", ") + 1, 70);
    EXPECT_EQ(scalar("SELECT PnNumber FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toString(), "00000129");

    // A save shows two reports in a fixed order, the note first and the doctors' note second. The
    // parameters are matched to the layout by position, so the indexes checked below are part of
    // what has to stay unchanged.
    ASSERT_EQ(shows.Records().size(), 2);
    const report::ShowRecord& note = shows.Records()[0];
    EXPECT_TRUE(note.layoutPath.endsWith("\\PromissoryNote.rpt"));
    ASSERT_EQ(note.parameters.size(), 68);
    EXPECT_EQ(note.parameters[2], QVariant(9000.0));
    EXPECT_EQ(note.parameters[12], "ROBERTO LAGMAN");
    EXPECT_EQ(note.parameters[19], "  PAY BY JANUARY  ");
    EXPECT_EQ(note.parameters[21], "");
    EXPECT_EQ(note.parameters[24], "00000129");
    EXPECT_EQ(note.parameters[67], "12/01/2026 - ");
    // The fees are not among the note's parameters; they come in a subreport that is given the
    // stay number and fetches them itself.
    EXPECT_EQ(note.subreports, (QList<std::pair<QString, QVariantList>>{{"ProfessionalFees", {"100"}}}));
    EXPECT_EQ(note.caption, "Promissory Note");
    const report::ShowRecord& doctors = shows.Records()[1];
    EXPECT_TRUE(doctors.layoutPath.endsWith("\\DoctorsNote.rpt"));
    EXPECT_EQ(doctors.parameters, (QVariantList{"100", "Mr. JUAN CRUZ", "12/14/2026", "Clerk", 3000.0,
                                                "DR. ALCANTARA, RAMON", "12/01/2026 - "}));
    EXPECT_EQ(doctors.caption, "Doctors Note");
    const QString printed = printedText(note);
    for (const char* shown : {"00000129", "PAY BY JANUARY", "9,000.00", "ROBERTO LAGMAN", "DR. ALCANTARA, RAMON",
                              "3,000.00", "12/01/2026 -"})
        EXPECT_TRUE(printed.contains(shown)) << shown << "\n" << printed.toStdString();
    // Nothing prints where nothing was entered: no date for the six empty schedule rows, no zero for the
    // additionals, no True or False for the collateral kinds.
    EXPECT_TRUE(printed.contains("1,500.00"));
    // The date checked is the business day, which the six untouched schedule rows also hold in the
    // window. If those rows printed their dates, the count would be 9 and not 3.
    EXPECT_EQ(printed.count("12/14/2026"), 3) << printed.toStdString();
    EXPECT_FALSE(printed.contains("False")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("True")) << printed.toStdString();
    // Looks for a zero standing alone at the end of a line, so the zeros inside amounts such as
    // 9,000.00 do not match.
    EXPECT_FALSE(printed.contains(QRegularExpression("\\s0\\s*\\n"))) << printed.toStdString();
    EXPECT_TRUE(printedText(doctors).contains("DR. ALCANTARA, RAMON"));

    // The next opening reads the note back.
    openNote("100", [&](frmPromisory& w) {
        EXPECT_EQ(w.txtPN->text(), "00000129");
        EXPECT_EQ(w.txtRemarks->toPlainText(), "PAY BY JANUARY");
        EXPECT_EQ(w.txtInterestRate->text(), "12");
        EXPECT_EQ(w.grdMaker->GetText(1, 2), "LAGMAN, ROBERTO S.");
    });
}

// The client code and the V2 switch decide three separate things: how many values the update
// procedure receives, which layout prints, and whether the fees subreport goes with it.
TEST_F(NotesTest, TheClientChoosesTheCallTheLayoutAndTheFeesSubreport)
{
    // What one setting should give: values counts the arguments of the procedure call, printed the
    // parameters of the report. The two are independent, as QWT sends six more values than the
    // others but prints the usual 68.
    struct Case {
        const char* client;
        short v2;
        int values;
        const char* layout;
        int printed;
        bool fees;
    };
    const Case cases[] = {{"DEMO", 1, 70, "\\PromissoryNoteV2.rpt", 69, true},
                          {"KRV", 0, 70, "\\PromissoryNote.rpt", 68, false},
                          {"QWT", 0, 76, "\\PromissoryNote.rpt", 68, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        ModTOLV::ClientCode = c.client;
        ModTOLV::ActivateTOLVPNV2 = c.v2;
        // Clearing the stay's note makes each round save a new one, so the three calls differ by
        // client and not by what was already stored.
        exec({"DELETE FROM Billing..tbTolvPromisory WHERE IDNum = '100'"});
        // Shows pile up over the rounds, so the count taken before the save is the index of this
        // round's note.
        const qsizetype before = shows.Records().size();
        openNote("100", [&](frmPromisory& w) {
            connection_->Log().Clear();
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
        });
        const QStringList sent = connection_->Log().Texts();
        const QString call = *std::find_if(sent.begin(), sent.end(), [](const QString& s) {
            return s.startsWith("Billing..sp_TOLV_UpdatePromisory");
        });
        EXPECT_EQ(call.count(", ") + 1, c.values);
        const report::ShowRecord& note = shows.Records()[before];
        EXPECT_TRUE(note.layoutPath.endsWith(c.layout));
        EXPECT_EQ(note.parameters.size(), c.printed);
        EXPECT_EQ(note.subreports.size(), c.fees ? 1 : 0);
        // The V2 layout takes one parameter more, 69 against 68, and has the doctors' fees of 3000
        // at position 22.
        if (c.v2 == 1)
            EXPECT_EQ(note.parameters[22], QVariant(3000.0));
    }
}

// The collateral ticks are written by an Update of their own after the note's procedure call. Both
// have to stand or fall together, otherwise a refused Update would leave a stored note without its
// ticks.
TEST_F(NotesTest, YutesFlagsLandWithTheNoteOrNothingDoes)
{
    ModTOLV::ClientCode = "YUTE";
    // The trigger is in the local database's own dialect, hence RunNative. It aborts any update
    // that sets TCT, so the procedure call goes through and the second statement fails, which is
    // the moment the rollback has to cover.
    local().RunNative("CREATE TRIGGER Billing.refuseKinds BEFORE UPDATE OF TCT ON tbTolvPromisory "
                      "BEGIN SELECT RAISE(ABORT, 'Collateral refused.'); END");
    openNote("100", [&](frmPromisory& w) {
        w.chkTCT->setChecked(true);
        w.chkPostDated->setChecked(true);
        connection_->Log().Clear();
        dialogs.Expect("Collateral refused.\r\nAn error occured while saving the data!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error");
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_TRUE(connection_->Log().Texts().contains(
            "Update Billing..tbTolvPromisory set TCT = '1', RCM = '0', CHM = '0', PostDated = '1', Others = '0' "
            "where IDNum = '100' "));
        // No row means the insert was undone along with the refused ticks, and no report may be
        // shown for a note that does not exist. The window stays open with its entries, so the
        // same click works once the trigger is gone.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toInt(), 0);
        EXPECT_TRUE(shows.Records().isEmpty());

        local().RunNative("DROP TRIGGER Billing.refuseKinds");
        dialogs.Expect("Data successfully saved");
        support::Click(w.cmdOptions[0]);
    });
    // Packs three ticks into one number, a digit each: TCT 1 + PostDated 1 * 10 + RCM 0 * 100 =
    // 11.
    EXPECT_EQ(
        scalar("SELECT TCT + PostDated * 10 + RCM * 100 FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toInt(),
        11);
}

// A reprint needs a stored note: without one the click shows nothing and leaves the window open.
// With one, it prints the texts as they stand in the window, closes it, and writes none of them
// back.
TEST_F(NotesTest, ReprintPrintsAStoredNoteAsShownAndLeavesItAsStored)
{
    openNote("100", [&](frmPromisory& w) {
        support::Click(w.cmdOptions[2]);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_TRUE(shows.Records().isEmpty());
    });
    ModTOLV::ClientCode = "KRV";
    ModTOLV::ActivateTOLVPNV2 = 1;
    exec({"INSERT INTO Billing..tbTolvPromisory (IDNum, PnNumber, ApprovedBy, MakerCode, CoMakerCode, CoMaker3, "
          "CoMaker4, CoMaker5) VALUES ('100', '00000042', 'DR. REYES', '', '', '', '', '')"});
    openNote("100", [&](frmPromisory& w) {
        w.txtApprovedBy->setText("DR. SANTOS");
        support::Click(w.cmdOptions[2]);
        EXPECT_FALSE(w.IsLoaded());
    });
    ASSERT_EQ(shows.Records().size(), 2);
    const report::ShowRecord& note = shows.Records()[0];
    EXPECT_TRUE(note.layoutPath.endsWith("\\PromissoryNote.rpt"));
    // A reprint sends 42 parameters, fewer than a save, and uses the plain layout here although
    // the V2 switch is on. It also carries the fees subreport, which KRV's save leaves out. The
    // doctors' note gets its first four values only.
    ASSERT_EQ(note.parameters.size(), 42);
    EXPECT_EQ(note.parameters[6], "DR. SANTOS");
    EXPECT_EQ(note.parameters[21], "REPRINT");
    EXPECT_EQ(note.parameters[36], "0");
    EXPECT_EQ(note.subreports.size(), 1);
    EXPECT_EQ(shows.Records()[1].parameters, (QVariantList{"100", "Mr. JUAN CRUZ", "12/14/2026", "Clerk"}));
    // The changed approver was printed but not saved: the row still names DR. REYES.
    EXPECT_EQ(scalar("SELECT ApprovedBy FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toString(), "DR. REYES");
    // What a reprint leaves out prints blank.
    const QString printed = printedText(note);
    EXPECT_TRUE(printed.contains("REPRINT"));
    EXPECT_TRUE(printed.contains("DR. SANTOS"));
    EXPECT_FALSE(printed.contains("12/01/2026"));
    EXPECT_TRUE(printedText(shows.Records()[1]).contains("Mr. JUAN CRUZ"));
}

// A note reprints what was signed: a payment after it leaves its reprint at the figures it was saved with, while the
// window shows today's, which a Save/Print would promise anew.
TEST_F(NotesTest, AReprintPrintsTheFiguresTheNoteWasSignedFor)
{
    openNote("100", [&](frmPromisory& w) {
        EXPECT_EQ(w.txtAmount->text(), "9000");
        dialogs.Expect("Data successfully saved").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    // A payment of 2000 made after the signing. The window works out 4000 + 3000 = 7000, while the
    // reprint has to stay at the 9000 that was saved.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', 'P1', "
          "'PY', '', 2000, 'C')"});
    ASSERT_EQ(shows.Records().size(), 2);
    openNote("100", [&](frmPromisory& w) {
        EXPECT_EQ(w.txtARBalance->text(), "4000");
        EXPECT_EQ(w.txtPF->text(), "3,000.00");
        EXPECT_EQ(w.txtAmount->text(), "7000");
        support::Click(w.cmdOptions[2]);
    });
    ASSERT_EQ(shows.Records().size(), 4);
    // Records 0 and 1 belong to the save, so 2 is the reprinted note and 3 its doctors' note.
    const report::ShowRecord& reprint = shows.Records()[2];
    EXPECT_EQ(reprint.parameters[21], "REPRINT");
    EXPECT_EQ(reprint.parameters[2], shows.Records()[0].parameters[2]);
    EXPECT_TRUE(printedText(reprint).contains("9,000.00"));
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toDouble(), 9000);
}

// The doctors' fees a note states are those it was signed for: 1,000.00 of the fee paid since leaves its reprint at
// 3,000.00, doctor by doctor. A note an earlier release signed, which kept no fees, reprints today's and keeps them
// from then on.
TEST_F(NotesTest, AReprintPrintsTheDoctorsFeesTheNoteWasSignedFor)
{
    // Reprints the stay's note and returns its printed text from the fees heading onward, so that
    // two reprints can be compared whole without the rest of the note taking part.
    const auto feesReprinted = [&](const QString& stay) {
        const qsizetype before = shows.Records().size();
        openNote(stay, [](frmPromisory& w) { support::Click(w.cmdOptions[2]); });
        EXPECT_GT(shows.Records().size(), before);
        const QString text = printedText(shows.Records()[before]);
        return text.mid(text.indexOf("Professional fees"));
    };
    openNote("100", [&](frmPromisory& w) {
        dialogs.Expect("Data successfully saved").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    // The older release's note of stay 200, with the same fee, kept none.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('200', 'R3', "
          "'MD', '1001', 3000, 'D')"});
    const QString signedFor = feesReprinted("100");
    EXPECT_TRUE(signedFor.contains("DR. ALCANTARA, RAMON")) << signedFor.toStdString();
    EXPECT_TRUE(signedFor.contains("3,000.00")) << signedFor.toStdString();
    // This first reprint of stay 200 matters beyond its own check: it is the moment the fees of
    // that note are kept, so it must come before the payments below.
    const QString firstReprint = feesReprinted("200");
    EXPECT_TRUE(firstReprint.contains("3,000.00")) << firstReprint.toStdString();

    // Both stays now owe 3000 - 1000 = 2000 of the fee. Equal texts afterwards show that neither
    // reprint went back to today's figures.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', 'F1', "
          "'MD', '1001', 1000, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('200', 'F2', "
          "'MD', '1001', 1000, 'C')"});
    EXPECT_EQ(feesReprinted("100"), signedFor);
    EXPECT_EQ(feesReprinted("200"), firstReprint);
}

// Cancel closes the window without asking about the changed approver, and no row appears for the
// stay.
TEST_F(NotesTest, CancelClosesWithoutSaving)
{
    openNote("100", [&](frmPromisory& w) {
        w.txtApprovedBy->setText("DR. SANTOS");
        support::Click(w.cmdOptions[1]);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toInt(), 0);
}

// Checks that the save is complete before printing starts, so a failure while printing cannot undo
// it. The clerk is told of both, first the success and then the error, and the window closes.
TEST_F(NotesTest, AnErrorAfterTheSaveIsToldAndTheNoteStaysSaved)
{
    openNote("100", [&](frmPromisory& w) {
        // The procedure is refused only from here on, because opening the window calls it too and
        // would otherwise fail before there is anything to save.
        ProcedureRefused refused("sp_Billing_LoadPF");
        dialogs.Expect("Data successfully saved");
        dialogs.Expect("Server is down.");
        support::Click(w.cmdOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    // The first report had already been shown when the refusal came; the second was not reached.
    EXPECT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(scalar("SELECT PnNumber FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toString(), "00000128");
}

// A full round trip with a different value in nearly every field, so two columns swapped between
// the save and the load would show. It runs for QWT as well, since that client sends a longer call
// and reads the additionals from other columns.
TEST_F(NotesTest, EveryFieldOfTheNoteIsStoredAndReadBack)
{
    for (const char* client : {"DEMO", "QWT"}) {
        SCOPED_TRACE(client);
        ModTOLV::ClientCode = client;
        exec({"DELETE FROM Billing..tbTolvPromisory WHERE IDNum = '100'"});
        auto fill = [](frmPromisory& w) {
            w.txtApprovedBy->setText("APPROVER");
            w.txtAdmitting->setText("ADMITTING");
            w.txtBilling->setText("BILLING");
            w.txtAR->setText("RECEIVABLE");
            w.txtCollateral->setText("LAND TITLE");
            w.txtTermofPayment->setText("MONTHLY");
            w.txtLOA->setText("100");
            w.txtCreditCard->setText("20");
            w.txtMBF->setText("3");
            w.dtpDueDate->SetValue(QDate(2027, 3, 31));
            w.dtpNoticeDate->SetValue(QDate(2027, 1, 2));
            for (int k = 0; k < 6; ++k) {
                w.txtAdd[k]->setText(QString("ITEM %1").arg(k + 1));
                w.txtAddVal[k]->setText(QString::number((k + 1) * 10));
            }
            w.txtGuarantee1->setText("11");
            w.txtGuarantee2->setText("22");
            w.txtGuarantee3->setText("33");
            w.txtGuarantee4->setText("44");
            for (int k = 0; k < 7; ++k) {
                w.txtDescription[k]->setText(QString("PART %1").arg(k + 1));
                w.txtSAmount[k]->setText(QString::number((k + 1) * 100));
                w.txtSDate[k]->SetValue(QDate(2027, k + 1, 15));
            }
            // Only the codes are filled in. CM001 to CM003 have maker records, XX4 and XX5 do not,
            // which checks that unknown codes also survive being saved and loaded, down to the
            // fifth row.
            const char* codes[5] = {"CM001", "CM002", "CM003", "XX4", "XX5"};
            for (int r = 1; r <= 5; ++r)
                w.grdMaker->SetText(r, 1, codes[r - 1]);
        };
        openNote("100", [&](frmPromisory& w) {
            fill(w);
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
        });
        // Neither figure was typed: the hospital number came with the opened stay, and ARBalance
        // holds the full bill of 6000, not the 5877 left after the 123 of deductions.
        EXPECT_EQ(scalar("SELECT HospNum FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toString(), "00001234");
        EXPECT_DOUBLE_EQ(scalar("SELECT ARBalance FROM Billing..tbTolvPromisory WHERE IDNum = '100'").toDouble(), 6000);
        openNote("100", [&](frmPromisory& w) {
            EXPECT_EQ(w.txtApprovedBy->text(), "APPROVER");
            EXPECT_EQ(w.txtAdmitting->text(), "ADMITTING");
            EXPECT_EQ(w.txtBilling->text(), "BILLING");
            EXPECT_EQ(w.txtAR->text(), "RECEIVABLE");
            EXPECT_EQ(w.txtCollateral->text(), "LAND TITLE");
            EXPECT_EQ(w.txtTermofPayment->text(), "MONTHLY");
            EXPECT_EQ(w.txtLOA->text(), "100");
            EXPECT_EQ(w.txtCreditCard->text(), "20");
            EXPECT_EQ(w.txtMBF->text(), "3");
            // Totals are worked out from the parts read back: 100 + 20 + 3 = 123 here, and 11 + 22
            // + 33 + 44 = 110 for the guarantees below.
            EXPECT_EQ(w.txtDeduction->text(), "123");
            EXPECT_EQ(w.dtpDueDate->Value(), QDate(2027, 3, 31));
            EXPECT_EQ(w.dtpNoticeDate->Value(), QDate(2027, 1, 2));
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(w.txtAdd[k]->text(), QString("ITEM %1").arg(k + 1));
                EXPECT_EQ(w.txtAddVal[k]->text(), QString::number((k + 1) * 10));
            }
            EXPECT_EQ(w.txtGuaranteeTotal->text(), "110");
            EXPECT_EQ(w.txtGuarantee4->text(), "44");
            for (int k = 0; k < 7; ++k) {
                EXPECT_EQ(w.txtDescription[k]->text(), QString("PART %1").arg(k + 1));
                EXPECT_EQ(w.txtSAmount[k]->text(), QString::number((k + 1) * 100));
                EXPECT_EQ(w.txtSDate[k]->Value(), QDate(2027, k + 1, 15));
            }
            EXPECT_EQ(w.grdMaker->GetText(3, 2), "LAGDAMEO, ANA R.");
            EXPECT_EQ(w.grdMaker->GetText(5, 1), "XX5");
        });
    }
}

// Besides the codes, the first two rows are stored with name, address and telephone in columns of
// their own. The codes are entered in reverse order, so storing by code order and not by row would
// be noticed.
TEST_F(NotesTest, TheFirstTwoRowsOfTheGridAreStoredAsTheMakerAndTheCoMaker)
{
    openNote("100", [&](frmPromisory& w) {
        for (const auto& [row, code] : {std::pair{1, "cm002"}, std::pair{2, "cm001"}}) {
            w.grdMaker->SetRow(row);
            w.grdMaker->SetCol(1);
            w.grdMaker->ShowEntry();
            support::Type(w.grdMaker->txtEntry, code);
            support::Press(w.grdMaker->txtEntry, Qt::Key_Return);
            // A second Return is sent only if the cell is still empty, which happens for the first
            // entry of a fresh grid. For the next row the first Return is enough.
            if (w.grdMaker->GetText(row, 1).isEmpty())
                support::Press(w.grdMaker->txtEntry, Qt::Key_Return); // the grid refuses its very first entry
        }
        dialogs.Expect("Data successfully saved");
        support::Click(w.cmdOptions[0]);
    });
    db::Recordset stored = connection_->Execute("SELECT MakerName, MakerAddress, MakerTelNo, CoMakerName, "
                                                "CoMakerAddress, CoMakerTelNo FROM Billing..tbTolvPromisory "
                                                "WHERE IDNum = '100'");
    QStringList columns;
    for (int i = 0; i < 6; ++i)
        columns << stored.Fields(i).Text();
    EXPECT_EQ(columns, (QStringList{"QUINTO, MARILYN ", "MALIGAYA 4102", "0917-555", "LAGMAN, ROBERTO S.",
                                    "POBLACION 4100", "555-0142"}));
}

// Workstations saving new notes at the same time, from an empty table on: every stay's note gets a number of
// its own, the very first included.
TEST(PromisoryCounter, WorkstationsSavingAtOnceNeverShareANoteNumber)
{
    // Uses a database folder of its own, removed when the test ends, because several connections
    // have to open the same files at once. Without seed data the table starts empty, which makes
    // the very first number part of the race.
    QTemporaryDir folder;
    localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::None);
    constexpr int workstations = 3, each = 8;
    const QStringList numbers =
        support::DrawnAtOnce(folder.path(), workstations, each, [](db::Connection& connection, int w, int turn) {
            notes::PromisoryNote note;
            // Gives every note a stay of its own, so the saves compete for numbers and not for one
            // row: workstation 2 in turn 7 saves stay 1000 + 2 * 8 + 7 = 1023.
            note.stay = QString::number(1000 + w * each + turn);
            note.dueDate = note.noticeDate = kBusinessDay;
            QString number;
            // Drawing the number and storing the note have to share one transaction. If they were
            // apart, another workstation could read the same highest number in between.
            session::InTransaction(
                connection, [&] { number = notes::SavePromisoryNote(connection, note, QStringLiteral("DEMO")); });
            return number;
        });
    // The set drops duplicates, so it reaches 3 * 8 = 24 only if no number was given out twice.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), workstations * each)
        << numbers.join(' ').toStdString();
    EXPECT_TRUE(numbers.contains("00000001"));
}

// On a server the notes are held with the exclusive table lock before the next number is read.
TEST_F(NotesTest, OnAServerTheNotesAreLockedBeforeTheNumberIsRead)
{
    support::ServerConnection server(connection_);
    notes::PromisoryNote note;
    note.stay = "100";
    // The lock is held until the transaction ends, so it has to be open before the save is called.
    // Outside one, the lock would go as soon as its own statement finished and protect nothing.
    server.BeginTrans();
    EXPECT_EQ(notes::SavePromisoryNote(server, note, "DEMO"), "00000128");
    server.CommitTrans();
    // Only the first two calls are compared, because the order is the point: the locking count
    // directly follows BEGIN, so nothing is read from the table before it is held.
    EXPECT_EQ(server.calls.mid(0, 2),
              QStringList({"BEGIN", "SELECT COUNT(*) FROM Billing..tbTolvPromisory WITH (TABLOCKX, HOLDLOCK)"}));
}
