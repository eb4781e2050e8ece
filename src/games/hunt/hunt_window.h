// Form3, the Hunt game: the pet hovers at the left of the sky, birds and
// clouds drift in from the right along three rows, and the user steps the
// pet up (left press, Up key) or down (right press, Down key) to meet the
// birds with its mouth. Five birds eaten, or the window closed, end the
// hunt and feed the pet.
#pragma once

#include "games/game_host.h"
#include "games/hunt/hunt_rules.h"
#include "toolkit/toolkit.h"

namespace games {

class HuntWindow : public Game {
public:
    HuntWindow(tk::Toolkit& toolkit, GameHost& host);
    HuntWindow(const HuntWindow&) = delete;
    HuntWindow& operator=(const HuntWindow&) = delete;

    tk::Window& window() override { return m_window; }
    // The Hunt command's set-up: the hunt clock started. Nothing of the
    // window is reset, so a hunt ended by five birds carries on from there.
    void begin() override;

    // Hidden values: the birds eaten in this hunt (shown by the counter)
    // and the glide (`Moove`).
    int birds() const { return m_birds; }
    Glide moove() const { return m_moove; }
    tk::Timer& huntClock() { return *m_huntClock; }

private:
    void buildLayout();
    // A press on the pet or on the sky (and the Up and Down keys).
    void press(tk::MouseButton button);
    void onKey(tk::Key key);
    // Tick of the hunt clock (`Timer1`).
    void huntTick();
    // The end of a hunt, run by the fifth bird and by the close handler:
    // the meal, and the way back to the main window.
    void endOfHunt();
    void setBirds(int birds);
    void relaunch(tk::Control& object, const tk::Control& partner, hunt::RowDraw draw);
    void catchTest(tk::Control& object, bool isBird);

    tk::Toolkit& m_toolkit;
    GameHost& m_host;
    tk::Window m_window;
    tk::Timer* m_huntClock = nullptr; // `Timer1`

    tk::Control* m_dragon = nullptr;
    tk::Control* m_bird1 = nullptr;
    tk::Control* m_bird2 = nullptr;
    tk::Control* m_cloud1 = nullptr;
    tk::Control* m_cloud2 = nullptr;
    tk::Control* m_counter = nullptr;

    int m_birds = 0;
    Glide m_moove = Glide::None;
};

} // namespace games
