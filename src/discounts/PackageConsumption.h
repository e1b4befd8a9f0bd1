#pragma once

#include "platform/lang/Currency.h"

#include "discounts/PackageRules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

// The package deal without a widget: the package's items, the stay's charges read through PackageData,
// which items of the package the charges consumed, which charges and items belong to a group, the amounts
// the deal comes to, and its save. The package window keeps the rows these rules answer, paints them into
// its grids and asks the rules again after each move.
namespace discounts {

// A charge of the actual package or of the other charges, or an item of the package's list.
struct PackageRow {
    QString mark;                 // the list's first column: "*" once a charge consumed the item
    QString revenue;              // the revenue code
    QString item;                 // the item code
    lang::Currency amount;        // exact, as read (or as typed while editing is unlocked)
    std::optional<QString> group; // the group code; none where the list has no group column
    // The texts the list shows from its second column on, the record's fields in order (revenue code, item,
    // description, amount at two decimals, quantity, then a charge's reference, line class, date and
    // group, or an item's group).
    QStringList cells = {};
};

// A list as the database answers a statement: its columns' names and its rows.
struct PackageList {
    QStringList columns;
    QList<PackageRow> rows;
};

// What the package rules read of the database and send to it, each by the statement the window sends.
class PackageData {
public:
    virtual ~PackageData() = default;
    // The rows of a list; the group code stands in the field `groupField` (counted from 0) where it has one.
    virtual PackageList List(const QString& statement, int groupField) = 0;
    // The first row's column as an amount; none without a row.
    virtual std::optional<lang::Currency> Amount(const QString& statement, const QString& field) = 0;
    virtual void Execute(const QString& statement) = 0;
};

// The logged-in session's database; with a connection, its statements go to that connection (a save's).
class SessionPackageData final : public PackageData {
public:
    SessionPackageData() = default;
    explicit SessionPackageData(db::Connection& connection) : connection_(&connection) {}
    PackageList List(const QString& statement, int groupField) override;
    std::optional<lang::Currency> Amount(const QString& statement, const QString& field) override;
    void Execute(const QString& statement) override;

private:
    db::Connection* connection_ = nullptr;
};

// The field of the group code: a charge's ninth, an item's sixth.
constexpr int kChargeGroupField = 8;
constexpr int kItemGroupField = 5;

// The package's items; the package's list is then marked as looked up.
PackageList PackageItems(PackageData& data, const QString& package);
// The stay's actual package: its saved package lines, or before a first save its charges of the package.
PackageList ActualPackage(PackageData& data, const QString& stay, const QString& package);
// Every charge of the stay that a package can take.
PackageList StayCharges(PackageData& data, const QString& stay);
// The other charges less those already in the actual package (same revenue code, item, date and time as
// listed); the last charge left is kept.
void DropChargesInPackage(QList<PackageRow>& others, const QList<PackageRow>& actual);
// The package's price to the cent, halves away from zero; none for a package without items.
std::optional<lang::Currency> PackagePrice(PackageData& data, const QString& package);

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

// A row's cells as the save's statements take them: the mark, then the listed texts.
QStringList SavedCells(const PackageRow& row);

// Everything a save of the deal writes.
struct PackageDeal {
    PackageLedgerLine line;   // the stay, the user, the room, the account, the package and the deal's reference
    QString name;             // the package's name
    QList<PackageRow> items;  // the package's list, marked by the comparison
    QList<PackageRow> actual; // the actual package
    lang::Currency actualTotal;
    lang::Currency price;
    lang::Currency notCharged;
    lang::Currency discount;
    bool chargeUnusedItems = false; // each unused item charged on its own line, in place of one "PK" line
};
// Reverses the stay's earlier deal and writes this one: its unused items, its package lines, the two
// summaries, its ledger lines and the stay's package.
void SavePackageDeal(PackageData& data, const PackageDeal& deal);

// The deal a stay has saved, as its package lines stand: the package, how many charges its actual package holds
// and their total to the cent; no package and no charges before a first save.
struct SavedDeal {
    QString package;
    int charges = 0;
    lang::Currency total;
    friend bool operator==(const SavedDeal&, const SavedDeal&) = default;
};
SavedDeal SavedDealOf(db::Connection& connection, const QString& stay);
// Inside a save: holds the stays' saved deals against every other workstation and reads the stay's again. The
// save replaces the deal the window loaded; when another workstation saved one since, the answer is the refusal
// naming the deal as it stands now.
std::optional<QString> ChangedPackageDeal(db::Connection& connection, const QString& stay, const SavedDeal& loaded);
// The window's save, inside the caller's transaction: refuses (a db::Error) a deal changed since `loaded`, takes
// the deal's reference (a new charge-slip number, with its prefix under the BIR sequence) and writes the deal.
void SaveLoadedPackageDeal(db::Connection& connection, PackageDeal& deal, const SavedDeal& loaded, bool birSequence);

} // namespace discounts
