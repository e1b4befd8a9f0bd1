/*
 * Builds the main window's frame and keeps track of which main window is in use. PrepareFrame()
 * creates the bars and the MDI area and registers the window in a file-wide pointer, which
 * Current() reads and unloading clears. The child queries look inside the area's subwindows for
 * the forms they hold.
 */
#include "platform/ui/MdiForm.h"

#include "platform/ui/StatusBar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ui {
namespace {
// A QPointer turns null by itself if the window is destroyed without being unloaded.
QPointer<MdiForm> current;
} // namespace

MdiForm::MdiForm(QWidget* parent) : Form(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    connect(this, &Form::Unloaded, this, [this] {
        // Another main window may have registered since; its entry must survive this one's
        // unloading.
        if (current == this)
            current = nullptr;
    });
}

MdiForm::~MdiForm() = default;

MdiForm* MdiForm::Current()
{
    return current && current->IsLoaded() ? current.data() : nullptr;
}

void MdiForm::PrepareFrame()
{
    // Qt accepts one layout per widget, so the layout of an earlier load must be gone by now.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    frame->setMenuBar(menuBar_);
    toolBar_ = new QToolBar(this);
    frame->addWidget(toolBar_);
    mdiArea_ = new QMdiArea(this);
    // The stretch factor gives the area all the height the bars leave.
    frame->addWidget(mdiArea_, 1);
    statusBar_ = new ui::StatusBar(this);
    frame->addWidget(statusBar_);
    current = this;
}

Form* MdiForm::ActiveChild() const
{
    // Before the first PrepareFrame() there is no area to ask.
    if (!mdiArea_)
        return nullptr;
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    // Null as well when the active subwindow holds something other than a Form.
    return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
}

QList<Form*> MdiForm::Children() const
{
    QList<Form*> children;
    if (!mdiArea_)
        return children;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* f = qobject_cast<Form*>(sub->widget()); f && f->IsLoaded())
            children.append(f);
    return children;
}

} // namespace ui
