/*
 * Pins the rules that turn what a clerk enters on a promissory note into stored text, with no
 * window or database involved. One test reads amount boxes and formats the fee, one numbers a new
 * note, and one builds the SQL text from a filled note and compares it as a string.
 */
#include "notes/PromisoryRules.h"
#include "platform/lang/Conversions.h"

#include <gtest/gtest.h>

using lang::Currency;

TEST(PromisoryRules, ReadingsOfTheAmountBoxes)
{
    struct Case {
        const char* text;
        // This reading stops at the first character that cannot continue a plain number, so
        // "1,234.50" gives 1 and "1e3" gives 1, while the save reads 1234.5 and 1000 from the same
        // texts.
        const char* leading; // the running totals
        const char* saved;   // the save
        const char* shownFee;
    };
    const Case cases[] = {
        {"1500.5", "1500.5", "1500.5", "1,500.50"},
        {"1,234.50", "1", "1234.5", "1,234.50"},
        {"12%", "12", "12", "12.00"},
        {"", "0", "0", "00.00"},
        {"abc", "0", "0", "00.00"},
        {"7", "7", "7", "07.00"},
        {" -5", "-5", "-5", "-05.00"},
        {"250.", "250", "250", "250.00"},
        {"1e3", "1", "1000", "1,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(notes::TotalText(notes::LeadingAmount(c.text)), c.leading);
        EXPECT_EQ(notes::SavedAmount(c.text), c.saved);
        // The fee is formatted from the saved reading, with at least two digits before the point:
        // 7 shows as 07.00 and zero as 00.00.
        EXPECT_EQ(notes::ProfFeeText(lang::Val(QString(c.saved))), c.shownFee);
    }
}

TEST(PromisoryRules, NumberOfANewNote)
{
    // A null value starts the numbering at 1. Numbers are padded to eight digits, and a longer one
    // keeps its first eight.
    EXPECT_EQ(notes::PnNumberText(QVariant()), "00000001");
    EXPECT_EQ(notes::PnNumberText(128), "00000128");
    EXPECT_EQ(notes::PnNumberText(123456789), "12345678");
}

TEST(PromisoryRules, TextsReachTheCallQuotedAndTheFlagsAsDigits)
{
    notes::PromisoryNote n;
    n.stay = "100";
    n.names[0] = "O'BRIEN, JOHN";
    n.remarks = "  IT'S DUE  ";
    n.collateralKinds = {false, true, false, false, true};
    const QString call = notes::UpdatePromisorySql(n, "DEMO");
    // The remarks lose their outer spaces, and each apostrophe is doubled so that it cannot end
    // the SQL literal early.
    EXPECT_TRUE(call.startsWith("Billing..sp_TOLV_UpdatePromisory '100', '', '', 'O''BRIEN, JOHN', '', 0, 'IT''S DUE'"))
        << call.toStdString();
    EXPECT_EQ(notes::CollateralFlagsSql(n), "Update Billing..tbTolvPromisory set TCT = '0', RCM = '1', CHM = '0', "
                                            "PostDated = '0', Others = '1' where IDNum = '100' ");
    n.additionalValue[0] = "250.";
    const QString twice = notes::UpdatePromisorySql(n, "QWT");
    EXPECT_TRUE(twice.endsWith(", '250.', '', '', '', '', ''")) << twice.toStdString();
}
