// The Fly window's layout, the presses that steer the pet, the hand-over
// from the main window and the end of a flight. The two clocks' ticks are
// in flight_clock.cpp.
#include "games/fly/fly_window.h"

#include "toolkit/layout.h"

#include <utility>

namespace games {

namespace {

constexpr tk::Colour kFieldGreen{0, 255, 0};

using tk::Kind;

// Front to back: a transparent label over everything but a strip 45 high
// along the bottom edge catches the presses anywhere in the field; the pet
// is drawn over the obstacles.
//   control   kind            left    top  width height caption accessible name, visible
constexpr tk::LayoutRow kLayout[] = {
    {"Label1", Kind::Label,       0,     0, 4935, 4095, "", "Flying field"},
    {"Dragon", Kind::Picture,  1680,  3000, 1500, 1005, "", "Your dragon, flying"},
    {"Tree2",  Kind::Picture,  5040,  1560, 1500, 1005, "", "Trees", false},
    {"Tree1",  Kind::Picture,  1680, -1000, 1500, 1005, "", "Trees"},
    {"Rock1",  Kind::Picture,     0,     0, 1500, 1005, "", "Rock"},
};

} // namespace

FlyWindow::FlyWindow(tk::Toolkit& toolkit, GameHost& host)
    : m_toolkit(toolkit), m_host(host),
      m_window(toolkit, tk::WindowSpec{"Form2", "Fly", 4860, 4140, kFieldGreen, tk::Border::Fixed,
                                       false, false, true})
{
    m_window.setLayoutIcon(m_window.store("Form2/Icon"));
    buildLayout();
    m_timer1 = &m_window.addTimer("Timer1", 25, false);
    m_timer3 = &m_window.addTimer("Timer3", 1000, false);
    m_timer1->onTick = [this] { flightTick(); };
    m_timer3->onTick = [this] { secondsTick(); };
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
}

void FlyWindow::begin()
{
    m_window.create();
    m_rock1->setTop(0);
    m_tree1->setTop(-1000);
    m_tree2->setTop(-1000);
    m_timer1->setEnabled(true);
    m_timer3->setEnabled(true);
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
    m_timer1->setEnabled(false);
    m_interv = 0;
    m_timer3->setEnabled(false);
    m_host.gameEnded({[seconds](pet::PetState pet) { return fly::afterFlight(std::move(pet), seconds); },
                      mainwindow::Frame::Star1});
    m_window.hide();
}

} // namespace games
