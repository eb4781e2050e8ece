// Form2, the Fly game. The pet, seen from behind, flies over green ground
// while a rock and two trees come down the window; the user moves it
// sideways between three columns to dodge them. A hit ends the flight at
// once and only hides the window, which keeps its state for the next
// flight; the time-out at 30 seconds and the close box discard it, so the
// next flight starts from the layout. Either way the seconds flown raise
// the pet's happiness, and after more than 20 its health.
#pragma once

#include "games/fly/fly_rules.h"
#include "games/game_host.h"
#include "toolkit/toolkit.h"

namespace games {

class FlyWindow : public Game {
public:
    FlyWindow(tk::Toolkit& toolkit, GameHost& host);
    FlyWindow(const FlyWindow&) = delete;
    FlyWindow& operator=(const FlyWindow&) = delete;

    tk::Window& window() override { return m_window; }
    // The Fly command's set-up: the obstacles back at the top, both clocks
    // started. Nothing else of the window is reset.
    void begin() override;

    // Hidden values: seconds flown (`Interv`) and the glide (`Action`).
    int interv() const { return m_interv; }
    Glide action() const { return m_action; }
    tk::Timer& flightClock() { return *m_flightClock; }
    tk::Timer& secondsClock() { return *m_secondsClock; }

private:
    void buildLayout();
    // A press on the pet or on the label over the field (and the arrow keys).
    void press(tk::MouseButton button);
    void onKey(tk::Key key);
    // Ticks of the flight clock (`Timer1`) and of the seconds clock (`Timer3`).
    void flightTick();
    void secondsTick();
    // True when the obstacle tested this tick hits the pet.
    bool collision() const;
    void fall();
    void reenter();
    void glide();
    // The end of a flight, run by a hit and by the close handler.
    void endOfFlight();

    tk::Toolkit& m_toolkit;
    GameHost& m_host;
    tk::Window m_window;
    tk::Control* m_dragon = nullptr;
    tk::Control* m_rock1 = nullptr;
    tk::Control* m_tree1 = nullptr;
    tk::Control* m_tree2 = nullptr;
    tk::Timer* m_flightClock = nullptr;  // `Timer1`
    tk::Timer* m_secondsClock = nullptr; // `Timer3`
    int m_interv = 0;
    Glide m_action = Glide::None;
};

} // namespace games
