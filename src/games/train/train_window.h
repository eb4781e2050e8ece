// Form4, the Train game. The pet stands in one of two lanes of a green
// field; the player moves it with the mouse (left button up, right button
// down), the Up and Down keys or a screen reader's actions, and clicks the toy dragon to guess that
// the token lies in the pet's lane. The toy's flame shows where it lay. A right guess ends the game
// after a short pause and trains the pet's health; a wrong one is shown
// for a moment, then the player may guess again. Closing the window gives
// the same training and the same way back to the main window.
#pragma once

#include "games/game_host.h"
#include "games/train/train_rules.h"
#include "toolkit/toolkit.h"

#include <optional>

namespace games {

class TrainWindow : public Game {
public:
    TrainWindow(tk::Toolkit& toolkit, GameHost& host);
    TrainWindow(const TrainWindow&) = delete;
    TrainWindow& operator=(const TrainWindow&) = delete;

    tk::Window& window() override { return m_window; }
    // The Train command's set-up: the window exists and the train clock runs.
    void begin() override;

    // The game's hidden values: the pet's move (`Action`) and the token
    // (`Fire`: the draw, then 1 or 2 once mapped to a lane; empty until the
    // first guess).
    Glide action() const { return m_action; }
    std::optional<int> fire() const { return m_fire; }
    tk::Timer& trainClock() { return *m_trainClock; }

private:
    void buildLayout();
    // A press on the pet or on the field (and the Up and Down keys).
    void press(tk::MouseButton button);
    void onKey(tk::Key key);
    // Tick of the train clock (`Timer1`).
    void trainTick();
    // The click on the toy (and Space or Enter).
    void guess();
    void arm(bool on);
    void hideFlames();
    // Puts the pet at `top` and says in its accessible name which lane it
    // stands in.
    void moveDragon(int top);
    // The end of a training, run by a right guess and by the close handler.
    void returnToMain();

    tk::Toolkit& m_toolkit;
    GameHost& m_host;
    tk::Window m_window;
    tk::Control* m_toy = nullptr;
    tk::Control* m_field = nullptr; // `Label1`, the press catcher
    tk::Control* m_fire1 = nullptr;
    tk::Control* m_fire2 = nullptr;
    tk::Control* m_dragon = nullptr;
    tk::Timer* m_trainClock = nullptr; // `Timer1`
    Glide m_action = Glide::None;
    std::optional<int> m_fire;
};

} // namespace games
