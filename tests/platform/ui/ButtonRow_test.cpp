/*
 * Checks the helpers that append a row of buttons to a layout: order, position, names, look, and
 * how a press meets a box that refuses to lose focus. A probe form builds its controls from a look
 * set beforehand, so the fixture's open() stores the look first and shows the form second. Presses
 * land in a list of indexes, which the tests compare with the clicks they made. The last test
 * needs no form and uses a plain window.
 */
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Form.h"
#include "platform/ui/LeaveCheck.h"
#include "support/UiTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A box that refuses to be left, above a button array made by the helper with the look under test.
class frmButtonProbe : public ui::Form, public ui::DefaultInstance<frmButtonProbe> {
public:
    QPointer<QLineEdit> txtCode;
    ui::ControlArray<QPushButton> cmdOptions;
    // Read when BuildControls runs, so a change made after the form is shown has no effect on
    // buttons already built.
    ui::ButtonArrayLook look;
    QList<int> pressed;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        txtCode = new QLineEdit(this);
        layout->addWidget(txtCode);
        // The check answers false each time, so the box holds on to focus against any button that
        // does not skip it.
        ui::SetLeaveCheck(txtCode, [] { return false; });
        ui::AddButtonArray(
            layout, cmdOptions, {QStringLiteral("&OK    "), QStringLiteral("&Cancel")},
            [this](int index) { pressed << index; }, look);
    }
};

class ButtonRowTest : public support::UiTest {
protected:
    frmButtonProbe& w = frmButtonProbe::Default();

    void open(const ui::ButtonArrayLook& look)
    {
        w.look = look;
        w.Show(ui::Modeless);
        w.resize(400, 120);
        support::Activate(&w);
        QCoreApplication::processEvents();
    }
};

TEST_F(ButtonRowTest, TheArrayStandsAtTheRightInOrderWithItsNamesAndLook)
{
    open({.name = QStringLiteral("cmdOptions"), .flat = true, .autoDefault = false});
    ASSERT_EQ(w.cmdOptions.Count(), 2);
    EXPECT_EQ(w.cmdOptions[0]->objectName(), "cmdOptions_0");
    EXPECT_EQ(w.cmdOptions[1]->objectName(), "cmdOptions_1");
    EXPECT_EQ(w.cmdOptions[0]->text(), "&OK    ");
    EXPECT_EQ(w.cmdOptions[1]->text(), "&Cancel");
    for (int i : {0, 1}) {
        EXPECT_TRUE(w.cmdOptions[i]->isFlat());
        EXPECT_FALSE(w.cmdOptions[i]->autoDefault());
    }
    EXPECT_LT(w.cmdOptions[0]->geometry().right(), w.cmdOptions[1]->geometry().left());
    // At 400 pixels wide, the first button must start beyond 133 and the last must end at 370 or
    // later, which places the pair at the right edge.
    EXPECT_GT(w.cmdOptions[0]->geometry().left(), w.width() / 3);
    EXPECT_GE(w.cmdOptions[1]->geometry().right(), w.width() - 30);
}

TEST_F(ButtonRowTest, OnlyTheClosingButtonLeavesARefusingBoxAndEachPressGivesItsIndex)
{
    struct Case {
        const char* name;
        bool lastSkips;
        QList<int> pressed;
    };
    // Both buttons are clicked in each case. With the skip on, OK is still held back and Cancel
    // gets through, giving {1}; with it off neither press arrives.
    const Case cases[] = {
        {"the last closes", true, {1}},
        {"every button waits for the box", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ButtonArrayLook look;
        look.lastSkipsLeaveCheck = c.lastSkips;
        open(look);
        support::Focus(w.txtCode);
        QTest::mouseClick(w.cmdOptions[0], Qt::LeftButton);
        QTest::mouseClick(w.cmdOptions[1], Qt::LeftButton);
        EXPECT_EQ(w.pressed, c.pressed);
        // This look carries no name, so the buttons get no object name.
        EXPECT_TRUE(w.cmdOptions[0]->objectName().isEmpty());
        // Unloading makes the next open() build new buttons with the next look. The list outlives
        // that, because w is still the same form, so it is emptied by hand.
        w.Unload();
        w.pressed.clear();
    }
}

TEST_F(ButtonRowTest, OkCancelMakesTheArrayOfTheReportWindows)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    ui::ControlArray<QPushButton> buttons;
    QList<int> pressed;
    ui::AddOkCancel(layout, buttons, [&](int index) { pressed << index; });
    ASSERT_EQ(buttons.Count(), 2);
    EXPECT_EQ(buttons[0]->text(), "&OK");
    EXPECT_EQ(buttons[1]->text(), "&Cancel");
    EXPECT_EQ(buttons[0]->parentWidget(), &window);
    // Pressed in reverse to show that the index belongs to the button and not to the order of the
    // clicks.
    buttons[1]->click();
    buttons[0]->click();
    EXPECT_EQ(pressed, (QList<int>{1, 0}));
}

} // namespace
