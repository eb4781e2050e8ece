/*
 * Turns the pet's values into care flags and compares two such snapshots to decide whether the pet
 * calls out. careStateOf sets flags only for a hatched pet. careCall checks a change of life stage
 * first, then newly entered dying, then the four harms in table order, and builds the text with
 * petName.
 */
#include "mainwindow/care_call.h"

#include "pet/clocks.h"

namespace mainwindow {

namespace {

// The marks of the life clock's cross-effects: above a quarter of the bar
// a need harms, below three quarters a vital value does.
constexpr float kNeedHarmsAbove = 500;
constexpr float kVitalHarmsBelow = 1500;
// Past this age the pet dies of old age.
constexpr double kOldestAge = 150;

std::string petName(const pet::PetState& pet)
{
    // The sleeping suffix is removed so the call uses the name as given; an empty name becomes
    // "Your dragon".
    std::string name = pet.asleep ? pet::withoutSleepingSuffix(pet.name) : pet.name;
    return name.empty() ? "Your dragon" : name;
}

} // namespace

CareState careStateOf(const pet::PetState& pet, LifeStage stage)
{
    CareState s{.stage = stage};
    // An egg or a dead pet keeps every flag false, so careCall never sees a harm for them.
    if (stage != LifeStage::Hatched)
        return s;
    s.hungry = pet.hunger > kNeedHarmsAbove;
    // Asleep, its fatigue is being seen to.
    s.tired = pet.fatigue > kNeedHarmsAbove && !pet.asleep;
    s.unwell = pet.health < kVitalHarmsBelow;
    s.unhappy = pet.happiness < kVitalHarmsBelow;
    s.dying = pet::neglected(pet);
    return s;
}

std::optional<CareCall> careCall(const CareState& before, const CareState& after,
                                 const pet::PetState& pet)
{
    const std::string name = petName(pet);
    // A stage change returns here in every case, so harms entered in the same step as hatching add
    // no lines.
    if (after.stage != before.stage) {
        if (after.stage == LifeStage::Dead)
            return CareCall{.summary = name,
                            .body = pet.age > kOldestAge
                                        ? name + " has died of old age. File, New starts a new egg."
                                        : name + " has died. File, New starts a new egg.",
                            .urgency = tk::Urgency::Normal,
                            .dead = true};
        if (before.stage == LifeStage::Egg && after.stage == LifeStage::Hatched)
            return CareCall{.summary = name,
                            .body = name + " has hatched! Come and say hello.",
                            .urgency = tk::Urgency::Normal};
        // Any other stage change, such as Hatched to Egg, gives no call.
        return std::nullopt;
    }
    if (after.stage != LifeStage::Hatched)
        return std::nullopt;
    // Dying goes out alone at critical urgency, even if harms were newly entered in the same step.
    if (after.dying && !before.dying)
        return CareCall{.summary = name,
                        .body = name + " is dying. Feed it, let it sleep and play with it now.",
                        .urgency = tk::Urgency::Critical};
    // clang-format off
    struct Harm {
        // A member pointer lets one loop test the same flag in both before and after.
        bool CareState::*flag;
        const char* words;
    };
    static constexpr Harm kHarms[] = {
        {&CareState::hungry,  " is hungry. Take it hunting."},
        {&CareState::tired,   " is tired. Let it sleep."},
        {&CareState::unwell,  " is unwell. Train it, or take it on a long flight."},
        {&CareState::unhappy, " is unhappy. Take it flying."},
    };
    // clang-format on
    std::string body;
    for (const Harm& h : kHarms) {
        // With before {hungry} and after {hungry, tired}, only the tired line is written; if both
        // are newly entered, there are two lines in table order.
        if (after.*h.flag && !(before.*h.flag)) {
            if (!body.empty())
                body += "\n";
            body += name + h.words;
        }
    }
    // Flags that only clear, as the pet recovers, leave the body empty and give no call.
    if (body.empty())
        return std::nullopt;
    return CareCall{.summary = name, .body = body, .urgency = tk::Urgency::Normal};
}

} // namespace mainwindow
