/*
 * Drives the doctors' disbursement window as a user would and checks what it shows, the SQL text
 * it sends and the rows it leaves in the Billing tables. A menu command sets the window's mode,
 * then a test sets a tab's period, loads a list where the action needs one, and posts or unposts
 * it. Message boxes are announced through dialogs.Expect before the click that raises them, so
 * that order has to be kept. The last test needs no window and checks the plain text and document
 * number rules directly.
 */
#include "DoctorsFixture.h"

#include "core/frmReportViewervbModal.h"
#include "doctors/DisbursementRules.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Error.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TabbedDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Window = frmPerDoctorPerOR;

class Disbursement : public DoctorsTest {
protected:
    // Returns the shared default window, so a second open without a cancel in between changes the
    // mode of the same object. A reference taken earlier then still shows the new state.
    Window& open(const char* command)
    {
        run(command);
        return Window::Default();
    }
    // The period a user picks on a tab's two pickers.
    static void period(Window& w, int first, const QDate& start, const QDate& end)
    {
        // The pickers come in neighbouring pairs: 0 and 1 for the main tab, 2 and 3 for the card
        // tab, 4 and 5 for the check tab. Passing 4, for example, sets the start in picker 4 and
        // the end in picker 5.
        w.dtpReportDate[first]->SetValue(start);
        w.dtpReportDate[first + 1]->SetValue(end);
    }
    // Collects a grid row from column 1 on, leaving out column 0. The first cell of the result is
    // therefore grid column 1, and grid column 7, the amount, is at index 6.
    static QStringList row(ctlGrid* grid, short r)
    {
        QStringList cells;
        for (short c = 1; c < grid->Cols(); ++c)
            cells << grid->GetText(r, c);
        return cells;
    }
};

// Runs one table of commands through the same steps: open, compare the mode, run the command's own
// checks, cancel. Mode 5 is not in the table because it opens modally and needs its checks
// registered beforehand, as PostedTransactionsOpensModalWithTheStartDateOnly does.
TEST_F(Disbursement, EachCommandOpensItsMode)
{
    struct Case {
        const char* command;
        short mode;
        // Called while the window is still open in its mode; the cancel follows only afterwards.
        std::function<void(Window&)> check;
    } cases[] = {
        {"mnuDetails", 1,
         [](Window& w) {
             EXPECT_FALSE(w.optGroupWTax->isEnabled());
             EXPECT_TRUE(w.fraGroupType->isVisible());
             EXPECT_TRUE(w.SSTab1->TabEnabled(Window::TabCard));
             // One option of each group is chosen at opening.
             for (QRadioButton* chosen :
                  {w.optInPatient.data(), w.optReportOption[2], w.optAll.data(), w.optSummary.data(),
                   w.optCashNone.data(), w.optCC.data(), w.optInPatientCard.data(), w.optCardAll.data(),
                   w.Option1.data(), w.optInPatientCheck.data(), w.optAllCheck.data(), w.Option2.data(),
                   w.optOptions[0]})
                 EXPECT_TRUE(chosen->isChecked()) << chosen->objectName().toStdString();
         }},
        {"mnuSummary", 2, [](Window& w) { EXPECT_TRUE(w.fraGroupType->isVisible()); }},
        {"mnuATM", 3,
         [](Window& w) {
             EXPECT_FALSE(w.Frame3->isEnabled());
             EXPECT_FALSE(w.cmdGenerate->isEnabled());
             EXPECT_FALSE(w.cmdPostCheck->isEnabled());
             EXPECT_EQ(w.cmdViewCard->text(), "Export File");
             EXPECT_EQ(w.cmdCheckView->text(), "Export File");
             EXPECT_EQ(w.cmdView->text(), "&View Report");
             EXPECT_FALSE(w.cmdPost->isVisible());
         }},
        {"mnuSupport", 4, [](Window& w) { EXPECT_EQ(w.cmdViewCard->text(), "Generate Supporting Copy"); }},
        {"mnuAcct", 6,
         [](Window& w) {
             EXPECT_TRUE(w.Frame10->isVisible());
             EXPECT_TRUE(w.fraTransType->isVisible());
             EXPECT_FALSE(w.optGroupDate->isEnabled());
             EXPECT_FALSE(w.SSTab1->TabEnabled(Window::TabCheck));
         }},
        {"mnuUnpost", 7,
         [](Window& w) {
             EXPECT_TRUE(w.chkCheck->isVisible());
             EXPECT_EQ(w.cmdView->text(), "Unpost Transaction");
             EXPECT_FALSE(w.fraGroupType->isVisible());
         }},
        {"mnuLocalPosting", 8,
         [](Window& w) {
             EXPECT_TRUE(w.cmdPost->isVisible());
             EXPECT_FALSE(w.optAll->isEnabled());
             EXPECT_FALSE(w.optBank->isEnabled());
             EXPECT_TRUE(w.optLocal->isChecked());
             EXPECT_FALSE(w.optReportOption[2]->isEnabled());
             EXPECT_TRUE(w.optReportOption[3]->isChecked());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Window& w = open(c.command);
        EXPECT_EQ(w.ReportType, c.mode);
        EXPECT_TRUE(w.isVisible());
        // Picker 6 belongs to no period pair. It holds the remittance date and must start at the
        // same day whichever command of the table opened the window.
        EXPECT_EQ(w.dtpReportDate[6]->Value(), QDate(2026, 12, 10));
        c.check(w);
        // Cancelling must unload the window, otherwise the next command would find it open and
        // only switch its mode, carrying over the state of the case before.
        w.cmdCancel->click();
        EXPECT_FALSE(w.IsLoaded());
    }
}

// On each tab every control stands wholly inside the tabs, and none lies over another.
TEST_F(Disbursement, EachTabShowsItsControlsApartAndWhollyInSight)
{
    Window& w = open("mnuDetails");
    // Maps a control into the window's coordinates, because controls inside different frames have
    // positions relative to their own parents and could not be compared directly.
    const auto place = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
    for (const int tab : {Window::TabDetailed, Window::TabCard, Window::TabCheck}) {
        SCOPED_TRACE(tab);
        // The tab has to be selected first: controls on a page that is not current do not count as
        // visible to the window and would be left out below.
        w.SSTab1->SetTab(tab);
        QList<QWidget*> controls;
        for (QWidget* c : w.SSTab1->widget(tab)->findChildren<QWidget*>()) {
            // Group boxes are left out on purpose of this choice of types, since a frame covers
            // the controls it holds and would be reported as an overlap. Push buttons, radio
            // buttons and check boxes all come in through QAbstractButton.
            const bool control = qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) ||
                                 qobject_cast<QAbstractButton*>(c) || qobject_cast<ui::DatePicker*>(c) ||
                                 qobject_cast<ctlGrid*>(c);
            bool inner = false; // a picker's or a list's own parts
            // Walks up the parents to the window. A line edit or button inside a date picker lies
            // over that picker by design, so it must not be counted as a control of its own.
            for (QWidget* p = c->parentWidget(); p && p != &w; p = p->parentWidget())
                inner = inner || qobject_cast<ui::DatePicker*>(p) || qobject_cast<ctlGrid*>(p);
            // isVisibleTo asks whether the control would show if the window did, so controls the
            // mode hides may share a place with others.
            if (control && !inner && c->isVisibleTo(&w))
                controls << c;
        }
        // Requires at least nine controls, so that a tab whose controls were not found cannot pass
        // with empty loops.
        ASSERT_GT(controls.size(), 8);
        const QRect tabs = place(w.SSTab1);
        for (int i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(tabs.contains(place(controls[i]))) << controls[i]->objectName().toStdString();
            // Starting after i compares each pair once and keeps a control from being compared
            // with itself.
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(place(controls[i]).intersects(place(controls[j])))
                    << controls[i]->objectName().toStdString() << " over " << controls[j]->objectName().toStdString();
        }
    }
}

TEST_F(Disbursement, PostedTransactionsOpensModalWithTheStartDateOnly)
{
    // The checks are registered before the command runs, because they have to be made while the
    // modal window is up.
    modals.On<Window>([](Window& w) {
        EXPECT_EQ(w.ReportType, 5);
        EXPECT_FALSE(w.dtpReportDate[1]->isVisible());
        EXPECT_FALSE(w.Label2->isVisible());
        EXPECT_FALSE(w.cmdPost->isVisible());
        EXPECT_TRUE(w.fraReportType->isVisible());
        EXPECT_FALSE(w.SSTab1->TabEnabled(Window::TabCard));
    });
    run("mnuPosted");
    // Proves that the window really came up modally, once. Without this count the test would also
    // pass if the checks above had not run.
    EXPECT_EQ(modals.Shown<Window>(), 1);
}

// Keeps one reference through several commands: w must follow each new mode, which shows that the
// open window is reused and not replaced.
TEST_F(Disbursement, AnOpenWindowTakesTheNextModeOnTop)
{
    Window& w = open("mnuDetails");
    open("mnuATM");
    EXPECT_EQ(w.ReportType, 3);
    EXPECT_TRUE(w.fraGroupType->isVisible());
    // Local posting and the accounting mode start from in-patients whatever class was chosen before.
    for (const char* command : {"mnuLocalPosting", "mnuAcct"}) {
        SCOPED_TRACE(command);
        // Choosing out-patients before each command makes the check below meaningful, since
        // in-patients could otherwise just be left over from the opening.
        w.optOutPatient->click();
        open(command);
        EXPECT_TRUE(w.optInPatient->isChecked());
    }
    // Posted transactions over an open window brings it forward, not a second modal show.
    run("mnuPosted");
    EXPECT_EQ(w.ReportType, 5);
    EXPECT_EQ(modals.Shown<Window>(), 0);
    EXPECT_TRUE(w.isVisible());
}

// Covers how the patient class steers the transaction types and the check box. In the accounting
// mode AR turns both off, in-patients both on, and out-patients keep only the check box. In the
// unposting mode it is in-patients who lose the check box.
TEST_F(Disbursement, PatientClassOptionsOfTheAccountingMode)
{
    Window& w = open("mnuAcct");
    w.optAR->click();
    EXPECT_FALSE(w.fraTransType->isVisible());
    EXPECT_FALSE(w.chkCheck->isEnabled());
    w.optInPatient->click();
    EXPECT_TRUE(w.fraTransType->isVisible());
    EXPECT_TRUE(w.chkCheck->isEnabled());
    w.optOutPatient->click();
    EXPECT_FALSE(w.fraTransType->isVisible());
    EXPECT_TRUE(w.chkCheck->isEnabled());
    w.cmdCancel->click();

    Window& unpost = open("mnuUnpost");
    // Picking cash first makes the in-patient click a real change of class, whatever the window
    // opened with.
    unpost.optCash->click();
    unpost.optInPatient->click();
    EXPECT_FALSE(unpost.chkCheck->isEnabled());
    unpost.optOutPatient->click();
    EXPECT_TRUE(unpost.chkCheck->isEnabled());
}

TEST_F(Disbursement, DoctorLookUpOnEnterAndAllDoctorsEmptiesIt)
{
    Window& w = open("mnuDetails");
    w.optReportOption[3]->click();
    QTest::keyClicks(w.txtDoctorID, "1002");
    // The look-up runs on Return: typing the number alone is not what the test relies on to fill
    // in the name.
    QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
    EXPECT_EQ(w.txtDoctorID->text(), "1002");
    EXPECT_EQ(w.txtDoctorName->text(), "DR. BUENAVENTURA, CARMELA");
    w.optReportOption[2]->click();
    EXPECT_EQ(w.txtDoctorID->text(), "");
    EXPECT_EQ(w.txtDoctorName->text(), "");
}

TEST_F(Disbursement, CardListShowsThePeriodsUnpostedLinesAndEmptiesTheCheckList)
{
    Window& w = open("mnuDetails");
    period(w, 4, QDate(2026, 12, 1), QDate(2026, 12, 10));
    // Fills the check list first, and the assertion after it confirms a line is there, so that
    // finding it empty later proves the card list's loading cleared it.
    w.cmdGenerateCheck->click();
    ASSERT_EQ(w.ctlCheck->GetText(1, 3), "1001");
    period(w, 2, QDate(2026, 12, 1), QDate(2026, 12, 10));
    w.SSTab1->SetTab(Window::TabCard);
    w.cmdGenerate->click();
    screenshot(w, "frmPerDoctorPerOR");
    // The list procedures get their dates without leading zeros, while the posting procedures get
    // them padded, as '12/01/2026'. value(0) gives an empty string when nothing was sent, so the
    // comparison fails instead of reading out of range.
    EXPECT_EQ(sentLike("sp_Bill_DoctorsReport_Card").value(0),
              "Billing..sp_Bill_DoctorsReport_Card '12/1/2026', '12/10/2026', 'I'");
    // Row 0 holds the headings, so four rows mean three lines.
    ASSERT_EQ(w.ctlCard->Rows(), 4);
    // The amounts hang together: 10 percent of 5,000.00 is 500.00, the card's 3.00 percent is
    // 150.00, and 5,000.00 less both leaves 4,350.00.
    EXPECT_EQ(row(w.ctlCard, 1),
              (QStringList{"12/01/2026", "0012-3456-78", "1001", "DR. ALCANTARA, RAMON", "26000101", "DELA CRUZ, JUAN",
                           "5,000.00", "10", "500.00", "3.00", "4,350.00", "12/01/2026", "3", "REMARK"}));
    EXPECT_EQ(w.ctlCard->GetText(2, 7), "1,234.50");
    // Fractions below one are shown without a leading zero, so a half reads .50 and zero reads
    // .00.
    EXPECT_EQ(w.ctlCard->GetText(2, 10), ".50");
    EXPECT_EQ(w.ctlCard->GetText(3, 10), ".00");
    EXPECT_EQ(w.ctlCard->GetText(0, 10), "Card %");
    // An emptied list keeps its heading row and one blank row, hence two rows and not one.
    EXPECT_EQ(w.ctlCheck->Rows(), 2);
    EXPECT_EQ(w.ctlCheck->GetText(1, 3), "");

    // Two lines make two rows, with no blank row after them.
    period(w, 2, QDate(2026, 12, 1), QDate(2026, 12, 2));
    w.cmdGenerate->click();
    ASSERT_EQ(w.ctlCard->Rows(), 3);
    EXPECT_EQ(w.ctlCard->GetText(2, 5), "26000102");

    // A period without lines leaves one blank row, current.
    period(w, 2, QDate(2026, 11, 1), QDate(2026, 11, 2));
    w.cmdGenerate->click();
    EXPECT_EQ(w.ctlCard->Rows(), 2);
    EXPECT_EQ(w.ctlCard->Row(), 1);
    EXPECT_EQ(w.ctlCard->GetText(1, 3), "");
}

// Follows a list of three lines through the button. Refusing leaves four rows; agreeing on row 2
// removes 26000102 and moves 26000103 up into its place; agreeing on what is now the last row only
// blanks it, so the count stays at three.
TEST_F(Disbursement, ExcludeRowAsksAndClosesTheGapOrBlanksTheLastRow)
{
    Window& w = open("mnuDetails");
    period(w, 2, QDate(2026, 12, 1), QDate(2026, 12, 10));
    w.cmdGenerate->click();
    w.ctlCard->SetRow(2);
    dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbNo);
    w.cmdOption3->click();
    EXPECT_EQ(w.ctlCard->Rows(), 4);
    dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
    w.cmdOption3->click();
    ASSERT_EQ(w.ctlCard->Rows(), 3);
    EXPECT_EQ(w.ctlCard->GetText(2, 5), "26000103");
    w.ctlCard->SetRow(2);
    dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
    w.cmdOption3->click();
    EXPECT_EQ(w.ctlCard->Rows(), 3);
    EXPECT_EQ(w.ctlCard->GetText(2, 5), "");

    // The check list's own button excludes from the check list.
    period(w, 4, QDate(2026, 12, 1), QDate(2026, 12, 10));
    w.cmdGenerateCheck->click();
    ASSERT_EQ(w.ctlCheck->GetText(1, 5), "26000104");
    // No row is chosen here: after loading, row 1 is the check list's current row and is the one
    // excluded.
    dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
    w.cmdExcude->click();
    EXPECT_EQ(w.ctlCheck->GetText(1, 5), "");
}

// The posting marks the rows the grid shows, whether it tells the server the lines it marks (fewer than those held
// back) or those it holds back; a list with none held back marks every line of its period.
TEST_F(Disbursement, CardPostingMarksTheRowsShownWhicheverTheServerIsTold)
{
    const struct {
        const char* name;
        // Going from the last row back keeps the remaining numbers valid, since excluding a row
        // moves up those below it. With 3 and then 1, row 3 is blanked, row 1 is removed, and
        // 26000102 is left beside a blank row that the posting must pass over.
        QList<int> heldBack; // rows, from the last
        QStringList marked;
    } cases[] = {
        {"none held back", {}, {"26000101", "26000102", "26000103"}},
        {"one of three held back", {3}, {"26000101", "26000102"}},
        {"two of three held back", {3, 1}, {"26000102"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case posts the same period, so the marks and the posting records of the case
        // before must go. Otherwise the lines would no longer be listed and the period would be
        // refused as already posted.
        exec({"UPDATE Billing..tbBillDoctorsFee SET PostingDate = NULL, DisbDocNumber = NULL",
              "DELETE FROM Billing..tbBillPostedDoctorsReport", "DELETE FROM Billing..tbTolvFeeLine",
              "DELETE FROM Billing..tbTolvDisbPosting"});
        Window& w = open("mnuDetails");
        period(w, 2, QDate(2026, 12, 1), QDate(2026, 12, 10));
        w.cmdGenerate->click();
        ASSERT_EQ(w.ctlCard->Rows(), 4);
        for (const int row : c.heldBack) {
            w.ctlCard->SetRow(row);
            dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
            w.cmdOption3->click();
        }
        dialogs.Expect("Charges successfully updated!");
        w.cmdCardPost->click();
        QStringList marked;
        // A mark is several values joined by colons, of which only the first, the stay number,
        // matters here.
        for (const QString& mark : marks("f.PaymentType = 'CD'"))
            marked << mark.section(u':', 0, 0);
        EXPECT_EQ(marked, c.marked);
        // The table of listed lines serves only the posting itself and must be empty again once it
        // is done.
        EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvListedFeeLine"), 0);
        w.cmdCancel->click();
    }
}

TEST_F(Disbursement, CardPostingMarksTheListedLinesAndPostsTheReportOnce)
{
    Window& w = open("mnuDetails");
    period(w, 2, QDate(2026, 12, 1), QDate(2026, 12, 10));
    w.cmdGenerate->click();
    // The excluded line stays unposted.
    w.ctlCard->SetRow(2);
    dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
    w.cmdOption3->click();
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    // Each listed line by its values, taken by the posting at its doctor's rate of the day.
    EXPECT_EQ(marks("f.PaymentType = 'CD'"), (QStringList{"26000101:12/10/2026:I261210CD:I261201261210CD:10.00",
                                                          "26000103:12/10/2026:I261210CD:I261201261210CD:15.00"}));
    EXPECT_EQ(sentLike("PostDoctorsReport"),
              QStringList{"Billing..sp_Tolv_PostDoctorsReport '12/01/2026', '12/10/2026', '00123', 'CD', 'I'"});
    // Counts over the whole table, without the card filter, so a mark set on a line outside the
    // list would show here.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PostingDate IS NOT NULL"), 2);
    // The reloaded list holds the line left out.
    EXPECT_EQ(w.ctlCard->GetText(1, 5), "26000102");
    EXPECT_EQ(w.ctlCard->Rows(), 2);

    // Read before the second click, because the refusal quotes the time stored by the first
    // posting.
    const QString posted =
        ModTOLV::GeneralDateText(scalar("SELECT DatePosted FROM Billing..tbBillPostedDoctorsReport").toDateTime());
    dialogs.Expect("Transaction for 12/01/2026 to 12/10/2026 has already been posted by 00123 last " + posted + ".");
    // The reloaded list still holds an unposted line, yet the posting is refused, because the
    // period was already posted for this class and kind. The count below confirms that no second
    // record was written.
    w.cmdCardPost->click();
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 1);
}

// Two card lines alike in every value (doctor, stay, date and amount) are one line to what the posting records: holding
// back one of them with Exclude Row posts neither, and says why; listed together, both are posted, at one rate.
TEST_F(Disbursement, LinesAlikeInEveryValueArePostedOrHeldBackTogether)
{
    // Adds a twin of the card line already there for stay 26000101. The period then lists four
    // lines, with the twins in rows 1 and 2.
    exec({line("2026-12-01", "1001", "26000101", "DELA CRUZ, JUAN", "I", "CD", "5000", "3")});
    Window& w = open("mnuDetails");
    period(w, 2, QDate(2026, 12, 1), QDate(2026, 12, 10));
    w.cmdGenerate->click();
    ASSERT_EQ(w.ctlCard->GetText(2, 5), "26000101");
    w.ctlCard->SetRow(2);
    dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
    w.cmdOption3->click();
    // Excluding row 2 leaves one twin listed while the table holds two, which is where the 1 of 2
    // comes from. The three counts after the click confirm that the other listed lines were not
    // posted either.
    dialogs
        .Expect("The card list holds 1 of the 2 lines of doctor 1001's stay 26000101 of 12/01/2026 for 5,000.00: lines "
                "alike in doctor, stay, date and amount are posted or held back together. Nothing was saved: please "
                "generate the list again.")
        .WithStyle(ui::vbCritical);
    w.cmdCardPost->click();
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PostingDate IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvFeeLine"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 0);

    w.cmdGenerate->click();
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    EXPECT_EQ(marks("f.IDNum = '26000101'"), (QStringList{"26000101:12/10/2026:I261210CD:I261201261210CD:10.00",
                                                          "26000101:12/10/2026:I261210CD:I261201261210CD:10.00"}));
    // Four lines were posted but only three records are kept, because the twins share one.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvFeeLine"), 3);
}

// Where the day and the month are below 10 the month comes first, not day first.
TEST_F(Disbursement, BothListsMarkTheirLinesWithTheEndDateMonthFirst)
{
    // Adds one card line and one check line in February, so each list finds a single line in its
    // period.
    exec({line("2026-02-03", "1001", "26000201", "LIM, ROSA", "I", "CD", "900", "0"),
          line("2026-02-04", "1002", "26000202", "TAN, JOSE", "I", "CH", "800", "0")});
    const struct {
        int first; // the tab's first picker
        bool check;
        const char* list;
        const char* mark;
    } cases[] = {
        {2, false, "Billing..sp_Bill_DoctorsReport_Card '2/1/2026', '2/5/2026', 'I'",
         "26000201:02/05/2026:I260205CD:I260201260205CD:10.00"},
        {4, true, "Billing..sp_Bill_DoctorsReport_Check '2/1/2026', '2/5/2026', 'I'",
         "26000202:02/05/2026:I260205CH:I260201260205CH:15.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Window& w = open("mnuDetails");
        // The end date is 5 February. Read day first it would become 2 May, and the mark would
        // show 05/02/2026 instead of 02/05/2026.
        period(w, c.first, QDate(2026, 2, 1), QDate(2026, 2, 5));
        (c.check ? w.cmdGenerateCheck : w.cmdGenerate)->click();
        EXPECT_EQ(sentLike("sp_Bill_DoctorsReport_").value(0), c.list);
        dialogs.Expect("Charges successfully updated!");
        (c.check ? w.cmdPostCheck : w.cmdCardPost)->click();
        // The date limit keeps the December lines out, leaving only the line added above for this
        // kind.
        EXPECT_EQ(marks(QString("f.TransDate < '2026-03-01' AND f.PaymentType = '%1'").arg(c.check ? "CH" : "CD")),
                  QStringList{c.mark});
        w.cmdCancel->click();
        // Empties the log of sent statements, so that value(0) in the next case finds that case's
        // own list call.
        connection_->Log().Clear();
    }
}

// With no line listed, the posting must stop before it sends any marking statement and before it
// records the period as posted.
TEST_F(Disbursement, AListWithoutLinesPostsNothing)
{
    Window& w = open("mnuDetails");
    period(w, 4, QDate(2026, 11, 1), QDate(2026, 11, 2));
    w.cmdGenerateCheck->click();
    dialogs.Expect("An error occurred while updating the charges!");
    w.cmdPostCheck->click();
    EXPECT_TRUE(sentLike("SET PostingDate").isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 0);
}

// The class on the main tab is changed between loading and posting. Both the posting key on the
// line and the procedure's last argument must still carry I, the class the list was loaded with.
TEST_F(Disbursement, CheckPostingCarriesTheClassItsListWasLoadedWith)
{
    Window& w = open("mnuSummary");
    period(w, 4, QDate(2026, 12, 1), QDate(2026, 12, 10));
    w.cmdGenerateCheck->click();
    // The main tab's class is not the list's.
    w.optOutPatient->click();
    dialogs.Expect("Charges successfully updated!");
    w.cmdPostCheck->click();
    EXPECT_EQ(linesWhere("f.IDNum = '26000104' AND " + fact("DisbPosting") + " = 'I261201261210CH'"), 1);
    EXPECT_EQ(sentLike("PostDoctorsReport").value(0),
              "Billing..sp_Tolv_PostDoctorsReport '12/01/2026', '12/10/2026', '00123', 'CH', 'I'");
}

TEST_F(Disbursement, AFailedReportPostingUndoesTheLineMarks)
{
    // Makes the report posting fail, to show that the line marks and the report record stand or
    // fall together: after the error no line may keep a posting date.
    replaceProcedure("sp_Tolv_PostDoctorsReport",
                     [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                         throw db::Error("The posting table is locked.");
                     });
    Window& w = open("mnuDetails");
    period(w, 2, QDate(2026, 12, 1), QDate(2026, 12, 10));
    w.cmdGenerate->click();
    // The server's text, and what it means: nothing of the posting stays.
    dialogs.Expect("The posting table is locked.\nThe card list was not posted: nothing was saved.");
    w.cmdCardPost->click();
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PostingDate IS NOT NULL"), 0);
    EXPECT_TRUE(w.isVisible());
}

// Each case gives the choices made on the main tab, the statement they must produce and the total
// posted under the resulting document. The class picks the procedure, the third argument is the
// doctor or empty for all, and the last is the copy: 1 local, 2 bank, 3 all.
TEST_F(Disbursement, FinalPostingByClassKindAndCopy)
{
    struct Case {
        const char* name;
        std::function<void(Window&)> choose;
        const char* statement;
        const char* document;
        double amount;
    } cases[] = {
        {"in-patients in cash, all copies", [](Window&) {},
         "Billing..sp_TOLV_PostDisbursement '12/01/2026','12/10/2026','', '3'", "I261210CC", 6000},
        // A cash patient's fee is the cash patients' document's, whatever it was paid with.
        {"cash patients, all copies", [](Window& w) { w.optCash->click(); },
         "Billing..sp_TOLV_PostDisbursement_Cash '12/01/2026','12/10/2026','', '3'", "C261210CA", 500},
        {"AR patients, local copy",
         [](Window& w) {
             w.optAR->click();
             w.optLocal->click();
         },
         "Billing..sp_TOLV_PostDisbursement_AR '12/01/2026','12/10/2026','', '1'", "A261210AR", 9000},
        // The out-patients' final disbursement takes every line of theirs, their card line too: no list of theirs
        // takes it.
        {"out-patients, all copies", [](Window& w) { w.optOutPatient->click(); },
         "Billing..sp_TOLV_PostDisbursement_OP '12/01/2026','12/10/2026','', '3'", "O261210CC", 1500},
        {"one doctor's in-patient lines",
         [](Window& w) {
             w.optReportOption[3]->click();
             // The spaces around the number are typed on purpose: the statement must carry 1001
             // without them.
             QTest::keyClicks(w.txtDoctorID, " 1001 ");
             w.optBank->click();
         },
         "Billing..sp_TOLV_PostDisbursement '12/01/2026','12/10/2026','1001', '2'", "I261210CC", 2000},
    };
    // Adds the cash patient's line that the second case totals. It stands before the loop because
    // the clean-up between cases does not delete fee lines.
    exec({line("2026-12-06", "1001", "26000108", "CRUZ, LEA", "C", "CD", "500", "0")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back the headers, the report records and the document numbers on the lines, so
        // each case posts the same unposted lines again and totals only its own document.
        exec({"DELETE FROM Billing..tbbillPostedDisbHeader", "DELETE FROM Billing..tbBillPostedDoctorsReport",
              "UPDATE Billing..tbBillDoctorsFee SET DisbDocNumber = NULL", "DELETE FROM Billing..tbTolvFeeLine"});
        Window& w = open("mnuDetails");
        period(w, 0, QDate(2026, 12, 1), QDate(2026, 12, 10));
        c.choose(w);
        dialogs.Expect("Disbursement successfully posted!");
        w.cmdPost->click();
        EXPECT_EQ(sentLike("PostDisbursement").value(0), c.statement);
        // isnull turns a document that was not written into 0, so a wrong document number shows up
        // as a wrong amount.
        EXPECT_EQ(
            scalar(QString("SELECT isnull(sum(Amount), 0) FROM Billing..tbbillPostedDisbHeader WHERE DocNumber = '%1'")
                       .arg(c.document))
                .toDouble(),
            c.amount);
        w.cmdCancel->click();
    }
}

TEST_F(Disbursement, CheckTransactionPostsAndUnpostsKindCH)
{
    Window& w = open("mnuUnpost");
    period(w, 0, QDate(2026, 12, 1), QDate(2026, 12, 10));
    // The check box switches the unposting to kind CH, which is sent as the fourth argument with
    // the class after it.
    w.chkCheck->click();
    // No check posting of the period was made: the server says so.
    dialogs.Expect("Transaction for 12/01/2026 to 12/10/2026 has not been posted.\nAn error occurred while "
                   "unposting the transactions!");
    w.cmdView->click();
    EXPECT_EQ(sentLike("sp_Tolv_Unpost").value(0),
              "Billing..sp_Tolv_UnpostDisbursement '12/01/2026', '12/10/2026', '00123', 'CH', 'I'");
}

TEST_F(Disbursement, ARefusedUnpostingShowsTheServersText)
{
    replaceProcedure("sp_Tolv_UnpostDisbursement",
                     [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                         throw db::Error("The period is closed.");
                     });
    Window& w = open("mnuUnpost");
    // The server's text comes first and the window's own line after it, in one critical message.
    // No period is set, since the replaced procedure fails whatever it is given.
    dialogs.Expect("The period is closed.\nAn error occurred while unposting the transactions!")
        .WithStyle(ui::vbCritical);
    w.cmdView->click();
}

TEST_F(Disbursement, UnpostingUndoesThePostingOfTheClass)
{
    Window& w = open("mnuDetails");
    period(w, 0, QDate(2026, 12, 1), QDate(2026, 12, 10));
    w.optAR->click();
    dialogs.Expect("Disbursement successfully posted!");
    w.cmdPost->click();
    w.cmdCancel->click();
    // Makes sure there is something to undo; otherwise the zero counts at the end would prove
    // nothing.
    ASSERT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber = 'A261210AR'"), 1);

    Window& unpost = open("mnuUnpost");
    period(unpost, 0, QDate(2026, 12, 1), QDate(2026, 12, 10));
    unpost.optAR->click();
    dialogs.Expect("Transaction successfully unposted!");
    unpost.cmdView->click();
    // For AR patients the fourth argument is the kind AR and the fifth the class A, the same two
    // parts that stand around the date in A261210AR.
    EXPECT_EQ(sentLike("sp_Tolv_Unpost").value(0),
              "Billing..sp_Tolv_UnpostDisbursement_AR '12/01/2026', '12/10/2026', '00123', 'AR', 'A'");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbbillPostedDisbHeader"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber IS NOT NULL"), 0);
}

// A posted header the hospital's own procedures wrote, of which the program keeps no record of its own, takes the
// remittance date by its document number.
TEST_F(Disbursement, RemittanceDateUpdatesAPostedHeaderAndLogsIt)
{
    exec({"INSERT INTO Billing..tbbillPostedDisbHeader (DocNumber) VALUES ('I210105CD')"});
    Window& w = open("mnuAcct");
    period(w, 0, QDate(2021, 1, 1), QDate(2021, 1, 5));
    w.optCard->click();
    w.dtpReportDate[6]->SetValue(QDate(2021, 1, 15));
    dialogs.Expect("Remittance Date successfully updated!");
    w.cmdUpdate->click();
    EXPECT_EQ(sentLike("tbbillPostedDisbHeader").value(0),
              "Update Billing..tbbillPostedDisbHeader set RemittanceDate = '1/15/2021' where DocNumber = 'I210105CD'");
    // Style 101 returns the date as month, day and year with leading zeros, so the comparison does
    // not depend on how the date is stored.
    EXPECT_EQ(
        scalar("SELECT Convert(varchar(10), RemittanceDate, 101) FROM Billing..tbbillPostedDisbHeader").toString(),
        "01/15/2021");
    EXPECT_EQ(scalar("SELECT DocNum + '|' + UserID FROM Billing..tbTolvRemittanceLog").toString(), "I210105CD|00123");

    // Out-patients always address their cash document, which was never posted: nothing is logged.
    w.optOutPatient->click();
    dialogs.Expect("An error occurred while updating the charges!");
    w.cmdUpdate->click();
    // Index 1 is the second update, sent by this click. The kind is CC although the card option
    // was chosen earlier.
    EXPECT_EQ(sentLike("Update Billing..tbbillPostedDisbHeader").value(1),
              "Update Billing..tbbillPostedDisbHeader set RemittanceDate = '1/15/2021' where DocNumber = 'O210105CC'");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvRemittanceLog"), 1);
}

TEST(DisbursementRules, CleanExportTextDropsEmptyLinesAndOneLeadingBlank)
{
    // One leading blank is dropped from each line, so two blanks leave one before ABC. A line
    // holding a single blank becomes empty and goes as well.
    EXPECT_EQ(disbursement::CleanExportText(" 123\r\n\r\n  ABC\r\n \r\n"), "123\r\n ABC\r\n");
    // Bare line feeds are accepted and come out as carriage return and line feed. The last line
    // had no break, so none is added.
    EXPECT_EQ(disbursement::CleanExportText("\nFIRST\nSECOND"), "FIRST\r\nSECOND");
    // The number is the class, the date as two digits each of year, month and day, and the kind:
    // I, 200331 and CD.
    EXPECT_EQ(fees::DocumentNumber("I", QDate(2020, 3, 31), "CD"), "I200331CD");
}

} // namespace
