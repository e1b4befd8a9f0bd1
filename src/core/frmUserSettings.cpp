/*
 * Builds the window that edits one user's rights for one finance application and saves them as one
 * table row. Two static tables drive it: TabOf holds the box and button numbers of an application,
 * and RightBoxes links boxes to flag columns. FormType must be set before the window loads, as it
 * selects the one tab that is enabled. A search sets foundUserId_, ticks the boxes and keeps the
 * flags read in loadedRights_. OK compares the boxes with that copy and writes the differences
 * over the row as read again under a lock.
 */
#include "core/frmUserSettings.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/frmUserLogIn.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace usersettings {

// The application is the array index, so the entries must stay in the order of the enum: Cashier
// 0, Billing 1, Tolv 2. Box and button numbers must not repeat between tabs, because the tabs
// share the arrays chkCashier and optOptions: Billing has buttons 0 and 1, Cashier 2 and 3, Tolv 4
// and 5.
const ApplicationTab& TabOf(Application application)
{
    static const ApplicationTab tabs[] = {
        {.caption = "CASHIER",
         .formType = "1",
         .deptCode = "47",
         .checkAll = 8,
         .firstBox = 0,
         .lastBox = 7,
         .okButton = 2,
         .cancelButton = 3,
         .savedMessage = "Cashier Settings has been successfully saved."},
        {.caption = "BILLING",
         .formType = "2",
         .deptCode = "2",
         .checkAll = 9,
         .firstBox = 10,
         .lastBox = 25,
         .okButton = 0,
         .cancelButton = 1,
         .savedMessage = "Billing Settings has been successfully saved."},
        {.caption = "TOLV",
         .formType = "3",
         .deptCode = "7",
         .checkAll = 26,
         .firstBox = 27,
         .lastBox = 46,
         .okButton = 4,
         .cancelButton = 5,
         .savedMessage = "TOLV Settings has been successfully saved."},
    };
    return tabs[application];
}

// Case is ignored but spaces are not: "cashier" gives Cashier, while "TOLV " with a trailing space
// gives nullopt.
std::optional<Application> ApplicationOf(const QString& formType)
{
    const QString type = formType.toUpper();
    if (type == "CASHIER")
        return Cashier;
    if (type == "BILLING")
        return Billing;
    // The password window opens this tab as "TOLV"; the main window opens it with no type at all.
    if (type.isEmpty() || type == "TOLV")
        return Tolv;
    return std::nullopt;
}

// List order is layout order: BuildControls places a tab's boxes as they come, "Check All" first.
// One column can serve several tabs, as "Reports" does in all three, so users of this list filter
// by tab as well. The spellings, "ResetPartation" and "RevokeHBPS" among them, must match those in
// SaveRightsStatement, or the flag is sent as 0.
const QList<RightBox>& RightBoxes()
{
    static const QList<RightBox> boxes = {
        {8, Cashier, "Check All", ""},
        {0, Cashier, "Edit Official Receipt", "ORCancellation"},
        {1, Cashier, "Clearance Slip", "ClearanceSlip"},
        {2, Cashier, "Refund Entry", "Refund"},
        {3, Cashier, "Build File", "BuildFile"},
        {4, Cashier, "Computerized Official Receipt", "ComputerizedOR"},
        {5, Cashier, "Manual Official Receipt", "ManualOR"},
        {6, Cashier, "Temporary Official Receipt", "TemporaryOR"},
        {7, Cashier, "Reports", "Reports"},
        {9, Billing, "Check All", ""},
        {10, Billing, "Verification", "Verify"},
        {11, Billing, "Build File", "BuildFile"},
        {12, Billing, "Reports", "Reports"},
        {13, Billing, "Close / Open Bill", "Discharge"},
        {14, Billing, "Consolidate / Unconsolidate Bill", "Consolidate"},
        {15, Billing, "Partition Account", "PartitionAccount"},
        {16, Billing, "Update Account", "UpdateAccount"},
        {17, Billing, "Statement of Accounts", "SOA"},
        {18, Billing, "Clearance Slip", "ClearanceSlip"},
        {19, Billing, "Update Discharge Notice", "ClearanceOverride"},
        {20, Billing, "Discharge Notice", "HPBS"},
        {21, Billing, "Revoke Discharge Notice", "RevokeHBPS"},
        {22, Billing, "Request of Payment", "PaymentRequest"},
        {23, Billing, "Discount Computation", "ComputeDiscount"},
        {24, Billing, "Update Bill", "UpdateBill"},
        {25, Billing, "Adjust Bill", "AdjustBill"},
        {26, Tolv, "Check All", ""},
        {27, Tolv, "Reports", "Reports"},
        {28, Tolv, "Master File", "MasterFile"},
        {29, Tolv, "Patient Ledger", "PatientLedger"},
        {30, Tolv, "Payment Allocation", "Allocation"},
        {31, Tolv, "Block / Unblock Patient", "Blocklist"},
        {32, Tolv, "Update Bill", "UpdateBill"},
        {33, Tolv, "Adjust Bill", "AdjustBill"},
        {34, Tolv, "Credit Investigation File", "CIFile"},
        {35, Tolv, "Manual Posting of Receivable", "ManualAR"},
        {36, Tolv, "Update Account", "UpdateAccount"},
        {37, Tolv, "Partition Account", "PartitionAccount"},
        {38, Tolv, "Recompute Bill", "RecomputeBill"},
        {39, Tolv, "Statement of Accounts", "SOA"},
        {40, Tolv, "Build File", "BuildFile"},
        {41, Tolv, "Verification", "Verify"},
        {42, Tolv, "Reset Partition", "ResetPartation"},
        {43, Tolv, "Update Footer", "UpdateFooter"},
        {44, Tolv, "Exclude Phic", "ExcludePhic"},
        {45, Tolv, "Medicare Adjustment", "MedicareAdjustment"},
        {46, Tolv, "Bad Debt", "BadDebt"},
        {47, Tolv, "Open for Late Charge", "OpenLateCharge"},
    };
    return boxes;
}

QList<int> BoxesOf(Application application)
{
    QList<int> indexes;
    // An empty column text marks a "Check All" box, which stands for no right and is left out.
    // Cashier gives 0 to 7, Tolv 27 to 47.
    for (const RightBox& box : RightBoxes())
        if (box.tab == application && *box.column)
            indexes.append(box.index);
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QString SearchUsersStatement(Application application, const QString& searchText)
{
    return "BILLING..spBilling_SearchFinancialUsers " + db::Quote(TabOf(application).deptCode) + "," +
           db::Quote(searchText);
}

// The FormType column holds the code from TabOf, "3" for Tolv, and not the window's own FormType
// text such as "TOLV".
QString LoadRightsStatement(Application application, const QString& userId)
{
    return "Select * From Billing..tbFinancialUserSettings Where UserID = " + db::Quote(userId) +
           " and FormType = " + db::Quote(TabOf(application).formType);
}

// Arguments go by position, so the order of both name lists is fixed: "Verify" is argument 2,
// "RecomputeBill" 29, the application type 30, "ResetPartation" 34 and "OpenLateCharge" 39. A name
// added or moved shifts those after it. For a Cashier row the map has no "MasterFile", so that
// argument is 0.
QString SaveRightsStatement(const QString& userId, Application application, const QMap<QString, bool>& flags)
{
    static const char* const first[] = {
        "Verify",         "Reports",    "BuildFile",      "Discharge",       "Consolidate",    "PartitionAccount",
        "UpdateAccount",  "SOA",        "UpdateBill",     "AdjustBill",      "ClearanceSlip",  "ClearanceOverride",
        "HPBS",           "RevokeHBPS", "PaymentRequest", "ComputeDiscount", "ORCancellation", "Refund",
        "ComputerizedOR", "ManualOR",   "TemporaryOR",    "MasterFile",      "PatientLedger",  "Allocation",
        "Blocklist",      "ManualAR",   "CIFile",         "RecomputeBill"};
    // The three empty names keep the places of arguments 31 to 33; flag gives 0 for them without
    // looking in the map.
    static const char* const last[] = {
        "", "", "", "ResetPartation", "UpdateFooter", "ExcludePhic", "MedicareAdjustment", "BadDebt", "OpenLateCharge"};
    const auto flag = [&](const char* column) {
        return QString(*column && flags.value(QLatin1String(column)) ? "1" : "0");
    };
    QString sql = "BILLING..spBilling_SaveUserSettings " + db::Quote(userId) + ",";
    for (const char* column : first)
        sql += flag(column) + ",";
    sql += db::Quote(TabOf(application).formType) + ", ";
    for (int i = 0; i < int(std::size(last)); ++i)
        sql += flag(last[i]) + (i + 1 < int(std::size(last)) ? "," : "");
    return sql;
}

// A missing setting reads as False. Case and outer spaces do not matter, so " true " is on, but
// "1" is off.
bool UpdateMasterFileAllowed()
{
    return settings::GetSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "False")
               .trimmed()
               .compare("True", Qt::CaseInsensitive) == 0;
}

void SetUpdateMasterFileAllowed(bool allowed)
{
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", allowed ? "True" : "False");
}

} // namespace usersettings

using namespace usersettings;

namespace {

// A flag column as the boxes read it: only a value that equals true ticks a box.
bool ticked(const QVariant& value)
{
    if (value.isNull())
        return false;
    // Text and numbers follow different rules: the texts "2" and "yes" are off, while a number is
    // on whenever it is not 0, so 2 ticks the box.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return text.compare("true", Qt::CaseInsensitive) == 0 || text == "1" || text == "-1";
    }
    return value.toDouble() != 0;
}

// The rights of the tab that a row of the users' rights holds, by column; none where no row was read.
QMap<QString, bool> RightsOf(db::Recordset& rs, Application application)
{
    QMap<QString, bool> rights;
    // Each rights column of the tab gets an entry, false where there is no row or the row lacks
    // the column. The map is therefore complete, and a user without a row starts with nothing
    // ticked.
    for (const RightBox& box : RightBoxes())
        if (box.tab == application && *box.column)
            rights.insert(QLatin1String(box.column),
                          !rs.Eof() && rs.HasField(QLatin1String(box.column)) && ticked(rs[QLatin1String(box.column)]));
    return rights;
}

} // namespace

void frmUserSettings::BuildControls()
{
    SetCaption("Financial User Settings");
    auto* layout = new QVBoxLayout(this);

    fmeUser = new QGroupBox(" USER INFO ", this);
    auto* user = new QHBoxLayout(fmeUser);
    Label1 = new QLabel(" User ID", fmeUser);
    // This array and the ones below are emptied before they are filled, so that a build always
    // starts its numbering afresh.
    txtFileValue.Clear();
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(fmeUser);
        box->setObjectName(QStringLiteral("txtFileValue(%1)").arg(i));
        txtFileValue.Add(i, box);
    }
    txtFileValue[1]->setReadOnly(true);
    ui::NoColumn(txtFileValue[0]); // the user whose settings are shown, looked up by the ID
    cmdHeld = new QPushButton("...", fmeUser);
    cmdHeld->setMaximumWidth(32);
    user->addWidget(Label1);
    user->addWidget(txtFileValue[0]);
    user->addWidget(cmdHeld);
    user->addWidget(txtFileValue[1], 1);
    layout->addWidget(fmeUser);
    auto* logIns = new QHBoxLayout;
    cmdNewLogIn = new QPushButton("&New Log-in...", this);
    cmdNewLogIn->setObjectName("cmdNewLogIn");
    cmdResetPassword = new QPushButton("Reset Pass&word...", this);
    cmdResetPassword->setObjectName("cmdResetPassword");
    cmdOwnPassword = new QPushButton("Change M&y Password...", this);
    cmdOwnPassword->setObjectName("cmdOwnPassword");
    logIns->addWidget(cmdNewLogIn);
    logIns->addWidget(cmdResetPassword);
    cmdReceivablePassword = new QPushButton("Recei&vable Password...", this);
    cmdReceivablePassword->setObjectName("cmdReceivablePassword");
    logIns->addWidget(cmdOwnPassword);
    logIns->addWidget(cmdReceivablePassword);
    logIns->addStretch(1);
    layout->addLayout(logIns);

    tabSettings = new QTabWidget(this);
    chkCashier.Clear();
    chkRegistrySettings.Clear();
    optOptions.Clear();
    Label3.Clear();
    // Pages are added in enum order, which makes the page number equal to the Application value.
    // Form_Load relies on this when it passes that value straight to the tab widget.
    for (Application application : {Cashier, Billing, Tolv}) {
        const ApplicationTab& tab = TabOf(application);
        auto* page = new QWidget(tabSettings);
        auto* pageLayout = new QVBoxLayout(page);
        auto* grid = new QGridLayout;
        int slot = 0;
        for (const RightBox& box : RightBoxes()) {
            if (box.tab != application)
                continue;
            auto* check = new QCheckBox(QString::fromUtf8(box.caption), page);
            check->setObjectName(QStringLiteral("chkCashier(%1)").arg(box.index));
            check->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            chkCashier.Add(box.index, check);
            // Two boxes to a row: on the Tolv tab box 26 is slot 0 (row 0, column 0), box 27 slot
            // 1 (row 0, column 1) and box 28 slot 2 (row 1, column 0).
            grid->addWidget(check, slot / 2, slot % 2);
            ++slot;
        }
        pageLayout->addLayout(grid);
        if (application == Tolv) {
            auto* registry = new QCheckBox("Update Patient Master File", page);
            registry->setObjectName("chkRegistrySettings(0)");
            registry->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            chkRegistrySettings.Add(0, registry);
            pageLayout->addWidget(registry);
        }
        if (application == Tolv) {
            auto* note = new QLabel("Select the desired options by clicking on the Check Box then Click OK or Press "
                                    "Alt + O to save changes otherwise Click Cancel or Press Alt + C to Close Form.",
                                    page);
            note->setWordWrap(true);
            Label3.Add(2, note);
            pageLayout->addWidget(note);
        }
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* ok = new QPushButton("&OK", page);
        auto* cancel = new QPushButton("&Cancel", page);
        ok->setObjectName(QStringLiteral("optOptions(%1)").arg(tab.okButton));
        cancel->setObjectName(QStringLiteral("optOptions(%1)").arg(tab.cancelButton));
        optOptions.Add(tab.okButton, ok);
        optOptions.Add(tab.cancelButton, cancel);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        pageLayout->addStretch(1);
        pageLayout->addLayout(buttons);
        tabSettings->addTab(page, QString::fromLatin1(tab.caption));
    }
    layout->addWidget(tabSettings, 1);

    ui::Connect(txtFileValue[0], &QLineEdit::returnPressed, this, [this] { SearchUser(); });
    ui::Connect(cmdHeld, &QPushButton::clicked, this, [this] { SearchUser(); });
    // Only an empty or blank box drops the user found; other edits keep foundUserId_ and the ticks
    // until the next search. The id is cleared before EnableUserRights, which ends by setting the
    // Reset Password button from it.
    ui::Connect(txtFileValue[0], &QLineEdit::textChanged, this, [this](const QString& text) {
        if (lang::Trim(text).isEmpty()) {
            txtFileValue[1]->clear();
            foundUserId_.clear();
            EnableUserRights(false);
        }
    });
    for (Application application : {Cashier, Billing, Tolv}) {
        const int checkAll = TabOf(application).checkAll;
        // The clicked signal, unlike toggled, is not sent by setChecked, so unticking this box
        // after a save does not run CheckAll. The number is captured by value because the variable
        // ends with each pass of the loop.
        ui::Connect(chkCashier[checkAll], &QCheckBox::clicked, this, [this, checkAll] { CheckAll(checkAll); });
    }
    // Stored as soon as the box is clicked, without waiting for OK, and independent of the user
    // found. The setChecked in Form_Load sends no clicked signal and so writes nothing back.
    ui::Connect(chkRegistrySettings[0], &QCheckBox::clicked, this,
                [this] { SetUpdateMasterFileAllowed(chkRegistrySettings[0]->isChecked()); });
    // One handler serves OK and Cancel of the three tabs; the button's index tells them apart.
    optOptions.Connect(&QPushButton::clicked, this, [this](int index) { optOptions_Click(index); });
    ui::Connect(cmdNewLogIn.data(), &QPushButton::clicked, this, [this] { cmdNewLogIn_Click(); });
    ui::Connect(cmdResetPassword.data(), &QPushButton::clicked, this, [this] { cmdResetPassword_Click(); });
    ui::Connect(cmdOwnPassword.data(), &QPushButton::clicked, this, [this] { cmdOwnPassword_Click(); });
    ui::Connect(cmdReceivablePassword.data(), &QPushButton::clicked, this, [this] { cmdReceivablePassword_Click(); });
}

void frmUserSettings::EnableLogInButtons()
{
    // A FormType that selects no tab gives an empty optional, which does not equal Tolv, so all
    // four buttons are then disabled.
    const bool allowed = Current() == Tolv && session::User().CheckUserSettings();
    cmdNewLogIn->setEnabled(allowed);
    cmdOwnPassword->setEnabled(allowed);
    cmdReceivablePassword->setEnabled(allowed);
    // A reset needs a found user as its target, so this method has to run again whenever
    // foundUserId_ changes.
    cmdResetPassword->setEnabled(allowed && !foundUserId_.isEmpty());
}

void frmUserSettings::cmdNewLogIn_Click()
{
    frmUserLogIn& window = frmUserLogIn::Default();
    window.Purpose = frmUserLogIn::Mode::NewLogIn;
    window.Show(ui::Modal);
    // Read after the modal Show: without a saved log-in there is no id to look up, and the user
    // already on screen stays.
    if (!window.Saved)
        return;
    // The new user is found at once, so that his rights are ticked next.
    txtFileValue[0]->setText(window.SavedEmployeeId);
    SearchUser();
}

void frmUserSettings::cmdResetPassword_Click()
{
    if (foundUserId_.isEmpty())
        return;
    frmUserLogIn& window = frmUserLogIn::Default();
    window.Purpose = frmUserLogIn::Mode::ResetPassword;
    // The id from the last search, not the text of the id box, which may have been edited since.
    // The name beside it comes from the same search.
    window.EmployeeId = foundUserId_;
    window.EmployeeName = txtFileValue[1]->text();
    window.Show(ui::Modal);
}

void frmUserSettings::cmdOwnPassword_Click()
{
    frmUserLogIn& window = frmUserLogIn::Default();
    window.Purpose = frmUserLogIn::Mode::OwnPassword;
    window.EmployeeId = session::User().employeecode();
    window.EmployeeName = session::User().employeename();
    window.Show(ui::Modal);
}

void frmUserSettings::cmdReceivablePassword_Click()
{
    frmUserLogIn& window = frmUserLogIn::Default();
    window.Purpose = frmUserLogIn::Mode::ReceivablePassword;
    window.Show(ui::Modal);
}

std::optional<Application> frmUserSettings::Current() const
{
    return ApplicationOf(FormType);
}

void frmUserSettings::Form_Load()
{
    foundUserId_.clear();
    // All tabs are disabled before one is enabled, so that a load with another FormType does not
    // leave the earlier tab usable. A FormType that selects no tab leaves all three disabled.
    for (int i = 0; i < tabSettings->count(); ++i)
        tabSettings->setTabEnabled(i, false);
    if (const std::optional<Application> application = Current()) {
        tabSettings->setTabEnabled(*application, true);
        tabSettings->setCurrentIndex(*application);
        if (*application == Tolv)
            chkRegistrySettings[0]->setChecked(UpdateMasterFileAllowed());
    }
    EnableUserRights(false);
    // EnableUserRights returns early when FormType selects no tab, so the log-in buttons are set
    // here too.
    EnableLogInButtons();
}

void frmUserSettings::Form_Activate()
{
    txtFileValue[0]->setFocus();
}

// Unticks the rights boxes on enabling as well as on disabling, so stored rights must be loaded
// after this call, not before. The "Check All" box is only enabled or disabled here; its tick
// stays.
void frmUserSettings::EnableUserRights(bool enabled)
{
    const std::optional<Application> application = Current();
    if (!application)
        return;
    const ApplicationTab& tab = TabOf(*application);
    chkCashier[tab.checkAll]->setEnabled(enabled);
    // Every rights box of the tab, "Open for Late Charge" among them, so that a right shown for one
    // user is never left ticked for the next.
    for (int index : BoxesOf(*application)) {
        chkCashier[index]->setEnabled(enabled);
        chkCashier[index]->setChecked(false);
    }
    optOptions[tab.okButton]->setEnabled(enabled);
    EnableLogInButtons();
}

void frmUserSettings::SearchUser()
{
    QLineEdit* id = txtFileValue[0];
    if (lang::Trim(id->text()).isEmpty()) {
        ui::MsgBox("Please enter Employee ID or First Few Letters of Last Name to Search.", ui::vbInformation,
                   "Information");
        id->setFocus();
        return;
    }
    const std::optional<Application> application = Current();
    if (!application)
        return;
    db::Recordset rs = session::OpenClient(SearchUsersStatement(*application, id->text()));
    if (rs.Eof()) {
        rs.Close();
        ui::MsgBox("Employee(s) not found.", ui::vbCritical, "Message");
        // Clearing the box fires its textChanged handler, which also drops the name, the id and
        // the ticks left from an earlier search.
        id->clear();
        id->setFocus();
        return;
    }
    // Only the first row is used, even when the text matches several employees. Its id then
    // replaces what was typed, so a search by a few letters of a surname ends with the employee id
    // in the box.
    const QString found = rs.Fields("EmployeeID").Text();
    const QString name = rs.Fields("employeename").Text();
    rs.Close();
    id->setText(found);
    txtFileValue[1]->setText(name);
    txtFileValue[1]->setCursorPosition(0); // a long name shows its beginning
    // Set before EnableUserRights, which enables Reset Password only when an id is held. Loading
    // comes last, because EnableUserRights has just unticked the boxes.
    foundUserId_ = found;
    EnableUserRights(true);
    LoadUserRights(found);
}

void frmUserSettings::LoadUserRights(const QString& userId)
{
    // Dereferenced without a test: the caller must already know that FormType selects a tab, as
    // SearchUser does.
    const Application application = *Current();
    db::Recordset rs = session::OpenClient(LoadRightsStatement(application, userId));
    // Kept after the boxes are ticked, as the state that SaveUserRights compares them with to find
    // what was changed here. It must always belong to the user in foundUserId_.
    loadedRights_ = RightsOf(rs, application);
    rs.Close();
    for (const RightBox& box : RightBoxes())
        if (box.tab == application && *box.column)
            chkCashier[box.index]->setChecked(loadedRights_.value(QLatin1String(box.column)));
}

// Finds the tab by the number of its "Check All" box and copies that box's state, on or off, to
// the range: box 26 sets 27 to 46, while 47, "Open for Late Charge", keeps its own tick. Changing
// a single box later does not alter "Check All".
void frmUserSettings::CheckAll(int checkAllBox)
{
    for (Application application : {Cashier, Billing, Tolv}) {
        const ApplicationTab& tab = TabOf(application);
        if (tab.checkAll != checkAllBox)
            continue;
        const bool on = chkCashier[checkAllBox]->isChecked();
        for (int index = tab.firstBox; index <= tab.lastBox; ++index)
            chkCashier[index]->setChecked(on);
    }
}

void frmUserSettings::optOptions_Click(int index)
{
    for (Application application : {Cashier, Billing, Tolv}) {
        const ApplicationTab& tab = TabOf(application);
        // Cancel is accepted from any tab, OK only from the tab that FormType selects. With
        // "TOLV", button 4 passes over Cashier and Billing and is matched on the third pass.
        if (index == tab.cancelButton) {
            Unload();
            return;
        }
        if (index == tab.okButton && Current() == application) {
            // Saving has to come before the clearing below, because emptying the id box also
            // empties foundUserId_. After a failed save the user and the ticks stay on screen, so
            // OK can be pressed again.
            if (!SaveUserRights())
                return;
            txtFileValue[0]->clear();
            txtFileValue[1]->clear();
            // EnableUserRights leaves this tick alone, so it is removed here; otherwise the next
            // user would start with "Check All" ticked over unticked boxes.
            chkCashier[tab.checkAll]->setChecked(false);
            EnableUserRights(false);
            txtFileValue[0]->setFocus();
            return;
        }
    }
}

bool frmUserSettings::SaveUserRights()
{
    // Needs a FormType that selects a tab; optOptions_Click has compared Current() with the
    // button's application before calling.
    const Application application = *Current();
    const ApplicationTab& tab = TabOf(application);
    // The rights on screen are those of the user the search found; they are saved for that user
    // whatever the id box holds now.
    const QString userId = foundUserId_;
    QMap<QString, bool> flags;
    for (const RightBox& box : RightBoxes())
        if (box.tab == application && *box.column)
            flags.insert(QLatin1String(box.column), chkCashier[box.index]->isChecked());
    // The row is written whole: over a right another workstation saved since this one loaded the row, the save would
    // put back the box as loaded. It writes the boxes the user changed here over the row as it stands now.
    const bool saved = session::SaveInTransaction(
        [&](db::Connection& connection) {
            // The lock comes before the read, so that the row merged below is still the current
            // one when it is written.
            connection.LockForUpdate(QStringLiteral("Billing..tbFinancialUserSettings"));
            db::Recordset rs = connection.Execute(LoadRightsStatement(application, userId));
            QMap<QString, bool> written = RightsOf(rs, application);
            rs.Close();
            // Suppose "Refund" was loaded off and "Reports" on, the user ticks "Refund", and
            // another workstation has meanwhile turned "Reports" off. Only "Refund" differs from
            // loadedRights_, so it is set on, while "Reports" keeps the off just read. Where both
            // changed the same right, the box on this screen wins.
            for (auto flag = flags.cbegin(); flag != flags.cend(); ++flag)
                if (flag.value() != loadedRights_.value(flag.key()))
                    written.insert(flag.key(), flag.value());
            // Takes the merged map, not flags, since the procedure receives a value for every
            // column and not only for the changed ones.
            connection.Execute(SaveRightsStatement(userId, application, written));
        },
        {.title = QStringLiteral("Warning!")});
    if (!saved)
        return false;
    ui::MsgBox(QString::fromLatin1(tab.savedMessage), ui::vbInformation, "Message");
    // When the user edited is the one logged in, the rights are applied to the running program
    // too. The call takes the row's code, such as "3", not the FormType text.
    if (userId == session::User().employeecode())
        ModTOLV::ApplyUserRights(userId, QString::fromLatin1(tab.formType));
    return true;
}
