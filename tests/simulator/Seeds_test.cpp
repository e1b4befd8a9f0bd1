#include "Hospital.h"

namespace {

using simulator::Hospital;

// The fixed seeds the suite runs, each a run of this many steps with every law checked after each.
constexpr int kStepsOfASeed = 20;

// The kinds of step the fixed seeds leave out: each meets a break pinned, disabled, in Breaks_test.cpp. The long runs
// of tools/simulate.sh take them.
const QStringList kLeftOut = {};

class FixedSeeds : public Hospital, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Hospital::SetUp();
        leftOut = kLeftOut;
    }
};

INSTANTIATE_TEST_SUITE_P(Seed, FixedSeeds, ::testing::Range(1, 9));

TEST_P(FixedSeeds, EveryLawHoldsAfterEveryStep)
{
    ExpectSeedHolds(static_cast<quint64>(GetParam()), kStepsOfASeed);
}

// The long runs of tools/simulate.sh: the seed and the number of steps from the environment (AR_SIMULATE_SEED,
// AR_SIMULATE_STEPS); without a seed there, nothing runs.
class LongRun : public Hospital {};

TEST_F(LongRun, EveryLawHoldsAfterEveryStepOfTheSeedGiven)
{
    if (!qEnvironmentVariableIsSet("AR_SIMULATE_SEED"))
        GTEST_SKIP() << "AR_SIMULATE_SEED names no seed";
    const int steps =
        qEnvironmentVariableIsSet("AR_SIMULATE_STEPS") ? qEnvironmentVariableIntValue("AR_SIMULATE_STEPS") : 200;
    ExpectSeedHolds(qEnvironmentVariable("AR_SIMULATE_SEED").toULongLong(), steps);
}

} // namespace
