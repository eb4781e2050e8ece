// The one pet's record, held by the main window. The four vital values are
// the heights of their bars in twips: for hunger and fatigue taller is
// worse, for health and happiness taller is better.
#pragma once

#include <cstdint>
#include <string>

namespace pet {

inline constexpr const char* kSleepingSuffix = " (Sleeping)";

struct PetState {
    std::string name;
    double age = 0;
    float hunger = 100;
    float fatigue = 100;
    float health = 2000;
    float happiness = 2000;
    bool asleep = false;
    bool soundEnabled = true;
    std::int32_t soundInterval = 5000;
};

// A new pet's values (first run and New): age 0, 100, 100, 2000, 2000.
void makeNewPet(PetState& pet, std::string name);

// The text the `Life` label and the status box use: a sign position (a
// blank before 0 and above, a minus before a negative number), then the
// number in plain decimal.
std::string signedText(double value);
std::string signedText(float value);
// Plain decimal, shortest form, no exponent ("2000", "0.5", "-3").
std::string plainNumber(double value);
std::string plainNumber(float value);

} // namespace pet
