/*
 * Changes the pet's vital values in place: needsTick handles sleep, waking and growing needs,
 * applyCrossEffects makes each value pull on the others and then clamps them, and two threshold
 * tests judge neglect.
 */
#include "pet/clocks.h"

namespace pet {

void flooredDecrease(float& v, float d)
{
    // The two tests are separate: with v 500 and d 300, v drops to 200, which is at or below d, so
    // it becomes 100.
    if (v > d)
        v -= d;
    if (v <= d)
        v = 100;
}

std::string withoutSleepingSuffix(const std::string& name)
{
    const std::string suffix = kSleepingSuffix;
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

bool needsTick(PetState& pet)
{
    if (pet.age < 3 && pet.hunger < 1000)
        pet.hunger = 1000;
    if (pet.age < 3 && pet.fatigue < 1000)
        pet.fatigue = 1000;
    if (pet.asleep)
        flooredDecrease(pet.fatigue, 300);
    bool woke = false;
    // The decrease leaves fatigue either above 300 or exactly 100, so the pet wakes only when it
    // reached 100 (550 goes to 250, then to 100).
    if (pet.asleep && pet.fatigue < 200) {
        pet.fatigue = 100;
        pet.asleep = false;
        pet.name = withoutSleepingSuffix(pet.name);
        woke = true;
    }
    // A pet woken in this tick already counts as awake here.
    if (!pet.asleep && pet.age > 5) {
        if (pet.age < 25)
            pet.hunger += 50;
        if (pet.age >= 25 && pet.age < 100)
            pet.hunger += 25;
        if (pet.age >= 100)
            pet.hunger += 10;
        pet.fatigue += 20;
    }
    return woke;
}

bool neglected(const PetState& p)
{
    return p.hunger > 1500 && p.fatigue > 1500 && p.health < 500 && p.happiness < 500;
}

bool neglectedAtStartUp(const PetState& p)
{
    return p.hunger >= 2000 && p.fatigue >= 2000 && p.health < 300 && p.happiness < 300;
}

void applyCrossEffects(PetState& p)
{
    // Later checks see earlier changes: happiness 1400 with health 1600 takes health to 1300, so
    // the health branch below runs too.
    if (p.happiness < 1500) {
        flooredDecrease(p.health, 300);
        p.fatigue += 200;
        p.hunger += 100;
    }
    if (p.health < 1500) {
        p.hunger += 200;
        p.fatigue += 300;
        flooredDecrease(p.happiness, 400);
    }
    if (p.hunger > 500) {
        flooredDecrease(p.happiness, 300);
        p.fatigue -= 100;
        flooredDecrease(p.health, 200);
    }
    if (p.fatigue > 500) {
        p.hunger -= 100;
        flooredDecrease(p.health, 300);
    }
    if (p.asleep)
        flooredDecrease(p.fatigue, 200);

    if (p.health < 100)
        p.health = 100;
    if (p.happiness < 100)
        p.happiness = 100;
    if (p.hunger > 2000)
        p.hunger = 2000;
    if (p.fatigue > 2000)
        p.fatigue = 2000;
}

} // namespace pet
