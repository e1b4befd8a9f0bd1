#pragma once

#include "discounts/DiscountEngine.h"
#include "discounts/DiscountRules.h"
#include "platform/lang/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace db {
class Connection;
} // namespace db

namespace discounts {

// What the discount window saves for a stay and a type: the rows of its grid, its totals and the stay's discounts of
// the type as the window loaded them at Go.
struct DiscountSave {
    QString stay;
    QString hospNum;
    QString room;
    QString account;
    QString type;
    QString user;
    bool perItem = false;
    bool vat = false; // a VAT line is posted under the new number
    lang::Currency vatTotal;
    lang::Currency totalDiscount;
    QList<DiscountRow> rows;
    QList<SavedDiscount> loaded;
};

// The save of a computed discount, inside the caller's transaction: checks that the stay's discounts of the type are
// still those the window loaded (refusing otherwise, nothing written), draws the control number, writes the details
// and the doctors'-fee lines, takes back every loaded discount with its VAT and doctors' shares, and posts the VAT and
// credit lines. `reference` receives the new control number.
std::optional<QString> SaveComputedDiscount(db::Connection& connection, const DiscountSave& save, QString& reference);

} // namespace discounts
