#include "platform/ui/AmountBox.h"

#include "support/OddAmounts.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(AmountBox, ABoxShowsTheAmountItStoresOrRefusesItUnchanged)
{
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        QLineEdit box;
        box.setText(odd.typed);
        const bool taken = ui::ShowStoredAmount(&box);
        EXPECT_EQ(taken, QString(odd.stored) != "");
        EXPECT_EQ(box.text(), taken ? QString(odd.stored) : QString(odd.typed));
    }
    EXPECT_EQ(ui::StoredAmountText("  "), "");
    EXPECT_EQ(ui::StoredAmountText("1234.565", ui::AmountLook::Grouped), "1,234.57");
    EXPECT_EQ(ui::StoredAmountText("-100.125", ui::AmountLook::Grouped), "-100.13");
    EXPECT_EQ(ui::StoredAmountText("922,337,203,685,477.58"), "922337203685477.58");
    EXPECT_FALSE(ui::StoredAmountText("922,337,203,685,477.59"));
}
