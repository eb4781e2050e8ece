// The main window's frame stores and eye frames, by name. A frame is
// recognised by which stored picture the view refers to, never by pixels.
#pragma once

#include <array>
#include <cstddef>

namespace mainwindow {

// clang-format off
enum class Frame : int {
    Regular,
    Blink1, Blink2, Blink3, Blink4, Blink5, Blink6, Blink7, Blink8, Blink9,
    Lean1, Lean2, Lean3, Lean4, Lean5, Lean6, Lean7, Lean8, Lean9,
    Up1, Up2, Up3, Up4, Up5, Up6, Up7,
    Nose1, Nose2, Nose3, Nose4, Nose5, Nose6, Nose7,
    Star1, Star2, Star3, Star4, Star5, Star6, Star7, Star8, Star9,
    Sleep1, Sleep2, Sleep3, Sleep4, Sleep5,
    Egg1, Egg2, Egg3, Egg4, Egg5,
    Stage1, Stage2, Stage3, Stage4, Stage5, Stage6,
    Count
};
// clang-format on

inline constexpr std::size_t kFrameCount = static_cast<std::size_t>(Frame::Count);

enum class Eye : int { Eye1, Eye2, Eye3, Eye4, Eye5, Eye6, Eye7, Eye8, Eye9, Count };

inline constexpr std::size_t kEyeCount = static_cast<std::size_t>(Eye::Count);

const char* frameName(Frame frame);
const char* eyeName(Eye eye);

// How long the first frame stays of the animations that the commands and
// clocks start (the animation clock then takes them on): the egg's Egg1,
// the sleep cycle's Sleep1 and every frame of the stars after a flight.
inline constexpr int kEggStartMs = 50;
inline constexpr int kSleepStartMs = 75;
inline constexpr int kStarPaceMs = 100;

// Steps through a run of frames: Blink1 + 1 == Blink2.
constexpr Frame operator+(Frame f, int n)
{
    return static_cast<Frame>(static_cast<int>(f) + n);
}

} // namespace mainwindow
