#include "accounts/frmUpdateStockcardAccountNum.h"

#include "accounts/AccountForms.h"
#include "core/Session.h"
#include "core/StayAccount.h"
#include "lookup/CodeBoxes.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/receivable/PersonalAccount.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace accounts {

QString LoadChargeslipAccountSql(const QString& refNum)
{
    return QStringLiteral("Billing..TOLV_Load_ChargeslipAccount ") + db::Quote(refNum.trimmed());
}

QString UpdateChargeslipAccountSql(const QString& refNum, const QString& account)
{
    return QStringLiteral("Billing..TOLV_UpdateChargeslipAccount ") + db::Quote(refNum.trimmed()) +
           QStringLiteral(", ") + db::Quote(account.trimmed());
}

} // namespace accounts

namespace {

// Selects a box's whole text when it gets the focus, so that the next reference number replaces the last.
class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
};

} // namespace

void frmUpdateStockcardAccountNum::BuildControls()
{
    SetCaption(QStringLiteral("Update Account Charged in Pharmacy/CSR"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    txtRefNum = accounts::AddBox(*grid, this, 0, 0, QStringLiteral("Reference #: "), QStringLiteral("txtRefNum"));
    txtCurrentAccount = new QLineEdit(this);
    txtCurrentAccount->setObjectName(QStringLiteral("txtCurrentAccount"));
    grid->addWidget(txtCurrentAccount, 1, 1);
    txtCurrentAccountName =
        accounts::AddBox(*grid, this, 2, 0, QStringLiteral("Account Name: "), QStringLiteral("txtCurrentAccountName"));
    txtAccount.Clear();
    txtAccount.Add(0,
                   accounts::AddBox(*grid, this, 3, 0, QStringLiteral("New Acct. #"), QStringLiteral("txtAccount0")));
    cmdBuild.Clear();
    cmdBuild.Add(2, accounts::NewBrowseButton(this));
    cmdBuild[2]->setObjectName(QStringLiteral("cmdBuild2"));
    grid->addWidget(cmdBuild[2], 3, 2);
    txtAccount.Add(1, new QLineEdit(this));
    txtAccount[1]->setObjectName(QStringLiteral("txtAccount1"));
    grid->addWidget(txtAccount[1], 4, 1);
    layout->addLayout(grid);
    // The slip is looked up by its number and moved to the new account's code; the rest is shown.
    ui::FitToColumn(txtRefNum, QStringLiteral("Inventory..tbinvstockcard.RefNum"), 20);
    ui::FitToColumn(txtAccount[0], QStringLiteral("Inventory..tbinvstockcard.AccountNum"), 20);
    for (QLineEdit* shown : {txtCurrentAccount.data(), txtCurrentAccountName.data(), txtAccount[1]})
        ui::NoColumn(shown);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&Save"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    txtRefNum->installEventFilter(new SelectAllOnFocus(txtRefNum));
    ui::SetKeyFilter(txtRefNum, [this](int key) {
        if (key != ui::vbKeyReturn)
            return key;
        ui::Guard([this] { LoadChargeslipAccount(); });
        return 0;
    });
    ui::SetSkipsLeaveCheck(cmdCancel);
    ui::SetLeaveCheck(txtAccount[0], [this] { return AccountCheck(); });
    ui::SetLeaveCheck(txtAccount[1], [this] { return AccountCheck(); });
    ui::Connect(cmdBuild[2], &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmUpdateStockcardAccountNum::LoadChargeslipAccount()
{
    db::Recordset rs = session::OpenClient(accounts::LoadChargeslipAccountSql(txtRefNum->text()));
    if (rs.Eof()) {
        rs.Close();
        ui::MsgBox(QStringLiteral("Chargeslip doesn't exists."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    txtCurrentAccount->setText(rs.Fields("AccountNum").Text());
    txtCurrentAccountName->setText(rs.Fields("AccountName").Text());
    rs.Close();
}

void frmUpdateStockcardAccountNum::ClearAll()
{
    for (QLineEdit* box :
         {txtRefNum.data(), txtCurrentAccount.data(), txtCurrentAccountName.data(), txtAccount[0], txtAccount[1]})
        box->clear();
}

// A hospital number names the personal account and is taken as typed; any other code, a blank one
// included, is looked up (or picked) through the company search. A code not found empties both boxes
// and lets the focus move on.
bool frmUpdateStockcardAccountNum::AccountCheck()
{
    if (!receivable::IsPersonalAccountCode(txtAccount[0]->text()))
        lookup::SearchCodeInto(txtAccount[0], txtAccount[1], lookup::Companies);
    return true;
}

void frmUpdateStockcardAccountNum::Save()
{
    if (txtRefNum->text().trimmed().isEmpty() || txtAccount[0]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the reference number and the new account."), ui::vbExclamation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to update Chargeslip Account?"), ui::vbYesNo) != ui::vbYes)
        return;
    // The slip's bill lines move with it, or nothing does: a refusal (a slip on an invoice, one with nothing to move)
    // is told and the boxes stay as they are; success is told only when the slip's money moved.
    const QString sql = accounts::UpdateChargeslipAccountSql(txtRefNum->text(), txtAccount[0]->text());
    // A closed company is refused as the partition and the move window refuse it.
    const QString account = txtAccount[0]->text();
    if (!session::SaveInTransaction(
            [&](db::Connection& connection) {
                stayaccount::RefuseInactiveAccount(connection, account);
                // The partition's shares were given out of the slip's account: a move that leaves it less than nothing
                // is refused until the partition is reset or its shares lowered.
                const receivable::ShareGuard shares = receivable::ShareGuard::OfSlip(connection, txtRefNum->text());
                connection.Execute(sql);
                shares.Refuse();
            },
            {.title = QStringLiteral("MESSAGE")}))
        return;
    ui::MsgBox(QStringLiteral("Account has been successfully changed."), ui::vbInformation, QStringLiteral("MESSAGE"));
    ClearAll();
}
