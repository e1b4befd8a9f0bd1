#include "StartedProgram.h"
#include "core/Openers.h"
#include "core/frmMain.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "support/PinnedClock.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace {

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

// Whether the window made the control a Tab stop. A box the window keeps out of the Tab order (a name box
// filled by its code's look-up) is not one; an option button is judged by whether it takes the focus at
// all, as the toolkit takes the Tab stop off the options of a group the focus is not in.
bool isTabStop(const QWidget* w)
{
    return w->focusPolicy() & (qobject_cast<const QRadioButton*>(w) ? Qt::ClickFocus : Qt::TabFocus);
}

// The enabled input controls a user sees in the window, each option button standing for its group.
QList<QWidget*> inputControls(ui::Form& window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != window.window() || !w->isVisible() || !w->isEnabled() || !isTabStop(w))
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
    bool escPressed = false; // the window was still open for Esc
    bool stayedOpen = false; // after Esc
};

// The date to type into a picker of this format, with what it must read back; no keys for a time picker. The
// second date differs from the first in its month and day, so that each typing shows.
std::pair<QString, QDate> dateFor(const ui::DatePicker& picker, bool second = false)
{
    const QString format = picker.Editor()->displayFormat();
    const QDate shown = picker.Editor()->date();
    if (format.contains('d'))
        return second ? std::pair{QStringLiteral("02/05/2026"), QDate(2026, 2, 5)}
                      : std::pair{QStringLiteral("03/04/2026"), QDate(2026, 3, 4)};
    if (format.contains('M'))
        return second ? std::pair{QStringLiteral("02/2026"), QDate(2026, 2, qMin(shown.day(), 28))}
                      : std::pair{QStringLiteral("03/2026"), QDate(2026, 3, qMin(shown.day(), 31))};
    if (format.contains('y'))
        return {"2026", QDate(2026, shown.month(), qMin(shown.day(), QDate(2026, shown.month(), 1).daysInMonth()))};
    return {};
}

// What a clerk types into a box whose window does not let it go until it holds a good value, where the
// window's rules give that check (a birth date, a control number, a user code, an amount, a list loaded first): the
// walk types it when the box first takes the focus and then goes on. A box the window refuses to leave once all the
// same is left with a second Tab, as a clerk does. Any other box lets Tab go as it stands.
struct ClerkEntry {
    const char* window;
    const char* box;
    const char* keys; // "\r" at the end: Enter, which runs the box's action, instead of the walk's Tab
};

const ClerkEntry* clerkEntryFor(const ui::Form& window, const QWidget* box)
{
    static const ClerkEntry entries[] = {
        {"frmPatientProfile", "txtBirthDate", "01151980"},
        {"frmReminderLetter", "txtAmount", "1500"},
        {"frmRefundVoucher", "txtAmount", "100"},
        {"frmMedicalFeeCollection", "txtUser0", "ADMIN"},
        {"frmMedicalFeeCollection", "txtControlNo", "1"},
        {"frmMedicalStaffBenefits", "txtControlNo", "00000001"},
        {"frmBatchAllocation", "txtInvoiceNumber", "TI-900001\r"}, // the receipt waits for the invoice's list
    };
    for (const ClerkEntry& entry : entries)
        if (window.ClassName() == QLatin1String(entry.window) && box->objectName() == QLatin1String(entry.box))
            return &entry;
    return nullptr;
}

// The grid a cell editor floats over: the editor stands for the grid it edits.
QWidget* gridUnder(ui::Form& window, QWidget* editor)
{
    if (!qobject_cast<QLineEdit*>(editor))
        return nullptr;
    const QPoint centre = editor->mapTo(&window, editor->rect().center());
    for (QAbstractItemView* grid : window.findChildren<QAbstractItemView*>())
        if (grid->isVisible() && !grid->isAncestorOf(editor) &&
            QRect(grid->mapTo(&window, QPoint()), grid->size()).contains(centre))
            return grid;
    return nullptr;
}

Walk walkWithTheKeyboard(ui::Form& window)
{
    Walk walk;
    support::Activate(&window);
    // A check on the way may rebuild, disable or lock controls: only those still there and open to input count.
    QList<QPointer<QWidget>> controls;
    for (QWidget* control : inputControls(window))
        controls << control;
    const auto counts = [](const QPointer<QWidget>& c) {
        return c && c->isVisible() && c->isEnabled() && isInputControl(c);
    };
    std::set<QWidget*> reached;
    std::set<QWidget*> typedInto;
    std::set<QWidget*> triedAgain;
    const auto focused = [&] {
        QWidget* w = QApplication::focusWidget();
        return w && window.isAncestorOf(w) ? w : nullptr;
    };
    if (!focused())
        QTest::keyClick(&window, Qt::Key_Tab);
    const int steps = qMin(3 * int(window.findChildren<QWidget*>().size()) + 10, 400);
    // A pick-list or message the window showed on the way took the activation: once it is closed the
    // window is active again with its focus where it was, as a window manager does.
    const auto comeBack = [&] {
        if (!focused() && window.IsLoaded() && window.isVisible()) {
            support::Activate(&window);
            if (QWidget* last = window.focusWidget())
                last->setFocus(Qt::ActiveWindowFocusReason);
        }
    };
    // What a key posted runs before the next key, as it does between a user's keystrokes.
    const auto press = [&](QWidget* at, Qt::Key key) {
        QTest::keyClick(at, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        comeBack();
    };
    const auto allReached = [&] {
        return std::all_of(controls.begin(), controls.end(),
                           [&](const QPointer<QWidget>& c) { return !counts(c) || reached.count(c); });
    };
    // Tab alone, from the control the window opens on, round the window: each control a clerk uses is
    // reached going forward, whatever a check on the way does.
    for (const Qt::Key direction : {Qt::Key_Tab}) {
        for (int step = 0; step < steps && walk.heldBy.isEmpty() && window.IsLoaded() && window.isVisible(); ++step) {
            comeBack();
            QWidget* from = focused();
            if (!from)
                break;
            for (QWidget* w = from; w && w != &window; w = w->parentWidget())
                for (QWidget* member : groupOf(w))
                    reached.insert(member);
            if (QWidget* grid = gridUnder(window, from))
                reached.insert(grid);
            // The clerk fills such a box as soon as it takes the focus, even when it is the last to reach.
            const ClerkEntry* entry = clerkEntryFor(window, from);
            if (entry && typedInto.insert(from).second) {
                QString keys = QString::fromLatin1(entry->keys);
                const bool enter = keys.endsWith('\r');
                keys.chop(enter ? 1 : 0);
                if (auto* box = qobject_cast<QLineEdit*>(from); box && !keys.isEmpty())
                    box->selectAll();
                QTest::keyClicks(from, keys);
                if (enter) {
                    press(from, Qt::Key_Return);
                    if (focused() != from)
                        continue;
                }
            }
            if (allReached())
                break;
            press(from, direction);
            if (focused() == from && entry && triedAgain.insert(from).second)
                press(from, direction);
            if (focused() == from && controls.size() > 1)
                walk.heldBy = nameOf(from);
        }
        if (!walk.heldBy.isEmpty() || allReached())
            break;
    }
    for (const QPointer<QWidget>& control : controls)
        if (counts(control) && !reached.count(control))
            walk.unreached << nameOf(control);

    // Each date typed twice: once as a Tab brings the picker (its first part highlighted), once with nothing
    // highlighted (the caret after the date, as End or a click there leaves it).
    QList<QPointer<ui::DatePicker>> pickers;
    for (ui::DatePicker* picker : window.findChildren<ui::DatePicker*>())
        pickers << picker;
    for (const bool selected : {true, false}) {
        for (const QPointer<ui::DatePicker>& picker : pickers) {
            if (!window.IsLoaded() || !picker || !picker->isVisible() || !picker->Editor()->isEnabled())
                continue;
            const auto [keys, date] = dateFor(*picker, !selected);
            if (keys.isEmpty() || date < picker->Editor()->minimumDate() || date > picker->Editor()->maximumDate())
                continue;
            QDateTimeEdit* editor = picker->Editor();
            editor->setFocus(Qt::TabFocusReason); // as a Tab from the control before it brings it
            if (!selected)
                QTest::keyClick(editor, Qt::Key_End);
            QTest::keyClicks(editor, keys);
            if (window.IsLoaded() && picker && picker->Value() != date)
                walk.wrongDates << nameOf(picker) + " read " + picker->Value().toString("MM/dd/yyyy") + " for " + keys +
                                       (selected ? "" : " (nothing highlighted)");
        }
    }

    if (window.IsLoaded() && window.isVisible()) {
        QWidget* at = focused();
        QTest::keyClick(at ? at : &window, Qt::Key_Escape);
        walk.escPressed = true;
        walk.stayedOpen = window.IsLoaded() && window.isVisible();
        if (walk.stayedOpen)
            window.Unload();
    }
    return walk;
}

class KeyboardWalk : public app_tests::StartedProgram {
protected:
    // The walk types dates as of an ordinary business day, the server's at the log-in: the pickers start on it.
    void SetUp() override
    {
        OpenLocalDemo();
        server_->SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        Start();
    }

    // The windows that do not close on Esc, as their own rules say (only their Cancel or close box closes
    // them); every other window closes on Esc.
    static QStringList keepsEsc()
    {
        return {"frmReportPeriod",
                "frmRepPeriod",
                "frmReportMonth",
                "frmSummaryOfPatientsDiagnosis",
                "frmInvoiceCancellation",
                "frmMedicalStaffBenefits",
                "frmQO",
                "frmMonthlySummaryOfAR"};
    }

    // The windows where Tab may leave out an enabled control, the control and the window's own reason; no
    // more than three.
    struct Unreached {
        QString control;
        QString reason;
    };
    static const std::map<QString, Unreached>& unreachedOnPurpose()
    {
        static const std::map<QString, Unreached> windows = {};
        return windows;
    }
    static bool unreachedAllowed(const QString& window, const QStringList& unreached)
    {
        const auto allowed = unreachedOnPurpose().find(window);
        return allowed != unreachedOnPurpose().end() && unreached == QStringList{allowed->second.control};
    }

    // Walks a window opened by `opener` and notes what a keyboard user could not do in it.
    std::function<void(ui::Form&)> walker(const QString& opener)
    {
        return [this, opener](ui::Form& w) {
            ++walked_;
            const qsizetype told = answers_.messages.size();
            const qsizetype listed = nested_.size();
            const Walk walk = walkWithTheKeyboard(w);
            const QStringList messages = answers_.messages.mid(told) + nested_.mid(listed);
            const QString where = opener + " " + w.ClassName() + ": ";
            if (!walk.unreached.isEmpty() && !unreachedAllowed(w.ClassName(), walk.unreached))
                findings_ << where + "Tab never reaches " + walk.unreached.join(", ") +
                                 (messages.isEmpty() ? QString() : " (told \"" + messages.join("\", \"") + "\")");
            if (!walk.heldBy.isEmpty())
                findings_ << where + "Tab does not leave " + walk.heldBy +
                                 (messages.isEmpty() ? QString() : " (told \"" + messages.join("\", \"") + "\")");
            if (!walk.wrongDates.isEmpty())
                findings_ << where + walk.wrongDates.join(", ");
            if (walk.escPressed && walk.stayedOpen != keepsEsc().contains(w.ClassName()))
                findings_ << where + (walk.stayedOpen ? "Esc leaves the window open" : "Esc closes the window");
        };
    }

    // Runs `open` and walks each window it opens (modally, or inside the main window), as `walked` says.
    void walkWhatOpens(const QString& opener, const std::function<void()>& open,
                       const std::function<void(ui::Form&)>& walked)
    {
        SCOPED_TRACE(opener.toStdString());
        eachWindowOpened(open, walked, [=, this](ui::Form& w) {
            // A pick-list that a window's check opens on the way: the user takes its first entry with
            // Enter, as a keyboard user does.
            nested_ << w.ClassName();
            for (int enter = 0; enter < 3 && w.IsLoaded() && w.isVisible(); ++enter) {
                support::Activate(&w);
                if (QWidget* at = QApplication::focusWidget(); at && w.isAncestorOf(at))
                    QTest::keyClick(at, Qt::Key_Return);
            }
        });
    }

    // Opens and closes what `open` opens three times in a row, and notes an opening that differs from the
    // first: another window, one that is gone at once, or other messages.
    void openThreeTimes(const QString& opener, const std::function<void()>& open)
    {
        QStringList first;
        for (int time = 1; time <= 3; ++time) {
            const auto seen = std::make_shared<QStringList>();
            answers_.messages.clear();
            walkWhatOpens(opener, open, [=, this](ui::Form& w) {
                ++walked_;
                *seen << w.ClassName() + (w.IsLoaded() ? "" : " (not loaded)");
            });
            *seen << answers_.messages;
            if (time == 1)
                first = *seen;
            else if (*seen != first)
                findings_ << opener + " opening " + QString::number(time) + ": " + seen->join(", ") + " instead of " +
                                 first.join(", ");
        }
    }

    app_tests::AnsweringDialogs answers_;
    QStringList nested_; // the pick-lists the walks opened
    QStringList findings_;
    int walked_ = 0;
};

// Every window a main-window item opens, walked with the keyboard alone: Tab reaches each enabled input
// control and no control keeps the focus; a date typed into each date picker reads back; Esc closes it.
TEST_F(KeyboardWalk, EveryWindowOfTheMainWindowIsWalkedWithTheKeyboard)
{
    // A run of each kind that a reprint window looks its control number up in.
    data_->Execute("INSERT INTO Billing..tbTolvMedicalFeeCollection (ControlNo, UserId, StartDate, EndDate, "
                   "DocCategory) VALUES (1, 'ADMIN', '2026-11-01', '2026-11-30', '')");
    data_->Execute("INSERT INTO Billing..tbTolvCommission (CommissionNum, StartDate, EndingDate, RunDate, RevenueID, "
                   "ItemID) VALUES ('00000001', '2026-11-01', '2026-11-30', '2026-12-01 10:00', 'XR', 'XR100')");
    selectPatientOfSeveralStays();
    for (const QString& item : connectedItems())
        walkWhatOpens(
            item, [&] { frmMain::Default().Item(item)->trigger(); }, walker(item));
    EXPECT_GT(walked_, 100);
    EXPECT_LE(unreachedOnPurpose().size(), 3u);
    EXPECT_TRUE(findings_.isEmpty()) << findings_.join("\n").toStdString();
}

// The same for every window a button or pop-up item of the ledger opens, but those that leave the ledger
// (Next Patient, Close) or only act on it (Re-compute, Save, the stand-by lock).
TEST_F(KeyboardWalk, EveryWindowOfTheLedgerIsWalkedWithTheKeyboard)
{
    openLedger("0000501", [&](PatientsLedgerBase& ledger) {
        forEachLedgerOpener(ledger, [&](const QString& caption, const std::function<void()>& open) {
            walkWhatOpens(caption, open, walker(caption));
        });
    });
    EXPECT_GT(walked_, 5);
    EXPECT_TRUE(findings_.isEmpty()) << findings_.join("\n").toStdString();
}

// Every window a main-window item opens works when opened, closed and opened again, three times in a row
// in one run: the same window opens each time with the same messages.
TEST_F(KeyboardWalk, EveryWindowOfTheMainWindowOpensThreeTimesInARow)
{
    selectPatientOfSeveralStays();
    for (const QString& item : connectedItems())
        openThreeTimes(item, [&] { frmMain::Default().Item(item)->trigger(); });
    EXPECT_GT(walked_, 300);
    EXPECT_TRUE(findings_.isEmpty()) << findings_.join("\n").toStdString();
}

// The same for every window a button or pop-up item of the ledger opens.
TEST_F(KeyboardWalk, EveryWindowOfTheLedgerOpensThreeTimesInARow)
{
    openLedger("0000501", [&](PatientsLedgerBase& ledger) {
        forEachLedgerOpener(
            ledger, [&](const QString& caption, const std::function<void()>& open) { openThreeTimes(caption, open); });
    });
    EXPECT_GT(walked_, 15);
    EXPECT_TRUE(findings_.isEmpty()) << findings_.join("\n").toStdString();
}

// The pickers of a window that show no day (a year, or a month and year), each typed a month or year that lacks
// the day it shows; what one reads back other than that month's last day, or a message told, is noted with the
// picker's name. `seen` collects the pickers tried.
QStringList daylessDatesMisread(ui::Form& window, const QStringList& told, QStringList& seen)
{
    QStringList wrong;
    for (const QPointer<ui::DatePicker> picker : window.findChildren<ui::DatePicker*>()) {
        const QString format = picker->Editor()->displayFormat();
        if (format.contains('d') || !format.contains('y') || !picker->isVisible() || !picker->Editor()->isEnabled())
            continue;
        const QString name =
            window.ClassName() + "." + (picker->objectName().isEmpty() ? "DatePicker" : picker->objectName());
        seen << name;
        const QDate shown = picker->Value();
        const auto lastDayAtMost = [&](int year, int month) {
            return QDate(year, month, qMin(shown.day(), QDate(year, month, 1).daysInMonth()));
        };
        const QList<std::pair<QString, QDate>> cases =
            format.contains('M') ? QList<std::pair<QString, QDate>>{{"02/2026", lastDayAtMost(2026, 2)},
                                                                    {"04/2027", lastDayAtMost(2027, 4)}}
                                 : QList<std::pair<QString, QDate>>{{"2026", lastDayAtMost(2026, shown.month())},
                                                                    {"2027", lastDayAtMost(2027, shown.month())}};
        for (const auto& [keys, date] : cases) {
            if (!window.IsLoaded() || !picker || date < picker->Editor()->minimumDate() ||
                date > picker->Editor()->maximumDate())
                continue;
            const qsizetype before = told.size();
            picker->Editor()->clearFocus(); // each date typed as the picker is entered anew
            picker->Editor()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(picker->Editor(), keys);
            if (window.IsLoaded() && picker && picker->Value() != date)
                wrong << name + " read " + picker->Value().toString("MM/dd/yyyy") + " for " + keys + " typed on " +
                             shown.toString("MM/dd/yyyy");
            if (told.size() > before)
                wrong << name + " told \"" + told.mid(before).join("\", \"") + "\" for " + keys;
            if (window.IsLoaded() && picker)
                picker->SetValue(shown);
        }
    }
    return wrong;
}

// A year picker that keeps the leap day it shows whatever year is typed: the check names it.
class frmLeapDayYear : public ui::Form, public ui::DefaultInstance<frmLeapDayYear> {
public:
    QPointer<ui::DatePicker> dtpYear;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        dtpYear = new ui::DatePicker(this);
        dtpYear->setObjectName("dtpYear");
        dtpYear->SetCustomFormat(QStringLiteral("yyyy"));
        layout->addWidget(dtpYear);
        ui::Connect(dtpYear, &ui::DatePicker::Change, this, [this] { dtpYear->SetValue(QDate(2028, 2, 29)); });
    }
};

TEST(DaylessPickers, TheCheckNamesAPickerThatKeepsItsDay)
{
    const support::PinnedClock clock(QDate(2028, 2, 29));
    app_tests::AnsweringDialogs answers;
    frmLeapDayYear& w = frmLeapDayYear::Default();
    w.Show();
    support::Activate(&w);
    QStringList seen;
    const QStringList wrong = daylessDatesMisread(w, answers.messages, seen);
    EXPECT_EQ(seen, QStringList{"frmLeapDayYear.dtpYear"});
    EXPECT_EQ(wrong, (QStringList{"frmLeapDayYear.dtpYear read 02/29/2028 for 2026 typed on 02/29/2028",
                                  "frmLeapDayYear.dtpYear read 02/29/2028 for 2027 typed on 02/29/2028"}));
    w.Unload();
    ui::DestroyDefaultInstances();
}

// On a leap day, both clocks on 02/29/2028, every picker without a day of every window the main window and the ledger
// open takes a typed year or month that has no 29th: the month's last day, no message.
class LeapDay : public KeyboardWalk {
protected:
    void SetUp() override
    {
        OpenLocalDemo();
        server_->SetClock(QDateTime(QDate(2028, 2, 29), QTime(9, 0)));
        Start();
    }
    const support::PinnedClock clock_{QDate(2028, 2, 29)};
};

TEST_F(LeapDay, EveryPickerWithoutADayTakesAYearOrMonthWithoutTheLeapDay)
{
    QStringList seen;
    const auto sweep = [&](const QString& opener) {
        return [&, opener](ui::Form& w) {
            for (const QString& wrong : daylessDatesMisread(w, answers_.messages, seen))
                findings_ << opener + " " + wrong;
        };
    };
    selectPatientOfSeveralStays();
    for (const QString& item : connectedItems())
        walkWhatOpens(
            item, [&] { frmMain::Default().Item(item)->trigger(); }, sweep(item));
    openLedger("0000501", [&](PatientsLedgerBase& ledger) {
        forEachLedgerOpener(ledger, [&](const QString& caption, const std::function<void()>& open) {
            walkWhatOpens(caption, open, sweep(caption));
        });
    });
    EXPECT_TRUE(seen.contains("frmEmployeesMeds.dtpReportYear")) << seen.join(", ").toStdString();
    EXPECT_TRUE(seen.contains("frmReportMonth.DatePicker")) << seen.join(", ").toStdString();
    EXPECT_TRUE(findings_.isEmpty()) << findings_.join("\n").toStdString();
}

} // namespace
