// Value types shared by the windows and both toolkit backends: colours,
// fonts, mouse buttons and keys. Places and sizes are twips throughout
// (15 twips to a pixel at 96 dpi); no backend type appears here.
#pragma once

#include <cstdint>
#include <string>

namespace tk {

inline constexpr int kTwipsPerPixel = 15;

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;

    // The toolkit's &H00BBGGRR& notation.
    static constexpr Colour fromBgr(std::uint32_t bgr)
    {
        return Colour{static_cast<std::uint8_t>(bgr & 0xFF),
                      static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
                      static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
    }
    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};

struct Font {
    std::string face = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align { Left, Centre };

// Mouse buttons as the press events report them.
enum class MouseButton : int { Left = 1, Right = 2, Middle = 4 };

enum class Key { Left, Right, Up, Down, Space, Enter, F1, Escape, Other };

} // namespace tk
