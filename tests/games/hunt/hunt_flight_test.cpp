// Birds and clouds in flight: the fixed rhythm from the layout, the
// relaunches with their row draws, and what the pet meets at the catch
// line.
#include "games/game_fixture.h"

#include <map>

using games_test::HuntPlay;
using games_test::kMovers;

namespace {

struct Rhythm {
    std::map<std::string, std::vector<int>> launches; // ticks on which each came in at 7600
    std::vector<int> birdsAtCatchLine;                // ticks on which a bird met the line
    std::vector<int> cloudsAtCatchLine;
};

// Runs n ticks one at a time and notes when each object is relaunched and
// when it meets the catch line (there, or eaten off it onto the parking
// place).
Rhythm watch(HuntPlay& h, int n)
{
    Rhythm out;
    for (int t = 1; t <= n; ++t) {
        std::map<std::string, int> before;
        for (const char* m : kMovers)
            before[m] = h.left(m);
        h.ticks(1);
        for (const char* m : kMovers) {
            const int after = h.left(m);
            if (after == 7600 && before[m] != 7600)
                out.launches[m].push_back(t);
            if (after == 2000 || (before[m] == 2200 && after == 8000))
                (m[0] == 'B' ? out.birdsAtCatchLine : out.cloudsAtCatchLine).push_back(t);
        }
    }
    return out;
}

} // namespace

TEST(HuntRhythm, FromTheLayoutWhetherThePetEatsOrNot)
{
    struct Case {
        const char* what;
        int petTop;
        std::initializer_list<double> rows;
        int birdsEaten;
    };
    const Case cases[] = {
        // Rows kept off 2160, so a still pet at 1680 meets nothing.
        {"nothing eaten", 1680, {0.0, 0.9, 0.9, 0.0, 0.0, 0.9, 0.9}, 0},
        // Rows 480 and 2160 only, all met by a pet at 840.
        {"everything it meets eaten", 840, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HuntPlay h;
        h.start(c.rows);
        h.holdPetAt(c.petTop);
        const Rhythm r = watch(h, 70);
        EXPECT_EQ(r.launches.at("Cloud2"), (std::vector<int>{8, 44}));
        EXPECT_EQ(r.launches.at("Bird2"), (std::vector<int>{18, 54}));
        EXPECT_EQ(r.launches.at("Cloud1"), (std::vector<int>{26, 62}));
        EXPECT_EQ(r.launches.at("Bird1"), (std::vector<int>{36}));
        EXPECT_EQ(r.cloudsAtCatchLine, (std::vector<int>{18, 36, 54}));
        EXPECT_EQ(r.birdsAtCatchLine, (std::vector<int>{28, 46, 64}));
        EXPECT_EQ(h.game().birds(), c.birdsEaten);
        EXPECT_EQ(h.random().pending(), 0u) << "one draw per relaunch";
    }
}

TEST(HuntCatch, StillPetAt1680LetsTheFirstBirdOfRow480Pass)
{
    HuntPlay h;
    h.start();
    h.ticks(28);
    EXPECT_EQ(h.petTop(), 1680);
    EXPECT_EQ(h.left("Bird1"), 2000);
    EXPECT_EQ(h.top("Bird1"), 480);
    EXPECT_EQ(h.game().birds(), 0);
    h.ticks(1);
    EXPECT_EQ(h.left("Bird1"), 1800) << "it drifts on";
    EXPECT_TRUE(h.sounds().empty());
}

TEST(HuntCatch, PetOnASharedEdgeEatsBirdsOfBothItsRows)
{
    struct Case {
        int petTop, birdRow;
        bool eaten;
    };
    const Case cases[] = {
        {840, 480, true},   {840, 2160, true},  {840, 3840, false},
        {2520, 480, false}, {2520, 2160, true}, {2520, 3840, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pet " << c.petTop << ", bird row " << c.birdRow);
        HuntPlay h;
        h.field("Bird1").setTop(c.birdRow);
        h.start();
        h.holdPetAt(c.petTop);
        h.ticks(28);
        EXPECT_EQ(h.left("Bird1"), c.eaten ? 8000 : 2000);
        EXPECT_EQ(h.game().birds(), c.eaten ? 1 : 0);
        EXPECT_EQ(h.field("Birds").caption(), c.eaten ? "1" : "0");
        EXPECT_EQ(h.sounds(),
                  c.eaten ? std::vector<std::string>{"gulp.wav"} : std::vector<std::string>{});
    }
}

TEST(HuntCatch, CloudMetVanishesSilentlyAndCountsNothing)
{
    HuntPlay h;
    h.start();
    // Down to the low row: one press, then the glide.
    h.press(tk::MouseButton::Right);
    h.ticks(17);
    ASSERT_EQ(h.petTop(), 3360);
    ASSERT_EQ(h.left("Cloud1"), 2200);
    ASSERT_EQ(h.top("Cloud1"), 3840);
    h.ticks(1);
    EXPECT_EQ(h.left("Cloud1"), 8000);
    EXPECT_EQ(h.game().birds(), 0);
    EXPECT_EQ(h.field("Birds").caption(), "0");
    EXPECT_TRUE(h.sounds().empty());
}

TEST(HuntCatch, EatenBirdWaitsParkedUntilItsPartnerHandsOver)
{
    HuntPlay h;
    h.start({0.0, 0.0, 0.0, 0.0});
    h.holdPetAt(840);
    h.ticks(28); // the first bird eaten
    ASSERT_EQ(h.left("Bird1"), 8000);
    h.ticks(7);
    EXPECT_EQ(h.left("Bird1"), 8000) << "parked objects do not drift";
    h.ticks(1); // tick 36: the second bird reaches the hand-over place
    EXPECT_EQ(h.left("Bird2"), 4000);
    EXPECT_EQ(h.left("Bird1"), 7600);
}

TEST(HuntRelaunch, EachObjectDrawsItsRowAndKeepsOffItsPartnersRow)
{
    // Relaunches in order: Cloud2 (tick 8), Bird2 (18, the first draw),
    // Cloud1 (26), Bird1 (36); partners at the time: Cloud1 on 3840, Bird1
    // on 480, then each other.
    struct Case {
        const char* what;
        std::initializer_list<double> rs;
        int cloud2, bird2, cloud1, bird1;
    };
    // clang-format off
    const Case cases[] = {
        // what                                               r of each draw        Cloud2 Bird2 Cloud1 Bird1
        {"n 3: the first draw gives 2160, the second 3840", {0.5, 0.5, 0.5, 0.5},     480, 2160, 3840, 3840},
        {"a partner on 3840 and a draw of 3840 give 480",    {0.9, 0.9, 0.9, 0.9},     480, 3840, 3840,  480},
        {"2160 beside 2160 moves to 3840",                   {0.35, 0.35, 0.35, 0.35}, 2160, 2160, 3840, 3840},
        {"480 beside 480 moves to 2160",                     {0.1, 0.1, 0.1, 0.1},     480, 2160, 2160,  480},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HuntPlay h;
        h.start(c.rs);
        const int reseeds = h.random().reseeds();
        h.ticks(8);
        EXPECT_EQ(h.left("Cloud2"), 7600);
        EXPECT_EQ(h.top("Cloud2"), c.cloud2);
        h.ticks(10);
        EXPECT_EQ(h.left("Bird2"), 7600);
        EXPECT_EQ(h.top("Bird2"), c.bird2);
        h.ticks(8);
        EXPECT_EQ(h.left("Cloud1"), 7600);
        EXPECT_EQ(h.top("Cloud1"), c.cloud1);
        h.ticks(10);
        EXPECT_EQ(h.left("Bird1"), 7600);
        EXPECT_EQ(h.top("Bird1"), c.bird1);
        EXPECT_EQ(h.random().reseeds() - reseeds, 4) << "reseeded before every draw";
    }
}

TEST(HuntCatch, MeetsThePetWhereItIsBeforeTheTicksGlide)
{
    // On tick 28 the first bird (row 480) meets a pet leaving 840
    // downwards: it is eaten there, and only then does the pet glide on.
    HuntPlay h;
    h.start();
    h.ticks(27);
    h.holdPetAt(630);
    h.press(tk::MouseButton::Right);
    ASSERT_EQ(h.petTop(), 840);
    h.ticks(1);
    EXPECT_EQ(h.left("Bird1"), 8000);
    EXPECT_EQ(h.game().birds(), 1);
    EXPECT_EQ(h.petTop(), 1050);
}
