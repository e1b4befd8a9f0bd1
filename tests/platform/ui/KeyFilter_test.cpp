/*
 * Sends key presses to real windows and checks who may change, cancel or act on them. A typed key
 * becomes a character code that goes to the window's filter first and then to the control's; a
 * filter returns the code to use, or 0 to cancel the key. Enter, Esc and Tab can also move the
 * focus, press a button or close the window. KeysTest shows frmEntry before each test, and further
 * windows add other kinds of controls and an option group. The focus belongs to the whole
 * application, so the steps within a test depend on their order.
 */
#include "platform/ui/DatePicker.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyFilter.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Has the form that ui::SetKeyFilter takes: a code in, a code out. Small letters lie 32 above
// their capitals, so 'a' (97) gives 65, 'A'. An apostrophe becomes a backquote, and other codes
// pass unchanged.
int upperCase(int code)
{
    if (code >= 'a' && code <= 'z')
        return code - 32;
    return code == '\'' ? '`' : code;
}

// Cancels a key by returning 0 unless it is a digit or one of the control codes 8 (Backspace), 9
// (Tab), 13 (Enter) and 27 (Esc). Backspace reaches a filter like a typed character, so leaving
// out 8 would stop the user from deleting.
int digitsOnly(int code)
{
    return (code >= '0' && code <= '9') || code == 8 || code == 13 || code == 27 || code == 9 ? code : 0;
}

class frmEntry : public ui::Form, public ui::DefaultInstance<frmEntry> {
public:
    QPointer<QLineEdit> txtName;
    QPointer<QLineEdit> txtAmount;
    QPointer<QTextEdit> txtRemarks;
    QPointer<QPushButton> cmdSave;
    // Counts clicks on cmdSave, including those caused by Enter or Esc.
    int saved = 0;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        txtAmount = new QLineEdit(this);
        txtRemarks = new QTextEdit(this);
        cmdSave = new QPushButton(QStringLiteral("&Save"), this);
        // The controls have different types and a braced list needs a single one, hence the casts.
        for (QWidget* w : {static_cast<QWidget*>(txtName.data()), static_cast<QWidget*>(txtAmount.data()),
                           static_cast<QWidget*>(txtRemarks.data()), static_cast<QWidget*>(cmdSave.data())})
            layout->addWidget(w);
        ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { ++saved; });
    }
};

class KeysTest : public support::UiTest {
protected:
    // Bound when the fixture object is created, before SetUp shows the window. GoogleTest creates
    // a new fixture for each test, so the reference is taken anew each time.
    frmEntry& f = frmEntry::Default();
    void SetUp() override
    {
        f.Show();
        // Qt has no focus widget without an active window, so the focus checks depend on this.
        f.activateWindow();
    }
};

TEST(UpperCaseLetter, EveryLetterNotOnlyTheUnaccentedOnes)
{
    // Capitals, digits, signs and control characters must come back as they are. The apostrophe
    // stays too, unlike in upperCase above.
    const struct {
        char16_t typed, shown;
    } cases[] = {
        {u'a', u'A'}, {u'z', u'Z'}, {u'A', u'A'}, {u'ñ', u'Ñ'},   {u'é', u'É'},   {u'ü', u'Ü'},
        {u'Ñ', u'Ñ'}, {u'7', u'7'}, {u'.', u'.'}, {u'\'', u'\''}, {u'\b', u'\b'}, {u'\r', u'\r'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::UpperCaseLetter(c.typed), c.shown) << QString(QChar(c.typed)).toStdString();
    // A cancelled key stays cancelled; a code beyond one UTF-16 unit is no letter to upper-case.
    EXPECT_EQ(ui::UpperCaseLetter(0), 0);
    // Cut to 16 bits, 0x10061 would be 0x61, 'a', and would come back as a capital. The code has
    // to be returned whole.
    EXPECT_EQ(ui::UpperCaseLetter(0x10061), 0x10061);
}

TEST(KeyCodeOf, TypedCharactersAndTheFourControlKeys)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int code;
    };
    // A character, plain or shifted, gives its own code. With Ctrl the result is 0 whether the
    // event carries a control character (22) or a plain "c", so the modifier decides and not the
    // text. A key without text, such as an arrow, gives 0 as well.
    const Case cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {"shifted", Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {"apostrophe", Qt::Key_Apostrophe, Qt::NoModifier, "'", 39},
        {"enter", Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {"escape", Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), 27},
        {"paste is a command", Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), 0},
        {"ctrl letter", Qt::Key_C, Qt::ControlModifier, "c", 0},
        {"arrow", Qt::Key_Left, Qt::NoModifier, "", 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(ui::KeyCodeOf(event), c.code) << c.name;
    }
}

TEST_F(KeysTest, ControlFilterChangesOrCancelsTypedKeys)
{
    ui::SetKeyFilter(f.txtName, upperCase);
    ui::SetKeyFilter(f.txtAmount, digitsOnly);
    support::Type(f.txtName, QStringLiteral("o'neil 2"));
    support::Type(f.txtAmount, QStringLiteral("1a2.5"));
    EXPECT_EQ(f.txtName->text(), QStringLiteral("O`NEIL 2"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("125"));

    // Removes the 5, since digitsOnly lets code 8 through.
    support::Press(f.txtAmount, Qt::Key_Backspace);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("12")) << "backspace passes the filter";

    // Pasted text is not typed: it passes unfiltered.
    f.txtAmount->clear();
    // insert() changes the text without a key event, so the filter is not asked.
    f.txtAmount->insert(QStringLiteral("x9"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("x9"));

    // An empty function takes the filter off.
    ui::SetKeyFilter(f.txtAmount, {});
    support::Type(f.txtAmount, QStringLiteral("z"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("x9z")) << "a removed filter no longer applies";
}

TEST_F(KeysTest, WindowFilterRunsBeforeTheControlFilter)
{
    QList<int> seenByControl;
    // The window cancels the hyphen, so the control's filter is not called for it. Of 'a', '-' and
    // 'b' it sees just 'A' and 'B', already changed.
    f.SetKeyPreview([](int code) { return code == '-' ? 0 : upperCase(code); });
    ui::SetKeyFilter(f.txtName, [&](int code) {
        seenByControl << code;
        return code;
    });
    support::Type(f.txtName, QStringLiteral("a-b"));
    EXPECT_EQ(f.txtName->text(), QStringLiteral("AB"));
    EXPECT_EQ(seenByControl, (QList<int>{'A', 'B'})) << "each key reaches the control's filter once, as changed";
}

TEST_F(KeysTest, FilterThatFailsCancelsTheKeyAndReportsTheError)
{
    // An exception counts as a cancelled key: the x is lost, the box shows the error's text, and
    // the b typed afterwards is accepted again.
    ui::SetKeyFilter(f.txtName, [](int code) -> int {
        if (code == 'x')
            throw std::runtime_error("Type mismatch");
        return code;
    });
    dialogs.Expect("Type mismatch").WithStyle(ui::vbCritical);
    support::Type(f.txtName, QStringLiteral("axb"));
    EXPECT_EQ(f.txtName->text(), QStringLiteral("ab"));
}

TEST_F(KeysTest, EnterMovesToTheNextFieldOnlyWhereTheWindowSaysSo)
{
    support::Press(f.txtName, Qt::Key_Return);
    EXPECT_TRUE(f.txtName->hasFocus()) << "off by default";

    f.SetEnterMovesNext(true);
    support::Press(f.txtName, Qt::Key_Return);
    EXPECT_TRUE(f.txtAmount->hasFocus());

    // Multi-line text keeps its Enter; a push button is pressed by it.
    support::Press(f.txtRemarks, Qt::Key_Return);
    EXPECT_TRUE(f.txtRemarks->hasFocus());
    EXPECT_EQ(f.txtRemarks->toPlainText(), QStringLiteral("\n"));
    support::Press(f.cmdSave, Qt::Key_Return);
    EXPECT_EQ(f.saved, 1);
}

TEST_F(KeysTest, EscPressesTheCancelButton)
{
    f.SetCancelButton(f.cmdSave);
    // Esc is pressed in the text box, not on the button; the window turns it into a click on
    // cmdSave.
    support::Press(f.txtName, Qt::Key_Escape);
    EXPECT_EQ(f.saved, 1);
    f.cmdSave->setEnabled(false);
    // Both uses of Esc are now set. The disabled button is not clicked, so saved stays 1, but it
    // still takes precedence over closing.
    f.SetEscCloses(true);
    support::Press(f.txtName, Qt::Key_Escape);
    EXPECT_EQ(f.saved, 1);
    EXPECT_TRUE(f.IsLoaded()) << "a disabled cancel button still takes Esc";
}

TEST_F(KeysTest, KeysOfADialogOverTheWindowAreNotTheWindows)
{
    f.SetEnterMovesNext(true);
    f.SetEscCloses(true);
    // This filter cancels whatever it is asked about, so a letter that went through it would be
    // missing from the answer.
    f.SetKeyPreview([](int) { return 0; });
    QDialog box(&f);
    auto* answer = new QLineEdit(&box);
    box.show();
    support::Type(answer, QStringLiteral("ok"));
    support::Press(answer, Qt::Key_Escape);
    EXPECT_EQ(answer->text(), QStringLiteral("ok"));
    EXPECT_TRUE(f.IsLoaded());
}

TEST_F(KeysTest, WindowFilterCanCancelEnterAndEsc)
{
    f.SetEnterMovesNext(true);
    f.SetEscCloses(true);
    // Both window settings above are on, yet a 0 from the filter wins: Enter does not move the
    // focus and Esc does not close the window.
    f.SetKeyPreview([](int code) { return code == 13 || code == 27 ? 0 : code; });
    support::Press(f.txtName, Qt::Key_Return);
    support::Press(f.txtName, Qt::Key_Escape);
    EXPECT_TRUE(f.txtName->hasFocus());
    EXPECT_TRUE(f.IsLoaded());
}

// One control of each kind, in the order Tab visits them: a box whose filter lets only digits through, a
// grid, a multi-line box, a date picker, a list and a button.
class frmTabStops : public ui::Form, public ui::DefaultInstance<frmTabStops> {
public:
    QPointer<QLineEdit> txtRate;
    QPointer<QTableWidget> grdLines;
    QPointer<QPlainTextEdit> txtRemarks;
    QPointer<ui::DatePicker> dtpDate;
    QPointer<ui::FlexGrid> grdList;
    QPointer<QPushButton> cmdOK;

    // The order must match the creation order in BuildControls, which Qt's default tab order
    // follows. The date picker is represented by its editor, the widget that takes the focus. Call
    // this only while the window is loaded, because dtpDate is null otherwise.
    QList<QWidget*> Stops() const { return {txtRate, grdLines, txtRemarks, dtpDate->Editor(), grdList, cmdOK}; }

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtRate = new QLineEdit(this);
        grdLines = new QTableWidget(2, 2, this);
        txtRemarks = new QPlainTextEdit(this);
        dtpDate = new ui::DatePicker(this);
        grdList = new ui::FlexGrid(this);
        grdList->SetRows(3);
        grdList->SetCols(2);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{txtRate, grdLines, txtRemarks, dtpDate, grdList, cmdOK})
            layout->addWidget(w);
        // Unlike digitsOnly, this filter lets no control code through, so the tests show that Tab
        // leaves the box even though the filter would return 0 for it.
        ui::SetKeyFilter(txtRate, [](int code) { return code >= '0' && code <= '9' ? code : 0; });
    }
};

TEST_F(KeysTest, TabAndShiftTabLeaveEveryKindOfControl)
{
    frmTabStops& w = frmTabStops::Default();
    w.Show();
    const QList<QWidget*> stops = w.Stops();
    support::Focus(stops[0]);
    for (int i = 1; i < stops.size(); ++i) {
        // The key goes to whatever has the focus now, so each step starts where the last one
        // ended, and a control that keeps Tab to itself fails at its own stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), stops[i]) << "Tab from stop " << i - 1;
    }
    // With six stops the first loop ends at index 5, so the way back runs from 4 down to 0.
    for (int i = stops.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), stops[i]) << "Shift+Tab to stop " << i;
    }
    EXPECT_EQ(w.txtRemarks->toPlainText(), QString()) << "the multi-line box typed no tab";
}

TEST_F(KeysTest, EnterTurnedIntoTabByAFilterMovesOnFromADatePicker)
{
    frmTabStops& w = frmTabStops::Default();
    w.Show();
    // The filter answers Enter with the code of Tab, and the key then has to act as Tab: the focus
    // moves from the editor to grdList, the next stop.
    ui::SetKeyFilter(w.dtpDate->Editor(), [](int code) { return code == ui::vbKeyReturn ? ui::vbKeyTab : code; });
    support::Press(w.dtpDate->Editor(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.grdList.data());

    // The window's own Enter-moves-on leaves the picker as well.
    ui::SetKeyFilter(w.dtpDate->Editor(), {});
    w.SetEnterMovesNext(true);
    support::Press(w.dtpDate->Editor(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.grdList.data());
}

// A box, a group of three option buttons and a box after it.
class frmOptionGroup : public ui::Form, public ui::DefaultInstance<frmOptionGroup> {
public:
    QPointer<QLineEdit> txtBefore;
    QList<QPointer<QRadioButton>> optKind;
    QPointer<QLineEdit> txtAfter;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtBefore = new QLineEdit(this);
        layout->addWidget(txtBefore);
        auto* group = new QGroupBox(QStringLiteral("Kind"), this);
        auto* options = new QVBoxLayout(group);
        // The list itself survives an unload while its pointers turn null. Without clearing it, a
        // second load would append after the old entries and optKind[0] would stay null.
        optKind.clear();
        for (const char* caption : {"All", "In-Patient", "Out-Patient"}) {
            optKind << new QRadioButton(QString::fromLatin1(caption), group);
            options->addWidget(optKind.last());
        }
        layout->addWidget(group);
        txtAfter = new QLineEdit(this);
        layout->addWidget(txtAfter);
    }
};

// Tab enters a group of options once, at its chosen option (its first when none is chosen), however often the
// focus has been in and out of it; the arrows move within it; Enter that moves on goes where Tab goes.
TEST_F(KeysTest, TabEntersAnOptionGroupOnceAtItsChosenOption)
{
    frmOptionGroup& w = frmOptionGroup::Default();
    w.Show();
    // Presses Tab where the focus is and returns where it lands, so each check below also moves
    // the focus, and their order matters.
    const auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    support::Focus(w.txtBefore);
    EXPECT_EQ(tab(), w.optKind[0].data()) << "none chosen: the first";
    EXPECT_EQ(tab(), w.txtAfter.data()) << "the group once";

    // Chooses the middle option without moving the focus, so Tab must now enter the group at index
    // 1 instead of 0.
    w.optKind[1]->setChecked(true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        support::Focus(w.txtBefore);
        EXPECT_EQ(tab(), w.optKind[1].data());
        EXPECT_EQ(tab(), w.txtAfter.data());
        EXPECT_EQ(tab(Qt::ShiftModifier), w.optKind[1].data());
        EXPECT_EQ(tab(Qt::ShiftModifier), w.txtBefore.data());
    }
    support::Focus(w.optKind[1]);
    // The arrow key moves from option 1 to option 2 and chooses it, so entering the group from
    // here on leads to index 2.
    QTest::keyClick(w.optKind[1], Qt::Key_Down);
    EXPECT_TRUE(w.optKind[2]->isChecked());
    EXPECT_EQ(tab(), w.txtAfter.data());
    EXPECT_EQ(tab(Qt::ShiftModifier), w.optKind[2].data());

    w.SetEnterMovesNext(true);
    support::Focus(w.txtBefore);
    support::Press(w.txtBefore, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.optKind[2].data());
}

TEST_F(KeysTest, EscClosesTheWindowAsItsCloseBoxDoesUnlessTheWindowSaysOtherwise)
{
    // Only frmEntry is told to stay open. frmTabStops below is told nothing and so shows the
    // default.
    ui::EscKeepsOpen(f);
    support::Press(f.txtName, Qt::Key_Escape);
    EXPECT_TRUE(f.IsLoaded()) << "a window that says so stays";

    frmTabStops& w = frmTabStops::Default();
    for (const char* from : {"grid", "multi-line box", "date picker"}) {
        SCOPED_TRACE(from);
        // Esc unloaded the window in the pass before, so each pass has to load it again.
        w.Show();
        const QString kind = QString::fromLatin1(from);
        // Picked after Show, because each load creates new controls and a pointer from the pass
        // before would no longer be valid.
        QWidget* control = kind == "grid"          ? static_cast<QWidget*>(w.grdLines)
                           : kind == "date picker" ? static_cast<QWidget*>(w.dtpDate->Editor())
                                                   : static_cast<QWidget*>(w.txtRemarks);
        support::Press(control, Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded()) << "Esc from any control of a window that says nothing closes it";
        EXPECT_FALSE(w.isVisible());
    }
}

} // namespace
