// A flight on the virtual clock: obstacles falling and re-entering, which
// obstacle is tested, the closing row, and the pet steered by presses and
// keys.
#include "games/game_fixture.h"

namespace games_test {
namespace {

// Obstacle tops from 2000 to 2900, both included, are level with the pet
// (written out here, so that a premise does not lean on the rule it tests).
bool levelWithThePet(int top)
{
    return top >= 2000 && top <= 2900;
}

// From the layout, the rock (left column) is level with the pet on ticks
// 21 to 30 and the first tree (middle column) on ticks 31 to 40: a pet that
// never moves is missed by the rock and hit by the tree on tick 31, and
// nothing moves in the tick that hits.
TEST_F(FlyGame, StillPetIsMissedByTheRockAndHitByTheTreeOnTick31)
{
    start();
    EXPECT_EQ(field("Rock1").top(), 0);
    EXPECT_EQ(field("Tree1").top(), -1000);
    for (int tick = 1; tick <= 30; ++tick) {
        const int rockTop = field("Rock1").top();
        EXPECT_EQ(rockTop, 100 * (tick - 1));
        EXPECT_EQ(games::fly::inHitBand(rockTop), tick >= 21) << tick;
        toTick(tick);
        ASSERT_TRUE(shown()) << "hit on tick " << tick;
    }
    EXPECT_EQ(field("Tree1").top(), 2000);
    EXPECT_EQ(soundCount("ow.wav"), 0);

    toTick(31);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(window().exists());
    EXPECT_EQ(soundCount("ow.wav"), 1);
    EXPECT_EQ(field("Tree1").top(), 2000);
    EXPECT_EQ(field("Rock1").top(), 3000);
    EXPECT_EQ(petLeft(), 1680);
    EXPECT_FALSE(timer("Timer1").enabled());
    EXPECT_FALSE(timer("Timer3").enabled());
    // Nothing moves after the hit.
    app.advance(1000);
    EXPECT_EQ(field("Tree1").top(), 2000);
}

// The rock re-enters with a fresh seed, the trees hand over without one.
// From the layout the rock and the second tree come in together at the
// end of tick 40 and share the hit band on ticks 61 to 70: only the rock is
// tested, so the tree cannot hit the pet standing right under it. Alone in
// the band later on, the second tree does hit.
TEST_F(FlyGame, SecondTreeIsMaskedByTheRockInTheBandButHitsAlone)
{
    start({kDrawLeft,  // tick 40: rock
           kDrawRight, // tick 40: second tree
           kDrawLeft,  // tick 70: first tree
           kDrawLeft,  // tick 80: rock
           kDrawRight, // tick 100: second tree
           kDrawLeft,  // tick 120: rock
           kDrawLeft});
    press(MouseButton::Right);
    toTick(39);
    ASSERT_EQ(petLeft(), 3360);
    const int reseeds = app.toolkit.scriptedRandom().reseeds();

    toTick(40);
    EXPECT_EQ(app.toolkit.scriptedRandom().reseeds(), reseeds + 1);
    EXPECT_EQ(app.toolkit.scriptedRandom().pending(), 5u);
    EXPECT_EQ(field("Rock1").top(), 0);
    EXPECT_EQ(field("Rock1").left(), 0);
    EXPECT_TRUE(field("Tree2").visible());
    EXPECT_EQ(field("Tree2").top(), 0);
    EXPECT_EQ(field("Tree2").left(), 3360);

    toTick(50); // the first tree has left the field
    EXPECT_FALSE(field("Tree1").visible());
    EXPECT_EQ(field("Tree1").top(), 4000);

    toTick(60);
    for (int tick = 61; tick <= 70; ++tick) {
        ASSERT_TRUE(levelWithThePet(field("Tree2").top()));
        ASSERT_TRUE(levelWithThePet(field("Rock1").top()));
        toTick(tick);
        ASSERT_TRUE(shown()) << "hit on tick " << tick;
    }
    // The second tree at 3000 sends the first one in, without a reseed.
    EXPECT_EQ(field("Tree1").top(), 0);
    EXPECT_TRUE(field("Tree1").visible());
    EXPECT_EQ(field("Tree1").left(), 0);
    EXPECT_EQ(app.toolkit.scriptedRandom().reseeds(), reseeds + 1);

    toTick(120);
    ASSERT_TRUE(shown());
    EXPECT_EQ(app.toolkit.scriptedRandom().reseeds(), reseeds + 3);
    EXPECT_EQ(field("Tree2").left(), 3360);
    EXPECT_EQ(field("Tree2").top(), 2000);
    EXPECT_EQ(field("Rock1").top(), 0);
    toTick(121);
    EXPECT_FALSE(shown());
    EXPECT_EQ(field("Tree2").top(), 2000);
}

// The row put out at 29 s falls through the band on ticks 1181 to 1190,
// where only the rock in the left column is tested. The pet, waiting in
// the left column, is sent right a few ticks before, so it stands at
// `left` on tick 1181.
struct RowCase {
    int left;
    bool hit;
};

class ClosingRow : public FlyGame, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ClosingRow, HitsOnlyAPetNearTheLeftColumn)
{
    const RowCase c = GetParam();
    flySafelyOnTheLeft();
    toTime(29000);
    EXPECT_EQ(game().interv(), 29);
    EXPECT_EQ(field("Rock1").left(), 0);
    EXPECT_EQ(field("Tree1").left(), 1680);
    EXPECT_EQ(field("Tree2").left(), 3360);
    for (const char* name : {"Rock1", "Tree1", "Tree2"}) {
        EXPECT_TRUE(field(name).visible()) << name;
        EXPECT_EQ(field(name).top(), 0) << name;
    }

    const int steps = c.left / 210;
    if (steps > 0) {
        toTick(1181 - steps);
        press(MouseButton::Right);
    }
    toTick(1180);
    ASSERT_TRUE(shown());
    ASSERT_EQ(petLeft(), c.left);
    const float health = app.pet().health;

    toTick(1181);
    EXPECT_EQ(shown(), !c.hit);
    if (!c.hit) {
        // It glides on into the middle column under the row's first tree,
        // which the rock masks, and flies until the time-out.
        toTime(29999);
        EXPECT_TRUE(shown());
        EXPECT_EQ(petLeft(), 1680);
        toTime(30000);
        EXPECT_FALSE(shown());
        EXPECT_FALSE(window().exists());
    }
    EXPECT_EQ(soundCount("ow.wav"), 1);
    EXPECT_EQ(app.pet().happiness, 2000);
    EXPECT_EQ(app.pet().health, health + 1000);
}

INSTANTIATE_TEST_SUITE_P(FlyGame, ClosingRow,
                         ::testing::Values(RowCase{0, true}, RowCase{210, true}, RowCase{420, true},
                                           RowCase{630, true}, RowCase{840, false}));

// One left press in the middle column: 1470 at once, then a step each tick
// until the left column.
TEST_F(FlyGame, LeftPressGlidesToTheNextColumnAndStops)
{
    start();
    toTick(1);
    press(MouseButton::Left);
    EXPECT_EQ(petLeft(), 1470);
    EXPECT_EQ(game().action(), Glide::Left);
    EXPECT_EQ(soundCount("fly.wav"), 1);
    for (int left : {1260, 1050, 840, 630, 420, 210, 0, 0, 0}) {
        toTick(static_cast<int>(sinceStart() / 25) + 1);
        EXPECT_EQ(petLeft(), left);
    }
    EXPECT_EQ(soundCount("fly.wav"), 1);
}

// A right press mid-glide steps back at once and glides back to the column
// that the pet left.
TEST_F(FlyGame, ReversingPressMidGlideGlidesBack)
{
    start();
    press(MouseButton::Left);
    toTick(2);
    ASSERT_EQ(petLeft(), 1050);
    press(MouseButton::Right);
    EXPECT_EQ(petLeft(), 1260);
    EXPECT_EQ(game().action(), Glide::Right);
    std::vector<int> lefts;
    for (int tick = 3; tick <= 6; ++tick) {
        toTick(tick);
        lefts.push_back(petLeft());
    }
    EXPECT_EQ(lefts, (std::vector<int>{1470, 1680, 1680, 1680}));
    EXPECT_EQ(soundCount("fly.wav"), 2);
}

// A press towards the edge the pet stands at does nothing at all; a middle
// press only plays the sound. The pet itself takes presses as the field does.
TEST_F(FlyGame, PressesAtTheEdgesAndWithTheMiddleButton)
{
    start();
    press(MouseButton::Left);
    toTick(8);
    ASSERT_EQ(petLeft(), 0);

    struct Case {
        const char* control;
        MouseButton button;
        int leftAfter;
        int flySounds;
        Glide action;
    };
    // clang-format off
    const Case cases[] = {
        {"Label1", MouseButton::Left, 0, 0, Glide::Left},
        {"Dragon", MouseButton::Left, 0, 0, Glide::Left},
        {"Label1", MouseButton::Middle, 0, 1, Glide::Left},
        {"Dragon", MouseButton::Middle, 0, 1, Glide::Left},
        {"Dragon", MouseButton::Right, 210, 1, Glide::Right},
    };
    // clang-format on
    for (const Case& c : cases) {
        const int before = soundCount("fly.wav");
        field(c.control).mouseDown(c.button, 100, 100);
        EXPECT_EQ(petLeft(), c.leftAfter) << c.control << " " << static_cast<int>(c.button);
        EXPECT_EQ(soundCount("fly.wav") - before, c.flySounds) << c.control;
        EXPECT_EQ(game().action(), c.action) << c.control;
    }

    toTick(18);
    ASSERT_EQ(petLeft(), 1680);
    press(MouseButton::Right);
    toTick(27);
    ASSERT_EQ(petLeft(), 3360);
    const int before = soundCount("fly.wav");
    press(MouseButton::Right);
    field("Dragon").mouseDown(MouseButton::Right);
    EXPECT_EQ(petLeft(), 3360);
    EXPECT_EQ(soundCount("fly.wav"), before);
    press(MouseButton::Middle);
    EXPECT_EQ(petLeft(), 3360);
    EXPECT_EQ(soundCount("fly.wav"), before + 1);
}

// The arrow keys steer as the two buttons do; other keys do nothing.
TEST_F(FlyGame, ArrowKeysSteerLikeTheButtons)
{
    start();
    window().keyPress(tk::Key::Left);
    EXPECT_EQ(petLeft(), 1470);
    EXPECT_EQ(game().action(), Glide::Left);
    window().keyPress(tk::Key::Right);
    EXPECT_EQ(petLeft(), 1680);
    EXPECT_EQ(game().action(), Glide::Right);
    EXPECT_EQ(soundCount("fly.wav"), 2);
    for (tk::Key k : {tk::Key::Up, tk::Key::Down, tk::Key::Space, tk::Key::Enter})
        window().keyPress(k);
    EXPECT_EQ(petLeft(), 1680);
    EXPECT_EQ(soundCount("fly.wav"), 2);
    window().keyPress(tk::Key::Right);
    toTick(8);
    EXPECT_EQ(petLeft(), 3360);
    window().keyPress(tk::Key::Right);
    EXPECT_EQ(petLeft(), 3360);
    EXPECT_EQ(soundCount("fly.wav"), 3);
}

} // namespace
} // namespace games_test
