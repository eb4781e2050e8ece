// The Fly window's layout, the presses that steer the pet, the hand-over
// from the main window and the end of a flight. The two clocks' ticks are
// in flight_clock.cpp.
#include "games/fly/fly_window.h"

#include "toolkit/layout.h"

#include <utility>

namespace games {

namespace {

using tk::Kind;

const tk::WindowSpec kSpec{.name = "Form2",
                           .caption = "Fly",
                           .clientWidth = 4860,
                           .clientHeight = 4140,
                           .background = tk::Colour{0, 255, 0},
                           .border = tk::Border::Fixed,
                           .minButton = false,
                           .maxButton = false,
                           .inTaskbar = true,
                           .oneSurface = true};

// Where a flight starts: the rock at the top, both trees just above it.
constexpr int kRockStartTop = 0;
constexpr int kTreeStartTop = -1000;

// Front to back: a transparent label over everything but a strip 45 high
// along the bottom edge catches the presses anywhere in the field; the pet
// is drawn over the obstacles.
// clang-format off
//   control   kind            left    top  width height caption accessible name, visible
constexpr tk::LayoutRow kLayout[] = {
    {"Label1", Kind::Label,       0,     0, 4935, 4095, "", "Flying field: left press or Left steers left, right press or Right steers right"},
    {"Dragon", Kind::Picture,  1680,  3000, 1500, 1005, "", "Your dragon, flying"},
    {"Tree2",  Kind::Picture,  5040,  1560, 1500, 1005, "", "Trees", false},
    {"Tree1",  Kind::Picture,  1680, -1000, 1500, 1005, "", "Trees"},
    {"Rock1",  Kind::Picture,     0,     0, 1500, 1005, "", "Rock"},
};
// clang-format on

} // namespace

FlyWindow::FlyWindow(tk::Toolkit& toolkit, GameHost& host)
    : m_toolkit(toolkit), m_host(host), m_window(toolkit, kSpec)
{
    m_window.setLayoutIcon(m_window.store("Form2/Icon"));
    buildLayout();
    m_flightClock = &m_window.addTimer("Timer1", fly::kFlightTickMs, false);
    m_secondsClock = &m_window.addTimer("Timer3", fly::kSecondsTickMs, false);
    m_flightClock->onTick = [this] { flightTick(); };
    m_secondsClock->onTick = [this] { secondsTick(); };
    m_window.onClose = [this] { endOfFlight(); };
    m_window.onReset = [this] {
        m_interv = 0;
        m_action = Glide::None;
    };
    m_window.onKey = [this](tk::Key key) { onKey(key); };
}

void FlyWindow::buildLayout()
{
    tk::declareControls(m_window, kLayout, [](const tk::LayoutRow& row, tk::ControlProps& p) {
        if (row.kind == Kind::Label)
            p.transparent = true;
        else
            p.stretch = true;
    });
    m_window.control("Label1").onMouseDown = [this](tk::MouseButton b, int, int) { press(b); };
    m_dragon = &m_window.control("Dragon");
    m_tree2 = &m_window.control("Tree2");
    m_tree1 = &m_window.control("Tree1");
    m_rock1 = &m_window.control("Rock1");
    m_dragon->onMouseDown = [this](tk::MouseButton b, int, int) { press(b); };
    m_dragon->accessibleActions = {{"Steer left", [this] { press(tk::MouseButton::Left); }},
                                   {"Steer right", [this] { press(tk::MouseButton::Right); }}};
}

void FlyWindow::begin()
{
    m_window.create();
    m_rock1->setTop(kRockStartTop);
    m_tree1->setTop(kTreeStartTop);
    m_tree2->setTop(kTreeStartTop);
    m_flightClock->setEnabled(true);
    m_secondsClock->setEnabled(true);
}

void FlyWindow::press(tk::MouseButton button)
{
    const auto pet = fly::press({m_dragon->left(), m_action}, pressOf(button));
    if (!pet)
        return;
    m_dragon->setLeft(pet->left);
    m_action = pet->glide;
    m_host.playGameSound("fly.wav");
}

void FlyWindow::onKey(tk::Key key)
{
    if (key == tk::Key::Left)
        press(tk::MouseButton::Left);
    else if (key == tk::Key::Right)
        press(tk::MouseButton::Right);
}

void FlyWindow::endOfFlight()
{
    const int seconds = m_interv;
    m_host.playGameSound("ow.wav");
    m_flightClock->setEnabled(false);
    m_interv = 0;
    m_secondsClock->setEnabled(false);
    m_host.gameEnded(
        {[seconds](pet::PetState pet) { return fly::afterFlight(std::move(pet), seconds); },
         assets::Frame::Star1});
    m_window.hide();
}

} // namespace games
