// The health rise, the close handler (the user's close box and the main
// window's Exit) and what a discard puts back.
#include "games/game_fixture.h"

namespace games_test {
namespace {

struct Rise {
    float before, after;
};

class TrainHealthRise : public TrainGame, public ::testing::WithParamInterface<Rise> {};

// Raised by 500 and capped at 2000; a health above 2000 comes down to it.
TEST_P(TrainHealthRise, ClosingTheWindowTrainsHealth)
{
    start();
    app.pet().health = GetParam().before;
    const float hunger = app.pet().hunger, fatigue = app.pet().fatigue;
    const float happiness = app.pet().happiness;
    window().requestClose();
    EXPECT_EQ(health(), GetParam().after);
    EXPECT_EQ(app.pet().hunger, hunger);
    EXPECT_EQ(app.pet().fatigue, fatigue);
    EXPECT_EQ(app.pet().happiness, happiness);
    EXPECT_EQ(app.main().control("Health").top(), 2600 - static_cast<int>(GetParam().after));
    EXPECT_TRUE(app.main().window().visible());
    EXPECT_FALSE(window().visible());
}

INSTANTIATE_TEST_SUITE_P(Values, TrainHealthRise,
                         ::testing::Values(Rise{2800, 2000}, Rise{2000, 2000}, Rise{1501, 2000},
                                           Rise{1500, 2000}, Rise{600, 1100}, Rise{100, 600}),
                         [](const auto& info) {
                             return "From" + std::to_string(static_cast<int>(info.param.before));
                         });

// The close stops the clock first, so the pending end of the won game never
// comes: exactly one rise.
TEST_F(TrainGame, ClosingDuringTheRevealPauseTrainsOnce)
{
    start();
    guess(7); // right
    app.advance(700);
    window().requestClose();
    EXPECT_EQ(health(), 1500);
    EXPECT_TRUE(app.main().window().visible());
    app.advance(5000);
    EXPECT_EQ(health(), 1500);
    EXPECT_TRUE(app.main().window().visible());
    EXPECT_FALSE(window().visible());
}

// A discard puts the window back in its layout: caption, pet in lane 1,
// no flame, armed, clock off, no token.
TEST_F(TrainGame, DiscardReturnsTheWindowToItsLayout)
{
    start();
    goToLane(2);
    guess(0); // no lane: wrong
    window().requestClose();
    app.advance(100); // the icon clock brings the window back

    EXPECT_TRUE(window().exists());
    EXPECT_EQ(window().caption(), "Training");
    EXPECT_EQ(petTop(), 0);
    EXPECT_FALSE(field("Fire1").visible());
    EXPECT_FALSE(field("Fire2").visible());
    EXPECT_TRUE(armed());
    EXPECT_FALSE(clock().enabled());
    EXPECT_EQ(clock().interval(), 25);
    EXPECT_FALSE(game().fire().has_value());
    EXPECT_EQ(game().action(), games::Glide::None);

    start();
    EXPECT_TRUE(clock().enabled());
    EXPECT_EQ(petTop(), 0);
}

// Exit discards the game windows between its two saves: the training is
// applied and saved although the Train window was never shown.
TEST_F(TrainGame, ExitTrainsHealthOfANeverShownWindowAndSavesIt)
{
    ASSERT_TRUE(window().exists());
    ASSERT_FALSE(window().visible());
    app.pet().health = 1000;
    app.toolkit.choosePopup("Exit");
    app.main().control("Command1").click();

    ASSERT_TRUE(app.toolkit.quitRequested());
    const auto saved = pet::decode(app.saved());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->health, 1500);
}

} // namespace
} // namespace games_test
