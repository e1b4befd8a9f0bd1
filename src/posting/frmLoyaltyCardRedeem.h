#pragma once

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
    double Amount = 0;
    bool Accepted = false;
    double ChargeSlip = 0; // the bill the points may pay
    double UsedPoints = 0;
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
    bool validating_ = false;
};
