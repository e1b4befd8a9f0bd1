/*
 * Corrects the amount of a lump-sum payment in two steps, a lookup and a guarded save. Leaving the
 * number box runs RefNumCheck, which shows the payment and remembers its number and amount in
 * foundRef_ and foundAmount_. Save accepts only that remembered payment, then locks the tables,
 * reads the payment again and compares it with the remembered amount before it writes. Editing the
 * number forgets the payment, so a new lookup has to come before the next save.
 */
#include "allocation/frmUpdateLumpsum.h"

#include "accounts/AccountForms.h"
#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace allocation {

// Used for the first lookup and again inside the save, so both read the payment in the same way.
QString SearchLumpSumSql(const QString& reference)
{
    return QStringLiteral("Billing..sp_TOLV_SearchlumpSum ") + db::Quote(reference);
}

QString UpdateLumpsumSql(const QString& reference, const QString& amount)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateLumpsum ") + db::Quote(reference) + QStringLiteral(",  ") +
           db::Quote(amount);
}

// Passes the typed text through a currency value, so the update gets the text of a number and not
// the raw contents of the box.
QString LumpsumAmountText(const QString& typed)
{
    return lang::Str(lang::ValCurrency(typed));
}

// Codes below 32 are control keys such as Backspace (8) and pass. The digit 5 (53) passes too,
// while a minus sign (45) or comma (44) becomes 0 and is dropped. A second decimal point gets
// through, so the whole text is tested later.
int AmountKeys(int key)
{
    if (key >= 32 && !QStringLiteral("1234567890.").contains(QChar(key)))
        return 0;
    return key;
}

} // namespace allocation

void frmUpdateLumpsum::BuildControls()
{
    const QString title = QStringLiteral("Update Lumpsum Payment");
    SetCaption(title);
    auto* layout = new QVBoxLayout(this);
    // AddTitleBand hands back the hint label through this pointer, and it is then filed in Label3
    // under index 2.
    QPointer<QLabel> hint;
    accounts::AddTitleBand(*layout, this, title, title, lblSTitle, lblTitle,
                           QStringLiteral("Enter Reference Number  or <ESC>/Cancel to exit"), &hint);
    Label3.Clear();
    Label3.Add(2, hint);
    auto* grid = new QGridLayout;
    txtRefNum = accounts::AddBox(*grid, this, 0, 0, QStringLiteral("OR #: "), QStringLiteral("txtRefNum"));
    txtRefNum->setMaxLength(10);
    txtAmount = accounts::AddBox(*grid, this, 1, 0, QStringLiteral("Current Amount: "), QStringLiteral("txtAmount"));
    txtAmount->setMaxLength(10);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    accounts::AddOptionButtons(*layout, *buttons, this, optOptions, QStringLiteral("&OK"), QStringLiteral("&Cancel"));

    SetKeyPreview(accounts::TextBoxAndButtonKeys);
    SetEnterMovesNext(true);
    SetEscCloses(true);
    // The receipt is looked up by its number; its corrected amount is what the save writes.
    ui::NoColumn(txtRefNum);
    ui::FitToColumn(txtAmount, QStringLiteral("Billing..tbCashLumpSum.Amount"), 0);
    ui::SetKeyFilter(txtAmount, allocation::AmountKeys);
    // A false result keeps the user in the number box until a payment is found or the window is
    // cancelled.
    ui::SetLeaveCheck(txtRefNum, [this] { return RefNumCheck(); });
    ui::SetLeaveCheck(txtAmount, [this] {
        if (ui::ShowStoredAmount(txtAmount))
            return true;
        RefuseAmount();
        return false;
    });
    // Without this, an unknown number or a bad amount would stand in the way of Cancel.
    ui::SetSkipsLeaveCheck(optOptions[1]);
    // textEdited fires for the user's typing but not for setText, so RefNumCheck can rewrite the
    // box without losing the payment it has just found.
    ui::Connect(txtRefNum, &QLineEdit::textEdited, this, [this] { foundRef_.clear(); });
    ui::Connect(optOptions[0], &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(optOptions[1], &QPushButton::clicked, this, [this] { Unload(); });
}

void frmUpdateLumpsum::Form_Load()
{
    // With no number remembered, Save refuses until a lookup has succeeded.
    foundRef_.clear();
}

// Returns false only when the payment isn't found. A database error is shown but still lets the
// focus leave; if the query fails for a newly typed number, foundRef_ is empty and Save refuses
// it.
bool frmUpdateLumpsum::RefNumCheck()
{
    ui::Hourglass busy;
    try {
        db::Recordset rs =
            session::Connection().OpenRecordset(allocation::SearchLumpSumSql(txtRefNum->text().trimmed()),
                                                db::CursorType::Dynamic, db::LockType::Optimistic);
        if (rs.Eof()) {
            rs.Close();
            foundRef_.clear();
            busy.Release();
            ui::MsgBox(QStringLiteral("Document doesn't exist!"), ui::vbInformation, QStringLiteral("Notification"));
            return false;
        }
        // The stored spelling of the number goes into the box as well, because Save compares the
        // two texts exactly.
        foundRef_ = lang::ToText(rs.Fields(QStringLiteral("RefNum")));
        txtRefNum->setText(foundRef_);
        txtAmount->setText(lang::ToText(rs.Fields(QStringLiteral("Amount"))));
        // Remembered for the comparison in Save, which detects a change made in the meantime.
        foundAmount_ = lang::CurrencyOrZero(rs.Fields(QStringLiteral("Amount")).Text());
        rs.Close();
    } catch (const std::exception&) {
        busy.Release();
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbCritical, QStringLiteral("Error"));
    }
    return true;
}

void frmUpdateLumpsum::RefuseAmount()
{
    ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::vbInformation, QStringLiteral("Warning"));
    txtAmount->setFocus();
}

// Checks the number first, then the amount, and opens a transaction only when both hold. Any
// refusal puts the focus on the box concerned and leaves the window open.
void frmUpdateLumpsum::Save()
{
    // Only a payment that was found, and a number for its amount.
    if (foundRef_.isEmpty() || foundRef_ != txtRefNum->text()) {
        ui::MsgBox(QStringLiteral("Document doesn't exist!"), ui::vbInformation, QStringLiteral("Notification"));
        txtRefNum->setFocus();
        return;
    }
    // The box shows the cents that are stored; a payment holds no amount below zero.
    if (!lang::IsNumeric(txtAmount->text()) || !ui::ShowStoredAmount(txtAmount) ||
        lang::CurrencyOrZero(txtAmount->text()) < lang::Currency()) {
        RefuseAmount();
        return;
    }
    // The amount typed is what the receipt collected, in place of the one looked up; the procedure keeps what is
    // left to allocate at that less what the allocations drew, and refuses less than they drew. The receipt is held
    // against every other workstation's allocation and correction until the save ends, and read again: a
    // correction made on another workstation since it was looked up (or a cancellation) is never written over.
    const QString amount = allocation::LumpsumAmountText(txtAmount->text());
    const bool saved = session::SaveInTransaction(
        [&](db::Connection& connection) {
            // The locks come before the second read; taken after it, another workstation could
            // change the payment between the comparison and the update.
            connection.LockForUpdate(QStringLiteral("Billing..tbCashLumpSum"));
            connection.LockForUpdate(QStringLiteral("Billing..tbCashORMaster"));
            db::Recordset rs = connection.Execute(allocation::SearchLumpSumSql(foundRef_));
            const bool holds = rs.IsOpen() && !rs.Eof();
            // The amount is copied out before the recordset is closed; a missing payment counts as
            // zero here and is refused just below.
            const lang::Currency stored =
                holds ? lang::CurrencyOrZero(rs.Fields(QStringLiteral("Amount")).Text()) : lang::Currency();
            rs.Close();
            if (!holds)
                throw db::Error(QStringLiteral("Payment %1 was cancelled on another workstation since it was looked "
                                               "up: it holds no money to correct.")
                                    .arg(foundRef_));
            // If 5000 was looked up and another workstation has since made it 4500, the two differ
            // and the update isn't reached. Only RefNumCheck renews foundAmount_, so the payment
            // must be looked up again before another try.
            if (stored != foundAmount_)
                throw db::Error(QStringLiteral("The amount of payment %1 was changed on another workstation since it "
                                               "was looked up: it collected %2 now, %3 then.")
                                    .arg(foundRef_, lang::GroupedAmount(stored), lang::GroupedAmount(foundAmount_)));
            connection.Execute(allocation::UpdateLumpsumSql(foundRef_, amount));
        },
        {.after = QStringLiteral("\r\nThe payment was not updated."), .title = QStringLiteral("Error")});
    // After a failed save the window stays open with what was typed.
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation);
    Unload();
}
