/*
 * Gathers a rate, an account and a date period, runs the statement that collects the bills, and
 * passes the same values on to frmInterest. Control comes in two ways: the event filter checks the
 * account when the focus leaves the account boxes, and the button handlers act on clicks. The find
 * button uses the same check as the filter, with a browse flag raised first. The flag validating_
 * is shared by the filter and the check, so that focus changes caused by the check itself do not
 * start it again.
 */
#include "posting/frmUnpaidBill.h"

#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Twips.h"
#include "posting/InterestCharging.h"
#include "posting/frmInterest.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void frmUnpaidBill::BuildControls()
{
    SetCaption(QStringLiteral("Unpaid Bills"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Load Patient's with Unpaid Bills"), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    layout->addWidget(heading);
    auto* grid = new QGridLayout;
    txtRate = new QLineEdit(this);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    grid->addWidget(new QLabel(QStringLiteral("Interest Rate: "), this), 0, 0);
    grid->addWidget(txtRate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 0, 2);
    // Index 0 holds the account code and index 1 its name; the check, the OK handler and the
    // layout below rely on that order.
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtAccount_%1").arg(i));
        // Without the filter on both boxes, eventFilter would not see their focus loss and the
        // account would go unchecked.
        box->installEventFilter(this);
        txtAccount.Add(i, box);
    }
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    cmdFind->setFixedWidth(ui::Twips(400));
    grid->addWidget(new QLabel(QStringLiteral("Account: "), this), 1, 0);
    grid->addWidget(txtAccount[0], 1, 1);
    grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(txtAccount[1], 2, 1, 1, 3);
    dtpStartDate = new ui::DatePicker(this);
    dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    dtpEndDate = new ui::DatePicker(this);
    dtpEndDate->setObjectName(QStringLiteral("dtpEndDate"));
    auto* period = new QHBoxLayout;
    period->addWidget(dtpStartDate);
    period->addWidget(new QLabel(QStringLiteral("to"), this));
    period->addWidget(dtpEndDate);
    grid->addWidget(new QLabel(QStringLiteral("Discharge Date: "), this), 3, 0);
    grid->addLayout(period, 3, 1, 1, 3);
    layout->addLayout(grid);
    ui::AddButtonArray(layout, optOptions, {QStringLiteral("&OK      "), QStringLiteral("&Cancel")},
                       [this](int i) { optOptions_Click(i); },
                       {.name = QStringLiteral("optOptions"), .autoDefault = false});
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    // The starting rate of 0 is the value OK refuses, so a rate has to be typed before anything is
    // collected.
    txtRate->setText(QStringLiteral("0"));
    txtAccount[0]->setText(QStringLiteral("PERSONAL"));
    txtAccount[1]->setText(QStringLiteral("PERSONAL ACCOUNTS"));
    resize(ui::Twips(6500), ui::Twips(3000));
}

void frmUnpaidBill::Form_Load()
{
    const QDate today = lang::Date();
    // Both ends start on the same day, so an untouched period covers just today.
    dtpStartDate->SetValue(today);
    dtpEndDate->SetValue(today);
}

bool frmUnpaidBill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == txtAccount[0] || watched == txtAccount[1])) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Qt has already recorded the new focus widget when it delivers FocusOut, so this is where
        // the focus is going, not the box it is leaving.
        const QWidget* next = QApplication::focusWidget();
        // Only a move to another control of this window validates: not a message box taking the focus,
        // nor a move between the two account boxes.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !validating_ &&
            next != txtAccount[0] && next != txtAccount[1])
            ui::Guard([this] { ValidateAccount(); });
    }
    // The check only observes the focus loss; the event still takes its normal way through the
    // base class.
    return ui::Form::eventFilter(watched, event);
}

// Accepts a code in three steps: a numeric code passes without a lookup, the exact upper-case word
// PERSONAL passes and sets the name, and everything else must be found among the companies.
bool frmUnpaidBill::ValidateAccount()
{
    // A nested call answers true without checking, because the outer call is still running and
    // gives the real result.
    if (validating_)
        return true;
    validating_ = true;
    // Clears the flag on every way out, including the early returns and an exception; a flag left
    // set would switch the check off for the rest of the window's life.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{validating_};
    const QString code = txtAccount[0]->text();
    if (lang::IsNumeric(code))
        return true;
    if (code == QLatin1String("PERSONAL")) {
        txtAccount[1]->setText(QStringLiteral("PERSONAL"));
        return true;
    }
    if (lookup::SearchCodeInto(txtAccount[0], txtAccount[1], lookup::Companies))
        return true;
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical, QString());
    // The flag is still set at this point, so focus changes caused by the message or by this call
    // do not start a second check.
    txtAccount[0]->setFocus();
    return false;
}

void frmUnpaidBill::cmdFind_Click()
{
    // Raised before the check so that it already stands when the lookup runs.
    ModTOLV::BrowseRequested = true;
    // The focus goes to the code box first, so that focusNextChild moves on from there and not
    // from the find button.
    txtAccount[0]->setFocus();
    // As if a Tab left the box at once: the check runs now.
    if (ValidateAccount())
        focusNextChild();
}

void frmUnpaidBill::optOptions_Click(int index)
{
    // Index 0 is OK, the first caption given to AddButtonArray; the other button just closes the
    // window.
    if (index != 0) {
        Unload();
        return;
    }
    const double rate = lang::Val(txtRate->text());
    if (rate == 0) {
        ui::MsgBox(QStringLiteral("Please enter the Interest Rate."), ui::vbInformation, QStringLiteral("IMPORTANT"));
        return;
    }
    if (txtAccount[0]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the Company Account to be generated."), ui::vbInformation,
                   QStringLiteral("IMPORTANT"));
        return;
    }
    // The dates become text once, month first (5 March 2024 gives "03/05/2024"), and the statement
    // and the interest window receive the same strings.
    const QString start = dtpStartDate->Value().toString(QStringLiteral("MM/dd/yyyy"));
    const QString end = dtpEndDate->Value().toString(QStringLiteral("MM/dd/yyyy"));
    // Runs before the interest window is touched: if it throws, the lines below are skipped and
    // this window stays open with its entries.
    session::Connection().Execute(posting::InsertUnpaidBillsStatement(lang::LTrim(txtAccount[0]->text()),
                                                                      session::User().employeecode(), start, end));
    // The fields are filled on the shared default instance before Show, so the window has them
    // when it opens.
    frmInterest& interest = frmInterest::Default();
    interest.Interest = rate;
    interest.AccountNum = lang::LTrim(txtAccount[0]->text());
    interest.AccountName = lang::LTrim(txtAccount[1]->text());
    interest.StartDate = start;
    interest.EndDate = end;
    interest.Show(ui::Modal);
    Unload();
}
