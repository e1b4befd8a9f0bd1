#include "Hospital.h"

namespace {

using simulator::Hospital;

// The fixed seeds the suite runs, each a run of this many steps with every law checked after each.
constexpr int kStepsOfASeed = 20;

// The kinds of step the fixed seeds leave out: each meets a break pinned, disabled, in Breaks_test.cpp. The long runs
// of tools/simulate.sh take them unless told to leave them out too (-x).
const QStringList kLeftOut = {"charge slip move"};

class FixedSeeds : public Hospital, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Hospital::SetUp();
        leftOut = kLeftOut;
    }
};

// Seeds that together take every kind of step the others did (seeds 2, 5 and 7 took none of their own and went, with
// the time they took).
INSTANTIATE_TEST_SUITE_P(Seed, FixedSeeds, ::testing::Values(1, 3, 4, 6, 8));

TEST_P(FixedSeeds, EveryLawHoldsAfterEveryStep)
{
    ExpectSeedHolds(static_cast<quint64>(GetParam()), kStepsOfASeed);
}

// A simulated year of a fixed seed: its few steps spread over the year from the 10th of December, each month's end
// closed by the recompute of the period's end and the year's by the purge.
constexpr int kStepsOfAYear = 12;

class FixedYear : public FixedSeeds {};

INSTANTIATE_TEST_SUITE_P(Seed, FixedYear, ::testing::Values(101));

TEST_P(FixedYear, EveryLawHoldsThroughTheYear)
{
    aYear = true;
    ExpectSeedHolds(static_cast<quint64>(GetParam()), kStepsOfAYear);
    EXPECT_GE(Today(), QDate(2027, 12, 10));
}

// The long runs of tools/simulate.sh: the seed and the number of steps from the environment (AR_SIMULATE_SEED,
// AR_SIMULATE_STEPS), a simulated year of them when AR_SIMULATE_YEAR is set; without a seed there, nothing runs.
// The kinds of step named in AR_SIMULATE_LEAVE_OUT (separated by commas) are left out, as the fixed seeds leave theirs.
class LongRun : public Hospital {
protected:
    void SetUp() override
    {
        Hospital::SetUp();
        leftOut = qEnvironmentVariable("AR_SIMULATE_LEAVE_OUT").split(u',', Qt::SkipEmptyParts);
        aYear = !qEnvironmentVariable("AR_SIMULATE_YEAR").isEmpty();
    }
};

TEST_F(LongRun, EveryLawHoldsAfterEveryStepOfTheSeedGiven)
{
    if (!qEnvironmentVariableIsSet("AR_SIMULATE_SEED"))
        GTEST_SKIP() << "AR_SIMULATE_SEED names no seed";
    const int steps =
        qEnvironmentVariableIsSet("AR_SIMULATE_STEPS") ? qEnvironmentVariableIntValue("AR_SIMULATE_STEPS") : 200;
    ExpectSeedHolds(qEnvironmentVariable("AR_SIMULATE_SEED").toULongLong(), steps);
}

} // namespace
