#include "discounts/PackageConsumption.h"

#include "platform/lang/Amounts.h"

namespace discounts {

namespace {

bool isGroup(const std::optional<QString>& code)
{
    if (!code)
        return false;
    const QString trimmed = code->trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("0");
}

} // namespace

QList<ItemMark> ConsumedItems(const QList<PackageRow>& charges, const QList<PackageRow>& items)
{
    QList<ItemMark> marks(items.size(), ItemMark::Open);
    for (const PackageRow& charge : charges) {
        const QString revenue = charge.revenue.trimmed();
        const QString item = charge.item.trimmed();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].revenue.trimmed() == revenue && items[i].item.trimmed() == item) {
                marks[i] = ItemMark::Consumed;
                break;
            }
        }
    }
    const bool groupsListed = !charges.isEmpty() && charges.first().group && !items.isEmpty() && items.first().group;
    if (!groupsListed)
        return marks;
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
    summary.income = !(price < actual);
    summary.difference = summary.income ? price - actual : actual - price;
    summary.discount = charged + notCharged - price;
    return summary;
}

} // namespace discounts
