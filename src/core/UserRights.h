#pragma once

#include "core/MainWindowItems.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace db {
class Connection;
} // namespace db

namespace ui {
class Form;
} // namespace ui

// The rights of the receivables application: one row of flags per user in Billing..tbFinancialUserSettings
// (application type "3"), what each flag guards, and the check every guarded command makes where it runs.
//
// A right is checked in its command, not only on the control that shows it: the main window's items and
// buttons and the ledger's controls are disabled without the right, but a window reached another way (the
// searcher's Enter, the look-up's Next Patient, a question of the ledger, a button of another window) runs
// the same command, so the command itself refuses. openers::FindCommand and the main window's RunCommand
// run every command through RunGuarded; a new guarded window is one more entry of Table().
namespace rights {

// A flag of the rights row as it is stored: a bit (0 or 1, or true and false through a driver), a number, or a
// text ("1", "True"). NULL, zero, "false" and a text that is no flag at all withhold the right.
bool FlagOf(const QVariant& value);

// The rights row of one user and application type, read once.
class Row {
public:
    // Reads the row (the first, should there be several) on the logged-in session's connection.
    static Row Read(const QString& userId, const QString& formType = QStringLiteral("3"));
    // The same on a connection of the caller's, inside its transaction.
    static Row ReadOn(db::Connection& connection, const QString& userId, const QString& formType = QStringLiteral("3"));

    bool Found() const { return found_; }
    // Whether the row grants the right of a flag column; no row, and a column the row lacks, grant nothing.
    bool Holds(const QString& column) const;

private:
    bool found_ = false;
    QHash<QString, QVariant> flags_; // by column, lower-cased
};

// Whether the logged-in user holds a right of the receivables application, read afresh.
bool Held(const QString& column);
// What a user who lacks the right of a flag column is told: "You are not authorized to use Update Account."
QString Refusal(const QString& column);

// A window that another window opens by name through openers; `formType`, when given, narrows it to the
// requests of that form type (the transaction entry and its correction are one window under two rights).
struct OpenedByName {
    const char* name;
    const char* formType = "";
};

// One right: its flag column, the caption the user settings window gives it (the refusal names it), the main
// window's items it enables (a submenu with every item under it), its toolbar buttons, the windows other
// windows open by name under it, and the actions of an open window that it guards ("window.control": the
// ledger's recompute, its flag boxes, the statement's filled footers), which check it when they run as the
// commands do: the window applied the right when it loaded, and it may have been withdrawn since.
struct Right {
    const char* column;
    const char* caption;
    QStringList items = {};
    QList<ToolbarButton> buttons = {};
    QList<OpenedByName> windows = {};
    QStringList actions = {};
};

// Every right that guards a command of the receivables application.
const QList<Right>& Table();

// The flag column a command needs, a main-window item by its name, a window by the name it is opened by (with
// the request's form type) or an action of an open window by its name; "" when no right guards it.
QString RightOf(const QString& command, const QString& formType = {});

// The flag column a window of a class needs whenever it is shown, whoever shows it: the right of the name it is opened
// by (a window shown under a class of another name, the ledger's layouts, by that name); "" when no right guards it, or
// only some of its requests (the transaction entry under two form types: its command checks them).
QString RightOfWindow(const QString& className);

// Runs a command when the logged-in user holds the right it needs; otherwise tells the user ("You are not
// authorized to use Payment Allocation.") and runs nothing. The windows the command leaves open are kept as
// opened under that right, for the hand-over of the workstation.
void RunGuarded(const QString& command, const QString& formType, const std::function<void()>& run);

// A window whose controls show the logged-in user's rights (the main window's guarded items, the ledger's
// guarded buttons): it applies them again when another user takes the workstation over.
class RightsHolder {
public:
    virtual void ApplyRights() = 0;

protected:
    ~RightsHolder() = default;
};

// Another log-in has taken the workstation over (the stand-by lock): every open window takes the new user's
// rights. A window opened by a command whose right the new user lacks is closed, and the user told which; every
// other window that shows rights applies them again. `handingOver` is the window that does the hand-over.
void HandOver(const ui::Form* handingOver);

} // namespace rights
