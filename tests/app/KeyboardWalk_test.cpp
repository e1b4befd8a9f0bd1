#include "StartedProgram.h"
#include "core/MainWindowItems.h"
#include "core/Openers.h"
#include "core/frmMain.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <set>

namespace {

// Answers every message, input box and file dialog as a user pressing Enter would, and keeps the
// messages: a window walked with the keyboard may tell the user something on the way.
class AnsweringDialogs final : public ui::Dialogs {
public:
    AnsweringDialogs() : previous_(ui::InstallDialogs(this)) {}
    ~AnsweringDialogs() override { ui::InstallDialogs(previous_); }

    int ShowMessage(const ui::Message& message) override
    {
        messages << message.prompt;
        return ui::DefaultAnswerOf(message.style);
    }
    QString AskText(const ui::InputRequest& request) override
    {
        messages << request.prompt;
        return QString();
    }
    QString AskSaveFile(const ui::FileRequest&) override { return QString(); }
    QString AskOpenFile(const ui::FileRequest&) override { return QString(); }
    bool AskPrinter(QPrinter&) override { return false; }

    QStringList messages;

private:
    ui::Dialogs* previous_;
};

// A control a user fills or chooses with the keyboard: a box that can be typed into, a list, a grid, a
// date picker, a check box or option button. Labels, buttons and boxes that only show are not.
bool isInputControl(QWidget* w)
{
    if (qobject_cast<ui::DatePicker*>(w->parentWidget()))
        return qobject_cast<QAbstractSpinBox*>(w) != nullptr; // a picker's check box goes with the picker
    if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return false; // the box inside a combo box or a date editor
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return !box->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return !text->isReadOnly();
    return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
}

// The enabled input controls a user sees in the window, each option button standing for its group.
QList<QWidget*> inputControls(ui::Form& window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != window.window() || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (isInputControl(w))
            controls << w;
    }
    return controls;
}

// The option buttons that answer one question: those of one parent, of which Tab reaches one.
QList<QWidget*> groupOf(QWidget* w)
{
    if (!qobject_cast<QRadioButton*>(w))
        return {w};
    QList<QWidget*> group;
    for (QRadioButton* option : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        group << option;
    return group;
}

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        name += " \"" + button->text() + "\"";
    return name;
}

// What a walk through one window found.
struct Walk {
    QStringList unreached;   // enabled input controls Tab never reached
    QString heldBy;          // the control Tab did not leave
    QStringList wrongDates;  // pickers that did not read back the date typed
    bool stayedOpen = false; // after Esc
};

// The date to type into a picker of this format, with what it must read back; no keys for a time picker.
std::pair<QString, QDate> dateFor(const ui::DatePicker& picker)
{
    const QString format = picker.Editor()->displayFormat();
    const QDate shown = picker.Editor()->date();
    if (format.contains('d'))
        return {"03/04/2026", QDate(2026, 3, 4)};
    if (format.contains('M'))
        return {"03/2026", QDate(2026, 3, qMin(shown.day(), 31))};
    if (format.contains('y'))
        return {"2026", QDate(2026, shown.month(), qMin(shown.day(), QDate(2026, shown.month(), 1).daysInMonth()))};
    return {};
}

Walk walkWithTheKeyboard(ui::Form& window)
{
    Walk walk;
    support::Activate(&window);
    const QList<QWidget*> controls = inputControls(window);
    std::set<QWidget*> reached;
    const auto focused = [&] {
        QWidget* w = QApplication::focusWidget();
        return w && window.isAncestorOf(w) ? w : nullptr;
    };
    if (!focused())
        QTest::keyClick(&window, Qt::Key_Tab);
    const int steps = qMin(3 * int(window.findChildren<QWidget*>().size()) + 10, 400);
    for (int step = 0; step < steps && window.IsLoaded() && window.isVisible(); ++step) {
        QWidget* from = focused();
        if (!from)
            break; // the focus went to another window (a pick-list the window opened and closed)
        for (QWidget* w = from; w && w != &window; w = w->parentWidget())
            for (QWidget* member : groupOf(w))
                reached.insert(member);
        if (std::all_of(controls.begin(), controls.end(), [&](QWidget* c) { return reached.count(c); }))
            break;
        QTest::keyClick(from, Qt::Key_Tab);
        if (focused() == from && controls.size() > 1) {
            walk.heldBy = nameOf(from);
            break;
        }
    }
    for (QWidget* control : controls)
        if (!reached.count(control))
            walk.unreached << nameOf(control);

    for (ui::DatePicker* picker : window.findChildren<ui::DatePicker*>()) {
        if (!window.IsLoaded() || !picker->isVisible() || !picker->Editor()->isEnabled())
            continue;
        const auto [keys, date] = dateFor(*picker);
        if (keys.isEmpty() || date < picker->Editor()->minimumDate() || date > picker->Editor()->maximumDate())
            continue;
        picker->Editor()->setFocus(Qt::TabFocusReason); // as a Tab from the control before it brings it
        QTest::keyClicks(picker->Editor(), keys);
        if (window.IsLoaded() && picker->Value() != date)
            walk.wrongDates << nameOf(picker) + " read " + picker->Value().toString("MM/dd/yyyy") + " for " + keys;
    }

    if (window.IsLoaded() && window.isVisible()) {
        QWidget* at = focused();
        QTest::keyClick(at ? at : &window, Qt::Key_Escape);
        walk.stayedOpen = window.IsLoaded() && window.isVisible();
        if (walk.stayedOpen)
            window.Unload();
    }
    return walk;
}

class KeyboardWalk : public app_tests::StartedProgram {
protected:
    // Every main-window item connected to a window, visible and enabled for the administrator.
    static QStringList connectedItems()
    {
        QStringList items;
        frmMain& main = frmMain::Default();
        for (const MainMenuItem& item : MainMenuTable()) {
            QAction* action = main.Item(QString::fromLatin1(item.name));
            if (openers::FindCommand(item.name) && action && action->isVisible() && action->isEnabled())
                items << QString::fromLatin1(item.name);
        }
        return items;
    }

    // Runs `open` and walks each window it opens (modally, or inside the main window), as `walked` says.
    void walkWhatOpens(const QString& opener, const std::function<void()>& open,
                       const std::function<void(ui::Form&)>& walked)
    {
        SCOPED_TRACE(opener.toStdString());
        int depth = 0;
        modals.OnClass("*", [&](ui::Form& w) {
            // A pick-list that a window's check opens on the way is closed as it came.
            if (depth++ == 0)
                walked(w);
            --depth;
        });
        const QList<ui::Form*> before = ui::Form::LoadedForms();
        open();
        QApplication::processEvents();
        for (ui::Form* w : ui::Form::LoadedForms())
            if (!before.contains(w) && w->isVisible()) {
                walked(*w);
                if (w->IsLoaded())
                    w->Unload(ui::vbFormControlMenu);
            }
    }
};

// Every window a main-window item opens, walked with the keyboard alone: Tab reaches each enabled input
// control and no control keeps the focus; a date typed into each date picker reads back; Esc closes it.
TEST_F(KeyboardWalk, EveryWindowOfTheMainWindowIsWalkedWithTheKeyboard)
{
    selectPatientOfSeveralStays();
    AnsweringDialogs answers;
    QStringList findings;
    int walked = 0;
    for (const QString& item : connectedItems()) {
        walkWhatOpens(
            item, [&] { frmMain::Default().Item(item)->trigger(); },
            [&](ui::Form& w) {
                ++walked;
                const Walk walk = walkWithTheKeyboard(w);
                const QString where = item + " " + w.ClassName() + ": ";
                if (!walk.unreached.isEmpty())
                    findings << where + "Tab never reaches " + walk.unreached.join(", ");
                if (!walk.heldBy.isEmpty())
                    findings << where + "Tab does not leave " + walk.heldBy;
                if (!walk.wrongDates.isEmpty())
                    findings << where + walk.wrongDates.join(", ");
                if (walk.stayedOpen)
                    findings << where + "Esc leaves the window open";
            });
    }
    EXPECT_GT(walked, 100);
    EXPECT_TRUE(findings.isEmpty()) << findings.join("\n").toStdString();
}

// Every window a main-window item opens works when opened, closed and opened again, three times in a row
// in one run: the same window opens each time with the same messages.
TEST_F(KeyboardWalk, EveryWindowOfTheMainWindowOpensThreeTimesInARow)
{
    selectPatientOfSeveralStays();
    AnsweringDialogs answers;
    QStringList findings;
    for (const QString& item : connectedItems()) {
        QStringList first;
        for (int time = 1; time <= 3; ++time) {
            QStringList seen;
            answers.messages.clear();
            walkWhatOpens(
                item, [&] { frmMain::Default().Item(item)->trigger(); },
                [&](ui::Form& w) { seen << w.ClassName() + (w.IsLoaded() ? "" : " (not loaded)"); });
            seen << answers.messages;
            if (time == 1)
                first = seen;
            else if (seen != first)
                findings << item + " opening " + QString::number(time) + ": " + seen.join(", ") + " instead of " +
                                first.join(", ");
        }
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join("\n").toStdString();
}

} // namespace
