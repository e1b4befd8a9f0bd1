#pragma once

#include "platform/lang/Currency.h"

#include <QString>

// Loyalty points paying part of a stay's bill: one point for one unit of money. Two programmes, each
// named by its code: VR the patients' card (the card number is the patient's hospital number) and DL
// the doctors' program (the doctor's code); any code but VR takes the doctors' path.
namespace posting {

// What the stay's bill gives for loyalty: the amount points may pay and, for VR, the discounts had.
struct LoyaltyBill {
    lang::Currency services;
    lang::Currency discount;
};

QString LoyaltyBillStatement(const QString& stay);
// The credit line of a redemption: the first thirteen positions of the ledger line.
QString LoyaltyCreditLineStatement(const QString& code, const QString& stay, const QString& hospNum,
                                   const QString& cardNo, lang::Currency amount, const QString& employeeCode,
                                   const QString& room);
// The programme's own deduction: the card's (VR) or the doctor's (any other code).
QString LoyaltyDeductionStatement(const QString& code, const QString& stay, const QString& hospNum,
                                  const QString& cardNo, lang::Currency amount, const QString& employeeCode);

// The card holder's row, the holder's name (VR) and the sum of the card's points.
QString CardHolderStatement(const QString& code, const QString& cardNo);
QString CardHolderNameStatement(const QString& cardNo);
QString CardPointsStatement(const QString& code, const QString& cardNo);

// The whole-number part of an amount as shown to the cent (1200.75 gives 1200).
lang::Currency WholePart(lang::Currency amount);
// The refusal of points to apply against the bill and the redeemable points, or "" when they pass:
// no more than the redeemable points (or the bill when it is the smaller), at most 50,000 a
// transaction, and never below 0.
QString PointsLimitRefusal(lang::Currency bill, lang::Currency redeemable, lang::Currency points);

// Redeems points of the programme `code` on a stay, as the entry window's "Doctor's Points" button
// does: asks the server for the bill, lets the user name the card and the points in the loyalty-card
// window, and posts the credit line and the programme's deduction together.
void RedeemLoyaltyPoints(const QString& code, const QString& stay, const QString& hospNum, const QString& room);

} // namespace posting
