#pragma once

#include <QList>
#include <QString>

class QPrinter;
class QWidget;

// Message boxes, input boxes and the file dialogs. Every window reaches them through the one
// installed Dialogs object, so that tests can answer them from a script.
namespace ui {

// Buttons, icons and default button of a message box; combine one of each with |.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// The button a message box was closed with.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// One message box: its text, the style (buttons | icon | default button) and its title.
struct Message {
    QString prompt;
    int style = vbOKOnly;
    QString title; // "" means the application's title

    int Buttons() const { return style & 0x0F; }        // vbOKOnly ... vbRetryCancel
    int Icon() const { return style & 0xF0; }           // 0, vbCritical ... vbInformation
    int DefaultButton() const { return style & 0xF00; } // vbDefaultButton1 ... 3
};

// The buttons a style offers, in screen order (vbYesNo gives vbYes, vbNo).
QList<int> ButtonsOf(int style);
// The answer of pressing Esc or the close box: Cancel where offered, else the only/last safe choice
// (OK for vbOKOnly, No for vbYesNo, Abort for vbAbortRetryIgnore).
int EscapeAnswerOf(int style);
// The button that Enter presses: the default button the style names.
int DefaultAnswerOf(int style);

// One input box.
struct InputRequest {
    QString prompt;
    QString title; // "" means the application's title
    QString defaultText;
};

// One save or open file dialog. The filter may be given in the Windows form
// "Excel Files (*.xls)|*.xls|All Files (*.*)|*.*" or in Qt's form "Excel Files (*.xls);;All (*)".
struct FileRequest {
    QString title;
    QString filter;
    QString initialName; // a file name or a full path
    QString initialDir;
};

// What a message or input box adds to its title's width, for the buttons of the window's title bar.
inline constexpr int TitleBarButtonsRoom = 160;

// The application's title as message boxes show it.
QString ApplicationTitle();

// Translates a Windows-style filter ("Text|*.txt|All|*.*") into Qt's ("Text (*.txt);;All (*.*)").
// A filter already in Qt's form is returned unchanged.
QString QtFileFilter(const QString& filter);

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the message; returns the button pressed (vbOK ... vbNo).
    virtual int ShowMessage(const Message& message) = 0;
    // Asks for a text; "" when cancelled.
    virtual QString AskText(const InputRequest& request) = 0;
    // The path chosen; "" when cancelled.
    virtual QString AskSaveFile(const FileRequest& request) = 0;
    virtual QString AskOpenFile(const FileRequest& request) = 0;
    // Lets the user choose and set up a printer before printing; false when cancelled.
    virtual bool AskPrinter(QPrinter& printer) = 0;
};

// The Dialogs in use: the Qt implementation unless one was installed.
Dialogs& CurrentDialogs();
// Installs dialogs (a test's script); nullptr restores the Qt implementation. The caller keeps
// ownership and must uninstall before destroying it. Returns the previously installed one.
Dialogs* InstallDialogs(Dialogs* dialogs);

// The real dialogs: QMessageBox, QInputDialog, QFileDialog, QPrintDialog, parented to the active
// window.
class QtDialogs final : public Dialogs {
public:
    int ShowMessage(const Message& message) override;
    QString AskText(const InputRequest& request) override;
    QString AskSaveFile(const FileRequest& request) override;
    QString AskOpenFile(const FileRequest& request) override;
    bool AskPrinter(QPrinter& printer) override;
};

// The program's message box: returns the button pressed.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// The program's input box: the text typed, "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
// The save and open file dialogs: the chosen path, "" when cancelled.
QString SaveFileName(const QString& title, const QString& filter, const QString& initialName = QString(),
                     const QString& initialDir = QString());
QString OpenFileName(const QString& title, const QString& filter, const QString& initialName = QString(),
                     const QString& initialDir = QString());

} // namespace ui
