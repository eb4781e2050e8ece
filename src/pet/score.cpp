#include "pet/score.h"

namespace pet {

double score(const PetState& p)
{
    return 5000.0 - p.hunger - p.fatigue - (2000.0 - p.health) - (2000.0 - p.happiness);
}

std::vector<std::string> statusMessages(const PetState& p)
{
    const double s = score(p);
    std::vector<std::string> out{"Your score is " + signedText(s) + "/5000"};
    // The bands overlap by 100, so a score near a border gets two messages.
    struct Band {
        double above, below;
        const char* text;
    };
    // clang-format off
    static const Band kBands[] = {
        {-1e308, 1000, "Work harder, or your dragon will die..."},
        {900, 2000, "I'd be careful if I were you..."},
        {1900, 3000, "You're doing about average!"},
        {2900, 4000, "Pretty Impressive!"},
        {3900, 1e308, "Excellent! You're doing wonderfully!"},
    };
    // clang-format on
    for (const auto& band : kBands)
        if (s > band.above && s < band.below)
            out.emplace_back(band.text);
    return out;
}

} // namespace pet
