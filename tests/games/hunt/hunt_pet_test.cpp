// The pet's moves: a press steps it at once and sets the glide, the ticks
// carry the glide on to the edge, and only a tick that lands on the
// middle resting place stops it. The Up and Down keys act as the presses.
#include "games/game_fixture.h"

using games::Glide;
using games_test::HuntPlay;

namespace {

// clang-format off
enum class Input { Left, Right, Middle, LeftOnPet, UpKey, DownKey, LeftKey, RightKey, SpaceKey };

// Each Input becomes exactly one event. Button presses go through h.press, LeftOnPet goes straight
// to the Dragon control, and every key goes to the window, so the test can check that each path
// moves the pet the same way.
void give(HuntPlay& h, Input in)
{
    switch (in) {
    case Input::Left: h.press(tk::MouseButton::Left); break;
    case Input::Right: h.press(tk::MouseButton::Right); break;
    case Input::Middle: h.press(tk::MouseButton::Middle); break;
    case Input::LeftOnPet: h.field("Dragon").mouseDown(tk::MouseButton::Left); break;
    case Input::UpKey: h.window().keyPress(tk::Key::Up); break;
    case Input::DownKey: h.window().keyPress(tk::Key::Down); break;
    case Input::LeftKey: h.window().keyPress(tk::Key::Left); break;
    case Input::RightKey: h.window().keyPress(tk::Key::Right); break;
    case Input::SpaceKey: h.window().keyPress(tk::Key::Space); break;
    }
}

// All inputs are given before the first tick. topsAfterTicks holds one top per tick, and
// glideAtEnd is what moove() reports after the last tick.
struct Case {
    const char* what;
    int startTop;
    std::vector<Input> inputs; // given at once, before the first tick
    int topAfterInputs;
    std::vector<int> topsAfterTicks;
    Glide glideAtEnd;
};

// A press and each tick move the pet 210 twips, and the resting places are 0, 1680 and 3360. For
// example, a left press from 1680 steps to 1470 at once, and seven ticks then reach 0. The pet
// stops at 0 but keeps Up, because only landing on 1680 clears the glide to None.
const Case kCases[] = {
    {"left press from 1680 glides up to 0 in seven ticks and keeps Up", 1680, {Input::Left}, 1470,
     {1260, 1050, 840, 630, 420, 210, 0, 0, 0}, Glide::Up},
    {"right press from 0 glides down to 1680 and stops there", 0, {Input::Right}, 210,
     {420, 630, 840, 1050, 1260, 1470, 1680, 1680, 1680}, Glide::None},
    {"right press from 1680 glides on to 3360", 1680, {Input::Right}, 1890,
     {2100, 2310, 2520, 2730, 2940, 3150, 3360, 3360}, Glide::Down},
    {"left press at 1890 lands on 1680 but glides on to 0", 1890, {Input::Left}, 1680,
     {1470, 1260, 1050, 840, 630, 420, 210, 0, 0}, Glide::Up},
    {"right then left at once: the same from the resting place", 1680, {Input::Right, Input::Left},
     1680, {1470, 1260}, Glide::Up},
    {"right press during an up glide: the next tick lands on 1680 and stops", 1260,
     {Input::Right}, 1470, {1680, 1680}, Glide::None},
    {"left press at the top stays there with Up", 0, {Input::Left}, 0, {0, 0}, Glide::Up},
    {"right press at the bottom stays there with Down", 3360, {Input::Right}, 3360, {3360, 3360},
     Glide::Down},
    {"middle press changes nothing", 1680, {Input::Middle}, 1680, {1680, 1680}, Glide::None},
    {"a press on the pet itself counts too", 1680, {Input::LeftOnPet}, 1470, {1260}, Glide::Up},
    {"Up key acts as the left press", 1680, {Input::UpKey}, 1470, {1260}, Glide::Up},
    {"Down key acts as the right press", 1680, {Input::DownKey}, 1890, {2100}, Glide::Down},
    {"Left, Right and Space keys do nothing here", 1680,
     {Input::LeftKey, Input::RightKey, Input::SpaceKey}, 1680, {1680}, Glide::None},
};
// clang-format on

} // namespace

TEST(HuntPet, PressesStepAndTicksGlide)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HuntPlay h;
        h.start();
        // holdPetAt places the pet without starting a glide, so cases can begin away from the
        // resting places, at 1890 or 1260.
        h.holdPetAt(c.startTop);
        for (Input in : c.inputs)
            give(h, in);
        // The first step happens on the press itself, before any tick has run.
        EXPECT_EQ(h.petTop(), c.topAfterInputs);
        std::vector<int> tops;
        for (std::size_t i = 0; i < c.topsAfterTicks.size(); ++i) {
            h.ticks(1);
            tops.push_back(h.petTop());
        }
        EXPECT_EQ(tops, c.topsAfterTicks);
        EXPECT_EQ(h.game().moove(), c.glideAtEnd);
        // Every move is vertical, so the pet's left edge never leaves 0.
        EXPECT_EQ(h.left("Dragon"), 0);
        EXPECT_TRUE(h.sounds().empty()) << "no press makes a sound";
    }
}
