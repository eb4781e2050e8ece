// The guess: the token draw and its lane, the judging, the two pauses on
// the virtual clock, and a guess while the pet is between the lanes.
#include "games/game_fixture.h"

#include <map>

namespace games_test {
namespace {

using games::Glide;

// Where each of the 15 draws puts the token: 0 none, 1 or 2 a lane.
constexpr int kTokenLane[15] = {0, 1, 2, 1, 2, 1, 2, 1, 0, 2, 2, 2, 2, 2, 2};

TEST_F(TrainGame, EveryDrawShowsItsFlameAndIsJudgedWhereverThePetStands)
{
    std::map<int, int> drawsPerLane;
    int guesses = 0;
    for (int lane : {1, 2}) {
        for (int draw = 0; draw < 15; ++draw) {
            SCOPED_TRACE("pet in lane " + std::to_string(lane) + ", draw " + std::to_string(draw));
            if (!window().visible())
                start();
            goToLane(lane);
            ASSERT_TRUE(armed());
            clearSounds();
            const int reseedsBefore = reseeds();

            guess(draw);
            ++guesses;
            EXPECT_EQ(reseeds(), reseedsBefore + 1); // each guess reseeds
            const int tokenLane = kTokenLane[draw];
            EXPECT_EQ(field("Fire1").visible(), tokenLane == 1);
            EXPECT_EQ(field("Fire2").visible(), tokenLane == 2);
            ASSERT_TRUE(game().fire().has_value());
            EXPECT_EQ(*game().fire(), tokenLane == 0 ? draw : tokenLane);
            EXPECT_TRUE(disarmed());

            const bool right = tokenLane == lane;
            EXPECT_EQ(clock().interval(), right ? 1400 : 1500);
            EXPECT_EQ(sounds(), std::vector<std::string>{right ? "yes.wav" : "oh.wav"});
            if (lane == 1)
                ++drawsPerLane[tokenLane];

            app.advance(1500);
            // A right guess has ended the game; a wrong one leaves the pet in
            // its lane with the field armed again.
            EXPECT_EQ(window().visible(), !right);
            EXPECT_EQ(app.main().window().visible(), right);
            EXPECT_TRUE(armed());
            EXPECT_FALSE(field("Fire1").visible());
            EXPECT_FALSE(field("Fire2").visible());
            EXPECT_EQ(petTop(), right ? 0 : (lane == 1 ? 0 : 1200));
        }
    }
    EXPECT_EQ(guesses, 30);
    EXPECT_EQ(drawsPerLane[1], 4);
    EXPECT_EQ(drawsPerLane[2], 9);
    EXPECT_EQ(drawsPerLane[0], 2);
}

// The right guess is shown for 1400 ms, timed from the guess itself and not
// from the clock's last tick; then the game ends and health is trained.
TEST_F(TrainGame, RightGuessEndsTheGameAfter1400ms)
{
    start();
    app.advance(10); // between two ticks
    const std::int64_t guessedAt = app.toolkit.now();
    guess(1);
    EXPECT_TRUE(field("Fire1").visible());
    EXPECT_EQ(app.toolkit.dueAt(clock()), guessedAt + 1400);

    app.advance(1399);
    EXPECT_TRUE(window().visible());
    EXPECT_TRUE(disarmed());
    EXPECT_TRUE(field("Fire1").visible());
    EXPECT_EQ(health(), 1000);

    app.advance(1);
    EXPECT_FALSE(window().visible());
    EXPECT_TRUE(app.main().window().visible());
    EXPECT_EQ(health(), 1500);
    EXPECT_EQ(app.main().control("Health").top(), 2600 - 1500);
    EXPECT_FALSE(clock().enabled());
    EXPECT_EQ(clock().interval(), 25);
    EXPECT_FALSE(field("Fire1").visible());
    EXPECT_TRUE(armed());
    EXPECT_TRUE(app.main().needsClock().enabled());
    EXPECT_TRUE(app.main().lifeClock().enabled());
    EXPECT_TRUE(app.main().animationClock().enabled());
    EXPECT_TRUE(app.main().soundClock().enabled());

    // Nothing more comes from the ended game.
    app.advance(5000);
    EXPECT_EQ(health(), 1500);
}

// A game won in the lower lane ends with the pet back in the upper one; the
// window keeps its caption and its last token for the next game.
TEST_F(TrainGame, WonGameIsKeptForTheNextOne)
{
    start();
    goToLane(2);
    guess(9);
    app.advance(1400);
    ASSERT_FALSE(window().visible());
    EXPECT_EQ(petTop(), 0);
    EXPECT_EQ(window().caption(), "Rex (Training)");
    EXPECT_EQ(game().fire(), 2);

    start();
    EXPECT_EQ(petTop(), 0);
    EXPECT_TRUE(armed());
    EXPECT_TRUE(clock().enabled());
    EXPECT_EQ(clock().interval(), 25);
}

// The wrong guess is shown for 1500 ms, with sounds on or off alike.
TEST_F(TrainGame, WrongGuessRearmsTheFieldAfter1500ms)
{
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        app.pet().soundEnabled = soundOn;
        if (!window().visible())
            start();
        goToLane(2);
        clearSounds();
        guess(3); // the token lies in the upper lane
        EXPECT_TRUE(field("Fire1").visible());
        EXPECT_EQ(sounds(),
                  soundOn ? std::vector<std::string>{"oh.wav"} : std::vector<std::string>{});

        app.advance(1499);
        EXPECT_TRUE(disarmed());
        EXPECT_TRUE(field("Fire1").visible());
        press(MouseButton::Left); // the field is disarmed
        window().keyPress(tk::Key::Up);
        EXPECT_EQ(petTop(), 1200);

        app.advance(1);
        EXPECT_TRUE(armed());
        EXPECT_FALSE(field("Fire1").visible());
        EXPECT_EQ(clock().interval(), 25);
        EXPECT_TRUE(clock().enabled());
        EXPECT_EQ(petTop(), 1200);
        EXPECT_TRUE(window().visible());
        EXPECT_EQ(health(), 1000);
        app.advance(3000);
        EXPECT_EQ(petTop(), 1200);
        EXPECT_TRUE(window().visible());
    }
}

TEST_F(TrainGame, SilentRightGuessKeepsItsPause)
{
    app.pet().soundEnabled = false;
    start();
    clearSounds();
    guess(5);
    app.advance(1399);
    EXPECT_TRUE(window().visible());
    app.advance(1);
    EXPECT_FALSE(window().visible());
    EXPECT_TRUE(sounds().empty());
}

// While the pet is between the lanes there is no lane to judge: the click
// on the toy is ignored and the field stays armed, where judging it would
// leave everything disarmed with no tick to end the pause.
TEST_F(TrainGame, ClickOnTheToyBetweenTheLanesIsIgnored)
{
    start();
    press(MouseButton::Right);
    app.advance(50); // top 600
    clearSounds();
    const int reseedsBefore = reseeds();
    guess(3);
    window().keyPress(tk::Key::Space);

    EXPECT_EQ(reseeds(), reseedsBefore);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(game().fire().has_value());
    EXPECT_FALSE(field("Fire1").visible());
    EXPECT_FALSE(field("Fire2").visible());
    EXPECT_TRUE(armed());
    EXPECT_EQ(clock().interval(), 25);
    EXPECT_TRUE(clock().enabled());

    // The move goes on, and the same click once in the lane is judged.
    app.advance(75);
    EXPECT_EQ(petTop(), 1200);
    app.toolkit.scriptedRandom().clear();
    guess(12);
    EXPECT_TRUE(field("Fire2").visible());
    EXPECT_EQ(sounds(), std::vector<std::string>{"yes.wav"});
    app.advance(1400);
    EXPECT_FALSE(window().visible());
    EXPECT_EQ(health(), 1500);
}

// A reversing press can bring the pet exactly into its lane before the tick
// that ends the move: it stands in the lane, so the guess is judged.
TEST_F(TrainGame, GuessJudgedWhenAReversedMoveHasReachedTheLane)
{
    start();
    press(MouseButton::Right); // 200, down
    press(MouseButton::Left);  // 0, up: in lane 1, the move not yet ended
    ASSERT_EQ(petTop(), 0);
    ASSERT_EQ(game().action(), Glide::Up);
    guess(4); // lower lane: wrong
    EXPECT_TRUE(field("Fire2").visible());
    EXPECT_EQ(clock().interval(), 1500);
    app.advance(1500);
    EXPECT_EQ(petTop(), 0);
    EXPECT_EQ(game().action(), Glide::None);
    EXPECT_TRUE(armed());
}

TEST_F(TrainGame, SpaceAndEnterClickTheToy)
{
    start();
    for (tk::Key key : {tk::Key::Space, tk::Key::Enter}) {
        app.toolkit.scriptedRandom().script(2.5 / 15); // draw 2: lower lane, wrong
        const int reseedsBefore = reseeds();
        window().keyPress(key);
        EXPECT_EQ(reseeds(), reseedsBefore + 1);
        EXPECT_TRUE(field("Fire2").visible());
        EXPECT_EQ(clock().interval(), 1500);
        // Disarmed: neither key guesses again during the pause.
        window().keyPress(tk::Key::Space);
        window().keyPress(tk::Key::Enter);
        EXPECT_EQ(reseeds(), reseedsBefore + 1);
        app.advance(1500);
        EXPECT_TRUE(armed());
    }
}

} // namespace
} // namespace games_test
