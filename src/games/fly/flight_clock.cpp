// The two clocks of a flight. The flight clock moves everything by whole
// ticks (100 a tick for an obstacle, 210 for the pet), so a late tick
// moves no further than a punctual one. The seconds clock counts the
// seconds flown, puts out a closing row of obstacles at 29 and ends the
// flight at 30.
#include "games/fly/fly_window.h"

namespace games {

void FlyWindow::flightTick()
{
    if (collision()) {
        endOfFlight();
        return;
    }
    fall();
    reenter();
    glide();
}

// Only the first obstacle in the hit band is tested, in the order rock,
// first tree, second tree; one behind it in the band cannot hit this tick.
bool FlyWindow::collision() const
{
    for (const tk::Control* obstacle : {m_rock1, m_tree1, m_tree2}) {
        if (obstacle->visible() && fly::inHitBand(obstacle->top()))
            return fly::hitsPet(obstacle->left(), m_dragon->left());
    }
    return false;
}

void FlyWindow::fall()
{
    for (tk::Control* obstacle : {m_rock1, m_tree1, m_tree2}) {
        const fly::Obstacle o =
            fly::fallen({obstacle->left(), obstacle->top(), obstacle->visible()});
        obstacle->setTop(o.top);
        obstacle->setVisible(o.visible);
    }
}

void FlyWindow::reenter()
{
    tk::Random& random = m_toolkit.random();
    // The rock comes back at the top at once, in a freshly seeded column.
    if (m_rock1->top() == fly::kParkedTop) {
        m_rock1->setTop(0);
        m_rock1->setVisible(true);
        random.reseed();
        m_rock1->setLeft(fly::columnDraw(random));
    }
    // The trees take turns: each sends the other in when it is level with
    // the pet. These draws take the generator as it stands, unseeded.
    if (m_tree1->top() == fly::kHandOverTop) {
        m_tree2->setTop(0);
        m_tree2->setVisible(true);
        m_tree2->setLeft(fly::columnDraw(random));
    }
    if (m_tree2->top() == fly::kHandOverTop) {
        m_tree1->setTop(0);
        m_tree1->setVisible(true);
        m_tree1->setLeft(fly::columnDraw(random));
    }
}

void FlyWindow::glide()
{
    const fly::PetPosition pet = fly::glide({m_dragon->left(), m_action});
    m_dragon->setLeft(pet.left);
}

void FlyWindow::secondsTick()
{
    ++m_interv;
    if (m_interv == fly::kRowSecond) {
        // The closing row: all three obstacles side by side at the top.
        int column = 0;
        for (tk::Control* obstacle : {m_rock1, m_tree1, m_tree2}) {
            obstacle->move(fly::kColumns[column++], 0);
            obstacle->setVisible(true);
        }
    }
    if (m_interv == fly::kTimeOutSecond) {
        m_flightClock->setEnabled(false);
        m_window.hide();
        m_window.close();
    }
}

} // namespace games
