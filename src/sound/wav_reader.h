// The WAV reader of the sound player: a file's bytes in, its sound as
// 16-bit PCM out, or the reason it cannot be played. Users put their own
// WAV files beside the pet, so nothing a file declares is believed: every
// size is checked against the bytes that are really there, every field
// against a sane range, and memory is only ever allocated for samples that
// exist. No Qt here, so that the reader can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

// A decoded sound: interleaved signed 16-bit samples at `rate` frames a
// second, one or two channels (more are mixed down to one).
struct Pcm {
    std::uint32_t rate = 0;
    std::uint8_t channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};

struct WavResult {
    bool ok = false;
    Pcm pcm;           // when ok
    std::string error; // when not: why, in a few words
};

// The limits of what is played: anything outside is refused as absurd.
inline constexpr std::uint32_t kWavMinRate = 1000;
inline constexpr std::uint32_t kWavMaxRate = 384000;
inline constexpr unsigned kWavMaxChannels = 32;
// A file larger than this is not read at all: an effect is a few hundred
// kilobytes, and this still allows a minute and a half of CD sound.
inline constexpr std::size_t kWavMaxFileBytes = 16u << 20;
// A sound is an effect of a few seconds: a longer one is refused before a
// sample is decoded, so that neither the time to decode it nor the memory
// to hold it grows with what a user drops in the data folder.
inline constexpr std::uint32_t kWavMaxSeconds = 5;
// Nor may its decoded samples take more than this (five seconds of
// 96 kHz stereo fit).
inline constexpr std::size_t kWavMaxPcmBytes = 2u << 20;

WavResult readWav(const unsigned char* bytes, std::size_t size);

// How much of a file is worth reading, judged from its first bytes
// (`head`): up to the end of the longest sound readWav would take from it,
// and a frame more, so that one too long is still seen to be. A file
// whose format is not found before its data, in `head`, is worth reading
// whole (SIZE_MAX).
std::size_t wavBytesWorthReading(const unsigned char* head, std::size_t size);

} // namespace sound
