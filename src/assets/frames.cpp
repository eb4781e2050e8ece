#include "assets/frames.h"

namespace assets {

namespace {

// A table shorter than its enum would still compile, the missing entries
// left null; this turns that into a build error.
template <std::size_t N> constexpr bool everyEntryNamed(const std::array<const char*, N>& names)
{
    for (const char* name : names)
        if (name == nullptr || *name == '\0')
            return false;
    return true;
}

// One animation to a line, in the order of the frames.
// clang-format off
constexpr std::array<const char*, kFrameCount> kFrameNames = {
    "Regular",
    "Blink1", "Blink2", "Blink3", "Blink4", "Blink5", "Blink6", "Blink7", "Blink8", "Blink9",
    "Lean1", "Lean2", "Lean3", "Lean4", "Lean5", "Lean6", "Lean7", "Lean8", "Lean9",
    "Up1", "Up2", "Up3", "Up4", "Up5", "Up6", "Up7",
    "Nose1", "Nose2", "Nose3", "Nose4", "Nose5", "Nose6", "Nose7",
    "Star1", "Star2", "Star3", "Star4", "Star5", "Star6", "Star7", "Star8", "Star9",
    "Sleep1", "Sleep2", "Sleep3", "Sleep4", "Sleep5",
    "Egg1", "Egg2", "Egg3", "Egg4", "Egg5",
    "Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6"};
// clang-format on
static_assert(everyEntryNamed(kFrameNames), "every Frame needs a name in kFrameNames");

constexpr std::array<const char*, kEyeCount> kEyeNames = {"Eye1", "Eye2", "Eye3", "Eye4", "Eye5",
                                                          "Eye6", "Eye7", "Eye8", "Eye9"};
static_assert(everyEntryNamed(kEyeNames), "every Eye needs a name in kEyeNames");

} // namespace

const char* frameName(Frame frame)
{
    return kFrameNames[static_cast<std::size_t>(frame)];
}

const char* eyeName(Eye eye)
{
    return kEyeNames[static_cast<std::size_t>(eye)];
}

} // namespace assets
