// The pet view's frame stores and the eye frames, by name (the pictures
// "Form1/<name>" of the catalogue). A frame is recognised by which stored
// picture the view refers to, never by pixels. The main window shows them;
// a game names the frame it leaves the pet on.
#pragma once

#include <array>
#include <cstddef>

namespace assets {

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

// Steps through a run of frames: Blink1 + 1 == Blink2.
constexpr Frame operator+(Frame f, int n)
{
    return static_cast<Frame>(static_cast<int>(f) + n);
}

} // namespace assets
