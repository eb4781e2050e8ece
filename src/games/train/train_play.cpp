// Form4's play: the presses that move the pet, the train clock's tick that
// carries the move on and ends the reveal pauses, and the guess.
#include "games/train/train_window.h"

namespace games {

void TrainWindow::press(tk::MouseButton button)
{
    const train::PetPosition pet = train::press({m_dragon->top(), m_action}, pressOf(button));
    moveDragon(pet.top);
    m_action = pet.glide;
}

void TrainWindow::trainTick()
{
    const train::PetPosition pet = train::glide({m_dragon->top(), m_action});
    moveDragon(pet.top);
    m_action = pet.glide;

    if (m_trainClock->interval() == train::kWrongPauseMs) {
        // The wrong guess has been shown long enough: play on.
        m_trainClock->setInterval(train::kPlayMs);
        hideFlames();
        arm(true);
    } else if (m_trainClock->interval() == train::kRightPauseMs) {
        // The right guess has been shown: the game ends, ready for the next.
        arm(true);
        m_trainClock->setInterval(train::kPlayMs);
        m_trainClock->setEnabled(false);
        hideFlames();
        moveDragon(train::kLane1Top);
        returnToMain();
    }
}

void TrainWindow::guess()
{
    // A guess is judged against the lane the pet stands in; while it is
    // between the lanes there is none, so the click is ignored and the toy
    // stays armed (judging it would leave the field disarmed for good).
    if (!train::inLane(m_dragon->top()))
        return;

    m_trainClock->setEnabled(false);
    m_toy->setEnabled(false);

    tk::Random& random = m_toolkit.random();
    random.reseed();
    m_fire = train::mapToken(tk::draw(random, train::kTokenDraws));
    if (*m_fire == 1)
        m_fire1->setVisible(true);
    if (*m_fire == 2)
        m_fire2->setVisible(true);

    const int top = m_dragon->top();
    if (top == train::kLane1Top && m_fire1->visible()) {
        m_trainClock->setInterval(train::kRightPauseMs);
        m_host.playGameSound("yes.wav");
    } else if (top == train::kLane2Top && m_fire2->visible()) {
        m_trainClock->setInterval(train::kRightPauseMs);
        m_host.playGameSound("yes.wav");
    } else if (top == train::kLane1Top && !m_fire1->visible()) {
        m_trainClock->setInterval(train::kWrongPauseMs);
        m_host.playGameSound("oh.wav");
    } else if (top == train::kLane2Top && !m_fire2->visible()) {
        m_trainClock->setInterval(train::kWrongPauseMs);
        m_host.playGameSound("oh.wav");
    }

    // Switched on again only now, so the pause is timed from here.
    m_trainClock->setEnabled(true);
    m_dragon->setEnabled(false);
    m_field->setEnabled(false);
}

} // namespace games
