#include "platform/ui/Form.h"

#include "platform/ui/EscKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyRouting.h"
#include "platform/ui/MdiForm.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>

#include <cxxabi.h>

#include <map>
#include <memory>
#include <utility>

namespace ui {
namespace {

QList<Form*>& allForms()
{
    static QList<Form*> forms;
    return forms;
}

std::map<std::type_index, QPointer<Form>>& defaults()
{
    static std::map<std::type_index, QPointer<Form>> instances;
    return instances;
}

ModalRunner& modalRunner()
{
    static ModalRunner runner;
    return runner;
}

ShowGate& showGate()
{
    static ShowGate gate;
    return gate;
}

quint64 nextLoadOrder = 0;

const char kEscKeepsOpen[] = "ar_escKeepsOpen";

// The top-level window whose Form_Activate ran last. A message box or file dialog taking the
// activation for a moment does not change it, so closing one does not activate the window again.
QPointer<Form> lastActivated;

void retire(Form& window, QWidget* control)
{
    // A control that goes away is first left without the focus and hidden, and the window stops
    // watching it: a widget being destroyed would otherwise still send a focus change or a mouse
    // leaving it, and the window's filters would then handle a control that is half gone.
    if (QWidget* focused = window.focusWidget(); focused && (focused == control || control->isAncestorOf(focused)))
        focused->clearFocus();
    if (QWidget* focused = QApplication::focusWidget();
        focused && (focused == control || control->isAncestorOf(focused)))
        focused->clearFocus();
    control->hide();
    control->removeEventFilter(&window);
    for (QObject* part : control->findChildren<QObject*>())
        part->removeEventFilter(&window);
}

// Does Enter belong to this control (so that "Enter moves on" leaves it alone)?
bool takesEnterItself(const QWidget* w)
{
    if (!w)
        return false;
    if (w->window()->windowType() == Qt::Popup)
        return true; // an open drop-down list takes its choice with Enter
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<const QPushButton*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
        if (qobject_cast<const Form*>(p))
            break;
    }
    return false;
}

// A check box or option button takes a click anywhere on its row, as the original's did: Qt's would take
// it only on the box and the caption, leaving the rest of a row laid out wider than its caption dead.
// A click on the row goes to the box.
class WholeRowClick final : public QObject {
public:
    static void AttachAll(QWidget& window)
    {
        static WholeRowClick* filter = nullptr;
        if (!filter)
            filter = new WholeRowClick(qApp);
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
                button->installEventFilter(filter);
    }

protected:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!button || resending_ || !button->rect().contains(mouse->position().toPoint()))
            return false;
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton*>(button);
        const QRect box = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        const QPointF spot = box.center();
        QMouseEvent onBox(type, spot, button->mapToGlobal(spot), mouse->button(), mouse->buttons(), mouse->modifiers(),
                          mouse->pointingDevice());
        resending_ = true;
        QCoreApplication::sendEvent(button, &onBox);
        resending_ = false;
        return true;
    }

private:
    bool resending_ = false;
};

} // namespace

namespace {

// A control Tab stops at. An option button counts by its group: Tab enters a group once, at its chosen
// option (at its first when none is chosen), and the arrow keys move within it. The toolkit itself takes
// the Tab stop off the options of a group that the focus has not entered, so an option is judged by
// whether it takes the focus at all.
bool TakesTab(Form& form, QWidget& w)
{
    if (!w.isVisibleTo(&form) || !w.isEnabled() || w.focusProxy())
        return false;
    auto* option = qobject_cast<QRadioButton*>(&w);
    if (!option || !option->autoExclusive())
        return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    if (!(w.focusPolicy() & Qt::ClickFocus))
        return false;
    if (option->isChecked())
        return true;
    QRadioButton* first = nullptr;
    for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (!other->autoExclusive() || !other->isVisibleTo(&form) || !other->isEnabled() ||
            !(other->focusPolicy() & Qt::ClickFocus))
            continue;
        if (other->isChecked())
            return false;
        if (!first)
            first = other;
    }
    return first == option;
}

// The control Tab (or Shift+Tab) moves to: the next one of the window's own in the tab order,
// from the last back to the first. A window inside the main window keeps Tab to itself, as a
// window of its own does, rather than handing the focus to the main window's other children.
QWidget* NextTabStop(Form& form, QWidget* receiver, bool forward)
{
    // From the control the key was typed in (or sent to, as a "{tab}" a check sends).
    QWidget* from = receiver && form.isAncestorOf(receiver) ? receiver : form.focusWidget();
    if (!from || !form.isAncestorOf(from))
        from = &form;
    QWidget* w = from;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != &form && form.isAncestorOf(w) && TakesTab(form, *w))
            return w;
    } while (w && w != from);
    return nullptr;
}

} // namespace

// Keys of every window, beyond what Form.h says: Tab and Shift+Tab move the focus from every control
// before any key filter sees them; Esc that no control takes (a drop-down list open, a grid's editor)
// closes the window as its close box does, unless the window keeps it open (ui::EscKeepsOpen).

// Routes every key typed in a window's controls through the window first (its key preview,
// Enter-moves-on and Esc-closes), before the control and the control's own filter see it.
class KeyRouter final : public QObject {
public:
    static void Install()
    {
        static KeyRouter* router = nullptr;
        if (!router && qApp) {
            router = new KeyRouter(qApp);
            qApp->installEventFilter(router);
        }
    }

protected:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab belong to the window, as they did on the original forms: no key filter
        // sees them, and no control keeps them for itself (a grid walking its cells, a multi-line
        // box typing a tab, a date picker stepping through its sections). A Tab that a filter made
        // out of another key moves on too.
        if (IsFocusKey(*key)) {
            Form* form = OwningForm(watched);
            if (!form || !form->IsLoaded())
                return false;
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (QWidget* next = NextTabStop(*form, static_cast<QWidget*>(watched), forward))
                next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        if (detail::AlreadyFiltered(key, detail::KeyStage::Window))
            return false;
        Form* form = OwningForm(watched);
        return form && form->IsLoaded() && form->PreviewKey(watched, key);
    }

private:
    // The window whose control receives the key; none for a message box, dialog or drop-down of the
    // window, which have keys of their own.
    static Form* OwningForm(QObject* watched)
    {
        for (QWidget* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (auto* form = qobject_cast<Form*>(w))
                return form;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }

    static bool IsFocusKey(const QKeyEvent& key)
    {
        return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
               !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
};

Form::Form(QWidget* parent) : QDialog(parent)
{
    KeyRouter::Install();
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    allForms().append(this);
}

Form::~Form()
{
    // The controls of a window deleted while loaded go with it: they go quietly, as at an unload.
    if (isVisible())
        hide();
    for (QObject* child : children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            retire(*this, static_cast<QWidget*>(child));
    allForms().removeAll(this);
    for (auto it = defaults().begin(); it != defaults().end();) {
        if (it->second == this)
            it = defaults().erase(it);
        else
            ++it;
    }
    if (subWindow_) {
        QMdiSubWindow* sub = subWindow_;
        sub->setWidget(nullptr);
        delete sub;
    }
}

void Form::Load()
{
    if (loaded_)
        return;
    frameChildren_.clear();
    for (QObject* child : children())
        frameChildren_.append(child);
    loaded_ = true;
    loadOrder_ = ++nextLoadOrder;
    try {
        PrepareFrame();
        BuildControls();
        // A dialog would make its first button the default, so that Enter in any text box pressed
        // it; only a button the window sets as default takes Enter from other controls.
        for (QPushButton* button : findChildren<QPushButton*>())
            if (!button->isDefault())
                button->setAutoDefault(false);
        WholeRowClick::AttachAll(*this);
        Form_Load();
        WholeRowClick::AttachAll(*this); // and the rows the load added
    } catch (...) {
        // A window whose load failed is not left half-built.
        hide();
        DetachFromMdi();
        DestroyControls();
        loaded_ = false;
        throw;
    }
    emit Loaded();
}

bool Form::Unload(UnloadMode mode)
{
    if (!loaded_)
        return true;
    if (unloading_)
        return false;
    unloading_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{unloading_};

    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel)
        return false;
    if (auto* main = qobject_cast<MdiForm*>(this)) {
        // The main window takes its children with it; any of them may still refuse.
        for (Form* child : main->Children())
            if (!child->Unload(vbFormMDIForm))
                return false;
    }
    Form_Unload(cancel);
    if (cancel)
        return false;

    loaded_ = false;
    if (lastActivated == this)
        lastActivated = nullptr;
    hide(); // also ends a modal show that is waiting on this window
    DetachFromMdi();
    DestroyControls();
    emit Unloaded();
    return true;
}

namespace {

// The hidden parent of the controls of windows unloaded inside a user action, until they are deleted.
QWidget* UnloadedControls()
{
    static QPointer<QWidget> holder;
    if (!holder)
        holder = new QWidget;
    return holder;
}

} // namespace

void Form::DestroyControls()
{
    // Inside a user action the controls may be in the middle of delivering the very event that
    // led here (Enter in a text box, a click): they are taken off the window now and deleted when
    // control returns to the event loop.
    const bool deferred = GuardDepth() > 0;
    if (QLayout* frame = layout())
        delete frame;
    const QObjectList current = children();
    for (QObject* child : current) {
        bool keep = false;
        for (const QPointer<QObject>& own : frameChildren_)
            keep = keep || own.data() == child;
        // Windows parented to this one (a message box on the stack of a handler) are not controls.
        if (keep || (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow()))
            continue;
        if (child->isWidgetType())
            retire(*this, static_cast<QWidget*>(child));
        if (deferred) {
            // A control waits for its deletion under a hidden holder rather than as a window of its
            // own: a grid whose delayed layout fires meanwhile must still have a parent.
            if (child->isWidgetType())
                static_cast<QWidget*>(child)->setParent(UnloadedControls());
            else
                child->setParent(nullptr);
            child->deleteLater();
        } else {
            delete child;
        }
    }
}

void Form::Show(ShowMode mode)
{
    // A window already shown is not asked again: it was let through when it opened.
    if (!Visible())
        if (const ShowGate& gate = showGate(); gate && !gate(*this))
            return;
    if (mode == Modal) {
        if (mdiChild_)
            throw std::runtime_error("An MDI child window can't be shown modally");
        if (loaded_ && isVisible())
            throw std::runtime_error("Form already displayed; can't show modally");
        Load();
        if (ModalRunner& runner = modalRunner()) {
            // Marked modal while the runner has it, as a real modal show marks it.
            QPointer<Form> alive(this);
            setWindowModality(Qt::ApplicationModal);
            runner(*this);
            if (alive && !isVisible())
                setWindowModality(Qt::NonModal);
            return;
        }
        // A loop of our own rather than QDialog::exec, which refuses to run again while an earlier
        // exec of the same window is still on the stack: a window may unload itself and show a
        // fresh copy of itself modally from its own handler.
        QEventLoop loop;
        QEventLoop* outer = std::exchange(modalLoop_, &loop);
        QPointer<Form> alive(this);
        setWindowModality(Qt::ApplicationModal);
        show();
        if (isVisible())
            loop.exec(QEventLoop::DialogExec);
        if (alive) {
            modalLoop_ = outer;
            if (!isVisible())
                setWindowModality(Qt::NonModal);
        }
        return;
    }
    Load();
    if (mdiChild_) {
        if (MdiForm* main = MdiForm::Current()) {
            AttachToMdi(*main);
            subWindow_->show();
            show();
            main->MdiArea()->setActiveSubWindow(subWindow_);
            return;
        }
        // No main window (a window tried on its own): it opens as a window of its own.
    }
    show();
    raise();
    activateWindow();
}

void Form::Hide()
{
    if (subWindow_)
        subWindow_->hide();
    hide();
}

bool Form::Visible() const
{
    return loaded_ && isVisible();
}

void Form::SetSizeTwips(int width, int height)
{
    QWidget* frame = subWindow_ ? static_cast<QWidget*>(subWindow_) : this;
    frame->resize(Twips(width), Twips(height));
}

void Form::MoveTwips(int left, int top)
{
    QWidget* frame = subWindow_ ? static_cast<QWidget*>(subWindow_) : this;
    frame->move(Twips(left), Twips(top));
}

void Form::CenterOnScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QSize size = frameGeometry().size();
    move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

QString Form::ClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    const int scope = name.lastIndexOf(QLatin1String("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

QList<Form*> Form::LoadedForms()
{
    QList<Form*> loaded;
    for (Form* f : allForms())
        if (f->loaded_)
            loaded.append(f);
    std::sort(loaded.begin(), loaded.end(), [](const Form* a, const Form* b) { return a->loadOrder_ < b->loadOrder_; });
    return loaded;
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && loaded_ && !subWindow_ && lastActivated != this) {
        lastActivated = this;
        Guard([this] { Form_Activate(); });
    }
    return QDialog::event(event);
}

void Form::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible && modalLoop_)
        modalLoop_->exit(); // hiding or unloading ends the modal show waiting on the window
}

void Form::closeEvent(QCloseEvent* event)
{
    if (!loaded_ || unloading_) {
        event->accept();
        return;
    }
    bool unloaded = false;
    Guard([&] { unloaded = Unload(vbFormControlMenu); });
    if (unloaded)
        event->accept();
    else
        event->ignore();
}

bool Form::focusNextPrevChild(bool next)
{
    // Enter that moves on, and a window's own "next control", go where Tab goes.
    QWidget* to = NextTabStop(*this, QApplication::focusWidget(), next);
    if (!to)
        return QDialog::focusNextPrevChild(next);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Form::reject()
{
    // Esc reaches here from QDialog when no control of the window took it: it closes the window as the
    // close box does, unless the window said otherwise. The main window stays.
    if (!loaded_ || escCloses_ || property(kEscKeepsOpen).toBool() || qobject_cast<MdiForm*>(this))
        return;
    Guard([this] { Unload(vbFormControlMenu); });
}

bool Form::PreviewKey(QObject* receiver, QKeyEvent* event)
{
    const int typed = KeyCodeOf(*event);
    if (typed == 0)
        return false;
    int code = typed;
    if (keyPreview_) {
        int filtered = 0;
        Guard([&] { filtered = keyPreview_(code); });
        code = filtered;
        if (code == 0)
            return true;
    }
    auto* target = qobject_cast<QWidget*>(receiver);
    if (code == 13) {
        // Enter presses the button that has the focus; elsewhere it presses only a button the
        // window made its default, or moves on where the window says so.
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        if (enterMovesNext_ && !takesEnterItself(target)) {
            focusNextPrevChild(true);
            return true;
        }
    }
    if (code == 27 && cancelButton_ && cancelButton_->isVisible()) {
        if (cancelButton_->isEnabled())
            cancelButton_->click();
        return true;
    }
    if (code == 27 && escCloses_) {
        Guard([this] { Unload(vbFormControlMenu); });
        return true;
    }
    if (code != typed) {
        detail::ResendKey(receiver, *event, code, detail::KeyStage::Window);
        return true;
    }
    return false;
}

void Form::AttachToMdi(MdiForm& main)
{
    if (subWindow_)
        return;
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWidget(this);
    sub->setWindowTitle(windowTitle());
    main.MdiArea()->addSubWindow(sub);
    subWindow_ = sub;
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
        if (loaded_)
            Guard([this] { Form_Activate(); });
    });
    connect(this, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
}

void Form::DetachFromMdi()
{
    if (!subWindow_)
        return;
    QMdiSubWindow* sub = subWindow_;
    subWindow_ = nullptr;
    sub->setWidget(nullptr); // gives this window back; the sub-window goes
    setParent(nullptr, windowFlags() | Qt::Window);
    hide();
    if (QMdiArea* area = sub->mdiArea())
        area->removeSubWindow(sub);
    sub->hide();
    sub->deleteLater();
}

ShowGate InstallShowGate(ShowGate gate)
{
    ShowGate previous = std::move(showGate());
    showGate() = std::move(gate);
    return previous;
}

ModalRunner InstallModalRunner(ModalRunner runner)
{
    ModalRunner previous = std::move(modalRunner());
    modalRunner() = std::move(runner);
    return previous;
}

bool UnloadAllForms(UnloadMode mode)
{
    QList<Form*> loaded = Form::LoadedForms();
    std::reverse(loaded.begin(), loaded.end());
    // The main window goes last, after every other window.
    std::stable_partition(loaded.begin(), loaded.end(), [](Form* f) { return !qobject_cast<MdiForm*>(f); });
    for (Form* f : loaded) {
        const UnloadMode childMode =
            (mode == vbAppWindows || qobject_cast<MdiForm*>(f) || !f->IsMdiChild()) ? mode : vbFormMDIForm;
        if (f->IsLoaded() && !f->Unload(childMode))
            return false;
    }
    return true;
}

void DestroyDefaultInstances()
{
    std::vector<QPointer<Form>> instances;
    for (auto& [type, form] : defaults())
        instances.push_back(form);
    defaults().clear();
    // Children of the main window first, so that the main window's MDI area is still there.
    std::stable_partition(instances.begin(), instances.end(),
                          [](const QPointer<Form>& f) { return f && !qobject_cast<MdiForm*>(f.data()); });
    for (QPointer<Form>& f : instances)
        delete f.data();
}

void EscKeepsOpen(QWidget& window)
{
    window.setProperty(kEscKeepsOpen, true);
}

namespace detail {

Form* FindDefaultInstance(std::type_index type)
{
    auto it = defaults().find(type);
    return it == defaults().end() ? nullptr : it->second.data();
}

void RegisterDefaultInstance(std::type_index type, Form* form)
{
    defaults()[type] = form;
}

} // namespace detail
} // namespace ui
