// The meeting point of a game window and the window that starts it (the
// main window). A game may ask its host for no more than the game sound
// and, when it is over, the way back: its effect on the pet and the frame
// to show. The host asks of a game no more than its window and the set-up
// its button runs. Neither side sees the rest of the other.
#pragma once

#include "assets/frames.h"
#include "pet/pet_state.h"
#include "toolkit/window.h"

#include <functional>
#include <optional>
#include <string_view>

namespace games {

// How a game hands the pet back.
struct GameEnd {
    // The pet as the game leaves it (fed, cheered up, trained).
    std::function<pet::PetState(pet::PetState)> effect;
    // A frame for the pet view, shown with the animation clock at the
    // stars' pace; none leaves the view as it is.
    std::optional<assets::Frame> frame;
};

class GameHost {
public:
    // The game window's own sound: it declines only while sounds are off.
    virtual void playGameSound(std::string_view file) = 0;
    // The game is over. In this order: the host's clocks, stopped for the
    // game, run again; the frame is shown; the effect reaches the pet; the
    // bars are refreshed; the host shows itself. The game hides its own
    // window after this.
    virtual void gameEnded(const GameEnd& end) = 0;

protected:
    ~GameHost() = default;
};

class Game {
public:
    virtual tk::Window& window() = 0;
    // What the game's button does once the host has stopped its clocks
    // for the game, before the host hides itself and shows the window.
    virtual void begin() = 0;

protected:
    ~Game() = default;
};

} // namespace games
