/*
 * Puts up message boxes, input boxes, file choosers and the printer dialog for the rest of the
 * program. The free functions at the end pack their arguments into a request and pass it to the
 * object CurrentDialogs() returns, which is the installed one or else a shared QtDialogs.
 * QtDialogs turns the numeric style and the filter text into Qt's terms, runs the dialog modally
 * and turns the result back into a vb answer or a string. The one state shared between calls is
 * the installed pointer.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

namespace ui {
namespace {

// Not owned here; null stands for the Qt implementation, so InstallDialogs(nullptr) is enough to
// go back to it.
Dialogs* installed = nullptr;

// Built on first use and kept until the program ends, so references handed out by CurrentDialogs()
// stay good.
QtDialogs& qtDialogs()
{
    static QtDialogs dialogs;
    return dialogs;
}

QString titleOr(const QString& title)
{
    return title.isEmpty() ? ApplicationTitle() : title;
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

// A box with a short prompt is narrow, and the window manager then cuts its title ("W… ng"): the box is at
// least as wide as its title in the title bar's bold font, with room for the title bar's buttons.
int titleWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarButtonsRoom;
}

// A dialog shown during a long operation gets the ordinary pointer back while it is up.
class ArrowWhileAsking {
public:
    // Qt keeps override cursors on a stack. The arrow is pushed only over an existing override,
    // and the flag makes the destructor pop exactly what was pushed, so the busy pointer returns
    // on every way out of the dialog.
    ArrowWhileAsking() : pushed_(QApplication::overrideCursor() != nullptr)
    {
        if (pushed_)
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowWhileAsking()
    {
        if (pushed_)
            QApplication::restoreOverrideCursor();
    }

private:
    bool pushed_;
};

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// Expects the icon bits already masked out of the style. The values are compared whole, not bit by
// bit, because vbExclamation (48) is vbCritical (16) and vbQuestion (32) together.
QMessageBox::Icon messageIcon(int icon)
{
    switch (icon) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

// Only the low four bits count: vbYesNo | vbQuestion | vbDefaultButton2 is 292, and 292 & 0x0F is
// 4, Yes and No. Values with no case of their own give a lone OK.
QList<int> ButtonsOf(int style)
{
    switch (style & 0x0F) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

// Cancel is tested before No, so that Esc in a Yes/No/Cancel box cancels instead of answering No.
// The result is one of the buttons ButtonsOf gives for the style, which ShowMessage relies on.
int EscapeAnswerOf(int style)
{
    const QList<int> buttons = ButtonsOf(style);
    if (buttons.contains(vbCancel))
        return vbCancel;
    if (buttons.contains(vbNo))
        return vbNo;
    if (buttons.contains(vbAbort))
        return vbAbort;
    return vbOK;
}

int DefaultAnswerOf(int style)
{
    const QList<int> buttons = ButtonsOf(style);
    // The default button constants are multiples of 256, so the division gives a position from 0:
    // style 292 gives 256 / 256 = 1, the No of a Yes/No box. A position past the end, such as
    // vbDefaultButton3 with two buttons, falls back to the first.
    const int position = (style & 0xF00) / vbDefaultButton2;
    return buttons.value(position, buttons.first());
}

QString ApplicationTitle()
{
    return QApplication::applicationName();
}

QString QtFileFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs of description and patterns. Qt separates patterns by spaces, so
    // "Excel|*.xls;*.xlsx" becomes "Excel (*.xls *.xlsx)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        // A description that already shows its patterns ("Excel (*.xls)") is kept as it is.
        entries << (description.contains(QLatin1Char('(')) ? description
                                                           : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    // An odd last part has no partner and becomes an entry by itself; the empty part left by a
    // closing bar is dropped.
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty())
        entries << parts.last().trimmed();
    return entries.join(QStringLiteral(";;"));
}

Dialogs& CurrentDialogs()
{
    return installed ? *installed : qtDialogs();
}

Dialogs* InstallDialogs(Dialogs* dialogs)
{
    Dialogs* previous = installed;
    installed = dialogs;
    return previous;
}

int QtDialogs::ShowMessage(const Message& message)
{
    ArrowWhileAsking arrow;
    QMessageBox box(messageIcon(message.Icon()), titleOr(message.title), message.prompt, QMessageBox::NoButton,
                    dialogParent());
    const QList<int> buttons = ButtonsOf(message.style);
    for (int answer : buttons)
        box.addButton(standardButton(answer));
    // The default and escape buttons are looked up among those already in the box, so both calls
    // must follow the loop that adds them.
    box.setDefaultButton(standardButton(DefaultAnswerOf(message.style)));
    box.setEscapeButton(box.button(standardButton(EscapeAnswerOf(message.style))));
    // It sizes itself from its layout, so the title's width goes in as an empty row.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Qt reports a button object, so it is matched against each offered answer; without a match
    // the box counts as dismissed with Esc.
    for (int answer : buttons)
        if (clicked && clicked == box.button(standardButton(answer)))
            return answer;
    return EscapeAnswerOf(message.style);
}

QString QtDialogs::AskText(const InputRequest& request)
{
    ArrowWhileAsking arrow;
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(titleOr(request.title));
    dialog.setLabelText(request.prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(request.defaultText);
    // The size hint depends on the label and text, so it is taken after they are set.
    const QSize size = dialog.sizeHint();
    dialog.resize(std::max(size.width(), titleWidth(dialog.windowTitle())), size.height());
    // An empty text that was accepted also comes back as "", so callers cannot tell it from a
    // cancel by its content.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtDialogs::AskSaveFile(const FileRequest& request)
{
    ArrowWhileAsking arrow;
    QString start = request.initialName;
    // A name that already holds a separator is taken as a path and left alone. With a directory
    // and no name the start is "dir/", which opens that directory.
    if (!request.initialDir.isEmpty() && !start.contains(QLatin1Char('/')) && !start.contains(QLatin1Char('\\')))
        start = request.initialDir + QLatin1Char('/') + start;
    return QFileDialog::getSaveFileName(dialogParent(), request.title, start, QtFileFilter(request.filter));
}

QString QtDialogs::AskOpenFile(const FileRequest& request)
{
    ArrowWhileAsking arrow;
    // A directory alone is a valid start: the dialog opens there with nothing chosen.
    QString start = request.initialName.isEmpty() ? request.initialDir : request.initialName;
    if (!request.initialDir.isEmpty() && !request.initialName.isEmpty() &&
        !request.initialName.contains(QLatin1Char('/')))
        start = request.initialDir + QLatin1Char('/') + request.initialName;
    return QFileDialog::getOpenFileName(dialogParent(), request.title, start, QtFileFilter(request.filter));
}

bool QtDialogs::AskPrinter(QPrinter& printer)
{
    ArrowWhileAsking arrow;
    // The dialog works on the caller's printer, so the accepted choices are found in that object
    // afterwards.
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

// An empty title is passed on as it is; QtDialogs::ShowMessage puts the application's title in its
// place.
int MsgBox(const QString& prompt, int style, const QString& title)
{
    return CurrentDialogs().ShowMessage(Message{prompt, style, title});
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return CurrentDialogs().AskText(InputRequest{prompt, title, defaultText});
}

QString SaveFileName(const QString& title, const QString& filter, const QString& initialName, const QString& initialDir)
{
    return CurrentDialogs().AskSaveFile(FileRequest{title, filter, initialName, initialDir});
}

QString OpenFileName(const QString& title, const QString& filter, const QString& initialName, const QString& initialDir)
{
    return CurrentDialogs().AskOpenFile(FileRequest{title, filter, initialName, initialDir});
}

} // namespace ui
