// The flight's rules on their own: how near an obstacle must be to hit,
// which column a draw gives, and the effect of the seconds flown.
#include "games/fly/fly_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace games::fly;

TEST(FlyRules, HitReachIsUnder800EitherSide)
{
    struct Case {
        int obstacle, pet;
        bool hit;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, true},        {0, 630, true},       {0, 840, false},      {1680, 1050, true},
        {1680, 1470, true},  {1680, 2310, true},   {1680, 840, false},   {1680, 2520, false},
        {3360, 2730, true},  {3360, 2520, false},  {0, 799, true},       {0, 800, false},
        {1680, 880, false},  {1680, 881, true},    {3360, 3360, true},   {0, 3360, false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(hitsPet(c.obstacle, c.pet), c.hit) << c.obstacle << " / " << c.pet;
}

TEST(FlyRules, HitBandIs2000To2900Inclusive)
{
    EXPECT_FALSE(inHitBand(1900));
    EXPECT_FALSE(inHitBand(1999));
    EXPECT_TRUE(inHitBand(2000));
    EXPECT_TRUE(inHitBand(2900));
    EXPECT_FALSE(inHitBand(2901));
    EXPECT_FALSE(inHitBand(3000));
}

TEST(FlyRules, ColumnDrawSplitsSixOutcomesIntoThreeColumns)
{
    struct Case {
        double r;
        int left;
    };
    // clang-format off
    const Case cases[] = {
        {0.0, 0},          {0.1666, 0},     {0.3333, 0},      {0.34, 1680},
        {0.5, 1680},       {0.6666, 1680},  {0.67, 3360}, {0.9999999, 3360},
        // a source that strays outside [0, 1) still lands on the field
        {-0.2, 0},         {1.0, 3360},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(columnFor(c.r), c.left) << c.r;
}

// The borders of the happiness and health rule that a flight seldom shows
// (the table by seconds flown is played through in fly_ending_test.cpp):
// 1500 still gains 500, 1000 at 11 s still fills up, and health has no
// upper bound.
TEST(FlyRules, EffectOfTheSecondsFlownAtItsBorders)
{
    struct Case {
        int seconds;
        float happiness, health;
        float happinessAfter, healthAfter;
    };
    // clang-format off
    const Case cases[] = {
        {10, 1500, 1500, 2000, 1500}, {10, 1501, 1500, 2000, 1500}, {10, 100, 1500, 600, 1500},
        {11, 1000, 1500, 2000, 1500}, {11, 1001, 1500, 2000, 1500}, {15, 300, 1500, 2000, 1500},
        {11, 0, 1500, 1500, 1500},    {30, 100, 2600, 2000, 3600},
    };
    // clang-format on
    for (const Case& c : cases) {
        pet::PetState pet;
        pet.happiness = c.happiness;
        pet.health = c.health;
        pet.hunger = 700;
        pet.fatigue = 800;
        pet = afterFlight(pet, c.seconds);
        EXPECT_EQ(pet.happiness, c.happinessAfter) << c.seconds << " s, " << c.happiness;
        EXPECT_EQ(pet.health, c.healthAfter) << c.seconds << " s, " << c.happiness;
        EXPECT_EQ(pet.hunger, 700);
        EXPECT_EQ(pet.fatigue, 800);
    }
}

} // namespace
