/*
 * Decides the rules of the account partition windows as plain functions over values, with no
 * widget or database call. Spec hands out one fixed table per window variant, and the other
 * functions take that table with the accounts and amounts the window has gathered in a
 * PartitionBoxes. They give back the primary's remainders, a refusal to show, the slot of a
 * duplicate account or the fee-line statements to send. Partition shares are summed over the
 * table's partition slots, and the primary slot is handled apart. A save is checked by
 * CheckBeforeSave, then ValidatePartitions, then ImpossibleShare, and the first refusal ends the
 * chain.
 */
#include "partition/PartitionRules.h"

#include "core/ModTOLV.h"
#include "lookup/LookupText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"

namespace partition {

namespace {

// The count must not exceed the ten ordinals, because the list is indexed without a bounds check.
// Tab n gets ordinal n, so a longer partitionSlots list needs more ordinals here and in
// ValidatePartitions.
QStringList TabCaptions(int count)
{
    static const QStringList ordinals{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << ordinals[i] + QStringLiteral(" Partition");
    return captions;
}

// The base table: the other two variants copy it and override what differs, so a value changed
// here also changes them unless they set it themselves. Slot 3 is the primary and is left out of
// partitionSlots, so the fourth partition is slot 4 and not slot 3.
VariantSpec FiveAccounts()
{
    VariantSpec s;
    s.variant = Variant::Five;
    s.windowName = QStringLiteral("frmTransferAccount");
    s.partitionSlots = {0, 1, 2, 4, 5};
    s.primarySlot = 3;
    s.tabCaptions = TabCaptions(5);
    for (int k : {0, 1, 2, 3, 4, 5})
        s.browseSlots.insert(k, k);
    s.readsVer3WhenSwitched = false;
    s.placesRowsByIndex = false;
    s.primaryGridAlways = false;
    s.clearsSlotZeroAfterLoad = false;
    s.title0 = s.title1 = QStringLiteral("Multiple Company");
    s.removeCaption = QStringLiteral("<<Remove");
    s.transferButtons = false;
    s.tenAccountStatement = false;
    s.readsPartitionFixSwitch = true;
    s.skipsZeroFeeShareSlots = false;
    s.sendsPrimaryLines = false;
    s.addTotalsTwoDecimals = false;
    s.removeNeedsAmount = true;
    s.duplicateRule = DuplicateRule::FixedPairs;
    s.blankAccountMessage = false;
    return s;
}

// Keeps the slots, tabs and duplicate rule of the five-account table. Switching
// readsPartitionFixSwitch off means ChooseFeeLines never reaches its switched branch for this
// window.
VariantSpec SelectionFrame()
{
    VariantSpec s = FiveAccounts();
    s.variant = Variant::Selection;
    s.windowName = QStringLiteral("frmTransferAccountV2");
    s.clearsSlotZeroAfterLoad = true;
    s.title0 = QStringLiteral("Multiple Company V2");
    s.removeCaption = QStringLiteral("<<Remove from List");
    s.transferButtons = true;
    s.readsPartitionFixSwitch = false;
    s.removeNeedsAmount = false;
    return s;
}

VariantSpec TenAccounts()
{
    VariantSpec s = FiveAccounts();
    s.variant = Variant::Ten;
    s.windowName = QStringLiteral("frmTransferAccountV3");
    s.partitionSlots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.primarySlot = 13;
    s.tabCaptions = TabCaptions(10);
    s.browseSlots.clear();
    for (int k : {0, 1, 2})
        s.browseSlots.insert(k, k);
    // Button 3 serves the primary in this window too, but the primary is slot 13 here. The later
    // buttons are therefore one ahead of their slots: button 4 serves slot 3 and button 10 serves
    // slot 9.
    s.browseSlots.insert(3, 13);
    for (int k = 4; k <= 10; ++k)
        s.browseSlots.insert(k, k - 1);
    s.readsVer3WhenSwitched = true;
    s.placesRowsByIndex = true;
    s.primaryGridAlways = true;
    s.tenAccountStatement = true;
    s.skipsZeroFeeShareSlots = true;
    s.sendsPrimaryLines = true;
    s.addTotalsTwoDecimals = true;
    s.duplicateRule = DuplicateRule::AgainstAll;
    s.blankAccountMessage = true;
    return s;
}

// The partitions' shares, each at the two decimals its box shows.
lang::Currency SumShares(const VariantSpec& spec, const QMap<int, lang::Currency>& amounts)
{
    // Each share is rounded before it is added, so the sum matches the figures on screen: 10.004
    // and 10.004 give 20.00, where rounding the sum would give 20.01. A slot missing from the map
    // counts as zero, and the primary is not part of the sum.
    lang::Currency sum;
    for (int slot : spec.partitionSlots)
        sum += ShownAmount(amounts.value(slot));
    return sum;
}

} // namespace

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference. Five leaves the switch by break and shares the final return, which also answers a
// value outside the enumeration.
const VariantSpec& Spec(Variant variant)
{
    static const VariantSpec five = FiveAccounts();
    static const VariantSpec selection = SelectionFrame();
    static const VariantSpec ten = TenAccounts();
    switch (variant) {
    case Variant::Selection:
        return selection;
    case Variant::Ten:
        return ten;
    case Variant::Five:
        break;
    }
    return five;
}

int SlotOfTab(const VariantSpec& spec, int tab)
{
    if (tab < 0 || tab >= spec.partitionSlots.size())
        return spec.partitionSlots.first();
    return spec.partitionSlots[tab];
}

lang::Currency ShareValue(const QString& text)
{
    return lang::CentsOrVal(text);
}

QString GeneralNumberText(lang::Currency value)
{
    return lang::CStr(value);
}

QString AmountText(lang::Currency value)
{
    return ModTOLV::FormatAmount(value.ToString(), 1);
}

lang::Currency ShownAmount(lang::Currency value)
{
    return lang::RoundHalfAway(value, 2);
}

std::optional<QString> RegionalAmountText(const QVariant& value)
{
    // NULL is kept apart from zero so that the loader can leave the box and its kept amount alone
    // instead of writing a zero into them.
    if (value.isNull())
        return std::nullopt;
    return lookup::FormatNumberText(lang::ToText(value));
}

int ShareKey(int key)
{
    // Codes below 32 are control keys such as Backspace (8) and pass unchanged. A minus sign (45)
    // or a comma (44) gives 0, so neither can be typed into a share box.
    if (key < 32)
        return key;
    return QStringLiteral("1234567890.").contains(QChar(key)) ? key : 0;
}

Remainder LoadRemainder(const VariantSpec& spec, const PartitionBoxes& boxes)
{
    // The total is rounded once, from the unrounded bill and fees, and the partitions' own totals
    // are subtracted from it. With 100.004 and 50.004 and no shares, the remainders are 100.00,
    // 50.00 and 150.01.
    return {ShownAmount(boxes.hospBill - SumShares(spec, boxes.hospital)),
            ShownAmount(boxes.profFee - SumShares(spec, boxes.totalPF)),
            ShownAmount(boxes.hospBill + boxes.profFee - SumShares(spec, boxes.total))};
}

Remainder ShareRemainder(const VariantSpec& spec, const PartitionBoxes& boxes)
{
    // The stay's totals as their boxes show them, at two decimals.
    Remainder r;
    // Both stay totals are rounded before the shares come off, and the total is the sum of the two
    // results. The partitions' total boxes play no part, so 100.004 and 50.004 with no shares give
    // 100.00, 50.00 and 150.00.
    r.hospital = ShownAmount(ShownAmount(boxes.hospBill) - SumShares(spec, boxes.hospital));
    r.totalPF = ShownAmount(ShownAmount(boxes.profFee) - SumShares(spec, boxes.totalPF));
    r.total = r.totalPF + r.hospital;
    return r;
}

std::optional<Refusal> ImpossibleShare(const VariantSpec& spec, const PartitionBoxes& boxes)
{
    using Box = Refusal::Box;
    // The server drops a partition without an account, and the stored partition would then cover less than
    // the bill that the shares were checked against.
    for (int slot : spec.partitionSlots) {
        // An empty account is accepted only while its hospital share, fee share and total are all
        // zero. The test does not trim, so an account made of blanks counts as given here.
        if (boxes.account.value(slot).isEmpty() &&
            !(boxes.hospital.value(slot).IsZero() && boxes.totalPF.value(slot).IsZero() &&
              boxes.total.value(slot).IsZero()))
            return Refusal{QStringLiteral("You cannot save blank account. Please check your entry before proceeding!"),
                           ui::vbCritical, QStringLiteral("Important!"), Box::Account, slot};
    }
    // A share below nothing, or shares beyond what the stay owes on their side, leave the primary account
    // owing less than nothing.
    const auto beyond = [&](const QMap<int, lang::Currency>& shares, lang::Currency owed,
                            Box box) -> std::optional<Refusal> {
        // The sum runs in tab order, so the refusal names the first slot that takes it past the
        // amount owed. With 1000 owed and shares of 600, 300 and 200 the sum goes 600, 900, 1100,
        // and the third slot is the one named.
        lang::Currency given;
        for (int slot : spec.partitionSlots) {
            const lang::Currency share = shares.value(slot);
            if (share < lang::Currency())
                return Refusal{QStringLiteral("A share cannot be less than zero. Please check your entry before "
                                              "proceeding!"),
                               ui::vbCritical, QStringLiteral("Important!"), box, slot};
            given += share;
            // A zero share is not blamed for the sum. If the amount owed is -50 and no share is
            // given, the sum 0 is above -50, yet no box could mend that, so the loop goes on.
            if (share > lang::Currency() && given > ShownAmount(owed))
                return Refusal{QStringLiteral("The shares are more than the patient owes (%1). Please check your "
                                              "entry before proceeding!")
                                   .arg(lang::GroupedAmount(ShownAmount(owed))),
                               ui::vbCritical, QStringLiteral("Important!"), box, slot};
        }
        return std::nullopt;
    };
    // The hospital side is checked first, and the fee side only when the hospital side passes, so
    // the user gets one message at a time.
    if (std::optional<Refusal> hospital = beyond(boxes.hospital, boxes.hospBill, Box::Hospital))
        return hospital;
    return beyond(boxes.totalPF, boxes.profFee, Box::Fee);
}

std::optional<Refusal> ValidatePartitions(const VariantSpec& spec, const PartitionBoxes& boxes)
{
    // The bill is compared with the partitions plus the primary, both at two decimals. A bill of
    // 1000 with fees of 500 is fully covered by a partition total of 400 and a primary total of
    // 1100.
    const lang::Currency totalBill = ShownAmount(boxes.profFee + boxes.hospBill);
    const lang::Currency partitioned = SumShares(spec, boxes.total) + ShownAmount(boxes.total.value(spec.primarySlot));

    if (boxes.account.value(spec.primarySlot).isEmpty())
        return Refusal{QStringLiteral("Please enter the primary account of the patient!"), ui::vbCritical, QString()};
    static const QStringList ordinals{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
    // Starts at the second partition, and n doubles as the index of the ordinal, so n = 1 reports
    // the "2nd" partition. An empty first partition is refused earlier by CheckBeforeSave, and
    // ImpossibleShare below covers it when it holds an amount.
    for (int n = 1; n < spec.partitionSlots.size(); ++n) {
        const int slot = spec.partitionSlots[n];
        if (boxes.totalPF.value(slot) > lang::Currency() && boxes.account.value(slot).isEmpty())
            return Refusal{QStringLiteral("Please remove doctor(s) on %1 partition.").arg(ordinals[n]), ui::vbCritical,
                           QStringLiteral("Important")};
    }
    if (std::optional<Refusal> share = ImpossibleShare(spec, boxes))
        return share;
    if (totalBill == partitioned)
        return std::nullopt;
    return Refusal{QStringLiteral("Partitioned amounts is not equal to total bill!"), ui::vbCritical, QString()};
}

std::optional<Refusal> CheckBeforeSave(const VariantSpec& spec, const PartitionBoxes& boxes)
{
    using Box = Refusal::Box;
    const int firstSlot = spec.partitionSlots.first();
    const QString first = boxes.account.value(firstSlot);
    // Accounts are compared without their surrounding blanks here, unlike in DuplicateSlot, so
    // codes that differ only by blanks are stopped at OK. An empty first account skips this test
    // and gets its own message next.
    if (!first.isEmpty() && lang::Trim(first) == lang::Trim(boxes.account.value(spec.primarySlot)))
        return Refusal{
            QStringLiteral("Primary and Secondary Account should not be the same! Please check your entries."),
            ui::vbCritical, QStringLiteral("WARNING!"), Box::Account, firstSlot};
    if (first.isEmpty())
        return Refusal{QStringLiteral("You cannot save blank account. Please check your entry before proceeding!"),
                       ui::vbCritical, QStringLiteral("Important!"), Box::Account, firstSlot};
    // A partition loaded with an account another partition holds is refused at OK as at entry.
    const QList<int>& parts = spec.partitionSlots;
    // Each pair of partitions is looked at once, and the later slot of the pair is the one named.
    // Accounts that are blank after trimming are passed over, because several partitions may still
    // be unused.
    for (int m = 0; m < parts.size(); ++m)
        for (int n = m + 1; n < parts.size(); ++n) {
            const QString account = lang::Trim(boxes.account.value(parts[m]));
            if (!account.isEmpty() && account == lang::Trim(boxes.account.value(parts[n])))
                return Refusal{QStringLiteral("Account Code is allready in the list.."), ui::vbInformation,
                               QStringLiteral("Message"), Box::Account, parts[n]};
        }
    return ValidatePartitions(spec, boxes);
}

std::optional<int> DuplicateSlot(const VariantSpec& spec, const QMap<int, QString>& accounts, int left)
{
    const int primary = spec.primarySlot;
    if (spec.duplicateRule == DuplicateRule::AgainstAll) {
        // Only the box just left is compared, and its own slot is the answer, so the accounts
        // entered earlier stay as they are.
        const QString text = accounts.value(left);
        QList<int> others{primary};
        others += spec.partitionSlots;
        for (int slot : others)
            if (slot != left && accounts.value(slot) == text)
                return left;
        return std::nullopt;
    }
    // The primary is the first member of its pairs and the second member is returned, so the slot
    // to empty is always a partition. The slot left is not used by this rule: with five partitions
    // all 15 pairs are tested, five with the primary and ten between partitions.
    QList<std::pair<int, int>> pairs;
    const QList<int>& parts = spec.partitionSlots;
    for (int slot : parts)
        pairs.append({primary, slot});
    // Every two partitions too: one account in two partitions would send each doctor's line to it twice,
    // and the fee-line procedure keeps only the last of the two amounts.
    for (int m = 0; m < parts.size(); ++m)
        for (int n = m + 1; n < parts.size(); ++n)
            pairs.append({parts[m], parts[n]});
    for (const auto& [a, b] : pairs) {
        const QString first = accounts.value(a);
        // Two empty boxes are two partitions not given yet, not a duplicate.
        if (first.isEmpty() && accounts.value(b).isEmpty())
            continue;
        if (first == accounts.value(b))
            return b;
    }
    return std::nullopt;
}

bool IsJelto(const QString& clientCode)
{
    return clientCode == QStringLiteral("JELTO");
}

QList<FeeLineStatement> ChooseFeeLines(const VariantSpec& spec, int partitionFix, const QString& clientCode,
                                       lang::Currency amount, const std::function<bool()>& othersZero)
{
    // The switch is tested before the client code, so with the switch on the client's own
    // statement form is not chosen. In the ten-account window the line's amount alone decides:
    // zero sends Paid, anything else Plain. In the five-account window the callback decides, and
    // it may query the database, so it is called on this path only.
    if (spec.readsPartitionFixSwitch && partitionFix == 1) {
        if (spec.variant == Variant::Ten)
            return {amount.IsZero() ? FeeLineStatement::Paid : FeeLineStatement::Plain};
        if (othersZero())
            return {FeeLineStatement::Paid, FeeLineStatement::Plain};
        return {FeeLineStatement::Plain};
    }
    if (IsJelto(clientCode))
        return {FeeLineStatement::Ver2};
    return {FeeLineStatement::Plain};
}

} // namespace partition
