/*
 * Covers the rules behind message boxes, file filters and dialog size. The first two tests call
 * pure functions on style numbers and filter strings, so no window opens. The last opens real
 * modal boxes and measures them from a timer, since the call that shows a box does not return
 * until it is closed.
 */
#include "platform/ui/Dialogs.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(MessageStyle, ButtonsEscapeAndDefaultAnswers)
{
    struct Case {
        const char* name;
        int style;
        QList<int> buttons;
        // The answers given by the Escape key and by Enter on the default button.
        int escape;
        int enter;
    };
    // Escape answers Cancel where there is one, No for yes/no, Abort for abort/retry/ignore, and
    // OK when that is the only button. A third default on a two-button box falls back to the first
    // button, so Enter answers Yes.
    const Case cases[] = {
        {"ok", vbOKOnly | vbInformation, {vbOK}, vbOK, vbOK},
        {"ok cancel", vbOKCancel, {vbOK, vbCancel}, vbCancel, vbOK},
        {"abort retry ignore", vbAbortRetryIgnore | vbCritical, {vbAbort, vbRetry, vbIgnore}, vbAbort, vbAbort},
        {"yes no cancel, second default", vbYesNoCancel | vbDefaultButton2, {vbYes, vbNo, vbCancel}, vbCancel, vbNo},
        {"yes no, second default", vbYesNo | vbQuestion | vbDefaultButton2, {vbYes, vbNo}, vbNo, vbNo},
        {"retry cancel", vbRetryCancel | vbExclamation, {vbRetry, vbCancel}, vbCancel, vbRetry},
        {"third default", vbYesNoCancel | vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel, vbCancel},
        {"default beyond the buttons", vbYesNo | vbDefaultButton3, {vbYes, vbNo}, vbNo, vbYes},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonsOf(c.style), c.buttons) << c.name;
        EXPECT_EQ(EscapeAnswerOf(c.style), c.escape) << c.name;
        EXPECT_EQ(DefaultAnswerOf(c.style), c.enter) << c.name;
    }
    // One style number carries three choices, and each getter must return its own part without the
    // other two.
    const Message m{QStringLiteral("x"), vbYesNo | vbQuestion | vbDefaultButton2, QString()};
    EXPECT_EQ(m.Buttons(), vbYesNo);
    EXPECT_EQ(m.Icon(), vbQuestion);
    EXPECT_EQ(m.DefaultButton(), vbDefaultButton2);
}

TEST(QtFileFilter, WindowsFiltersBecomeQtFilters)
{
    // Windows filters alternate label and pattern between bars. A label that already shows its
    // pattern does not get it twice, several patterns are parted by blanks instead of semicolons,
    // and a text that is already a Qt filter passes unchanged.
    const std::pair<QString, QString> cases[] = {
        {"Excel Files (*.xls)|*.xls", "Excel Files (*.xls)"},
        {"Text|*.txt|All Files|*.*", "Text (*.txt);;All Files (*.*)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"Rich Text (*.rtf);;All (*)", "Rich Text (*.rtf);;All (*)"},
        {"", ""},
    };
    for (const auto& [windows, qt] : cases)
        EXPECT_EQ(QtFileFilter(windows), qt) << windows.toStdString();
}

} // namespace

// A box with a short prompt is still wide enough for its whole title beside the title bar's buttons.
TEST(QtDialogs, AShortBoxKeepsRoomForItsWholeTitle)
{
    // The title is measured in bold, which is wider than the plain application font.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const struct {
        const char* name;
        QString title;
        std::function<void(ui::QtDialogs&)> show;
    } cases[] = {
        {"message box", "Warning",
         [](ui::QtDialogs& d) {
             d.ShowMessage({"x", ui::vbCritical, "Warning"});
         }},
        {"input box", "Professional Fee",
         [](ui::QtDialogs& d) {
             d.AskText({"Amount To Transfer", "Professional Fee", "100"});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0;
        QString title;
        // Queued before the box opens, so it runs inside the box's own event loop, measures it and
        // closes it. Without it the call below would wait for a user. Width and title start empty,
        // so finding no box fails both checks.
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                width = box->width();
                title = box->windowTitle();
                box->close();
            }
        });
        ui::QtDialogs dialogs;
        c.show(dialogs);
        EXPECT_EQ(title, c.title);
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(c.title) + 150);
    }
}
