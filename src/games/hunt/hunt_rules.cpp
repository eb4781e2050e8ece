#include "games/hunt/hunt_rules.h"

#include <cmath>

namespace games::hunt {

namespace {

// Row for each n = 0 .. 6 of a draw.
constexpr int kFirstDrawRows[7] = {480, 480, 2160, 2160, 3840, 3840, 3840};
constexpr int kSecondDrawRows[7] = {480, 480, 2160, 3840, 3840, 3840, 3840};

} // namespace

bool meets(int objectTop, int petTop)
{
    for (const CatchBand& band : kCatchBands)
        if (objectTop == band.row && petTop >= band.petTopFrom && petTop <= band.petTopTo)
            return true;
    return false;
}

int drawnRow(RowDraw draw, double r)
{
    int n = static_cast<int>(std::floor(20 * r / 3));
    // A source that strays outside [0, 1) still gives a row.
    if (n < 0)
        n = 0;
    if (n > 6)
        n = 6;
    return draw == RowDraw::First ? kFirstDrawRows[n] : kSecondDrawRows[n];
}

int separatedRow(int top, int partnerTop)
{
    // Three tests in turn, each seeing the one before; once moved, the top
    // no longer equals the partner's, so at most one applies.
    if (top == partnerTop && top == kRows[0])
        top = kRows[1];
    if (top == partnerTop && top == kRows[1])
        top = kRows[2];
    if (top == partnerTop && top == kRows[2])
        top = kRows[0];
    return top;
}

PetPosition press(PetPosition pet, Press button)
{
    if (button == Press::Left) {
        pet.top -= kPetStep;
        if (pet.top < kPetTopMin)
            pet.top = kPetTopMin;
        pet.glide = Glide::Up;
    } else if (button == Press::Right) {
        pet.top += kPetStep;
        if (pet.top > kPetTopMax)
            pet.top = kPetTopMax;
        pet.glide = Glide::Down;
    }
    return pet;
}

PetPosition glide(PetPosition pet)
{
    if (pet.glide == Glide::Up && pet.top > kPetTopMin) {
        pet.top -= kPetStep;
        if (pet.top == kPetRestTop)
            pet.glide = Glide::None;
    }
    if (pet.glide == Glide::Down && pet.top < kPetTopMax) {
        pet.top += kPetStep;
        if (pet.top == kPetRestTop)
            pet.glide = Glide::None;
    }
    return pet;
}

int driftedLeft(int left)
{
    if (left < kParkLeft)
        left -= kDrift;
    if (left < 0)
        left = kParkLeft;
    return left;
}

float fedHunger(float hunger)
{
    if (hunger < 600)
        hunger = 100;
    if (hunger >= 600)
        hunger -= 500;
    return hunger;
}

} // namespace games::hunt
