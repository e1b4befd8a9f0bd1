#pragma once

#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <typeindex>
#include <typeinfo>

class QEventLoop;

// The base of every window.
//
// A window class derives from ui::Form and from ui::DefaultInstance<itself>:
//
//     class frmLogin : public ui::Form, public ui::DefaultInstance<frmLogin> {
//         Q_OBJECT
//     public:
//         QString UserName;                 // a public property: survives Unload
//         QPointer<QLineEdit> txtUserName;  // a control: built at Load, gone after Unload
//         QPointer<QPushButton> cmdOK;
//     protected:
//         void BuildControls() override;    // creates the controls (children of this), lays them out
//         void Form_Load() override;        // runs after BuildControls, at every Load
//     };
//
// frmLogin::Default() is the window's single default instance, created on first use. The Form
// object (its properties, caption and geometry) lives on; its controls are built afresh by every
// Load and destroyed by Unload. Declare controls as QPointer so that they read nullptr once the
// window is unloaded. Controls must only be used while the window is loaded. (An Unload inside a
// user action, which may be running in a control's own event, takes the controls off the window
// at once and deletes them when control returns to the event loop; only then do they read
// nullptr.)
//
// Keys: Enter presses the push button that has the focus, and otherwise only a button made the
// default (setDefault(true)); Esc presses the cancel button, if any. SetEnterMovesNext and
// SetEscCloses give the window's Enter and Esc behaviour; SetKeyPreview filters every key typed in
// the window.
//
// Handlers that the window connects should go through ui::Connect (platform/ui/Guard.h), so that
// an error in one user action is shown and that action abandoned.
namespace ui {

enum ShowMode {
    Modeless = 0,
    Modal = 1
};

// Why a window is being unloaded (the unload mode that Form_QueryUnload receives).
enum UnloadMode {
    vbFormControlMenu = 0, // the close box or Esc
    vbFormCode = 1,        // Unload called by the program
    vbAppWindows = 2,      // the program is ending
    vbFormMDIForm = 4,     // the main window is closing
};

class MdiForm;

class Form : public QDialog {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Builds the controls (BuildControls) and runs Form_Load; nothing when already loaded.
    // An error in Form_Load unloads the window again and is passed on.
    void Load();
    // Runs Form_QueryUnload and Form_Unload (either may cancel), hides the window and destroys its
    // controls. Returns false when cancelled; true when unloaded or not loaded.
    bool Unload(UnloadMode mode = vbFormCode);
    bool IsLoaded() const { return loaded_; }

    // Loads when needed and shows the window. Modal waits until the window is hidden or unloaded
    // (in tests the registered modal handler runs instead, see InstallModalRunner). Modeless
    // shows and activates it; a window marked as MDI child opens inside the loaded main window.
    void Show(ShowMode mode = Modeless);
    // Hides the window; it stays loaded (a modal show returns).
    void Hide();

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // Loaded and shown.
    bool Visible() const;
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // Geometry in twips (15 to a pixel).
    void SetSizeTwips(int width, int height);
    void MoveTwips(int left, int top);
    // Moves the window to the centre of its screen; the size is kept.
    void CenterOnScreen();

    // Keys, window-wide: Enter moves to the next field as Tab would (except on push buttons,
    // multi-line text and grids, which take Enter themselves); Esc unloads the window.
    void SetEnterMovesNext(bool on) { enterMovesNext_ = on; }
    bool EnterMovesNext() const { return enterMovesNext_; }
    void SetEscCloses(bool on) { escCloses_ = on; }
    bool EscCloses() const { return escCloses_; }
    // The button that Esc presses (a Cancel button), wherever the focus is.
    void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }
    // A window-level key filter: sees every key typed in any control of the window before the
    // control (and before the control's own filter). Text pasted passes unfiltered.
    void SetKeyPreview(KeyFilter filter) { keyPreview_ = std::move(filter); }

    // Marks the window as a child of the main window (it then opens inside its MDI area).
    void SetMdiChild(bool on) { mdiChild_ = on; }
    bool IsMdiChild() const { return mdiChild_; }
    // The sub-window that holds this window while it is shown as an MDI child.
    QMdiSubWindow* MdiSubWindow() const { return subWindow_; }

    // The window's class name ("frmLogin"), for messages and the test harness.
    QString ClassName() const;

    // Every Form in the program that is loaded now, in load order.
    static QList<Form*> LoadedForms();
    // The place of the window's last load in the order of every load of the run: a window loaded later has a
    // greater one, also when it is the same window loaded again.
    quint64 LoadOrder() const { return loadOrder_; }

signals:
    void Loaded();
    void Unloaded();

protected:
    // Creates the controls as children of this window and lays them out. Runs at every Load.
    virtual void BuildControls() {}
    virtual void Form_Load() {}
    // Runs whenever the window becomes the active window (or the active MDI child).
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(bool& cancel, UnloadMode mode) {}
    virtual void Form_Unload(bool& cancel) {}
    // Builds the frame that BuildControls fills (MdiForm: menu bar, MDI area, status bar).
    virtual void PrepareFrame() {}

    bool event(QEvent* event) override;
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class KeyRouter;
    friend class MdiForm;
    bool PreviewKey(QObject* receiver, QKeyEvent* event);
    void DestroyControls();
    void AttachToMdi(MdiForm& main);
    void DetachFromMdi();

    bool loaded_ = false;
    bool unloading_ = false;
    bool enterMovesNext_ = false;
    bool escCloses_ = false;
    bool mdiChild_ = false;
    KeyFilter keyPreview_;
    QPointer<QAbstractButton> cancelButton_;
    QList<QPointer<QObject>> frameChildren_; // children that belong to the Form itself, not to a Load
    QPointer<QMdiSubWindow> subWindow_;
    QEventLoop* modalLoop_ = nullptr; // the loop of the modal show waiting on this window
    quint64 loadOrder_ = 0;
};

// How Show(Modal) runs a window once it is loaded. The program's runner is QDialog::exec(); the
// test harness installs its own. Returns the previous runner (empty: exec()).
using ModalRunner = std::function<void(Form& form)>;
ModalRunner InstallModalRunner(ModalRunner runner);

// Whether a window may be shown now, asked by Show before the window loads: the program's gate (the logged-in user's
// rights) refuses a guarded window, and tells the user, whoever opens it (a command, a button of another window).
// Returns the previous gate (empty: every window is shown).
using ShowGate = std::function<bool(Form& form)>;
ShowGate InstallShowGate(ShowGate gate);

// Unloads every loaded window, MDI children and other windows first, the main window last.
// Stops at the first that cancels and returns false.
bool UnloadAllForms(UnloadMode mode = vbAppWindows);

// Deletes every default instance (properties included): the next Default() builds a fresh one.
// Loaded ones are torn down without running their unload events. Used when the program ends and
// between tests.
void DestroyDefaultInstances();

namespace detail {
Form* FindDefaultInstance(std::type_index type);
void RegisterDefaultInstance(std::type_index type, Form* form);
} // namespace detail

// Gives a window class its single default instance: frmX::Default().
template <class T>
class DefaultInstance {
public:
    static T& Default()
    {
        if (Form* existing = detail::FindDefaultInstance(typeid(T)))
            return static_cast<T&>(*existing);
        T* created = new T();
        detail::RegisterDefaultInstance(typeid(T), created);
        return *created;
    }
};

} // namespace ui
