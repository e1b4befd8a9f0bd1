#pragma once

#include "core/MainWindowItems.h"
#include "core/UserRights.h"
#include "platform/ui/MdiForm.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class QToolButton;

namespace ui {
class StatusBar;
} // namespace ui

// One item of the main window's menu tree: its parent's name ("" for the menu bar), its name as the
// program knows it ("mnuAgingDetailed(3)" for an element of a control array), its caption ("-" for a
// separator line) and whether it starts hidden.
struct MainMenuItem {
    const char* parent;
    const char* name;
    const char* caption;
    bool startsHidden;
};

// Every item of the main window's menus, parents before their children, in screen order.
const std::vector<MainMenuItem>& MainMenuTable();

// One toolbar button: its key ("" for a separator), tool tip, the keys of its drop-down menu items
// (with their captions) and whether it starts hidden.
struct MainToolbarButton {
    const char* key;
    const char* toolTip;
    QList<QPair<QString, QString>> menu; // key, caption
    bool startsHidden;
};

// The eighteen toolbar buttons in order; position n of the toolbar is element n - 1.
const std::vector<MainToolbarButton>& MainToolbarTable();

// The visibility rules of the main window's load, by client code and the salary-deduction switch.
// Later rules override earlier ones.
struct VisibilityChange {
    QStringList hideItems = {};
    QStringList showItems = {};
    QList<ToolbarButton> hideButtons = {};
    QList<ToolbarButton> showButtons = {};
};
QList<VisibilityChange> VisibilityRules(const QString& clientCode, int activateSalaryDeduction);

// Where the export offer writes a report for client KRV: "My Documents" in the user's profile folder
// (or the home folder where no profile is named), the report's base name, the moment as
// yyyy.MM.dd.hh.mm.ss and ".xlsx" (the export writes the newer workbook, whose extension must match), or the
// extension given (a plain-text copy). A file of that name already there is never overwritten: the name
// then gains a counter (" (2)", " (3)", ...).
QString ReportExportPath(const QString& reportPath, const QString& userProfile, const QDateTime& moment,
                         const QString& extension = QStringLiteral("xlsx"));

// The menu command that each toolbar button or drop-down item runs ("" for none).
QString ToolbarCommand(const QString& key);

// The statements of the main window's own commands.
namespace mainwindow {
// The block-list status of a patient ("B" when block-listed).
QString PatientStatusQuery(const QString& hospNum);
// Block-lists a patient, or revokes the block-listing of one who is.
QString BlocklistStatement(const QString& hospNum);
// Gathers the patient's stays and balances into the rows the consolidated receivable layout prints.
QString ConsolidatedARStatement(const QString& hospNum);
// Whether any guarantor is on file at all.
QString AnyGuarantorQuery();
} // namespace mainwindow

// The program's multiple-document main window: caption "TOLV", the menus, the toolbar, the status
// bar whose first panel names the user and the server, and the patient searcher inside it.
//
// The enabled state of a guarded item is the meeting of two layers: the user's rights (set by
// ApplyUserRights at every activation) and the searcher's filter (set by its ActivateMenus). Each
// writer sets only its own layer, so neither re-enables what the other withholds.
class frmMain : public ui::MdiForm,
                public ui::DefaultInstance<frmMain>,
                public MainWindowItems,
                public rights::RightsHolder {
    Q_OBJECT
public:
    QPointer<ui::StatusBar> sbStatusBar;

    // The text of the status bar's first panel for a user and a server.
    static QString UserStatusText(const QString& employeeName, const QString& serverName);

    QAction* Item(const QString& name) const override;
    QMenu* Menu(const QString& name) const override;
    QAction* Button(ToolbarButton button) const override;
    QAction* ButtonMenuItem(const QString& key) const override;
    // A toolbar button by position (1 to 18, separators counted) or by key.
    QAction* Button(int position) const;
    QAction* ButtonByKey(const QString& key) const;
    // The widget that shows a toolbar button (to click it as a user would).
    QToolButton* ButtonWidget(int position) const;

    // The rights layer of an item's or button's enabled state (SetFilterAllowed is the other).
    static void SetRightAllowed(QAction* action, bool allowed);

    // How the process ends once the user has confirmed the exit (the program quits the application;
    // tests replace it).
    static std::function<void()>& EndProcess();

    // Runs the command of a menu item, as a click on it does, once the right it needs is checked. Returns
    // false for an item whose command opens a window of a subsystem that is not part of the program yet.
    bool RunCommand(const QString& name);
    // The commands the main window runs itself (the others are registered through openers), sorted.
    QStringList OwnCommands() const;
    // The logged-in user's rights on the guarded items and buttons.
    void ApplyRights() override;
    // The toolbar's dispatch of a button face and of a drop-down button's menu item.
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void ApplyVisibilityRules();
    void ShowClock();

    void mnuBlocklist_Click();
    void mnuConsolidatedPatientsAR_Click();
    void mnuBlocklistedPatients_Click();
    void mnuCoMakerReport_Click();
    void mnuInquiryOfGuarantor_Click();
    void mnuReceivablesWNoAccountNumber_Click();
    void mnuUserSettings_Click();
    void mnuPrinterSetup_Click();
    void mnuExit_Click();

    QHash<QString, QPointer<QAction>> items_;
    QHash<QString, QPointer<QMenu>> menus_;
    std::vector<QPointer<QAction>> buttons_;
    QHash<QString, QPointer<QAction>> buttonMenuItems_;
    QHash<QString, std::function<void()>> commands_;
    QPointer<QTimer> clock_;
    bool rightsFailureShown_ = false;
};
