#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The card and the points of a loyalty redemption: the user names the card, sees its holder and
// redeemable points, and sets the points to apply within the limits.
class frmLoyaltyCardRedeem : public ui::Form, public ui::DefaultInstance<frmLoyaltyCardRedeem> {
    Q_OBJECT

public:
    // Set by the caller, in this order: LoyaltyCode, UsedPoints, Amount, ChargeSlip, CardNo. Read back
    // after the window closed: Accepted, then CardNo and Amount.
    QString CardNo;
    lang::Currency Amount;
    bool Accepted = false;
    lang::Currency ChargeSlip; // the bill the points may pay
    lang::Currency UsedPoints;
    QString LoyaltyCode;

    QPointer<QCheckBox> chkWithCard;
    QPointer<QLineEdit> txtCardNo;
    QPointer<QLineEdit> txtCardHolder;
    QPointer<QLineEdit> txtPoints;
    QPointer<QLineEdit> txtChargeSlip;
    QPointer<QLineEdit> txtAmount;
    QPointer<QPushButton> cmdAccept;
    QPointer<QPushButton> cmdReject;

    // The look-up of the card when the focus leaves its box; false when it was refused.
    bool ValidateCardNo();
    // The limits of the points to apply when the focus leaves their box; false when refused.
    bool ValidatePoints();
    void cmdAccept_Click();
    void cmdReject_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefuseCard(const QString& message, int icon);
    // The points typed to apply; a grouping the clerk typed is read through.
    lang::Currency TypedPoints() const;
    bool validating_ = false;
    // The card's points less those used already, as txtPoints shows them; nothing until a card is found.
    lang::Currency redeemable_;
};
