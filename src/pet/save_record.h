// The save record: the one line of "dragon.dat". A pure codec: encode
// writes the exact bytes (print zones of 14 columns, a sign position and a
// trailing blank on every number, CR LF); decode reads any record the
// writer wrote back field for field, and tells why a line is unusable.
#pragma once

#include "pet/pet_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pet {

struct SaveRecord {
    std::string name;
    double age = 0;
    float hunger = 100;
    float fatigue = 100;
    float health = 2000;
    float happiness = 2000;
    double flag = 1;
    std::int32_t interval = 5000;
    // Decode only: the age field held something that is not a number.
    bool ageUnreadable = false;
    // Decode only: the interval was a number outside what a 32-bit
    // interval can hold.
    bool intervalOutOfRange = false;
};

// The record the life clock, Exit and closing write for this pet.
SaveRecord recordOf(const PetState& pet);
// The record of a brand-new pet (first run, New).
SaveRecord newPetRecord(std::string name, bool soundEnabled, std::int32_t interval);

std::string encode(const SaveRecord& record);
// nullopt when the line can't be read: no opening quote, fewer than eight
// fields, or a vital value, the flag or the interval that is not a number.
std::optional<SaveRecord> decode(std::string_view bytes);

} // namespace pet
