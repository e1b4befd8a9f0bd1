/*
 * Works out which of a package's items a hospital stay has used up, what the deal comes to against
 * its price, and writes the result. Rows are read through PackageData into PackageRow lists; the
 * comparison functions take those lists and return marks, positions or sums without touching the
 * database. The caller carries the marks into each row's mark text, which the sum of uncharged
 * items and the save then depend on. A save made through SaveLoadedPackageDeal first locks and
 * rereads the stored deal, then draws a reference, and only then replaces the old deal.
 */
#include "discounts/PackageConsumption.h"

#include "core/ModAR.h"
#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

namespace discounts {

namespace {

constexpr int kAmountField = 3;
constexpr int kDateField = 7;

// A missing column, a blank code and "0" all mean no group. The comparison is on text, so a code
// such as "00" does count as one.
bool isGroup(const std::optional<QString>& code)
{
    if (!code)
        return false;
    const QString trimmed = code->trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("0");
}

} // namespace

PackageList SessionPackageData::List(const QString& statement, int groupField)
{
    db::Recordset rs = session::OpenClient(statement);
    const db::ResultSet& result = rs.Data();
    PackageList list{.columns = result.columns, .rows = {}};
    for (const QList<QVariant>& record : result.rows) {
        PackageRow row;
        // A null becomes an empty text, so the cells keep the positions of the record's fields and
        // can be read by index.
        for (const QVariant& value : record)
            row.cells << (value.isNull() ? QString() : lang::ToText(value));
        row.revenue = row.cells.value(0);
        row.item = row.cells.value(1);
        row.amount = lang::CurrencyOrZero(row.cells.value(kAmountField));
        // Only the shown text is cut to two decimals; row.amount keeps the exact value for the
        // sums. Writing by index needs at least four columns in the statement's result.
        row.cells[kAmountField] = lang::Format(row.amount, "######0.00");
        // The test is on the result's columns, so either all rows of a list get a group or none
        // does. A null code in an existing column gives an empty text, not an absent group.
        if (groupField < result.columns.size())
            row.group = row.cells.value(groupField);
        list.rows << row;
    }
    return list;
}

std::optional<lang::Currency> SessionPackageData::Amount(const QString& statement, const QString& field)
{
    db::Recordset rs = session::OpenClient(statement);
    // No row gives no amount, which callers can tell apart from an amount of zero.
    if (rs.Eof())
        return std::nullopt;
    return lang::CurrencyOrZero(rs.Fields(field).Text());
}

// With a connection given, the statement runs there and so belongs to that connection's
// transaction; otherwise it goes to the session's own.
void SessionPackageData::Execute(const QString& statement)
{
    (connection_ ? *connection_ : session::Connection()).Execute(statement);
}

PackageList PackageItems(PackageData& data, const QString& package)
{
    PackageList items = data.List(PackageDetailsStatement(package), kItemGroupField);
    data.Execute(PackageDetailsUpdateStatement(package));
    return items;
}

PackageList ActualPackage(PackageData& data, const QString& stay, const QString& package)
{
    return data.List(MyPackageStatement(stay, package), kChargeGroupField);
}

PackageList StayCharges(PackageData& data, const QString& stay)
{
    return data.List(LoadAllChargesStatement(stay), kChargeGroupField);
}

void DropChargesInPackage(QList<PackageRow>& others, const QList<PackageRow>& actual)
{
    for (const PackageRow& charge : actual) {
        // One charge removes at most one match, so of two identical other charges a single actual
        // charge leaves one standing.
        for (qsizetype i = 0; i < others.size(); ++i) {
            const PackageRow& other = others[i];
            // Both rows need eight cells before the date can be compared; a shorter row ends the
            // search for this charge.
            if (other.cells.size() <= kDateField || charge.cells.size() <= kDateField)
                break;
            if (other.revenue != charge.revenue || other.item != charge.item ||
                other.cells[kDateField] != charge.cells[kDateField])
                continue;
            // The list is never emptied: with A and B in both lists, A is removed and B, now the
            // last, stays.
            if (others.size() > 1)
                others.removeAt(i);
            // Leaving at once also matters because `other` refers into the list that removeAt has
            // just shifted.
            break;
        }
    }
}

std::optional<lang::Currency> PackagePrice(PackageData& data, const QString& package)
{
    const std::optional<lang::Currency> gross = data.Amount(PackagePriceStatement(package), "PackageGross");
    if (!gross)
        return std::nullopt;
    return lang::RoundHalfAway(*gross, 2);
}

QList<ItemMark> ConsumedItems(const QList<PackageRow>& charges, const QList<PackageRow>& items)
{
    // One mark per item, in the order of the items, so the caller can match them by position.
    QList<ItemMark> marks(items.size(), ItemMark::Open);
    for (const PackageRow& charge : charges) {
        const QString revenue = charge.revenue.trimmed();
        const QString item = charge.item.trimmed();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].revenue.trimmed() == revenue && items[i].item.trimmed() == item) {
                marks[i] = ItemMark::Consumed;
                // Stopping at the first match means two charges with the same codes mark the same
                // item, not two.
                break;
            }
        }
    }
    // Looking at the first rows is enough, because List fills the group for a whole list or for
    // none of it.
    const bool groupsListed = !charges.isEmpty() && charges.first().group && !items.isEmpty() && items.first().group;
    if (!groupsListed)
        return marks;
    // This pass runs second, so an item already marked Consumed becomes InGroup when a charge
    // names its group.
    for (const PackageRow& charge : charges) {
        if (!isGroup(charge.group))
            continue;
        const QString group = charge.group->trimmed();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i].group && items[i].group->trimmed() == group)
                marks[i] = ItemMark::InGroup;
    }
    return marks;
}

QList<bool> GroupCharges(const QList<PackageRow>& charges)
{
    QList<bool> named;
    for (const PackageRow& charge : charges)
        named << isGroup(charge.group);
    return named;
}

QList<int> FirstItemsOfChargedGroups(const QList<PackageRow>& charges, const QList<PackageRow>& items)
{
    QList<int> found;
    for (const PackageRow& charge : charges) {
        if (!charge.group)
            continue;
        const QString group = charge.group->trimmed();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Testing the item's code is enough: a charge with "0" or a blank code can equal no
            // item that passes. Two charges of one group add the same position twice.
            if (isGroup(items[i].group) && items[i].group->trimmed() == group) {
                found << int(i);
                break;
            }
        }
    }
    return found;
}

lang::Currency ShownSum(const QList<PackageRow>& rows)
{
    // The exact amounts are added first and rounded once: 0.004 and 0.004 give 0.01, where
    // rounding each would give 0.
    lang::Currency total;
    for (const PackageRow& row : rows)
        total += row.amount;
    return lang::RoundHalfAway(total, 2);
}

lang::Currency NotChargedSum(const QList<PackageRow>& items)
{
    QList<PackageRow> open;
    for (const PackageRow& item : items)
        if (item.mark.isEmpty())
            open << item;
    return ShownSum(open);
}

PackageSummary SummarizePackage(lang::Currency actual, lang::Currency charged, lang::Currency notCharged,
                                lang::Currency price)
{
    PackageSummary summary;
    // A price equal to the actual total counts as income, with a difference of zero.
    summary.income = !(price < actual);
    summary.difference = summary.income ? price - actual : actual - price;
    // With 900 charged, 200 not charged and a price of 1000, the discount is 100. It turns
    // negative when the price exceeds both together.
    summary.discount = charged + notCharged - price;
    return summary;
}

QStringList SavedCells(const PackageRow& row)
{
    return QStringList{row.mark} + row.cells;
}

void SavePackageDeal(PackageData& data, const PackageDeal& deal)
{
    const PackageLedgerLine& line = deal.line;
    const QString& stay = line.stay;
    // The earlier deal is reversed before any new ledger line is posted, so the reversal meets
    // only what stood before this save.
    data.Execute(ReversePackageDealStatement(line.inPatient, stay, line.user));
    data.Execute(ClearPackageUnusedStatement(stay));
    for (const PackageRow& item : deal.items) {
        // Any mark text counts as used; only items with an empty mark are stored as unused.
        if (!item.mark.isEmpty())
            continue;
        // The mark in front moves each listed field up by one, so the quantity, at 4 in the row's
        // cells, is read at 5 below.
        const QStringList cells = SavedCells(item);
        data.Execute(SavePackageUnusedStatement(stay, cells, line.package));
        if (deal.chargeUnusedItems) {
            PackageLedgerLine unused = line;
            unused.revenue = item.revenue;
            unused.item = item.item;
            // The quantity goes as the amounts do, at two decimals.
            unused.quantity = lang::PlainAmount(lang::CurrencyOrZero(cells.value(5)));
            unused.amount = lang::PlainAmount(item.amount);
            data.Execute(PackageLedgerStatement(unused));
        }
    }
    // The old package lines go before the new ones are inserted, otherwise a repeated save would
    // pile them up.
    data.Execute(ClearPackageStatement(stay));
    for (const PackageRow& charge : deal.actual)
        data.Execute(SavePackageLineStatement(stay, SavedCells(charge), line.package));
    // The two summaries add up to the price: at a price of 1000 and an actual total of 1200 they
    // are 1200 and -200.
    data.Execute(SavePackageSummaryStatement(stay, deal.name, deal.actualTotal, line.package));
    data.Execute(SavePackageSummaryStatement(stay, deal.name, deal.price - deal.actualTotal, line.package));
    PackageLedgerLine summary = line;
    summary.quantity = QStringLiteral("1");
    // The unused items reach the ledger either one by one above or as this single sum, never both.
    if (!deal.chargeUnusedItems) {
        summary.revenue = QStringLiteral("PK");
        summary.amount = lang::PlainAmount(deal.notCharged);
        data.Execute(PackageLedgerStatement(summary));
    }
    // The same line is reused with its quantity of 1; the discount is posted in both cases, even
    // when it is zero.
    summary.revenue = QStringLiteral("EP");
    summary.amount = lang::PlainAmount(deal.discount);
    data.Execute(PackageLedgerStatement(summary));
    data.Execute(BillSavePackageStatement(line.package, stay));
}

SavedDeal SavedDealOf(db::Connection& connection, const QString& stay)
{
    SavedDeal saved;
    db::Recordset rs = connection.Execute(SavedDealStatement(stay));
    if (rs.IsOpen() && !rs.Eof()) {
        saved.package = rs.Fields(QStringLiteral("PackageID")).Text().trimmed();
        saved.charges = int(lang::NumberOrZero(rs.Fields(QStringLiteral("Charges")).Text()));
        // A null total leaves the default zero instead of being converted.
        const QVariant total = rs[QStringLiteral("Total")];
        if (!total.isNull())
            saved.total = lang::RoundHalfAway(lang::CCur(total), 2);
    }
    rs.Close();
    return saved;
}

std::optional<QString> ChangedPackageDeal(db::Connection& connection, const QString& stay, const SavedDeal& loaded)
{
    // The lock comes before the read; otherwise another save could slip in between this comparison
    // and the writes that follow it.
    connection.LockForUpdate(QStringLiteral("Billing..tbPackage_Transaction"));
    const SavedDeal now = SavedDealOf(connection, stay);
    // Package, number of charges and total must all agree; two stays of the default, with nothing
    // saved, are equal too.
    if (now == loaded)
        return std::nullopt;
    const auto described = [](const SavedDeal& deal) {
        if (deal.package.isEmpty() && deal.charges == 0)
            return QStringLiteral("no saved deal");
        return QStringLiteral("package %1 of %2 charges totalling %3")
            .arg(deal.package)
            .arg(deal.charges)
            .arg(lang::GroupedAmount(deal.total));
    };
    return QStringLiteral("The package deal of this stay was changed on another workstation since it was loaded: it "
                          "is %1 now, %2 then. Nothing was saved: please search the package again.")
        .arg(described(now), described(loaded));
}

void SaveLoadedPackageDeal(db::Connection& connection, PackageDeal& deal, const SavedDeal& loaded, bool birSequence)
{
    // The save reverses the deal stored and writes the window's over it: over a deal another workstation saved
    // since the window read it, that would silently put back what the other clerk replaced.
    if (const std::optional<QString> changed = ChangedPackageDeal(connection, deal.line.stay, loaded))
        throw db::Error(*changed);
    // The number is drawn only after the check has passed, so a refused save takes none. It is
    // stored in the caller's deal, which therefore holds the reference afterwards.
    deal.line.reference =
        PackageReference(ModAR::GetNewChargeSlipNumber(true, connection), deal.line.inPatient, birSequence);
    // Bound to the caller's connection, so that the writes of SavePackageDeal stand or fall with
    // the caller's transaction.
    SessionPackageData data(connection);
    SavePackageDeal(data, deal);
}

} // namespace discounts
