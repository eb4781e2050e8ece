#include "pet/pet_state.h"

#include <charconv>
#include <cmath>

namespace pet {

void makeNewPet(PetState& pet, std::string name)
{
    pet.name = std::move(name);
    pet.age = 0;
    pet.hunger = 100;
    pet.fatigue = 100;
    pet.health = 2000;
    pet.happiness = 2000;
}

std::string plainNumber(double value)
{
    if (value == 0 || std::isnan(value))
        return "0";
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string plainNumber(float value)
{
    if (value == 0 || std::isnan(value))
        return "0";
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string signedText(double value)
{
    std::string digits = plainNumber(std::fabs(value));
    return (value < 0 ? "-" : " ") + digits;
}

} // namespace pet
