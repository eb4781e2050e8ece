// Hours of a random user on the whole program (see soak_run.h). The suite
// runs a short soak on a few seeds; SCALEWICK_SOAK_HOURS=24 runs the full
// day, and the event count is printed either way.
#include "scenarios/soak_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

double soakHours()
{
    const char* hours = std::getenv("SCALEWICK_SOAK_HOURS");
    return hours ? std::atof(hours) : 0.5;
}

class Soak : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Soak, RandomUserKeepsEveryRule)
{
    scenarios::SoakRun run(GetParam());
    const auto ms = static_cast<std::int64_t>(soakHours() * 3600 * 1000);
    const auto f = run.run(ms);
    EXPECT_EQ(run.failure(), "");
    std::printf("soak seed %u, %.2f h: %ld events (%ld ticks, %ld user actions), %ld saves, "
                "%ld life ticks, %ld restarts, %ld input boxes, %ld games, %ld new pets\n",
                GetParam(), soakHours(), f.events, f.ticks, f.actions, f.saves, f.lifeTicks,
                f.restarts, f.inputs, f.gamesStarted, f.newPets);
    EXPECT_GT(f.lifeTicks, 0);
    EXPECT_GT(f.gamesStarted, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1u, 2u, 3u));

} // namespace
