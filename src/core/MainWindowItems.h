#pragma once

class QAction;
class QMenu;
class QString;

// The main window's toolbar buttons by position (separators counted), as MainToolbarTable lists them.
enum class ToolbarButton {
    ORDataCorrection = 1,
    Verification,
    ChargeSlip,
    Separator1,
    ConsolidatedAR,
    PatientProfile,
    Blocklist,
    ManualPosting,
    Separator2,
    UpdateAccount,
    Zoning,
    PxLedger,
    CIFile,
    ER,
    Registration,
    Transfer,
    RevTrans,
    DocDiscRef,
};

// What a window inside the main window reaches of it: its menu items, submenus and toolbar buttons,
// and the filter layer of their enabled state. The main window implements it; the windows of higher
// libraries (the patient searcher) use it without including the main window.
class MainWindowItems {
public:
    // A menu item (or submenu) by name; nullptr when the window is not loaded or has no such item.
    virtual QAction* Item(const QString& name) const = 0;
    // A submenu by name ("mnuMasterFile"); nullptr when there is none.
    virtual QMenu* Menu(const QString& name) const = 0;
    virtual QAction* Button(ToolbarButton button) const = 0;
    // An item of a drop-down button's menu, by its key ("PatientProfileSelect").
    virtual QAction* ButtonMenuItem(const QString& key) const = 0;

    // The filter layer of an item's or button's enabled state (the rights are the other layer); a
    // null action is ignored.
    static void SetFilterAllowed(QAction* action, bool allowed);

protected:
    ~MainWindowItems() = default;
};

// The program's main window.
MainWindowItems& MainWindow();
