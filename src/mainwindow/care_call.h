// When the pet calls for its keeper, and what it says. The needs and life
// clocks harm a pet whose hunger or fatigue is above a quarter of the bar
// (health and happiness wear down) or whose health or happiness is below
// three quarters (it grows hungrier and more tired); with all four past
// the neglect marks it dies at the next life tick. The main window looks
// at the pet after every change of its values, and a state that the pet
// has just entered (a crossing, not a state it stays in) is worth a call:
// one of those harms, the last minute before death by neglect, death, or
// hatching. Whether the call goes out (the user is elsewhere) is the main
// window's business; this file is pure.
#pragma once

#include "pet/pet_state.h"
#include "toolkit/desktop.h"

#include <optional>
#include <string>

namespace mainwindow {

enum class LifeStage { Egg, Hatched, Dead };

// What the pet suffers from, as far as a call is concerned. An egg and a
// dead pet suffer nothing a call could help with.
struct CareState {
    LifeStage stage = LifeStage::Egg;
    bool hungry = false;  // hunger wears down health and happiness
    bool tired = false;   // fatigue wears down health (awake only)
    bool unwell = false;  // low health makes it hungrier and more tired
    bool unhappy = false; // low happiness makes it hungrier and more tired
    bool dying = false;   // the next life tick finds it neglected

    bool operator==(const CareState&) const = default;
};

CareState careStateOf(const pet::PetState& pet, LifeStage stage);

// A call: the pet's name, a few plain words of what it needs, and whether
// the picture is the dead one.
struct CareCall {
    std::string summary;
    std::string body;
    tk::Urgency urgency = tk::Urgency::Normal;
    bool dead = false;
};

// The call that going from `before` to `after` deserves, if any: death,
// hatching, the last minute before death, or the harms newly entered
// (several at once share one call, a line each). A change of life stage
// says only that; the harms the pet has then are where its new life starts.
std::optional<CareCall> careCall(const CareState& before, const CareState& after,
                                 const pet::PetState& pet);

} // namespace mainwindow
