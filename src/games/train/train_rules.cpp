/*
 * Pure functions over values, with no state of their own: the caller passes in the pet's top,
 * glide or health and stores what comes back. press takes the first kStep and sets the glide.
 * glide carries it on, one step per tick, until a lane. mapToken folds a draw into lane 1 or 2.
 * trainedHealth raises health and caps it.
 */
#include "games/train/train_rules.h"

namespace games::train {

PetPosition press(PetPosition pet, Press button)
{
    if (button == Press::Left && pet.top > kLane1Top) {
        pet.glide = Glide::Up;
        pet.top -= kStep;
    }
    if (button == Press::Right && pet.top < kLane2Top) {
        pet.glide = Glide::Down;
        pet.top += kStep;
    }
    return pet;
}

PetPosition glide(PetPosition pet)
{
    if (pet.glide == Glide::Up) {
        if (pet.top > kLane1Top)
            pet.top -= kStep;
        if (pet.top <= kLane1Top) {
            pet.glide = Glide::None;
            pet.top = kLane1Top;
        }
    }
    if (pet.glide == Glide::Down) {
        if (pet.top < kLane2Top)
            pet.top += kStep;
        if (pet.top >= kLane2Top) {
            pet.glide = Glide::None;
            pet.top = kLane2Top;
        }
    }
    return pet;
}

int mapToken(int draw)
{
    int fire = draw;
    // Odd draws past 7 fall to the second test instead: 9 becomes 2 through fire > 8.
    if (fire == 1 || fire == 3 || fire == 5 || fire == 7)
        fire = 1;
    // Tested on the value as it now stands, so a 1 just mapped stays 1.
    if (fire == 2 || fire == 4 || fire == 6 || fire > 8)
        fire = 2;
    return fire;
}

float trainedHealth(float health)
{
    // The cap comes first, and the 2000 it sets fails the second test, so it is not raised again.
    // A health of 1200 becomes 1700, and 1500 becomes 2000.
    if (health > 1500)
        health = 2000;
    if (health <= 1500)
        health += 500;
    return health;
}

} // namespace games::train
