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

// The workstation's numeric test reads an exponent as part of a number, so a clerk's "1e2" is an amount: the box
// shows the 100.00 it stores as soon as it is left, never a number the clerk did not see.
TEST(AmountBox, AnAmountTypedWithAnExponentShowsWhatItStores)
{
    const QList<std::pair<QString, QString>> cases = {
        {"1e2", "100.00"}, {"2.5E1", "25.00"}, {"1e-2", "0.01"}, {"-1E2", "-100.00"}};
    for (const auto& [typed, shown] : cases) {
        QLineEdit box;
        box.setText(typed);
        EXPECT_TRUE(ui::ShowStoredAmount(&box)) << typed.toStdString();
        EXPECT_EQ(box.text(), shown) << typed.toStdString();
    }
    EXPECT_FALSE(ui::StoredAmountText("1e15"));
}
