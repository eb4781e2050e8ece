// The Status box: the score out of 5000 and the messages of its bands.
#pragma once

#include "pet/pet_state.h"

#include <string>
#include <vector>

namespace pet {

double score(const PetState& pet);
// Every message box of the Status command, in order.
std::vector<std::string> statusMessages(const PetState& pet);

} // namespace pet
