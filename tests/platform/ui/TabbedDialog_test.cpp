/*
 * Checks that tabs count from 0, that changing tab emits Click with the tab left behind, and that
 * a tab number past the last one throws.
 */
#include "platform/ui/TabbedDialog.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(TabbedDialog, TabsAndTheClickWithThePreviousTab)
{
    ui::TabbedDialog tabs;
    tabs.AddTab(QStringLiteral("General"));
    QWidget* page = tabs.AddTab(QStringLiteral("Rights"));
    tabs.AddTab(QStringLiteral("Logs"));
    EXPECT_EQ(tabs.Page(1), page);
    QSignalSpy clicks(&tabs, &ui::TabbedDialog::Click);
    tabs.SetTab(2);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    EXPECT_EQ(tabs.Tab(), 2);
    tabs.SetTabEnabled(1, false);
    EXPECT_FALSE(tabs.TabEnabled(1));
    // With three tabs, 2 is the last valid number.
    EXPECT_THROW(tabs.SetTab(3), std::out_of_range);
}

} // namespace
