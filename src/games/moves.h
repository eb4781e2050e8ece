// What the three games share in moving the pet: the press that starts a
// move, and the direction of the glide that the clock's ticks carry on
// (the hidden `Action` of Fly and Train, `Moove` of Hunt).
#pragma once

#include "toolkit/types.h"

namespace games {

// The mouse button of a press on the field; only left and right move.
enum class Press { Left, Right, Other };

inline Press pressOf(tk::MouseButton button)
{
    return button == tk::MouseButton::Left    ? Press::Left
           : button == tk::MouseButton::Right ? Press::Right
                                              : Press::Other;
}

// Fly glides sideways, Hunt and Train up and down; None while the pet
// stands still.
enum class Glide { None, Left, Right, Up, Down };

} // namespace games
