/*
 * Checks that a raised application error carries its number, source and text, and that codes
 * without a text of their own get the general one.
 */
#include "core/modErrorHandling.h"

#include <gtest/gtest.h>

using namespace modErrorHandling;

TEST(modErrorHandling, RaiseAppErrorCarriesCodeSourceAndText)
{
    EXPECT_EQ(GetResString(9999), "An unknown error has occurred!");
    EXPECT_EQ(GetResString(0), "An unknown error has occurred!");
    try {
        RaiseAppError(9999, QStringLiteral("clsDoctorBill:Description Property Let"));
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        // The code is added to vbObjectError: -2147221504 + 9999 = -2147211505.
        EXPECT_EQ(e.Number(), -2147211505);
        EXPECT_EQ(e.Source(), "clsDoctorBill:Description Property Let");
        EXPECT_EQ(e.Description(), "An unknown error has occurred!");
        EXPECT_STREQ(e.what(), "An unknown error has occurred!");
    }
}
