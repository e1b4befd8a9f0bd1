/*
 * Takes a loyalty card and the points to apply to a bill, and leaves the outcome in Accepted,
 * CardNo and Amount before it unloads. Leaving the card box looks up the holder and the points,
 * sets redeemable_ and proposes an amount. Leaving the points box, or pressing Accept, checks the
 * typed points against the bill and redeemable_. Both checks can show a message and move the focus
 * back, so they share validating_, which keeps those focus changes from starting another check.
 */
#include "posting/frmLoyaltyCardRedeem.h"

#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Twips.h"
#include "posting/LoyaltyRedemption.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

} // namespace

void frmLoyaltyCardRedeem::BuildControls()
{
    SetCaption(QStringLiteral("Loyalty Card"));
    auto* layout = new QVBoxLayout(this);
    chkWithCard = new QCheckBox(QStringLiteral("With Loyalty Card"), this);
    chkWithCard->setObjectName(QStringLiteral("chkWithCard"));
    layout->addWidget(chkWithCard);
    auto* form = new QFormLayout;
    // Makes a labelled line edit and adds it to the form. The boxes created disabled are for
    // display and are filled by code.
    auto box = [this, form](const char* name, const char* label, bool enabled) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setEnabled(enabled);
        form->addRow(QString::fromLatin1(label), edit);
        return edit;
    };
    txtCardNo = box("txtCardNo", "Card No.:", true);
    txtCardHolder = box("txtCardHolder", "Card Holder:", false);
    txtPoints = box("txtPoints", "Redeemable Points:", false);
    txtChargeSlip = box("txtChargeSlip", "Bill Amount:", false);
    txtAmount = box("txtAmount", "Points to Apply:", true);
    for (QLineEdit* amount : {txtPoints.data(), txtChargeSlip.data(), txtAmount.data()})
        amount->setAlignment(Qt::AlignRight);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdAccept = new QPushButton(QStringLiteral("&Accept"), this);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdReject = new QPushButton(QStringLiteral("&Reject"), this);
    cmdReject->setObjectName(QStringLiteral("cmdReject"));
    for (QPushButton* button : {cmdAccept.data(), cmdReject.data()}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    ui::Connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    ui::Connect(cmdReject, &QPushButton::clicked, this, [this] { cmdReject_Click(); });
    ui::Connect(chkWithCard, &QCheckBox::toggled, this, [this](bool on) { txtCardNo->setEnabled(on); });
    // These controls share eventFilter: Enter moves on from any of them, and the two line edits
    // are also checked when they lose the focus.
    for (QWidget* control : {static_cast<QWidget*>(chkWithCard.data()), static_cast<QWidget*>(txtCardNo.data()),
                             static_cast<QWidget*>(txtAmount.data())})
        control->installEventFilter(this);
    // Matches the unticked check box by hand, because toggled fires on a change and not for the
    // starting state.
    txtCardNo->setEnabled(false);
    resize(ui::Twips(5000), ui::Twips(3600));
}

void frmLoyaltyCardRedeem::Form_Load()
{
    // Stays false until Accept succeeds, so a window closed in some other way counts as not
    // accepted.
    Accepted = false;
    // Nothing may be redeemed until a card has been looked up.
    redeemable_ = lang::Currency();
    txtChargeSlip->setText(lang::GroupedAmount(ChargeSlip));
    txtAmount->setText(lang::GroupedAmount(Amount));
    // Ticking the box fires toggled, which enables the card number box.
    if (!CardNo.isEmpty())
        chkWithCard->setChecked(true);
    if (LoyaltyCode == QLatin1String("DL"))
        SetCaption(QStringLiteral("Doctors' Loyalty Program"));
}

bool frmLoyaltyCardRedeem::eventFilter(QObject* watched, QEvent* event)
{
    // Enter acts like Tab. Returning true consumes the key, so the control itself does not handle
    // it as well.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    // Selection waits for the next turn of the event loop, because the rest of the focus or mouse
    // handling could otherwise undo it. The timer is tied to the box and does not fire if the box
    // is gone.
    if (watched == txtAmount && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtAmount, [box = txtAmount] { box->selectAll(); });
    if (event->type() == QEvent::FocusOut && !validating_ && (watched == txtCardNo || watched == txtAmount)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or menu taking the focus is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::Guard([this, watched] { watched == txtCardNo ? ValidateCardNo() : ValidatePoints(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void frmLoyaltyCardRedeem::RefuseCard(const QString& message, int icon)
{
    // Putting the focus back on the card box takes it from wherever the user went. If that was the
    // points box, its FocusOut would run ValidatePoints and show a second message without this
    // flag.
    validating_ = true;
    ui::MsgBox(message, icon | ui::vbOKOnly, QString());
    txtCardNo->setFocus();
    validating_ = false;
    txtCardHolder->clear();
}

bool frmLoyaltyCardRedeem::ValidateCardNo()
{
    const QString card = txtCardNo->text();
    // An empty box passes, so the user can leave it without a message; Accept does its own check
    // for a missing number.
    if (card.isEmpty())
        return true;
    db::Connection& connection = session::Connection();
    db::Recordset holder = connection.OpenRecordset(posting::CardHolderStatement(LoyaltyCode, card));
    if (holder.Eof()) {
        RefuseCard(QStringLiteral("Card number '") + card + QStringLiteral("' is not found on file."),
                   ui::vbInformation);
        return false;
    }
    // For the code VR the name is read by a statement of its own; for other codes it is in the row
    // just found.
    db::Recordset names =
        LoyaltyCode == QLatin1String("VR") ? connection.OpenRecordset(posting::CardHolderNameStatement(card)) : holder;
    if (!names.Eof())
        txtCardHolder->setText(names.Fields(QStringLiteral("LastName")).Text() + QStringLiteral(", ") +
                               names.Fields(QStringLiteral("FirstName")).Text() + QStringLiteral(" ") +
                               names.Fields(QStringLiteral("MiddleName")).Text());
    db::Recordset points = connection.OpenRecordset(posting::CardPointsStatement(LoyaltyCode, card));
    const QVariant summed = points.Eof() ? QVariant() : points[QStringLiteral("Points")];
    // A sum over no movements comes back as NULL and is taken as zero, which the next test
    // refuses.
    const lang::Currency sum = summed.isNull() ? lang::Currency() : lang::CCur(summed);
    // A card whose movements add up to nothing, or to less, has nothing to redeem.
    if (sum <= lang::Currency()) {
        RefuseCard(QStringLiteral("Card did not earned points yet."), ui::vbExclamation);
        return false;
    }
    // The points are whole: the box shows them rounded, and that is what may be redeemed.
    redeemable_ = lang::RoundHalfAway(sum - UsedPoints, 0);
    txtPoints->setText(lang::Format(redeemable_, QStringLiteral("0")));
    // Proposes the smaller of the bill and the points, in whole points. With 1051 redeemable, a
    // bill of 2000.00 proposes 1051, and a bill of 800.75 proposes 800.
    txtAmount->setText(ChargeSlip >= redeemable_ ? txtPoints->text() : lang::CStr(posting::WholePart(ChargeSlip)));
    return true;
}

lang::Currency frmLoyaltyCardRedeem::TypedPoints() const
{
    // Form_Load writes this box with grouping commas, so they must be dropped before the text is
    // read: 1,250 counts as 1250. Text that is no amount counts as zero.
    return lang::CurrencyOrZeroWithoutCommas(txtAmount->text());
}

bool frmLoyaltyCardRedeem::ValidatePoints()
{
    // The refusal is the message itself, and an empty one means the points are within the limits.
    const QString refusal = posting::PointsLimitRefusal(ChargeSlip, redeemable_, TypedPoints());
    if (refusal.isEmpty())
        return true;
    // As in RefuseCard, keeps the message and the returning focus from starting another check.
    validating_ = true;
    ui::MsgBox(refusal, ui::vbExclamation | ui::vbOKOnly, QString());
    txtAmount->setFocus();
    validating_ = false;
    return false;
}

void frmLoyaltyCardRedeem::cmdAccept_Click()
{
    // Accepting without the tick means going on without a card, so a card number and amount set
    // before the window opened are cleared too.
    if (!chkWithCard->isChecked()) {
        Accepted = false;
        CardNo.clear();
        Amount = lang::Currency();
        Unload();
        return;
    }
    if (txtCardNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the card number."), ui::vbExclamation | ui::vbOKOnly, QString());
        return;
    }
    // The limits hold also for points accepted straight after the look-up.
    if (!ValidatePoints())
        return;
    // The results are set before Unload, so they are complete once the window has gone.
    Accepted = true;
    CardNo = txtCardNo->text();
    Amount = TypedPoints();
    Unload();
}

void frmLoyaltyCardRedeem::cmdReject_Click()
{
    // Unlike accepting without a card, this leaves CardNo as it was; Accepted and the zero amount
    // tell that nothing is redeemed.
    Accepted = false;
    Amount = lang::Currency();
    Unload();
}
