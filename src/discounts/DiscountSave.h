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
    lang::Currency totalDiscount;      // the discount total the window shows, doctors' shares included
    bool creditsDoctorsShares = false; // the credit line keeps the doctors' shares too (client TRUO)
    QList<DiscountRow> rows;
    QList<SavedDiscount> loaded;
};

// What a doctor's row of the grid takes off his fee: its discount to the cent, as the save posts it.
lang::Currency DoctorsShare(const DiscountRow& row);
// The amount of the discount's credit line: the total shown less the doctors' shares as posted, so that the credit
// and the shares take off the stay exactly the total shown (the whole total for a client whose credit keeps them).
lang::Currency CreditOf(const DiscountSave& save);

// The save of a computed discount, inside the caller's transaction: checks that the stay's discounts of the type are
// still those the window loaded (refusing otherwise, nothing written), draws the control number, writes the details
// and the doctors'-fee lines, takes back what every loaded discount still takes off the stay (its credit, VAT and
// doctors' shares, as its lines stand), and posts the VAT and credit lines. `reference` receives the new control
// number.
std::optional<QString> SaveComputedDiscount(db::Connection& connection, const DiscountSave& save, QString& reference);

} // namespace discounts
