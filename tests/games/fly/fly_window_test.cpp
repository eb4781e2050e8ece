// The Fly window around a flight: its layout, the hand-over from the main
// window and back, the effect of the seconds flown, what a hit keeps and
// what a discard (time-out, close box, Exit) puts back.
#include "games/game_fixture.h"

#include "mainwindow/main_window.h"

namespace games_test {
namespace {

struct Placed {
    int left, top;
    bool visible;
};

Placed placed(tk::Control& c)
{
    return {c.left(), c.top(), c.visible()};
}
bool operator==(Placed a, Placed b)
{
    return a.left == b.left && a.top == b.top && a.visible == b.visible;
}
std::ostream& operator<<(std::ostream& os, Placed p)
{
    return os << "(" << p.left << ", " << p.top << (p.visible ? ", shown)" : ", hidden)");
}

TEST_F(FlyGame, LayoutOfTheWindow)
{
    const tk::WindowSpec& spec = window().spec();
    EXPECT_EQ(spec.clientWidth, 4860);
    EXPECT_EQ(spec.clientHeight, 4140);
    EXPECT_EQ(spec.background, (tk::Colour{0, 255, 0}));
    EXPECT_EQ(spec.border, tk::Border::Fixed);
    EXPECT_FALSE(spec.minButton);
    EXPECT_FALSE(spec.maxButton);
    EXPECT_EQ(spec.caption, "Fly");
    EXPECT_EQ(window().caption(), "Rex (Flying)");
    EXPECT_FALSE(window().visible());

    // Front to back: the label over everything, then the pet over the
    // obstacles.
    std::vector<std::string> order;
    for (const auto& c : window().controls())
        order.push_back(c->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Label1", "Dragon", "Tree2", "Tree1", "Rock1"}));

    tk::Control& label = field("Label1");
    EXPECT_EQ(label.kind(), tk::Kind::Label);
    EXPECT_TRUE(label.props().transparent);
    EXPECT_EQ(placed(label), (Placed{0, 0, true}));
    EXPECT_EQ(label.width(), 4935);
    EXPECT_EQ(label.height(), 4095);

    struct Row {
        const char* name;
        Placed at;
        const char* picture;
    };
    // clang-format off
    const Row rows[] = {
        {"Dragon", {1680, 3000, true}, "Form2/Dragon"},
        {"Tree2", {5040, 1560, false}, "Form2/Tree2"},
        {"Tree1", {1680, -1000, true}, "Form2/Tree1"},
        {"Rock1", {0, 0, true}, "Form2/Rock1"},
    };
    // clang-format on
    for (const Row& r : rows) {
        tk::Control& c = field(r.name);
        EXPECT_EQ(c.kind(), tk::Kind::Picture) << r.name;
        EXPECT_EQ(placed(c), r.at) << r.name;
        EXPECT_EQ(c.width(), 1500) << r.name;
        EXPECT_EQ(c.height(), 1005) << r.name;
        EXPECT_TRUE(c.props().stretch) << r.name;
        ASSERT_NE(c.picture(), nullptr) << r.name;
        EXPECT_EQ(c.picture()->key(), r.picture);
        EXPECT_FALSE(c.props().accessibleName.empty()) << r.name;
    }

    EXPECT_EQ(timer("Timer1").interval(), 25);
    EXPECT_FALSE(timer("Timer1").enabled());
    EXPECT_EQ(timer("Timer3").interval(), 1000);
    EXPECT_FALSE(timer("Timer3").enabled());
    EXPECT_EQ(game().interv(), 0);
    EXPECT_EQ(game().action(), Glide::None);
}

// Fly stops the main window's clocks and hands over; a hit hands back with
// the star animation and the main window's four clocks running again.
TEST_F(FlyGame, HandOverAndBack)
{
    auto& main = app.main();
    start();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(main.window().visible());
    EXPECT_TRUE(timer("Timer1").running());
    EXPECT_TRUE(timer("Timer3").running());
    EXPECT_FALSE(main.needsClock().enabled());
    EXPECT_FALSE(main.animationClock().enabled());
    EXPECT_FALSE(main.soundClock().enabled());
    EXPECT_TRUE(main.lifeClock().enabled());
    EXPECT_TRUE(main.iconClock().enabled());

    toTick(31); // the still pet meets the first tree
    EXPECT_FALSE(shown());
    EXPECT_TRUE(main.window().visible());
    EXPECT_TRUE(main.isShowing(assets::Frame::Star1));
    EXPECT_EQ(main.animationClock().interval(), 100);
    for (tk::Timer* t :
         {&main.needsClock(), &main.lifeClock(), &main.animationClock(), &main.soundClock()})
        EXPECT_TRUE(t->running()) << t->name();
    // The bars show the new happiness.
    EXPECT_EQ(app.pet().happiness, 1700);
    EXPECT_EQ(main.control("Happy").top(), 2600 - 1700);
    EXPECT_EQ(app.toolkit.recordedSound().names().back(), "ow.wav");
    EXPECT_EQ(game().interv(), 0);
}

// The table of happiness and health by seconds flown, played through: the
// close box after T seconds, or the time-out at 30. Health was 1500.
struct EffectCase {
    int seconds;
    float happiness;
    float happinessAfter, healthAfter;
};

class FlightEffect : public FlyGame, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(FlightEffect, HappinessAndHealthBySecondsFlown)
{
    const EffectCase c = GetParam();
    app.pet().happiness = c.happiness;
    flySafelyOnTheRight();
    toTime(1000 * c.seconds + 500);
    if (c.seconds < 30) {
        ASSERT_TRUE(shown());
        EXPECT_EQ(game().interv(), c.seconds);
        window().requestClose();
    }
    EXPECT_FALSE(shown());
    EXPECT_FALSE(window().exists());
    EXPECT_EQ(soundCount("ow.wav"), 1);
    EXPECT_EQ(app.pet().happiness, c.happinessAfter);
    EXPECT_EQ(app.pet().health, c.healthAfter);
    EXPECT_EQ(app.pet().hunger, 500);
    EXPECT_EQ(app.pet().fatigue, 500);
}

INSTANTIATE_TEST_SUITE_P(
    FlyGame, FlightEffect,
    ::testing::Values(EffectCase{0, 1600, 2000, 1500}, EffectCase{0, 1200, 1700, 1500},
                      EffectCase{10, 1600, 2000, 1500}, EffectCase{10, 1200, 1700, 1500},
                      EffectCase{11, 1600, 2000, 1500}, EffectCase{11, 1200, 2000, 1500},
                      EffectCase{15, 300, 2000, 1500}, EffectCase{20, 1600, 2000, 1500},
                      EffectCase{20, 1200, 2000, 1500}, EffectCase{21, 1600, 2000, 2500},
                      EffectCase{21, 1200, 2000, 2500}, EffectCase{30, 1600, 2000, 2500},
                      EffectCase{30, 1200, 2000, 2500}));

// Exit discards the resting Fly window between its two saves: the end of a
// flight of 0 seconds is applied and saved.
TEST_F(FlyGame, ExitSavesTheEffectOfANeverShownFlight)
{
    app.pet().happiness = 900;
    app.toolkit.choosePopup("Exit");
    app.main().control("Command1").click();
    ASSERT_TRUE(app.toolkit.quitRequested());
    const auto saved = pet::decode(app.saved());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->happiness, 1400);
    EXPECT_EQ(soundCount("ow.wav"), 1);
}

// A hit only hides the window: the next flight starts with the obstacles in
// their old columns (only the tops are reset) and a pet caught mid-glide
// glides on.
TEST_F(FlyGame, AfterAHitTheNextFlightGoesOnFromTheOldColumns)
{
    start({kDrawRight, kDrawMiddle}); // tick 40: rock right, second tree middle
    press(MouseButton::Right);
    toTick(60);
    ASSERT_EQ(petLeft(), 3360);
    press(MouseButton::Left); // one step out from under the rock: too late
    ASSERT_EQ(petLeft(), 3150);
    toTick(61);
    ASSERT_FALSE(shown());
    ASSERT_TRUE(window().exists());
    EXPECT_EQ(petLeft(), 3150);
    EXPECT_EQ(window().caption(), "Rex (Flying)");

    start();
    EXPECT_EQ(placed(field("Rock1")), (Placed{3360, 0, true}));
    EXPECT_EQ(placed(field("Tree1")), (Placed{1680, -1000, false}));
    EXPECT_EQ(placed(field("Tree2")), (Placed{1680, -1000, true}));
    EXPECT_EQ(game().action(), Glide::Left);
    EXPECT_EQ(game().interv(), 0);
    toTick(1);
    EXPECT_EQ(petLeft(), 2940);
    EXPECT_EQ(field("Rock1").top(), 100);
    EXPECT_EQ(field("Tree2").top(), -900);
    EXPECT_EQ(field("Tree1").top(), -1000); // out of sight, it does not fall
    toTick(8);
    EXPECT_EQ(petLeft(), 1680);
}

// A time-out discards the window: it comes back in its layout, captioned
// "Fly", and the next flight starts from there. The close box does the same.
TEST_F(FlyGame, AfterATimeOutOrTheCloseBoxTheNextFlightStartsFromTheLayout)
{
    for (bool timeOut : {true, false}) {
        SCOPED_TRACE(timeOut ? "time-out" : "close box");
        flySafelyOnTheRight();
        if (timeOut) {
            toTime(29999);
            ASSERT_TRUE(shown());
            toTime(30000);
        } else {
            toTime(12345);
            window().requestClose();
        }
        EXPECT_FALSE(shown());
        EXPECT_FALSE(window().exists());
        EXPECT_FALSE(timer("Timer1").enabled());
        EXPECT_FALSE(timer("Timer3").enabled());
        EXPECT_TRUE(app.main().window().visible());
        app.advance(2100); // the icon clock brings the window back
        EXPECT_TRUE(window().exists());
        EXPECT_EQ(window().caption(), "Fly");

        start();
        EXPECT_EQ(placed(field("Dragon")), (Placed{1680, 3000, true}));
        EXPECT_EQ(placed(field("Rock1")), (Placed{0, 0, true}));
        EXPECT_EQ(placed(field("Tree1")), (Placed{1680, -1000, true}));
        EXPECT_EQ(placed(field("Tree2")), (Placed{5040, -1000, false}));
        EXPECT_EQ(game().interv(), 0);
        EXPECT_EQ(game().action(), Glide::None);
        toTick(1);
        EXPECT_EQ(field("Rock1").top(), 100);
        EXPECT_EQ(field("Tree2").top(), -1000);
        window().requestClose();
        app.advance(2100);
    }
}

} // namespace
} // namespace games_test
