/*
 * Records the department of an employees' account through one stored procedure. Each code has its
 * own check when the focus leaves its boxes: a numeric account passes as typed and others go to
 * the company search, while a department is looked up through clsSearchDepartment. Save needs both
 * codes filled, runs the procedure with them and closes the window.
 */
#include "accounts/frmUpdateDepartment.h"

#include "accounts/AccountForms.h"
#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "lookup/clsSearchDepartment.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

// The procedure takes its arguments by position, the account first and the department second, so
// their order here matters.
QString UpdateEmployeesDepartmentSql(const QString& account, const QString& department)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateEmployeesDepartment ") + db::Quote(account) + QStringLiteral(", ") +
           db::Quote(department);
}

} // namespace accounts

namespace {

const QString kNotFound = QStringLiteral("Account Code does not exist...");

} // namespace

// Both are defined here, not in the header, because the header only declares clsSearchDepartment
// and the unique_ptr member needs the complete type to delete it.
frmUpdateDepartment::frmUpdateDepartment() = default;
frmUpdateDepartment::~frmUpdateDepartment() = default;

void frmUpdateDepartment::BuildControls()
{
    const QString title = QStringLiteral("Update Employees' Department");
    SetCaption(title);
    auto* layout = new QVBoxLayout(this);
    QPointer<QLabel> sub;
    QPointer<QLabel> main;
    accounts::AddTitleBand(*layout, this, title, title, sub, main);
    label2.Clear();
    label2.Add(0, sub);
    label2.Add(1, main);
    auto* grid = new QGridLayout;
    // Lays out one row: code box, browse button, name box. The base name gives the object names,
    // so txtAccount yields txtAccount0 for the code and txtAccount1 for the name.
    const auto codeAndName = [&](int row, const QString& label, const QString& name, ui::ControlArray<QLineEdit>& boxes,
                                 QPointer<QPushButton>& browse) {
        boxes.Clear();
        boxes.Add(0, accounts::AddBox(*grid, this, row, 0, label, name + QStringLiteral("0")));
        browse = accounts::NewBrowseButton(this);
        grid->addWidget(browse, row, 2);
        boxes.Add(1, new QLineEdit(this));
        boxes[1]->setObjectName(name + QStringLiteral("1"));
        grid->addWidget(boxes[1], row, 3);
    };
    codeAndName(0, QStringLiteral("Account #"), QStringLiteral("txtAccount"), txtAccount, cmdAccount);
    cmdAccount->setObjectName(QStringLiteral("cmdAccount"));
    codeAndName(1, QStringLiteral("Department"), QStringLiteral("txtDepartment"), txtDepartment, cmdDepartment);
    cmdDepartment->setObjectName(QStringLiteral("cmdDepartment"));
    layout->addLayout(grid);
    // The save keeps the two codes; the names are looked up.
    ui::FitToColumn(txtAccount[0], QStringLiteral("Billing..tbTolvEmployeeDepartment.AccountNum"), 20);
    ui::FitToColumn(txtDepartment[0], QStringLiteral("Billing..tbTolvEmployeeDepartment.DepartmentID"), 10);
    ui::NoColumn(txtAccount[1]);
    ui::NoColumn(txtDepartment[1]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    optOptions.Clear();
    const QString captions[] = {QStringLiteral("&Save   "), QStringLiteral("&Cancel  ")};
    // The position in captions becomes both the array index and the end of the object name: 0 is
    // Save, 1 is Cancel. The connections below rely on these indexes.
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("optOptions%1").arg(i));
        optOptions.Add(i, button);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    SetEnterMovesNext(true);

    // The "..." buttons have no action of their own: taking the focus runs the check of the box left.
    ui::SetSkipsLeaveCheck(optOptions[1]);
    // Each pair of boxes shares one check, so leaving the name box tests the code too. Cancel is
    // exempt, or a code that fails its check would hold the user in the window.
    ui::SetLeaveCheck(txtAccount[0], [this] { return AccountCheck(); });
    ui::SetLeaveCheck(txtAccount[1], [this] { return AccountCheck(); });
    ui::SetLeaveCheck(txtDepartment[0], [this] { return DepartmentCheck(); });
    ui::SetLeaveCheck(txtDepartment[1], [this] { return DepartmentCheck(); });
    ui::Connect(optOptions[0], &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(optOptions[1], &QPushButton::clicked, this, [this] { Unload(); });
}

// A numeric account (an employee's hospital number) is taken as typed; any other, a blank one included,
// is looked up or picked through the company search.
bool frmUpdateDepartment::AccountCheck()
{
    // The numeric test comes first and ends the condition, so an account such as 1205 opens no
    // search.
    if (lang::IsNumeric(txtAccount[0]->text()) ||
        lookup::SearchCodeInto(txtAccount[0], txtAccount[1], lookup::Companies))
        return true;
    ui::MsgBox(kNotFound, ui::vbCritical);
    return false;
}

// Searches for the trimmed code. A match rewrites both boxes from the search object, so the code
// saved is the one found and not the text typed.
bool frmUpdateDepartment::DepartmentCheck()
{
    if (!searchDepartment_)
        searchDepartment_ = std::make_unique<clsSearchDepartment>();
    if (searchDepartment_->SearchDepartment(txtDepartment[0]->text().trimmed())) {
        txtDepartment[0]->setText(searchDepartment_->Code());
        txtDepartment[1]->setText(searchDepartment_->Description());
        return true;
    }
    // Emptying both boxes keeps a refused code from being saved, since Save stops at a blank
    // department.
    txtDepartment[0]->clear();
    txtDepartment[1]->clear();
    ui::MsgBox(kNotFound, ui::vbCritical);
    return false;
}

void frmUpdateDepartment::Save()
{
    // Trimming serves this test alone, so that a box holding only spaces counts as empty; the
    // statement below gets the text untrimmed.
    if (txtAccount[0]->text().trimmed().isEmpty() || txtDepartment[0]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the account and the department."), ui::vbExclamation);
        return;
    }
    // The message and the closing come after the call, so an exception thrown by it leaves the
    // window open with its codes.
    session::Connection().Execute(
        accounts::UpdateEmployeesDepartmentSql(txtAccount[0]->text(), txtDepartment[0]->text()));
    ui::MsgBox(QStringLiteral("Department was successfully updated."), ui::vbInformation);
    Unload();
}
