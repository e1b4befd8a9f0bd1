/*
 * Checks the rules that split a stay's bill between a primary account and its partitions, and the
 * SQL text that reads and stores the split, without opening a window or a database. The boxes go
 * in keyed by slot, and the variant's table says which slot is the primary. Out come the primary's
 * remainder, a refusal or nothing, the slot of a repeated account, or the fee-line statements to
 * send. The statement tests compare literal text, so a swapped position or a lost space fails.
 */
#include "partition/PartitionRules.h"
#include "partition/PartitionStatements.h"

#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace partition {

namespace {

// FeeLineChoice recognises the five-account window by the address of this object, so its cases
// have to bind to these references and not to copies of the specs.
const VariantSpec& five = Spec(Variant::Five);
const VariantSpec& selection = Spec(Variant::Selection);
const VariantSpec& ten = Spec(Variant::Ten);

lang::Currency amount(const char* text)
{
    return lang::CurrencyOrZero(text);
}

} // namespace

TEST(PartitionRules, VariantTableAndTabs)
{
    EXPECT_EQ(five.partitionSlots, (QList<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(five.primarySlot, 3);
    EXPECT_EQ(ten.primarySlot, 13);
    EXPECT_EQ(ten.tabCaptions.last(), "10th Partition");
    // The ten-account window's "..." buttons: 0-2 beside slots 0-2, 3 beside the primary, 4-10 beside 3-9.
    EXPECT_EQ(ten.browseSlots.value(3), 13);
    // From button 4 on, the slot is the button's index less one, because button 3 went to the
    // primary.
    EXPECT_EQ(ten.browseSlots.value(4), 3);
    EXPECT_EQ(ten.browseSlots.value(10), 9);
    EXPECT_EQ(selection.removeCaption, "<<Remove from List");
    EXPECT_EQ(selection.title0, "Multiple Company V2");

    // A tab is a position in partitionSlots, not a slot: slot 3 is the primary's, so tab 3 of the
    // five-account window is slot 4. A tab out of range, such as 7 or -1, falls back to slot 0.
    EXPECT_EQ(SlotOfTab(five, 3), 4);
    EXPECT_EQ(SlotOfTab(five, 4), 5);
    EXPECT_EQ(SlotOfTab(five, 7), 0);
    EXPECT_EQ(SlotOfTab(ten, 9), 9);
    EXPECT_EQ(SlotOfTab(ten, -1), 0);
}

TEST(PartitionRules, AmountReadings)
{
    // Two readings of the same text. ShareValue accepts the thousands separator and rounds to
    // cents, so 1234.567 gives 1234.57. Val does not round and stops at the first character that
    // cannot continue the number, so reading a formatted "1,234.50" with it gives 1.
    const struct {
        const char* text;
        double share, plain;
    } cases[] = {
        {"1,234.50", 1234.5, 1},
        {"1234.567", 1234.57, 1234.567},
        {"", 0, 0},
        {"abc", 0, 0},
        {"12abc", 12, 12},
        {" 15 ", 15, 15},
        {"-3", -3, -3},
        {"1.2.3", 1.2, 1.2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShareValue(c.text), lang::Currency::FromDouble(c.share)) << c.text;
        EXPECT_DOUBLE_EQ(lang::Val(c.text), c.plain) << c.text;
    }
    EXPECT_EQ(AmountText(lang::Currency::FromDouble(12.5)), "12.50");
    EXPECT_EQ(AmountText(lang::Currency::FromDouble(-1234.5)), "-1234.50");
    EXPECT_EQ(AmountText(lang::Currency(0)), "0.00");
    EXPECT_EQ(GeneralNumberText(250), "250");
    EXPECT_EQ(GeneralNumberText(lang::Currency::FromDouble(12.5)), "12.5");
    EXPECT_EQ(RegionalAmountText(QVariant(1234.5)).value(), "1,234.50");
    EXPECT_FALSE(RegionalAmountText(QVariant()).has_value());
    EXPECT_EQ(lang::NumberOrZero("abc"), 0);
    EXPECT_EQ(lang::NumberOrZero("1,500"), 1500);
    // ShareKey returns the key to let it through and 0 to drop it. A minus cannot be typed this
    // way, although ShareValue can read one; 8 is backspace.
    EXPECT_EQ(ShareKey('5'), '5');
    EXPECT_EQ(ShareKey('.'), '.');
    EXPECT_EQ(ShareKey('-'), 0);
    EXPECT_EQ(ShareKey('A'), 0);
    EXPECT_EQ(ShareKey(8), 8);
}

TEST(PartitionRules, RemaindersOfThePrimary)
{
    // The primary gets what the partitions leave: 10000 - 4000 - 1500 = 4500 of the hospital bill,
    // 3000 - 500 = 2500 of the fees, 13000 - 4500 - 1500 = 7000 in all.
    PartitionBoxes boxes;
    boxes.hospBill = 10000;
    boxes.profFee = 3000;
    boxes.hospital = {{0, 4000}, {4, 1500}};
    boxes.totalPF = {{0, 500}};
    boxes.total = {{0, 4500}, {4, 1500}};
    const Remainder load = LoadRemainder(five, boxes);
    EXPECT_EQ(load.hospital, 4500);
    EXPECT_EQ(load.totalPF, 2500);
    EXPECT_EQ(load.total, 7000);
    // Slot 3 is the primary of the five-account window: never counted as a partition.
    boxes.hospital.insert(3, 999);
    EXPECT_EQ(LoadRemainder(five, boxes).hospital, 4500);
    // A share above the bill is taken as typed: the primary goes negative.
    boxes.hospital = {{0, 12000}};
    // The total boxes still hold 4500 and 1500, which would leave 7000. ShareRemainder gives 500,
    // the sum of its remainders -2000 and 2500, so it does not depend on totals not yet refreshed.
    const Remainder share = ShareRemainder(five, boxes);
    EXPECT_EQ(share.hospital, -2000);
    EXPECT_EQ(share.total, 500);
    // Shares count at the cents their boxes show, halves away from zero, and so do the stay's totals after
    // a share is typed; at load the stay's totals count as read.
    boxes.hospBill = amount("1000.0049");
    // The share 0.125 counts as 0.13, 0.004 as nothing and -0.005 as -0.01. At load the fees leave
    // 0.005 + 0.01 = 0.015, rounded to 0.02 at the end; after a typed share 0.005 becomes 0.01
    // first, and 0.01 + 0.01 gives the same 0.02.
    boxes.profFee = amount("0.005");
    boxes.hospital = {{0, amount("0.125")}, {1, amount("0.004")}};
    boxes.totalPF = {{0, amount("-0.005")}};
    EXPECT_EQ(LoadRemainder(five, boxes).hospital, amount("999.87"));
    EXPECT_EQ(LoadRemainder(five, boxes).totalPF, amount("0.02"));
    EXPECT_EQ(ShareRemainder(five, boxes).hospital, amount("999.87"));
    EXPECT_EQ(ShareRemainder(five, boxes).totalPF, amount("0.02"));
    EXPECT_EQ(ShareRemainder(five, boxes).total, amount("999.89"));
    // Not found: the stay's totals are empty and the primary is 0 less the partitions.
    EXPECT_EQ(LoadRemainder(ten, PartitionBoxes{{}, {{7, 250}}, {}, {{7, 250}}, 0, 0}).total, -250);
}

TEST(PartitionRules, ChecksBeforeSaving)
{
    // A partition that passes: the totals 1000 and 500 make up the bill of 1000 + 500. It is built
    // anew on each call, so one case's change cannot reach the next.
    auto boxes = [] {
        PartitionBoxes b;
        b.hospBill = 1000;
        b.profFee = 500;
        b.account = {{3, "C0001"}, {0, "C0002"}};
        b.total = {{3, 1000}, {0, 500}};
        return b;
    };
    EXPECT_FALSE(CheckBeforeSave(five, boxes()).has_value());

    struct Case {
        const char* name;
        std::function<void(PartitionBoxes&)> change;
        const char* prompt;
        const char* title;
        Refusal::Box box = Refusal::Box::None; // the box the focus goes to
        int slot = -1;
    };
    // Account codes are compared without their surrounding spaces. A fee share beside an empty
    // account asks for the doctors to be removed, and slot 4 is named there as the 4th partition.
    const Case cases[] = {
        {"same as primary", [](PartitionBoxes& b) { b.account[0] = " C0001 "; },
         "Primary and Secondary Account should not be the same! Please check your entries.", "WARNING!",
         Refusal::Box::Account, 0},
        {"partition 1 empty", [](PartitionBoxes& b) { b.account[0] = ""; },
         "You cannot save blank account. Please check your entry before proceeding!", "Important!",
         Refusal::Box::Account, 0},
        {"no primary", [](PartitionBoxes& b) { b.account[3] = ""; }, "Please enter the primary account of the patient!",
         ""},
        {"fees without account", [](PartitionBoxes& b) { b.totalPF[4] = amount("0.01"); },
         "Please remove doctor(s) on 4th partition.", "Important"},
        {"not the bill", [](PartitionBoxes& b) { b.total[0] = amount("500.01"); },
         "Partitioned amounts is not equal to total bill!", ""},
        {"a share beside no account",
         [](PartitionBoxes& b) {
             // The totals now make 1800 against a bill of 1500, yet the refusal is about the empty
             // account: that check comes before the comparison with the bill.
             b.hospital[4] = amount("300");
             b.total[4] = amount("300");
         },
         "You cannot save blank account. Please check your entry before proceeding!", "Important!",
         Refusal::Box::Account, 4},
        {"a share below zero",
         [](PartitionBoxes& b) {
             // Here too the totals miss the bill, 999.99 against 1500, so the negative share has
             // to be tested before the sum.
             b.hospital[0] = amount("-0.01");
             b.total[0] = amount("-0.01");
         },
         "A share cannot be less than zero. Please check your entry before proceeding!", "Important!",
         Refusal::Box::Hospital, 0},
        {"shares beyond the hospital bill",
         [](PartitionBoxes& b) {
             // The totals still match the bill, so it is the hospital shares that refuse: 600 fits
             // within 1000, and 400.01 more makes 1000.01. The focus goes to slot 1, whose share
             // passes the limit.
             b.account[1] = "C0003";
             b.hospital[0] = amount("600");
             b.hospital[1] = amount("400.01");
         },
         "The shares are more than the patient owes (1,000.00). Please check your entry before proceeding!",
         "Important!", Refusal::Box::Hospital, 1},
        {"fee shares beyond the fees", [](PartitionBoxes& b) { b.totalPF[0] = amount("500.01"); },
         "The shares are more than the patient owes (500.00). Please check your entry before proceeding!", "Important!",
         Refusal::Box::Fee, 0},
    };
    for (const Case& c : cases) {
        PartitionBoxes b = boxes();
        c.change(b);
        const auto refusal = CheckBeforeSave(five, b);
        // Stops the test when nothing was refused, because the lines below read through the
        // optional.
        ASSERT_TRUE(refusal.has_value()) << c.name;
        EXPECT_EQ(refusal->prompt, c.prompt) << c.name;
        EXPECT_EQ(refusal->title, c.title) << c.name;
        EXPECT_EQ(refusal->style, ui::vbCritical) << c.name;
        EXPECT_EQ(refusal->box, c.box) << c.name;
        EXPECT_EQ(refusal->slot, c.slot) << c.name;
    }
    // The whole bill given away is no share beyond it.
    PartitionBoxes whole = boxes();
    whole.hospital = {{0, 1000}};
    whole.totalPF = {{0, 500}};
    whole.total = {{3, 0}, {0, 1500}};
    EXPECT_FALSE(CheckBeforeSave(five, whole).has_value());
    // Sums equal once both are rounded to two decimals pass; the same code later than partition 1 passes OK.
    PartitionBoxes b = boxes();
    b.total = {{3, amount("1000.004")}, {0, 500}};
    // Slot 1 repeats the primary's code, which the first case above refuses in slot 0.
    b.account[1] = "C0001";
    EXPECT_FALSE(CheckBeforeSave(five, b).has_value());
    // Two partitions of one account, as a stored partition may load, are refused at OK.
    b.account[2] = "C0001 ";
    const std::optional<Refusal> twice = CheckBeforeSave(five, b);
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->prompt, "Account Code is allready in the list..");
    b.account[2] = "";
    // The ten-account window asks for the 10th partition's account.
    PartitionBoxes t;
    // Slot 9 is the 10th partition, as the primary sits apart at 13; the fee of 5 has no account
    // beside it.
    t.account = {{13, "C0001"}, {0, "C0002"}};
    t.totalPF = {{9, 5}};
    EXPECT_EQ(ValidatePartitions(ten, t)->prompt, "Please remove doctor(s) on 10th partition.");
}

// The last argument is the slot of the box just left. Each duplicate found here is reported as
// that same slot, so the earlier box keeps its code.
TEST(PartitionRules, DuplicateAccounts)
{
    // Five accounts: fixed pairs, the second of the pair is emptied; two empty boxes are no duplicate.
    EXPECT_EQ(DuplicateSlot(five, {{3, "C1"}, {0, "C2"}, {1, ""}, {2, ""}}, 0), std::nullopt);
    EXPECT_EQ(DuplicateSlot(five, {{3, "C1"}, {0, "C2"}, {4, "C1"}}, 4), 4);
    EXPECT_EQ(DuplicateSlot(five, {{3, "C1"}, {0, "C2"}, {5, "C2"}}, 5), 5);
    EXPECT_EQ(DuplicateSlot(five, {{3, "C1"}, {0, "C2"}, {1, "C3"}, {2, "C3"}}, 2), 2); // partitions 2 and 3
    EXPECT_EQ(DuplicateSlot(five, {{3, "C1"}, {0, "C2"}, {2, "C3"}, {5, "C3"}}, 5), 5); // partitions 3 and 5
    EXPECT_EQ(DuplicateSlot(five, {{3, "C1"}, {0, "c1"}}, 0), std::nullopt);            // case counts
    // Ten accounts: the box left against all the others.
    EXPECT_EQ(DuplicateSlot(ten, {{13, "C1"}, {0, "C2"}, {1, "C3"}, {2, "C3"}}, 2), 2);
    EXPECT_EQ(DuplicateSlot(ten, {{13, "C1"}, {0, "C2"}, {9, "C1"}}, 9), 9);
    EXPECT_EQ(DuplicateSlot(ten, {{13, "C1"}, {0, "C2"}, {9, "C3"}}, 9), std::nullopt);
}

TEST(PartitionRules, FeeLineChoice)
{
    using S = FeeLineStatement;
    struct Case {
        const char* name;
        const VariantSpec& spec;
        short fix;
        const char* client;
        int amount;
        bool othersZero;
        QList<S> expected;
    };
    // With the switch at 1 the five-account window ignores the client and goes by othersZero,
    // while the ten-account window goes by the amount: Paid at 0, Plain otherwise. The selection
    // window goes by the client whatever the switch says. A switch of 2 counts as off: the last
    // case has amount 0 and still gets Plain.
    const Case cases[] = {
        {"five, fix, others zero", five, 1, "DEMO", 100, true, {S::Paid, S::Plain}},
        {"five, fix, others left", five, 1, "JELTO", 100, false, {S::Plain}},
        {"five, jelto", five, 0, "JELTO", 100, true, {S::Ver2}},
        {"five, other client", five, 0, "DEMO", 0, true, {S::Plain}},
        {"selection ignores the fix", selection, 1, "DEMO", 100, true, {S::Plain}},
        {"selection, jelto", selection, 1, "JELTO", 100, true, {S::Ver2}},
        {"ten, fix, zero", ten, 1, "JELTO", 0, false, {S::Paid}},
        {"ten, fix, amount", ten, 1, "DEMO", 5, true, {S::Plain}},
        {"ten, jelto", ten, 0, "JELTO", 5, true, {S::Ver2}},
        {"ten, other", ten, 2, "DEMO", 0, true, {S::Plain}},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The question is passed as a callback so that its query is sent when the answer is needed
        // and not before.
        const auto chosen = ChooseFeeLines(c.spec, c.fix, c.client, c.amount, [&] {
            asked = true;
            return c.othersZero;
        });
        EXPECT_EQ(chosen, c.expected) << c.name;
        // Only the five-account window with the switch on reads the other statements.
        EXPECT_EQ(asked, &c.spec == &five && c.fix == 1) << c.name;
    }
}

TEST(PartitionStatements, LoadCalls)
{
    EXPECT_EQ(SavedPartitionCall(five, 1, "100"), "Billing..sp_TOLV_LoadMultipleCompanies_Ver2 '100'");
    EXPECT_EQ(SavedPartitionCall(ten, 1, "100"), "Billing..sp_TOLV_LoadMultipleCompanies_Ver3 '100'");
    EXPECT_EQ(SavedPartitionCall(ten, 0, "100"), "Billing..sp_TOLV_LoadMultipleCompanies_Ver2 '100'");
    // A quote inside a value is doubled so that it cannot end the SQL string, and the account's
    // trailing space is sent as it is.
    EXPECT_EQ(ProfessionalFeesCall("100", "O'NEIL "), "Billing..sp_TOLV_LoadProfessionalFees '100', 'O''NEIL '");
    EXPECT_EQ(JeltoHospitalBillCall("100"), "Billing..[sp_TOLV_ComputeCompleteHospitalBill_NoDeductions] '100'");
    EXPECT_EQ(JeltoMedicalFeeCall("100"), "Billing..[sp_TOLV_ComputeConfinementMedicalFee_NoDeductions] '100'");
}

TEST(PartitionStatements, PartitionStatementPositions)
{
    PartitionValues v;
    // The numbers carry their slot: totals are 10 plus the slot, hospital shares 20 plus, fee
    // shares 30 plus. So 13.00, 10.00, 11.00, 12.00, 14.00, 15.00 reads as the primary's slot 3
    // first, then the partitions in slot order.
    for (int slot : {0, 1, 2, 3, 4, 5}) {
        v.account[slot] = slot == 3 ? "C0001" : slot == 0 ? "C0002" : "";
        v.total[slot] = QString("%1.00").arg(slot + 10);
        v.hospital[slot] = QString("%1.00").arg(slot + 20);
        v.totalPF[slot] = QString("%1.00").arg(slot + 30);
    }
    EXPECT_EQ(MultipleCompanyStatement(five, "0000501", v, "00123"),
              "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '', '', '', '', "
              "13.00, 10.00, 11.00, 12.00, 14.00, 15.00, '00123', "
              "23.00, 20.00, 21.00, 22.00, 24.00, 25.00, 33.00, 30.00, 31.00, 32.00, 34.00, 35.00");

    // Boxes missing from the maps still take up their positions, since the procedure's values go
    // by position and a dropped one would shift the rest.
    PartitionValues t;
    t.account[13] = "C'1";
    const QString ten46 = MultipleCompanyStatement(ten, "P1", t, "U");
    EXPECT_TRUE(ten46.startsWith("Billing..sp_TOLV_MultipleCompany_Ver2 'P1', 'C''1', '', ")) << ten46.toStdString();
    // 46 positions: 1 stay, 11 accounts, 11 totals, user, 22 shares.
    EXPECT_EQ(ten46.mid(ten46.indexOf(' ') + 1).split(", ").size(), 46);
}

TEST(PartitionStatements, SaveStatements)
{
    EXPECT_EQ(FeeLineText(FeeLineStatement::Plain, "100", "1001", "C0002", "C0001", lang::Currency::FromDouble(1250.5),
                          "00123"),
              "Billing..sp_TOLV_UpdateAccountProfessionalFees '100', '1001', 'C0002', 'C0001', 1250.5, '00123'");
    EXPECT_EQ(FeeLineText(FeeLineStatement::Paid, "100", "1001", "", "C0001", 0, "00123"),
              "Billing..sp_TOLV_UpdateAccountProfessionalFees_PaidAccounts '100', '1001', '', 'C0001', 0, '00123'");
    // Ver2 carries one more value at the end, sent with a space after it: MD becomes 'MD ' and an
    // empty one a single space.
    EXPECT_EQ(FeeLineText(FeeLineStatement::Ver2, "100", "1001", "C2", "C1", 300, "U", "MD"),
              "Billing..sp_TOLV_UpdateAccountProfessionalFeesVer2 '100', '1001', 'C2', 'C1', 300, 'U', 'MD '");
    EXPECT_EQ(FeeLineText(FeeLineStatement::Ver2, "100", "1001", "C2", "C1", 300, "U", ""),
              "Billing..sp_TOLV_UpdateAccountProfessionalFeesVer2 '100', '1001', 'C2', 'C1', 300, 'U', ' '");

    // The stay number picks the patient's side here and below: 100 goes to the inpatient procedure
    // and tables, P7 to the outpatient ones, and an empty number counts as outpatient.
    EXPECT_EQ(PartitionRecomputeStatement("100"), "Billing..sp_Tolv_RecomputeInpatient '100'");
    EXPECT_EQ(PartitionRecomputeStatement(""), "Billing..sp_Tolv_RecomputeOutpatient ''");
    EXPECT_EQ(MultipleFlagStatements("100", true),
              (QStringList{"Update Billing..tbtolvmaster set ismultiple = 1 where idnum =  '100'",
                           "Update PATIENT_DATA..tbPatient set ismultiple = 1 where idnum =  '100'"}));
    EXPECT_EQ(MultipleFlagStatements("P7", false).last(),
              "Update PATIENT_DATA..tbOutPatient set ismultiple = 0 where idnum =  'P7'");

    EXPECT_EQ(RevenueIdQuery("1001", "100"),
              "Select RevenueID from billing..tbbilldailybill where itemID ='1001' and idnum ='100'");
    EXPECT_EQ(RevenueIdQuery("1001", "P7"),
              "Select RevenueID from billing..tbbillopdailyout where itemID ='1001' and idnum ='P7'");
    // Sums one doctor's lines on one account of one stay, the figure the five-account window needs
    // for othersZero.
    EXPECT_EQ(OthersSoaQuery("100", "C2", "1001"), "SELECT SUM(AMOUNT) AS AMOUNT FROM BILLING..BILLINGOTHERSSOA where "
                                                   "itemID ='1001' and idnum ='100' and accountnum ='C2'");
    EXPECT_EQ(OthersSoaQuery("P7", "C2", "1001"), "SELECT SUM(AMOUNT) AS AMOUNT FROM BILLING..OPBILLINGOTHERSSOA "
                                                  "where itemID ='1001' and idnum ='P7' and accountnum ='C2'");
}

} // namespace partition
