// The hunt's pure rules: the two row draws with their chances, the row
// separation of a relaunched object, and the catch bands with their
// shared edges.
#include "games/hunt/hunt_rules.h"

#include <gtest/gtest.h>

#include <map>

using games::hunt::drawnRow;
using games::hunt::meets;
using games::hunt::RowDraw;
using games::hunt::separatedRow;

TEST(HuntRowDraw, EachNMapsToItsRowInBothDraws)
{
    struct Case {
        double r;
        int first, second;
    };
    // clang-format off
    // n = Int(20 r / 3): 0.1 -> 0, 0.2 -> 1, ... 0.95 -> 6.
    const Case cases[] = {
        {0.0, 480, 480},    {0.1, 480, 480},    {0.2, 480, 480},
        {0.35, 2160, 2160}, {0.5, 2160, 3840},  {0.65, 3840, 3840},
        {0.8, 3840, 3840},  {0.95, 3840, 3840}, {0.999999, 3840, 3840},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(drawnRow(RowDraw::First, c.r), c.first) << "r " << c.r;
        EXPECT_EQ(drawnRow(RowDraw::Second, c.r), c.second) << "r " << c.r;
    }
}

TEST(HuntRowDraw, ChancesOverTheWholeRangeOfR)
{
    // Evenly spread r: the share of each row is its chance.
    constexpr int kSamples = 20000;
    std::map<int, int> first, second;
    for (int i = 0; i < kSamples; ++i) {
        const double r = (i + 0.5) / kSamples;
        ++first[drawnRow(RowDraw::First, r)];
        ++second[drawnRow(RowDraw::Second, r)];
    }
    EXPECT_EQ(first, (std::map<int, int>{{480, 6000}, {2160, 6000}, {3840, 8000}}));
    EXPECT_EQ(second, (std::map<int, int>{{480, 6000}, {2160, 3000}, {3840, 11000}}));
}

TEST(HuntRowSeparation, MovesOffThePartnersRowToTheNextOfTheCycle)
{
    struct Case {
        int top, partner, expected;
    };
    // clang-format off
    const Case cases[] = {
        {480, 480, 2160}, {2160, 2160, 3840}, {3840, 3840, 480}, // one step only, no chain
        {480, 2160, 480}, {2160, 3840, 2160}, {3840, 480, 3840}, // already apart
        {480, 3840, 480}, {2160, 480, 2160},  {3840, 2160, 3840},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(separatedRow(c.top, c.partner), c.expected) << c.top << " beside " << c.partner;
}

TEST(HuntCatchBands, SharedEdgesMeetTwoRowsAndTheRestOne)
{
    struct Case {
        int petTop;
        bool row480, row2160, row3840;
    };
    // clang-format off
    const Case cases[] = {
        {0, true, false, false},    {630, true, false, false},  {840, true, true, false},
        {1050, false, true, false}, {1680, false, true, false}, {2520, false, true, true},
        {2730, false, false, true}, {3360, false, false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(meets(480, c.petTop), c.row480) << "pet " << c.petTop;
        EXPECT_EQ(meets(2160, c.petTop), c.row2160) << "pet " << c.petTop;
        EXPECT_EQ(meets(3840, c.petTop), c.row3840) << "pet " << c.petTop;
    }
    // The second cloud's layout top is no row: nothing meets it.
    EXPECT_FALSE(meets(4440, 3360));
}
