#pragma once

#include "platform/ui/Form.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>

#include "platform/ui/StatusBar.h"

namespace ui {

// The main window: a top-level window with a menu bar, a tool bar, an MDI area that holds the
// windows marked as MDI children, and a status bar. It has the Form life cycle; the frame (menu
// bar, tool bar, area, status bar) is built at every Load before BuildControls, which fills it.
// While loaded it is the program's main window (MdiForm::Current()).
class MdiForm : public Form {
    Q_OBJECT

public:
    explicit MdiForm(QWidget* parent = nullptr);
    ~MdiForm() override;

    // The loaded main window, or nullptr.
    static MdiForm* Current();

    QMenuBar* MenuBar() const { return menuBar_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    ui::StatusBar* StatusBar() const { return statusBar_; }

    // The MDI child that is active now, or nullptr.
    Form* ActiveChild() const;
    // The loaded MDI children.
    QList<Form*> Children() const;

protected:
    void PrepareFrame() override;

private:
    QPointer<QMenuBar> menuBar_;
    QPointer<QToolBar> toolBar_;
    QPointer<QMdiArea> mdiArea_;
    QPointer<ui::StatusBar> statusBar_;
};

} // namespace ui
