#include "discounts/PackageConsumption.h"

#include "platform/lang/Amounts.h"

#include <gtest/gtest.h>

namespace discounts {

namespace {

lang::Currency amount(const char* text)
{
    return lang::CurrencyOrZero(text);
}

// Leaving out the group gives std::nullopt, which stands for a list without a group column; an
// empty string stands for a column that is present but blank. The cases below rely on that
// difference. No cells are filled, so rows that are compared or saved by their cells come from
// charge() instead.
PackageRow row(const char* revenue, const char* item, std::optional<QString> group = std::nullopt,
               const char* money = "0", const char* mark = "")
{
    return {.mark = mark, .revenue = revenue, .item = item, .amount = amount(money), .group = group};
}

// A charge as the stay's lists give it: revenue code, item, description, amount, quantity, reference, line
// class, date and group.
PackageRow charge(const char* revenue, const char* item, const char* money, const char* date, const char* group = "0")
{
    const lang::Currency value = amount(money);
    // The cells repeat the typed fields in list order, with the description at index 2 and the
    // date at index 7; later tests change or cut them by those positions. The reference is built
    // from the item, so LB-CBC gets R-LB-CBC.
    return {.revenue = revenue,
            .item = item,
            .amount = value,
            .group = QString::fromLatin1(group),
            .cells = {revenue, item, "CHARGE", lang::PlainAmount(value), "1", QStringLiteral("R-") + item, "D", date,
                      group}};
}

// The database as the package rules read it, kept in memory; it notes every statement it was sent.
class TablePackageData final : public PackageData {
public:
    QHash<QString, PackageList> lists; // by the statement's procedure
    std::optional<lang::Currency> price;
    QStringList sent;

    PackageList List(const QString& statement, int) override
    {
        // Recorded before the look-up, so a statement with no preset list still shows up in the
        // sent list.
        sent << statement;
        // The key is the text before the first blank, so the arguments play no part in the
        // look-up. A procedure without a preset list answers with an empty PackageList, not a
        // failure.
        return lists.value(statement.section(u' ', 0, 0));
    }
    std::optional<lang::Currency> Amount(const QString& statement, const QString&) override
    {
        sent << statement;
        return price;
    }
    void Execute(const QString& statement) override { sent << statement; }
};

} // namespace

TEST(PackageConsumption, ChargesConsumeTheFirstItemOfTheirCodesAndMarkTheGroupsTheyName)
{
    using M = ItemMark;
    struct Case {
        const char* name;
        QList<PackageRow> charges, items;
        QList<ItemMark> marks;
    };
    // Marks are given one per item, in item order. In the first case the charge matches LB100 once
    // blanks are trimmed: the second item is consumed, and the third, with the same codes, stays
    // open. In the group case G1 marks the first two items, even the one whose codes match the
    // charge, while the group "0" on both sides links nothing.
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
    // One flag per charge: a group counts only if it is present, not blank and not "0", so just
    // the G1 and the padded G2 charges are true.
    EXPECT_EQ(GroupCharges(charges), (QList<bool>{true, false, false, false, true}));
    // Each charge finds the first item of its group; a code that is no group finds nothing.
    const QList<PackageRow> items{row("RX", "1", "G2"), row("RX", "2", "G1"), row("RX", "3", "G1"), row("RX", "4", "0"),
                                  row("RX", "5", "")};
    // The result holds item indexes in charge order, not one entry per charge: G1 finds index 1
    // rather than 2, then G2 finds index 0, and the three charges without a group add nothing.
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
    // A negative half cent rounds away from zero too; rounding halves upward would give zero here.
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
        // The discount is the two middle sums less the price and doesn't depend on the actual
        // charges: 700 + 0.30 - 1000 gives -299.70. The difference carries no sign, so the income
        // flag alone tells which side is larger, and equality counts as income.
        const PackageSummary summary =
            SummarizePackage(amount(c.actual), amount("700"), amount("0.30"), amount(c.price));
        EXPECT_EQ(summary.income, c.income);
        EXPECT_EQ(summary.difference, amount(c.difference));
        EXPECT_EQ(summary.discount, amount("700.30") - amount(c.price));
    }
}

TEST(PackageConsumption, TheListsAndThePriceAreReadByTheWindowsStatements)
{
    TablePackageData data;
    const QList<PackageRow> items{row("LB", "LB-CBC", "0", "350")};
    // The package number used below contains a quote, so the expected statements also prove that
    // it is doubled inside the SQL literal.
    data.lists["BILLING..spPre_SearchPackageDetailsII"] = {.columns = {"RevID"}, .rows = items};
    data.lists["BILLING..spPre_MyPackage"] = {.columns = {}, .rows = {charge("LB", "LB-CBC", "350", "12/6/2026")}};
    EXPECT_EQ(PackageItems(data, "PK'1").rows.size(), 1);
    EXPECT_EQ(ActualPackage(data, "0000499", "PK'1").rows.size(), 1);
    // No list is preset for this procedure, so the result is empty; the call is here for its
    // statement, in which the padded stay number must appear trimmed.
    EXPECT_TRUE(StayCharges(data, " 0000499 ").rows.isEmpty());
    // The price to the cent, halves away from zero, whatever its size; none for a package without items.
    data.price = amount("1234567.895");
    EXPECT_EQ(PackagePrice(data, "PK'1"), amount("1234567.90"));
    data.price.reset();
    EXPECT_EQ(PackagePrice(data, "PK'1"), std::nullopt);
    // One list covers the calls above in their order. The price query appears twice because the
    // call that finds no price still sends it.
    EXPECT_EQ(data.sent,
              (QStringList{"BILLING..spPre_SearchPackageDetailsII 'PK''1'",
                           "BILLING..spPre_SearchPackageDetails_WithUpdate 'PK''1'",
                           "BILLING..spPre_MyPackage '0000499','PK''1'", "BILLING..spLoadAllPackageII '0000499'",
                           "select top 1 TotalGross as PackageGross from build_file..tbcoadmpackage_items where "
                           "packageid ='PK''1'",
                           "select top 1 TotalGross as PackageGross from build_file..tbcoadmpackage_items where "
                           "packageid ='PK''1'"}));
}

TEST(PackageConsumption, OtherChargesDropThoseAlreadyInThePackageButTheLastOne)
{
    const PackageRow cbc = charge("LB", "LB-CBC", "350", "12/6/2026 9:00:00 AM");
    const PackageRow cbcLater = charge("LB", "LB-CBC", "350", "12/7/2026 9:00:00 AM");
    const PackageRow room = charge("RA", "", "1200", "12/6/2026 11:00:00 PM");
    const PackageRow xray = charge("XR", "XR-01", "800", "12/6/2026 1:00:00 PM");
    PackageRow undated = cbc;
    // Keeps cells 0 to 6, which cuts off the date and the group. Without a date a charge matches
    // nothing, not even an identical undated one, as the last two cases show.
    undated.cells = undated.cells.mid(0, 7);
    struct Case {
        const char* name;
        QList<PackageRow> others, actual, left;
    };
    // The package rows need not be in the same order as the other charges. In the third case the
    // only charge has an exact match and is still kept, because the list is never emptied
    // completely.
    const Case cases[] = {
        {"same codes, date and time", {cbc, xray, room}, {room, cbc}, {xray}},
        {"another date of the same codes stays", {cbcLater, xray}, {cbc}, {cbcLater, xray}},
        {"the last charge left stays", {cbc}, {cbc}, {cbc}},
        {"nothing in the package", {cbc, xray}, {}, {cbc, xray}},
        {"charges listed without their date", {undated, xray}, {undated}, {undated, xray}},
        {"a package charge listed without its date", {cbc, xray}, {undated}, {cbc, xray}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<PackageRow> others = c.others;
        // Works on the list in place, hence the copy of the constant case above.
        DropChargesInPackage(others, c.actual);
        // Rows are compared by their joined cells, so the date counts: cbc and cbcLater differ in
        // nothing else.
        QStringList left, expected;
        for (const PackageRow& r : others)
            left << r.cells.join('|');
        for (const PackageRow& r : c.left)
            expected << r.cells.join('|');
        EXPECT_EQ(left, expected);
    }
}

TEST(PackageConsumption, ASaveSendsTheDealsStatementsInOrder)
{
    PackageRow used = charge("LB", "LB-CBC", "350", "12/6/2026 9:00:00 AM");
    used.mark = "*";
    // The half cent is deliberate: the statements must carry 600.01, both for the unused item and
    // for its ledger line.
    PackageRow unused = charge("XR", "XR-02", "600.005", "12/6/2026 1:00:00 PM");
    unused.cells[2] = "CHEST X-RAY";
    // The totals are given, not worked out by the save, and they agree with each other: 350 +
    // 600.005 - 8000 = -7049.995, which is sent as -7050.00.
    PackageDeal deal{.line = {.inPatient = true,
                              .stay = "0000499",
                              .hospNum = "00000999",
                              .reference = "AR2000123",
                              .user = "00101",
                              .room = "W150",
                              .account = "C0001",
                              .package = "PK001"},
                     .name = "NORMAL DELIVERY",
                     .items = {used, unused},
                     .actual = {charge("LB", "LB-CBC", "350", "12/6/2026 9:00:00 AM")},
                     .actualTotal = amount("350"),
                     .price = amount("8000"),
                     .notCharged = amount("600.005"),
                     .discount = amount("-7049.995")};
    // Sent first in both modes: the earlier deal is reversed and the old unused items cleared
    // before the new ones are stored. Only the item without a mark is listed, with its description
    // taken from cell 2.
    const QStringList common{
        "BILLING..spPre_SavePDeal_Reverse '0000499','00101'",
        "BILLING..spPre_ClearPackageUnused '0000499'",
        "BILLING..spPre_SavePackageUnused '0000499','XR','XR-02','CHEST X-RAY','600.01','1','PK001'",
    };
    // The package's charge is stored with its date rewritten to two-digit parts and a 24-hour
    // time. Two lines under the deal's name follow: the actual total of 350.00, then the rest of
    // the price, 8000 - 350 = 7650.00.
    const QStringList lines{
        "BILLING..spPre_ClearPackage '0000499'",
        "BILLING..spPre_SavePackage '0000499','LB','LB-CBC','CHARGE','350.00','1','PK001','R-LB-CBC','',"
        "'12/06/2026 09:00:00'",
        "BILLING..spPre_SavePackage '0000499','','','NORMAL DELIVERY','350.00','','PK001','','',''",
        "BILLING..spPre_SavePackage '0000499','','','NORMAL DELIVERY','7650.00','','PK001','','',''",
    };
    // Ledger statements share this beginning and the tail below; only the revenue code, item,
    // quantity and amount between them vary.
    const QString ledger = "BILLING..sp_TOLV_SaveCharges 'I','0000499','00000999','AR2000123',";
    const QString tail = "'00101','W150','D','','','C0001','PK','PK001'";
    const QString billed = "BILLING..sp_Bill_SavePackage 'PK001','0000499'";

    // One "PK" line for the unused items, then the deal's discount.
    TablePackageData data;
    SavePackageDeal(data, deal);
    const QStringList onePackageLine =
        common + lines +
        QStringList{ledger + "'PK','','1','600.01'," + tail, ledger + "'EP','','1','-7050.00'," + tail, billed};
    EXPECT_EQ(data.sent, onePackageLine);

    // Each unused item charged on its own line at its exact amount to the cent.
    deal.chargeUnusedItems = true;
    // The record accumulates across saves, so without this the first save's statements would
    // precede the second's.
    data.sent.clear();
    SavePackageDeal(data, deal);
    // The mode changes position as well as content: the item's own line goes out before the
    // package is cleared and rewritten, whereas the single PK line came after it. The discount
    // line and the closing billing statement stay the same.
    const QStringList linePerItem = common + QStringList{ledger + "'XR','XR-02','1.00','600.01'," + tail} + lines +
                                    QStringList{ledger + "'EP','','1','-7050.00'," + tail, billed};
    EXPECT_EQ(data.sent, linePerItem);
}

} // namespace discounts
