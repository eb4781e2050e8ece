// The picture and sound catalogue: every picture the windows hold, by the
// window and control that hold it ("Form1/Blink4"), with its size, format,
// background and the picture it is identical to, and the names of the
// sound files the pet plays. Pure data: the generator draws from it, the
// Qt backend finds pictures by its keys, and the tests check against it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace assets {

enum class Format {
    Bmp8,  // uncompressed bitmap, 8 bits a pixel with a 256-entry palette
    Bmp24, // uncompressed bitmap, 24 bits a pixel
    Ico16, // icon, 16 colours (4 bits a pixel) with a transparency mask
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The window colours the bitmaps are painted on, so that no edge shows.
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kFieldGreen{0, 255, 0};     // Fly and Train windows
inline constexpr Rgb kSkyCyan{128, 255, 255};    // Hunt window and its cloud
inline constexpr Rgb kBirdCyan{132, 255, 255};   // the two birds' ground
inline constexpr Rgb kFrameYellow{255, 216, 74}; // the "Starting Out" frame

struct PictureEntry {
    std::string_view key; // "<Window>/<Control>"
    int width = 0;
    int height = 0;
    Format format = Format::Bmp8;
    // Icons only: the size of a second, smaller image in the same file
    // (0 for none).
    int smallSize = 0;
    // Key of the picture this one is byte-identical to (empty: drawn on
    // its own). Always names a picture that is drawn on its own.
    std::string_view sameAs;
    // Colour at the corners (bitmaps); icons are transparent there.
    Rgb background = kWhite;
    std::string_view content;
};

// Every picture, in a fixed order (the contact sheet follows it).
std::span<const PictureEntry> pictures();
// nullptr when the key is not in the catalogue.
const PictureEntry* findPicture(std::string_view key);
// The pictures a window holds but never shows, which have no artwork: the
// main window's frame stores "Form1/Stage1" and "Form1/Stage3" .. "Stage6".
std::span<const std::string_view> picturesWithoutArtwork();
// Whether a window may ask for the key: a catalogue picture or one held
// without artwork. Any other key is a misspelling and loads blank.
bool isPictureKey(std::string_view key);
// The window a picture's key names: "Form1" for "Form1/Regular".
std::string_view windowOfKey(std::string_view key);
// ".bmp" or ".ico".
std::string_view fileExtension(Format format);
// "<key>.bmp" or "<key>.ico", relative to the pictures folder.
std::string fileName(const PictureEntry& entry);
// The Qt resource path the picture is embedded under: ":/pictures/<key>.bmp".
std::string resourcePath(const PictureEntry& entry);

// The 22 sound files, read by bare name from the current directory.
std::span<const std::string_view> soundFiles();
// The built-in sound that stands in for a missing file, embedded as a
// resource.
inline constexpr std::string_view kDefaultSoundResource = ":/sounds/default.wav";

} // namespace assets
