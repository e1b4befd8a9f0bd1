/*
 * Acts on windows as a user would, through key and mouse events, and fails the test where a user
 * could not have done the same. Typing and key presses go through Focus, which first activates the
 * control's window; Click and Trigger first check that their target is visible and enabled. A
 * failed check is recorded here and the function returns, but the calling test runs on unless it
 * checks for failures itself. Two further functions measure the layout and return what is wrong as
 * text, so an empty result means nothing was found.
 */
#include "support/UiDriver.h"

#include "platform/ui/BillingGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

namespace support {
namespace {

// Where a user clicks a button: a push button in its middle; a check box or option button on its
// caption (on the box when it has none), which is what a user aims at, however wide the row is laid.
QPoint SpotOf(QAbstractButton& button)
{
    const bool radio = qobject_cast<QRadioButton*>(&button);
    if (!radio && !qobject_cast<QCheckBox*>(&button))
        return button.rect().center();
    // The style needs the button's current state, text and icon to work out where it draws the
    // indicator and the caption.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle* style = button.style();
    const QRect box =
        style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, &button);
    QString caption = button.text();
    // Drops the mnemonic mark but keeps a doubled one as a single sign: "&Save" gives "Save" and
    // "A && B" gives "A & B", the text whose width is measured below.
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    if (caption.isEmpty())
        return box.center();
    const QRect contents =
        style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
    const int width = button.fontMetrics().horizontalAdvance(caption);
    // The middle of the caption, not of the row: with contents starting at 20 and a caption 60
    // wide, x is 50 even if the button is 300 wide.
    return QPoint(contents.left() + width / 2, contents.center().y());
}

} // namespace

void Activate(QWidget* window)
{
    // Any control may be passed; activation is a matter of its top-level window.
    window = window->window();
    if (QApplication::activeWindow() == window)
        return;
    if (!window->isVisible()) {
        ADD_FAILURE() << "the window " << window->objectName().toStdString() << " \""
                      << window->windowTitle().toStdString() << "\" is not shown: a user could not type into it";
        return;
    }
    window->activateWindow();
    // The offscreen platform does not report a window that it already had in focus before it
    // was hidden and shown again; a real window manager would.
    if (!QTest::qWaitForWindowActive(window, 1000) || QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}

void Focus(QWidget* control)
{
    // The window comes first, since a control gets the keyboard focus only while its window is
    // active.
    Activate(control);
    control->setFocus(Qt::OtherFocusReason);
}

void Type(QWidget* control, const QString& text)
{
    // ASSERT_NE leaves only this function, so a null control is reported and not dereferenced.
    ASSERT_NE(control, nullptr) << "typing into a control that does not exist (window not loaded?)";
    Focus(control);
    QTest::keyClicks(control, text);
}

void Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ASSERT_NE(control, nullptr) << "pressing a key on a control that does not exist (window not loaded?)";
    Focus(control);
    QTest::keyClick(control, key, modifiers);
}

void TypeInCell(ui::BillingGrid& grid, int row, int col, const QString& text)
{
    grid.SetCurrentRow(row);
    grid.SetCurrentCol(col);
    Focus(grid.Entry());
    // keyClicks adds to what the box already holds, so the old text has to go first.
    grid.Entry()->clear();
    Type(grid.Entry(), text);
    Press(grid.Entry(), Qt::Key_Tab);
}

void Click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr) << "clicking a button that does not exist (window not loaded?)";
    EXPECT_TRUE(button->isVisible()) << "clicking the hidden button " << button->objectName().toStdString() << " \""
                                     << button->text().toStdString() << "\"";
    EXPECT_TRUE(button->isEnabled()) << "clicking the disabled button " << button->objectName().toStdString() << " \""
                                     << button->text().toStdString() << "\"";
    // The EXPECTs above do not return, so a button both hidden and disabled reports both before
    // the click is given up.
    if (!button->isVisible() || !button->isEnabled())
        return;
    const QPoint spot = SpotOf(*button);
    QWidget* window = button->window();
    // childAt gives the topmost visible child at that point, or null over bare window. This
    // catches a button covered by another control, which a click sent straight to the button would
    // miss.
    QWidget* hit = window->childAt(button->mapTo(window, spot));
    // A child widget inside the button counts as the button; a null hit fails both tests and is
    // reported as background.
    if (hit != button && !button->isAncestorOf(hit)) {
        ADD_FAILURE() << "the spot a user clicks on " << button->objectName().toStdString() << " \""
                      << button->text().toStdString() << "\" lands on "
                      << (hit ? hit->objectName().toStdString() + " (" + hit->metaObject()->className() + ")"
                              : std::string("the window's background"));
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, spot);
}

// Returns an empty string when the label stands left of the box and level with it, otherwise a
// sentence saying what is off.
QString CaptionBeforeBox(QWidget* within, const QString& caption, const QWidget* box)
{
    const QLabel* label = nullptr;
    // The loop does not stop at a match, so among several labels with the same caption the last
    // one found is measured.
    for (const QLabel* l : within->findChildren<QLabel*>())
        if (l != box && l->text() == caption)
            label = l;
    if (!label)
        return QStringLiteral("no label reads \"%1\"").arg(caption);
    const QWidget* window = within->window();
    // Both rectangles are in window coordinates, so the label and the box may have different
    // parents.
    const QRect text(label->mapTo(window, QPoint()), label->size());
    const QRect edit(box->mapTo(window, QPoint()), box->size());
    // QRect::right() is the last pixel inside: a label at 10 and 50 wide ends at 59, so a box at
    // 60 passes and one at 59 does not.
    if (text.right() >= edit.left())
        return QStringLiteral("\"%1\" ends at %2, not before its box at %3")
            .arg(caption)
            .arg(text.right())
            .arg(edit.left());
    if (text.center().y() < edit.top() || text.center().y() > edit.bottom())
        return QStringLiteral("\"%1\" is not on its box's line (middle %2, box %3 to %4)")
            .arg(caption)
            .arg(text.center().y())
            .arg(edit.top())
            .arg(edit.bottom());
    return {};
}

QStringList OverlappingControls(QWidget* window, int atLeast)
{
    const auto place = [window](const QWidget* c) { return QRect(c->mapTo(window, QPoint()), c->size()); };
    QList<QWidget*> controls;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                             qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractItemView*>(c);
        bool inner = false; // a grid's own editor, a combo box's own line
        // Looks at every ancestor below the window, because an editor can sit several levels deep
        // in its grid.
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
            inner = inner || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p);
        // isVisibleTo asks whether the control would show if the window did, so the window itself
        // need not be shown.
        if (control && !inner && c->isVisibleTo(window))
            controls << c;
    }
    // Guards against an empty result that only means too few controls were found to compare.
    EXPECT_GE(controls.size(), atLeast) << "controls found on the window";
    const auto name = [](const QWidget* c) {
        return c->objectName() + ' ' + c->metaObject()->className() + ' ' + c->property("text").toString();
    };
    QStringList over;
    // Starting j after i compares each pair once. Controls that merely touch, such as pixels 0 to
    // 9 and 10 to 19, do not intersect.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            if (place(controls[i]).intersects(place(controls[j])))
                over << name(controls[i]).trimmed() + " over " + name(controls[j]).trimmed();
    return over;
}

void Trigger(QAction* action)
{
    ASSERT_NE(action, nullptr) << "choosing a command that does not exist";
    EXPECT_TRUE(action->isVisible()) << "choosing the hidden command " << action->objectName().toStdString() << " \""
                                     << action->text().toStdString() << "\"";
    EXPECT_TRUE(action->isEnabled()) << "choosing the disabled command " << action->objectName().toStdString() << " \""
                                     << action->text().toStdString() << "\"";
    // A hidden or disabled command has been reported above and is not run.
    if (action->isVisible() && action->isEnabled())
        action->trigger();
}

void ProcessEvents()
{
    QApplication::processEvents();
    // processEvents alone may leave deleteLater objects alive when no event loop is running, so
    // their deletion is sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace support
