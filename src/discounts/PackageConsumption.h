#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>

#include <optional>

// The package deal's comparison without a widget: which items of the package the stay's charges consumed,
// which charges and items belong to a group, and the amounts the deal comes to. The package window reads
// its two grids into rows, asks these rules and paints what they answer.
namespace discounts {

// A charge of the actual package, or an item of the package's list.
struct PackageRow {
    QString mark;    // the list's first column: "*" once a charge consumed the item
    QString revenue; // the revenue code
    QString item;    // the item code
    lang::Currency amount;
    std::optional<QString> group; // the group code; none where the grid has no group column
};

// How the comparison marks an item of the package's list.
enum class ItemMark {
    Open,     // no charge consumed it
    Consumed, // a charge of the same revenue and item codes consumed it
    InGroup,  // it belongs to a group that one of the charges names
};

// Each item's mark: the first item with a charge's revenue and item codes (blanks around ignored) is
// consumed by it; every item of a group that a charge names is in that group. A group code is any code but
// "" and "0"; groups count only where both lists have their group column.
QList<ItemMark> ConsumedItems(const QList<PackageRow>& charges, const QList<PackageRow>& items);

// Whether each charge names a group.
QList<bool> GroupCharges(const QList<PackageRow>& charges);

// For a package picked from the list: for each charge, the first item of the charge's group (an item whose
// group code is a group and equals the charge's), by its position in the items; each charge gives at most
// one, and a charge without such an item gives none.
QList<int> FirstItemsOfChargedGroups(const QList<PackageRow>& charges, const QList<PackageRow>& items);

// A sum of amounts to the cent, halves away from zero, as the window shows it.
lang::Currency ShownSum(const QList<PackageRow>& rows);
// The items no charge consumed (their mark empty), to the cent.
lang::Currency NotChargedSum(const QList<PackageRow>& items);

// What the deal comes to against its price.
struct PackageSummary {
    bool income = false;       // the price covers the actual package: "Package Deal Income"
    lang::Currency difference; // the price less the actual package, or the actual less the price
    lang::Currency discount;   // the charged and the not charged, less the price
};
PackageSummary SummarizePackage(lang::Currency actual, lang::Currency charged, lang::Currency notCharged,
                                lang::Currency price);

} // namespace discounts
