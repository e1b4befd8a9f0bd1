#include "platform/ui/LeaveCheck.h"

#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

const char kSkipProperty[] = "ar_skipsLeaveCheck";
const char kCheckerName[] = "ar_leaveCheck";

// True while a refused check takes the focus back: the control that had just received it is left
// without being checked, as the focus never really reached it.
bool restoringFocus = false;

// The checks running now. A check runs once the focus has already gone on to the next control; when
// the check moves the focus itself (to a list it filled, to the box after), the control that only
// held the focus meanwhile was never left by the user and is not checked.
int checksRunning = 0;

// Eats the mouse press, release and double-click that go to one control, up to the release that
// ends the click which moved the focus; then it removes itself.
class ClickSwallower : public QObject {
public:
    explicit ClickSwallower(QWidget* target) : target_(target) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!target_ || !widget || (widget != target_ && !target_->isAncestorOf(widget))) {
            if (!target_)
                deleteLater();
            return false;
        }
        if (type == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return true;
    }

private:
    QPointer<QWidget> target_;
};

class LeaveChecker : public QObject {
public:
    LeaveChecker(QWidget* control, LeaveCheck check) : QObject(control), control_(control), check_(std::move(check))
    {
        setObjectName(QString::fromLatin1(kCheckerName));
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_ && event->type() == QEvent::FocusOut && !checking_)
            Leaving(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }

private:
    void Leaving(Qt::FocusReason reason)
    {
        if (restoringFocus || checksRunning > 0 || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::PopupFocusReason)
            return;
        QWidget* to = QApplication::focusWidget();
        if (!to || to == control_ || to->window() != control_->window() || !control_->isVisible())
            return;
        for (QWidget* w = to; w && w != to->window(); w = w->parentWidget())
            if (w->property(kSkipProperty).toBool())
                return;
        if (auto* form = qobject_cast<Form*>(control_->window()); form && !form->IsLoaded())
            return;

        checking_ = true;
        bool accepted = false;
        const QPointer<QWidget> self = control_;
        ++checksRunning;
        const bool ran = Guard([&] { accepted = check_(); });
        --checksRunning;
        if (self) {
            checking_ = false;
            if (!ran || !accepted) {
                if (reason == Qt::MouseFocusReason)
                    new ClickSwallower(to);
                restoringFocus = true;
                self->setFocus(Qt::OtherFocusReason);
                restoringFocus = false;
            }
        }
    }

    QWidget* control_;
    LeaveCheck check_;
    bool checking_ = false;
};

} // namespace

void SetLeaveCheck(QWidget* control, LeaveCheck check)
{
    for (QObject* old : control->findChildren<QObject*>(QString::fromLatin1(kCheckerName), Qt::FindDirectChildrenOnly))
        delete old;
    if (check)
        new LeaveChecker(control, std::move(check));
}

void SetSkipsLeaveCheck(QWidget* control, bool skip)
{
    control->setProperty(kSkipProperty, skip);
}

void TabThrough(QWidget* box)
{
    box->setFocus(Qt::OtherFocusReason);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(box, &tab);
}

void BrowseInto(QWidget* box, bool& browseRequested)
{
    browseRequested = true;
    TabThrough(box);
}

} // namespace ui
