#include "platform/ui/CountBox.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// A count box keeps the whole number it shows, or refuses the text unchanged: never a fraction, an exponent or a
// number an int column cannot hold read as another count.
TEST(CountBox, ABoxShowsTheCountItStoresOrRefusesItUnchanged)
{
    struct Case {
        const char* typed;
        const char* shown; // nullptr where the box refuses it
    };
    for (const Case& c :
         {Case{"3", "3"}, Case{" 007 ", "7"}, Case{"-2", "-2"}, Case{"0", "0"}, Case{"2147483647", "2147483647"},
          Case{"-2147483648", "-2147483648"}, Case{"2147483648", nullptr}, Case{"3000000000", nullptr},
          Case{"2.5", nullptr}, Case{"2.0", nullptr}, Case{"1e1", nullptr}, Case{"1.2.3", nullptr},
          Case{"12x", nullptr}, Case{"abc", nullptr}, Case{"-", nullptr}, Case{"", nullptr}, Case{"1,000", nullptr}}) {
        SCOPED_TRACE(c.typed);
        QLineEdit box;
        box.setText(c.typed);
        EXPECT_EQ(ui::ShowStoredCount(&box), c.shown != nullptr);
        EXPECT_EQ(box.text(), c.shown ? QString(c.shown) : QString(c.typed));
        EXPECT_EQ(ui::CountOf(c.typed).has_value(), c.shown != nullptr);
    }
}
