// The rules of a flight, values in and values out: where things stand and
// move, the pet's steps and glide, when an obstacle hits the pet, where a
// re-entering obstacle goes, and what the seconds flown do to the pet. The
// window (fly_window.h) holds the state in its controls and applies these.
#pragma once

#include "games/moves.h"
#include "pet/pet_state.h"
#include "toolkit/services.h"

#include <array>
#include <optional>

namespace games::fly {

// Twips. The three columns are the only places an obstacle stands and the
// only places the pet rests; the pet passes between them in steps of 210.
inline constexpr std::array<int, 3> kColumns{0, 1680, 3360};
inline constexpr int kLeftmost = 0;
inline constexpr int kRightmost = 3360;
inline constexpr int kPetStep = 210;
inline constexpr int kFallStep = 100;

// Obstacle tops from 2000 to 2900 (both included) are level with the pet,
// whose top is always 3000.
inline constexpr int kHitBandTop = 2000;
inline constexpr int kHitBandBottom = 2900;
// A tree that reaches 3000 sends the other one in at the top.
inline constexpr int kHandOverTop = 3000;
// An obstacle that reaches 4000 has left the field and stops there.
inline constexpr int kParkedTop = 4000;
// Half the width within which an obstacle and the pet overlap.
inline constexpr int kHitReach = 800;

// The flight clock moves everything every 25 ms; the seconds clock ticks
// once a second.
inline constexpr int kFlightTickMs = 25;
inline constexpr int kSecondsTickMs = 1000;

// The seconds clock puts out the closing row at 29 and ends the flight at 30.
inline constexpr int kRowSecond = 29;
inline constexpr int kTimeOutSecond = 30;

// The pet's place across the field (its top is always 3000) and its glide.
struct PetPosition {
    int left = kColumns[1];
    Glide glide = Glide::None;
};

// A press: the left button steps the pet 210 to the left and sets a
// leftward glide, the right one likewise to the right. At the edge it is
// heading for the press is refused (empty): nothing moves and no sound
// plays. Any other button moves nothing, but the press still sounds.
std::optional<PetPosition> press(PetPosition pet, Press button);

// One flight tick: a pet between columns goes on one step in the
// direction of its glide; at a column it rests.
PetPosition glide(PetPosition pet);

// A rock or a tree: where it stands, and whether it is in the field.
struct Obstacle {
    int left = 0;
    int top = 0;
    bool visible = true;
};

// One flight tick's fall: a visible obstacle falls 100; one that reaches
// 4000 has left the field, and waits there out of sight.
Obstacle fallen(Obstacle obstacle);

bool inHitBand(int top);
// Strictly within 800 on either side: with lefts on the 210 grid, 630 away
// hits and 840 away misses.
bool hitsPet(int obstacleLeft, int petLeft);
// True at the three columns, where a glide ends.
bool atColumn(int left);

// Column of a drawn r in [0, 1): Int(18 x r / 3) gives 0 to 5; 0 and 1 the
// left column, 2 and 3 the middle, 4 and 5 the right.
int columnFor(double r);
// One draw from the source (the caller reseeds first where it must).
int columnDraw(tk::Random& random);

// The pet after a flight of `seconds` whole seconds: happiness and health
// change, each step seeing the result of the one before.
pet::PetState afterFlight(pet::PetState pet, int seconds);

} // namespace games::fly
