/*
 * Resets a pet to its starting values and writes numbers as plain decimal text, the signed form
 * putting a sign position before the digits.
 */
#include "pet/pet_state.h"

#include <charconv>
#include <cmath>

namespace pet {

void makeNewPet(PetState& pet, std::string name)
{
    // Only the name, age and four vitals are reset; sleep and the sound settings keep their
    // values.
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
    // Fixed notation without a precision gives the shortest text that reads back; the widest
    // double needs about 310 characters.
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

namespace {
template <typename T> std::string withSign(T value)
{
    // A negative zero is not below 0, so it gets a blank and reads " 0".
    std::string out(1, value < 0 ? '-' : ' ');
    out += plainNumber(std::fabs(value));
    return out;
}
} // namespace

std::string signedText(double value)
{
    return withSign(value);
}
std::string signedText(float value)
{
    return withSign(value);
}

} // namespace pet
