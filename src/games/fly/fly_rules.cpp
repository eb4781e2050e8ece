/*
 * Pure functions over positions and pet values; the window passes in what its controls hold and
 * writes the results back.
 */
#include "games/fly/fly_rules.h"

#include <cmath>

namespace games::fly {

std::optional<PetPosition> press(PetPosition pet, Press button)
{
    if (button == Press::Left) {
        if (pet.left == kLeftmost)
            return std::nullopt;
        // From the middle, 1680, a left press gives 1470; seven glide ticks then reach 0.
        pet.left -= kPetStep;
        pet.glide = Glide::Left;
    } else if (button == Press::Right) {
        if (pet.left == kRightmost)
            return std::nullopt;
        pet.left += kPetStep;
        pet.glide = Glide::Right;
    }
    return pet;
}

PetPosition glide(PetPosition pet)
{
    // The glide is not cleared here: the next press sets it again.
    if (atColumn(pet.left))
        return pet;
    if (pet.glide == Glide::Left)
        pet.left -= kPetStep;
    else if (pet.glide == Glide::Right)
        pet.left += kPetStep;
    return pet;
}

Obstacle fallen(Obstacle obstacle)
{
    if (obstacle.visible)
        obstacle.top += kFallStep;
    // Tops start at 0 or -1000 and move by 100, so 4000 is always hit exactly.
    if (obstacle.top == kParkedTop)
        obstacle.visible = false;
    return obstacle;
}

bool inHitBand(int top)
{
    return top >= kHitBandTop && top <= kHitBandBottom;
}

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
    // 18r/3 is 6r: r = 0.5 gives n = 3, index 1, column 1680.
    int n = static_cast<int>(std::floor(18.0 * r / 3.0));
    // A source that strays outside [0, 1) still lands in a column.
    if (n < 0)
        n = 0;
    if (n > 5)
        n = 5;
    return kColumns[static_cast<std::size_t>(n / 2)];
}

int columnDraw(tk::Random& random)
{
    return columnFor(random.uniform());
}

pet::PetState afterFlight(pet::PetState pet, int seconds)
{
    if (pet.happiness > 1500)
        pet.happiness = 2000;
    if (seconds > 20) {
        pet.happiness = 2000;
        pet.health += 1000;
    }
    // Any flight over 10 seconds ends at 2000: 800 becomes 1800, then the next test sets 2000. A
    // 5-second flight from 900 gives 1400.
    if (seconds > 10 && pet.happiness <= 1000)
        pet.happiness += 1000;
    if (seconds > 10 && pet.happiness > 1000)
        pet.happiness = 2000;
    if (pet.happiness <= 1500)
        pet.happiness += 500;
    return pet;
}

} // namespace games::fly
