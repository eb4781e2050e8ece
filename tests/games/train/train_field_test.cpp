// The window as designed, and moving the pet between the lanes.
#include "games/game_fixture.h"

namespace games_test {
namespace {

TEST_F(TrainGame, WindowAndFieldAreBuiltAsDesigned)
{
    const tk::WindowSpec& spec = window().spec();
    EXPECT_EQ(spec.clientWidth, 7005);
    EXPECT_EQ(spec.clientHeight, 2580);
    EXPECT_EQ(spec.background, (tk::Colour{0, 255, 0}));
    EXPECT_EQ(spec.border, tk::Border::Fixed);
    EXPECT_FALSE(spec.minButton);
    EXPECT_FALSE(spec.maxButton);
    EXPECT_EQ(spec.caption, "Training");
    // The start-up named the window after the hatched pet.
    EXPECT_EQ(window().caption(), "Rex (Training)");

    struct Expected {
        const char* name;
        tk::Kind kind;
        int left, top, width, height;
        bool visible;
    };
    // clang-format off
    // Front to back: the toy first, so a click on it is the guess; the click
    // area next, covering the flames, the divider and the pet.
    const Expected expected[] = {
        {"Toy", tk::Kind::Picture, 5760, 1080, 1140, 1455, true},
        {"Label1", tk::Kind::Label, 0, 0, 6975, 4455, true},
        {"Fire1", tk::Kind::Picture, 2520, 120, 2010, 1125, false},
        {"Fire2", tk::Kind::Picture, 2520, 1395, 2010, 1140, false},
        {"Line1", tk::Kind::Line, 1200, 1320, 0, 0, true},
        {"Dragon", tk::Kind::Picture, 0, 0, 1215, 1335, true},
    };
    // clang-format on
    const auto& controls = window().controls();
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const tk::Control& c = *controls[i];
        EXPECT_EQ(c.name(), expected[i].name);
        EXPECT_EQ(c.kind(), expected[i].kind);
        EXPECT_EQ(c.left(), expected[i].left);
        EXPECT_EQ(c.top(), expected[i].top);
        EXPECT_EQ(c.width(), expected[i].width);
        EXPECT_EQ(c.height(), expected[i].height);
        EXPECT_EQ(c.visible(), expected[i].visible);
        EXPECT_TRUE(c.enabled());
        if (c.kind() == tk::Kind::Picture) {
            ASSERT_NE(c.picture(), nullptr);
            EXPECT_EQ(c.picture()->key(), std::string("Form4/") + c.name());
            EXPECT_TRUE(c.props().stretch);
        }
    }
    EXPECT_TRUE(field("Label1").props().transparent);
    EXPECT_EQ(field("Label1").caption(), "");
    EXPECT_EQ(field("Line1").props().x2, 5760);
    EXPECT_EQ(field("Line1").props().y2, 1320);
    EXPECT_EQ(field("Line1").props().lineWidthPx, 3);
    // Two flames, two distinct stored pictures.
    EXPECT_NE(field("Fire1").picture(), field("Fire2").picture());

    EXPECT_FALSE(clock().enabled());
    EXPECT_EQ(clock().interval(), 25);
    EXPECT_EQ(game().action(), games::Glide::None);
    EXPECT_FALSE(game().fire().has_value());
}

TEST_F(TrainGame, TrainButtonShowsTheFieldAndStartsTheClock)
{
    start();
    EXPECT_TRUE(window().visible());
    EXPECT_FALSE(app.main().window().visible());
    EXPECT_TRUE(clock().enabled());
    EXPECT_EQ(clock().interval(), 25);
}

struct PressCase {
    const char* what;
    int startLane;
    MouseButton button;
    int topAfterPress;
    games::Glide action;
    int topAfterFourTicks;
    int topAtRest;
};

class TrainPress : public TrainGame, public ::testing::WithParamInterface<PressCase> {};

// One press makes the first step at once; the clock carries the pet on, one
// step of 200 a tick, and a press towards the lane it stands in, or with
// the middle button, changes nothing.
TEST_P(TrainPress, MovesOneStepThenTheClockCarriesIt)
{
    const PressCase& c = GetParam();
    start();
    if (c.startLane == 2)
        goToLane(2);
    clearSounds();

    press(c.button);
    EXPECT_EQ(petTop(), c.topAfterPress);
    EXPECT_EQ(game().action(), c.action);
    app.advance(100); // four ticks
    EXPECT_EQ(petTop(), c.topAfterFourTicks);
    app.advance(25);
    EXPECT_EQ(petTop(), c.topAtRest);
    EXPECT_EQ(game().action(), games::Glide::None);
    app.advance(1000);
    EXPECT_EQ(petTop(), c.topAtRest);
    EXPECT_TRUE(sounds().empty());
}

using games::Glide;
INSTANTIATE_TEST_SUITE_P(
    Lanes, TrainPress,
    ::testing::Values(
        PressCase{"DownFromLane1", 1, MouseButton::Right, 200, Glide::Down, 1000, 1200},
        PressCase{"UpFromLane2", 2, MouseButton::Left, 1000, Glide::Up, 200, 0},
        PressCase{"LeftInLane1", 1, MouseButton::Left, 0, Glide::None, 0, 0},
        PressCase{"RightInLane2", 2, MouseButton::Right, 1200, Glide::None, 1200, 1200},
        PressCase{"MiddleInLane1", 1, MouseButton::Middle, 0, Glide::None, 0, 0},
        PressCase{"MiddleInLane2", 2, MouseButton::Middle, 1200, Glide::None, 1200, 1200}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TrainGame, PressOnThePetMovesItLikeThePressOnTheField)
{
    start();
    field("Dragon").mouseDown(MouseButton::Right);
    EXPECT_EQ(petTop(), 200);
    EXPECT_EQ(game().action(), Glide::Down);
}

TEST_F(TrainGame, OppositePressMidMoveReversesAtOnce)
{
    start();
    press(MouseButton::Right); // 200, down
    app.advance(50);           // 600
    ASSERT_EQ(petTop(), 600);
    press(MouseButton::Middle); // a middle press never changes anything
    EXPECT_EQ(petTop(), 600);
    EXPECT_EQ(game().action(), Glide::Down);

    press(MouseButton::Left);
    EXPECT_EQ(petTop(), 400);
    EXPECT_EQ(game().action(), Glide::Up);
    app.advance(25);
    EXPECT_EQ(petTop(), 200);
    app.advance(25);
    EXPECT_EQ(petTop(), 0);
    EXPECT_EQ(game().action(), Glide::None);

    // The same in the other direction, near the lower lane.
    goToLane(2);
    press(MouseButton::Left); // 1000, up
    press(MouseButton::Right);
    EXPECT_EQ(petTop(), 1200);
    EXPECT_EQ(game().action(), Glide::Down);
    app.advance(25);
    EXPECT_EQ(petTop(), 1200);
    EXPECT_EQ(game().action(), Glide::None);
}

TEST_F(TrainGame, UpAndDownKeysActAsThePresses)
{
    start();
    window().keyPress(tk::Key::Down);
    EXPECT_EQ(petTop(), 200);
    app.advance(125);
    EXPECT_EQ(petTop(), 1200);
    window().keyPress(tk::Key::Down);
    EXPECT_EQ(petTop(), 1200);
    window().keyPress(tk::Key::Up);
    EXPECT_EQ(petTop(), 1000);
    EXPECT_EQ(game().action(), Glide::Up);
    window().keyPress(tk::Key::Left); // no meaning here
    window().keyPress(tk::Key::Right);
    EXPECT_EQ(petTop(), 1000);
}

// A screen reader's user plays by the pet's actions and hears its lane in
// its name; the actions are as quiet as the presses while the field waits
// out a guess, and a closed window names the pet in the upper lane again.
TEST_F(TrainGame, ThePetsActionsChangeLanesAndItsNameSaysWhichOne)
{
    start();
    tk::Control& pet = field("Dragon");
    const auto name = [&] { return pet.props().accessibleName; };
    EXPECT_EQ(name(), "Your dragon, in the upper lane");
    EXPECT_NE(pet.props().accessibleDescription.find("Up and Down"), std::string::npos);

    pet.act("Move down");
    EXPECT_EQ(petTop(), 200);
    EXPECT_EQ(name(), "Your dragon, between the lanes");
    app.advance(125);
    EXPECT_EQ(name(), "Your dragon, in the lower lane");
    pet.act("Fly away"); // no such action
    EXPECT_EQ(petTop(), 1200);

    field("Toy").click(); // a guess disarms the field for a moment
    pet.act("Move up");
    EXPECT_EQ(petTop(), 1200);

    window().requestClose();
    EXPECT_EQ(name(), "Your dragon, in the upper lane");
}

} // namespace
} // namespace games_test
