#pragma once

#include "platform/ui/MdiForm.h"

#include <QPointer>

class QTimer;

namespace ui {
class StatusBar;
} // namespace ui

// The program's multiple-document main window: caption "TOLV", the status bar whose first panel
// names the user and the server, and the date and time panels that keep themselves current.
class frmMain : public ui::MdiForm, public ui::DefaultInstance<frmMain> {
    Q_OBJECT
public:
    QPointer<ui::StatusBar> sbStatusBar;

    // The text of the status bar's first panel for a user and a server.
    static QString UserStatusText(const QString& employeeName, const QString& serverName);

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void ShowClock();
    QPointer<QTimer> clock_;
};
