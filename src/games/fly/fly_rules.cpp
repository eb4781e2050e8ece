#include "games/fly/fly_rules.h"

#include <cmath>

namespace games::fly {

bool inHitBand(int top) { return top >= kHitBandTop && top <= kHitBandBottom; }

bool hitsPet(int obstacleLeft, int petLeft)
{
    return obstacleLeft - kHitReach < petLeft && petLeft < obstacleLeft + kHitReach;
}

bool atColumn(int left)
{
    for (int c : kColumns)
        if (left == c)
            return true;
    return false;
}

int columnFor(double r)
{
    int n = static_cast<int>(std::floor(18.0 * r / 3.0));
    // A source that strays outside [0, 1) still lands in a column.
    if (n < 0)
        n = 0;
    if (n > 5)
        n = 5;
    return kColumns[static_cast<std::size_t>(n / 2)];
}

int columnDraw(tk::Random& random) { return columnFor(random.uniform()); }

void applyFlightEffect(pet::PetState& pet, int seconds)
{
    if (pet.happiness > 1500)
        pet.happiness = 2000;
    if (seconds > 20) {
        pet.happiness = 2000;
        pet.health += 1000;
    }
    if (seconds > 10 && pet.happiness <= 1000)
        pet.happiness += 1000;
    if (seconds > 10 && pet.happiness > 1000)
        pet.happiness = 2000;
    if (pet.happiness <= 1500)
        pet.happiness += 500;
}

} // namespace games::fly
