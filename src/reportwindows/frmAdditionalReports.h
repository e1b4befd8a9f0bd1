#pragma once

#include "platform/ui/Form.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace reportwindows {

// What the additional-reports window does once the window an item opened has been closed.
enum class AfterItem {
    Unloads,
    Stays,
};

// One entry of the window's "Reports" menu: where it sits, its caption, whether it starts hidden, and,
// for an item, the window it opens (modally, with its settings) and what follows. A row that other rows
// name as their parent is a submenu.
struct AdditionalReportsEntry {
    const char* parent;
    const char* name;
    const char* caption;
    bool hidden = false;
    std::function<void()> open = {};
    AfterItem after = AfterItem::Stays;
};

// The menu of the additional-reports window, in the order it shows.
const QList<AdditionalReportsEntry>& AdditionalReportsMenu();

} // namespace reportwindows

// "Reports": a top-level menu window beside the main window, whose one menu opens the report windows
// that do not have an item of their own on the main window, each with the report type and the settings
// that make it the right report.
class frmAdditionalReports : public ui::Form, public ui::DefaultInstance<frmAdditionalReports> {
    Q_OBJECT

public:
    QPointer<QMenuBar> menuBar;

    // A menu entry by name (a submenu by its menu's action); nullptr for a name the menu does not have.
    QAction* Item(const QString& name) const;

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void RunItem(const reportwindows::AdditionalReportsEntry& entry);
    void SetItemVisible(const char* name, bool visible);

    QHash<QString, QPointer<QAction>> items_;
};
