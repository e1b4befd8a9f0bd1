#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// What the account partition windows share without a widget: the three window variants as one table,
// the way their amount boxes are read and written, the tab-to-slot map and the pre-save checks.
namespace partition {

// The three partition windows: five accounts on tabs, five accounts with an account-selection frame
// for the first one (opened by no command), and ten accounts.
enum class Variant {
    Five,      // frmTransferAccount
    Selection, // frmTransferAccountV2
    Ten,       // frmTransferAccountV3
};

// How the account check compares an account with the others when its box is left.
enum class DuplicateRule {
    FixedPairs, // primary with each partition, then partition 1 with the later ones
    AgainstAll, // the box left against the primary and every other partition
};

// Which fee-line statements the save sends for a line, in the order sent.
enum class FeeLineStatement {
    Plain, // sp_TOLV_UpdateAccountProfessionalFees
    Paid,  // sp_TOLV_UpdateAccountProfessionalFees_PaidAccounts
    Ver2,  // sp_TOLV_UpdateAccountProfessionalFeesVer2 (with the line's revenue code)
};

struct VariantSpec {
    Variant variant;
    QString windowName;
    QList<int> partitionSlots; // in tab order: partition 1 is the first
    int primarySlot;
    QStringList tabCaptions;
    // The slot each "..." button serves (cmdBuild index -> account box slot).
    QMap<int, int> browseSlots;
    bool readsVer3WhenSwitched; // saved partition from _Ver3 when ActivatePartitionV2 is 1
    bool placesRowsByIndex;     // a saved row's slot is its AccountIndex
    bool primaryGridAlways;     // the primary's fee lines are loaded whatever its account box holds
    bool clearsSlotZeroAfterLoad;
    QString title0, title1;
    QString removeCaption;
    bool transferButtons;     // "Transfer PF" and "Transfer Hosp.Bill"
    bool tenAccountStatement; // sp_TOLV_MultipleCompany_Ver2 (46 positions)
    bool readsPartitionFixSwitch;
    bool skipsZeroFeeShareSlots; // a partition with a zero fee share sends none of its lines
    bool sendsPrimaryLines;      // the primary grid's own lines are sent as well
    bool addTotalsTwoDecimals;   // Add writes the four totals as "0.00"
    bool removeNeedsAmount;      // Remove wants the selected line's Amount above 0
    DuplicateRule duplicateRule;
    bool blankAccountMessage; // an empty account box is told, not emptied
};

const VariantSpec& Spec(Variant variant);

// The slot the tab shown selects; a tab outside the window's tabs selects slot 0.
int SlotOfTab(const VariantSpec& spec, int tab);

// ---- Amount readings ----
// The share value: numeric text at two decimals, so a grouped number gives its value ("1,234.50" gives
// 1234.5), and other text its leading number.
lang::Currency ShareValue(const QString& text);
// The shortest decimal text of an amount, as the fee lines and the moves write it (250, 12.5, 0).
QString GeneralNumberText(lang::Currency value);
// An amount as an amount box shows it: two decimals, no grouping ("-1234.50").
QString AmountText(lang::Currency value);
// An amount at the two decimals AmountText shows, halves away from zero: what a box written with it holds.
lang::Currency ShownAmount(lang::Currency value);
// A saved amount in the workstation's regional number form ("1,234.50"); NULL gives nothing.
std::optional<QString> RegionalAmountText(const QVariant& value);
// The key filter of a share box: digits, the point and control keys pass; any other key gives 0.
int ShareKey(int key);

// ---- The partition's amounts ----
// The slots' account codes as their boxes hold them, and the amounts the window keeps: each slot's
// hospital-bill share, fee share and total, and the stay's two totals.
struct PartitionBoxes {
    QMap<int, QString> account;
    QMap<int, lang::Currency> hospital, totalPF, total;
    lang::Currency hospBill, profFee;
};

// The primary's three remainders after the partitions' shares: hospital bill, fees and total, each
// at the two decimals its box shows.
struct Remainder {
    lang::Currency hospital, totalPF, total;
};
// At load: the stay's totals minus the partitions' shares (share values).
Remainder LoadRemainder(const VariantSpec& spec, const PartitionBoxes& boxes);
// After a share is typed: hospital bill and fees as at load, the total from the two new boxes.
Remainder ShareRemainder(const VariantSpec& spec, const PartitionBoxes& boxes);

// The pre-save checks: the message that refuses the partition, with its title and icon, or nothing
// when it may be saved.
struct Refusal {
    QString prompt;
    int style = 0;
    QString title;
    // The box to mend, where the refusal names one: the slot and which of its boxes.
    enum class Box {
        None,
        Account,
        Hospital,
        Fee
    } box = Box::None;
    int slot = -1;
};
std::optional<Refusal> ValidatePartitions(const VariantSpec& spec, const PartitionBoxes& boxes);
// Of the pre-save checks, the shares that cannot be: a share beside an empty account box, a share below zero,
// and shares that together are more than the stay owes on their side (hospital bill or fees).
std::optional<Refusal> ImpossibleShare(const VariantSpec& spec, const PartitionBoxes& boxes);
// What OK refuses before the pre-save checks: partition 1 equal to the primary, or partition 1 empty;
// then the pre-save checks.
std::optional<Refusal> CheckBeforeSave(const VariantSpec& spec, const PartitionBoxes& boxes);

// The first pair of account boxes that hold the same text (no trimming, two empty boxes are equal):
// the slot to empty, or nothing. `left` is the slot whose box was left.
std::optional<int> DuplicateSlot(const VariantSpec& spec, const QMap<int, QString>& accounts, int left);

// The fee-line statements of one partition line, by window, switch, client and the line's facts.
// `othersZero` is asked only where the rule needs the statement-line test.
QList<FeeLineStatement> ChooseFeeLines(const VariantSpec& spec, int partitionFix, const QString& clientCode,
                                       lang::Currency amount, const std::function<bool()>& othersZero);

// True for the client whose stay totals and fee lines take their own procedures.
bool IsJelto(const QString& clientCode);

} // namespace partition
