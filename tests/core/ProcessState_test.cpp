/*
 * Checks that process::ResetAll returns module globals to their starting values. A module takes
 * part by defining a process::StateReset object with the function that resets it, as this file
 * does with a counter. The last two tests show that values set in one test do not reach the next.
 */
#include "core/ModTOLV.h"
#include "lookup/ExamItemCode.h"
#include "lookup/ExamItemName.h"
#include "lookup/LookupResult.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/ProcessState.h"

#include <gtest/gtest.h>

namespace {

int joinedResets = 0;
// Constructing the object at namespace scope adds the function before any test runs. The plus sign
// turns the lambda into a plain function pointer.
const process::StateReset countingReset(+[] { ++joinedResets; });

TEST(ProcessState, OneCallPutsEveryModuleBackToHowTheProcessStarts)
{
    ModTOLV::CurrentUser = std::make_shared<components::clsCurrentUser>();
    ModTOLV::ClientCode = "KRV";
    ModTOLV::ActivateSalaryDeduction = 1;
    ModTOLV::SelectedHospNum = "00001001";
    LookupResult = "R01";
    ExamItemCode = "E01";
    ExamItemName = "CBC";
    // The test runner resets as well, so the counter is compared with its value just before the
    // call and not with zero.
    const int before = joinedResets;

    process::ResetAll();

    EXPECT_EQ(ModTOLV::CurrentUser, nullptr);
    EXPECT_EQ(ModTOLV::ClientCode, "");
    EXPECT_EQ(ModTOLV::ActivateSalaryDeduction, 0);
    EXPECT_EQ(ModTOLV::SelectedHospNum, "");
    EXPECT_EQ(LookupResult, "");
    EXPECT_EQ(ExamItemCode, "");
    EXPECT_EQ(ExamItemName, "");
    EXPECT_EQ(joinedResets, before + 1); // a module that joins is reset with the others
}

// The test runner resets before every test: what one test leaves, the next never sees.
TEST(ProcessState, ATestLeavesItsValues)
{
    ModTOLV::ClientCode = "ZUQ";
    LookupResult = "R02";
}

// GoogleTest runs a suite in the order of definition unless told to shuffle, so the test above has
// normally just left its values.
TEST(ProcessState, TheNextTestStartsWithoutThem)
{
    EXPECT_EQ(ModTOLV::ClientCode, "");
    EXPECT_EQ(LookupResult, "");
}

} // namespace
