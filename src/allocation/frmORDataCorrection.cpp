/*
 * Corrects the collector, account and date of a lump-sum receipt found by its OR number. Leaving
 * the number box looks the receipt up, fills the other boxes and keeps both its number and a
 * snapshot of the record. Each later entry has its own leave check, and typing in a code box
 * withdraws that box's approval until its check passes again. Save requires the loaded number,
 * both approvals and a valid date, then compares the snapshot with the database and updates within
 * one transaction.
 */
#include "allocation/frmORDataCorrection.h"

#include "accounts/AccountForms.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "platform/components/Billing.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/PersonalAccount.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveCheck.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace allocation {

// Used both for the lookup and for the comparison before the update, so the two read the same
// columns.
QString LoadLumpsumSql(const QString& orNumber)
{
    return QStringLiteral("Billing..sp_TOLV_LoadLumpsum ") + db::Quote(orNumber);
}

// The procedure takes its values by position: number, account, collector, date. The account comes
// before the collector, the reverse of the screen, and all four are strings, so a swapped pair
// would still compile.
QString UpdateORDataSql(const QString& orNumber, const QString& account, const QString& collector,
                        const QString& orDate)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateORData  ") + db::Quote(orNumber) + QStringLiteral(",  ") +
           db::Quote(account) + QStringLiteral(",  ") + db::Quote(collector) + QStringLiteral(",  ") +
           db::Quote(orDate);
}

} // namespace allocation

namespace {

QDate BusinessDay()
{
    return lang::CDate(ModTOLV::BusinessDate).date();
}

} // namespace

void frmORDataCorrection::BuildControls()
{
    const QString title = QStringLiteral("OR Data Correction Entry");
    SetCaption(title);
    auto* layout = new QVBoxLayout(this);
    accounts::AddTitleBand(*layout, this, title, title, lblSTitle, lblTitle,
                           QStringLiteral("Type the Official Receipt or <ESC>/Close to exit"), &Label3);
    auto* grid = new QGridLayout;
    txtORNum = accounts::AddBox(*grid, this, 0, 0, QStringLiteral(" OR Number"), QStringLiteral("txtORNum"));
    txtORNum->setMaxLength(30);
    // Builds one row of the form: code box with index 0, browse button, name box with index 1. The
    // button index is passed apart, as the collector's button is 0 and the account's is 2;
    // cmdBuild gets no entry 1.
    const auto codeAndName = [&](int row, const QString& label, const QString& name, ui::ControlArray<QLineEdit>& boxes,
                                 int button) {
        boxes.Clear();
        boxes.Add(0, accounts::AddBox(*grid, this, row, 0, label, name + QStringLiteral("0")));
        auto* browse = accounts::NewBrowseButton(this);
        browse->setObjectName(QStringLiteral("cmdBuild%1").arg(button));
        cmdBuild.Add(button, browse);
        grid->addWidget(browse, row, 2);
        boxes.Add(1, new QLineEdit(this));
        boxes[1]->setObjectName(name + QStringLiteral("1"));
        boxes[1]->setFocusPolicy(Qt::ClickFocus);
        grid->addWidget(boxes[1], row, 3);
    };
    // Cleared once here, not in codeAndName, which runs twice and would otherwise drop the
    // collector's button while adding the account's.
    cmdBuild.Clear();
    codeAndName(1, QStringLiteral(" Collector"), QStringLiteral("txtCollector"), txtCollector, 0);
    txtCollector[0]->setMaxLength(30);
    codeAndName(2, QStringLiteral(" Account #"), QStringLiteral("txtAccount"), txtAccount, 2);
    txtAccount[1]->setEnabled(false);
    txtAccount[1]->setReadOnly(true);
    txtAccount[1]->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(QStringLiteral(" OR Date"), this), 3, 0);
    txtORDate = new ui::DatePicker(this);
    txtORDate->setObjectName(QStringLiteral("txtORDate"));
    txtORDate->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    grid->addWidget(txtORDate, 3, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    accounts::AddOptionButtons(*layout, *buttons, this, optOptions, QStringLiteral("&Save"), QStringLiteral("&Cancel"));

    SetKeyPreview(accounts::TextBoxAndButtonKeys);
    SetEnterMovesNext(true);
    SetEscCloses(true);

    // The receipt's collector and account are what the correction writes; the receipt is looked up by its number
    // and the names are shown.
    ui::FitToColumn(txtCollector[0], QStringLiteral("Billing..tbCashLumpSum.CollectorID"), 10);
    ui::FitToColumn(txtAccount[0], QStringLiteral("Billing..tbCashLumpSum.AccountNum"), 20);
    for (QLineEdit* shown : {txtORNum.data(), txtCollector[1], txtAccount[1]})
        ui::NoColumn(shown);

    ui::SetLeaveCheck(txtORNum, [this] { return ORNumberCheck(); });
    ui::SetLeaveCheck(txtCollector[0], [this] { return CollectorCheck(); });
    ui::SetLeaveCheck(txtAccount[0], [this] { return AccountCheck(); });
    ui::SetLeaveCheck(txtORDate->Editor(), [this] { return ORDateCheck(); });
    for (QLineEdit* code : {txtCollector[0], txtAccount[0]})
        code->installEventFilter(this);
    // textEdited fires for typing but not for setText, so filling the boxes from a lookup or a
    // search does not withdraw the approval.
    ui::Connect(txtCollector[0], &QLineEdit::textEdited, this, [this] { collectorOk_ = false; });
    ui::Connect(txtAccount[0], &QLineEdit::textEdited, this, [this] { accountOk_ = false; });
    ui::Connect(cmdBuild[0], &QPushButton::clicked, this, [this] { ui::TabThrough(txtCollector[0]); });
    ui::Connect(cmdBuild[2], &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(optOptions[0], &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(optOptions[1], &QPushButton::clicked, this, [this] {
        if (ui::MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::vbQuestion | ui::vbYesNo,
                       QStringLiteral("Verification")) == ui::vbYes)
            Unload();
    });
}

// Forgets the receipt of an earlier use, so Save refuses until a number has been looked up again.
void frmORDataCorrection::Form_Load()
{
    loadedOR_.clear();
    loaded_.clear();
    collectorOk_ = accountOk_ = false;
    txtORDate->SetValue(BusinessDay());
}

// The code boxes select their whole text on entry, so a code is typed over.
bool frmORDataCorrection::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is queued to run after the box has handled the focus event and the mouse click
    // that may have caused it, either of which could undo it.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    return ui::Form::eventFilter(watched, event);
}

// Returns false both when no row is found and when the read throws; in the second case the error
// has already been shown, and ORNumberCheck adds its own message.
bool frmORDataCorrection::LoadLumpsumByOR(const QString& orNumber)
{
    try {
        db::Recordset rs = session::Connection().OpenRecordset(allocation::LoadLumpsumSql(orNumber),
                                                               db::CursorType::Dynamic, db::LockType::Optimistic);
        const bool found = !rs.Eof();
        loaded_ = db::RecordReadOf(rs);
        if (found) {
            txtCollector[0]->setText(lang::ToText(rs.Fields(QStringLiteral("CollectorID"))));
            txtCollector[1]->setText(lang::ToText(rs.Fields(QStringLiteral("CollectorName"))));
            txtAccount[0]->setText(lang::ToText(rs.Fields(QStringLiteral("AccountNum"))));
            txtAccount[1]->setText(lang::ToText(rs.Fields(QStringLiteral("Company"))));
            const QVariant date = rs.Fields(QStringLiteral("TransDate"));
            // A receipt without a date leaves the picker at its present value.
            if (!date.isNull())
                txtORDate->SetValue(lang::CDate(date).date());
        }
        rs.Close();
        return found;
    } catch (const std::exception&) {
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbCritical, QStringLiteral("Error"));
        return false;
    }
}

// A found receipt approves both codes at once, since they are the stored ones and were not typed.
// A failed lookup clears loadedOR_, which blocks Save even if the boxes still show an earlier
// receipt.
bool frmORDataCorrection::ORNumberCheck()
{
    const QString orNumber = txtORNum->text().trimmed();
    if (LoadLumpsumByOR(orNumber)) {
        loadedOR_ = orNumber;
        collectorOk_ = accountOk_ = true;
        return true;
    }
    loadedOR_.clear();
    ui::MsgBox(QStringLiteral("OR Number does not exist!"), ui::vbInformation, QStringLiteral("Notification"));
    return false;
}

// On success the typed code is replaced by the one the search returned, with its name beside it.
bool frmORDataCorrection::CollectorCheck()
{
    components::clsSearch& search = session::Billing().clsSearch();
    if (search.SearchCollector(txtCollector[0]->text())) {
        txtCollector[0]->setText(search.CollectorID);
        txtCollector[1]->setText(search.CollectorName);
        collectorOk_ = true;
        return true;
    }
    collectorOk_ = false;
    ui::MsgBox(QStringLiteral("Collector Code does not exist..."), ui::vbCritical);
    return false;
}

// Personal account codes are accepted without the company search; any other code has to be found
// among the companies.
bool frmORDataCorrection::AccountCheck()
{
    if (receivable::IsPersonalAccountCode(txtAccount[0]->text())) {
        accountOk_ = true;
        return true;
    }
    if (lookup::SearchCodeInto(txtAccount[0], txtAccount[1], lookup::Companies)) {
        accountOk_ = true;
        return true;
    }
    accountOk_ = false;
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
    return false;
}

bool frmORDataCorrection::ORDateCheck()
{
    const QDate date = txtORDate->Value();
    if (!date.isValid()) {
        ui::MsgBox(QStringLiteral("Please enter OR Date!"), ui::vbCritical, QStringLiteral("Warning"));
        return false;
    }
    // In year, month, day order with fixed widths, text order equals date order: 2024/12/31 sorts
    // before 2025/01/02, while in the box's MM/dd/yyyy form it would sort after. The business date
    // itself passes.
    if (date.toString(QStringLiteral("yyyy/MM/dd")) > BusinessDay().toString(QStringLiteral("yyyy/MM/dd"))) {
        ui::MsgBox(QStringLiteral("OR Date cannot be later than the business date!"), ui::vbCritical,
                   QStringLiteral("Warning"));
        return false;
    }
    return true;
}

// A number changed after the lookup is refused: with 100 loaded and 101 in the box, nothing is
// written under either.
void frmORDataCorrection::Save()
{
    // Only a receipt that was loaded, with a collector, an account and a date that passed their checks.
    if (loadedOR_.isEmpty() || loadedOR_ != txtORNum->text().trimmed()) {
        ui::MsgBox(QStringLiteral("OR Number does not exist!"), ui::vbInformation, QStringLiteral("Notification"));
        txtORNum->setFocus();
        return;
    }
    // The date has no flag of its own and is checked afresh here; a bad date shows its own message
    // first and then this one. The codes rely on their flags and are not searched again, and a
    // false flag skips the date check.
    if (!collectorOk_ || !accountOk_ || !ORDateCheck()) {
        ui::MsgBox(QStringLiteral("Please correct the collector, account and OR date before saving."),
                   ui::vbExclamation, QStringLiteral("Warning"));
        return;
    }
    // Uses loadedOR_, not the box, so the update goes to the receipt that is compared below.
    const QString sql = allocation::UpdateORDataSql(loadedOR_, txtAccount[0]->text(), txtCollector[0]->text(),
                                                    txtORDate->Value().toString(QStringLiteral("MM/dd/yyyy")));
    // The collector, account and date are written back together: over a receipt another workstation corrected
    // since it was looked up, they would put that clerk's old values back.
    const bool saved = session::SaveInTransaction(
        [&](db::Connection& connection) {
            // Has to come before the update and in the same transaction; afterwards the record
            // would differ from the snapshot by this very correction.
            db::RefuseRecordChangedSince(connection, QStringLiteral("Billing..tbCashLumpSum"),
                                         allocation::LoadLumpsumSql(loadedOR_), loaded_,
                                         QStringLiteral("Receipt %1").arg(loadedOR_));
            connection.Execute(sql);
        },
        {.title = QStringLiteral("Error in Saving")});
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("OR data successfully updated!"), ui::vbInformation, QStringLiteral("Notification"));
    Unload();
}
