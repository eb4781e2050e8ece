// The rules of the hunt, values in and values out: the places along the
// way, the three rows and the pet's catch bands, the two row draws, the row
// separation of a relaunched object, the pet's steps and glide, and what a
// finished hunt does to hunger. Twips throughout.
#pragma once

#include "games/moves.h"

namespace games::hunt {

// The hunt clock's step.
inline constexpr int kTickMs = 25;

// Left edges along the way. Every left the drift produces is 7600 minus a
// multiple of 200, so the hand-over place and the catch line are always
// met exactly.
inline constexpr int kRelaunchLeft = 7600; // just showing at the right edge
inline constexpr int kHandOverLeft = 4000; // an object relaunches its partner
inline constexpr int kCatchLeft = 2000;    // an object meets the pet's mouth
inline constexpr int kParkLeft = 8000;     // beyond the right edge, waiting
inline constexpr int kDrift = 200;         // leftwards, every tick

// The pet moves up and down only, 210 at a time, between these tops.
inline constexpr int kPetStep = 210;
inline constexpr int kPetTopMin = 0;
inline constexpr int kPetTopMax = 3360;
// The middle resting place, where a glide stops when a tick lands on it.
inline constexpr int kPetRestTop = 1680;

// The three rows (object tops) birds and clouds fly along once relaunched.
inline constexpr int kRows[3] = {480, 2160, 3840};

// The pet's top ranges that meet each row at the catch line, ends included.
struct CatchBand {
    int row;
    int petTopFrom;
    int petTopTo;
};
// clang-format off
inline constexpr CatchBand kCatchBands[3] = {
    {480, 0, 840},
    {2160, 840, 2520},
    {3840, 2520, 3360},
};
// clang-format on

// Whether an object of that top at the catch line meets a pet of that top.
bool meets(int objectTop, int petTop);

// The first draw is the second bird's; every other relaunch uses the
// second draw, which favours the low row.
enum class RowDraw { First, Second };

// n = Int(20 r / 3), 0 to 6, mapped to a row by the draw's own table.
int drawnRow(RowDraw draw, double r);

// A relaunched object never starts on its partner's row: it moves on to
// the next row of the cycle 480, 2160, 3840, 480.
int separatedRow(int top, int partnerTop);

// The pet's height in the sky (it always hovers at the left) and its glide.
struct PetPosition {
    int top = kPetRestTop;
    Glide glide = Glide::None;
};

// A press: left steps up, right steps down, clamped to the sky; sets the
// glide. Any other button changes nothing.
PetPosition press(PetPosition pet, Press button);

// One tick of glide: a step on in the glide's direction, unless the pet is
// at that edge already; landing on the middle resting place ends it.
PetPosition glide(PetPosition pet);

// Where an object's left goes on a tick's drift and wrap: parked objects
// wait; one that has left the window on the left is parked.
int driftedLeft(int left);

// A meal: hunger below 600 becomes 100, hunger of 600 or more falls by 500.
float fedHunger(float hunger);

} // namespace games::hunt
