#include "discounts/PackageConsumption.h"

#include "platform/lang/Amounts.h"

#include <gtest/gtest.h>

namespace discounts {

namespace {

lang::Currency amount(const char* text)
{
    return lang::CurrencyOrZero(text);
}

PackageRow row(const char* revenue, const char* item, std::optional<QString> group = std::nullopt,
               const char* money = "0", const char* mark = "")
{
    return {.mark = mark, .revenue = revenue, .item = item, .amount = amount(money), .group = group};
}

} // namespace

TEST(PackageConsumption, ChargesConsumeTheFirstItemOfTheirCodesAndMarkTheGroupsTheyName)
{
    using M = ItemMark;
    struct Case {
        const char* name;
        QList<PackageRow> charges, items;
        QList<ItemMark> marks;
    };
    const Case cases[] = {
        {"same codes, blanks around ignored",
         {row(" LB ", "LB100 ")},
         {row("LB", "LB200"), row("LB", "LB100"), row("LB", "LB100")},
         {M::Open, M::Consumed, M::Open}},
        {"a revenue code alone is no match",
         {row("LB", "LB100")},
         {row("LB", "LB101"), row("XR", "LB100")},
         {M::Open, M::Open}},
        {"two charges of the same codes consume the same first item",
         {row("LB", "1"), row("LB", "1")},
         {row("LB", "1"), row("LB", "1")},
         {M::Consumed, M::Open}},
        {"a named group takes every item of it, over a consumed one",
         {row("LB", "1", "G1"), row("XR", "9", "0")},
         {row("LB", "1", " G1"), row("RX", "2", "G1 "), row("RX", "3", "G2"), row("RX", "4", "0")},
         {M::InGroup, M::InGroup, M::Open, M::Open}},
        {"no group column in the list: codes only",
         {row("LB", "1", "G1")},
         {row("LB", "1"), row("RX", "2")},
         {M::Consumed, M::Open}},
        {"no group column among the charges: codes only",
         {row("LB", "1")},
         {row("RX", "2", ""), row("LB", "1", "")},
         {M::Open, M::Consumed}},
        {"nothing charged", {}, {row("LB", "1", "G1")}, {M::Open}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConsumedItems(c.charges, c.items), c.marks);
    }
}

TEST(PackageConsumption, GroupsOfTheCharges)
{
    const QList<PackageRow> charges{row("LB", "1", "G1"), row("LB", "2", "0"), row("LB", "3", " "), row("LB", "4"),
                                    row("LB", "5", " G2 ")};
    EXPECT_EQ(GroupCharges(charges), (QList<bool>{true, false, false, false, true}));
    // Each charge finds the first item of its group; a code that is no group finds nothing.
    const QList<PackageRow> items{row("RX", "1", "G2"), row("RX", "2", "G1"), row("RX", "3", "G1"), row("RX", "4", "0"),
                                  row("RX", "5", "")};
    EXPECT_EQ(FirstItemsOfChargedGroups(charges, items), (QList<int>{1, 0}));
    EXPECT_EQ(FirstItemsOfChargedGroups({row("LB", "1", "0"), row("LB", "2", "")}, items), QList<int>{});
    EXPECT_EQ(FirstItemsOfChargedGroups({row("LB", "1", "G1")}, {row("RX", "2")}), QList<int>{});
}

TEST(PackageConsumption, SumsToTheCentAndTheDealAgainstItsPrice)
{
    // Three charges of 0.105 make 0.315, shown 0.32; summed at two decimals each they would make 0.33.
    const QList<PackageRow> charges{row("LB", "1", {}, "0.105"), row("LB", "2", {}, "0.105"),
                                    row("LB", "3", {}, "0.105")};
    EXPECT_EQ(ShownSum(charges), amount("0.32"));
    EXPECT_EQ(ShownSum({row("LB", "1", {}, "-0.005")}), amount("-0.01"));
    EXPECT_EQ(ShownSum({row("LB", "1", {}, "0.1"), row("LB", "1", {}, "0.2")}), amount("0.3"));
    // Only the items without a mark are not charged.
    EXPECT_EQ(NotChargedSum({row("LB", "1", {}, "100", "*"), row("LB", "2", {}, "250.50"), row("LB", "3", {}, "0.25")}),
              amount("250.75"));

    struct Case {
        const char* name;
        const char* actual;
        const char* price;
        bool income;
        const char* difference;
    };
    const Case cases[] = {
        {"price above the charges", "900", "1000", true, "100"},
        {"price equal to the charges", "1000", "1000", true, "0"},
        {"charges above the price", "1000.01", "1000", false, "0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackageSummary summary =
            SummarizePackage(amount(c.actual), amount("700"), amount("0.30"), amount(c.price));
        EXPECT_EQ(summary.income, c.income);
        EXPECT_EQ(summary.difference, amount(c.difference));
        EXPECT_EQ(summary.discount, amount("700.30") - amount(c.price));
    }
}

} // namespace discounts
