#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QMap>
#include <QPointer>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The rights of the three finance applications kept in Billing..tbFinancialUserSettings, one tab
// each, and what the user settings window knows of them.
namespace usersettings {

enum Application {
    Cashier = 0,
    Billing = 1,
    Tolv = 2
};

struct ApplicationTab {
    const char* caption;   // the tab's caption
    const char* formType;  // the application type of its rows: "1", "2", "3"
    const char* deptCode;  // the department its users belong to
    int checkAll;          // the "Check All" box
    int firstBox, lastBox; // the boxes that "Check All" ticks
    int okButton, cancelButton;
    const char* savedMessage;
};
const ApplicationTab& TabOf(Application application);

// The tab a FormType chooses, compared upper-cased: "CASHIER", "BILLING", and "" or "TOLV" for this
// application's own tab; any other text chooses none.
std::optional<Application> ApplicationOf(const QString& formType);

// One check box: its tab, caption and the flag column it shows.
struct RightBox {
    int index;
    Application tab;
    const char* caption;
    const char* column; // "" for a "Check All" box
};
const QList<RightBox>& RightBoxes();
// The rights boxes of a tab (its "Check All" box excluded), "Open for Late Charge" included.
QList<int> BoxesOf(Application application);

// The user search of a tab and the read of a user's row.
QString SearchUsersStatement(Application application, const QString& searchText);
QString LoadRightsStatement(Application application, const QString& userId);
// The save call: the user, the 28 flags of the arguments 2 to 29, the application type, three unused
// flags and the six flags of the arguments 34 to 39; a flag the map lacks is sent as 0.
QString SaveRightsStatement(const QString& userId, Application application, const QMap<QString, bool>& flags);

// The workstation's "Update Patient Master File" switch in the per-user store.
bool UpdateMasterFileAllowed();
void SetUpdateMasterFileAllowed(bool allowed);

} // namespace usersettings

// "Financial User Settings": finds a user by employee id or surname and edits that user's rights for
// one application, saved as one row through BILLING..spBilling_SaveUserSettings.
class frmUserSettings : public ui::Form, public ui::DefaultInstance<frmUserSettings> {
    Q_OBJECT

public:
    // The tab the window works on: "CASHIER", "BILLING", or "" (and "TOLV") for this application.
    QString FormType;

    QPointer<QGroupBox> fmeUser;
    QPointer<QLabel> Label1;
    ui::ControlArray<QLineEdit> txtFileValue;
    QPointer<QPushButton> cmdHeld;
    QPointer<QTabWidget> tabSettings;
    ui::ControlArray<QCheckBox> chkCashier;
    ui::ControlArray<QCheckBox> chkRegistrySettings;
    ui::ControlArray<QPushButton> optOptions;
    ui::ControlArray<QLabel> Label3;
    // This program's log-ins (frmUserLogIn): a new one, a new password for the user found, one's own new password;
    // and the hospital's receivable password.
    QPointer<QPushButton> cmdNewLogIn;
    QPointer<QPushButton> cmdResetPassword;
    QPointer<QPushButton> cmdOwnPassword;
    QPointer<QPushButton> cmdReceivablePassword;

    // The user whose rights the tab shows: the one the last search found, "" when none.
    const QString& FoundUserId() const { return foundUserId_; }

    void SearchUser();
    void optOptions_Click(int index);
    void cmdNewLogIn_Click();
    void cmdResetPassword_Click();
    void cmdOwnPassword_Click();
    void cmdReceivablePassword_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void EnableUserRights(bool enabled);
    void LoadUserRights(const QString& userId);
    bool SaveUserRights();
    void CheckAll(int checkAllBox);
    std::optional<usersettings::Application> Current() const;
    // The log-in buttons: on this program's own tab, for a user who may open the user settings.
    void EnableLogInButtons();

    QString foundUserId_;
    QMap<QString, bool> loadedRights_; // the found user's rights of the tab as loaded, by column
};
