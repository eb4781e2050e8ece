// The rules of the needs clock (every 10 s) and the life clock (every
// minute) on the pet's values. The main window runs them and applies what
// they mean for the frames and buttons.
#pragma once

#include "pet/pet_state.h"

#include <string>

namespace pet {

// v loses d when it is above d; then a value at or below d becomes 100.
void flooredDecrease(float& v, float d);

// A needs-clock tick on the values. Returns true when it woke the pet.
bool needsTick(PetState& pet);

// The name without the sleeping suffix. A name that does not end with the
// suffix (a new pet named while the old one slept) is left whole.
std::string withoutSleepingSuffix(const std::string& name);

// Neglect test of the life clock: the pet dies of it.
bool neglected(const PetState& pet);
// The start-up's stricter neglect test.
bool neglectedAtStartUp(const PetState& pet);

// The life clock's cross-effects and limits (its last steps before the
// bar refresh).
void applyCrossEffects(PetState& pet);

} // namespace pet
