// The pet view's animation clock as a value-in, value-out step: what a tick
// sees (the frame on show and the hidden values the animation keeps) and
// what it changes. The main window only applies the step.
#pragma once

#include "assets/frames.h"
#include "toolkit/services.h"

#include <optional>
#include <string>

namespace mainwindow {

// How long the first frame stays of the animations that the commands and
// clocks start (the animation clock then takes them on): the egg's Egg1,
// the sleep cycle's Sleep1 and every frame of the stars after a flight.
inline constexpr int kEggStartMs = 50;
inline constexpr int kSleepStartMs = 75;
inline constexpr int kStarPaceMs = 100;

struct IdleState {
    // The frame on show; Frame::Count for a picture that is no frame.
    assets::Frame frame = assets::Frame::Regular;
    // The last idle animation drawn: "blink", "lean", "up" or "nose".
    std::string act;
    // Passes of the stars so far.
    int star = 0;
};

struct IdleStep {
    IdleState next;
    std::optional<assets::Frame> show; // the frame to show, if any
    std::optional<int> intervalMs;     // the clock's new interval, if any
    bool snore = false;                // the sleeping pet snores
};

// One tick of the animation clock. On Regular it draws the next idle
// animation (or a pause); on any other frame it follows that frame's row
// of the transition table; a frame without a row (the dead pet) stays as
// it is. Draws reseed `random` first, as every draw of the program does.
IdleStep nextIdleStep(IdleState now, tk::Random& random);

} // namespace mainwindow
