// The Train game's rules, values in and values out: the two lanes and the
// pet's steps between them, the token draw's mapping to a lane, and what a
// training does to the pet's health.
#pragma once

#include "games/moves.h"

namespace games::train {

// The pet's top in each lane, and the length of one step between them.
inline constexpr int kLane1Top = 0;
inline constexpr int kLane2Top = 1200;
inline constexpr int kStep = 200;

// Outcomes of the token draw.
inline constexpr int kTokenDraws = 15;

// The train clock's intervals: play, the pause after a right guess (the
// game then ends) and the pause after a wrong one (play then goes on).
inline constexpr int kPlayMs = 25;
inline constexpr int kRightPauseMs = 1400;
inline constexpr int kWrongPauseMs = 1500;

// The pet's place in the field (its left never changes) and its glide
// between the lanes (`Action`).
struct PetPosition {
    int top = kLane1Top;
    Glide glide = Glide::None;
};

// A press on the field: the left button sends the pet up, the right one
// down, each taking the first step at once; a press towards the lane the
// pet stands in, or with any other button, changes nothing.
PetPosition press(PetPosition pet, Press button);

// One tick of the train clock carries a glide on by one step and stops it
// at the lane.
PetPosition glide(PetPosition pet);

// The pet stands exactly in a lane (a guess can be judged only then).
inline bool inLane(int top)
{
    return top == kLane1Top || top == kLane2Top;
}

// The value `Fire` holds once the draw (0 to 14) is mapped: 1 for the
// upper lane, 2 for the lower one; the draws 0 and 8 stay as drawn and put
// the token in no lane.
int mapToken(int draw);

// Health after a training: raised by 500 and capped at 2000; a health above
// 2000 is lowered to 2000.
float trainedHealth(float health);

} // namespace games::train
