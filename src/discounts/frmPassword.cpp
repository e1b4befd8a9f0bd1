/*
 * Asks for the package password and keeps, for the whole process, the employee code under which
 * editing is unlocked. Loading the window locks editing and a matching password unlocks it;
 * PackageEditUnlocked answers from that one shared code, so the unlock outlasts the window.
 */
#include "discounts/frmPassword.h"

#include "core/ModTOLV.h"
#include "discounts/WindowParts.h"
#include "discounts/frmPackageEntry.h"
#include "platform/lang/ProcessState.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace packagepassword {

namespace {

// The user who unlocked editing; empty while it is locked.
QString unlockedBy;

void ResetPackageEditUnlocked()
{
    unlockedBy.clear();
}

const process::StateReset packageEditUnlockedReset(&ResetPackageEditUnlocked);

} // namespace

QString StoredPassword()
{
    return settings::GetSetting("OvantaAR", "MAINTENANCE", "PACKAGEPASSWORD", " PACKAGE");
}

bool PackageEditUnlocked()
{
    // The unlock belongs to one employee code: unlocked under 12 and asked about under 15, it is
    // cleared here, and a later return to 12 still finds it locked.
    if (!unlockedBy.isEmpty() && unlockedBy != ModTOLV::CurrentEmployeeCode)
        unlockedBy.clear();
    return !unlockedBy.isEmpty();
}

void SetPackageEditUnlocked(bool unlocked)
{
    // With no employee code set, unlocking stores an empty string, which still reads as locked.
    unlockedBy = unlocked ? ModTOLV::CurrentEmployeeCode : QString();
}

} // namespace packagepassword

void frmPassword::BuildControls()
{
    SetCaption(QStringLiteral("Password Entry"));
    auto* layout = new QVBoxLayout(this);
    auto* Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    auto* inside = new QVBoxLayout(Shape1);
    txtPassword = new QLineEdit(Shape1);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    inside->addWidget(txtPassword);
    layout->addWidget(Shape1);
    auto* buttons = new QHBoxLayout;
    cmdOK = discounts::AddButton(this, buttons, "cmdOK", "&OK");
    cmdCancel = discounts::AddButton(this, buttons, "cmdCancel", "&Cancel");
    layout->addLayout(buttons);
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    discounts::OnEnterKey(txtPassword, [this] { cmdOK_Click(); });
    resize(ui::Twips(4200), ui::Twips(1800));
}

// Locking on load means that cancelling, or giving up after a wrong password, leaves editing
// locked even if it was unlocked before.
void frmPassword::Form_Load()
{
    packagepassword::SetPackageEditUnlocked(false);
}

void frmPassword::cmdOK_Click()
{
    // The typed text alone is upper-cased, so a stored password has to be in capitals to match;
    // blanks count, as neither side is trimmed.
    if (txtPassword->text().toUpper() != packagepassword::StoredPassword()) {
        ui::MsgBox(QStringLiteral("Unauthorized access!"), ui::vbExclamation, QStringLiteral("MESSAGE"));
        txtPassword->clear();
        cmdCancel->setFocus();
        return;
    }
    Unload();
    packagepassword::SetPackageEditUnlocked(true);
    frmPackageEntry& package = frmPackageEntry::Default();
    // The unlock holds without the package window; the note alone needs that window loaded.
    if (package.IsLoaded())
        package.lblNote->show();
}
